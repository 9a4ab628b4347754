// The shops' list windows: the buy lists, the sell lists and the map-selling
// list, opened by the shop flows and closed back to their pop-up.
#pragma once

#include <cstdint>

void OpenShopBuyList();
void OpenShopSellList();
void OpenStockBuyList();
void OpenSpecialShopSellList();
void OpenMapSellList();
// 1 when the list's windows are gone.
int32_t ShopListCloseStep();
int32_t MapListCloseStep();
