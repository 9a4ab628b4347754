#include "engine/display.h"

#include <algorithm>
#include <cstring>

#include "engine/buffer16.h"
#include "engine/debug.h"
#include "engine/frame_record.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/pixel_format.h"

PlatWindow MainWindow = 0;
uint32_t AppInstance = 0;
int32_t ScreenWidth = 640;
int32_t ScreenHeight = 480;
int32_t ScreenDepth = 16;
int32_t FullScreenMode = 1;
int32_t DevMode = 0;
int32_t CpuType = 0;
int32_t DesktopDepth = 0;

PlatSurface PrimarySurface = 0;
PlatSurface BackSurface = 0;
PlatSurface ScratchSurface = 0;

namespace {

struct DisplayRecord {
    int open;  // the layer's display is open (the device object exists)
    int clipperBound;
    PlatSurface offscreen[kMaxOffscreenSurfaces];  // in creation order; 0 = free
};

// The frame last copied to the back surface, and the back surface's write
// stamp after it (and after the pointer drawn over it): while the stamp is
// the same, the back surface holds that frame but for what was drawn over
// it, which g_overCopy records (the pointer's rows).
struct CopiedFrameRecord {
    const uint16_t* frame = nullptr;
    int32_t width = 0, height = 0;
    uint64_t stamp = 0;
};
CopiedFrameRecord g_copied;
FrameRecord g_overCopy;

DisplayRecord g_display{};

// The retry rule of lock, unlock, fill and the windowed present: success ends
// with 0; a lost surface is restored (a failed restore ends with its result)
// and the operation tried again; any other error is tried again. Bounded.
template <typename Op>
int32_t WithRetry(Op op) {
    int32_t result = PLAT_ERR_GENERIC;
    for (int attempt = 0; attempt < kSurfaceRetryLimit; ++attempt) {
        result = op();
        if (result == PLAT_OK) return PLAT_OK;
        if (result == PLAT_ERR_SURFACELOST) {
            int32_t restored = RestoreSurfaces();
            if (restored != PLAT_OK) return restored;
        }
    }
    return result;
}

}  // namespace

int CheckDesktopDepth(PlatWindow, int bits) { return PlatGetDesktopDepth() == bits ? 1 : 0; }

int GetDesktopDepth(PlatWindow) { return PlatGetDesktopDepth(); }

int InitDisplay(PlatWindow window) {
    ReleaseDisplay();
    DesktopDepth = GetDesktopDepth(0);
    if (FullScreenMode == 0 && DesktopDepth != ScreenDepth) {
        PlatMessageBox("無法執行重疊視窗模式\n改採用全螢幕模式執行", "情報", PLAT_MB_ICONINFORMATION);
        FullScreenMode = 1;
    }
    if (!PlatDisplayOpen(window, FullScreenMode)) return 0;
    g_display.open = 1;

    auto fail = [] {
        ReleaseDisplay();
        return 0;
    };
    if (FullScreenMode) {
        PrimarySurface = PlatGetPrimarySurface();
        if (!PrimarySurface) return fail();
        SetSurfaceColorKey(PrimarySurface, 0);
        BackSurface = PlatGetBackSurface();
        if (!BackSurface) {
            // The flip chain has no back buffer: the one case with a box.
            PlatMessageBox("測試", " ", PLAT_MB_OK);
            return fail();
        }
        ScratchSurface = CreateOffscreenSurface(ScreenWidth, ScreenHeight, SURFACE_CAPS_OFFSCREEN | SURFACE_CAPS_SYSTEM_MEMORY);
        if (!ScratchSurface) return fail();
        // Both buffers of the chain start black.
        ClearSurface(BackSurface);
        PresentFrame(window, BackSurface);
        ClearSurface(BackSurface);
    } else {
        PrimarySurface = PlatGetPrimarySurface();
        if (!PrimarySurface) return fail();
        AttachClipperWindow(window);
        BackSurface = PlatGetBackSurface();
        if (!BackSurface) return fail();
        ScratchSurface = CreateOffscreenSurface(ScreenWidth, ScreenHeight, SURFACE_CAPS_OFFSCREEN | SURFACE_CAPS_SYSTEM_MEMORY);
        if (!ScratchSurface) return fail();
        // Caption, system menu and minimise box; 640x480 client area at the
        // desktop's top-left corner.
        PlatSetWindowedStyle(window, 1);
    }
    if (DetectPixelFormat(BackSurface) != 1) return fail();
    return 1;
}

void ReleaseDisplay() {
    g_display.clipperBound = 0;
    // The offscreen surfaces, ScratchSurface last of them.
    for (PlatSurface& s : g_display.offscreen) {
        if (s && s != ScratchSurface) PlatReleaseSurface(s);
        s = 0;
    }
    if (ScratchSurface) PlatReleaseSurface(ScratchSurface);
    ScratchSurface = 0;
    BackSurface = 0;
    PrimarySurface = 0;
    if (g_display.open) PlatDisplayClose();
    g_display.open = 0;
}

int32_t LockSurface(PlatSurface surface, PlatSurfaceDesc* desc) {
    std::memset(desc, 0, sizeof *desc);
    return WithRetry([&] { return PlatSurfaceLock(surface, desc); });
}

int32_t LockSurfaceRows(PlatSurface surface, PlatSurfaceDesc* desc, int32_t first, int32_t last) {
    std::memset(desc, 0, sizeof *desc);
    return WithRetry([&] { return PlatSurfaceLockRows(surface, desc, first, last); });
}

int32_t UnlockSurface(PlatSurface surface) {
    return WithRetry([&] { return PlatSurfaceUnlock(surface); });
}

int32_t RestoreSurfaces() {
    int32_t result = PLAT_OK;
    if (PrimarySurface && (result = PlatSurfaceRestore(PrimarySurface)) != PLAT_OK) return result;
    if (BackSurface && (result = PlatSurfaceRestore(BackSurface)) != PLAT_OK) return result;
    int32_t combined = PLAT_OK;
    for (PlatSurface s : g_display.offscreen) {
        if (!s) continue;
        int32_t r = PlatSurfaceRestore(s);
        if (r != PLAT_OK) combined = r;
    }
    return combined;
}

int DetectPixelFormat(PlatSurface surface) {
    if (ScreenDepth != 16) return 1;
    PlatSurfaceDesc desc{};
    if (PlatSurfaceGetDesc(surface, &desc) != PLAT_OK) return 0;
    return SetPixelFormatFromMasks(desc.redMask, desc.greenMask, desc.blueMask);
}

int32_t FillSurfaceRect(PlatSurface surface, int x, int y, int width, int height, int red, int green, int blue) {
    PlatSurfaceDesc desc{};
    int32_t result = PlatSurfaceGetDesc(surface, &desc);
    if (result != PLAT_OK) return result;
    // Clip in 64 bits so that huge sizes cannot overflow.
    int64_t left = x < 0 ? 0 : x;
    int64_t top = y < 0 ? 0 : y;
    int64_t right = static_cast<int64_t>(x) + width;
    int64_t bottom = static_cast<int64_t>(y) + height;
    if (right > desc.width) right = desc.width;
    if (bottom > desc.height) bottom = desc.height;
    if (right <= left || bottom <= top) return PLAT_OK;
    uint16_t color = MakeColor16(red, green, blue);
    return WithRetry([&] {
        return PlatSurfaceFill(surface, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                               static_cast<int>(bottom - top), color);
    });
}

int32_t ClearSurface(PlatSurface surface) {
    PlatSurfaceDesc desc{};
    int32_t result = PlatSurfaceGetDesc(surface, &desc);
    if (result != PLAT_OK) return result;
    return PlatSurfaceFill(surface, 0, 0, desc.width, desc.height, 0);
}

int32_t SetSurfaceColorKey(PlatSurface surface, uint16_t color) { return PlatSurfaceSetColorKey(surface, color); }

PlatSurface CreateOffscreenSurface(int width, int height, uint32_t) {
    PlatSurface* slot = nullptr;
    for (PlatSurface& s : g_display.offscreen)
        if (!s) {
            slot = &s;
            break;
        }
    if (!slot) {
        DebugMessage(MainWindow, "介面作成失敗");
        return 0;
    }
    PlatSurface surface = PlatCreateSurface(width, height);
    if (!surface) {
        DebugMessage(MainWindow, "介面作成失敗");
        return 0;
    }
    *slot = surface;
    ClearSurface(surface);
    SetSurfaceColorKey(surface, 0);
    return surface;
}

void AttachClipperWindow(PlatWindow) { g_display.clipperBound = 1; }

int32_t PresentFrame(PlatWindow window, PlatSurface) {
    if (FullScreenMode) {
        int32_t result = PLAT_ERR_GENERIC;
        for (int attempt = 0; attempt < kSurfaceRetryLimit; ++attempt) {
            result = PlatPresent(1);
            if (result == PLAT_OK || result == PLAT_ERR_WASSTILLDRAWING) return result;
            if (result == PLAT_ERR_SURFACELOST) {
                int32_t restored = RestoreSurfaces();
                if (restored != PLAT_OK) return restored;
            }
        }
        return result;
    }
    AttachClipperWindow(window);
    return WithRetry([] { return PlatPresent(0); });
}

void CopyFrameToLocked(const PlatSurfaceDesc& desc, const uint16_t* frame, int32_t width, int32_t height) {
    Blit16Args args{};
    args.dest = static_cast<uint16_t*>(desc.pixels);
    args.destPitch = desc.pitchBytes / 2;
    args.destHeight = desc.height;
    args.width = width;
    args.height = height;
    args.src = frame;
    args.srcPitch = width;
    args.key = kOpaque16;
    if (args.dest && frame) Blt16(args);
}

namespace {

// Copies in [from, to) of one row where it differs; true when it did.
bool CopyIfDiffers(uint16_t* out, const uint16_t* in, int32_t from, int32_t to) {
    const size_t bytes = static_cast<size_t>(to - from) * sizeof *out;
    if (to <= from || std::memcmp(out + from, in + from, bytes) == 0) return false;
    std::memcpy(out + from, in + from, bytes);
    return true;
}

}  // namespace

int32_t CopyFrameToBackSurface(const uint16_t* frame, int32_t width, int32_t height, const RowSpans* written) {
    // Only the rows that differ from what the back surface holds are copied,
    // and only they count as written, so the present shows only them again.
    // With a record of what the frame wrote since this same frame was last
    // copied, and nothing else written to the back surface since but the
    // pointer, only those parts and the pointer's rows are compared.
    const bool held = written && frame && frame == g_copied.frame && width == g_copied.width &&
                      height == g_copied.height && written->Width() == width && written->Height() == height &&
                      g_copied.stamp != 0 && PlatSurfaceWriteStamp(BackSurface) == g_copied.stamp;
    if (!held) g_overCopy.Forget();
    g_copied = CopiedFrameRecord{};
    PlatSurfaceDesc desc{};
    int32_t result = LockSurfaceRows(BackSurface, &desc, 0, -1);
    if (result != PLAT_OK) return result;
    auto* dest = static_cast<uint16_t*>(desc.pixels);
    const int32_t pitch = desc.pitchBytes / 2;
    const int32_t w = std::min(width, pitch), h = std::min(height, desc.height);
    if (dest && frame && w > 0) {
        // Held, the back surface differs from the frame only where the
        // pointer was drawn over it (compared whole rows) and the frame wrote.
        const RowSpans* pointer = g_overCopy.Begin(dest, width, height);
        const bool spansOnly = pointer != nullptr;
        int32_t first = h, last = -1;
        for (int32_t row = 0; row < h; ++row) {
            const uint16_t* in = frame + static_cast<size_t>(row) * static_cast<size_t>(width);
            uint16_t* out = dest + static_cast<size_t>(row) * static_cast<size_t>(pitch);
            bool changed = false;
            if (!spansOnly || pointer->RowRecorded(row)) {
                changed = CopyIfDiffers(out, in, 0, w);
            } else {
                written->ForEachRun(row, [&](int32_t from, int32_t to) {
                    changed |= CopyIfDiffers(out, in, from, std::min(to, w));
                });
            }
            if (!changed) continue;
            first = std::min(first, row);
            last = row;
        }
        // The check mode: what the record left out must not have changed.
        if (spansOnly && FrameCheckOn())
            FrameCheckRows(dest, pitch, frame, width, w, h, "the copy to the back surface");
        g_overCopy.End(true);
        PlatSurfaceMarkRows(BackSurface, first, last);
        g_copied.frame = frame;
        g_copied.width = width;
        g_copied.height = height;
    }
    UnlockSurface(BackSurface);
    if (g_copied.frame) g_copied.stamp = PlatSurfaceWriteStamp(BackSurface);
    return PLAT_OK;
}

void DrawPointerOverFrame() {
    if (InputMode != INPUT_MODE_POINTER) return;
    const uint64_t before = PlatSurfaceWriteStamp(BackSurface);
    DrawCursorImage(BackSurface);
    if (before != g_copied.stamp || PlatSurfaceWriteStamp(BackSurface) == before) return;
    // Drawn over the frame just copied: the next copy puts those rows back.
    int32_t top = 0, bottom = 0;
    CursorDrawnRows(&top, &bottom);
    g_overCopy.Record(0, top, g_copied.width, bottom - top);
    g_copied.stamp = PlatSurfaceWriteStamp(BackSurface);
}

int32_t PresentModeFrame(const uint16_t* frame, const RowSpans* written) {
    int32_t result = CopyFrameToBackSurface(frame, ScreenWidth, ScreenHeight, written);
    if (result != PLAT_OK) return result;
    DrawPointerOverFrame();
    return PresentFrame(MainWindow, BackSurface);
}

void DisplayReset() {
    // Forget only: PlatReset, which runs with it, frees the layer's surfaces.
    g_display = DisplayRecord{};
    g_copied = CopiedFrameRecord{};
    g_overCopy.Reset();
    PrimarySurface = BackSurface = ScratchSurface = 0;
    MainWindow = 0;
    AppInstance = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
    ScreenDepth = 16;
    FullScreenMode = 1;
    DevMode = 0;
    CpuType = 0;
    DesktopDepth = 0;
}
