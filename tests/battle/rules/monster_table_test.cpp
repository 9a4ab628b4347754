// The monster table and the scripted-battle table: the given rows exactly,
// the names, and the ranges and counts over all 138 rows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/monster_table.h"
#include "data/monster_table.h"
#include "data/scripted_battle_table.h"
#include "engine/big5.h"

namespace {

// Copies row m's kMonsterColumns values into a vector, so a whole row compares with EXPECT_EQ and
// a mismatch prints every column.
std::vector<int32_t> RowOf(int m) { return std::vector<int32_t>(BtlMonsterTable[m], BtlMonsterTable[m] + kMonsterColumns); }

// A row as the data lists it: columns 0-55, the name's column 2 as 0.
std::vector<int32_t> Row(std::initializer_list<std::initializer_list<int32_t>> pieces) {
    std::vector<int32_t> r;
    // Appends each brace piece in turn; the tests pass one piece and extend longer rows
    // afterwards.
    for (auto piece : pieces) r.insert(r.end(), piece);
    return r;
}
// Gives n copies of v, used to splice runs of equal columns into a row.
std::vector<int32_t> Times(int n, int32_t v) { return std::vector<int32_t>(static_cast<size_t>(n), v); }

// Column c of row r lies in lo..hi.
testing::AssertionResult Within(const int32_t* r, int c, int32_t lo, int32_t hi) {
    // Both bounds are inclusive: Within(r, 1, 0, 10) passes for 0 and 10 and fails for 11.
    if (r[c] >= lo && r[c] <= hi) return testing::AssertionSuccess();
    // The message names the column and its value; the row number comes from the surrounding
    // SCOPED_TRACE.
    return testing::AssertionFailure() << "column " << c << " is " << r[c] << ", not in " << lo << ".." << hi;
}

TEST(MonsterTableTest, TheGivenRowsAreExact) {
    const std::vector<int32_t> zeros12 = Times(12, 0), ones10 = Times(10, 1);
    // Row 0 is built in three runs: these 24 columns (0-23), twelve zeros for columns 24-35, then
    // 20 values for columns 36-55, which makes 56 in all.
    std::vector<int32_t> r0 = Row({{15, 1, 0, 8, 1, 20, 0, 0, 15, 15, 10, 10, 5, 2, 7, 15, 15, 23, 23, 263, 4, 0, 0, 1}});
    r0.insert(r0.end(), zeros12.begin(), zeros12.end());
    for (int32_t v : {5, 9, 10, 0, 10, 11, 0, 0, 0, 0, 0, 100, 6, 0, 13, 0, 0, 0, 0, 0}) r0.push_back(v);
    EXPECT_EQ(RowOf(0), r0);
    EXPECT_EQ(RowOf(17), Row({{49, 0, 0, 4, 20, 380, 100, 20, 148, 148, 125, 133, 730, 400, 7, 15, 15, 23, 23, 263, 3, 0,
                               5, 5, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 35, 0, 16, 16, 16, 16, 25, 13, 2, 36, -20, 0,
                               0, 15, 7, 0, 3, 101, 0, 0}}));
    std::vector<int32_t> r120 =
        Row({{24, 8, 0, 5, 1, 12000, 9999, 9999, 400, 800, 120, 500, 0, 0, 0, 0, 0, 1, 1, 2, 5, 2, 0, 1, 0, 0}});
    r120.insert(r120.end(), ones10.begin(), ones10.end());
    for (int32_t v : {18, 20, 20, 20, 10, 40, 0, 0, 0, 0, 0, 0, 6, 0, 13, 0, 0, 0, 0, 0}) r120.push_back(v);
    EXPECT_EQ(RowOf(120), r120);
    std::vector<int32_t> r121 =
        Row({{25, 5, 0, 6, 1, 4000, 9999, 9999, 400, 700, 100, 500, 0, 0, 0, 0, 0, 2, 15, 1, 5, 3, 0, 1, 0, 0}});
    r121.insert(r121.end(), ones10.begin(), ones10.end());
    for (int32_t v : {40, 10, 30, 30, 10, 30, 0, 0, 0, 0, 0, 0, 6, 0, 13, 0, 0, 0, 0, 0}) r121.push_back(v);
    EXPECT_EQ(RowOf(121), r121);
    EXPECT_EQ(RowOf(126), Row({{22, 1, 0, 8, 25, 5000, 100, 20, 100, 1, 1, 200, 9999, 1, 7, 15, 15, 23, 23, 263, 4, 0,
                                0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 20, 20, 20, 20, 5, 20, 50, 0, 5, 36, 0, 100,
                                5, 50, 9, 22, 6, 30, 55, 0}}));
    // The telling action rows of the behaviour pattern 0.
    const std::map<int, std::vector<int32_t>> actions = {
        {0, {0, 0, 0, 0, 0}},     {1, {0, 0, 0, 0, 0}},     {2, {0, 0, 0, 0, 0}},      {3, {0, 0, 0, 0, 0}},
        {4, {0, 0, 0, 0, 0}},     {5, {0, 0, 0, 0, 0}},     {6, {0, 0, 0, 0, 0}},      {7, {0, 94, 0, 0, 0}},
        {9, {5, 13, 41, 0, 9}},   {53, {27, 31, 35, 39, 0}}, {75, {0, 0, 41, 84, 0}}, {119, {37, 38, 39, 40, 0}},
        // The arena's casters: each action the one spell no other monster casts.
        {127, {46, 47, 48, 49, 0}}, {128, {45, 45, 45, 45, 0}}, {129, {86, 87, 88, 89, 0}}, {130, {74, 75, 76, 77, 0}},
    };
    // Columns 51-55 are the five action entries; the half-open range [m+51, m+56) takes exactly
    // those five.
    for (const auto& [m, a] : actions)
        EXPECT_EQ(std::vector<int32_t>(BtlMonsterTable[m] + 51, BtlMonsterTable[m] + 56), a) << m;
}

TEST(MonsterTableTest, TheNamesAreTheGamesAndConvertToBig5) {
    const std::map<int, std::string> names = {{0, "綠色史萊姆"},   {17, "紅焰炎魔"},        {61, "墮落武者ＤＸ"},
                                              {95, "暗殺者（未使用）"}, {113, "測試君"},       {114, "測試先生"},
                                              {120, "佛凱魯"},     {121, "魔龍布拉斯"},     {125, "魔龍布拉斯"},
                                              {126, "白色史萊姆"}, {106, "德爾特利亞士兵"}, {28, "研究所守門人"},
                                              {127, "治癒祭司"},   {130, "遲緩術士"}};
    for (const auto& [m, name] : names) EXPECT_EQ(BtlMonsterNames[m], name) << m;
    // Each name must convert to Big5 without loss, and BtlMonsterName(m) must return that
    // conversion, so the accessor and the table cannot drift apart.
    for (int m = 0; m < kMonsterCount; ++m) {
        EXPECT_TRUE(Big5ConvertsLossless(BtlMonsterNames[m])) << m;
        EXPECT_STREQ(BtlMonsterName(m), Big5(BtlMonsterNames[m]));
    }
    // An index below 0 or at kMonsterCount gives an empty name rather than reading outside the
    // table.
    EXPECT_STREQ(BtlMonsterName(-1), "");
    EXPECT_STREQ(BtlMonsterName(kMonsterCount), "");
    EXPECT_EQ(BtlMonsterValue(0, 2), 0);
    // Column 56 is one past the last column 55 and reads as 0, as does a row index at
    // kMonsterCount.
    EXPECT_EQ(BtlMonsterValue(0, 56), 0);
    EXPECT_EQ(BtlMonsterValue(kMonsterCount, 5), 0);
}

TEST(MonsterTableTest, EveryRowKeepsTheRangesAndCounts) {
    const std::set<int> flag24 = {3, 4, 75, 100, 101, 102, 104, 105, 107, 108, 111, 112, 126, 132, 133, 134};
    std::set<int> flag25 = {76, 113};
    for (int m = 28; m <= 33; ++m) flag25.insert(m);
    for (int m = 54; m <= 72; ++m) flag25.insert(m);
    for (int m = 79; m <= 85; ++m) flag25.insert(m);
    // Ranges 28-33 (6), 54-72 (19) and 79-85 (7) plus 76 and 113 make 34; the ASSERT stops the
    // test if a range bound is mistyped.
    ASSERT_EQ(flag25.size(), 34u);
    // Rows missing from this map must have pattern 0; the 15 listed rows leave 138 - 15 = 123, the
    // patternZero count checked at the end.
    const std::map<int, int32_t> patterns = {{120, 2}, {121, 3}, {122, 4}, {123, 5}, {124, 6}, {125, 7},
                                             {100, 8}, {101, 9}, {104, 10}, {105, 11}, {107, 12}, {108, 13},
                                             {132, 2}, {133, 8}, {134, 9}};
    std::map<int32_t, int> kinds;
    int patternZero = 0;
    for (int m = 0; m < kMonsterCount; ++m) {
        SCOPED_TRACE(m);
        const int32_t* r = BtlMonsterTable[m];
        // Tallies the rows per kind value in column 1, checked for kinds 0, 5 and 1 after the
        // loop.
        ++kinds[r[1]];
        patternZero += r[21] == 0;
        EXPECT_TRUE(Within(r, 1, 0, 10));
        EXPECT_EQ(r[2], 0);
        EXPECT_TRUE(Within(r, 4, 1, 30));
        EXPECT_TRUE(Within(r, 5, 10, 12000));
        for (int c : {6, 7}) {
            EXPECT_TRUE(Within(r, c, 0, 9999));
            // The six rows 120-125 must hold exactly 9999 in both columns 6 and 7, not merely stay
            // inside the range.
            if (m >= 120 && m <= 125) {
                EXPECT_EQ(r[c], 9999) << "the final bosses";
            }
        }
        EXPECT_TRUE(Within(r, 12, 0, 9999));
        EXPECT_TRUE(Within(r, 13, 0, 1000));
        // count() is tested before at(), which would throw for an unlisted row.
        EXPECT_EQ(r[21], patterns.count(m) ? patterns.at(m) : 0);
        EXPECT_EQ(r[24], flag24.count(m) ? 1 : 0);
        EXPECT_EQ(r[25], flag25.count(m) ? 1 : 0);
        for (int c = 26; c <= 35; ++c) EXPECT_TRUE(Within(r, c, 0, 1));
        for (int c = 36; c <= 41; ++c) EXPECT_TRUE(Within(r, c, 0, 40));
        // Columns 42 and 44 lie in 0..100, and the column after each, 43 and 45, in 0..59.
        for (int c : {42, 44}) {
            EXPECT_TRUE(Within(r, c, 0, 100));
            EXPECT_TRUE(Within(r, c + 1, 0, 59));
        }
        EXPECT_TRUE(Within(r, 46, -25, 100));
        EXPECT_TRUE(Within(r, 47, -100, 100));
        EXPECT_TRUE(Within(r, 48, 0, 6));
        EXPECT_TRUE(Within(r, 49, 0, 100));
        EXPECT_TRUE(Within(r, 50, 0, 13));
        for (int c = 51; c <= 54; ++c) EXPECT_TRUE(Within(r, c, 0, 102));
        EXPECT_TRUE(std::set<int32_t>({0, 2, 6, 9, 35}).count(r[55])) << "a fallback that cannot decline";
        // The name's suffix stays inside the 240-pixel name picture.
        EXPECT_LE(120 + 12 * r[3] + 12, 240);
        // The attack animation names a file of the enemy's block that its kind loads.
        const int32_t file = r[19] / 256;
        static const std::vector<std::set<int32_t>> loaded = {{0, 1, 2}, {0, 1},    {0},       {0, 2},
                                                              {0, 1, 2, 3}, {0}, {0}, {0}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
        EXPECT_TRUE(loaded[r[1]].count(file)) << "attack animation " << r[19];
    }
    EXPECT_EQ(kinds[0], 89);
    EXPECT_EQ(kinds[5], 20);
    EXPECT_EQ(kinds[1], 13);
    EXPECT_EQ(patternZero, 123);
}

TEST(MonsterTableTest, TheScriptedBattlesNameMonstersOfTheTable) {
    for (int n = kScriptedBattleFirst; n <= kScriptedBattleLast; ++n) {
        SCOPED_TRACE(n);
        // Battle n sits at index n - 1.
        const ScriptedBattleRow& row = ScriptedBattleTable[n - 1];
        int present = 0;
        // -1 marks an empty slot; every other entry must be a valid monster, and at least one slot
        // must be filled.
        for (int32_t m : row.monsters) {
            EXPECT_TRUE(m == -1 || BtlMonsterValid(m));
            present += m != -1;
        }
        EXPECT_GT(present, 0);
        EXPECT_NE(row.background, nullptr);
        // The exit scene is -1 exactly for battles 18 onward and set for every earlier one.
        EXPECT_EQ(row.exitScene == -1, n >= 18);
    }
    // Indexes 14 and 16 are battles 15 and 17.
    EXPECT_EQ(ScriptedBattleTable[14].exitScene, 129);
    EXPECT_EQ(ScriptedBattleTable[16].exitScene, 996);
    EXPECT_STREQ(ScriptedBattleTable[9].background, "se01t");
}

}  // namespace
