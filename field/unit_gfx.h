// Unit graphics in the field: the pool of unit-graphic files (sprite-
// animation slots 160-287 with their cells packed in the graphic-table range
// 2176-4095), the animation of each non-player character (NPC slot s plays
// instance 12 + s, its silhouette copy is instance 108 + s), the event
// sprites, the emotion balloons over units and party members, and the
// per-frame placement of every unit sprite (UnitsDraw).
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
constexpr int kBalloonGraphicBase = 9343;

// The graphic pool: record r loads into animation-file slot 160 + r with its
// cells at graphic-table index 2176 + base. Records 2g and 2g + 1 are the two
// variants of unit-graphic slot g (0-47); records 96-111 the event-graphic
// slots 0-15 (animation-file slots 256-271).
constexpr int kUnitGfxRecordCount = 128;
constexpr int kUnitGfxSlotCount = 48;
constexpr int kEventGfxSlotCount = 16;
constexpr int kEventGfxRecordBase = 96;
constexpr int kUnitGfxMsaBase = 160;
constexpr int kEventGfxMsaBase = 256;
constexpr int kUnitGfxCellBase = 2176;
constexpr int kUnitGfxCellRange = 1920;   // graphic cells 2176-4095

constexpr int kEventSpriteCount = 32;
constexpr int kEventSpriteAnimeBase = 76;  // event sprite i is instance 76 + i

// One graphic record (UnitGfxSlotTable).
struct UnitGfxSlotRecord {
    int32_t inUse;
    int32_t base;   // first cell, offset within the unit range
    int32_t cells;  // cell count of the loaded file
};

// One event sprite (EventSprite): plain storage, drawn by nothing.
struct EventSpriteRecord {
    int32_t active, shown;
    int32_t x, y, z;
    int32_t gfx;       // event-graphic slot 0-15
    int32_t sequence;
    int32_t priority;  // priority - 128
};

// One balloon record (Balloon).
struct BalloonRecord {
    int32_t active;
    int32_t target;    // a unit index, or 256 + party slot
    int32_t dx, dy;    // offsets in pixels
    int32_t sequence;
    int32_t variant;   // 0 or 1
};

// ---- The graphic pool -------------------------------------------------------
// Each load marks its record in use at the next free cell offset, frees the
// record's previous file (instances kept), loads the file from "grpdata.pac"
// and counts its cells. Reloading does not give back the old cells. A slot out
// of range, or a file whose cells would pass the unit range's last cell (1919),
// is refused with a diagnostic and changes nothing. Return the cell count
// (0 when refused or the file is missing).

// Record 2g + variant: "mnst%03d%c.msa" (monster) or "char%02d0%c.msa".
int32_t UnitGfxLoad(int32_t g, int32_t number, int32_t letter, int32_t variant, int32_t monster);
// Record 2g: "C_N%02d%01d.msa".
int32_t NpcGfxLoad(int32_t g, int32_t number, int32_t digit);
// Record 2g + 1: "C_E%05d.msa".
int32_t EventCharGfxLoad(int32_t g, int32_t number);
// Record 2g: "EOBJ%04d.msa".
int32_t EventObjGfxLoad(int32_t g, int32_t number);
// Record 96 + e: "event%03d.msa".
int32_t EventGfxLoad(int32_t e, int32_t number);
// Frees by the kinds of command 102: 0 the party slot's third file (slot
// 6 x slot + 2); 6, 8 record 2 x slot without compaction (a gap); 7 record
// 2 x slot + 1, file only; 1, 4 record 2 x slot, 2, 5 record 2 x slot + 1,
// 3 record 96 + slot, any other kind record `slot`, each freed and the later
// loads moved down over its cells.
void UnitGfxFree(int32_t slot, int32_t kind);
// The next free cell offset of the unit range.
int32_t UnitGfxCellsUsed();
// Read-only view of a graphic record (null out of range).
const UnitGfxSlotRecord* UnitGfxSlotGet(int r);
// With `all`: every NPC removed, every event sprite off, every graphic record
// free with its file freed and its instances stopped. Always: the graphic cell
// counter back to 0.
void UnitsGfxReset(int all);
// Leaving the field: the party's graphics freed, then UnitsGfxReset(1).
void UnitsGfxFreeAll();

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
// NPC kinds: the unit's sequence base = number. Kind 3: the event sprite's
// sequence = number. Party: nothing.
void UnitSetAnimeNo(int index, int kind, int32_t number);
// Party: AnimeSetPriority(index, p). NPC kinds: slot priority value = p - 128.
// Kind 3: the event sprite's priority value = p - 128.
void UnitSetPriorityByKind(int index, int kind, int32_t priority);
// Shows or hides the silhouette copy of a party slot (kind 0) or NPC slot.
void UnitShowShadowByKind(int index, int kind, int32_t on);
void UnitSetAnimeFlagsByKind(int index, int kind, int32_t flags);
void UnitSetAnimeFastByKind(int index, int kind, int32_t on);

// Balloon b (0-15) over unit u: the record (variant 0; B: 1) and its instance
// restarted on the balloon file at the sequence with the animation flags.
void BalloonOverUnit(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
void BalloonOverUnitB(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
void BalloonOverMember(int b, int n, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
void BalloonOverMemberB(int b, int n, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
// Balloon b plays its closing sequence (sequence + 11) once where it stands
// and stops following its target.
void BalloonClose(int b);
// Balloon b inactive and its instance stopped.
void BalloonOff(int b);
// All 16 records zeroed.
void BalloonsClear();
// Loads "Evmark.msa" into slot 80 at graphic base 9343; the cell count.
int32_t EvmarkLoad();
// Stops the 16 balloon instances and frees the balloon file.
void EvmarkFree();

// ---- Event sprites ----------------------------------------------------------
// Index 0-31 (others refused with a diagnostic).
void EventSpriteSetPos(int index, int32_t x, int32_t y, int32_t z, int32_t sequence);
// If active: inactive and instance 76 + index stopped.
void EventSpriteOff(int index);
// Kind 3 only: when on and the instance is not playing, it starts on the
// sprite's event graphic at sequence 0; shown = on.
void EventSpriteShow(int index, int kind, int32_t on);
const EventSpriteRecord* EventSpriteGet(int index);

// ---- Per-frame placement ----------------------------------------------------
// Places the party members, the NPCs and the balloons for the camera with
// their sequence, speed, brightness and draw mode. Outside dungeons the
// repel counter (ScenarioVars[253]) is cleared; while it runs in a dungeon
// the party is drawn with draw mode 256.
void UnitsDraw();

// Read-only view (null out of range).
const BalloonRecord* BalloonGet(int b);

// Every record back to zero.
void UnitGfxStateReset();
