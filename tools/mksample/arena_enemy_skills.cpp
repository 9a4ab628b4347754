// The sample arena's card of the monsters' specials (tools/mksample/arena/
// card_enemy_skills.h): the figures of its monsters that the rest of the set
// lacks, the effect animations of the specials it plays that nothing else
// writes (grpdata.pac) and the bosses' strike shout (WAV\*.wav).
#include <cmath>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/wave_writer.h"

namespace {

constexpr int kCellW = 96, kCellH = 64, kCells = 4, kSequences = 8;

// A burst of rays and sparks in one colour growing over four cells, its hot
// spot at the cell's bottom middle (on the ground under the one who uses
// it): "tec%05d.msa" number n. Every sequence 0-7 plays the cells once.
void Burst(std::vector<PacWriterEntry>& out, int n, BmpRgb colour, bool ring) {
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[1] = DrawMix(colour, {0, 0, 0}, 0.6);
    pal[2] = colour;
    pal[3] = DrawMix(colour, {255, 255, 255}, 0.5);
    pal[4] = {255, 255, 255};
    BmpPicture pic = BmpMakePicture(kCells * kCellW, kCellH, pal);
    for (int c = 0; c < kCells; ++c) {
        const int cx = c * kCellW + kCellW / 2, cy = kCellH - 16;
        const double r = 8 + 8 * c;
        if (ring) {
            for (int k = 0; k < 16; ++k) {
                const double t = k * kSamplePi / 8 + c * 0.2;
                DrawEllipse(pic, cx + r * std::cos(t), cy + r * 0.4 * std::sin(t), 3, 2, static_cast<uint8_t>(2 + k % 2));
                DrawLine(pic, static_cast<int>(cx + r * std::cos(t)), cy, static_cast<int>(cx + r * std::cos(t)),
                         cy - 12 - 4 * c, 3);
            }
        } else {
            for (int k = 0; k < 10; ++k) {
                const double t = k * kSamplePi / 5 + c * 0.3;
                DrawLine(pic, cx, cy - 8, static_cast<int>(cx + r * std::cos(t)), static_cast<int>(cy - 8 + r * 0.6 * std::sin(t)),
                         static_cast<uint8_t>(2 + k % 2), 2);
            }
            DrawEllipse(pic, cx, cy - 8, 6 + 2 * c, 4 + c, 4);
        }
    }
    std::vector<std::vector<MsaWriterCommand>> sequences(kSequences, OnceThrough({{0, 4}, {1, 4}, {2, 4}, {3, 6}}));
    char name[16];
    std::snprintf(name, sizeof name, "tec%05d", n);
    AddCellStrip(out, name, pic, kCells, kCellW, kCellH, kCellW / 2, kCellH - 16, 1, sequences);
}

}  // namespace

std::vector<PacWriterEntry> SampleArenaEnemySkillEntries() {
    std::vector<PacWriterEntry> out;
    SampleCreature(out, 14, 232, 96, 160, false);   // monster 15, the bomb
    SampleCreature(out, 20, 120, 200, 248, true);   // monster 21, the frost fiend
    SampleCreature(out, 28, 144, 144, 160, false);  // monster 28, the gatekeeper
    SampleCreature(out, 34, 120, 88, 56, false);    // monster 34, the rat king
    SampleCreature(out, 109, 136, 128, 112, true);  // the stone guard
    SampleBattleFigure(out, 17, 0.55);              // monsters 104, 105, 107, figures of graphics kind 5
    Burst(out, 290, {240, 72, 40}, true);           // special 28: the fury rising round the monster
    Burst(out, 390, {160, 152, 136}, true);         // special 29: the stone skin
    Burst(out, 6390, {248, 160, 48}, false);        // special 23: the blast on every member
    return out;
}

std::vector<SampleFile> SampleArenaEnemySkillSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    return {{"WAV/kake_57.wav", WaveBuild(effect, WaveTone(effect, 190, 240))}};  // a boss's strike shout
}
