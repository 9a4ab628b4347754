// Mouse hot-spot regions and the pointer image.
//
// Screens describe their clickable places as rectangles on a page. Once per
// frame (inside KeyPoll, pointer mode only) UpdateMouseRegions records the
// cursor, the region under it on the current page, and the cursor's squared
// distance and direction from the fixed point (320, 272). Menus move the
// system cursor onto a region with the warps, so keyboard and mouse drive the
// same selection; the pointer state follows a warp at the next poll.
// The second half draws the animated pointer image over the finished frame.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

constexpr int HIT_PAGE_COUNT = 48;
constexpr int HIT_REGIONS_PER_PAGE = 64;
constexpr int CURSOR_SHAPE_COUNT = 32;
constexpr int CURSOR_MAX_FRAMES = 8;

// The fixed point distance and direction are measured from.
constexpr int POINTER_CENTRE_X = 320;
constexpr int POINTER_CENTRE_Y = 272;

// One hot-spot rectangle in client pixels.
struct HitRegion {
    uint8_t inUse;
    int16_t x, y, width, height;
};

// Rewritten by every UpdateMouseRegions (the page only by SetHitPage).
struct PointerState {
    int16_t x, y;       // cursor (the MouseState position)
    int16_t hovered;    // region under the cursor on the current page, -1 for none
    int32_t distSq;     // squared distance from (320, 272)
    uint8_t direction;  // 0-7: S, SW, W, NW, N, NE, E, SE
    uint8_t page;       // current page
};

// A rectangle of the pointer sheet.
struct CursorFrame {
    int32_t x, y, width, height;
};

struct CursorShape {
    int32_t inUse;
    int32_t hotX, hotY;  // the point of the frame that lies on the cursor
    int32_t frameCount;  // 1-8
    CursorFrame frames[CURSOR_MAX_FRAMES];
    int32_t delay;       // draws per frame
    int32_t frameIndex;
    int32_t delayCounter;
};

// --- hot spots -------------------------------------------------------------

// Sets every PointerState field to 0 (page 0 current) and clears all regions.
void ClearHitRegions();
// Stores a rectangle. Refused (nothing stored) when x < 0, y < 0,
// x + width >= 640 or y + height >= 480, or page / region is out of range.
void SetHitRegion(int page, int region, int16_t x, int16_t y, int16_t width, int16_t height, int inUse);
// Marks the page's 64 regions not in use.
void ClearHitPage(int page);
// Selects the page that hovering and the warps use (0-47; others ignored).
void SetHitPage(int page);
// The per-frame update: cursor, hovered region, distance, direction.
void UpdateMouseRegions();
// 0 while the stored cursor lies outside 0-639 x 0-479, else GetMouseButton(n).
int IsMouseEventOnScreen(int n);
// n = -1: the hovered region; else the hovered region when
// IsMouseEventOnScreen(n) is 1, otherwise -1.
int GetClickedRegion(int n);
// The same gate, giving the stored direction (0-7) or -1.
int GetClickedDirection(int n);
void GetCursorPosition(int16_t* x, int16_t* y);
int32_t GetCursorDistSq();
// Moves the system cursor (client pixels). The pointer state sees it at the
// next KeyPoll.
void WarpCursor(int x, int y);
// Region warps on the current page; nothing for a negative or out-of-range
// region or one not in use. Halves truncate toward zero.
void WarpCursorToRegion(int region);        // centre
void WarpCursorToRegionLeft(int region);    // (x, y + h / 2)
void WarpCursorToRegionRight(int region);   // (x + w - 1, y + h / 2)
void WarpCursorToRegionBottom(int region);  // (x, y + h - 1)
void WarpCursorToRegionOffset(int region, int dx, int dy);

// --- pointer image ---------------------------------------------------------

// Frees the current sheet and loads an 8-bit bitmap entry as the new one.
// Returns 1, or 0 (no sheet then).
int LoadCursorImage(const char* archive, const char* entry);
void FreeCursorImage();
// Defines a shape that is not in use (a shape in use is left unchanged).
// Refused for a shape outside 0-31 or a frame count outside 1-8.
void DefineCursorShape(int shape, int hotX, int hotY, int frameCount, const CursorFrame* frames, int delay);
// A shape in use loses its in-use flag, hot spot and frame count; a negative
// number marks all shapes not in use.
void ClearCursorShape(int shape);
// Selects a shape in use and returns 1; else keeps the selection and returns 0.
int SelectCursorShape(int shape);
void ShowCursorImage(int flag);
// Clip rectangle of the pointer image (right and bottom exclusive).
void SetCursorClip(int left, int top, int right, int bottom);
// Draws the selected shape's current frame at the cursor onto the surface
// (the back surface, after the frame was copied there) and advances its
// animation. Nothing without show flag, selected shape in use and a sheet.
void DrawCursorImage(PlatSurface surface);
// The rows [top, bottom) the last DrawCursorImage drew over (none: equal).
void CursorDrawnRows(int32_t* top, int32_t* bottom);

// Read-only views for tests.
const PointerState& GetPointerState();
const HitRegion* GetHitRegion(int page, int region);  // null out of range
const CursorShape* GetCursorShape(int shape);         // null out of range
int GetSelectedCursorShape();

// Returns the module to its start state (frees the sheet).
void HitRegionReset();
