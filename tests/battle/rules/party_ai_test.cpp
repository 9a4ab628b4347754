// The party AI's scorers: the spell choice (what is tried, the ties, the
// all-enemies, row and column rules against the plan, the one-enemy rule's
// capping) and the technique choice (the amounts by level and proficiency,
// the own rules of techniques 0, 3, 25, 30, 42 and 43, the monster-mark
// exclusions, status 8, the ties, and the techniques never chosen).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_status.h"
#include "battle/rules/party_ai_kit.h"

namespace {

using aikit::PartyAiTest;

// Fixture monsters with one of the two effect-immunity marks.
constexpr int32_t kMarkedB = 1;  // column 25
constexpr int32_t kMarkedA = 2;  // column 24

class PartyAiScoreTest : public PartyAiTest {
protected:
    void SetUp() override {
        PartyAiTest::SetUp();
        MarkedMonsters();
    }
    static void MarkedMonsters() {
        SetMonster(kMarkedB, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100).Col(25, 1));
        SetMonster(kMarkedA, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100).Col(24, 1));
    }
    void Again() {
        PartyAiTest::Again();
        MarkedMonsters();
    }
    // The plan of the enemies as they stand, every occupied slot aimed at.
    static BtlAutoPlan AllAimed() {
        BtlAutoPlan p = BtlAutoPlanStart();
        for (int32_t& t : p.Targeted)
            if (t == 0) t = 1;
        return p;
    }
    static std::vector<int32_t> Amounts(const BtlAiPick& p) { return {p.Amounts, p.Amounts + kBtlEnemySlots}; }
};

TEST_F(PartyAiScoreTest, TheSpellChoiceTriesWhatTheMemberCanPayForAndKeepsTheEarlierOrCheaperOnATie) {
    Enemies({100, 100, -1, 100});
    Knows(0, 0);
    Knows(0, 2);
    Gauges(0, 100, 100, 10, 99);
    BtlAiPick p = BtlAiBestSpell(0, BtlAutoPlanStart());
    EXPECT_EQ(p.Id, 0);  // spell 2 costs 16
    EXPECT_EQ(p.Score, 30);
    EXPECT_EQ(p.Target, 0);
    Gauges(0, 100, 100, 16, 99);
    p = BtlAiBestSpell(0, BtlAutoPlanStart());
    EXPECT_EQ(p.Id, 2);
    EXPECT_EQ(p.Score, 3 * 85);
    EXPECT_EQ(p.Target, BTL_TARGET_ALL_ENEMIES);
    EXPECT_EQ(Amounts(p), (std::vector<int32_t>{85, 85, 0, 85, 0, 0}));
    // Equal scores and costs: the spell earlier in the list (3 before 0),
    // for character 1's list too.
    for (int32_t c : {0, 1}) {
        Again();
        Party({c, -1, -1, -1}, {0, -1, -1, -1});
        Knows(c, 0);
        Knows(c, 3);
        EXPECT_EQ(BtlAiBestSpell(0, BtlAutoPlanStart()).Id, 3) << c;
    }
    // Equal scores (capped at the HP left): the strictly cheaper one.
    Again();
    Enemies({20});
    Knows(0, 12);  // 40, 5 MP
    Knows(0, 0);   // 30, 3 MP
    p = BtlAiBestSpell(0, AllAimed());
    EXPECT_EQ(p.Id, 0);
    EXPECT_EQ(p.Score, 20);
    // Nobody at the position, or a confused member: no spell; the confused
    // member still has an attack.
    EXPECT_EQ(BtlAiBestSpell(3, BtlAutoPlanStart()).Id, -1);
    SetCharStatus(0, COND_CONFUSION);
    p = BtlAiBestSpell(0, BtlAutoPlanStart());
    EXPECT_EQ(p.Id, -1);
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(BtlAiBestAttack(0, BtlAutoPlanStart()).Target, 0);
}

TEST_F(PartyAiScoreTest, TheSpellsTargetRulesFollowTheLivingEnemiesAndThePlan) {
    struct Case {
        const char* name;
        std::vector<int32_t> enemies;
        std::vector<int32_t> known;
        bool allAimed;
        int32_t spell, score, target;
    } cases[] = {
        {"three front enemies: the row spell on the front row", {100, 100, 100}, {2, 1}, false, 1, 180, 7},
        {"the same with all aimed at: the row fallback", {100, 100, 100}, {2, 1}, true, 1, 180, 7},
        {"two enemies in column 0 with spell 17 known", {100, -1, -1, 100}, {2, 17}, false, 17, 100, 10},
        {"two enemies in one row with spell 17 known", {100, 100}, {2, 17}, false, 2, 170, 6},
        {"two enemies in one row without spell 17", {100, 100}, {2}, false, -1, 0, -1},
        {"one enemy: no all-enemies use", {100}, {2}, false, -1, 0, -1},
        {"four enemies", {50, 100, -1, 100, 100}, {2}, false, 2, 50 + 85 * 3, 6},
        {"the back row has more fresh enemies", {100, -1, -1, 100, 100, 100}, {1}, false, 1, 180, 8},
        {"no fresh row: the front row's living promise more", {100, 100, -1, 100, 30}, {1}, true, 1, 120, 7},
        {"the back row's living promise more", {100, 30, -1, 100, 100}, {1}, true, 1, 120, 8},
        {"a fresh column first", {100, 100, -1, 100, 100}, {17}, false, 17, 100, 10},
        {"no fresh column: the column that promises most", {20, 100, 100, 20, 100, 100}, {17}, true, 17, 100, 11},
        {"no fresh column: column 2 above column 1", {20, 100, 100, 20, 30, 100}, {17}, true, 17, 100, 12},
        {"no column with two living", {100, 100, -1, -1, -1, 100}, {17}, true, -1, 0, -1},
        {"a row of fallen enemies scores 0 and is taken", {0, 0, -1, 100}, {1}, false, 1, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        Enemies(c.enemies);
        for (int32_t s : c.known) Knows(0, s);
        const BtlAiPick p = BtlAiBestSpell(0, c.allAimed ? AllAimed() : BtlAutoPlanStart());
        EXPECT_EQ(p.Id, c.spell);
        EXPECT_EQ(p.Score, c.score);
        if (c.spell >= 0) {
            EXPECT_EQ(p.Target, c.target);
        }
    }
}

// The one-enemy rule counts its first preferred enemy in full; the fallback
// is capped at the HP left and never below 1.
TEST_F(PartyAiScoreTest, OneEnemyIsCountedInFullOnlyWhenItIsTheFirstPreferred) {
    const int32_t raw[kBtlEnemySlots] = {30, 30, 30, 30, 30, 30};
    const BtlAiOneEnemyRule rule{&BtlAutoSpellOrder[0], false, false};
    struct Case {
        std::vector<int32_t> targeted, hpLeft;
        int32_t target, score;
    } cases[] = {
        {{0, 0, -1, -1, -1, -1}, {10, 50, -1, -1, -1, -1}, 0, 30},
        {{1, 1, -1, -1, -1, -1}, {10, 20, -1, -1, -1, -1}, 1, 20},
        {{1, 1, -1, -1, -1, -1}, {10, 50, -1, -1, -1, -1}, 1, 30},
        {{1, 1, -1, -1, -1, -1}, {-5, -3, -1, -1, -1, -1}, 1, 1},
        {{1, 1, -1, -1, -1, -1}, {20, 20, -1, -1, -1, -1}, 0, 20},
        {{-1, -1, -1, -1, -1, -1}, {kBtlPlanEmptyHp, kBtlPlanEmptyHp, kBtlPlanEmptyHp, kBtlPlanEmptyHp,
                                    kBtlPlanEmptyHp, kBtlPlanEmptyHp}, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> hp = c.hpLeft;
        for (size_t e = 0; e < hp.size(); ++e)
            if (c.targeted[e] == -1) hp[e] = kBtlPlanEmptyHp;
        const BtlAiPick p = BtlAiRuleOneEnemy(Plan(c.targeted, hp), raw, rule);
        EXPECT_EQ(p.Target, c.target);
        EXPECT_EQ(p.Score, c.score);
    }
}

TEST_F(PartyAiScoreTest, EachTechniqueIsScoredByItsOwnRule) {
    struct Case {
        const char* name;
        int32_t c, t, level, proficiency;
        std::vector<int32_t> monsters;  // -1 empty
        std::vector<int32_t> hp;
        int32_t score, target;
        std::vector<int32_t> amounts;  // empty: not checked
        std::vector<int32_t> aimed = {};  // slots the plan has aimed at already
    } cases[] = {
        // Attack 40 against defence 8: the physical estimate at 100 % is 28,
        // 30 with the defence ignored.
        {"technique 2 at level 1", 0, 2, 1, 0, {0}, {1000}, 44, 0, {44, 0, 0, 0, 0, 0}},
        {"technique 2 at level 4", 0, 2, 4, 0, {0}, {1000}, 92, 0, {}},
        {"technique 2 on a back enemy with nobody in front", 0, 2, 1, 0, {-1, -1, -1, 0}, {-1, -1, -1, 1000}, 44, 3,
         {}},
        {"technique 2 on a shielded back enemy", 0, 2, 1, 0, {0, -1, -1, 0}, {1000, -1, -1, 1000}, 22, 3, {}, {0}},
        // Attack 40 with 40 of 100 HP: the bonus at level 1 is 30.
        {"technique 25 adds the lost HP", 2, 5, 1, 0, {0}, {20}, 58, 0, {}},
        {"technique 25 on a shielded back enemy", 2, 5, 1, 0, {0, -1, -1, 0}, {1000, -1, -1, 1000}, 29, 3, {}, {0}},
        {"technique 25 capped on its fallback", 2, 5, 1, 0, {0}, {20}, 20, 0, {}, {0}},
        {"technique 3 blends at level 1", 0, 3, 1, 0, {0}, {1000}, 28, 0, {}},
        {"technique 3 ignores the defence at level 4", 0, 3, 4, 0, {0}, {1000}, 30, 0, {}},
        {"technique 3 is capped on its first choice too", 0, 3, 4, 0, {0}, {20}, 20, 0, {}},
        {"technique 0 splits its column", 0, 0, 1, 0, {0, -1, -1, 0}, {100, -1, -1, 100}, 19 + 12, 10,
         {19, 0, 0, 12, 0, 0}},
        {"technique 0 with nobody living", 0, 0, 1, 0, {0}, {0}, -1, -1, {}},
        {"technique 10 by proficiency, monsters of column 25 left out", 1, 0, 1, 50, {1, 0}, {100, 100}, 34, 1, {}},
        {"technique 24 at level 3", 2, 4, 3, 40, {0, 0, -1, 0}, {500, 500, -1, 500}, 3 * 132, 6, {}},
        {"technique 30 at level 1 without column-25 monsters", 3, 0, 1, 0, {0, 0}, {100, 100}, -1, -1, {}},
        {"technique 30 at level 1 finds one", 3, 0, 1, 0, {0, 1}, {100, 100}, 99999, 1, {}},
        {"technique 30 at level 4 on all of them", 3, 0, 4, 0, {1, -1, -1, 1, 0}, {100, -1, -1, 100, 100}, 200, 6,
         {100, 0, 0, 100, 0, 0}},
        {"technique 30 at level 2 needs a row of two", 3, 0, 2, 0, {1, -1, -1, 1}, {100, -1, -1, 100}, -1, -1, {}},
        {"technique 42 with four enemies", 4, 2, 1, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, -1, -1, {}},
        {"technique 42 with three in both rows", 4, 2, 1, 0, {0, 0, -1, 0}, {100, 100, -1, 10}, 19 + 19 + 10, 6,
         {19, 19, 0, 10, 0, 0}},
        {"technique 42 with three in one row", 4, 2, 1, 0, {0, 0, 0}, {100, 100, 100}, -1, -1, {}},
        {"technique 43 reaches 0, 1 and 5", 4, 3, 1, 0, {0, 0, -1, -1, -1, 0}, {100, 100, -1, -1, -1, 100}, 57, 13,
         {19, 19, 0, 0, 0, 19}},
        {"technique 43 reaches 0, 1 and 2 once slot 2 holds one", 4, 3, 1, 0, {0, 0, 0, -1, -1, 0},
         {100, 100, 100, -1, -1, 100}, 57, 13, {19, 19, 19, 0, 0, 0}},
        {"technique 43 with a column empty", 4, 3, 1, 0, {0, 0, -1, 0}, {100, 100, -1, 100}, -1, -1, {}},
        {"technique 41 on a column", 4, 1, 1, 0, {0, 0, -1, -1, 0}, {100, 100, -1, -1, 100}, 38, 11, {}},
        {"technique 91", 9, 1, 1, 0, {0, 0, -1, 0}, {1000, 1000, -1, 1000}, 3 * 370, 6, {}},
        {"technique 111 against column-24 monsters only", 11, 1, 1, 0, {2, 2}, {100, 100}, -1, -1, {}},
        {"technique 111 against one other monster", 11, 1, 1, 0, {2, 0}, {100, 100}, 99999, 1, {}},
        {"technique 100 finds no use", 10, 0, 1, 0, {0}, {100}, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        SetMonster(aikit::kMonster, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100).Col(BtlMon::Defence, 8));
        Party({c.c, -1, -1, -1}, {0, -1, -1, -1});
        Monsters(c.monsters, c.hp);
        KnowsTech(c.c, c.t, c.level, c.proficiency);
        Gauges(2, 40, 100, 99, 99);
        BtlAutoPlan plan = BtlAutoPlanStart();
        for (int32_t e : c.aimed) plan.Targeted[e] = 1;
        const BtlAiPick p = BtlAiScoreTechnique(c.c, c.t, 0, plan);
        EXPECT_EQ(p.Score, c.score);
        EXPECT_EQ(p.Target, c.target);
        if (!c.amounts.empty()) {
            EXPECT_EQ(Amounts(p), c.amounts);
        }
        // The plan the exclusions were scored against is as it was.
        BtlAutoPlan again = BtlAutoPlanStart();
        for (int32_t e : c.aimed) again.Targeted[e] = 1;
        EXPECT_TRUE(std::equal(plan.Targeted, plan.Targeted + 6, again.Targeted));
        EXPECT_TRUE(std::equal(plan.HpLeft, plan.HpLeft + 6, again.HpLeft));
    }
}

TEST_F(PartyAiScoreTest, TheTechniqueChoiceWeighsTheCharactersListAndItsTies) {
    // An estimate of 100 at 100 %: technique 2 at level 1 gives 158.
    SetMonster(aikit::kMonster, battlefix::MonsterRow().Col(BtlMon::MaxHp, 1000).Col(BtlMon::Defence, 2));
    Enemies({1000});
    SetAttack(0, 134);
    ASSERT_EQ(BtlTechPhysDamageEstimate(0, 0, 0, 100), 100);
    KnowsTech(0, 2);
    BtlAiPick p = BtlAiBestTechnique(0, BtlAutoPlanStart());
    EXPECT_EQ(p.Id, 2);
    EXPECT_EQ(p.Score, 158);
    // A technique the member cannot pay for is not tried, however it would score.
    Enemies({1000, 1000, -1, 1000});
    KnowsTech(0, 1, 4);  // 16 SP, all enemies, 80 % each
    Gauges(0, 100, 100, 99, 15);
    EXPECT_EQ(BtlAiBestTechnique(0, BtlAutoPlanStart()).Id, 2);
    Gauges(0, 100, 100, 99, 16);
    EXPECT_EQ(BtlAiBestTechnique(0, BtlAutoPlanStart()).Id, 1);

    // Character 4's techniques all cost 7: of equal scores the earlier in its
    // list (3, 2, 1, 0) stays.
    Again();
    Party({4, -1, -1, -1}, {0, -1, -1, -1});
    Enemies({10, 10, -1, -1, -1, 10});
    for (int32_t t = 0; t < 4; ++t) KnowsTech(4, t);
    p = BtlAiBestTechnique(0, AllAimed());
    EXPECT_EQ(p.Id, 3);
    EXPECT_EQ(p.Score, 30);
    EXPECT_EQ(BtlAiScoreTechnique(4, 2, 0, AllAimed()).Score, 30);

    // Status 8 of the member's slot doubles technique 91.
    Again();
    Party({9, -1, -1, -1}, {0, -1, -1, -1});
    Enemies({1000, 1000, -1, 1000});
    KnowsTech(9, 1);
    SetStatus(0, BtlStatus::Transcend, 0);
    EXPECT_EQ(BtlAiBestTechnique(0, BtlAutoPlanStart()).Score, 3 * 740);

    // Techniques 100 and 101 are tried and never chosen.
    Again();
    Party({10, -1, -1, -1}, {0, -1, -1, -1});
    KnowsTech(10, 0);
    KnowsTech(10, 1);
    p = BtlAiBestTechnique(0, BtlAutoPlanStart());
    EXPECT_EQ(p.Id, -1);
    EXPECT_EQ(p.Score, 0);

    // A first technique scoring 0 is not taken (a spell would be).
    Again();
    Party({7, -1, -1, -1}, {0, -1, -1, -1});
    Enemies({0, 0, -1, 100});
    KnowsTech(7, 0);  // one row
    EXPECT_EQ(BtlAiScoreTechnique(7, 0, 0, BtlAutoPlanStart()).Score, 0);
    EXPECT_EQ(BtlAiBestTechnique(0, BtlAutoPlanStart()).Id, -1);
    // A confused member gets none.
    Again();
    KnowsTech(0, 2);
    SetCharStatus(0, COND_CONFUSION);
    EXPECT_EQ(BtlAiBestTechnique(0, BtlAutoPlanStart()).Id, -1);
}

}  // namespace
