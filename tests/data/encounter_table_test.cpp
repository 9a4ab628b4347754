// The encounter table: its shape and ranges, the telling tables, only
// monsters of behaviour pattern 0 and no test monster, a monster in every
// formation; and the index rules' tables and maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "data/encounter_table.h"
#include "data/monster_table.h"

namespace {

using Formation = std::array<int32_t, kEncounterSlots>;

// Copies formation f of table t into an array so formations can be compared with == and kept in
// sets; t and f are not checked, so callers keep them below kEncounterTableCount and
// kEncounterFormations.
Formation At(int t, int f) {
    Formation out;
    std::copy(BtlEncounterTable.Id[t][f], BtlEncounterTable.Id[t][f] + kEncounterSlots, out.begin());
    return out;
}

// Gathers each distinct monster id over all formations of table t, skipping the empty-slot marker
// -1; a table whose slots were all -1 would give an empty set.
std::set<int32_t> Monsters(int t) {
    std::set<int32_t> out;
    for (int f = 0; f < kEncounterFormations; ++f)
        for (int32_t m : At(t, f))
            if (m != -1) out.insert(m);
    return out;
}

// Counts formations equal to wanted in all six slots; the bool from == adds 0 or 1, so a weight
// shows as repeats, as table 4 holding monster 5 alone in four of its 16 formations.
int Times(int t, const Formation& wanted) {
    int n = 0;
    for (int f = 0; f < kEncounterFormations; ++f) n += At(t, f) == wanted;
    return n;
}

// Both ranks full, each of one kind.
bool FullRanks(const Formation& f) {
    // Ranks are slots 0-2 and 3-5: {73, 73, 73, 79, 79, 79} passes, while a -1 at slot 0 or 3, or
    // two kinds within one rank, fails; the two ranks may hold different kinds.
    for (int rank : {0, 3})
        if (f[rank] == -1 || f[rank + 1] != f[rank] || f[rank + 2] != f[rank]) return false;
    return true;
}

TEST(EncounterTable, EveryFormationHoldsOrdinaryMonstersOnly) {
    // Pins the table's shape at compile time: 74 tables of 16 formations of 6 slots, each an
    // int32_t.
    static_assert(sizeof(BtlEncounterTable.Id) == 74 * 16 * 6 * sizeof(int32_t));
    // Ids no formation may hold, checked besides the behaviour-pattern column.
    const std::set<int32_t> excluded = {100, 101, 104, 105, 107, 108, 120, 121, 122, 123, 124, 125, 113, 114};
    for (int t = 0; t < kEncounterTableCount; ++t) {
        for (int f = 0; f < kEncounterFormations; ++f) {
            SCOPED_TRACE(testing::Message() << "table " << t << " formation " << f);
            int present = 0;
            for (int32_t m : At(t, f)) {
                if (m == -1) continue;
                ++present;
                // ASSERT ends this formation's checks before an out-of-range id could index
                // BtlMonsterTable.
                ASSERT_GE(m, 0);
                ASSERT_LT(m, kMonsterCount);
                // Column 21 of a monster's row is read as its behaviour pattern; every placed
                // monster must have 0.
                EXPECT_EQ(BtlMonsterTable[m][21], 0) << "monster " << m << " has a behaviour pattern of its own";
                EXPECT_FALSE(excluded.count(m)) << "monster " << m;
            }
            // A formation of six -1 slots fails: each needs at least one monster.
            EXPECT_GE(present, 1);
        }
    }
}

TEST(EncounterTable, TheTellingTables) {
    // 0: the green slime alone in 16 placements, from one to six.
    EXPECT_EQ(Monsters(0), std::set<int32_t>{0});
    EXPECT_EQ(At(0, 0), (Formation{-1, 0, -1, -1, -1, -1}));
    EXPECT_EQ(At(0, 1), (Formation{0, -1, 0, -1, -1, -1}));
    EXPECT_EQ(At(0, 15), (Formation{0, 0, 0, 0, 0, 0}));
    std::set<Formation> placements;
    for (int f = 0; f < kEncounterFormations; ++f) placements.insert(At(0, f));
    // Sixteen distinct arrays means no formation of table 0 repeats another.
    EXPECT_EQ(placements.size(), 16u);
    // 3: monsters 1 and 2.
    EXPECT_EQ(Monsters(3), (std::set<int32_t>{1, 2}));
    EXPECT_EQ(At(3, 0), (Formation{-1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(At(3, 15), (Formation{1, 1, 1, 2, 2, 2}));
    // 4: monsters 5, 6 and 7, the lone ones weighted 4, 3, 1.
    EXPECT_EQ(Monsters(4), (std::set<int32_t>{5, 6, 7}));
    EXPECT_EQ(Times(4, {-1, 5, -1, -1, -1, -1}), 4);
    EXPECT_EQ(Times(4, {-1, 7, -1, -1, -1, -1}), 3);
    EXPECT_EQ(Times(4, {-1, 6, -1, -1, -1, -1}), 1);
    // 26: monsters 99 and 103 only.
    EXPECT_EQ(Monsters(26), (std::set<int32_t>{99, 103}));
    EXPECT_EQ(Times(26, {99, 99, 99, 103, 103, 103}), 1);
    // 66: full ranks of 73, 74, 79, 80; the last one monster 75 in slot 4.
    EXPECT_EQ(Monsters(66), (std::set<int32_t>{73, 74, 75, 79, 80}));
    EXPECT_EQ(At(66, 15), (Formation{-1, -1, -1, -1, 75, -1}));
    EXPECT_GE(Times(66, {80, 80, 80, 80, 80, 80}), 1);
    EXPECT_GE(Times(66, {73, 73, 73, 79, 79, 79}), 1);
    // Only formations 0-14 must be full ranks; formation 15 is the lone monster 75 checked above.
    for (int f = 0; f < 15; ++f) EXPECT_TRUE(FullRanks(At(66, f))) << f;
    // 73: full ranks of 33, 78, 85; the last three monsters 75 in slots 0, 2, 4.
    EXPECT_EQ(Monsters(73), (std::set<int32_t>{33, 75, 78, 85}));
    EXPECT_EQ(At(73, 15), (Formation{75, -1, 75, -1, 75, -1}));
    EXPECT_GE(Times(73, {85, 85, 85, 85, 85, 85}), 1);
    for (int f = 0; f < 15; ++f) EXPECT_TRUE(FullRanks(At(73, f))) << f;
}

TEST(EncounterTable, TheIndexRulesNameEveryTable) {
    std::set<int32_t> used;
    for (const BtlEncounterRule& r : BtlEncounterRules) {
        SCOPED_TRACE(testing::Message() << "chapter " << r.Chapter << " steps " << r.FirstStep << "-" << r.LastStep);
        EXPECT_LE(r.FirstStep, r.LastStep);
        std::set<int32_t> maps;
        for (int32_t i = 0; i < r.MapCount; ++i) {
            // insert's second is false when the map is already in this rule's set, so a map listed
            // twice in one rule fails.
            EXPECT_TRUE(maps.insert(r.Maps[i].Map).second) << "map " << r.Maps[i].Map << " twice";
            EXPECT_GE(r.Maps[i].Table, 0);
            EXPECT_LT(r.Maps[i].Table, kEncounterTableCount);
            used.insert(r.Maps[i].Table);
        }
        // Other is a table index of its own, range-checked and counted as used like the mapped
        // ones.
        EXPECT_GE(r.Other, 0);
        EXPECT_LT(r.Other, kEncounterTableCount);
        used.insert(r.Other);
    }
    // Since every index inserted was checked to be in range, a set of kEncounterTableCount entries
    // means each table is named by some rule.
    EXPECT_EQ(used.size(), static_cast<size_t>(kEncounterTableCount));
}

}  // namespace
