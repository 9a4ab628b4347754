// The rewards of a victory and the result record: the drop roll with its
// draws, the grouping and sorting of the dropped items with the stock's cap,
// the experience of the standing members with the level-up flashes and their
// one sound, the money, and the record's readers.
#include <vector>

#include "battle/battle_builders.h"
#include "battle/rules/result_record.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;

struct Flash {
    int32_t x, y, kind;
};
std::vector<Flash> g_flashes;

class RewardsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Fakes();
    }
    void Fresh() {
        Restart();
        Fakes();
    }
    static void Fakes() {
        g_flashes.clear();
        BtlBuilderTable().Marker = [](int32_t x, int32_t y, int32_t kind) { g_flashes.push_back({x, y, kind}); };
        BtlClearResult();
        for (int32_t k = 0; k < kBtlPartySlots; ++k) BtlRecord().MemberPosition[k] = k;
        for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
    }
    static BtlResultRecord& Result() { return BtlGlobals().Result; }
    // The one-shot objects playing a sound (their list starts with op 174).
    static int Sounds() {
        int n = 0;
        for (int32_t k = 0; k < kBtlOneShotEffects; ++k) n += Buffer(BtlEffectObject(k)).Row(0).Opcode == 174;
        return n;
    }
    // Character c one experience point short of its next level, at `level`.
    static void AlmostUp(int32_t c, int32_t level) {
        SetCharLevel(c, level);
        SetCharExp(c, GetNextLevelExp(c) - 1);
    }
};

// A pair of chance 0 is skipped without a draw; the second pair is tried
// only when the first did not drop.
TEST_F(RewardsTest, TheDropRollTriesThePairsInOrder) {
    struct Case {
        const char* what;
        int32_t drops[4];
        std::vector<DrawRoll> rolls;
        int draws;
        int32_t item;
    } cases[] = {
        {"chance 0, then 100: always the second, one draw", {0, 3, 100, 7}, {{100, 99}}, 1, 7},
        {"the first drops", {50, 4, 100, 9}, {{100, 49}}, 1, 4},
        {"the first fails, the second drops", {50, 4, 100, 9}, {{100, 50}, {100, 0}}, 2, 9},
        {"both fail", {10, 4, 10, 9}, {{100, 10}, {100, 10}}, 2, -1},
        {"no drops at all", {0, 4, 0, 9}, {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        for (int i = 0; i < 4; ++i) Enemy(1).Drops[i] = c.drops[i];
        SeedForRolls(c.rolls);
        EXPECT_EQ(CountDraws([] { BtlRollDrop(1); }), c.draws);
        EXPECT_EQ(Result().Items[1], c.item);
        EXPECT_EQ(Result().Items[0], -1);
    }
    const int32_t faults = BtlFaultCount();
    BtlRollDrop(6);
    EXPECT_EQ(BtlFaultCount(), faults + 1);
}

// The dropped items go into the stock (none past 999) and into the record
// as distinct ids in ascending order with their counts.
TEST_F(RewardsTest, DropsAreGroupedSortedAndStockedUpTo999) {
    struct Case {
        const char* what;
        int32_t dropped[6];
        int32_t stock5;
        std::vector<int32_t> items, counts;
        int32_t stock5After, stock2After;
    } cases[] = {
        {"two 5 and one 2", {5, -1, 5, 2, -1, -1}, 0, {2, 5, -1, -1, -1, -1}, {1, 2, 0, 0, 0, 0}, 2, 1},
        {"5 at 998, dropped twice", {-1, 5, -1, -1, 5, -1}, 998, {5, -1, -1, -1, -1, -1}, {1, 0, 0, 0, 0, 0}, 999, 0},
        {"5 at 999", {5, -1, -1, -1, -1, -1}, 999, {-1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}, 999, 0},
        {"six kinds, smallest first", {9, 3, 7, 2, 5, 4}, 0, {2, 3, 4, 5, 7, 9}, {1, 1, 1, 1, 1, 1}, 1, 1},
        {"an item that does not exist is left out", {60, 2, -7, -1, -1, -1}, 0, {2, -1, -1, -1, -1, -1},
         {1, 0, 0, 0, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetItemCount(5, c.stock5);
        for (int j = 0; j < 6; ++j) Result().Items[j] = c.dropped[j];
        BtlGiveRewards();
        EXPECT_EQ(std::vector<int32_t>(Result().Items, Result().Items + 6), c.items);
        EXPECT_EQ(std::vector<int32_t>(Result().Counts, Result().Counts + 6), c.counts);
        EXPECT_EQ(GetItemCount(5), c.stock5After);
        EXPECT_EQ(GetItemCount(2), c.stock2After);
        for (int n = 0; n < kBtlResultItems; ++n) {
            EXPECT_EQ(BtlResultItem(n), c.items[n]);
            EXPECT_EQ(BtlResultItemCount(n), c.counts[n]);
        }
    }
}

// Every member standing gets the whole experience; a knocked-out member and
// an empty slot get nothing and result 0.
TEST_F(RewardsTest, StandingMembersGainTheWholeExperience) {
    SetParty(0, 2, kEmptyPartySlot, 3);
    SetCharStatus(2, COND_KNOCKED_OUT);
    const int32_t exp0 = GetCharExp(0), exp2 = GetCharExp(2), exp3 = GetCharExp(3);
    Result().Experience = 3;
    Result().Money = 120;
    const int32_t money = GetMoney();
    BtlGiveRewards();
    EXPECT_EQ(GetCharExp(0), exp0 + 3);
    EXPECT_EQ(GetCharExp(2), exp2);
    EXPECT_EQ(GetCharExp(3), exp3 + 3);
    EXPECT_EQ(GetMoney(), money + 120);
    for (int32_t k = 0; k < kBtlPartySlots; ++k) EXPECT_EQ(BtlResultMemberA(k), 0) << k;
    // No level-up: no flash, no sound.
    EXPECT_TRUE(g_flashes.empty());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(BtlResultMoney(), 120);
    EXPECT_EQ(BtlResultExp(), 3);
}

// Two level-ups: a flash at each member's standing position and one sound; a
// technique learned answers 3 with its number.
TEST_F(RewardsTest, LevelUpsFlashWhereTheMembersStandAndSoundOnce) {
    SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    BtlRecord().MemberPosition[0] = 1;
    BtlRecord().MemberPosition[2] = 5;
    AlmostUp(0, 5);  // level 6 teaches character 0 its technique 3
    AlmostUp(2, 2);  // level 3 teaches character 2 nothing
    Result().Experience = 1;
    BtlGiveRewards();
    EXPECT_EQ(BtlResultMemberA(0), LEVELUP_TECHNIQUE);
    EXPECT_EQ(BtlResultMemberB(0), 3);
    EXPECT_EQ(BtlResultMemberA(2), LEVELUP_PLAIN);
    EXPECT_EQ(BtlResultMemberB(2), 0);
    ASSERT_EQ(g_flashes.size(), 2u);
    const BtlPoint p1 = BtlPositionTable.Party[1], p5 = BtlPositionTable.Party[5];
    EXPECT_EQ(g_flashes[0].x, p1.X);
    EXPECT_EQ(g_flashes[0].y, p1.Y);
    EXPECT_EQ(g_flashes[1].x, p5.X);
    EXPECT_EQ(g_flashes[1].y, p5.Y);
    EXPECT_EQ(g_flashes[0].kind, 0);
    EXPECT_EQ(Sounds(), 1);
}

// The readers out of range: no item, and 0 for the others.
TEST_F(RewardsTest, ReadersOutOfRange) {
    Result().Items[0] = 4;
    BtlGlobals().ResultWords.MemberResult[0] = 2;
    for (int n : {-1, 6, 100}) {
        EXPECT_EQ(BtlResultItem(n), -1) << n;
        EXPECT_EQ(BtlResultItemCount(n), 0) << n;
    }
    for (int k : {-1, 4}) {
        EXPECT_EQ(BtlResultMemberA(k), 0) << k;
        EXPECT_EQ(BtlResultMemberB(k), 0) << k;
    }
    EXPECT_EQ(BtlResultItem(0), 4);
    EXPECT_EQ(BtlResultMemberA(0), 2);
}

}  // namespace
