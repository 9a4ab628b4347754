// The battle result window: after a won battle, one window centred on the
// battle screen with the experience and the money won, a line for every
// member who learned a spell or a technique, and a line for every kind of
// item found, read from the battle's result record (battle/result_record.h).
#pragma once

#include <cstdint>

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

// The window picture (empty when none), for tests.
const MenuImage* BattleResultImage();
// Frees the picture (module reset).
void BattleResultReset();
