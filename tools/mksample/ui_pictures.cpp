// The UI pictures of the sample data set: the nine pictures UiLoad reads,
// the gauge picture "gage.bmp", the icon sheet "buki00.bmp", the skip prompt
// "pressskp.bmp" and the faces (portraits "fa_c%02d%c.bmp", small faces
// "fa_d%02d%01d.bmp"): generated frames, gradients and simple drawings.
#include <cmath>
#include <cstdio>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"

namespace {

BmpPicture UiPicture(int w, int h, std::vector<BmpRgb> palette) { return BmpMakePicture(w, h, std::move(palette)); }





// "win.bmp": eight 8x8 border pieces on a 24x24 sheet; a dark outer line, a
// bright gold line and a darker gold line, corners cut round.
BmpPicture UiWindowFrame() {
    BmpPicture p = UiPicture(24, 24, {{0, 0, 0}, {248, 224, 136}, {168, 128, 48}, {24, 16, 8}});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const int pc = x / 8, pr = y / 8, lx = x % 8, ly = y % 8;
            const int dx = pc == 0 ? lx : pc == 2 ? 7 - lx : 99;
            const int dy = pr == 0 ? ly : pr == 2 ? 7 - ly : 99;
            if (pc == 1 && pr == 1) continue;
            if (dx + dy < 2) continue;  // the round cut of a corner
            const int d = dx < dy ? dx : dy;
            DrawPut(p, x, y, d == 0 ? 3 : d == 1 ? 1 : d == 2 ? 2 : 0);
        }
    return p;
}

// "back_00b.bmp": the 640x480 window texture, a deep blue vertical gradient
// with a faint diagonal weave.
BmpPicture UiWindowTexture() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 0; i < 64; ++i) pal[1 + i] = DrawMix({16, 24, 88}, {4, 8, 40}, i / 63.0);
    BmpPicture p = UiPicture(640, 480, pal);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int shade = y * 56 / 480 + (((x + y) / 6 + (x - y + 960) / 6) % 2) * 4;
            DrawPut(p, x, y, static_cast<uint8_t>(1 + (shade > 63 ? 63 : shade)));
        }
    return p;
}

// The wave layers: 640x320, each a soft wave pattern in one channel (index 0
// where the wave is low, so that channel adds nothing there).
BmpPicture UiWaveLayer(int channel) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 1; i < 32; ++i) {
        const uint8_t v = static_cast<uint8_t>(i * 2);
        pal[i] = channel == 0 ? BmpRgb{v, 0, 0} : channel == 1 ? BmpRgb{0, v, 0} : BmpRgb{0, 0, v};
    }
    BmpPicture p = UiPicture(640, 320, pal);
    const double k = 2 * kSamplePi;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 640; ++x) {
            double s = channel == 0   ? std::sin(k * x / 64 + k * y / 97)
                       : channel == 1 ? std::sin(k * (x - y) / 80) * std::cos(k * y / 53)
                                      : std::sin(k * y / 32 + std::sin(k * x / 128));
            int v = static_cast<int>((s + 0.3) * 24);
            DrawPut(p, x, y, static_cast<uint8_t>(v <= 0 ? 0 : v > 31 ? 31 : v));
        }
    return p;
}

// "scrbar.bmp": 48x64, the highlighted pieces in x 0-23, the normal ones in
// x 24-47: arrows (rows 0-15 up, 16-31 down), the track's ends and fillers
// (rows 32-34, 45-47) and the thumb's ends and filler (48-50, 62-63).
BmpPicture UiScrollBar() {
    BmpPicture p = UiPicture(48, 64, {{0, 0, 0}, {248, 240, 160}, {200, 160, 72}, {96, 112, 168}, {48, 56, 104},
                                      {152, 176, 232}});
    for (int col = 0; col < 2; ++col) {
        const int x0 = col * 24;
        const uint8_t arrow = col == 0 ? 1 : 5, edge = col == 0 ? 2 : 4, thumb = col == 0 ? 1 : 3;
        for (int r = 0; r < 12; ++r) {
            const int half = r * 10 / 12;
            DrawFillRect(p, x0 + 12 - half, 2 + r, 2 * half + 1, 1, arrow);        // up: point at the top
            DrawFillRect(p, x0 + 12 - half, 16 + 13 - r, 2 * half + 1, 1, arrow);  // down: point at the bottom
        }
        DrawFillRect(p, x0 + 6, 32, 12, 1, edge);
        DrawFillRect(p, x0 + 5, 33, 14, 1, edge);
        DrawFillRect(p, x0 + 5, 34, 1, 1, edge);
        DrawFillRect(p, x0 + 18, 34, 1, 1, edge);
        DrawFillRect(p, x0 + 5, 45, 1, 1, edge);
        DrawFillRect(p, x0 + 18, 45, 1, 1, edge);
        DrawFillRect(p, x0 + 5, 46, 14, 1, edge);
        DrawFillRect(p, x0 + 6, 47, 12, 1, edge);
        DrawFillRect(p, x0 + 8, 48, 8, 1, thumb);
        DrawFillRect(p, x0 + 7, 49, 10, 1, thumb);
        DrawFillRect(p, x0 + 7, 50, 10, 1, thumb);
        DrawFillRect(p, x0 + 7, 62, 10, 1, thumb);
        DrawFillRect(p, x0 + 8, 63, 8, 1, thumb);
    }
    return p;
}

// "facegg1.bmp" / "facegg2.bmp": the 152x72 party panel background, a
// rounded card with a light rim over a vertical gradient.
BmpPicture UiPanelBack(BmpRgb top, BmpRgb bottom) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[1] = {232, 216, 160};
    pal[2] = {24, 16, 8};
    for (int i = 0; i < 32; ++i) pal[16 + i] = DrawMix(top, bottom, i / 31.0);
    BmpPicture p = UiPicture(152, 72, pal);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 152; ++x) {
            const int dx = x < 6 ? 6 - x : x > 145 ? x - 145 : 0, dy = y < 6 ? 6 - y : y > 65 ? y - 65 : 0;
            const int d2 = dx * dx + dy * dy;
            if (d2 > 36) continue;
            const bool rim = d2 > 20 || (dx == 0 && (x == 0 || x == 151)) || (dy == 0 && (y == 0 || y == 71));
            const bool outline = d2 > 30 || x == 0 || x == 151 || y == 0 || y == 71;
            DrawPut(p, x, y, outline ? 2 : rim ? 1 : static_cast<uint8_t>(16 + y * 31 / 71));
        }
    return p;
}

// "botan.bmp": the wait mark, two 16x20 frames of a downward triangle, the
// second two pixels lower and brighter.
BmpPicture UiWaitMark() {
    BmpPicture p = UiPicture(32, 20, {{0, 0, 0}, {248, 216, 64}, {255, 255, 200}, {64, 40, 0}});
    for (int f = 0; f < 2; ++f)
        for (int r = 0; r < 8; ++r) {
            const int half = 7 - r, y = 5 + r + 2 * f;
            DrawFillRect(p, 16 * f + 8 - half - 1, y, 2 * half + 2, 1, 3);
            if (half > 0) DrawFillRect(p, 16 * f + 8 - half, y, 2 * half, 1, static_cast<uint8_t>(1 + f));
        }
    return p;
}

// "gage.bmp": digits, slash, point, percent sign, the HP/MP/SP labels, the
// bar frames and the colour table of the gauge panels (MP bar 48-60, SP bar
// 64-76, the low-HP blink 80-95, HP shades 144-207, HP colour by fill
// 208-223; the HP frame of slot n is drawn in entry 12 + n, which the gauges
// rewrite with the HP colour).
BmpPicture UiGauge() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[1] = {248, 248, 248};
    pal[2] = {120, 136, 200};
    pal[3] = {120, 200, 136};
    pal[4] = {24, 24, 32};
    for (int n = 0; n < 4; ++n) pal[12 + n] = {64, 232, 64};
    const BmpRgb mp[4] = {{96, 160, 255}, {64, 120, 232}, {40, 80, 200}, {24, 48, 136}};
    const BmpRgb sp[4] = {{120, 255, 160}, {72, 216, 112}, {40, 168, 72}, {24, 112, 48}};
    // Rows r, r+1, r+2, r+5 of a bar use +8, +4, +0, +12 (r+3, r+4 repeat).
    const int rowEntry[4] = {0, 4, 8, 12};
    const int rowOrder[4] = {2, 1, 0, 3};  // brightness: centre row brightest
    for (int i = 0; i < 4; ++i) {
        pal[48 + rowEntry[i]] = mp[rowOrder[i]];
        pal[64 + rowEntry[i]] = sp[rowOrder[i]];
    }
    for (int i = 0; i < 16; ++i) {
        const double t = (1 - std::cos(i * 2 * kSamplePi / 16)) / 2;
        pal[80 + i] = DrawMix({96, 0, 0}, {255, 64, 48}, t);
        const BmpRgb full = DrawMix({72, 232, 88}, {255, 48, 32}, i / 15.0);  // k 0 full .. 15 nearly empty
        pal[208 + i] = full;
        pal[144 + i] = DrawMix(full, {255, 255, 255}, 0.45);
        pal[160 + i] = DrawMix(full, {255, 255, 255}, 0.2);
        pal[176 + i] = full;
        pal[192 + i] = DrawMix(full, {0, 0, 0}, 0.45);
    }
    BmpPicture p = UiPicture(128, 80, pal);
    // Glyphs stay in the top rows of their cells: a panel draws the numbers
    // from its row 2 and the labels from row 0 over the bars, which start at
    // row 9, so digits are 7 rows tall and labels 8 rows with their outline
    // in the ninth. Seven-segment digits in 6x10 cells: a b c d e f g.
    const char* kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    for (int d = 0; d < 10; ++d) {
        const int x = 8 * d;
        for (const char* s = kSegments[d]; *s; ++s) switch (*s) {
                case 'a': DrawFillRect(p, x + 1, 0, 3, 1, 1); break;
                case 'b': DrawFillRect(p, x + 4, 1, 1, 2, 1); break;
                case 'c': DrawFillRect(p, x + 4, 4, 1, 2, 1); break;
                case 'd': DrawFillRect(p, x + 1, 6, 3, 1, 1); break;
                case 'e': DrawFillRect(p, x + 0, 4, 1, 2, 1); break;
                case 'f': DrawFillRect(p, x + 0, 1, 1, 2, 1); break;
                case 'g': DrawFillRect(p, x + 1, 3, 3, 1, 1); break;
            }
    }
    DrawGlyph(p, 80, 0, {"    #", "   # ", "   # ", "  #  ", " #   ", " #   ", "#    "}, 1);
    DrawFillRect(p, 97, 5, 2, 2, 1);
    DrawGlyph(p, 104, 0, {"##    #", "##   # ", "    #  ", "   #   ", "  #    ", " #   ##", "#    ##"}, 1);
    // The labels: letters of 4 or 5 by 8 cells, each cell 2x1 pixels, with a
    // dark outline.
    const std::vector<const char*> kH = {"#  #", "#  #", "#  #", "####", "#  #", "#  #", "#  #", "#  #"};
    const std::vector<const char*> kM = {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #", "#   #"};
    const std::vector<const char*> kS = {" ###", "#   ", "#   ", " ## ", "   #", "   #", "   #", "### "};
    const std::vector<const char*> kP = {"### ", "#  #", "#  #", "#  #", "### ", "#   ", "#   ", "#   "};
    const std::vector<const char*>* first[3] = {&kH, &kM, &kS};
    for (int g = 0; g < 3; ++g) {
        DrawGlyph(p, 24 * g + (g == 1 ? 0 : 1), 16, *first[g], 1, 2, 1);
        DrawGlyph(p, 24 * g + 11, 16, kP, 1, 2, 1);
        DrawOutline(p, 24 * g, 16, 21, 9, 4);
    }
    // Bar frames: 83x7 outlines, MP in entry 2, SP in entry 3, HP in 12 + n.
    auto frame = [&](int y, uint8_t index) {
        DrawFillRect(p, 2, y, 81, 1, index);
        DrawFillRect(p, 0, y + 6, 81, 1, index);
        for (int r = 1; r < 6; ++r) {
            DrawPut(p, 2 - (r + 1) / 3, y + r, index);
            DrawPut(p, 82 - (r + 1) / 3, y + r, index);
        }
    };
    frame(32, 2);
    frame(40, 3);
    for (int n = 0; n < 4; ++n) frame(48 + 8 * n, static_cast<uint8_t>(12 + n));
    return p;
}

// "buki00.bmp": 440x80, weapons in the row at y 0 (a blade), armours at y 40
// (a shield), one hue per 40x40 cell.
BmpPicture UiIcons() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[1] = {40, 32, 24};
    for (int c = 0; c < 11; ++c) {
        const double a = c * 2 * kSamplePi / 11;
        pal[16 + c] = {static_cast<uint8_t>(150 + 100 * std::cos(a)), static_cast<uint8_t>(150 + 100 * std::cos(a + 2.1)),
                       static_cast<uint8_t>(150 + 100 * std::cos(a + 4.2))};
    }
    BmpPicture p = UiPicture(440, 80, pal);
    for (int c = 0; c < 11; ++c) {
        const uint8_t hue = static_cast<uint8_t>(16 + c);
        for (int i = 6; i < 34; ++i) {
            DrawFillRect(p, 40 * c + i - 1, 40 - i - 1, 4, 4, 1);
            DrawFillRect(p, 40 * c + i, 40 - i, 2, 2, hue);
        }
        for (int y = 6; y < 34; ++y) {
            const int half = y < 20 ? 13 : 13 - (y - 20);
            DrawFillRect(p, 40 * c + 20 - half - 1, 40 + y, 2 * half + 2, 1, 1);
            DrawFillRect(p, 40 * c + 20 - half + 1, 40 + y, 2 * half - 2, 1, hue);
        }
    }
    return p;
}

// A face drawn in a w x h picture with a transparent ground: shoulders, a
// head, hair in the character's own hue, eyes and a mouth (expression 1
// smiles). Recognisable, not pretty.
BmpPicture UiFace(int w, int h, int character, int expression) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    const double a = character * 2 * kSamplePi / 12;
    pal[1] = {248, 208, 176};  // skin
    pal[2] = {static_cast<uint8_t>(128 + 100 * std::cos(a)), static_cast<uint8_t>(110 + 90 * std::cos(a + 2.1)),
              static_cast<uint8_t>(110 + 90 * std::cos(a + 4.2))};  // hair
    pal[3] = {32, 24, 40};                                        // eyes, outline
    pal[4] = {200, 64, 72};                                       // mouth
    pal[5] = DrawMix(pal[2], {40, 40, 96}, 0.6);                    // clothes
    BmpPicture p = UiPicture(w, h, pal);
    const double cx = w / 2.0, cy = h * 0.42, rx = w * 0.3, ry = h * 0.3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double ex = (x - cx) / rx, ey = (y - cy) / ry;
            const double sx = (x - cx) / (w * 0.48), sy = (y - h) / (h * 0.28);
            if (sx * sx + sy * sy < 1) DrawPut(p, x, y, 5);
            const double hx = (x - cx) / (rx * 1.15), hy = (y - cy + ry * 0.15) / (ry * 1.12);
            if (hx * hx + hy * hy < 1 && (y < cy - ry * 0.35 || std::fabs(x - cx) > rx * 0.85)) DrawPut(p, x, y, 2);
            else if (ex * ex + ey * ey < 1) DrawPut(p, x, y, 1);
        }
    const int eyeY = static_cast<int>(cy), eyeDx = static_cast<int>(rx * 0.42), eye = w / 24 + 1;
    DrawFillRect(p, static_cast<int>(cx) - eyeDx - eye / 2, eyeY - eye, eye, eye * 2, 3);
    DrawFillRect(p, static_cast<int>(cx) + eyeDx - eye / 2, eyeY - eye, eye, eye * 2, 3);
    const int mouthY = static_cast<int>(cy + ry * 0.5), mouthW = static_cast<int>(rx * 0.7);
    for (int i = -mouthW / 2; i <= mouthW / 2; ++i) {
        const int lift = expression == 1 ? (mouthW * mouthW / 4 - i * i) * 3 / (mouthW * mouthW / 4 + 1) : 0;
        DrawFillRect(p, static_cast<int>(cx) + i, mouthY + lift, 1, 2, 4);
    }
    return p;
}

// "pressskp.bmp": the skip prompt, "ESC SKIP" in light capitals on a dark
// plate; the field lets a wave show through its non-zero pixels.
BmpPicture UiSkipPrompt() {
    BmpPicture p = UiPicture(112, 24, {{0, 0, 0}, {232, 232, 248}, {40, 48, 96}, {120, 136, 216}});
    DrawFillRect(p, 1, 1, 110, 22, 2);
    DrawFillRect(p, 1, 1, 110, 1, 3);
    DrawFillRect(p, 1, 22, 110, 1, 3);
    DrawText5x7(p, 8, 8, "ESC SKIP", 1);
    return p;
}

}  // namespace

std::vector<PacWriterEntry> SampleUiEntries() {
    std::vector<PacWriterEntry> entries = {
        {"win.bmp", BmpBuild(UiWindowFrame()), false},
        {"back_00b.bmp", BmpBuild(UiWindowTexture()), true},
        {"gra_r2.bmp", BmpBuild(UiWaveLayer(0)), true},
        {"gra_g2.bmp", BmpBuild(UiWaveLayer(1)), true},
        {"gra_b2.bmp", BmpBuild(UiWaveLayer(2)), true},
        {"scrbar.bmp", BmpBuild(UiScrollBar()), false},
        {"facegg1.bmp", BmpBuild(UiPanelBack({56, 48, 120}, {16, 12, 40})), true},
        {"facegg2.bmp", BmpBuild(UiPanelBack({120, 48, 56}, {40, 12, 16})), true},
        {"botan.bmp", BmpBuild(UiWaitMark()), false},
        {"gage.bmp", BmpBuild(UiGauge()), true},
        {"buki00.bmp", BmpBuild(UiIcons()), true},
        {"pressskp.bmp", BmpBuild(UiSkipPrompt()), false},
    };
    char name[32];
    for (int c = 0; c < 12; ++c)
        for (int v = 0; v < 2; ++v) {
            // "fa_c%02d%01d.bmp" is at once the status face of variant v and
            // the portrait of expression v.
            std::snprintf(name, sizeof name, "fa_c%02d%01d.bmp", c, v);
            entries.push_back({name, BmpBuild(UiFace(144, 176, c, v)), true});
            std::snprintf(name, sizeof name, "fa_d%02d%01d.bmp", c, v);
            entries.push_back({name, BmpBuild(UiFace(52, 56, c, v)), true});
        }
    return entries;
}

