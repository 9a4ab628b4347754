/*
 * Builds the impact lists of the spawner spells 31, 35 and 38 and of the drain 41, for party and
 * enemy casters, and the family's dispatch tables. Each spawner group is a SpawnerGroup constant.
 * SpawnerFull and SpawnerShort take the effect object, write one op 127 per target that Targets
 * returns, and end the list. The drain rolls its hit and works out its MP amounts while the list
 * is built, so its rows hold constants. The public functions only turn a slot into a caster and
 * pick the group or the drain.
 */
#include "battle/effects/spells/ailment_impacts.h"

#include <algorithm>

#include "battle/effects/spells/heal_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpSound = 171, kOpWait = 3, kOpPlayOnce = 24, kOpWaitSprite = 35, kOpSpawn = 127;
constexpr int32_t kOpStopSprite = 64;
constexpr int32_t kOnce = 1, kLoop = 3;
// GameRand() % 100 is compared against the level's chance, so a chance of 45 succeeds on draws
// 0-44.
constexpr int32_t kRollRange = 100;
// In the drain, sequence 1 is the orb's loop and sequence 2 its burst. Marker 3 and the 8-frame
// wait are written only on a miss.
constexpr int32_t kMissMarker = 3, kMissWait = 8, kBurstSequence = 2, kOrbSequence = 1;
constexpr int32_t kMpLossDigits = 11, kMpGainDigits = 9;
constexpr const char* kStrike = "WAV\\072-b.wav";

// ---- The spawners (spells 31-40) -------------------------------------------------------------

// One group of spells sharing a spawner: where its object starts, whether
// the full form plays the caster's animation first (the raises), the kinds
// it spawns for a party and an enemy caster, its wait, and whether it reads
// allies or opponents.
struct SpawnerGroup {
    BtlSpellOrigin Origin;
    bool Opening;
    int32_t PartyKind, EnemyKind;
    int32_t Wait;
    bool Allies;
};
// Ailments and lowers start at the attack origin with no opening. Raises start at the recovery
// origin, play the caster's opening first and read allies. The waits of 48, 24 and 64 frames
// follow the spawns in the full form only.
constexpr SpawnerGroup kAilments{BtlSpellOrigin::Attack, false, 35, 51, 48, false};
constexpr SpawnerGroup kRaises{BtlSpellOrigin::Recovery, true, 36, 53, 24, true};
constexpr SpawnerGroup kLowers{BtlSpellOrigin::Attack, false, 37, 52, 64, false};

// Groups with Allies read BtlImpactAllyList; the rest read the caster's target list. SpawnerShort
// passes full as false, so the short forms never exclude any ally.
BtlImpactTargets Targets(BtlSpellCaster caster, const SpawnerGroup& g, bool full) {
    // Only the enemy raise's full form leaves out allies at HP 0.
    if (g.Allies) return BtlImpactAllyList(caster, full && caster.Side == BtlCasterSide::Enemy);
    return BtlImpactTargetList(caster);
}

int32_t Kind(BtlSpellCaster caster, const SpawnerGroup& g) {
    return caster.Side == BtlCasterSide::Party ? g.PartyKind : g.EnemyKind;
}

// Each spawn row holds the origin, the caster's slot, the spell, the target, the side's kind and
// 0. The short form passes (0, 0, 0) as its origin.
void SpawnRows(const BtlRowSink& sink, BtlSpellCaster caster, int32_t spell, const SpawnerGroup& g, bool full,
               BtlImpactPoint at) {
    for (int32_t t : Targets(caster, g, full))
        sink.Row(kOpSpawn, {at.X, at.Y, at.Z, caster.Slot, spell, t, Kind(caster, g), 0});
}

// BtlCheckCaster can end the build before any object is taken. With an opening,
// BtlSpellImpactBegin plays sequence 0 once and supplies the origin. Without one, the short object
// is placed by hand at the caster's sprite plus the group's offset, with Z taken from the offset
// alone.
void SpawnerFull(BtlSpellCaster caster, int32_t spell, const SpawnerGroup& g) {
    if (!BtlCheckCaster(caster, "spell impact")) return;
    BtlSpellImpactStart fx;
    if (g.Opening) {
        fx = BtlSpellImpactBegin(caster, spell, g.Origin, {0, 0, kOnce});
    } else {
        // No sprite: the object only stands at the origin.
        fx = BtlSpellImpactBeginShort(caster, spell);
        if (fx.Taken()) {
            const BtlPoint at = BtlCasterSpritePos(caster);
            const BtlOrigin o = BtlSpellOriginOffset(caster, g.Origin);
            fx.X = at.X + o.X;
            fx.Y = at.Y + o.Y;
            fx.Z = o.Z;
            // The record's position is set in fixed point to the same point as fx, so the object
            // stands where the spawns start. The record is dereferenced without a check.
            BtlBattlerRecord& r = *BtlObjectRecord(BtlEffectObject(fx.Effect).Object);
            r.PosX = BtlFixed(fx.X);
            r.PosY = BtlFixed(fx.Y);
            r.PosZ = BtlFixed(fx.Z);
        }
    }
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    // Only the opening form waits on its sprite after the sound, so its spawns come after the
    // opening.
    if (g.Opening) {
        BtlImpactSoundRow(sink, kOpSound, "WAV\\064.wav");
        sink.Row(kOpWaitSprite);
    }
    // The full form always passes full as true, so the enemy raise here leaves out allies at HP 0.
    SpawnRows(sink, caster, spell, g, true, {fx.X, fx.Y, fx.Z});
    sink.Row(kOpWait, {g.Wait});
    BtlSpellImpactEnd(sink, false);
}

// No caster check and no placement are done here: the spawns carry origin (0, 0, 0), and no wait
// row follows them.
void SpawnerShort(BtlSpellCaster caster, int32_t spell, const SpawnerGroup& g) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    SpawnRows(sink, caster, spell, g, false, {0, 0, 0});
    BtlSpellImpactEnd(sink, false);
}

// ---- The drain (spell 41) ---------------------------------------------------------------------

struct DrainMp {
    int32_t Loss, Gain;
};

// d = min(amount, the opponent's MP) and q = min(d, the caster's missing MP),
// neither below 0; stored into the caster's var 7, d and then q.
DrainMp DrainAmounts(BtlSpellCaster caster, int32_t t) {
    const int32_t a = BtlImpactAmount(caster, 0);
    int32_t targetMp = 0, casterMp = 0, casterMax = 0;
    // Sides are opposite: a party caster drains enemy slot t, and an enemy caster drains party
    // slot t. A missing enemy slot reads MP 0 and max 0, which drives the amounts it feeds to 0.
    if (caster.Side == BtlCasterSide::Party) {
        const BtlEnemySlot* e = BtlEnemy(t);
        targetMp = e ? e->Mp : 0;
        const int32_t c = GetPartyMember(caster.Slot);
        casterMp = GetCharMp(c);
        casterMax = GetCharMaxMp(c);
    } else {
        targetMp = GetCharMp(GetPartyMember(t));
        const BtlEnemySlot* e = BtlEnemy(caster.Slot);
        casterMp = e ? e->Mp : 0;
        casterMax = e ? e->MaxMp : 0;
    }
    DrainMp m;
    // Example: with a = 30, target MP 20 and caster MP 90 of 100, Loss = min(30, 20) = 20 and Gain
    // = min(20, 100 - 90) = 10.
    m.Loss = std::max(0, std::min(a, targetMp));
    // casterMax - casterMp is negative when MP lies above max, and the outer max then keeps Gain
    // at 0.
    m.Gain = std::max(0, std::min(m.Loss, casterMax - casterMp));
    // d is stored and then q over it: the variable keeps q.
    BtlObjectRecord(BtlCasterObject(caster).Object)->ScriptVars[BtlVar::Amounts] = m.Gain;
    return m;
}

// The success rows after the strike sound (and, in the full form, the
// burst): the MP moved, shown in sets 11 and 9, and the opponent's reaction.
void DrainLands(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t, DrainMp m) {
    // A party caster writes 142, 149 and 98; an enemy caster writes 146, 150 and 103. The loss
    // goes to target t, the gain to the caster's own slot, then t's reaction.
    const bool party = caster.Side == BtlCasterSide::Party;
    sink.Row(party ? 142 : 146, {m.Loss, kMpLossDigits, 0, t});
    sink.Row(party ? 149 : 150, {m.Gain, kMpGainDigits, 0, caster.Slot});
    sink.Row(party ? 98 : 103, {t});
}

void MissMarker(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t) {
    sink.Row(caster.Side == BtlCasterSide::Party ? 167 : 168, {t, kMissMarker});
}

// level indexes kBtlDrainChance, so it must lie in 0-3.
bool DrainRoll(int32_t level) { return GameRand() % kRollRange < kBtlDrainChance[level]; }

// The target check and the level come before the object is taken; a failed check writes nothing.
void DrainFull(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckOneTarget(caster, spell, t, false)) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx =
        BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, kOrbSequence, kLoop});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    const BtlPoint spot = BtlImpactTargetSpot(caster.Side, t);
    if (caster.Side == BtlCasterSide::Party) {
        BtlImpactProjectile(sink, caster.Side, {fx.X, fx.Y, fx.Z}, spot);
    } else {
        // The enemy's orb glides its height to 16 and keeps it.
        BtlImpactTravel(sink, {fx.X, fx.Y}, spot, kBtlProjectileFrames,
                        BtlFixed(16 - fx.Z) / kBtlProjectileFrames);
        BtlImpactLand(sink, spot);
    }
    // One draw per cast, made while the list is built; the rows carry its result.
    const bool hit = DrainRoll(level);
    // The amounts are computed on a miss as well, so the caster's variable is written either way.
    const DrainMp m = DrainAmounts(caster, t);
    if (hit) {
        BtlImpactSoundRow(sink, kOpSound, kStrike);
        sink.Row(kOpPlayOnce, {kBurstSequence});
        sink.Row(kOpWaitSprite);
        DrainLands(sink, caster, t, m);
    } else {
        sink.Row(kOpStopSprite);
        MissMarker(sink, caster, t);
        sink.Row(kOpWait, {kMissWait});
    }
    BtlSpellImpactEnd(sink, false);
}

// The short form has no orb, burst or miss wait. It keeps the roll and then either the strike
// sound with the MP rows, or the marker.
void DrainShort(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t levelArg) {
    if (!BtlImpactCheckOneTarget(caster, spell, t, false)) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell, levelArg);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    const bool hit = DrainRoll(level);
    const DrainMp m = DrainAmounts(caster, t);
    if (hit) {
        BtlImpactSoundRow(sink, kOpSound, kStrike);
        DrainLands(sink, caster, t, m);
    } else {
        MissMarker(sink, caster, t);
    }
    BtlSpellImpactEnd(sink, false);
}

// Only spells 31, 35, 38 and 41 have rows in these tables.
constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {31, BtlSpellImpactSelector31},
    {35, BtlSpellImpactSelector35},
    {38, BtlSpellImpactSelector38},
    {41, BtlSpellImpactSelector41},
};
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {31, BtlEnemySpellImpactSelector31},
    {35, BtlEnemySpellImpactSelector35},
    {38, BtlEnemySpellImpactSelector38},
    {41, BtlEnemySpellImpactSelector41},
};

}  // namespace

// The third argument is unused by the spawners and is the target for the drain. Party drains pass
// level argument 0 to BtlImpactSpellLevel.
void BtlSpellImpactFull31(int32_t row, int32_t spell, int32_t) { SpawnerFull(BtlPartyCaster(row), spell, kAilments); }
void BtlSpellImpactShort31(int32_t row, int32_t spell, int32_t) {
    SpawnerShort(BtlPartyCaster(row), spell, kAilments);
}
void BtlSpellImpactFull35(int32_t row, int32_t spell, int32_t) { SpawnerFull(BtlPartyCaster(row), spell, kRaises); }
void BtlSpellImpactShort35(int32_t row, int32_t spell, int32_t) { SpawnerShort(BtlPartyCaster(row), spell, kRaises); }
void BtlSpellImpactFull38(int32_t row, int32_t spell, int32_t) { SpawnerFull(BtlPartyCaster(row), spell, kLowers); }
void BtlSpellImpactShort38(int32_t row, int32_t spell, int32_t) { SpawnerShort(BtlPartyCaster(row), spell, kLowers); }
void BtlSpellImpactFull41(int32_t row, int32_t spell, int32_t t) { DrainFull(BtlPartyCaster(row), spell, t, 0); }
void BtlSpellImpactShort41(int32_t row, int32_t spell, int32_t t) { DrainShort(BtlPartyCaster(row), spell, t, 0); }

void BtlEnemySpellImpactFull31(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerFull(BtlEnemyCaster(enemy), spell, kAilments);
}
void BtlEnemySpellImpactShort31(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerShort(BtlEnemyCaster(enemy), spell, kAilments);
}
void BtlEnemySpellImpactFull35(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerFull(BtlEnemyCaster(enemy), spell, kRaises);
}
void BtlEnemySpellImpactShort35(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerShort(BtlEnemyCaster(enemy), spell, kRaises);
}
void BtlEnemySpellImpactFull38(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerFull(BtlEnemyCaster(enemy), spell, kLowers);
}
void BtlEnemySpellImpactShort38(int32_t enemy, int32_t spell, int32_t, int32_t) {
    SpawnerShort(BtlEnemyCaster(enemy), spell, kLowers);
}
// Enemy drains pass their own level argument on to BtlImpactSpellLevel.
void BtlEnemySpellImpactFull41(int32_t enemy, int32_t spell, int32_t t, int32_t level) {
    DrainFull(BtlEnemyCaster(enemy), spell, t, level);
}
void BtlEnemySpellImpactShort41(int32_t enemy, int32_t spell, int32_t t, int32_t level) {
    DrainShort(BtlEnemyCaster(enemy), spell, t, level);
}

// The family fills only its two impact tables.
BtlSpellFamily BtlAilmentImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
