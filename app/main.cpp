// The program entry: picks the platform back end and calls WinMain.
#include <cstdlib>
#include <cstring>

#include "engine/main/winmain.h"
#include "engine/platform/platform.h"

int main() {
    PlatRegisterSdlBackend();  // the SDL back end lives in platform_sdl, linked here
    const char* headless = std::getenv("SQ2_HEADLESS");
    PlatSelectBackend(headless && std::strcmp(headless, "1") == 0 ? PlatBackend::Headless : PlatBackend::Sdl);
    return WinMain();
}
