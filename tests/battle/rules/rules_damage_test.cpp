// Damage formulas and the charge: the base formulas and their draws, the
// value chains A, E, F and G in their order, the guard, the technique and
// special percentages, and the charge with its aura objects.
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

// Fixture for the damage rules, with one member facing one enemy. Each case loop calls Setup
// first, so statuses, conditions and seeds from the previous case never reach the next one.
class DamageTest : public BattleTest {
protected:
    // Afresh: character 0 in party slot 0 with attack and defence; monster 0
    // in enemy slot 0 with its attack and defence.
    void Setup(int32_t memberAtk, int32_t memberDef, int32_t enemyAtk, int32_t enemyDef) {
        Restart();
        SetAttack(0, memberAtk);
        SetDefence(0, memberDef);
        // Monster 0 carries the enemy attack and defence. SetEnemies({0}) puts it in enemy slot 0,
        // which is the only enemy slot these tests address besides the out-of-range ones.
        SetMonster(0, MonsterRow().Stats(enemyAtk, enemyDef, 0));
        SetEnemies({0});
    }
    // What the enemy's blow must give: the base formula of f and g on the
    // same draws as the rule.
    static int32_t BaseOnSameDraws(int32_t f, int32_t g) {
        // Saves the random state, draws the expected value, then restores the state. The rule
        // under test then consumes exactly the same draws. Without the restore the rule would see
        // later draws and the comparison would fail on any spread above 1.
        const uint32_t state = GameRandState();
        const int32_t want = BtlDamageBase(f, g);
        GameSrand(state);
        return want;
    }
};

// The expectations fit f x 40 % + (f - g) / 4 plus one draw below the spread f x 20 %, with a
// result of at least 1. The second form fits f / 2 + (f - g) / 4 with no draw.
TEST_F(DamageTest, BaseFormulasTruncateAndDrawOnlyForASpreadAboveOne) {
    int32_t got = 0;
    // A spread of 4 x 20 / 100 = 0 takes no draw. 4 x 40 % = 1 and (4 - 100) / 4 = -24 give -23,
    // which is raised to 1.
    EXPECT_EQ(CountDraws([&] { got = BtlDamageBase(4, 100); }), 0);
    EXPECT_EQ(got, 1) << "4 x 40 % + (-96) / 4, at least 1";
    EXPECT_EQ(CountDraws([&] { got = BtlDamageBase(9, 9); }), 0) << "spread 1";
    EXPECT_EQ(got, 3);
    // A spread of 10 x 20 / 100 = 2 takes one draw below 2. The seeded result r adds straight onto
    // 10 x 40 % = 4.
    for (int r : {0, 1}) {
        SeedForRolls({{2, r}});
        EXPECT_EQ(CountDraws([&] { got = BtlDamageBase(10, 10); }), 1);
        EXPECT_EQ(got, 4 + r) << "spread 2";
    }
    // For f = 20 the spread is 20 x 20 / 100 = 4, so the seed must plan one draw below 4, which
    // returns 3.
    SeedForRolls({{4, 3}});
    EXPECT_EQ(BtlDamageBase(20, 27), 8 - 1 + 3) << "(20 - 27) / 4 truncates to -1";
    // The second form never draws, even though its spread would be 10.
    EXPECT_EQ(CountDraws([&] { got = BtlDamageBase2(50, 53); }), 0);
    EXPECT_EQ(got, 25) << "25 + (-3) / 4 = 25, not 24";
    EXPECT_EQ(BtlDamageBase2(4, 100), 1);
    // 100 / 2 + (100 - 0) / 4 = 75, well above the minimum.
    EXPECT_EQ(BtlDamageBase2(100, 0), 75);
}

// Each case builds on Setup(100, 30, 0, 40), so A starts at the member's 100 and E at the enemy's
// 40. The estimate must take no draw for any case.
TEST_F(DamageTest, PartyAttackAndEnemyDefenceChains) {
    // The estimate is BtlDamageBase2(A, E); each case gives the A and E it must use.
    struct Case {
        const char* what;
        void (*setup)(DamageTest&);
        int32_t pierce, a, e;
    };
    const Case cases[] = {
        {"plain", [](DamageTest&) {}, 0, 100, 40},
        {"status 8", [](DamageTest&) { SetStatus(0, BtlStatus::Transcend, 1); }, 0, 200, 40},
        {"status 7 level 1", [](DamageTest&) { SetStatus(0, BtlStatus::Might, 1); }, 0, 175, 40},
        {"status 14 level 3", [](DamageTest&) { SetStatus(0, BtlStatus::Fury, 3); }, 0, 300, 40},
        {"status 0 level 2", [](DamageTest&) { SetStatus(0, BtlStatus::AttackUp, 2); }, 0, 175, 40},
        {"status 3 level 1", [](DamageTest&) { SetStatus(0, BtlStatus::AttackDown, 1); }, 0, 60, 40},
        {"status 3 level 4 counts nothing", [](DamageTest&) { SetStatus(0, BtlStatus::AttackDown, 4); }, 0, 100, 40},
        {"burn", [](DamageTest&) { SetCharStatus(0, COND_BURN); }, 0, 50, 40},
        // 100 x2 = 200, x150 % = 300, x200 % = 600, x125 % = 750, x75 % = 562, / 2 = 281, / 2 = 140.
        {"steps 2-8 in order",
         [](DamageTest&) {
             // Level 0 of each status is used, which the worked chain reads as x2, x150 %, x200 %,
             // x125 % and x75 %.
             for (int32_t s : {BtlStatus::Transcend, BtlStatus::Might, BtlStatus::Fury, BtlStatus::AttackUp,
                               BtlStatus::AttackDown})
                 SetStatus(0, s, 0);
             SetCharStatus(0, COND_BURN);
             SetCharStatus(0, COND_CURSE);
         },
         0, 140, 40},
        // Status 17 adds the defence 30 scaled by 9, 1, 4 and the curse: 30 x200 % x125 % x75 % = 56 / 2 = 28.
        {"status 17 adds the scaled defence",
         [](DamageTest&) {
             // The defence statuses scale only the added defence here. A itself is just 100 halved
             // by the curse, which gives 50 + 28.
             SetStatus(0, BtlStatus::IronWill, 0);
             for (int32_t s : {BtlStatus::WindWall, BtlStatus::DefenceUp, BtlStatus::DefenceDown}) SetStatus(0, s, 0);
             SetCharStatus(0, COND_CURSE);
         },
         0, 50 + 28, 40},
        {"enemy status 1 level 0", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::DefenceUp, 0); }, 0, 100, 50},
        {"enemy status 4 level 3", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::DefenceDown, 3); }, 0, 100, 20},
        {"enemy status 28 at any level", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::Hardened, 7); }, 0, 100, 60},
        {"frozen enemy", [](DamageTest& t) { t.Enemy(0).Conditions[COND_FROZEN] = 1; }, 0, 100, 80},
        {"status 28 then frozen",
         [](DamageTest& t) {
             // 40 + 20 = 60, doubled by the freeze to 120. With the doubling first the result
             // would be 100, so the order is pinned.
             t.SetEnemyStatus(0, BtlStatus::Hardened, 0);
             t.Enemy(0).Conditions[COND_FROZEN] = 1;
         },
         0, 100, 120},
        {"a critical ignores the frozen defence", [](DamageTest& t) { t.Enemy(0).Conditions[COND_FROZEN] = 1; }, 1, 100, 0},
        {"cursed enemy", [](DamageTest& t) { t.Enemy(0).Conditions[COND_CURSE] = 1; }, 0, 100, 20},
        {"a critical on a cursed enemy", [](DamageTest& t) { t.Enemy(0).Conditions[COND_CURSE] = 1; }, 1, 100, 0},
    };
    for (const Case& c : cases) {
        Setup(100, 30, 0, 40);
        c.setup(*this);
        int32_t got = 0;
        EXPECT_EQ(CountDraws([&] { got = BtlAttackDamageEstimate(0, 0, c.pierce); }), 0) << c.what;
        // The expectation is built from BtlDamageBase2 rather than a literal, so each case pins
        // only the A and E the rule must feed it.
        EXPECT_EQ(got, BtlDamageBase2(c.a, c.e)) << c.what;
    }
}

// Status 17 adds the member's defence of 30 to the normal attack (130), but the technique estimate
// stays at 100. The percentage is applied to the finished base.
TEST_F(DamageTest, TechniquesTakeTheirPercentAndNotStatusSeventeen) {
    Setup(100, 30, 0, 40);
    SetStatus(0, BtlStatus::IronWill, 0);
    EXPECT_EQ(BtlAttackDamageEstimate(0, 0, 0), BtlDamageBase2(130, 40));
    EXPECT_EQ(BtlTechPhysDamageEstimate(0, 0, 0, 100), BtlDamageBase2(100, 40)) << "techniques stop after step 8";
    EXPECT_EQ(BtlTechPhysDamageEstimate(0, 0, 0, 150), BtlDamageBase2(100, 40) * 150 / 100);
    // A base of 2 at 40 % is 0: no minimum after the percentage.
    Setup(5, 0, 0, 5);
    int32_t got = -1;
    EXPECT_EQ(CountDraws([&] { got = BtlTechPhysDamage(0, 0, 0, 40); }), 0);
    EXPECT_EQ(got, 0);
    // The random forms take the same draw as the base formula.
    Setup(100, 30, 0, 40);
    // A pierce of 1 sets the enemy defence to 0 in the technique form, as BaseOnSameDraws(100, 0)
    // shows.
    EXPECT_EQ(BtlAttackDamage(0, 0, 0), BaseOnSameDraws(100, 40));
    EXPECT_EQ(BtlTechPhysDamage(0, 0, 1, 60), BaseOnSameDraws(100, 0) * 60 / 100);
}

// Statuses are looked up through the character's party slot, not by character number.
TEST_F(DamageTest, StatusesAreThoseOfTheCharactersPartySlot) {
    Setup(100, 30, 0, 40);
    SetAttack(2, 100);
    SetStatus(2, BtlStatus::Transcend, 0);  // party slot 2 holds character 2
    EXPECT_EQ(BtlAttackDamageEstimate(2, 0, 0), BtlDamageBase2(200, 40));
    EXPECT_EQ(BtlAttackDamageEstimate(0, 0, 0), BtlDamageBase2(100, 40)) << "slot 0's set is its own";
    // A character outside the party has no statuses (GetPartySlot would say slot 0).
    SetStatus(0, BtlStatus::Transcend, 0);
    SetAttack(5, 100);
    EXPECT_EQ(BtlAttackDamageEstimate(5, 0, 0), BtlDamageBase2(100, 40));
    // Enemy slot 6 is out of range. The rule returns 0 before any draw and records BadArgument.
    BtlFaultsReset();
    EXPECT_EQ(CountDraws([] { EXPECT_EQ(BtlAttackDamage(0, 6, 0), 0); }), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// Setup(0, 40, 100, 0) makes F the enemy's 100 and G the member's 40. Burn and curse each halve F
// (100 → 25), and a pierce or status 17 sets G to 0.
TEST_F(DamageTest, EnemyAttackAndMemberDefenceChains) {
    struct Case {
        const char* what;
        void (*setup)(DamageTest&);
        int32_t pierce, f, g;
    };
    const Case cases[] = {
        {"plain", [](DamageTest&) {}, 0, 100, 40},
        {"enemy status 14 at any level", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::Fury, 9); }, 0, 150, 40},
        {"enemy status 0 level 3", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::AttackUp, 3); }, 0, 200, 40},
        {"enemy status 3 level 0", [](DamageTest& t) { t.SetEnemyStatus(0, BtlStatus::AttackDown, 0); }, 0, 75, 40},
        {"burnt and cursed enemy",
         [](DamageTest& t) {
             t.Enemy(0).Conditions[COND_BURN] = 1;
             t.Enemy(0).Conditions[COND_CURSE] = 1;
         },
         0, 25, 40},
        {"status 8", [](DamageTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 0, 100, 80},
        {"status 7 level 2", [](DamageTest&) { SetStatus(0, BtlStatus::Might, 2); }, 0, 100, 110},
        {"status 9 level 1", [](DamageTest&) { SetStatus(0, BtlStatus::WindWall, 1); }, 0, 100, 100},
        {"status 1 level 3", [](DamageTest&) { SetStatus(0, BtlStatus::DefenceUp, 3); }, 0, 100, 80},
        {"status 4 level 1", [](DamageTest&) { SetStatus(0, BtlStatus::DefenceDown, 1); }, 0, 100, 24},
        {"frozen", [](DamageTest&) { SetCharStatus(0, COND_FROZEN); }, 0, 100, 80},
        {"cursed", [](DamageTest&) { SetCharStatus(0, COND_CURSE); }, 0, 100, 20},
        // 40 x2 = 80, x200 % = 160, x200 % = 320, x125 % = 400, x75 % = 300, x2 = 600, / 2 = 300.
        {"in order",
         [](DamageTest&) {
             for (int32_t s : {BtlStatus::Transcend, BtlStatus::Might, BtlStatus::WindWall, BtlStatus::DefenceUp,
                               BtlStatus::DefenceDown})
                 SetStatus(0, s, 0);
             SetCharStatus(0, COND_FROZEN);
             SetCharStatus(0, COND_CURSE);
         },
         0, 100, 300},
        {"pierce", [](DamageTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 1, 100, 0},
        {"status 17: its own defence counts 0", [](DamageTest&) { SetStatus(0, BtlStatus::IronWill, 0); }, 0, 100, 0},
    };
    for (const Case& c : cases) {
        Setup(0, 40, 100, 0);
        c.setup(*this);
        // Fixes the random stream so that the expected value and the rule both start from a known
        // state.
        SeedForRolls({{100, 50}}, 77);
        const int32_t want = BaseOnSameDraws(c.f, c.g);
        int32_t got = 0;
        // Every F here is at least 25, so its spread F x 20 / 100 is at least 5 and each case
        // takes exactly one draw.
        EXPECT_EQ(CountDraws([&] { got = BtlEnemyAttackDamage(0, 0, c.pierce); }), c.f * 20 / 100 > 1 ? 1 : 0);
        EXPECT_EQ(got, want) << c.what;
        // The first rule call advanced the state. This second BaseOnSameDraws restores it again,
        // so the special form sees the same draw as its expectation.
        const int32_t special = BaseOnSameDraws(c.f, c.g) * 150 / 100;
        EXPECT_EQ(BtlEnemySpecialDamage(0, 0, c.pierce, 150), special) << c.what;
    }
}

// For a guarding member a second draw below 100 is compared with the chance (G - F) / 10. Inside
// the chance the result is 1, and outside it the blow is halved.
TEST_F(DamageTest, TheGuard) {
    struct Case {
        const char* what;
        int32_t enemyAtk, memberDef, pierce, r, expected;
    };
    const Case cases[] = {
        // G far above F: a chance of 100 or more, so even a draw of 99 gives 1.
        {"an overwhelming guard", 10, 2000, 0, 99, 1},
        // F 4, G 20: the blow is 1 (no spread), the chance (20 - 4) / 10 = 1.
        {"within the chance", 4, 20, 0, 0, 1},
        {"outside the chance: 1 / 2", 4, 20, 0, 1, 0},
        // F 40, G 0: dmg 16 + 10 + spread 8; the chance at least 1.
        {"a chance below 1 is 1", 40, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Setup(0, c.memberDef, c.enemyAtk, 0);
        Rec(BtlPartyObject(0)).Guarding = 1;
        // The seeds must follow the rule's order: the spread draw comes first, and only when the
        // spread exceeds 1, then the guard draw.
        const int spread = c.enemyAtk * 20 / 100;
        if (spread > 1)
            SeedForRolls({{spread, 0}, {100, c.r}});
        else
            SeedForRolls({{100, c.r}});
        int32_t got = -1;
        EXPECT_EQ(CountDraws([&] { got = BtlEnemyAttackDamage(0, 0, c.pierce); }), spread > 1 ? 2 : 1) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // Outside the chance the blow is halved; a critical passes the guard without a draw.
    Setup(0, 0, 40, 0);
    Rec(BtlPartyObject(0)).Guarding = 1;
    SeedForRolls({{8, 0}, {100, 1}});
    EXPECT_EQ(BtlEnemyAttackDamage(0, 0, 0), 26 / 2);
    // With pierce 1 only the spread draw is planned, and the full 26 comes back.
    SeedForRolls({{8, 0}});
    int32_t got = 0;
    EXPECT_EQ(CountDraws([&] { got = BtlEnemyAttackDamage(0, 0, 1); }), 1);
    EXPECT_EQ(got, 26);
}

// Levels 1 to 3 scale the amount to 250 %, 400 % and 600 %. Level 0, level 4 and 0 rounds left
// leave it alone.
TEST_F(DamageTest, ChargeMultipliesUntilItEnds) {
    struct Case {
        int32_t level, rounds, expected;
    };
    const Case cases[] = {{1, 999, 250}, {2, 999, 400}, {3, 999, 600}, {0, 999, 100}, {4, 999, 100}, {3, 0, 100}};
    for (const Case& c : cases) {
        Restart();
        SetStatus(0, BtlStatus::Charge, c.level, c.rounds);
        int32_t amount = 100;
        BtlApplyCharge(0, &amount);
        EXPECT_EQ(amount, c.expected) << "level " << c.level << " rounds " << c.rounds;
    }
    // The end: rounds 0, both auras stopped and free, their ids -1.
    Restart();
    *BtlPartyStatus(2, BtlStatus::Charge) = BtlStatusEntry{3, 999, 520, 700};
    for (int32_t aura : {520, 700}) {
        // Each aura gets a script, a running program counter and an animation instance. This lets
        // the end of the charge be seen clearing all three.
        Write(BtlEffectObject(aura), {{2}, {5}});
        Rec(BtlEffectObject(aura)).ScriptPc = 1;
        SPR_SetSpriteAnime(kBtlEffectInstanceBase + aura, 10, 10, 999, 0);
    }
    BtlEndCharge(2);
    const BtlStatusEntry& charge = *BtlPartyStatus(2, BtlStatus::Charge);
    EXPECT_EQ(charge.RoundsLeft, 0);
    EXPECT_EQ(charge.AuraObject1, -1);
    EXPECT_EQ(charge.AuraObject2, -1);
    for (int32_t aura : {520, 700}) {
        EXPECT_TRUE(Free(BtlEffectObject(aura)));
        EXPECT_EQ(Rec(BtlEffectObject(aura)).ScriptPc, 0);
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + aura)->used, 0);
    }
    // With its rounds at 0 the ended charge no longer multiplies.
    int32_t amount = 100;
    BtlApplyCharge(2, &amount);
    EXPECT_EQ(amount, 100) << "a second spell of the round";
    // An aura id outside 0-1023 is only forgotten.
    *BtlPartyStatus(1, BtlStatus::Charge) = BtlStatusEntry{1, 999, 5000, -7};
    Write(BtlEffectObject(0), {{2}});
    BtlEndCharge(1);
    EXPECT_EQ(BtlPartyStatus(1, BtlStatus::Charge)->AuraObject1, -1);
    EXPECT_EQ(BtlPartyStatus(1, BtlStatus::Charge)->AuraObject2, -1);
    EXPECT_FALSE(Free(BtlEffectObject(0)));
    // Slots out of range: the amount is left as it is.
    amount = 100;
    SetStatus(0, BtlStatus::Charge, 3, 999);
    BtlApplyCharge(4, &amount);
    EXPECT_EQ(amount, 100);
    BtlApplyCharge(0, nullptr);
    BtlEndCharge(-1);
    EXPECT_EQ(BtlPartyStatus(0, BtlStatus::Charge)->RoundsLeft, 999);
}

}  // namespace
