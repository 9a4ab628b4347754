// The headless back end: a virtual clock that moves only when told, frames
// captured instead of shown, scripted input, recorded message boxes,
// injected failures. Sound and music keep their state in the common code
// and end by the virtual clock.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/plat_internal.h"

namespace {

constexpr int kMaxMessageBoxes = 32;
// PlatHeadless::Op values are cast to an index into failCount and failCode; FailNext and
// PlatHeadlessTakeFailure ignore any value outside 0..kOpCount-1.
constexpr int kOpCount = 5;

// PlatHeadlessReset rebuilds this whole record by value-initialization, so members without an
// initializer start at zero: clock 0, no injected failures, no boxes, and lastFrame all zero
// pixels.
struct PlatHeadlessRecord {
    uint32_t now;
    int layout = 565;
    int desktopDepth = 16;
    int failCount[kOpCount];
    int32_t failCode[kOpCount];
    int presentCount;
    std::vector<uint16_t> lastFrame = std::vector<uint16_t>(kPlatFrameWidth * kPlatFrameHeight, 0);
    bool lastFrameWhole;  // lastFrame holds a presented frame: later ones copy their written rows
    int shiftAtStart;
    int closeRequested;
    int boxCount;
    std::string boxText[kMaxMessageBoxes];
    std::string boxCaption[kMaxMessageBoxes];
    int windowed;
};
PlatHeadlessRecord hl;

uint32_t Ticks() { return hl.now; }

// Example: t0=100, ms=16. If now is 110, the clock moves to 116; if now is 130, the wait has
// already passed and the clock stays put.
void WaitSince(uint32_t t0, uint32_t ms) {
    // Unsigned difference: right across the 2^32 wrap of the clock.
    if (hl.now - t0 < ms) hl.now = t0 + ms;
}

void Sleep(uint32_t ms) { hl.now += ms; }

// Nothing to pump: input arrives only through PlatHeadless::SetKey, SetScanCode and SetMouse.
void Pump() {}

int MainWindowOpen(const char*) { return 1; }

void SetWindowedStyle(int windowed) { hl.windowed = windowed ? 1 : 0; }

int DisplayOpen(int) { return 1; }

// The first present after a reset copies all 480 rows, whatever range is given. Later presents
// copy only firstRow..lastRow, clamped to the frame; a range of 0..-1 copies nothing but still
// counts as a present. Each copied row is 640 pixels, read at pitch pixels apart.
int32_t Present(const uint16_t* pixels, int pitch, int, int firstRow, int lastRow) {
    if (!hl.lastFrameWhole || firstRow < 0) firstRow = 0;
    if (!hl.lastFrameWhole || lastRow > kPlatFrameHeight - 1) lastRow = kPlatFrameHeight - 1;
    hl.lastFrameWhole = true;
    for (int y = firstRow; y <= lastRow; ++y)
        std::memcpy(&hl.lastFrame[y * kPlatFrameWidth], pixels + static_cast<size_t>(y) * pitch, kPlatFrameWidth * 2);
    ++hl.presentCount;
    return PLAT_OK;
}

int DesktopDepth() { return hl.desktopDepth; }

int ShiftHeldAtStart() { return hl.shiftAtStart; }

void MessageBox(const char* text, const char* caption, uint32_t) { PlatHeadlessRecordMessageBox(text, caption); }

}  // namespace

// Hooks not named here are null; the common code treats null as nothing to do, or uses its own
// answer.
const PlatBackendOps kPlatHeadlessOps = {
    .getTicks = Ticks,
    .waitSince = WaitSince,
    .sleep = Sleep,
    .pumpEvents = Pump,
    .mainWindowOpen = MainWindowOpen,
    .setWindowedStyle = SetWindowedStyle,
    .displayOpen = DisplayOpen,
    .present = Present,
    .desktopDepth = DesktopDepth,
    .shiftHeldAtStart = ShiftHeldAtStart,
    .messageBox = MessageBox,
};

void PlatHeadlessReset() {
    hl = PlatHeadlessRecord{};
    PlatInstanceLockReset();
}

void PlatHeadlessRecordMessageBox(const char* text, const char* caption) {
    // Once 32 boxes are kept, further boxes are dropped and MessageBoxCount stays at 32.
    if (hl.boxCount == kMaxMessageBoxes) return;
    hl.boxText[hl.boxCount] = text;
    hl.boxCaption[hl.boxCount] = caption;
    ++hl.boxCount;
}

// Each call uses up one of the failures armed by FailNext. A stored code of 0 becomes
// PLAT_ERR_GENERIC, so an armed failure never reads as success. Example: FailNext(Lock, 2, 0)
// makes the next two locks fail, and the third goes through.
int32_t PlatHeadlessTakeFailure(PlatHeadless::Op op) {
    int i = static_cast<int>(op);
    if (i < 0 || i >= kOpCount || hl.failCount[i] == 0) return 0;
    --hl.failCount[i];
    return hl.failCode[i] ? hl.failCode[i] : PLAT_ERR_GENERIC;
}

int PlatHeadlessPixelLayout() { return hl.layout; }

// Reads and clears the request, so one RequestClose is reported only once.
int PlatHeadlessTakeCloseRequest() {
    int r = hl.closeRequested;
    hl.closeRequested = 0;
    return r;
}

namespace PlatHeadless {

void SetTime(uint32_t ms) { hl.now = ms; }
void AdvanceTime(uint32_t ms) { hl.now += ms; }

// Any other value leaves the layout unchanged; the display reads it when it opens.
void SetPixelLayout(int layout) {
    if (layout == 565 || layout == 555) hl.layout = layout;
}

void SetDesktopDepth(int bits) { hl.desktopDepth = bits; }

// Replaces any count already armed for op rather than adding to it; an n of zero or less disarms
// op.
void FailNext(Op op, int n, int32_t code) {
    int i = static_cast<int>(op);
    if (i < 0 || i >= kOpCount) return;
    hl.failCount[i] = n > 0 ? n : 0;
    hl.failCode[i] = code;
}

int PresentCount() { return hl.presentCount; }
const uint16_t* LastFrame() { return hl.lastFrame.data(); }

void SetKey(int vk, int down) { PlatInputSetKey(vk, down); }
void SetScanCode(int code, int down) { PlatInputSetScanCode(code, down); }
void SetMouse(int x, int y, int left, int right) { PlatInputSetMouse(x, y, left, right); }
void SetShiftAtStart(int held) { hl.shiftAtStart = held ? 1 : 0; }
void RequestClose() { hl.closeRequested = 1; }

int MessageBoxCount() { return hl.boxCount; }
const char* MessageBoxText(int i) { return i >= 0 && i < hl.boxCount ? hl.boxText[i].c_str() : nullptr; }
const char* MessageBoxCaption(int i) { return i >= 0 && i < hl.boxCount ? hl.boxCaption[i].c_str() : nullptr; }

int WindowedStyle() { return hl.windowed; }

}  // namespace PlatHeadless
