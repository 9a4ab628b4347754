// The modal flow drivers: every driver's step table with scripted results,
// and the flows run with the keys: the inn's results and re-entries, its
// slot list and back, the save prompt, the shops' impossible choices, the
// darkening and lightening steps, the openers, the shop windows' ready steps,
// and what is left open or allocated when a flow ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/anime.h"
#include "engine/hitregion.h"
#include "field/automap.h"
#include "field/map.h"
#include "flow_fixture.h"
#include "flow_table_check.h"
#include "game/party.h"
#include "menu/modal_flows.h"
#include "menu/popups.h"
#include "support/save_files.h"

namespace {

using flowfix::kVkEnter;
using flowfix::kVkEscape;

TEST(ModalFlowTableTest, EveryDriversRowsMapTheirResults) {
    const std::map<ModalFlow, std::map<int, std::string>> expected = {
        {ModalFlow::Inn,
         {{0, "A 1"}, {1, "D 2"}, {2, "1:3 2:4 3:13 4:10"}, {3, "D -1"}, {4, "D 5"}, {5, "A 6"}, {6, "D 7"},
          {7, "1:8 2:9 3:8 4:8"}, {8, "D 0"}, {9, "D -2"}, {10, "D 11"}, {11, "A -3"}, {12, "D 0"}, {13, "D 14"},
          {14, "A -4"}, {15, "D -1"}}},
        {ModalFlow::YesNo, {{0, "A 1"}, {1, "D 2"}, {2, "1:3 2:4"}, {3, "D -1"}, {4, "D -2"}}},
        {ModalFlow::SavePrompt,
         {{0, "A 1"}, {1, "D 2"}, {2, "1:3 2:4"}, {3, "D -1"}, {4, "D 5"}, {5, "A 6"}, {6, "D 7"},
          {7, "1:8 2:9 3:8 4:9"}, {8, "D 0"}, {9, "D -1"}}},
        {ModalFlow::Shop,
         {{0, "A 1"}, {1, "D 2"}, {2, "1:3 2:4 3:14 4:30"}, {3, "D -1"}, {4, "A 5"}, {5, "D 6"}, {6, "1:7 2:8"},
          {7, "D 0"}, {8, "D 9"}, {9, "1:10 2:10"}, {10, "D 6"}, {14, "A 15"}, {15, "D 16"}, {16, "1:17 2:18"},
          {17, "D 0"}, {18, "D 19"}, {19, "1:20 2:20"}, {20, "1:16 2:17"}, {30, "D -2"}}},
        {ModalFlow::ItemShop,
         {{0, "A 1"}, {1, "D 2"}, {2, "1:3 2:4 3:14 4:30 5:31 6:44 7:32"}, {3, "D -1"}, {4, "A 5"}, {5, "D 6"},
          {6, "1:7 2:8"}, {7, "D 0"}, {8, "D 9"}, {9, "1:10 2:10"}, {10, "1:6 2:7"}, {14, "A 15"}, {15, "D 16"},
          {16, "1:17 2:18"}, {17, "D 0"}, {18, "D 19"}, {19, "1:20 2:20"}, {20, "1:16 2:17"}, {30, "D -2"},
          {31, "D -3"}, {32, "D -4"}, {44, "A 45"}, {45, "D 46"}, {46, "1:47 2:48"}, {47, "D 0"}, {48, "D 49"},
          {49, "1:50 2:50"}, {50, "1:46 2:47"}}},
        {ModalFlow::Treasure, {{0, "1:1 2:-1"}, {1, "D 2"}, {2, "D 3"}, {3, "D 4"}, {4, "D -1"}}},
        {ModalFlow::BattleResult, {{0, "A 1"}, {1, "D 2"}, {2, "D 3"}, {3, "D -1"}}},
    };
    for (const auto& [flow, rows] : expected) {
        SCOPED_TRACE(static_cast<int>(flow));
        int count = 0;
        const FlowRow* table = ModalFlowTable(flow, &count);
        flowcheck::CheckTable(table, count, rows);
    }
}

class ModalFlowTest : public flowfix::FlowTest {
protected:
    void OpenInn() { OpenFieldMenuFlow(128, 1, 4, 0, 636, 480); }
    static void SetMoney(int32_t money) { AddMoney(money - GetMoney()); }
    // The list is left with Esc once its input step runs, through its close
    // step; the pop-up opens again and is left with Esc.
    void LeaveThroughThePopupAgain(int32_t (*driver)(), int32_t closeStep, int32_t inputStep) {
        EXPECT_EQ(RunTo(driver, inputStep), 0);
        Step(driver, {kVkEscape});
        EXPECT_EQ(B().FlowStep, closeStep);
        EXPECT_EQ(RunTo(driver, 2), 0);
        EXPECT_EQ(WinGetSlot(0)->active, 1);
        Step(driver, {kVkEscape});
        EXPECT_EQ(RunToEnd(driver), -1);
        ExpectNothingLeft();
    }
    // Nothing of a flow is left: no window, no picture.
    static void ExpectNothingLeft(int exceptWindow = -1) {
        EXPECT_FALSE(AnyWindowActive(exceptWindow));
        EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
        for (const MenuImage& row : MenuImagesGet()->PopupRows) EXPECT_EQ(row.pixels, nullptr);
        if (exceptWindow != 4) {
            EXPECT_EQ(PopupImagesGet()->innMoney.pixels, nullptr);
        }
    }
};

TEST_F(ModalFlowTest, TheInnEndsWithItsPriceLeavingTheMoneyWindowUntilTheReEntry) {
    struct Case {
        int map;
        int32_t money;
        int32_t result, price;
        int32_t reEntry;  // the field's step after the inn's script
    } cases[] = {
        {75, 19, INN_FLOW_NO_MONEY, 20, 12},
        {75, 20, INN_FLOW_STAY, 20, 15},
        {12, 39, INN_FLOW_NO_MONEY, 40, 12},
        {12, 500, INN_FLOW_STAY, 40, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << ", money " << c.money);
        SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
        SetCurrentMapPos(c.map, 100, 100, 0, 0);
        SetMoney(c.money);
        OpenInn();
        EXPECT_EQ(B().SaveKind, SAVED_AT_INN);
        EXPECT_EQ(B().SaveId, c.map);
        Answer(InnFlowStep, 2, 0);  // 過夜, where the pointer opened
        EXPECT_EQ(RunToEnd(InnFlowStep), c.result);
        EXPECT_EQ(GetInnPrice(), c.price);
        EXPECT_EQ(GetMoney(), c.money);  // the field pays
        EXPECT_EQ(WinGetSlot(4)->active, 1);
        EXPECT_NE(AnimeGetInstance(MENU_INST_MONEY_MARK)->used, 0);
        EXPECT_EQ(B().DrawMode, 17);
        ExpectNothingLeft(4);
        // The inn's script runs over the open money window; then the field
        // starts closing it and re-enters the flow.
        for (int i = 0; i < 5; ++i) Step([] { return 0; });
        EXPECT_EQ(WinGetSlot(4)->state, WIN_STATE_OPEN);
        WinClose(4);
        if (c.reEntry == 12) {
            OpenFieldMenuFlowAt12(128, 1, 4, 0, 636, 480);
            EXPECT_EQ(RunTo(InnFlowStep, 1), 0);  // closed, and the inn pop-up opens again
            EXPECT_EQ(WinGetSlot(0)->active, 1);
            Answer(InnFlowStep, 2, 3);  // 離開本店
            EXPECT_EQ(RunToEnd(InnFlowStep), INN_FLOW_LEFT);
        } else {
            OpenFieldMenuFlowAt15(128, 1, 4, 0, 636, 480);
            EXPECT_EQ(RunToEnd(InnFlowStep), INN_FLOW_LEFT);
        }
        EXPECT_EQ(AnimeGetInstance(MENU_INST_MONEY_MARK)->used, 0);
        ExpectNothingLeft();
    }
}

TEST_F(ModalFlowTest, TheInnsSlotListGoesBackToTheInnOrEndsWithALoad) {
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        OpenInn();
        Answer(InnFlowStep, 2, row);
        EXPECT_EQ(B().LoadMode, row == 1 ? 0 : 1);
        // The slot list is backed out of: the inn pop-up again.
        LeaveThroughThePopupAgain(InnFlowStep, 8, 7);
    }
    // A slot chosen for loading ends the inn with -2 once the list is gone.
    WriteSaveSlot(3, SaveFixture(SAVED_AT_INN, 75));
    OpenInn();
    Answer(InnFlowStep, 2, 2);
    EXPECT_EQ(RunTo(InnFlowStep, 7), 0);
    EXPECT_EQ(B().SlotCursor, 3);
    Step(InnFlowStep, {kVkEnter});
    EXPECT_EQ(B().FlowStep, 9);
    EXPECT_EQ(RunToEnd(InnFlowStep), INN_FLOW_LOADED);
    ExpectNothingLeft();
}

TEST_F(ModalFlowTest, TheSavePromptEndsOnNoAndComesBackFromItsSlotList) {
    OpenFieldSaveFlow(128, 1, 4, 0, 636, 480);
    EXPECT_EQ(B().SaveKind, SAVED_AT_PROMPT);
    EXPECT_EQ(B().LoadMode, 0);
    EXPECT_EQ(B().MenuContext, RING_MENU_WORLD_MAP);
    Answer(SavePromptFlowStep, 2, 1, kVkEnter, 1);  // 否, where it opened
    EXPECT_EQ(RunToEnd(SavePromptFlowStep), -1);
    ExpectNothingLeft();
    // 是: the slot list, backed out of, brings the prompt back; cancelled then.
    OpenFieldSaveFlow(128, 1, 4, 0, 636, 480);
    RunTo(SavePromptFlowStep, 2);
    Step(SavePromptFlowStep);
    Step(SavePromptFlowStep, {flowfix::kVkUp});
    Step(SavePromptFlowStep);
    EXPECT_EQ(B().MenuChoice, 0);
    Step(SavePromptFlowStep, {kVkEnter});
    LeaveThroughThePopupAgain(SavePromptFlowStep, 8, 7);
    // 是, then the first slot: written at once, and the flow is over.
    OpenFieldSaveFlow(128, 1, 4, 0, 636, 480);
    RunTo(SavePromptFlowStep, 2);
    Step(SavePromptFlowStep);
    Step(SavePromptFlowStep, {flowfix::kVkUp});
    Step(SavePromptFlowStep);
    Step(SavePromptFlowStep, {kVkEnter});
    EXPECT_EQ(RunTo(SavePromptFlowStep, 7), 0);
    Pointer(600, 20);  // off the rows: the cursor stays on the first
    Step(SavePromptFlowStep, {kVkEnter});
    EXPECT_EQ(B().FlowStep, 9);
    EXPECT_EQ(std::filesystem::file_size(SaveSlotFile(0)), 704396u);
    EXPECT_EQ(RunToEnd(SavePromptFlowStep), -1);
    ExpectNothingLeft();
}

TEST_F(ModalFlowTest, ImpossibleShopChoicesEndTheFlowWithoutAList) {
    struct Case {
        const char* name;
        bool itemShop;
        int row;
        int32_t result;
    } cases[] = {
        {"賣 with nothing the shop buys", false, 1, -2},
        {"銷售道具 with nothing the item shop buys", true, 1, -2},
        {"購買道具 with the stock empty", true, 0, -3},
        {"賣地圖 with no complete map", true, 2, -4},
        {"the shop left", false, 2, -1},
        {"the item shop left", true, 3, -1},
    };
    for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
    ClearSpecialStock();
    AutoMapClearAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenuFlow(128, 1, 4, 0, 636, 480);
        const auto driver = c.itemShop ? ItemShopFlowStep : ShopFlowStep;
        Answer(driver, 2, c.row);
        int32_t r = 0;
        for (int i = 0; i < 10 && r == 0; ++i) {
            r = Step(driver);
            // No list opened: steps 0-3 and 30-32 only.
            EXPECT_TRUE(B().FlowStep < 4 || B().FlowStep >= 30) << B().FlowStep;
        }
        EXPECT_EQ(r, c.result);
        ExpectNothingLeft();
    }
}

TEST_F(ModalFlowTest, TheBuyChoiceGoesThroughTheListBackToThePopup) {
    SetItemCount(0, 1);
    OpenMenuFlow(128, 1, 4, 0, 636, 480);
    Answer(ShopFlowStep, 2, 0);  // 買
    EXPECT_EQ(B().FlowStep, 4);
    LeaveThroughThePopupAgain(ShopFlowStep, 7, 6);
}

TEST_F(ModalFlowTest, DarkeningAndLighteningTakeThreeFramesEach) {
    struct Case {
        int32_t (*step)();
        int32_t levels[3];
    } cases[] = {
        {BackdropDarkenStep, {4, 8, 12}}, {SavePromptDarkenStep, {4, 8, 12}}, {ShopDarkenStep, {4, 8, 12}},
        {ItemShopDarkenStep, {4, 8, 12}}, {BackdropLightenStep, {9, 6, 3}},
    };
    const uint16_t white = 0xFFFF;
    std::vector<uint16_t> scene(640 * 480, white);
    SaveBackdrop(scene.data(), 640, 480);
    for (const Case& c : cases) {
        CampMenuMutable()->SubStep = 0;
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(c.step(), f == 2 ? 1 : 0) << f;
            EXPECT_EQ(MenuDarkBackdrop()[0], DarkenPixel16(white, c.levels[f])) << f;
        }
        EXPECT_EQ(B().SubStep, 0);
    }
}

TEST_F(ModalFlowTest, TheBattleOpenerAndTheYesNoFlow) {
    CampMenuMutable()->MenuContext = 1;
    CampMenuMutable()->FlowStep = 7;
    OpenBattleMenuFlow(131, 1, 0, 0, 640, 480);
    EXPECT_EQ(B().FlowStep, 0);
    EXPECT_EQ(B().MenuContext, 0);
    EXPECT_EQ(B().MenuPriority, 131);
    // A script's question: the flow step reset, 是 answers yes.
    CampMenuMutable()->FlowStep = 3;
    ResetMenuFlowStep();
    Answer(YesNoFlowStep, 2, 0);
    EXPECT_EQ(RunToEnd(YesNoFlowStep), -2);
    EXPECT_EQ(GetYesNoAnswer(), 0);
    EXPECT_EQ(B().DrawMode, 17);
    ExpectNothingLeft();
    ResetMenuFlowStep();
    Answer(YesNoFlowStep, 2, 1, kVkEscape);
    EXPECT_EQ(RunToEnd(YesNoFlowStep), -1);
    EXPECT_EQ(GetYesNoAnswer(), 1);
}

TEST_F(ModalFlowTest, ShopWindowsReadyStepsSetTheirHotSpotsAndButtons) {
    CampMenuOpenFrame(128, 1, 4, 0, 636, 480);
    MenuImagesMutable()->MenuItemList.count = 3;
    EXPECT_EQ(ShopListReadyStep(), 1);
    EXPECT_EQ(GetPointerState().page, 2);
    const HitRegion* row12 = GetHitRegion(2, 12);
    ASSERT_NE(row12, nullptr);
    EXPECT_TRUE(row12->inUse);
    EXPECT_EQ(row12->y, 88 + 24 * 11);
    EXPECT_EQ(row12->width, 224);
    EXPECT_EQ(B().ListRow, 0);
    EXPECT_EQ(B().PrevListRow, -1);
    EXPECT_EQ(B().DrawMode, 19);
    EXPECT_EQ(MapSellListReadyStep(), 1);
    EXPECT_EQ(GetHitRegion(2, 1)->width, 288);
    EXPECT_EQ(B().DrawMode, 27);
    MenuImagesMutable()->MenuItemList.count = 0;
    EXPECT_EQ(StockListReadyStep(), 1);
    EXPECT_FALSE(GetHitRegion(2, 1)->inUse);  // an empty list has no rows

    // A window still opening holds the quantity window's ready step.
    WinOpen(9, nullptr, 0, 0, 16, 16);
    EXPECT_EQ(BuyQuantityReadyStep(), 0);
    WinDraw(frame_.data(), 640, 480);
    for (int i = 0; i < 5; ++i) WinDraw(frame_.data(), 640, 480);
    EXPECT_EQ(SellQuantityReadyStep(), 1);
    EXPECT_EQ(B().DrawMode, 22);
    EXPECT_EQ(B().QuantityButton, 6);
    EXPECT_EQ(GetPointerState().page, 3);
    const int32_t xs[7] = {500, 452, 500, 452, 500, 452, 568}, ys[7] = {184, 184, 232, 232, 272, 272, 184};
    for (int n = 0; n < 7; ++n) {
        const AnimeInstance* b = AnimeGetInstance(1484 + n);
        EXPECT_EQ(b->x, xs[n]) << n;
        EXPECT_EQ(b->y, ys[n]) << n;
        EXPECT_EQ(b->seq, n == 6 ? 15 : n) << n;
        EXPECT_EQ(GetHitRegion(3, n + 1)->height, n == 6 ? 69 : 34) << n;
    }
    EXPECT_EQ(SystemPointer().x, 568 + 20);
    EXPECT_EQ(SystemPointer().y, 184 + 34);
    EXPECT_EQ(MapSellConfirmReadyStep(), 1);
    EXPECT_EQ(B().QuantityButton, 0);
    EXPECT_EQ(AnimeGetInstance(1484)->x, 568);
    EXPECT_EQ(AnimeGetInstance(1484)->seq, 15);
    EXPECT_EQ(B().DrawMode, 28);
}

}  // namespace
