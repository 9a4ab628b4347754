// Experience, level-ups, the test-party levelling, the new game and the test
// party.
#include <gtest/gtest.h>

#include "data/party_tables.h"
#include "engine/random.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/reset.h"

namespace {

class LevelsTest : public GameTest {
protected:
    // Character c at the given level with exactly that level's experience.
    static void AtLevel(int c, int32_t level) {
        SetCharLevel(c, level);
        SetCharExp(c, ExpTable[level - 1]);
    }
};

TEST_F(LevelsTest, OneCallGivesAtMostOneLevel) {
    AtLevel(0, 5);
    int32_t out = -1;
    EXPECT_EQ(AddExperience(0, 100000, &out), LEVELUP_TECHNIQUE);  // level 6: technique 3
    EXPECT_EQ(out, 3);
    EXPECT_EQ(GetCharLevel(0), 6);
    EXPECT_EQ(GetCharExp(0), 5599);  // one short of level 7
    // Level 7 teaches character 0 spell 24.
    EXPECT_EQ(AddExperience(0, 1, &out), LEVELUP_SPELL);
    EXPECT_EQ(out, 24);
    EXPECT_EQ(GetCharLevel(0), 7);
    EXPECT_EQ(IsSpellKnown(0, 24), 1);
    EXPECT_EQ(GetCharSpellLevel(0, 24), 0);
    EXPECT_EQ(AddExperience(0, 10, &out), LEVELUP_NONE);
}

// The experience of the next level, and one short of it no level-up while
// one more point gives it, across the table.
TEST_F(LevelsTest, ThresholdsFollowTheExperienceTable) {
    struct Case {
        int32_t level, next;
    };
    const Case cases[] = {{1, 100},         {2, 400},         {5, 3500},        {9, 16500},
                          {10, 22000},      {19, 131500},     {24, 258500},     {30, 494500},
                          {37, 908700},     {40, 1142800},    {50, 2204800},    {63, 4362800},
                          {75, 7309800},    {84, 10228800},   {90, 12552800},   {98, 16164800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        SetCharLevel(2, c.level);
        SetCharExp(2, c.next - 2);
        EXPECT_EQ(GetNextLevelExp(2), c.next);
        EXPECT_EQ(AddExperience(2, 1, nullptr), LEVELUP_NONE);
        EXPECT_EQ(GetCharLevel(2), c.level);
        EXPECT_NE(AddExperience(2, 1, nullptr), LEVELUP_NONE);
        EXPECT_EQ(GetCharLevel(2), c.level + 1);
        EXPECT_EQ(GetCharExp(2), c.next);
    }
}

TEST_F(LevelsTest, TheCapOfTheLevelAfterNextStopsAtLevel98) {
    AtLevel(2, 98);
    EXPECT_EQ(AddExperience(2, 99999999, nullptr), LEVELUP_PLAIN);
    EXPECT_EQ(GetCharLevel(2), 99);
    EXPECT_EQ(GetCharExp(2), 99999999);
    EXPECT_EQ(GetNextLevelExp(2), 999999999);
    EXPECT_EQ(AddExperience(2, 99999999, nullptr), LEVELUP_NONE);
    EXPECT_EQ(GetCharLevel(2), 99);
}

TEST_F(LevelsTest, ZeroExperienceAtTheThresholdStillLevelsUp) {
    SetCharLevel(4, 3);
    SetCharExp(4, 1000);  // the threshold of level 4
    int32_t out = -1;
    EXPECT_EQ(AddExperience(4, 0, &out), LEVELUP_TECHNIQUE);  // level 4: technique 1
    EXPECT_EQ(out, 1);
    EXPECT_EQ(IsTechKnown(4, 1), 1);
}

TEST_F(LevelsTest, ASpellAlreadyKnownIsLearnedAgain) {
    AtLevel(3, 4);
    SetSpellKnown(3, 4, 1);
    SetCharSpellLevel(3, 4, 12300);
    int32_t out = -1;
    EXPECT_EQ(AddExperience(3, 2000 - 1000, &out), LEVELUP_SPELL);
    EXPECT_EQ(out, 4);
    EXPECT_EQ(GetCharSpellLevel(3, 4), 12300);  // keeps its SpellValue
}

TEST_F(LevelsTest, GrowthDrawsStatByStatInColumnOrder) {
    // Character 1 at level 9 -> 10: target = 8 * G + B, with its growth G
    // (4 7 5 3 5 3 5) and catch-up base B (40 80 40 20 40 20 40): targets
    // 72 136 80 44 80 44 80. Max HP and skill sit above their targets, the
    // others below, so some stats make one draw and others two.
    const int c = 1;
    const int32_t growth[7] = {4, 7, 5, 3, 5, 3, 5};
    const int32_t target[7] = {72, 136, 80, 44, 80, 44, 80};
    AtLevel(c, 9);
    AddCharMaxHp(c, 900);
    AddCharMaxMp(c, 10);
    AddCharMaxSp(c, 60);
    AddCharStrength(c, 44);  // exactly on target: one draw
    AddCharAgility(c, 0);
    AddCharToughness(c, 43);
    AddCharSkill(c, 500);
    int32_t (*getters[7])(int) = {GetCharMaxHp, GetCharMaxMp, GetCharMaxSp, GetCharStrength,
                                  GetCharAgility, GetCharToughness, GetCharSkill};
    int32_t before[7], want[7];
    for (int k = 0; k < 7; ++k) before[k] = getters[k](c);

    GameSrand(1234);
    for (int k = 0; k < 7; ++k) {
        int32_t gain = GameRand() % 3 + growth[k] - 1;
        if (before[k] < target[k]) gain += GameRand() % (target[k] - before[k] + 1);
        want[k] = std::min(before[k] + gain, 999);
    }
    const uint32_t stateAfter = GameRandState();

    GameSrand(1234);
    AddExperience(c, 16500 - 12000, nullptr);
    ASSERT_EQ(GetCharLevel(c), 10);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(getters[k](c), want[k]) << "stat " << k;
    EXPECT_EQ(GameRandState(), stateAfter);
    // Above the target a stat grows by G - 1 to G + 1.
    EXPECT_GE(GetCharMaxHp(c) - 900, growth[0] - 1);
    EXPECT_LE(GetCharMaxHp(c) - 900, growth[0] + 1);
    EXPECT_EQ(GetCharHp(c), 0);  // current gauges do not change
}

TEST_F(LevelsTest, CharactersWithoutGrowthRowsGainNothing) {
    AtLevel(12, 5);
    EXPECT_EQ(AddExperience(12, 100000, nullptr), LEVELUP_NONE);
    EXPECT_EQ(GetCharLevel(12), 5);
    EXPECT_EQ(GetCharExp(12), 2000);
    EXPECT_EQ(AddExperience(-1, 100000, nullptr), LEVELUP_NONE);
}

TEST_F(LevelsTest, LevelsOutOfRangeAreClampedWhereTheyIndexTables) {
    SetCharLevel(0, 0);
    EXPECT_EQ(GetNextLevelExp(0), 100);
    SetCharLevel(0, 5000);
    SetCharExp(0, 0);
    EXPECT_EQ(GetNextLevelExp(0), 999999999);
    EXPECT_EQ(AddExperience(0, 50, nullptr), LEVELUP_NONE);
    EXPECT_EQ(GetNextLevelExp(13), 0);
}

// The catch-up roll spans target - current + 1: for a stat far below its
// target (one set outside the rules) the span does not fit in 32 bits, and
// the level-up still brings the stat into 0..999.
TEST_F(LevelsTest, AStatAtTheBottomOfTheRangeStillLevelsUp) {
    for (int32_t low : {INT32_MIN, INT32_MIN + 1, -1}) {
        SCOPED_TRACE(low);
        AtLevel(0, 5);
        SetCharRecordValue(0, 3, low);   // max HP
        SetCharRecordValue(0, 36, low);  // skill
        EXPECT_EQ(AddExperience(0, 100000, nullptr), LEVELUP_TECHNIQUE);
        EXPECT_GE(GetCharMaxHp(0), 0);
        EXPECT_LE(GetCharMaxHp(0), kStatCap);
        EXPECT_GE(GetCharSkill(0), 0);
        EXPECT_LE(GetCharSkill(0), kStatCap);
    }
}

TEST_F(LevelsTest, LevelUpOnceRaisesProficiencyByHighestLevel) {
    SetPartyRoster(5, 28, 28, 28);
    AtLevel(5, 40);  // above 25: the equipment stays
    struct Case {
        int spell;       // highest level in parentheses
        int32_t before, after;
    };
    const Case cases[] = {
        {20, 0, 0},               // (1) unchanged
        {24, 0, 3000},            // (2)
        {24, 9000, 10000},        // (2) capped at its highest level
        {0, 9000, 12000},         // (4) level 1 -> 2 without a cap
        {1, 19000, 20500},        // (4) level 2
        {2, 29500, 30000},        // (4) level 3, capped
        {3, 30000, 30000},        // (4) top
    };
    for (const Case& c : cases) {
        SetSpellKnown(5, c.spell, 1);
        SetCharSpellLevel(5, c.spell, c.before);
        LevelUpOnce(0);
        EXPECT_EQ(GetCharSpellLevel(5, c.spell), c.after) << c.spell;
        SetSpellKnown(5, c.spell, 0);
    }
    SetCharSpellLevel(5, 7, 500);  // not known: unchanged
    LevelUpOnce(0);
    EXPECT_EQ(GetCharSpellLevel(5, 7), 500);
    EXPECT_EQ(GetWeaponLevel(5), 0);
}

TEST_F(LevelsTest, LevelUpOnceAppliesTheEquipmentRule) {
    SetPartyRoster(0, 28, 28, 28);
    struct Case {
        int32_t from;      // level before the level-up
        int32_t equipBefore, equipAfter;
    };
    const Case cases[] = {
        {1, 0, 1}, {7, 3, 3}, {8, 0, 2}, {11, 1, 3}, {16, 0, 4},
        {19, 0, 5}, {20, 0, 6}, {24, 5, 6}, {25, 2, 2}, {98, 0, 0},
    };
    for (const Case& c : cases) {
        AtLevel(0, c.from);
        SetWeaponLevel(0, c.equipBefore);
        SetArmourLevel(0, c.equipBefore);
        LevelUpOnce(0);
        EXPECT_EQ(GetCharLevel(0), c.from + 1);
        EXPECT_EQ(GetWeaponLevel(0), c.equipAfter) << c.from;
        EXPECT_EQ(GetArmourLevel(0), c.equipAfter) << c.from;
    }
    // Level 21-25 sets exactly 6, lowering nothing since 6 is the top.
    LevelUpOnce(1);  // empty slot: nothing
    EXPECT_EQ(GetCharLevel(0), 99);
}

TEST_F(LevelsTest, NewGameParty) {
    SetScenarioVar(kScenarioSpecialStage, 3);
    SetItemCount(10, 4);
    NewGameParty();
    EXPECT_EQ(GetPartyMember(0), 0);
    EXPECT_EQ(GetPartyMember(1), 2);
    EXPECT_EQ(GetPartyMember(2), 28);
    EXPECT_EQ(GetOrderSlot(1), 0);
    EXPECT_EQ(GetOrderSlot(2), 1);
    EXPECT_EQ(GetOrderSlot(0), -1);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 3);  // not reset
    EXPECT_EQ(GetMoney(), 1000);
    EXPECT_EQ(GetItemCount(0), 5);
    EXPECT_EQ(GetItemCount(59), 6);
    EXPECT_EQ(GetItemCount(10), 0);

    EXPECT_EQ(GetCharLevel(1), 20);
    EXPECT_EQ(GetCharExp(1), 131500);
    EXPECT_EQ(GetCharSpellLevel(1, 0), 25000);
    EXPECT_EQ(IsSpellKnown(1, 41), 1);
    EXPECT_EQ(IsSpellKnown(1, 12), 0);
    EXPECT_EQ(IsTechKnown(1, 7), 1);
    EXPECT_EQ(IsTechKnown(1, 8), 0);
    EXPECT_EQ(GetWeaponLevel(1), 4);
    EXPECT_EQ(GetCharMaxMp(1), 220);
    EXPECT_EQ(GetCharMp(1), 220);
    EXPECT_EQ(GetCharMpShown(1), 220);
    EXPECT_EQ(GetCharRecordValue(1, 37), 140);
    EXPECT_EQ(GetCharRecordValue(8, 38), 280);
    EXPECT_EQ(GetCharExp(3), 0);
    EXPECT_EQ(GetElementLevel(3, 4), 15);

    // Element levels add up to the element points.
    for (int c = 0; c < 12; ++c) {
        int32_t sum = 0;
        for (int e = 0; e < 6; ++e) sum += GetElementLevel(c, e);
        EXPECT_EQ(sum, GetElementPoints(c)) << c;
    }
    for (int c : {10, 12}) {
        EXPECT_EQ(GetCharLevel(c), 0);
        EXPECT_EQ(GetCharMaxHp(c), 0);
    }
}

TEST_F(LevelsTest, NewGamePartyAddsTheFirstStockStage) {
    NewGameParty();
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 1);
}

TEST_F(LevelsTest, InitTestParty) {
    InitTestParty();
    EXPECT_EQ(GetPartyMember(0), 3);
    EXPECT_EQ(GetPartyMember(1), 4);
    EXPECT_EQ(GetPartyMember(2), 5);
    EXPECT_EQ(GetPartyMember(3), 28);
    const int32_t formation[6] = {-1, 1, 2, -1, 0, -1};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(GetOrderSlot(p), formation[p]) << p;

    EXPECT_EQ(GetCharLevel(3), 25);
    EXPECT_EQ(GetCharLevel(4), 7);
    EXPECT_EQ(GetCharLevel(5), 33);
    EXPECT_EQ(GetWeaponLevel(3), 6);
    EXPECT_EQ(GetArmourLevel(4), 1);
    EXPECT_EQ(GetWeaponLevel(5), 6);
    EXPECT_EQ(GetCharExp(3), 258500);
    // What the levels taught: character 3 spell 42 at 11, technique 5 at 16.
    EXPECT_EQ(IsSpellKnown(3, 42), 1);
    EXPECT_EQ(IsTechKnown(3, 5), 1);
    EXPECT_EQ(IsSpellKnown(4, 12), 0);  // level 9
    EXPECT_EQ(IsTechKnown(4, 7), 1);
    EXPECT_EQ(IsSpellKnown(4, 24), 1);

    for (int c : {3, 4, 5}) {
        EXPECT_EQ(GetCharHp(c), GetCharMaxHp(c));
        EXPECT_EQ(GetCharSpShown(c), GetCharMaxSp(c));
        EXPECT_EQ(GetCharRecordValue(c, 37), GetCharAgility(c));
    }
    EXPECT_GT(GetCharMaxHp(3), 30);  // its new-game max HP
    EXPECT_EQ(GetCharStatus(5, COND_POISON), 1);
    EXPECT_EQ(GetMoney(), 9999999);
    EXPECT_EQ(GetItemCount(0), 999);
    EXPECT_EQ(GetItemCount(21), 0);
    EXPECT_EQ(GetItemCount(57), 0);
    EXPECT_EQ(GetItemCount(58), 999);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 4);
}

TEST_F(LevelsTest, InitTestPartyIsRepeatable) {
    GameSrand(99);
    InitTestParty();
    const int32_t hp = GetCharMaxHp(5);
    GameSrand(99);
    InitTestParty();
    EXPECT_EQ(GetCharMaxHp(5), hp);
}

} // namespace
