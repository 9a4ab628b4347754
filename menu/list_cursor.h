// The row cursor of the scrolling lists (scroll panel 0 over a list of
// 24-pixel rows): the camp spell and technique lists, the status screen's
// learned spells and techniques, the item, map and shop lists and the
// battle's action lists share it.
//
// The pointer is the cursor: the visible rows are hot spots firstSpot ..
// firstSpot + visibleRows - 1 of the current page, and the row under the
// pointer is the selection (ListRow, an index into the whole list). The
// cursor keys choose a visible row's hot spot and warp the pointer to the
// middle of its right edge; at the first and last visible row they ask the
// panel for one row up or down, and once the panel has scrolled the pointer,
// still on that hot spot, selects the next entry. Nothing is selected or
// decided while the panel moves or its bar is dragged.
#pragma once

#include <cstdint>

#include "menu/menu_input.h"

// Where a list's rows lie on the hot-spot page.
struct MenuListRows {
    int32_t visible;    // visible rows (6, 10, 11, 12)
    int32_t firstSpot;  // hot-spot id of the first visible row
    // The camp's item and map lists and the shop lists: ListRow is held
    // below the count, and with the pointer on no hot spot (no click and no
    // key move in the frame) the selection keeps its row, so that Enter and
    // the help text still follow it.
    bool holdRow = false;
};

// What one frame of the cursor found.
struct MenuListFrame {
    int32_t hotSpot;  // the hot spot of this frame (a key's choice, else the pointer's); -1 none
    bool still;       // the panel is at rest and its bar not dragged
    bool onRow;       // still, hotSpot is a visible row and that row exists: ListRow holds it
};

// True while the panel is at rest and its bar is not dragged: the only time
// a list step reads its keys.
bool MenuListStill();

// One frame of the cursor over `count` rows. `h` is the hot spot under the
// pointer, or the one a key of the caller chose in this frame (`jumped`: the
// key has set ListRow and keeps its hot spot). The cursor keys are read only
// when `moveKeys` is set (the caller passes false after a decide in this
// frame) and ListRow is not -1. While the bar is dragged the hot spot is -1;
// while the panel moves it is `h` and nothing else happens. At rest ListRow
// is kept inside the visible rows (not after a jump), held below the count
// and kept under the pointer off the list (holdRow), then read back from a
// row hot spot (also past the end of a short list; onRow tells).
MenuListFrame MenuListCursor(const MenuKeys& keys, int32_t h, bool jumped, bool moveKeys, int32_t count,
                             const MenuListRows& rows);
