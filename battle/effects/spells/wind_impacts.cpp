/*
 * Builds the effect-object scripts of the wind blade and the wind cuts for either caster side, and
 * exposes them, with the wind spirit, as one spell family. Each full form checks the caster, takes
 * an effect object through a begin helper and, only if one was taken, appends rows through its
 * sink: the blade's projectile and hit, or the cuts' level script followed by every listed
 * target's hit. The short forms skip all sprite work and write only hits and the end row.
 */
#include "battle/effects/spells/wind_impacts.h"

#include "battle/battle_strings.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/wind_spirit_impact.h"

namespace {

constexpr int32_t kOpOneShotSound = 171, kOpPlayOnce = 24, kOpSpawnHere = 125, kOpGeneric = 127;
constexpr int32_t kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpInnerLoop = 6, kOpInnerLoopEnd = 7, kOpMoveBy = 41;
constexpr int32_t kLastSequence = 4, kOnce = 1;
constexpr const char* kCutsSound = "WAV\\112.wav";
constexpr const char* kCutSound = "WAV\\116.wav";

const BtlSpellElementHit& Wind() { return BtlSpellElementHits[2]; }

// The wind cuts.
constexpr int32_t kSlotsOfRow = 3;
constexpr BtlPoint kBelowSlot{0, 8};        // levels 0-1: the object 8 px below the row's first slot
constexpr BtlPoint kSlotStep{80, -40};      // from one slot of the row to the next
constexpr int32_t kQuickWait[2] = {16, 32};  // levels 0-1: the wait after the cuts
constexpr int32_t kBladeSequence = 2, kBladeStartWait = 36, kGlideFrames = 20;
// Twenty frames of (4, -2) move (80, -40), exactly kSlotStep, so one glide carries the blade from
// one slot to the next.
constexpr BtlImpactStep kGlide{BtlFixed(4), BtlFixed(-2)};  // 20 frames of it: one slot
constexpr BtlPoint kReturnStart{320, -160};                 // the returning blade: one slot beyond slot 2
constexpr int32_t kReturnKind = 1, kReturnSilent = 0;

// The party's and enemy's level scripts of the cuts, one per level, handed to BtlRowImpactBegin so
// the object's first rows come from the script of the caster's level.
constexpr BtlRowLevelScripts kCutLevels{
    {BtlSpellImpactLevel7_0, BtlSpellImpactLevel7_1, BtlSpellImpactLevel7_2, BtlSpellImpactLevel7_3},
    {BtlEnemySpellImpactLevel7_0, BtlEnemySpellImpactLevel7_1, BtlEnemySpellImpactLevel7_2,
     BtlEnemySpellImpactLevel7_3},
};

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {6, BtlSpellImpactSelector6},
    {7, BtlSpellImpactSelector7},
    {8, BtlSpellImpactSelector8},
};
// No case 8 here, so the wind spirit dispatches for party casters only.
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {6, BtlEnemySpellImpactSelector6},
    {7, BtlEnemySpellImpactSelector7},
};

}  // namespace

// The level is resolved first because BtlProjectileImpactBegin needs it; the hit follows the last
// sequence with no wait row between.
void BtlWindBladeFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "wind blade impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlProjectileImpactBegin(caster, spell, t, level);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    sink.Row(kOpPlayOnce, {kLastSequence});
    BtlSpellHitTarget(sink, caster.Side, Wind(), t, BtlImpactAmount(caster, 0), true);
    BtlSpellImpactEnd(sink, true);
}

// Keeps the single-target check so a bad target writes nothing, but starts no sprite and ends
// without waiting.
void BtlWindBladeShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t) {
    if (!BtlImpactCheckSingle(caster, spell, t, "wind blade impact")) return;
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlSpellHitTarget(sink, caster.Side, Wind(), t, BtlImpactAmount(caster, 0), true);
    BtlSpellImpactEnd(sink, false);
}

// ---- The wind cuts ----------------------------------------------------------------------------

void BtlWindCutsLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor) {
    // Nothing is written without a cursor or when the effect object cannot be linked with the
    // caster.
    if (!cursor || !BtlSpellImpactLink(caster, s)) return;
    const BtlPoint base = BtlRowBase(caster.Side, code);
    const int32_t msa = BtlCasterFirstEffectMsa(caster);
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), cursor);
    BtlImpactSoundRow(sink, kOpOneShotSound, kCutsSound);
    if (level < 2) {
        // Three cuts in one frame: the loop has no yield.
        BtlImpactPlaceObject(s, {base.X + kBelowSlot.X, base.Y + kBelowSlot.Y, kBtlRowDepth});
        // Each pass spawns a cut at the object and steps it one slot: base, base + (80, -40), base
        // + (160, -80).
        sink.Row(kOpLoop, {kSlotsOfRow});
        sink.Row(kOpSpawnHere, {0, 0, 0, msa, level, kOnce});
        sink.Row(kOpMoveBy, {BtlFixed(kSlotStep.X), BtlFixed(kSlotStep.Y)});
        sink.Row(kOpLoopEnd);
        // Level 0 waits 16 frames, level 1 waits 32; only levels 0 and 1 reach this index.
        sink.Row(kOpWait, {kQuickWait[level]});
        return;
    }
    const BtlImpactPoint start = BtlRowStart(base);
    BtlSpellImpactShow(caster, s, {start.X, start.Y, start.Z}, {0, kBladeSequence, kOnce});
    // Only level 3 spawns the returning blade, and does so before the start wait.
    if (level == 3)
        sink.Row(kOpGeneric, {kReturnStart.X, kReturnStart.Y, 0, msa, kBladeSequence, kReturnSilent, kReturnKind});
    sink.Row(kOpWait, {kBladeStartWait});
    BtlImpactTravelBy(sink, kGlide, kGlideFrames);
    sink.Row(kOpInnerLoop, {kSlotsOfRow});
    // The cut sequence is level - 2: 0 at level 2, 1 at level 3; the cut sound goes as a string
    // index so each spawned cut carries it.
    sink.Row(kOpSpawnHere, {0, 0, 0, msa, level - 2, kOnce, 0, BtlStringIndex(kCutSound)});
    BtlImpactTravelBy(sink, kGlide, kGlideFrames);
    sink.Row(kOpInnerLoopEnd);
}

// The hits are appended after the level script's rows, so targets are struck only once the cuts
// are written.
void BtlWindCutsFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t levelArg) {
    if (!BtlCheckCaster(caster, "wind cut impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlRowImpactBegin(caster, spell, code, level, kCutLevels);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlWindListHits(sink, caster);
    // The party's object waits for its blade; the enemy's does not.
    BtlSpellImpactEnd(sink, caster.Side == BtlCasterSide::Party);
}

// Checks no caster and reads neither code nor level.
void BtlWindCutsShort(BtlSpellCaster caster, int32_t spell, int32_t, int32_t) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlWindListHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

// Each target's amount is read by its own index t, where the single-target forms read index 0.
void BtlWindListHits(const BtlRowSink& sink, BtlSpellCaster caster) {
    for (int32_t t : BtlImpactTargetList(caster))
        BtlSpellHitTarget(sink, caster.Side, Wind(), t, BtlImpactAmount(caster, t), true);
}

BtlSpellFamily BtlWindImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
