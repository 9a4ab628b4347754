// The arena's card of the monsters' spells (tools/mksample/arena/
// card_enemy_spells.h): the figures of its casters (grpdata.pac) and the
// voices of characters 8 and 9, whom its bouts bring into the party
// (WAV\*.wav; their field figures come with the late techniques' card).
#include "tools/mksample/sample.h"
#include "tools/wave_writer.h"

std::vector<PacWriterEntry> SampleArenaEnemySpellEntries() {
    std::vector<PacWriterEntry> out;
    struct Caster {
        int gfx;
        uint8_t r, g, b;
        bool fluff;
    };
    // Graphics file, colour and shape of each caster (its monster row).
    for (const Caster& c : {
             Caster{7, 168, 176, 200, true},    // monster 8, the mist
             Caster{8, 232, 136, 40, true},     // monster 9, the pumpkin head
             Caster{9, 144, 200, 216, true},    // monster 10, the wraith
             Caster{13, 120, 72, 176, false},   // monster 14, the mage
             Caster{24, 152, 64, 184, true},    // monster 24, the purple slime
             Caster{26, 208, 112, 32, true},    // monster 26, a pumpkin head
             Caster{37, 192, 32, 48, true},     // monster 37, the blood ball
             Caster{40, 96, 168, 120, false},   // monster 40, the element man
             Caster{54, 56, 40, 96, false},     // monster 53, the dark sorcerer
             Caster{83, 232, 224, 160, false},  // monster 82
             Caster{105, 240, 232, 200, false}, // monster 127, the healing priest
             Caster{106, 248, 248, 176, false}, // monster 128, the nun of holy light
             Caster{107, 112, 224, 160, false}, // monster 129, the swift wind caster
             Caster{108, 104, 88, 72, false},   // monster 130, the sluggish caster
         })
        SampleCreature(out, c.gfx, c.r, c.g, c.b, c.fluff);
    return out;
}

std::vector<SampleFile> SampleArenaEnemySpellSoundFiles() {
    // Characters 8 and 9's battle voices (kake_07-11, 41, 42) and character
    // 9's incantations of spells 0, 2, 18 and 19: short tones, each a step
    // higher than the one before.
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    std::vector<SampleFile> out;
    uint32_t hz = 330;
    for (const char* name : {"kake_07", "kake_08", "kake_09", "kake_10", "kake_11", "kake_41", "kake_42", "j09_01",
                             "j09_03", "j09_19", "j09_20"}) {
        out.push_back({std::string("WAV/") + name + ".wav", WaveBuild(f, WaveTone(f, hz, 220))});
        hz += 20;
    }
    return out;
}
