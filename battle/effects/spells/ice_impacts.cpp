/*
 * Builds the battle scripts of the ice shard and the ice pillars for either side, writing rows
 * through a BtlRowSink into an effect object taken by the impact_pieces helpers. The shard's full
 * form flies a projectile to its target, then plays a sound and its last sequence, shows the
 * spark, waits for the spark's sound, deals the amount and rolls the freeze; the short form writes
 * only the target's rows. The pillars' full form runs the level script of the caster's level to
 * lay pillars along the row, then appends the sparks, wait and hits of every listed target; the
 * short form keeps only that tail.
 */
#include "battle/effects/spells/ice_impacts.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/snow_wolf_impact.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpOneShotSound = 171, kOpPlayOnce = 24, kOpGeneric = 127, kOpWait = 3;
constexpr int32_t kPillarKind = 0, kPillarSounds = 1, kPillarSilent = 0;
constexpr int32_t kLastSequence = 4;
constexpr int32_t kSparkSoundWait = 27;  // the ice spark's sound comes this late; the damage waits for it
constexpr const char* kShardSound = "WAV\\111.wav";
// Percent chances by level against a draw of 0-99: at level 2 the rate 15 lets draws 0-14 freeze.
constexpr int32_t kFreezeRate[kBtlSpellLevels] = {5, 10, 15, 20};

// Ice's hit row has AsksNullified false, so an enemy caster's ice never consults
// BtlElementNullified.
const BtlSpellElementHit& Ice() { return BtlSpellElementHits[1]; }

// The shard's rows on its one target: the spark, the wait for its sound, the
// hit, then the freeze roll.
void ShardTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t, int32_t level) {
    BtlSpellSparkRow(sink, caster.Side, Ice(), t);
    sink.Row(kOpWait, {kSparkSoundWait});
    // Amount index 0 because the shard has one target; spark is false since the spark row was
    // already written before the wait.
    BtlSpellHitTarget(sink, caster.Side, Ice(), t, BtlImpactAmount(caster, 0), false);
    // The roll is drawn now, while the rows are built; level is 0-3 because BtlImpactSpellLevel
    // clamps it.
    BtlSpellConditionRow(sink, caster.Side, t, COND_FROZEN, kFreezeRate[level]);
}

// The pillars' tail: the sparks, the wait for their sound, the hits.
void ListTargets(const BtlRowSink& sink, BtlSpellCaster caster) {
    BtlIceListSparks(sink, caster);
    sink.Row(kOpWait, {kSparkSoundWait});
    BtlIceListHits(sink, caster);
}

// One falling pillar (generic kind 0) at the object: first sequence q, with
// or without its own sounds.
BtlRowSpawn Pillar(int32_t msa, int32_t q, int32_t sounds) {
    // Op 127 argument 4 is the caster's effect animation slot, 5 the first sequence, 6 the sound
    // switch, 7 the generic kind.
    return [=](const BtlRowSink& sink) { sink.Row(kOpGeneric, {0, 0, 0, msa, q, sounds, kPillarKind}); };
}

// The walk of levels 0-2 (passes, first sequence, step, wait) and its final wait.
struct PillarWalk {
    BtlRowWalk Walk;
    int32_t Sequence, FinalWait;
};
// Level 0 takes 5 steps of (80, -40), so pillars fall at D(0), D(2), D(4), D(6) and D(8) of the
// row line; levels 1 and 2 take 9 steps of (40, -20), one pillar at every point D(0)-D(8).
constexpr PillarWalk kWalks[3] = {
    {{5, {80, -40}, 8}, 0, 12},
    {{9, {40, -20}, 4}, 3, 16},
    {{9, {40, -20}, 4}, 6, 16},
};
// Level 3 spawns pillars in pairs; only the first of each pair plays its own sounds.
constexpr int32_t kPairSequence = 6, kPairWait = 4, kPairFinalWait = 16;

// BtlRowImpactBegin indexes these by the clamped level.
constexpr BtlRowLevelScripts kPillarLevels{
    {BtlSpellImpactLevel4_0, BtlSpellImpactLevel4_1, BtlSpellImpactLevel4_2, BtlSpellImpactLevel4_3},
    {BtlEnemySpellImpactLevel4_0, BtlEnemySpellImpactLevel4_1, BtlEnemySpellImpactLevel4_2,
     BtlEnemySpellImpactLevel4_3},
};

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {3, BtlSpellImpactSelector3},
    {4, BtlSpellImpactSelector4},
    {5, BtlSpellImpactSelector5},
};
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {3, BtlEnemySpellImpactSelector3},
    {4, BtlEnemySpellImpactSelector4},
};

}  // namespace

void BtlIceShardFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "ice shard impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlProjectileImpactBegin(caster, spell, t, level);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlImpactSoundRow(sink, kOpOneShotSound, kShardSound);
    sink.Row(kOpPlayOnce, {kLastSequence});
    ShardTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, true);
}

void BtlIceShardShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "ice shard impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ShardTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, false);
}

// ---- The ice pillars --------------------------------------------------------------------------

void BtlIcePillarsLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor) {
    // A null cursor or a failed link writes nothing, and the cursor is left as it was.
    if (!cursor || !BtlSpellImpactLink(caster, s)) return;
    const BtlPoint base = BtlRowBase(caster.Side, code);
    const int32_t msa = BtlCasterFirstEffectMsa(caster);
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), cursor);
    // Level 3 places each pair with op 51 rows, so the object's record is not placed beforehand.
    if (level == 3) {
        BtlRowEmitterPairs(sink, base, kPairWait, Pillar(msa, kPairSequence, kPillarSounds),
                           Pillar(msa, kPairSequence, kPillarSilent));
        sink.Row(kOpWait, {kPairFinalWait});
        return;
    }
    const PillarWalk& w = kWalks[level];
    // The walk moves by relative steps (op 41), so the record must stand at the row's start before
    // its rows run.
    BtlRowEmitterPlace(s, base);
    BtlRowEmitterWalk(sink, w.Walk, Pillar(msa, w.Sequence, kPillarSounds));
    sink.Row(kOpWait, {w.FinalWait});
}

// BtlCheckCaster guards only the caster; the row code needs no check because any code other than 7
// means the back row.
void BtlIcePillarsFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t levelArg) {
    if (!BtlCheckCaster(caster, "ice pillar impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlRowImpactBegin(caster, spell, code, level, kPillarLevels);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ListTargets(sink, caster);
    // The party's object waits for its sprite (it has none); the enemy's does not.
    BtlSpellImpactEnd(sink, caster.Side == BtlCasterSide::Party);
}

// The code and level arguments are unused: only the listed targets' rows are written.
void BtlIcePillarsShort(BtlSpellCaster caster, int32_t spell, int32_t, int32_t) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ListTargets(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

void BtlIceListSparks(const BtlRowSink& sink, BtlSpellCaster caster) {
    // Sparks are written in list order, one per entry of the caster's target list.
    for (int32_t t : BtlImpactTargetList(caster)) BtlSpellSparkRow(sink, caster.Side, Ice(), t);
}

void BtlIceListHits(const BtlRowSink& sink, BtlSpellCaster caster) {
    // Each listed target's amount is read at index t, its own slot, so entry t takes var 7 + t.
    for (int32_t t : BtlImpactTargetList(caster))
        BtlSpellHitTarget(sink, caster.Side, Ice(), t, BtlImpactAmount(caster, t), false);
}

// The enemy table has no spell 5 entry.
BtlSpellFamily BtlIceImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
