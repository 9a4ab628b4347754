// The mixed strategies and the AI-controlled battle's driver: the attack
// against the spell and the technique (equal values go to the attack, an
// equal spell and technique to the technique unless the spell is cheaper),
// covered members, the plan lowered member after member by every target
// code, and the characters' healing rules with the party's HP percentages.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/battle_diag.h"
#include "battle/rules/rules_status.h"
#include "data/spell_table.h"
#include "battle/rules/party_ai_kit.h"

namespace {

using aikit::PartyAiTest;

class DriversTest : public PartyAiTest {
public:
    struct Entered {
        int32_t kind, id, target;
        bool operator==(const Entered&) const = default;
    };

protected:
    static Entered Of(int32_t k) {
        const BtlBattlerRecord& b = Battler(k);
        switch (b.ActKind) {
            case BtlAct::Attack: return {b.ActKind, 0, b.ActTarget};
            case BtlAct::Spell: return {b.ActKind, b.SpellId, b.SpellTarget};
            case BtlAct::Technique: return {b.ActKind, b.TechId, b.TechTarget};
            default: return {b.ActKind, 0, 0};
        }
    }
    static Entered Attack(int32_t e) { return {BtlAct::Attack, 0, e}; }
    static Entered Spell(int32_t s, int32_t t) { return {BtlAct::Spell, s, t}; }
    static Entered Technique(int32_t n, int32_t t) { return {BtlAct::Technique, n, t}; }
    // The enemies' defence 8 and the first member's attack 80, the enemy
    // slots refilled with `hp` each.
    static void Toughened(int32_t hp) {
        SetMonster(aikit::kMonster, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100).Col(BtlMon::Defence, 8));
        Enemies({hp});
        SetAttack(0, 80);
    }
    static constexpr Entered kGuard = {BtlAct::Guard, 0, 0};
    static constexpr Entered kNone = {BtlAct::None, 0, 0};
};

void PrintTo(const DriversTest::Entered& e, std::ostream* os) {
    *os << "kind " << e.kind << " id " << e.id << " target " << e.target;
}

TEST_F(DriversTest, TheStrategiesWeighTheAttackAgainstTheSpellAndTheTechnique) {
    enum Driver { AttackOrSpell, AttackOrTechnique, Any };
    struct Case {
        const char* name;
        Driver driver;
        std::vector<int32_t> positions;  // of party slots 0 and 1 (characters 0 and 2), -1 absent
        std::vector<int32_t> enemies;
        std::function<void()> setup;
        Entered first, second;
    } cases[] = {
        {"a spell equal to the attack loses", AttackOrSpell, {0, -1}, {100}, [] { Knows(0, 0); }, Attack(0), kNone},
        {"one point more wins", AttackOrSpell, {0, -1}, {100}, [] { Knows(0, 0, 1, 13); }, Spell(0, 0), kNone},
        {"the technique is not weighed there", AttackOrSpell, {0, -1}, {1000}, [] { KnowsTech(0, 2); }, Attack(0),
         kNone},
        {"a technique above the attack", AttackOrTechnique, {0, -1}, {1000}, [] { KnowsTech(0, 2); },
         Technique(2, 0), kNone},
        {"the spell is not weighed there", AttackOrTechnique, {0, -1}, {100}, [] { Knows(0, 0, 1, 13); }, Attack(0),
         kNone},
        {"a covered member that finishes nothing guards", AttackOrSpell, {0, 3}, {100}, [] {}, Attack(0), kGuard},
        {"a covered member casts however little its spell does", AttackOrSpell, {0, 3}, {100},
         [] { Knows(2, 3); SetElement(2, kElementIce, 0); }, Attack(0), Spell(3, 0)},
        {"after a row spell on the front row the next member strikes the back", AttackOrSpell, {0, 1},
         {100, 100, -1, 100, 100}, [] { Knows(0, 1); }, Spell(1, 7), Attack(4)},
        // Attack 80 against defence 8: the attack 58, the blow ignoring the
        // defence 60, capped at the enemy's 60 HP.
        {"equal spell and technique above the attack: the technique", Any, {0, -1}, {60},
         [] {
             Toughened(60);
             Knows(0, 12);  // 40, at element value 20 60; 5 MP
             SetElement(0, kElementLight, 20);
             KnowsTech(0, 3, 4);  // 5 SP
         },
         Technique(3, 0), kNone},
        {"equal spell and technique: the cheaper spell", Any, {0, -1}, {60},
         [] {
             Toughened(60);
             Knows(0, 0, 2);  // 60; 3 MP
             KnowsTech(0, 3, 4);
         },
         Spell(0, 0), kNone},
        {"neither: the attack", Any, {0, -1}, {100}, [] {}, Attack(0), kNone},
        {"no enemy left: a guard", Any, {0, -1}, {-1}, [] {}, kGuard, kNone},
        {"a sleeper gets nothing", Any, {0, 1}, {100}, [] { SetCharStatus(0, COND_SLEEP); }, kNone, Attack(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        std::vector<int32_t> chars = {c.positions[0] < 0 ? -1 : 0, c.positions[1] < 0 ? -1 : 2, -1, -1};
        Party(chars, {c.positions[0], c.positions[1], -1, -1});
        Enemies(c.enemies);
        c.setup();
        switch (c.driver) {
            case AttackOrSpell: BtlAutoAttackOrSpell(); break;
            case AttackOrTechnique: BtlAutoAttackOrTechnique(); break;
            case Any: BtlAutoAny(); break;
        }
        EXPECT_EQ(Of(0), c.first);
        EXPECT_EQ(Of(1), c.second);
        EXPECT_EQ(BtlGlobals().AutoOn, 0);
        EXPECT_EQ(BtlGlobals().AutoAvailable, 0);
    }
}

TEST_F(DriversTest, TheyLowerThePlanByEachTargetCode) {
    const std::vector<int32_t> targeted = {0, 0, -1, 0, 0, 0};
    const std::vector<int32_t> hpLeft = {40, 100, kBtlPlanEmptyHp, 100, 100, 100};
    struct Case {
        int32_t target, score;
        std::vector<int32_t> amounts;
        std::vector<int32_t> targetedAfter, hpAfter;
    } cases[] = {
        {4, 25, {0, 0, 0, 0, 9, 0}, {0, 0, -1, 0, 1, 0}, {40, 100, kBtlPlanEmptyHp, 100, 75, 100}},
        {6, 75, {10, 20, 0, 30, 15, 0}, {1, 1, -1, 1, 1, 1}, {30, 80, kBtlPlanEmptyHp, 70, 85, 100}},
        {7, 30, {10, 20, 0, 0, 0, 0}, {1, 1, -1, 0, 0, 0}, {30, 80, kBtlPlanEmptyHp, 100, 100, 100}},
        {8, 30, {0, 0, 0, 10, 20, 0}, {0, 0, -1, 1, 1, 1}, {40, 100, kBtlPlanEmptyHp, 90, 80, 100}},
        {12, 30, {0, 0, 0, 0, 0, 30}, {0, 0, -1, 0, 0, 1}, {40, 100, kBtlPlanEmptyHp, 100, 100, 70}},
        // 13: slot 3 counts once slot 0 is down by this pass, slot 5 behind
        // the empty slot 2 at once, slot 4 not.
        {13, 100, {50, 20, 0, 0, 0, 30}, {1, 1, -1, 1, 0, 1}, {-10, 80, kBtlPlanEmptyHp, 100, 100, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        BtlAutoPlan plan = Plan(targeted, hpLeft);
        BtlAiPick pick{};
        pick.Target = c.target;
        pick.Score = c.score;
        for (int e = 0; e < kBtlEnemySlots; ++e) pick.Amounts[e] = c.amounts[e];
        BtlAutoPlanMagic(plan, pick);
        EXPECT_EQ(std::vector<int32_t>(plan.Targeted, plan.Targeted + 6), c.targetedAfter);
        EXPECT_EQ(std::vector<int32_t>(plan.HpLeft, plan.HpLeft + 6), c.hpAfter);
    }
}

TEST_F(DriversTest, TheHealingRulesFollowEachCharactersSteps) {
    struct Case {
        const char* name;
        int32_t c;
        std::vector<int32_t> otherHp;  // HP of the other three members (100 max); -1 knocked out
        std::function<void()> setup;   // the member stands in party slot 0
        int32_t entered;
        Entered command;
    } cases[] = {
        {"character 3: its own technique before the party's spell", 3, {40, 45, 100},
         [] { KnowsTech(3, 4); Knows(3, 19); Knows(3, 18); }, 1, Technique(4, 0)},
        {"character 3 with status 13 on: the spell on the party", 3, {40, 45, 100},
         [] { KnowsTech(3, 4); Knows(3, 19); Knows(3, 18); SetStatus(0, 13, 0); }, 1, Spell(19, 9)},
        {"character 3 without MP for it: the spell on the lowest", 3, {45, 40, 100},
         [] { Knows(3, 19); Knows(3, 18); Gauges(3, 100, 100, 11, 99); }, 1, Spell(18, 2)},
        {"a knocked-out member counts as whole", 3, {-1, 40, 100}, [] { Knows(3, 18); }, 1, Spell(18, 2)},
        {"nobody low", 3, {-1, 60, 100}, [] { Knows(3, 18); Knows(3, 19); }, 0, kNone},
        {"character 9: two low, the spell on the party replaces its technique", 9, {40, 45, 100},
         [] { KnowsTech(9, 2); Knows(9, 19); }, 1, Spell(19, 9)},
        {"character 9: nobody low, its technique", 9, {60, 100, 100}, [] { KnowsTech(9, 2); Knows(9, 19); }, 1,
         Technique(2, 0)},
        {"character 9 under status 8: one low, the spell on it", 9, {100, 30, 100},
         [] { KnowsTech(9, 2); Knows(9, 18); SetStatus(0, BtlStatus::Transcend, 0); }, 1, Spell(18, 2)},
        {"character 0 at 31 %", 0, {100, 100, 100}, [] { KnowsTech(0, 5); Gauges(0, 31, 100, 99, 99); }, 0, kNone},
        {"character 0 at 30 %", 0, {100, 100, 100}, [] { KnowsTech(0, 5); Gauges(0, 30, 100, 99, 99); }, 1,
         Technique(5, 0)},
        {"character 0 whole: its second step", 0, {100, 100, 100}, [] { KnowsTech(0, 5); KnowsTech(0, 8); }, 1,
         Technique(8, 0)},
        {"character 0 with status 10 on", 0, {100, 100, 100},
         [] { KnowsTech(0, 8); SetStatus(0, BtlStatus::Evasion, 0); }, 0, kNone},
        {"character 2", 2, {100, 100, 100}, [] { KnowsTech(2, 6); }, 1, Technique(6, 0)},
        {"character 2 short of SP", 2, {100, 100, 100}, [] { KnowsTech(2, 6); Gauges(2, 100, 100, 99, 5); }, 0,
         kNone},
        {"character 4", 4, {100, 100, 100}, [] { KnowsTech(4, 7); }, 1, Technique(7, 0)},
        {"character 5: on the party", 5, {100, 100, 100}, [] { KnowsTech(5, 6); }, 1, Technique(6, 9)},
        {"character 1 has no rule", 1, {10, 10, 10}, [] { Knows(1, 19); }, 0, kNone},
    };
    const int32_t others[] = {6, 7, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        Party({c.c, others[0], others[1], others[2]}, {0, 1, 2, 3});
        for (int i = 0; i < 3; ++i) {
            const int32_t hp = c.otherHp[static_cast<size_t>(i)];
            Gauges(others[i], hp < 0 ? 0 : hp, 100, 99, 99);
            if (hp < 0) SetCharStatus(others[i], COND_KNOCKED_OUT);
        }
        c.setup();
        EXPECT_EQ(BtlAiHealRules(0), c.entered);
        EXPECT_EQ(Of(0), c.command);
    }
    // Percentages: 100 for an empty slot, a knocked-out member or a maximum of 0.
    Again();
    Party({0, 2, 5, -1}, {0, 1, 2, -1});
    Gauges(0, 33, 99, 0, 0);
    Gauges(2, 50, 0, 0, 0);
    Gauges(5, 0, 100, 0, 0);
    SetCharStatus(5, COND_KNOCKED_OUT);
    EXPECT_EQ(BtlAiHpPercent(0), 33);
    EXPECT_EQ(BtlAiHpPercent(1), 100);
    EXPECT_EQ(BtlAiHpPercent(2), 100);
    EXPECT_EQ(BtlAiHpPercent(3), 100);
    // Nobody at the position, or a position out of range (reported).
    EXPECT_EQ(BtlAiHealRules(4), 0);
    const int32_t faults = BtlFaultCount();
    EXPECT_EQ(BtlAiHealRules(6), 0);
    EXPECT_EQ(BtlAiHealRules(-1), 0);
    EXPECT_EQ(BtlFaultCount(), faults + 2);
}

// A member the healing rules command leaves the plan as it was: the next
// member's spell still counts the enemy as untouched.
TEST_F(DriversTest, TheFullDriverHealsFirstAndPlansAsIfTheHealerDidNothing) {
    Party({3, 2, -1, -1}, {0, 1, -1, -1});
    Enemies({100});
    SetAttack(3, 120);  // 90: its attack would leave 10
    Knows(2, 0, 1, 13);  // 31 on a fresh enemy, above the attack's 30
    KnowsTech(3, 4);
    BtlAutoFull();
    EXPECT_EQ(Of(0), Technique(4, 0));
    EXPECT_EQ(Of(1), Spell(0, 0));
    // Without its rule the first member attacks, and the spell capped at the
    // 10 left loses to the attack.
    BtlResetRound();
    SetStatus(0, 13, 0);
    BtlAutoFull();
    EXPECT_EQ(Of(0), Attack(0));
    EXPECT_EQ(Of(1), Attack(0));
    // A member who cannot move is skipped, rules and all.
    BtlResetRound();
    SetCharStatus(3, COND_PARALYSIS);
    BtlAutoFull();
    EXPECT_EQ(Of(0), kNone);
}

}  // namespace
