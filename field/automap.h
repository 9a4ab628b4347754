// The automap: in dungeon maps, a small map of the cells the party has seen,
// one pixel per cell (floor blue, walls next to floor white, the border and
// exit cells red), with an arrow for the leader and the explored share.
//
// Owns the 41 automap areas' explored pictures and owned flags (kept for the
// whole game and saved with it), the cell mask of the current map (from
// MapEnter to MapUnload), the automap switch (equal to the MapSw setting),
// the two pan offsets and the two colour tables. Marking and drawing are
// clipped to the 512 x 320 pictures.
#pragma once

#include <cstdint>

#include "engine/blit.h"

constexpr int kAutoMapAreaCount = 41;       // areas 0-40
constexpr int kAutoMapPictureWidth = 512;   // explored picture: one byte a cell
constexpr int kAutoMapPictureHeight = 320;
constexpr int kAutoMapArrowWidth = 12;      // leader marker pictures
constexpr int kAutoMapArrowHeight = 11;
// Pan limits in steps of 8 pixels.
constexpr int32_t kAutoMapPanMaxX = 64;
constexpr int32_t kAutoMapPanMaxY = 48;

// Cell mask values (also the automap colour-table indexes).
enum : uint8_t {
    AUTOMAP_NONE = 0,    // blocked with no floor neighbour
    AUTOMAP_FLOOR = 128,
    AUTOMAP_WALL = 129,  // blocked next to floor (west, east, north or south)
    AUTOMAP_EDGE = 130,  // floor on the map's border (two deep) or in an exit rectangle
};

// A row of the AutoMapArea table.
struct AutoMapAreaRow {
    int16_t width, height;  // cells of the explored picture
    int32_t cellTotal;      // cells to explore (non-zero cells of its mask)
    int32_t price;          // special-shop price of the area's map; 0 not sold
    const char* name;       // UTF-8; drawn through Big5()
};

// ---- Map entry ---------------------------------------------------------------

// Builds the current map's cell mask and its count from the collision layer
// and the map's exit rectangles (called by MapEnter); also sets the colour
// tables. A map without layers gets no mask.
void AutoMapBuild();
// Frees the cell mask (called by MapUnload).
void AutoMapFreeMask();
// The current mask (width x height of the map, row-major), null when none,
// and its number of non-zero cells.
const uint8_t* AutoMapMask();
int32_t AutoMapMaskCount();

// ---- Field -----------------------------------------------------------------------

// Once per walking frame, only on a dungeon map with a mask whose area's map
// is owned: Tab toggles the switch (stored), Home and the held arrows move the
// field pan while it is on, and the cells around the leader are marked
// whether it is on or not.
void AutoMapInput();
// Draws the automap over the field frame (dungeon map, mask, switch on, map
// owned): the explored picture blended half and half, the leader's arrow and
// the explored share. Into a frame being recorded (engine/frame_record.h) it
// records the whole frame.
void AutoMapDraw(uint16_t* frame, int32_t pitch, int32_t height);
// Whether AutoMapDraw draws now (given a frame).
bool AutoMapShownInField();

// The explored share drawer (DrawPercent of the UI toolkit): called with the
// frame, the leader's position on it, the explored cells and the mask's
// count. Null (the start) draws no share; the field mode installs it.
using AutoMapPercentDrawer = void (*)(uint16_t* frame, int32_t pitch, int32_t height, int32_t x, int32_t y,
                                      int32_t part, int32_t whole);
void AutoMapSetPercentDrawer(AutoMapPercentDrawer drawer);

// ---- Camp menu's map screen --------------------------------------------------------

// Sets the two colour tables and resets the map screen's pan.
void AutoMapColorsInit();
// Draws area's explored picture centred in the rectangle, moved by the map
// screen's pan times 8, clipped to the rectangle, index 0 transparent.
void AutoMapDrawArea(uint16_t* frame, int32_t pitch, int32_t height, const ClipRect& rect, int area);
// The map screen's pan keys: Home resets it; held arrows move it within
// -64..64 (x) and -48..48 (y).
void AutoMapPan();

// ---- Areas -----------------------------------------------------------------------------

// Non-zero cells of the area's explored picture over its height's rows.
int32_t AutoMapAreaCount(int area);
// The same for the current map's area.
int32_t AutoMapCountHere();
// The table's columns (0 / null out of range).
int32_t AreaWidth(int area);
int32_t AreaHeight(int area);
int32_t AreaCellTotal(int area);
int32_t AreaMapPrice(int area);
const char* AreaName(int area);
// Owned flags (1 = the party owns the area's map); the "here" forms use the
// current map's area.
int32_t AreaHasMap(int area);
void AreaSetMap(int area, int32_t value);
int32_t AreaHasMapHere();
void AreaSetMapHere(int32_t value);
// 1 when the map is owned (flag exactly 1) and fully explored.
int32_t AreaComplete(int area);
// 1 when no area is complete (the special shop then offers no map).
int32_t NoCompleteMap();
// The current map's automap area (0-40).
int32_t AutoMapAreaHere();

// Clears all 41 explored pictures and owned flags (new game, before a load).
void AutoMapClearAll();
// The explored picture of an area (512 x 320, one byte a cell), for the save
// code; null out of range. The mutable form counts as a write.
const uint8_t* AutoMapExplored(int area);
uint8_t* AutoMapExploredMutable(int area);
// Whether the area's picture was written since the last AutoMapClearAll
// (walking marks or the mutable pointer); one never written holds only 0s
// and is not read (counting, drawing, saving). False out of range.
bool AutoMapAreaWritten(int area);

// ---- Switch and pan --------------------------------------------------------------------

// Switches the automap on: switch and MapSw = 1, stored.
void AutoMapOn();
// Switch and MapSw = value, stored (the settings loader calls it at start).
void AutoMapSetSw(int32_t value);
// The switch.
int32_t AutoMapGetSw();
// The field pan and the map screen's pan (steps of 8 pixels); outputs may be
// null.
void AutoMapGetFieldPan(int32_t* x, int32_t* y);
void AutoMapGetScreenPan(int32_t* x, int32_t* y);

// ---- Pictures and colours ----------------------------------------------------------------

// The colour tables (256 screen colours): automap (0 and 1 black, 128 blue,
// 129 white, 130 red) and marker (0 black = transparent, 1 yellow, 2 and 3
// darker yellows).
const uint16_t* AutoMapColors();
const uint16_t* AutoMapMarkerColors();
// The leader's arrow and highlight pictures for facing 0-7 (12 x 11, indexes
// 0-3), and the offset of the picture from the leader's cell; null / nothing
// out of range.
const uint8_t* AutoMapArrow(int direction);
const uint8_t* AutoMapArrowHighlight(int direction);
void AutoMapArrowOffset(int direction, int32_t* dx, int32_t* dy);

// The automap's record back to the start (no mask, nothing explored, switch
// off, pans 0, no percent drawer).
void AutoMapReset();
