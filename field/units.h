// The unit registry: scripts name the characters of a scene by unit ids of
// their own (0-127) and register them as non-player characters (NPCs). This
// module owns the id table (UnitIdTable), the 64 NPC slots (NpcSlotTable and
// the slot flags) and the 72 unit records (UnitTable: 0-7 the party side,
// 8-71 the NPCs; NPC slot s uses unit s + 8), and the operations that map ids
// to unit records for the script commands.
//
// Positions are in 8-pixel cells plus sub-cell offsets (0-7 pixels), the
// elevation in pixels. The per-frame motion and drawing of units live in
// field/npc_motion.h and field/unit_gfx.h.
//
// Ids outside 0-127 are refused everywhere (128 is the talk window's "no
// speaker"). Getters return 0 for an index out of range, setters do nothing.
// Diagnostics go to the sink (DebugMessage), so none of them is shown.
#pragma once

#include <cstdint>

constexpr int kUnitCount = 72;
constexpr int kNpcSlotCount = 64;
constexpr int kNpcFirstUnit = 8;       // NPC slot s uses unit s + 8
constexpr int kUnitIdCount = 128;      // script unit ids 0-127
constexpr int kUnitNoSpeaker = 128;    // the talk window's "no speaker" id
constexpr int kUnitNameSize = 36;      // name bytes with the terminator
constexpr int kUnitNameMax = kUnitNameSize - 1;
constexpr int kUnitGfxFileBase = 160;  // animation-file slot of graphic g: 160 + 2g (+ variant)
constexpr int kNpcAnimeBase = 12;      // NPC slot s plays animation instance 12 + s

// One unit record (UnitTable), fields in their documented order.
struct UnitRecord {
    int16_t active;         // 0 hidden, non-zero shown and moving
    int16_t attr;           // attribute bits, written by the map's event handling (0x08 in shadow)
    int16_t msa;            // animation-file slot of the unit's graphic: 160 + 2g
    int16_t cellX, cellY;   // 8-pixel cells
    int16_t z;              // elevation in pixels
    int16_t dir;            // sequence base: the facing 0-7, or a number set by script
    int16_t action;         // 0 standing, 4 walking, 5 running, ...
    int16_t halfW, halfH;   // body half sizes in 8-pixel cells (4 at creation)
    int16_t subX, subY;     // sub-cell offsets 0-7 pixels
    uint8_t red, green, blue;  // brightness, 128 = unchanged
    uint32_t flags;         // extra draw-mode bits, read by the unit drawing
};

// One NPC slot record (NpcSlotTable), filled when the NPC unit is created.
struct NpcSlotRecord {
    int32_t unit;            // always slot + 8
    int32_t active;
    int32_t priority;        // priority given to SetAnimePri minus 128 (drawn at value + 128)
    int32_t overlayVariant;  // 1 (NpcEntryB): the map's upper layer never covers it
    int32_t spare;           // cleared at creation, read by nothing
};

// One id record (UnitIdTable).
struct UnitIdRecord {
    int32_t registered;           // 1 while the id is registered
    char name[kUnitNameSize];     // speaker name, zero-terminated Big5, at most 35 bytes
    int32_t colour;               // index of the name label's colour triple
    int32_t value;                // stored at registration, cleared at release
    int32_t slot;                 // NPC slot 0-63
    int32_t kind;                 // 1 for a registered NPC; a free record reads 0 (party slot 0)
};

// --- plain accessors of the unit records (map, collision, drawing) ---------

int32_t UnitIsActive(int u);
int32_t UnitGetCellX(int u);
int32_t UnitGetCellY(int u);
int32_t UnitGetSubX(int u);
int32_t UnitGetSubY(int u);
int32_t UnitGetZ(int u);
int32_t UnitGetHalfW(int u);
int32_t UnitGetHalfH(int u);
int32_t UnitGetAttr(int u);
int32_t UnitGetDir(int u);
int32_t UnitGetAction(int u);
int32_t UnitGetMsa(int u);
uint32_t UnitGetFlags(int u);
// Pixel position: cell * 8 + sub-cell offset.
int32_t UnitGetPixelX(int u);
int32_t UnitGetPixelY(int u);

// Makes unit u active at the pixel position (cell = pixels / 8, sub-cell =
// pixels mod 8) with elevation z and half sizes 4, 4. Negative positions are
// ignored.
void UnitPlace(int u, int32_t pixelX, int32_t pixelY, int32_t z);
void UnitSetActive(int u, int32_t active);
void UnitSetHalfSize(int u, int32_t halfW, int32_t halfH);
void UnitSetAttr(int u, int32_t attr);
void UnitSetDir(int u, int32_t dir);
void UnitSetAction(int u, int32_t action);
void UnitSetMsa(int u, int32_t msa);
void UnitSetColorRaw(int u, int32_t red, int32_t green, int32_t blue);  // low 8 bits each
void UnitSetFlagsRaw(int u, uint32_t flags);
// Cell and sub-cell offsets as given, and the elevation (the motion's writes).
void UnitSetCellPos(int u, int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, int32_t z);

int32_t NpcSlotIsActive(int s);
int32_t NpcSlotGetUnit(int s);
int32_t NpcSlotGetPriority(int s);
int32_t NpcSlotGetOverlayVariant(int s);
// Marks NPC slot s active (or not) with unit s + 8, priority value 0 and the
// overlay variant.
void NpcSlotSet(int s, int32_t active, int32_t overlayVariant);
void NpcSlotSetActive(int s, int32_t active);
void NpcSlotSetPriority(int s, int32_t priority);
// The slot flag: 1 while the slot is taken by a registered id.
int32_t NpcSlotIsTaken(int s);

// Read-only views (null out of range).
const UnitRecord* UnitGet(int u);
const NpcSlotRecord* NpcSlotGet(int s);
const UnitIdRecord* UnitIdGet(int id);

// --- the registry ------------------------------------------------------------

// The unit index of a registered id whose NPC slot is active, else -1 (a
// registered id whose slot is not active also writes the trace
// "ＮＰＣ未被登錄[%d]"). Ids outside 0-127 give -1.
int32_t UnitIdToIndex(int32_t id);

// Registers an NPC under the id: the lowest free slot, the name (cut to 35
// bytes without splitting a Big5 pair; null reads ""), colour, value, kind 1,
// the slot's keep-facing flag cleared, and the unit created on graphic slot
// `graphic` (NpcCreate; NpcEntryB: NpcCreateB, never covered by the map's
// upper layer). Refused with a diagnostic for an id outside 0-127, an id
// already registered (the first registration stays) or when all 64 slots are
// taken. Returns the slot, or -1 when refused.
int32_t NpcEntry(int32_t id, int32_t graphic, int32_t value, const char* name, int32_t colour);
int32_t NpcEntryB(int32_t id, int32_t graphic, int32_t value, const char* name, int32_t colour);
// Replaces the stored name, registered or not (same cut as registration).
void UnitSetName(int32_t id, const char* name);
// The stored name ("" for an id outside 0-127).
const char* UnitGetName(int32_t id);
// Releases a registered id whose unit resolves: movement record cleared,
// action 0 unless 29 or more, the NPC removed, the slot freed, registered,
// value, slot and kind cleared. The name and colour stay.
void UnitRelease(int32_t id);
// Map change and command 182: free all NPC slots, clear zones and chests,
// remove the 16 balloons, release every id and free all unit graphics.
void UnitsReset();
// Leaving the field and the world map: release every id, remove the balloons
// and free the balloon file; the zones and unit graphics stay.
void UnitsResetKeepSlots();

// --- unit operations by id ------------------------------------------------------

// x and y in pixels: cell = x / 8, sub-cell = x mod 8. The unregistered ids
// 125-127 return without a diagnostic.
void SetUnitPos(int32_t id, int32_t x, int32_t y, int32_t z, int32_t dir);
// Cell (x, y), elevation z, sub-cell offsets 0.
void SetUnitCell(int32_t id, int32_t x, int32_t y, int32_t z);
// Elevation += dz, sub-cell offsets += dx, dy, each carried once into the cell.
void MoveUnitBy(int32_t id, int32_t dx, int32_t dy, int32_t dz);
// Movement mode 9: turns one step per frame to the direction.
void SetUnitDir(int32_t id, int32_t dir);
// Movement mode 10: after `frames` frames the unit's active flag becomes
// `show`; the silhouette is hidden meanwhile.
void SetUnitDel(int32_t id, int32_t frames, int32_t show);
// Movement programs (field/npc_motion.h). route may be null (no route).
void SetUnitMove(int32_t id, int32_t x, int32_t y, int32_t z, int32_t mode, int32_t speed, const char* route);
void SetUnitJump(int32_t id, int32_t x, int32_t y, int32_t z, int32_t height, int32_t speed);
void SetUnitRandom(int32_t id, int32_t a, int32_t b, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   int32_t speed);
// 1 while the unit's movement mode is not 0, 1 or 5; 0 for an id that does
// not resolve.
int32_t WaitUnitMove(int32_t id);
void SetUnitAction(int32_t id, int32_t action);
void SetUnitFacing(int32_t id, int32_t number);
// Brightness bytes: set (low 8 bits) or add with each sum clamped to 0-255.
// Registered ids only.
void SetUnitColor(int32_t id, int32_t red, int32_t green, int32_t blue);
void AddUnitColor(int32_t id, int32_t red, int32_t green, int32_t blue);
// Set or clear bits of the flag word. Registered ids only.
void SetUnitFlags(int32_t id, uint32_t bits);
void ClearUnitFlags(int32_t id, uint32_t bits);
// Switches the NPC's animation to variant 0 or 1 of its graphic. Registered ids only.
void SetUnitGraphicVariant(int32_t id, int32_t variant);
// The keep-facing flag of the NPC's talk zone. Registered ids only.
void SetTalkKeepFacing(int32_t id, int32_t flag);
// Balloon 0-15 over a resolved unit (variant 0; SetFeelB variant 1).
void SetFeel(int32_t balloon, int32_t id, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);
void SetFeelB(int32_t balloon, int32_t id, int32_t dx, int32_t dy, int32_t sequence, int32_t flags);

// Animation operations: a registered NPC acts on its instance (slot + 12) and
// unit; a free record (kind 0, slot 0) acts on party slot 0, after the
// diagnostic.
void SetAnimeNo(int32_t id, int32_t number);
void SetUnitAnimeFlags(int32_t id, int32_t flags);
void SetUnitAnimeFast(int32_t id, int32_t on);
void SetAnimePri(int32_t id, int32_t priority);
// 1 while the animation plays (instance slot + 12, or 0 for a free record).
int32_t WaitAnime(int32_t id);
void SetAnimeShadow(int32_t id, int32_t on);

// Everything back to the start: no ids, no slots, all unit records zero.
void UnitRegistryReset();
