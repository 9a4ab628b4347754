// The technique animations of characters 9 and 11 of the sample data set,
// character 7's rock duo and wink with character 6's rock, the battle
// figures of characters 9 and 11, and the sounds these techniques name.
//
// Every file is six 96x80 cells whose hot spot is at the feet: cells 0 and 1
// the member gathering its power and striking (in its hue), cells 2-5 the
// technique's piece (a slash, a light, a missile, a rock or a heart). The
// sequences the actor scripts play once end on their last cell, so that a
// script waiting for them goes on:
//   "c_t09000.msa" the dragon-god slash: 0 the gathering, 1 the slash;
//   "c_t09010.msa" the sealed sword's light, "c_t09020.msa" the chosen one's
//     power: 0 the gathering, 1 the release, the rest the piece for their
//     impacts; "c_t11010.msa" the huge missile: 0 the gathering, 1 the
//     release, 2 the blast (once), 3 the missile falling;
//   "c_t11000.msa" the missile barrage: 0 the box opening, 1 held open, 2-7
//     the missile rising and falling, 8 its trail (each missile plays them);
//   "c_t07020.msa" and "c_t06020.msa" the two rocks: 0 the gathering, 2 the
//     last flourish (the same lengths in both files, so that the pair ends
//     together), 3 the run, 4 the leap, 5 the rock held, 6 a piece flying;
//   "c_t07030.msa" the wink: 0 the turn, 1 the wink, 2 the heart over an
//     enemy.
// The sounds are short sine tones.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"
#include "tools/wave_writer.h"

namespace {

constexpr int kW = 96, kH = 80, kCells = 6;
constexpr int kHotX = kW / 2, kHotY = kH - 2;
constexpr double kHue7 = 0.9, kHue6 = 0.08, kHue9 = 0.55, kHue11 = 0.3;

// 1 outline, 2 skin, 3 hair, 4 clothes, 5 piece, 6 piece light, 7 glint.
enum : uint8_t { kOutline = 1, kSkin, kHair, kClothes, kPiece, kPieceLight, kGlint };

// The piece each file draws in cells 2-5.
enum class Piece { Slash, Light, Missile, Rock, Heart };

std::vector<BmpRgb> Palette(double hue, BmpRgb piece) {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[kOutline] = {16, 12, 24};
    pal[kSkin] = {248, 208, 176};
    pal[kHair] = {88, 56, 32};
    pal[kClothes] = DrawHue(hue, 0.5);
    pal[kPiece] = piece;
    pal[kPieceLight] = DrawMix(piece, BmpRgb{255, 255, 255}, 0.5);
    pal[kGlint] = {255, 255, 255};
    return pal;
}

// The member in cell `cell`, its arm raised (`raised`) or thrust forward.
void Figure(BmpPicture& p, int cell, bool raised) {
    const int x = cell * kW + kHotX, foot = kH - 3;
    DrawFillRect(p, x - 6, foot - 16, 4, 16, kClothes);
    DrawFillRect(p, x + 2, foot - 16, 4, 16, kClothes);
    DrawEllipse(p, x, foot - 26, 9, 12, kClothes);
    DrawEllipse(p, x, foot - 44, 7, 7, kSkin);
    DrawEllipse(p, x + 1, foot - 48, 8, 4, kHair);
    if (raised) {
        DrawLine(p, x - 6, foot - 30, x - 12, foot - 56, kSkin, 3);
    } else {
        DrawLine(p, x - 6, foot - 30, x - 30, foot - 32, kSkin, 3);
    }
}

void DrawPiece(BmpPicture& p, int cell, Piece piece, int step) {
    const int cx = cell * kW + kHotX, cy = kH / 2;
    switch (piece) {
        case Piece::Slash:
            DrawLine(p, cx - 30 + 6 * step, 12, cx + 20 - 6 * step, kH - 12, kPieceLight, 4);
            DrawLine(p, cx - 28 + 6 * step, 14, cx + 18 - 6 * step, kH - 14, kGlint, 1);
            break;
        case Piece::Light:
            for (int r = 34 - 4 * step; r > 4; r -= 10) {
                DrawEllipse(p, cx, cy, r, r / 2 + 3, kPieceLight);
                DrawEllipse(p, cx, cy, r - 3, r / 2, kPiece);
            }
            break;
        case Piece::Missile:
            DrawFillRect(p, cx - 4, cy - 14, 8, 24, kPiece);
            DrawTriangle(p, cx - 4, cy - 14, cx + 4, cy - 14, cx, cy - 24, kPieceLight);
            DrawEllipse(p, cx, cy + 14 + 2 * step, 4, 6 + step, kGlint);
            break;
        case Piece::Rock:
            DrawEllipse(p, cx, cy, 22 - 3 * step, 16 - 2 * step, kPiece);
            DrawEllipse(p, cx - 6, cy - 5, 6, 4, kPieceLight);
            break;
        case Piece::Heart:
            DrawEllipse(p, cx - 6, cy - 4, 7 + step, 7 + step, kPiece);
            DrawEllipse(p, cx + 6, cy - 4, 7 + step, 7 + step, kPiece);
            DrawTriangle(p, cx - 13 - step, cy - 2, cx + 13 + step, cy - 2, cx, cy + 14 + step, kPiece);
            break;
    }
}

std::vector<MsaWriterCommand> Once(std::initializer_list<std::pair<int, int>> shows) {
    std::vector<MsaWriterCommand> seq;
    for (const auto& [cell, frames] : shows)
        seq.push_back(MsaShow(static_cast<uint16_t>(cell), static_cast<uint16_t>(frames)));
    return seq;
}

struct TechniqueFile {
    int character, number;
    double hue;
    Piece piece;
    BmpRgb colour;
    std::vector<std::vector<MsaWriterCommand>> sequences;
};

// The gathering and the release, then the piece's cells for an impact.
std::vector<std::vector<MsaWriterCommand>> CastSequences() {
    return {Once({{0, 8}, {1, 8}}),   Once({{1, 12}}),         Looping({{2, 4}, {3, 4}}), Once({{4, 6}, {5, 6}}),
            Once({{2, 6}, {3, 6}}),   Looping({{4, 4}, {5, 4}}), Once({{5, 8}}),          Once({{3, 8}})};
}

// The rocks of the duo: the same timing in both files.
std::vector<std::vector<MsaWriterCommand>> RockSequences() {
    return {Once({{0, 8}, {1, 8}}), Once({{1, 8}}),         Once({{2, 6}, {3, 6}}), Looping({{0, 4}, {1, 4}}),
            Looping({{1, 3}, {0, 3}}), Looping({{2, 8}, {3, 8}}), Looping({{4, 3}, {5, 3}})};
}

std::vector<TechniqueFile> Files() {
    const BmpRgb steel{200, 220, 255}, gold{255, 224, 96}, metal{176, 184, 192}, stone{150, 120, 90},
        pink{255, 96, 160};
    return {
        {9, 0, kHue9, Piece::Slash, steel, {Once({{0, 10}}), Once({{1, 4}, {2, 4}, {3, 6}})}},
        {9, 1, kHue9, Piece::Light, gold, CastSequences()},
        {9, 2, kHue9, Piece::Light, steel, CastSequences()},
        {11, 0, kHue11, Piece::Missile, metal,
         {Once({{0, 8}, {1, 8}}), Once({{1, 4}}), Looping({{2, 4}}), Looping({{3, 4}}), Looping({{4, 4}}),
          Looping({{5, 4}}), Looping({{4, 4}}), Looping({{3, 4}}), Once({{5, 3}})}},
        // The huge missile's impact: 3 the missile falling (looping until the
        // impact stops it), 2 the blast, played once and waited for.
        {11, 1, kHue11, Piece::Missile, metal,
         {Once({{0, 8}, {1, 8}}), Once({{1, 12}}), Once({{4, 6}, {5, 6}}), Looping({{2, 4}, {3, 4}})}},
        {7, 2, kHue7, Piece::Rock, stone, RockSequences()},
        {6, 2, kHue6, Piece::Rock, stone, RockSequences()},
        {7, 3, kHue7, Piece::Heart, pink, {Once({{0, 8}}), Once({{1, 10}, {0, 6}}), Once({{2, 6}, {3, 6}, {4, 6}})}},
    };
}

}  // namespace

std::vector<PacWriterEntry> SampleTechnique9_11EffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const TechniqueFile& t : Files()) {
        BmpPicture pic = BmpMakePicture(kCells * kW, kH, Palette(t.hue, t.colour));
        Figure(pic, 0, true);
        Figure(pic, 1, false);
        MsaWriterFile file;
        for (int c = 0; c < kCells; ++c) {
            if (c >= 2) DrawPiece(pic, c, t.piece, c - 2);
            DrawOutline(pic, c * kW, 0, kW, kH, kOutline);
            file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kHotX, kHotY)});
        }
        file.sequences = t.sequences;
        char name[16];
        std::snprintf(name, sizeof name, "c_t%02d%02d%01d", t.character, t.number, 0);
        AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
    }
    SampleBattleFigure(out, 9, kHue9);
    SampleBattleFigure(out, 11, kHue11);
    return out;
}

std::vector<SampleFile> SampleTechnique9_11SoundFiles() {
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    struct Tone {
        const char* path;
        uint32_t hz, ms;
    };
    const Tone tones[] = {
        // Characters 9 and 11.
        {"WAV/waza_60.wav", 392, 240}, {"WAV/waza_62.wav", 440, 400},  {"WAV/waza_63.wav", 494, 240},
        {"WAV/waza_641.wav", 330, 500}, {"WAV/waza_642.wav", 523, 240}, {"WAV/073.wav", 196, 200},
        // Character 7 (075 and 081 are written with character 6 and 7's duo sounds).
        {"WAV/waza_67.wav", 587, 240}, {"WAV/waza_68.wav", 659, 240}, {"WAV/078.wav", 147, 260},
        {"WAV/162.wav", 1175, 140},    {"WAV/518.wav", 880, 180},
    };
    std::vector<SampleFile> out;
    for (const Tone& t : tones) out.push_back({t.path, WaveBuild(f, WaveTone(f, t.hz, t.ms))});
    return out;
}
