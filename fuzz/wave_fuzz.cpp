// Wave files and voice clips: the input is loaded both as the loose sound
// file "WAV\fuzz.wav" into a channel and as voice clip 0 ("0000.wav" of
// "voice0.pac") into the voice channel; each that loads is played, moved
// and stopped.
#include <cstdint>

#include "engine/sound.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kChannel = 3;

FuzzArchive& Voices() {
    static FuzzArchive archive = [] {
        FuzzArchive a;
        a.Prepare("voice0.pac", {}, "0000.wav");
        return a;
    }();
    return archive;
}

void Exercise(int channel) {
    SndPlayWaveVol(channel, 1, -500);
    SndAddPan(channel, 2500);
    SndBufSetPosition(SndChannelBuffer(channel), 0xFFFFFFF0u);
    SndStopWave(channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    static const bool open = SndInit(0) == 1;
    if (!open) return 0;
    if (FuzzWriteFile("WAV/fuzz.wav", data, size) && SndLoadWave(kChannel, "WAV\\fuzz.wav")) Exercise(kChannel);
    if (Voices().Put(data, size) && SndLoadVoice(0)) Exercise(kSndVoiceChannel);
    SndFreeWave(kChannel);
    SndFreeVoice();
    return 0;
}
