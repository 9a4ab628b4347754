// Input timelines: the input is a timeline file. Loads it as the game does
// from SQ2_TIMELINE and presents a few frames so that the lines of those
// frames are applied: keys, mouse moves and buttons, shots (without a shot
// folder) and the end request.
#include <cstdint>

#include "engine/display.h"
#include "engine/platform/platform.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kFrames = 12;

void CountShot(int, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!FuzzWriteFile("timeline.txt", data, size)) return 0;
    FuzzOpenDisplay();
    char error[256];
    if (PlatReplayLoadFile("timeline.txt", error, sizeof error)) {
        PlatReplaySetShotHook(CountShot);
        uint32_t seed = 0;
        PlatReplaySeed(&seed);
        for (int f = 0; f < kFrames && PlatReplayActive(); ++f) PlatPresent(f % 2);
    }
    // The replay drives the layer's keys, mouse and queue: back to the start.
    PlatReplayReset();
    PlatReset();
    DisplayReset();
    return 0;
}
