// The party AI's technique choice: each character tries a short list of its
// own attacking techniques, each scored by a rule of its own (where it aims,
// how its amount per enemy is estimated and grows with its level, which
// enemies it cannot touch), kept here as one table.
#include <algorithm>

#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/party_ai.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_status.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

constexpr int kLevels = 4;
using LevelValues = int32_t[kLevels];

// Where a technique aims.
enum class Aim : uint8_t {
    ByKind,          // the generic rule of its target kind
    KindByLevel,     // the generic rule of the kind its level names
    SplitColumn,     // the column rule, front and back enemies at their own percentages
    Blend,           // one enemy within reach, the plain and the defence-ignoring blow blended
    LostHp,          // one enemy within reach, the member's lost HP added
    ExactlyThree,    // all enemies, only when exactly three live in both rows
    FrontOfColumns,  // the front-most living enemy of each column (code 13)
    None,
};
// How its amount per enemy comes about: a physical blow at a percentage, or
// a fixed amount (plus proficiency x a factor / 100).
enum class Source : uint8_t { Physical, Fixed };
// Which monsters it may touch by one of the two effect-immunity columns.
enum class Marked : uint8_t { Any, Excluded, Only };

// Monster columns of the two effect immunities.
constexpr int32_t kImmunityA = 24, kImmunityB = 25;

struct TechniqueRule {
    int32_t id;  // character x 10 + index
    Aim aim;
    Source source;
    LevelValues value;      // percent, base amount, or the blend's or lost HP's percentage
    LevelValues perProf;    // a fixed amount's proficiency factor
    LevelValues second;     // the back row's percentage (SplitColumn), or the kind by level
    int32_t markColumn;     // kImmunityA / kImmunityB with `marked`
    Marked marked;
    int32_t doubledBy;      // a party status that doubles the amount while it lasts, -1 none
};

// clang-format off
//  id  aim                  source            value                   perProf          second            mark        marked           doubled
constexpr TechniqueRule kRules[] = {
    {0,   Aim::SplitColumn,    Source::Physical, {70, 80, 90, 100},     {},              {45, 65, 80, 95}, 0,          Marked::Any,      -1},
    {1,   Aim::ByKind,         Source::Physical, {50, 60, 70, 80},      {},              {},               0,          Marked::Any,      -1},
    // 23, 31, 39, 48 x 55 / 8.
    {2,   Aim::ByKind,         Source::Physical, {158, 213, 268, 330},  {},              {},               0,          Marked::Any,      -1},
    {3,   Aim::Blend,          Source::Physical, {40, 70, 90, 100},     {},              {},               0,          Marked::Any,      -1},
    {10,  Aim::ByKind,         Source::Fixed,    {30, 60, 100, 175},    {8, 15, 25, 25}, {},               kImmunityB, Marked::Excluded, -1},
    {24,  Aim::ByKind,         Source::Fixed,    {40, 80, 120, 200},    {10, 15, 30, 30}, {},              0,          Marked::Any,      -1},
    {25,  Aim::LostHp,         Source::Physical, {50, 100, 150, 200},   {},              {},               0,          Marked::Any,      -1},
    {30,  Aim::KindByLevel,    Source::Fixed,    {99999, 99999, 99999, 99999}, {},       {35, 37, 37, 36}, kImmunityB, Marked::Only,     -1},
    {40,  Aim::ByKind,         Source::Physical, {120, 180, 240, 300},  {},              {},               0,          Marked::Any,      -1},
    {41,  Aim::ByKind,         Source::Physical, {70, 80, 90, 100},     {},              {},               0,          Marked::Any,      -1},
    {42,  Aim::ExactlyThree,   Source::Physical, {70, 80, 90, 100},     {},              {},               0,          Marked::Any,      -1},
    {43,  Aim::FrontOfColumns, Source::Physical, {70, 80, 90, 100},     {},              {},               0,          Marked::Any,      -1},
    {50,  Aim::ByKind,         Source::Physical, {120, 180, 240, 340},  {},              {},               0,          Marked::Any,      -1},
    {60,  Aim::ByKind,         Source::Physical, {60, 60, 60, 60},      {},              {},               0,          Marked::Any,      -1},
    {61,  Aim::ByKind,         Source::Physical, {50, 50, 50, 50},      {},              {},               0,          Marked::Any,      -1},
    {70,  Aim::ByKind,         Source::Physical, {50, 50, 50, 50},      {},              {},               0,          Marked::Any,      -1},
    {80,  Aim::ByKind,         Source::Physical, {160, 200, 240, 340},  {},              {},               0,          Marked::Any,      -1},
    {81,  Aim::ByKind,         Source::Physical, {110, 165, 220, 275},  {},              {},               0,          Marked::Any,      -1},
    {82,  Aim::ByKind,         Source::Fixed,    {80, 100, 130, 200},   {5, 10, 15, 30}, {},               0,          Marked::Any,      -1},
    {90,  Aim::ByKind,         Source::Physical, {300, 300, 300, 300},  {},              {},               0,          Marked::Any,      -1},
    {91,  Aim::ByKind,         Source::Fixed,    {370, 370, 370, 370},  {},              {},               0,          Marked::Any,      BtlStatus::Transcend},
    // Strengthening techniques, tried but never of use here.
    {100, Aim::None,           Source::Fixed,    {},                    {},              {},               0,          Marked::Any,      -1},
    {101, Aim::None,           Source::Fixed,    {},                    {},              {},               0,          Marked::Any,      -1},
    {110, Aim::ByKind,         Source::Fixed,    {32, 32, 32, 32},      {},              {},               0,          Marked::Any,      -1},
    {111, Aim::ByKind,         Source::Fixed,    {99999, 99999, 99999, 99999}, {},       {},               kImmunityA, Marked::Excluded, -1},
};
// clang-format on

// Generic target kinds of techniques.
constexpr int32_t kWithinReach = 33, kRangedA = 34, kRangedB = 35, kAllEnemies = 36, kOneRow = 37, kOneColumn = 38;

const TechniqueRule* RuleOf(int32_t id) {
    for (const TechniqueRule& r : kRules)
        if (r.id == id) return &r;
    return nullptr;
}

// The enemies the technique may not touch are taken out of the copy it is
// scored against.
BtlAutoPlan WithoutUntouchable(const BtlAutoPlan& plan, const TechniqueRule& rule) {
    BtlAutoPlan seen = plan;
    if (rule.marked == Marked::Any) return seen;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        const bool marked = BtlMonsterValue(BtlEnemy(e)->MonsterId, rule.markColumn) != 0;
        if (marked == (rule.marked == Marked::Excluded)) {
            seen.Targeted[e] = -1;
            seen.HpLeft[e] = kBtlPlanEmptyHp;
        }
    }
    return seen;
}

struct Scoring {
    int32_t c, t, position;
    int32_t level;  // 1-4
    int32_t proficiency;
    int32_t slot;   // the member's party slot
};

int32_t Amount(const Scoring& s, const TechniqueRule& r, int32_t e) {
    const int32_t i = s.level - 1;
    int32_t a = 0;
    switch (r.aim) {
        case Aim::SplitColumn:
            a = BtlTechPhysDamageEstimate(s.c, e, 0, e < kBtlFrontRow ? r.value[i] : r.second[i]);
            break;
        case Aim::Blend: {
            const int32_t plain = BtlTechPhysDamageEstimate(s.c, e, 0, 100);
            const int32_t ignoring = BtlTechPhysDamageEstimate(s.c, e, 1, 100);
            a = static_cast<int32_t>((static_cast<int64_t>(plain) * (100 - r.value[i]) +
                                      static_cast<int64_t>(ignoring) * r.value[i]) / 100);
            break;
        }
        case Aim::LostHp:
            a = BtlTechPhysDamageEstimate(s.c, e, 0, 100) +
                BtlPercent(GetCharMaxHp(s.c) - GetCharHp(s.c), r.value[i]);
            break;
        default:
            a = r.source == Source::Physical ? BtlTechPhysDamageEstimate(s.c, e, 0, r.value[i])
                                             : r.value[i] + s.proficiency * r.perProf[i] / 100;
            break;
    }
    if (r.doubledBy >= 0 && BtlPartyStatusRead(s.slot, r.doubledBy).On) a *= 2;
    BtlTechElementRateEstimate(s.c, s.t, e, &a);
    return a;
}

BtlAiPick ByKind(int32_t kind, const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], int32_t position) {
    switch (kind) {
        case kWithinReach: return BtlAiRuleOneEnemy(plan, raw, {&BtlAutoAttackOrder[position], true, false});
        case kRangedA:
        case kRangedB: return BtlAiRuleOneEnemy(plan, raw, {&BtlAutoSpellOrder[position], false, false});
        case kAllEnemies: return BtlAiRuleAllEnemies(plan, raw, false);
        case kOneRow: return BtlAiRuleRow(plan, raw);
        case kOneColumn: return BtlAiRuleColumn(plan, raw);
        default: return BtlAiNoUse();
    }
}

bool Living(const BtlAutoPlan& plan, int32_t e) { return plan.HpLeft[e] > 0; }

// Takes the living slots `reached` into the pick with their capped amounts.
BtlAiPick Reaching(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], const bool (&reached)[kBtlEnemySlots],
                   int32_t target) {
    BtlAiPick pick = BtlAiNoUse();
    pick.Score = 0;
    pick.Target = target;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!reached[e]) continue;
        pick.Amounts[e] = std::min(raw[e], plan.HpLeft[e]);
        pick.Score += pick.Amounts[e];
    }
    return pick;
}

// Exactly three living enemies with both rows holding one: all three.
BtlAiPick ExactlyThree(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]) {
    bool reached[kBtlEnemySlots] = {};
    int32_t n = 0, front = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        reached[e] = Living(plan, e);
        n += reached[e];
        front += reached[e] && e < kBtlFrontRow;
    }
    if (n != 3 || front == 0 || front == n) return BtlAiNoUse();
    return Reaching(plan, raw, reached, BTL_TARGET_ALL_ENEMIES);
}

// At least three living enemies and one in every column: the front-most
// living enemy of each column.
BtlAiPick FrontOfColumns(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]) {
    bool reached[kBtlEnemySlots] = {};
    int32_t n = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) n += Living(plan, e);
    if (n < 3) return BtlAiNoUse();
    for (int32_t c = 0; c < kBtlFrontRow; ++c) {
        const int32_t back = c + kBtlFrontRow;
        if (Living(plan, c)) {
            reached[c] = true;
        } else if (Living(plan, back)) {
            reached[back] = true;
        } else {
            return BtlAiNoUse();
        }
    }
    return Reaching(plan, raw, reached, BTL_TARGET_SPECIAL);
}

}  // namespace

BtlAiPick BtlAiScoreTechnique(int32_t c, int32_t t, int32_t position, const BtlAutoPlan& plan) {
    const TechniqueRule* rule = RuleOf(c * 10 + t);
    const int32_t slot = position >= 0 && position < kBtlFormationPositions ? GetOrderSlot(position) : -1;
    if (!rule || rule->aim == Aim::None || t < 0 || t >= 10 || !BtlMemberPresent(slot)) return BtlAiNoUse();
    const int32_t value = GetCharTechLevel(c, t);
    const Scoring s{c, t, position, std::clamp(SpellValueLevel(value), 1, kLevels), SpellValueProficiency(value), slot};
    const BtlAutoPlan seen = WithoutUntouchable(plan, *rule);
    int32_t raw[kBtlEnemySlots] = {};
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (seen.Targeted[e] != -1) raw[e] = Amount(s, *rule, e);
    BtlAiPick pick;
    switch (rule->aim) {
        case Aim::ByKind: pick = ByKind(GetTechTargetKind(c, t), seen, raw, position); break;
        case Aim::KindByLevel: pick = ByKind(rule->second[s.level - 1], seen, raw, position); break;
        case Aim::SplitColumn: pick = BtlAiRuleColumn(seen, raw); break;
        case Aim::Blend: pick = BtlAiRuleOneEnemy(seen, raw, {&BtlAutoAttackOrder[position], true, true}); break;
        case Aim::LostHp: pick = BtlAiRuleOneEnemy(seen, raw, {&BtlAutoAttackOrder[position], true, false}); break;
        case Aim::ExactlyThree: pick = ExactlyThree(seen, raw); break;
        case Aim::FrontOfColumns: pick = FrontOfColumns(seen, raw); break;
        case Aim::None: pick = BtlAiNoUse(); break;
    }
    pick.Id = t;
    return pick;
}

BtlAiPick BtlAiBestTechnique(int32_t position, const BtlAutoPlan& plan) {
    BtlAiPick best = BtlAiNoUse();
    best.Score = 0;
    const int32_t slot = position >= 0 && position < kBtlFormationPositions ? GetOrderSlot(position) : -1;
    if (!BtlMemberPresent(slot)) return best;
    const int32_t c = GetPartyMember(slot);
    if (c < 0 || c >= kBtlAiTechniqueCharacters || !CanAct(c)) return best;
    for (const int32_t t : BtlAiTechniqueList[c]) {
        if (t < 0) break;
        if (!IsTechKnown(c, t) || GetTechSpCost(c, t) > GetCharSp(c)) continue;
        const BtlAiPick cand = BtlAiScoreTechnique(c, t, position, plan);
        if (cand.Score > best.Score ||
            (cand.Score == best.Score && best.Id >= 0 && GetTechSpCost(c, t) < GetTechSpCost(c, best.Id)))
            best = cand;
    }
    return best;
}
