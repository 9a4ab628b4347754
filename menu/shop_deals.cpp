/*
 * Runs the shop's quantity window for buying, selling, stock deals and map sales. An Open call
 * draws the window picture with the name of the decided list row, loads the button animations and
 * opens window SHOP_WIN_QUANTITY. One Input function is then called each frame: it moves the focus
 * among the buttons, changes B().Quantity through a clamp and makes the deal on confirm. Input
 * returns 1 for a cancel and 2 for a deal; by then it has started closing the window and brought
 * back the list's draw mode and hot spots. An AfterDeal step then waits for the window to close,
 * frees it, refreshes the list and closes the list windows once the list's source is used up.
 */
#include "menu/shop_deals.h"

#include <algorithm>

#include "data/item_table.h"
#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/text.h"
#include "field/automap.h"
#include "game/party.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/modal_flows.h"
#include "menu/shop_lists.h"
#include "menu/window_pictures.h"

namespace {

constexpr MenuBox kQuantityWindow = {408, 64, 216, 280};
constexpr int32_t kButtonsBase = 11127;
constexpr int kNameFont = 2;
constexpr MenuPoint kItemNameAt = {64, 16}, kAreaNameAt = {16, 16};
constexpr int32_t kStripX = 8, kLabelX = 16;
constexpr int32_t kStripY[3] = {28, 60, 92}, kLabelY[3] = {14, 46, 78};
// The last button confirms; the others change the quantity through kAdds in QuantityFrame.
constexpr int kConfirm = kQuantityButtonCount - 1;
// The map-sale window's one button shows the confirm button's pictures.
constexpr int32_t kMapButtonSequence = kConfirm;
constexpr int32_t kMapListDrawMode = 27, kShopListDrawMode = 19;

CampMenuBlock& B() { return *CampMenuMutable(); }
MenuImages& Images() { return *MenuImagesMutable(); }

// The id (item or area) of the decided row; -1 when ListRow is outside the list.
int32_t DecidedId() {
    const MenuList& list = Images().MenuItemList;
    const int32_t row = B().ListRow;
    // The capacity test keeps a count larger than the ids array from indexing past it.
    if (row < 0 || row >= list.count || row >= kMenuListCapacity) return -1;
    return list.ids[row];
}

// An id outside the table, such as -1 from DecidedId, gives price 0 instead of indexing ItemTable.
int32_t PriceOf(int32_t item) { return item >= 0 && item < kItemCount ? ItemTable[item].price : 0; }

enum class Window : uint8_t { Buy, Sell, Map };

// Returns MsaLoad's result. The map window leaves out the second strip and the item and quantity
// labels, keeping the area name and the price line. If the picture cannot be built, nothing is
// drawn, but the window still opens.
int32_t OpenWindow(Window w) {
    const MenuBox& box = kQuantityWindow;
    const int32_t id = DecidedId();
    if (uint16_t* pic = MenuWindowBuild(SHOP_WIN_QUANTITY, box)) {
        const bool map = w == Window::Map;
        for (int i = 0; i < 3; ++i)
            if (!map || i != 1) DrawShopBarStrip(pic, box.width, box.height, kStripX, kStripY[i]);
        if (!map) {
            DrawHeadText(pic, box.width, box.height, kLabelX, kLabelY[0], "商品");
            DrawHeadText(pic, box.width, box.height, kLabelX, kLabelY[1], w == Window::Buy ? "購入數" : "變賣數");
        }
        DrawHeadText(pic, box.width, box.height, kLabelX, kLabelY[2], "價錢");
        const char* name = map ? AreaName(id) : id >= 0 && id < kItemCount ? ItemTable[id].name : nullptr;
        const MenuPoint at = map ? kAreaNameAt : kItemNameAt;
        MenuApplyTextStyle(kNameFont, ListTextStyle);
        if (name) FontDrawString(pic, at.x, at.y, box.width, box.height, kNameFont, Big5(name));
    }
    MenuImageAlloc(&Images().QuantityImage, kQuantityImageWidth, kQuantityImageHeight);
    const int32_t cells = MsaLoad("grpdata.pac", "shop.msa", kQuantityButtonSet, kButtonsBase);
    MenuWindowOpen(SHOP_WIN_QUANTITY, box);
    return cells;
}

void ShowButton(int32_t n, bool focused, int32_t sequence) {
    // Button n animates as instance kQuantityButtonInstance + n; its focused look is its sequence
    // plus kQuantityButtonFocused.
    AnimeSetSeqFlags(kQuantityButtonInstance + n, sequence + (focused ? kQuantityButtonFocused : 0), ANIME_END_LOOP);
}

bool ValidButton(int32_t n) { return n >= 0 && n < kQuantityButtonCount; }

// Where the cursor keys move the focus: the +/- pairs side by side, the
// confirm button right of the top pair.
constexpr int8_t kRightOf[kQuantityButtonCount] = {6, 0, 6, 2, 6, 4, 6};
// Example: from button 3, Right gives 2 and Right again gives 6 (confirm); Left then gives 0, and
// Down from 0 gives 2.
constexpr int8_t kLeftOf[kQuantityButtonCount] = {1, 1, 3, 3, 5, 5, 0};
constexpr int8_t kUpOf[kQuantityButtonCount] = {0, 1, 0, 1, 2, 3, 6};
constexpr int8_t kDownOf[kQuantityButtonCount] = {2, 3, 4, 5, 4, 5, 6};

// What a deal does to the stock.
struct Deal {
    bool sell;
    bool itemShop;  // the item shop's stock follows
    // Re-run after every quantity change, so it sets the range that the buttons can reach.
    void (*clamp)();
};
constexpr Deal kBuy = {false, false, ClampBuyQuantity};
constexpr Deal kStockBuy = {false, true, ClampStockBuyQuantity};
constexpr Deal kSell = {true, false, ClampSellQuantity};
constexpr Deal kSpecialSell = {true, true, ClampSellQuantity};

int32_t Money(int64_t v) {
    // Price times quantity is computed in 64 bits and saturates at the int32 limits instead of
    // wrapping before it reaches AddMoney.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void MakeDeal(const Deal& d) {
    const int32_t item = DecidedId();
    if (item < 0 || item >= kItemCount) return;
    const int32_t q = B().Quantity;
    // Example: selling 3 of an item priced 75 gives a total of 225 and pays 112.
    const int64_t total = static_cast<int64_t>(PriceOf(item)) * q;
    if (d.sell) {
        AddItemCount(item, -q);
        // The shops pay half, the remainder dropped.
        AddMoney(Money(total / 2));
        if (d.itemShop) AddSpecialStock(item, q);
    } else {
        AddItemCount(item, q);
        AddMoney(Money(-total));
        if (d.itemShop) AddSpecialStock(item, -q);
    }
}

// A cancel when nothing was dealt (1); on either result the window starts
// closing and the list's draw mode and hot spots come back.
int32_t EndInput(const MenuKeys& keys, int32_t result, int32_t drawMode) {
    // A cancel counts only on a frame with no deal, so a press that both confirms and cancels
    // makes the deal.
    if (result == 0 && keys.cancel) {
        MenuSoundCancel();
        result = 1;
    }
    if (result == 0) return 0;
    CampMenuBlock& b = B();
    b.DrawMode = drawMode;
    // This only starts the close; FreeQuantityWindow releases the pictures and button set later,
    // in the AfterDeal step.
    CloseQuantityWindow();
    MenuHotSpotsSelect(b.HitPage + 1);
    return result;
}

int32_t QuantityFrame(const Deal& d) {
    CampMenuBlock& b = B();
    const int32_t b0 = b.QuantityButton;
    const MenuKeys keys = MenuReadKeys();
    // Hot spot n stands for button n-1; any other hot spot counts as none.
    int32_t h = keys.hotSpot >= 1 && keys.hotSpot <= kQuantityButtonCount ? keys.hotSpot : -1;
    const int8_t* by = keys.right ? kRightOf : keys.left ? kLeftOf : keys.up ? kUpOf : keys.down ? kDownOf : nullptr;
    if (by) {
        // With no valid focus yet, every cursor key lands on confirm. The pointer is warped only
        // when the focus really moves.
        const int32_t to = ValidButton(b0) ? by[b0] : kConfirm;
        if (to != b0) MenuWarpTo(to + 1);
        h = to + 1;
    }
    int32_t result = 0;
    if (h != -1) {
        const int32_t n = h - 1;
        b.QuantityButton = n;
        if (n != b0) {
            MenuSoundMove();
            ShowButton(n, true, n);
            if (ValidButton(b0)) ShowButton(b0, false, b0);
        }
        // Held Enter repeats the button.
        if (keys.clicked || KeyRepeat(KEY_DECIDE)) {
            MenuSoundDecide();
            static constexpr int32_t kAdds[kConfirm] = {1, -1, 10, -10, 999, 0};
            if (n == kConfirm) {
                MakeDeal(d);
                result = 2;
            } else {
                // Buttons 0-3 add 1, -1, 10 and -10. Button 4 adds 999, leaving the clamp to cut
                // it to the limit. Button 5 resets to 1. Example: Quantity 4 with button 3 gives
                // -6, which the clamp raises to 1.
                b.Quantity = n == 5 ? 1 : b.Quantity + kAdds[n];
                d.clamp();
            }
        }
    } else if (ValidButton(b0)) {
        ShowButton(b0, false, b0);
    }
    return EndInput(keys, result, kShopListDrawMode);
}

// The quantity of the decided item within its limits, in their order.
void Clamp(bool stock) {
    int32_t& q = B().Quantity;
    const int32_t item = DecidedId();
    const int32_t n = GetItemCount(item), p = PriceOf(item);
    // Owned plus bought may not pass kItemCountCap: with cap - 3 owned and q 10, q becomes 3.
    if (static_cast<int64_t>(n) + q >= kItemCountCap + 1) q = kItemCountCap - n;
    // Then the money limit: price 120, money 1000 and q 10 cost 1200, so q becomes 8. A free item
    // skips this test.
    if (p != 0 && GetMoney() < static_cast<int64_t>(p) * q) q = GetMoney() / p;
    // The quantity never falls below 1, even when the cap or the money leaves room for none.
    if (q <= 0) q = 1;
    if (!stock) return;
    // Stock buying is also held to the shop's remaining stock, again with a minimum of 1.
    if (GetSpecialStock(item) < q) q = GetSpecialStock(item);
    if (q <= 0) q = 1;
}

// After a deal: the window gone, the list refreshed, its source tested.
int32_t AfterDeal(void (*refresh)(), int32_t (*exhausted)(), void (*close)()) {
    // Returns 0 each frame while the window is still closing.
    if (WinIsActive(SHOP_WIN_QUANTITY)) return 0;
    FreeQuantityWindow();
    refresh();
    // Returns 1 to go back to the list, which is what happens when there is no exhausted test.
    // Returns 2 when the source is empty; the list windows then close.
    if (!exhausted || !exhausted()) return 1;
    ClearMenuHighlightFlag();
    B().DrawMode = 13;
    ClearHelpText();
    close();
    return 2;
}

}  // namespace

int32_t OpenBuyQuantityWindow() { return OpenWindow(Window::Buy); }
int32_t OpenSellQuantityWindow() { return OpenWindow(Window::Sell); }
int32_t OpenMapSaleWindow() { return OpenWindow(Window::Map); }

int32_t BuyQuantityInput() { return QuantityFrame(kBuy); }
int32_t StockBuyQuantityInput() { return QuantityFrame(kStockBuy); }
int32_t SellQuantityInput() { return QuantityFrame(kSell); }
int32_t SpecialSellQuantityInput() { return QuantityFrame(kSpecialSell); }

int32_t MapSaleInput() {
    CampMenuBlock& b = B();
    const int32_t b0 = b.QuantityButton;
    const MenuKeys keys = MenuReadKeys();
    // The map window's only button is hot spot 1, button 0.
    int32_t h = keys.hotSpot == 1 ? 1 : -1;
    // Enter focuses the button and confirms in the same press.
    if (keys.decideKey) {
        b.QuantityButton = 0;
        MenuWarpTo(1);
        h = 1;
    }
    int32_t result = 0;
    if (h != -1) {
        b.QuantityButton = 0;
        if (b0 != 0) {
            MenuSoundMove();
            AnimeSetSeqFlags(kQuantityButtonInstance, kMapButtonSequence + kQuantityButtonFocused, ANIME_END_LOOP);
        }
        if (keys.decide) {
            MenuSoundDecide();
            const int32_t area = DecidedId();
            // An area of -1 sells nothing and leaves the result at 0.
            if (area >= 0) {
                // Sold, the area's map no longer counts as complete.
                AreaSetMap(area, 2);
                // The map pays AreaMapPrice in full, unlike the half paid for items.
                AddMoney(AreaMapPrice(area));
                result = 2;
            }
        }
    } else if (b0 == 0) {
        AnimeSetSeqFlags(kQuantityButtonInstance, kMapButtonSequence, ANIME_END_LOOP);
    }
    return EndInput(keys, result, kMapListDrawMode);
}

void ClampBuyQuantity() { Clamp(false); }
void ClampStockBuyQuantity() { Clamp(true); }

void ClampSellQuantity() {
    int32_t& q = B().Quantity;
    const int32_t n = GetItemCount(DecidedId());
    // Selling is held to the owned count: with 4 owned, q 10 becomes 4. With none owned, q still
    // becomes 1.
    if (static_cast<int64_t>(n) - q < 0) q = n;
    if (q <= 0) q = 1;
}

// Read-modify-write of the stock; n is negative for a purchase.
void AddSpecialStock(int32_t item, int32_t n) { SetSpecialStock(item, GetSpecialStock(item) + n); }

void CloseQuantityWindow() {
    WinClose(SHOP_WIN_QUANTITY);
    for (int n = 0; n < kQuantityButtonCount; ++n) AnimeStop(kQuantityButtonInstance + n);
}

void FreeQuantityWindow() {
    MenuWindowFree(SHOP_WIN_QUANTITY);
    MenuImageFree(&Images().QuantityImage);
    // Releases the button set that OpenWindow loaded.
    MsaFree(kQuantityButtonSet, 1);
}

int32_t ShopBuyAfterDealStep() { return AfterDeal(RefreshShopBuyList, nullptr, CloseShopListWindows); }
int32_t StockBuyAfterDealStep() { return AfterDeal(RefreshStockBuyList, SpecialStockEmpty, CloseShopListWindows); }
int32_t ShopSellAfterDealStep() { return AfterDeal(RefreshShopSellList, NoItemToSell, CloseShopListWindows); }
int32_t SpecialSellAfterDealStep() {
    return AfterDeal(RefreshSpecialSellList, NoItemToSellSpecial, CloseShopListWindows);
}
int32_t MapSellAfterDealStep() { return AfterDeal(RefreshMapSellList, NoCompleteMap, CloseMapListWindows); }
