// The field's record (FieldRecord): the state of game mode 3 that the field's
// steps share and that other field modules read or set through the functions
// below: the step, the dungeon flag, the exit the last walking frame crossed,
// the tint, the one field script context, the scene and menu requests and the
// scene picture.
#pragma once

#include <cstdint>

#include "data/map_table.h"
#include "engine/bitmap.h"
#include "field/script.h"

constexpr int kFieldPartySlots = 4;

// One party member's place during the battle intro.
struct FieldIntroPos {
    int32_t x, y;
};

struct FieldRecord {
    int32_t step;        // field step 0-47
    int32_t dungeon;     // 1 on maps with random encounters, the automap and the dungeon-only spells and items
    MapExit walkResult;  // the exit the last walking frame crossed (kind 0: none)
    uint8_t brightness;  // overall brightness, 128 normal
    uint8_t red, green, blue;  // per-channel brightness of map and sprites, 128 normal
    int32_t menuCountdown;     // darkening frames before quitting or loading
    FieldIntroPos intro[kFieldPartySlots];  // the members' places during the battle intro
    int32_t introCounter;      // frames since the battle intro began
    ScriptContext context;     // the map's script or an event scene's script
    int32_t scriptLoaded;      // 1 when the context holds code
    int32_t sceneRequest;      // 0-6, set during an event-scene slice
    int32_t eventNumber;       // the event scene to load ("SCR\evt%03d.scr")
    int32_t skipBlock;         // block the skip jumps to; 0 none
    int32_t menuRequest;       // 0-5, set during a walking frame
    int32_t openedChest;       // chest 0-31 opened last
    int32_t treasureCountdown; // frames before the treasure window opens
    ImageRecord scenePicture;  // ScenePicture of the scene effect modes 2-4 and 20-23
};

// The dungeon flag (set by MapEncounterOn / MapEncounterOff of the map module).
int32_t FieldIsDungeon();
void FieldSetDungeon(int32_t on);
// The map tint levels (128 = unchanged).
uint8_t FieldTintRed();
uint8_t FieldTintGreen();
uint8_t FieldTintBlue();

// The tint operations (script commands 122-125). They change only the record;
// the next field update applies them to the map and the sprites.
// Brightness, red, green and blue = v (low 8 bits).
void FieldTintSet(int32_t v);
// Red, green, blue = r, g, b (low 8 bits each).
void FieldTintSetRgb(int32_t r, int32_t g, int32_t b);
// v = brightness + d clamped to 0-255; brightness, red, green, blue = v.
void FieldTintAdd(int32_t d);
// Each channel + its delta, clamped to 0-255.
void FieldTintAddRgb(int32_t dr, int32_t dg, int32_t db);

// Read-only view for tests and the field's neighbours.
const FieldRecord* FieldRecordGet();
// The record for the field mode's own steps (field/field_mode*.cpp only).
FieldRecord* FieldRecordMutable();
// Start state: step 0, not a dungeon, no walk result, brightness and tints
// 128, no script (its code freed), no requests, no scene picture.
void FieldRecordReset();
