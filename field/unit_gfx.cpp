// Placeholder for most of the unit graphics: NPC creation and removal, the
// kind-dispatched animation operations and the balloon records exist; the
// unit-graphic file pool (UnitsGfxReset only clears the cell counter and
// removes the NPCs), the event sprites (kind 3 acts on their instances only)
// and the per-frame placement of the unit sprites are not written yet.
#include "field/unit_gfx.h"

#include "engine/anime.h"
#include "engine/msa.h"
#include "game/party_sprites.h"
#include "field/map.h"
#include "field/npc_motion.h"
#include "field/units.h"

namespace {

struct UnitGfxState {
    BalloonRecord balloons[kBalloonCount];
    int32_t UnitGfxCellsUsed;
};

UnitGfxState gGfx = {};

bool NpcKind(int kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 7 || kind == 8; }
bool SlotOk(int s) { return s >= 0 && s < kNpcSlotCount; }
bool BalloonOk(int b) { return b >= 0 && b < kBalloonCount; }

// The animation instance of (index, kind), -1 for none.
int InstanceOf(int index, int kind) {
    if (kind == 0) return index;
    if (NpcKind(kind)) return kNpcAnimeBase + index;
    if (kind == 3) return 76 + index;
    return -1;
}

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
    UnitSetColorRaw(u, 128, 128, 128);
    UnitSetFlagsRaw(u, 0);
    NpcMoveSetMode(u, kNpcMoveNone);
    SPR_SetSpriteAnime2(kNpcAnimeBase + s, 0, 0, 0, msa, 0);
    AnimeSetDrawMode(kNpcAnimeBase + s, 0);
    CreateExtraSilhouette(s);
    ShowExtraSilhouette(s, 1);
    AnimeSetPriority(kNpcSilhouetteBase + s, 0);
}

void BalloonOver(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags, int32_t variant) {
    if (!BalloonOk(b) || u < 0 || u >= kUnitCount) return;
    gGfx.balloons[b] = BalloonRecord{1, u, dx, dy, sequence, variant};
    // Offsets from script variables may be any 32-bit value: wrap, never overflow.
    int32_t x = static_cast<int32_t>(static_cast<uint32_t>(UnitGetPixelX(u) - MapGetCamX() + 4) + static_cast<uint32_t>(dx));
    int32_t y = UnitGetPixelY(u) - MapGetCamY();
    int32_t z = static_cast<int32_t>(static_cast<uint32_t>(UnitGetZ(u) + 20) + static_cast<uint32_t>(dy));
    AnimeStop(kBalloonAnimeBase + b);
    SPR_SetSpriteAnime2(kBalloonAnimeBase + b, x, y, z, kBalloonMsaSlot, sequence);
    AnimeSetFlags(kBalloonAnimeBase + b, flags);
}

}  // namespace

void NpcCreate(int s, int g) { Create(s, g, 0); }
void NpcCreateB(int s, int g) { Create(s, g, 1); }

void NpcRemove(int s) {
    if (!SlotOk(s) || !NpcSlotIsActive(s)) return;
    NpcSlotSetActive(s, 0);
    UnitSetActive(s + kNpcFirstUnit, 0);
    AnimeStop(kNpcAnimeBase + s);
    ShowExtraSilhouette(s, 0);
}

void NpcSetGfxVariant(int s, int v) {
    if (!SlotOk(s)) return;
    int m = UnitGetMsa(s + kNpcFirstUnit) - kUnitGfxFileBase;
    if (m & 1) m -= 1;
    AnimeSetMsa(kNpcAnimeBase + s, static_cast<int>(static_cast<uint32_t>(kUnitGfxFileBase + m) + static_cast<uint32_t>(v)));
}

int32_t UnitAnimeRunning(int index, int kind) {
    int inst = InstanceOf(index, kind);
    if (inst < 0) return 0;
    int32_t flags = 0;
    AnimeGetFlags(inst, &flags);
    int32_t mode = flags & ~ANIME_FINISHED;
    return ((mode == 1 || mode == 2) && !(flags & ANIME_FINISHED)) ? 1 : 0;
}

void UnitSetAnimeNo(int index, int kind, int32_t number) {
    if (NpcKind(kind) && SlotOk(index)) UnitSetDir(index + kNpcFirstUnit, number);
}

void UnitSetPriorityByKind(int index, int kind, int32_t priority) {
    if (kind == 0) {
        AnimeSetPriority(index, priority);
    } else if (NpcKind(kind)) {
        NpcSlotSetPriority(index, priority - 128);
    }
}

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

void BalloonOverUnit(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOver(b, u, dx, dy, sequence, flags, 0);
}

void BalloonOverUnitB(int b, int u, int32_t dx, int32_t dy, int32_t sequence, int32_t flags) {
    BalloonOver(b, u, dx, dy, sequence, flags, 1);
}

void BalloonOff(int b) {
    if (!BalloonOk(b)) return;
    gGfx.balloons[b].active = 0;
    AnimeStop(kBalloonAnimeBase + b);
}

void BalloonsClear() {
    for (BalloonRecord& r : gGfx.balloons) r = BalloonRecord{};
}

void EvmarkFree() {
    for (int b = 0; b < kBalloonCount; ++b) AnimeStop(kBalloonAnimeBase + b);
    MsaFree(kBalloonMsaSlot, 1);
}

void UnitsGfxReset(int all) {
    if (all) {
        for (int s = 0; s < kNpcSlotCount; ++s) NpcRemove(s);
    }
    gGfx.UnitGfxCellsUsed = 0;
}

const BalloonRecord* BalloonGet(int b) { return BalloonOk(b) ? &gGfx.balloons[b] : nullptr; }

void UnitGfxStateReset() { gGfx = UnitGfxState{}; }
