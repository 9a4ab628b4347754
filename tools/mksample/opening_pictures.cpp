// The opening's pictures of the sample data set (visual0.pac): the
// backgrounds, figures, glows and sparkles of cuts 1 to 15, and the title
// layer "title_bb.bmp" (which the game blanks on loading). Every background
// carries its cut's number ("CUT 7") in its top-left corner, so that a shot
// tells the cuts apart. Scrolling layers are wider than the screen by what
// their ticks move them over the cut, with room to spare; pictures the cuts
// draw keyed or blended have index 0 wherever they should let the picture
// under them show. Our own shapes and gradients throughout.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"

namespace {

// Every picture's palette: 0 black (the transparent index of keyed
// drawing), 1-48 the sky from its top down, 49-96 the land from its top
// down, 97-128 the figures' cloth from dark to light, 129-144 their faces
// and trims, 145-176 a glow from dim to bright, 255 white.
constexpr int kSky = 1, kSkyCount = 48;
constexpr int kLand = 49, kLandCount = 48;
constexpr int kCloth = 97, kClothCount = 32;
constexpr int kTrim = 129, kTrimCount = 16;
constexpr int kGlow = 145, kGlowCount = 32;
constexpr uint8_t kWhite = 255;
// Drawn first and shaded afterwards (see Shade).
constexpr uint8_t kMark = 254;

struct Look {
    BmpRgb skyTop, skyBottom, landTop, landBottom, clothDark, clothLight, trimDark, trimLight, glowDim, glowBright;
};

BmpPicture Picture(int w, int h, const Look& look) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    DrawRamp(pal, kSky, kSkyCount, look.skyTop, look.skyBottom);
    DrawRamp(pal, kLand, kLandCount, look.landTop, look.landBottom);
    DrawRamp(pal, kCloth, kClothCount, look.clothDark, look.clothLight);
    DrawRamp(pal, kTrim, kTrimCount, look.trimDark, look.trimLight);
    DrawRamp(pal, kGlow, kGlowCount, look.glowDim, look.glowBright);
    pal[kMark] = look.clothDark;
    pal[kWhite] = {255, 255, 255};
    return BmpMakePicture(w, h, pal);
}

uint8_t RampIndex(int first, int count, int at, int span) {
    if (span <= 1) return static_cast<uint8_t>(first);
    return static_cast<uint8_t>(first + std::clamp(at, 0, span - 1) * (count - 1) / (span - 1));
}

// Rows y0 .. y1 - 1 of the sky ramp.
void Sky(BmpPicture& p, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) DrawPut(p, x, y, RampIndex(kSky, kSkyCount, y - y0, y1 - y0));
}

// Land below a line that rises and falls with the column: top(x) = base -
// amp * sin(x / period + phase); each column shaded down to the bottom.
void Land(BmpPicture& p, int base, double amp, double period, double phase) {
    for (int x = 0; x < p.width; ++x) {
        const int top = base - static_cast<int>(amp * std::sin(x / period + phase));
        for (int y = std::max(top, 0); y < p.height; ++y)
            DrawPut(p, x, y, RampIndex(kLand, kLandCount, y - top, p.height - top));
    }
}

// A sky down to the horizon at y and hills from it as Land draws them: where
// the hills dip below the horizon the sky's lowest colour goes on down to
// them, so that nothing black shows between the two.
void SkyAndHills(BmpPicture& p, int horizon, double amp, double period, double phase) {
    Sky(p, 0, horizon);
    const int below = horizon + static_cast<int>(std::ceil(amp));
    for (int y = horizon; y < below && y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) DrawPut(p, x, y, static_cast<uint8_t>(kSky + kSkyCount - 1));
    Land(p, horizon, amp, period, phase);
}

// Everything drawn in kMark within the rectangle takes the cloth ramp from
// its top row down, lit from the left.
void Shade(BmpPicture& p, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (DrawGet(p, x, y) == kMark) {
                const int light = (h - (y - y0)) * 20 / h + (w - (x - x0)) * 11 / w;
                DrawPut(p, x, y, static_cast<uint8_t>(kCloth + std::clamp(light, 0, kClothCount - 1)));
            }
}

// "CUT n" in white on a dark plate at the top-left corner.
void Label(BmpPicture& p, int cut) {
    const std::string text = "CUT " + std::to_string(cut);
    const int w = static_cast<int>(text.size()) * 18 + 10;
    DrawFillRect(p, 8, 8, w, 32, kCloth);
    DrawText5x7(p, 14, 13, text.c_str(), kWhite, 3);
}

// A standing figure filling a w x h picture: a cloak widening to its feet, a
// face, two arms at the pose's angle (radians from hanging down) and a staff
// in the right hand when asked; index 0 around it.
void Figure(BmpPicture& p, double pose, bool staff) {
    const int w = p.width, h = p.height;
    const int cx = w / 2, neck = h * 16 / 100;
    DrawTriangle(p, cx, neck - h / 40, cx - w * 45 / 100, h - 1, cx + w * 45 / 100, h - 1, kMark);
    for (int side = -1; side <= 1; side += 2) {
        const int sx = cx + side * w / 8, sy = neck + h / 20;
        const double a = pose * side;
        const int hx = sx + static_cast<int>(side * std::sin(std::abs(a)) * h * 0.3);
        const int hy = sy + static_cast<int>(std::cos(a) * h * 0.3);
        DrawLine(p, sx, sy, hx, hy, kMark, std::max(3, w / 14));
        DrawEllipse(p, hx, hy, w / 24.0 + 2, w / 24.0 + 2, static_cast<uint8_t>(kTrim + 9));
        if (staff && side > 0) DrawLine(p, hx, hy - h / 4, hx, std::min(h - 1, hy + h / 3), kTrim + 4, 3);
    }
    Shade(p, 0, 0, w, h);
    DrawEllipse(p, cx, neck - h / 16.0, w / 7.0, h / 16.0, static_cast<uint8_t>(kTrim + 12));
    DrawEllipse(p, cx - w / 40.0, neck - h / 13.0, w / 9.0, h / 40.0, static_cast<uint8_t>(kTrim + 2));  // hair
    DrawFillRect(p, cx - w / 8, neck + h / 6, w / 4, std::max(2, h / 60), static_cast<uint8_t>(kTrim + 14));  // belt
}

BmpPicture FigurePicture(int w, int h, const Look& look, double pose, bool staff) {
    BmpPicture p = Picture(w, h, look);
    Figure(p, pose, staff);
    return p;
}

// A soft glow: rings of the glow ramp brightening towards (cx, cy), index 0
// beyond radius r.
void Glow(BmpPicture& p, double cx, double cy, double r) {
    for (int k = kGlowCount - 1; k >= 0; --k) {
        const double scale = (k + 1.0) / kGlowCount;
        DrawEllipse(p, cx, cy, r * scale, r * scale * 0.8, static_cast<uint8_t>(kGlow + kGlowCount - 1 - k));
    }
}

// A four-pointed star of the glow ramp filling a size x size picture.
BmpPicture Star(int size, const Look& look) {
    BmpPicture p = Picture(size, size, look);
    const int c = size / 2, side = size / 9;
    for (int k = 0; k < 4; ++k) {
        const double a = k * kSamplePi / 2;
        DrawTriangle(p, c + static_cast<int>(c * std::cos(a)), c + static_cast<int>(c * std::sin(a)),
                     c + static_cast<int>(side * std::cos(a + kSamplePi / 2)),
                     c + static_cast<int>(side * std::sin(a + kSamplePi / 2)),
                     c - static_cast<int>(side * std::cos(a + kSamplePi / 2)),
                     c - static_cast<int>(side * std::sin(a + kSamplePi / 2)), kGlow + 12);
    }
    Glow(p, c, c, size / 4.0);
    return p;
}

// Scattered dots of the trim ramp over the sky (stars, flowers, sparkles).
void Dots(BmpPicture& p, int y0, int y1, int seed, int rarity) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x)
            if (DrawNoise(x, y, seed, rarity) == 0)
                DrawPut(p, x, y, static_cast<uint8_t>(kTrim + 8 + DrawNoise(x, y, seed + 1, 8)));
}

// ---- The looks ------------------------------------------------------------------------------

constexpr Look kDawn{{20, 30, 90}, {250, 180, 140}, {40, 90, 160}, {8, 20, 50},
                     {30, 40, 90}, {150, 180, 240}, {120, 80, 60}, {255, 230, 200}, {60, 30, 10}, {255, 220, 140}};
constexpr Look kValley{{70, 140, 230}, {200, 230, 255}, {90, 170, 80}, {20, 60, 30},
                       {20, 30, 20}, {70, 110, 60}, {90, 60, 40}, {250, 220, 190}, {30, 60, 120}, {190, 230, 255}};
constexpr Look kForest{{30, 70, 40}, {120, 170, 100}, {70, 50, 30}, {30, 20, 10},
                       {20, 40, 120}, {120, 160, 255}, {110, 70, 50}, {255, 225, 195}, {40, 20, 50}, {240, 200, 255}};
constexpr Look kRose{{30, 70, 40}, {120, 170, 100}, {70, 50, 30}, {30, 20, 10},
                     {110, 20, 30}, {255, 120, 120}, {110, 70, 50}, {255, 225, 195}, {40, 20, 50}, {240, 200, 255}};
constexpr Look kNight{{4, 6, 24}, {30, 30, 80}, {20, 20, 40}, {4, 4, 10},
                      {60, 20, 80}, {220, 170, 255}, {100, 80, 120}, {255, 240, 255}, {30, 20, 60}, {200, 170, 255}};
constexpr Look kDesert{{250, 170, 90}, {255, 230, 170}, {230, 180, 100}, {140, 80, 30},
                       {70, 30, 20}, {210, 120, 60}, {110, 70, 50}, {255, 225, 195}, {60, 40, 10}, {255, 240, 180}};
constexpr Look kDusk{{60, 20, 70}, {250, 120, 60}, {40, 20, 40}, {10, 5, 15},
                     {40, 40, 40}, {160, 160, 170}, {90, 60, 40}, {250, 200, 160}, {60, 20, 10}, {255, 200, 120}};
constexpr Look kMeadow{{60, 150, 250}, {190, 230, 255}, {120, 200, 60}, {30, 90, 20},
                       {40, 40, 40}, {160, 160, 170}, {200, 60, 60}, {255, 240, 120}, {20, 40, 10}, {200, 255, 160}};
constexpr Look kSunset{{80, 10, 40}, {255, 150, 50}, {60, 20, 20}, {10, 0, 5},
                       {10, 5, 5}, {60, 30, 20}, {120, 40, 20}, {255, 200, 100}, {60, 10, 0}, {255, 180, 80}};
constexpr Look kTeal{{20, 80, 90}, {160, 220, 210}, {40, 100, 90}, {10, 40, 40},
                     {80, 60, 20}, {240, 200, 90}, {110, 70, 50}, {255, 225, 195}, {20, 50, 50}, {180, 255, 240}};
constexpr Look kRuins{{50, 20, 80}, {170, 110, 200}, {80, 70, 90}, {20, 15, 30},
                      {20, 60, 50}, {110, 220, 180}, {110, 70, 50}, {255, 225, 195}, {40, 10, 60}, {230, 160, 255}};
constexpr Look kField{{120, 120, 140}, {230, 220, 200}, {110, 100, 60}, {40, 35, 20},
                      {90, 20, 20}, {240, 90, 70}, {110, 70, 50}, {255, 225, 195}, {50, 40, 20}, {255, 230, 160}};
constexpr Look kHeroes{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                       {30, 50, 110}, {140, 190, 255}, {120, 80, 60}, {255, 230, 200}, {0, 0, 0}, {0, 0, 0}};
constexpr Look kCliff{{90, 160, 220}, {220, 240, 255}, {120, 110, 100}, {40, 35, 30},
                      {20, 70, 40}, {120, 220, 140}, {110, 70, 50}, {255, 225, 195}, {20, 60, 90}, {190, 240, 255}};
constexpr Look kStars{{2, 4, 30}, {20, 40, 120}, {10, 20, 50}, {2, 4, 12},
                      {100, 80, 20}, {255, 230, 120}, {110, 70, 50}, {255, 225, 195}, {20, 30, 80}, {220, 230, 255}};
constexpr Look kDay{{80, 160, 250}, {210, 235, 255}, {90, 160, 70}, {40, 80, 30},
                    {140, 70, 40}, {230, 160, 110}, {160, 40, 30}, {255, 230, 200}, {120, 90, 20}, {255, 240, 150}};
constexpr Look kNightVillage{{4, 8, 30}, {30, 40, 90}, {20, 40, 30}, {5, 10, 8},
                             {40, 30, 30}, {90, 70, 70}, {60, 20, 20}, {160, 120, 110}, {90, 60, 10}, {255, 220, 120}};
constexpr Look kFinale{{10, 20, 70}, {250, 200, 160}, {200, 210, 240}, {60, 80, 140},
                       {80, 60, 20}, {250, 220, 120}, {120, 80, 60}, {255, 240, 210}, {80, 60, 20}, {255, 250, 220}};

// ---- The cuts --------------------------------------------------------------------------------

// Cut 1: a dawn sea under the title, its horizon just above the water
// animation at (320, 160).
BmpPicture Cut1Background() {
    BmpPicture p = Picture(640, 480, kDawn);
    Sky(p, 0, 150);
    // The sun sits on the horizon: the sea covers its lower half and
    // glitters under it.
    DrawEllipse(p, 470, 150, 46, 46, static_cast<uint8_t>(kGlow + 28));
    Land(p, 150, 0, 1, 0);
    for (int y = 150; y < 200; ++y)
        for (int x = 424; x < 516; ++x)
            if (DrawNoise(x / 4, y, 21, 3) == 0) DrawPut(p, x, y, static_cast<uint8_t>(kGlow + 20));
    Label(p, 1);
    return p;
}

BmpPicture TitleLayer() {
    BmpPicture p = Picture(96, 40, kDawn);
    DrawText5x7(p, 4, 6, "SQ2", kWhite, 4);
    return p;
}

// Cut 2's three layers scroll left by 1/8, 1/4 and 1/2 pixel a tick over
// about 400 ticks (from 13.5 s to 26.5 s of the music): the sky and lake,
// the hills (transparent above their line), the bushes in front (with gaps
// where the lake's water shows).
BmpPicture Cut2Sky() {
    BmpPicture p = Picture(640 + 80, 480, kValley);
    SkyAndHills(p, 300, 30, 60, 0);
    for (int k = 0; k < 7; ++k)
        DrawEllipse(p, 60 + k * 104, 60 + 30 * std::sin(k * 1.7), 50, 16, static_cast<uint8_t>(kGlow + 28));
    for (int y = 380; y < 480; ++y)
        for (int x = 0; x < p.width; ++x) DrawPut(p, x, y, RampIndex(kGlow, kGlowCount, 479 - y, 100));
    Label(p, 2);
    return p;
}

BmpPicture Cut2Hills() {
    BmpPicture p = Picture(640 + 140, 360, kValley);
    Land(p, 250, 50, 70, 1.0);
    return p;
}

BmpPicture Cut2Bushes() {
    BmpPicture p = Picture(640 + 260, 140, kValley);
    for (int k = 0; k < 14; ++k) {
        const double cx = 30 + k * 64 + DrawNoise(k, 0, 7, 30);
        DrawEllipse(p, cx, 110, 26 + DrawNoise(k, 1, 7, 12), 40, static_cast<uint8_t>(kLand + 40 + k % 6));
    }
    return p;
}

// Cut 3: a forest that scrolls left by 1/4 pixel a tick over about 400
// ticks; the character drifts right in front of it and changes from blue to red.
BmpPicture Cut3Forest() {
    BmpPicture p = Picture(640 + 120, 480, kForest);
    Sky(p, 0, 480);
    for (int x = 20; x < p.width; x += 64)
        DrawFillRect(p, x, 0, 18 + DrawNoise(x, 0, 3, 10), 480, static_cast<uint8_t>(kLand + 20 + DrawNoise(x, 1, 3, 20)));
    Land(p, 420, 10, 40, 0);
    Label(p, 3);
    return p;
}

// Cut 4: a night sky, a glow drifting left by 1/8 pixel a tick, and a
// winged figure whose wings beat over six frames.
BmpPicture Cut4Sky() {
    BmpPicture p = Picture(640, 480, kNight);
    SkyAndHills(p, 400, 16, 50, 0);
    Dots(p, 0, 380, 41, 500);
    DrawEllipse(p, 120, 90, 34, 34, static_cast<uint8_t>(kTrim + 15));
    DrawEllipse(p, 134, 82, 30, 30, static_cast<uint8_t>(kSky + 4));
    Label(p, 4);
    return p;
}

BmpPicture Cut4Glow() {
    BmpPicture p = Picture(640 + 40, 480, kNight);
    Glow(p, 420, 220, 230);
    return p;
}

BmpPicture Cut4Figure(int frame) {
    BmpPicture p = Picture(176, 236, kNight);
    const double beat = std::sin(frame * kSamplePi / 3);
    for (int side = -1; side <= 1; side += 2) {
        const int tipX = 88 + side * 86, tipY = 60 - static_cast<int>(50 * beat);
        DrawTriangle(p, 88, 70, tipX, tipY, 88 + side * 30, 150, static_cast<uint8_t>(kGlow + 24));
    }
    BmpPicture body = FigurePicture(100, 220, kNight, 0.3, false);
    for (int y = 0; y < body.height; ++y)
        for (int x = 0; x < body.width; ++x)
            if (const uint8_t v = DrawGet(body, x, y)) DrawPut(p, 38 + x, 16 + y, v);
    return p;
}

// Cut 5: dunes that scroll left by 1/2 pixel a tick over about 220 ticks,
// and a walker of ten frames, each a little wider than the one before.
BmpPicture Cut5Dunes() {
    BmpPicture p = Picture(640 + 130, 480, kDesert);
    Sky(p, 0, 480);
    for (int band = 0; band < 4; ++band) {
        const int base = 250 + band * 60;
        for (int x = 0; x < p.width; ++x) {
            const int top = base - static_cast<int>(24 * std::sin(x / (50.0 + band * 13) + band));
            for (int y = top; y < 480; ++y) DrawPut(p, x, y, RampIndex(kLand, kLandCount, band * 12 + (y - top) / 8, 48));
        }
    }
    Label(p, 5);
    return p;
}

BmpPicture Cut5Walker(int frame) {
    BmpPicture p = FigurePicture(150 + 4 * frame, 260, kDesert, 0.2 + 0.25 * std::sin(frame * kSamplePi / 5), true);
    // The feet, stepping.
    const int cx = p.width / 2, stride = static_cast<int>(30 * std::sin(frame * kSamplePi / 5));
    DrawFillRect(p, cx - 20 + stride, 250, 18, 10, static_cast<uint8_t>(kTrim + 3));
    DrawFillRect(p, cx + 4 - stride, 250, 18, 10, static_cast<uint8_t>(kTrim + 3));
    return p;
}

// Cut 6: a castle at dusk, where two sparkles show.
BmpPicture Cut6Castle() {
    BmpPicture p = Picture(640, 480, kDusk);
    SkyAndHills(p, 360, 8, 40, 0);
    const int towers[][3] = {{220, 140, 70}, {300, 90, 60}, {380, 130, 70}, {460, 180, 50}};
    for (const auto& t : towers) {
        DrawFillRect(p, t[0], t[1], t[2], 360 - t[1], static_cast<uint8_t>(kLand + 44));
        DrawTriangle(p, t[0] - 8, t[1], t[0] + t[2] + 8, t[1], t[0] + t[2] / 2, t[1] - 60, static_cast<uint8_t>(kLand + 40));
        DrawFillRect(p, t[0] + t[2] / 2 - 5, t[1] + 30, 10, 18, static_cast<uint8_t>(kGlow + 28));
    }
    Label(p, 6);
    return p;
}

// Cut 7: a meadow under a blue sky, then a tree against a red sunset.
BmpPicture Cut7Meadow() {
    BmpPicture p = Picture(640, 480, kMeadow);
    SkyAndHills(p, 300, 20, 90, 0.5);
    Dots(p, 320, 480, 71, 60);
    Label(p, 7);
    return p;
}

BmpPicture Cut7Tree() {
    BmpPicture p = Picture(640, 480, kSunset);
    Sky(p, 0, 380);
    DrawEllipse(p, 320, 380, 120, 120, static_cast<uint8_t>(kGlow + 30));
    Land(p, 380, 0, 1, 0);
    DrawFillRect(p, 420, 180, 40, 210, static_cast<uint8_t>(kCloth + 2));
    DrawEllipse(p, 440, 160, 130, 90, static_cast<uint8_t>(kCloth + 4));
    Label(p, 7);
    return p;
}

// Cuts 8 and 9: a sky with a keyed figure sliding up and a blended one
// sinking slowly.
BmpPicture CloudSky(const Look& look, int cut, int seed) {
    BmpPicture p = Picture(640, 480, look);
    Sky(p, 0, 480);
    for (int k = 0; k < 9; ++k)
        DrawEllipse(p, DrawNoise(k, seed, 1, 640), DrawNoise(k, seed, 2, 360), 60 + DrawNoise(k, seed, 3, 40), 18,
                    static_cast<uint8_t>(kGlow + 24 + k % 6));
    Land(p, 430, 12, 60, seed);
    Label(p, cut);
    return p;
}

BmpPicture Cut9Ruins() {
    BmpPicture p = CloudSky(kRuins, 9, 9);
    for (int k = 0; k < 6; ++k)
        DrawFillRect(p, 60 + k * 100, 300 + DrawNoise(k, 0, 9, 60), 34, 200, static_cast<uint8_t>(kLand + 30));
    return p;
}

// Cut 10: an open field; two figures slide apart.
BmpPicture Cut10Field() {
    BmpPicture p = Picture(640, 480, kField);
    SkyAndHills(p, 320, 6, 120, 0);
    for (int x = 0; x < 640; x += 40) DrawLine(p, x, 320, x - 200, 480, static_cast<uint8_t>(kLand + 10), 2);
    Label(p, 10);
    return p;
}

// Cut 12: a sea cliff.
BmpPicture Cut12Cliff() {
    BmpPicture p = Picture(640, 480, kCliff);
    Sky(p, 0, 260);
    for (int y = 260; y < 480; ++y)
        for (int x = 0; x < 640; ++x) DrawPut(p, x, y, RampIndex(kGlow, kGlowCount, 479 - y, 220));
    DrawTriangle(p, 0, 480, 0, 200, 300, 480, static_cast<uint8_t>(kLand + 20));
    DrawTriangle(p, 640, 480, 640, 240, 380, 480, static_cast<uint8_t>(kLand + 30));
    Label(p, 12);
    return p;
}

// Cut 13: a starry sky; three figures spread out.
BmpPicture Cut13Stars() {
    BmpPicture p = Picture(640, 480, kStars);
    Sky(p, 0, 480);
    Dots(p, 0, 480, 131, 300);
    DrawEllipse(p, 320, 240, 200, 40, static_cast<uint8_t>(kGlow + 6));
    Label(p, 13);
    return p;
}

// Cut 14: a village by day, then by night.
BmpPicture Cut14Village(const Look& look, bool night) {
    BmpPicture p = Picture(640, 480, look);
    SkyAndHills(p, 340, 4, 80, 0);
    if (night) Dots(p, 0, 300, 141, 400);
    for (int k = 0; k < 5; ++k) {
        const int x = 40 + k * 122, y = 250 + (k % 2) * 20;
        DrawFillRect(p, x, y, 90, 100, static_cast<uint8_t>(kCloth + 18));
        DrawTriangle(p, x - 12, y, x + 102, y, x + 45, y - 50, static_cast<uint8_t>(kTrim + 4));
        DrawFillRect(p, x + 30, y + 30, 28, 24, static_cast<uint8_t>(night ? kGlow + 30 : kCloth + 4));
    }
    Label(p, 14);
    return p;
}

// Cut 15: the closing picture, twice the screen's height: it slides down
// from 480 above the screen, so its upper half is what the cut ends on.
BmpPicture Cut15Finale() {
    BmpPicture p = Picture(640, 960, kFinale);
    Sky(p, 0, 960);
    Dots(p, 0, 400, 151, 250);
    for (int r = 120; r > 0; r -= 8) DrawEllipse(p, 320, 230, r, r, static_cast<uint8_t>(kGlow + 31 - r / 8));
    DrawText5x7(p, 320 - (3 * 6 * 10 - 10) / 2, 196, "SQ2", static_cast<uint8_t>(kCloth + 4), 10);
    for (int k = 0; k < 8; ++k)
        DrawEllipse(p, 40 + k * 80, 560 + 120 * std::sin(k * 1.3), 90, 30, static_cast<uint8_t>(kLand + 4 * k));
    Label(p, 15);
    return p;
}

struct OpeningFile {
    const char* name;
    BmpPicture (*make)();
};

BmpPicture Cut3Blue() { return FigurePicture(200, 440, kForest, 0.25, false); }
BmpPicture Cut3Red() { return FigurePicture(200, 440, kRose, 0.9, true); }
BmpPicture Cut8Sky() { return CloudSky(kTeal, 8, 8); }
BmpPicture Cut8Blended() { return FigurePicture(300, 380, kTeal, 0.5, false); }
BmpPicture Cut8Keyed() { return FigurePicture(260, 540, kTeal, 0.15, true); }
BmpPicture Cut9Blended() { return FigurePicture(280, 400, kRuins, 0.6, false); }
BmpPicture Cut9Keyed() { return FigurePicture(300, 560, kRuins, 0.2, true); }
BmpPicture Cut10Left() { return FigurePicture(320, 420, kField, 1.1, true); }
BmpPicture Cut10Right() { return FigurePicture(300, 400, kField, 0.4, false); }
BmpPicture Cut11Third() { return FigurePicture(260, 300, kHeroes, 1.3, false); }
BmpPicture Cut11Second() { return FigurePicture(240, 380, kHeroes, 0.7, true); }
BmpPicture Cut11First() { return FigurePicture(220, 360, kHeroes, 0.3, false); }
BmpPicture Cut12Left() { return FigurePicture(260, 400, kCliff, 0.5, true); }
BmpPicture Cut12Right() { return FigurePicture(260, 420, kCliff, 0.9, false); }
BmpPicture Cut13Front() { return FigurePicture(220, 300, kStars, 0.2, false); }
BmpPicture Cut13Middle() { return FigurePicture(200, 280, kStars, 0.8, true); }
BmpPicture Cut13Back() { return FigurePicture(180, 260, kStars, 1.2, false); }
BmpPicture Cut14Day() { return Cut14Village(kDay, false); }
BmpPicture Cut14Night() { return Cut14Village(kNightVillage, true); }
BmpPicture Sparkle1() { return Star(112, kFinale); }
BmpPicture Sparkle2() { return Star(88, kFinale); }
BmpPicture Sparkle3() { return Star(64, kFinale); }

const OpeningFile kOpeningFiles[] = {
    {"c1_bg0.bmp", Cut1Background},  {"title_bb.bmp", TitleLayer},    {"c2_bg0.bmp", Cut2Bushes},
    {"c2_bg1.bmp", Cut2Hills},       {"c2_bg2.bmp", Cut2Sky},         {"c3_bg1.bmp", Cut3Forest},
    {"c3_chr0.bmp", Cut3Blue},       {"c3_chr1.bmp", Cut3Red},        {"c4_bg0.bmp", Cut4Sky},
    {"c4_chr0.bmp", Cut4Glow},       {"c5_bg0.bmp", Cut5Dunes},       {"c6_bg0.bmp", Cut6Castle},
    {"c7_bg0.bmp", Cut7Meadow},      {"c7_bg1.bmp", Cut7Tree},        {"c8_bg0.bmp", Cut8Sky},
    {"c8_chr0.bmp", Cut8Blended},    {"c8_chr1.bmp", Cut8Keyed},      {"c9_bg0.bmp", Cut9Ruins},
    {"c9_chr0.bmp", Cut9Blended},    {"c9_chr1.bmp", Cut9Keyed},      {"c10_bg0.bmp", Cut10Field},
    {"c10_chr0.bmp", Cut10Left},     {"c10_chr1.bmp", Cut10Right},    {"c11_chr0.bmp", Cut11Third},
    {"c11_chr1.bmp", Cut11Second},   {"c11_chr2.bmp", Cut11First},    {"c12_bg0.bmp", Cut12Cliff},
    {"c12_chr0.bmp", Cut12Left},     {"c12_chr1.bmp", Cut12Right},    {"c13_bg0.bmp", Cut13Stars},
    {"c13_chr0.bmp", Cut13Front},    {"c13_chr1.bmp", Cut13Middle},   {"c13_chr2.bmp", Cut13Back},
    {"c14_bg0.bmp", Cut14Day},       {"c14_bg1.bmp", Cut14Night},     {"c15_bg0.bmp", Cut15Finale},
    {"c15_sp01.bmp", Sparkle1},      {"c15_sp02.bmp", Sparkle2},      {"c15_sp03.bmp", Sparkle3},
};

constexpr int kFigureFrames4 = 6, kWalkerFrames = 10;

// The narration page before the opening: the game draws its two lines into
// it (index 0, a warm white) over index 250 (black); 384 x 32 holds both
// lines' fields side by side.
BmpPicture NarrationPage() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[0] = {255, 240, 210};
    return BmpMakePicture(384, 32, pal);
}

}  // namespace

std::vector<PacWriterEntry> SampleOpeningNarrationEntries() { return {{"nare01.bmp", BmpBuild(NarrationPage()), true}}; }

std::vector<PacWriterEntry> SampleOpeningVisualEntries() {
    std::vector<PacWriterEntry> out;
    for (const OpeningFile& f : kOpeningFiles) out.push_back({f.name, BmpBuild(f.make()), true});
    for (int k = 0; k < kFigureFrames4; ++k)
        out.push_back({"c4_chr" + std::to_string(k + 1) + ".bmp", BmpBuild(Cut4Figure(k)), true});
    for (int k = 0; k < kWalkerFrames; ++k)
        out.push_back({"c5_chr" + std::to_string(k) + ".bmp", BmpBuild(Cut5Walker(k)), true});
    return out;
}
