// Full screen on a bare X server (xvfb-run starts no window manager): the
// window must cover the display by itself, so that the whole frame fills the
// screen with its aspect kept. Checked on a screenshot of the X root window,
// not on what the renderer believes: each corner of the frame has its own
// colour, and each must show at the matching corner of the picture's place.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

// Xlib last: its macros (None, Status...) clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

intptr_t Proc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return PlatDefWindowProc(window, message, wParam, lParam);
}

// The frame's quarters: red, green, blue, white (RGB565).
constexpr uint16_t kQuarter[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
constexpr uint32_t kQuarterRgb[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

void DrawQuarters() {
    PlatSurfaceDesc d{};
    ASSERT_EQ(PlatSurfaceLock(PlatGetBackSurface(), &d), PLAT_OK);
    auto* px = static_cast<uint16_t*>(d.pixels);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[y * (d.pitchBytes / 2) + x] = kQuarter[(y >= 240) * 2 + (x >= 320)];
    ASSERT_EQ(PlatSurfaceUnlock(PlatGetBackSurface()), PLAT_OK);
}

struct Screenshot {
    int width = 0, height = 0;
    XImage* image = nullptr;
    Display* display = nullptr;
    uint32_t Rgb(int x, int y) const {
        const unsigned long p = XGetPixel(image, x, y);
        auto channel = [p](unsigned long mask) {
            if (!mask) return 0u;
            unsigned shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            const unsigned long v = (p & mask) >> shift, max = mask >> shift;
            return static_cast<unsigned>(v * 255 / max);
        };
        return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
    }
    // Where the 4:3 picture belongs on this screen: x, y, width, height.
    std::array<int, 4> Picture() const {
        int dw = width, dh = width * 3 / 4;
        if (dh > height) {
            dh = height;
            dw = height * 4 / 3;
        }
        return {(width - dw) / 2, (height - dh) / 2, dw, dh};
    }
    ~Screenshot() {
        if (image) XDestroyImage(image);
        if (display) XCloseDisplay(display);
    }
};

bool TakeScreenshot(Screenshot* shot) {
    shot->display = XOpenDisplay(nullptr);
    if (!shot->display) return false;
    const Window root = DefaultRootWindow(shot->display);
    XWindowAttributes a{};
    XGetWindowAttributes(shot->display, root, &a);
    shot->width = a.width;
    shot->height = a.height;
    shot->image = XGetImage(shot->display, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
    return shot->image != nullptr;
}

// A few frames of the loop with the quarters, as the game would run them:
// the window system resizes the window in its own time.
void RunQuarterFrames() {
    for (int i = 0; i < 5; ++i) {
        PlatMsg m;
        while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
        DrawQuarters();
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        PlatSleep(20);
    }
}

class BareFullScreen : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        unsetenv("SQ2_WINDOWED");
        if (*GetParam()) {
            setenv("SDL_RENDER_DRIVER", GetParam(), 1);
        } else {
            unsetenv("SDL_RENDER_DRIVER");
        }
        PlatRegisterSdlBackend();
        PlatSelectBackend(PlatBackend::Sdl);
        PlatReset();
    }
    void TearDown() override {
        PlatReset();
        unsetenv("SDL_RENDER_DRIVER");
    }
};

TEST_P(BareFullScreen, TheWholeFrameFillsTheScreenWithItsAspectKept) {
    PlatWindow w = PlatCreateMainWindow("SQ2 FULL SCREEN", "SQ2 FULL SCREEN", Proc);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(PlatDisplayOpen(w, 1), 1);
    RunQuarterFrames();
    Screenshot shot;
    ASSERT_TRUE(TakeScreenshot(&shot));
    const auto [x0, y0, dw, dh] = shot.Picture();
    const int inset = 2;
    const int corners[4][2] = {{x0 + inset, y0 + inset},
                               {x0 + dw - 1 - inset, y0 + inset},
                               {x0 + inset, y0 + dh - 1 - inset},
                               {x0 + dw - 1 - inset, y0 + dh - 1 - inset}};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(shot.Rgb(corners[q][0], corners[q][1]), kQuarterRgb[q])
            << "corner " << q << " at " << corners[q][0] << "," << corners[q][1] << " of a " << shot.width << "x"
            << shot.height << " screen";
    // The quarters meet at the centre of the picture.
    const int cx = x0 + dw / 2, cy = y0 + dh / 2;
    EXPECT_EQ(shot.Rgb(cx - 3, cy - 3), kQuarterRgb[0]);
    EXPECT_EQ(shot.Rgb(cx + 3, cy + 3), kQuarterRgb[3]);
    PlatDisplayClose();
}

// The framebuffer path sends the X server only the rows that changed, and
// nothing when none did. What the server shows must still be the frame, row
// for row, through a scale that gives some rows one screen row and others
// two: rows changed at the frame's edges, a single row, a row changed and
// changed back, rows filled with what they held, and a present of nothing.
TEST_P(BareFullScreen, TheScreenFollowsEveryChangedRowOfTheFrame) {
    if (*GetParam()) GTEST_SKIP() << "the framebuffer path's own";
    PlatWindow w = PlatCreateMainWindow("SQ2 FULL SCREEN", "SQ2 FULL SCREEN", Proc);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(PlatDisplayOpen(w, 1), 1);
    RunQuarterFrames();
    std::vector<uint16_t> frame(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame[y * 640 + x] = kQuarter[(y >= 240) * 2 + (x >= 320)];
    auto fill = [&frame](int x, int y, int width, int height, uint16_t color) {
        ASSERT_EQ(PlatSurfaceFill(PlatGetBackSurface(), x, y, width, height, color), PLAT_OK);
        for (int row = y; row < y + height; ++row)
            for (int col = x; col < x + width; ++col) frame[row * 640 + col] = color;
    };
    auto rgb = [](uint16_t c) {  // the colours used have each channel all on or all off
        return (c & 0xF800 ? 0xFF0000u : 0) | (c & 0x07E0 ? 0x00FF00u : 0) | (c & 0x001F ? 0x0000FFu : 0);
    };
    constexpr uint16_t kYellow = 0xFFE0, kCyan = 0x07FF, kMagenta = 0xF81F, kBlack = 0;
    const struct {
        const char* what;
        int x, y, width, height;
        uint16_t color;
    } steps[] = {
        {"the first row", 0, 0, 640, 1, kYellow},
        {"the last row", 0, 479, 640, 1, kMagenta},
        {"two rows in the middle, part of their width", 100, 137, 400, 2, kCyan},
        {"one row", 0, 301, 640, 1, kBlack},
        {"half of that row back as it was", 0, 301, 320, 1, kQuarter[2]},
        {"rows filled with what they held", 320, 330, 320, 20, kQuarter[3]},
        {"nothing", 0, 0, 0, 0, kBlack},
    };
    for (const auto& step : steps) {
        if (step.width > 0) fill(step.x, step.y, step.width, step.height, step.color);
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        Screenshot shot;
        ASSERT_TRUE(TakeScreenshot(&shot));
        const auto [x0, y0, dw, dh] = shot.Picture();
        int wrong = 0;
        for (int y = 0; y < dh && wrong < 5; ++y)
            for (int col : {0, 99, 100, 319, 320, 499, 500, 639}) {
                const int x = (col * dw + 639) / 640;  // the first screen column showing col
                const int row = y * 480 / dh;
                const uint32_t want = rgb(frame[row * 640 + col]);
                const uint32_t got = shot.Rgb(x0 + x, y0 + y);
                if (got == want) continue;
                ADD_FAILURE() << "after " << step.what << ": screen row " << y << " (frame row " << row << "), column "
                              << col << ": 0x" << std::hex << got << " for 0x" << want;
                ++wrong;
                break;
            }
    }
    PlatDisplayClose();
}

// The default framebuffer path and SDL's software renderer.
INSTANTIATE_TEST_SUITE_P(Paths, BareFullScreen, testing::Values("", "software"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "framebuffer");
                         });

}  // namespace
