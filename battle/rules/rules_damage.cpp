// Damage formulas and the charge.
#include "battle/rules/rules_damage.h"

#include <algorithm>

#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

using K = BtlStepKind;
namespace S = BtlStatus;

// A, party attack value, steps 2-8 (the techniques stop here).
constexpr BtlChainStep kPartyAttack[] = {
    {K::StatusAny, S::Transcend, {200}},
    {K::Status, S::Might, BtlPct::Fury},
    {K::Status, S::Fury, BtlPct::Strong},
    {K::Status, S::AttackUp, BtlPct::Raise},
    {K::Status, S::AttackDown, BtlPct::Lower},
    {K::Condition, COND_BURN, {50}},
    {K::Condition, COND_CURSE, {50}},
};
// Step 9: the defence that status 17 adds to the normal attack.
constexpr BtlChainStep kIronWillDefence[] = {
    {K::Status, S::WindWall, BtlPct::Strong},
    {K::Status, S::DefenceUp, BtlPct::Raise},
    {K::Status, S::DefenceDown, BtlPct::Lower},
    {K::Condition, COND_CURSE, {50}},
};
// E, enemy defence, before the pierce and the curse.
constexpr BtlChainStep kEnemyDefence[] = {
    {K::Status, S::DefenceUp, BtlPct::Raise},
    {K::Status, S::DefenceDown, BtlPct::Lower},
    {K::StatusAny, S::Hardened, {150}},
    {K::Condition, COND_FROZEN, {200}},
};
// F, enemy attack value.
constexpr BtlChainStep kEnemyAttack[] = {
    {K::StatusAny, S::Fury, {150}},
    {K::Status, S::AttackUp, BtlPct::Raise},
    {K::Status, S::AttackDown, BtlPct::Lower},
    {K::Condition, COND_CURSE, {50}},
    {K::Condition, COND_BURN, {50}},
};
// G, member defence, before the pierce and status 17.
constexpr BtlChainStep kMemberDefence[] = {
    {K::StatusAny, S::Transcend, {200}},
    {K::Status, S::Might, BtlPct::Strong},
    {K::Status, S::WindWall, BtlPct::Strong},
    {K::Status, S::DefenceUp, BtlPct::Raise},
    {K::Status, S::DefenceDown, BtlPct::Lower},
    {K::Condition, COND_FROZEN, {200}},
    {K::Condition, COND_CURSE, {50}},
};

// Charge multipliers for levels 1-3.
constexpr int32_t kChargePercent[] = {250, 400, 600};

// Only NormalAttack lets status 17 add the member's defence to A.
enum class Blow { NormalAttack, Technique };
using BaseFn = int32_t (*)(int32_t, int32_t);

int32_t PartyAttack(int32_t character, Blow blow) {
    const BtlSubject who = BtlCharacterSubject(character);
    int32_t a = BtlRunChain(GetCharAttack(character), who, kPartyAttack);
    // Example: A of 50 after its chain and a defence of 30 after kIronWillDefence give 80 for a
    // normal attack under status 17; a technique stays at 50.
    if (blow == Blow::NormalAttack && BtlSubjectStatus(who, S::IronWill).On)
        a += BtlRunChain(GetCharDefence(character), who, kIronWillDefence);
    return a;
}

int32_t EnemyDefence(int32_t e, int32_t pierce) {
    const BtlSubject who = BtlEnemySubject(e);
    // The chain runs before the pierce test; under pierce its result is discarded.
    const int32_t d = BtlRunChain(BtlEnemy(e)->Defence, who, kEnemyDefence);
    if (pierce != 0) return 0;
    // Curse halves after the chain, truncating. Example: Defence 40 with status 28 becomes 60, and
    // 30 under curse.
    return BtlSubjectHas(who, COND_CURSE) ? d / 2 : d;
}

// A party blow: the base of A and E, scaled by percent (100 for the normal attack).
int32_t PartyDamage(int32_t character, int32_t e, int32_t pierce, int32_t percent, Blow blow, BaseFn base) {
    // Only the enemy slot is checked. An out-of-range slot returns 0 before any chain or draw.
    if (!BtlCheckEnemySlot(e, "party damage")) return 0;
    // The estimates pass BtlDamageBase2, so they take no draw. The percent is applied after the
    // base's minimum of 1, so a small percent can yield 0.
    return BtlPercent(base(PartyAttack(character, blow), EnemyDefence(e, pierce)), percent);
}

int32_t EnemyDamage(int32_t e, int32_t k, int32_t pierce, int32_t percent) {
    // Both slots are checked before any record is read or any draw is taken.
    if (!BtlCheckEnemySlot(e, "enemy damage") || !BtlCheckPartySlot(k, "enemy damage")) return 0;
    const BtlSubject member = BtlMemberSubject(k);
    const int32_t f = BtlRunChain(BtlEnemy(e)->Attack, BtlEnemySubject(e), kEnemyAttack);
    int32_t g = BtlRunChain(GetCharDefence(member.Character), member, kMemberDefence);
    // With g at 0 under status 17, the guard chance below falls to its floor of 1 whenever f is
    // positive.
    if (pierce != 0 || BtlSubjectStatus(member, S::IronWill).On) g = 0;
    const int32_t dmg = BtlPercent(BtlDamageBase(f, g), percent);
    // Guarding is read from the party object record at kBtlPartyObjectBase + k. Pierce skips the
    // guard and its draw.
    if (pierce != 0 || BtlObjectRecord(kBtlPartyObjectBase + k)->Guarding == 0) return dmg;
    // A guard far stronger than the blow (a chance of 100 or more) always holds.
    const int32_t chance = std::max((g - f) / 10, 1);
    // This is the second draw of the blow; BtlDamageBase took the first.
    return GameRand() % 100 < chance ? 1 : dmg / 2;
}

}  // namespace

int32_t BtlDamageBase(int32_t atk, int32_t def) {
    // Example: atk 100 and def 60 give 40 + 10 = 50. The spread of 20 then adds 0-19, for 50-69. A
    // def above atk subtracts here.
    int32_t dmg = BtlPercent(atk, 40) + (atk - def) / 4;
    const int32_t spread = BtlPercent(atk, 20);
    // A spread of 0 would divide by zero and a spread of 1 always adds 0, so no draw is taken.
    // This holds for any atk below 10.
    if (spread > 1) dmg += GameRand() % spread;
    return std::max(dmg, 1);
}

// The 50 % is the 40 % plus the middle of the draw's range. Example: atk 100 and def 60 give 60,
// where the drawn form gives 50-69.
int32_t BtlDamageBase2(int32_t atk, int32_t def) { return std::max(BtlPercent(atk, 50) + (atk - def) / 4, 1); }

int32_t BtlAttackDamage(int32_t character, int32_t e, int32_t pierce) {
    return PartyDamage(character, e, pierce, 100, Blow::NormalAttack, BtlDamageBase);
}
int32_t BtlAttackDamageEstimate(int32_t character, int32_t e, int32_t pierce) {
    return PartyDamage(character, e, pierce, 100, Blow::NormalAttack, BtlDamageBase2);
}
int32_t BtlTechPhysDamage(int32_t character, int32_t e, int32_t pierce, int32_t percent) {
    return PartyDamage(character, e, pierce, percent, Blow::Technique, BtlDamageBase);
}
int32_t BtlTechPhysDamageEstimate(int32_t character, int32_t e, int32_t pierce, int32_t percent) {
    return PartyDamage(character, e, pierce, percent, Blow::Technique, BtlDamageBase2);
}

int32_t BtlEnemyAttackDamage(int32_t e, int32_t k, int32_t pierce) { return EnemyDamage(e, k, pierce, 100); }
int32_t BtlEnemySpecialDamage(int32_t e, int32_t k, int32_t pierce, int32_t percent) {
    return EnemyDamage(e, k, pierce, percent);
}

void BtlApplyCharge(int32_t k, int32_t* amount) {
    if (!amount || !BtlCheckPartySlot(k, "charge")) return;
    const BtlStatusRead charge = BtlPartyStatusRead(k, BtlStatus::Charge);
    // Levels outside 1-3 leave the amount unchanged and keep the index Level - 1 inside the table.
    // Example: 40 at level 2 becomes 160.
    if (!charge.On || charge.Level < 1 || charge.Level > 3) return;
    *amount = BtlPercent(*amount, kChargePercent[charge.Level - 1]);
}

void BtlEndCharge(int32_t k) {
    if (!BtlCheckPartySlot(k, "end charge")) return;
    BtlStatusEntry& charge = *BtlPartyStatus(k, BtlStatus::Charge);
    // RoundsLeft 0 ends the status. The slot's two aura objects are released through their fields.
    charge.RoundsLeft = 0;
    BtlReleaseAura(&charge.AuraObject1);
    BtlReleaseAura(&charge.AuraObject2);
}
