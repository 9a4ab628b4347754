// The program entry: picks the platform back end and calls WinMain.
#include <cstdlib>
#include <cstring>

#include "engine/main/winmain.h"
#include "engine/platform/platform.h"

int main() {
    const char* headless = std::getenv("SQ2_HEADLESS");
    PlatSelectBackend(headless && std::strcmp(headless, "1") == 0 ? PlatBackend::Headless : PlatBackend::Sdl);
    return WinMain();
}
