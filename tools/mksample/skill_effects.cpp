// The sounds the enemies' skill lists name that no other part of the sample
// data set writes: the shout and the scatter of the dark wave (types 0 and
// 5-8), the whoosh and the shout of the step to a column (types 30-34). The
// casting files "mag0010.msa" ... "mag0140.msa" - "mag0142.msa" are the
// spells' (SampleSpellEffectEntries); the casting sounds "WAV\104.wav" and
// "WAV\071.wav", the blast "WAV\108.wav", the drone "WAV\112.wav", the
// impacts' closing roar "WAV\072-b.wav", the flicker "WAV\504.wav" and the
// others the lists share come with the spells, techniques, items and hit
// sparks.
#include "tools/mksample/sample.h"
#include "tools/wave_writer.h"

std::vector<SampleFile> SampleSkillSoundFiles() {
    const PlatWaveFormat effect = WavePcmFormat(1, 22050, 16);
    const struct {
        const char* path;
        uint32_t hz, ms;
    } tones[] = {
        {"WAV/kake_65.wav", 150, 260}, {"WAV/085.wav", 280, 200}, {"WAV/121.wav", 520, 90},
        {"WAV/kake_58.wav", 170, 220},
    };
    std::vector<SampleFile> out;
    for (const auto& t : tones) out.push_back({t.path, WaveBuild(effect, WaveTone(effect, t.hz, t.ms))});
    return out;
}
