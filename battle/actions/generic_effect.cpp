/*
 * Dispatches generic effect spawns by kind through a per-kind table, and supplies the shared steps
 * the kinds use: taking an effect object, starting its sprite, setting its position and orbit, and
 * checking arguments. A kind constructs a BtlGenericSpawn, calls Take, then Start (or StartSprite
 * and Point), and writes rows through List(). Take must succeed first, since it picks the slot and
 * points the row sink at that object's row 0. The argument checks report a fault and return false,
 * and the caller then spawns nothing. BtlGenericGaugePopUp is one such spawn, placed at a battler.
 */
#include "battle/actions/generic_effect.h"

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "engine/random.h"

namespace {

// Integer division truncates toward zero, so a 16.16 value of -1.5 (-98304) gives -1, not -2.
int32_t Whole(int32_t fixed) { return fixed / 65536; }

}  // namespace

// Indexed by kind; most entries are wrapped in BtlGenericDirect and the rest are named directly.
// BtlGenericEffect rejects any entry whose Full is empty.
const BtlGenericTriple BtlGenericKindTable[kBtlGenericKinds] = {
    BtlGenericDirect(BtlGenericKind00), BtlGenericDirect(BtlGenericKind01), BtlGenericDirect(BtlGenericKind02),
    BtlGenericDirect(BtlGenericKind03), BtlGenericDirect(BtlGenericKind04), BtlGenericDirect(BtlGenericKind05),
    BtlGenericDirect(BtlGenericKind06), BtlGenericDirect(BtlGenericKind07), BtlGenericDirect(BtlGenericKind08),
    BtlGenericDirect(BtlGenericKind09), BtlGenericDirect(BtlGenericKind10), BtlGenericDirect(BtlGenericKind11),
    BtlGenericDirect(BtlGenericKind12), BtlGenericDirect(BtlGenericKind13), BtlGenericDirect(BtlGenericKind14),
    BtlGenericDirect(BtlGenericKind15), BtlGenericDirect(BtlGenericKind16),
    BtlGenericKind17,                   // 17
    BtlGenericKind18,                   // 18
    BtlGenericDirect(BtlGenericKind19), BtlGenericDirect(BtlGenericKind20), BtlGenericDirect(BtlGenericKind21),
    BtlGenericKind22,                   // 22
    BtlGenericKind23,                   // 23
    BtlGenericDirect(BtlGenericKind24),
    BtlGenericKind25,                   // 25
    BtlGenericDirect(BtlGenericKind26), BtlGenericDirect(BtlGenericKind27), BtlGenericDirect(BtlGenericKind28),
    BtlGenericKind29,                   // 29
    BtlGenericKind30,                   // 30
    BtlGenericDirect(BtlGenericKind31),
    BtlGenericKind32,                   // 32
    BtlGenericDirect(BtlGenericKind33),
    BtlGenericKind34,                   // 34
    BtlGenericKind35,                   // 35
    BtlGenericKind36,                   // 36
    BtlGenericKind37,                   // 37
    BtlGenericDirect(BtlGenericKind38),
    BtlGenericKind39,                   // 39
    BtlGenericKind40,                   // 40
    BtlGenericKind41,                   // 41
    BtlGenericKind42,                   // 42
    BtlGenericDirect(BtlGenericKind43), BtlGenericDirect(BtlGenericKind44), BtlGenericDirect(BtlGenericKind45),
    BtlGenericDirect(BtlGenericKind46),
    BtlGenericKind47,                   // 47
    BtlGenericKind48,                   // 48
    BtlGenericDirect(BtlGenericKind49), BtlGenericDirect(BtlGenericKind50),
    BtlGenericKind51,                   // 51
    BtlGenericKind52,                   // 52
    BtlGenericKind53,                   // 53
    BtlGenericDirect(BtlGenericKind54), BtlGenericDirect(BtlGenericKind55), BtlGenericDirect(BtlGenericKind56),
    BtlGenericDirect(BtlGenericKind57), BtlGenericDirect(BtlGenericKind58), BtlGenericDirect(BtlGenericKind59),
    BtlGenericDirect(BtlGenericKind60), BtlGenericDirect(BtlGenericKind61), BtlGenericDirect(BtlGenericKind62),
    BtlGenericDirect(BtlGenericKind63), BtlGenericDirect(BtlGenericKind64), BtlGenericDirect(BtlGenericKind65),
};

void BtlGenericEffect(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                      int32_t kind, int32_t a8) {
    // A kind out of range, or one with no Full entry, reports a fault and spawns nothing.
    if (kind < 0 || kind >= kBtlGenericKinds || !BtlGenericKindTable[kind].Full) {
        BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d (object %d): none spawned", kind, index);
        return;
    }
    // All nine arguments, kind included, are passed through unchanged.
    BtlGenericKindTable[kind](index, a1, a2, a3, a4, a5, a6, kind, a8);
}

// ---- Spawn steps ------------------------------------------------------------------------------

bool BtlGenericSpawn::Take(BtlSlotRule rule, int32_t o) {
    // Each rule uses a different free-slot search; After and AuraAfter take o as their argument.
    switch (rule) {
        case BtlSlotRule::Any: slot_ = BtlEffectSlotFree(); break;
        case BtlSlotRule::After: slot_ = BtlNextEffectSlotFree(o); break;
        case BtlSlotRule::Aura: slot_ = BtlEffectSlotFree2(); break;
        case BtlSlotRule::AuraAfter: slot_ = BtlNextAuraSlotFree(o); break;
    }
    // A negative slot means none is free; the spawn is dropped and the caller must stop.
    if (slot_ < 0) {
        BtlReportFault(BtlFault::NoFreeObject, "generic effect of kind %d dropped: no free effect object", kind_);
        return false;
    }
    BtlTakeOneShot(slot_, "generic effect");
    // The list starts at row 0; the sink writes through row_, which belongs to the spawn, so the
    // spawn must outlive its row writing.
    row_ = 0;
    sink_ = BtlRowSink::At(BtlEffectObject(slot_), &row_);
    return true;
}

BtlBattlerRecord& BtlGenericSpawn::Record() const { return *BtlObjectRecord(BtlEffectObject(slot_).Object); }

void BtlGenericSpawn::StartSprite(BtlPoint3 at, int32_t msa, int32_t seq, int32_t mode) const {
    // Effect sprite instances are the slot offset by kBtlEffectInstanceBase.
    const int32_t inst = kBtlEffectInstanceBase + slot_;
    SPR_SetSpriteAnime2(inst, at.X, at.Y, at.Z, msa, seq);
    AnimeSetFlags(inst, mode);
}

// Sprite plus record position; StartSprite alone leaves the record's position as it was.
void BtlGenericSpawn::Start(BtlPoint3 at, int32_t msa, int32_t seq, int32_t mode) const {
    StartSprite(at, msa, seq, mode);
    Point(at);
}

void BtlGenericSpawn::Point(BtlPoint3 at) const {
    BtlBattlerRecord& r = Record();
    // The record holds 16.16, so whole pixels are scaled by BtlFixed.
    r.PosX = BtlFixed(at.X);
    r.PosY = BtlFixed(at.Y);
    r.PosZ = BtlFixed(at.Z);
}

// The angle is kept in 8 bits, so it wraps: 300 becomes 44 and -1 becomes 255.
void BtlGenericSpawn::Angle(int32_t angle) const { Record().OrbitAngle = static_cast<uint8_t>(angle); }

void BtlGenericSpawn::Orbit(int32_t angle, int32_t radius) const {
    Angle(angle);
    Record().OrbitRadius = radius;
}

// ---- Shared values ----------------------------------------------------------------------------

namespace {

// The range is inclusive, 0 to last; the fault names the rejected argument through `what`.
bool InRange(int32_t kind, int32_t v, int32_t last, const char* what) {
    if (v >= 0 && v <= last) return true;
    BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d: %s %d, none spawned", kind, what, v);
    return false;
}

}  // namespace

bool BtlGenericEffectArg(int32_t kind, int32_t v, const char* what) {
    return InRange(kind, v, kBtlEffectObjects - 1, what);
}
bool BtlGenericPartyArg(int32_t kind, int32_t v, const char* what) {
    return InRange(kind, v, kBtlPartySlots - 1, what);
}
bool BtlGenericEnemyArg(int32_t kind, int32_t v, const char* what) {
    return InRange(kind, v, kBtlEnemySlots - 1, what);
}

// An out-of-range level is not rejected: it is reported and counts as 0, so the effect still
// spawns.
int32_t BtlGenericLevel(int32_t kind, int32_t v) {
    if (v >= 0 && v <= 3) return v;
    BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d: level %d counts as 0", kind, v);
    return 0;
}

BtlPoint3 BtlGenericOwnPoint(int32_t o) {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlEffectObject(o).Object);
    // A missing record gives the origin instead of failing.
    if (!r) return {0, 0, 0};
    return {Whole(r->PosX), Whole(r->PosY), Whole(r->PosZ)};
}

// Gives 0 when the record is missing.
int32_t BtlGenericLoopCount(int32_t o) {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlEffectObject(o).Object);
    return r ? r->Loop1Count : 0;
}

BtlPoint3 BtlGenericSpritePoint(int32_t inst) {
    BtlPoint3 p{0, 0, 0};
    // Reads the live sprite position, not the battler record.
    AnimeGetPosZ(inst, &p.X, &p.Y, &p.Z);
    return p;
}

// C++ % keeps the dividend's sign, so negative counts are folded up: -1 % 6 is -1, which becomes
// 5.
int32_t BtlGenericEnemyEntry(int32_t count) {
    const int32_t e = count % kBtlEnemySlots;
    return e < 0 ? e + kBtlEnemySlots : e;
}

// n must be non-zero.
int32_t BtlGenericDraw(int32_t n) { return GameRand() % n; }

// The subtraction is done unsigned so that overflow wraps: INT32_MIN minus 1 gives INT32_MAX.
int32_t BtlGenericDiff(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A per-frame 16.16 step that covers `pixels` in n frames. Division truncates, so 10 pixels over 3
// frames gives 218453 per frame, and three of those fall 1 short of 655360.
int32_t BtlGenericStep(int32_t pixels, int32_t n) { return BtlFixed(pixels) / n; }

// ---- Gauge pop-ups ----------------------------------------------------------------------------

void BtlGenericGaugePopUp(int32_t kind, const BtlGaugePopUp& pop, int32_t caster, int32_t msa, int32_t seq,
                          int32_t target) {
    // A negative Style marks a pop-up that shows no amount.
    const bool amount = pop.Style >= 0;
    // Target and caster are both checked against the chosen side's slot count.
    const auto battler = pop.EnemySide ? BtlGenericEnemyArg : BtlGenericPartyArg;
    // The cure reads no amount, but its emitters name the caster as the others do.
    if (!battler(kind, target, "target") || !battler(kind, caster, "caster")) return;
    BtlGenericSpawn s(kind);
    if (!s.Take(BtlSlotRule::Any, caster)) return;
    const BtlPoint at = pop.EnemySide ? BtlEnemyStand(target) : BtlMemberStand(target);
    // The sprite starts at the target's standing point with Z 1.
    s.Start({at.X, at.Y, 1}, msa, seq, ANIME_END_FREE);
    // The list waits for the sprite's animation, then writes the pop-up row, then op 15.
    s.List().Row(BtlOps(BtlForm::Effect).WaitAnime);
    if (amount) {
        // The caster's list stored the amount before the impact spawned this.
        const BtlObjectRef from = pop.EnemySide ? BtlEnemyObject(caster) : BtlPartyObject(caster);
        // Amounts + target picks this target's entry among the per-target amounts in the caster's
        // record.
        const int32_t n = BtlObjectRecord(from.Object)->ScriptVars[BtlVar::Amounts + target];
        s.List().Row(pop.Op, {n, pop.Style, 0, target});
    } else {
        // With no amount, the pop-up row carries only the target.
        s.List().Row(pop.Op, {target});
    }
    s.List().Row(15);
}
