// Unit graphics in the field: the animation of each non-player character
// (NPC slot s plays instance 12 + s, its silhouette copy is instance 108 + s),
// the unit-graphic files, the emotion balloons over units and party members,
// and the per-frame placement of every unit sprite.
//
// "Kind" arguments name what an index means: 0 a party slot (instance n),
// 1, 2, 6, 7, 8 an NPC slot (instance 12 + s), 3 an event sprite (instance
// 76 + i); other kinds act on nothing.
#pragma once

#include <cstdint>

constexpr int kBalloonCount = 16;
constexpr int kBalloonAnimeBase = 1352;  // balloon b is instance 1352 + b
constexpr int kBalloonMsaSlot = 80;      // "Evmark.msa"
constexpr int kNpcSilhouetteBase = 108;  // NPC slot s: silhouette copy 108 + s
constexpr int kBalloonPartyTarget = 256; // target 256 + n: party slot n

// One balloon record (Balloon).
struct BalloonRecord {
    int32_t active;
    int32_t target;    // a unit index, or 256 + party slot
    int32_t dx, dy;    // offsets in pixels
    int32_t sequence;
    int32_t variant;   // 0 or 1
};

// Creates the unit of NPC slot s on unit-graphic slot g: slot record active
// (unit s + 8, priority 0, overlay variant 0; NpcCreateB 1), unit active with
// file slot 160 + 2g, half sizes 4, 4, attribute bits 0, action 0, colour
// 128/128/128, flag bits 0, movement mode 0; its animation started at
// sequence 0 and its silhouette shown.
void NpcCreate(int s, int g);
void NpcCreateB(int s, int g);
// If slot s is active: slot and unit inactive, animation stopped, silhouette hidden.
void NpcRemove(int s);
// The NPC's animation plays variant v (0, 1) of its graphic pair.
void NpcSetGfxVariant(int s, int v);

// 1 while the instance of (index, kind) plays: its flags without bit 3 are 1
// or 2 and bit 3 is clear. Other kinds 0.
int32_t UnitAnimeRunning(int index, int kind);
// NPC kinds: the unit's sequence base = number. Party: nothing.
void UnitSetAnimeNo(int index, int kind, int32_t number);
// Party: AnimeSetPriority(index, p). NPC kinds: slot priority value = p - 128.
void UnitSetPriorityByKind(int index, int kind, int32_t priority);
// Shows or hides the silhouette copy of a party slot (kind 0) or NPC slot.
void UnitShowShadowByKind(int index, int kind, int32_t on);
void UnitSetAnimeFlagsByKind(int index, int kind, int32_t flags);
void UnitSetAnimeFastByKind(int index, int kind, int32_t on);

// Balloon b (0-15) over unit u: the record (variant 0; B: 1) and its instance
// restarted on the balloon file at the sequence with the animation flags.
void BalloonOverUnit(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
void BalloonOverUnitB(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
// Balloon b inactive and its instance stopped.
void BalloonOff(int b);
// All 16 records zeroed.
void BalloonsClear();
// Stops the 16 balloon instances and frees the balloon file.
void EvmarkFree();
// With `all`: every NPC removed and every unit graphic freed. Always: the
// graphic cell counter back to 0.
void UnitsGfxReset(int all);

// Read-only view (null out of range).
const BalloonRecord* BalloonGet(int b);

// Every record back to zero.
void UnitGfxStateReset();
