// The shops: the five lists (which items, which rows dimmed, the balls'
// name, half the price for selling, the complete maps), the quantity
// windows' buttons and clamps, the deals with their money and stock, the
// ways back to the list or to the pop-up, Enter held on a button, the map
// sale, and both shops' flows run with the keys.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/item_table.h"
#include "field/automap.h"
#include "menu/menu.h"
#include "menu/menu_compose.h"
#include "menu/modal_flows.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "shop_fixture.h"

namespace {

using namespace shopfix;

// Items of the table: a herb (price 8), the waking powder (25, sold and
// bought by the shops), a magic ball, a stock item the item shop buys (5000)
// and the album (price 0).
constexpr int32_t kHerb = 0, kPowder = 9, kBall = 21, kMushroom = 29, kAlbum = 40;

class ShopListTest : public ShopTest {
protected:
    // A list's rows through its ready step, the pointer off the list.
    void Ready(int32_t (*ready)()) {
        ASSERT_EQ(ready(), 1);
        PointOff();
        KeyPoll();
    }
    // A row's money glyphs between x 120 and `toX` of ListBuffer.
    static std::vector<int> RowNumber(int row, int toX = 224) {
        const MenuImage& b = MenuImagesGet()->ListBuffer;
        return MoneyGlyphs(b.pixels, b.width, 24 * row + 10, 120, toX);
    }
    static int RowOf(int32_t id) {
        const std::vector<int32_t> ids = Ids();
        for (size_t r = 0; r < ids.size(); ++r)
            if (ids[r] == id) return static_cast<int>(r);
        return -1;
    }
    // Area a explored in full (its cell total of non-zero cells).
    static void Explore(int a, int32_t cells) {
        uint8_t* p = AutoMapExploredMutable(a);
        for (int32_t i = 0; i < cells; ++i) p[i] = 128;
    }
};

TEST_F(ShopListTest, TheBuyListsListTheirItemsAndDimWhatCannotBeBought) {
    // The ordinary buy list: exactly the items sold in ordinary shops.
    std::vector<int32_t> sold;
    for (int i = 0; i < kItemCount; ++i)
        if (ItemTable[i].soldInShops) sold.push_back(i);
    SetMoney(60);
    SetItemCount(kHerb, 999);
    OpenShopBuyList();
    EXPECT_EQ(Ids(), sold);
    EXPECT_EQ(B().DrawMode, 13);
    for (int w : {1, 2, 6, 8}) EXPECT_TRUE(Active(w)) << w;
    EXPECT_EQ(WinGetSlot(8)->width, 264);
    for (int r = 0; r < Rows().count; ++r) {
        const int32_t id = Rows().ids[r];
        const bool enabled = ItemTable[id].price <= 60 && id != kHerb;
        EXPECT_EQ(Rows().enabled[r], enabled ? 1 : 0) << id;
    }
    // The dimmed digits are the dimmed colours, not the plain ones.
    EXPECT_EQ(RowNumber(RowOf(kHerb)), std::vector<int>{});
    EXPECT_EQ(RowNumber(RowOf(kPowder)), (std::vector<int>{2, 5}));

    // The stock list: the stocked items with price and stock; the balls as
    // "魔法球".
    for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
    SetSpecialStock(kBall, 3);
    SetSpecialStock(24, 1);
    SetSpecialStock(kMushroom, 12);
    SetMoney(100000);
    OpenStockBuyList();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{kBall, 24, kMushroom}));
    EXPECT_EQ(WinGetSlot(8)->width, 328);
    EXPECT_EQ(RowNumber(0, 216), (std::vector<int>{6, 0, MONEY_GLYPH_SEPARATOR, 0, 0, 0}));
    EXPECT_EQ(MoneyGlyphs(MenuImagesGet()->ListBuffer.pixels, 288, 24 * 2 + 10, 216),
              (std::vector<int>{MONEY_GLYPH_UNIT, 1, 2}));
    // The ball rows show one name, not the balls' own.
    const MenuImage& b = MenuImagesGet()->ListBuffer;
    auto dots = [&b](int row) {
        int n = 0;
        for (int x = 0; x < 120; ++x) n += b.pixels[static_cast<size_t>(24 * row + 4) * b.width + x] != 0;
        return n;
    };
    EXPECT_EQ(dots(0), 3);
    EXPECT_EQ(dots(1), 3);
    for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
    FreeShopListWindows();
}

TEST_F(ShopListTest, SellListsHalveThePriceAndTheMapSaleListsCompleteAreasEvenAtPriceZero) {
    SetItemCount(kPowder, 4);
    SetItemCount(kMushroom, 2);
    SetItemCount(kAlbum, 1);  // bought by neither shop
    OpenShopSellList();
    EXPECT_EQ(Ids(), std::vector<int32_t>{kPowder});
    EXPECT_EQ(RowNumber(0), (std::vector<int>{1, 2}));  // 25 / 2
    RefreshSpecialSellList();
    EXPECT_EQ(Ids(), std::vector<int32_t>{kMushroom});
    for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
    FreeShopListWindows();

    // Areas 0 (price 0) and 11 complete; area 12 owned but not explored in
    // full; area 13 sold.
    AutoMapClearAll();
    for (int a : {0, 11, 12}) AreaSetMap(a, 1);
    AreaSetMap(13, 2);
    Explore(0, AreaCellTotal(0));
    Explore(11, AreaCellTotal(11));
    Explore(12, AreaCellTotal(12) - 1);
    Explore(13, AreaCellTotal(13));
    OpenMapSellList();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 11}));
    EXPECT_FALSE(Active(6));
    EXPECT_EQ(RowNumber(0, 288), std::vector<int>{0});
    EXPECT_EQ(RowNumber(1, 288), (std::vector<int>{2, MONEY_GLYPH_SEPARATOR, 0, 0, 0}));
    while (!WinAllOpen()) WinDraw(frame_.data(), 640, 480);
    CloseMapListWindows();
    EXPECT_EQ(ScrollPanelGet(0)->active, 0);
    EXPECT_EQ(MenuImagesGet()->ListBuffer.pixels, nullptr);
    EXPECT_EQ(MapListCloseStep(), 0);  // window 8 still closing
    for (int f = 0; f < 40 && WinIsActive(8); ++f) WinDraw(frame_.data(), 640, 480);
    EXPECT_EQ(MapListCloseStep(), 1);
    EXPECT_EQ(B().DrawMode, 0);
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(MenuImagesGet()->MoneyImage.pixels, nullptr);
    EXPECT_EQ(MenuWindowImage(8)->pixels, nullptr);
}

TEST_F(ShopListTest, FillBuffer16FillsExactlyItsPixelsAlsoAnOddCount) {
    std::vector<uint16_t> buf(3 * 5 + 1, 7);
    FillBuffer16(buf.data(), 3, 5, 0x1234);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(buf[i], 0x1234) << i;
    EXPECT_EQ(buf[15], 7);
    FillBuffer16(nullptr, 3, 5, 0);
    FillBuffer16(buf.data(), 0, 5, 0);
    EXPECT_EQ(buf[0], 0x1234);
}

class DealTest : public ShopListTest {
protected:
    // The deal window of `item` at row 0 of a one-row list, ready.
    void DealOn(int32_t item, int32_t (*open)(), int32_t (*ready)()) {
        MenuList& l = MenuImagesMutable()->MenuItemList;
        l.count = 1;
        l.ids[0] = item;
        l.enabled[0] = 1;
        CampMenuMutable()->ListRow = 0;
        CampMenuMutable()->Quantity = 1;
        EXPECT_GT(open(), 0);
        for (int f = 0; f < 10 && ready() == 0; ++f) WinDraw(frame_.data(), 640, 480);
        KeyPoll();
    }
    // A button (0-6) pressed with the pointer; the input's result.
    int32_t Button(int32_t (*input)(), int n) {
        PointAtButton(n + 1);
        return PlayMenuFrame(input, {}, 1, 0, [] {});
    }
};

TEST_F(DealTest, TheButtonsKeepTheQuantityWithinTheMoneyTheCapTheStockAndTheCountOwned) {
    struct Case {
        const char* name;
        bool stock, sell;
        int32_t item, owned, money, stocked;
        int32_t start;
        int button;
        int32_t quantity;
    } cases[] = {
        {"+10 with 995 owned", false, false, kHerb, 995, 10000, 0, 1, 2, 4},
        {"+999 with money for 3", false, false, kPowder, 0, 80, 0, 1, 4, 3},
        {"+999 with a stock of 2", true, false, kMushroom, 0, 100000, 2, 1, 4, 2},
        {"-10 from 4", false, false, kHerb, 0, 10000, 0, 4, 3, 1},
        {"-1 from 1", false, false, kHerb, 0, 10000, 0, 1, 1, 1},
        {"=1 from 30", false, false, kHerb, 0, 10000, 0, 30, 5, 1},
        {"+1 at the cap", false, false, kHerb, 999, 10000, 0, 1, 0, 1},
        {"price 0: only the cap", false, false, kAlbum, 10, 0, 0, 1, 4, 989},
        {"price 0 in the item shop: the stock", true, false, kAlbum, 0, 0, 7, 1, 4, 7},
        {"sell +999 of 6", false, true, kPowder, 6, 0, 0, 1, 4, 6},
        {"sell +10 from 3 of 5", false, true, kPowder, 5, 0, 0, 3, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItemCount(c.item, c.owned);
        SetMoney(c.money);
        SetSpecialStock(c.item, c.stocked);
        DealOn(c.item, c.sell ? OpenSellQuantityWindow : OpenBuyQuantityWindow,
               c.sell ? SellQuantityReadyStep : BuyQuantityReadyStep);
        CampMenuMutable()->Quantity = c.start;
        const auto input = c.sell ? SellQuantityInput : c.stock ? StockBuyQuantityInput : BuyQuantityInput;
        EXPECT_EQ(Button(input, c.button), 0);
        EXPECT_EQ(B().Quantity, c.quantity);
        EXPECT_EQ(B().QuantityButton, c.button);
        EXPECT_EQ(Inst(1484 + c.button).seq, c.button + 9);
        EXPECT_EQ(Inst(1490).seq, c.button == 6 ? 15 : 6);
        EXPECT_EQ(GetItemCount(c.item), c.owned);  // nothing dealt yet
        for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
        FreeQuantityWindow();
    }
}

TEST_F(DealTest, SellingPaysHalfTheTotalWhileTheWindowShowsHalfThePriceTimesTheQuantity) {
    SetItemCount(kPowder, 5);
    SetMoney(100);
    DealOn(kPowder, OpenSellQuantityWindow, SellQuantityReadyStep);
    CampMenuMutable()->Quantity = 3;
    CampMenuMutable()->DrawMode = 22;
    DrawMenuWindows(frame_.data(), 640, 480);
    const MenuImage& q = MenuImagesGet()->QuantityImage;
    EXPECT_EQ(MoneyGlyphs(q.pixels, q.width, 33 + 9), (std::vector<int>{3, 6}));
    EXPECT_EQ(Button(SellQuantityInput, 6), 2);
    EXPECT_EQ(GetMoney(), 137);  // 75 / 2
    EXPECT_EQ(GetItemCount(kPowder), 2);
    EXPECT_EQ(B().DrawMode, 19);
    EXPECT_EQ(GetPointerState().page, kRowsPage);
    EXPECT_FALSE(Inst(1484).used);

    // Buying from the item shop takes its stock; selling to it adds.
    SetItemCount(kMushroom, 0);
    SetSpecialStock(kMushroom, 5);
    SetMoney(20000);
    DealOn(kMushroom, OpenBuyQuantityWindow, BuyQuantityReadyStep);
    CampMenuMutable()->Quantity = 3;
    EXPECT_EQ(Button(StockBuyQuantityInput, 6), 2);
    EXPECT_EQ(GetItemCount(kMushroom), 3);
    EXPECT_EQ(GetSpecialStock(kMushroom), 2);
    EXPECT_EQ(GetMoney(), 5000);
    DealOn(kMushroom, OpenSellQuantityWindow, SellQuantityReadyStep);
    CampMenuMutable()->Quantity = 2;
    EXPECT_EQ(Button(SpecialSellQuantityInput, 6), 2);
    EXPECT_EQ(GetItemCount(kMushroom), 1);
    EXPECT_EQ(GetSpecialStock(kMushroom), 4);
    EXPECT_EQ(GetMoney(), 10000);
    // A cancel deals nothing.
    DealOn(kMushroom, OpenSellQuantityWindow, SellQuantityReadyStep);
    EXPECT_EQ(PlayMenuFrame(SpecialSellQuantityInput, {kVkEscape}, 0, 0, [] {}), 1);
    EXPECT_EQ(GetItemCount(kMushroom), 1);
}

TEST_F(DealTest, EnterHeldOnPlusOneRepeatsAtTheKeysRate) {
    SetMoney(10000);
    DealOn(kHerb, OpenBuyQuantityWindow, BuyQuantityReadyStep);
    PointAtButton(1);
    PlatHeadless::SetKey(kVkEnter, 1);
    std::vector<int32_t> seen;
    for (int f = 0; f < 17; ++f) {
        KeyPoll();
        EXPECT_EQ(BuyQuantityInput(), 0);
        seen.push_back(B().Quantity);
        PlatHeadless::AdvanceTime(34);
    }
    PlatHeadless::SetKey(kVkEnter, 0);
    // One on the press, one 11 frames later, then one every 5.
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[10], 2);
    EXPECT_EQ(seen[11], 3);
    EXPECT_EQ(seen[15], 3);
    EXPECT_EQ(seen[16], 4);
}

TEST_F(DealTest, TheKeysMoveTheFocusAndThePointerBetweenTheButtons) {
    DealOn(kHerb, OpenBuyQuantityWindow, BuyQuantityReadyStep);
    struct Move {
        int vk;
        int32_t to;
    } moves[] = {{kVkLeft, 0}, {kVkDown, 2}, {kVkDown, 4}, {kVkDown, 4}, {kVkLeft, 5}, {kVkLeft, 5},
                 {kVkUp, 3},   {kVkRight, 2}, {kVkUp, 0}, {kVkUp, 0},   {kVkRight, 6}, {kVkRight, 6}};
    for (const Move& m : moves) {
        KeyPoll();
        PlayMenuFrame(BuyQuantityInput, {m.vk}, 0, 0, [] {});
        EXPECT_EQ(B().QuantityButton, m.to) << m.vk;
        const HitRegion* r = Spot(kButtonsPage, m.to + 1);
        EXPECT_EQ(SystemPointer().x, r->x + r->width / 2);
        EXPECT_EQ(Inst(1484 + m.to).seq, m.to + 9);
    }
    // Off the buttons the focus stays, shown plain.
    PointOff();
    KeyPoll();
    PlayMenuFrame(BuyQuantityInput, {}, 0, 0, [] {});
    EXPECT_EQ(B().QuantityButton, 6);
    EXPECT_EQ(Inst(1490).seq, 6);
}

TEST_F(DealTest, ASingleEnterSellsTheMapEvenForNothing) {
    AutoMapClearAll();
    for (int a : {0, 11}) {
        SCOPED_TRACE(a);
        AreaSetMap(a, 1);
        SetMoney(100);
        DealOn(a, OpenMapSaleWindow, MapSellConfirmReadyStep);
        PointOff();
        EXPECT_EQ(PlayMenuFrame(MapSaleInput, {kVkEnter}, 0, 0, [] {}), 2);
        EXPECT_EQ(AreaHasMap(a), 2);
        EXPECT_EQ(GetMoney(), 100 + AreaMapPrice(a));
        EXPECT_EQ(B().DrawMode, 27);
        for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
        FreeQuantityWindow();
    }
}

// The money, owned-count and quantity images are built again only when what
// they show changes. Through a play of the buy and sell windows (the
// quantity, the money, the count owned, the row, the deal, the image given
// anew, the digits' colours and pictures changed) each frame's images come
// out as the images built on every frame do.
TEST_F(DealTest, KeptNumberImagesMatchImagesBuiltEveryFrame) {
    struct ReuseBack {
        ~ReuseBack() { SetShopNumberReuse(true); }
    } reuseBack;
    SetItemCount(kPowder, 5);
    DealOn(kPowder, OpenBuyQuantityWindow, BuyQuantityReadyStep);
    MenuList& l = MenuImagesMutable()->MenuItemList;
    l.count = 2;
    l.ids[1] = kHerb;
    l.enabled[1] = 1;
    MenuImages& m = *MenuImagesMutable();
    ASSERT_NE(m.QuantityImage.pixels, nullptr);
    MenuImageAlloc(&m.MoneyImage, kMoneyImageWidth, kMoneyImageHeight);
    MenuImageAlloc(&m.OwnedCountImage, kOwnedCountImageWidth, kOwnedCountImageHeight);
    const std::vector<std::function<void()>> steps = {
        [] { CampMenuMutable()->DrawMode = 21; },
        [] {},
        [] { CampMenuMutable()->Quantity = 3; },
        [] { SetMoney(777); },
        [] { SetItemCount(kPowder, 6); },
        [] { CampMenuMutable()->ListRow = 1; },
        [] { CampMenuMutable()->DrawMode = 22; },
        [] { CampMenuMutable()->DrawMode = 19; },
        [] { CampMenuMutable()->DrawMode = 21; },
        [&] {
            MenuImageFree(&m.QuantityImage);  // given anew, perhaps at the same address
            MenuImageAlloc(&m.QuantityImage, kQuantityImageWidth, kQuantityImageHeight);
        },
        [] { MoneyDigitPicture(0)->colours[menufix::IndexOf(menufix::GLYPH_MONEY + 3)] ^= 0x0841; },
        [] { MoneyDigitPicture(0)->colours[menufix::IndexOf(menufix::GLYPH_MONEY + 3)] ^= 0x0841; },
        [] {  // other pictures, the same colours
            std::vector<PacWriterEntry> e = ShopEntries();
            for (PacWriterEntry& entry : e)
                if (entry.name == "money.bmp") entry.bytes = BmpBuild(menufix::MoneyPicture(menufix::GLYPH_MONEY2));
            ASSERT_TRUE(PacWriteFile("grpdata.pac", e));
            LoadMoneyDigits();
        },
        [] {},
    };
    auto images = [&] {
        std::vector<uint16_t> all;
        for (const MenuImage* im : {&m.MoneyImage, &m.OwnedCountImage, &m.QuantityImage})
            all.insert(all.end(), im->pixels, im->pixels + static_cast<size_t>(im->width) * im->height);
        return all;
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        SetShopNumberReuse(true);
        DrawMenuWindows(frame_.data(), 640, 480);
        const std::vector<uint16_t> kept = images();
        SetShopNumberReuse(false);
        DrawMenuWindows(frame_.data(), 640, 480);
        ASSERT_TRUE(kept == images());
    }
}

class ShopFlowTest : public ShopListTest {
protected:
    int32_t Frame(int32_t (*driver)(), std::vector<int> vks = {}) { return Step(driver, std::move(vks)); }
    void Press(int32_t (*driver)(), int vk) {
        Step(driver, {vk});
        Step(driver);
    }
    // From the list's input: Enter on the held row, then in the quantity
    // window Left (+1) and Enter `more` times, Right and Enter (the deal);
    // back at the list's input.
    void Deal(int32_t (*driver)(), int32_t listStep, int32_t windowStep, int more) {
        RunTo(driver, listStep);
        Step(driver);
        Press(driver, kVkEnter);
        RunTo(driver, windowStep);
        Step(driver);
        Press(driver, kVkLeft);
        for (int i = 0; i < more; ++i) Press(driver, kVkEnter);
        Press(driver, kVkRight);
        Press(driver, kVkEnter);
    }
};

TEST_F(ShopFlowTest, TheShopBuysThreeSellsTwoAndIsLeft) {
    SetMoney(100);
    OpenMenuFlow(128, 1, 4, 0, 636, 480);
    Answer(ShopFlowStep, 2, 0);  // 買
    Deal(ShopFlowStep, 6, 9, 2);
    EXPECT_EQ(RunTo(ShopFlowStep, 6), 0);  // the buy list stays open
    EXPECT_EQ(GetItemCount(kHerb), 3);
    EXPECT_EQ(GetMoney(), 76);
    Step(ShopFlowStep, {kVkEscape});
    EXPECT_EQ(B().FlowStep, 7);
    Answer(ShopFlowStep, 2, 1);  // 賣
    Deal(ShopFlowStep, 16, 19, 1);
    EXPECT_EQ(RunTo(ShopFlowStep, 16), 0);
    EXPECT_EQ(GetItemCount(kHerb), 1);
    EXPECT_EQ(GetMoney(), 84);
    // Selling the last one closes the list and opens the pop-up again.
    Deal(ShopFlowStep, 16, 19, 0);
    EXPECT_EQ(RunTo(ShopFlowStep, 2), 0);
    EXPECT_EQ(GetItemCount(kHerb), 0);
    EXPECT_EQ(GetMoney(), 88);
    EXPECT_TRUE(Active(0));
    Step(ShopFlowStep);
    Press(ShopFlowStep, kVkEscape);
    EXPECT_EQ(RunToEnd(ShopFlowStep), -1);
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(MenuImagesGet()->QuantityImage.pixels, nullptr);
    EXPECT_EQ(MenuImagesGet()->OwnedCountImage.pixels, nullptr);
}

TEST_F(ShopFlowTest, TheItemShopsStockFallsAndRisesWithTheDeals) {
    SetMoney(20000);
    SetSpecialStock(kMushroom, 5);
    OpenMenuFlow(128, 1, 4, 0, 636, 480);
    Answer(ItemShopFlowStep, 2, 0);  // 購買道具
    Deal(ItemShopFlowStep, 6, 9, 2);
    EXPECT_EQ(RunTo(ItemShopFlowStep, 6), 0);
    EXPECT_EQ(GetSpecialStock(kMushroom), 2);
    EXPECT_EQ(GetItemCount(kMushroom), 3);
    EXPECT_EQ(GetMoney(), 5000);
    Step(ItemShopFlowStep, {kVkEscape});
    Answer(ItemShopFlowStep, 2, 1);  // 銷售道具
    Deal(ItemShopFlowStep, 16, 19, 1);
    EXPECT_EQ(RunTo(ItemShopFlowStep, 16), 0);
    EXPECT_EQ(GetSpecialStock(kMushroom), 4);
    EXPECT_EQ(GetItemCount(kMushroom), 1);
    EXPECT_EQ(GetMoney(), 10000);
    // The whole stock bought: the list closes back to the pop-up.
    Step(ItemShopFlowStep, {kVkEscape});
    Answer(ItemShopFlowStep, 2, 0);
    RunTo(ItemShopFlowStep, 6);
    Step(ItemShopFlowStep);
    Press(ItemShopFlowStep, kVkEnter);
    RunTo(ItemShopFlowStep, 9);
    Step(ItemShopFlowStep);
    Press(ItemShopFlowStep, kVkDown);  // nothing below the confirm button
    PointAtButton(5);
    Press(ItemShopFlowStep, kVkEnter);  // +999: the stock of 4 (within the money)
    EXPECT_EQ(B().Quantity, 2);
    SetMoney(30000);
    Press(ItemShopFlowStep, kVkEnter);
    EXPECT_EQ(B().Quantity, 4);
    PointAtButton(7);
    Press(ItemShopFlowStep, kVkEnter);
    EXPECT_EQ(RunTo(ItemShopFlowStep, 2), 0);
    EXPECT_EQ(GetSpecialStock(kMushroom), 0);
    EXPECT_EQ(GetItemCount(kMushroom), 5);
}

TEST_F(ShopFlowTest, BuyingTheLastAffordableOneAt998DimsItsRowAfterTheRefresh) {
    SetItemCount(kHerb, 998);
    SetMoney(10000);
    OpenMenuFlow(128, 1, 4, 0, 636, 480);
    Answer(ShopFlowStep, 2, 0);
    RunTo(ShopFlowStep, 6);
    EXPECT_EQ(Rows().enabled[0], 1);
    Deal(ShopFlowStep, 6, 9, 0);
    EXPECT_EQ(RunTo(ShopFlowStep, 6), 0);
    EXPECT_EQ(GetItemCount(kHerb), 999);
    EXPECT_EQ(Rows().enabled[0], 0);
    EXPECT_EQ(RowNumber(0), std::vector<int>{});  // drawn dimmed
    // The dimmed row is described but not decided.
    Step(ShopFlowStep);
    Press(ShopFlowStep, kVkEnter);
    EXPECT_EQ(B().FlowStep, 6);
}

}  // namespace
