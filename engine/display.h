// The display: the primary and back surfaces over the platform layer, the
// screen's 16-bit channel layout, and the end of every mode's drawing step.
//
// Full screen (the default) or windowed, chosen at start (SHIFT held, or the
// SQ2_WINDOWED=1 option). The game draws every frame in software into 16-bit
// buffers; each drawing step ends with PresentModeFrame, which copies the
// finished 640x480 frame into the locked back surface and shows it.
//
// Surface operations return a platform result code (PLAT_OK = 0 = success).
// Lock, unlock, fill and the windowed present retry a bounded number of times
// and restore lost surfaces on the way; a non-zero result tells the caller to
// skip this frame's drawing.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

class RowSpans;

// ---------------------------------------------------------------------------
// Start-up globals. WinMain sets them before the display is set up; they live
// here, at the bottom of the library graph, because every layer reads them.
// ---------------------------------------------------------------------------

extern PlatWindow MainWindow;   // owner of message boxes, the sound device, the music window
extern uint32_t AppInstance;    // the program's instance token (nonzero once started)
extern int32_t ScreenWidth;     // 640
extern int32_t ScreenHeight;    // 480
extern int32_t ScreenDepth;     // 16
extern int32_t FullScreenMode;  // 1 full screen (default), 0 windowed
// 1 when SHIFT was held at start (never cleared); read by the save loader.
// The same variable is called DevStartFlag in places.
extern int32_t DevMode;
// Processor class 0-4 from DetectCpuType; only written to the debug trace.
extern int32_t CpuType;
// The desktop's bits per pixel, read by InitDisplay.
extern int32_t DesktopDepth;

// 1 when the desktop (window 0) or the window's screen has the given bits
// per pixel, else 0. The layer converts 16-bit frames for any desktop and
// reports 16 on a real display.
int CheckDesktopDepth(PlatWindow window, int bits);
// The desktop's bits per pixel.
int GetDesktopDepth(PlatWindow window);

// ---------------------------------------------------------------------------
// Display objects (0 when absent)
// ---------------------------------------------------------------------------

extern PlatSurface PrimarySurface;  // the visible surface
extern PlatSurface BackSurface;     // every game mode draws its frame into it
extern PlatSurface ScratchSurface;  // 640x480 offscreen surface of the font generator

// Offscreen surfaces the display keeps track of (ScratchSurface among them).
constexpr int kMaxOffscreenSurfaces = 16;
// Attempts of the lock, unlock, fill and present loops before they give up
// with the last error.
constexpr int kSurfaceRetryLimit = 16;

// Capability flags of CreateOffscreenSurface. Every surface of this system
// lives in memory the game can write, so the flag only documents intent.
enum : uint32_t {
    SURFACE_CAPS_OFFSCREEN = 0x40,
    SURFACE_CAPS_SYSTEM_MEMORY = 0x800,
};

// Sets the display up for the window: full screen or windowed by
// FullScreenMode (a windowed start on a desktop of another depth falls back
// to full screen after the "情報" box). Releases what exists first. Returns
// 1, or 0 with nothing left created.
int InitDisplay(PlatWindow window);
// Releases every surface and closes the display; a no-op when nothing exists.
void ReleaseDisplay();
// Locks the whole surface; desc is cleared first and, on success, gives the
// pixels, the pitch in bytes and the height.
int32_t LockSurface(PlatSurface surface, PlatSurfaceDesc* desc);
// The same lock, by which only rows first..last count as written (none when
// last < first): the holder marks any other row it writes with
// PlatSurfaceMarkRows, so that the present shows again only those.
int32_t LockSurfaceRows(PlatSurface surface, PlatSurfaceDesc* desc, int32_t first, int32_t last);
int32_t UnlockSurface(PlatSurface surface);
// Restores PrimarySurface, then BackSurface (stopping at the first failure),
// then the offscreen surfaces (non-zero if any failed). Contents are not
// redrawn: the game draws every frame anew.
int32_t RestoreSurfaces();
// Fills PixelFormat16 from the surface's masks. 1, or 0 when the surface
// cannot be described or a mask is zero. With ScreenDepth not 16 nothing is
// detected and the result is 1.
int DetectPixelFormat(PlatSurface surface);
// Fills the rectangle, clipped to the surface, with the colour built from the
// 8-bit components. An empty clipped rectangle does nothing and gives 0.
int32_t FillSurfaceRect(PlatSurface surface, int x, int y, int width, int height, int red, int green, int blue);
// Fills the whole surface with colour 0; one attempt.
int32_t ClearSurface(PlatSurface surface);
int32_t SetSurfaceColorKey(PlatSurface surface, uint16_t color);
// A plain offscreen surface, cleared, with colour key 0. 0 when it cannot be
// created (diagnostic "介面作成失敗") or when the table is full.
PlatSurface CreateOffscreenSurface(int width, int height, uint32_t caps);
// Binds the windowed display's clipper to the window. The layer keeps the
// copy inside the window itself, so there is nothing to bind.
void AttachClipperWindow(PlatWindow window);
// Shows the back surface. Full screen: a still-drawing device ends at once
// with that code (the frame is not shown). Windowed: the copy with the retry
// rule. Returns the last result code.
int32_t PresentFrame(PlatWindow window, PlatSurface backSurface);

// Copies the width x height frame (pitch width) opaque onto the pixels of a
// locked surface (desc as LockSurface filled it); nothing without pixels or
// frame.
void CopyFrameToLocked(const PlatSurfaceDesc& desc, const uint16_t* frame, int32_t width, int32_t height);
// Locks BackSurface, copies the width x height frame (pitch width) opaque into
// it and unlocks. Returns PLAT_OK when copied; a failed lock gives its code
// (nothing copied or unlocked). written, when given, records every part of
// the frame written since this same buffer was last copied (null: unknown);
// it is trusted only while nothing else has written the back surface since,
// the pointer of DrawPointerOverFrame aside.
int32_t CopyFrameToBackSurface(const uint16_t* frame, int32_t width, int32_t height,
                               const RowSpans* written = nullptr);
// The pointer over the frame just copied, when InputMode is 3.
void DrawPointerOverFrame();

// The end of a drawing step, the same in every mode: lock BackSurface, copy
// the 640x480 frame (pitch 640) opaque into it, unlock, draw the pointer
// when InputMode is 3, and present. Returns PLAT_OK when shown; a failed lock
// skips the frame (nothing unlocked or presented) and gives its code.
int32_t PresentModeFrame(const uint16_t* frame, const RowSpans* written = nullptr);

// Forgets the display objects (the layer's reset frees them) and returns the
// start-up globals to their initial values (640x480x16, full screen, no window).
void DisplayReset();
