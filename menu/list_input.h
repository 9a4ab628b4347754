// The scrolling list inputs of the camp menu and the shops: 0 while nothing
// was decided, 1 back, 2 and above a choice.
#pragma once

#include <cstdint>

// The decide opens the shop's quantity or map-sale window (Quantity 1);
// the cancel starts closing the list's windows (DrawMode 13).
//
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

// The camp's closers: window 8 (the item list), windows 8 and 9 (the map
// list, with the panel off and ListBuffer freed) / (the map view).
void CloseCampItemList();
void CloseCampMapList();
void CloseCampMapView();

// An item's description lines (ItemTable); "" out of range.
const char* GetItemDescLine1(int32_t item);
const char* GetItemDescLine2(int32_t item);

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
// Starts closing the description strip (window 2, its mark stopped) and the
// list (window 8), switches the panel off and frees ListBuffer / clears
// windows 2 and 8 at once and frees their pictures and the description.
void CloseBattleListWindows();
void FreeBattleListWindows();
