// The world-map record of a save file: the input is the 3508-byte image
// WorldMapWorkLoad reads. When it is accepted, the world map runs a few
// frames from the state the image holds, over the sample data set, as a
// loaded game on the world map would. Every module is reset afterwards.
#include <cstdint>

#include "app/reset_all.h"
#include "field/worldmap.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"

namespace {

constexpr int kFrames = 6;

}  // namespace

// The sample data set is written before the first input: it takes seconds,
// which libFuzzer would count against that input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzSampleData() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzSampleData()) return 0;
    FuzzOpenDisplay();
    InitTestParty();
    if (WorldMapWorkLoad(data, size)) {
        for (int f = 0; f < kFrames; ++f) {
            const int32_t next = WorldMapFrame();
            if (next >= 0 && next != 2) break;
        }
    }
    ResetAllModules();
    return 0;
}
