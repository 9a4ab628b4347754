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

#include "menu/menu_block.h"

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
extern const RingIconRow RingIconTable[kRingIconCount];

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

// ---- What every ring shares (the camp ring and the battle's command rings) ----------------
//
// A ring of `count` icons (1-5) on the instances 1392 + position of set 81,
// laid out and moved on the CampMenuBlock fields BarCentre, IconPos, IconIds,
// SubStep, ClampRect, MenuPriority and HitPage.

constexpr int kRingFrames = 3;
// The icons' left edges as offsets from the centre's x, per animation frame
// (0 gathered on the centre, 1 half open, 2 open) and ring position.
using RingOffsetRows = int32_t[kRingFrames][kRingIconCount];
// The plain sequence of an icon id.
using RingSequenceOf = int32_t (*)(int32_t id);

// Lays the ring out around (x, y): the centre pushed inside ClampRect by
// halfWidth across and 16 down (into BarCentre), SubStep 0, hot spots 1 to
// count on HitPage (32x31 side by side from x - 16 count, the last 31 wide;
// hot spot k is ring position k - 1), the page selected, IconIds from ids
// (the positions past count -1), every IconPos at the centre - 16, and the
// caption cursor 1397 started hidden at (0, 0) with sequence 10.
void RingLayOut(int32_t x, int32_t y, int32_t halfWidth, const int32_t* ids, int count);
// One frame of the opening: the first frame starts the icons at IconPos with
// their plain sequences, drawn in the order MenuPriority + count - 1 -
// position (position 0 on top); the next two slide them to rows 1 and 2 of
// the offsets. 1 on the third call (SubStep 0 again), else 0.
int32_t RingIconsOpenStep(int count, const RingOffsetRows& offsets, RingSequenceOf plain);
// One frame of the closing: the caption cursor stops and the icons slide to
// row 1, then row 0, then stop. 1 on the third call, else 0.
int32_t RingIconsCloseStep(int count, const RingOffsetRows& offsets);
// The caption cursor with `sequence` of set 81 over the icon at `position`
// (2 pixels above it, or 50 below its top when that would pass 16 pixels
// from ClampRect's top), pushed across inside ClampRect by its cell's width,
// and shown.
void RingShowCaption(int position, int32_t sequence);
