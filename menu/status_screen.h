// The status screen of the camp menu: one party member in six windows, each
// drawn once into its picture over the menu backdrop:
//   9 name and level bar   (184, 32)  272x40
//   8 frame behind the view buttons (448, 40) 176x32
//   6 main window          (184, 64)  440x192: face, experience, stats
//   3 weapon               (184, 264) 208x64
//   4 armour               (184, 336) 208x64
//   5 elements             (400, 264) 224x136: six element bars
// What moves (the member's gauges, the colour cycling of the element bars
// in ElementGaugeLayer) the composition of draw mode 5 adds every frame.
//
// Also "status.bmp", the label picture the camp screens load and free around
// their drawing. The character of a party slot is its PanelIds entry.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "menu/menu_block.h"

enum : int32_t {
    STATUS_WIN_WEAPON = 3,
    STATUS_WIN_ARMOUR = 4,
    STATUS_WIN_ELEMENTS = 5,
    STATUS_WIN_MAIN = 6,
    STATUS_WIN_BUTTONS = 8,
    STATUS_WIN_NAME_BAR = 9,
};
constexpr MenuBox kStatusNameBarWindow = {184, 32, 272, 40};
constexpr MenuBox kStatusButtonWindow = {448, 40, 176, 32};
constexpr MenuBox kStatusMainWindow = {184, 64, 440, 192};
constexpr MenuBox kStatusWeaponWindow = {184, 264, 208, 64};
constexpr MenuBox kStatusArmourWindow = {184, 336, 208, 64};
constexpr MenuBox kStatusElementWindow = {400, 264, 224, 136};
// The status view's gauge layer: eight pixels a level, one 16-pixel strip
// per element.
constexpr int32_t kStatusGaugeWidth = 160, kStatusGaugeHeight = 96, kStatusGaugeStep = 8;
// Characters without a weapon: their weapon window shows no grade or value.
constexpr bool StatusHasNoWeapon(int32_t c) { return c == 6 || c == 7; }

// Loads status.bmp, menumark.bmp and the weapon icons; builds windows 3, 4
// (then frees the weapon icons), 5, 6, 9 and 8 afresh in that order, each
// opened once drawn; frees status.bmp and menumark.bmp.
void OpenStatusScreen(int32_t slot);
// The same for windows 3-6 (back from a learned-spell or technique view,
// whose window 6 the caller has freed; 8 and 9 stay open).
void OpenStatusView(int32_t slot);
// Another member in the open windows: pictures filled with 0 and drawn in
// place (3, 4, 5, 6, 9, 8); the windows stay open.
void RedrawStatusScreen(int32_t slot);

// One window's picture (its window slot's), drawn over the backdrop; the
// picture must be allocated. The weapon, armour and element windows start
// their caption marks 1405-1407. The pictures named above must be loaded.
void DrawNameLevelBar(int32_t slot);
void DrawStatusMain(int32_t slot);
void DrawWeaponPanel(int32_t slot);
void DrawArmorPanel(int32_t slot);
// Also ElementGaugeLayer (160x96, reallocated), ElementPalette (from
// "element.bmp", loaded and freed here) and the gauge targets.
void DrawElementPanel(int32_t slot);
void DrawStatusEmptyWindow();
// The name of character c's weapon (or armour) at (60, nameY) in font slot 2
// and, unless it is the weapon of a character without one, its grade (one
// above the stored level) and power on the line at lineY. Needs status.bmp.
void DrawEquipLines(int32_t c, bool weapon, uint16_t* px, int32_t w, int32_t h, int32_t nameY, int32_t lineY);

// Both tables of ElementPalette from the picture's colour table (zeros for
// a picture without one).
void CopyElementPalette(const ImageRecord* picture);
// The six bars into ElementGaugeLayer: bar i is the 16-pixel strip of the
// picture at firstBar + (0, 16i), pixelsPerLevel x its level long (a level
// outside 0-20 counted at the nearest bound), drawn at (0, layerRowStep x i)
// of the layer, index 0 transparent; clipped to the picture and the layer.
void DrawElementGaugeBars(const ImageRecord* picture, MenuPoint firstBar, int32_t pixelsPerLevel, int32_t layerRowStep,
                          const int32_t levels[6]);
// GaugeLevels = the six levels; their frame counters restart at 0.
void SetElementGaugeTargets(const int32_t levels[6]);

// Load / free "status.bmp" of grpdata.pac.
void LoadStatusDigits();
void FreeStatusDigits();
// The picture (never null; empty when not loaded).
const ImageRecord* StatusDigitsPicture();
// "status.bmp" with the menu marks, which most screens draw with, loaded /
// freed together for the time of a drawing.
void LoadStatusPictures();
void FreeStatusPictures();
// Draws the (sx, sy, w, h) label of status.bmp at (dx, dy), index 0
// transparent.
void DrawStatusLabel(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                     int32_t dy);

// Frees status.bmp (module reset).
void StatusScreenReset();
