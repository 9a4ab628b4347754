#include "battle/effects/spells/thunder_impacts.h"

#include "battle/battle_strings.h"
#include "battle/effects/spells/impact_pieces.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpYield = 2, kOpWait = 3, kOpPlayOnce = 24, kOpWaitSprite = 35, kOpMoveBy = 41;
constexpr int32_t kOpPlace = 51, kOpSpawnHere = 125, kOpOneShotSound = 171, kOpRayBurst = 222;
constexpr int32_t kOnce = 1;
constexpr int32_t kBurstSequence = 4;
constexpr int32_t kStrikeWait = 4;
constexpr BtlPoint kStrikeStep{40, -20};
constexpr int32_t kParalysisRate[kBtlSpellLevels] = {5, 10, 15, 20};
constexpr const char* kStrikeSound = "WAV\\504.wav";

// The dragon: its place on the field, its sequences, the ray bursts' point.
constexpr BtlOrigin kDragonPlace{320, 480, 176};
constexpr int32_t kDragonRise = 1, kDragonLeave = 2, kHoldLast = 2;
constexpr BtlPoint kDragonRays{251, 72};
constexpr BtlFlashTriple kDragonGlow{31, 192, 31};
constexpr int32_t kRaysIn = 0, kRaysOut = 1;
constexpr int32_t kStrikeHeight = 1;
constexpr int32_t kAfterStrikes[kBtlSpellLevels] = {10, 10, 7, 7};   // W1
constexpr int32_t kAfterHits[kBtlSpellLevels] = {24, 24, 21, 18};    // W2
constexpr const char* kRoarSound = "WAV\\500.wav";
constexpr const char* kRaySound = "WAV\\121.wav";

const BtlSpellElementHit& Thunder() { return BtlSpellElementHits[3]; }

// Every target of the caster's list in order, each with its own amount and
// the spark.
void ListHits(const BtlRowSink& sink, BtlSpellCaster caster) {
    for (int32_t t : BtlImpactTargetList(caster))
        BtlSpellHitTarget(sink, caster.Side, Thunder(), t, BtlImpactAmount(caster, t), true);
}

// The ball's rows on its one target (var 7), then the paralysis roll.
void BallTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t, int32_t level) {
    BtlSpellHitTarget(sink, caster.Side, Thunder(), t, BtlImpactAmount(caster, 0), true);
    BtlSpellConditionRow(sink, caster.Side, t, COND_PARALYSIS, kParalysisRate[level]);
}

// A one-shot strike of animation `msa` where the emitter stands, with the
// thunder sound or none.
void Strike(const BtlRowSink& sink, int32_t msa, bool sound) {
    sink.Row(kOpSpawnHere, {0, 0, 0, msa, 0, kOnce, 0, sound ? BtlStringIndex(kStrikeSound) : 0});
}

// Every other strike sounds, from the first on.
bool StrikeSounds(int32_t i) { return i % 2 == 0; }

constexpr BtlRowLevelScripts kStrikeLevels{
    {BtlSpellImpactLevel10_0, BtlSpellImpactLevel10_0, BtlSpellImpactLevel10_0, BtlSpellImpactLevel10_3},
    {BtlEnemySpellImpactLevel10_0, BtlEnemySpellImpactLevel10_0, BtlEnemySpellImpactLevel10_0,
     BtlEnemySpellImpactLevel10_3},
};

// ---- The thunder dragon -----------------------------------------------------------------------

// A ray burst of the dragon from emitter `row` at its fixed point.
void DragonRays(const BtlRowSink& sink, int32_t row, uint16_t from, uint16_t to, int32_t type) {
    sink.Row(kOpRayBurst, {row, kDragonRays.X, kDragonRays.Y, kBtlFlashPower, from, to, type});
}

// The two lines of strikes: from EP(3) along the back row and from EP(2)
// along the front row, in opposite directions. Level 0 strikes five pairs,
// two frames each, 80 / 40 px apart; levels 1-3 nine pairs, one frame each,
// 40 / 20 px apart.
void DragonStrikes(const BtlRowSink& sink, int32_t msa, int32_t level) {
    const BtlPoint a = BtlEnemyStand(3), b = BtlEnemyStand(2);
    const int32_t passes = level == 0 ? 5 : 9, dx = level == 0 ? 80 : 40, dy = dx / 2,
                  yields = level == 0 ? 2 : 1;
    for (int32_t k = 0; k < passes; ++k) {
        sink.Row(kOpSpawnHere, {a.X - 80 + dx * k, a.Y + 41 - dy * k, kStrikeHeight, msa, 0, kOnce});
        sink.Row(kOpSpawnHere, {b.X + 80 - dx * k, b.Y - 39 + dy * k, kStrikeHeight, msa, 0, kOnce});
        for (int32_t y = 0; y < yields; ++y) sink.Row(kOpYield);
    }
}

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {9, BtlSpellImpactSelector9},
    {10, BtlSpellImpactSelector10},
    {11, BtlSpellImpactSelector11},
};
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {9, BtlEnemySpellImpactSelector9},
    {10, BtlEnemySpellImpactSelector10},
};

}  // namespace

// ---- The thunder ball -------------------------------------------------------------------------

void BtlThunderBallFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "thunder ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlProjectileImpactBegin(caster, spell, t, level);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    sink.Row(kOpPlayOnce, {kBurstSequence});
    BallTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, true);
}

void BtlThunderBallShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "thunder ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BallTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, false);
}

// ---- The row strike ---------------------------------------------------------------------------

// Levels 0-2 walk nine strikes along the row from its start, level 3 strikes
// in pairs from both ends (the second of a pair is silent).
void BtlThunderStrikeLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor) {
    if (!cursor || !BtlSpellImpactLink(caster, s)) return;
    const BtlPoint base = BtlRowBase(caster.Side, code);
    const int32_t msa = BtlCasterFirstEffectMsa(caster);
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), cursor);
    if (level == 3) {
        int32_t pass = 0;
        BtlRowEmitterPairs(
            sink, base, kStrikeWait, [&](const BtlRowSink& to) { Strike(to, msa, StrikeSounds(pass++)); },
            [&](const BtlRowSink& to) { Strike(to, msa, false); });
        return;
    }
    BtlRowEmitterPlace(s, base);
    for (int32_t i = 0; i < kBtlRowPoints; ++i) {
        Strike(sink, msa, StrikeSounds(i));
        sink.Row(kOpMoveBy, {BtlFixed(kStrikeStep.X), BtlFixed(kStrikeStep.Y)});
        sink.Row(kOpWait, {kStrikeWait});
    }
}

void BtlThunderStrikeFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t levelArg) {
    if (!BtlCheckCaster(caster, "thunder strike impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlRowImpactBegin(caster, spell, code, level, kStrikeLevels);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ListHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

void BtlThunderStrikeShort(BtlSpellCaster caster, int32_t spell, int32_t, int32_t) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ListHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

// ---- The thunder dragon -----------------------------------------------------------------------

void BtlSpellImpactFull11(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "thunder dragon impact")) return;
    // The dragon stands at its fixed point of the field, not at the caster.
    BtlSpellImpactStart fx = BtlSpellImpactBeginAt(caster, spell, kDragonPlace, {0, kDragonRise, kHoldLast});
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    const uint16_t glow = BtlFlashColour(kDragonGlow);
    const BtlRowSink sink = fx.Rows();
    BtlImpactSoundRow(sink, kOpOneShotSound, kRoarSound);
    sink.Row(kOpWait, {18});
    DragonRays(sink, row, 0, glow, kRaysIn);
    BtlImpactSoundRow(sink, kOpOneShotSound, kRaySound);
    sink.Row(kOpWaitSprite);
    DragonRays(sink, row, glow, 0, kRaysOut);
    sink.Row(kOpPlayOnce, {kDragonLeave});
    BtlImpactSoundRow(sink, kOpOneShotSound, kRoarSound);
    sink.Row(kOpWait, {30});
    sink.Row(kOpWaitSprite);
    BtlImpactSoundRow(sink, kOpOneShotSound, kStrikeSound);
    // From here the offsets of the strikes are places on the field.
    sink.Row(kOpPlace, {0, 0, 0});
    DragonStrikes(sink, BtlPartyEffectMsa(row, 1), level);
    sink.Row(kOpWait, {kAfterStrikes[level]});
    ListHits(sink, caster);
    sink.Row(kOpWait, {kAfterHits[level]});
    BtlSpellImpactEnd(sink, false);
}

BtlSpellFamily BtlThunderImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
