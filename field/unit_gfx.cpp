// Unit graphics in the field: the graphic-file pool with its compaction,
// NPC creation and removal, the kind-dispatched animation operations, the
// event sprites, the balloons and the per-frame placement of unit sprites.
#include "field/unit_gfx.h"

#include <algorithm>
#include <cstdio>

#include "engine/anime.h"
#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/msa.h"
#include "field/collision.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/npc_motion.h"
#include "field/units.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"

namespace {

// Every file this module loads comes from this archive, and PeekMsaCells reads a file's header
// from the same archive before it is loaded.
constexpr const char* kGfxArchive = "grpdata.pac";
// UnitsDraw sets this variable to 0 each frame outside dungeons before DrawParty reads it, so the
// party's repel draw mode can only appear in a dungeon.
constexpr int kRepelCounterVar = 253;  // ScenarioVars[253]: encounter-repel counter
constexpr int kPartySlots = 4;
// A party member value of 28 marks an empty party slot, and DrawParty skips such slots without
// touching their animation instance.
constexpr int32_t kPartyEmpty = 28;
constexpr int kShadowAttr = 0x08;       // attribute bit: standing in shadow
constexpr int kEventShadowBit = 0x20;   // event-layer bit that puts a unit in shadow
// 128 is the normal brightness, and the NPC fade scales against it; units in shadow are drawn at
// 80.
constexpr int kBrightShadow = 80;
constexpr int kBrightNormal = 128;
constexpr int kDrawModeRepel = 256;
constexpr int kDrawModeFade = 2048;
constexpr int kDrawModeBalloonB = 0x4000;
// BalloonClose adds this to a balloon's sequence, so a balloon playing sequence 3 switches to
// sequence 14.
constexpr int kBalloonCloseSeqOffset = 11;

// All module state lives in one struct so that UnitGfxStateReset can zero it with one assignment.
// Graphic slot g owns records 2g and 2g + 1, and event slot e owns record kEventGfxRecordBase + e.
// UnitGfxCellsUsed is the offset where the next load is placed in the unit cell range.
struct UnitGfxState {
    UnitGfxSlotRecord UnitGfxSlotTable[kUnitGfxRecordCount];
    int32_t UnitGfxCellsUsed;
    EventSpriteRecord EventSprite[kEventSpriteCount];
    BalloonRecord balloons[kBalloonCount];
};

UnitGfxState gGfx = {};

// Kinds 1, 2, 6, 7 and 8 all address NPC slot index and its animation instance. InstanceOf maps
// kind 0 to a party instance and kind 3 to an event sprite.
bool NpcKind(int kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 7 || kind == 8; }
bool SlotOk(int s) { return s >= 0 && s < kNpcSlotCount; }
bool BalloonOk(int b) { return b >= 0 && b < kBalloonCount; }
bool RecordOk(int r) { return r >= 0 && r < kUnitGfxRecordCount; }

// Out-of-range indexes are reported through a debug message. EventSpriteGet does its own silent
// check instead, so a read-only lookup gives no report.
bool EventSpriteOk(int i) {
    if (i >= 0 && i < kEventSpriteCount) return true;
    DebugMessage(0, "や、やめてぇ～[%d]\n(イベントスプライトは 0～31)", i);
    return false;
}

bool GfxSlotOk(int32_t g) {
    if (g >= 0 && g < kUnitGfxSlotCount) return true;
    DebugMessage(0, "そ、そこはだめ[%d]\n(NPCアニメは 0～47)", g);
    return false;
}

bool EventGfxSlotOk(int32_t e) {
    if (e >= 0 && e < kEventGfxSlotCount) return true;
    DebugMessage(0, "そ、そこはだめ[%d]\n(イベントアニメは 0-15)", e);
    return false;
}

// The check only reports a counter outside 0 to kUnitGfxCellRange - 1; it never corrects the
// counter.
void CheckCellCounter() {
    if (gGfx.UnitGfxCellsUsed < 0 || gGfx.UnitGfxCellsUsed >= kUnitGfxCellRange)
        DebugMessage(0, "イベント用グラフィック枚数が異常です[%d]", gGfx.UnitGfxCellsUsed);
}

// The cells an animation file would occupy, read from its header before it is
// loaded, so that a file too large for the unit range never writes past it.
// -1 when the entry is missing or its header is cut short (the load itself
// then fails and reports why).
int64_t PeekMsaCells(const char* name) {
    // Wide arithmetic keeps countsAt + 2 * groups from wrapping, whatever large counts the header
    // holds. The image limit also bounds countsAt.
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!PacLoad(kGfxArchive, name, &data, &length)) return -1;
    int64_t cells = -1;
    if (length >= static_cast<uint32_t>(kMsaHeaderBytes)) {
        // The header holds the image count at byte 8 and the group count at byte 12. After the
        // header and kMsaNameBytes per image comes a table of 16-bit cell counts, one per group.
        // Example: 2 groups holding 4 and 6 cells give 10.
        uint64_t images = ReadLe32(data + 8), groups = ReadLe32(data + 12);
        uint64_t countsAt = kMsaHeaderBytes + kMsaNameBytes * images;
        if (images <= kMsaMaxImages && countsAt + 2 * groups <= length) {
            cells = 0;
            for (uint64_t g = 0; g < groups; ++g) cells += ReadLe16(data + countsAt + 2 * g);
        }
    }
    PacFree(data);
    return cells;
}

// Loads record r: in use at the next free offset, the slot's previous file
// freed (instances kept), the new file loaded and its cells counted.
int32_t LoadRecord(int r, const char* name) {
    if (!RecordOk(r)) return 0;
    int64_t peek = PeekMsaCells(name);
    // Only a positive peek is checked, so a -1 or 0 peek goes on to the load. Example: with 1000
    // cells used, a 300-cell file and a range of 1200, the load is refused, returns 0 and leaves
    // the record unchanged.
    if (peek > 0 && gGfx.UnitGfxCellsUsed + peek > kUnitGfxCellRange) {
        DebugMessage(0, "イベント用グラフィック枚数が異常です[%lld]",
                     static_cast<long long>(gGfx.UnitGfxCellsUsed + peek));
        return 0;
    }
    UnitGfxSlotRecord& rec = gGfx.UnitGfxSlotTable[r];
    rec.inUse = 1;
    // The base is taken from the counter before the load, so the new file lands directly after the
    // last placed cells.
    rec.base = gGfx.UnitGfxCellsUsed;
    MsaFree(kUnitGfxMsaBase + r, 0);
    rec.cells = MsaLoad(kGfxArchive, name, kUnitGfxMsaBase + r, kUnitGfxCellBase + rec.base);
    // The cell count returned by MsaLoad is what moves the counter, so a failed or empty load
    // leaves the counter unchanged.
    gGfx.UnitGfxCellsUsed += rec.cells;
    CheckCellCounter();
    return rec.cells;
}

// Moves every record in use whose base lies above freed down, in increasing
// order of base (equal bases, left by empty files, in record order), so that
// each copy moves down onto vacated cells.
void CompactAbove(int32_t freed) {
    // Example: A at base 0 with 10 cells, B at 10 with 5, C at 15 with 8. Freeing B gives
    // CompactAbove(10), which copies C down to base 10 and ends with next at 18, matching the
    // counter. Records are handled in increasing order of base, so each copy lands on cells that
    // are already vacated and never on a record still waiting to move.
    int order[kUnitGfxRecordCount];
    int count = 0;
    for (int i = 0; i < kUnitGfxRecordCount; ++i) {
        const UnitGfxSlotRecord& o = gGfx.UnitGfxSlotTable[i];
        if (o.inUse && o.base > freed) order[count++] = i;
    }
    // The stable sort keeps record order among equal bases, so files of no cells that share a base
    // keep a fixed order.
    std::stable_sort(order, order + count, [](int a, int b) {
        return gGfx.UnitGfxSlotTable[a].base < gGfx.UnitGfxSlotTable[b].base;
    });
    int32_t next = freed;
    for (int k = 0; k < count; ++k) {
        UnitGfxSlotRecord& o = gGfx.UnitGfxSlotTable[order[k]];
        CopyMsaGraphics(kUnitGfxMsaBase + order[k], kUnitGfxCellBase + next);
        o.base = next;
        next += o.cells;
    }
}

// Frees record r and moves every later-placed record down over its cells.
// A record of no cells (its file was missing) shares its base with the next
// load: it frees nothing, and moving the records above its base down would
// put them over that next load's cells, so nothing moves.
void FreeAndCompact(int r) {
    if (!RecordOk(r)) return;
    UnitGfxSlotRecord& rec = gGfx.UnitGfxSlotTable[r];
    if (rec.inUse) {
        // The record is marked free before compaction, so CompactAbove does not include it among
        // the records it moves.
        rec.inUse = 0;
        MsaFree(kUnitGfxMsaBase + r, 1);
        // The counter drops by the freed cells first. Compaction then packs the later records so
        // that they end at the new counter, as long as the pool had no gaps.
        gGfx.UnitGfxCellsUsed -= rec.cells;
        if (rec.cells > 0) CompactAbove(rec.base);
    }
    CheckCellCounter();
}

// The animation instance of (index, kind), -1 for none.
int InstanceOf(int index, int kind) {
    // Kind 0 uses the party slot itself as the instance, as DrawParty does with instance n.
    if (kind == 0) return index;
    if (NpcKind(kind)) return kNpcAnimeBase + index;
    if (kind == 3) return kEventSpriteAnimeBase + index;
    return -1;
}

// NPC slot s is unit s + kNpcFirstUnit and animation instance kNpcAnimeBase + s. Its file is
// kUnitGfxFileBase + 2g, the even file of graphic slot g, and NpcSetGfxVariant adds 1 to that file
// to select the odd one.
void Create(int s, int g, int32_t overlayVariant) {
    if (!SlotOk(s)) return;
    int u = s + kNpcFirstUnit;
    NpcSlotSet(s, 1, overlayVariant);
    // Graphic slots are 0-47; a script value beyond them wraps instead of
    // overflowing and names an animation file that is not loaded.
    int msa = static_cast<int>(kUnitGfxFileBase + 2u * static_cast<uint32_t>(g));
    UnitSetActive(u, 1);
    UnitSetMsa(u, msa);
    UnitSetHalfSize(u, 4, 4);
    UnitSetAttr(u, 0);
    UnitSetAction(u, 0);
    // With the neutral colour 128, 128, 128, DrawNpc takes its shadow-or-normal brightness branch
    // instead of tinting the sprite.
    UnitSetColorRaw(u, 128, 128, 128);
    UnitSetFlagsRaw(u, 0);
    NpcMoveSetMode(u, kNpcMoveNone);
    SPR_SetSpriteAnime2(kNpcAnimeBase + s, 0, 0, 0, msa, 0);
    AnimeSetDrawMode(kNpcAnimeBase + s, 0);
    CreateExtraSilhouette(s);
    ShowExtraSilhouette(s, 1);
    AnimeSetPriority(kNpcSilhouetteBase + s, 0);
}

// Offsets from script variables may be any 32-bit value: wrap, never overflow.
int32_t Add32(int32_t a, int32_t b) {
    // Example: 0x7FFFFFFF plus 1 gives INT32_MIN through unsigned arithmetic, instead of a signed
    // overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Screen place of a balloon over unit u or party slot n (target 256 + n).
void BalloonPlace(int32_t target, int32_t dx, int32_t dy, int32_t* x, int32_t* y, int32_t* z) {
    // Targets below 256 are unit indexes. The x offset of 4 matches the sprite placement in
    // DrawParty and DrawNpc. dy is added to z at elevation + 20, not to y. Example: a unit at
    // pixel x 200 with the camera at 100 and dx 0 gives x 104.
    if (target >= kBalloonPartyTarget) {
        int n = target - kBalloonPartyTarget;
        *x = Add32(GetPartyMemberX(n) - MapGetCamX() + 4, dx);
        *y = GetPartyMemberY(n) - MapGetCamY();
        *z = Add32(GetPartyMemberZ(n) + 20, dy);
    } else {
        *x = Add32(UnitGetPixelX(target) - MapGetCamX() + 4, dx);
        *y = UnitGetPixelY(target) - MapGetCamY();
        *z = Add32(UnitGetZ(target) + 20, dy);
    }
}

void BalloonStart(int b, int32_t target, int32_t dx, int32_t dy, int32_t sequence, int32_t flags, int32_t variant) {
    // The record fields are active, target, dx, dy, sequence and variant, in that order.
    gGfx.balloons[b] = BalloonRecord{1, target, dx, dy, sequence, variant};
    int32_t x, y, z;
    BalloonPlace(target, dx, dy, &x, &y, &z);
    // Stopping the instance first makes a balloon that is already running restart from the new
    // sequence.
    AnimeStop(kBalloonAnimeBase + b);
    SPR_SetSpriteAnime2(kBalloonAnimeBase + b, x, y, z, kBalloonMsaSlot, sequence);
    AnimeSetFlags(kBalloonAnimeBase + b, flags);
}

void BalloonOver(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags, int32_t variant) {
    // Both the balloon and the unit index are checked before anything is written.
    if (!BalloonOk(b) || u < 0 || u >= kUnitCount) return;
    BalloonStart(b, u, dx, dy, sequence, flags, variant);
}

void BalloonOverParty(int b, int n, int32_t dx, int32_t dy, int32_t sequence, int32_t flags, int32_t variant) {
    if (!BalloonOk(b) || n < 0 || n >= kPartySlots) return;
    BalloonStart(b, kBalloonPartyTarget + n, dx, dy, sequence, flags, variant);
}

// ---- UnitsDraw pieces ---------------------------------------------------------

void DrawParty(int32_t repel) {
    const int32_t camX = MapGetCamX(), camY = MapGetCamY();
    for (int n = 0; n < kPartySlots; ++n) {
        if (GetPartyMember(n) == kPartyEmpty) continue;
        AnimeShow(n, 1);
        // Fast speed is reset every frame, so it stays on only while the motion value is 2.
        AnimeSetFast(n, 0);
        int32_t facing = GetPartyRosterValue(n, PARTY_FACING);
        int32_t motion = GetPartyRosterValue(n, PARTY_MOTION);
        // A standing member (motion 0) plays its facing as the sequence; any other motion plays
        // facing + 8.
        int32_t seq = motion == 0 ? facing : facing + 8;
        if (motion == 2) AnimeSetFast(n, 1);
        AnimeSetPosZSeq(n, GetPartyMemberX(n) - camX + 4, GetPartyMemberY(n) - camY, GetPartyMemberZ(n), seq);
        AnimeSetDrawMode(n, repel != 0 ? kDrawModeRepel : 0);
        // Brightness is set only once the instance has a sequence, that is, when AnimeGetSeq does
        // not return -1.
        if (AnimeGetSeq(n, nullptr) != -1) {
            bool shadow = (GetPartyRosterValue(n, PARTY_ATTR) & kShadowAttr) != 0;
            SPR_SetSpriteAnimeBright(n, shadow ? kBrightShadow : kBrightNormal);
        }
    }
}

// Sequence offset and double speed of a unit's action.
void ActionLook(int32_t action, int32_t speed, int32_t* seqAdd, bool* fast) {
    switch (action) {
        case 0: case 2: case 6: *seqAdd = 0; *fast = false; break;
        case 4: *seqAdd = 8; *fast = speed > 7; break;
        case 5: *seqAdd = 8; *fast = true; break;
        case 7: *seqAdd = 0; *fast = true; break;
        default: *seqAdd = 8; *fast = false; break;
    }
}

void DrawNpc(int s) {
    const int u = s + kNpcFirstUnit;
    const int inst = kNpcAnimeBase + s;
    const int32_t active = UnitIsActive(u);
    // An inactive unit only has its instance hidden; nothing else is updated for it.
    AnimeShow(inst, active != 0);
    if (!active) return;
    // Slot priorities are stored minus 128 (see UnitSetPriorityByKind), so adding 128 restores the
    // value the script gave.
    AnimeSetPriority(inst, NpcSlotGetPriority(s) + 128);
    const NpcMoveRecord* mv = NpcMoveGet(u);
    int32_t seqAdd = 0;
    bool fast = false;
    // An NPC without a move record counts as speed 0.
    ActionLook(UnitGetAction(u), mv ? mv->speed : 0, &seqAdd, &fast);
    AnimeSetFast(inst, fast ? 1 : 0);
    const int32_t cx = UnitGetCellX(u), cy = UnitGetCellY(u);
    AnimeSetPosZSeq(inst, UnitGetPixelX(u) - MapGetCamX() + 4, UnitGetPixelY(u) - MapGetCamY(), UnitGetZ(u),
                    UnitGetDir(u) + seqAdd);
    AnimeSetDrawMode(inst, 0);

    // The shadow bit is cleared and then recomputed every frame from the event layer at the unit's
    // cell (cell times 8). A unit that leaves shadow therefore loses it on the next frame.
    int32_t attr = UnitGetAttr(u) & ~kShadowAttr;
    if (MapEventAt(cx * 8, cy * 8, 1, 1) & kEventShadowBit) attr |= kShadowAttr;
    UnitSetAttr(u, attr);

    const UnitRecord* rec = UnitGet(u);
    // A fade takes precedence over the unit's colour, so any tint is ignored while the fade runs.
    if (mv && mv->mode == kNpcMoveFade) {
        // Counter, duration and the appear flag are the fade's position,
        // speed and remainder. A fade of no frames shows its end state
        // instead of dividing by zero.
        const int32_t counter = mv->position, duration = mv->speed;
        const bool appear = mv->remainder != 0;
        int32_t bright;
        if (duration <= 0)
            bright = appear ? kBrightNormal : 0;
        else
            bright = (appear ? counter : duration - counter) * kBrightNormal / duration;
        AnimeSetDrawMode(inst, kDrawModeFade);
        SPR_SetSpriteAnimeBright(inst, bright);
    } else if (rec->red == 128 && rec->green == 128 && rec->blue == 128) {
        SPR_SetSpriteAnimeBright(inst, (attr & kShadowAttr) ? kBrightShadow : kBrightNormal);
    } else {
        SPR_SetSpriteAnimeBright2(inst, rec->red, rec->green, rec->blue);
    }
    const uint32_t extra = UnitGetFlags(u);
    // The unit's flag bits are ORed onto whichever draw mode was chosen above, including the fade
    // mode, so they survive that choice.
    if (extra != 0) AnimeSetDrawMode(inst, static_cast<int>(static_cast<uint32_t>(AnimeGetDrawMode(inst)) | extra));
}

void DrawBalloon(int b) {
    const BalloonRecord& r = gGfx.balloons[b];
    const int inst = kBalloonAnimeBase + b;
    // A balloon over a party member is always shown. A balloon over a unit follows the unit's
    // active state and the priority of the unit's NPC slot.
    if (r.target >= kBalloonPartyTarget) {
        AnimeShow(inst, 1);
    } else {
        AnimeShow(inst, UnitIsActive(r.target) != 0);
        AnimeSetPriority(inst, NpcSlotGetPriority(r.target - kNpcFirstUnit) + 128);
    }
    int32_t x, y, z;
    BalloonPlace(r.target, r.dx, r.dy, &x, &y, &z);
    AnimeSetPosZSeq(inst, x, y, z, r.sequence);
    int mode = AnimeGetDrawMode(inst);
    // Variant 1 sets the second-balloon bit and any other variant clears it; the other mode bits
    // are kept.
    AnimeSetDrawMode(inst, r.variant == 1 ? (mode | kDrawModeBalloonB) : (mode & ~kDrawModeBalloonB));
}

}  // namespace

// ---- The graphic pool ----------------------------------------------------------

int32_t UnitGfxLoad(int32_t g, int32_t number, int32_t letter, int32_t variant, int32_t monster) {
    if (!GfxSlotOk(g)) return 0;
    // Limiting the variant to 0 or 1 keeps the record within slot g's two records. Example: g 3
    // with variant 1 gives record 7, and number 5 with letter 'a' names "char050a.msa", or
    // "mnst005a.msa" for a monster.
    if (variant != 0 && variant != 1) {
        DebugMessage(0, "UnitGfxLoad: variant %d", variant);
        return 0;
    }
    char name[64];
    if (monster)
        std::snprintf(name, sizeof name, "mnst%03d%c.msa", number, static_cast<char>(letter));
    else
        std::snprintf(name, sizeof name, "char%02d0%c.msa", number, static_cast<char>(letter));
    return LoadRecord(2 * g + variant, name);
}

int32_t NpcGfxLoad(int32_t g, int32_t number, int32_t digit) {
    if (!GfxSlotOk(g)) return 0;
    char name[64];
    // NpcGfxLoad and EventObjGfxLoad both use the even record 2g, so a later load into the same
    // slot replaces the earlier file. Example: number 12 with digit 3 names "C_N123.msa".
    std::snprintf(name, sizeof name, "C_N%02d%01d.msa", number, digit);
    return LoadRecord(2 * g, name);
}

int32_t EventCharGfxLoad(int32_t g, int32_t number) {
    if (!GfxSlotOk(g)) return 0;
    char name[64];
    // Event characters take the odd record 2g + 1. Example: number 42 names "C_E00042.msa".
    std::snprintf(name, sizeof name, "C_E%05d.msa", number);
    return LoadRecord(2 * g + 1, name);
}

int32_t EventObjGfxLoad(int32_t g, int32_t number) {
    if (!GfxSlotOk(g)) return 0;
    char name[64];
    std::snprintf(name, sizeof name, "EOBJ%04d.msa", number);
    return LoadRecord(2 * g, name);
}

int32_t EventGfxLoad(int32_t e, int32_t number) {
    if (!EventGfxSlotOk(e)) return 0;
    char name[64];
    std::snprintf(name, sizeof name, "event%03d.msa", number);
    return LoadRecord(kEventGfxRecordBase + e, name);
}

// The kind decides which record is released. Kinds 1 and 4 compact the even record, 2 and 5 the
// odd record, and 3 the event record. Kinds 6 and 8 free the even record without compaction. Kind
// 7 frees only the odd record's file and leaves the record in use. Any other kind treats slot as a
// raw record index.
void UnitGfxFree(int32_t slot, int32_t kind) {
    switch (kind) {
        case 0:
            // The party slot's third animation file ("C_T%02d00j.msa").
            if (slot < 0 || slot >= kPartySlots) return;
            MsaFree(6 * slot + 2, 1);
            return;
        case 6:
        case 8: {
            if (!GfxSlotOk(slot)) return;
            // No compaction: the cells stay counted, a gap until the next reset.
            int r = 2 * slot;
            gGfx.UnitGfxSlotTable[r].inUse = 0;
            MsaFree(kUnitGfxMsaBase + r, 1);
            return;
        }
        case 7:
            if (!GfxSlotOk(slot)) return;
            MsaFree(kUnitGfxMsaBase + 2 * slot + 1, 0);
            return;
        case 1:
        case 4:
            if (GfxSlotOk(slot)) FreeAndCompact(2 * slot);
            return;
        case 2:
        case 5:
            if (GfxSlotOk(slot)) FreeAndCompact(2 * slot + 1);
            return;
        case 3:
            if (EventGfxSlotOk(slot)) FreeAndCompact(kEventGfxRecordBase + slot);
            return;
        default:
            if (!RecordOk(slot)) {
                DebugMessage(0, "UnitGfxFree: record %d", slot);
                return;
            }
            FreeAndCompact(slot);
            return;
    }
}

int32_t UnitGfxCellsUsed() { return gGfx.UnitGfxCellsUsed; }

const UnitGfxSlotRecord* UnitGfxSlotGet(int r) { return RecordOk(r) ? &gGfx.UnitGfxSlotTable[r] : nullptr; }

void UnitsGfxReset(int all) {
    // NPCs and event sprites are stopped before the files they draw from are freed. With all set
    // to 0, only the counter restarts at offset 0, and the records keep their in-use flags and
    // bases.
    if (all) {
        for (int s = 0; s < kNpcSlotCount; ++s) NpcRemove(s);
        for (int i = 0; i < kEventSpriteCount; ++i) EventSpriteOff(i);
        for (int r = 0; r < kUnitGfxRecordCount; ++r) {
            gGfx.UnitGfxSlotTable[r].inUse = 0;
            MsaFree(kUnitGfxMsaBase + r, 1);
        }
    }
    gGfx.UnitGfxCellsUsed = 0;
}

void UnitsGfxFreeAll() {
    // The party's graphics are freed first, then every unit record.
    FreePartyGraphics();
    UnitsGfxReset(1);
}

// ---- NPC animation ------------------------------------------------------------

void NpcCreate(int s, int g) { Create(s, g, 0); }
void NpcCreateB(int s, int g) { Create(s, g, 1); }

void NpcRemove(int s) {
    // Removing an NPC leaves its graphic record loaded. Removing an inactive slot does nothing.
    if (!SlotOk(s) || !NpcSlotIsActive(s)) return;
    NpcSlotSetActive(s, 0);
    UnitSetActive(s + kNpcFirstUnit, 0);
    AnimeStop(kNpcAnimeBase + s);
    ShowExtraSilhouette(s, 0);
}

void NpcSetGfxVariant(int s, int v) {
    if (!SlotOk(s)) return;
    // The unit's file is rounded down to its slot's even file before v is added. Example: file
    // offset 7 becomes 6, so variant 1 selects offset 7 again. Only the animation instance
    // changes; the unit's stored file stays the same.
    int m = UnitGetMsa(s + kNpcFirstUnit) - kUnitGfxFileBase;
    if (m & 1) m -= 1;
    AnimeSetMsa(kNpcAnimeBase + s, static_cast<int>(static_cast<uint32_t>(kUnitGfxFileBase + m) + static_cast<uint32_t>(v)));
}

int32_t UnitAnimeRunning(int index, int kind) {
    int inst = InstanceOf(index, kind);
    if (inst < 0) return 0;
    int32_t flags = 0;
    AnimeGetFlags(inst, &flags);
    // The result is 1 only when the mode bits are 1 or 2 and the finished bit is clear. Example:
    // flags 1 gives 1, flags 1 with the finished bit gives 0, and an unknown kind gives 0.
    int32_t mode = flags & ~ANIME_FINISHED;
    return ((mode == 1 || mode == 2) && !(flags & ANIME_FINISHED)) ? 1 : 0;
}

void UnitSetAnimeNo(int index, int kind, int32_t number) {
    if (NpcKind(kind) && SlotOk(index)) {
        // For NPC kinds the number becomes the unit's direction. DrawNpc adds that direction to
        // the action's offset to get the sequence.
        UnitSetDir(index + kNpcFirstUnit, number);
    } else if (kind == 3 && EventSpriteOk(index)) {
        gGfx.EventSprite[index].sequence = number;
    }
}

void UnitSetPriorityByKind(int index, int kind, int32_t priority) {
    if (kind == 0) {
        AnimeSetPriority(index, priority);
    } else if (NpcKind(kind)) {
        // The stored priority is 128 lower than the given one, and DrawNpc adds the 128 back.
        NpcSlotSetPriority(index, priority - 128);
    } else if (kind == 3 && EventSpriteOk(index)) {
        gGfx.EventSprite[index].priority = priority - 128;
    }
}

// Kinds other than 0 and the NPC kinds are ignored.
void UnitShowShadowByKind(int index, int kind, int32_t on) {
    if (kind == 0) {
        ShowMemberSilhouette(index, on);
    } else if (NpcKind(kind)) {
        if (SlotOk(index)) ShowExtraSilhouette(index, on);
    }
}

void UnitSetAnimeFlagsByKind(int index, int kind, int32_t flags) {
    int inst = InstanceOf(index, kind);
    if (inst >= 0) AnimeSetFlags(inst, flags);
}

void UnitSetAnimeFastByKind(int index, int kind, int32_t on) {
    int inst = InstanceOf(index, kind);
    if (inst >= 0) AnimeSetFast(inst, on);
}

// ---- Balloons -----------------------------------------------------------------

void BalloonOverUnit(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOver(b, u, dx, dy, sequence, flags, 0);
}

void BalloonOverUnitB(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOver(b, u, dx, dy, sequence, flags, 1);
}

void BalloonOverMember(int b, int n, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOverParty(b, n, dx, dy, sequence, flags, 0);
}

void BalloonOverMemberB(int b, int n, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOverParty(b, n, dx, dy, sequence, flags, 1);
}

void BalloonClose(int b) {
    if (!BalloonOk(b)) return;
    BalloonRecord& r = gGfx.balloons[b];
    // Example: sequence 3 becomes 14. Clearing active stops UnitsDraw from repositioning the
    // balloon, but its instance keeps playing the closing sequence where it was last placed.
    r.sequence = Add32(r.sequence, kBalloonCloseSeqOffset);
    r.active = 0;
    AnimeSetSeqFlags(kBalloonAnimeBase + b, r.sequence, 1);
}

void BalloonOff(int b) {
    if (!BalloonOk(b)) return;
    gGfx.balloons[b].active = 0;
    // Unlike BalloonClose, this stops the animation immediately, with no closing sequence.
    AnimeStop(kBalloonAnimeBase + b);
}

void BalloonsClear() {
    // Only the records are reset here; any balloon instances that are running are not stopped.
    for (BalloonRecord& r : gGfx.balloons) r = BalloonRecord{};
}

int32_t EvmarkLoad() {
    // Every balloon draws from this one file, so the old file is freed before the reload replaces
    // it.
    MsaFree(kBalloonMsaSlot, 0);
    return MsaLoad(kGfxArchive, "Evmark.msa", kBalloonMsaSlot, kBalloonGraphicBase);
}

void EvmarkFree() {
    // Every balloon instance is stopped before the file they draw from is freed.
    for (int b = 0; b < kBalloonCount; ++b) AnimeStop(kBalloonAnimeBase + b);
    MsaFree(kBalloonMsaSlot, 1);
}

const BalloonRecord* BalloonGet(int b) { return BalloonOk(b) ? &gGfx.balloons[b] : nullptr; }

// ---- Event sprites ------------------------------------------------------------

void EventSpriteSetPos(int index, int32_t x, int32_t y, int32_t z, int32_t sequence) {
    if (!EventSpriteOk(index)) return;
    EventSpriteRecord& e = gGfx.EventSprite[index];
    // Only the record is written; the active flag and the instance are left as they are.
    e.x = x;
    e.y = y;
    e.z = z;
    e.sequence = sequence;
}

void EventSpriteOff(int index) {
    if (!EventSpriteOk(index)) return;
    EventSpriteRecord& e = gGfx.EventSprite[index];
    // Only an active sprite's instance is stopped, so repeated calls do nothing.
    if (!e.active) return;
    e.active = 0;
    AnimeStop(kEventSpriteAnimeBase + index);
}

void EventSpriteShow(int index, int kind, int32_t on) {
    if (kind != 3 || !EventSpriteOk(index)) return;
    EventSpriteRecord& e = gGfx.EventSprite[index];
    const int inst = kEventSpriteAnimeBase + index;
    // The instance is started only on the first show, when it has no sequence yet, at the origin
    // with sequence 0. Turning the sprite off records the flag but leaves the instance running.
    if (on && AnimeGetSeq(inst, nullptr) == -1) {
        // The stored graphic slot is script data: keep it inside 0-15.
        int gfx = (e.gfx >= 0 && e.gfx < kEventGfxSlotCount) ? e.gfx : 0;
        SPR_SetSpriteAnime2(inst, 0, 0, 0, kEventGfxMsaBase + gfx, 0);
    }
    e.shown = on;
}

const EventSpriteRecord* EventSpriteGet(int index) {
    return (index >= 0 && index < kEventSpriteCount) ? &gGfx.EventSprite[index] : nullptr;
}

// ---- Per-frame placement ------------------------------------------------------

void UnitsDraw() {
    // The order is party, status icons, active NPCs, then active balloons. Balloon positions come
    // from unit and party positions, not from the sprites placed before them.
    if (!FieldIsDungeon()) SetScenarioVar(kRepelCounterVar, 0);
    DrawParty(GetScenarioVar(kRepelCounterVar));
    PlaceStatusIcons();
    for (int s = 0; s < kNpcSlotCount; ++s) {
        if (NpcSlotIsActive(s)) DrawNpc(s);
    }
    for (int b = 0; b < kBalloonCount; ++b) {
        if (gGfx.balloons[b].active) DrawBalloon(b);
    }
}

// This zeroes records, counter, event sprites and balloons without freeing files or stopping
// instances; UnitsGfxReset(1) is the call that frees and stops them.
void UnitGfxStateReset() { gGfx = UnitGfxState{}; }
