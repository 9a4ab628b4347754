// The map table: one read-only record per field map (ids 0-151) telling which
// files make the map up, its music, whether it is a dungeon, its script, its
// automap area, its entry point and where its edges and exit rectangles lead.
//
// The built-in table can be replaced, record by record, from a text file in
// the data folder ("maptable.dat", read by the map module at start; written by
// tools/map_writer.h), so a data set can describe its own maps. The text
// format, one record per "map" line followed by its "edge" and "rect" lines:
//
//   # comment (also blank lines)
//   map <id> <map file> <tile bmp> <object msa> <music> <dungeon> <battle bmp|-> <script|->
//       <area> <entry x/8> <entry y/8> <entry z> <entry dir>      (all on one line)
//   edge <west|east|north|south> <kind> <location> <map> <x> <y> <z> <dir> <block>
//   rect <x0> <y0> <x1> <y1> <kind> <location> <map> <x> <y> <z> <dir> <block>
//
// Names are single words ("-" = none); a script name may use '\' as in
// "SCR\deruto.scr". A "map" line replaces the whole record: its edges start as
// kind 1 (none) and its rectangle list empty until "edge"/"rect" lines follow.
// The file is applied only when every line is valid and it holds at least one
// "map" line; otherwise the table stays as it was and the first fault is
// reported with its line number. Control bytes (binary data) are a fault.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMapCount = 152;           // map ids 0-151
constexpr int kMapRecordValues = 46;     // values of one record as the game numbers them
constexpr int kMapExitValues = 8;        // values of one MapExit
constexpr int kMapExitRectMax = 12;      // exit rectangles of one map
constexpr int kMapAreaMax = 40;          // automap areas 0-40
constexpr int kMapEntryNameBytes = 16;   // archive entry names, terminator included
constexpr int kMapScriptNameBytes = 32;  // script paths, terminator included
// Entry points are in 8-pixel units inside the largest map (4096 cells of 16
// pixels), so that their pixel positions stay far from overflow.
constexpr int32_t kMapEntryUnitMax = 8191;

// MapExit kinds. Kind 0 is only ever a result: no exit was taken.
enum MapExitKind : int32_t {
    MAP_EXIT_NOTHING = 0,
    MAP_EXIT_NONE = 1,      // blocked edge
    MAP_EXIT_WORLD = 2,     // world map at location [1]
    MAP_EXIT_MAP = 3,       // field map [2] at ([3], [4]), elevation [5], facing [6]
    MAP_EXIT_BY_X = 4,      // 3 when the leader's x >= 6400, else 2
    MAP_EXIT_BY_STORY = 5,  // 3 in chapter 13 step 2, else 1
};

// Where an edge or an exit rectangle leads (the game's eight values in order).
struct MapExit {
    int32_t kind;
    int32_t location;  // world-map location 0-31 (kind 2)
    int32_t map;       // target map id (kind 3)
    int32_t x, y;      // target position in pixels (kind 3)
    int32_t z;         // target elevation (kind 3)
    int32_t dir;       // target facing 0-7 (kind 3)
    int32_t block;     // > 7: script block [7] + 72 runs before leaving (kind 3)
};

// An exit rectangle in map pixels: the leader is inside when
// x0 <= x <= x1 and y0 <= y - z <= y1.
struct MapExitRect {
    int32_t x0, y0, x1, y1;
    MapExit exit;
};

// One record. Field numbers of the game's 46-value layout in the comments;
// an empty name stands for the game's null reference ("none").
struct MapRecord {
    char mapFile[kMapEntryNameBytes];     // 0  entry of mapdata.pac
    char tileBmp[kMapEntryNameBytes];     // 1  8-bit BMP entry of mapdata.pac
    char objectMsa[kMapEntryNameBytes];   // 2  MSA entry of mapdata.pac
    int32_t music;                        // 3
    int32_t dungeon;                      // 4  1 dungeon, 0 not
    char battleBack[kMapEntryNameBytes];  // 5  BMP entry of mapdata.pac or none
    char script[kMapScriptNameBytes];     // 6  script path or none
    int32_t area;                         // 7  automap area 0-40
    int32_t entryX, entryY;               // 8, 9  in 8-pixel units
    int32_t entryZ;                       // 10 pixels
    int32_t entryDir;                     // 11 0-7
    int32_t exitCount;                    // 12 0-12
    MapExitRect exits[kMapExitRectMax];   // 13 the first exitCount are used
    MapExit west, east, north, south;     // 14-21, 22-29, 30-37, 38-45
};

// The record of a map id (null out of range). Valid until the table is
// replaced or reset.
const MapRecord* GetMapRecord(int map);
// The built-in record of a map id (null out of range); never replaced.
const MapRecord* GetDefaultMapRecord(int map);

// Why a replacement text was refused.
struct MapTableError {
    int line;           // 1-based line of the first fault, 0 when none
    char message[96];   // short English description
};

// Applies a replacement text (format above). Returns the number of records
// replaced (at least 1), or -1 when the text is refused (an empty text and
// one without "map" lines included); the table is then unchanged and *error
// (may be null) tells why.
int MapTableReplaceFromText(const char* text, size_t length, MapTableError* error);
// Back to the built-in table.
void MapTableReset();
