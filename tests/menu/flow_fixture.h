// The fixture of the menu flow tests: a display, sound, the pointer mode,
// the camp menu's graphics with a saved scene as the backdrop, and frames
// that poll the keys with a scripted pointer, run one driver call and draw
// the windows (which animate only when drawn).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/winmain.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "game/window.h"
#include "menu/menu.h"
#include "menu_fixture.h"
#include "support/menu_frame.h"
#include "support/reset.h"

namespace flowfix {

constexpr int kVkEnter = 13, kVkSpace = 32, kVkEscape = 27, kVkUp = 38, kVkDown = 40;

// The window, display and sound of a menu test, the sound volume up, the
// pointer mode and the keys cleared.
inline void StartDevices() {
    MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
    ASSERT_NE(MainWindow, 0u);
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    ASSERT_EQ(SndInit(MainWindow), 1);
    SEVol = 7;
    InputMode = INPUT_MODE_POINTER;
    KeyClear();
}

class FlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartDevices();
        menufix::WriteSystemSounds();
        WriteData();
        LoadCampMenuGraphics(9471);
        frame_.assign(640 * 480, 0x1234);
        SaveBackdrop(frame_.data(), 640, 480);
        AllocBackdrop();
        DarkenBackdrop(12);
        Pointer(600, 20);
    }
    // Extra data files a test needs before the graphics load.
    virtual void WriteData() {}

    // Moves the pointer (buttons up) and polls.
    void Pointer(int x, int y) {
        x_ = x;
        y_ = y;
        PlatHeadless::SetMouse(x, y, 0, 0);
        KeyPoll();
    }
    // One frame of 34 virtual ms: the keys and buttons pressed in it
    // (released afterwards), the driver, the windows drawn.
    int32_t Step(const std::function<int32_t()>& driver, std::vector<int> vks = {}, int left = 0, int right = 0) {
        return PlayMenuFrame(driver, vks, left, right, [this] { WinDraw(frame_.data(), 640, 480); });
    }
    // Frames of the driver until it returns nonzero or FlowStep reaches
    // `step` (at most `limit`); the last result.
    int32_t RunTo(const std::function<int32_t()>& driver, int32_t step, int limit = 30) {
        for (int i = 0; i < limit; ++i) {
            const int32_t r = Step(driver);
            if (r != 0 || CampMenuGet()->FlowStep == step) return r;
        }
        ADD_FAILURE() << "FlowStep " << CampMenuGet()->FlowStep << " never reached " << step;
        return 0;
    }
    // Frames until the driver returns nonzero; that result.
    int32_t RunToEnd(const std::function<int32_t()>& driver, int limit = 30) {
        for (int i = 0; i < limit; ++i)
            if (const int32_t r = Step(driver)) return r;
        ADD_FAILURE() << "the flow did not end";
        return 0;
    }
    // The pop-up answered with the keys once its input step `input` runs:
    // Down `row` times from where the ready step put the choice, then `vk`.
    void Answer(const std::function<int32_t()>& driver, int32_t input, int row, int vk = kVkEnter, int from = 0) {
        RunTo(driver, input);
        Step(driver);  // the pointer where the ready step put it
        for (int i = from; i < row; ++i) {
            Step(driver, {kVkDown});
            Step(driver);
        }
        Step(driver, {vk});
    }
    static PlatMouse SystemPointer() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }
    static const CampMenuBlock& B() { return *CampMenuGet(); }
    static bool AnyWindowActive(int except = -1) {
        for (int w = 0; w < kWinSlotCount; ++w)
            if (w != except && WinGetSlot(w)->active) return true;
        return false;
    }

    std::vector<uint16_t> frame_;
    int x_ = 0, y_ = 0;
};

}  // namespace flowfix
