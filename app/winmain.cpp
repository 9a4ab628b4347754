#include "app/winmain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

#include "engine/debug.h"
#include "engine/input.h"
#include "app/game_mode.h"

const char* const kRequiredDataFiles[kRequiredDataFileCount] = {"grpdata.pac", "mapdata.pac", "visual0.pac",
                                                                "voice0.pac"};

namespace {

struct StartupRecord {
    const char* className;  // set by RegisterMainWindowClass
    PlatWndProc proc;
    int instanceLocked;
};

StartupRecord g_startup{};

// Device flags of InitInput at start: keyboard, mouse and joystick.
constexpr int kStartInputDevices = 23;

void ReleaseInstance() {
    if (g_startup.instanceLocked) PlatReleaseInstanceLock();
    g_startup.instanceLocked = 0;
}

}  // namespace

int CpuClassFromFamily(int family, int mmx) {
    if (family == 5) return mmx ? 2 : 1;
    if (family == 6) return mmx ? 4 : 3;
    return 0;
}

const char* CpuTypeLabel(int cpuClass) {
    static const char* const kLabels[5] = {"Unknown", "Pentium Plane", "MMX Pentium", "Pentium Pro", "Pentium II"};
    return cpuClass >= 0 && cpuClass < 5 ? kLabels[cpuClass] : kLabels[0];
}

int DetectCpuType() {
    int family = 0, mmx = 0;
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        family = static_cast<int>((eax >> 8) & 0xF);
        mmx = static_cast<int>((edx >> 23) & 1);
    }
#endif
    CpuType = CpuClassFromFamily(family, mmx);
    DebugPrint("CPU Type: %s\n", CpuTypeLabel(CpuType));
    return CpuType;
}

void EnableIme(int flag) { PlatEnableIme(flag); }

int RegisterMainWindowClass(uint32_t) {
    g_startup.className = kMainWindowClass;
    g_startup.proc = MainWndProc;
    return 1;
}

int CheckDataFiles() {
    for (const char* name : kRequiredDataFiles) {
        char path[4096];
        struct stat st {};
        if (PlatResolvePath(name, path, sizeof path) == 1 && stat(path, &st) == 0 && S_ISREG(st.st_mode)) continue;
        if (PlatDataFolderGone()) return 0;  // the layer has said so
        char folder[4096];
        if (!getcwd(folder, sizeof folder)) std::snprintf(folder, sizeof folder, ".");
        std::fprintf(stderr, "Missing data file \"%s\" in the data folder %s\n", name, folder);
        return 0;
    }
    return 1;
}

intptr_t MainWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_DESTROY:
            PlatPostQuitMessage(0);
            return 0;
        case WM_PAINT:
            // Frames are presented by the display; nothing to paint here.
            return 0;
        case WM_CLOSE:
            // Same shutdown as game mode 5; the destruction posts the quit message.
            GameExit();
            PlatDestroyWindow(MainWindow);
            return 0;
        case WM_KEYDOWN:
            // Swallowed: keys are read by polling once per frame.
            return 0;
        default:
            return PlatDefWindowProc(window, message, wParam, lParam);
    }
}

int WinMain() {
    // One copy only: a second start finds the first one, says so and ends.
    if (PlatFindWindow(kMainWindowClass, kMainWindowClass) || !PlatAcquireInstanceLock(kMainWindowClass)) {
        std::fprintf(stderr, "%s is already running; only one copy can run at a time\n", kMainWindowClass);
        return 0;
    }
    g_startup.instanceLocked = 1;

    if (!CheckDataFiles()) {
        ReleaseInstance();
        return PlatDataFolderGone() ? EXIT_DATA_FOLDER_GONE : EXIT_MISSING_DATA;
    }

    DetectCpuType();
    const uint32_t instance = 1;  // this process; no instance handles on this system
    RegisterMainWindowClass(instance);
    AppInstance = instance;
    MainWindow = PlatCreateMainWindow(g_startup.className, kMainWindowClass, g_startup.proc);
    // The game draws its own pointer.
    PlatShowCursor(0);

    ScreenWidth = 640;
    ScreenHeight = 480;
    ScreenDepth = 16;
    FullScreenMode = 1;
    if (PlatShiftHeldAtStart()) {
        FullScreenMode = 0;
        DevMode = 1;
    }
    // The environment's window option asks for the window alone.
    if (PlatWindowedRequested()) FullScreenMode = 0;
    if (FullScreenMode == 0 && CheckDesktopDepth(0, 16) == 0) {
        PlatMessageBox("這不是16BitsColor模式\n請以16BitsColor再次啟動遊戲", "警告", PLAT_MB_OK);
        ReleaseInstance();
        return 0;
    }
    if (!InitDisplay(MainWindow)) {
        std::fprintf(stderr, "Cannot set up the %dx%d %d-bit display\n", ScreenWidth, ScreenHeight, ScreenDepth);
        ReleaseInstance();
        return EXIT_NO_DISPLAY;
    }
    InitInput(MainWindow, kStartInputDevices);
    EnableIme(0);
    // The 1 ms timer resolution of the original system needs no call here:
    // the layer's clock already counts milliseconds.

    // At most one message between two frames; a frame only when the queue is
    // empty, so game mode 0 runs in the first idle pass.
    PlatMsg msg{};
    for (;;) {
        // Nothing can be read any more: end rather than run on without data.
        if (PlatDataFolderGone()) {
            GameExit();
            PlatDestroyWindow(MainWindow);
            ReleaseInstance();
            return EXIT_DATA_FOLDER_GONE;
        }
        if (PlatPeekMessage(&msg)) {
            if (!PlatGetMessage(&msg)) {
                ReleaseInstance();
                return static_cast<int>(msg.wParam);
            }
            PlatDispatchMessage(&msg);
        } else {
            GameFrame();
        }
    }
}

void WinMainReset() {
    ReleaseInstance();
    g_startup = StartupRecord{};
}
