// The flow protocol every menu screen shares: the record's field order, the
// opener's frame, and the input conventions (decide, cancel, cursor keys and
// the hot spot under the pointer).
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/winmain.h"
#include "engine/display.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "menu/menu.h"
#include "menu/menu_input.h"
#include "support/reset.h"

namespace {

// Position (in 32-bit fields) of a few fields: the record is a contract
// between many screens, so none may move.
TEST(CampMenuBlockLayout, FieldsKeepTheirOrder) {
    // Each entry pairs a member's byte offset with its index in 32-bit fields, and the check
    // multiplies that index by four. So ClampRect at field 2 must sit at byte 8, and SettingsRow
    // at field 147 must sit at byte 588.
    const struct {
        const char* name;
        size_t offset, field;
    } fields[] = {
        {"PatternBase", offsetof(CampMenuBlock, PatternBase), 0},
        {"ClampRect", offsetof(CampMenuBlock, ClampRect), 2},
        {"IconPos", offsetof(CampMenuBlock, IconPos), 8},
        {"SubStep", offsetof(CampMenuBlock, SubStep), 18},
        {"IconIds", offsetof(CampMenuBlock, IconIds), 24},
        {"FlowStep", offsetof(CampMenuBlock, FlowStep), 29},
        {"SlotCursor", offsetof(CampMenuBlock, SlotCursor), 33},
        {"TargetFlags", offsetof(CampMenuBlock, TargetFlags), 46},
        {"EffectStep", offsetof(CampMenuBlock, EffectStep), 68},
        {"HighlightOnTop", offsetof(CampMenuBlock, HighlightOnTop), 73},
        {"LoadMode", offsetof(CampMenuBlock, LoadMode), 76},
        {"SlotFaces", offsetof(CampMenuBlock, SlotFaces), 79},
        {"ResultWindowRect", offsetof(CampMenuBlock, ResultWindowRect), 131},
        {"YesNoAnswer", offsetof(CampMenuBlock, YesNoAnswer), 135},
        {"SettingsBackup", offsetof(CampMenuBlock, SettingsBackup), 139},
        {"SettingsRow", offsetof(CampMenuBlock, SettingsRow), 147},
    };
    // The name is streamed into the failure message because one loop covers every entry, so a
    // failure would not otherwise say which field moved.
    for (const auto& f : fields) EXPECT_EQ(f.offset, f.field * sizeof(int32_t)) << f.name;
}

// Fixture for driving the menu input layer through the headless platform: every test starts with a
// main window, a display, pointer input mode and an empty key state.
class MenuProtocolTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // InitDisplay is given this window, so the window is created first; the test stops unless
        // the display reports 1.
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        InputMode = INPUT_MODE_POINTER;
        // KeyClear drops key state left by earlier tests, so the first poll of each test sees its
        // keys as new presses.
        KeyClear();
    }
    // One poll with the keys (virtual keys) and buttons down, then all up.
    static MenuKeys Poll(std::vector<int> vks, int left = 0, int right = 0, int x = 5, int y = 5) {
        PlatHeadless::SetMouse(x, y, left, right);
        for (int vk : vks) PlatHeadless::SetKey(vk, 1);
        // The first KeyPoll takes the presses, and MenuReadKeys reads them on the same frame, the
        // one in which they went down.
        KeyPoll();
        const MenuKeys k = MenuReadKeys();
        // Releasing everything and polling again leaves all keys up, so the next Poll call sees
        // its keys as newly pressed and not as held.
        for (int vk : vks) PlatHeadless::SetKey(vk, 0);
        PlatHeadless::SetMouse(x, y, 0, 0);
        KeyPoll();
        return k;
    }
};

TEST_F(MenuProtocolTest, KeysAndButtonsMapToTheConventions) {
    struct Case {
        const char* name;
        std::vector<int> vks;
        int left, right;
        bool decide, cancel, up, down, left_, right_;
    } cases[] = {
        {"enter", {13}, 0, 0, true, false, false, false, false, false},
        {"left click", {}, 1, 0, true, false, false, false, false, false},
        {"space", {32}, 0, 0, false, true, false, false, false, false},
        {"escape", {27}, 0, 0, false, true, false, false, false, false},
        {"right click", {}, 0, 1, false, true, false, false, false, false},
        {"up arrow", {38}, 0, 0, false, false, true, false, false, false},
        {"keypad 8", {104}, 0, 0, false, false, true, false, false, false},
        {"down arrow", {40}, 0, 0, false, false, false, true, false, false},
        {"keypad 2", {98}, 0, 0, false, false, false, true, false, false},
        {"left arrow", {37}, 0, 0, false, false, false, false, true, false},
        {"keypad 4", {100}, 0, 0, false, false, false, false, true, false},
        {"right arrow", {39}, 0, 0, false, false, false, false, false, true},
        {"keypad 6", {102}, 0, 0, false, false, false, false, false, true},
        {"keypad 5", {101}, 0, 0, false, false, false, false, false, false},
    };
    // Each case presses one input alone and checks all six flags, so a key that maps to two
    // conventions fails as well; keypad 5 must set none of them.
    for (const Case& c : cases) {
        const MenuKeys k = Poll(c.vks, c.left, c.right);
        EXPECT_EQ(k.decide, c.decide) << c.name;
        EXPECT_EQ(k.cancel, c.cancel) << c.name;
        EXPECT_EQ(k.up, c.up) << c.name;
        EXPECT_EQ(k.down, c.down) << c.name;
        EXPECT_EQ(k.left, c.left_) << c.name;
        EXPECT_EQ(k.right, c.right_) << c.name;
    }
}

TEST_F(MenuProtocolTest, ACancelCountsOnlyWhenNothingWasDecided) {
    // Enter and Escape in the same poll set both decide and cancel. MenuCancelCounts then lets the
    // cancel count only when its second argument is false.
    const MenuKeys k = Poll({13, 27});
    EXPECT_TRUE(k.decide);
    EXPECT_TRUE(k.cancel);
    EXPECT_FALSE(MenuCancelCounts(k, true));
    EXPECT_TRUE(MenuCancelCounts(k, false));
}

TEST_F(MenuProtocolTest, HeldButtonsAndKeysDecideOnlyOnTheFrameTheyGoDown) {
    PlatHeadless::SetMouse(5, 5, 1, 0);
    PlatHeadless::SetKey(27, 1);
    KeyPoll();
    EXPECT_TRUE(MenuReadKeys().decide);
    // This second poll has the button and Escape still held, so decide and cancel both read false;
    // only the frame of the press counts.
    KeyPoll();
    const MenuKeys held = MenuReadKeys();
    EXPECT_FALSE(held.decide);
    EXPECT_FALSE(held.cancel);
    // The keys are released by hand because this test polls without the Poll helper, which would
    // otherwise release them.
    PlatHeadless::SetKey(27, 0);
    PlatHeadless::SetMouse(5, 5, 0, 0);
}

TEST_F(MenuProtocolTest, TheHotSpotUnderThePointerIsItsIdAndWarpsFollowTheScreensChoice) {
    // Page 3 is cleared first, so hot spots left by other tests cannot answer the pointer.
    MenuHotSpotsClear(3);
    MenuHotSpotDefine(3, 1, 100, 100, 40, 20);
    MenuHotSpotDefine(3, 2, 600, 470, 40, 20);  // would leave the screen: not defined
    MenuHotSpotsSelect(3);
    // The point (110,110) lies inside spot 1's 40 by 20 box at (100,100), so its id comes back;
    // (300,300) lies in no spot and gives -1.
    EXPECT_EQ(Poll({}, 0, 0, 110, 110).hotSpot, 1);
    EXPECT_EQ(Poll({}, 0, 0, 300, 300).hotSpot, -1);
    EXPECT_EQ(GetHitRegion(3, 2)->inUse, 0);
    const struct {
        MenuWarp where;
        int x, y;
    } warps[] = {{MenuWarp::Centre, 120, 110}, {MenuWarp::Right, 139, 110}, {MenuWarp::Bottom, 100, 119}};
    for (const auto& w : warps) {
        MenuWarpTo(1, w.where);
        PlatMouse m{};
        PlatGetMouse(&m);
        EXPECT_EQ(m.x, w.x);
        EXPECT_EQ(m.y, w.y);
    }
    MenuWarpTo(2);  // undefined: the pointer stays
    PlatMouse m{};
    PlatGetMouse(&m);
    // The pointer is still where the last warp, Bottom, put it: x 100.
    EXPECT_EQ(m.x, 100);
}

TEST_F(MenuProtocolTest, AnOpenerStoresItsFrameAndRestartsTheFlow) {
    CampMenuMutable()->SubStep = 2;
    CampMenuMutable()->FlowStep = 40;
    CampMenuMutable()->MenuContext = 1;
    // The arguments are the priority, the hit page and the clamp edges from left (1) to bottom
    // (4). The call zeroes SubStep and FlowStep, but as the last check shows, it keeps
    // MenuContext.
    CampMenuOpenFrame(131, 5, 1, 2, 3, 4);
    const CampMenuBlock& b = *CampMenuGet();
    EXPECT_EQ(b.MenuPriority, 131);
    EXPECT_EQ(b.HitPage, 5);
    EXPECT_EQ(b.ClampRect.left, 1);
    EXPECT_EQ(b.ClampRect.bottom, 4);
    EXPECT_EQ(b.SubStep, 0);
    EXPECT_EQ(b.FlowStep, 0);
    EXPECT_EQ(b.MenuContext, 1);
}

}  // namespace
