// The story-variable image of a save file: the input is the 1024-byte image
// ScenarioLoad reads. When it is accepted, the special stock and the world
// map's places follow the story as a loaded game would set them, and the
// party walks a few frames through a dungeon, where the encounter-repel
// counter counts down. Every module is reset afterwards.
#include <cstdint>

#include "app/reset_all.h"
#include "field/worldmap.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

constexpr int kFrames = 10;
constexpr int kPad6Vk = 102;  // keypad 6: walk east

}  // namespace

// The sample data set is written before the first input: it takes seconds,
// which libFuzzer would count against that input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzSampleData() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzSampleData()) return 0;
    if (ScenarioLoad(data, size)) {
        RaiseSpecialStock(4);
        WorldMapOpenLocations();
        FuzzFieldStart(1);
        FuzzFieldFrames(kFrames, kPad6Vk, 0);
    }
    ResetAllModules();
    return 0;
}
