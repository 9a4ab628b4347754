// The window toolkit's base: the table of 16 window slots with their animated
// opening and closing, the routines that compose a window's picture (texture
// background, half-bright copy of what lies behind, 8x8-piece border), and
// the eight selection highlights drawn as colour-cycling outlines around the
// current cell of an animation instance.
//
// Windows never own their pictures: a screen allocates a 16-bit picture of the
// window's size (AllocColorBuffer), composes it, opens a slot with WinOpen,
// waits for WinIsOpen before it takes input, closes with WinClose and frees
// the picture once WinIsActive is 0. Slots 0 and 1 are the message window's
// background and text layer while a message window is in use; screens use
// slots 2-15 beside it, or all 16 otherwise.
//
// Slot numbers outside 0-15 and highlight numbers outside 0-7 are ignored:
// setters do nothing, getters return 0.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/blit.h"

constexpr int kWinSlotCount = 16;
// The slot the screens start from when a message window uses slots 0 and 1.
constexpr int kWinFirstScreenSlot = 2;

// Window states, one per drawer call: 0-3 the growing white outline, 4 open
// (the picture is shown), 5 closing (one half-transparent frame).
enum : int32_t {
    WIN_STATE_OUTLINE_HALF = 0,
    WIN_STATE_OUTLINE_TOP_BOTTOM = 1,
    WIN_STATE_OUTLINE_HALF_SIDES = 2,
    WIN_STATE_OUTLINE_FULL = 3,
    WIN_STATE_OPEN = 4,
    WIN_STATE_CLOSING = 5,
};

// One slot of UiWindowTable, the seven values in the table's order.
struct UiWindowSlot {
    int32_t active;     // 0/1
    int32_t state;      // WIN_STATE_*
    uint16_t* picture;  // width x height 16-bit pixels owned by the caller
    int32_t x, y;       // top-left corner on the screen
    int32_t width, height;
};

// Returns the table to the program-start state (every slot zero).
void WindowReset();
// Read-only view of slot n for tests; null out of range.
const UiWindowSlot* WinGetSlot(int n);

// ---- Window slots ------------------------------------------------------------

// All seven values of slot n become 0.
void WinReset(int n);
// WinReset of slots 0-15 (UiLoad calls it at start).
void WinResetAll();
// Stores picture, position and size, state 0, active 1: the opening
// animation starts at the next draw.
void WinOpen(int n, uint16_t* picture, int x, int y, int w, int h);
// As WinOpen but the active flag keeps its value (the message window's text
// layer, slot 1, is restarted this way and drawn by the message window).
void WinRestart(int n, uint16_t* picture, int x, int y, int w, int h);
// Stores picture, position and size only.
void WinSetImage(int n, uint16_t* picture, int x, int y, int w, int h);
// Starts the close of an open window (active and state 4); a window still
// opening is left alone.
void WinClose(int n);
// Starts the close of any active window, even one still opening.
void WinCloseNow(int n);
// Active 0 at once, state unchanged; nothing more is drawn.
void WinClear(int n);
// The active flag.
int WinIsActive(int n);
// 1 when the state is 4 (open), whatever the active flag.
int WinIsOpen(int n);
// 0 if any active slot of 0-15 (2-15) is not open, else 1 (also when none
// is active).
int WinAllOpen();
int WinAllOpenFrom2();
// If active: writes the colour into the picture, two pixels per step,
// width x height / 2 steps (an odd pixel count leaves the last pixel).
void WinFill(int n, uint16_t colour);

// The drawers: draw the active slots of their range into dst (dw x dh pixels)
// in ascending slot order, each one state further, and return how many slots
// of the range are still active. WinDraw: slots 0-15; WinDraw2: 2-15 (screens
// that draw the message window themselves); WinDrawBattle: 0-1. A null or
// empty destination draws nothing, but the states still advance. A slot
// without a picture shows its outline and nothing when open. Into a frame
// being recorded each slot records where it can write in the state drawn: an
// open or closing window's rectangle, an opening one's outline (its
// rectangle and the right and bottom edge lines), the whole frame for a
// window of no size.
int WinDraw(uint16_t* dst, int dw, int dh);
int WinDraw2(uint16_t* dst, int dw, int dh);
int WinDrawBattle(uint16_t* dst, int dw, int dh);
// What the drawer over slots first-15 (WinDraw: 0, WinDraw2: 2) called next
// with the same destination writes whatever lies beneath: the rectangles of
// the open windows with a picture, clipped as their copies are, into out
// (kWinSlotCount at most); returns how many. A pixel inside one comes out of
// that drawer the same whatever the destination held before.
int WinOpaqueAreas(int first, uint16_t* dst, int dw, int dh, ClipRect* out);

// ---- Frame composition -------------------------------------------------------
// All write into the caller's w x h buffer buf (row length w) from its
// top-left; (sx, sy) is where the window texture is sampled, normally the
// window's screen position. A UI picture that failed to load draws nothing.

// The w x h region of the window texture at (sx, sy), opaque.
void WinBackDraw(uint16_t* buf, int sx, int sy, int w, int h);
// The border only (corners and edge pieces); x and y are ignored. Sizes are
// multiples of 8 and at least 16; other sizes leave gaps.
void WinBorderDraw(uint16_t* buf, int x, int y, int w, int h);
// The region (px, py) of the 8-bit picture at half brightness (index 0
// transparent), the texture at (sx, sy) added with saturation, the border.
void WinFrameDraw(uint16_t* buf, int sx, int sy, int w, int h, const ImageRecord* picture, int px, int py);
// The region (px, py) of the 16-bit buffer src (row length pitch) blended
// 50 % with buf, the texture added, the border. Menus pass the darkened
// 640-wide backdrop and the window's own position.
void WinFrameDraw2(uint16_t* buf, int sx, int sy, int w, int h, const uint16_t* src, int px, int py, int pitch);

// ---- Selection highlights ----------------------------------------------------
// The storage is UiBlock's (game/ui.h).

constexpr int kHighlightMargin = 8;  // the outline's scratch border around the cell
// The highlight outline is clipped to this screen rectangle (and to the
// destination).
constexpr int kHighlightClipWidth = 640;
constexpr int kHighlightClipHeight = 480;
// The cell flag that mirrors a cell (its rows are read from the right end).
constexpr uint16_t kHighlightCellMirror = 8;

// Instance and value stored, active 1, cell offset 0 (or the given offset).
void CursorSet(int n, int instance, int value);
void CursorSetEx(int n, int instance, int value, int offset);
// Active 0; CursorHideAll: slots 0-7.
void CursorHide(int n);
void CursorHideAll();
// Advances the colour cycle one step, builds the screen colour and draws the
// outlines of slots 0-7 in order. Returns 0. Menus call it once per frame
// after drawing their windows.
int CursorDrawAll(uint16_t* dst, int dw, int dh);
// Draws slot n's outline in the colour if the slot is active. A slot whose
// instance is free or out of range, or whose cell is out of range, empty or
// not inside its picture, draws nothing. Into a frame being recorded it
// records the cell with its margin around it.
void CursorDraw(int n, uint16_t colour, uint16_t* dst, int dw, int dh);
// The colour of the current cycle levels in the live pixel layout (a 6-bit
// green channel gets the level doubled).
uint16_t CursorCycleColor();
