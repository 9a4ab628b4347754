// The ring menu: five icons (settings, save/load, camp, quit, close) that
// slide out around the pointer over the darkened backdrop, with a caption
// cursor over the icon under the pointer. Also the two resets with which the
// title prepares the menu record for its load and settings screens.
//
// The field and the world map open the ring (OpenRingMenu), save the scene
// with SaveBackdrop in their next frame, run RingMenuOpenStep until it
// returns 1, then the camp menu's driver, whose step 0 is RingMenuInput; on
// the way out RingMenuCloseStep (or RingMenuFadeStep) and FreeBackdrop.
#pragma once

#include <cstdint>

// Icon ids (the camp ring shows them in this order).
enum : int32_t {
    RING_ICON_SETTINGS = 0,
    RING_ICON_SAVE_LOAD = 1,
    RING_ICON_CAMP = 2,
    RING_ICON_QUIT = 3,
    RING_ICON_CLOSE = 4,
};

// Sequences of set 81 by icon id: normal, while pointed at, caption.
struct RingIconRow {
    int32_t normalSeq;
    int32_t pointedSeq;
    int32_t captionSeq;
};
extern const RingIconRow RingIconTable[5];

// Flow steps the ring's decides lead to.
enum : int32_t {
    RING_FLOW_INPUT = 0,
    RING_FLOW_QUIT = 1,
    RING_FLOW_CAMP = 7,
    RING_FLOW_SAVE_LOAD = 200,
    RING_FLOW_LOAD_LIST = 213,
    RING_FLOW_SETTINGS = 300,
};

// Opens the ring around (x, y) kept inside rect (left, top, right, bottom):
// stores priority, page and context, resets SubStep, FlowStep and the hover,
// defines hot spots 1-5 on the page and starts the hidden caption cursor.
void OpenRingMenu(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t context, int32_t left, int32_t top,
                  int32_t right, int32_t bottom);
// The same around the pointer's current position with the stored rectangle,
// page and priority.
void ReopenRingMenu();

// Three-frame steps: 0 on the first two calls, 1 on the third (SubStep is 0
// again then).
int32_t RingMenuOpenStep();   // darken 4, 8, 12; icons start and slide open
int32_t RingMenuShowStep();   // icons start and slide open
int32_t RingMenuHideStep();   // icons slide together and stop
int32_t RingMenuCloseStep();  // lighten 9, 6, 3; icons slide together and stop
int32_t RingMenuFadeStep();   // lighten 9, 6, 3; the caption cursor stops

// One frame of the ring's input: 0 while it runs, -1 when the ring closes.
// A decide over the settings, save/load, camp or quit icon opens that screen
// and sets FlowStep (RING_FLOW_*).
int32_t RingMenuInput();

// Prepare the record for the title's load list / settings screen.
void ResetMenuForTitleLoad();
void ResetMenuForTitleSettings();
