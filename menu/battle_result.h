// The battle result window: after a won battle, one window centred on the
// battle screen with the experience and the money won, a line for every
// member who learned a spell or a technique, and a line for every kind of
// item found, read from the battle's result record (battle/rules/result_record.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/menu_images.h"

// Builds the window picture over the battle background, opens window 3,
// stores ResultWindowRect and sets DrawMode 1.
//
// The record comes from another part of the game and is checked: a learned
// spell outside 0-43 or technique outside 0-9 (or a member outside the
// technique table) gives no line and is not counted in the height; a drop
// whose item id is outside 0-59 counts as none; a drop count above 9 shows 9;
// a negative amount shows 0.
void BuildBattleResultWindow();
// 1 once window 3 is fully open.
int32_t BattleResultReadyStep();
// On any click, Enter, Space or Esc: the decide sound, window 3 starts
// closing, 1.
int32_t BattleResultInput();
// 0 while window 3 is active; then its picture is freed, DrawMode 0, 1.
int32_t CloseBattleResult();

// What the window shows, laid out from the result record before it is drawn.
struct BattleResultText {
    int32_t x, y;
    int font;               // font slot (0 at size 20, 2 at size 16)
    const MenuTextStyle* style;
    std::string text;       // Big5
};
struct BattleResultIcon {
    int32_t element, x, y;  // a 16x16 cell of "magparts.bmp"
};
struct BattleResultLayout {
    MenuBox rect;
    std::vector<BattleResultText> texts;
    std::vector<BattleResultIcon> icons;
};
BattleResultLayout LayOutBattleResult();
// A number in eight full-width cells: blanks (0x81 0x40) before the first
// digit that is not 0, the units always a digit; taken modulo 10^8, a
// negative value as 0.
std::string BattleResultNumber(int32_t value);

// The window picture (empty when none), for tests.
const MenuImage* BattleResultImage();
// Frees the picture (module reset).
void BattleResultReset();
