// The scrolling list inputs of the camp menu and the shops: 0 while nothing
// was decided, 1 back, 2 and above a choice.
#pragma once

#include <cstdint>

// 1 back, 2 item chosen, 3 escape item used, 4 white map chosen.
int32_t CampItemListInput();
// 1 back, 2 map chosen.
int32_t CampMapListInput();
// 1 when the map view closes.
int32_t CampMapViewInput();
// 1 back, 2 an entry chosen.
int32_t ShopBuyListInput();
int32_t ShopSellListInput();
int32_t MapSellListInput();

// The battle's lists: 0 while the list is open, 1 back, 3 a command entered
// at once, or the target mode (BTL_MODE_*: 2, 4, 5, 7, and 9 for techniques)
// when its target is chosen next, the targets already lit.
int32_t BattleSpellListInput();
int32_t BattleTechniqueListInput();
int32_t BattleItemListInput();
// Their close steps, 1 once the list has gone: back to the member ring (laid
// out again) / on to a target choice or the member choice.
int32_t BattleSkillListCloseStep();
int32_t BattleItemListCloseStep();
int32_t BattleListGoneStep();
int32_t BattleItemListGoneStep();
