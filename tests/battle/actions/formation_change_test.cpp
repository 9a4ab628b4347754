// The formation change row by row: walks of the able members, the carrying
// trips for those who cannot move with the rotating choice of carriers, the
// parking row under the cursor, and the requests that keep a member's place.
#include <vector>

#include "battle/actions/formation_change.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::Rows;


BtlPoint At(int32_t position) { return BtlPositionTable.Party[position]; }
BtlPoint Beside(BtlPoint p) { return {p.X + 40, p.Y + 20}; }

Rows Move(BtlPoint a, BtlPoint b, int32_t frames) { return battlefix::MoveRows(38, 47, a, b, frames); }
// Slot walks 32 frames from position `from` to `to`.
Rows Walk(int32_t from, int32_t to) { return Rows{{18, {3}}} + Move(At(from), At(to), 32) + Rows{{18, {0}}, {9}, {15}}; }
// A carrier at position c carries the member from m to n.
Rows Trip(int32_t c, int32_t m, int32_t n) {
    return Rows{{18, {3}}} + Move(At(c), Beside(At(m)), 8) + Move(Beside(At(m)), Beside(At(n)), 8) +
           Move(Beside(At(n)), At(c), 8) + Rows{{18, {0}}};
}
Rows Carried(int32_t wait, int32_t m, int32_t n) {
    return Rows{{3, {wait}}} + Move(At(m), At(n), 8) + Rows{{9}, {15}};
}

class FormationTest : public BattleTest {
protected:
    // Party slots 0-3 hold characters 0-3 at positions 0-3 (an empty slot
    // where `empty`), their new positions `to`; the members in `unable`
    // are frozen.
    void Stage(std::vector<int32_t> to, std::vector<int32_t> unable, std::vector<int32_t> empty = {}) {
        Restart();
        int32_t party[4] = {0, 1, 2, 3};
        for (int32_t k : empty) party[k] = kEmptyPartySlot;
        SetParty(party[0], party[1], party[2], party[3]);
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            BtlRecord().MemberPosition[k] = -1;
            if (party[k] != kEmptyPartySlot) SetPosition(k, k);
            BtlGlobals().NewPositions[k] = to[k];
            BtlClearBuffer(BtlPartyObject(k));
            Rec(BtlPartyObject(k)).ScriptPc = 9;
        }
        for (int32_t k : unable) SetCharStatus(k, COND_FROZEN);
    }
    static testing::AssertionResult Lists(const std::vector<Rows>& lists) {
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            const BtlObjectRef obj = BtlPartyObject(k);
            if (lists[k].empty()) {
                if (!Free(obj)) return testing::AssertionFailure() << "slot " << k << " has a list";
                continue;
            }
            testing::AssertionResult r = battlefix::RowsAre(obj, 0, lists[k]);
            if (!r) return r << " (slot " << k << ")";
            if (Buffer(obj).Row(static_cast<int32_t>(lists[k].size())).Opcode != 0)
                return testing::AssertionFailure() << "slot " << k << ": rows after the list";
            if (Rec(obj).ScriptPc != 0) return testing::AssertionFailure() << "slot " << k << " does not start at row 0";
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(FormationTest, WalksCarriesAndWhoCarriesWhom) {
    struct Case {
        const char* what;
        std::vector<int32_t> to, unable, empty;
        std::vector<Rows> lists;
    } cases[] = {
        {"all able: 9 rows each", {3, 4, 5, 0}, {}, {}, {Walk(0, 3), Walk(1, 4), Walk(2, 5), Walk(3, 0)}},
        {"one unable, one able: the trip, then the walk", {4, 3, -1, -1}, {1}, {2, 3},
         {Trip(0, 1, 3) + Walk(0, 4), Carried(8, 1, 3), {}, {}}},
        {"two unable, able slots 0 and 1: one each", {3, 4, 5, 0}, {2, 3}, {},
         {Trip(0, 2, 5) + Walk(0, 3), Trip(1, 3, 0) + Walk(1, 4), Carried(8, 2, 5), Carried(8, 3, 0)}},
        {"one able carries two, the second after its first trip", {5, 4, 3, -1}, {1, 2}, {3},
         {Trip(0, 1, 4) + Trip(0, 2, 3) + Walk(0, 5), Carried(8, 1, 4), Carried(32, 2, 3), {}}},
        {"all unable: nobody moves", {3, 4, 5, 0}, {0, 1, 2, 3}, {}, {{}, {}, {}, {}}},
        {"an unchanged position still walks", {0, 4, -1, -1}, {}, {2, 3}, {Walk(0, 0), Walk(1, 4), {}, {}}},
        {"a position of -1 stays", {-1, 4, -1, -1}, {}, {2, 3}, {Walk(0, 0), Walk(1, 4), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage(c.to, c.unable, c.empty);
        BtlStartFormationChange();
        EXPECT_TRUE(Lists(c.lists));
    }
    // The mended request keeps the member's place when the walks end.
    EXPECT_EQ(BtlGlobals().NewPositions[0], 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// A trip parks on op 0 under the cursor: the next piece overwrites it.
TEST_F(FormationTest, ATripParksUnderTheCursor) {
    Stage({1, 0, -1, -1}, {1}, {2, 3});
    int32_t cursor = 0;
    BtlFormationPairScriptB(0, 1, &cursor);
    const Rows trip = Trip(0, 1, 0);
    EXPECT_EQ(cursor, static_cast<int32_t>(trip.size()));
    Write(BtlPartyObject(0), {{60, {1}}}, cursor);
    BtlFormationPairScriptB(0, 1, &cursor);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 0, trip + trip + Rows{{0}}));
    EXPECT_EQ(cursor, 2 * static_cast<int32_t>(trip.size()));
    // Out of range: nothing.
    BtlFormationPairScriptA(4, 0, &cursor);
    BtlFormationMoveScript(-1, &cursor);
    EXPECT_EQ(cursor, 2 * static_cast<int32_t>(trip.size()));
}

}  // namespace
