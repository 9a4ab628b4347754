// Character 8's battle figure, its technique animations "c_t08000.msa" ...
// "c_t08050.msa" (grpdata.pac) and the voices its actor scripts name
// ("WAV\waza_53.wav" ... "WAV\waza_58.wav"; the other sounds they name come
// with the techniques', the items' and the shared sounds).
//
// Each animation shows the member in its green in 96x80 cells whose hot spot
// is at the feet: 0 crouched, 1 the arm drawn back, 2 the throw or the cut
// with its arc; then the effect cells: 3 a knife in flight, 4 a cloud (the
// wave, the mist, the poison), 5 a glint. Sequence 0 is the start (once);
// the knives' file plays its throw by level in sequences 1-4 and flies its
// knives on sequence 5 (looping); the others play their technique on
// sequence 1, and sequences 2-7 show the effect cells once for the impacts.
// The farewell's sequence 0 loops while its voice plays.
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
constexpr int kCharacter = 8, kTechniques = 6, kSequences = 8;
constexpr double kHue = 0.30;

enum : uint8_t { kOutline = 1, kSkin, kHair, kCloak, kSteel, kCloud, kGlint };

std::vector<BmpRgb> Palette() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[kOutline] = {16, 20, 16};
    pal[kSkin] = {240, 200, 168};
    pal[kHair] = {56, 40, 32};
    pal[kCloak] = DrawHue(kHue, 0.35);
    pal[kSteel] = {208, 216, 232};
    pal[kCloud] = {150, 176, 150};
    pal[kGlint] = {255, 255, 255};
    return pal;
}

// The member in cell `cell` with its arm reaching `reach` pixels toward the
// enemies (left) at height `armY` above the feet.
void Member(BmpPicture& p, int cell, int reach, int armY) {
    const int x = cell * kW + kHotX, foot = kH - 3;
    DrawFillRect(p, x - 5, foot - 14, 4, 14, kCloak);
    DrawFillRect(p, x + 2, foot - 14, 4, 14, kCloak);
    DrawEllipse(p, x, foot - 24, 8, 11, kCloak);
    DrawEllipse(p, x, foot - 40, 6, 6, kSkin);
    DrawEllipse(p, x + 2, foot - 44, 7, 3, kHair);
    DrawLine(p, x - 4, foot - 28, x - 4 - reach, foot - armY, kSkin, 2);
}

void Knife(BmpPicture& p, int cell, int cx, int cy) {
    DrawLine(p, cell * kW + cx - 10, cy - 5, cell * kW + cx + 6, cy + 3, kSteel, 2);
    DrawLine(p, cell * kW + cx + 6, cy + 3, cell * kW + cx + 10, cy + 5, kHair, 2);
}

void Draw(BmpPicture& p) {
    Member(p, 0, 4, 20);
    Member(p, 1, -6, 40);
    Member(p, 2, 18, 34);
    DrawEllipse(p, 2 * kW + 18, 30, 14, 20, kSteel);
    DrawEllipse(p, 2 * kW + 24, 30, 12, 18, 0);
    Knife(p, 3, kHotX, kH / 2);
    DrawEllipse(p, 4 * kW + kHotX, kH / 2, 30, 16, kCloud);
    DrawEllipse(p, 4 * kW + kHotX - 12, kH / 2 - 8, 14, 8, kGlint);
    DrawLine(p, 5 * kW + kHotX - 12, kH / 2, 5 * kW + kHotX + 12, kH / 2, kGlint, 2);
    DrawLine(p, 5 * kW + kHotX, kH / 2 - 12, 5 * kW + kHotX, kH / 2 + 12, kGlint, 2);
}

// The sequences of technique `index` (see the file's head).
std::vector<std::vector<MsaWriterCommand>> Sequences(int index) {
    std::vector<std::vector<MsaWriterCommand>> s;
    if (index == 0) {
        s = {Once({{0, 8}, {1, 8}})};
        for (int level = 0; level < 4; ++level) s.push_back(Once({{1, 4}, {2, 8 + 6 * level}, {0, 6}}));
        s.push_back(Looping({{3, 2}, {5, 1}}));
    } else if (index == 5) {
        s = {Looping({{0, 10}, {1, 10}})};
    } else {
        s = {Once({{0, 8}, {1, 8}}), Once({{1, 6}, {2, 10}, {1, 6}, {2, 10}, {0, 8}})};
    }
    for (int k = 0; s.size() < kSequences; ++k) s.push_back(Once({{3 + k % 3, 6}}));
    return s;
}

}  // namespace

std::vector<PacWriterEntry> SampleTechnique8EffectEntries() {
    std::vector<PacWriterEntry> out;
    for (int index = 0; index < kTechniques; ++index) {
        BmpPicture pic = BmpMakePicture(kCells * kW, kH, Palette());
        Draw(pic);
        MsaWriterFile file;
        for (int c = 0; c < kCells; ++c) {
            DrawOutline(pic, c * kW, 0, kW, kH, kOutline);
            file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kHotX, kHotY)});
        }
        file.sequences = Sequences(index);
        char name[16];
        std::snprintf(name, sizeof name, "c_t%02d%02d%01d", kCharacter, index, 0);
        AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
    }
    SampleBattleFigure(out, kCharacter, kHue);
    return out;
}

std::vector<SampleFile> SampleTechnique8SoundFiles() {
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    struct Tone {
        const char* path;
        uint32_t hz, ms;
    };
    const Tone tones[] = {
        {"WAV/waza_53.wav", 587, 220}, {"WAV/waza_54.wav", 622, 240}, {"WAV/waza_55.wav", 659, 220},
        {"WAV/waza_56.wav", 698, 200}, {"WAV/waza_57.wav", 740, 260}, {"WAV/waza_58.wav", 784, 600},
    };
    std::vector<SampleFile> out;
    for (const Tone& t : tones) out.push_back({t.path, WaveBuild(f, WaveTone(f, t.hz, t.ms))});
    return out;
}
