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
constexpr BtlImpactPoint kDragonPlace{320, 480, 176};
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

// The thunder hit rows on target t of the caster's side, with the spark.
void Hit(const BtlRowSink& sink, BtlCasterSide side, int32_t t, int32_t amount) {
    if (side == BtlCasterSide::Party) {
        BtlSpellHitEnemy(sink, Thunder(), t, amount, true);
    } else {
        BtlSpellHitMember(sink, Thunder(), t, amount, true);
    }
}

// Every target of the caster's list in order, each with its own amount.
void ListHits(const BtlRowSink& sink, BtlSpellCaster caster) {
    for (int32_t t : BtlImpactTargetList(caster)) Hit(sink, caster.Side, t, BtlImpactAmount(caster, t));
}

// ---- The thunder ball -------------------------------------------------------------------------

// Levels 2 and 3 fly the same sequence.
int32_t FlightSequence(int32_t level) { return level == 3 ? 3 : level + 1; }

// The ball's rows on its one target (var 7), then the paralysis roll.
void BallTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t, int32_t level) {
    Hit(sink, caster.Side, t, BtlImpactAmount(caster, 0));
    BtlSpellConditionRow(sink, caster.Side, t, COND_PARALYSIS, kParalysisRate[level]);
}

void BallFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "thunder ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, FlightSequence(level), 3});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlImpactProjectile(sink, caster.Side, {fx.X, fx.Y, fx.Z}, BtlImpactTargetSpot(caster.Side, t));
    sink.Row(kOpPlayOnce, {kBurstSequence});
    BallTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, true);
}

void BallShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckSingle(caster, spell, t, "thunder ball impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BallTarget(sink, caster, t, level);
    BtlSpellImpactEnd(sink, false);
}

// ---- The row strike ---------------------------------------------------------------------------

// A one-shot strike of animation `msa` where the emitter stands, with the
// thunder sound or none.
void Strike(const BtlRowSink& sink, int32_t msa, bool sound) {
    sink.Row(kOpSpawnHere, {0, 0, 0, msa, 0, kOnce, 0, sound ? BtlStringIndex(kStrikeSound) : 0});
}

// Every other strike sounds, from the first on.
bool StrikeSounds(int32_t i) { return i % 2 == 0; }

// The level script on effect object s: the link, then the strikes at the
// cursor. Levels 0-2 walk nine strikes along the row from its start, level 3
// strikes in pairs from both ends (the second of a pair is silent).
void StrikeLevel(BtlSpellCaster caster, int32_t code, bool pairs, int32_t s, int32_t* cursor) {
    if (!cursor || !BtlSpellImpactLink(caster, s)) return;
    const BtlPoint base = BtlRowBase(caster.Side, code);
    const int32_t msa = caster.Side == BtlCasterSide::Party ? BtlPartyEffectMsa(caster.Slot, 0)
                                                            : BtlEnemyEffectMsa(caster.Slot, 0);
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), cursor);
    if (pairs) {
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

void StrikeFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t levelArg) {
    if (!BtlCheckCaster(caster, "thunder strike impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    // The object is taken here; the level script links it and writes from row 0.
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    fx.Cursor = 0;
    if (caster.Side == BtlCasterSide::Party) {
        (level == 3 ? BtlSpellImpactLevel10_3 : BtlSpellImpactLevel10_0)(caster.Slot, spell, code, fx.Effect,
                                                                         &fx.Cursor);
    } else {
        (level == 3 ? BtlEnemySpellImpactLevel10_3 : BtlEnemySpellImpactLevel10_0)(caster.Slot, spell, code, level,
                                                                                   fx.Effect, &fx.Cursor);
    }
    const BtlRowSink sink = fx.Rows();
    ListHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

void StrikeShort(BtlSpellCaster caster, int32_t spell) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ListHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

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

}  // namespace

void BtlSpellImpactFull9(int32_t row, int32_t spell, int32_t target) {
    BallFull(BtlPartyCaster(row), spell, target, 0);
}
void BtlSpellImpactShort9(int32_t row, int32_t spell, int32_t target) {
    BallShort(BtlPartyCaster(row), spell, target, 0);
}
void BtlEnemySpellImpactFull9(int32_t enemy, int32_t spell, int32_t target, int32_t level) {
    BallFull(BtlEnemyCaster(enemy), spell, target, level);
}
void BtlEnemySpellImpactShort9(int32_t enemy, int32_t spell, int32_t target, int32_t level) {
    BallShort(BtlEnemyCaster(enemy), spell, target, level);
}

void BtlSpellImpactFull10(int32_t row, int32_t spell, int32_t code) {
    StrikeFull(BtlPartyCaster(row), spell, code, 0);
}
void BtlSpellImpactLevel10_0(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    StrikeLevel(BtlPartyCaster(row), code, false, s, cursor);
}
void BtlSpellImpactLevel10_3(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    StrikeLevel(BtlPartyCaster(row), code, true, s, cursor);
}
void BtlSpellImpactShort10(int32_t row, int32_t spell, int32_t) { StrikeShort(BtlPartyCaster(row), spell); }

void BtlEnemySpellImpactFull10(int32_t enemy, int32_t spell, int32_t code, int32_t level) {
    StrikeFull(BtlEnemyCaster(enemy), spell, code, level);
}
void BtlEnemySpellImpactLevel10_0(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    StrikeLevel(BtlEnemyCaster(enemy), code, false, s, cursor);
}
void BtlEnemySpellImpactLevel10_3(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    StrikeLevel(BtlEnemyCaster(enemy), code, true, s, cursor);
}
void BtlEnemySpellImpactShort10(int32_t enemy, int32_t spell, int32_t, int32_t) {
    StrikeShort(BtlEnemyCaster(enemy), spell);
}

void BtlSpellImpactFull11(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "thunder dragon impact")) return;
    // The dragon stands at its fixed point of the field, not at the caster.
    const BtlPoint at = BtlCasterSpritePos(caster);
    const BtlOrigin place{kDragonPlace.X - at.X, kDragonPlace.Y - at.Y, kDragonPlace.Z};
    BtlSpellImpactStart fx = BtlSpellImpactBeginWith(caster, spell, place, {0, kDragonRise, kHoldLast});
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

void BtlSpellImpactShort11(int32_t row, int32_t spell, int32_t code) { BtlSpellImpactShort10(row, spell, code); }

namespace {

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

BtlSpellFamily BtlThunderImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
