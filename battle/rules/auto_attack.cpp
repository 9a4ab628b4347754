// The automatic battle's plan and its attack modes: every able member
// attacks (自動, and the repeating automatic battle), the formation attack
// (a covered back member only finishes an enemy and guards otherwise), and
// the best attack of one member that the mixed modes weigh.
#include <initializer_list>

#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/party_ai.h"
#include "battle/rules/rules_damage.h"
#include "game/party.h"

namespace {

constexpr int32_t kFrontPositions = 3;
// The scans' starting values: below any enemy's HpLeft, above any HP.
constexpr int32_t kBelowAnyHp = kBtlPlanEmptyHp + 1;
constexpr int32_t kAboveAnyHp = 99999;

// The party slot at formation position p and its character, when it can move.
struct Member {
    int32_t slot = -1;
    int32_t character = kEmptyPartySlot;
};
Member MovingMember(int32_t position) {
    const int32_t slot = position >= 0 && position < kBtlFormationPositions ? GetOrderSlot(position) : -1;
    if (!BtlMemberPresent(slot)) return {};
    const int32_t c = GetPartyMember(slot);
    return CharCanMove(c) ? Member{slot, c} : Member{};
}

// A back member with a member in front of it, whatever that member's state.
bool Covered(int32_t position) {
    return position >= kFrontPositions && BtlMemberPresent(GetOrderSlot(position - kFrontPositions));
}

int32_t Estimate(int32_t c, int32_t e) { return BtlAttackDamageEstimate(c, e, 0); }

// The front enemy of back slot t is expected to stand.
bool Shielded(const BtlAutoPlan& plan, int32_t t) {
    return t >= kBtlFrontRow && plan.HpLeft[t - kBtlFrontRow] > 0;
}

// The slot with the lowest HpLeft above 0 (the lowest slot on a tie), -1 none.
int32_t LowestLivingHp(const BtlAutoPlan& plan) {
    int32_t best = -1, bestHp = kAboveAnyHp;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (plan.HpLeft[e] > 0 && plan.HpLeft[e] < bestHp) {
            best = e;
            bestHp = plan.HpLeft[e];
        }
    }
    return best;
}

// A covered member's blow on t finishes it: a front slot, or a back slot
// whose front enemy is already down.
bool Finishes(const BtlAutoPlan& plan, int32_t t, int32_t damage) {
    if (t < 0) return false;
    if (t >= kBtlFrontRow && plan.HpLeft[t - kBtlFrontRow] > 0) return false;
    return plan.HpLeft[t] <= damage;
}

// A covered member's finishing blow: the first slot of its row not aimed at,
// then the lowest living HpLeft; only these two are tested.
BtlAiAttack FinishingBlow(int32_t position, int32_t c, const BtlAutoPlan& plan) {
    for (const int32_t t : {BtlAutoPreferred(plan, BtlAutoAttackOrder[position]), LowestLivingHp(plan)}) {
        if (t < 0) continue;
        const int32_t d = Estimate(c, t);
        if (Finishes(plan, t, d)) return {t, d};
    }
    return {-1, 0};
}

// The best attack of the member at `position`; `coverRule`: a covered back
// member only finishes an enemy.
BtlAiAttack BestAttack(int32_t position, int32_t c, const BtlAutoPlan& plan, bool coverRule) {
    if (coverRule && Covered(position)) return FinishingBlow(position, c, plan);
    int32_t t = BtlAutoPreferred(plan, BtlAutoAttackOrder[position]);
    if (t < 0) t = BtlAutoHighestHp(plan);
    if (t < 0) return {-1, 0};
    // A blow on a shielded back enemy falls on the front one at half damage.
    const int32_t d = Estimate(c, t);
    return {t, Shielded(plan, t) ? d / 2 : d};
}

enum class Mode : uint8_t { AllAttack, Formation };

void AttackMode(Mode mode) {
    BtlAutoPlan plan = BtlAutoPlanStart();
    for (int32_t p = 0; p < kBtlFormationPositions; ++p) {
        const Member m = MovingMember(p);
        if (m.slot < 0) continue;
        const bool coverRule = mode == Mode::Formation;
        const BtlAiAttack a = BestAttack(p, m.character, plan, coverRule);
        if (a.Target >= 0) {
            BtlCmdSet(m.slot, a.Target);
            BtlAutoPlanAttack(plan, a.Target, a.Damage);
        } else if (coverRule && Covered(p)) {
            BtlCmdSetGuard(m.slot);
        }
    }
}

}  // namespace

BtlAutoPlan BtlAutoPlanStart() {
    BtlAutoPlan plan{};
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        const bool here = BtlEnemyPresent(e);
        plan.Targeted[e] = here ? 0 : -1;
        plan.HpLeft[e] = here ? BtlEnemy(e)->Hp : kBtlPlanEmptyHp;
    }
    return plan;
}

int32_t BtlAutoPreferred(const BtlAutoPlan& plan, const int32_t (&order)[kBtlEnemySlots]) {
    for (const int32_t e : order)
        if (e >= 0 && e < kBtlEnemySlots && plan.Targeted[e] == 0) return e;
    return -1;
}

int32_t BtlAutoHighestHp(const BtlAutoPlan& plan) {
    int32_t best = -1, bestHp = kBelowAnyHp;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (plan.HpLeft[e] > bestHp) {
            best = e;
            bestHp = plan.HpLeft[e];
        }
    }
    return best;
}

void BtlAutoAllAttack() {
    AttackMode(Mode::AllAttack);
    BtlBattleGlobals& g = BtlGlobals();
    g.AutoAvailable = 1;
    g.AutoOn = 1;
}

void BtlAutoFormationAttack() { AttackMode(Mode::Formation); }

BtlAiAttack BtlAiBestAttack(int32_t position, const BtlAutoPlan& plan) {
    const Member m = MovingMember(position);
    return m.slot < 0 ? BtlAiAttack{-1, 0} : BestAttack(position, m.character, plan, true);
}

void BtlAutoPlanAttack(BtlAutoPlan& plan, int32_t t, int32_t damage) {
    if (t < 0 || t >= kBtlEnemySlots) return;
    // The highest-HpLeft fallback is only taken once every occupied slot is
    // aimed at, so marking it changes nothing.
    plan.Targeted[t] = 1;
    plan.HpLeft[Shielded(plan, t) ? t - kBtlFrontRow : t] -= damage;
}
