// The duo techniques of characters 6 and 7 in the sample data set: their
// battle figures, the animations "c_t06000.msa" and "c_t06010.msa" (character
// 6: the throw, the tree charge and the four tree pieces) and "c_t07000.msa",
// "c_t07010.msa" (character 7: thrown, flying with its afterimage, carrying
// the tree), in 96x80 cells whose hot spot is at the feet, and the sounds
// and voices only these scripts name ("WAV\075.wav", "WAV\081.wav",
// "WAV\waza_651.wav", "WAV\waza_652.wav", "WAV\waza_66.wav"); the other
// sounds they name are the sample's shared ones.
//
// The two partners' scripts of the tree charge keep in step only by equal
// frame counts: sequence 0 of "c_t06010.msa" and of "c_t07010.msa" last
// equally long, and so do their sequences 2.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"
#include "tools/wave_writer.h"

namespace {

constexpr int kW = 96, kH = 80;
constexpr int kHotX = kW / 2, kHotY = kH - 2;
constexpr double kHue6 = 0.08, kHue7 = 0.55;

// 0 transparent, 1 outline, 2 skin, 3 clothes, 4 trunk, 5 leaves, 6 light.
enum : uint8_t { kOutline = 1, kSkin, kClothes, kTrunk, kLeaves, kLight };

std::vector<BmpRgb> Palette(double hue) {
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[kOutline] = {16, 12, 24};
    pal[kSkin] = {248, 208, 176};
    pal[kClothes] = DrawHue(hue, 0.5);
    pal[kTrunk] = {112, 72, 32};
    pal[kLeaves] = {56, 152, 64};
    pal[kLight] = {255, 248, 200};
    return pal;
}

// A figure in cell `cell`, standing (rise 0) or lifted off the ground,
// leaning by `lean` pixels, arms raised when `arms`.
void Figure(BmpPicture& p, int cell, int rise, int lean, bool arms) {
    const int x = cell * kW + kHotX + lean, foot = kH - 3 - rise;
    DrawFillRect(p, x - 6, foot - 16, 4, 16, kClothes);
    DrawFillRect(p, x + 2, foot - 16, 4, 16, kClothes);
    DrawEllipse(p, x, foot - 26, 9, 12, kClothes);
    DrawEllipse(p, x, foot - 44, 7, 7, kSkin);
    if (arms) {
        DrawLine(p, x - 8, foot - 32, x - 14, foot - 50, kSkin, 2);
        DrawLine(p, x + 8, foot - 32, x + 14, foot - 50, kSkin, 2);
    }
}

// The figure flying head first to the left, with light streaming behind.
void Flying(BmpPicture& p, int cell, bool streaks) {
    const int cx = cell * kW + kHotX, cy = kH - 30;
    DrawEllipse(p, cx, cy, 16, 7, kClothes);
    DrawEllipse(p, cx - 20, cy - 2, 6, 6, kSkin);
    if (streaks)
        for (int y = cy - 6; y <= cy + 6; y += 6) DrawLine(p, cx + 18, y, cx + 40, y + 2, kLight);
}

// A piece of the tree in cell `cell`: the crown (0), the upper and lower
// trunk (1, 2) or the roots (3).
void TreePiece(BmpPicture& p, int cell, int piece) {
    const int cx = cell * kW + kHotX, cy = kH - 30;
    if (piece == 0) {
        DrawEllipse(p, cx, cy, 30, 22, kLeaves);
        DrawEllipse(p, cx - 10, cy - 8, 8, 6, kLight);
        return;
    }
    DrawLine(p, cx - 30, cy + 15, cx + 30, cy - 15, kTrunk, piece == 3 ? 5 : 9);
    if (piece == 3)
        for (int r = -2; r <= 2; ++r) DrawLine(p, cx, cy, cx + 8 * r, cy + 22, kTrunk, 2);
}

struct Animation {
    int character, index, cells;
    double hue;
    void (*draw)(BmpPicture&);
    std::vector<std::vector<MsaWriterCommand>> sequences;
};

// 60, character 6: 0 gathering, 1 the partner lifted, 2 the throw.
void DrawThrow6(BmpPicture& p) {
    Figure(p, 0, 0, 0, false);
    Figure(p, 1, 0, 2, true);
    Figure(p, 2, 0, -6, true);
    DrawLine(p, 2 * kW + 10, 30, 2 * kW + 34, 26, kLight);
}
// 61, character 6: 0 gathering, 1 lifting, 2 throwing the tree away, 3
// carrying; 4-7 the pieces of the tree.
void DrawCharge6(BmpPicture& p) {
    Figure(p, 0, 0, 0, false);
    Figure(p, 1, 0, 0, true);
    Figure(p, 2, 0, 6, true);
    Figure(p, 3, 0, -4, true);
    for (int piece = 0; piece < 4; ++piece) TreePiece(p, 4 + piece, piece);
}
// 60, character 7: 0 ready, 1 the leap, 2 curled in the thrower's hands, 3
// flying, 4 its afterimage.
void DrawThrown7(BmpPicture& p) {
    Figure(p, 0, 0, 0, false);
    Figure(p, 1, 8, 0, true);
    DrawEllipse(p, 2 * kW + kHotX, kH - 24, 12, 12, kClothes);
    Flying(p, 3, true);
    Flying(p, 4, false);
}
// 61, character 7: 0 ready, 1 catching the tree, 2 throwing it, 3 carrying.
void DrawCarry7(BmpPicture& p) {
    Figure(p, 0, 0, 0, false);
    Figure(p, 1, 0, 0, true);
    Figure(p, 2, 0, -6, true);
    Figure(p, 3, 0, 4, true);
}

// Sequences 0 (and 2) of the tree charge's two files last 20 (and 16)
// frames each.
std::vector<Animation> Animations() {
    return {
        {6, 0, 3, kHue6, DrawThrow6, {OnceThrough({{0, 10}}), OnceThrough({{1, 8}}), OnceThrough({{2, 10}})}},
        {6, 1, 8, kHue6, DrawCharge6,
         {OnceThrough({{0, 10}, {1, 10}}), OnceThrough({{1, 8}}), OnceThrough({{2, 8}, {0, 8}}), Looping({{3, 4}}), OnceThrough({{0, 4}}),
          Looping({{4, 4}}), Looping({{5, 4}}), Looping({{6, 4}}), Looping({{7, 4}})}},
        {7, 0, 5, kHue7, DrawThrown7,
         {OnceThrough({{0, 6}}), OnceThrough({{1, 6}}), OnceThrough({{2, 8}}), Looping({{3, 3}}), OnceThrough({{4, 3}})}},
        {7, 1, 4, kHue7, DrawCarry7, {OnceThrough({{0, 20}}), OnceThrough({{1, 8}}), OnceThrough({{2, 16}}), Looping({{3, 4}})}},
    };
}

}  // namespace

std::vector<PacWriterEntry> SampleTechnique67EffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const Animation& a : Animations()) {
        BmpPicture pic = BmpMakePicture(a.cells * kW, kH, Palette(a.hue));
        a.draw(pic);
        char name[16];
        std::snprintf(name, sizeof name, "c_t%02d%02d%01d", a.character, a.index, 0);
        AddCellStrip(out, name, pic, a.cells, kW, kH, kHotX, kHotY, kOutline, a.sequences);
    }
    SampleBattleFigure(out, 6, kHue6);
    SampleBattleFigure(out, 7, kHue7);
    return out;
}

std::vector<SampleFile> SampleTechnique67SoundFiles() {
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    struct Tone {
        const char* path;
        uint32_t hz, ms;
    };
    const Tone tones[] = {
        {"WAV/075.wav", 247, 200},      {"WAV/081.wav", 185, 320},      {"WAV/waza_651.wav", 659, 240},
        {"WAV/waza_652.wav", 784, 240}, {"WAV/waza_66.wav", 698, 260},
    };
    std::vector<SampleFile> out;
    for (const Tone& t : tones) out.push_back({t.path, WaveBuild(f, WaveTone(f, t.hz, t.ms))});
    return out;
}
