// The modal flows the field and the battle run (inn, yes/no, save prompt,
// shop, item shop, treasure, battle result): their step tables, and the
// ready steps of the shop windows with the quantity buttons. The openers and
// drivers are the public ones of menu/menu.h.
#pragma once

#include <cstdint>

#include "menu/flow_table.h"

// The quantity windows' buttons: animation instances 1484 + n of sprite set
// 305, sequence n (n + 9 focused); 0, 2, 4 the right column, 1, 3, 5 the left
// one, 6 the confirm button.
constexpr int kQuantityButtonCount = 7;
constexpr int32_t kQuantityButtonInstance = 1484;
constexpr int32_t kQuantityButtonSet = 305;
constexpr int32_t kQuantityButtonFocused = 9;  // sequence offset of a focused button

// Ready steps of the shop windows: 0 until every active window is open; then
// the hot spots on their page, DrawMode, and 1.
int32_t ShopListReadyStep();        // rows 1-12, 224 wide; ListRow 0; DrawMode 19
int32_t StockListReadyStep();       // rows 1-12, 288 wide; DrawMode 19
int32_t MapSellListReadyStep();     // rows 1-12, 288 wide; DrawMode 27
// The seven buttons with the confirm button focused (QuantityButton 6) and
// the pointer on it; DrawMode 21 / 22.
int32_t BuyQuantityReadyStep();
int32_t SellQuantityReadyStep();
// The confirm button alone (QuantityButton 0); DrawMode 28.
int32_t MapSellConfirmReadyStep();

// The drivers' step tables, for whoever checks them.
enum class ModalFlow { Inn, YesNo, SavePrompt, Shop, ItemShop, Treasure, BattleResult };
const FlowRow* ModalFlowTable(ModalFlow flow, int* count);
