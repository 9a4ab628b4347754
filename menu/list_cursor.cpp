#include "menu/list_cursor.h"

#include "game/scroll_panel.h"
#include "menu/menu_block.h"

namespace {

constexpr int kPanel = 0;

// A panel switched off keeps its last values: only a panel that shows a
// list moves or is dragged.
bool Active() { return ScrollPanelGet(kPanel)->active != 0; }
bool Dragged() { return Active() && ScrollPanelDragging(kPanel) != 0; }
bool Moving() { return Active() && ScrollPanelPending(kPanel) != 0; }

}  // namespace

bool MenuListStill() { return !Dragged() && !Moving(); }

MenuListFrame MenuListCursor(const MenuKeys& keys, int32_t h, bool jumped, bool moveKeys, int32_t count,
                             const MenuListRows& rows) {
    MenuListFrame f{h, false, false};
    if (Dragged()) {
        f.hotSpot = -1;
        return f;
    }
    if (Moving()) return f;
    f.still = true;
    int32_t& row = CampMenuMutable()->ListRow;
    const int32_t top = ScrollPanelTopRow(kPanel);
    const int32_t first = rows.firstSpot, last = rows.firstSpot + rows.visible - 1;

    if (moveKeys && row != -1) {
        const int32_t v = row - top;  // the cursor's visible row
        int32_t to = -1;
        if (v == rows.visible - 1) {
            if (keys.down) {
                // The panel scrolls at its next update; the pointer stays on
                // the last row, which then shows the next entry.
                ScrollPanelRowDown(kPanel);
                to = last;
            } else if (keys.up) {
                to = last - 1;
            }
        } else if (v == 0) {
            if (keys.up) {
                ScrollPanelRowUp(kPanel);
                to = first;
            } else if (keys.down) {
                to = count < 2 ? first : first + 1;
            }
        } else if (keys.down && row + 1 < count) {
            to = first + v + 1;
        } else if (keys.up && row >= 1) {
            to = first + v - 1;
        }
        // A cursor outside the view (after a drag of the bar) is brought back
        // below, never warped onto another hot spot of the page.
        if (to >= first && to <= last) {
            f.hotSpot = to;
            MenuWarpTo(to, MenuWarp::Right);
        }
    }
    if (count > 0) {
        // A jump key has put the cursor where it wants it (a new member's
        // list starts at its top): pulling it into this view would take the
        // key's hot spot away.
        if (jumped) {
        } else if (row < top) {
            row = top;
            f.hotSpot = first;
        } else if (row > top + rows.visible - 1) {
            row = top + rows.visible - 1;
            f.hotSpot = last;
        }
        if (rows.holdRow) {
            if (row >= count) row = count - 1;
            // A click or a key that moved has its own hot spot.
            if (f.hotSpot == -1 && moveKeys) f.hotSpot = first + row - top;
        }
        if (f.hotSpot >= first && f.hotSpot <= last) {
            row = top + f.hotSpot - first;
            f.onRow = row < count;
        }
    }
    return f;
}
