// The ring menu, headless with a scripted pointer and keys: placing and
// clamping, the three-frame steps, hovering with its caption and sounds, the
// decides of the five icons, cancel, the keyboard moves, and the title's
// resets of the record.
#include <gtest/gtest.h>

#include <vector>

#include "app/winmain.h"
#include "engine/anime.h"
#include "engine/display.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "field/map.h"
#include "field/worldmap.h"
#include "menu/menu.h"
#include "flow_fixture.h"
#include "menu_fixture.h"
#include "support/reset.h"

namespace {

constexpr int kVkEnter = 13, kVkSpace = 32, kVkEscape = 27, kVkLeft = 37, kVkRight = 39;

class RingMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        flowfix::StartDevices();
        ASSERT_TRUE(PacWriteFile("grpdata.pac", menufix::RingEntries()));
        menufix::WriteSystemSounds();
        LoadCampMenuGraphics(9471);
        ASSERT_GT(MsaGetSeqCount(MENU_SET_RING), 0);
        Pointer(320, 240);
    }

    // Moves the pointer (buttons up) and polls, so that the hot spots see it.
    void Pointer(int x, int y) {
        PlatHeadless::SetMouse(x, y, 0, 0);
        KeyPoll();
    }
    // One frame of the ring's input with the pointer at (x, y), the buttons
    // and the virtual keys pressed in this frame.
    int32_t Input(int x, int y, int left = 0, int right = 0, std::vector<int> keys = {}) {
        PlatHeadless::SetMouse(x, y, left, right);
        for (int vk : keys) PlatHeadless::SetKey(vk, 1);
        KeyPoll();
        const int32_t r = RingMenuInput();
        for (int vk : keys) PlatHeadless::SetKey(vk, 0);
        PlatHeadless::SetMouse(x, y, 0, 0);
        KeyPoll();
        return r;
    }
    // The pointer as the system holds it (after a warp).
    static PlatMouse SystemPointer() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }
    void OpenField(int x, int y) { OpenRingMenu(x, y, 128, 1, RING_MENU_FIELD, 4, 0, 636, 480); }
    void OpenWorld(int x, int y) { OpenRingMenu(x, y, 131, 1, RING_MENU_WORLD_MAP, 0, 0, 640, 480); }
    // Runs a three-frame step to its end; returns the calls it took.
    static int RunStep(int32_t (*step)()) {
        for (int i = 1; i <= 5; ++i)
            if (step()) return i;
        return -1;
    }
    static const CampMenuBlock& B() { return *CampMenuGet(); }
    static const AnimeInstance& Icon(int i) { return *AnimeGetInstance(MENU_INST_RING_ICON + i); }
    // The centre of ring position k's hot spot.
    int HotX(int k) const { return B().BarCentre.x - 80 + 32 * k + 15; }
    int HotY() const { return B().BarCentre.y; }
};

// ---- Placing ---------------------------------------------------------------------------------

TEST_F(RingMenuTest, TheCentreIsClampedAndTheOpenIconsStandInARow) {
    struct Case {
        const char* name;
        bool world;
        int x, y;
        int cx, cy;
    } cases[] = {
        {"field, top left", false, 10, 10, 84, 16},
        {"field, inside", false, 200, 150, 200, 150},
        {"field, right edge", false, 630, 300, 556, 300},
        {"world map, bottom right", true, 630, 470, 560, 464},
        {"world map, left", true, 0, 240, 80, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.world) OpenWorld(c.x, c.y);
        else OpenField(c.x, c.y);
        EXPECT_EQ(B().BarCentre.x, c.cx);
        EXPECT_EQ(B().BarCentre.y, c.cy);
        EXPECT_EQ(B().MenuPriority, c.world ? 131 : 128);
        EXPECT_EQ(B().MenuContext, c.world ? RING_MENU_WORLD_MAP : RING_MENU_FIELD);
        EXPECT_EQ(B().HoverIcon, -1);
        EXPECT_EQ(B().FlowStep, 0);
        // Hot spots 1-4 are 32x31 side by side, 5 is 31x31; the page is selected.
        for (int k = 0; k < 5; ++k) {
            const HitRegion* r = GetHitRegion(1, k + 1);
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->inUse);
            EXPECT_EQ(r->x, c.cx - 80 + 32 * k);
            EXPECT_EQ(r->y, c.cy - 16);
            EXPECT_EQ(r->width, k < 4 ? 32 : 31);
            EXPECT_EQ(r->height, 31);
            EXPECT_EQ(B().IconIds[k], k);
        }
        EXPECT_EQ(GetPointerState().page, 1);
        // The caption cursor waits hidden.
        EXPECT_NE(AnimeGetInstance(MENU_INST_RING_CAPTION)->used, 0);
        EXPECT_EQ(AnimeGetInstance(MENU_INST_RING_CAPTION)->visible, 0);
        ASSERT_EQ(RunStep(RingMenuOpenStep), 3);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(B().IconPos[i].x, c.cx - 80 + 32 * i) << i;
            EXPECT_EQ(B().IconPos[i].y, c.cy - 16) << i;
            EXPECT_EQ(Icon(i).x, B().IconPos[i].x) << i;
            // Position 0 over its neighbours: order MenuPriority + 4 - i.
            EXPECT_EQ(Icon(i).priority, B().MenuPriority + 4 - i) << i;
        }
        for (int i = 0; i < 5; ++i) AnimeStop(MENU_INST_RING_ICON + i);
    }
}

TEST_F(RingMenuTest, ThreeFrameStepsMoveTheIconsThroughTheirRowsAndDarkenTheBackdrop) {
    const int32_t gathered[5] = {-16, -16, -16, -16, -16};
    const int32_t half[5] = {-64, -40, -16, 8, 32};
    const int32_t open[5] = {-80, -48, -16, 16, 48};
    struct Case {
        const char* name;
        int32_t (*step)();
        const int32_t* rows[3];  // icon offsets after each call (null: not running)
        int32_t levels[3];       // backdrop level after each call, -1 untouched
    } cases[] = {
        {"open", RingMenuOpenStep, {gathered, half, open}, {4, 8, 12}},
        {"show", RingMenuShowStep, {gathered, half, open}, {-1, -1, -1}},
        {"hide", RingMenuHideStep, {half, gathered, nullptr}, {-1, -1, -1}},
        {"close", RingMenuCloseStep, {half, gathered, nullptr}, {9, 6, 3}},
        {"fade", RingMenuFadeStep, {open, open, open}, {9, 6, 3}},
    };
    const uint16_t white = MakeColor16(255, 255, 255);
    std::vector<uint16_t> scene(640 * 480, white);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenField(320, 240);
        SaveBackdrop(scene.data(), 640, 480);
        AllocBackdrop();
        if (c.step != RingMenuOpenStep && c.step != RingMenuShowStep) {
            ASSERT_EQ(RunStep(RingMenuShowStep), 3);  // the ring stands open
        }
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(B().SubStep, call);
            EXPECT_EQ(c.step(), call == 2 ? 1 : 0) << call;
            if (c.levels[call] >= 0) {
                EXPECT_EQ(MenuDarkBackdrop()[1234], DarkenPixel16(white, c.levels[call])) << call;
            }
            for (int i = 0; i < 5; ++i) {
                if (!c.rows[call]) {
                    EXPECT_EQ(Icon(i).used, 0) << call << " " << i;
                    continue;
                }
                EXPECT_EQ(B().IconPos[i].x, 320 + c.rows[call][i]) << call << " " << i;
                EXPECT_EQ(Icon(i).x, 320 + c.rows[call][i]) << call << " " << i;
                EXPECT_EQ(Icon(i).y, 224) << call << " " << i;
            }
        }
        EXPECT_EQ(B().SubStep, 0);
        const bool captionStays = c.step == RingMenuOpenStep || c.step == RingMenuShowStep;
        EXPECT_EQ(AnimeGetInstance(MENU_INST_RING_CAPTION)->used != 0, captionStays);
        for (int i = 0; i < 5; ++i) AnimeStop(MENU_INST_RING_ICON + i);
    }
}

TEST_F(RingMenuTest, ReopeningLaysTheRingOutAroundThePointerWithTheStoredFrame) {
    OpenWorld(320, 240);
    CampMenuMutable()->SubStep = 2;
    CampMenuMutable()->HoverIcon = 3;
    CampMenuMutable()->FlowStep = 10;
    Pointer(630, 5);
    ReopenRingMenu();
    EXPECT_EQ(B().BarCentre.x, 560);
    EXPECT_EQ(B().BarCentre.y, 16);
    EXPECT_EQ(B().MenuPriority, 131);
    EXPECT_EQ(B().SubStep, 0);
    EXPECT_EQ(B().HoverIcon, -1);
    EXPECT_EQ(B().PrevHoverIcon, -1);
    EXPECT_EQ(GetHitRegion(1, 5)->x, 608);
    EXPECT_EQ(B().IconPos[0].x, 544);
}

// ---- Input ---------------------------------------------------------------------------------

TEST_F(RingMenuTest, EnterOverNoIconDoesNothingWhileCancelClosesAnywhere) {
    struct Case {
        const char* name;
        int left, right;
        std::vector<int> keys;
        int32_t result;
    } cases[] = {
        {"enter", 0, 0, {kVkEnter}, 0},
        {"left click", 1, 0, {}, 0},
        {"space", 0, 0, {kVkSpace}, -1},
        {"escape", 0, 0, {kVkEscape}, -1},
        {"right click", 0, 1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenField(320, 240);
        EXPECT_EQ(Input(320, 400, c.left, c.right, c.keys), c.result);
        EXPECT_EQ(B().FlowStep, 0);
        EXPECT_EQ(B().HoverIcon, -1);
    }
}

TEST_F(RingMenuTest, ADecideWinsOverACancelOfTheSameFrame) {
    OpenField(320, 240);
    EXPECT_EQ(Input(HotX(2), HotY(), 0, 1, {kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, RING_FLOW_CAMP);
    // The close icon's decide is itself the closing.
    OpenField(320, 240);
    EXPECT_EQ(Input(HotX(4), HotY(), 1, 1), -1);
}

TEST_F(RingMenuTest, HoveringRestartsTheIconWithItsPointedSequenceAndPlaysTheMoveSoundOnce) {
    OpenField(320, 240);
    ASSERT_EQ(RunStep(RingMenuShowStep), 3);
    Input(HotX(1), HotY());
    EXPECT_EQ(B().HoverIcon, RING_ICON_SAVE_LOAD);
    EXPECT_EQ(Icon(1).seq, RingIconTable[1].pointedSeq);
    EXPECT_EQ(Icon(1).flags & ANIME_END_MASK, ANIME_END_LOOP);
    EXPECT_EQ(SndIsPlaying(0), 1);
    PlatHeadless::AdvanceTime(200);
    ASSERT_EQ(SndIsPlaying(0), 0);
    Input(HotX(1) + 3, HotY());  // still the same icon: no sound
    EXPECT_EQ(SndIsPlaying(0), 0);
    EXPECT_EQ(B().PrevHoverIcon, RING_ICON_SAVE_LOAD);
    // Moving on puts the previous icon back to its normal sequence.
    Input(HotX(2), HotY());
    EXPECT_EQ(B().HoverIcon, RING_ICON_CAMP);
    EXPECT_EQ(Icon(2).seq, RingIconTable[2].pointedSeq);
    EXPECT_EQ(Icon(1).seq, RingIconTable[1].normalSeq);
    EXPECT_EQ(SndIsPlaying(0), 1);
    // Leaving the icons keeps the hover and the caption where they were.
    const AnimeInstance before = *AnimeGetInstance(MENU_INST_RING_CAPTION);
    Input(320, 420);
    EXPECT_EQ(B().HoverIcon, RING_ICON_CAMP);
    EXPECT_EQ(AnimeGetInstance(MENU_INST_RING_CAPTION)->x, before.x);
    EXPECT_EQ(AnimeGetInstance(MENU_INST_RING_CAPTION)->visible, 1);
}

TEST_F(RingMenuTest, TheCaptionStandsOverTheIconOrBelowItNearTheTopInsideTheRectangle) {
    struct Case {
        const char* name;
        int x, y;   // where the ring opens (field rectangle 4, 0, 636, 480)
        int icon;   // ring position pointed at
        int cx, cy;
    } cases[] = {
        // Settings (caption 34 wide, hot spot 17) at the top: below the icon, pushed right.
        {"settings near the top left", 10, 10, 0, 4 + 17, 0 + 50},
        {"settings in the middle", 320, 240, 0, 240 + 16, 224 - 2},
        // Close (caption 72 wide, hot spot 36) at the right edge: pushed left.
        {"close at the right edge", 630, 240, 4, 636 - 72 + 36, 224 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenField(c.x, c.y);
        ASSERT_EQ(RunStep(RingMenuShowStep), 3);
        Input(HotX(c.icon), HotY());
        const AnimeInstance* cap = AnimeGetInstance(MENU_INST_RING_CAPTION);
        EXPECT_EQ(cap->seq, RingIconTable[c.icon].captionSeq);
        EXPECT_EQ(cap->x, c.cx);
        EXPECT_EQ(cap->y, c.cy);
        EXPECT_EQ(cap->visible, 1);
    }
}

TEST_F(RingMenuTest, KeysMoveThePointerToTheNeighbourAndThePointerSelectsNextFrame) {
    OpenField(320, 240);
    // One frame with a key pressed and the pointer left where it is.
    auto keyFrame = [](int vk) {
        PlatHeadless::SetKey(vk, 1);
        KeyPoll();
        RingMenuInput();
        PlatHeadless::SetKey(vk, 0);
    };
    // Before any icon was pointed at, left and right do nothing.
    Pointer(320, 420);
    for (int vk : {kVkLeft, kVkRight}) {
        keyFrame(vk);
        EXPECT_EQ(SystemPointer().x, 320);
        EXPECT_EQ(SystemPointer().y, 420);
        KeyPoll();
    }
    Input(HotX(2), HotY());
    keyFrame(kVkRight);
    EXPECT_EQ(B().HoverIcon, RING_ICON_CAMP);  // not yet
    EXPECT_EQ(SystemPointer().x, HotX(3) + 1);  // the centre of hot spot 4 (x + 32 / 2)
    EXPECT_EQ(SystemPointer().y, HotY() - 1);
    KeyPoll();
    RingMenuInput();
    EXPECT_EQ(B().HoverIcon, RING_ICON_QUIT);
    keyFrame(kVkLeft);
    KeyPoll();
    RingMenuInput();
    EXPECT_EQ(B().HoverIcon, RING_ICON_CAMP);
    // At the ends the keys go no further.
    const int ends[2][2] = {{0, kVkLeft}, {4, kVkRight}};
    for (const auto& e : ends) {
        Input(HotX(e[0]), HotY());
        keyFrame(e[1]);
        EXPECT_EQ(SystemPointer().x, HotX(e[0])) << e[0];
        KeyPoll();
    }
}

TEST_F(RingMenuTest, DecidesOpenTheirScreensAndSetTheFlowStep) {
    SetCurrentMapPos(12, 100, 100, 0, 0);
    SetWorldMapLocation(7);
    SEVol = 5;
    MusicSw = 0;
    AnmSkip = 1;
    struct Case {
        const char* name;
        bool world;
        int icon;
        int32_t result, flowStep;
        int32_t loadMode, saveKind, saveId;
        int sound;  // system sound channel that plays
    } cases[] = {
        {"settings", false, RING_ICON_SETTINGS, 0, RING_FLOW_SETTINGS, 0, 0, 0, 1},
        {"save/load in the field", false, RING_ICON_SAVE_LOAD, 0, RING_FLOW_LOAD_LIST, 1, 2, 12, 1},
        {"save/load on the world map", true, RING_ICON_SAVE_LOAD, 0, RING_FLOW_SAVE_LOAD, 0, 0, 7, 1},
        {"camp", false, RING_ICON_CAMP, 0, RING_FLOW_CAMP, 0, 0, 0, 1},
        {"quit", true, RING_ICON_QUIT, 0, RING_FLOW_QUIT, 0, 0, 0, 1},
        {"close", false, RING_ICON_CLOSE, -1, 0, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampMenuClear();
        SysSeFree();
        SysSeLoad();
        if (c.world) OpenWorld(320, 240);
        else OpenField(320, 240);
        Input(HotX(c.icon), HotY());
        PlatHeadless::AdvanceTime(200);  // the move sound has ended
        EXPECT_EQ(Input(HotX(c.icon), HotY(), 1), c.result);
        EXPECT_EQ(B().FlowStep, c.flowStep);
        EXPECT_EQ(B().LoadMode, c.loadMode);
        EXPECT_EQ(B().SaveKind, c.saveKind);
        EXPECT_EQ(B().SaveId, c.saveId);
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(SndIsPlaying(ch), ch == c.sound ? 1 : 0) << ch;
        if (c.icon == RING_ICON_SETTINGS) {
            const int32_t backup[6] = {5, 0, TalkSw, MesWait, MapMove, 1};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(B().SettingsBackup[i], backup[i]) << i;
        }
    }
}

TEST_F(RingMenuTest, TheTitleResetsPrepareTheLoadListAndTheSettingsScreen) {
    OpenWorld(100, 100);
    CampMenuMutable()->FlowStep = 213;
    CampMenuMutable()->DrawMode = 12;
    ResetMenuForTitleLoad();
    EXPECT_EQ(B().LoadMode, 1);
    EXPECT_EQ(B().FlowStep, 0);
    EXPECT_EQ(B().DrawMode, 0);
    EXPECT_EQ(B().MenuPriority, 128);
    EXPECT_EQ(B().HitPage, 1);
    EXPECT_EQ(B().ClampRect.right, 640);
    EXPECT_EQ(B().MenuContext, RING_MENU_WORLD_MAP);  // untouched by the load reset
    CampMenuClear();
    ResetMenuForTitleSettings();
    EXPECT_EQ(B().MenuContext, RING_MENU_TITLE);
    EXPECT_EQ(B().LoadMode, 0);
    EXPECT_EQ(B().MenuPriority, 128);
    EXPECT_EQ(B().ClampRect.bottom, 480);
}

}  // namespace
