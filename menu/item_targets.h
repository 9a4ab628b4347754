// The target panels of items used from the camp menu (windows 3-6 at the
// target places and the item's line in window 8), one kind per item group.
#pragma once

// Gauges (most items), weapon and armour grades (items 37-39), element
// points (item 36) and stats (items 32-35).
void OpenGaugeTargetPanels();
void OpenGradeTargetPanels();
void OpenElementTargetPanels();
void OpenStatTargetPanels();
