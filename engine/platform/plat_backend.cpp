// Back-end selection, the clock and the input state both back ends share.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/platform/plat_internal.h"

namespace {

// The SDL back end lives in its own library (platform_sdl), which only the
// game binary and the SDL tests link. It installs its hooks through
// PlatRegisterSdlBackend; selecting Sdl before that leaves a back end whose
// window, display and sound cannot open.
// Built on first use: kPlatHeadlessOps lives in another file.
const PlatBackendOps* MissingSdlOps() {
    static const PlatBackendOps ops = [] {
        PlatBackendOps o = kPlatHeadlessOps;
        o.mainWindowOpen = [](const char*) { return 0; };
        o.displayOpen = [](int) { return 0; };
        o.soundOpen = [] { return 0; };
        o.cdStart = [](const char*) { return 0; };
        return o;
    }();
    return &ops;
}

struct PlatBackendRecord {
    PlatBackend backend = PlatBackend::Headless;
    const PlatBackendOps* sdlOps = nullptr;
    const PlatBackendOps* ops = &kPlatHeadlessOps;
};
PlatBackendRecord backendRecord;

struct PlatInputRecord {
    uint8_t keys[256];      // 1 while the virtual key is held
    uint8_t scanCodes[256];  // 0x80 while the scan code is held
    PlatMouse mouse;
    int imeEnabled;
    PlatPriority priority;
    int cursorShown;
};
PlatInputRecord input;

// The lines PlatDiagnoseOnce has written in this run.
struct PlatDiagnosticsRecord {
    std::unordered_set<std::string> said;
    bool full = false;
};
PlatDiagnosticsRecord diagnostics;

}  // namespace

void PlatSetSdlOps(const PlatBackendOps* ops) { backendRecord.sdlOps = ops; }

const PlatBackendOps& PlatOps() { return *backendRecord.ops; }

bool PlatIsHeadless() { return backendRecord.backend == PlatBackend::Headless; }

void PlatSelectBackend(PlatBackend backend) {
    backendRecord.backend = backend;
    if (backend == PlatBackend::Headless) {
        backendRecord.ops = &kPlatHeadlessOps;
    } else if (backendRecord.sdlOps) {
        backendRecord.ops = backendRecord.sdlOps;
    } else {
        std::fputs("platform: the SDL back end is not linked in; no window can open\n", stderr);
        backendRecord.ops = MissingSdlOps();
    }
}

PlatBackend PlatGetBackend() { return backendRecord.backend; }

void PlatReset() {
    // Windows first: destroying them may stop music or close the display.
    PlatWindowReset();
    PlatCdReset();
    PlatSoundReset();
    PlatDisplayReset();
    PlatInputReset();
    PlatSettingsReset();
    PlatPathsReset();
    PlatHeadlessReset();
    if (PlatOps().reset) PlatOps().reset();
    diagnostics = PlatDiagnosticsRecord{};
    PlatTraceReset();
    PlatVirtualClockMark();
}

// --- Clock -----------------------------------------------------------------
//
// A timeline replayed in a window reads the headless back end's virtual
// clock. Each wait that moves it then also waits on the real clock until as
// much real time has passed since the previous wait ended as the virtual
// clock moved: a frame takes its 34 ms, or longer when its step ran longer
// (no catch-up afterwards, as on the real clock). A test may turn the waits
// off (PlatReplaySetPacing): the game reads the same virtual clock.

namespace {

struct PlatPaceRecord {
    uint32_t virtualMark;  // the virtual time when the last wait ended
    uint32_t realMark;     // the real time then
};
PlatPaceRecord pace;

bool Paced() { return !PlatIsHeadless() && PlatReplayTimelineArmed(); }

void Pace() {
    const uint32_t now = kPlatHeadlessOps.getTicks();
    if (PlatReplayPacing()) PlatOps().waitSince(pace.realMark, now - pace.virtualMark);
    pace.virtualMark = now;
    pace.realMark = PlatOps().getTicks();
}

}  // namespace

bool PlatVirtualClock() { return PlatIsHeadless() || Paced(); }

void PlatVirtualClockMark() { pace = PlatPaceRecord{kPlatHeadlessOps.getTicks(), PlatOps().getTicks()}; }

void PlatVirtualClockSet(uint32_t ms) {
    pace.virtualMark += ms - kPlatHeadlessOps.getTicks();
    PlatHeadless::SetTime(ms);
}

uint32_t PlatGetTicks() { return Paced() ? kPlatHeadlessOps.getTicks() : PlatOps().getTicks(); }

void PlatWaitSince(uint32_t t0, uint32_t ms) {
    if (!Paced()) return PlatOps().waitSince(t0, ms);
    kPlatHeadlessOps.waitSince(t0, ms);
    Pace();
}

void PlatSleep(uint32_t ms) {
    if (!Paced()) return PlatOps().sleep(ms);
    kPlatHeadlessOps.sleep(ms);
    Pace();
}

// --- Input state -------------------------------------------------------------

void PlatInputReset() {
    input = PlatInputRecord{};
    input.priority = PlatPriority::Normal;
    input.imeEnabled = 1;
    input.cursorShown = 1;
}

void PlatInputSetKey(int vk, int down) {
    if (vk >= 0 && vk < 256) input.keys[vk] = down ? 1 : 0;
}

void PlatInputSetScanCode(int code, int down) {
    if (code >= 0 && code < 256) input.scanCodes[code] = down ? 0x80 : 0;
}

void PlatInputSetMouse(int x, int y, int left, int right) {
    input.mouse = PlatMouse{x, y, left ? 1 : 0, right ? 1 : 0};
}

void PlatInputClearKeys() {
    std::memset(input.keys, 0, sizeof input.keys);
    std::memset(input.scanCodes, 0, sizeof input.scanCodes);
}

int16_t PlatGetKeyState(int vk) {
    if (vk < 0 || vk >= 256 || !input.keys[vk]) return 0;
    return static_cast<int16_t>(0x8000);
}

void PlatGetScanCodeState(uint8_t state[256]) { std::memcpy(state, input.scanCodes, 256); }

// A replayed timeline says itself whether SHIFT is held (its "windowed" line).
int PlatShiftHeldAtStart() {
    return (PlatReplayTimelineArmed() ? kPlatHeadlessOps : PlatOps()).shiftHeldAtStart();
}

bool PlatWindowOption() {
    const char* env = std::getenv("SQ2_WINDOWED");
    return env && std::strcmp(env, "1") == 0;
}

// A replayed timeline plays the display its own start gives (full screen,
// or a window when its "windowed" line holds SHIFT), on either back end: a
// full-screen start presents a cleared frame that a windowed one does not,
// and the replay counts the frames presented. The option then only shapes
// the window shown (PlatDisplayOpen).
int PlatWindowedRequested() { return PlatWindowOption() && !PlatReplayTimelineArmed() ? 1 : 0; }

void PlatGetMouse(PlatMouse* mouse) {
    if (mouse) *mouse = input.mouse;
}

void PlatWarpMouse(int x, int y) {
    input.mouse.x = x;
    input.mouse.y = y;
    if (PlatOps().warpMouse) PlatOps().warpMouse(x, y);
}

int PlatJoystickCount() { return PlatOps().joystickCount ? PlatOps().joystickCount() : 0; }

int PlatJoystickRead(int n, PlatJoyInfo* info) {
    if (!info || !PlatOps().joystickRead) return 0;
    return PlatOps().joystickRead(n, info);
}

// --- Diagnostics -------------------------------------------------------------------

int PlatDiagnoseOnce(const char* line) {
    const std::string text = line ? line : "";
    if (diagnostics.said.count(text) || PlatDataFolderGone()) return 0;
    // The trace that came before the diagnostic is shown before it.
    PlatTraceFlush();
    if (diagnostics.said.size() >= static_cast<size_t>(kPlatMaxDiagnostics)) {
        if (!diagnostics.full) std::fputs("platform: too many diagnostics; the rest are not shown\n", stderr);
        diagnostics.full = true;
        return 0;
    }
    diagnostics.said.insert(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

int PlatDiagnosticCount() { return static_cast<int>(diagnostics.said.size()); }

// --- Odds and ends ---------------------------------------------------------------

void PlatMessageBox(const char* text, const char* caption, uint32_t flags) {
    PlatOps().messageBox(text ? text : "", caption ? caption : "", flags);
}

void PlatShowCursor(int show) {
    input.cursorShown = show ? 1 : 0;
    if (PlatOps().showCursor) PlatOps().showCursor(input.cursorShown);
}

void PlatEnableIme(int enable) { input.imeEnabled = enable ? 1 : 0; }
void PlatSetProcessPriority(PlatPriority priority) { input.priority = priority; }
PlatPriority PlatGetProcessPriority() { return input.priority; }

int PlatHeadless::CursorVisible() { return input.cursorShown; }
int PlatHeadless::ImeEnabled() { return input.imeEnabled; }
