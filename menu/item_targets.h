// The target panels of items used from the camp menu: window 3 + p (216x112
// at the target places) for every occupied party slot p, showing what the
// item is about to change, under the item's row in window 8 (440x96 at
// (184, 64)). The kind follows the item (ChosenId): the element points for
// item 36, weapon and armour grades for items 37-39, the four stats for
// items 32-35, the member panel (whose gauges the composition draws) for any
// other. Every value is read at the moment of drawing, so a redraw after a
// use shows the new one.
#pragma once

#include <cstdint>

// PanelIds from the party, the panels of the kind and the item's row
// opened (the status digits and menu marks loaded for the time).
void OpenGaugeTargetPanels();
void OpenGradeTargetPanels();
void OpenElementTargetPanels();
void OpenStatTargetPanels();

// Window 8's picture: the frame and ChosenId's camp item row at (16, 44).
void DrawItemNameRow();
// Redraws after a use, the windows staying open: the item's row alone, or
// the occupied slots' panels of the kind and the item's row; the spell row
// of the spell target screen for the caster in the party slot.
void RedrawItemNameRow();
void RedrawGradePanels();
void RedrawElementPanels();
void RedrawStatPanels();
void RedrawSpellNameRow(int32_t slot);

// One panel's content for party slot p into a 216x112 picture (needs the
// status digits and menu marks): weapon and armour grades; name plate and
// element points; name plate and the four stats.
void DrawGradePanel(uint16_t* picture, int32_t slot);
void DrawElementPointsPanel(uint16_t* picture, int32_t slot);
void DrawStatPanel(uint16_t* picture, int32_t slot);
// One panel window built, drawn and opened for party slot p (nothing for an
// empty slot).
void OpenGradePanel(int32_t slot);
void OpenElementPanel(int32_t slot);
void OpenStatPanel(int32_t slot);
