// The escape lists row by row: the walk-off and run-off, their failed forms,
// the enemies' chase of both kinds to their fixed points, who takes part,
// and the op-249 walk-off written at a member's current row.
#include "battle/actions/action_rows.h"
#include "battle/actions/escape.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;

Rows Steps(int32_t frames, int32_t dx, int32_t dy) { return {{4, {frames}}, {38, {dx * kFx, dy * kFx}}, {2}, {5}}; }

// Slot k's lists; its field file 6k, its battle file 6k + 1.
Rows WalkOff(int32_t k) { return Rows{{25, {6 * k + 1, 3}}} + Steps(64, 2, 1) + Rows{{18, {0}}, {9}, {15}}; }
Rows RunOff(int32_t k) { return Rows{{25, {6 * k, 15}}, {254, {1}}} + Steps(48, 4, 2) + Rows{{254, {0}}, {9}, {15}}; }
Rows WalkOffFailed(int32_t k) {
    return Rows{{25, {6 * k + 1, 3}}} + Steps(32, 2, 1) + Rows{{18, {0}}, {3, {16}}, {18, {1}}} + Steps(16, -4, -2) +
           Rows{{18, {0}}, {9}, {15}};
}
Rows RunOffFailed(int32_t k) {
    return Rows{{25, {6 * k, 15}}, {254, {1}}} + Steps(16, 4, 2) +
           Rows{{254, {0}}, {25, {6 * k, 7}}, {3, {8}}, {25, {6 * k + 1, 0}}, {3, {8}}, {25, {6 * k + 1, 1}}} +
           Steps(16, -4, -2) + Rows{{18, {0}}, {9}, {15}};
}

Rows Move16(BtlPoint a, BtlPoint b) { return battlefix::MoveRows(40, 49, a, b, 16); }

class EscapeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetMonster(0, MonsterRow().Col(BtlMon::StandSeq, 7).Col(BtlMon::AdvanceSeq, 8).Col(BtlMon::ReturnSeq, 9));
        SetEnemies({0, -1, 0, -1, -1, 0});
        SetParty(0, 1, 2, kEmptyPartySlot);
        SetPosition(0, 0);
        SetPosition(1, 1);
        SetPosition(2, 4);
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            BtlClearBuffer(BtlPartyObject(k));
            Rec(BtlPartyObject(k)).ScriptPc = 7;  // a list starts over at row 0
        }
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) BtlClearBuffer(BtlEnemyObject(e));
    }
};

// The four starters give every member taking part its list from row 0; a
// knocked-out member and an empty slot get none.
TEST_F(EscapeTest, TheStartersWriteEveryTakingPartMembersList) {
    struct Case {
        const char* what;
        void (*start)();
        Rows (*list)(int32_t);
    } cases[] = {
        {"walk-off", BtlStartEscapeWalk, WalkOff},
        {"run-off", BtlStartEscapeRun, RunOff},
        {"failed walk-off", BtlStartEscapeFail, WalkOffFailed},
        {"failed run-off", BtlStartEscapeFailRun, RunOffFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SetUp();
        SetCharStatus(1, COND_KNOCKED_OUT);
        c.start();
        for (int32_t k : {0, 2}) {
            EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(k), 0, c.list(k))) << k;
            EXPECT_EQ(Rec(BtlPartyObject(k)).ScriptPc, 0);
        }
        EXPECT_TRUE(Free(BtlPartyObject(1)));
        EXPECT_TRUE(Free(BtlPartyObject(3)));
        // The party lists only: the enemies keep theirs.
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_TRUE(Free(BtlEnemyObject(e)));
    }
}

// After a failure each enemy waits 32 or 16 frames, runs 16 frames to the
// party position 3, 4, 5, 0, 1, 2 (for enemy slots 0-5) less (40, 20) and
// back; an empty slot gets nothing.
TEST_F(EscapeTest, TheEnemiesChaseToFixedPoints) {
    const BtlPoint chase[kBtlEnemySlots] = {{400, 376}, {480, 336}, {560, 296}, {336, 344}, {416, 304}, {496, 264}};
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_EQ(BtlEnemyChasePoint(e).X, chase[e].X) << e;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_EQ(BtlEnemyChasePoint(e).Y, chase[e].Y) << e;
    for (int32_t wait : {32, 16}) {
        SCOPED_TRACE(wait);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) BtlClearBuffer(BtlEnemyObject(e));
        (wait == 32 ? BtlEnemyEscapeFailed1 : BtlEnemyEscapeFailed2)();
        for (int32_t e : {0, 2, 5}) {
            const BtlPoint home = BtlEnemyStand(e);
            EXPECT_TRUE(battlefix::RowsAre(BtlEnemyObject(e), 0,
                                           Rows{{3, {wait}}, {19, {8}}} + Move16(home, chase[e]) + Rows{{19, {9}}} +
                                               Move16(chase[e], home) + Rows{{19, {7}}, {11}, {0}}))
                << e;
            EXPECT_EQ(Rec(BtlEnemyObject(e)).ScriptPc, 0);
        }
        for (int32_t e : {1, 3, 4}) EXPECT_TRUE(Free(BtlEnemyObject(e))) << e;
    }
}

// Op 249: the walk-off written at the member's current row, overwriting
// what follows; characters 9-11 start one frame later; character 8 and the
// knocked out stay.
TEST_F(EscapeTest, TheWalkOffOfOp249StartsAtTheCurrentRow) {
    SetParty(0, 8, 9, 2);
    SetPosition(3, 2);
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        Write(BtlPartyObject(k), {{60, {1}}, {60, {2}}, {60, {3}}, {60, {4}}});
        Rec(BtlPartyObject(k)).ScriptPc = 2;
    }
    SetCharStatus(2, COND_KNOCKED_OUT);
    const BtlObjectRef runner = BtlEffectObject(3);
    Write(runner, {{249}, {15}});
    Rec(runner).ScriptPc = 0;
    BtlRunScript(runner.Object);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 0, Rows{{60, {1}}, {60, {2}}} + WalkOff(0)));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(2), 0, Rows{{60, {1}}, {60, {2}}, {2}} + WalkOff(2)));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(1), 0, {{60, {1}}, {60, {2}}, {60, {3}}, {60, {4}}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(3), 0, {{60, {1}}, {60, {2}}, {60, {3}}, {60, {4}}}));
    EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptPc, 2);
}

}  // namespace
