// The title's pictures of the sample data set: the maker logo "kdw1.bmp"
// (grpdata.pac) that the opening fades in and the field's narration lets rise
// over the darkening map, and the three title sprite animations of
// visual0.pac: "tit_s00.msa" (sequence 1 the title's turning star; its first
// picture is a spare the game blanks on loading), "suimen.msa" (sequences 0
// and 1 ripples, sequence 2 a sparkle that ends by itself) and "suimen2.msa"
// (sequence 0 the water surface). Their 23 cells fit the title's block of the
// graphic table (256 cells) with room to spare.
#include <cmath>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// A sequence showing the groups in turn, each for `frames` frames, for ever
// (loop) or once.
std::vector<MsaWriterCommand> Shows(int firstGroup, int groups, int frames, bool loop) {
    std::vector<MsaWriterCommand> seq;
    if (loop) seq.push_back(MsaLoopStart(0));
    for (int g = 0; g < groups; ++g)
        seq.push_back(MsaShow(static_cast<uint16_t>(firstGroup + g), static_cast<uint16_t>(frames)));
    if (loop) seq.push_back(MsaLoopEnd());
    return seq;
}

// The maker logo: a full-screen black picture with a golden ring, a
// four-pointed star inside it and the letters "KDW" beneath.
BmpPicture Logo() {
    std::vector<BmpRgb> pal(64, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 32, {80, 40, 8}, {255, 232, 150});  // 1-32 dark to light gold
    BmpPicture p = BmpMakePicture(640, 480, pal);
    constexpr double cx = 320, cy = 200;
    for (int y = 80; y < 320; ++y)
        for (int x = 200; x < 440; ++x) {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (r > 96 && r < 112) {
                // Lit from the upper left.
                const double light = 0.5 - 0.5 * ((x - cx) + (y - cy)) / (2 * r);
                DrawPut(p, x, y, static_cast<uint8_t>(1 + std::lround(light * 31)));
            }
        }
    for (int k = 0; k < 4; ++k) {
        const double a = k * kSamplePi / 2;
        const int tipX = static_cast<int>(cx + 80 * std::cos(a)), tipY = static_cast<int>(cy + 80 * std::sin(a));
        const int sideX = static_cast<int>(16 * std::cos(a + kSamplePi / 2));
        const int sideY = static_cast<int>(16 * std::sin(a + kSamplePi / 2));
        DrawTriangle(p, tipX, tipY, static_cast<int>(cx) + sideX, static_cast<int>(cy) + sideY,
                     static_cast<int>(cx) - sideX, static_cast<int>(cy) - sideY, static_cast<uint8_t>(18 + 4 * k));
    }
    DrawEllipse(p, cx, cy, 14, 14, 32);
    DrawText5x7(p, 320 - (3 * 6 * 8 - 8) / 2, 344, "KDW", 28, 8);
    DrawFillRect(p, 232, 412, 176, 4, 12);
    return p;
}

// The title sprite's sheet: a spare picture (blanked by the game) and eight
// frames of a turning four-pointed star, 48x48 each.
constexpr int kStarSize = 48, kStarFrames = 8;

BmpPicture TitleSpare() {
    BmpPicture p = BmpMakePicture(16, 16, {{0, 0, 0}, {255, 0, 255}});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) DrawPut(p, x, y, static_cast<uint8_t>((x + y) & 1));
    return p;
}

BmpPicture TitleStar() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 6, {40, 90, 200}, {230, 245, 255});
    BmpPicture p = BmpMakePicture(kStarFrames * kStarSize, kStarSize, pal);
    for (int f = 0; f < kStarFrames; ++f) {
        const int cx = f * kStarSize + kStarSize / 2, cy = kStarSize / 2;
        const double turn = f * kSamplePi / (2 * kStarFrames);
        for (int k = 0; k < 4; ++k) {
            const double a = turn + k * kSamplePi / 2;
            const int len = k % 2 ? 16 : 22;
            DrawTriangle(p, cx + static_cast<int>(len * std::cos(a)), cy + static_cast<int>(len * std::sin(a)),
                         cx + static_cast<int>(5 * std::cos(a + 1.2)), cy + static_cast<int>(5 * std::sin(a + 1.2)),
                         cx + static_cast<int>(5 * std::cos(a - 1.2)), cy + static_cast<int>(5 * std::sin(a - 1.2)),
                         static_cast<uint8_t>(2 + k % 3));
        }
        DrawEllipse(p, cx, cy, 4, 4, 6);
    }
    return p;
}

MsaWriterFile TitleStarFile() {
    MsaWriterFile file;
    file.images = {"tit_s00a.bmp", "tit_s00b.bmp"};
    file.groups.push_back({MsaCell(0, 0, 16, 16, 8, 8, 0)});
    for (int f = 0; f < kStarFrames; ++f)
        file.groups.push_back({MsaCell(f * kStarSize, 0, kStarSize, kStarSize, kStarSize / 2, kStarSize / 2, 1)});
    file.sequences.push_back(Shows(0, 1, 8, true));
    file.sequences.push_back(Shows(1, kStarFrames, 3, true));
    return file;
}

// "suimen.bmp": six sparkle frames of 32x32 (growing, then fading), and
// below them four ripple frames of 64x16.
constexpr int kSparkleFrames = 6, kRippleFrames = 4;

BmpPicture WaterSparkles() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 5, {90, 160, 230}, {255, 255, 255});
    BmpPicture p = BmpMakePicture(kRippleFrames * 64, 48, pal);
    const int reach[kSparkleFrames] = {3, 7, 12, 15, 10, 5};
    for (int f = 0; f < kSparkleFrames; ++f) {
        const int cx = f * 32 + 16, cy = 16, r = reach[f];
        DrawLine(p, cx - r, cy, cx + r, cy, 3);
        DrawLine(p, cx, cy - r, cx, cy + r, 3);
        DrawLine(p, cx - r / 2, cy - r / 2, cx + r / 2, cy + r / 2, 2);
        DrawLine(p, cx - r / 2, cy + r / 2, cx + r / 2, cy - r / 2, 2);
        DrawEllipse(p, cx, cy, 1 + r / 5.0, 1 + r / 5.0, 5);
    }
    for (int f = 0; f < kRippleFrames; ++f) {
        const double cx = f * 64 + 32, cy = 40, rx = 8 + 7 * f, ry = 2 + f;
        for (int a = 0; a < 180; ++a) {
            const double t = a * 2 * kSamplePi / 180;
            DrawPut(p, static_cast<int>(cx + rx * std::cos(t)), static_cast<int>(cy + ry * std::sin(t)),
                    static_cast<uint8_t>(4 - f));
        }
    }
    return p;
}

MsaWriterFile WaterSparklesFile() {
    MsaWriterFile file;
    file.images = {"suimen.bmp"};
    for (int f = 0; f < kSparkleFrames; ++f) file.groups.push_back({MsaCell(f * 32, 0, 32, 32, 16, 16)});
    for (int f = 0; f < kRippleFrames; ++f) file.groups.push_back({MsaCell(f * 64, 32, 64, 16, 32, 8)});
    file.sequences.push_back(Shows(kSparkleFrames, kRippleFrames, 6, true));
    file.sequences.push_back(Shows(kSparkleFrames, kRippleFrames, 10, true));
    file.sequences.push_back(Shows(0, kSparkleFrames, 3, false));
    return file;
}

// "suimen2.bmp": four frames of a 160x40 band of water, the waves moving on.
constexpr int kWaterW = 160, kWaterH = 40, kWaterFrames = 4;

BmpPicture WaterSurface() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    DrawRamp(pal, 1, 6, {20, 60, 120}, {170, 230, 255});
    BmpPicture p = BmpMakePicture(kWaterW, kWaterFrames * kWaterH, pal);
    for (int f = 0; f < kWaterFrames; ++f)
        for (int line = 0; line < 4; ++line) {
            const int base = f * kWaterH + 6 + line * 9;
            for (int x = 0; x < kWaterW; ++x) {
                const double phase = f * kSamplePi / 2 + line * 1.3;
                const int y = base + static_cast<int>(std::lround(2.5 * std::sin(x / 9.0 + phase)));
                DrawPut(p, x, y, static_cast<uint8_t>(2 + line));
                if (DrawNoise(x, y, f, 7) == 0) DrawPut(p, x, y - 1, 6);
            }
        }
    return p;
}

MsaWriterFile WaterSurfaceFile() {
    MsaWriterFile file;
    file.images = {"suimen2.bmp"};
    for (int f = 0; f < kWaterFrames; ++f)
        file.groups.push_back({MsaCell(0, f * kWaterH, kWaterW, kWaterH, kWaterW / 2, kWaterH / 2)});
    file.sequences.push_back(Shows(0, kWaterFrames, 5, true));
    return file;
}

}  // namespace

std::vector<PacWriterEntry> SampleTitleLogoEntries() { return {{"kdw1.bmp", BmpBuild(Logo()), true}}; }

std::vector<PacWriterEntry> SampleTitleVisualEntries() {
    return {
        {"tit_s00a.bmp", BmpBuild(TitleSpare()), true},
        {"tit_s00b.bmp", BmpBuild(TitleStar()), true},
        {"tit_s00.msa", MsaBuild(TitleStarFile()), false},
        {"suimen.bmp", BmpBuild(WaterSparkles()), true},
        {"suimen.msa", MsaBuild(WaterSparklesFile()), false},
        {"suimen2.bmp", BmpBuild(WaterSurface()), true},
        {"suimen2.msa", MsaBuild(WaterSurfaceFile()), false},
    };
}
