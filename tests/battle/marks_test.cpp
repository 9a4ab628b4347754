// The mark, reaction and enemy-removal commands 65-116: releases only of the
// running object's marks, the list and own-variable commands, the reaction
// placements with and without a window, the gauge piece, the removal of a
// defeated enemy, and a reaction that would run past the buffer's end.
#include <cstring>
#include <functional>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/actions/cover_dash.h"
#include "battle/battle_builders.h"
#include "battle/effects/effect_rows.h"
#include "battle/battle_interp.h"
#include "battle/rules/battle_rules.h"
#include "battle/round_kit.h"

namespace {

using battlefix::RoundTest;
using battlefix::Row;

constexpr int32_t kTag = 4242;  // a1 of the rows the fake pieces write

int g_pieceRows = 1;  // rows each fake piece writes

// A fake piece: g_pieceRows no-op rows carrying the tag, the target and the
// extra arguments.
void Piece(BtlObjectRef obj, int32_t* cursor, int32_t target, int32_t x = 0) {
    for (int i = 0; i < g_pieceRows; ++i) BtlAppendRow(obj, cursor, 1, {kTag, target, x});
}

class MarksTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        g_pieceRows = 1;
        BtlResetRound();
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).MonsterId = 0;
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Hp = 40;
        Hp(0, 100);
        Hp(2, 100);
        BtlBuilders& b = BtlBuilderTable();
        b.EnemyHurt = [](int32_t e, int32_t* c) { Piece(BtlEnemyObject(e), c, e); };
        b.EnemyDefeated = [](int32_t e, int32_t* c) { Piece(BtlEnemyObject(e), c, e, 116); };
        b.PartyHurt = [](int32_t k, int32_t* c) { Piece(BtlPartyObject(k), c, k); };
        b.PartyKnockOut = [](int32_t k, int32_t* c) { Piece(BtlPartyObject(k), c, k, 12); };
        b.PartyResistWait = [](int32_t k, int32_t* c, int32_t f, int32_t) { Piece(BtlPartyObject(k), c, k, f); };
        b.DamageToGauge = [](int32_t k, int32_t* c, int32_t amount, int32_t) { Piece(BtlPartyObject(k), c, k, amount); };
        b.PartyKnockedOutEnd = [](int32_t k, int32_t* c) { Piece(BtlPartyObject(k), c, k, 106); };
        b.PartyResist = [](int32_t, int32_t*) {};  // a piece of no rows: the closing row takes its place
    }
    static BtlBattlerRecord& M(int slot) { return Rec(BtlPartyObject(slot)); }
    static BtlBattlerRecord& E(int e) { return Rec(BtlEnemyObject(e)); }
    static int32_t& Var(BtlBattlerRecord& b, int32_t v) { return b.ScriptVars[v]; }
    static void SetList(BtlBattlerRecord& b, std::initializer_list<int32_t> list) {
        for (int i = 0; i < 7; ++i) b.ScriptVars[i] = -1;
        int i = 0;
        for (int32_t v : list) b.ScriptVars[i++] = v;
    }
    // Runs one command (then a yield) as party slot 1's list from row 0.
    static void RunOne(int32_t op, std::vector<int32_t> args, std::initializer_list<int32_t> list,
                       BtlObjectRef by = BtlPartyObject(1)) {
        BtlClearBuffer(by);
        Rec(by).ScriptPc = 0;
        SetList(Rec(by), list);
        args.resize(8);
        int32_t cursor = 0;
        BtlAppendRow(by, &cursor, op, {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]});
        BtlAppendRow(by, &cursor, 2);
        BtlRunScript(by.Object);
    }
    // The battler plays its own action of `kind`: the turn executor started it
    // (its queue entry lies before the queue position) and made it busy.
    static void Plays(BtlObjectRef t, int32_t kind) {
        Rec(t).ActKind = kind;
        Var(Rec(t), BtlVar::Busy) = 1;
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        q.Actors[0] = BtlIsPartyBattler(t.Object) ? t.Object : kBtlActorEnemyBase + BtlObjectIndex(t.Object);
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 1;
    }
    // A reaction window at row b of the battler: the yield, 27 no-ops, the loop.
    static void Window(BtlObjectRef obj, int32_t b) {
        int32_t cursor = b - 1;
        BtlAppendRow(obj, &cursor, 2);
        for (int i = 0; i < 27; ++i) BtlAppendRow(obj, &cursor, 1);
        BtlAppendRow(obj, &cursor, 81, {-28});
        Rec(obj).ScriptVars[BtlVar::ReactPos] = b;
        Rec(obj).ScriptVars[BtlVar::ReactBase] = b;
    }
};

TEST_F(MarksTest, ReleasesClearOnlyTheRunningObjectsMark) {
    // The runner is party slot 1: its mark is 1 on enemies, 257 on members.
    struct Case {
        int32_t op;
        std::vector<int32_t> args;
        std::initializer_list<int32_t> list;
        bool party;   // the battler looked at
        int slot;
        int32_t mark;
        bool released;
    } cases[] = {
        {65, {}, {3}, false, 3, 1, true},        {65, {}, {3}, false, 3, 257, false},
        {66, {}, {2}, true, 2, 257, true},       {66, {}, {2}, true, 2, 1, false},
        {67, {3}, {}, true, 3, 257, true},       {68, {1}, {0, 4}, false, 4, 1, true},
        {69, {}, {3, 5}, false, 3, 1, true},     {69, {}, {3, 5}, false, 5, 1, true},
        {69, {}, {3, 5}, false, 4, 1, false},    {69, {}, {3, 5}, false, 5, 2, false},
        {70, {}, {0, 2}, true, 2, 257, true},    {70, {}, {0, 2}, true, 2, 1, false},
        {71, {}, {0, 1}, false, 1, 257, true},   {72, {}, {2}, true, 2, 1, true},
        {72, {}, {2}, true, 2, 257, false},      {73, {}, {2}, false, 2, 257, true},
        {78, {0}, {3}, true, 3, 1, true},        {79, {}, {0, 3}, true, 3, 1, true},
        {79, {}, {0, 3}, true, 3, 257, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " slot " << c.slot << " mark " << c.mark);
        BtlBattlerRecord& target = c.party ? M(c.slot) : E(c.slot);
        Var(target, BtlVar::EngagedBy) = c.mark;
        RunOne(c.op, c.args, c.list);
        EXPECT_EQ(Var(target, BtlVar::EngagedBy), c.released ? -1 : c.mark);
        EXPECT_EQ(M(1).ScriptPc, 2);  // went on to the yield
    }
    // A slot out of range does nothing, goes on and is reported.
    BtlFaultsReset();
    RunOne(65, {}, {9});
    EXPECT_EQ(M(1).ScriptPc, 2);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    RunOne(68, {7}, {0});
    EXPECT_EQ(M(1).ScriptPc, 2);
}

TEST_F(MarksTest, OwnVariablesAndTheEngagedWaits) {
    RunOne(74, {5}, {1, 2});
    EXPECT_EQ(Var(M(1), 0), 5);
    EXPECT_EQ(Var(M(1), 1), 2);
    RunOne(82, {3}, {});
    EXPECT_EQ(Var(M(1), BtlVar::StandPartner), 3);
    RunOne(83, {2}, {});
    EXPECT_EQ(Var(M(1), BtlVar::CoverTarget), 2);

    // 80 stays while engaged; 81 loops back while engaged, else goes on.
    const BtlObjectRef p = BtlPartyObject(1);
    BtlClearBuffer(p);
    M(1).ScriptPc = 0;
    Var(M(1), BtlVar::EngagedBy) = 4;
    Write(p, {{80, {}}, {2, {}}, {60, {77}}, {81, {-2}}, {60, {88}}, {2, {}}});
    BtlRunScript(p.Object);
    BtlRunScript(p.Object);
    EXPECT_EQ(M(1).ScriptPc, 0);
    Var(M(1), BtlVar::EngagedBy) = -1;
    BtlRunScript(p.Object);  // 80 passes, the yield
    Var(M(1), BtlVar::EngagedBy) = 4;
    BtlRunScript(p.Object);  // 60 (77), 81 jumps back to the yield
    EXPECT_EQ(M(1).ScriptPc, 2);
    EXPECT_EQ(M(1).Brightness, 77);
    Var(M(1), BtlVar::EngagedBy) = -1;
    BtlRunScript(p.Object);  // 60 (77), 81 goes on, 60 (88)
    EXPECT_EQ(M(1).Brightness, 88);
}

TEST_F(MarksTest, ReactionsWithoutAWindowCutTheOldListAndMarkTheTargetBusy) {
    struct Case {
        int32_t op;
        std::vector<int32_t> args;
        bool party;
        int slot;          // target: entry 0 of the runner's list, or a1
        bool down;         // the target's HP is 0
        int32_t pieceX;    // the fake piece's third value (116 defeat, 12 knock-out), -1 none written
        int32_t after;     // opcode of the row behind the piece; -1 untouched
        int32_t busy;
    } cases[] = {
        {84, {}, false, 1, false, 0, 0, 1},       {84, {}, false, 1, true, 116, -1, 0},
        {85, {}, false, 1, false, 0, 15, 1},      {85, {}, false, 1, true, 116, -1, 0},
        {98, {1}, false, 1, false, 0, 0, 1},      {99, {1}, false, 1, false, 0, 15, 1},
        {87, {}, true, 2, false, 0, 0, 1},        {87, {}, true, 2, true, 12, -1, 0},
        {101, {2}, true, 2, false, 0, 0, 1},      {102, {2}, true, 2, true, 12, -1, 0},
        {102, {2}, true, 2, false, 0, 15, 1},     {93, {}, true, 2, false, -1, 0, 1},
        {109, {}, false, 1, false, -1, 15, 0},    {106, {2}, true, 2, true, 106, -1, 1},
        {106, {2}, true, 2, false, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << (c.down ? " down" : " alive"));
        const BtlObjectRef t = c.party ? BtlPartyObject(c.slot) : BtlEnemyObject(c.slot);
        BtlClearBuffer(t);
        Write(t, {{60, {1}}, {60, {2}}, {60, {3}}, {60, {4}}, {60, {5}}});
        Rec(t).ScriptPc = 2;
        Var(Rec(t), BtlVar::Busy) = 0;
        if (c.party) {
            Hp(c.slot == 2 ? 2 : 0, c.down ? 0 : 100);
            if (c.down) {
                SetCharStatus(2, COND_KNOCKED_OUT);
            } else {
                ClearCharStatus(2, COND_KNOCKED_OUT);
            }
        } else {
            Enemy(c.slot).Hp = c.down ? 0 : 40;
        }
        RunOne(c.op, c.args, {c.slot});
        const BtlCommandBuffer& b = Buffer(t);
        int32_t w = 2;
        if (c.pieceX >= 0) {
            EXPECT_EQ(b.Row(2).Args[0], kTag);
            EXPECT_EQ(b.Row(2).Args[2], c.pieceX);
            w = 3;
        }
        EXPECT_EQ(b.Row(w).Opcode, c.after >= 0 ? c.after : 60);
        EXPECT_EQ(Var(Rec(t), BtlVar::Busy), c.busy);
        EXPECT_EQ(M(1).ScriptPc, 2);
    }
}

TEST_F(MarksTest, ReactionsInAWindowWriteAtReactPosAndReleaseTheLoop) {
    const BtlObjectRef m = BtlPartyObject(2);
    // 87: the hurt piece at ReactPos, the loop at ReactPos + 27 becomes 1,
    // ReactPos stays.
    Window(m, 10);
    RunOne(87, {}, {2});
    EXPECT_EQ(Buffer(m).Row(10).Args[0], kTag);
    EXPECT_EQ(Buffer(m).Row(37).Opcode, 1);
    EXPECT_EQ(Var(M(2), BtlVar::ReactPos), 10);
    EXPECT_EQ(Var(M(2), BtlVar::Busy), 0);

    // 95 twice: the second piece five rows after the first, the loop at
    // ReactBase + 27 released.
    BtlClearBuffer(m);
    Window(m, 10);
    RunOne(95, {2, 6, 1}, {});
    RunOne(95, {2, 7, 1}, {});
    EXPECT_EQ(Buffer(m).Row(10).Args[2], 6);
    EXPECT_EQ(Buffer(m).Row(15).Args[2], 7);
    EXPECT_EQ(Buffer(m).Row(37).Opcode, 1);
    EXPECT_EQ(Var(M(2), BtlVar::ReactPos), 20);

    // 84: the piece at ReactPos, then no more window; an enemy's defeat too.
    const BtlObjectRef e = BtlEnemyObject(3);
    Window(e, 20);
    RunOne(84, {}, {3});
    EXPECT_EQ(Buffer(e).Row(20).Args[0], kTag);
    EXPECT_EQ(Var(E(3), BtlVar::ReactPos), -1);
    EXPECT_EQ(Buffer(e).Row(47).Opcode, 81);  // not released: the hurt enemy loops on

    // 88: the gauge piece at ReactPos + 25, then ReactPos -1; without a
    // window at ScriptPc + 5, idle after it; nothing at HP 0.
    BtlClearBuffer(m);
    Window(m, 10);
    RunOne(88, {30, 0}, {2});
    EXPECT_EQ(Buffer(m).Row(35).Args[2], 30);
    EXPECT_EQ(Var(M(2), BtlVar::ReactPos), -1);
    BtlClearBuffer(m);
    Write(m, {{60, {1}}, {60, {1}}, {60, {1}}, {60, {1}}, {60, {1}}, {60, {1}}, {60, {1}}, {60, {1}}});
    M(2).ScriptPc = 1;
    RunOne(89, {40, 0, 2}, {});
    EXPECT_EQ(Buffer(m).Row(6).Args[2], 40);
    EXPECT_EQ(Buffer(m).Row(7).Opcode, 0);
    EXPECT_EQ(Var(M(2), BtlVar::Busy), 1);
    Hp(2, 0);
    BtlClearBuffer(m);
    RunOne(89, {40, 0, 2}, {});
    EXPECT_TRUE(Free(m));
}

// A battler playing its own action of the round (the turn executor has
// started it, its list has not finished it) is never cut short by a reaction
// from outside: without a window the piece goes behind the end of the
// action's list (its op 0 or op 15), which plays on, releases what it holds
// and finishes first. Queued but not started, finished, or in a window, the
// piece goes where it always did.
TEST_F(MarksTest, AReactionNeverCutsTheActionItsBattlerPlays) {
    enum class State { Playing, Queued, Finished };
    struct Case {
        const char* what;
        int32_t op;
        std::vector<int32_t> args;
        bool party;
        bool down;       // the target's HP is 0
        State state;
        int32_t pieceAt;  // the piece's row (the list: rows 0-3 its own, row 4 its end)
        int32_t after;    // opcode behind the piece; -1 none written
    } cases[] = {
        {"84 on an acting enemy", 84, {}, false, false, State::Playing, 4, 0},
        {"99, end after", 99, {1}, false, false, State::Playing, 4, 15},
        {"84, the defeat", 84, {}, false, true, State::Playing, 4, -1},
        {"101 on an acting member", 101, {2}, true, false, State::Playing, 4, 0},
        {"102, the knock-out", 102, {2}, true, true, State::Playing, 4, -1},
        {"106, the knocked-out end", 106, {2}, true, true, State::Playing, 4, -1},
        {"89, the gauge", 89, {40, 0, 2}, true, false, State::Playing, 4, 0},
        {"84 on an enemy not started yet", 84, {}, false, false, State::Queued, 1, 0},
        {"99 on an enemy whose action is over", 99, {1}, false, false, State::Finished, 1, 15},
        {"101 on a member not started yet", 101, {2}, true, false, State::Queued, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t slot = c.party ? 2 : 1;
        const BtlObjectRef t = c.party ? BtlPartyObject(slot) : BtlEnemyObject(slot);
        BtlBattlerRecord& b = Rec(t);
        BtlClearBuffer(t);
        Write(t, {{60, {1}}, {60, {2}}, {60, {3}}, {c.party ? 9 : 11}, {c.party ? 15 : 0}});
        b.ScriptPc = 1;
        b.ActKind = c.state == State::Finished ? BtlAct::Finished : BtlAct::Technique;
        Var(b, BtlVar::Busy) = c.state == State::Queued ? 0 : 1;
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        q.Actors[0] = c.party ? slot : kBtlActorEnemyBase + slot;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = c.state == State::Queued ? 0 : 1;
        if (c.party) {
            Hp(2, c.down ? 0 : 100);
            if (c.down) {
                SetCharStatus(2, COND_KNOCKED_OUT);
            } else {
                ClearCharStatus(2, COND_KNOCKED_OUT);
            }
        } else {
            Enemy(slot).Hp = c.down ? 0 : 40;
        }
        RunOne(c.op, c.args, {slot});
        const BtlCommandBuffer& buf = Buffer(t);
        for (int32_t r = 0; r < c.pieceAt; ++r) EXPECT_EQ(buf.Row(r).Opcode, r < 3 ? 60 : c.party ? 9 : 11) << r;
        EXPECT_EQ(buf.Row(c.pieceAt).Args[0], kTag);
        if (c.after >= 0) {
            EXPECT_EQ(buf.Row(c.pieceAt + 1).Opcode, c.after);
        }
        EXPECT_EQ(b.ScriptPc, 1);
    }
    // The covers go the same way: character 2 (party slot 2), told to rush
    // to enemy 1 (op 77) while it plays its own action, plays that first.
    const BtlObjectRef m = BtlPartyObject(2);
    BtlClearBuffer(m);
    Write(m, {{60, {1}}, {60, {2}}, {60, {3}}, {9}, {15}});
    M(2).ScriptPc = 1;
    M(2).ActKind = BtlAct::Technique;
    ClearCharStatus(2, COND_KNOCKED_OUT);
    Hp(2, 100);
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    q.Actors[0] = 2;
    q.QueuePos = 1;
    RunOne(77, {1}, {});
    for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(Buffer(m).Row(r).Opcode, 60) << r;
    EXPECT_EQ(Buffer(m).Row(3).Opcode, 9);
    EXPECT_NE(Buffer(m).Row(4).Opcode, 15) << "the rush starts behind the action";
    EXPECT_EQ(M(2).ScriptPc, 1);
}

// Played: an acting enemy, struck while it walks to the member it holds,
// goes on, lets the member go, finishes, and then shows the hit.
TEST_F(MarksTest, AnActingEnemyStruckFromOutsideFinishesItsActionFirst) {
    const BtlObjectRef e = BtlEnemyObject(1);
    Write(e, {{60, {1}}, {2}, {60, {2}}, {72}, {11}, {0}});
    SetList(E(1), {0});
    E(1).ActKind = BtlAct::Attack;
    Var(E(1), BtlVar::Busy) = 1;
    Var(M(0), BtlVar::EngagedBy) = 1;
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    q.Actors[0] = kBtlActorEnemyBase + 1;
    q.Actors[1] = kBtlActorRoundEnd;
    q.QueuePos = 1;
    BtlRunScript(e.Object);  // 60 (1), 2
    RunOne(99, {1}, {});
    BtlRunScript(e.Object);  // 60 (2), 72, 11
    EXPECT_EQ(E(1).Brightness, 2);
    EXPECT_EQ(Var(M(0), BtlVar::EngagedBy), -1) << "the member is let go";
    EXPECT_EQ(E(1).ActKind, BtlAct::Finished);
    EXPECT_EQ(Buffer(e).Row(E(1).ScriptPc).Args[0], kTag) << "the hit's piece plays next";
    BtlRunScript(e.Object);  // the piece, then 15
    EXPECT_TRUE(Free(e));
}

// Every writer from outside asks the rule: a battler whose own action of
// the round plays (kinds 1-4, started) gets the piece behind the action's
// end (row 4), its rows 0-3 and ScriptPc kept; one that only guards, has
// finished or plays on without an action (kinds 5-7) gets it where the
// writer meant (`now`).
TEST_F(MarksTest, EveryWriterFromOutsideGoesBehindAnActionOfKindsOneToFourOnly) {
    struct Case {
        const char* what;
        bool party;
        int32_t slot;   // the battler written into
        int32_t now;    // where the piece goes when no action plays
        std::function<void()> write;
    } cases[] = {
        {"reaction 101", true, 2, 1, [] { RunOne(101, {2}, {}); }},
        {"reaction 84 on an enemy", false, 1, 1, [] { RunOne(84, {}, {1}); }},
        {"the gauge piece 89", true, 2, 6, [] { RunOne(89, {40, 0, 2}, {}); }},
        {"op 106, the knocked-out end", true, 2, 1, [] { RunOne(106, {2}, {}); }},
        {"op 75, the covered member", true, 0, 1, [] { RunOne(75, {0}, {}); }},
        {"op 75, character 2", true, 2, 1, [] { RunOne(75, {0}, {}); }},
        {"op 76, the covered member", true, 0, 1, [] { RunOne(76, {0, 10}, {}); }},
        {"op 77, character 2", true, 2, 1, [] { RunOne(77, {1}, {}); }},
        {"op 248's fetch", true, 0, 1, [] { BtlCoverDashInterp(2, 100, 0, 1); }},
        {"the revive dash", true, 0, 0,
         [] {
             BtlScript rescuer;
             BtlScriptBegin(&rescuer);
             BtlReviveDash(BtlRowSink::Into(&rescuer), 2, 0, 0);
         }},
        {"the walk-off of op 249", true, 2, 1, [] { BtlEscapeWalkScriptAt(2, 0); }},
    };
    const auto same = [](const BtlCommand& a, const BtlCommand& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Case& c : cases) {
        for (int32_t kind = BtlAct::Attack; kind <= BtlAct::Playing; ++kind) {
            SCOPED_TRACE(testing::Message() << c.what << ", ActKind " << kind);
            const BtlObjectRef t = c.party ? BtlPartyObject(c.slot) : BtlEnemyObject(c.slot);
            for (int32_t k = 0; k < kBtlPartySlots; ++k) BtlClearBuffer(BtlPartyObject(k));
            BtlClearBuffer(t);
            BtlBattlerRecord& b = Rec(t);
            Write(t, {{60, {1}}, {60, {2}}, {60, {3}}, {c.party ? 9 : 11}, {15}});
            BtlCommand before[8];
            for (int32_t r = 0; r < 8; ++r) before[r] = Buffer(t).Row(r);
            b.ScriptPc = 1;
            Plays(t, kind);
            Var(b, BtlVar::ReactPos) = -1;
            Var(b, BtlVar::CoverTarget) = 1;  // a fetched member lies beside enemy 1
            const bool knockedOut = std::strcmp(c.what, "op 106, the knocked-out end") == 0;
            if (knockedOut) SetCharStatus(2, COND_KNOCKED_OUT);
            c.write();
            if (knockedOut) ClearCharStatus(2, COND_KNOCKED_OUT);
            const BtlCommandBuffer& buf = Buffer(t);
            if (kind <= BtlAct::Item) {
                for (int32_t r = 0; r < 4; ++r) EXPECT_TRUE(same(buf.Row(r), before[r])) << "row " << r;
                EXPECT_FALSE(same(buf.Row(4), before[4])) << "the piece starts behind the action";
                EXPECT_EQ(b.ScriptPc, 1);
            } else {
                EXPECT_FALSE(same(buf.Row(c.now), before[c.now])) << "the piece starts at row " << c.now;
            }
            b.ActKind = BtlAct::None;
        }
    }
}

// A whole script that no longer fits behind the action (character 2's
// technique ends on rows 246-248, op 77's rush is longer) waits for the
// action's end: the action plays on, lets enemy 0 go and finishes, and the
// rush then plays from row 0. Character 2 stays busy until the rush's end.
TEST_F(MarksTest, AScriptThatDoesNotFitBehindAnActionWaitsForItsEnd) {
    const BtlObjectRef m = BtlPartyObject(2);
    BtlClearBuffer(m);
    Write(m, {{2}, {65}, {18, {0}}, {9}, {15}}, 244);
    M(2).ScriptPc = 244;
    Plays(m, BtlAct::Technique);
    SetList(M(2), {0});
    Var(E(0), BtlVar::EngagedBy) = 2;
    BtlFaultsReset();
    RunOne(77, {1}, {});
    EXPECT_EQ(BtlLastFault(), BtlFault::ListMoved) << BtlLastFaultText();
    EXPECT_TRUE(BtlScriptWaits(m.Object));
    EXPECT_EQ(M(2).ScriptPc, 244) << "the action is not dropped";
    EXPECT_EQ(Buffer(m).Row(245).Opcode, 65);
    EXPECT_EQ(Buffer(m).Row(248).Opcode, 15);

    BtlRunScript(m.Object);  // the yield
    BtlRunScript(m.Object);  // the release, the finish, then the rush from row 0
    EXPECT_EQ(Var(E(0), BtlVar::EngagedBy), -1) << "enemy 0 is let go";
    EXPECT_EQ(M(2).ActKind, BtlAct::Finished);
    EXPECT_EQ(Var(M(2), BtlVar::Busy), 1) << "busy until the rush's own end";
    EXPECT_FALSE(BtlScriptWaits(m.Object));
    EXPECT_GT(M(2).ScriptPc, 0);
    EXPECT_LT(M(2).ScriptPc, 60) << "the rush plays from row 0";
    int frames = 0;
    while (!Free(m) && frames < 400) {
        EXPECT_EQ(Var(M(2), BtlVar::Busy), 1) << "frame " << frames;
        BtlRunScript(m.Object);
        ++frames;
    }
    EXPECT_TRUE(Free(m)) << "the rush ends";
    EXPECT_EQ(Var(M(2), BtlVar::Busy), 0);
}

// A piece behind an acting battler's action keeps it busy through the
// action's finish until the piece's own end (its op 0), so that no actor
// claims it mid-flinch; a knock-out, which asks for no busy mark, leaves the
// finish to clear it.
TEST_F(MarksTest, APieceBehindAnActionHoldsBusyUntilItsOwnEnd) {
    struct Case {
        const char* what;
        int32_t op;
        std::vector<int32_t> args;
        bool party;
        bool down;
        int32_t busyAfterFinish;
    } cases[] = {
        {"98, a hurt enemy", 98, {1}, false, false, 1},
        {"101, a hurt member", 101, {2}, true, false, 1},
        {"102, a knocked-out member", 102, {2}, true, true, 0},
    };
    // Pieces that take a frame: a yield, then a row carrying the tag.
    BtlBuilders& pieces = BtlBuilderTable();
    pieces.EnemyHurt = [](int32_t e, int32_t* w) {
        BtlAppendRow(BtlEnemyObject(e), w, 2);
        BtlAppendRow(BtlEnemyObject(e), w, 1, {kTag});
    };
    pieces.PartyHurt = [](int32_t k, int32_t* w) {
        BtlAppendRow(BtlPartyObject(k), w, 2);
        BtlAppendRow(BtlPartyObject(k), w, 1, {kTag});
    };
    pieces.PartyKnockOut = pieces.PartyHurt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BtlObjectRef t = c.party ? BtlPartyObject(2) : BtlEnemyObject(1);
        BtlClearBuffer(t);
        Write(t, {{60, {1}}, {2}, {c.party ? 9 : 11}, {15}});
        BtlBattlerRecord& b = Rec(t);
        b.ScriptPc = 0;
        Plays(t, BtlAct::Attack);
        Hp(2, c.down ? 0 : 100);
        BtlRunScript(t.Object);  // 60, the yield
        RunOne(c.op, c.args, {});
        BtlRunScript(t.Object);  // the finish (a yield for an enemy), then the piece
        if (!c.party) BtlRunScript(t.Object);
        EXPECT_EQ(b.ActKind, BtlAct::Finished);
        EXPECT_EQ(Buffer(t).Row(b.ScriptPc).Args[0], kTag) << "the piece plays";
        EXPECT_EQ(Var(b, BtlVar::Busy), c.busyAfterFinish);
        BtlRunScript(t.Object);  // its end, an op 0
        EXPECT_EQ(Var(b, BtlVar::Busy), 0);
    }
    Hp(2, 100);
}

// Op 249 ends the battle with every member walking off; a member that
// plays its own action (a spell on member 0, whom it marked 258) plays it
// out and lets member 0 go before it walks: no mark is left when the party
// has walked off.
TEST_F(MarksTest, TheWalkOffLeavesNoMarkBehind) {
    const BtlObjectRef m = BtlPartyObject(2);
    BtlClearBuffer(m);
    Write(m, {{2}, {67, {0}}, {9}, {15}});
    M(2).ScriptPc = 0;
    Plays(m, BtlAct::Spell);
    Var(M(0), BtlVar::EngagedBy) = 2 + kBtlSameSideMark;
    const int32_t x = Rec(m).PosX;
    RunOne(249, {}, {});
    EXPECT_EQ(BtlGlobals().ForcedEnd, 1);
    int frames = 0;
    while ((!Free(m) || !Free(BtlPartyObject(0))) && frames < 300) {
        BtlRunScripts();
        ++frames;
    }
    ASSERT_TRUE(Free(m) && Free(BtlPartyObject(0))) << "both walked off";
    EXPECT_EQ(M(2).ActKind, BtlAct::Finished);
    EXPECT_GT(Rec(m).PosX, x) << "member 2 walked off too";
    for (int32_t k = 0; k < kBtlPartySlots; ++k) EXPECT_EQ(Var(M(k), BtlVar::EngagedBy), -1) << "member " << k;
}

TEST_F(MarksTest, ARemovedEnemyLeavesTheBattleAndIsNoLongerRun) {
    const BtlObjectRef e = BtlEnemyObject(2);
    Write(e, {{116, {}}, {60, {9}}});
    BtlRunScripts();
    EXPECT_EQ(BtlGetEnemyId(2), -1);
    EXPECT_TRUE(Free(e));
    EXPECT_EQ(E(2).ScriptPc, 0);
    Write(e, {{60, {9}}});
    BtlRunScripts();
    EXPECT_EQ(E(2).Brightness, 128);  // not run
    // A runner that is no enemy slot removes nothing.
    BtlFaultsReset();
    RunOne(116, {}, {}, BtlEffectObject(40));
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    for (int s : {0, 1, 3, 4, 5}) EXPECT_EQ(BtlGetEnemyId(s), 0);
}

TEST_F(MarksTest, AReactionPastTheBuffersEndIsCutAndEndsTheTargetsList) {
    g_pieceRows = 10;
    const BtlObjectRef e = BtlEnemyObject(1);
    E(1).ScriptPc = 250;
    E(1).ActKind = BtlAct::Attack;
    BtlFaultsReset();
    RunOne(84, {}, {1});
    EXPECT_EQ(BtlLastFault(), BtlFault::ListCut);
    for (int32_t r = 250; r < 254; ++r) EXPECT_EQ(Buffer(e).Row(r).Args[0], kTag);
    EXPECT_EQ(Buffer(e).Row(254).Opcode, 12);
    EXPECT_EQ(Buffer(e).Row(255).Opcode, 15);
    EXPECT_EQ(M(1).ScriptPc, 2);
    // The target plays the piece, ends its action and frees its buffer.
    BtlRunScript(e.Object);
    EXPECT_TRUE(Free(e));
    EXPECT_EQ(E(1).ActKind, BtlAct::Finished);
}

}  // namespace
