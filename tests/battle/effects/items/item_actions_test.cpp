// The members' item lists: every case of the dispatch table in both forms
// against lists typed from the table of the item lists, the pass rows of an
// id without a case, item 12's three shapes, the fetch of a member standing
// away, item 48's rescues and the release rows of a listed enemy target.
#include <set>

#include "battle/actions/cover_dash.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_fixture.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using itemfix::End;
using itemfix::EntryReleases;
using itemfix::ItemTest;
using itemfix::kFx;
using itemfix::ModelTail;
using itemfix::ShortList;

class ItemActionTest : public ItemTest {
protected:
    // BtlItemAction from row 5 of the user's cleared buffer.
    static testing::AssertionResult Acts(int32_t user, int32_t item, int32_t code, const Rows& rows) {
        return Builds(user, [&](int32_t* c) { BtlItemAction(user, item, code, c); }, rows);
    }
    // The pass rows from row 5 with a diagnostic: the user's listed targets
    // (entry 0 here) and every party slot released, op 9, op 15.
    static testing::AssertionResult Passes(int32_t user, int32_t item, int32_t code) {
        List(user, {1});
        BtlFaultsReset();
        const BtlObjectRef obj = BtlPartyObject(user);
        BtlClearBuffer(obj);
        int32_t cursor = 5;
        BtlItemAction(user, item, code, &cursor);
        if (BtlFaultCount() == 0) return testing::AssertionFailure() << "no diagnostic";
        return battlefix::RowsAre(obj, 5, {{68, {0}}, {67, {0}}, {67, {1}}, {67, {2}}, {67, {3}}, {9}, {15}});
    }
};

enum class Tail { One, Party, Enemy, Enemies, Restore };

// The full list's head and the target class of each case, as the table of
// the item lists gives them.
struct Case {
    int32_t item;
    Rows head;  // the rows before the model's pose
    Tail tail;
};

const Rows kAlarm = {{171, {0}, "WAV\\522.wav"}};

Rows Load(int32_t n) { return {{198, {n, 0}}}; }

const Case kCases[] = {
    {0, Load(0), Tail::One},        {1, Load(10), Tail::One},       {2, Load(20), Tail::One},
    {3, Load(10), Tail::Party},     {4, Load(40), Tail::One},       {5, Load(50), Tail::One},
    {6, Load(60), Tail::Restore},   {7, Load(70), Tail::One},       {8, Load(70), Tail::One},
    {9, Load(70), Tail::One},       {10, Load(70), Tail::One},      {11, Load(70), Tail::One},
    {13, Load(70), Tail::One},      {14, Load(70), Tail::One},      {15, Load(70), Tail::One},
    {16, Load(70), Tail::One},      {17, {{193, {22, 0, 0}}}, Tail::One},
    {19, Load(80), Tail::Enemy},    {20, Load(90), Tail::Enemy},    {41, Load(20), Tail::Party},
    {42, Load(50), Tail::Party},    {43, Load(40), Tail::Party},    {44, Load(70), Tail::Party},
    {45, Load(20), Tail::Enemy},    {46, Load(50), Tail::Enemy},    {47, Load(40), Tail::Enemy},
    {48, Rows{{193, {22, 0, 0}}} + kAlarm, Tail::Party},
    {52, Load(90), Tail::Enemies},  {53, {}, Tail::Enemies},
    {55, {{197, {3, 0, 0, 9}}, {171, {0}, "WAV\\065.wav"}}, Tail::Enemies},
};

struct Shape {
    int32_t code, result;
    Rows releases;
};
Shape ShapeOf(Tail t) {
    switch (t) {
        case Tail::One: return {1, 218, {{66}}};
        case Tail::Restore: return {1, 221, {{66}}};
        case Tail::Party: return {9, 219, {{70}}};
        case Tail::Enemy: return {1, 218, {{65}}};
        case Tail::Enemies: return {6, 220, EntryReleases(3)};
    }
    return {};
}

TEST_F(ItemActionTest, EveryCaseWritesItsListInBothForms) {
    for (const Case& c : kCases) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            const Shape s = ShapeOf(c.tail);
            List(0, c.tail == Tail::Enemies ? std::initializer_list<int32_t>{1, 3, 4}
                                            : std::initializer_list<int32_t>{s.code});
            const Rows full = c.head + ModelTail(s.result, c.item, s.code, s.releases);
            const Rows shortForm = (c.item == 48 ? kAlarm : Rows{}) + ShortList(s.result, c.item, s.code, s.releases);
            EXPECT_TRUE(Acts(0, c.item, s.code, skip ? full : shortForm));
        }
    }
}

TEST_F(ItemActionTest, Item58StartsItsImpactBeforeThePoseAndWaitsNoFrames) {
    List(0, {0, 2});
    const Rows strikes = {{197, {4, 0, 0, 9}}, {171, {0}, "WAV\\065.wav"}, {220, {58, 6}}, {132, {58, 6}},
                          {18, {16}},         {36},                         {68, {0}},      {68, {1}}};
    EXPECT_TRUE(Acts(0, 58, 6, strikes + End()));
    SetAnmSkip(0);
    EXPECT_TRUE(Acts(0, 58, 6, ShortList(220, 58, 6, EntryReleases(2))));
}

TEST_F(ItemActionTest, IdsWithoutACaseWriteThePassRowsAndTakeNoItem) {
    std::set<int32_t> cased;
    for (const BtlItemActionCase& c : BtlItemActionCases) {
        EXPECT_TRUE(cased.insert(c.Item).second) << c.Item;
        EXPECT_EQ(BtlFindItemActionCase(c.Item), &c);
    }
    std::vector<int32_t> none = {18, 49, 50, 51, 54, 56, 57, 59, 60, -1};
    for (int32_t i = 21; i <= 40; ++i) none.push_back(i);
    List(0, {1});
    for (int32_t skip : {0, 1}) {
        SetAnmSkip(skip);
        for (int32_t item : none) {
            SCOPED_TRACE(testing::Message() << "item " << item);
            EXPECT_EQ(cased.count(item), 0u);
            EXPECT_TRUE(Passes(0, item, 1));
        }
    }
}

// Item 12: the short form and the full form on the user itself are cures;
// on another member the user walks up to it and knocks.
TEST_F(ItemActionTest, Item12KnocksAnotherMemberOnlyInTheFullForm) {
    SetAnmSkip(0);
    EXPECT_TRUE(Acts(0, 12, 1, ShortList(218, 12, 1, {{66}})));
    SetAnmSkip(1);
    EXPECT_TRUE(Acts(0, 12, 0, Load(70) + ModelTail(218, 12, 0, {{66}})));

    const Rows walkUp = {{18, {3}}, {4, {16}}, {38, {458752, -98304}}, {2}, {5}, {47, {488 * kFx, 340 * kFx}}};
    const Rows walkBack = {{18, {3}}, {4, {16}}, {38, {-458752, 98304}}, {2}, {5}, {47, {376 * kFx, 364 * kFx}}};
    const Rows knock = {{21, {18}}, {3, {5}}, {171, {0}, "WAV\\139.wav"}, {33}, {159, {1, 6}}, {66}};
    ASSERT_EQ(BtlVoiceNumber(0, BtlVoice::Hit), 1);
    const Row shout = {172, {3, 0}, "WAV\\kake_01.wav"};
    EXPECT_TRUE(Acts(0, 12, 1, walkUp + Rows{{218, {12, 1}}, shout} + knock + walkBack + End()));
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(5 + 7).Args[7], VoiceEntry(0)) << "the character's voice buffer";

    // Character 10 has no shout: the strike follows the result row.
    SetParty(10, 1, 2, 3);
    EXPECT_TRUE(Acts(0, 12, 1, walkUp + Rows{{218, {12, 1}}} + knock + walkBack + End()));

    // A member standing away is fetched first; a code naming no member
    // passes.
    SetParty(0, 1, 2, 3);
    Away(1, 2);
    const Rows dash = DashRows(0, 1, 0);
    EXPECT_TRUE(Acts(0, 12, 1, dash + walkUp + Rows{{218, {12, 1}}, shout} + knock + walkBack + End()));
    EXPECT_TRUE(Passes(0, 12, 4));
}

TEST_F(ItemActionTest, ACureFetchesAMemberStandingAwayFirst) {
    List(0, {2});
    EXPECT_TRUE(Acts(0, 7, 2, Load(70) + ModelTail(218, 7, 2, {{66}})));
    Away(2, 0);
    const Rows dash = DashRows(0, 2, 0);
    ASSERT_GT(dash.size(), 10u);
    EXPECT_TRUE(Acts(0, 7, 2, Load(70) + dash + ModelTail(218, 7, 2, {{66}})));
    // The fetched member's own list walks it home, its CoverTarget let go.
    const BtlCommand& first = Buffer(BtlPartyObject(2)).Row(0);
    EXPECT_EQ(first.Opcode, 83);
    EXPECT_EQ(first.Args[0], -1);
    // Item 17 fetches the same way, after its revive animation.
    EXPECT_TRUE(Acts(0, 17, 2, Rows{{193, {22, 0, 0}}} + dash + ModelTail(218, 17, 2, {{66}})));
    // A cure given a code that names no member passes.
    EXPECT_TRUE(Passes(0, 7, 5));
}

TEST_F(ItemActionTest, TheAlarmFetchesEachFallenMemberLyingAway) {
    List(0, {0, 1, 2, 3});
    for (int32_t s : {1, 2, 3}) SetCharStatus(s, COND_KNOCKED_OUT);
    Away(1, 0);
    Away(3, 4);  // slot 2 lies on its own slot
    const Rows first = DashRows(0, 1, 0), second = DashRows(0, 3, 1);
    EXPECT_TRUE(Acts(0, 48, 9, Rows{{193, {22, 0, 0}}} + first + second + kAlarm + ModelTail(219, 48, 9, {{70}})));
    // Slot 3 sets out 19 frames after slot 1.
    const BtlCommand& wait = Buffer(BtlPartyObject(3)).Row(1);
    EXPECT_EQ(wait.Opcode, 3);
    EXPECT_EQ(wait.Args[0], 19);
    EXPECT_EQ(Buffer(BtlPartyObject(2)).Row(0).Opcode, 0) << "a member on its own slot is not fetched";
}

TEST_F(ItemActionTest, ListsNearTheBufferEndStartOverAtRowZero) {
    List(0, {1});
    const BtlObjectRef obj = BtlPartyObject(0);
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 250;
    int32_t cursor = 250;
    BtlItemAction(0, 0, 1, &cursor);
    EXPECT_TRUE(battlefix::RowsAre(obj, 0, Load(0) + ModelTail(218, 0, 1, {{66}})));
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    EXPECT_EQ(cursor, 9);
}

}  // namespace
