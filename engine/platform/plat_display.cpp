// Surfaces and the display. Every surface is a 16-bit buffer in memory; the
// primary and back surfaces exist while the display is open, and presenting
// hands the back surface to the back end (SDL texture, or the headless
// recorder).
#include <climits>
#include <cstring>
#include <vector>

#include "engine/platform/plat_internal.h"

namespace {

// Primary, back, and the offscreen surfaces of the game (scratch, font
// generator, screen buffers) with room to spare.
constexpr int kMaxSurfaces = 32;

struct PlatSurfaceSlot {
    int used;
    int width, height;
    int locked;
    uint16_t colorKey;
    std::vector<uint16_t> pixels;
    // Rows written since the last present (none while changedLast < changedFirst).
    int changedFirst, changedLast;
    // The display's write clock at this surface's last lock, fill, restore or
    // creation: equal stamps mean nothing can have written it in between.
    uint64_t writeStamp;
};

struct PlatDisplayRecord {
    PlatSurfaceSlot surfaces[kMaxSurfaces];
    int open;
    int fullScreen;
    int layout;  // 565 or 555, fixed at the open
    PlatSurface primary, back;
    const PlatBackendOps* presentedBy;  // the back end that showed the last frame
    uint64_t writeClock;                // raised at every write stamp, never reset
};
PlatDisplayRecord display;

PlatSurfaceSlot* Slot(PlatSurface s) {
    if (s == 0 || s > kMaxSurfaces || !display.surfaces[s - 1].used) return nullptr;
    return &display.surfaces[s - 1];
}

void MarkRows(PlatSurfaceSlot& s, int first, int last) {
    if (first < 0) first = 0;
    if (last > s.height - 1) last = s.height - 1;
    if (last < first) return;
    if (s.changedLast < s.changedFirst) {
        s.changedFirst = first;
        s.changedLast = last;
        return;
    }
    if (first < s.changedFirst) s.changedFirst = first;
    if (last > s.changedLast) s.changedLast = last;
}

void MarkWhole(PlatSurfaceSlot& s) { MarkRows(s, 0, s.height - 1); }
void Stamp(PlatSurfaceSlot& s) { s.writeStamp = ++display.writeClock; }
void MarkNone(PlatSurfaceSlot& s) {
    s.changedFirst = 0;
    s.changedLast = -1;
}

PlatSurface NewSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return 0;
    for (int i = 0; i < kMaxSurfaces; ++i) {
        PlatSurfaceSlot& s = display.surfaces[i];
        if (s.used) continue;
        s.used = 1;
        s.width = width;
        s.height = height;
        s.locked = 0;
        s.colorKey = 0;
        s.pixels.assign(static_cast<size_t>(width) * height, 0);
        MarkNone(s);
        MarkWhole(s);
        Stamp(s);
        return static_cast<PlatSurface>(i + 1);
    }
    return 0;
}

void FreeSurface(PlatSurface surface) {
    if (PlatSurfaceSlot* s = Slot(surface)) {
        s->used = 0;
        s->pixels = std::vector<uint16_t>();
    }
}

int Layout() { return display.open ? display.layout : (PlatIsHeadless() ? PlatHeadlessPixelLayout() : 565); }

void Describe(const PlatSurfaceSlot& s, PlatSurfaceDesc* desc) {
    desc->pixels = nullptr;
    desc->pitchBytes = s.width * 2;
    desc->width = s.width;
    desc->height = s.height;
    if (Layout() == 555) {
        desc->redMask = 0x7C00;
        desc->greenMask = 0x03E0;
    } else {
        desc->redMask = 0xF800;
        desc->greenMask = 0x07E0;
    }
    desc->blueMask = 0x001F;
}

int32_t Injected(PlatHeadless::Op op) { return PlatIsHeadless() ? PlatHeadlessTakeFailure(op) : 0; }

}  // namespace

void PlatDisplayReset() {
    PlatDisplayClose();
    for (int i = 0; i < kMaxSurfaces; ++i) FreeSurface(static_cast<PlatSurface>(i + 1));
    display.open = 0;
    display.fullScreen = 0;
    display.layout = 565;
}

int PlatDisplayOpen(PlatWindow window, int fullScreen) {
    PlatDisplayClose();
    if (window == 0 || window != PlatMainWindow()) return 0;
    if (Injected(PlatHeadless::Op::DisplayOpen)) return 0;
    display.layout = PlatIsHeadless() ? PlatHeadlessPixelLayout() : 565;
    display.primary = NewSurface(kPlatFrameWidth, kPlatFrameHeight);
    display.back = NewSurface(kPlatFrameWidth, kPlatFrameHeight);
    // The window option shows a window whatever display the game asked for
    // (a replay keeps the display of the timeline's start).
    const int shownFullScreen = fullScreen && !PlatWindowOption() ? 1 : 0;
    if (!display.primary || !display.back || !PlatOps().displayOpen(shownFullScreen)) {
        FreeSurface(display.primary);
        FreeSurface(display.back);
        display.primary = display.back = 0;
        return 0;
    }
    display.open = 1;
    display.fullScreen = fullScreen ? 1 : 0;
    return 1;
}

void PlatDisplayClose() {
    if (!display.open) return;
    if (PlatOps().displayClose) PlatOps().displayClose();
    FreeSurface(display.back);
    FreeSurface(display.primary);
    display.back = display.primary = 0;
    display.open = 0;
}

int PlatGetDesktopDepth() { return PlatOps().desktopDepth(); }

PlatSurface PlatGetPrimarySurface() { return display.open ? display.primary : 0; }
PlatSurface PlatGetBackSurface() { return display.open ? display.back : 0; }

PlatSurface PlatCreateSurface(int width, int height) { return NewSurface(width, height); }

void PlatReleaseSurface(PlatSurface surface) {
    // The display's own surfaces go with the display.
    if (display.open && (surface == display.primary || surface == display.back)) return;
    FreeSurface(surface);
}

int32_t PlatSurfaceLock(PlatSurface surface, PlatSurfaceDesc* desc) {
    return PlatSurfaceLockRows(surface, desc, 0, INT_MAX);
}

int32_t PlatSurfaceLockRows(PlatSurface surface, PlatSurfaceDesc* desc, int first, int last) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s || !desc) return PLAT_ERR_GENERIC;
    if (int32_t code = Injected(PlatHeadless::Op::Lock)) return code;
    if (s->locked) return PLAT_ERR_BUSY;
    s->locked = 1;
    Stamp(*s);
    MarkRows(*s, first, last);
    Describe(*s, desc);
    desc->pixels = s->pixels.data();
    return PLAT_OK;
}

void PlatSurfaceMarkRows(PlatSurface surface, int first, int last) {
    if (PlatSurfaceSlot* s = Slot(surface)) MarkRows(*s, first, last);
}

int32_t PlatSurfaceUnlock(PlatSurface surface) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s) return PLAT_ERR_GENERIC;
    if (int32_t code = Injected(PlatHeadless::Op::Unlock)) return code;
    if (!s->locked) return PLAT_ERR_GENERIC;
    s->locked = 0;
    return PLAT_OK;
}

int32_t PlatSurfaceRestore(PlatSurface surface) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s) return PLAT_ERR_GENERIC;
    MarkWhole(*s);
    Stamp(*s);
    return Injected(PlatHeadless::Op::Restore);
}

uint64_t PlatSurfaceWriteStamp(PlatSurface surface) {
    const PlatSurfaceSlot* s = Slot(surface);
    return s ? s->writeStamp : 0;
}

int32_t PlatSurfaceGetDesc(PlatSurface surface, PlatSurfaceDesc* desc) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s || !desc) return PLAT_ERR_GENERIC;
    Describe(*s, desc);
    return PLAT_OK;
}

int32_t PlatSurfaceFill(PlatSurface surface, int x, int y, int width, int height, uint16_t color) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s) return PLAT_ERR_GENERIC;
    if (s->locked) return PLAT_ERR_BUSY;
    // Callers clip already; clipping again keeps a wrong rectangle in the buffer.
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int64_t x1 = static_cast<int64_t>(x) + width, y1 = static_cast<int64_t>(y) + height;
    if (x1 > s->width) x1 = s->width;
    if (y1 > s->height) y1 = s->height;
    if (x0 < x1) MarkRows(*s, y0, static_cast<int>(y1) - 1);
    Stamp(*s);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) s->pixels[static_cast<size_t>(row) * s->width + col] = color;
    return PLAT_OK;
}

int32_t PlatSurfaceSetColorKey(PlatSurface surface, uint16_t color) {
    PlatSurfaceSlot* s = Slot(surface);
    if (!s) return PLAT_ERR_GENERIC;
    s->colorKey = color;
    return PLAT_OK;
}

int32_t PlatPresent(int fullScreen) {
    PlatSurfaceSlot* s = display.open ? Slot(display.back) : nullptr;
    if (!s) return PLAT_ERR_GENERIC;
    if (int32_t code = Injected(PlatHeadless::Op::Present)) return code;
    if (s->locked) return PLAT_ERR_BUSY;
    // A back end that did not show the last frame gets the whole of this one.
    if (display.presentedBy != &PlatOps()) MarkWhole(*s);
    int32_t result = PlatOps().present(s->pixels.data(), s->width, fullScreen, s->changedFirst, s->changedLast);
    if (result == PLAT_OK) {
        MarkNone(*s);
        display.presentedBy = &PlatOps();
    }
    // A replay counts the frame shown and plays what is due after it.
    if (result == PLAT_OK) PlatReplayAfterPresent(s->pixels.data(), s->width, display.layout);
    return result;
}

int PlatHeadless::DisplayFullScreen() { return display.open ? display.fullScreen : -1; }
