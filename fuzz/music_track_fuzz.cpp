// Music track headers: the input's first byte picks the kind (Ogg, FLAC or
// wave) and the rest is "CD\track02.<kind>". Asks for the track count and
// the track's length, as the music window does when it reads the track
// table, and plays the track by the clock until it ends.
#include <cstdint>
#include <string>

#include "engine/platform/platform.h"
#include "fuzz/support/fuzz_support.h"

namespace {

const char* const kPaths[] = {"CD/track02.ogg", "CD/track02.flac", "CD/track02.wav"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (size == 0) return 0;
    const std::string path = kPaths[data[0] % 3];
    if (!FuzzWriteFile(path, data + 1, size - 1)) return 0;
    PlatCdTrackCount();
    const uint32_t ms = PlatCdTrackLengthMs(2);
    PlatCdPlay(2, 2, 0);
    PlatHeadless::AdvanceTime(ms < 600000 ? ms + 1 : 600000);
    PlatCdIsPlaying();
    PlatCdStop();
    FuzzRemoveFile(path);
    return 0;
}
