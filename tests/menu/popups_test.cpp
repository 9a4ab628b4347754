// The pop-up windows: where the pop-ups at the anchor land, the hot spots and
// highlight rectangles of every pop-up, the three behaviours when the pointer
// is over no row, decides over no row, the choices and their results, the
// treasure window, the formation confirmation and the white map.
#include <gtest/gtest.h>

#include <functional>

#include "battle/battle.h"
#include "engine/hitregion.h"
#include "engine/sound.h"
#include "field/automap.h"
#include "field/field.h"
#include "field/map.h"
#include "field/talk.h"
#include "flow_fixture.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "menu/popups.h"
#include "tools/wave_writer.h"

namespace {

using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkSpace;
using Fn = int32_t (*)();
using OpenFn = void (*)();

// Fixture for the pop-up tests: every test starts from a menu frame with priority 128, hit page 1
// and clamp rectangle (4,0)-(636,480). Its helpers open a pop-up until it is ready, aim the
// pointer at a hot spot and decide a row.
class PopupTest : public flowfix::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        CampMenuOpenFrame(128, 1, 4, 0, 636, 480);
    }
    // Opens the pop-up (with Enter pressed in this frame when asked) and runs
    // its ready step until its window is open.
    void OpenReady(OpenFn open, Fn ready, bool enter = false) {
        // Enter is pressed and polled before open(), so the opener sees it on its own frame. It is
        // then released and polled again, so the ready step does not see it held.
        if (enter) PlatHeadless::SetKey(kVkEnter, 1);
        KeyPoll();
        open();
        if (enter) PlatHeadless::SetKey(kVkEnter, 0);
        KeyPoll();
        int frames = 0;
        while (Step(ready) == 0 && frames < 10) ++frames;
        // The ready step returns nonzero once the window is open. Ten frames is the limit, and the
        // ASSERT stops the test if the window never opens.
        ASSERT_LT(frames, 10);
    }
    // The pointer to the middle of hot spot `id` of the current page.
    void PointAt(int id) {
        // Hot spots are looked up on the page the ready step selected, so PointAt only works after
        // the pop-up is ready.
        const HitRegion* r = GetHitRegion(GetPointerState().page, id);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->inUse) << id;
        // Integer halves: a spot at x 100 that is 40 wide puts the pointer at 120.
        Pointer(r->x + r->width / 2, r->y + r->height / 2);
    }
    // Row `row` decided with a click, or `vk` pressed with the pointer there.
    int32_t Choose(Fn input, int row, int vk = 0) {
        // Hot-spot ids start at 1, so row 0 is spot 1.
        PointAt(row + 1);
        // Without a key, the third argument of Step is the left button, and that click is the
        // decide.
        return vk ? Step(input, {vk}) : Step(input, {}, 1);
    }
    static void SetMoney(int32_t money) { AddMoney(money - GetMoney()); }
};

TEST_F(PopupTest, PopupsAtTheAnchorArePushedInsideTheClampRectangle) {
    struct Case {
        const char* name;
        OpenFn open;
        int px, py;
        bool enter;
        MenuRect clamp;
        int x, y, w, h;
    } cases[] = {
        {"quit by mouse near the right edge", OpenQuitPopup, 630, 300, false, {4, 0, 636, 480}, 460, 254, 176, 72},
        {"quit by Enter", OpenQuitPopup, 630, 300, true, {4, 0, 636, 480}, 232, 194, 176, 72},
        {"quit at the top left", OpenQuitPopup, 10, 10, false, {4, 0, 636, 480}, 4, 0, 176, 72},
        {"save/load at the bottom right", OpenSaveLoadPopup, 600, 470, false, {0, 0, 640, 480}, 544, 408, 96, 72},
        {"save/load by Enter", OpenSaveLoadPopup, 600, 470, true, {0, 0, 640, 480}, 272, 218, 96, 72},
    };
    // Each case reopens the frame with its own clamp rectangle, then opens the pop-up with the
    // pointer at (px,py).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampMenuOpenFrame(128, 1, c.clamp.left, c.clamp.top, c.clamp.right, c.clamp.bottom);
        Pointer(c.px, c.py);
        if (c.enter) PlatHeadless::SetKey(kVkEnter, 1);
        KeyPoll();
        // Opened by mouse, the window is pushed inside the clamp: for quit at (630,300), 176 wide,
        // x becomes 636-176 = 460; save/load at (600,470) becomes (640-96, 480-72) = (544,408).
        // Opened by Enter, x is centred instead: (640-176)/2 = 232 and (640-96)/2 = 272.
        c.open();
        // Enter is released in every case; for the mouse cases it was never pressed.
        PlatHeadless::SetKey(kVkEnter, 0);
        EXPECT_EQ(B().PopupPos.x, c.x);
        EXPECT_EQ(B().PopupPos.y, c.y);
        const UiWindowSlot* w = WinGetSlot(0);
        EXPECT_EQ(w->active, 1);
        EXPECT_EQ(w->x, c.x);
        EXPECT_EQ(w->y, c.y);
        EXPECT_EQ(w->width, c.w);
        EXPECT_EQ(w->height, c.h);
        // Both openers start with no row chosen (-1), whichever way they were opened.
        EXPECT_EQ(B().MenuChoice, -1);
        // Slot 0 is cleared at once, so the next case opens into an empty slot.
        WinClear(0);
    }
}

// Every pop-up: its window, its hot-spot page, the highlight over its second
// row, and what the input does when the pointer leaves the rows.
TEST_F(PopupTest, RowsHighlightAndThePointerOffTheRows) {
    // These are the three behaviours when the pointer leaves the rows. FORGET drops the choice to
    // -1 and hides the highlight, HIDE_ONLY keeps the choice but hides the highlight, and KEEP
    // keeps both.
    enum Off { FORGET, HIDE_ONLY, KEEP };
    struct Case {
        const char* name;
        OpenFn open;
        Fn ready, input;
        int window, page;
        int hx, hy, hw;  // the highlight over row 2 (24 high)
        Off off;
        // openDrawMode is the draw mode the opener sets at once, before any ready step runs.
        int openDrawMode;
    } cases[] = {
        {"quit", OpenQuitPopup, QuitPopupReadyStep, QuitPopupInput, 0, 1, 239, 230, 162, FORGET, 1},
        {"save/load", OpenSaveLoadPopup, SaveLoadPopupReadyStep, SaveLoadPopupInput, 0, 1, 279, 254, 82, FORGET, 16},
        {"yes/no", OpenYesNoPopup, YesNoReadyStep, YesNoInput, 5, 1, 287, 240, 66, FORGET, 18},
        {"inn", OpenInnPopup, InnPopupReadyStep, InnInput, 0, 1, 267, 216, 106, KEEP, 14},
        {"shop", OpenShopPopup, ShopPopupReadyStep, ShopPopupInput, 0, 1, 267, 228, 106, KEEP, 20},
        {"special shop", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 0, 1, 239, 216, 162,
         KEEP, 26},
        {"save prompt", OpenSavePromptPopup, SavePromptReadyStep, SavePromptInput, 0, 1, 239, 252, 162, FORGET, 15},
        {"confirmation", OpenConfirmPopup, ConfirmReadyStep, ConfirmInput, 4, 3, 71, 220, 186, KEEP, 3},
        {"white map", OpenWhiteMapPopup, WhiteMapPopupReadyStep, WhiteMapPopupInput, 8, 2, 219, 252, 202, HIDE_ONLY,
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pop-up is opened by Enter with the pointer at (600,20), away from any row.
        Pointer(600, 20);
        KeyPoll();
        PlatHeadless::SetKey(kVkEnter, 1);
        KeyPoll();
        c.open();
        PlatHeadless::SetKey(kVkEnter, 0);
        EXPECT_EQ(B().DrawMode, c.openDrawMode);
        EXPECT_EQ(WinGetSlot(c.window)->active, 1);
        EXPECT_EQ(Step(c.ready), 0);  // the window is still opening
        int frames = 1;
        while (Step(c.ready) == 0 && frames < 10) ++frames;
        // The ready step selects the hot-spot page the input reads: page 1 for most pop-ups, 3 for
        // the confirmation and 2 for the white map.
        EXPECT_EQ(GetPointerState().page, c.page);
        PointAt(2);
        // Pointing at spot 2 chooses row index 1 without a decide, so the input still returns 0.
        EXPECT_EQ(Step(c.input), 0);
        EXPECT_EQ(B().MenuChoice, 1);
        // The wave overlay draws the highlight, always 24 high, over the chosen row's rectangle.
        const WaveOverlayState* wave = WaveGetState();
        EXPECT_EQ(wave->enabled, 1);
        EXPECT_EQ(wave->x, c.hx);
        EXPECT_EQ(wave->y, c.hy);
        EXPECT_EQ(wave->width, c.hw);
        EXPECT_EQ(wave->height, 24);
        // The row image of the chosen row exists for the composition.
        EXPECT_NE(MenuImagesGet()->PopupRows[1].pixels, nullptr);
        Pointer(600, 20);
        EXPECT_EQ(Step(c.input), 0);
        EXPECT_EQ(B().MenuChoice, c.off == FORGET ? -1 : 1);
        EXPECT_EQ(WaveGetState()->enabled, c.off == KEEP ? 1 : 0);
        // A decide over no row does nothing.
        EXPECT_EQ(Step(c.input, {}, 1), 0);
        EXPECT_EQ(Step(c.input, {kVkEnter}), 0);
        // Neither the click nor Enter over no row starts closing the window.
        EXPECT_EQ(WinGetSlot(c.window)->state, WIN_STATE_OPEN);
        // A cancel closes it (one closing frame, drawn in the same frame).
        EXPECT_EQ(Step(c.input, {kVkEscape}), 1);
        EXPECT_EQ(WaveGetState()->enabled, 0);
        EXPECT_EQ(WinGetSlot(c.window)->active, 0);
    }
}

TEST_F(PopupTest, CancelsCentreThePointerOnlyWhenTheKeyboardAsks) {
    // Space centres the pointer; a right click leaves it.
    OpenReady(OpenQuitPopup, QuitPopupReadyStep, true);
    // The pointer is moved off the rows, so its position after the cancel shows whether the cancel
    // moved it.
    Pointer(600, 20);
    EXPECT_EQ(Step(QuitPopupInput, {kVkSpace}), 1);
    // (320,240) is the middle of the 640 by 480 screen.
    EXPECT_EQ(SystemPointer().x, 320);
    EXPECT_EQ(SystemPointer().y, 240);
    WinClear(0);
    OpenReady(OpenQuitPopup, QuitPopupReadyStep, true);
    Pointer(600, 20);
    // The fourth argument of Step is the right button; it cancels with result 1 but leaves the
    // pointer at 600.
    EXPECT_EQ(Step(QuitPopupInput, {}, 0, 1), 1);
    EXPECT_EQ(SystemPointer().x, 600);
    WinClear(0);
    // 繼續遊戲 by Enter centres it too; 結束遊戲 quits.
    OpenReady(OpenQuitPopup, QuitPopupReadyStep, true);
    // Row 1 decided with Enter returns 1, the same as a cancel, and centres the pointer just as
    // the keyboard cancel does.
    EXPECT_EQ(Choose(QuitPopupInput, 1, kVkEnter), 1);
    EXPECT_EQ(SystemPointer().x, 320);
    WinClear(0);
    OpenReady(OpenQuitPopup, QuitPopupReadyStep, true);
    // Row 0 decided with a click returns 2.
    EXPECT_EQ(Choose(QuitPopupInput, 0), 2);
}

TEST_F(PopupTest, TheSavePromptOpensOnNoWithThePointerOnIt) {
    OpenReady(OpenSavePromptPopup, SavePromptReadyStep);
    EXPECT_EQ(B().MenuChoice, 1);
    // x 239+162-1 = 400 is the last column of the 162-wide span that the save prompt's highlight
    // covers.
    EXPECT_EQ(SystemPointer().x, 239 + 162 - 1);
    EXPECT_EQ(SystemPointer().y, 257 + 14);
    // Enter where it opened answers 否.
    EXPECT_EQ(Step(SavePromptInput, {kVkEnter}), 1);
    EXPECT_EQ(B().DrawMode, 13);
}

TEST_F(PopupTest, ChoicesGiveTheirResults) {
    struct Case {
        const char* name;
        OpenFn open;
        Fn ready, input;
        int row;          // -1: cancelled with Esc
        // before runs after the stock is emptied, so a case can set LoadMode, YesNoAnswer or a
        // stock and then see the choice change it; check runs after the result.
        std::function<void()> before;
        int32_t result;
        std::function<void()> check;
    } cases[] = {
        {"存檔", OpenSaveLoadPopup, SaveLoadPopupReadyStep, SaveLoadPopupInput, 0, [] { CampMenuMutable()->LoadMode = 1; },
         2, [] { EXPECT_EQ(CampMenuGet()->LoadMode, 0); }},
        {"讀取", OpenSaveLoadPopup, SaveLoadPopupReadyStep, SaveLoadPopupInput, 1, [] {}, 2,
         [] { EXPECT_EQ(CampMenuGet()->LoadMode, 1); }},
        {"是", OpenYesNoPopup, YesNoReadyStep, YesNoInput, 0, [] { CampMenuMutable()->YesNoAnswer = 1; }, 2,
         [] { EXPECT_EQ(GetYesNoAnswer(), 0); }},
        {"否", OpenYesNoPopup, YesNoReadyStep, YesNoInput, 1, [] {}, 1, [] { EXPECT_EQ(GetYesNoAnswer(), 1); }},
        {"yes/no cancelled", OpenYesNoPopup, YesNoReadyStep, YesNoInput, -1, [] { CampMenuMutable()->YesNoAnswer = 0; }, 1,
         [] { EXPECT_EQ(GetYesNoAnswer(), 1); }},
        {"inn ＳＡＶＥ", OpenInnPopup, InnPopupReadyStep, InnInput, 1, [] {}, 2,
         [] { EXPECT_EQ(CampMenuGet()->LoadMode, 0); }},
        {"inn ＬＯＡＤ", OpenInnPopup, InnPopupReadyStep, InnInput, 2, [] {}, 2,
         [] { EXPECT_EQ(CampMenuGet()->LoadMode, 1); }},
        {"離開本店", OpenInnPopup, InnPopupReadyStep, InnInput, 3, [] {}, 1, [] {}},
        {"買", OpenShopPopup, ShopPopupReadyStep, ShopPopupInput, 0, [] {}, 2, [] {}},
        {"賣 with something to sell", OpenShopPopup, ShopPopupReadyStep, ShopPopupInput, 1, [] { SetItemCount(0, 3); }, 3,
         [] {}},
        {"賣 with nothing to sell", OpenShopPopup, ShopPopupReadyStep, ShopPopupInput, 1, [] {}, 4, [] {}},
        {"購買道具 with a stock", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 0,
         [] { SetSpecialStock(3, 2); }, 2, [] {}},
        {"購買道具 without", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 0, [] {}, 5, [] {}},
        {"銷售道具 without", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 1, [] {}, 4, [] {}},
        {"賣地圖 without", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 2, [] {}, 7, [] {}},
        {"special shop left", OpenSpecialShopPopup, SpecialShopPopupReadyStep, SpecialShopPopupInput, 3, [] {}, 1, [] {}},
        {"save prompt 是", OpenSavePromptPopup, SavePromptReadyStep, SavePromptInput, 0,
         [] { CampMenuMutable()->LoadMode = 1; }, 2, [] { EXPECT_EQ(CampMenuGet()->LoadMode, 0); }},
        {"white map 是", OpenWhiteMapPopup, WhiteMapPopupReadyStep, WhiteMapPopupInput, 0, [] {}, 2,
         [] { EXPECT_EQ(CampMenuGet()->DrawMode, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty item counts and special stock. So 賣 gives 3 with an item
        // held and 4 with none, and 購買道具 gives 2 with a stock and 5 without, depending only on
        // before.
        for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
        ClearSpecialStock();
        c.before();
        OpenReady(c.open, c.ready);
        // A negative row cancels with Esc; any other row is clicked.
        const int32_t r = c.row < 0 ? Step(c.input, {kVkEscape}) : Choose(c.input, c.row);
        EXPECT_EQ(r, c.result);
        c.check();
        // Slots 0, 5 and 8 are the windows these pop-ups use (5 for yes/no, 8 for the white map);
        // all three are cleared whichever one the case opened.
        for (int w : {0, 5, 8}) WinClear(w);
    }
}

TEST_F(PopupTest, TheInnChargesByMembersAndMapAndTakesNoMoney) {
    struct Case {
        int map;
        int32_t money;
        int32_t price, result;
    } cases[] = {
        {75, 20, 20, 3}, {75, 19, 20, 4}, {12, 40, 40, 3}, {12, 39, 40, 4},
    };
    // Two members are set in the roster. The price is 20 on map 75 and 40 on map 12, and the input
    // returns 3 when the money reaches the price and 4 when it is one short.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << ", money " << c.money);
        SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
        SetCurrentMapPos(c.map, 100, 100, 0, 0);
        SetMoney(c.money);
        OpenReady(OpenInnPopup, InnPopupReadyStep);
        EXPECT_EQ(Step(InnInput, {kVkEnter}), c.result);  // the pointer opened on 過夜
        EXPECT_EQ(GetInnPrice(), c.price);
        // Choosing only reports the price; the money is left as it was.
        EXPECT_EQ(GetMoney(), c.money);
        WinClear(0);
    }
}

TEST_F(PopupTest, TheConfirmationHandsTheFormationOverAndAlwaysRestoresTheShownOne) {
    struct Case {
        const char* name;
        int row;  // -1 cancelled
        int32_t result;
        bool handed;
    } cases[] = {{"是", 0, 2, true}, {"否", 1, 1, false}, {"cancelled", -1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleServicesReset();
        SetFormation(0, 1, -1, 2, -1, 3);
        const int32_t backup[6] = {0, 1, -1, 2, -1, 3};
        // FormationBackup holds the order shown before the formation screen, and every case
        // expects that order restored, whatever the answer.
        for (int p = 0; p < 6; ++p) CampMenuMutable()->FormationBackup[p] = backup[p];
        SetFormation(3, -1, 1, -1, 0, 2);  // what the formation screen arranged
        OpenReady(OpenConfirmPopup, ConfirmReadyStep);
        const int32_t r = c.row < 0 ? Step(ConfirmInput, {kVkEscape}) : Choose(ConfirmInput, c.row);
        EXPECT_EQ(r, c.result);
        for (int p = 0; p < 6; ++p) EXPECT_EQ(GetOrderSlot(p), backup[p]) << p;
        int32_t positions[4] = {};
        // A formation request is only pending after 是, and it fills four positions.
        EXPECT_EQ(BtlGetFormationRequest(positions), c.handed ? 1 : 0);
        if (c.handed) {
            const int32_t arranged[6] = {3, -1, 1, -1, 0, 2};
            for (int p = 0; p < 6; ++p) EXPECT_EQ(B().ConfirmedFormation[p], arranged[p]) << p;
            // Party slot 0 stands at position 4, 1 at 2, 2 at 5, 3 at 0.
            EXPECT_EQ(positions[0], 4);
            EXPECT_EQ(positions[1], 2);
            EXPECT_EQ(positions[2], 5);
            EXPECT_EQ(positions[3], 0);
        }
        // Three empty frames give window 4 time to finish closing.
        for (int i = 0; i < 3; ++i) Step([] { return 0; });
        EXPECT_EQ(WinGetSlot(4)->active, 0);
    }
    // Its close slides the panels in and closes the formation screen.
    WinOpen(3, nullptr, 0, 0, 16, 16);
    WinOpen(9, nullptr, 0, 0, 16, 16);
    CampMenuMutable()->HighlightOnTop = 1;
    // The panels are hidden first, so the close has panels to slide back in.
    PartyPanelHide();
    EXPECT_EQ(CloseConfirmPopup(), 1);
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_EQ(B().HighlightOnTop, 0);
    EXPECT_EQ(WinGetSlot(3)->state == WIN_STATE_CLOSING || WinGetSlot(3)->active == 1, true);
    EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
}

TEST_F(PopupTest, TheWhiteMapIsUsedUpAndOwnsTheAreaHere) {
    // Two of item 59 are held, so using the map once leaves 1.
    SetItemCount(59, 2);
    OpenReady(OpenWhiteMapPopup, WhiteMapPopupReadyStep);
    // The white map opens with row 0 chosen, so Enter answers 是 and returns 2.
    EXPECT_EQ(B().MenuChoice, 0);
    EXPECT_EQ(Step(WhiteMapPopupInput, {kVkEnter}), 2);
    // The choice itself uses nothing up; UseWhiteMap is called on its own, returns 1 and takes one
    // of item 59.
    EXPECT_EQ(UseWhiteMap(), 1);
    EXPECT_EQ(GetItemCount(59), 1);
    EXPECT_NE(AreaHasMapHere(), 0);
    EXPECT_EQ(AutoMapGetSw(), 1);
    EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
}

// ---- Treasure -----------------------------------------------------------------------------

class TreasureTest : public PopupTest {
protected:
    // Both waves are silent 8-bit mono at 22050 Hz: 4410 samples last a fifth of a second and
    // 11025 last half a second.
    void WriteData() override {
        ASSERT_TRUE(WaveWriteFile("WAV/091.wav", WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(4410, 128))));
        ASSERT_TRUE(WaveWriteFile("WAV/090.wav", WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(11025, 128))));
    }
    void Chest(int32_t item, int32_t money) {
        TreasureSet(4, 20, 20, 0, item, money, 9);
        FieldRequestTreasure(4);
    }
};

TEST_F(TreasureTest, TheWindowFitsWhatWasFound) {
    struct Case {
        const char* name;
        int32_t item, money, countBefore;
        int32_t countAfter, moneyAdded, width;  // width 0: no window
    } cases[] = {
        {"1500 in money", -1, 1500, 0, 0, 1500, 176},
        {"an item of four characters", 1, 0, 0, 1, 0, 176},
        {"an item held 999 times", 1, 0, 999, 999, 0, 176},
        {"an item of two characters", 0, 0, 5, 6, 0, 144},
        {"a negative amount counts as 0", -1, -30, 0, 0, 0, 128},
        {"an item id past the table", 60, 0, 0, 0, 0, 0},
        {"an item id below -1", -2, 500, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids outside 0..59 cannot be counted, so item 1's count is checked instead and must stay
        // as it was.
        const int32_t item = c.item >= 0 && c.item < 60 ? c.item : 1;
        SetItemCount(item, c.countBefore);
        const int32_t money = GetMoney();
        Chest(c.item, c.money);
        CampMenuMutable()->FlowStep = 0;
        const int32_t r = TreasureFlowStep();
        EXPECT_EQ(GetItemCount(item), c.item >= 0 && c.item < 60 ? c.countAfter : c.countBefore);
        // Money is only added with a valid item id and a non-negative amount: -30 adds 0, and id
        // -2 with 500 adds nothing.
        EXPECT_EQ(GetMoney(), money + c.moneyAdded);
        if (c.width == 0) {
            EXPECT_EQ(r, -1);  // nothing to show: the flow ends at once
            EXPECT_EQ(WinGetSlot(0)->active, 0);
            EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
            continue;
        }
        EXPECT_EQ(r, 0);
        const UiWindowSlot* w = WinGetSlot(0);
        EXPECT_EQ(w->active, 1);
        // The width follows what is shown: 1500 in money or a four-character name gives 176, a
        // two-character name gives 144, and an amount of 0 gives 128.
        EXPECT_EQ(w->width, c.width);
        EXPECT_EQ(w->height, 32);
        // The window is centred across the screen: (640-176)/2 = 232.
        EXPECT_EQ(w->x, (640 - c.width) / 2);
        EXPECT_EQ(w->y, 224);
        EXPECT_EQ(B().DrawMode, 13);
        WinClear(0);
        EXPECT_EQ(CloseTreasurePopup(), 1);
    }
}

TEST_F(TreasureTest, TheFlowPlaysItsSoundAndWaitsForBothChannels) {
    Chest(1, 0);
    // The chest's own sound, started by the field, is longer than the window's.
    ASSERT_EQ(SndLoadWave(7, "WAV\\090.wav"), 1);
    // Channel 7 is playing the chest's half-second wave before the flow starts.
    SndPlayWave(7, 0);
    EXPECT_EQ(RunTo(TreasureFlowStep, 2), 0);
    // Channel 8 carries the window's own fifth-of-a-second sound.
    EXPECT_EQ(SndIsPlaying(8), 1);
    EXPECT_EQ(Step(TreasureFlowStep), 0);
    EXPECT_EQ(B().FlowStep, 2);  // no decide yet
    EXPECT_EQ(Step(TreasureFlowStep, {}, 0, 1), 0);  // a right click goes on
    EXPECT_EQ(B().FlowStep, 3);
    int waited = 0;
    // Step 3 waits until both channels have stopped; 40 frames is only the loop's limit.
    while (B().FlowStep == 3 && waited < 40) {
        Step(TreasureFlowStep);
        ++waited;
    }
    // Past the window's fifth of a second, to the end of the chest's half
    // second (16 frames from its start, 7 of them before this step).
    EXPECT_GE(waited, 8);
    EXPECT_EQ(SndIsPlaying(7), 0);
    EXPECT_EQ(B().FlowStep, 4);
    EXPECT_EQ(RunToEnd(TreasureFlowStep), -1);
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
    EXPECT_EQ(B().DrawMode, 0);
}

}  // namespace
