// The turn order and the escape roll: the speeds and their multipliers, the
// spread, the priorities and the selection, the side order, the escape roll's
// thresholds, and the end-of-input requests. Every roll reseeds the generator
// from the virtual clock, so each case predicts its draws from the clock.
#include "battle/battle_turn.h"

#include <vector>

#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "battle/round_kit.h"
#include "engine/platform/platform.h"
#include "engine/random.h"

namespace {

using battlefix::RoundTest;

constexpr uint32_t kClock = 5000;

class TurnOrderTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Common();
    }
    // The state every case starts from; a table test calls it after
    // ResetAllModules and Prepare.
    void Common() {
        PlatHeadless::SetTime(kClock);
        BtlResetRound();
        // Party slots 0 (character 0) and 2 (character 2) in the front row.
        Formation(0, 2, -1, -1, -1, -1);
        Agility(0, 10);
        Agility(2, 10);
        Hp(0, 100);
        Hp(2, 100);
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Agility = Enemy(e).AgilityNow = 10;
    }
    static void Status(bool party, int slot, int status, int level, int rounds = 3) {
        BtlStatusEntry* s = party ? BtlPartyStatus(slot, status) : BtlEnemyStatus(slot, status);
        s->StatusLevel = level;
        s->RoundsLeft = rounds;
    }
    static int32_t Speed(int battler) {
        int32_t s[kBtlTurnBattlers];
        BtlTurnSpeeds(s);
        return s[battler];
    }
    // The generator as the next roll will see it: reseeded from the clock.
    static void Predict() { GameSrand(kClock); }
};

TEST_F(TurnOrderTest, MultipliersApplyInTableOrderTruncatingEachStep) {
    struct Case {
        const char* name;
        int s8, s2, s5;  // levels, -1 off
        int32_t agility, expected;
    } cases[] = {
        {"none", -1, -1, -1, 99, 99},
        {"status 8 doubles", 0, -1, -1, 99, 198},
        {"status 2 levels 0-3", -1, 0, -1, 99, 123},  // 99 * 125 / 100 = 123.75
        {"status 2 level 1", -1, 1, -1, 99, 148},
        {"status 2 level 2", -1, 2, -1, 99, 173},
        {"status 2 level 3", -1, 3, -1, 99, 198},
        {"status 5 level 0", -1, -1, 0, 99, 74},
        {"status 5 level 1", -1, -1, 1, 99, 59},
        {"status 5 level 2", -1, -1, 2, 99, 59},
        {"status 5 level 3", -1, -1, 3, 99, 49},
        {"levels above 3 change nothing", -1, 4, 7, 99, 99},
        // 6 x 200 = 12, x 150 = 18, x 60 = 10.8 -> 10; another order would give 8.
        {"8, then 2, then 5", 0, 1, 1, 6, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int st = 0; st < kBtlStatusCount; ++st) BtlPartyStatus(0, st)->RoundsLeft = 0;
        if (c.s8 >= 0) Status(true, 0, 8, c.s8);
        if (c.s2 >= 0) Status(true, 0, 2, c.s2);
        if (c.s5 >= 0) Status(true, 0, 5, c.s5);
        Agility(0, c.agility);
        EXPECT_EQ(Speed(0), c.expected);
    }
    // Status 8 is the party's only: an enemy under it keeps its speed, while
    // statuses 2 and 5 apply to it.
    Enemy(0).Agility = 99;
    Status(false, 0, 8, 0);
    EXPECT_EQ(Speed(kBtlPartySlots + 0), 99);
    Status(false, 0, 2, 3);
    Status(false, 0, 5, 0);
    EXPECT_EQ(Speed(kBtlPartySlots + 0), 148);  // 99 x 200 = 198, x 75 = 148.5
}

TEST_F(TurnOrderTest, BackRowsLoseTwentyPercentBehindABattlerAndTenBehindAnEmptyPlace) {
    Agility(2, 50);
    Formation(0, -1, -1, -1, 2, -1);  // slot 2 at 4, position 1 empty
    EXPECT_EQ(Speed(2), 45);
    Formation(0, 1, -1, -1, 2, -1);  // position 1 holds party slot 1 (no member)
    EXPECT_EQ(Speed(2), 40);
    Enemy(4).MonsterId = 0;
    Enemy(4).Agility = 50;
    EXPECT_EQ(Speed(kBtlPartySlots + 4), 40);  // enemy 1 stands in front
    Enemy(1).MonsterId = -1;
    EXPECT_EQ(Speed(kBtlPartySlots + 4), 45);
    EXPECT_EQ(Speed(kBtlPartySlots + 1), -1);
    EXPECT_EQ(Speed(1), -1);  // no member in slot 1
}

TEST_F(TurnOrderTest, TheQueueFollowsGuardsPrioritiesSpeedsAndTheFrontRow) {
    struct Case {
        const char* name;
        void (*arrange)();
        std::vector<int32_t> queue;
    } cases[] = {
        {"two guards: the later slot first, each selection",
         [] {
             BtlCmdSetGuard(0);
             BtlCmdSetGuard(2);
             Agility(0, 3);
             Agility(2, 2);
             BtlEnemy(0)->Agility = 19;
             BtlEnemy(1)->Agility = 15;
         },
         {2, 0, 256, 257, 512}},
        {"an enemy guard after a party guard wins the selection",
         [] {
             BtlCmdSetGuard(0);
             BtlObjectRecord(kBtlEnemyObjectBase + 1)->ActKind = BtlAct::Guard;
             Agility(2, 19);
         },
         {257, 0, 2, 256, 512}},
        {"character 2's technique 7 and character 3 under status 13",
         [] {
             SetPartyRoster(0, 3, 2, kEmptyPartySlot);
             Formation(0, 1, 2, -1, -1, -1);
             Agility(0, 19);
             Agility(3, 1);
             Agility(2, 2);
             BtlCmdSetTechnique(2, 7, 0);
             BtlPartyStatus(1, 13)->RoundsLeft = 2;
             BtlEnemy(0)->Agility = 18;
             BtlEnemy(1)->Agility = 17;
         },
         {2, 1, 0, 256, 257, 512}},
        {"technique 8 is a priority too, other techniques are not",
         [] {
             Agility(2, 1);
             BtlEnemy(0)->Agility = 9;
             BtlEnemy(1)->Agility = 8;
             BtlCmdSetTechnique(2, 8, 0);
             BtlCmdSetTechnique(0, 7, 0);
         },
         {2, 0, 256, 257, 512}},
        {"a knocked-out member is ordered by its agility",
         [] {
             SetCharRecordValue(0, 10 + COND_KNOCKED_OUT, 1);
             Agility(0, 19);
             Agility(2, 1);
             BtlEnemy(1)->Agility = 9;
         },
         {0, 256, 257, 2, 512}},
        {"equals: a front-row best stays before a back-row equal",
         [] {
             BtlEnemy(1)->MonsterId = -1;
             BtlEnemy(3)->MonsterId = 0;
             BtlEnemy(3)->Agility = 12;  // - 20 % behind enemy 0: 10
             BtlEnemy(0)->Agility = 5;
             Agility(2, 1);
         },
         {0, 259, 256, 2, 512}},
        {"equals: a back-row best gives way to a front-row equal",
         [] {
             Formation(-1, 2, -1, 0, -1, -1);  // slot 0 behind position 0, which is empty: -10 %
             Agility(0, 11);
             Agility(2, 1);
             BtlEnemy(1)->Agility = 5;
         },
         {256, 0, 257, 2, 512}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        Prepare();
        Common();
        c.arrange();
        BtlMakeTurnOrder();
        EXPECT_EQ(Queue(), c.queue);
    }
}

TEST_F(TurnOrderTest, TheSpreadAndTheTieBreakDrawFromTheReseededGenerator) {
    // Equal speeds, and two that differ (r 10 and r 9: the spread's halves
    // differ, so a spread that added r / 2 would order them otherwise).
    struct Case {
        int32_t member, enemy;
    } cases[] = {{100, 100}, {100, 98}};
    for (const Case& c : cases) {
        for (uint32_t clock = kClock; clock < kClock + 40; ++clock) {
            SCOPED_TRACE(testing::Message() << "speeds " << c.member << ", " << c.enemy << ", clock " << clock);
            Agility(0, c.member);
            Agility(2, 1);
            Enemy(0).Agility = c.enemy;
            Enemy(1).MonsterId = -1;
            PlatHeadless::SetTime(clock);
            GameSrand(clock);
            // Draws in battler order: party slot 0, then enemy 0, each speed +
            // rand() % r - r / 2 with r = speed * 10 / 100; slot 2 (speed 1)
            // draws nothing.
            const int32_t rm = c.member * 10 / 100, re = c.enemy * 10 / 100;
            const int32_t member = c.member + GameRand() % rm - rm / 2;
            const int32_t enemy = c.enemy + GameRand() % re - re / 2;
            std::vector<int32_t> first;
            if (member > enemy) {
                first = {0, 256};
            } else if (enemy > member) {
                first = {256, 0};
            } else {
                // Both in the front row: one of the two at random.
                const int32_t tied[2] = {256, 0};
                const int32_t pick = tied[GameRand() % 2];
                first = {pick, pick == 0 ? 256 : 0};
            }
            BtlMakeTurnOrder();
            EXPECT_EQ(Queue(), (std::vector<int32_t>{first[0], first[1], 2, 512}));
        }
    }
    // Two calls within one millisecond draw the same numbers.
    PlatHeadless::SetTime(kClock);
    BtlMakeTurnOrder();
    const std::vector<int32_t> once = Queue();
    BtlMakeTurnOrder();
    EXPECT_EQ(Queue(), once);
}

TEST_F(TurnOrderTest, TheSideOrderQueuesWholeSidesAndMovesOnlyPartyGuardsForward) {
    // Equal averages still spread by -1 or 0: either side may go first.
    int partyFirst = 0, enemiesFirst = 0;
    for (uint32_t clock = kClock; clock < kClock + 40; ++clock) {
        PlatHeadless::SetTime(clock);
        GameSrand(clock);
        int32_t party = 10 + GameRand() % 2 - 1, enemies = 10 + GameRand() % 2 - 1;
        const bool first = party >= enemies;
        BtlMakeSideOrder();
        const std::vector<int32_t> expected =
            first ? std::vector<int32_t>{0, 2, 256, 257, 512} : std::vector<int32_t>{256, 257, 0, 2, 512};
        EXPECT_EQ(Queue(), expected) << clock;
        (first ? partyFirst : enemiesFirst)++;
    }
    EXPECT_GT(partyFirst, 0);
    EXPECT_GT(enemiesFirst, 0);

    // A knocked-out member is left out of the queue and of the average; the
    // party goes in formation order; a party guard comes first, an enemy
    // guard stays where it is.
    Formation(2, -1, -1, 0, 1, -1);
    SetPartyRoster(0, 1, 2, kEmptyPartySlot);
    Agility(1, 10);
    SetCharRecordValue(1, 10 + COND_KNOCKED_OUT, 1);
    Agility(0, 60);
    Agility(2, 60);
    BtlCmdSetGuard(0);
    BtlObjectRecord(kBtlEnemyObjectBase + 0)->ActKind = BtlAct::Guard;
    BtlMakeSideOrder();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{0, 2, 256, 257, 512}));
    BtlCmdSetGuard(2);
    Enemy(0).Agility = Enemy(1).Agility = 500;
    BtlMakeSideOrder();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 0, 256, 257, 512}));
    BtlObjectRecord(kBtlPartyObjectBase + 2)->ActKind = BtlAct::None;
    BtlMakeSideOrder();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{0, 256, 257, 2, 512}));
}

TEST_F(TurnOrderTest, EnemiesOnlyAndTheQueuePieces) {
    Enemy(0).MonsterId = -1;
    Enemy(3).MonsterId = 0;
    Enemy(5).MonsterId = 0;
    BtlQueueEnemiesOnly();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{257, 259, 261, 512}));
    // The pieces append at the count; a full queue refuses the rest.
    int32_t count = kBtlQueueLength - 2;
    BtlQueueEnemies(&count);
    EXPECT_EQ(count, kBtlQueueLength);
    EXPECT_EQ(BtlRecord().TurnQueue.Actors[kBtlQueueLength - 1], 259);
}

TEST_F(TurnOrderTest, TheEscapeRollsThresholdsComeBeforeTheRoll) {
    int32_t row[kBtlMonsterColumns] = {};
    struct Case {
        const char* name;
        int kind;
        int32_t walk, run;    // monster columns 46, 47
        int32_t partyAgility; // both members
        int32_t enemyAgility; // AgilityNow
        int expected;         // -1: the roll decides
    } cases[] = {
        {"average 100 escapes without a roll", 1, 100, -300, 10, 999, 1},
        {"average -100 fails without a roll", 1, -100, 300, 999, 0, 0},
        {"kind 2 reads column 47", 2, -300, 100, 10, 999, 1},
        {"chance 100 escapes", 1, 0, 0, 60, 10, 1},
        {"chance 0 fails", 1, 0, 0, 10, 60, 0},
        {"a modifier lifts the chance to 100", 1, 50, 0, 10, 10, 1},
        {"between, the roll decides", 1, 0, 0, 30, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row[kBtlEscapeWalkColumn] = c.walk;
        row[kBtlEscapeRunColumn] = c.run;
        BtlMonsterStandInSetRow(0, row);
        BtlGlobals().EscapeKind = c.kind;
        Agility(0, c.partyAgility);
        Agility(2, c.partyAgility);
        Enemy(0).AgilityNow = Enemy(1).AgilityNow = c.enemyAgility;
        Predict();
        const uint32_t seeded = GameRandState();
        const int expected = c.expected >= 0 ? c.expected : (GameRand() % 100 < 70 ? 1 : 0);
        EXPECT_EQ(BtlTryEscape(), expected);
        if (c.expected >= 0) {
            EXPECT_EQ(GameRandState(), seeded);  // no draw
        }
    }
    // Without an able member the party's average is 0 and the roll still runs.
    SetCharRecordValue(0, 10 + COND_KNOCKED_OUT, 1);
    SetCharRecordValue(2, 10 + COND_KNOCKED_OUT, 1);
    row[kBtlEscapeWalkColumn] = 0;
    BtlMonsterStandInSetRow(0, row);
    BtlGlobals().EscapeKind = 1;
    Enemy(0).AgilityNow = Enemy(1).AgilityNow = 20;  // chance 30
    Predict();
    const int expected = GameRand() % 100 < 30 ? 1 : 0;
    const uint32_t after = GameRandState();
    EXPECT_EQ(BtlTryEscape(), expected);
    EXPECT_EQ(GameRandState(), after);
    // Without an enemy the modifier is 0.
    for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).MonsterId = -1;
    Predict();
    EXPECT_EQ(BtlTryEscape(), GameRand() % 100 < 50 ? 1 : 0);
}

TEST_F(TurnOrderTest, EscapeKindsAndTheFormationRequest) {
    BtlSetEscapeKind2();
    EXPECT_EQ(BtlGlobals().EscapeKind, 2);
    BtlSetEscapeKind1();
    EXPECT_EQ(BtlGlobals().EscapeKind, 1);
    const int32_t positions[6] = {2, -1, 0, 9, -1, 1};
    BtlFaultsReset();
    BtlSetFormationChange(positions);
    const BtlBattleGlobals& g = BtlGlobals();
    EXPECT_EQ(g.FormationRequest, 1);
    EXPECT_EQ(g.NewPositions[0], 2);
    EXPECT_EQ(g.NewPositions[1], 5);
    EXPECT_EQ(g.NewPositions[2], 0);
    EXPECT_EQ(g.NewPositions[3], -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);  // slot 9 left out
}

}  // namespace
