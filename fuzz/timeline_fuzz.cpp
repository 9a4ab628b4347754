// Input timelines: the input is a timeline file. Loads it as the game does
// from SQ2_TIMELINE and presents a few frames so that the lines of those
// frames are applied: keys, mouse moves and buttons, shots (without a shot
// folder), seeds, clock settings and the end request.
#include <cstdint>

#include "engine/platform/platform.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kFrames = 12;

void CountShot(int, const char*) {}
void TakeSeed(uint32_t) {}

// What a replay drives: the layer's keys, buttons and queue, the headless
// clock, and the two start settings a timeline may change.
void ResetInput() {
    PlatReplayReset();
    for (int code = 0; code < 256; ++code) {
        PlatHeadless::SetKey(code, 0);
        PlatHeadless::SetScanCode(code, 0);
    }
    PlatHeadless::SetMouse(0, 0, 0, 0);
    PlatHeadless::SetTime(0);
    PlatHeadless::SetPixelLayout(565);
    PlatHeadless::SetShiftAtStart(0);
    PlatMsg m;
    while (PlatPeekMessage(&m)) PlatGetMessage(&m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!FuzzWriteFile("timeline.txt", data, size)) return 0;
    FuzzOpenDisplay();
    char error[256];
    if (PlatReplayLoadFile("timeline.txt", error, sizeof error)) {
        PlatReplaySetShotHook(CountShot);
        PlatReplaySetSeedHook(TakeSeed);
        uint32_t seed = 0;
        PlatReplaySeed(&seed);
        for (int f = 0; f < kFrames && PlatReplayActive(); ++f) PlatPresent(f % 2);
    }
    ResetInput();
    return 0;
}
