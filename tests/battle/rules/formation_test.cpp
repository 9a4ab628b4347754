// The encounter formations: the index rules by chapter, step and map read
// through a fixture table whose formation f of table t names (t, f), the
// formation drawn after the clock seed, and the six monsters 0 of a story
// no rule covers.
#include <memory>

#include "battle/rules/rules_formation.h"
#include "battle/battle_fixture.h"
#include "field/map.h"
#include "game/scenario.h"

namespace {

using battlefix::BattleTest;

constexpr uint32_t kClock = 123457;

class FormationTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        fixture_ = std::make_unique<BtlEncounterTables>();
        for (int t = 0; t < kEncounterTableCount; ++t)
            for (int f = 0; f < kEncounterFormations; ++f)
                for (int e = 0; e < kEncounterSlots; ++e) fixture_->Id[t][f][e] = e == 0 ? t : e == 1 ? f : -1;
        BtlEncounterStandIn(fixture_.get());
    }
    void TearDown() override {
        BtlEncounterStandIn(nullptr);
        BattleTest::TearDown();
    }
    static void Story(int32_t chapter, int32_t step, int32_t map) {
        SetScenarioVar(kScenarioChapter, chapter);
        SetScenarioVar(kScenarioChapterStep, step);
        SetCurrentMapId(map);
    }
    std::unique_ptr<BtlEncounterTables> fixture_;
};

TEST_F(FormationTest, TheIndexRulesChooseTheTableAndTheClockTheFormation) {
    struct Case {
        int32_t chapter, step, map, table;  // table -1: no rule covers it
    } cases[] = {
        {7, 2, 111, 11}, {7, 1, 111, 11}, {7, 2, 5, 12},   {7, 1, 5, 11},
        {19, 6, 21, 41}, {6, 3, 21, 8},   {7, 1, 21, 8},   {7, 2, 21, 8},   {10, 2, 21, 8},  {13, 2, 21, 8},
        {3, 1, 0, 4},    {3, 1, 21, 4},   {3, 1, 999, 4},  {2, 3, 70, 2},   {2, 5, 1, 3},    {5, 4, 71, 3},
        {6, 3, 4, 7},    {6, 3, 1, 9},    {8, 1, 36, 19},  {8, 2, 36, 19},  {8, 2, 57, 20},  {8, 2, 1, 21},
        {14, 4, 57, 49}, {17, 3, 57, 55}, {17, 3, 24, 42}, {19, 6, 56, 32}, {20, 3, 111, 54}, {20, 7, 111, 43},
        {20, 7, 32, 57}, {21, 1, 135, 71}, {21, 1, 1, 73},
        // Chapters the rules do not list, and listed chapters at steps their
        // rows leave out.
        {9, 1, 1, -1},   {0, 0, 1, -1},   {22, 1, 1, -1},  {2, 1, 68, -1},  {7, 3, 1, -1},   {21, 2, 130, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " step " << c.step << " map " << c.map);
        EXPECT_EQ(BtlEncounterTableIndex(c.chapter, c.step, c.map), c.table);
        Story(c.chapter, c.step, c.map);
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).MonsterId = 77;
        PlatHeadless::SetTime(kClock);
        GameSrand(kClock);
        const uint32_t seeded = GameRandState();
        const int32_t f = GameRand() % kEncounterFormations;
        const uint32_t drawn = GameRandState();
        GameSrand(1);
        BtlChooseFormation();
        if (c.table < 0) {
            for (int e = 0; e < kBtlEnemySlots; ++e) EXPECT_EQ(Enemy(e).MonsterId, 0) << e;
            EXPECT_EQ(GameRandState(), seeded);  // no draw
        } else {
            EXPECT_EQ(Enemy(0).MonsterId, c.table);
            EXPECT_EQ(Enemy(1).MonsterId, f);
            for (int e = 2; e < kBtlEnemySlots; ++e) EXPECT_EQ(Enemy(e).MonsterId, -1) << e;
            EXPECT_EQ(GameRandState(), drawn);
        }
    }
}

// Other clock times draw other formations of the same table.
TEST_F(FormationTest, TheFormationFollowsTheClock) {
    Story(3, 1, 1);
    bool seen[kEncounterFormations] = {};
    for (uint32_t ms = 1000; ms < 1400; ++ms) {
        PlatHeadless::SetTime(ms);
        BtlChooseFormation();
        ASSERT_EQ(Enemy(0).MonsterId, 4);
        seen[Enemy(1).MonsterId] = true;
    }
    for (int f = 0; f < kEncounterFormations; ++f) EXPECT_TRUE(seen[f]) << f;
    // The game's own table: chapter 3's rats and fluff balls.
    BtlEncounterStandIn(nullptr);
    PlatHeadless::SetTime(kClock);
    BtlChooseFormation();
    GameSrand(kClock);
    const int32_t f = GameRand() % kEncounterFormations;
    for (int e = 0; e < kBtlEnemySlots; ++e) EXPECT_EQ(Enemy(e).MonsterId, BtlEncounterTable.Id[4][f][e]) << e;
}

}  // namespace
