// The shops' deals: once a list row is decided, a quantity window (slot 9
// at (408, 64), 216x280) opens at the right with seven buttons (+1, -1, +10,
// -10, +999, =1 and the confirm button; "shop.msa" in sprite set 305); the
// quantity stays within what the money, the 999 cap, the stock or the count
// owned allow; the confirm makes the deal at once. Selling a complete map
// takes one confirm button. After the window has closed the list is rebuilt,
// or closed when nothing is left to deal in.
#pragma once

#include <cstdint>

// Build and open the deal window and load the buttons' sprites; the cells
// the buttons use.
int32_t OpenBuyQuantityWindow();
int32_t OpenSellQuantityWindow();
int32_t OpenMapSaleWindow();

// One frame of a deal window: 0 while it stays, 1 cancelled, 2 dealt; on
// either the window starts closing, DrawMode 19 (27 the map sale) and the
// list's hot-spot page HitPage + 1 is selected again. The quantity windows'
// Enter repeats while held (one more +1 every 5 frames after 11).
int32_t BuyQuantityInput();
int32_t StockBuyQuantityInput();
int32_t SellQuantityInput();
int32_t SpecialSellQuantityInput();
int32_t MapSaleInput();

// Quantity for the item of the decided row (ListRow): buy at most 999
// owned, then within the money (unless the price is 0); the item shop also
// within its stock; sell at most the count owned; at least 1 in all.
void ClampBuyQuantity();
void ClampStockBuyQuantity();
void ClampSellQuantity();
// Adds n (negative removes) to the item shop's stock of the item, unclamped.
void AddSpecialStock(int32_t item, int32_t n);

// Starts closing window 9 and stops the buttons 1484-1490 / clears window
// 9, frees its pictures and the buttons' sprite set.
void CloseQuantityWindow();
void FreeQuantityWindow();

// After a deal (either result): 0 while window 9 closes; then the window
// freed and the list refreshed; 1 the list again, 2 its source ran out (the
// list's windows start closing, DrawMode 13). The buy list never runs out.
int32_t ShopBuyAfterDealStep();
int32_t StockBuyAfterDealStep();
int32_t ShopSellAfterDealStep();
int32_t SpecialSellAfterDealStep();
int32_t MapSellAfterDealStep();
