// The shops' list windows: what the shop ("買" / "賣") and the item shop
// ("購買道具" / "銷售道具" / "賣地圖") list, at the left of the screen as
// 24-pixel rows that scroll panel 0 shows through a 224x288 (288x288 for the
// stock and map lists) view at (24, 88), with the money window (slot 1) at
// the top right, the shop bar with the count owned of the selected item
// (slot 6, not in the map sale) below it and the help bar (slot 2) along the
// bottom.
//
// The five lists, rows in ascending item (area) number in MenuItemList:
//  - buy: items sold in ordinary shops (ItemTable), enabled when the price
//    is at most the money and fewer than 999 are owned;
//  - stock buy: items whose SpecialStock is not 0, enabled as buy; the
//    magic balls listed as "魔法球";
//  - sell / item-shop sell: items owned that the shop / the item shop buys,
//    all enabled, at half the price;
//  - map sale: the complete areas (AreaComplete), all enabled.
#pragma once

#include <cstdint>

#include "menu/menu_block.h"
#include "menu/menu_images.h"

// Window slots of the shop screens (1 money, 2 help bar as the camp's).
enum : int32_t { SHOP_WIN_BAR = 6, SHOP_WIN_LIST = 8, SHOP_WIN_QUANTITY = 9 };
constexpr MenuBox kShopBarWindow = {408, 352, 216, 48};
constexpr MenuBox kShopListWindow = {16, 40, 264, 360};
constexpr MenuBox kStockListWindow = {16, 40, 328, 360};
constexpr int32_t kShopListWidth = 224, kStockListWidth = 288;
constexpr int32_t kShopListBufferHeight = 1464;  // 61 rows of 24

// The column heads' and the deal windows' labels: font slot 0 at size 20.
extern const MenuTextStyle HeadTextStyle;
void DrawHeadText(uint16_t* pic, int32_t bw, int32_t bh, int32_t x, int32_t y, const char* text);
// The 200x10 strip of "shopbar.bmp" (loaded for the drawing) at (x, y).
void DrawShopBarStrip(uint16_t* pic, int32_t bw, int32_t bh, int32_t x, int32_t y);

// Openers: the money window, the help bar, the shop bar (not for maps) and
// the list window with its list built; DrawMode 13.
void OpenShopBuyList();
void OpenShopSellList();
void OpenStockBuyList();
void OpenSpecialShopSellList();
void OpenMapSellList();
// Window 1 framed with its mark 1404 at (576, 20) and the 216x40 money image
// (drawn by the composition) / window 6 with the strip and "持有數" and the
// 216x48 owned-count image.
void OpenShopMoneyWindow();
void OpenShopBar();

// Builders: window 8's frame and heads, MenuItemList, ListBuffer (224 or 288
// x 1464) with every row, the panel over it.
void BuildShopBuyList();
void BuildStockBuyList();
void BuildShopSellList();
void BuildSpecialSellList();
void BuildMapSellList();
// After a deal: ListBuffer cleared, the list rebuilt and its rows drawn; the
// panel set up again with the new count (not for the buy list, whose rows
// never change).
void RefreshShopBuyList();
void RefreshStockBuyList();
void RefreshShopSellList();
void RefreshSpecialSellList();
void RefreshMapSellList();

// One row at (x, y) of a bw x bh picture: the name at (x + 16, y + 4), the
// numbers right-aligned at x + 208 (price) and x + 272 (stock; the map's
// price), top y + 3. The dimmed forms draw the name in the dim colours and
// the numbers at brightness 64, then put ListTextStyle back on font slot 2.
void DrawShopItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawShopItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawStockItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawStockItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawSellItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawSellItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawMapSellRow(int32_t area, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);

// Stores the colour into exactly width x height pixels (nothing for a null
// buffer or a size that is not positive).
void FillBuffer16(uint16_t* buffer, int32_t width, int32_t height, uint16_t colour);

// Start closing the list's windows (help bar, money window and its mark,
// shop bar, list), the panel off, ListBuffer freed; the map list's have no
// shop bar.
void CloseShopListWindows();
void CloseMapListWindows();
// 1 once window 8 is gone: the windows cleared and their pictures and
// number images freed (FreeShopListWindows / FreeMapListWindows), DrawMode 0.
int32_t ShopListCloseStep();
int32_t MapListCloseStep();
void FreeShopListWindows();
void FreeMapListWindows();
