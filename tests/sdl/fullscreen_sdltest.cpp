// Full screen on a bare X server (xvfb-run starts no window manager): the
// window must cover the display by itself, so that the whole frame fills the
// screen with its aspect kept. Checked on a screenshot of the X root window,
// not on what the renderer believes: each corner of the frame has its own
// colour, and each must show at the matching corner of the picture's place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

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
    // A few frames of the loop, as the game would run them.
    for (int i = 0; i < 5; ++i) {
        PlatMsg m;
        while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
        DrawQuarters();
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        PlatSleep(20);
    }
    Screenshot shot;
    ASSERT_TRUE(TakeScreenshot(&shot));
    // Where the 4:3 picture belongs on this screen.
    int dw = shot.width, dh = shot.width * 3 / 4;
    if (dh > shot.height) {
        dh = shot.height;
        dw = shot.height * 4 / 3;
    }
    const int x0 = (shot.width - dw) / 2, y0 = (shot.height - dh) / 2;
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

// The default framebuffer path and SDL's software renderer.
INSTANTIATE_TEST_SUITE_P(Paths, BareFullScreen, testing::Values("", "software"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "framebuffer");
                         });

}  // namespace
