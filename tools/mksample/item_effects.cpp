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

}  // namespace

std::vector<PacWriterEntry> SampleItemEffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const ItemAnime& a : kAnimes) AddAnime(out, a);
    return out;
}

std::vector<SampleFile> SampleItemSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    const struct {
        const char* path;
        uint32_t hz, ms;
    } tones[] = {
        {"WAV/507.wav", 330, 150}, {"WAV/522.wav", 1760, 260}, {"WAV/139.wav", 180, 90}, {"WAV/065.wav", 520, 140},
    };
    std::vector<SampleFile> out;
    for (const auto& t : tones) out.push_back({t.path, WaveBuild(effect, WaveTone(effect, t.hz, t.ms))});
    return out;
}
