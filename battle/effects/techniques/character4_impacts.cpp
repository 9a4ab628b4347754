// The impacts of character 4's column thrust (41), meditation (45), prayer
// (46) and wave (48) (battle/effects/techniques/character4.h).
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"

namespace {

constexpr int32_t kHpStyle = 8, kHealHold = 46;
constexpr BtlImpactEach kPrayer{40, 24, "WAV\\123.wav"};
constexpr BtlImpactEach kWave{41, 40, "WAV\\014.wav"};

constexpr int32_t kStrikeStyle = 4, kStrikeSpark = 2, kCriticalSpark = 3, kFrozen = 8;
constexpr int32_t kSpinSeq = 1, kSpinEnd = 3, kSpinDash = 16, kSpinClose = 3;

// Technique 43's afterimages: entries 1 and 2, each in the first free
// one-shot object, not linked (the member does not wait for them).
void Spin(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    BtlImpactUnlink(r);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlPoint home = BtlTecHome(a);
    for (int32_t i = 1; i < 3; ++i) {
        const int32_t e = BtlTecTargets43[i];
        if (e == -1) continue;
        const int32_t s = BtlImpactSpawnLoose(r, -1, m, kSpinSeq, kSpinEnd, "afterimage");
        if (s == -1) continue;
        BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
            if (!full) {
                k.Row(2);
                BtlImpactRolledStrike(k, a, e);
                BtlImpactEndUnlinked(k);
                return;
            }
            const BtlPoint spot = BtlTecApproachSpot(e);
            BtlImpactTravelBy(k, {static_cast<int32_t>((static_cast<int64_t>(spot.X) - home.X) * 65536 / kSpinDash),
                                  static_cast<int32_t>((static_cast<int64_t>(spot.Y) - home.Y) * 65536 / kSpinDash)},
                              kSpinDash);
            BtlImpactLand(k, spot);
            k.Row(23, {2});
            k.Row(3, {kSpinClose});
            BtlImpactRolledStrike(k, a, e);
            k.Row(24, {3});
            k.Row(35);
            BtlImpactEndUnlinked(k);
        });
    }
}

// Technique 42's afterimages: object 1 (entry 0) linked to the member,
// objects 2 and 3 (entries 1 and 2) in the first free objects after it, not
// linked; each leaps up and fans out, vanishes, drops onto its enemy and
// strikes. Objects 2 and 3 fade out.
constexpr int32_t kFx = 65536;
constexpr int32_t kLeafSeq = 1, kLeafHold = 2, kLeafFrames = 11, kLeafRise = 32, kLeafTop = 396;
struct Fan {
    int32_t Dx, Dy;
};
constexpr Fan kFans[3] = {{0, 0}, {4, -2}, {-4, 2}};

void LeafRows(const BtlRowSink& k, const BtlTecActor& a, int32_t i, int32_t e, int32_t dx, int32_t dy) {
    k.Row(4, {kLeafFrames});
    k.Row(41, {dx, dy});
    if (i > 0) k.Row(41, {kFans[i].Dx * kFx, kFans[i].Dy * kFx});
    k.Row(46, {kLeafRise * kFx});
    k.Row(2);
    k.Row(5);
    k.Row(50, {-1000 * kFx, -1000 * kFx});
    k.Row(3, {8});
    k.Row(23, {2});
    const BtlPoint at = BtlEnemyStand(e);
    k.Row(51, {at.X * kFx, at.Y * kFx, kLeafTop * kFx});
    k.Row(4, {kLeafFrames});
    k.Row(46, {-kLeafRise * kFx});
    k.Row(2);
    k.Row(5);
    k.Row(23, {3});
    BtlImpactRolledStrike(k, a, e);
    k.Row(35);
    if (i == 0) {
        k.Row(17);
        k.Row(2);
    } else {
        BtlImpactFadeOut(k);
    }
    k.Row(64);
    k.Row(15);
}

void Leaves(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint half = BtlTecApproachSpot(1);
    const int32_t dx = static_cast<int32_t>((static_cast<int64_t>(half.X) - home.X) * kFx / 12) / 2;
    const int32_t dy = static_cast<int32_t>((static_cast<int64_t>(half.Y) - home.Y) * kFx / 12) / 2;
    const int32_t first = BtlTecTargets42[0];
    if (first == -1) {
        BtlImpactUnlink(r);
        return;
    }
    const int32_t s1 = full ? BtlImpactSpawn(r, m, kLeafSeq, kLeafHold) : BtlImpactSpawnShort(r);
    if (s1 == -1) return;
    BtlImpactWriteScript(s1, [&](const BtlRowSink& k) {
        if (full) {
            LeafRows(k, a, 0, first, dx, dy);
            return;
        }
        BtlImpactRolledStrike(k, a, first);
        k.Row(17);
        k.Row(2);
        k.Row(15);
    });
    for (int32_t i = 1; i < 3; ++i) {
        const int32_t e = BtlTecTargets42[i];
        if (e == -1) continue;
        const int32_t s = BtlImpactSpawnLoose(r, s1, m, full ? kLeafSeq : -1, kLeafHold, "afterimage");
        if (s == -1) continue;
        BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
            if (full) {
                LeafRows(k, a, i, e, dx, dy);
                return;
            }
            BtlImpactRolledStrike(k, a, e);
            k.Row(15);
        });
    }
}

constexpr int32_t kThrustStyle = 4, kThrustSpark = 1, kTrailSeq = 2, kThrustZ = 16;

// The thrust's damage on enemy e (no pierce), scaled by its element.
int32_t ThrustDamage(const BtlTecActor& a, int32_t e) {
    int32_t amount = BtlTechPhysDamage(a.Character, e, 0, BtlTechPowerTable4[a.Level]);
    BtlTechElementRate(a.Character, a.Index, e, &amount);
    return amount;
}

// One leg of the thrust: 16 left and 8 up a frame, a trail sprite each frame.
void ThrustLeg(const BtlRowSink& k, const BtlTecActor& a, int32_t frames) {
    k.Row(4, {frames});
    k.Row(126, {0, 0, 0, a.Anime(), kTrailSeq, 1, 0});
    k.Row(41, {-16 * 65536, -8 * 65536});
    k.Row(2);
    k.Row(5);
}

// The column's front enemy (entry 0 when it is a front slot) is hit after
// the first leg, the back one (the next entry when it is a back slot) after
// the second. Amounts are drawn front before back.
void Thrust(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    // Plain names, not a structured binding: the script writer's lambda
    // below captures them, which clang does not allow for bindings.
    const BtlTecColumnPair column = BtlTecColumnOf(a);
    const int32_t front = column.Front, back = column.Back;
    const int32_t frontAmount = front != -1 ? ThrustDamage(a, front) : 0;
    const int32_t backAmount = back != -1 ? ThrustDamage(a, back) : 0;
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const int32_t s = full ? BtlImpactSpawnAt(r, {m.X, m.Y, kThrustZ}) : BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        if (full) {
            BtlTecSound(k, "WAV\\106.wav");
            ThrustLeg(k, a, 4);
        }
        if (front != -1) BtlImpactEnemyHit(k, front, frontAmount, kThrustStyle, kThrustSpark);
        if (full) ThrustLeg(k, a, 4);
        if (back != -1) BtlImpactEnemyHit(k, back, backAmount, kThrustStyle, kThrustSpark);
        if (full) ThrustLeg(k, a, 8);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

}  // namespace

int32_t BtlTecTargets42[3] = {-1, -1, -1};
int32_t BtlTecTargets43[3] = {-1, -1, -1};
void BtlTecTargetsReset() {
    for (int32_t& e : BtlTecTargets42) e = -1;
    for (int32_t& e : BtlTecTargets43) e = -1;
}

void BtlImpactRolledStrike(const BtlRowSink& sink, const BtlTecActor& a, int32_t e) {
    const int32_t roll = BtlPhysHit(a.Slot, e);
    if (roll == kBtlMiss) {
        sink.Row(114, {e});
        sink.Row(167, {e, 3});
        return;
    }
    if (roll == kBtlCritical && BtlTecEnemyFrozen(e)) {
        sink.Row(138, {e});
        sink.Row(158, {e, kFrozen});
    } else {
        const int32_t pierce = roll == kBtlCritical ? 1 : 0;
        int32_t amount = BtlTechPhysDamage(a.Character, e, pierce, BtlTechPowerTable4[a.Level]);
        BtlTechElementRate(a.Character, a.Index, e, &amount);
        sink.Row(141, {amount, kStrikeStyle, pierce, e});
    }
    sink.Row(99, {e});
    sink.Row(119, {e, roll == kBtlCritical ? kCriticalSpark : kStrikeSpark});
}

void BtlTecImpactFull_42(int32_t r, int32_t index, int32_t code) { Leaves(r, index, code, true); }
void BtlTecImpactShort_42(int32_t r, int32_t index, int32_t code) { Leaves(r, index, code, false); }
void BtlTecImpactFull_43(int32_t r, int32_t index, int32_t code) { Spin(r, index, code, true); }
void BtlTecImpactShort_43(int32_t r, int32_t index, int32_t code) { Spin(r, index, code, false); }

void BtlTecImpactFull_41(int32_t r, int32_t index, int32_t code) { Thrust(r, index, code, true); }
void BtlTecImpactShort_41(int32_t r, int32_t index, int32_t code) { Thrust(r, index, code, false); }

// The heal sprite (the spell animation in slot r * 6 + 4) where the member
// stands, then the gain its result row stored.
void BtlTecImpactFull_45(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlPoint home = BtlTecHome(a);
    const int32_t s = BtlImpactSpawnAt(r, {home.X, home.Y, 0});
    if (s == -1) return;
    const BtlBattlerRecord* member = BtlObjectRecord(BtlPartyObject(r).Object);
    const int32_t gain = member ? member->ScriptVars[BtlVar::Amounts] : 0;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\123.wav");
        k.Row(125, {0, 1, 1, a.Anime(1), 1, 1, 0});
        k.Row(3, {kHealHold});
        k.Row(147, {gain, kHpStyle, 0, code});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_46(int32_t r, int32_t index, int32_t code) { BtlImpactEffectEach(r, index, code, kPrayer, true); }
void BtlTecImpactShort_46(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kPrayer, false);
}
void BtlTecImpactFull_48(int32_t r, int32_t index, int32_t code) { BtlImpactEffectEach(r, index, code, kWave, true); }
void BtlTecImpactShort_48(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kWave, false);
}
