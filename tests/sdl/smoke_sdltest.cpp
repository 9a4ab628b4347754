// The SDL back end in a real (virtual) X display: the window, the display
// and a presented frame read back, and keys and the mouse from SDL events.
// Run under xvfb-run; SDL is included only to fabricate input events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/platform.h"

namespace {

int destroyed = 0;

intptr_t Proc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_DESTROY) ++destroyed;
    return PlatDefWindowProc(window, message, wParam, lParam);
}

class SdlSmoke : public testing::Test {
protected:
    void SetUp() override {
        // Xvfb's GL (llvmpipe) keeps a stale drawable size after the switch
        // to full screen, so read-backs come from SDL's software renderer.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        PlatRegisterSdlBackend();
        PlatSelectBackend(PlatBackend::Sdl);
        PlatReplayReset();
        PlatReset();
        destroyed = 0;
    }
    void TearDown() override {
        PlatReplayReset();
        PlatReset();
    }
};

// Left half red, right half blue, in RGB565.
void DrawPattern() {
    PlatSurface back = PlatGetBackSurface();
    PlatSurfaceDesc d{};
    ASSERT_EQ(PlatSurfaceLock(back, &d), PLAT_OK);
    EXPECT_EQ(d.redMask, 0xF800u);
    auto* px = static_cast<uint16_t*>(d.pixels);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[y * (d.pitchBytes / 2) + x] = x < 320 ? 0xF800 : 0x001F;
    ASSERT_EQ(PlatSurfaceUnlock(back), PLAT_OK);
}

// Reads the window back; returns the share of non-black pixels and samples
// the colour a quarter and three quarters across the middle row.
double ReadBack(uint32_t* left, uint32_t* right) {
    std::vector<uint32_t> pixels(4096 * 4096);
    int w = 0, h = 0;
    EXPECT_EQ(PlatSdl::ReadBack(pixels.data(), static_cast<int>(pixels.size()), &w, &h), 1);
    if (w <= 0 || h <= 0) return 0;
    long lit = 0;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) lit += (pixels[i] & 0xFFFFFF) != 0;
    *left = pixels[(h / 2) * w + w / 4] & 0xFFFFFF;
    *right = pixels[(h / 2) * w + 3 * w / 4] & 0xFFFFFF;
    return static_cast<double>(lit) / (static_cast<double>(w) * h);
}

TEST_F(SdlSmoke, PresentsAFrameAndClosesCleanly) {
    unsetenv("SQ2_WINDOWED");
    PlatWindow w = PlatCreateMainWindow("SQ2 SMOKE", "SQ2 SMOKE", Proc);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(PlatShiftHeldAtStart(), 0);
    ASSERT_EQ(PlatDisplayOpen(w, 0), 1);
    EXPECT_EQ(PlatGetDesktopDepth(), 16);
    DrawPattern();
    ASSERT_EQ(PlatPresent(0), PLAT_OK);
    uint32_t left = 0, right = 0;
    EXPECT_GT(ReadBack(&left, &right), 0.9);
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_EQ(right, 0x0000FFu);

    // Full screen: the frame is scaled into the desktop, aspect kept. The
    // window system resizes the window in its own time, and the GL drawable
    // follows at the next swap: run a few frames of the loop.
    ASSERT_EQ(PlatDisplayOpen(w, 1), 1);
    for (int i = 0; i < 10; ++i) {
        PlatMsg m;
        while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
        DrawPattern();
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        PlatSleep(20);
    }
    EXPECT_GT(ReadBack(&left, &right), 0.5);
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_EQ(right, 0x0000FFu);

    PlatDisplayClose();
    EXPECT_EQ(PlatGetBackSurface(), 0u);
    PlatMsg m;
    while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
    EXPECT_EQ(PlatDestroyWindow(w), 1);
    EXPECT_EQ(destroyed, 1);
}

// The window's framebuffer at 1:1 shows each of the 65536 colours with its
// channels widened to 8 bits (the top bits repeated below).
TEST_F(SdlSmoke, TheWindowShowsEveryColourWidened) {
    unsetenv("SDL_RENDER_DRIVER");  // the framebuffer path
    PlatWindow w = PlatCreateMainWindow("SQ2 SMOKE", "SQ2 SMOKE", Proc);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(PlatDisplayOpen(w, 0), 1);
    PlatSurfaceDesc d{};
    ASSERT_EQ(PlatSurfaceLock(PlatGetBackSurface(), &d), PLAT_OK);
    auto* px = static_cast<uint16_t*>(d.pixels);
    for (int i = 0; i < 640 * 480; ++i) px[(i / 640) * (d.pitchBytes / 2) + i % 640] = static_cast<uint16_t>(i * 7);
    ASSERT_EQ(PlatSurfaceUnlock(PlatGetBackSurface()), PLAT_OK);
    ASSERT_EQ(PlatPresent(0), PLAT_OK);
    std::vector<uint32_t> shown(640 * 480);
    int width = 0, height = 0;
    ASSERT_EQ(PlatSdl::ReadBack(shown.data(), static_cast<int>(shown.size()), &width, &height), 1);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    int wrong = 0;
    for (int i = 0; i < 640 * 480 && wrong < 5; ++i) {
        const unsigned c = static_cast<uint16_t>(i * 7), r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
        const uint32_t want = (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
        if ((shown[i] & 0xFFFFFF) == want) continue;
        ADD_FAILURE() << "colour 0x" << std::hex << c << " shown as 0x" << (shown[i] & 0xFFFFFF) << ", not 0x" << want;
        ++wrong;
    }
    PlatDisplayClose();
}

TEST_F(SdlSmoke, EventsBecomeKeyStateAndMessages) {
    setenv("SQ2_WINDOWED", "1", 1);  // a window, and nothing else: not SHIFT at start
    PlatWindow w = PlatCreateMainWindow("SQ2 SMOKE", "SQ2 SMOKE", Proc);
    EXPECT_EQ(PlatWindowedRequested(), 1);
    unsetenv("SQ2_WINDOWED");
    ASSERT_NE(w, 0u);
    EXPECT_EQ(PlatShiftHeldAtStart(), 0);
    EXPECT_EQ(PlatWindowedRequested(), 0);
    ASSERT_EQ(PlatDisplayOpen(w, 0), 1);
    struct Case {
        SDL_Scancode scancode;
        int vk, scan;
    };
    const Case cases[] = {
        {SDL_SCANCODE_KP_1, 97, 0x4F}, {SDL_SCANCODE_KP_0, 96, 0x52},   {SDL_SCANCODE_KP_PLUS, 107, 0x4E},
        {SDL_SCANCODE_KP_MINUS, 109, 0x4A}, {SDL_SCANCODE_UP, 38, 0xC8}, {SDL_SCANCODE_RIGHT, 39, 0xCD},
        {SDL_SCANCODE_Z, 90, 0x2C},    {SDL_SCANCODE_RETURN, 13, 0x1C}, {SDL_SCANCODE_F5, 116, 0x3F},
        {SDL_SCANCODE_0, 48, 0x0B},    {SDL_SCANCODE_LSHIFT, 16, 0x2A}, {SDL_SCANCODE_RCTRL, 17, 0x9D},
    };
    for (const Case& c : cases) {
        for (int down = 1; down >= 0; --down) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = c.scancode;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            PlatMsg m{};
            bool seen = false;
            while (PlatPeekMessage(&m)) {
                PlatGetMessage(&m);
                if (m.message == (down ? WM_KEYDOWN : WM_KEYUP) && m.wParam == static_cast<uintptr_t>(c.vk)) seen = true;
            }
            EXPECT_TRUE(seen) << c.vk;
            uint8_t scan[256];
            PlatGetScanCodeState(scan);
            EXPECT_EQ((PlatGetKeyState(c.vk) & 0x8000) != 0, down == 1) << c.vk;
            EXPECT_EQ(scan[c.scan], down ? 0x80 : 0) << c.vk;
        }
    }

    // The mouse in frame coordinates; a close request becomes WM_CLOSE.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    PlatMsg m{};
    bool closed = false;
    while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) {
        if (m.message == WM_CLOSE) closed = true;
        PlatDispatchMessage(&m);
    }
    PlatMouse mouse{};
    PlatGetMouse(&mouse);
    EXPECT_EQ(mouse.x, 100);
    EXPECT_EQ(mouse.y, 50);
    EXPECT_EQ(mouse.left, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(PlatIsWindow(w), 0) << "the default procedure destroys on close";
    EXPECT_EQ(destroyed, 1);
}

// The frame wait on the real clock ends once the tick counter has reached
// the deadline, never before, whether part of the frame time has passed or
// all of it.
TEST_F(SdlSmoke, FrameWaitEndsAtTheDeadline) {
    struct Case {
        uint32_t spent, ms;
    };
    for (const Case c : {Case{0, 20}, Case{12, 20}, Case{0, 1}, Case{30, 20}}) {
        const uint32_t t0 = PlatGetTicks() - c.spent;
        PlatWaitSince(t0, c.ms);
        const uint32_t after = PlatGetTicks() - t0;
        EXPECT_GE(after, c.ms) << "spent " << c.spent << ", frame " << c.ms;
        // A wait whose time has passed returns at once.
        if (c.spent >= c.ms) {
            EXPECT_LT(after, c.spent + 5);
        }
    }
}

// A timeline armed on the SDL back end: the game reads the virtual clock,
// which starts where the headless one does and jumps at a clock line at
// once; each wait moves it by exactly its time and lasts at least that long
// in real time. The timeline is the only keyboard: a real key goes unseen,
// the close button still closes. Disarmed, the real clock is back.
TEST_F(SdlSmoke, AReplayInTheWindowReadsTheVirtualClockPacedToRealTime) {
    setenv("SQ2_WINDOWED", "1", 1);
    const char text[] = "sq2-timeline 1\nframe 0 clock 5000\nframe 1 key down enter\n";
    char error[128];
    ASSERT_EQ(PlatReplayLoadText(text, sizeof text - 1, error, sizeof error), 1) << error;
    PlatWindow w = PlatCreateMainWindow("SQ2 SMOKE", "SQ2 SMOKE", Proc);
    unsetenv("SQ2_WINDOWED");
    ASSERT_NE(w, 0u);
    ASSERT_EQ(PlatDisplayOpen(w, 0), 1);
    EXPECT_EQ(PlatGetTicks(), 5000u);
    // The first wait's real time began when the timeline was armed.
    PlatWaitSince(5000, 34);
    const uint64_t r0 = SDL_GetTicks64();
    for (int i = 2; i <= 5; ++i) {
        const uint32_t t0 = PlatGetTicks();
        PlatWaitSince(t0, 34);
        EXPECT_EQ(PlatGetTicks(), 5000u + 34u * i);
    }
    PlatSleep(30);
    EXPECT_EQ(PlatGetTicks(), 5200u);
    EXPECT_GE(SDL_GetTicks64() - r0 + 2, 4u * 34u + 30u);  // whole milliseconds of two clocks

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    DrawPattern();
    ASSERT_EQ(PlatPresent(0), PLAT_OK);  // frame 1: the timeline's Enter
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    PlatMsg m{};
    bool closed = false, escape = false;
    while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) {
        if (m.message == WM_CLOSE) closed = true;
        if (m.message == WM_KEYDOWN && m.wParam == 27) escape = true;
        PlatDispatchMessage(&m);
    }
    EXPECT_EQ(PlatGetKeyState(27), 0);
    EXPECT_FALSE(escape);
    EXPECT_NE(PlatGetKeyState(13), 0);
    EXPECT_TRUE(closed);

    PlatReplayReset();
    const uint32_t real = PlatGetTicks();
    SDL_Delay(30);
    EXPECT_GE(PlatGetTicks() - real, 30u);
}

}  // namespace
