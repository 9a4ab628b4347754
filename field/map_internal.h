// Shared between the map's loading (map.cpp) and drawing (map_draw.cpp): the
// module record that owns the layers, ring buffer and pictures. Not for other
// modules; they use field/map.h and field/map_draw.h.
#pragma once

#include <cstdint>

#include "data/map_table.h"
#include "engine/bitmap.h"
#include "field/map.h"

// Kinds of the map object file's sequences, cached at MapEnter.
enum : uint8_t { MAP_OBJ_NONE = 0, MAP_OBJ_STATIC = 1, MAP_OBJ_ANIMATED = 2 };

struct MapModuleRecord {
    CurrentMapState state;
    uint16_t* tiles;
    uint16_t* objects;
    uint8_t* collision;
    uint16_t* events;
    uint8_t* ring;                // 688 x 528, null when none
    ImageRecord tilePicture;
    ImageRecord objectPicture;    // pixels not owned; colours owned
    uint8_t* objectKinds;         // per sequence of slot 90
    int32_t objectKindCount;
    MapRecord record;             // CopyMapRecord
    int32_t tableReported;        // 1 once a refused "maptable.dat" was reported
};

MapModuleRecord& MapModule();
// Whether layers of a non-empty map exist.
bool MapHasLayers();
// Object kind of an object-layer value (0 none, else sequence value - 1).
uint8_t MapObjectKind(uint16_t objectValue);

// Part of MapUnload that belongs to drawing: stops the object, chest and anchor
// instances, clears their records and removes the overlay sprites.
void MapDrawUnload();
// Forgets what drawing keeps of the ring and the object layer; called when
// either is freed or replaced.
void MapDrawForgetCaches();
// Drawing state back to the start (no sprite-system calls).
void MapDrawReset();
