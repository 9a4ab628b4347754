// The items' effect animations of the sample data set and the sounds their
// lists name. Each "itm%03d.msa" that a full item list loads (the herb's
// "itm000.msa" is the camp's) shows sparkles rising in the item's colour
// over a ring on the ground, in 48x64 cells whose hot spot is at the feet of
// the member (or the enemy) it lands on: sequence 0 rises over six cells,
// sequence 1 flashes over three; both play once and end, so that a list
// waiting for its sprite goes on. The sounds are short tones: the enemy
// item's hiss ("WAV\507.wav"), the alarm's ring ("WAV\522.wav"), the
// hammer's knock ("WAV\139.wav") and the charge of the crafted items
// ("WAV\065.wav").
//
// The two crafted items used on all enemies play animations of character 9,
// in 64x64 cells: "c_t09030.msa", a winged figure (0 landing, held; 1
// striking; 2 its aura; 3 the burst over an enemy, hot spot at its middle;
// 4 flying) and "c_t09040.msa", a rising seal and its strikes (0 the seal
// rising, played once and waited for; 1 the strike, a small comet; 2 the
// seal's glow). The sounds these impacts name are short tones too.
#include <cmath>
#include <cstdio>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/wave_writer.h"

namespace {

struct ItemAnime {
    int number;
    BmpRgb colour;
};

// By the items whose lists load them: 10 items 1 and 3, 20 items 2, 41 and
// 45, 40 items 4, 43 and 47, 50 items 5, 42 and 46, 60 item 6, 70 items 7-16
// and 44, 80 item 19, 90 items 20 and 52.
const ItemAnime kAnimes[] = {
    {10, {96, 232, 128}}, {20, {64, 255, 160}}, {40, {255, 200, 64}}, {50, {96, 160, 255}},
    {60, {255, 240, 160}}, {70, {128, 240, 240}}, {80, {176, 64, 208}}, {90, {232, 232, 96}},
};

constexpr int kW = 48, kH = 64, kCells = 6;

void AddAnime(std::vector<PacWriterEntry>& out, const ItemAnime& a) {
    enum : uint8_t { kRing = 1, kSpark = 2, kCore = 3 };
    std::vector<BmpRgb> pal(4, BmpRgb{0, 0, 0});
    pal[kRing] = DrawMix(a.colour, {0, 0, 0}, 0.35);
    pal[kSpark] = a.colour;
    pal[kCore] = DrawMix(a.colour, {255, 255, 255}, 0.7);
    BmpPicture p = BmpMakePicture(kW * kCells, kH, pal);
    MsaWriterFile file;
    for (int k = 0; k < kCells; ++k) {
        const int x = kW * k;
        const double r = 8 + 2.5 * k;
        DrawEllipse(p, x + 23.5, kH - 8, r, r / 3, kRing);
        DrawEllipse(p, x + 23.5, kH - 8, r - 2, r / 3 - 1, 0);
        // Sparkles rising further each cell.
        for (int j = 0; j < 4; ++j) {
            const double angle = kSamplePi * 2 * j / 4 + 0.5 * k;
            const int sx = x + 24 + static_cast<int>(12 * std::cos(angle));
            const int sy = kH - 14 - 7 * k - static_cast<int>(4 * std::sin(angle));
            DrawFillRect(p, sx, sy - 2, 1, 5, kSpark);
            DrawFillRect(p, sx - 2, sy, 5, 1, kSpark);
            DrawPut(p, sx, sy, kCore);
        }
        file.groups.push_back({MsaCell(x, 0, kW, kH, kW / 2, kH - 4)});
    }
    std::vector<MsaWriterCommand> rise, flash;
    for (int k = 0; k < kCells; ++k) rise.push_back(MsaShow(static_cast<uint16_t>(k), 3));
    for (int k = kCells - 3; k < kCells; ++k) flash.push_back(MsaShow(static_cast<uint16_t>(k), 2));
    file.sequences = {rise, flash};
    char name[16];
    std::snprintf(name, sizeof name, "itm%03d", a.number);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", p, file);
}

// ---- Character 9's two animations ----------------------------------------------------------------

constexpr int kCell = 64;
// 0 transparent, 1 outline, 2 body, 3 wing, 4 light, 5 core.
enum : uint8_t { kOutline = 1, kBody, kWing, kLight, kCore };

std::vector<BmpRgb> FigurePalette(BmpRgb body, BmpRgb light) {
    std::vector<BmpRgb> pal(6, BmpRgb{0, 0, 0});
    pal[kOutline] = {24, 16, 32};
    pal[kBody] = body;
    pal[kWing] = DrawMix(body, {255, 255, 255}, 0.5);
    pal[kLight] = light;
    pal[kCore] = {255, 255, 255};
    return pal;
}

// The winged figure standing at the foot of cell `cell`, wings raised by
// `lift` pixels, arms reaching forward (to the left) by `reach`.
void Figure(BmpPicture& p, int cell, int lift, int reach) {
    const int x = cell * kCell + kCell / 2, foot = kCell - 4;
    DrawTriangle(p, x, foot - 30, x + 22, foot - 42 - lift, x + 18, foot - 20 + lift / 2, kWing);
    DrawTriangle(p, x, foot - 30, x - 20, foot - 44 - lift, x - 16, foot - 22 + lift / 2, kWing);
    DrawEllipse(p, x, foot - 16, 7, 16, kOutline);
    DrawEllipse(p, x, foot - 16, 6, 15, kBody);
    DrawEllipse(p, x, foot - 36, 6, 6, kBody);
    DrawLine(p, x - 4, foot - 24, x - 10 - reach, foot - 26, kBody, 2);
}

// A star of `points` rays of length r around the middle of cell `cell`.
void Star(BmpPicture& p, int cell, double r, int points, uint8_t ray) {
    const double cx = cell * kCell + kCell / 2.0, cy = kCell / 2.0;
    for (int k = 0; k < points; ++k) {
        const double a = kSamplePi * 2 * k / points;
        DrawLine(p, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + r * std::cos(a)),
                 static_cast<int>(cy + r * std::sin(a)), ray, 2);
    }
    DrawEllipse(p, cx, cy, r / 3, r / 3, kCore);
}

// A ring of radius r around the middle of cell `cell`.
void Ring(BmpPicture& p, int cell, double r, uint8_t colour) {
    const double cx = cell * kCell + kCell / 2.0, cy = kCell / 2.0;
    DrawEllipse(p, cx, cy, r, r, colour);
    DrawEllipse(p, cx, cy, r - 3, r - 3, 0);
}

MsaWriterCell Foot(int cell) { return MsaCell(cell * kCell, 0, kCell, kCell, kCell / 2, kCell - 4); }
MsaWriterCell Middle(int cell) { return MsaCell(cell * kCell, 0, kCell, kCell, kCell / 2, kCell / 2); }

std::vector<MsaWriterCommand> Shows(std::initializer_list<std::pair<int, int>> shows) {
    std::vector<MsaWriterCommand> seq;
    for (const auto& [group, frames] : shows) seq.push_back(MsaShow(static_cast<uint16_t>(group), static_cast<uint16_t>(frames)));
    return seq;
}

// "c_t09030.msa": cells 0-2 the figure (wings up, wings down, striking),
// 3-4 its aura, 5-7 the burst.
void AddFlyingFigure(std::vector<PacWriterEntry>& out) {
    BmpPicture p = BmpMakePicture(kCell * 8, kCell, FigurePalette({216, 96, 64}, {255, 208, 96}));
    Figure(p, 0, 8, 0);
    Figure(p, 1, -4, 0);
    Figure(p, 2, 2, 10);
    Ring(p, 3, 28, kLight);
    Ring(p, 4, 22, kWing);
    for (int k = 0; k < 3; ++k) Star(p, 5 + k, 10 + 9 * k, 8, kLight);
    MsaWriterFile file;
    for (int c = 0; c < 8; ++c) file.groups.push_back({c < 3 ? Foot(c) : Middle(c)});
    file.sequences = {Shows({{0, 3}, {1, 3}, {2, 4}}), Shows({{2, 3}, {1, 3}}), Shows({{3, 3}, {4, 3}}),
                      Shows({{5, 2}, {6, 2}, {7, 3}}), Shows({{0, 2}, {1, 2}})};
    AddEntries(out, "c_t09030.msa", "c_t09030.bmp", p, file);
}

// "c_t09040.msa": cells 0-2 the seal rising, 3-4 the strike, 5-6 the glow.
void AddSealAndStrikes(std::vector<PacWriterEntry>& out) {
    BmpPicture p = BmpMakePicture(kCell * 7, kCell, FigurePalette({112, 64, 200}, {200, 160, 255}));
    for (int k = 0; k < 3; ++k) {
        Ring(p, k, 12 + 8 * k, kBody);
        Star(p, k, 6 + 6 * k, 6, kLight);
    }
    Star(p, 3, 8, 4, kLight);
    Star(p, 4, 11, 8, kWing);
    Ring(p, 5, 30, kLight);
    Ring(p, 6, 26, kBody);
    MsaWriterFile file;
    for (int c = 0; c < 7; ++c) file.groups.push_back({Middle(c)});
    file.sequences = {Shows({{0, 3}, {1, 3}, {2, 4}}), Shows({{3, 2}, {4, 2}}), Shows({{5, 3}, {6, 3}})};
    AddEntries(out, "c_t09040.msa", "c_t09040.bmp", p, file);
}

}  // namespace

std::vector<PacWriterEntry> SampleItemEffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const ItemAnime& a : kAnimes) AddAnime(out, a);
    AddFlyingFigure(out);
    AddSealAndStrikes(out);
    return out;
}

std::vector<SampleFile> SampleItemSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    const struct {
        const char* path;
        uint32_t hz, ms;
    } tones[] = {
        {"WAV/507.wav", 330, 150}, {"WAV/522.wav", 1760, 260}, {"WAV/139.wav", 180, 90}, {"WAV/065.wav", 520, 140},
        // The flying figure and the seal.
        {"WAV/080.wav", 660, 300},     {"WAV/071.wav", 440, 120},  {"WAV/017.wav", 587, 120}, {"WAV/504.wav", 196, 320},
        // "WAV\106.wav" is the techniques' (technique_effects.cpp).
        {"WAV/079.wav", 523, 260}, {"WAV/102.wav", 1047, 400}, {"WAV/waza_61.wav", 349, 300},
    };
    std::vector<SampleFile> out;
    for (const auto& t : tones) out.push_back({t.path, WaveBuild(effect, WaveTone(effect, t.hz, t.ms))});
    return out;
}
