/*
 * Drives the top-level loop one GameFrame at a time in a headless window and checks how the global
 * GameMode moves between modes. It covers the one-time set-up pass and the exit mode's shutdown,
 * and how long each mode's frame function holds the clock. SetUp creates the main window and the
 * display before any frame, because the first pass and the shutdown both act on them. The pacing
 * tests set the headless clock and read the elapsed ticks after one frame function. The slow-step
 * test lengthens a frame through the replay's shot hook, which the title screen's present calls.
 */
#include <string>

#include "battle/battle.h"
#include "engine/display.h"
#include "engine/input.h"
#include "app/game_mode.h"
#include "app/winmain.h"
#include "engine/settings.h"
#include "field/field.h"
#include "field/worldmap.h"
#include "support/reset.h"
#include "title/title.h"

namespace {

class GameModeTest : public GameTest {
protected:
    // The base reset runs first, then the window, then the display; each ASSERT stops the test at
    // once if creation fails, so no frame runs without a display.
    void SetUp() override {
        GameTest::SetUp();
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
    }
};

TEST_F(GameModeTest, FirstPassInitialisesAndHandsOverToTheTitle) {
    // Taken before the first pass to show that this pass presents nothing.
    const int presented = PlatHeadless::PresentCount();
    GameFrame();
    EXPECT_EQ(GameMode, GAME_MODE_TITLE);
    // initRuns and exitRuns count the passes through set-up and shutdown, so a second set-up would
    // show as 2.
    EXPECT_EQ(GameModeState().initRuns, 1);
    EXPECT_EQ(GameModeState().exitRuns, 0);
    EXPECT_EQ(PlatGetProcessPriority(), PlatPriority::High);
    EXPECT_EQ(InputMode, INPUT_MODE_POINTER);
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    uint32_t value = 0;
    // The first pass writes MapSw under the option key; the read returns 1 only when the value
    // exists.
    EXPECT_EQ(PlatSettingsRead(kOptionKeyName, "MapSw", &value), 1);
    // The title runs from the second pass on: it loads, then fades in.
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    GameFrame();
    EXPECT_EQ(TitleState(), kTitleStateMenu + 1);
    GameFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
    EXPECT_EQ(GameMode, GAME_MODE_TITLE);
    EXPECT_EQ(GameModeState().initRuns, 1);
}

TEST_F(GameModeTest, FrameResultsChangeTheModeOnlyWhenNotMinusOne) {
    struct {
        int32_t mode, after;
    } cases[] = {
        {GAME_MODE_TITLE, GAME_MODE_TITLE},       {GAME_MODE_WORLDMAP, GAME_MODE_WORLDMAP},
        {GAME_MODE_FIELD, GAME_MODE_FIELD},       {GAME_MODE_BATTLE, GAME_MODE_BATTLE},  // set-up frame
        {7, 7},                                   {-3, -3},
    };
    for (const auto& c : cases) {
        GameSetMode(c.mode);
        GameFrame();
        EXPECT_EQ(GameMode, c.after) << c.mode;
    }
    // GameSetMode returns the mode it replaces, here the -3 left by the last case; initRuns stays
    // 0 because GameSetMode jumped past mode 0's set-up pass.
    EXPECT_EQ(GameSetMode(2), -3);
    EXPECT_EQ(GameModeState().initRuns, 0);
}

TEST_F(GameModeTest, ModeFiveShutsDownOnceAndEndsTheLoop) {
    // Running set-up first gives the shutdown a raised priority, a back surface and a window to
    // tear down.
    GameFrame();  // mode 0
    GameSetMode(GAME_MODE_EXIT);
    GameFrame();
    EXPECT_EQ(GameModeState().exitRuns, 1);
    EXPECT_EQ(GameMode, GAME_MODE_EXIT);
    EXPECT_EQ(PlatGetProcessPriority(), PlatPriority::Normal);
    EXPECT_EQ(BackSurface, 0u);
    EXPECT_EQ(PlatIsWindow(MainWindow), 0);
    PlatMsg msg{};
    // The shutdown posts a quit message: peek finds it, GetMessage returns 0 for it and its wParam
    // carries exit code 0.
    ASSERT_EQ(PlatPeekMessage(&msg), 1);
    EXPECT_EQ(PlatGetMessage(&msg), 0);  // WM_QUIT
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(GameModeTest, FramePacingPerMode) {
    struct {
        int32_t (*frame)();
        uint32_t start, frameMs;
    } cases[] = {
        {TitleModeFrame, 1000, 33},       {WorldMapFrame, 1000, 34}, {FieldMain, 1000, 34}, {BtlMain, 1000, 34},
        {TitleModeFrame, 0xFFFFFFF0u, 33}, {BtlMain, 0xFFFFFFF0u, 34},  // the clock wraps during the wait
    };
    for (const auto& c : cases) {
        PlatHeadless::SetTime(c.start);
        c.frame();
        EXPECT_EQ(PlatGetTicks() - c.start, c.frameMs) << c.start;
    }
}

// A slow step: the replay's shot hook runs inside the title screen's
// present, so making it take time stands for a slow step.
uint32_t g_stepMs;
void SlowShot(int, const char*) { PlatHeadless::AdvanceTime(g_stepMs); }

TEST_F(GameModeTest, SlowStepsGetNoExtraWaitAndNoCatchUp) {
    // Puts the title in the state whose frame presents, so each TitleModeFrame call reaches the
    // shot hook.
    ResetTitleToMenu();
    std::string timeline = "sq2-timeline 1\n";
    // One timeline frame per TitleModeFrame call below: four cases plus the final frame make five.
    for (int f = 1; f <= 5; ++f) timeline += "frame " + std::to_string(f) + " shot\n";
    ASSERT_EQ(PlatReplayLoadText(timeline.data(), timeline.size(), nullptr, 0), 1);
    PlatReplaySetShotHook(SlowShot);
    struct {
        uint32_t step, elapsed;
    } cases[] = {{1, 33}, {32, 33}, {33, 33}, {50, 50}};
    for (const auto& c : cases) {
        g_stepMs = c.step;
        PlatHeadless::SetTime(5000);
        EXPECT_EQ(TitleModeFrame(), -1);
        EXPECT_EQ(PlatGetTicks() - 5000, c.elapsed) << c.step;
    }
    // The frame after a long one starts afresh.
    g_stepMs = 0;
    // The 33 ms wait counts from this frame's own start, so the long frame before is not made up
    // by a shorter one.
    const uint32_t t = PlatGetTicks();
    TitleModeFrame();
    EXPECT_EQ(PlatGetTicks() - t, 33u);
}

}  // namespace
