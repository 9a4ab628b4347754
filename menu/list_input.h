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
