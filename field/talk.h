// Talk window, talk zones, touch zones and treasure chests: what turns a
// meeting in the field into a script. The talk zones are indexed by NPC slot
// (field/units.h).
#pragma once

#include <cstdint>

constexpr int kTalkZoneCount = 64;  // one per NPC slot

// One talk zone (TalkZone).
struct TalkZoneRecord {
    int32_t slot;        // the record's own NPC slot
    int32_t block;       // the script block to start
    int32_t custom;      // 0 a normal zone, 1 a custom zone
    int32_t halfW, halfH;  // custom zone half sizes in 8-pixel cells
    int32_t active;
    int32_t keepFacing;  // 1 keeps the NPC's direction when it is talked to
};

// The keep-facing flag of the talk zone of NPC slot s (0-63).
void TalkZoneSetKeepFacing(int s, int32_t flag);
int32_t TalkZoneGetKeepFacing(int s);

// Clears all touch zones, talk zones and treasure chests (map change).
void FieldZonesClear();

// Read-only view (null out of range).
const TalkZoneRecord* TalkZoneGet(int s);

// Every record back to zero.
void TalkStateReset();
