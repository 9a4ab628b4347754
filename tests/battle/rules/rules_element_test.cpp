// Element rules: the rate tables, the party's spells, techniques and
// multi-element blows on enemies with their estimates, the healing rate, and
// the enemies' blows, spells, skills and heals on the party.
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"
#include "data/spell_table.h"
#include "data/technique_table.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

// The first spell of an element.
int32_t SpellOf(int32_t element) {
    // Scans the spell table in order and returns the first match. If there is none it records a
    // failure and returns spell 0, so the caller's checks still run.
    for (int32_t s = 0; s < kSpellCount; ++s)
        if (SpellTable[s].element == element) return s;
    ADD_FAILURE() << "no spell of element " << element;
    return 0;
}

// Fixture for the element rules. Setup restarts the battle and gives member 0 and monster 0 one
// element value each, so every case starts from those two numbers alone.
class ElementTest : public BattleTest {
protected:
    // Afresh: character 0 in party slot 0 with value `member` in `element`;
    // monster 0 in enemy slot 0 with value `enemy` in it.
    void Setup(int32_t element, int32_t member, int32_t enemy) {
        Restart();
        SetElement(0, element, member);
        SetMonster(0, MonsterRow().Element(element, enemy));
        SetEnemies({0});
    }
};

// The diff table holds 5 per step and the rate table 10 per step.
TEST_F(ElementTest, TablesAndLookups) {
    for (int i = 0; i < kBtlElementDiffRates; ++i) EXPECT_EQ(BtlElementDiffRateTable[i], 5 * i);
    for (int i = 0; i < kBtlElementRates; ++i) EXPECT_EQ(BtlElementRateTable[i], 10 * i);
    SetElement(2, 4, 13);
    EXPECT_EQ(BtlResistOf(2, 4), 13);
    EXPECT_EQ(BtlElementOfSpell(SpellOf(kElementDark)), kElementDark);
    EXPECT_EQ(BtlElementOfTech(0, 0), TechniqueTable[0].element);
    // Character 3's technique 9 reads row 39, so the row is the character times 10 plus the
    // technique.
    EXPECT_EQ(BtlElementOfTech(3, 9), TechniqueTable[39].element);
    // Character 13, technique 10 and character -1 are each rejected with BadArgument and no
    // element.
    for (auto [c, t] : {std::pair{13, 0}, std::pair{0, 10}, std::pair{-1, 0}}) {
        BtlFaultsReset();
        EXPECT_EQ(BtlElementOfTech(c, t), kElementNone);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
    EXPECT_EQ(BtlElementOfSpell(44), kElementNone);
}

// The cases fit 5 x (member - enemy + 20) % of the amount, with a floor of 0 and then at least 1.
// For example, 10 against 7 gives 5 x 23 = 115.
TEST_F(ElementTest, PartyOnEnemy) {
    struct Case {
        const char* what;
        int32_t element, member, enemy;
        void (*setup)(ElementTest&);
        int32_t expected;  // of 100
    };
    const Case cases[] = {
        {"10 against 10", kElementIce, 10, 10, [](ElementTest&) {}, 100},
        {"20 against 0", kElementIce, 20, 0, [](ElementTest&) {}, 200},
        {"0 against 20: 0, then the minimum", kElementIce, 0, 20, [](ElementTest&) {}, 1},
        {"enemy status 6 level 3 counts 0", kElementIce, 10, 20,
         [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 3); }, 150},
        {"enemy status 6 level 1: 7 becomes 1", kElementIce, 10, 7,
         [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 1); }, 145},
        {"enemy status 6 level 9 counts nothing", kElementIce, 10, 7,
         [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 9); }, 115},
        {"enemy curse halves its value", kElementIce, 10, 7,
         [](ElementTest& t) { t.Enemy(0).Conditions[COND_CURSE] = 1; }, 135},
        {"member status 8 counts 20", kElementIce, 3, 10, [](ElementTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 150},
        {"member curse halves its value", kElementIce, 15, 10, [](ElementTest&) { SetCharStatus(0, COND_CURSE); }, 85},
        {"fire on a burnt enemy doubles after the rate", kElementFire, 20, 0,
         [](ElementTest& t) { t.Enemy(0).Conditions[COND_BURN] = 1; }, 400},
        {"the minimum comes before the doubling", kElementFire, 0, 20,
         [](ElementTest& t) { t.Enemy(0).Conditions[COND_BURN] = 1; }, 2},
        {"ice on a burnt enemy does not double", kElementIce, 10, 10,
         [](ElementTest& t) { t.Enemy(0).Conditions[COND_BURN] = 1; }, 100},
    };
    for (const Case& c : cases) {
        Setup(c.element, c.member, c.enemy);
        c.setup(*this);
        int32_t amount = 100;
        BtlSpellElementRate(0, SpellOf(c.element), 0, &amount);
        EXPECT_EQ(amount, c.expected) << c.what;
    }
    // Techniques take their own element (character 0's technique 0).
    const int32_t el = TechniqueTable[0].element;
    Setup(el, 20, 0);
    int32_t amount = 100;
    BtlTechElementRate(0, 0, 0, &amount);
    EXPECT_EQ(amount, 200);
    // Elements above 5 leave the amount unchanged.
    Setup(kElementFire, 0, 20);
    amount = 100;
    BtlSpellElementRate(0, SpellOf(kElementVoid), 0, &amount);
    BtlSpellElementRate(0, SpellOf(kElementNone), 0, &amount);
    EXPECT_EQ(amount, 100);
}

// The estimate uses L in place of the enemy's value. Status 6 at levels 0, 2 and 3 gives 5, 2 and
// 0, and the curse halves L (5 then 2/2 → 2 with level 0). The amount is 100 + 5 x (10 - L).
TEST_F(ElementTest, EstimatesUseTheEnemysElementLevel) {
    struct Case {
        const char* what;
        void (*setup)(ElementTest&);
        int32_t level, expected;
    };
    const Case cases[] = {
        {"L 10", [](ElementTest&) {}, 10, 100},
        {"status 6 level 0", [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 0); }, 5, 125},
        {"status 6 level 2", [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 2); }, 2, 140},
        {"status 6 level 3", [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 3); }, 0, 150},
        {"cursed", [](ElementTest& t) { t.Enemy(0).Conditions[COND_CURSE] = 1; }, 5, 125},
        {"status 6 level 0, cursed",
         [](ElementTest& t) {
             t.SetEnemyStatus(0, BtlStatus::ElementDown, 0);
             t.Enemy(0).Conditions[COND_CURSE] = 1;
         },
         2, 140},
    };
    for (const Case& c : cases) {
        Setup(kElementThunder, 10, 40);  // the enemy's own value is not read
        c.setup(*this);
        EXPECT_EQ(BtlEnemyElementLevel(0), c.level) << c.what;
        int32_t amount = 100;
        BtlSpellElementRateEstimate(0, SpellOf(kElementThunder), 0, &amount);
        EXPECT_EQ(amount, c.expected) << c.what;
    }
    // Member 10 against L 10 gives 100 for the technique estimate as well.
    Setup(TechniqueTable[0].element, 10, 40);
    int32_t amount = 100;
    BtlTechElementRateEstimate(0, 0, 0, &amount);
    EXPECT_EQ(amount, 100);
}

// The cases fit an index of member - enemy + 20, scaled by power 0 to 3 as x110 %, x125 %, x150 %
// and x200 %, with power 4 unscaled. The amount is 5 x index %. For power 1: 30 x 125 % = 37,
// giving 185.
TEST_F(ElementTest, MultiElementBlowByPower) {
    struct Case {
        const char* what;
        int32_t member, enemy, power;
        void (*setup)(ElementTest&);
        int32_t expected;
    };
    const Case cases[] = {
        {"a - d = 10, power 3: index 60", 15, 5, 3, [](ElementTest&) {}, 300},
        {"power 0: 30 x 110 % = 33", 15, 5, 0, [](ElementTest&) {}, 165},
        {"power 1", 15, 5, 1, [](ElementTest&) {}, 185},
        {"power 2", 15, 5, 2, [](ElementTest&) {}, 225},
        {"power 4: unscaled", 15, 5, 4, [](ElementTest&) {}, 150},
        {"status 8 does not apply", 15, 5, 3, [](ElementTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 300},
        {"the curse does: index 44, past the table", 15, 5, 3, [](ElementTest&) { SetCharStatus(0, COND_CURSE); }, 220},
        {"below 0: 0, then the minimum", 0, 40, 3, [](ElementTest&) {}, 1},
        {"fire on a burnt enemy", 15, 5, 3, [](ElementTest& t) { t.Enemy(0).Conditions[COND_BURN] = 1; }, 600},
    };
    for (const Case& c : cases) {
        Setup(kElementFire, c.member, c.enemy);
        c.setup(*this);
        int32_t amount = 100;
        BtlElementRatePower(0, kElementFire, 0, &amount, c.power);
        EXPECT_EQ(amount, c.expected) << c.what;
    }
}

// The caster's value, capped at 20, is counted 10 % a step. Status 8 counts as 20, and the curse
// halves 7 to 3, giving 30 %.
TEST_F(ElementTest, HealingByTheCastersValue) {
    struct Case {
        const char* what;
        int32_t value;
        void (*setup)(ElementTest&);
        int32_t expected;
    };
    const Case cases[] = {
        {"light 15", 15, [](ElementTest&) {}, 150},
        {"status 8", 3, [](ElementTest&) { SetStatus(0, BtlStatus::Transcend, 2); }, 200},
        {"cursed with 7", 7, [](ElementTest&) { SetCharStatus(0, COND_CURSE); }, 30},
        {"a value above 20 counts 20", 35, [](ElementTest&) {}, 200},
        {"0: the minimum", 0, [](ElementTest&) {}, 1},
    };
    for (const Case& c : cases) {
        Setup(kElementLight, c.value, 10);
        c.setup(*this);
        int32_t amount = 100;
        BtlSpellLevelRate(0, SpellOf(kElementLight), &amount);
        EXPECT_EQ(amount, c.expected) << c.what;
    }
    int32_t amount = 100;
    BtlSpellLevelRate(0, SpellOf(kElementNone), &amount);
    EXPECT_EQ(amount, 100);
}

// With the enemy's L at 10 the cases fit 100 + 5 x (L - member) before the guards. For example,
// the caster's status 6 lowers L to 5, giving 75 against 10.
TEST_F(ElementTest, EnemyOnMember) {
    enum Rule { Attack, Spell, Skill, SkillBarrier };
    struct Case {
        const char* what;
        Rule rule;
        int32_t element, member;
        void (*setup)(ElementTest&);
        int32_t amount, expected;
    };
    const Case cases[] = {
        {"L 10 against 10", Attack, kElementThunder, 10, [](ElementTest&) {}, 100, 100},
        {"against 0", Spell, kElementThunder, 0, [](ElementTest&) {}, 100, 150},
        {"status 8 counts 20", Skill, kElementThunder, 0, [](ElementTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 100, 50},
        {"the member's curse", Skill, kElementThunder, 10, [](ElementTest&) { SetCharStatus(0, COND_CURSE); }, 100, 125},
        {"a rate of 0 becomes 1", Attack, kElementThunder, 40, [](ElementTest&) {}, 100, 1},
        {"burnt member, status 16 level 2: doubled, then quartered", Attack, kElementFire, 10,
         [](ElementTest&) {
             SetCharStatus(0, COND_BURN);
             SetStatus(0, BtlStatus::FireGuard, 2);
         },
         100, 50},
        {"status 16 level 3: the normal attack does 0", Attack, kElementFire, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::FireGuard, 3); }, 100, 0},
        {"status 11 level 0 against ice", Attack, kElementIce, 10, [](ElementTest&) { SetStatus(0, BtlStatus::IceGuard, 0); }, 100, 50},
        {"status 11 level 3 against ice: a spell keeps 1", Spell, kElementIce, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::IceGuard, 3); }, 100, 1},
        {"status 11 does not guard fire", Attack, kElementFire, 10, [](ElementTest&) { SetStatus(0, BtlStatus::IceGuard, 0); }, 100, 100},
        {"a spell under status 12 level 3: 0, then 1", Spell, kElementThunder, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 3); }, 100, 1},
        {"a spell under status 12 level 1", Spell, kElementThunder, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 1); }, 100, 50},
        {"a skill without the barrier", Skill, kElementThunder, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 1); }, 100, 100},
        {"a skill with it", SkillBarrier, kElementThunder, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 0); }, 100, 75},
        {"the normal attack ignores the barrier", Attack, kElementThunder, 10,
         [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 3); }, 100, 100},
        {"the caster's status 6 lowers L", Spell, kElementThunder, 10,
         [](ElementTest& t) { t.SetEnemyStatus(0, BtlStatus::ElementDown, 0); }, 100, 75},
        {"element 7 leaves every step alone", Attack, kElementNone, 0,
         [](ElementTest&) {
             SetCharStatus(0, COND_BURN);
             SetStatus(0, BtlStatus::FireGuard, 3);
         },
         37, 37},
        {"element 6 too", SkillBarrier, kElementVoid, 0, [](ElementTest&) { SetStatus(0, BtlStatus::SpellBarrier, 3); }, 37, 37},
    };
    for (const Case& c : cases) {
        Restart();
        // Elements past dark have no member value to set.
        if (c.element <= kElementDark) SetElement(0, c.element, c.member);
        SetMonster(0, MonsterRow().AttackElement(c.element));
        SetEnemies({0});
        c.setup(*this);
        int32_t amount = c.amount;
        // Skill and SkillBarrier differ only in the last argument of BtlEnemyElementRateEx. Only
        // with 1 does status 12 lower a skill.
        switch (c.rule) {
            case Attack: BtlMonsterElementRate(0, 0, &amount); break;
            case Spell: BtlEnemySpellElementRate(0, SpellOf(c.element), 0, &amount); break;
            case Skill: BtlEnemyElementRateEx(0, c.element, 0, &amount, 0); break;
            case SkillBarrier: BtlEnemyElementRateEx(0, c.element, 0, &amount, 1); break;
        }
        EXPECT_EQ(amount, c.expected) << c.what;
    }
}

// Status 6 with 0 rounds counts as absent. Levels 0 to 3 give 50 %, 20 %, 20 % and 1, and level 5
// leaves the amount alone.
TEST_F(ElementTest, MonsterHealsByItsLevelAndNothingOutOfRangeChanges) {
    struct Case {
        int32_t level, rounds, expected;
    };
    const Case cases[] = {{0, 0, 100}, {0, 1, 50}, {1, 1, 20}, {2, 1, 20}, {3, 1, 1}, {5, 1, 100}};
    for (const Case& c : cases) {
        Setup(kElementLight, 10, 10);
        SetEnemyStatus(0, BtlStatus::ElementDown, c.level, c.rounds);
        int32_t amount = 100;
        BtlElementGuardRate(0, SpellOf(kElementLight), &amount);
        EXPECT_EQ(amount, c.expected) << "status 6 level " << c.level << " rounds " << c.rounds;
    }
    int32_t amount = 100;
    BtlElementGuardRate(0, SpellOf(kElementNone), &amount);
    EXPECT_EQ(amount, 100);
    // Slots out of range and an empty slot's missing attack element: unchanged.
    Setup(kElementFire, 0, 40);
    SetEnemies({-1, 0});
    // The unary plus turns each captureless lambda into a plain function pointer, so the list has
    // one element type.
    const auto calls = {
        +[](int32_t* a) { BtlSpellElementRate(0, SpellOf(kElementFire), 6, a); },
        +[](int32_t* a) { BtlElementRatePower(0, kElementFire, -1, a, 3); },
        +[](int32_t* a) { BtlMonsterElementRate(0, 0, a); },
        +[](int32_t* a) { BtlMonsterElementRate(1, 4, a); },
        +[](int32_t* a) { BtlEnemySpellElementRate(6, SpellOf(kElementFire), 0, a); },
        +[](int32_t* a) { BtlEnemyElementRateEx(1, kElementFire, -1, a, 1); },
        +[](int32_t* a) { BtlElementGuardRate(9, SpellOf(kElementFire), a); },
    };
    // Each bad call must leave the amount at 100 and record BadArgument. The fault log is reset
    // first so a stale fault cannot pass.
    for (auto call : calls) {
        BtlFaultsReset();
        amount = 100;
        call(&amount);
        EXPECT_EQ(amount, 100);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
    // A null amount pointer with a valid setup has no expectation attached; the call only has to
    // return.
    BtlSpellElementRate(0, SpellOf(kElementFire), 1, nullptr);
}

}  // namespace
