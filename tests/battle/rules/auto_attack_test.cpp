// The automatic battle's attack modes: every member attacking spread over
// the enemies by the plan (preferred slots, the highest-HP fallback), the
// formation attack whose covered back members only finish an enemy, the
// back-row rule of the plan, sleepers left out, and the flags of the
// repeating automatic battle.
#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/rules_damage.h"
#include "battle/rules/party_ai_kit.h"

namespace {

using aikit::PartyAiTest;

// What a party slot ends up with: an attack on a slot, or these.
constexpr int32_t kNothing = -1, kGuards = -2;

class AutoAttackTest : public PartyAiTest {
protected:
    static int32_t Outcome(int32_t k) {
        const BtlBattlerRecord& b = Battler(k);
        if (b.ActKind == BtlAct::Attack) return b.ActTarget;
        return b.ActKind == BtlAct::Guard ? kGuards : b.ActKind == BtlAct::None ? kNothing : -99;
    }
};

TEST_F(AutoAttackTest, TheMembersAreSpreadOverTheEnemiesAndCoveredOnesOnlyFinish) {
    enum Mode { All, Formation };
    struct Case {
        const char* name;
        Mode mode;
        std::vector<int32_t> positions;  // of party slots 0-3 (characters 0, 2, 5, 3), -1 absent
        std::vector<int32_t> enemyHp;    // -1 empty
        int32_t sleeper;                 // party slot asleep, -1 none
        std::vector<int32_t> outcome;    // per party slot
    } cases[] = {
        {"positions 0-3 against slots 0-3", All, {0, 1, 2, 3}, {100, 100, 100, 100}, -1, {0, 1, 2, 3}},
        {"the covered member cannot finish slot 3", Formation, {0, 1, 2, 3}, {100, 100, 100, 100}, -1,
         {0, 1, 2, kGuards}},
        {"slot 0 expected down, slot 3 within reach", Formation, {0, 1, 2, 3}, {20, 100, 100, 30}, -1, {0, 1, 2, 3}},
        {"slot 0 expected down, slot 3 one point too tough", Formation, {0, 1, 2, 3}, {20, 100, 100, 31}, -1,
         {0, 1, 2, kGuards}},
        {"the lowest living enemy finished instead", Formation, {0, 1, 2, 3}, {40, 100, 100, 100}, -1, {0, 1, 2, 0}},
        {"more members than enemies", All, {0, 1, 2, 3}, {100, -1, 100}, -1, {0, 2, 0, 2}},
        {"the highest HP left, not the lowest slot", All, {0, 1, 2, 3}, {10, -1, 100}, -1, {0, 2, 2, 2}},
        {"a sleeper is planned around", All, {0, 1, 2, 3}, {100, 100, 100, 100}, 1, {0, kNothing, 2, 3}},
        {"a sleeper in front still covers", Formation, {0, 1, 2, 3}, {100, 100, 100, 100}, 0,
         {kNothing, 1, 2, kGuards}},
        {"a shielded back enemy is never finished", Formation, {0, 3, -1, -1}, {100, -1, -1, 10}, -1, {0, kGuards}},
        {"the same enemy attacked through its shield", All, {0, 3, -1, -1}, {100, -1, -1, 10}, -1, {0, 3}},
        {"nobody in front: a back member strikes freely", Formation, {0, 4, -1, -1}, {100, 100, 100, 100, 100}, -1,
         {0, 1}},
        {"no enemy left", All, {0, 1, -1, -1}, {-1}, -1, {kNothing, kNothing}},
    };
    const int32_t characters[] = {0, 2, 5, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        std::vector<int32_t> chars(4, -1), positions(4, -1);
        for (size_t k = 0; k < c.positions.size(); ++k) {
            if (c.positions[k] < 0) continue;
            chars[k] = characters[k];
            positions[k] = c.positions[k];
        }
        Party(chars, positions);
        Enemies(c.enemyHp);
        if (c.sleeper >= 0) SetCharStatus(characters[c.sleeper], COND_SLEEP);
        if (c.mode == All) {
            BtlAutoAllAttack();
        } else {
            BtlAutoFormationAttack();
        }
        for (size_t k = 0; k < c.outcome.size(); ++k) EXPECT_EQ(Outcome(static_cast<int32_t>(k)), c.outcome[k]) << k;
    }
}

TEST_F(AutoAttackTest, OnlyTheAutomaticBattleSwitchesItselfOn) {
    for (int32_t on : {0, 1}) {
        Again();
        BtlGlobals().AutoAvailable = on;
        BtlGlobals().AutoOn = 0;
        BtlAutoFormationAttack();
        EXPECT_EQ(BtlGlobals().AutoAvailable, on);
        EXPECT_EQ(BtlGlobals().AutoOn, 0);
        EXPECT_EQ(Battler(0).ActKind, BtlAct::Attack);
    }
    BtlAutoAllAttack();
    EXPECT_EQ(BtlGlobals().AutoAvailable, 1);
    EXPECT_EQ(BtlGlobals().AutoOn, 1);
}

// The best attack of one member against a plan, and the plan lowered by it:
// a blow on a back slot whose front enemy stands counts half, off the front.
TEST_F(AutoAttackTest, ABlowOnAShieldedBackEnemyCountsHalfOffItsFront) {
    SetMonster(aikit::kMonster, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100).Col(BtlMon::Defence, 4));
    Enemies({-1, 30, -1, -1, 100});
    SetAttack(2, 56);
    ASSERT_EQ(BtlAttackDamageEstimate(2, 4, 0), 41);
    // Slot 1 aimed at already: the member at position 1 takes slot 4.
    BtlAutoPlan plan = Plan({-1, 1, -1, -1, 0, -1}, {kBtlPlanEmptyHp, 30, kBtlPlanEmptyHp, kBtlPlanEmptyHp, 100,
                                                     kBtlPlanEmptyHp});
    BtlAiAttack a = BtlAiBestAttack(1, plan);
    EXPECT_EQ(a.Target, 4);
    EXPECT_EQ(a.Damage, 20);
    BtlAutoPlanAttack(plan, a.Target, a.Damage);
    EXPECT_EQ(plan.HpLeft[1], 10);
    EXPECT_EQ(plan.HpLeft[4], 100);
    EXPECT_EQ(plan.Targeted[4], 1);
    // With the front enemy expected down the whole blow comes off slot 4.
    plan.HpLeft[1] = 0;
    plan.Targeted[4] = 0;
    a = BtlAiBestAttack(1, plan);
    EXPECT_EQ(a.Damage, 41);
    BtlAutoPlanAttack(plan, a.Target, a.Damage);
    EXPECT_EQ(plan.HpLeft[1], 0);
    EXPECT_EQ(plan.HpLeft[4], 59);
    // Nobody at a position, or a member who cannot move: no target.
    EXPECT_EQ(BtlAiBestAttack(2, plan).Target, -1);
    SetCharStatus(2, COND_PARALYSIS);
    EXPECT_EQ(BtlAiBestAttack(1, plan).Target, -1);
    // A covered member counts its full estimate on the enemy it finishes.
    ClearCharStatus(2, COND_PARALYSIS);
    Party({0, 2, -1, -1}, {1, 4, -1, -1});
    plan = Plan({-1, 1, -1, -1, 0, -1}, {kBtlPlanEmptyHp, 0, kBtlPlanEmptyHp, kBtlPlanEmptyHp, 41, kBtlPlanEmptyHp});
    a = BtlAiBestAttack(4, plan);
    EXPECT_EQ(a.Target, 4);
    EXPECT_EQ(a.Damage, 41);
    plan.HpLeft[4] = 42;
    EXPECT_EQ(BtlAiBestAttack(4, plan).Target, -1);
}

}  // namespace
