// The spells' effect animations and sounds of the sample data set: every
// "mag%03d%01d.msa" (file number, variant) that the members' casting scripts
// load, each with its picture, and the casting sounds.
//
// An effect file shows a burst growing over four 32x32 cells in its
// element's colour (hot spot at the cell's centre); its sequences 0-8 each
// play the four cells once, sequence q for q + 2 frames a cell, so that a
// script waiting for a sequence's end (ops 34 and 35) goes on. The healing
// spell's "mag0190.msa" is the camp's (SampleCampEffectEntries) and is not
// written twice.
#include <cmath>
#include <cstdio>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/wave_writer.h"

namespace {

struct EffectFile {
    int number, variant;
    BmpRgb colour;
};

constexpr BmpRgb kFire{255, 120, 32}, kIce{120, 200, 255}, kWind{96, 224, 128}, kThunder{255, 232, 64},
    kLight{255, 255, 224}, kDark{144, 64, 200}, kVoid{176, 176, 192}, kHeal{128, 255, 160}, kCure{96, 224, 224},
    kAilment{200, 96, 224}, kRaise{255, 176, 96}, kLower{96, 128, 255};

// The files of the casting scripts: attack 0-17, recovery 18-30, support 31-41.
const EffectFile kFiles[] = {
    {1, 0, kFire},     {2, 0, kFire},     {3, 0, kFire},     {3, 1, kFire},     {4, 0, kIce},      {5, 0, kIce},
    {6, 0, kIce},      {7, 0, kWind},     {8, 0, kWind},     {9, 0, kWind},     {13, 0, kThunder}, {14, 0, kThunder},
    {14, 1, kThunder}, {14, 2, kThunder}, {15, 0, kThunder}, {16, 0, kLight},   {16, 1, kLight},   {17, 0, kVoid},
    {18, 0, kVoid},    {113, 0, kLight},  {115, 0, kDark},   {116, 0, kDark},   {116, 1, kDark},   {20, 0, kHeal},
    {20, 1, kHeal},    {21, 0, kHeal},    {22, 0, kHeal},    {122, 0, kLight},  {122, 1, kLight},  {124, 0, kLight},
    {23, 0, kCure},    {24, 0, kCure},    {25, 0, kCure},    {25, 1, kCure},    {25, 2, kCure},    {26, 0, kCure},
    {27, 0, kCure},    {28, 0, kAilment}, {29, 0, kAilment}, {30, 0, kAilment}, {31, 0, kAilment}, {32, 0, kDark},
    {33, 0, kRaise},   {35, 0, kRaise},   {138, 0, kRaise},  {34, 0, kLower},   {36, 0, kLower},   {141, 0, kLower},
};

constexpr int kCells = 4, kSize = 32, kSequences = 9;

void AddEffect(std::vector<PacWriterEntry>& out, const EffectFile& f) {
    enum : uint8_t { kEdge = 1, kBody = 2, kCore = 3 };
    std::vector<BmpRgb> pal(4, BmpRgb{0, 0, 0});
    pal[kEdge] = DrawMix(f.colour, {0, 0, 0}, 0.45);
    pal[kBody] = f.colour;
    pal[kCore] = DrawMix(f.colour, {255, 255, 255}, 0.6);
    BmpPicture p = BmpMakePicture(kSize * kCells, kSize, pal);
    MsaWriterFile file;
    for (int k = 0; k < kCells; ++k) {
        const double cx = kSize * k + 15.5, cy = 15.5, r = 5.0 + 3.5 * k;
        DrawEllipse(p, cx, cy, r, r, kBody);
        DrawEllipse(p, cx, cy, r / 2, r / 2, kCore);
        // Rays out of the burst, more of them as it grows.
        for (int j = 0; j < 4 + 2 * k; ++j) {
            const double a = kSamplePi * 2 * j / (4 + 2 * k);
            DrawLine(p, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + (r + 3) * std::cos(a)),
                     static_cast<int>(cy + (r + 3) * std::sin(a)), kBody);
        }
        DrawOutline(p, kSize * k, 0, kSize, kSize, kEdge);
        file.groups.push_back({MsaCell(kSize * k, 0, kSize, kSize, kSize / 2, kSize / 2)});
    }
    for (int q = 0; q < kSequences; ++q) {
        std::vector<MsaWriterCommand> seq;
        for (int k = 0; k < kCells; ++k) seq.push_back(MsaShow(static_cast<uint16_t>(k), static_cast<uint16_t>(q + 2)));
        file.sequences.push_back(seq);
    }
    char name[16];
    std::snprintf(name, sizeof name, "mag%03d%01d", f.number, f.variant);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", p, file);
}

}  // namespace

std::vector<PacWriterEntry> SampleSpellEffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const EffectFile& f : kFiles) AddEffect(out, f);
    return out;
}

std::vector<SampleFile> SampleSpellSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    // The casting sound, the summoning circle's loop, the cast sprites'
    // sounds (the ailment spells' too), the incantations of the new game's
    // two members casting the fire ball and the heal, the fire impacts'
    // flight loop and the phoenix's cry, the snow wolf's howl and the wind
    // spirit's call: short tones. ("WAV\105.wav" and "WAV\501.wav", which the
    // spells name too, come with the techniques' sounds; the fire's blast
    // "WAV\108.wav", the thaw's and ice spark's "WAV\111.wav" and the wind
    // spark's "WAV\116.wav" with the hit sparks'. The blizzard's and the
    // wind's "WAV\112.wav" belongs to the techniques' sounds.)
    const struct {
        const char* path;
        uint32_t hz, ms;
    } tones[] = {
        {"WAV/104.wav", 660, 180}, {"WAV/023.wav", 220, 160},   {"WAV/110.wav", 880, 140},
        {"WAV/119.wav", 990, 120}, {"WAV/018.wav", 1320, 160},  {"WAV/j00_01.wav", 392, 300},
        {"WAV/j02_01.wav", 440, 300}, {"WAV/108b.wav", 196, 400},  {"WAV/109b.wav", 1480, 260},
        {"WAV/041.wav", 520, 200},    {"WAV/j00_19.wav", 349, 300}, {"WAV/j02_19.wav", 494, 300},
        {"WAV/114b.wav", 330, 420}, {"WAV/509.wav", 523, 360},
        // The thunder dragon's roar, the void spells' burst loop, blast and beam.
        {"WAV/500.wav", 110, 420}, {"WAV/030b.wav", 247, 400}, {"WAV/010b.wav", 1175, 220},
        {"WAV/200a.wav", 1760, 260},
    };
    std::vector<SampleFile> out;
    for (const auto& t : tones) out.push_back({t.path, WaveBuild(effect, WaveTone(effect, t.hz, t.ms))});
    return out;
}
