/*
 * Builds and draws the shops' five lists in window 8 and the windows around them. Open frames the
 * money window, the help bar and (except for the map sale) the shop bar, then calls Build. Build
 * reframes window 8 and draws its column heads. BuildRows fills MenuItemList, DrawRows paints each
 * row into ListBuffer, and SetUpPanel lets scroll panel 0 show that buffer. After a deal, Refresh
 * clears the buffer and repeats the row steps. The Close functions only start closing the windows,
 * and the CloseStep functions free everything once window 8 has stopped being active.
 */
#include "menu/shop_lists.h"

#include "data/item_table.h"
#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/text.h"
#include "field/automap.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/item_lists.h"
#include "menu/menu_numbers.h"
#include "menu/window_pictures.h"

// DrawHeadText applies this style to font slot 0 before every head it draws, so the heads never
// take a colour left behind by a row drawer.
const MenuTextStyle HeadTextStyle = {20, {28, 255, 28}, {0, 255, 0}, {0, 8, 0}};

namespace {

constexpr int kHeadFont = 0, kRowFont = 2;
// Put on font slot 2 only for a dimmed row; ItemRowAt puts ListTextStyle back afterwards so the
// next plain row is not drawn dim.
constexpr MenuTextStyle kDimStyle = {16, {16, 128, 16}, {12, 96, 12}, {2, 16, 2}};
constexpr const char* kBallName = "魔法球";
// Offsets inside one row. The second column at kSecondRight holds the stock in the stock list and
// the price in the map list.
constexpr int32_t kNameX = 16, kNameY = 4, kNumberTop = 3, kPriceRight = 208, kSecondRight = 272;
constexpr int32_t kStripW = 200, kStripH = 10;
constexpr MenuPoint kBarStripAt = {8, 28}, kBarLabelAt = {16, 14};
// Only x, y and height are read; SetUpPanel takes the width from the list's look, so the same view
// serves the 224- and 288-wide lists.
constexpr MenuBox kViewAt = {24, 88, 0, 288};
// The panel: eased, 6 pixels a step, fading sixteenths, the bar shown.
constexpr int kPanelEased = 1, kPanelStep = 6, kPanelFade = 2;
// The money window's mark: set 82 sequence 4 at (576, 20).
constexpr MenuPoint kMoneyMarkAt = {576, 20};
constexpr int32_t kMoneyMarkSequence = 4;

// Look indexes kLooks by this value, so the enumerators must stay in the same order as the rows of
// kLooks.
enum class Kind : uint8_t { Buy, StockBuy, Sell, SpecialSell, MapSale };

using RowDrawer = void (*)(int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t);

struct Head {
    const char* text;
    int32_t x;
};
struct ListLook {
    int32_t width;  // ListBuffer and the view
    const MenuBox* window;
    Head heads[3];
    RowDrawer row, rowDim;
};
constexpr int32_t kHeadY = 10;
// Heads written as {} have a null text and Build skips them. The map sale passes DrawMapSellRow as
// both drawers because all its rows are enabled.
constexpr ListLook kLooks[] = {
    {kShopListWidth, &kShopListWindow, {{"道具名", 24}, {"價錢", 176}, {}}, DrawShopItemRow, DrawShopItemRowDim},
    {kStockListWidth, &kStockListWindow, {{"道具名", 24}, {"價錢", 176}, {"庫存", 248}}, DrawStockItemRow,
     DrawStockItemRowDim},
    {kShopListWidth, &kShopListWindow, {{"道具名", 24}, {"價錢", 176}, {}}, DrawSellItemRow, DrawSellItemRowDim},
    {kShopListWidth, &kShopListWindow, {{"道具名", 24}, {"價錢", 176}, {}}, DrawSellItemRow, DrawSellItemRowDim},
    {kStockListWidth, &kStockListWindow, {{"地圖名", 24}, {"價錢", 240}, {}}, DrawMapSellRow, DrawMapSellRow},
};
const ListLook& Look(Kind k) { return kLooks[static_cast<int>(k)]; }

MenuImages& Images() { return *MenuImagesMutable(); }
// Null for an id outside the table, so the item row drawers draw nothing for it instead of reading
// past ItemTable.
const ItemRow* Item(int32_t i) { return i >= 0 && i < kItemCount ? &ItemTable[i] : nullptr; }

// The buy lists' rule: affordable and fewer than 999 owned.
bool Buyable(int32_t i) { return ItemTable[i].price <= GetMoney() && GetItemCount(i) != kItemCountCap; }

// Rows past kMenuListCapacity are silently dropped, which keeps count within the ids and enabled
// arrays.
void Append(MenuList& list, int32_t id, bool enabled) {
    if (list.count >= kMenuListCapacity) return;
    list.ids[list.count] = id;
    list.enabled[list.count] = enabled ? 1 : 0;
    ++list.count;
}

// Resets the count and then scans ids in ascending order, so row r always shows ids[r]. For
// example, if items 3 and 7 are sold in shops and only 3 is affordable, the list becomes ids {3,
// 7} and enabled {1, 0}.
void BuildRows(Kind k) {
    MenuList& list = Images().MenuItemList;
    list.count = 0;
    if (k == Kind::MapSale) {
        for (int32_t a = 0; a < kAutoMapAreaCount; ++a)
            if (AreaComplete(a)) Append(list, a, true);
        return;
    }
    for (int32_t i = 0; i < kItemCount; ++i) {
        const ItemRow& r = ItemTable[i];
        switch (k) {
            case Kind::Buy:
                if (r.soldInShops) Append(list, i, Buyable(i));
                break;
            case Kind::StockBuy:
                if (GetSpecialStock(i) != 0) Append(list, i, Buyable(i));
                break;
            case Kind::Sell:
                if (GetItemCount(i) != 0 && r.shopBuys) Append(list, i, true);
                break;
            case Kind::SpecialSell:
                if (GetItemCount(i) != 0 && r.specialBuys) Append(list, i, true);
                break;
            case Kind::MapSale: break;
        }
    }
}

// Does nothing until ListBuffer has pixels. The shop digits are loaded only for this loop, and row
// r is drawn at y = kMenuRowHeight × r, so row 2 starts two row heights down.
void DrawRows(Kind k) {
    const MenuList& list = Images().MenuItemList;
    MenuImage& buffer = Images().ListBuffer;
    if (!buffer.pixels) return;
    LoadShopDigits();
    for (int r = 0; r < list.count; ++r)
        (list.enabled[r] ? Look(k).row : Look(k).rowDim)(list.ids[r], buffer.pixels, 0, kMenuRowHeight * r,
                                                         buffer.width, buffer.height);
    FreeShopDigits();
}

// The content height is rows × row height, so the panel scrolls exactly as far as the last row and
// no further.
void SetUpPanel(Kind k) {
    MenuImage& buffer = Images().ListBuffer;
    const int32_t w = Look(k).width;
    ScrollPanelSetup(0, buffer.pixels, kViewAt.x, kViewAt.y, w, kViewAt.height, w,
                     kMenuRowHeight * Images().MenuItemList.count, kMenuRowHeight, kPanelEased, kPanelStep, kPanelFade,
                     buffer.pixels, 1);
}

// The frame and heads are drawn only when window 8 already has a picture. Rows are built before
// the buffer is drawn, and the panel comes last because it needs the final count.
void Build(Kind k) {
    const ListLook& look = Look(k);
    if (uint16_t* pic = MenuWindowImage(SHOP_WIN_LIST)->pixels) {
        MenuReframeImage(MenuWindowImage(SHOP_WIN_LIST), *look.window, MenuBackground::Backdrop);
        for (const Head& h : look.heads)
            if (h.text) DrawHeadText(pic, look.window->width, look.window->height, h.x, kHeadY, h.text);
    }
    BuildRows(k);
    MenuImageAlloc(&Images().ListBuffer, look.width, kShopListBufferHeight);
    DrawRows(k);
    SetUpPanel(k);
}

// The buffer is cleared to 0 first so that a row that has vanished leaves no pixels behind. The
// buy list's rows depend only on soldInShops, so its count, and the panel's height, never change.
void Refresh(Kind k) {
    MenuImage& buffer = Images().ListBuffer;
    FillBuffer16(buffer.pixels, buffer.width, buffer.height, 0);
    BuildRows(k);
    DrawRows(k);
    if (k != Kind::Buy) SetUpPanel(k);
}

// Window 8's picture is allocated before Build so that Build finds pixels to frame and head.
void Open(Kind k) {
    OpenShopMoneyWindow();
    OpenHelpBar();
    if (k != Kind::MapSale) OpenShopBar();
    const MenuBox& box = *Look(k).window;
    MenuImageAlloc(MenuWindowImage(SHOP_WIN_LIST), box.width, box.height);
    Build(k);
    MenuWindowOpen(SHOP_WIN_LIST, box);
    CampMenuMutable()->DrawMode = 13;
}

// The name and the numbers of an item row.
enum class Shade : uint8_t { Plain, Dim };
// A negative stock means the row has no second column. The dim style is set and restored around
// the whole row.
void ItemRowAt(const char* name, int32_t price, int32_t stock, Shade shade, uint16_t* pic, int32_t x,
               int32_t y, int32_t bw, int32_t bh) {
    if (!pic) return;
    const bool dim = shade == Shade::Dim;
    if (dim) MenuApplyTextStyle(kRowFont, kDimStyle);
    FontDrawString(pic, x + kNameX, y + kNameY, bw, bh, kRowFont, Big5(name));
    (dim ? DrawMoneyNumDim : DrawMoneyNum)(price, pic, x + kPriceRight, y + kNumberTop, bw, bh);
    if (stock >= 0) (dim ? DrawCountNumDim : DrawCountNum)(stock, pic, x + kSecondRight, y + kNumberTop, bw, bh);
    if (dim) MenuApplyTextStyle(kRowFont, ListTextStyle);
}

void ShopRow(int32_t item, Shade shade, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    if (const ItemRow* r = Item(item)) ItemRowAt(r->name, r->price, -1, shade, pic, x, y, bw, bh);
}
void StockRow(int32_t item, Shade shade, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    const ItemRow* r = Item(item);
    if (!r) return;
    // Every item id in this inclusive range is shown under the one shared name kBallName.
    const bool ball = item >= kFirstMagicBall && item <= kLastMagicBall;
    ItemRowAt(ball ? kBallName : r->name, r->price, GetSpecialStock(item), shade, pic, x, y, bw, bh);
}
// The shops buy at half the price, the fraction dropped.
void SellRow(int32_t item, Shade shade, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    // For example, a price of 25 shows as 12.
    if (const ItemRow* r = Item(item)) ItemRowAt(r->name, r->price / 2, -1, shade, pic, x, y, bw, bh);
}

}  // namespace

void DrawHeadText(uint16_t* pic, int32_t bw, int32_t bh, int32_t x, int32_t y, const char* text) {
    if (!pic) return;
    MenuApplyTextStyle(kHeadFont, HeadTextStyle);
    FontDrawString(pic, x, y, bw, bh, kHeadFont, Big5(text));
}

void DrawShopBarStrip(uint16_t* pic, int32_t bw, int32_t bh, int32_t x, int32_t y) {
    // The bitmap is loaded and freed on every call, so nothing stays held between draws.
    MenuLoadedPicture strip{"shopbar.bmp", {}};
    MenuPictureLoad(&strip);
    MenuPictureCell(strip, 0, 0, kStripW, kStripH, pic, bw, bh, x, y);
    MenuPictureFree(&strip);
}

void OpenShopBuyList() { Open(Kind::Buy); }
void OpenShopSellList() { Open(Kind::Sell); }
void OpenStockBuyList() { Open(Kind::StockBuy); }
void OpenSpecialShopSellList() { Open(Kind::SpecialSell); }
void OpenMapSellList() { Open(Kind::MapSale); }

void OpenShopMoneyWindow() {
    MenuWindowBuild(CAMP_WIN_MONEY, kCampMoneyWindow);
    MenuWindowOpen(CAMP_WIN_MONEY, kCampMoneyWindow);
    SPR_SetSpriteAnime(MENU_INST_MONEY_MARK, kMoneyMarkAt.x, kMoneyMarkAt.y, MENU_SET_CAMP, kMoneyMarkSequence);
    AnimeSetPriority(MENU_INST_MONEY_MARK, CampMenuGet()->MenuPriority);
    // This image lasts until FreeMapListWindows frees it.
    MenuImageAlloc(&Images().MoneyImage, kMoneyImageWidth, kMoneyImageHeight);
}

void OpenShopBar() {
    const MenuBox& box = kShopBarWindow;
    // The strip and label are drawn only when the build returned a picture, but the window is
    // opened either way.
    if (uint16_t* pic = MenuWindowBuild(SHOP_WIN_BAR, box)) {
        DrawShopBarStrip(pic, box.width, box.height, kBarStripAt.x, kBarStripAt.y);
        DrawHeadText(pic, box.width, box.height, kBarLabelAt.x, kBarLabelAt.y, "持有數");
    }
    MenuWindowOpen(SHOP_WIN_BAR, box);
    MenuImageAlloc(&Images().OwnedCountImage, kOwnedCountImageWidth, kOwnedCountImageHeight);
}

void BuildShopBuyList() { Build(Kind::Buy); }
void BuildStockBuyList() { Build(Kind::StockBuy); }
void BuildShopSellList() { Build(Kind::Sell); }
void BuildSpecialSellList() { Build(Kind::SpecialSell); }
void BuildMapSellList() { Build(Kind::MapSale); }
void RefreshShopBuyList() { Refresh(Kind::Buy); }
void RefreshStockBuyList() { Refresh(Kind::StockBuy); }
void RefreshShopSellList() { Refresh(Kind::Sell); }
void RefreshSpecialSellList() { Refresh(Kind::SpecialSell); }
void RefreshMapSellList() { Refresh(Kind::MapSale); }

void DrawShopItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    ShopRow(item, Shade::Plain, pic, x, y, bw, bh);
}
void DrawShopItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    ShopRow(item, Shade::Dim, pic, x, y, bw, bh);
}
void DrawStockItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    StockRow(item, Shade::Plain, pic, x, y, bw, bh);
}
void DrawStockItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    StockRow(item, Shade::Dim, pic, x, y, bw, bh);
}
void DrawSellItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    SellRow(item, Shade::Plain, pic, x, y, bw, bh);
}
void DrawSellItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    SellRow(item, Shade::Dim, pic, x, y, bw, bh);
}

void DrawMapSellRow(int32_t area, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    const char* name = AreaName(area);
    if (!pic || !name) return;
    FontDrawString(pic, x + kNameX, y + kNameY, bw, bh, kRowFont, Big5(name));
    DrawMoneyNum(AreaMapPrice(area), pic, x + kSecondRight, y + kNumberTop, bw, bh);
}

void FillBuffer16(uint16_t* buffer, int32_t width, int32_t height, uint16_t colour) {
    if (!buffer || width <= 0 || height <= 0) return;
    // The product is taken in 64 bits so that a large width × height cannot overflow int32 before
    // the loop.
    const int64_t n = static_cast<int64_t>(width) * height;
    for (int64_t i = 0; i < n; ++i) buffer[i] = colour;
}

// The panel is turned off before ListBuffer is freed, so it is no longer pointed at the buffer
// when the buffer goes. The windows themselves stay until the free step.
void CloseMapListWindows() {
    CloseHelpBar();
    AnimeStop(MENU_INST_MONEY_MARK);
    WinClose(CAMP_WIN_MONEY);
    WinClose(SHOP_WIN_LIST);
    ScrollPanelOff(0);
    MenuImageFree(&Images().ListBuffer);
}

// The shop lists' windows are the map list's windows plus the shop bar.
void CloseShopListWindows() {
    CloseMapListWindows();
    WinClose(SHOP_WIN_BAR);
}

void FreeMapListWindows() {
    MenuWindowFree(CAMP_WIN_MONEY);
    MenuImageFree(&Images().MoneyImage);
    FreeHelpBar();
    MenuWindowFree(SHOP_WIN_LIST);
    // Resets the camp menu's DrawMode that Open set to 13.
    CampMenuMutable()->DrawMode = 0;
}

void FreeShopListWindows() {
    FreeMapListWindows();
    MenuWindowFree(SHOP_WIN_BAR);
    MenuImageFree(&Images().OwnedCountImage);
}

// Called each frame after CloseShopListWindows. It returns 0 while window 8 is still closing and
// frees the windows once, on the frame it first finds the window inactive.
int32_t ShopListCloseStep() {
    if (WinIsActive(SHOP_WIN_LIST)) return 0;
    FreeShopListWindows();
    return 1;
}

int32_t MapListCloseStep() {
    if (WinIsActive(SHOP_WIN_LIST)) return 0;
    FreeMapListWindows();
    return 1;
}
