// The field's record (FieldRecord): the state of game mode 3 that other field
// modules read or set. For now it holds the fields the map engine needs; the
// field mode adds the rest (script context, requests, scene picture...).
#pragma once

#include <cstdint>

#include "data/map_table.h"

struct FieldRecord {
    int32_t step;        // field step 0-47
    int32_t dungeon;     // 1 on maps with random encounters, the automap and the dungeon-only spells and items
    MapExit walkResult;  // the exit the last walking frame crossed (kind 0: none)
    uint8_t brightness;  // overall brightness, 128 normal
    uint8_t red, green, blue;  // per-channel brightness of map and sprites, 128 normal
};

// The dungeon flag (set by MapEncounterOn / MapEncounterOff of the map module).
int32_t FieldIsDungeon();
void FieldSetDungeon(int32_t on);
// The map tint levels (128 = unchanged).
uint8_t FieldTintRed();
uint8_t FieldTintGreen();
uint8_t FieldTintBlue();
// Read-only view for tests and the field's neighbours.
const FieldRecord* FieldRecordGet();
// Start state: step 0, not a dungeon, no walk result, brightness and tints 128.
void FieldRecordReset();
