#include "title/title.h"

#include "engine/display.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kTitleFlagCount = 3;

struct TitleWork {
    int32_t state;
    int32_t flags[kTitleFlagCount];
    uint16_t frame[kFrameWidth * kFrameHeight];  // the title's 640x480 frame
};

TitleWork g_title{};

// Eight vertical bars: white, yellow, cyan, green, magenta, red, blue, black,
// built in the screen's pixel layout.
void DrawColourBars(uint16_t* frame) {
    static const uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                        {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    uint16_t colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = MakeColor16(kBars[i][0], kBars[i][1], kBars[i][2]);
    const int barWidth = kFrameWidth / 8;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) frame[y * kFrameWidth + x] = colours[x / barWidth];
}

}  // namespace

int32_t TitleModeFrame() {
    const uint32_t t0 = PlatGetTicks();
    if (PlatWindow timing = PlatFindWindow(kTitleWindowClass, kTitleWindowTitle))
        PlatSendMessage(timing, WM_USER, t0, reinterpret_cast<intptr_t>(&g_title));
    const int32_t next = -1;
    DrawColourBars(g_title.frame);
    PresentModeFrame(g_title.frame);
    PlatWaitSince(t0, kTitleFrameMs);
    return next;
}

void ResetTitleToMenu() {
    g_title.state = 0;
    for (int32_t& f : g_title.flags) f = 0;
    g_title.state = kTitleStateMenu;
}

void StartOpeningScene() {}
void StartVisualMusic() {}
void PreloadVisualImages() {}
void FreeVisualImages() {}
void DrawLogoOverField(uint16_t*, int32_t, int32_t, int32_t) {}
void ScalePalette16(uint16_t*, const ImageRecord*, int32_t) {}

int32_t TitleState() { return g_title.state; }

void TitleServicesReset() {
    g_title.state = 0;
    for (int32_t& f : g_title.flags) f = 0;
}
