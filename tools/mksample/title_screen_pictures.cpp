// The title screen's pictures of the sample data set: the background
// "back_00.bmp" (a dusk sky over hills and a sea, with a moon and stars), the
// press prompt "press.bmp" and the four menu rows "bigmenu0.bmp" to
// "bigmenu3.bmp" (NEW GAME, LOAD, SETTINGS, QUIT) in grpdata.pac; the title
// "title_a.bmp" (a ring around the letters SQ2 above a ribbon; index 0
// everywhere else, so the background shows through) and the corner notice
// "copyrigh.bmp" in visual0.pac. Letters are the 5x7 block capitals of
// draw.h, filled with a gradient and outlined: our own shapes throughout.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"

namespace {

int TextWidth(const char* text, int scale) { return static_cast<int>(std::strlen(text)) * 6 * scale - scale; }

// Block capitals whose fill runs through `count` palette entries from
// `first` (top row) down, with a one-pixel outline of index `outline`.
void GradientText(BmpPicture& p, int x, int y, const char* text, int scale, int first, int count, uint8_t outline) {
    const int w = TextWidth(text, scale), h = 7 * scale;
    DrawText5x7(p, x, y, text, static_cast<uint8_t>(first), scale);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (DrawGet(p, i, j) == first) DrawPut(p, i, j, static_cast<uint8_t>(first + (j - y) * (count - 1) / (h - 1)));
    DrawOutline(p, x - 1, y - 1, w + 2, h + 2, outline);
}

// "back_00.bmp": the sky darkens upwards from an orange horizon, hills stand
// against it, the sea below reflects a band of light.
constexpr int kHorizon = 330;

BmpPicture Background() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 48, {8, 10, 40}, {96, 52, 128});      // 1-48 night blue to violet
    DrawRamp(pal, 49, 48, {96, 52, 128}, {250, 160, 90});  // 49-96 violet to the orange horizon
    DrawRamp(pal, 97, 32, {40, 60, 90}, {6, 16, 34});      // 97-128 the sea, darker towards us
    DrawRamp(pal, 129, 4, {180, 190, 230}, {255, 255, 255});  // stars
    DrawRamp(pal, 133, 8, {230, 220, 180}, {255, 250, 225});  // the moon
    DrawRamp(pal, 141, 12, {30, 20, 50}, {70, 45, 80});       // far hills
    DrawRamp(pal, 153, 12, {12, 10, 24}, {34, 24, 44});       // near hills
    DrawRamp(pal, 165, 8, {250, 170, 100}, {255, 230, 180});  // the light on the water
    BmpPicture p = BmpMakePicture(640, 480, pal);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t index;
            if (y < kHorizon) {
                index = static_cast<uint8_t>(1 + y * 95 / (kHorizon - 1));
            } else {
                index = static_cast<uint8_t>(97 + (y - kHorizon) * 31 / (479 - kHorizon));
                // A band of light on the water under the sunset, broken by waves.
                const int half = 20 + (y - kHorizon) / 2;
                if (std::abs(x - 320) < half && DrawNoise(x / 6, y / 2, 5, 3) == 0)
                    index = static_cast<uint8_t>(165 + (y - kHorizon) * 7 / (479 - kHorizon));
            }
            DrawPut(p, x, y, index);
        }
    for (int x = 0; x < 640; ++x) {
        const int far = kHorizon - 40 - static_cast<int>(30 * std::sin(x / 70.0) + 14 * std::sin(x / 23.0 + 1));
        const int nearTop = kHorizon - 12 - static_cast<int>(std::max(0.0, 60 * std::sin(x / 110.0 - 2.4)));
        for (int y = far; y < kHorizon; ++y) DrawPut(p, x, y, static_cast<uint8_t>(141 + (y - far) * 11 / (kHorizon - far)));
        for (int y = nearTop; y < kHorizon; ++y)
            DrawPut(p, x, y, static_cast<uint8_t>(153 + (y - nearTop) * 11 / std::max(1, kHorizon - nearTop)));
    }
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 640; ++x)
            if (DrawNoise(x, y, 11, 700) == 0) DrawPut(p, x, y, static_cast<uint8_t>(129 + DrawNoise(x, y, 3, 4)));
    for (int r = 8; r >= 1; --r) DrawEllipse(p, 540, 80, 4.0 * r, 4.0 * r, static_cast<uint8_t>(133 + 8 - r));
    return p;
}

// "title_a.bmp": a ring with the letters SQ2 across it and a ribbon below.
constexpr int kTitleW = 492, kTitleH = 200;

BmpPicture TitlePicture() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 32, {255, 236, 150}, {150, 90, 20});     // 1-32 the ring's gold, light above
    DrawRamp(pal, 33, 32, {235, 245, 255}, {60, 110, 200});   // 33-64 the letters' silver-blue
    pal[65] = {16, 18, 40};                               // outline
    DrawRamp(pal, 66, 16, {200, 40, 60}, {110, 10, 30});      // 66-81 the ribbon
    DrawRamp(pal, 82, 8, {255, 230, 200}, {230, 190, 150});   // 82-89 the ribbon's letters
    BmpPicture p = BmpMakePicture(kTitleW, kTitleH, pal);
    const double cx = kTitleW / 2.0, cy = 84;
    for (int y = 0; y < kTitleH; ++y)
        for (int x = 0; x < kTitleW; ++x) {
            const double dx = (x + 0.5 - cx) / 1.9, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r > 70 && r < 82) DrawPut(p, x, y, static_cast<uint8_t>(1 + std::lround((dy + 82) * 31 / 164)));
        }
    DrawOutline(p, 0, 0, kTitleW, kTitleH, 65);
    constexpr int kScale = 14;
    GradientText(p, static_cast<int>(cx) - TextWidth("SQ2", kScale) / 2, static_cast<int>(cy) - 7 * kScale / 2,
                 "SQ2", kScale, 33, 32, 65);
    // The ribbon: a band with forked ends and its caption.
    const int top = 160, bottom = 192, left = 96, right = kTitleW - 96;
    for (int y = top; y < bottom; ++y) {
        const uint8_t shade = static_cast<uint8_t>(66 + (y - top) * 15 / (bottom - top - 1));
        DrawFillRect(p, left, y, right - left, 1, shade);
        const int notch = std::abs(y - (top + bottom) / 2);
        DrawFillRect(p, left - 30 + (16 - notch), y, 30 - (16 - notch), 1, shade);
        DrawFillRect(p, right, y, 30 - (16 - notch), 1, shade);
    }
    GradientText(p, static_cast<int>(cx) - TextWidth("SAMPLE QUEST", 3) / 2, top + 6, "SAMPLE QUEST", 3, 82, 8, 65);
    return p;
}

// "copyrigh.bmp": a small grey line on black (index 0), added to the corner.
BmpPicture CornerNotice() {
    BmpPicture p = BmpMakePicture(216, 22, {{0, 0, 0}, {120, 120, 136}, {60, 60, 72}});
    DrawText5x7(p, 12, 4, "2026 SAMPLE DATA", 1, 2);
    DrawOutline(p, 0, 0, 216, 22, 2);
    return p;
}

// "press.bmp": PRESS ENTER across the bottom of the screen.
BmpPicture PressPrompt() {
    std::vector<BmpRgb> pal(64, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 42, {160, 200, 255}, {255, 255, 255});
    pal[43] = {20, 30, 60};
    BmpPicture p = BmpMakePicture(640, 96, pal);
    constexpr int kScale = 6;
    GradientText(p, (640 - TextWidth("PRESS ENTER", kScale)) / 2, 27, "PRESS ENTER", kScale, 1, 42, 43);
    return p;
}

// "bigmenuN.bmp": the menu row's word, in a hue of its own.
BmpPicture MenuRow(const char* word, double hue) {
    std::vector<BmpRgb> pal(64, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 40, DrawHue(hue, 0.85), DrawHue(hue, 0.35));
    pal[41] = DrawHue(hue, 0.1);
    BmpPicture p = BmpMakePicture(640, 104, pal);
    constexpr int kScale = 8;
    GradientText(p, (640 - TextWidth(word, kScale)) / 2, 24, word, kScale, 1, 40, 41);
    // A thin rule under the word.
    DrawFillRect(p, 160, 92, 320, 2, 20);
    return p;
}

}  // namespace

std::vector<PacWriterEntry> SampleTitleScreenEntries() {
    return {
        {"back_00.bmp", BmpBuild(Background()), true},
        {"press.bmp", BmpBuild(PressPrompt()), true},
        {"bigmenu0.bmp", BmpBuild(MenuRow("NEW GAME", 0.55)), true},
        {"bigmenu1.bmp", BmpBuild(MenuRow("LOAD", 0.3)), true},
        {"bigmenu2.bmp", BmpBuild(MenuRow("SETTINGS", 0.12)), true},
        {"bigmenu3.bmp", BmpBuild(MenuRow("QUIT", 0.95)), true},
    };
}

std::vector<PacWriterEntry> SampleTitleScreenVisualEntries() {
    return {
        {"title_a.bmp", BmpBuild(TitlePicture()), true},
        {"copyrigh.bmp", BmpBuild(CornerNotice()), true},
    };
}
