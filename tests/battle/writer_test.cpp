// The checked command writer: refusals, whole commands, the cut at the end
// rows, parking, argument write-back and the placement of whole scripts.
#include "battle/battle_fixture.h"
#include "battle/battle_interp.h"

namespace {

using battlefix::BattleTest;

class WriterTest : public BattleTest {};

bool RowIs(BtlObjectRef obj, int row, int32_t op, std::vector<int32_t> args = {}) {
    const BtlCommand& c = BtlObjectBuffer(obj.Object)->Row(row);
    if (c.Opcode != op) return false;
    args.resize(kBtlCommandArgs, 0);
    for (int k = 0; k < kBtlCommandArgs; ++k)
        if (c.Args[k] != args[k]) return false;
    return true;
}

TEST_F(WriterTest, ObjectsAreNamedByKindAndRefusedOutOfRange) {
    struct Case {
        BtlObjectRef ref;
        int32_t object;
    } cases[] = {
        {BtlPartyObject(0), 0},     {BtlPartyObject(3), 3},      {BtlPartyObject(4), -1},   {BtlPartyObject(-1), -1},
        {BtlEnemyObject(0), 4},     {BtlEnemyObject(5), 9},      {BtlEnemyObject(6), -1},   {BtlEffectObject(0), 10},
        {BtlEffectObject(1023), 1033}, {BtlEffectObject(-1), -1}, {BtlEffectObject(1024), -1},
        {BtlBattleObject(1033), 1033}, {BtlBattleObject(1034), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ref.Object, c.object);
    // A finder's "none" can never reach enemy slot 5's buffer (object 9).
    BtlWriteRow(BtlEnemyObject(5), 0, 2);
    EXPECT_EQ(BtlWriteRow(BtlEffectObject(-1), 0, 15), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::WriteRefused);
    EXPECT_TRUE(RowIs(BtlEnemyObject(5), 0, 2));
    int32_t cursor = 0;
    EXPECT_EQ(BtlAppendRow(BtlEffectObject(-1), &cursor, 1), 0);
    EXPECT_EQ(cursor, 0);
}

TEST_F(WriterTest, CommandsAreWrittenWholeAndRowsOutOfRangeRefused) {
    const BtlObjectRef e = BtlEffectObject(7);
    ASSERT_EQ(BtlWriteRow(e, 3, 50, {1, 2, 3, 4, 5, 6, 7, 8}), 1);
    EXPECT_TRUE(RowIs(e, 3, 50, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Arguments not named are written 0, not left as they were.
    ASSERT_EQ(BtlWriteRow(e, 3, 60, {9}), 1);
    EXPECT_TRUE(RowIs(e, 3, 60, {9}));
    const int faults = BtlFaultCount();
    EXPECT_EQ(BtlWriteRow(e, 256, 1), 0);
    EXPECT_EQ(BtlWriteRow(e, -1, 1), 0);
    EXPECT_EQ(BtlWriteRow(e, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
    EXPECT_EQ(BtlFaultCount(), faults + 3);
    EXPECT_TRUE(RowIs(e, 3, 60, {9}));
    // Argument write-back keeps the rest of the command.
    ASSERT_EQ(BtlSetRowArg(e, 3, 1, 0), 1);
    ASSERT_EQ(BtlSetRowArg(e, 3, 8, 44), 1);
    EXPECT_TRUE(RowIs(e, 3, 60, {0, 0, 0, 0, 0, 0, 0, 44}));
    EXPECT_EQ(BtlSetRowArg(e, 3, 9, 1), 0);
    EXPECT_EQ(BtlSetRowArg(e, 300, 1, 1), 0);
    // Freeing touches only the first opcode; clearing empties every command.
    ASSERT_EQ(BtlWriteRow(e, 0, 20, {5}), 1);
    ASSERT_EQ(BtlFreeBuffer(e), 1);
    EXPECT_TRUE(RowIs(e, 0, 0, {5}));
    EXPECT_TRUE(BtlObjectBuffer(e.Object)->Free());
    ASSERT_EQ(BtlClearBuffer(e), 1);
    for (int r = 0; r < kBtlCommandRows; ++r) EXPECT_TRUE(RowIs(e, r, 0)) << r;
    // Reading past the buffer gives an empty command.
    EXPECT_EQ(BtlObjectBuffer(e.Object)->Row(256).Opcode, 0);
}

TEST_F(WriterTest, AppendsAreCutAtTheEndRowsOfTheirBuffer) {
    struct Case {
        BtlObjectRef obj;
        int32_t end254;  // the side's end in row 254, or the last appended row's opcode
    } cases[] = {
        {BtlPartyObject(1), 9},
        {BtlEnemyObject(2), 12},
        {BtlEffectObject(3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj.Object);
        int32_t cursor = 200;
        int written = 0;
        for (int i = 0; i < 300; ++i) written += BtlAppendRow(c.obj, &cursor, 1, {i});
        EXPECT_EQ(written, BtlIsBattler(c.obj.Object) ? 54 : 55);
        EXPECT_EQ(cursor, 500);
        EXPECT_EQ(BtlLastFault(), BtlFault::ListCut);
        EXPECT_TRUE(RowIs(c.obj, 253, 1, {53}));
        EXPECT_EQ(BtlObjectBuffer(c.obj.Object)->Row(254).Opcode, c.end254);
        EXPECT_TRUE(RowIs(c.obj, 255, 15));
    }
    // Parking writes under the cursor without moving it, and is cut alike.
    const BtlObjectRef p = BtlPartyObject(0);
    EXPECT_EQ(BtlParkRow(p, 10, 0), 1);
    EXPECT_EQ(BtlParkRow(p, 254, 0), 0);
    EXPECT_TRUE(RowIs(p, 254, 9));
    EXPECT_TRUE(RowIs(p, 255, 15));
}

TEST_F(WriterTest, PlacedScriptsStartOverAtRowZeroWhenTheyWouldPassTheEnd) {
    struct Case {
        int32_t start, rows;
        int32_t placedAt;
    } cases[] = {
        {220, 60, 0},   // would pass row 255: written from row 0
        {196, 60, 196}, // ends exactly on row 255
        {40, 256, 0},
        {0, 256, 0},    // a whole buffer, never cut
        {-3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.rows);
        const BtlObjectRef p = BtlPartyObject(2);
        BtlClearBuffer(p);
        BtlBattlerRecord& rec = *BtlObjectRecord(p.Object);
        rec.ScriptPc = c.start;
        BtlScript s;
        BtlScriptBegin(&s);
        for (int i = 0; i < c.rows; ++i) {
            if (i == 5) BtlScriptMarkReactWindow(&s);
            BtlScriptAppend(&s, 1, {i});
        }
        int32_t cursor = c.start;
        EXPECT_EQ(BtlPlaceScript(p, s, &cursor), c.placedAt);
        EXPECT_EQ(cursor, c.placedAt + c.rows);
        EXPECT_EQ(rec.ScriptPc, c.placedAt == c.start ? c.start : 0);
        EXPECT_EQ(rec.ScriptVars[BtlVar::ReactPos], c.placedAt + 5);
        EXPECT_EQ(rec.ScriptVars[BtlVar::ReactBase], c.placedAt + 5);
        for (int i = 0; i < c.rows; ++i) ASSERT_TRUE(RowIs(p, c.placedAt + i, 1, {i})) << i;
    }
}

TEST_F(WriterTest, AScriptLongerThanTheBufferIsCutAndAParkedCommandGoesAlong) {
    const BtlObjectRef e = BtlEnemyObject(0);
    BtlScript s;
    BtlScriptBegin(&s);
    for (int i = 0; i < 300; ++i) BtlScriptAppend(&s, 1, {i});
    EXPECT_EQ(s.Count, 256);
    EXPECT_EQ(s.Dropped, 44);
    int32_t cursor = 0;
    EXPECT_EQ(BtlPlaceScript(e, s, &cursor), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListCut);
    EXPECT_TRUE(RowIs(e, 253, 1, {253}));
    EXPECT_TRUE(RowIs(e, 254, 12));
    EXPECT_TRUE(RowIs(e, 255, 15));

    BtlScriptBegin(&s);
    BtlScriptAppend(&s, 2);
    BtlScriptPark(&s, 0, {7});
    EXPECT_EQ(s.Count, 1);
    cursor = 30;
    BtlWriteRow(e, 31, 99);
    EXPECT_EQ(BtlPlaceScript(e, s, &cursor), 30);
    EXPECT_EQ(cursor, 31);
    EXPECT_TRUE(RowIs(e, 31, 0, {7}));
    // A refused object takes nothing.
    EXPECT_EQ(BtlPlaceScript(BtlEffectObject(-1), s, &cursor), -1);
    EXPECT_EQ(cursor, 31);
    // The parked command needs a row of its own: with none left behind the
    // script, the script starts over at row 0 and keeps it.
    cursor = 255;
    EXPECT_EQ(BtlPlaceScript(e, s, &cursor), 0);
    EXPECT_EQ(cursor, 1);
    EXPECT_TRUE(RowIs(e, 0, 2));
    EXPECT_TRUE(RowIs(e, 1, 0, {7}));
}

// The clears reach every row that any write left non-zero, whichever way it
// was written, and only the opcodes go in a round's clear.
// Behind the action a battler plays (its end on row 250), scripts that do
// not fit wait and join in the order written; one that would take them past
// 256 rows is refused. The list's end places them from row 0. A list with no
// end at all takes no outside write.
TEST_F(WriterTest, ScriptsBehindAnActionWaitForItsEndInTheOrderWritten) {
    const BtlObjectRef p = BtlPartyObject(1);
    BtlBattlerRecord& rec = *BtlObjectRecord(p.Object);
    BtlWriteRow(p, 248, 2);
    BtlWriteRow(p, 249, 9);
    BtlWriteRow(p, 250, 15);
    rec.ScriptPc = 248;
    rec.ActKind = BtlAct::Item;
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    q.Actors[0] = 1;
    q.Actors[1] = kBtlActorRoundEnd;
    q.QueuePos = 1;
    const BtlOutsideWrite at = BtlOutsideRow(p, rec.ScriptPc);
    EXPECT_EQ(at.Row, 250);
    EXPECT_TRUE(at.Behind);

    BtlScript first, second, huge;
    BtlScriptBegin(&first);
    BtlScriptAppend(&first, 2);
    for (int32_t i = 1; i < 10; ++i) BtlScriptAppend(&first, 1, {i});
    BtlScriptPark(&first, 0);
    BtlScriptBegin(&second);
    for (int32_t i = 10; i < 13; ++i) BtlScriptAppend(&second, 1, {i});
    BtlScriptPark(&second, 0);
    BtlScriptBegin(&huge);
    for (int32_t i = 0; i < 250; ++i) BtlScriptAppend(&huge, 1);

    int32_t cursor = at.Row;
    BtlFaultsReset();
    EXPECT_EQ(BtlPlaceScript(p, first, &cursor), -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListMoved);
    EXPECT_EQ(cursor, 250);
    EXPECT_TRUE(BtlScriptWaits(p.Object));
    EXPECT_EQ(BtlPlaceScript(p, second, &cursor), -1);
    EXPECT_EQ(BtlPlaceScript(p, huge, &cursor), -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::WriteRefused);
    EXPECT_EQ(rec.ScriptPc, 248);
    EXPECT_TRUE(RowIs(p, 249, 9));
    EXPECT_TRUE(RowIs(p, 250, 15));

    BtlRunScript(p.Object);  // the yield
    BtlRunScript(p.Object);  // the finish, the end: the waiting rows from row 0, their yield
    EXPECT_EQ(rec.ActKind, BtlAct::Finished);
    EXPECT_EQ(rec.ScriptPc, 1);
    EXPECT_FALSE(BtlScriptWaits(p.Object));
    EXPECT_TRUE(RowIs(p, 0, 2));
    for (int32_t i = 1; i < 13; ++i) EXPECT_TRUE(RowIs(p, i, 1, {i})) << i;
    EXPECT_TRUE(RowIs(p, 13, 0));

    // A full list: no op 0 or op 15 from the ScriptPc on.
    const BtlObjectRef full = BtlPartyObject(3);
    for (int32_t r = 0; r < kBtlCommandRows; ++r) BtlWriteRow(full, r, 1);
    BtlObjectRecord(full.Object)->ScriptPc = 10;
    BtlObjectRecord(full.Object)->ActKind = BtlAct::Attack;
    q.Actors[0] = 3;
    BtlFaultsReset();
    const BtlOutsideWrite none = BtlOutsideRow(full, 10);
    EXPECT_EQ(none.Row, -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::WriteRefused);
}

TEST_F(WriterTest, ClearsReachEveryRowAnyWayOfWritingLeft) {
    using Write = void (*)(BtlObjectRef);
    const struct {
        const char* how;
        Write write;
    } kWrites[] = {
        {"write row 255", [](BtlObjectRef o) { BtlWriteRow(o, 255, 7, {1}); }},
        {"appends cut at the end",
         [](BtlObjectRef o) {
             int32_t c = 250;
             for (int i = 0; i < 9; ++i) BtlAppendRow(o, &c, 3, {i + 1});
         }},
        {"park", [](BtlObjectRef o) { BtlParkRow(o, 90, 4, {2}); }},
        {"argument alone", [](BtlObjectRef o) { BtlSetRowArg(o, 180, 3, 6); }},
        {"placed script",
         [](BtlObjectRef o) {
             BtlScript s;
             BtlScriptBegin(&s);
             for (int i = 0; i < 40; ++i) BtlScriptAppend(&s, 5, {i + 1});
             BtlScriptPark(&s, 15);
             int32_t c = 100;
             BtlPlaceScript(o, s, &c);
         }},
    };
    auto rowsWhere = [](BtlObjectRef o, bool (*pick)(const BtlCommand&)) {
        int n = 0;
        for (int r = 0; r < kBtlCommandRows; ++r) n += pick(BtlObjectBuffer(o.Object)->Row(r));
        return n;
    };
    auto opcode = [](const BtlCommand& c) { return c.Opcode != 0; };
    auto anyWord = [](const BtlCommand& c) {
        bool any = c.Opcode != 0;
        for (int32_t a : c.Args) any = any || a != 0;
        return any;
    };
    for (const auto& w : kWrites) {
        SCOPED_TRACE(w.how);
        for (const BtlObjectRef o : {BtlEnemyObject(1), BtlEffectObject(600)}) {
            w.write(o);
            ASSERT_GT(rowsWhere(o, anyWord), 0);
            std::vector<int32_t> args;
            for (int r = 0; r < kBtlCommandRows; ++r)
                for (int32_t a : BtlObjectBuffer(o.Object)->Row(r).Args) args.push_back(a);
            ASSERT_EQ(BtlClearOpcodes(o), 1);
            EXPECT_EQ(rowsWhere(o, opcode), 0);
            for (int r = 0, k = 0; r < kBtlCommandRows; ++r)
                for (int32_t a : BtlObjectBuffer(o.Object)->Row(r).Args) EXPECT_EQ(a, args[k++]) << "row " << r;
            w.write(o);
            ASSERT_EQ(BtlClearBuffer(o), 1);
            EXPECT_EQ(rowsWhere(o, anyWord), 0);
            // Written again after a clear: the clears reach it again, the
            // record's reset too.
            w.write(o);
            ASSERT_EQ(BtlClearOpcodes(o), 1);
            EXPECT_EQ(rowsWhere(o, opcode), 0);
            w.write(o);
            BtlRecordReset();
            EXPECT_EQ(rowsWhere(o, anyWord), 0);
        }
    }
}

}  // namespace
