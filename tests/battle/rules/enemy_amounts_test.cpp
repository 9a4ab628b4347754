// The enemies' spell and skill amounts with their draws forced by seed, what
// they pay, and the heal estimate of the enemy AI.
#include <vector>

#include "battle/rules/rules_amounts.h"
#include "battle/battle_fixture.h"
#include "game/magic.h"

namespace {

using battlefix::BattleTest;

constexpr int32_t kUntouched = -77;
constexpr int32_t kCaster = 1;

class EnemyAmountsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetEnemies({0, 0, 0, 0});
        Enemy(kCaster).Mp = 500;
        Enemy(kCaster).SkillsLeft = 5;
    }
    static void Level(int32_t l) { Rec(BtlEnemyObject(kCaster)).SpellLevel = l; }
    struct Out {
        int32_t v[kBtlAmountTargets];
        Out() {
            for (int32_t& a : v) a = kUntouched;
        }
    };
};

// Each spell row at each level: the drawn term's least and greatest draw, and
// how the amount is taken from it.
TEST_F(EnemyAmountsTest, SpellAmountsByRowAndLevel) {
    struct Case {
        int32_t spell, level, range, low, high;
    } cases[] = {
        {0, 0, 9, 13, 17},   {3, 1, 17, 26, 34},  {6, 2, 33, 42, 58},  {9, 3, 41, 77, 97},
        {1, 0, 17, 26, 34},  {4, 1, 25, 36, 48},  {7, 2, 33, 52, 68},  {10, 3, 41, 77, 97},
        {12, 0, 9, 18, 22},  {14, 1, 17, 36, 44}, {12, 2, 33, 52, 68}, {14, 3, 41, 90, 110},
        {18, 0, 9, 26, 34},  {18, 1, 17, 52, 68}, {18, 2, 33, 84, 116}, {18, 3, 41, 155, 195},
        {41, 0, 9, 6, 14},   {41, 1, 9, 16, 24},  {41, 2, 9, 26, 34},  {41, 3, 9, 36, 44},
        // A level outside 0-3 counts as 0.
        {0, 4, 9, 13, 17},   {18, -1, 9, 26, 34},
    };
    const int32_t targets[] = {0, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << " level " << c.level);
        Level(c.level);
        for (auto [roll, want] : {std::pair{0, c.low}, std::pair{c.range - 1, c.high}}) {
            SeedForRolls({{c.range, roll}});
            Out out;
            EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, c.spell, targets, out.v, 1); }), 1);
            EXPECT_EQ(out.v[0], want);
            EXPECT_EQ(out.v[1], kUntouched);
        }
    }
}

// A list spell draws once per target; a single-target one once whatever the
// list; an empty list draws nothing.
TEST_F(EnemyAmountsTest, ListSpellsDrawPerTargetAndSingleOnesOnce) {
    Level(0);
    const int32_t three[] = {0, 2, 3, -1};
    GameSrand(5);
    const std::vector<int> d = PeekDraws(3);
    Out heals;
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 19, three, heals.v, 1); }), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(heals.v[i], d[i] % 9 + 26) << i;
    EXPECT_EQ(heals.v[3], kUntouched);

    Out single;
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 3, three, single.v, 1); }), 1);
    EXPECT_EQ(single.v[1], kUntouched);

    const int32_t none[] = {-1};
    Out empty;
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 19, none, empty.v, 1); }), 0);
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 0, none, empty.v, 1); }), 0);
    EXPECT_EQ(empty.v[0], kUntouched);
}

// Spell 20 heals what the enemy lacks (0 at full HP); every spell pays its MP,
// also one without an amount, and MP may end below 0.
TEST_F(EnemyAmountsTest, FullHealAndTheMpPaid) {
    Enemy(2).Hp = Enemy(2).MaxHp;
    const int32_t target2[] = {2, -1};
    Out full;
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 20, target2, full.v, 1); }), 0);
    EXPECT_EQ(full.v[0], 0);
    Enemy(2).Hp = Enemy(2).MaxHp - 7;
    Out hurt;
    BtlEnemySpellAmounts(kCaster, 20, target2, hurt.v, 1);
    EXPECT_EQ(hurt.v[0], 7);

    Enemy(kCaster).Mp = 3;
    const int32_t party[] = {0, -1};
    Out sleep;
    EXPECT_EQ(CountDraws([&] { BtlEnemySpellAmounts(kCaster, 33, party, sleep.v, 1); }), 0);
    EXPECT_EQ(sleep.v[0], kUntouched);
    EXPECT_EQ(Enemy(kCaster).Mp, 3 - GetSpellMpCost(33));
    EXPECT_LT(Enemy(kCaster).Mp, 0);
}

// Skill amounts by type; every type uses one skill use, also those without an
// amount.
TEST_F(EnemyAmountsTest, SkillAmountsByType) {
    struct Case {
        int32_t type, range, low, high;
    } cases[] = {
        {0, 21, 120, 140}, {1, 9, 20, 28},  {6, 13, 26, 38}, {11, 17, 40, 56},
        {20, 21, 86, 106}, {23, 21, 20, 40}, {30, 41, 40, 80},
    };
    const int32_t targets[] = {1, 3, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SeedForRolls({{c.range, 0}, {c.range, c.range - 1}});
        Out out;
        const int32_t uses = Enemy(kCaster).SkillsLeft;
        EXPECT_EQ(CountDraws([&] { BtlEnemyActionAmounts(kCaster, c.type, targets, out.v, 1); }), 2);
        EXPECT_EQ(out.v[0], c.low);
        EXPECT_EQ(out.v[1], c.high);
        EXPECT_EQ(Enemy(kCaster).SkillsLeft, uses - 1);
    }
    for (int32_t type : {21, 24, 29, 34, 35, -1}) {
        SCOPED_TRACE(type);
        Out out;
        const int32_t uses = Enemy(kCaster).SkillsLeft;
        EXPECT_EQ(CountDraws([&] { BtlEnemyActionAmounts(kCaster, type, targets, out.v, 1); }), 0);
        EXPECT_EQ(out.v[0], kUntouched);
        EXPECT_EQ(Enemy(kCaster).SkillsLeft, uses - 1);
    }
}

// The heal estimate: the middle of the drawn ranges, no draw, nothing paid.
TEST_F(EnemyAmountsTest, HealEstimates) {
    const int32_t two[] = {0, 2, -1};
    Enemy(0).Hp = Enemy(0).MaxHp - 12;
    const int32_t mp = Enemy(kCaster).Mp;
    const int32_t expected[4] = {30, 60, 100, 175};
    for (int32_t l = 0; l < 4; ++l) {
        Level(l);
        Out one, all;
        EXPECT_EQ(CountDraws([&] {
                      BtlEnemyHealEstimate(kCaster, 18, two, one.v);
                      BtlEnemyHealEstimate(kCaster, 19, two, all.v);
                  }),
                  0);
        EXPECT_EQ(one.v[0], expected[l]);
        EXPECT_EQ(one.v[1], kUntouched);
        EXPECT_EQ(all.v[0], expected[l]);
        EXPECT_EQ(all.v[1], expected[l]);
    }
    Out full, other;
    BtlEnemyHealEstimate(kCaster, 20, two, full.v);
    BtlEnemyHealEstimate(kCaster, 0, two, other.v);
    EXPECT_EQ(full.v[0], 12);
    EXPECT_EQ(other.v[0], kUntouched);
    EXPECT_EQ(Enemy(kCaster).Mp, mp);
}

// A caster slot out of range writes and pays nothing.
TEST_F(EnemyAmountsTest, ACasterOutOfRangeIsRefused) {
    const int32_t targets[] = {0, -1};
    Out out;
    const int32_t faults = BtlFaultCount();
    BtlEnemySpellAmounts(6, 0, targets, out.v, 1);
    BtlEnemyActionAmounts(-1, 0, targets, out.v, 1);
    BtlEnemyHealEstimate(9, 18, targets, out.v);
    EXPECT_EQ(out.v[0], kUntouched);
    EXPECT_EQ(BtlFaultCount(), faults + 3);
}

}  // namespace
