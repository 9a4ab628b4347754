// The program entry: picks the platform back end and calls WinMain.
//
// SQ2_HEADLESS=1 selects the headless back end (virtual clock, no window).
// SQ2_TIMELINE, SQ2_FRAMES, SQ2_FRAME_LIMIT and SQ2_SEED arm a replay,
// SQ2_FRAME_TIMES records each frame's CPU time and SQ2_FRAME_CHECK=1 checks
// the frame records against the whole frames (see the README); a bad value
// ends the program at once with exit code 3.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_mode.h"
#include "app/state_dump.h"
#include "app/winmain.h"
#include "engine/frame_record.h"
#include "engine/platform/platform.h"
#include "engine/random.h"

namespace {

constexpr int kExitBadReplay = 3;

// SQ2_FRAME_CHECK: absent, empty or 0 off, 1 on; false for anything else.
bool FrameCheckFromEnvironment() {
    const char* check = std::getenv("SQ2_FRAME_CHECK");
    if (!check || !*check || std::strcmp(check, "0") == 0) return true;
    if (std::strcmp(check, "1") != 0) {
        std::fprintf(stderr, "SQ2_FRAME_CHECK must be 0 or 1, not \"%s\"\n", check);
        return false;
    }
    SetFrameCheck(1, nullptr, GameModeLabel);
    return true;
}

}  // namespace

int main() {
    PlatRegisterSdlBackend();  // the SDL back end lives in platform_sdl, linked here
    const char* headless = std::getenv("SQ2_HEADLESS");
    PlatSelectBackend(headless && std::strcmp(headless, "1") == 0 ? PlatBackend::Headless : PlatBackend::Sdl);
    if (!PlatReplayStartFromEnvironment() || !FrameCheckFromEnvironment()) return kExitBadReplay;
    uint32_t seed;
    if (PlatReplaySeed(&seed)) GameSrand(seed);
    PlatReplaySetSeedHook(GameSrand);
    // Each shot of a replay gets the game's state beside it (state_NNNNNN.txt).
    PlatReplaySetShotHook([](int frame, const char* folder) { GameStateDumpWrite(frame, folder); });
    // Each recorded frame time is labelled with the mode and its step.
    PlatReplaySetFrameLabelHook(GameModeLabel);
    return WinMain();
}
