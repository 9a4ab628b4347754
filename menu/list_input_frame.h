// The one scrolling-list input under every list of the menus: the camp's
// item and map lists, the shops' lists and the battle's spell, technique and
// item lists. Each frame the row cursor (menu/list_cursor.h) reads the
// pointer and the keys; a newly selected row gets its help text and the
// move sound, a decide of a row that allows it plays the decide sound and
// asks the member what to do, and a cancel plays the cancel sound. The
// members differ in their rows on the page, their help text, which rows
// may be decided and what a result does.
#pragma once

#include <cstdint>

#include "menu/list_cursor.h"

struct MenuListInput {
    MenuListRows rows;
    bool skills;          // SkillMenuList; else MenuItemList
    // A and D (the battle's lists): the hot spots 1 / 2, which are no rows,
    // and a selection further down put on the first visible row.
    bool jumpKeys;
    bool decideDisabled;  // every row may be decided, enabled or not
    void (*describe)(int32_t id);     // the help text of a newly selected row (cleared first); null none
    int32_t (*decide)(int32_t id);    // the result of deciding the row of `id` (2 and above)
    int32_t (*finish)(int32_t result);  // what a result (1 back, or decide's) does; the step's result
};

// One frame: 0 while the list stays, else what `finish` made of the result.
int32_t MenuListInputFrame(const MenuListInput& input);

// The item help text: the first and second description lines, the second
// replaced for the magic balls (items 21-28) by what the ball holds
// (`ballLine`, the camp's and the battle's lists) or left out (the shops).
void DrawItemHelp(int32_t item, bool ballLine);
