/*
 * Implements the shared impact helpers: each reads the caster's battler record or the battle
 * layout while a script is built and writes rows through the given sink, so amounts, positions and
 * random rolls end up as constants in those rows. A failed check reports a fault and falls back (a
 * clamped level, fire's hit row, a zero amount, an empty list) instead of aborting;
 * BtlImpactCheckSingle also clears the caster's link. The two row emitters share one line of nine
 * points, D(k) = (40k - 80, 48 - 20k) from the row's base: the walk steps along it and the pairs
 * converge over it.
 */
#include "battle/effects/spells/impact_pieces.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/rules/rules_status.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpEnemyDamage = 141, kOpMemberDamage = 145;
constexpr int32_t kOpGauge = 89, kOpNoReaction = 97, kOpEnemyHurt = 98, kOpMemberHeavyHurt = 103;
constexpr int32_t kOpEnemySpark = 119, kOpMemberSpark = 120, kOpMemberMarker = 168;
constexpr int32_t kOpEnemyCondition = 156, kOpMemberCondition = 157;
constexpr int32_t kOpLoop = 4, kOpLoopEnd = 5, kOpWait = 3, kOpPlaceXyz = 51;
constexpr int32_t kNullifiedMarker = 5;
constexpr int32_t kFrontRowCode = 7;
constexpr int32_t kBackRowFirst = 3;
constexpr int32_t kGlideHeight = 16, kLandHeight = 1;
constexpr int32_t kRollRange = 100;
constexpr int32_t kListEntries = 6;

// May be null when the caster's object has no record; every caller below checks.
BtlBattlerRecord* CasterRecord(BtlSpellCaster caster) { return BtlObjectRecord(BtlCasterObject(caster).Object); }

}  // namespace

// ---- Levels and targets -----------------------------------------------------------------------

int32_t BtlImpactSpellLevel(BtlSpellCaster caster, int32_t spell, int32_t level) {
    const int32_t l =
        caster.Side == BtlCasterSide::Party ? BtlSpellLevel(GetPartyMember(caster.Slot), spell) : level;
    // Out-of-range levels are clamped: 5 reports "built for level 3" and returns 3, and -2 returns
    // 0.
    if (l >= 0 && l < kBtlSpellLevels) return l;
    BtlReportFault(BtlFault::BadArgument, "spell %d impact at level %d: built for level %d", spell, l,
                   l < 0 ? 0 : kBtlSpellLevels - 1);
    return l < 0 ? 0 : kBtlSpellLevels - 1;
}

// Returns the slot count of the opposite side, used as the exclusive bound on targets and as the
// list length limit.
int32_t BtlImpactTargetKind(BtlCasterSide side) {
    return side == BtlCasterSide::Party ? kBtlEnemySlots : kBtlPartySlots;
}

bool BtlImpactCheckTarget(BtlCasterSide side, int32_t t, const char* what) {
    if (t >= 0 && t < BtlImpactTargetKind(side)) return true;
    BtlReportFault(BtlFault::BadArgument, "%s: target %d is no %s slot", what, t,
                   side == BtlCasterSide::Party ? "enemy" : "party");
    return false;
}

bool BtlImpactCheckSingle(BtlSpellCaster caster, int32_t spell, int32_t t, const char* what) {
    if (!BtlCheckCaster(caster, what)) return false;
    if (BtlImpactCheckTarget(caster.Side, t, what)) return true;
    BtlReportFault(BtlFault::BadArgument, "spell %d: its impact is lost", spell);
    // The link is cleared only when the caster itself passed its check; a bad caster leaves it
    // untouched.
    if (BtlBattlerRecord* r = CasterRecord(caster)) r->LinkObj = -1;
    return false;
}

BtlPoint BtlImpactTargetSpot(BtlCasterSide side, int32_t t) {
    return side == BtlCasterSide::Party ? BtlEnemyStand(t) : BtlMemberStand(t);
}

int32_t BtlImpactAmount(BtlSpellCaster caster, int32_t i) {
    const BtlBattlerRecord* r = CasterRecord(caster);
    // The upper bound is inclusive, AmountsEnd - Amounts; a missing record or an out-of-range
    // index yields 0, so i = 2 reads var 9.
    if (!r || i < 0 || i > BtlVar::AmountsEnd - BtlVar::Amounts) return 0;
    return r->ScriptVars[BtlVar::Amounts + i];
}

bool BtlImpactTargetFrozen(BtlCasterSide side, int32_t t) {
    if (side == BtlCasterSide::Party) {
        const BtlEnemySlot* e = BtlEnemy(t);
        // An empty enemy slot counts as not frozen.
        return e && e->Conditions[COND_FROZEN] != 0;
    }
    return GetCharStatus(GetPartyMember(t), COND_FROZEN) != 0;
}

BtlImpactTargets BtlImpactTargetList(BtlSpellCaster caster) {
    BtlImpactTargets list;
    const BtlBattlerRecord* r = CasterRecord(caster);
    if (!r) return list;
    list.Count = BtlSpellListLength(caster, BtlImpactTargetKind(caster.Side));
    // At most six entries are copied, from var TargetList onward.
    for (int32_t i = 0; i < list.Count && i < kListEntries; ++i) list.Slot[i] = r->ScriptVars[BtlVar::TargetList + i];
    return list;
}

void BtlImpactSoundRow(const BtlRowSink& sink, int32_t op, const char* file) {
    // The file travels as a string index in argument 8; the other seven arguments are 0.
    sink.Row(op, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(file)});
}

// ---- The projectile ---------------------------------------------------------------------------

void BtlImpactProjectile(const BtlRowSink& sink, BtlCasterSide side, BtlImpactPoint origin, BtlPoint spot) {
    const BtlFormOps ops = BtlOps(BtlForm::Effect);
    std::optional<int32_t> glide;
    // Only an enemy caster glides: per frame (16 - oz) in 16.16 divided by 16, so an origin height
    // of 40 gives -98304, i.e. -1.5 px each frame.
    if (side == BtlCasterSide::Enemy) glide = BtlFixed(kGlideHeight - origin.Z) / kBtlProjectileFrames;
    BtlImpactTravel(sink, {origin.X, origin.Y}, spot, kBtlProjectileFrames, glide);
    BtlImpactLand(sink, spot);
    sink.Row(ops.Rise, {BtlFixed(kLandHeight - origin.Z)});
}

BtlSpellImpactStart BtlProjectileImpactBegin(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level) {
    // The flight sequence is level + 1 up to 3: levels 0, 1, 2 and 3 fly sequences 1, 2, 3 and 3.
    const BtlImpactSprite flight{0, level == 3 ? 3 : level + 1, 3};
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, flight);
    // The projectile rows are written only when an effect object was taken, aimed at the target's
    // stand for the caster's side.
    if (fx.Taken()) BtlImpactProjectile(fx.Rows(), caster.Side, {fx.X, fx.Y, fx.Z}, BtlImpactTargetSpot(caster.Side, t));
    return fx;
}

// ---- The hit block ----------------------------------------------------------------------------

const BtlSpellElementHit BtlSpellElementHits[6] = {
    {0, 0, 0, 5, true},    // fire: the fire guard (status 23) nullifies it
    {1, 1, 1, 6, false},   // ice
    {2, 2, 2, 7, true},    // wind: the wind guard (status 9) nullifies it
    {3, 3, 3, 9, false},   // thunder
    {4, 4, 4, 10, false},  // light
    {5, 5, 5, 8, false},   // dark
};

const BtlSpellElementHit& BtlSpellHitOf(int32_t element) {
    // Any element outside 0-5 falls back to fire's row after a fault report.
    if (element >= 0 && element < 6) return BtlSpellElementHits[element];
    BtlReportFault(BtlFault::BadArgument, "spell hit of element %d: fire's is used", element);
    return BtlSpellElementHits[0];
}

void BtlSpellHitEnemy(const BtlRowSink& sink, const BtlSpellElementHit& hit, int32_t t, int32_t amount, bool spark) {
    // Enemies are never checked for nullification: damage and the hurt reaction always follow.
    sink.Row(kOpEnemyDamage, {amount, hit.Digits, 0, t});
    sink.Row(kOpEnemyHurt, {t});
    if (spark) sink.Row(kOpEnemySpark, {t, hit.Spark});
}

bool BtlSpellHitMember(const BtlRowSink& sink, const BtlSpellElementHit& hit, int32_t t, int32_t amount, bool spark) {
    // Both the element's flag and a nonzero BtlElementNullified answer are needed; for ice and the
    // other elements with the flag off, the call is never made.
    const bool nullified = hit.AsksNullified && BtlElementNullified(t, hit.Element) != 0;
    if (nullified) {
        sink.Row(kOpNoReaction, {t});
        sink.Row(kOpMemberMarker, {t, kNullifiedMarker});
        // A nullified hit writes no damage row and no spark even when spark is requested, but the
        // gauge row still carries the amount.
        sink.Row(kOpGauge, {amount, hit.GaugeFlag, t});
        return true;
    }
    sink.Row(kOpMemberDamage, {amount, hit.Digits, 0, t});
    sink.Row(kOpMemberHeavyHurt, {t});
    sink.Row(kOpGauge, {amount, hit.GaugeFlag, t});
    if (spark) sink.Row(kOpMemberSpark, {t, hit.Spark});
    return false;
}

void BtlSpellSparkRow(const BtlRowSink& sink, BtlCasterSide side, const BtlSpellElementHit& hit, int32_t t) {
    // The op follows the target's side: a party caster's targets are enemies (op 119), an enemy
    // caster's are members (op 120).
    sink.Row(side == BtlCasterSide::Party ? kOpEnemySpark : kOpMemberSpark, {t, hit.Spark});
}

void BtlSpellHitTarget(const BtlRowSink& sink, BtlCasterSide side, const BtlSpellElementHit& hit, int32_t t,
                       int32_t amount, bool spark) {
    if (side == BtlCasterSide::Party) {
        BtlSpellHitEnemy(sink, hit, t, amount, spark);
    } else {
        // The nullified result of BtlSpellHitMember is not passed on here.
        BtlSpellHitMember(sink, hit, t, amount, spark);
    }
}

// ---- The row emitter --------------------------------------------------------------------------

BtlPoint BtlRowBase(BtlCasterSide side, int32_t code) {
    // Code 7 picks slot 0's spot, any other code slot 3's; the enemy caster reads the party
    // formation table directly instead of a stand lookup.
    const int32_t k = code == kFrontRowCode ? 0 : kBackRowFirst;
    return side == BtlCasterSide::Party ? BtlEnemyStand(k) : BtlPositionTable.Party[k];
}

int32_t BtlCasterFirstEffectMsa(BtlSpellCaster caster) {
    return caster.Side == BtlCasterSide::Party ? BtlPartyEffectMsa(caster.Slot, 0) : BtlEnemyEffectMsa(caster.Slot, 0);
}

// Example: D(0) = (-80, 48), D(4) = (80, -32), D(8) = (240, -112).
BtlPoint BtlRowPairPoint(int32_t k) { return {40 * k - 80, 48 - 20 * k}; }

BtlImpactPoint BtlRowStart(BtlPoint base) {
    const BtlPoint d = BtlRowPairPoint(0);
    return {base.X + d.X, base.Y + d.Y, kBtlRowDepth};
}

// A missing record only reports a fault and leaves positions unchanged.
void BtlImpactPlaceObject(int32_t s, BtlImpactPoint at) {
    BtlBattlerRecord* r = BtlObjectRecord(BtlEffectObject(s).Object);
    if (!r) {
        BtlReportFault(BtlFault::BadArgument, "impact place: no effect object %d", s);
        return;
    }
    r->PosX = BtlFixed(at.X);
    r->PosY = BtlFixed(at.Y);
    r->PosZ = BtlFixed(at.Z);
}

void BtlRowEmitterPlace(int32_t s, BtlPoint base) { BtlImpactPlaceObject(s, BtlRowStart(base)); }

void BtlRowEmitterWalk(const BtlRowSink& sink, const BtlRowWalk& walk, const BtlRowSpawn& spawn) {
    // The loop body is written once and repeated passes times when it runs; the spawn comes before
    // the move, so the first burst falls at the starting point.
    sink.Row(kOpLoop, {walk.Passes});
    spawn(sink);
    sink.Row(BtlOps(BtlForm::Effect).MoveBy, {BtlFixed(walk.Step.X), BtlFixed(walk.Step.Y)});
    sink.Row(kOpWait, {walk.Wait});
    sink.Row(kOpLoopEnd);
}

void BtlRowEmitterPairs(const BtlRowSink& sink, BtlPoint base, int32_t wait, const BtlRowSpawn& first,
                        const BtlRowSpawn& second) {
    auto place = [&](int32_t k) {
        const BtlPoint d = BtlRowPairPoint(k);
        sink.Row(kOpPlaceXyz, {BtlFixed(base.X + d.X), BtlFixed(base.Y + d.Y), BtlFixed(kBtlRowDepth)});
    };
    // The nine passes are unrolled as the rows are built, each writing two placements: i = 0 pairs
    // D(0) with D(8), i = 4 places both at D(4).
    for (int32_t i = 0; i < kBtlRowPoints; ++i) {
        place(i);
        first(sink);
        place(kBtlRowPoints - 1 - i);
        second(sink);
        sink.Row(kOpWait, {wait});
    }
}

BtlSpellImpactStart BtlRowImpactBegin(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level,
                                      const BtlRowLevelScripts& scripts) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return fx;
    // The cursor is reset to row 0 so the level script writes from the start of the object's
    // script; afterwards fx.Cursor marks where callers append.
    fx.Cursor = 0;
    if (caster.Side == BtlCasterSide::Party) {
        // The level indexes a four-entry table and must already be within 0-3; the enemy's script
        // also receives the level.
        scripts.Party[level](caster.Slot, spell, code, fx.Effect, &fx.Cursor);
    } else {
        scripts.Enemy[level](caster.Slot, spell, code, level, fx.Effect, &fx.Cursor);
    }
    return fx;
}

// ---- The condition roll -----------------------------------------------------------------------

bool BtlSpellConditionRoll(BtlCasterSide side, int32_t t, int32_t condition, int32_t rate) {
    // The draw is always taken, even when the target later refuses the condition; with rate 15
    // draws 0-14 succeed.
    if (GameRand() % kRollRange >= rate) return false;
    // A party caster's roll lands on the draw alone; an enemy caster's then needs
    // BtlCanInflictCondition to answer nonzero.
    return side == BtlCasterSide::Party || BtlCanInflictCondition(t, condition) != 0;
}

bool BtlSpellConditionRow(const BtlRowSink& sink, BtlCasterSide side, int32_t t, int32_t condition, int32_t rate) {
    if (!BtlSpellConditionRoll(side, t, condition, rate)) return false;
    // No row is written when the roll fails.
    sink.Row(side == BtlCasterSide::Party ? kOpEnemyCondition : kOpMemberCondition, {t, condition});
    return true;
}
