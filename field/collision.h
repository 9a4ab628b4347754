// Collision and map cell flags: whether a body may stand at a place (the
// leader in pixels, field units in 8-pixel units), the leader's slide along
// walls, and what the event layer says about the ground under a party member
// or unit (slopes, the ramps of map 0, two drawing attribute bits).
//
// No state of its own: everything is read from the layers of the loaded map
// (field/map.h), the party roster and the units. Cells outside the map, and
// every cell while no map is loaded, count as blocked at every elevation.
#pragma once

#include <cstdint>

// Directions 0-7 as the field numbers them.
enum : int32_t {
    DIR_SOUTH = 0,
    DIR_SOUTH_WEST = 1,
    DIR_WEST = 2,
    DIR_NORTH_WEST = 3,
    DIR_NORTH = 4,
    DIR_NORTH_EAST = 5,
    DIR_EAST = 6,
    DIR_SOUTH_EAST = 7,
};

// Collision bits: one per elevation band of 128 pixels, the last band open.
constexpr uint8_t kCollisionBlockAll = 255;
// Event-layer flags.
enum : uint16_t {
    MAP_EVENT_SLOPE_N = 0x01,  // rises northwards, one pixel per pixel walked
    MAP_EVENT_SLOPE_S = 0x02,
    MAP_EVENT_SLOPE_E = 0x04,
    MAP_EVENT_SLOPE_W = 0x08,
    MAP_EVENT_RAMP = 0x10,     // ramp cell of map 0, ignored elsewhere
    MAP_EVENT_ATTR08 = 0x20,   // sets attribute bit 0x08 of whoever stands on it
    MAP_EVENT_ATTR04 = 0x40,   // sets attribute bit 0x04
};

// The collision bit of elevation z: 1 below 128, 2 for 128-255, 4, 8, and 16
// from 512 up.
uint8_t MapBandBit(int32_t z);

// The collision byte of cell (cx, cy); 255 (blocked everywhere) outside the
// map or while no map is loaded.
uint8_t MapCollisionAt(int32_t cx, int32_t cy);
// Writes the collision byte of one cell; nothing outside the map.
void MapSetCollisionCell(int32_t cx, int32_t cy, uint8_t value);
// The event value of cell (cx, cy); 0 outside the map.
uint16_t MapEventCellAt(int32_t cx, int32_t cy);

// Tests a w x h pixel box centred on map pixel (x, y) for a body at
// elevation z: 1 when a collision cell blocks it, 2 when it overlaps an
// active NPC (any elevation), else 0.
int32_t MapHitTest(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h);
// The NPC body test of MapHitTest against NPC slot s (0-63): 1 when the box
// of half sizes w, h at (x, y) overlaps the slot's unit, else 0 (also for an
// inactive slot).
int32_t MapNpcBoxHit(int s, int32_t x, int32_t y, int32_t w, int32_t h);

// The leader's planned sub-step (dx, dy) in direction 0-7 against walls and
// NPCs, with a 32 x 32 box at the leader's position and elevation: shortens
// the step to the wall, turns it along the wall, and sets *bumped to 1 when
// an NPC stopped it. Returns the direction actually taken (-1: no move,
// returned at once). A direction outside 0-7 counts as south.
int32_t MapWalkSlide(int32_t direction, int32_t* dx, int32_t* dy, int32_t* bumped);

// The side to slide along a wall met going north, south, west or east at
// (x, y): a direction, or -1 when walls stand six cells deep on both sides.
int32_t MapSlideSideN(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h);
int32_t MapSlideSideS(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h);
int32_t MapSlideSideW(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h);
int32_t MapSlideSideE(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h);

// Whether a unit at (x, y) in 8-pixel units with half sizes (w, h) and
// elevation z may take one 8-pixel step in the direction: the direction, -1
// when the collision layer blocks it, -2 when a party member (only for NPCs,
// units above 7) or another active NPC does. A negative direction is
// returned unchanged; a direction above 7 tests the unit's own place.
int32_t MapUnitBlockTest(int unit, int32_t direction, int32_t x, int32_t y, int32_t w, int32_t h, int32_t z);
// The party-member test of MapUnitBlockTest: 1 when the step at (x, y) with
// half sizes (w, h) overlaps party slot n (occupied), else 0.
int32_t MapPartyOverlap(int n, int32_t x, int32_t y, int32_t w, int32_t h);
// The unit test of MapUnitBlockTest: 1 when the step at (x, y) with half
// sizes (w, h) overlaps the unit of NPC slot s (active), else 0.
int32_t MapUnitOverlap(int s, int32_t x, int32_t y, int32_t w, int32_t h);

// Writes value into the collision cells from (x0 div 2, y0 div 2) to
// (x1 div 2, y1 div 2) inclusive (arguments in 8-pixel units), clipped to the
// map. Lasts until the map is unloaded.
void MapSetBlockRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t value);

// The first non-zero event value of the cells from (x div 16, y div 16) over
// the given columns and rows, row by row, left to right; cells outside the
// map are skipped; 0 when there is none.
uint16_t MapEventAt(int32_t x, int32_t y, int32_t columns, int32_t rows);

// Party slot 0 before a sub-step's move: remembers the event value under it
// (roster value 7) and, on sub-step 0, moves attribute bit 0x01 into 0x02.
void MapUnitEventStore(int32_t subStep);
void MapUnitEventCheck(int32_t direction, int32_t subStep, int32_t dx, int32_t dy);
// Party slot 0 after the move (dx, dy) in the direction taken: attribute bits
// 0x04 and 0x08 from the new cell, the ramps of map 0, then the slopes.
void MapSlopeStep(int32_t direction, int32_t dx, int32_t dy);
void MapUnitFloorCheck(int32_t direction, int32_t subStep, int32_t dx, int32_t dy);
// The ramp rule of map 0 for party slot 0 (only while the current map is 0),
// given the new and old event values.
void MapRampStep(int32_t direction, uint16_t newEvent, uint16_t oldEvent);
// Attribute bits 0x04 and 0x08 of a unit from the cell under it; the last two
// arguments are not used.
void MapUnitCellFlags(int unit, int32_t direction, int32_t subStep);
