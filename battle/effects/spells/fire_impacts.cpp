/*
 * Writes the fire ball and fire pillar impact scripts as rows into an effect object, for party and
 * enemy casters. Each public entry wraps its slot in BtlPartyCaster or BtlEnemyCaster and forwards
 * to a shared Full or Short routine. A Full routine checks the caster (and the ball's target),
 * takes an object, writes its animation and sound rows, then the damage, burn and thaw rows, and
 * closes with BtlSpellImpactEnd. The pillar's Full routine takes the object first, sets its cursor
 * to 0 and calls the level script picked from a table by level; the target rows are then appended
 * at that same cursor.
 */
#include "battle/effects/spells/fire_impacts.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/phoenix_impact.h"
#include "game/party.h"

namespace {

// Op numbers of the rows written here; the own-sound ops run in the order 173 load, 175 play, 177
// stop, 181 free.
constexpr int32_t kOpOwnSound = 173, kOpPlayOwnSound = 175, kOpStopOwnSound = 177, kOpFreeOwnSound = 181;
constexpr int32_t kOpOneShotSound = 171, kOpPlayOnce = 24, kOpSpawnHere = 125, kOpWait = 3;
constexpr int32_t kOpEnemyThaw = 158, kOpMemberThaw = 159;
constexpr int32_t kLooping = 1, kBurstOnce = 1;
constexpr int32_t kTailWait = 24;
constexpr const char* kFlightSound = "WAV\\108b.wav";
constexpr const char* kBlastSound = "WAV\\108.wav";
constexpr const char* kThawSound = "WAV\\111.wav";
// Burn chance per spell level; FireBallTarget indexes it directly, so the resolved level must lie
// in 0..kBtlSpellLevels-1 (level 2 writes 15).
constexpr int32_t kBurnRate[kBtlSpellLevels] = {5, 10, 15, 20};

// Entry 0 of BtlSpellElementHits; every fire hit in this file goes through it.
const BtlSpellElementHit& Fire() { return BtlSpellElementHits[0]; }

// The fire ball's flight sequence (L + 1, 3 at level 3) and its explosion
// (L + 4, 6 at level 3): levels 2 and 3 share both.
int32_t FlightSequence(int32_t level) { return level == 3 ? 3 : level + 1; }
int32_t BlastSequence(int32_t level) { return level == 3 ? 6 : level + 4; }

// LoopSoundOn loads the flight sound into the object's own sound slot and plays it looping; each
// caller later calls LoopSoundOff, which stops the sound and then frees it.
void LoopSoundOn(const BtlRowSink& sink) {
    BtlImpactSoundRow(sink, kOpOwnSound, kFlightSound);
    sink.Row(kOpPlayOwnSound, {kLooping});
}
void LoopSoundOff(const BtlRowSink& sink) {
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
}

// The thaw of a target frozen now: block E4/E5 (enemy) or F (member).
void Thaw(const BtlRowSink& sink, BtlCasterSide side, int32_t t) {
    // Frozen state is read while the script is written, not when its rows run; a target not frozen
    // now gets no thaw rows at all.
    if (!BtlImpactTargetFrozen(side, t)) return;
    BtlImpactSoundRow(sink, kOpOneShotSound, kThawSound);
    // A party caster's target is an enemy, so it takes op 158; an enemy caster's target is a
    // member and takes 159.
    sink.Row(side == BtlCasterSide::Party ? kOpEnemyThaw : kOpMemberThaw, {t, COND_FROZEN});
}

// The fire ball's rows on its one target: the hit (the spark in the short
// forms only), the burn roll, the thaw.
void FireBallTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t, int32_t level, bool spark) {
    // The ball's amount is read at index 0 (var 7), whereas each pillar target reads its own index
    // t.
    const int32_t amount = BtlImpactAmount(caster, 0);
    if (caster.Side == BtlCasterSide::Party) {
        BtlSpellHitEnemy(sink, Fire(), t, amount, spark);
    } else {
        BtlSpellHitMember(sink, Fire(), t, amount, spark);
    }
    BtlSpellConditionRow(sink, caster.Side, t, COND_BURN, kBurnRate[level]);
    Thaw(sink, caster.Side, t);
}

void FireBallFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    // Nothing is taken when the caster or target check fails; party entries pass 0 as levelArg,
    // enemy entries pass their level argument.
    if (!BtlImpactCheckSingle(caster, spell, t, "fire ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, FlightSequence(level), 3});
    // With no object taken, nothing is written.
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    LoopSoundOn(sink);
    // The flight sound loops for the projectile's travel and is stopped and freed before the
    // one-shot blast sound is queued.
    BtlImpactProjectile(sink, caster.Side, {fx.X, fx.Y, fx.Z}, BtlImpactTargetSpot(caster.Side, t));
    LoopSoundOff(sink);
    BtlImpactSoundRow(sink, kOpOneShotSound, kBlastSound);
    sink.Row(kOpPlayOnce, {BlastSequence(level)});
    FireBallTarget(sink, caster, t, level, false);
    BtlSpellImpactEnd(sink, true);
}

void FireBallShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "fire ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    // The party short form shows the spark; the enemy's leaves it out.
    FireBallTarget(sink, caster, t, level, caster.Side == BtlCasterSide::Party);
    BtlSpellImpactEnd(sink, false);
}

// ---- The fire pillar --------------------------------------------------------------------------

// One target of the pillar: the hit with its spark, then the thaw.
void PillarTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t) {
    // Each pillar target takes its own amount, var 7 + t.
    const int32_t amount = BtlImpactAmount(caster, t);
    if (caster.Side == BtlCasterSide::Party) {
        // The party case delegates to BtlFireEnemyTarget, which writes the sparked hit and the
        // thaw itself; the return keeps the thaw from being written twice.
        BtlFireEnemyTarget(sink, t, amount);
        return;
    }
    BtlSpellHitMember(sink, Fire(), t, amount, true);
    Thaw(sink, caster.Side, t);
}

void PillarTargets(const BtlRowSink& sink, BtlSpellCaster caster) {
    // Targets are visited in the order of the caster's target list.
    for (int32_t t : BtlImpactTargetList(caster)) PillarTarget(sink, caster, t);
}

// A burst of the caster's first effect animation at the emitter, played
// once, with its own sound (`sound`) or none.
BtlRowSpawn Burst(int32_t msa, int32_t seq, const char* sound) {
    // The lambda copies msa, seq and sound, so the emitter can invoke the spawn at each step after
    // Burst has returned; the last argument is the sound's string index, or 0 for none.
    return [=](const BtlRowSink& sink) {
        sink.Row(kOpSpawnHere, {0, 0, 0, msa, seq, kBurstOnce, 0, sound ? BtlStringIndex(sound) : 0});
    };
}

// The level script of `level` on effect object s: the link, then the row's
// animation at the cursor.
void PillarLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor) {
    // Nothing is written when the cursor is null or the object cannot be linked with the caster.
    if (!cursor || !BtlSpellImpactLink(caster, s)) return;
    const BtlPoint base = BtlRowBase(caster.Side, code);
    const int32_t msa = BtlCasterFirstEffectMsa(caster);
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), cursor);
    // Levels 0-2 place the emitter at the row's start; level 3 skips this because its pairs are
    // laid out from base.
    if (level < 3) BtlRowEmitterPlace(s, base);
    if (level == 0) {
        // Level 0 needs no looping sound, since each burst of sequence 0 carries the blast sound;
        // it returns before the tail wait.
        BtlRowEmitterWalk(sink, {5, {80, -40}, 16}, Burst(msa, 0, kBlastSound));
        return;
    }
    LoopSoundOn(sink);
    if (level == 3) {
        BtlRowEmitterPairs(sink, base, 8, Burst(msa, 1, nullptr), Burst(msa, 1, nullptr));
    } else {
        // Levels 1 and 2 burst sequence level - 1, so level 1 shows sequence 0 and level 2 shows
        // sequence 1, the same sequence as level 3's pairs.
        BtlRowEmitterWalk(sink, {9, {40, -20}, 8}, Burst(msa, level - 1, nullptr));
    }
    // The loop keeps playing through this wait of kTailWait (24) and is stopped only after it.
    sink.Row(kOpWait, {kTailWait});
    LoopSoundOff(sink);
}

void PillarFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t levelArg) {
    if (!BtlCheckCaster(caster, "fire pillar impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    // The object is taken here; the level script links it and writes from row 0.
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    // The level script writes from row 0 through &fx.Cursor, so the target rows written by
    // fx.Rows() follow straight after its animation rows.
    fx.Cursor = 0;
    if (caster.Side == BtlCasterSide::Party) {
        using Level = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t*);
        // Indexed by the resolved level, which must be 0-3; each level function fixes its level by
        // name, and the enemy ones ignore their extra level argument.
        constexpr Level kLevels[kBtlSpellLevels] = {BtlSpellImpactLevel1_0, BtlSpellImpactLevel1_1,
                                                    BtlSpellImpactLevel1_2, BtlSpellImpactLevel1_3};
        kLevels[level](caster.Slot, spell, code, fx.Effect, &fx.Cursor);
    } else {
        using Level = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t*);
        constexpr Level kLevels[kBtlSpellLevels] = {BtlEnemySpellImpactLevel1_0, BtlEnemySpellImpactLevel1_1,
                                                    BtlEnemySpellImpactLevel1_2, BtlEnemySpellImpactLevel1_3};
        kLevels[level](caster.Slot, spell, code, level, fx.Effect, &fx.Cursor);
    }
    const BtlRowSink sink = fx.Rows();
    PillarTargets(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

void PillarShort(BtlSpellCaster caster, int32_t spell) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    PillarTargets(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

// Spell 2 is the phoenix summon's selector; enemy casters get only spells 0 and 1.
constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {0, BtlSpellImpactSelector0},
    {1, BtlSpellImpactSelector1},
    {2, BtlSpellImpactSelector2},
};
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {0, BtlEnemySpellImpactSelector0},
    {1, BtlEnemySpellImpactSelector1},
};

}  // namespace

void BtlFireEnemyTarget(const BtlRowSink& sink, int32_t t, int32_t amount) {
    BtlSpellHitEnemy(sink, Fire(), t, amount, true);
    Thaw(sink, BtlCasterSide::Party, t);
}

// Party entries pass level 0; the level is resolved inside FireBallFull/FireBallShort.
void BtlSpellImpactFull0(int32_t row, int32_t spell, int32_t target) {
    FireBallFull(BtlPartyCaster(row), spell, target, 0);
}
void BtlSpellImpactShort0(int32_t row, int32_t spell, int32_t target) {
    FireBallShort(BtlPartyCaster(row), spell, target, 0);
}
void BtlEnemySpellImpactFull0(int32_t enemy, int32_t spell, int32_t target, int32_t level) {
    FireBallFull(BtlEnemyCaster(enemy), spell, target, level);
}
void BtlEnemySpellImpactShort0(int32_t enemy, int32_t spell, int32_t target, int32_t level) {
    FireBallShort(BtlEnemyCaster(enemy), spell, target, level);
}

void BtlSpellImpactFull1(int32_t row, int32_t spell, int32_t code) { PillarFull(BtlPartyCaster(row), spell, code, 0); }
// Each level entry fixes its level, and the spell argument is unused.
void BtlSpellImpactLevel1_0(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    PillarLevel(BtlPartyCaster(row), code, 0, s, cursor);
}
void BtlSpellImpactLevel1_1(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    PillarLevel(BtlPartyCaster(row), code, 1, s, cursor);
}
void BtlSpellImpactLevel1_2(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    PillarLevel(BtlPartyCaster(row), code, 2, s, cursor);
}
void BtlSpellImpactLevel1_3(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    PillarLevel(BtlPartyCaster(row), code, 3, s, cursor);
}
void BtlSpellImpactShort1(int32_t row, int32_t spell, int32_t) { PillarShort(BtlPartyCaster(row), spell); }

void BtlEnemySpellImpactFull1(int32_t enemy, int32_t spell, int32_t code, int32_t level) {
    PillarFull(BtlEnemyCaster(enemy), spell, code, level);
}
void BtlEnemySpellImpactLevel1_0(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    PillarLevel(BtlEnemyCaster(enemy), code, 0, s, cursor);
}
void BtlEnemySpellImpactLevel1_1(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    PillarLevel(BtlEnemyCaster(enemy), code, 1, s, cursor);
}
void BtlEnemySpellImpactLevel1_2(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    PillarLevel(BtlEnemyCaster(enemy), code, 2, s, cursor);
}
void BtlEnemySpellImpactLevel1_3(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    PillarLevel(BtlEnemyCaster(enemy), code, 3, s, cursor);
}
void BtlEnemySpellImpactShort1(int32_t enemy, int32_t spell, int32_t, int32_t) {
    PillarShort(BtlEnemyCaster(enemy), spell);
}

BtlSpellFamily BtlFireImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
