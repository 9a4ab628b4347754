// Script files and the virtual machine: the input is a script file
// ("SCR\fuzz.scr"). Loads it into a context and runs each of its first
// blocks for a bounded number of slices, the virtual clock moving one frame
// between slices so that waits end. The game commands reach most modules of
// the game, so every module is reset afterwards.
#include <cstdint>

#include "app/reset_all.h"
#include "engine/platform/platform.h"
#include "field/script.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kBlocks = 4;
constexpr int kSlices = 8;
constexpr uint32_t kFrameMs = 34;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!FuzzWriteFile("SCR/fuzz.scr", data, size)) return 0;
    static ScriptContext ctx;
    ScriptContextInit(&ctx);
    if (ScriptLoad("SCR\\fuzz.scr", &ctx)) {
        int started = 0;
        for (int b = 0; b < kScriptBlockCount && started < kBlocks; ++b) {
            if (ctx.blockOffsets[b] == 0) continue;
            ++started;
            // A chain may have replaced the code; the start refuses a block
            // that is not there any more.
            if (!ScriptIsIdle(&ctx)) ScriptEnd(&ctx);
            if (!ScriptStartBlock(&ctx, b)) continue;
            for (int s = 0; s < kSlices && ScriptRun(&ctx) != kScriptStopped; ++s) PlatHeadless::AdvanceTime(kFrameMs);
        }
    }
    ScriptUnload(&ctx);
    ResetAllModules();
    return 0;
}
