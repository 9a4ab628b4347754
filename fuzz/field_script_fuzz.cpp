// Script files inside the field loop: the input is the script of map 0
// ("SCR\sample0.scr" of the sample data set). Enters the map as a new game
// does and runs field frames with the decide key pressed now and then, so
// that talk windows, scenes and requests go through the field's own steps.
// Every module is reset after each input; the sample data is written once.
#include <cstdint>

#include "app/reset_all.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kFrames = 24;
constexpr int kPressEvery = 4;

}  // namespace

// The sample data set is written before the first input: it takes seconds,
// which libFuzzer would count against that input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzSampleData() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzSampleData() || !FuzzWriteFile("SCR/sample0.scr", data, size)) return 0;
    FuzzFieldStart(0);
    FuzzFieldFrames(kFrames, 0, kPressEvery);
    ResetAllModules();
    return 0;
}
