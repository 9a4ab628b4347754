// Hit rolls: the basic roll with its variants, and the battle rolls.
#include "battle/rules/rules_hit.h"

#include <algorithm>
#include <optional>

#include "battle/battle_record.h"
#include "battle/rules/rules_status.h"
#include "data/spell_table.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

// The basic roll's variants.
struct RollVariant {
    // Percentage of critical chance granted before any advantage counts, and kept whenever d <= 0.
    int32_t BaseCrit;     // critical chance at d <= 0
    int32_t CritStep;     // points of advantage per 1 % of critical
    // The critical chance never rises above this, however large the advantage grows.
    int32_t CritMax;
    bool CritWithinCap;   // a cap also holds the critical chance
};
// With kRollPlain, a cap lowers only the hit chance. With kRollHighCrit, the critical chance is
// cut down to the capped hit chance as well.
constexpr RollVariant kRollPlain{1, 10, 50, false};
constexpr RollVariant kRollHighCrit{10, 5, 75, true};

// These bound the hit chance d + 99. Any d <= -74 gives 25, and any d >= 0 gives 99; the critical
// bonus starts only at d >= 1.
constexpr int32_t kLowestChance = 25;
constexpr int32_t kHighestChance = 99;

// Monsters 120-125, the final bosses, are never missed.
constexpr int32_t kNeverMissedFirst = 120;
constexpr int32_t kNeverMissedLast = 125;


// Status 8 at any level doubles the skill, then curse halves it. A cursed member under status 8
// keeps its skill: 60 -> 120 -> 60.
constexpr BtlChainStep kMemberAccuracy[] = {
    {BtlStepKind::StatusAny, BtlStatus::Transcend, {200}},
    {BtlStepKind::Condition, COND_CURSE, {50}},
};
// In this order: status 8, 10, 24, then the curse.
constexpr BtlChainStep kMemberEvasion[] = {
    {BtlStepKind::StatusAny, BtlStatus::Transcend, {200}},
    {BtlStepKind::Status, BtlStatus::Evasion, BtlPct::Evasion},
    {BtlStepKind::Status, BtlStatus::Evasion2, BtlPct::Strong},
    {BtlStepKind::Condition, COND_CURSE, {50}},
};
// The enemy's hit value is its accuracy when it strikes and its evasion when struck; only curse
// changes it.
constexpr BtlChainStep kEnemyHitValue[] = {
    {BtlStepKind::Condition, COND_CURSE, {50}},
};

// d is computed in 64 bits so acc - eva cannot overflow. Worked plain roll, acc 130 and eva 100: d
// 30, chance 129 clamped to 99, crit min(30 / 10 + 1, 50) = 4. Then r 0-3 is a critical, 4-98 a
// hit and 99 a miss.
int32_t Roll(int32_t acc, int32_t eva, const RollVariant& v, std::optional<int32_t> cap) {
    const int64_t d = static_cast<int64_t>(acc) - eva;
    int64_t chance = d + 99;
    int64_t crit = v.BaseCrit;
    if (chance < kLowestChance) {
        chance = kLowestChance;
    } else if (chance > kHighestChance) {
        crit = std::min<int64_t>(d / v.CritStep + v.BaseCrit, v.CritMax);
        chance = kHighestChance;
    }
    // Worked plain roll with cap 30 and crit 40: a draw of 30-39 fails the hit chance yet still
    // comes out a critical.
    if (cap) {
        chance = std::min<int64_t>(chance, *cap);
        if (v.CritWithinCap) crit = std::min(crit, chance);
    }
    // Each roll makes exactly one draw, whatever the chances.
    const int32_t r = GameRand() % 100;
    return r < crit ? kBtlCritical : r < chance ? kBtlHit : kBtlMiss;
}

// A condition number outside range reads as absent, so the plain roll is used.
const RollVariant& VariantFor(const BtlSubject& target) {
    return BtlSubjectHas(target, COND_SLEEP) ? kRollHighCrit : kRollPlain;
}

int32_t PhysHit(int32_t k, int32_t e, std::optional<int32_t> cap) {
    if (!BtlCheckPartySlot(k, "party hit roll") || !BtlCheckEnemySlot(e, "party hit roll")) return kBtlMiss;
    const BtlSubject member = BtlMemberSubject(k);
    const BtlSubject enemy = BtlEnemySubject(e);
    const BtlEnemySlot& s = *BtlEnemy(e);
    const int32_t acc = BtlRunChain(GetCharSkill(member.Character), member, kMemberAccuracy);
    const int32_t eva = BtlRunChain(s.Hit, enemy, kEnemyHitValue);
    int32_t r = Roll(acc, eva, VariantFor(enemy), cap);
    // The sure hit is applied after the draw. A critical stays a critical, and only a miss is
    // promoted.
    const bool sure = !BtlEnemyCanDodge(e) || BtlPartyStatusRead(k, BtlStatus::Unerring).On ||
                      (s.MonsterId >= kNeverMissedFirst && s.MonsterId <= kNeverMissedLast);
    if (r == kBtlMiss && sure) r = kBtlHit;
    return r;
}

}  // namespace

int32_t BtlHitRoll(int32_t acc, int32_t eva) { return Roll(acc, eva, kRollPlain, std::nullopt); }
int32_t BtlHitRollB(int32_t acc, int32_t eva) { return Roll(acc, eva, kRollHighCrit, std::nullopt); }
int32_t BtlHitRollCapped(int32_t acc, int32_t eva, int32_t cap) { return Roll(acc, eva, kRollPlain, cap); }
int32_t BtlHitRollBCapped(int32_t acc, int32_t eva, int32_t cap) { return Roll(acc, eva, kRollHighCrit, cap); }

int32_t BtlPhysHit(int32_t k, int32_t e) { return PhysHit(k, e, std::nullopt); }
int32_t BtlPhysHitCapped(int32_t k, int32_t e, int32_t cap) { return PhysHit(k, e, cap); }

// The roles are reversed from PhysHit: the member's skill goes through the evasion chain, and the
// enemy's hit value is the accuracy.
int32_t BtlEnemyHitRoll(int32_t e, int32_t k, int32_t element) {
    if (!BtlCheckEnemySlot(e, "enemy hit roll") || !BtlCheckPartySlot(k, "enemy hit roll")) return kBtlMiss;
    const BtlSubject member = BtlMemberSubject(k);
    const BtlSubject enemy = BtlEnemySubject(e);
    const int32_t eva = BtlRunChain(GetCharSkill(member.Character), member, kMemberEvasion);
    const int32_t acc = BtlRunChain(BtlEnemy(e)->Hit, enemy, kEnemyHitValue);
    int32_t r = Roll(acc, eva, VariantFor(member), std::nullopt);
    if (r == kBtlMiss && !CharCanMove(member.Character)) r = kBtlHit;
    const BtlStatusRead might = BtlPartyStatusRead(k, BtlStatus::Might);
    // This comes before the sure-critical step. On a member with Might at level 3, the sure
    // critical can turn the downgraded hit back into a critical.
    if (r == kBtlCritical && might.On && might.Level == 3) r = kBtlHit;
    // The sure critical is used up by this roll, hit or miss.
    BtlStatusEntry& sureCritical = *BtlEnemyStatus(e, BtlStatus::SureCritical);
    // Only a hit is upgraded; a miss stays a miss. The status is spent in every case, including a
    // miss.
    if (sureCritical.RoundsLeft != 0) {
        sureCritical.RoundsLeft = 0;
        if (r == kBtlHit) r = kBtlCritical;
    }
    // The walls act last, so they also undo a critical made by the sure-critical status.
    if (r == kBtlCritical && element == kElementFire && BtlPartyStatusRead(k, BtlStatus::FireWall).On) r = kBtlHit;
    if (r == kBtlCritical && element == kElementWind && BtlPartyStatusRead(k, BtlStatus::WindWall).On) r = kBtlHit;
    return r;
}
