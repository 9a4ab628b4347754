/*
 * Writes the event rows of two single-target spells, the cross of light and the demon mist, and
 * the summons' shared hit rows and short form. Full and Short each check the target, take an
 * impact start and write through its row sink, and write nothing when the start is not taken. Full
 * adds FlyAndLand, the landing sound and the level's sequence, and its order after the landing
 * depends on the Flight's Curses flag. Every written impact is closed by BtlSpellImpactEnd: true
 * for the full forms, false for the short forms.
 */
#include "battle/effects/spells/light_dark_impacts.h"

#include "battle/effects/spells/angel_summon.h"
#include "battle/effects/spells/demon_summon.h"
#include "battle/effects/spells/impact_pieces.h"
#include "game/party.h"

namespace {

// Op codes of the effect script, used as the first argument of sink.Row.
constexpr int32_t kOpYield = 2, kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpPlayOnce = 24, kOpGeneric = 127;
constexpr int32_t kOpOneShotSound = 171;
constexpr int32_t kAfterimageKind = 2;
constexpr int32_t kFlightSequence = 1;
constexpr int32_t kCrossFrames = 16, kMistFrames = 24;
constexpr int32_t kGlideHeight = 16, kLandHeight = 1;
constexpr int32_t kCrossWait = 12, kMistLastWait = 9;
constexpr int32_t kLight = 4, kDark = 5;
// Curse chance indexed by the spell level 0-3, so a level-2 mist rolls with rate 15.
constexpr int32_t kCurseRate[kBtlSpellLevels] = {5, 10, 15, 20};

// One spell of the two: its flight and what follows the landing.
struct Flight {
    // kLight (4) or kDark (5), passed to BtlSpellHitOf for the hit rows.
    int32_t Element;
    // Flight length in frames, and the divisor of every per-frame step in FlyAndLand.
    int32_t Frames;
    bool Afterimage;      // a kind-2 afterimage each frame of the flight
    const char* Landing;  // the sound as it lands
    const char* Last;     // the cross's level 1-3 sound after its wait, the mist's level-3 sound
    // Chooses both the curse roll and Full's branch: the wait and sound before the hit, or the hit
    // before them.
    bool Curses;
    bool EnemySinks;  // the enemy caster's form lands on the spot and sinks to 17 - oz
};
// Cross: light, 16 frames with afterimages, never curses, and every caster lands it below the
// spot.
constexpr Flight kCross{kLight, kCrossFrames, true, "WAV\\505.wav", "WAV\\506.wav", false, false};
// Mist: dark, 24 frames without afterimages, curses, and the enemy caster's mist lands on the
// spot.
constexpr Flight kMist{kDark, kMistFrames, false, "WAV\\507.wav", "WAV\\508.wav", true, true};

// The flight from the origin to target t's spot and the landing: one pixel
// below the spot at height 1 (op 51), or for the enemy's mist the spot
// itself (op 50) and the sink to height 17 - oz (op 46 (1 - oz)).
void FlyAndLand(const BtlRowSink& sink, const Flight& f, BtlSpellCaster caster, const BtlSpellImpactStart& fx,
                BtlPoint spot) {
    // Move and rise op numbers for the effect form, so the rows match the object the impact start
    // created.
    const BtlFormOps ops = BtlOps(BtlForm::Effect);
    // Only the enemy caster glides in height. A party caster's effect keeps its starting height
    // until the landing.
    const bool enemy = caster.Side == BtlCasterSide::Enemy;
    sink.Row(kOpLoop, {f.Frames});
    if (f.Afterimage) sink.Row(kOpGeneric, {0, 0, 0, BtlCasterFirstEffectMsa(caster), kFlightSequence, 0, kAfterimageKind});
    // Per-frame step as fixed-point distance over the frame count; the integer division drops any
    // remainder. A 160-pixel gap over the cross's 16 frames moves 10 pixels a frame. The landing
    // row then puts the effect on its final point.
    sink.Row(ops.MoveBy, {BtlFixed(spot.X - fx.X) / f.Frames, BtlFixed(spot.Y - fx.Y) / f.Frames});
    // Frames times this step takes the effect from its start height fx.Z to about height 16.
    if (enemy) sink.Row(ops.Rise, {BtlFixed(kGlideHeight - fx.Z) / f.Frames});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
    // Only the enemy's mist takes this branch. The enemy's cross and every party cast land one
    // pixel below the spot.
    if (enemy && f.EnemySinks) {
        BtlImpactLand(sink, spot);
        // Relative rise from the glide height 16: adding 1 - oz ends at 17 - oz, so a start height
        // of 0 ends at 17.
        sink.Row(ops.Rise, {BtlFixed(kLandHeight - fx.Z)});
    } else {
        BtlImpactLand(sink, BtlImpactPoint{spot.X, spot.Y + 1, kLandHeight});
    }
}

// The hit on the one target (amount of var 7), then the mist's curse roll.
void Strike(const BtlRowSink& sink, const Flight& f, BtlSpellCaster caster, int32_t t, int32_t level, bool spark) {
    // Uses amount index 0 for the one target, unlike BtlSummonHits, which passes each target's own
    // index.
    BtlSpellHitTarget(sink, caster.Side, BtlSpellHitOf(f.Element), t, BtlImpactAmount(caster, 0), spark);
    if (f.Curses) BtlSpellConditionRow(sink, caster.Side, t, COND_CURSE, kCurseRate[level]);
}

// levelArg only matters for the enemy's forms, as BtlImpactSpellLevel resolves it.
void Full(const Flight& f, BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "light or dark impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    // Starts from the caster's attack origin on flight sequence 1, the same sequence the
    // afterimages use.
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, kFlightSequence, 3});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    FlyAndLand(sink, f, caster, fx, BtlImpactTargetSpot(caster.Side, t));
    BtlImpactSoundRow(sink, kOpOneShotSound, f.Landing);
    // Plays sequence level + 2 once: level 0 plays 2 and level 3 plays 5.
    sink.Row(kOpPlayOnce, {level + 2});
    // Cross: wait 12 frames, add the second sound only at levels 1-3, then hit with a spark. Mist:
    // hit without a spark, then at level 3 only, wait 9 frames and play its last sound.
    if (!f.Curses) {
        sink.Row(kOpWait, {kCrossWait});
        if (level > 0) BtlImpactSoundRow(sink, kOpOneShotSound, f.Last);
        Strike(sink, f, caster, t, level, true);
    } else {
        Strike(sink, f, caster, t, level, false);
        if (level == 3) {
            sink.Row(kOpWait, {kMistLastWait});
            BtlImpactSoundRow(sink, kOpOneShotSound, f.Last);
        }
    }
    BtlSpellImpactEnd(sink, true);
}

// No flight, landing or sounds: only the strike, always with a spark.
void Short(const Flight& f, BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "light or dark impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    Strike(sink, f, caster, t, level, true);
    BtlSpellImpactEnd(sink, false);
}

// Party dispatch rows for spells 12-15; 13 and 15 are the angel and demon summons from their own
// headers.
constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {12, BtlSpellImpactSelector12},
    {13, BtlSpellImpactSelector13},
    {14, BtlSpellImpactSelector14},
    {15, BtlSpellImpactSelector15},
};
// Enemy casters have only the cross and the mist.
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {12, BtlEnemySpellImpactSelector12},
    {14, BtlEnemySpellImpactSelector14},
};

}  // namespace

void BtlSummonHits(const BtlRowSink& sink, BtlSpellCaster caster, int32_t element) {
    const BtlSpellElementHit& hit = BtlSpellHitOf(element);
    // One hit per listed target in list order, each with its own amount index t and a spark.
    for (int32_t t : BtlImpactTargetList(caster)) BtlSpellHitEnemy(sink, hit, t, BtlImpactAmount(caster, t), true);
}

// Unlike Short, there is no single-target check: an untaken start is the only early exit.
void BtlSummonShort(BtlSpellCaster caster, int32_t spell, int32_t element) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlSummonHits(sink, caster, element);
    BtlSpellImpactEnd(sink, false);
}

void BtlLightCrossFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level) {
    Full(kCross, caster, spell, t, level);
}
void BtlLightCrossShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level) {
    Short(kCross, caster, spell, t, level);
}
void BtlDemonMistFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level) {
    Full(kMist, caster, spell, t, level);
}
void BtlDemonMistShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level) {
    Short(kMist, caster, spell, t, level);
}

BtlSpellFamily BtlLightDarkImpactFamily() {
    return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact};
}
