/*
 * Keeps all registry state in the single static record gUnits and maps script ids to units in two
 * hops: the id record names an NPC slot, and the slot record names its unit (slot + 8).
 * Registration (Entry) claims the lowest free slot flag, fills the id record and then has the
 * graphics module create the slot's unit. Commands by id resolve either through UnitIdToIndex,
 * which needs a registered id and an active slot, or through RegisteredUnit, which needs only
 * registration, and then write unit fields or pass the unit to the motion, talk or graphics
 * modules. UnitRelease undoes a registration, and the reset functions release every id in a loop.
 */
#include "field/units.h"

#include <algorithm>
#include <cstring>

#include "engine/debug.h"
#include "field/npc_motion.h"
#include "field/talk.h"
#include "field/unit_gfx.h"

namespace {

// All tables share one record so that UnitRegistryReset can zero every one of them with a single
// assignment.
struct UnitTableRecord {
    UnitIdRecord UnitIdTable[kUnitIdCount];
    uint8_t NpcSlotFlags[kNpcSlotCount];  // 1 while the slot is taken
    NpcSlotRecord NpcSlotTable[kNpcSlotCount];
    UnitRecord UnitTable[kUnitCount];
};

// Zero-initialised: every id free, every slot flag clear, every unit inactive.
UnitTableRecord gUnits = {};

// The range checks behind every accessor: when one fails, getters return 0 and setters do nothing.
bool UnitOk(int u) { return u >= 0 && u < kUnitCount; }
bool SlotOk(int s) { return s >= 0 && s < kNpcSlotCount; }
bool IdOk(int32_t id) { return id >= 0 && id < kUnitIdCount; }

// Null for an index out of range, so calls such as Unit(Resolve(...)) turn a failed lookup (-1)
// into a no-op.
UnitRecord* Unit(int u) { return UnitOk(u) ? &gUnits.UnitTable[u] : nullptr; }

// The id's record when the id is registered, else null.
UnitIdRecord* Registered(int32_t id) {
    if (!IdOk(id) || !gUnits.UnitIdTable[id].registered) return nullptr;
    return &gUnits.UnitIdTable[id];
}

// The unit of a registered id (whatever its slot's state), else null.
UnitRecord* RegisteredUnit(int32_t id) {
    // The slot's active state is not checked, so colour and flag commands still reach the unit of
    // a slot that was deactivated; e.g. id 5 in slot 3 gives unit 11.
    UnitIdRecord* rec = Registered(id);
    return rec ? Unit(rec->slot + kNpcFirstUnit) : nullptr;
}

// The unit index an id resolves to, or -1 after the operation's diagnostic.
int32_t Resolve(int32_t id, const char* operation) {
    // When the slot is inactive, UnitIdToIndex has already written its own trace, so that case
    // gives both messages.
    int32_t u = UnitIdToIndex(id);
    if (u < 0) DebugMessage(0, "使用了未登錄ID[%d](%s)", id, operation);
    return u;
}

// Copies a name into the 36-byte field: at most 35 bytes, and a Big5 lead
// byte whose trail byte would not fit is dropped with it, so the label never
// ends in half a character.
void CopyName(char* out, const char* name) {
    // Example: with 34 bytes kept and a lead byte next followed by its trail byte, 34 + 2 > 35
    // stops the loop, so both bytes are dropped and byte 34 becomes the terminator. A lead byte
    // directly before the terminator counts as width 1.
    size_t n = 0;
    if (name != nullptr) {
        while (name[n] != 0) {
            uint8_t c = static_cast<uint8_t>(name[n]);
            size_t width = (c >= 0x81 && c <= 0xFE && name[n + 1] != 0) ? 2 : 1;
            if (n + width > static_cast<size_t>(kUnitNameMax)) break;
            n += width;
        }
        std::memcpy(out, name, n);
    }
    // n never exceeds 35, so the tail fill always leaves at least one terminating zero; a null
    // name yields an all-zero field.
    std::memset(out + n, 0, kUnitNameSize - n);
}

// All checks run before anything is written, so a refused registration leaves the tables
// unchanged.
int32_t Entry(int32_t id, int32_t graphic, int32_t value, const char* name, int32_t colour, int variantB) {
    // Ids 128-255 (a one-byte operand can carry them) lie outside the table.
    if (!IdOk(id)) {
        DebugMessage(0, "Npc ID out of range[%d]", id);
        return -1;
    }
    UnitIdRecord& rec = gUnits.UnitIdTable[id];
    if (rec.registered) {
        DebugMessage(0, "禁止ID多重登錄，請解除登錄");
        return -1;
    }
    int slot = 0;
    while (slot < kNpcSlotCount && gUnits.NpcSlotFlags[slot]) ++slot;
    if (slot == kNpcSlotCount) {
        DebugMessage(0, "Npc登錄最多僅限６４人");
        return -1;
    }
    gUnits.NpcSlotFlags[slot] = 1;
    CopyName(rec.name, name);
    rec.colour = colour;
    rec.registered = 1;
    rec.value = value;
    rec.slot = slot;
    rec.kind = 1;
    // Clears the talk zone's keep-facing flag, so a value set for an earlier occupant of this slot
    // does not carry over.
    TalkZoneSetKeepFacing(slot, 0);
    if (variantB) {
        NpcCreateB(slot, graphic);
    } else {
        NpcCreate(slot, graphic);
    }
    return slot;
}

// The id record the animation operations read: a free record reads slot 0
// and kind 0, so they fall through to party slot 0. Null for ids outside
// 0-127, which are refused.
// A null operation name gives the short diagnostic of the flag operations.
const UnitIdRecord* AnimeTarget(int32_t id, const char* operation) {
    if (!IdOk(id)) return nullptr;
    // A record that was never registered is all zero from initialisation, and UnitRelease zeroes
    // slot and kind, so any free record reads slot 0, kind 0.
    const UnitIdRecord& rec = gUnits.UnitIdTable[id];
    if (!rec.registered) {
        if (operation != nullptr) {
            DebugMessage(0, "使用了未登錄ID[%d](%s)", id, operation);
        } else {
            DebugMessage(0, "使用了未登錄的ＩＤ[%d]", id);
        }
    }
    return &rec;
}

}  // namespace

// --- plain accessors -----------------------------------------------------------

int32_t UnitIsActive(int u) { return UnitOk(u) ? gUnits.UnitTable[u].active : 0; }
int32_t UnitGetCellX(int u) { return UnitOk(u) ? gUnits.UnitTable[u].cellX : 0; }
int32_t UnitGetCellY(int u) { return UnitOk(u) ? gUnits.UnitTable[u].cellY : 0; }
int32_t UnitGetSubX(int u) { return UnitOk(u) ? gUnits.UnitTable[u].subX : 0; }
int32_t UnitGetSubY(int u) { return UnitOk(u) ? gUnits.UnitTable[u].subY : 0; }
int32_t UnitGetZ(int u) { return UnitOk(u) ? gUnits.UnitTable[u].z : 0; }
int32_t UnitGetHalfW(int u) { return UnitOk(u) ? gUnits.UnitTable[u].halfW : 0; }
int32_t UnitGetHalfH(int u) { return UnitOk(u) ? gUnits.UnitTable[u].halfH : 0; }
int32_t UnitGetAttr(int u) { return UnitOk(u) ? gUnits.UnitTable[u].attr : 0; }
int32_t UnitGetDir(int u) { return UnitOk(u) ? gUnits.UnitTable[u].dir : 0; }
int32_t UnitGetAction(int u) { return UnitOk(u) ? gUnits.UnitTable[u].action : 0; }
int32_t UnitGetMsa(int u) { return UnitOk(u) ? gUnits.UnitTable[u].msa : 0; }
uint32_t UnitGetFlags(int u) { return UnitOk(u) ? gUnits.UnitTable[u].flags : 0; }
// Example: cell 12, sub-cell offset 3 gives 12 * 8 + 3 = 99.
int32_t UnitGetPixelX(int u) { return UnitOk(u) ? gUnits.UnitTable[u].cellX * 8 + gUnits.UnitTable[u].subX : 0; }
int32_t UnitGetPixelY(int u) { return UnitOk(u) ? gUnits.UnitTable[u].cellY * 8 + gUnits.UnitTable[u].subY : 0; }

void UnitPlace(int u, int32_t pixelX, int32_t pixelY, int32_t z) {
    UnitRecord* r = Unit(u);
    // Negative positions are refused because / and % truncate toward zero: -3 would give cell 0
    // with sub-cell offset -3.
    if (r == nullptr || pixelX < 0 || pixelY < 0) return;
    r->active = 1;
    r->cellX = static_cast<int16_t>(pixelX / 8);
    r->cellY = static_cast<int16_t>(pixelY / 8);
    r->subX = static_cast<int16_t>(pixelX % 8);
    r->subY = static_cast<int16_t>(pixelY % 8);
    r->z = static_cast<int16_t>(z);
    // Every placement resets the half sizes to 4, whatever was set before.
    r->halfW = r->halfH = 4;
}

void UnitSetActive(int u, int32_t active) {
    if (UnitRecord* r = Unit(u)) r->active = static_cast<int16_t>(active);
}

void UnitSetHalfSize(int u, int32_t halfW, int32_t halfH) {
    if (UnitRecord* r = Unit(u)) {
        r->halfW = static_cast<int16_t>(halfW);
        r->halfH = static_cast<int16_t>(halfH);
    }
}

void UnitSetAttr(int u, int32_t attr) {
    if (UnitRecord* r = Unit(u)) r->attr = static_cast<int16_t>(attr);
}

void UnitSetDir(int u, int32_t dir) {
    if (UnitRecord* r = Unit(u)) r->dir = static_cast<int16_t>(dir);
}

void UnitSetAction(int u, int32_t action) {
    if (UnitRecord* r = Unit(u)) r->action = static_cast<int16_t>(action);
}

void UnitSetMsa(int u, int32_t msa) {
    if (UnitRecord* r = Unit(u)) r->msa = static_cast<int16_t>(msa);
}

// Only the low 8 bits are kept: 300 is stored as 44.
void UnitSetColorRaw(int u, int32_t red, int32_t green, int32_t blue) {
    if (UnitRecord* r = Unit(u)) {
        r->red = static_cast<uint8_t>(red);
        r->green = static_cast<uint8_t>(green);
        r->blue = static_cast<uint8_t>(blue);
    }
}

void UnitSetFlagsRaw(int u, uint32_t flags) {
    if (UnitRecord* r = Unit(u)) r->flags = flags;
}

void UnitSetCellPos(int u, int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, int32_t z) {
    if (UnitRecord* r = Unit(u)) {
        r->cellX = static_cast<int16_t>(cellX);
        r->cellY = static_cast<int16_t>(cellY);
        r->subX = static_cast<int16_t>(subX);
        r->subY = static_cast<int16_t>(subY);
        r->z = static_cast<int16_t>(z);
    }
}

int32_t NpcSlotIsActive(int s) { return SlotOk(s) ? gUnits.NpcSlotTable[s].active : 0; }
int32_t NpcSlotGetUnit(int s) { return SlotOk(s) ? gUnits.NpcSlotTable[s].unit : 0; }
int32_t NpcSlotGetPriority(int s) { return SlotOk(s) ? gUnits.NpcSlotTable[s].priority : 0; }
int32_t NpcSlotGetOverlayVariant(int s) { return SlotOk(s) ? gUnits.NpcSlotTable[s].overlayVariant : 0; }
int32_t NpcSlotIsTaken(int s) { return SlotOk(s) ? gUnits.NpcSlotFlags[s] : 0; }

void NpcSlotSet(int s, int32_t active, int32_t overlayVariant) {
    if (!SlotOk(s)) return;
    // Aggregate order follows the NpcSlotRecord fields: unit, active, priority 0, overlay variant,
    // spare 0.
    gUnits.NpcSlotTable[s] = NpcSlotRecord{s + kNpcFirstUnit, active, 0, overlayVariant, 0};
}

void NpcSlotSetActive(int s, int32_t active) {
    if (SlotOk(s)) gUnits.NpcSlotTable[s].active = active;
}

void NpcSlotSetPriority(int s, int32_t priority) {
    if (SlotOk(s)) gUnits.NpcSlotTable[s].priority = priority;
}

const UnitRecord* UnitGet(int u) { return Unit(u); }
const NpcSlotRecord* NpcSlotGet(int s) { return SlotOk(s) ? &gUnits.NpcSlotTable[s] : nullptr; }
const UnitIdRecord* UnitIdGet(int id) { return IdOk(id) ? &gUnits.UnitIdTable[id] : nullptr; }

// --- the registry -----------------------------------------------------------------

int32_t UnitIdToIndex(int32_t id) {
    const UnitIdRecord* rec = Registered(id);
    if (rec == nullptr) return -1;
    if (!NpcSlotIsActive(rec->slot)) {
        DebugPrint("ＮＰＣ未被登錄[%d]\n", id);
        return -1;
    }
    // Returns the unit number stored in the slot record, not a value computed as slot + 8.
    return gUnits.NpcSlotTable[rec->slot].unit;
}

int32_t NpcEntry(int32_t id, int32_t graphic, int32_t value, const char* name, int32_t colour) {
    return Entry(id, graphic, value, name, colour, 0);
}

int32_t NpcEntryB(int32_t id, int32_t graphic, int32_t value, const char* name, int32_t colour) {
    return Entry(id, graphic, value, name, colour, 1);
}

void UnitSetName(int32_t id, const char* name) {
    if (IdOk(id)) CopyName(gUnits.UnitIdTable[id].name, name);
}

const char* UnitGetName(int32_t id) { return IdOk(id) ? gUnits.UnitIdTable[id].name : ""; }

void UnitRelease(int32_t id) {
    UnitIdRecord* rec = Registered(id);
    if (rec == nullptr) return;
    // Release requires the unit to resolve; a registered id whose slot is inactive returns here
    // and keeps its record unchanged.
    int32_t u = UnitIdToIndex(id);
    if (u < 0) return;
    // The movement record is cleared before the NPC is removed and its slot flag freed.
    NpcMoveClear(u);
    // Actions from 29 up are the scene poses a script leaves a body in; they
    // survive the release.
    if (UnitGetAction(u) < 29) UnitSetAction(u, 0);
    NpcRemove(rec->slot);
    if (SlotOk(rec->slot)) gUnits.NpcSlotFlags[rec->slot] = 0;
    // Name and colour are left in place, so UnitGetName still returns the old name after release.
    rec->registered = 0;
    rec->value = 0;
    rec->slot = 0;
    rec->kind = 0;
}

void UnitsReset() {
    // The flags are zeroed before the releases run. The releases still resolve because
    // UnitIdToIndex checks the slot record's active field, not the slot flag.
    std::memset(gUnits.NpcSlotFlags, 0, sizeof gUnits.NpcSlotFlags);
    FieldZonesClear();
    for (int b = 0; b < kBalloonCount; ++b) BalloonOff(b);
    for (int id = 0; id < kUnitIdCount; ++id) UnitRelease(id);
    // Runs after the releases: removes any remaining NPCs, turns off event sprites, frees every
    // graphic record and sets the cell counter back to 0.
    UnitsGfxReset(1);
}

void UnitsResetKeepSlots() {
    for (int id = 0; id < kUnitIdCount; ++id) UnitRelease(id);
    for (int b = 0; b < kBalloonCount; ++b) BalloonOff(b);
    // Balloon instances are stopped before their file is freed, and the records are zeroed last.
    EvmarkFree();
    BalloonsClear();
}

// --- unit operations by id --------------------------------------------------------

void SetUnitPos(int32_t id, int32_t x, int32_t y, int32_t z, int32_t dir) {
    // Scenes address 125-127 without registering them; they stay silent.
    if (id >= 125 && id <= 127 && !gUnits.UnitIdTable[id].registered) return;
    UnitRecord* r = Unit(Resolve(id, "SetUnitPos"));
    if (r == nullptr) return;
    // Example: x = 100 gives cell 12 with sub-cell offset 4. Negative values are not rejected
    // here, unlike in UnitPlace.
    r->cellX = static_cast<int16_t>(x / 8);
    r->cellY = static_cast<int16_t>(y / 8);
    r->subX = static_cast<int16_t>(x % 8);
    r->subY = static_cast<int16_t>(y % 8);
    r->z = static_cast<int16_t>(z);
    r->dir = static_cast<int16_t>(dir);
}

void SetUnitCell(int32_t id, int32_t x, int32_t y, int32_t z) {
    // Uses UnitIdToIndex directly, so an unresolved id exits without the operation's diagnostic.
    UnitRecord* r = Unit(UnitIdToIndex(id));
    if (r == nullptr) return;
    r->cellX = static_cast<int16_t>(x);
    r->cellY = static_cast<int16_t>(y);
    r->z = static_cast<int16_t>(z);
    r->subX = 0;
    r->subY = 0;
}

void MoveUnitBy(int32_t id, int32_t dx, int32_t dy, int32_t dz) {
    UnitRecord* r = Unit(UnitIdToIndex(id));
    if (r == nullptr) return;
    // One carry per axis: deltas of -8..+8 keep the offsets within 0-7.
    // Script deltas may be any 32-bit value: add wide, store the low 16 bits.
    auto carry = [](int16_t& cell, int16_t& sub, int32_t delta) {
        // Worked cases: sub 6 + 5 = 11 gives cell + 1 and sub 3; sub 2 - 5 = -3 gives cell - 1 and
        // sub 5. The sum is computed in 64 bits and then truncated to 16.
        int64_t s = int64_t(sub) + delta;
        int64_t c = cell;
        if (s < 0) {
            c -= 1;
            s += 8;
        } else if (s > 7) {
            c += 1;
            s -= 8;
        }
        cell = static_cast<int16_t>(c);
        sub = static_cast<int16_t>(s);
    };
    // The elevation is summed in 64 bits and only its low 16 bits are stored.
    r->z = static_cast<int16_t>(int64_t(r->z) + dz);
    carry(r->cellX, r->subX, dx);
    carry(r->cellY, r->subY, dy);
}

void SetUnitDir(int32_t id, int32_t dir) {
    int32_t u = Resolve(id, "SetUnitDir");
    if (u >= 0) NpcMoveSetTurn(u, dir);
}

void SetUnitDel(int32_t id, int32_t frames, int32_t show) {
    int32_t u = Resolve(id, "SetUnitDel");
    if (u < 0) return;
    NpcMoveSetFade(u, frames, show);
    // Converts the unit back to its NPC slot (unit - 8) and uses NPC kind 1 to hide the
    // silhouette.
    UnitShowShadowByKind(u - kNpcFirstUnit, 1, 0);
}

void SetUnitMove(int32_t id, int32_t x, int32_t y, int32_t z, int32_t mode, int32_t speed, const char* route) {
    int32_t u = Resolve(id, "SetUnitMove");
    if (u >= 0) NpcMoveSet(u, x, y, z, mode, 0, speed, route);
}

void SetUnitJump(int32_t id, int32_t x, int32_t y, int32_t z, int32_t height, int32_t speed) {
    int32_t u = Resolve(id, "SetUnitJump");
    if (u >= 0) NpcMoveSet(u, x, y, z, kNpcMoveJump, height, speed, nullptr);
}

void SetUnitRandom(int32_t id, int32_t a, int32_t b, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   int32_t speed) {
    int32_t u = Resolve(id, "SetUnitRandom");
    if (u >= 0) NpcMoveSetRandom(u, a, b, x0, y0, x1, y1, speed);
}

int32_t WaitUnitMove(int32_t id) {
    int32_t u = Resolve(id, "WaitUnitMove");
    // An unresolved id reads as not moving, so a script that waits on it does not wait.
    return u < 0 ? 0 : NpcMoveRunning(u);
}

// No diagnostic: a -1 from UnitIdToIndex makes UnitSetAction do nothing.
void SetUnitAction(int32_t id, int32_t action) { UnitSetAction(UnitIdToIndex(id), action); }

void SetUnitFacing(int32_t id, int32_t number) { UnitSetDir(UnitIdToIndex(id), number); }

void SetUnitColor(int32_t id, int32_t red, int32_t green, int32_t blue) {
    if (UnitRecord* r = RegisteredUnit(id)) {
        r->red = static_cast<uint8_t>(red);
        r->green = static_cast<uint8_t>(green);
        r->blue = static_cast<uint8_t>(blue);
    }
}

void AddUnitColor(int32_t id, int32_t red, int32_t green, int32_t blue) {
    UnitRecord* r = RegisteredUnit(id);
    if (r == nullptr) return;
    // Adds in 64 bits before clamping, so large script deltas cannot overflow: 200 + 100 gives
    // 255, and 10 - 50 gives 0.
    auto add = [](uint8_t v, int32_t d) {
        return static_cast<uint8_t>(std::clamp<int64_t>(int64_t(v) + d, 0, 255));
    };
    r->red = add(r->red, red);
    r->green = add(r->green, green);
    r->blue = add(r->blue, blue);
}

void SetUnitFlags(int32_t id, uint32_t bits) {
    // OR keeps the bits that are already set; ClearUnitFlags masks out only the given bits.
    if (UnitRecord* r = RegisteredUnit(id)) r->flags |= bits;
}

void ClearUnitFlags(int32_t id, uint32_t bits) {
    if (UnitRecord* r = RegisteredUnit(id)) r->flags &= ~bits;
}

void SetUnitGraphicVariant(int32_t id, int32_t variant) {
    if (const UnitIdRecord* rec = Registered(id)) NpcSetGfxVariant(rec->slot, variant);
}

void SetTalkKeepFacing(int32_t id, int32_t flag) {
    if (const UnitIdRecord* rec = Registered(id)) TalkZoneSetKeepFacing(rec->slot, flag);
}

void SetFeel(int32_t balloon, int32_t id, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    int32_t u = Resolve(id, "SetFeel");
    if (u >= 0) BalloonOverUnit(balloon, u, dx, dy, sequence, flags);
}

void SetFeelB(int32_t balloon, int32_t id, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    int32_t u = Resolve(id, "SetFeel");
    if (u >= 0) BalloonOverUnitB(balloon, u, dx, dy, sequence, flags);
}

void SetAnimeNo(int32_t id, int32_t number) {
    // For an NPC, the slot and kind 1 select instance 12 + slot; a free record passes 0 and 0,
    // which means party slot 0.
    if (const UnitIdRecord* rec = AnimeTarget(id, "SetAnimeNo"))
        UnitSetAnimeNo(rec->slot, rec->kind, number);
}

void SetUnitAnimeFlags(int32_t id, int32_t flags) {
    // A null operation name selects the shorter diagnostic for unregistered ids.
    if (const UnitIdRecord* rec = AnimeTarget(id, nullptr))
        UnitSetAnimeFlagsByKind(rec->slot, rec->kind, flags);
}

void SetUnitAnimeFast(int32_t id, int32_t on) {
    if (const UnitIdRecord* rec = AnimeTarget(id, nullptr))
        UnitSetAnimeFastByKind(rec->slot, rec->kind, on);
}

void SetAnimePri(int32_t id, int32_t priority) {
    if (const UnitIdRecord* rec = AnimeTarget(id, "SetAnimePri"))
        UnitSetPriorityByKind(rec->slot, rec->kind, priority);
}

int32_t WaitAnime(int32_t id) {
    const UnitIdRecord* rec = AnimeTarget(id, "WaitAnime");
    // AnimeTarget returns null only for ids outside 0-127; those read as not playing.
    return rec ? UnitAnimeRunning(rec->slot, rec->kind) : 0;
}

void SetAnimeShadow(int32_t id, int32_t on) {
    if (const UnitIdRecord* rec = AnimeTarget(id, "SetAnimeShadow"))
        UnitShowShadowByKind(rec->slot, rec->kind, on);
}

// The value-initialised temporary also wipes the names and colours that UnitRelease keeps;
// graphics and balloons are not touched.
void UnitRegistryReset() { gUnits = UnitTableRecord{}; }
