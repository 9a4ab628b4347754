// The world map's fixed tables: the 32 location rows (22 places and the
// second entrances of the places the journey crosses), the place names, the
// hop table that says how to set out from a row towards a place, the keyboard
// cursor neighbours, the route dots, the story events of entering a place and
// the place openings of each chapter.
//
// A location row is a place seen from one side: rows 0-21 are places 0-21,
// rows 22-31 are second entrances (a forest or a mountain entered from its far
// side). The row chooses the field entrance; the place (WorldMapPlaceOfRow)
// chooses the marker, the hot spot, the name and the flags.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

constexpr int kWorldMapPlaceCount = 22;   // places 0-21
constexpr int kWorldMapRowCount = 32;     // location rows 0-31
constexpr int kWorldMapRouteCount = 23;   // routes 0-22
constexpr int kWorldMapNameCount = 24;    // the 22 names, "現在地點：", "克拉路村"
constexpr int kWorldMapDirCount = 8;      // S, SW, W, NW, N, NE, E, SE
constexpr int32_t kWorldMapNoJourney = 76;  // travel block meaning "no journey from here"

// Cursor directions, the column order of WorldMapCursorTable.
enum : int {
    WORLD_MAP_DIR_S = 0,
    WORLD_MAP_DIR_SW = 1,
    WORLD_MAP_DIR_W = 2,
    WORLD_MAP_DIR_NW = 3,
    WORLD_MAP_DIR_N = 4,
    WORLD_MAP_DIR_NE = 5,
    WORLD_MAP_DIR_E = 6,
    WORLD_MAP_DIR_SE = 7,
};

// One location row: the place's screen position, marker kind and name label
// offset, then the field entrance (map id, x and y in pixels, elevation,
// direction).
struct WorldMapLocationRow {
    int32_t screenX, screenY;
    int32_t markerKind;
    int32_t labelDx, labelDy;
    int32_t map, x, y, z, dir;
};
extern const WorldMapLocationRow WorldMapLocationTable[kWorldMapRowCount];
extern const int32_t WorldMapPlaceOfRow[kWorldMapRowCount];

// Where the party figure stands at a row, and its sequence there.
struct WorldMapMarker {
    int32_t x, y, seq;
};
extern const WorldMapMarker WorldMapMarkerTable[kWorldMapRowCount];

// The texts drawn into the place-name picture, as UTF-8 source (the world map
// converts them to Big5).
extern const char* const WorldMapPlaceNames[kWorldMapNameCount];

// One hop entry: the travel block of the world-map script, the figure's
// sequence while setting out and on arrival, and the row the first hop
// towards the destination reaches.
struct WorldMapHop {
    int32_t block, seqOut, seqIn, next;
};
// The hop table: the entry of (location row, destination 0-31); only
// destinations 0-21 are ever looked up.
using WorldMapHopRows = std::array<std::array<WorldMapHop, kWorldMapRowCount>, kWorldMapRowCount>;
extern const WorldMapHopRows WorldMapHopTable;
// The entry of WorldMapHopTable for (row, destination); a row or destination
// out of range gives a "no journey" entry that stays at row 0.
const WorldMapHop& WorldMapHopEntry(int row, int dest);

// The place the keyboard cursor moves to from a place in a direction, -1 for
// none. Places 16 and 17 have no neighbours at all (reached by the mouse only).
extern const int8_t WorldMapCursorTable[kWorldMapPlaceCount][kWorldMapDirCount];
// Place or direction out of range, or no neighbour: -1.
int WorldMapCursorNeighbour(int place, int dir);

// Route dots: screen positions of the 8x8 dots of each route.
struct WorldMapDot {
    int16_t x, y;
};
struct WorldMapRoute {
    const WorldMapDot* dots;
    int32_t count;
};
extern const WorldMapRoute WorldMapRouteDots[kWorldMapRouteCount];

// The story event played when a place with flag 2 is entered, by chapter and
// step (ScenarioVars 0 and 1); -1 when none is listed.
struct WorldMapStoryEvent {
    int32_t chapter, step, event;
};
constexpr int kWorldMapStoryEventCount = 11;
extern const WorldMapStoryEvent WorldMapStoryEventTable[kWorldMapStoryEventCount];
int32_t WorldMapStoryEventFor(int32_t chapter, int32_t step);

// A small list of place, row or route numbers.
struct WorldMapList {
    int8_t v[24];
    int8_t n;
    constexpr WorldMapList() : v{}, n(0) {}
    constexpr WorldMapList(std::initializer_list<int> l) : v{}, n(0) {
        for (int x : l) v[n++] = int8_t(x);
    }
    constexpr bool Has(int x) const {
        for (int i = 0; i < n; ++i)
            if (v[i] == x) return true;
        return false;
    }
};

// What WorldMapOpenLocations does in one chapter for steps stepLo-stepHi:
// the current row becomes `row` unless it is one of `keepRows`; the places of
// `open` get flag 1, `eventPlace` flag 2, the routes of `routes` flag 1.
struct WorldMapOpening {
    int32_t chapter, stepLo, stepHi;
    int32_t row;
    WorldMapList keepRows;
    WorldMapList open;
    int32_t eventPlace;
    WorldMapList routes;
};
constexpr int kWorldMapOpeningCount = 19;
extern const WorldMapOpening WorldMapOpeningTable[kWorldMapOpeningCount];
// Whether a chapter has rows in WorldMapOpeningTable (then a step without a
// row changes nothing; other chapters open everything).
bool WorldMapChapterListed(int32_t chapter);
// The row for (chapter, step), nullptr when none.
const WorldMapOpening* WorldMapOpeningFor(int32_t chapter, int32_t step);
