// The party AI's spell choice and the target rules the spell and technique
// scorers share: one enemy, all enemies, one row, one column.
#include <algorithm>
#include <span>

#include "battle/battle_record.h"
#include "battle/rules/party_ai.h"
#include "battle/rules/rules_element.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

constexpr int32_t kRowSlots = kBtlFrontRow;
// Spell id handed to IsSpellKnown; a caster who knows it makes BtlAiRuleAllEnemies give up two
// enemies that share a column.
constexpr int32_t kColumnSpell = 17;
constexpr int32_t kChargeUser = 1;  // the character with a spell list of its own

// Spell target kinds that score.
constexpr int32_t kOneEnemy = 33, kAllEnemies = 36, kOneRow = 37, kOneColumn = 38;

bool Living(const BtlAutoPlan& plan, int32_t e) { return plan.HpLeft[e] > 0; }
// Caps an amount at the enemy's remaining HP so overkill adds nothing to a score: raw 120 against
// 80 HP left counts as 80.
int32_t Capped(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], int32_t e) {
    return std::min(raw[e], plan.HpLeft[e]);
}

using Slots = std::span<const int32_t>;
constexpr int32_t kAll[kBtlEnemySlots] = {0, 1, 2, 3, 4, 5};
// Row r holds slots 3r to 3r+2, front row first.
constexpr int32_t kRows[2][kRowSlots] = {{0, 1, 2}, {3, 4, 5}};
// Column c pairs front slot c with the back slot c + 3 behind it.
constexpr int32_t kColumns[kRowSlots][2] = {{0, 3}, {1, 4}, {2, 5}};

int32_t CountLiving(const BtlAutoPlan& plan, Slots slots) {
    int32_t n = 0;
    for (const int32_t e : slots) n += Living(plan, e);
    return n;
}
// The sum of the capped amounts of the living enemies of `slots`, and each
// of them into the pick when `into` is given (its score the sum).
int32_t TakeLiving(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], Slots slots, BtlAiPick* into) {
    int32_t sum = 0;
    for (const int32_t e : slots) {
        if (!Living(plan, e)) continue;
        const int32_t a = Capped(plan, raw, e);
        sum += a;
        if (into) into->Amounts[e] = a;
    }
    if (into) into->Score = sum;
    return sum;
}

BtlAiPick Picked(int32_t target) {
    BtlAiPick pick{};
    pick.Id = -1;
    pick.Target = target;
    return pick;
}

// A row's enemies nobody has aimed at; 0 once any of them has been.
int32_t FreshInRow(const BtlAutoPlan& plan, int32_t row) {
    // Targeted 1 means already aimed at and ends the count at 0; 0 counts as fresh; any other
    // value counts as neither. For example, {0, 0, -1} gives 2 and {0, 1, 0} gives 0.
    int32_t n = 0;
    for (const int32_t e : kRows[row]) {
        if (plan.Targeted[e] == 1) return 0;
        n += plan.Targeted[e] == 0;
    }
    return n;
}

// The sum of a group's capped living amounts when at least `need` of its
// enemies live, else 0.
int32_t GroupSum(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], Slots slots, int32_t need) {
    // With need 2, a group holding a single living enemy scores 0, so the row and column fallbacks
    // only choose a group of two or more.
    return CountLiving(plan, slots) >= need ? TakeLiving(plan, raw, slots, nullptr) : 0;
}

}  // namespace

// ---- Target rules -------------------------------------------------------------------------------

BtlAiPick BtlAiNoUse() {
    BtlAiPick pick = Picked(-1);
    // A score of -1 sits below the 0 that a fresh Picked starts with, so a no-use candidate never
    // wins a comparison.
    pick.Score = -1;
    return pick;
}

BtlAiPick BtlAiRuleOneEnemy(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], BtlAiOneEnemyRule rule) {
    int32_t t = BtlAutoPreferred(plan, *rule.order);
    // With no preferred target, the highest-HP enemy is used, and its amount is always capped.
    const bool fallback = t < 0;
    if (fallback) t = BtlAutoHighestHp(plan);
    if (t < 0) return BtlAiNoUse();
    int32_t a = raw[t];
    // A back-row target behind a living front enemy of the same column takes half: slot 4 with
    // slot 1 alive and raw 90 gives 45.
    if (rule.halveShielded && t >= kBtlFrontRow && Living(plan, t - kBtlFrontRow)) a /= 2;
    // The cap has a floor of 1, so a fallback target with raw 0 still scores 1.
    if (fallback || rule.capAlways) a = std::max(std::min(a, plan.HpLeft[t]), 1);
    BtlAiPick pick = Picked(t);
    pick.Score = a;
    pick.Amounts[t] = a;
    return pick;
}

BtlAiPick BtlAiRuleAllEnemies(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], bool columnSpell) {
    const int32_t n = CountLiving(plan, kAll);
    if (n < 2) return BtlAiNoUse();
    const int32_t front = CountLiving(plan, kRows[0]);
    bool oneColumn = false;
    // True when some column has both its front and back enemy alive.
    for (const auto& column : kColumns) oneColumn = oneColumn || CountLiving(plan, column) == 2;
    // With exactly two enemies and the column spell known, the row check below is skipped and only
    // the shared-column case is refused.
    if (n == 2 && columnSpell) {
        // The column spell serves two enemies in one column better.
        if (oneColumn) return BtlAiNoUse();
    } else if (n <= 3 && (front == n || front == 0)) {
        return BtlAiNoUse();
    }
    BtlAiPick pick = Picked(BTL_TARGET_ALL_ENEMIES);
    TakeLiving(plan, raw, kAll, &pick);
    return pick;
}

BtlAiPick BtlAiRuleRow(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]) {
    if (CountLiving(plan, kAll) == 0) return BtlAiNoUse();
    const int32_t f = FreshInRow(plan, 0), k = FreshInRow(plan, 1);
    int32_t row = -1;
    // The front row wins ties on fresh enemies: f = 2 and k = 3 picks the back row, while f = 3
    // and k = 3 picks the front row.
    if (f >= 2 && f >= k) {
        row = 0;
    } else if (k >= 2) {
        row = 1;
    } else {
        const int32_t frontSum = GroupSum(plan, raw, kRows[0], 2), backSum = GroupSum(plan, raw, kRows[1], 2);
        if (frontSum == 0 && backSum == 0) return BtlAiNoUse();
        // Equal sums fall to the front row.
        row = backSum > frontSum ? 1 : 0;
    }
    BtlAiPick pick = Picked(row == 0 ? BTL_TARGET_FRONT_ROW : BTL_TARGET_BACK_ROW);
    TakeLiving(plan, raw, kRows[row], &pick);
    return pick;
}

BtlAiPick BtlAiRuleColumn(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]) {
    if (CountLiving(plan, kAll) == 0) return BtlAiNoUse();
    int32_t column = -1;
    for (int32_t c = 0; c < kRowSlots && column < 0; ++c)
        if (plan.Targeted[c] == 0 && plan.Targeted[c + kRowSlots] == 0) column = c;
    if (column < 0) {
        int32_t sums[kRowSlots];
        for (int32_t c = 0; c < kRowSlots; ++c) sums[c] = GroupSum(plan, raw, kColumns[c], 2);
        if (sums[0] == 0 && sums[1] == 0 && sums[2] == 0) return BtlAiNoUse();
        // The largest sum wins, and ties prefer column 0, then 1 over 2: sums {5, 9, 9} give
        // column 1.
        column = sums[0] >= sums[1] && sums[0] >= sums[2] ? 0 : sums[2] > sums[1] ? 2 : 1;
    }
    BtlAiPick pick = Picked(BTL_TARGET_COLUMN_0 + column);
    TakeLiving(plan, raw, kColumns[column], &pick);
    return pick;
}

// ---- Spell choice ------------------------------------------------------------------------------

BtlAiPick BtlAiBestSpell(int32_t position, const BtlAutoPlan& plan) {
    // Picked leaves Score at 0, so any spell scoring 0 or more replaces this empty start, and
    // no-use spells never do.
    BtlAiPick best = Picked(-1);
    const int32_t slot = position >= 0 && position < kBtlFormationPositions ? GetOrderSlot(position) : -1;
    if (!BtlMemberPresent(slot)) return best;
    const int32_t c = GetPartyMember(slot);
    if (!CanAct(c)) return best;
    // The charge user reads list 1; every other character reads list 0.
    for (const int32_t s : BtlAiSpellList[c == kChargeUser ? 1 : 0]) {
        if (!IsSpellKnown(c, s) || GetCharMp(c) < GetSpellMpCost(s)) continue;
        int32_t raw[kBtlEnemySlots] = {};
        const int32_t power = EstimateSpellPower(c, s);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            // Enemies marked -1 keep raw 0; each other enemy gets the spell's power, adjusted in
            // place by the element estimate.
            if (plan.Targeted[e] == -1) continue;
            raw[e] = power;
            BtlSpellElementRateEstimate(c, s, e, &raw[e]);
        }
        BtlAiPick cand;
        switch (GetSpellTargetKind(c, s)) {
            case kOneEnemy: cand = BtlAiRuleOneEnemy(plan, raw, {&BtlAutoSpellOrder[position], false, false}); break;
            case kAllEnemies: cand = BtlAiRuleAllEnemies(plan, raw, IsSpellKnown(c, kColumnSpell) != 0); break;
            case kOneRow: cand = BtlAiRuleRow(plan, raw); break;
            case kOneColumn: cand = BtlAiRuleColumn(plan, raw); break;
            default: cand = BtlAiNoUse(); break;
        }
        // The id is set after the rule runs, so even a no-use candidate carries its spell.
        cand.Id = s;
        // On equal scores the cheaper spell wins, and of equal-cost spells the earlier one in the
        // list stays.
        const bool better = cand.Score > best.Score ||
                            (cand.Score == best.Score && (best.Id < 0 || GetSpellMpCost(s) < GetSpellMpCost(best.Id)));
        if (better) best = cand;
    }
    return best;
}
