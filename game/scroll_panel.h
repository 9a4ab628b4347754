// The scroll panel: a tall pre-drawn list (items, spells, save slots ...) held
// in its own 16-bit picture and shown through a fixed window on the screen.
// The panel eases toward a target offset, fades the rows just outside the
// window into the background, and offers a scroll bar on its right with
// arrows, page areas and a draggable thumb. There is one panel; every
// operation takes a panel number and the screens always pass 0 (other
// numbers: setters do nothing, getters return 0).
#pragma once

#include <cstdint>

constexpr int kScrollPanelCount = 1;
constexpr int kScrollBarWidth = 24;      // one column of the bar picture
constexpr int kScrollBarArrowHeight = 16;
constexpr int kScrollPanelFade8Rows = 7;
constexpr int kScrollPanelFade16Rows = 15;

// The part of the bar under the pointer or in use.
enum : int32_t {
    SCROLL_PART_NONE = 0,
    SCROLL_PART_UP = 1,
    SCROLL_PART_DOWN = 2,
    SCROLL_PART_TRACK_ABOVE = 3,
    SCROLL_PART_TRACK_BELOW = 4,
    SCROLL_PART_THUMB = 5,
};

enum : int32_t {
    SCROLL_MODE_CONSTANT = 0,
    SCROLL_MODE_EASED = 1,
};

enum : int32_t {
    SCROLL_DRAW_PLAIN = 0,
    SCROLL_DRAW_FADE8 = 1,   // seven fading rows each side, in eighths
    SCROLL_DRAW_FADE16 = 2,  // fifteen fading rows each side, in sixteenths
};

// A hit rectangle; a point is inside when left <= x <= left + width and
// top <= y <= top + height (both ends included).
struct ScrollRect {
    int32_t x, y, width, height;
};

// The panel record, in the order of its 49 values.
struct ScrollPanel {
    int32_t active;
    uint16_t* picture;  // the whole list, pitch x contentHeight (owned by the screen)
    int32_t x, y, width, height;  // the visible window
    int32_t pitch;
    int32_t contentHeight;
    int32_t rowHeight;
    int32_t scrollMode;
    int32_t speed;
    int32_t drawMode;
    uint16_t* secondPicture;  // laid out like picture; drawn on the highlighted row
    int32_t rows;             // contentHeight / rowHeight
    int32_t cursorRow;
    int32_t firstRow;
    int32_t offset;  // content row (pixels) at the window's top
    int32_t target;
    int32_t barShown;
    int32_t barX, barY;  // window x + width, window y - 16
    int32_t part;        // SCROLL_PART_*
    int32_t thumbTop;    // pixels below the track top
    int32_t thumbLength;
    ScrollRect upRect, downRect, aboveRect, belowRect, thumbRect;
    int32_t dragging;
    int32_t dragStartY;  // pointer y when the drag began
    int32_t grabOffset;  // pointer y minus thumb y at the grab
    int32_t rowUpRequest;
    int32_t rowDownRequest;
};

// Returns the panel to the program-start state (all zero).
void ScrollPanelReset();
// Read-only view for tests; null out of range.
const ScrollPanel* ScrollPanelGet(int n);

// Stores the values; rows = contentHeight / rowHeight; cursor row, first
// row, offset and target 0; active 1, dragging 0. With withBar nonzero the
// bar is shown at (x + w, y - 16) with no part selected and laid out. The
// one-row requests and the drag's remembered values are kept. A row height,
// content height or window height of 0 or less leaves the panel off.
void ScrollPanelSetup(int n, uint16_t* picture, int x, int y, int w, int h, int pitch, int contentHeight,
                      int rowHeight, int scrollMode, int speed, int drawMode, uint16_t* secondPicture, int withBar);
void ScrollPanelOff(int n);

// Once per frame: moves the offset toward the target (not while the thumb is
// dragged), then with the bar shown ScrollPanelInput and ScrollBarLayout.
void ScrollPanelUpdate();
// When active: the panel in its draw mode, then the bar; another draw mode
// draws nothing.
void ScrollPanelDraw(uint16_t* dst, int dw, int dh);
// Highlights content row `row`: the wave overlay over its place on the
// screen, then that row of the second picture over it with key colour 0. An
// inactive panel or a row outside the content draws nothing.
void ScrollPanelWaveDraw(uint16_t* dst, int dw, int dh, int n, int row);

// One-row requests, carried out by the next ScrollPanelInput at rest.
void ScrollPanelRowUp(int n);
void ScrollPanelRowDown(int n);

// Target minus offset (0 at rest).
int ScrollPanelPending(int n);
int ScrollPanelTopRow(int n);
int ScrollPanelDragging(int n);
// Offset 0 / offset >= content height - window height / active and window
// height < content height.
int ScrollPanelAtTop(int n);
int ScrollPanelAtBottom(int n);
int ScrollPanelScrollable(int n);

// One row up / down: cursor row, first row and target move together.
// Returns 1, or 0 when refused (inactive, or already at the end).
int ScrollPanelStepUp(int n);
int ScrollPanelStepDown(int n);
// (h / 2) / row height rows up / down, the first row kept within
// 0..(content height - h) / row height; cursor row and target follow.
void ScrollPanelPageUp(int n);
void ScrollPanelPageDown(int n);

// The steps of update and draw.
void ScrollBarLayout(int n);
void ScrollPanelInput(int n);
void ScrollBarDraw(uint16_t* dst, int dw, int dh, int n);
void ScrollPanelDrawPlain(uint16_t* dst, int dw, int dh, int n);
void ScrollPanelDrawFade8(uint16_t* dst, int dw, int dh, int n);
void ScrollPanelDrawFade16(uint16_t* dst, int dw, int dh, int n);
