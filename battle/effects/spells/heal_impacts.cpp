/*
 * Writes the recovery spell impacts: the single heal (18), heal all (19), grace (21) and revive
 * (22), with enemy forms of 18 and 19. The single heal and revive share SingleFull, which plays a
 * fixed sound-and-sprite sequence and then calls a gain callback with the amount. Heal all and
 * grace spawn one animation per ally; the full forms write no heal row of their own, while the
 * short forms write the gain rows directly, followed by the landing sound. BtlImpactAllyList and
 * BtlImpactCheckOneTarget, defined here, supply target lists and slot-range checks; a failed check
 * reports a fault and clears the caster's LinkObj.
 */
#include "battle/effects/spells/heal_impacts.h"

#include "battle/battle_diag.h"

namespace {

constexpr int32_t kOpSound = 171, kOpWait = 3, kOpPlayOnce = 24, kOpWaitSprite = 35, kOpPlaceXyz = 51;
constexpr int32_t kOpMemberHeal = 147, kOpEnemyHeal = 148, kOpStandUp = 106, kOpRevive = 152;
constexpr int32_t kOpSpawn = 127;
constexpr int32_t kHpDigits = 8;
// Mode passed as the third value to the begin call: kHold for the single heal, kOnce for the
// revive and heal all, kLoop for grace.
constexpr int32_t kHold = 2, kOnce = 1, kLoop = 3;
// Spawn kind column: 3 when the allies are members, 50 when they are enemies.
constexpr int32_t kMemberHealKind = 3, kEnemyHealKind = 50;
constexpr int32_t kSpawnWait = 48;
constexpr const char* kOpening = "WAV\\105.wav";
constexpr const char* kGather = "WAV\\065.wav";
constexpr const char* kGatherLong = "WAV\\065b.wav";
constexpr const char* kLanding = "WAV\\123.wav";

// May return null when the caster's object has no record; each caller checks.
BtlBattlerRecord* CasterRecord(BtlSpellCaster caster) { return BtlObjectRecord(BtlCasterObject(caster).Object); }

void Unlink(BtlSpellCaster caster) {
    // After a rejected impact, the caster's record is left linked to no object (-1).
    if (BtlBattlerRecord* r = CasterRecord(caster)) r->LinkObj = -1;
}

// The gain row on ally t: op 147 (member) or op 148 (enemy).
void HealRow(const BtlRowSink& sink, BtlCasterSide side, int32_t amount, int32_t t) {
    // Arguments are amount, kHpDigits, 0 and the target slot.
    sink.Row(side == BtlCasterSide::Party ? kOpMemberHeal : kOpEnemyHeal, {amount, kHpDigits, 0, t});
}

BtlPoint AllySpot(BtlCasterSide side, int32_t t) {
    return side == BtlCasterSide::Party ? BtlMemberStand(t) : BtlEnemyStand(t);
}

// The single heals and the revive share their shape: the opening sound, a
// wait, the gathering sound, the end of sequence 0, the object onto the
// target's spot at height 1, the landing sound and sequence 1 played to its
// end; then the gain rows.
struct SingleShape {
    int32_t Mode;
    int32_t Wait;
    const char* Gather;
};
constexpr SingleShape kHealShape{kHold, 9, kGather};
constexpr SingleShape kReviveShape{kOnce, 24, kGatherLong};

template <class Gain>
void SingleFull(BtlSpellCaster caster, int32_t spell, int32_t t, const SingleShape& shape, Gain&& gain) {
    // allies = true: the target must be a slot on the caster's own side.
    if (!BtlImpactCheckOneTarget(caster, spell, t, true)) return;
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Recovery, {0, 0, shape.Mode});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    const BtlPoint at = AllySpot(caster.Side, t);
    BtlImpactSoundRow(sink, kOpSound, kOpening);
    // The heal waits 9 and the revive 24 before the gathering sound.
    sink.Row(kOpWait, {shape.Wait});
    BtlImpactSoundRow(sink, kOpSound, shape.Gather);
    sink.Row(kOpWaitSprite);
    // The object lands on the target's standing spot at height 1, with each coordinate passed
    // through BtlFixed.
    sink.Row(kOpPlaceXyz, {BtlFixed(at.X), BtlFixed(at.Y), BtlFixed(1)});
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    sink.Row(kOpPlayOnce, {1});
    sink.Row(kOpWaitSprite);
    // The amount is read at index 0; the callback writes either the heal row or the stand-up and
    // revive rows.
    gain(sink, BtlImpactAmount(caster, 0));
    BtlSpellImpactEnd(sink, false);
}

// The heal of all: one kind-3 (kind-50) spawn per ally, each landing its own
// amount when its animation ends.
void HealAllFull(BtlSpellCaster caster, int32_t spell) {
    if (!BtlCheckCaster(caster, "heal-all impact")) return;
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Recovery, {0, 0, kOnce});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    const bool party = caster.Side == BtlCasterSide::Party;
    const int32_t msa = BtlCasterFirstEffectMsa(caster);
    BtlImpactSoundRow(sink, kOpSound, kOpening);
    sink.Row(kOpWait, {27});
    BtlImpactSoundRow(sink, kOpSound, kGatherLong);
    sink.Row(kOpWaitSprite);
    // An enemy caster lists only living allies (living = !party); a party caster lists all of
    // them.
    for (int32_t t : BtlImpactAllyList(caster, !party))
        sink.Row(kOpSpawn, {0, 0, caster.Slot, msa, 1, t, party ? kMemberHealKind : kEnemyHealKind});
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    sink.Row(kOpWait, {kSpawnWait});
    BtlSpellImpactEnd(sink, false);
}

void HealAllEnemyShort(BtlSpellCaster caster, int32_t spell) {
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    // Each living ally takes its own amount at index t; the landing sound follows all the gain
    // rows.
    for (int32_t t : BtlImpactAllyList(caster, true)) HealRow(sink, caster.Side, BtlImpactAmount(caster, t), t);
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    BtlSpellImpactEnd(sink, false);
}

// ---- Grace --------------------------------------------------------------------------------------

// Grace's sprite starts at a fixed point of the scene, whatever the caster's place.
constexpr BtlImpactPoint kGraceStart{320, 480, 624};
// Multiplier of 65536 applied to the descent template's position and speed values.
constexpr int32_t kPx = 65536;
// The template's only parameter slot; GraceFull fills it with the caster's first effect MSA before
// writing the rows.
enum : int32_t { kMsa };

constexpr BtlRowTemplate kGraceDescent[] = {
    BtlRow(223, 4, -1),
    BtlRow(223, 8, 1),
    BtlRow(171, 0).WithA8(BtlText("WAV\\122.wav")),
    BtlRow(4, 10), BtlRow(46, -16 * kPx), BtlRow(243, 0, 24), BtlRow(2), BtlRow(5),
    BtlRow(4, 15), BtlRow(46, -16 * kPx), BtlRow(243, 0, -16), BtlRow(2), BtlRow(5),
    BtlRow(20, 1),
    BtlRow(173, 0).WithA8(BtlText("WAV\\001.wav")),
    BtlRow(175, 1),
    BtlRow(232, 0, 0, -14 * kPx),
    BtlRow(4, 7), BtlRow(235), BtlRow(233, 0, 0, 2 * kPx), BtlRow(2), BtlRow(5),
    BtlRow(4, 25), BtlRow(46, 3 * kPx), BtlRow(2), BtlRow(5),
    BtlRow(20, 0),
    BtlRow(4, 21), BtlRow(46, -4 * kPx), BtlRow(243, 0, -4), BtlRow(2), BtlRow(5),
    BtlRow(20, 1),
    BtlRow(232, 0, 0, 0),
    BtlRow(4, 4), BtlRow(233, 2 * kPx, 0, 1 * kPx), BtlRow(235), BtlRow(243, -4, 2), BtlRow(2), BtlRow(5),
    BtlRow(127, 0, 0, 0, BtlParam(kMsa, 1), 0, 0, 15),
    BtlRow(4, 16), BtlRow(41, 8 * kPx, 0), BtlRow(46, 4 * kPx), BtlRow(243, -4, 2), BtlRow(2), BtlRow(5),
    BtlRow(223, 8, -1),
    BtlRow(223, 4, 1),
    BtlRow(4, 40), BtlRow(41, 8 * kPx, 0), BtlRow(46, 4 * kPx), BtlRow(2), BtlRow(5),
    BtlRow(4, 40), BtlRow(233, 2 * kPx, 0, 1 * kPx), BtlRow(235), BtlRow(185, -50), BtlRow(2), BtlRow(5),
    BtlRow(177),
    BtlRow(181),
    BtlRow(64),
    BtlRow(3, 20),
    BtlRow(4, 10), BtlRow(243, 8, 4), BtlRow(2), BtlRow(5),
    BtlRow(4, 1), BtlRow(243, 0, 4), BtlRow(2), BtlRow(5),
    BtlRow(242, -320, -240),
    BtlRow(2),
    BtlRow(51, 0, 0, 0),
};
// Pins the template at 75 rows, so an edit that adds or drops a row fails to compile.
static_assert(std::size(kGraceDescent) == 75);

// Heal and condition clearing on one living member: op 147, op 153.
void GraceTarget(const BtlRowSink& sink, BtlSpellCaster caster, int32_t t) {
    // Used only by the short form; the full form spawns animations instead of writing HP rows.
    BtlPartyGainRow(sink, BtlPartyGain::Hp, BtlImpactAmount(caster, t), t);
    BtlPartyGainRow(sink, BtlPartyGain::Cure, 0, t);
}

void GraceFull(int32_t row, int32_t spell) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "grace impact")) return;
    const BtlPoint at = BtlCasterSpritePos(caster);
    // Its tint requests even out within the list, so a lost impact moves none.
    BtlSpellImpactStart fx = BtlSpellImpactBeginWith(
        caster, spell, {kGraceStart.X - at.X, kGraceStart.Y - at.Y, kGraceStart.Z}, {0, 0, kLoop});
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlRowParams p;
    p.Value[kMsa] = BtlPartyEffectMsa(row, 0);
    sink.Rows(kGraceDescent, p);
    for (int32_t t : BtlImpactAllyList(caster)) {
        // Each ally gets a kind-3 spawn using the MSA two past the caster's first, sequence 1,
        // then its cure row.
        sink.Row(kOpSpawn, {0, 0, row, p.Value[kMsa] + 2, 1, t, kMemberHealKind});
        BtlPartyGainRow(sink, BtlPartyGain::Cure, 0, t);
    }
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    sink.Row(kOpWait, {kSpawnWait});
    BtlSpellImpactEnd(sink, false);
}

void GraceShort(int32_t row, int32_t spell) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    for (int32_t t : BtlImpactAllyList(caster)) GraceTarget(sink, caster, t);
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    BtlSpellImpactEnd(sink, false);
}

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {18, BtlSpellImpactSelector18},
    {19, BtlSpellImpactSelector19},
    {21, BtlSpellImpactSelector21},
    {22, BtlSpellImpactSelector22},
};
constexpr BtlSpellCase<BtlEnemySpellImpactTriple> kEnemyImpact[] = {
    {18, BtlEnemySpellImpactSelector18},
    {19, BtlEnemySpellImpactSelector19},
};

}  // namespace

// A null caster record gives an empty list. Entries are read from ScriptVars starting at
// TargetList; the living filter applies only to enemy casters and drops a slot with no enemy or
// with Hp 0.
BtlImpactTargets BtlImpactAllyList(BtlSpellCaster caster, bool living) {
    BtlImpactTargets list;
    const BtlBattlerRecord* r = CasterRecord(caster);
    if (!r) return list;
    const bool party = caster.Side == BtlCasterSide::Party;
    const int32_t n = BtlSpellListLength(caster, party ? kBtlPartySlots : kBtlEnemySlots);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t t = r->ScriptVars[BtlVar::TargetList + i];
        if (living && !party) {
            const BtlEnemySlot* e = BtlEnemy(t);
            if (!e || e->Hp == 0) continue;
        }
        list.Slot[list.Count++] = t;
    }
    return list;
}

bool BtlImpactCheckOneTarget(BtlSpellCaster caster, int32_t spell, int32_t t, bool allies) {
    if (!BtlCheckCaster(caster, "spell impact")) return false;
    const bool party = caster.Side == BtlCasterSide::Party;
    // party == allies picks party slots. For example, an enemy healing its allies (allies = true)
    // is checked against enemy slots, and a party caster attacking (allies = false) is also
    // checked against enemy slots.
    const int32_t kind = party == allies ? kBtlPartySlots : kBtlEnemySlots;
    if (t >= 0 && t < kind) return true;
    BtlReportFault(BtlFault::BadArgument, "spell %d: target %d is no %s slot, its impact is lost", spell, t,
                   kind == kBtlPartySlots ? "party" : "enemy");
    // The fault is reported first, then the caster is unlinked, and the impact is abandoned.
    Unlink(caster);
    return false;
}

void BtlSpellImpactFull18(int32_t row, int32_t spell, int32_t target) {
    SingleFull(BtlPartyCaster(row), spell, target, kHealShape,
               [&](const BtlRowSink& sink, int32_t a) { HealRow(sink, BtlCasterSide::Party, a, target); });
}

void BtlEnemySpellImpactFull18(int32_t enemy, int32_t spell, int32_t target, int32_t) {
    SingleFull(BtlEnemyCaster(enemy), spell, target, kHealShape,
               [&](const BtlRowSink& sink, int32_t a) { HealRow(sink, BtlCasterSide::Enemy, a, target); });
}

void BtlEnemySpellImpactShort18(int32_t enemy, int32_t spell, int32_t target, int32_t) {
    const BtlSpellCaster caster = BtlEnemyCaster(enemy);
    if (!BtlImpactCheckOneTarget(caster, spell, target, true)) return;
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    // In the enemy short form the landing sound comes before the heal row.
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    HealRow(sink, caster.Side, BtlImpactAmount(caster, 0), target);
    BtlSpellImpactEnd(sink, false);
}

void BtlSpellImpactFull19(int32_t row, int32_t spell, int32_t) { HealAllFull(BtlPartyCaster(row), spell); }
void BtlEnemySpellImpactFull19(int32_t enemy, int32_t spell, int32_t, int32_t) {
    HealAllFull(BtlEnemyCaster(enemy), spell);
}
void BtlEnemySpellImpactShort19(int32_t enemy, int32_t spell, int32_t, int32_t) {
    HealAllEnemyShort(BtlEnemyCaster(enemy), spell);
}

void BtlSpellImpactFull21(int32_t row, int32_t spell, int32_t) { GraceFull(row, spell); }
void BtlSpellImpactShort21(int32_t row, int32_t spell, int32_t) { GraceShort(row, spell); }

void BtlSpellImpactFull22(int32_t row, int32_t spell, int32_t target) {
    SingleFull(BtlPartyCaster(row), spell, target, kReviveShape, [&](const BtlRowSink& sink, int32_t a) {
        // The stand-up tests the knock-out that the revive then clears.
        sink.Row(kOpStandUp, {target});
        // Same argument layout as the heal row: amount, digits, 0 and target.
        sink.Row(kOpRevive, {a, kHpDigits, 0, target});
    });
}

// Returns both dispatch tables: party spells 18, 19, 21 and 22, and enemy spells 18 and 19.
BtlSpellFamily BtlHealImpactFamily() { return BtlSpellFamily{.Impact = kImpact, .EnemyImpact = kEnemyImpact}; }
