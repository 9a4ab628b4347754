// The target panels of camp spells and techniques and the element screen.
//
// The target panels: windows 3-6 (216x112 at (184, 168), (408, 168),
// (184, 288), (408, 288)), one member panel per occupied party slot, under
// window 8 (440x96 at (184, 64)), which repeats the chosen entry's row. The
// item target panels open the same four panels.
//
// The element screen of one member: window 8 (440x336 at (184, 64)) with the
// six element rows 46 pixels apart (small icon, large picture, bar track and
// the level in big digits) and the points line (free points, separator,
// total), window 9 with the name and level bar; the bars lie in
// ElementGaugeLayer (364x292, 16 pixels a level), which the composition
// draws every frame through the cycled ElementPalette. Its pictures come
// from "element2.bmp":
//   small icon i        (16i, 0)        16x16 at (16, 38 + 46i)
//   large picture i     (24i, 16)       24x24 at (36, 32 + 46i)
//   bar track           (0, 40)         336x48 at (60, 12 + 46i)
//   bar colour row i    (8, 88 + 16i)   16 x level wide, 16 high, at layer (0, 46i)
// The character of a party slot is its PanelIds entry.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "menu/menu_block.h"

constexpr MenuBox kChosenLineWindow = {184, 64, 440, 96};
constexpr MenuBox kElementWindow = {184, 64, 440, 336};
constexpr int32_t kElementLayerWidth = 364, kElementLayerHeight = 292;
// The element rows: 46 pixels apart; each bar 16 pixels a level.
constexpr int32_t kElementRowPitch = 46, kElementPixelsPerLevel = 16;

// Load "status.bmp" and "menumark.bmp"; PanelIds from the party; the four
// member panels; window 8 drawn with the chosen spell's (technique's) line
// and opened; the pictures freed.
void OpenSpellTargetPanels(int32_t slot);
void OpenTechniqueTargetPanels(int32_t slot);
// One panel at its target place for party slot 0-3 (window 3 + slot):
// nothing for an empty slot (its PanelIds entry 28); else the picture built
// afresh over the backdrop, the content drawn into it (picture, slot) and
// the window opened.
using TargetPanelDrawer = void (*)(uint16_t* picture, int32_t slot);
void OpenTargetPanel(int32_t slot, TargetPanelDrawer draw);
// With the member's summary (DrawMemberPanel); needs the menu marks loaded.
void OpenTargetPanel1();
void OpenTargetPanel2();
void OpenTargetPanel3();
void OpenTargetPanel4();
// Window 8's picture: the frame, the column captions and the camp row of
// ChosenId for the character of the slot (spell row with font slot 2,
// technique row with font slot 1 as the list left it). Needs the menu marks.
void DrawChosenSpellLine(int32_t slot);
void DrawChosenTechniqueLine(int32_t slot);

// Load / free "element2.bmp", the element screen's parts (kept while the
// screen is shown).
void LoadElementParts();
void FreeElementParts();
// The picture (never null; empty when not loaded).
const ImageRecord* ElementPartsPicture();

// Windows 8 and 9 built, drawn (DrawElementScreen, DrawNameLevelBar) and
// opened. Needs the element parts, the status digits and the menu marks.
void OpenElementScreen(int32_t slot);
// Window 8's picture and the bar layer (allocated anew) for the member; the
// palette copied from the parts; the levels stored and their cycling
// restarted.
void DrawElementScreen(int32_t slot);
// Another member: windows 8 and 9 filled with 0 and drawn again.
void RedrawElementScreen(int32_t slot);
// After one element step: window 8 filled with 0 and drawn with
// DrawElementGauges.
void RedrawElementGauges(int32_t slot);
// As DrawElementScreen, but the layer is cleared (allocated only when
// missing), the palette is not copied again and the cycling runs on.
void DrawElementGauges(int32_t slot);
// GaugeLevels = the six levels; the cycling counters keep running.
void StoreElementGaugeLevels(const int32_t levels[6]);

// Frees the element parts (module reset).
void TargetPanelsReset();
