// The shops' quantity windows and deals: the quantity inputs (1 or 2 when
// the window closes) and the steps after a deal (1 when done; the ones that
// can run out: 1 the list again, 2 nothing left).
#pragma once

#include <cstdint>

int32_t BuyQuantityInput();
int32_t ShopBuyAfterDealStep();
int32_t SellQuantityInput();
int32_t ShopSellAfterDealStep();     // 1 list again, 2 nothing left to sell
int32_t StockBuyQuantityInput();
int32_t StockBuyAfterDealStep();     // 1 list again, 2 stock exhausted
int32_t SpecialSellQuantityInput();
int32_t SpecialSellAfterDealStep();  // 1 list again, 2 nothing left
int32_t MapSaleInput();
int32_t MapSellAfterDealStep();      // 1 list again, 2 no complete map left
