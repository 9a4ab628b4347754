// Cover and rescue dashes row by row: the round-end fetch from beside an
// enemy or a party member, the dashes appended by spell and item lists with
// their delays, and the cover dash of op 248 with character 2's list parked
// or ended.
#include "battle/actions/action_rows.h"
#include "battle/actions/cover_dash.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;

BtlPoint At(int32_t position) { return BtlPositionTable.Party[position]; }
BtlPoint Plus(BtlPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }

Rows Move(BtlPoint a, BtlPoint b, int32_t frames) { return battlefix::MoveRows(38, 47, a, b, frames); }

// The rescuer standing at R fetches a member standing at F lying at L (the
// turn at L + (40, 20)): the run out, the escort, the way back.
Rows Escort(BtlPoint lies, BtlPoint f, BtlPoint r) {
    return Rows{{18, {3}}} + Move(Plus(lies, 40, 20), Plus(f, 40, 20), 10) + Move(Plus(f, 40, 20), r, 4) + Rows{{18, {0}}};
}
Rows Dash(BtlPoint lies, BtlPoint f, BtlPoint r) {
    return Rows{{18, {1}}} + Move(r, Plus(lies, 40, 20), 5) + Escort(lies, f, r);
}

class CoverTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetParty(0, 1, 2, 3);
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            SetPosition(k, k);
            BtlClearBuffer(BtlPartyObject(k));
            Rec(BtlPartyObject(k)).ScriptPc = 6;
        }
    }
    static int32_t& Cover(int32_t k) { return Rec(BtlPartyObject(k)).ScriptVars[BtlVar::CoverTarget]; }
};

// The round's end: beside enemy 1 or beside party slot 1 (character 2
// fallen while covering it); both lists whole from row 0.
TEST_F(CoverTest, TheRoundEndFetch) {
    const BtlPoint e1 = BtlEnemyStand(1);
    Cover(3) = 1;
    BtlCoverMotion(0, 3);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 0, Dash(Plus(e1, 40, 20), At(3), At(0)) + Rows{{9}, {15}}));
    EXPECT_EQ(Dash(Plus(e1, 40, 20), At(3), At(0)).size(), 18u);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(3), 0,
                                   Rows{{3, {5}}} + Move(Plus(e1, 40, 20), At(3), 10) + Rows{{83, {-1}}, {9}, {15}}));
    EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptPc, 0);
    EXPECT_EQ(Rec(BtlPartyObject(3)).ScriptPc, 0);

    // Character 2 fallen beside member 1: the rescuer turns at member 1's
    // home + (40, 20) and brings character 2 back from there.
    Cover(2) = 256 + 1;
    BtlCoverMotion(3, 2);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(3), 0,
                                   Rows{{18, {1}}} + Move(At(3), Plus(At(1), 40, 20), 5) + Escort(At(1), At(2), At(3)) +
                                       Rows{{9}, {15}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(2), 0,
                                   Rows{{3, {5}}} + Move(At(1), At(2), 10) + Rows{{83, {-1}}, {9}, {15}}));

    // Played out, the fetched member is home and lets go.
    for (int i = 0; i < 40; ++i) BtlRunScripts();
    EXPECT_EQ(Rec(BtlPartyObject(2)).PosX, At(2).X * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(2)).PosY, At(2).Y * kFx);
    EXPECT_EQ(Cover(2), -1);

    // Nobody to fetch it from: it stays and is let go.
    BtlClearBuffer(BtlPartyObject(0));
    BtlClearBuffer(BtlPartyObject(1));
    Cover(1) = 300;
    BtlCoverMotion(0, 1);
    EXPECT_TRUE(Free(BtlPartyObject(0)));
    EXPECT_TRUE(Free(BtlPartyObject(1)));
    EXPECT_EQ(Cover(1), -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// Appended dashes: 18 rows at the cursor, the fetched member's 9 rows from
// row 0; three fallen members set out 0, 19 and 38 frames late.
TEST_F(CoverTest, AppendedDashes) {
    const BtlPoint e0 = BtlEnemyStand(0);
    Cover(1) = 0;
    int32_t cursor = 5;
    BtlCoverDash(0, &cursor, 1);
    EXPECT_EQ(cursor, 5 + 18);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5, Dash(Plus(e0, 40, 20), At(1), At(0))));
    const Rows fetched = Rows{{83, {-1}}, {3, {5}}} + Move(Plus(e0, 40, 20), At(1), 10) + Rows{{9}, {15}};
    EXPECT_EQ(fetched.size(), 9u);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(1), 0, fetched));

    BtlClearBuffer(BtlPartyObject(0));
    for (int32_t k : {1, 2, 3}) Cover(k) = k + 2;
    cursor = 0;
    for (int32_t n = 0; n < 3; ++n) BtlReviveDash(0, &cursor, n + 1, n);
    EXPECT_EQ(cursor, 3 * 18);
    for (int32_t n = 0; n < 3; ++n) {
        const int32_t k = n + 1;
        const BtlPoint lies = Plus(BtlEnemyStand(k + 2), 40, 20);
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 18 * n, Dash(lies, At(k), At(0)))) << n;
        const Rows delay = n == 0 ? Rows{} : Rows{{3, {19 * n}}};
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(k), 0,
                                       Rows{{83, {-1}}} + delay + Rows{{3, {5}}} + Move(lies, At(k), 10) +
                                           Rows{{9}, {15}}))
            << n;
    }
}

// Op 248 in slot 0's list while character 2 (slot 2) lies at 0 HP, free of
// marks, beside a battler: slot 0's reserved rows take the dash and a jump
// past its own way home; character 2's parked list goes on with its way home.
TEST_F(CoverTest, TheCoverDashOfOp248) {
    struct Case {
        const char* what;
        int32_t cover;
        int32_t parkedAt;  // character 2's ScriptPc
    } cases[] = {
        {"beside enemy 2", 2, 4},
        {"beside party slot 1", 256 + 1, 4},
        {"beside enemy 2, its list ended", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SetUp();
        SetCharRecordValue(2, 1, 0);  // HP 0
        Cover(2) = c.cover;
        Rec(BtlPartyObject(2)).ScriptVars[BtlVar::EngagedBy] = -1;
        const BtlObjectRef own = BtlPartyObject(0), two = BtlPartyObject(2);
        Rows mine = {{248}};
        for (int i = 0; i < 19; ++i) mine.push_back({1});
        for (int i = 0; i < 6; ++i) mine.push_back({60, {9}});  // its own way home
        mine.push_back({15});
        for (size_t r = 0; r < mine.size(); ++r) {
            std::vector<int32_t> a = mine[r].args;
            a.resize(8);
            BtlWriteRow(own, static_cast<int32_t>(r), mine[r].op, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
        }
        Rec(own).ScriptPc = 0;
        if (c.parkedAt > 0) Write(two, {{60, {1}}, {60, {2}}, {60, {3}}, {0}});
        Rec(two).ScriptPc = c.parkedAt;
        BtlRunScript(own.Object);

        const bool party = c.cover >= 256;
        const BtlPoint lies = party ? At(1) : Plus(BtlEnemyStand(2), 40, 20);
        Rows dash = party ? Rows{{1}, {1}, {1}, {1}, {1}, {1}} + Escort(lies, At(2), At(0)) : Dash(lies, At(2), At(0));
        dash.push_back({244, {7}});
        EXPECT_EQ(dash.size(), 19u);
        EXPECT_TRUE(battlefix::RowsAre(own, 1, dash + Rows{{60, {9}}}));
        const Rows fetched = Rows{{1}, {83, {-1}}} + (party ? Rows{} : Rows{{3, {5}}}) + Move(lies, At(2), 10) +
                             Rows{{9}, {15}};
        EXPECT_TRUE(battlefix::RowsAre(two, c.parkedAt > 0 ? c.parkedAt - 1 : 0, fetched));
        if (c.parkedAt > 0) {
            EXPECT_TRUE(battlefix::RowsAre(two, 0, {{60, {1}}, {60, {2}}}));
        }
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

}  // namespace
