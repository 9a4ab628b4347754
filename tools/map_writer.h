// Writer of map files ("MapEdit ") in the layout the map module reads, with
// the run-length packing of its four layers, and of the replacement map-table
// text ("maptable.dat", data/map_table.h). Used by tests to build fixtures and
// by the sample data set; the overrides write malformed variants.
//
// Map file (little-endian): "MapEdit " and a zero byte, 7 unread bytes, width
// and height as 32-bit values at 16 and 20, two unread 16-bit header values at
// 28 and 36, the offsets of the four packed layers at 40, 44, 48, 52 and the
// end of the last at 56; the layers follow from byte 60 in the order tile,
// object, collision, event.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/map_table.h"

constexpr int kMapFileHeaderBytes = 60;

struct MapFileDesc {
    int32_t width = 0, height = 0;   // cells
    std::vector<uint16_t> tiles;     // width x height, row-major
    std::vector<uint16_t> objects;   // 0 none, k + 1 sequence k of the map object file
    std::vector<uint8_t> collision;  // blocking bits by elevation band
    std::vector<uint16_t> events;    // cell flags
    uint16_t header28 = 0, header36 = 0;

    // Malformed variants.
    std::optional<std::string> magic;           // default "MapEdit "
    std::optional<int32_t> headerWidth;         // default width
    std::optional<int32_t> headerHeight;        // default height
    std::optional<std::vector<uint8_t>> rawLayers[4];  // packed layers (tile, object, collision, event) as given
    std::optional<uint32_t> offsets[5];         // header offsets written instead of the real ones
    std::optional<size_t> truncateTo;           // cut the written bytes to this length
};

// A desc of the given size with every layer zero.
MapFileDesc MapMakeDesc(int32_t width, int32_t height);

// Packs 16-bit cells: a run of two or more equal cells is (w, w, count) with
// counts up to 65535, a single cell is the word itself.
std::vector<uint8_t> MapPack16(const std::vector<uint16_t>& cells);
// Packs 8-bit cells: a run is (b, b, count low, count high), a single cell the byte.
std::vector<uint8_t> MapPack8(const std::vector<uint8_t>& cells);

// The bytes of the map file (layers shorter than width x height are packed as
// given).
std::vector<uint8_t> MapFileBuild(const MapFileDesc& desc);

// One record of the replacement table text.
struct MapTableTextRecord {
    int id = 0;
    MapRecord record{};
};

// The table text of the given records (one "map" line each, then its four
// "edge" lines and its "rect" lines). Empty names are written as "-".
std::string MapTableTextBuild(const std::vector<MapTableTextRecord>& records);
