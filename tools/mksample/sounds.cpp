// The sounds of the sample data set: the three system sounds (cursor,
// decide, cancel: "WAV\147.wav"-"WAV\149.wav"), the chest's, the found
// treasure's ("WAV\091.wav") and the escape's effects, the camp's field
// effects ("WAV\123.wav", "WAV\065b.wav", "WAV\064.wav", "WAV\waza_59.wav"),
// a few short music tracks as wave files (the opening, the title and its
// menu, the world map, the two maps, battle) ("CD\track%02d.wav", track n =
// music n - 1), the battle's shouts and incantations that the road and the
// arena call for beyond those their effects bring, and the voice clips of
// voice0.pac. All are made of plain sine notes with a short fade, so they are
// small and click-free.
#include <cmath>
#include <cstdio>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_layout.h"
#include "tools/wave_writer.h"

namespace {

struct Note {
    double hz;  // 0 = rest
    int ms;
};

// 16-bit mono samples of the notes, each shaped by a quick attack and decay.
std::vector<uint8_t> Melody(const PlatWaveFormat& f, const std::vector<Note>& notes, double volume) {
    std::vector<uint8_t> out;
    const bool wide = f.bitsPerSample == 16;
    for (const Note& n : notes) {
        const int count = static_cast<int>(static_cast<int64_t>(f.samplesPerSec) * n.ms / 1000);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / f.samplesPerSec;
            const double env = std::min(1.0, i / 64.0) * std::exp(-3.0 * i / std::max(1, count));
            const double s = n.hz > 0 ? volume * env * (std::sin(2 * kSamplePi * n.hz * t) +
                                                        0.3 * std::sin(4 * kSamplePi * n.hz * t))
                                      : 0.0;
            if (wide) {
                const int v = static_cast<int>(std::lround(s * 20000));
                out.push_back(static_cast<uint8_t>(v & 0xFF));
                out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
            } else {
                out.push_back(static_cast<uint8_t>(128 + std::lround(s * 90)));
            }
        }
    }
    return out;
}

double Hz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A short looping tune: a bar of the given scale steps, played twice.
std::vector<Note> Tune(std::initializer_list<int> steps, int noteMs) {
    std::vector<Note> notes;
    for (int pass = 0; pass < 2; ++pass)
        for (int s : steps) notes.push_back({s == 99 ? 0.0 : Hz(s), noteMs});
    return notes;
}

}  // namespace

std::vector<SampleFile> SampleSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    const PlatWaveFormat music = WavePcmFormat(1, 11025, 8);
    std::vector<SampleFile> out = {
        {"WAV/147.wav", WaveBuild(effect, Melody(effect, {{Hz(15), 40}}, 0.5))},                // cursor
        {"WAV/148.wav", WaveBuild(effect, Melody(effect, {{Hz(12), 50}, {Hz(19), 70}}, 0.6))},   // decide
        {"WAV/149.wav", WaveBuild(effect, Melody(effect, {{Hz(7), 50}, {Hz(0), 70}}, 0.6))},     // cancel
        {"WAV/090.wav", WaveBuild(effect, Melody(effect, {{Hz(3), 70}, {Hz(7), 70}, {Hz(10), 70}, {Hz(15), 160}}, 0.6))},
        {"WAV/091.wav", WaveBuild(effect, Melody(effect, {{Hz(12), 60}, {Hz(16), 60}, {Hz(19), 60}, {Hz(24), 180}}, 0.5))},
        {"WAV/064.wav", WaveBuild(effect, Melody(effect, {{Hz(19), 60}, {Hz(14), 60}, {Hz(7), 60}, {Hz(2), 120}}, 0.5))},
    };
    // The battle: the hit sparks' impacts, the markers, the hop before a
    // shielded enemy, and the hit and critical shouts of the first party's
    // members (characters 0 and 2), each a short fall of notes.
    struct Blip {
        const char* path;
        int from, to, ms;
    };
    const Blip blips[] = {
        {"WAV/094.wav", 10, 2, 60},  {"WAV/095.wav", 12, 0, 70},  {"WAV/096.wav", 7, -5, 80},
        {"WAV/097.wav", 14, 5, 60},  {"WAV/108.wav", 3, -9, 90},  {"WAV/111.wav", 24, 12, 120},
        {"WAV/116.wav", 5, 17, 80},  {"WAV/120.wav", 0, -12, 90}, {"WAV/083.wav", 19, 7, 70},
        {"WAV/027.wav", 12, 24, 60}, {"WAV/115.wav", 2, -2, 50},  {"WAV/014.wav", 9, 16, 60},
        {"WAV/028.wav", 7, 19, 50},  {"WAV/kake_01.wav", 4, 9, 90}, {"WAV/kake_70.wav", 4, 16, 120},
        {"WAV/kake_28.wav", 11, 14, 90}, {"WAV/kake_29.wav", 11, 23, 120},
        // The camp's field effects: a burst, the cure's second sound and the
        // field technique's.
        {"WAV/123.wav", 7, 19, 110}, {"WAV/065b.wav", 24, 17, 140}, {"WAV/waza_59.wav", -2, 10, 130},
        // The other members' shouts that the road and the arena's bouts call
        // for, in each one's own range: a hit rises, a hurt falls, a fall to
        // the ground falls far, an evasion or guard barely moves. (The
        // falls are short: rounds of the items and cures cards wait for one
        // to end, and a longer one would change their timing.)
        {"WAV/kake_02.wav", 9, 2, 110},   {"WAV/kake_04.wav", 7, -5, 100},  // character 0: hurt, fallen
        {"WAV/kake_12.wav", 8, 13, 90},   {"WAV/kake_13.wav", 13, 6, 110},  // 1: hit, hurt
        {"WAV/kake_14.wav", 11, -1, 100},                                    // 1: fallen
        {"WAV/kake_30.wav", 14, 18, 70},  {"WAV/kake_31.wav", 14, 7, 110},  // 2: evasion, hurt
        {"WAV/kake_33.wav", 11, 12, 80},  {"WAV/kake_34.wav", 12, 0, 100},  // 2: guard, fallen
        {"WAV/kake_17.wav", 2, 6, 70},    {"WAV/kake_18.wav", 3, -4, 110},  // 3: evasion, hurt
        {"WAV/kake_23.wav", 16, 20, 70},  {"WAV/kake_24.wav", 16, 9, 110},  // 4: evasion, hurt
        {"WAV/kake_26.wav", 14, 15, 80},                                     // 4: guard
        {"WAV/kake_37.wav", 0, -7, 110},  {"WAV/kake_38.wav", 0, -9, 140},  // 5: hurt, hard hurt
        {"WAV/kake_50.wav", 10, 3, 110},  {"WAV/kake_54.wav", 6, -1, 110},  // 6 and 7: hurt
        {"WAV/kake_47.wav", -2, -9, 110},                                    // 11: hurt
        // A level gained, a soul rising out of an enemy and the particles
        // streaming up the party's side.
        {"WAV/132.wav", 12, 24, 160}, {"WAV/511.wav", -5, 7, 240}, {"WAV/515.wav", 19, 26, 90},
    };
    for (const Blip& b : blips)
        out.push_back({b.path, WaveBuild(effect, Melody(effect, {{Hz(b.from), b.ms}, {Hz(b.to), b.ms}}, 0.45))});
    // The incantations ("WAV\\jCC_SS.wav": voice CC for spell SS - 1) that
    // the arena's casters call for beside the new game's members' (made with
    // the spells' sounds): short tones, each voice in a range of its own and
    // each spell a step higher.
    struct Incantations {
        int caster;
        std::vector<int> numbers;  // SS
        uint32_t hz;
    };
    const Incantations incantations[] = {
        {0, {7}, 392},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 34, 35, 42}, 415},
        {4, {23, 24, 25, 26, 27, 28, 29, 30, 31}, 466},
        {5, {10, 16, 17, 18}, 262},
        {8, {32, 33, 36, 37, 38, 39, 40, 41}, 523},
        // Not 21: its sound object would hold the lowest free effect object
        // to the spells card's round's end, so that a digit popping up in
        // that round would take another one and bounce a frame apart in the
        // card's mid-effect shot, whatever the sound's length.
        {9, {13, 14, 22}, 330},
        {15, {1, 2, 13, 37}, 196},  // the monsters' casting style 13
    };
    for (const Incantations& v : incantations)
        for (size_t k = 0; k < v.numbers.size(); ++k) {
            char path[32];
            std::snprintf(path, sizeof path, "WAV/j%02d_%02d.wav", v.caster, v.numbers[k]);
            const uint32_t hz = v.hz + static_cast<uint32_t>(12 * k);
            out.push_back({path, WaveBuild(effect, WaveTone(effect, hz, 300))});
        }
    struct Track {
        int music;
        std::vector<Note> notes;
    };
    const Track tracks[] = {
        {1, Tune({-5, 0, 4, 7, 12, 11, 7, 12, 16, 14, 12, 99}, 300)},            // the opening, played once
        {2, Tune({7, 12, 11, 9, 7, 4, 5, 7, 12, 99}, 360)},                     // the title, played once
        {3, Tune({0, 4, 7, 4, 2, 5, 9, 5}, 280)},                               // the title menu
        {5, Tune({-5, 0, 2, 4, 7, 4, 2, 0}, 260)},                               // the world map
        {SampleLayout::kVillageMusic, Tune({0, 2, 4, 5, 7, 5, 4, 2}, 240)},      // the village
        {SampleLayout::kCaveMusic, Tune({-12, -9, -5, -9, -12, -13, -12, 99}, 320)},  // the cave
        {14, Tune({0, 0, 3, 0, 5, 3, 7, 5}, 150)},                              // battle
    };
    for (const Track& t : tracks) {
        char path[32];
        std::snprintf(path, sizeof path, "CD/track%02d.wav", t.music + 1);
        out.push_back({path, WaveBuild(music, Melody(music, t.notes, 0.5))});
    }
    return out;
}

// Voice clips are "%04d.wav": clip 0 is a quarter second of 440 Hz; clip
// 110, the narrator of the page before the opening, murmurs for about three
// seconds.
std::vector<PacWriterEntry> SampleVoiceEntries() {
    const PlatWaveFormat voice = WavePcmFormat(1, 22050, 8);
    const std::vector<uint8_t> tone = WaveTone(voice, 440, 250);
    std::vector<Note> words;
    for (int i = 0; i < 12; ++i) words.push_back({i % 4 == 3 ? 0.0 : Hz(-14 + (i * 5) % 7), 240});
    return {PacWriterEntry{"0000.wav", VoiceClipBuild(tone), true},
            PacWriterEntry{"0110.wav", VoiceClipBuild(Melody(voice, words, 0.4)), true}};
}
