// Hit rolls: the four basic rolls with their draws forced by seed, and the
// party's and the enemies' battle rolls with their values and overrides.
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

using RollFn = int32_t (*)(int32_t, int32_t, int32_t);
int32_t Plain(int32_t acc, int32_t eva, int32_t) { return BtlHitRoll(acc, eva); }
int32_t HighCrit(int32_t acc, int32_t eva, int32_t) { return BtlHitRollB(acc, eva); }

class HitTest : public BattleTest {
protected:
    // Afresh: member 0 in party slot 0 with skill `skill`; monster `monster`
    // with hit value `hit` in enemy slot 0.
    void Setup(int32_t skill, int32_t hit, int32_t monster = 0) {
        Restart();
        SetSkill(0, skill);
        SetMonster(monster, MonsterRow().Stats(50, 50, hit));
        SetEnemies({monster});
    }
};

TEST_F(HitTest, BasicRollsByDifferenceAndDraw) {
    struct Case {
        const char* roll;
        RollFn fn;
        int32_t d, cap, r, expected;
    };
    const Case cases[] = {
        // Equal values: 1 % critical, 98 % hit, 1 % miss.
        {"A", Plain, 0, 0, 0, 2}, {"A", Plain, 0, 0, 1, 1}, {"A", Plain, 0, 0, 98, 1}, {"A", Plain, 0, 0, 99, 0},
        // The hit chance never falls below 25 %, the critical stays 1 %.
        {"A", Plain, -74, 0, 0, 2}, {"A", Plain, -74, 0, 24, 1}, {"A", Plain, -74, 0, 25, 0},
        {"A", Plain, -500, 0, 0, 2}, {"A", Plain, -500, 0, 1, 1}, {"A", Plain, -500, 0, 24, 1}, {"A", Plain, -500, 0, 25, 0},
        // 1 % more critical per 10 points, up to 50 % from d = 490.
        {"A", Plain, 9, 0, 0, 2}, {"A", Plain, 9, 0, 1, 1}, {"A", Plain, 10, 0, 1, 2}, {"A", Plain, 10, 0, 2, 1},
        {"A", Plain, 489, 0, 48, 2}, {"A", Plain, 489, 0, 49, 1}, {"A", Plain, 490, 0, 49, 2}, {"A", Plain, 490, 0, 50, 1},
        {"A", Plain, 5000, 0, 49, 2}, {"A", Plain, 5000, 0, 50, 1}, {"A", Plain, 5000, 0, 99, 0},
        // The high-critical roll: 10 % at d <= 0, + 1 % per 5 points, 75 % from d = 325.
        {"B", HighCrit, 0, 0, 9, 2}, {"B", HighCrit, 0, 0, 10, 1}, {"B", HighCrit, 0, 0, 99, 0},
        {"B", HighCrit, -500, 0, 9, 2}, {"B", HighCrit, -500, 0, 10, 1}, {"B", HighCrit, -500, 0, 25, 0},
        {"B", HighCrit, 5, 0, 10, 2}, {"B", HighCrit, 5, 0, 11, 1},
        {"B", HighCrit, 324, 0, 73, 2}, {"B", HighCrit, 324, 0, 74, 1},
        {"B", HighCrit, 325, 0, 74, 2}, {"B", HighCrit, 325, 0, 75, 1}, {"B", HighCrit, 900, 0, 75, 1},
        // Capped 30 at d = 400: the plain critical (41) is not capped, the B one is.
        {"A cap", BtlHitRollCapped, 400, 30, 35, 2}, {"A cap", BtlHitRollCapped, 400, 30, 40, 2},
        {"A cap", BtlHitRollCapped, 400, 30, 41, 0},
        {"B cap", BtlHitRollBCapped, 400, 30, 29, 2}, {"B cap", BtlHitRollBCapped, 400, 30, 35, 0},
        {"B cap", BtlHitRollBCapped, 0, 5, 4, 2}, {"B cap", BtlHitRollBCapped, 0, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SeedForRolls({{100, c.r}});
        int32_t got = -1;
        EXPECT_EQ(CountDraws([&] { got = c.fn(300 + c.d, 300, c.cap); }), 1);
        EXPECT_EQ(got, c.expected) << c.roll << " d " << c.d << " r " << c.r;
    }
}

TEST_F(HitTest, PartyRollValuesAndTheEnemiesThatAreNeverMissed) {
    // Skill 300 against hit 100: d 200, critical 21 %; the values move the edge.
    struct Case {
        const char* what;
        void (*setup)(HitTest&);
        int32_t crit;
    };
    const Case cases[] = {
        {"plain", [](HitTest&) {}, 21},
        {"status 8 doubles the skill", [](HitTest&) { SetStatus(0, BtlStatus::Transcend, 0); }, 50},
        {"curse halves the skill", [](HitTest&) { SetCharStatus(0, COND_CURSE); }, 6},
        {"status 8 then the curse", [](HitTest&) { SetStatus(0, BtlStatus::Transcend, 2); SetCharStatus(0, COND_CURSE); }, 21},
        {"the enemy's curse halves its hit value", [](HitTest&) { Enemy(0).Conditions[COND_CURSE] = 1; }, 26},
        {"a stale status 8 counts nothing", [](HitTest&) { SetStatus(0, BtlStatus::Transcend, 3, 0); }, 21},
    };
    for (const Case& c : cases) {
        Setup(300, 100);
        c.setup(*this);
        SeedForRolls({{100, c.crit - 1}});
        EXPECT_EQ(BtlPhysHit(0, 0), kBtlCritical) << c.what;
        SeedForRolls({{100, c.crit}});
        EXPECT_EQ(BtlPhysHit(0, 0), kBtlHit) << c.what;
    }
    // Far below the enemy (chance 25 %): a draw of 99 misses, unless the enemy
    // cannot dodge, the member never misses, or it is a final boss.
    struct Sure {
        const char* what;
        int32_t monster, condition, unerring, expected;
    };
    const Sure sure[] = {
        {"plain", 0, -1, 0, kBtlMiss},
        {"paralysed", 0, COND_PARALYSIS, 0, kBtlHit},
        {"asleep", 0, COND_SLEEP, 0, kBtlHit},
        {"frozen", 0, COND_FROZEN, 0, kBtlHit},
        {"knocked out", 0, COND_KNOCKED_OUT, 0, kBtlHit},
        {"confused", 0, COND_CONFUSION, 0, kBtlMiss},
        {"status 15", 0, -1, 1, kBtlHit},
        {"monster 119", 119, -1, 0, kBtlMiss},
        {"monster 120", 120, -1, 0, kBtlHit},
        {"monster 125", 125, -1, 0, kBtlHit},
        {"monster 126", 126, -1, 0, kBtlMiss},
    };
    for (const Sure& c : sure) {
        Setup(0, 500, c.monster);
        if (c.condition >= 0) Enemy(0).Conditions[c.condition] = 1;
        if (c.unerring) SetStatus(0, BtlStatus::Unerring, 0);
        SeedForRolls({{100, 99}});
        EXPECT_EQ(BtlPhysHit(0, 0), c.expected) << c.what;
    }
    // A sleeping enemy takes the high-critical roll: 10 % at the lowest chance.
    Setup(0, 500);
    Enemy(0).Conditions[COND_SLEEP] = 1;
    SeedForRolls({{100, 9}});
    EXPECT_EQ(BtlPhysHit(0, 0), kBtlCritical);
    SeedForRolls({{100, 10}});
    EXPECT_EQ(BtlPhysHit(0, 0), kBtlHit);
    // The capped form takes the cap: chance 30, B critical capped to 30 on a sleeper.
    Setup(700, 300);
    SeedForRolls({{100, 35}});
    EXPECT_EQ(BtlPhysHitCapped(0, 0, 30), kBtlCritical);
    Enemy(0).Conditions[COND_SLEEP] = 1;
    SeedForRolls({{100, 35}});
    EXPECT_EQ(BtlPhysHitCapped(0, 0, 30), kBtlHit) << "a miss on a sleeper becomes a hit";
}

TEST_F(HitTest, EnemyRollEvasionInItsOrder) {
    // Enemy hit 400 against the member's evasion: the critical edge shows it.
    struct Case {
        const char* what;
        int32_t skill;
        void (*setup)(HitTest&);
        int32_t crit;
    };
    const Case cases[] = {
        {"plain", 100, [](HitTest&) {}, 31},
        {"status 8", 100, [](HitTest&) { SetStatus(0, BtlStatus::Transcend, 3); }, 21},
        {"status 10 level 2", 100, [](HitTest&) { SetStatus(0, BtlStatus::Evasion, 2); }, 1},
        {"status 24 level 1", 100, [](HitTest&) { SetStatus(0, BtlStatus::Evasion2, 1); }, 16},
        {"status 24 level 5 counts nothing", 100, [](HitTest&) { SetStatus(0, BtlStatus::Evasion2, 5); }, 31},
        {"curse", 100, [](HitTest&) { SetCharStatus(0, COND_CURSE); }, 36},
        {"the enemy's curse", 100, [](HitTest&) { Enemy(0).Conditions[COND_CURSE] = 1; }, 11},
        // 101 x 500 % = 505, then / 2 = 252 (halving first would give 250).
        {"status 10 before the curse", 101,
         [](HitTest&) { SetStatus(0, BtlStatus::Evasion, 3); SetCharStatus(0, COND_CURSE); }, 15},
    };
    for (const Case& c : cases) {
        Setup(c.skill, 400);
        c.setup(*this);
        SeedForRolls({{100, c.crit - 1}});
        EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlCritical) << c.what;
        SeedForRolls({{100, c.crit}});
        EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlHit) << c.what;
    }
    // A sleeping member takes the high-critical roll.
    Setup(500, 0);
    SetCharStatus(0, COND_SLEEP);
    SeedForRolls({{100, 9}});
    EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlCritical);
}

TEST_F(HitTest, EnemyRollOverrides) {
    // A frozen member (it cannot move) with the enemy far below it (chance 25 %).
    struct Case {
        const char* what;
        int32_t status, level, element, r, expected;
    };
    const Case cases[] = {
        {"a miss on a member that cannot move is a hit", -1, 0, 7, 99, kBtlHit},
        {"its critical stays", -1, 0, 7, 0, kBtlCritical},
        {"status 7 level 3 turns it into a hit", BtlStatus::Might, 3, 7, 0, kBtlHit},
        {"status 7 level 2 does not", BtlStatus::Might, 2, 7, 0, kBtlCritical},
        {"status 23 against fire", BtlStatus::FireWall, 0, 0, 0, kBtlHit},
        {"status 23 against wind does not", BtlStatus::FireWall, 0, 2, 0, kBtlCritical},
        {"status 9 against wind", BtlStatus::WindWall, 1, 2, 0, kBtlHit},
        {"status 9 against fire does not", BtlStatus::WindWall, 1, 0, 0, kBtlCritical},
    };
    for (const Case& c : cases) {
        Setup(500, 0);
        SetCharStatus(0, COND_FROZEN);
        if (c.status >= 0) SetStatus(0, c.status, c.level);
        SeedForRolls({{100, c.r}});
        EXPECT_EQ(BtlEnemyHitRoll(0, 0, c.element), c.expected) << c.what;
    }
    // Enemy status 27 ends at its first roll, a miss too, and turns a hit into a critical.
    Setup(500, 0);
    SetEnemyStatus(0, BtlStatus::SureCritical, 0, 3);
    SeedForRolls({{100, 99}});
    EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlMiss);
    EXPECT_EQ(BtlEnemyStatus(0, BtlStatus::SureCritical)->RoundsLeft, 0);
    SetEnemyStatus(0, BtlStatus::SureCritical, 0, 3);
    SeedForRolls({{100, 20}});
    EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlCritical);
    SeedForRolls({{100, 20}});
    EXPECT_EQ(BtlEnemyHitRoll(0, 0, 7), kBtlHit) << "used up";
    // Its critical then meets the fire wall.
    SetEnemyStatus(0, BtlStatus::SureCritical, 0, 3);
    SetStatus(0, BtlStatus::FireWall, 0);
    SeedForRolls({{100, 20}});
    EXPECT_EQ(BtlEnemyHitRoll(0, 0, 0), kBtlHit);
}

TEST_F(HitTest, SlotsOutOfRangeMissWithoutADraw) {
    Setup(100, 100);
    struct Case {
        const char* what;
        int32_t (*roll)();
    };
    const Case cases[] = {
        {"party slot 4", [] { return BtlPhysHit(4, 0); }},
        {"enemy slot 6", [] { return BtlPhysHit(0, 6); }},
        {"capped, party slot -1", [] { return BtlPhysHitCapped(-1, 0, 50); }},
        {"enemy slot -1", [] { return BtlEnemyHitRoll(-1, 0, 7); }},
        {"party slot 9", [] { return BtlEnemyHitRoll(0, 9, 7); }},
    };
    for (const Case& c : cases) {
        BtlFaultsReset();
        int32_t got = -1;
        EXPECT_EQ(CountDraws([&] { got = c.roll(); }), 0) << c.what;
        EXPECT_EQ(got, kBtlMiss) << c.what;
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument) << c.what;
    }
}

}  // namespace
