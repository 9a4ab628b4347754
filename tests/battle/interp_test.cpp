// The command interpreter: yields, waits and loops, the state and end
// commands, the link handshake, the run order, the idle tests, the round's
// end, and hostile lists that must neither crash nor hold the game.
#include "battle/battle_interp.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;

// Fixture over BattleTest that adds only FramesUntilFree; the tests write command rows with Write,
// read records with Rec and check buffers with Free, all from the base fixture.
class InterpTest : public BattleTest {
protected:
    // Frames (slices of the object) until its buffer is free; -1 past the limit.
    static int FramesUntilFree(BtlObjectRef obj, int limit = 50) {
        // n starts at 1 and Free is checked after each call, so the result is the call in which
        // the buffer became free. A list that ends in its first slice gives 1, not 0.
        for (int n = 1; n <= limit; ++n) {
            BtlRunScript(obj.Object);
            if (Free(obj)) return n;
        }
        return -1;
    }
};

// Each case's count is the number of yields plus one. For example, "op 3 with 3" yields three
// times, so op 15 runs in frame 4. In "4 (3), 6 (2), 2, 7, 5" the yield sits inside a 3 by 2 nest,
// giving 6 yields and frame 7. A zero or negative count does not add a frame.
TEST_F(InterpTest, WaitsAndLoopsYieldAsOftenAsTheirCountsSay) {
    struct Case {
        const char* name;
        std::initializer_list<Row> list;
        int frames;  // the frame in which the final op 15 runs
    } cases[] = {
        {"op 3 with 1: the next command a frame later", {{3, {1}}, {15, {}}}, 2},
        {"op 3 with 0: at once", {{3, {0}}, {15, {}}}, 1},
        {"op 3 with 3", {{3, {3}}, {15, {}}}, 4},
        {"op 3 with -2 goes on", {{3, {-2}}, {15, {}}}, 1},
        {"op 2 then the rest", {{2, {}}, {1, {}}, {15, {}}}, 2},
        {"4 (3), 2, 5", {{4, {3}}, {2, {}}, {5, {}}, {15, {}}}, 4},
        {"4 (3), 6 (2), 2, 7, 5", {{4, {3}}, {6, {2}}, {2, {}}, {7, {}}, {5, {}}, {15, {}}}, 7},
        {"a loop of 0 runs once", {{4, {0}}, {2, {}}, {5, {}}, {15, {}}}, 2},
        {"a close without a loop goes on", {{5, {}}, {7, {}}, {15, {}}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BtlObjectRef e = BtlEffectObject(40);
        // Every case reuses effect object 40. Without clearing its buffer and record, a longer
        // earlier list's rows or a leftover ScriptPc would change the next case's frame count.
        BtlClearBuffer(e);
        Rec(e) = BtlBattlerRecord{};
        Write(e, c.list);
        EXPECT_EQ(FramesUntilFree(e), c.frames);
        // Freeing the buffer also puts the program counter back to row 0, so the next list written
        // there starts from its top.
        EXPECT_EQ(Rec(e).ScriptPc, 0);
    }
}

// Op 60 stores its argument in Brightness, which shows when the command after the wait ran. It is
// still 0 after the first slice and 77 after the second. The wait counter is back to 0 once the
// wait is over.
TEST_F(InterpTest, OpThreeRunsTheNextCommandAFrameAfterTheWaitBegan) {
    const BtlObjectRef e = BtlEffectObject(0);
    Write(e, {{3, {1}}, {60, {77}}, {0, {}}});
    BtlRunScript(e.Object);
    EXPECT_EQ(Rec(e).Brightness, 0);
    BtlRunScript(e.Object);
    EXPECT_EQ(Rec(e).Brightness, 77);
    EXPECT_EQ(Rec(e).ScriptVars[BtlVar::WaitCount], 0);
}

TEST_F(InterpTest, IdleClearsBusyAndStaysWhereItIs) {
    const BtlObjectRef p = BtlPartyObject(0);
    Write(p, {{1, {}}, {0, {}}});
    Rec(p).ScriptVars[BtlVar::Busy] = 1;
    // Three slices leave ScriptPc on row 1, which holds op 0. Busy is 0 after them, and the list
    // does not move past that row.
    for (int f = 0; f < 3; ++f) BtlRunScript(p.Object);
    EXPECT_EQ(Rec(p).ScriptPc, 1);
    EXPECT_EQ(Rec(p).ScriptVars[BtlVar::Busy], 0);
    // A builder writing over the idle command continues from there.
    int32_t cursor = Rec(p).ScriptPc;
    // Starting the cursor at the current ScriptPc overwrites the row the object stopped on, so the
    // very next slice runs op 60 and sets Brightness to 5.
    BtlAppendRow(p, &cursor, 60, {5});
    BtlAppendRow(p, &cursor, 0);
    BtlRunScript(p.Object);
    EXPECT_EQ(Rec(p).Brightness, 5);
}

// Ops 8 to 14 each set ActKind and Busy on the battler that owns the running object, and each
// resets ReactPos from 30 to -1. Only ops 8 and 11 also yield, so the op 60 after them has not run
// and Brightness stays 0.
TEST_F(InterpTest, StateCommandsActOnTheBattlerOfTheRunningIndex) {
    struct Case {
        int32_t op;
        BtlObjectRef obj;
        int32_t actKind, busy;
        bool yields;
    } cases[] = {
        {8, BtlPartyObject(2), BtlAct::Finished, 0, true},
        {9, BtlPartyObject(2), BtlAct::Finished, 0, false},
        {10, BtlPartyObject(2), BtlAct::Spell, 0, false},
        {11, BtlEnemyObject(1), BtlAct::Finished, 0, true},
        {12, BtlEnemyObject(1), BtlAct::Finished, 0, false},
        {13, BtlPartyObject(2), BtlAct::Playing, 1, false},  // party: busy
        {14, BtlEnemyObject(1), BtlAct::Playing, 0, false},  // enemy: not busy, as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        BtlBattlerRecord& r = Rec(c.obj);
        r = BtlBattlerRecord{};
        r.ActKind = BtlAct::Spell;
        // Busy starts at 1 for every op except 13. That way op 13 is seen raising it to 1 and the
        // others are seen clearing it.
        r.ScriptVars[BtlVar::Busy] = c.op == 13 ? 0 : 1;
        r.ScriptVars[BtlVar::ReactPos] = 30;
        BtlClearBuffer(c.obj);
        Write(c.obj, {{c.op, {}}, {60, {99}}, {2, {}}});
        BtlRunScript(c.obj.Object);
        EXPECT_EQ(r.ActKind, c.actKind);
        EXPECT_EQ(r.ScriptVars[BtlVar::Busy], c.busy);
        EXPECT_EQ(r.ScriptVars[BtlVar::ReactPos], -1);
        EXPECT_EQ(r.Brightness, c.yields ? 0 : 99);
    }
    // An effect object's index names no battler of that kind: only its own
    // ActKind changes.
    const BtlObjectRef e = BtlEffectObject(700);
    // Op 13 on effect object 700 still sets its own ActKind to Playing; no party or enemy record
    // is touched.
    Write(e, {{13, {}}, {2, {}}});
    BtlRunScript(e.Object);
    EXPECT_EQ(Rec(e).ActKind, BtlAct::Playing);
}

TEST_F(InterpTest, TheEndFreesTheBufferInTheSameFrameAndSixteenFreesAnother) {
    const BtlObjectRef first = BtlEffectObject(0), second = BtlEffectObject(1);
    // The first list's op 16 with argument 1 frees effect 1's buffer, even though effect 1 was
    // about to wait 9 frames.
    Write(first, {{16, {1}}, {1, {}}, {15, {}}});
    Write(second, {{3, {9}}, {15, {}}});
    Rec(second).ScriptPc = 0;
    // BtlEffectSlotFree reads 2 while slots 0 and 1 hold lists, and 0 once one BtlRunScripts call
    // has freed both.
    ASSERT_EQ(BtlEffectSlotFree(), 2);
    BtlRunScripts();
    EXPECT_TRUE(Free(first));
    EXPECT_TRUE(Free(second));
    EXPECT_EQ(Rec(first).ScriptPc, 0);
    EXPECT_EQ(BtlEffectsIdle(), 1);
    EXPECT_EQ(BtlEffectSlotFree(), 0);
}

TEST_F(InterpTest, LinkHandshakeBetweenAnActorAndItsImpact) {
    const BtlObjectRef actor = BtlPartyObject(0), impact = BtlEffectObject(5);
    // The actor waits (36) until its impact unlinks itself (17).
    Rec(actor).LinkObj = 5;   // the effect object that plays its impact
    Rec(impact).LinkObj = 0;  // the battler it belongs to
    // Frame by frame: the impact yields in frames 1 and 2 and runs op 17 in frame 3. The actor ran
    // earlier in that frame, so it is still held at row 0. It passes op 36 only in frame 4, where
    // op 60 sets Brightness to 50.
    Write(actor, {{36, {}}, {60, {50}}, {0, {}}});
    Write(impact, {{2, {}}, {2, {}}, {17, {}}, {15, {}}});
    for (int f = 0; f < 3; ++f) BtlRunScripts();
    EXPECT_EQ(Rec(actor).ScriptPc, 0);  // the impact unlinked after the actor ran
    EXPECT_EQ(Rec(impact).LinkObj, -1);
    EXPECT_TRUE(Free(impact));
    BtlRunScripts();
    EXPECT_EQ(Rec(actor).Brightness, 50);
    // The impact waits (37) until the actor unlinks itself (17): both in one
    // frame, as the actor runs first.
    Rec(actor).LinkObj = 5;
    Rec(impact).LinkObj = 0;
    Write(actor, {{2, {}}, {17, {}}, {0, {}}});
    Write(impact, {{37, {}}, {60, {40}}, {15, {}}});
    // The actor's program counter is put back at row 0 so the new list runs from its first row,
    // not from where the first exchange left it.
    Rec(actor).ScriptPc = 0;
    // In frame 1 the actor only yields, so the impact stays held on op 37 at row 0 with Brightness
    // 0.
    BtlRunScripts();
    EXPECT_EQ(Rec(impact).ScriptPc, 0);
    EXPECT_EQ(Rec(impact).Brightness, 0);
    // In frame 2 the actor runs op 17 before the impact runs, so the impact gets past op 37, sets
    // Brightness 40 and reaches op 15 in the same frame.
    BtlRunScripts();
    EXPECT_EQ(Rec(actor).LinkObj, -1);
    EXPECT_EQ(Rec(impact).Brightness, 40);
    EXPECT_TRUE(Free(impact));
}

TEST_F(InterpTest, RunOrderPartyThenEnemiesThenOneShotEffectsAndAurasApart) {
    // Each list stands one pixel right of the object run before it, so the
    // chain only adds up when the order is party, enemies, effects.
    const BtlObjectRef chain[] = {BtlPartyObject(0), BtlPartyObject(2), BtlEnemyObject(0), BtlEnemyObject(1),
                                  BtlEffectObject(0), BtlEffectObject(511)};
    // 65536 is one pixel in these 16.16 positions. Party 0 sets its own PosX to one pixel. Each
    // later object, through op 43, stands one pixel right of the object before it. Only the order
    // party 0, party 2, enemy 0, enemy 1, effect 0, effect 511 gives 1 to 6 pixels. An object run
    // too early reads a position that has not moved yet.
    Write(chain[0], {{47, {65536, 0}}, {2, {}}});
    for (int i = 1; i < 6; ++i) Write(chain[i], {{43, {chain[i - 1].Object, 65536, 0}}, {2, {}}});
    // Not run: an empty party slot, an empty enemy slot, an aura.
    const BtlObjectRef skipped[] = {BtlPartyObject(1), BtlEnemyObject(3), BtlEffectObject(512)};
    for (BtlObjectRef s : skipped) Write(s, {{60, {9}}, {2, {}}});
    BtlRunScripts();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Rec(chain[i]).PosX, (i + 1) * 65536) << i;
    for (BtlObjectRef s : skipped) EXPECT_EQ(Rec(s).Brightness, 0) << s.Object;
    // The aura object 512 runs only here, in the separate aura pass. The empty party slot stays
    // untouched by both passes.
    BtlRunAuraScripts();
    EXPECT_EQ(Rec(BtlEffectObject(512)).Brightness, 9);
    EXPECT_EQ(Rec(BtlPartyObject(1)).Brightness, 0);
}

// A case gives 0 when anything still blocks the round. Examples are a queued actor, a party member
// or enemy still acting, a busy protector that is in the party, a one-shot effect with a list, or
// a tint that is not neutral. Stale kinds in empty slots, aura lists and a protector outside the
// party do not block it.
TEST_F(InterpTest, RoundFinishedHoldsWhileAnythingStillActs) {
    struct Case {
        const char* name;
        void (*set)();
        int32_t finished;
    } cases[] = {
        {"all quiet", [] {}, 1},
        {"an actor left in the queue", [] { BtlRecord().TurnQueue.Actors[0] = 256; }, 0},
        {"the queue position past the queue reads as its end",
         [] { BtlRecord().TurnQueue.QueuePos = 99; }, 1},
        {"a member still playing (7)", [] { BtlRecord().BattleObjects[2].ActKind = BtlAct::Playing; }, 0},
        {"a member finished (6)", [] { BtlRecord().BattleObjects[2].ActKind = BtlAct::Finished; }, 1},
        {"an empty party slot's stale kind", [] { BtlRecord().BattleObjects[1].ActKind = BtlAct::Attack; }, 1},
        {"protected by character 2 while it is busy",
         [] {
             // Status Protected on party member 0 makes the round wait on object 2's Busy flag,
             // which stands for character 2.
             BtlPartyStatus(0, BtlStatus::Protected)->RoundsLeft = 2;
             BtlRecord().BattleObjects[2].ScriptVars[BtlVar::Busy] = 1;
         },
         0},
        {"protected by character 2, which is not busy",
         [] { BtlPartyStatus(0, BtlStatus::Protected)->RoundsLeft = 2; }, 1},
        {"protected by character 7, not in the party",
         [] {
             BtlPartyStatus(0, BtlStatus::ProtectedBy7)->RoundsLeft = 2;
             BtlRecord().BattleObjects[0].ScriptVars[BtlVar::Busy] = 1;
         },
         1},
        {"protected by character 6 (status 22) while it is busy",
         [] {
             // The roster puts character 6 in the second slot, so the protector's busy flag is
             // object 1's.
             SetPartyRoster(0, 6, 2, kEmptyPartySlot);
             BtlPartyStatus(0, BtlStatus::ProtectedBy6)->RoundsLeft = 1;
             BtlRecord().BattleObjects[1].ScriptVars[BtlVar::Busy] = 1;
         },
         0},
        {"protected by character 7 (status 21) while it is busy",
         [] {
             SetPartyRoster(0, 7, 2, kEmptyPartySlot);
             BtlPartyStatus(2, BtlStatus::ProtectedBy7)->RoundsLeft = 1;
             BtlRecord().BattleObjects[1].ScriptVars[BtlVar::Busy] = 1;
         },
         0},
        {"an enemy still attacking", [] { BtlRecord().BattleObjects[5].ActKind = BtlAct::Attack; }, 0},
        {"an empty enemy slot's stale kind", [] { BtlRecord().BattleObjects[9].ActKind = BtlAct::Attack; }, 1},
        {"a one-shot effect playing", [] { BtlWriteRow(BtlEffectObject(300), 0, 2); }, 0},
        {"an aura playing", [] { BtlWriteRow(BtlEffectObject(600), 0, 2); }, 1},
        {"the tint not neutral", [] { BtlGlobals().Tint[2] = 132; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds every module, the round, the aura objects and the tint, so a flag set
        // by one case cannot hold the next.
        ResetAllModules();
        Prepare();
        BtlResetRound();
        BtlResetAuraObjects();
        BtlResetTint();
        c.set();
        EXPECT_EQ(BtlRoundFinished(), c.finished);
    }
}

// Both members guard with sequence 1 held at its end. Member 2 is then knocked out (status 12).
// The round's end clears Guarding for both, but only member 0 goes back to sequence 0 looping. The
// knocked-out member keeps its held stance.
TEST_F(InterpTest, TheRoundsEndEndsTheGuardButAKnockedOutGuardKeepsItsStance) {
    LoadAnim();
    BtlResetRound();
    BtlResetTint();
    for (int p : {0, 2}) {
        SPR_SetSpriteAnime(p, 100, 100, battlefix::kAnimSlot, 1);
        AnimeSetFlags(p, ANIME_END_HOLD);
        BtlRecord().BattleObjects[p].Guarding = 1;
    }
    SetCharStatus(GetPartyMember(2), 12);  // knocked out
    ASSERT_EQ(BtlRoundFinished(), 1);
    EXPECT_EQ(BtlRecord().BattleObjects[0].Guarding, 0);
    EXPECT_EQ(BtlRecord().BattleObjects[2].Guarding, 0);
    EXPECT_EQ(AnimeGetSeq(0, nullptr), 0);
    EXPECT_EQ(AnimeGetFlags(0, nullptr), ANIME_END_LOOP);
    EXPECT_EQ(AnimeGetSeq(2, nullptr), 1);
    EXPECT_EQ(AnimeGetFlags(2, nullptr), ANIME_END_HOLD);
}

TEST_F(InterpTest, PartyScriptsIdleLooksAtTheFourPartyBuffers) {
    EXPECT_EQ(BtlPartyScriptsIdle(), 1);
    // A list in party slot 3 counts even though no member stands there. A list in an effect object
    // counts only for BtlEffectsIdle.
    BtlWriteRow(BtlPartyObject(3), 0, 1);  // an empty slot's buffer counts too
    EXPECT_EQ(BtlPartyScriptsIdle(), 0);
    BtlFreeBuffer(BtlPartyObject(3));
    BtlWriteRow(BtlEffectObject(0), 0, 1);
    EXPECT_EQ(BtlPartyScriptsIdle(), 1);
    EXPECT_EQ(BtlEffectsIdle(), 0);
}

// Hostile lists: each ends with a diagnostic, and the rest of the frame (an
// effect object run after it) still runs.
TEST_F(InterpTest, HostileListsEndWithADiagnosticAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        BtlObjectRef obj;
        void (*write)(BtlObjectRef obj);
        BtlFault fault;
        bool freed;
    } cases[] = {
        {"a list that never yields", BtlEffectObject(3),
         [](BtlObjectRef o) { Write(o, {{4, {1000000}}, {61, {1}}, {5, {}}}); }, BtlFault::SliceCapped, false},
        {"opcode 255", BtlEffectObject(3), [](BtlObjectRef o) { Write(o, {{1, {}}, {255, {}}, {15, {}}}); },
         BtlFault::BadOpcode, false},
        {"opcode -1", BtlEffectObject(3), [](BtlObjectRef o) { Write(o, {{-1, {}}}); }, BtlFault::BadOpcode, false},
        {"a run past row 255", BtlEffectObject(3),
         [](BtlObjectRef o) {
             // Every row is filled, so execution runs off the last row of the buffer.
             for (int r = 0; r < kBtlCommandRows; ++r) BtlWriteRow(o, r, 1);
         },
         BtlFault::PcOutOfRange, true},
        {"a loop opened on the last row", BtlEffectObject(3),
         [](BtlObjectRef o) {
             BtlWriteRow(o, 0, 1);
             // With the program counter on row 255, a loop opened there would begin its body past
             // the end of the buffer.
             Rec(o).ScriptPc = 255;
             BtlWriteRow(o, 255, 4, {3});
         },
         BtlFault::PcOutOfRange, true},
        {"op 16 with 5000", BtlEffectObject(3), [](BtlObjectRef o) { Write(o, {{16, {5000}}, {2, {}}}); },
         BtlFault::BadArgument, false},
        {"op 16 with -1", BtlEffectObject(3), [](BtlObjectRef o) { Write(o, {{16, {-1}}, {2, {}}}); },
         BtlFault::BadArgument, false},
        {"op 36 with no link", BtlPartyObject(0),
         [](BtlObjectRef o) {
             Rec(o).LinkObj = -1;
             Write(o, {{36, {}}, {2, {}}});
         },
         BtlFault::BadArgument, false},
        {"op 37 linked to an effect object", BtlEffectObject(3),
         [](BtlObjectRef o) {
             Rec(o).LinkObj = 12;
             Write(o, {{37, {}}, {2, {}}});
         },
         BtlFault::BadArgument, false},
        {"a loop of 0", BtlEffectObject(3), [](BtlObjectRef o) { Write(o, {{4, {0}}, {61, {1}}, {5, {}}, {2, {}}}); },
         BtlFault::BadArgument, false},
    };
    // Each case runs a hostile list, then checks that effect object 4 still runs in the same frame
    // and the next. The buffer is freed only in the two program-counter cases; the others stop
    // with their buffer kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BtlFaultsReset();
        BtlResetRound();
        c.write(c.obj);
        const BtlObjectRef after = BtlEffectObject(4);
        // The reset leaves Brightness at kBtlNeutral. Op 61 with 1 adds one before the first
        // yield, and the loop adds one more in the next frame, giving neutral+1 and then
        // neutral+2.
        Write(after, {{61, {1}}, {2, {}}, {4, {100}}, {61, {1}}, {2, {}}, {5, {}}});
        BtlRunScripts();
        EXPECT_EQ(BtlLastFault(), c.fault) << BtlLastFaultText();
        EXPECT_EQ(Free(c.obj), c.freed);
        EXPECT_EQ(Rec(after).Brightness, kBtlNeutral + 1);  // from the reset's 128
        BtlRunScripts();  // the next frame runs too
        EXPECT_EQ(Rec(after).Brightness, kBtlNeutral + 2);
    }
}

TEST_F(InterpTest, ListsWrittenPastTheEndEndTheActionAndFreeTheBuffer) {
    const BtlObjectRef p = BtlPartyObject(2);
    BtlResetRound();
    Rec(p).ActKind = BtlAct::Attack;
    Rec(p).ScriptVars[BtlVar::Busy] = 1;
    // Starting the append at row 200 and adding 300 rows runs well past the buffer's last row. The
    // run then finishes the action: ActKind becomes Finished, Busy goes to 0, the buffer is freed
    // and the program counter returns to 0.
    Rec(p).ScriptPc = 200;
    BtlWriteRow(p, 0, 1);
    int32_t cursor = 200;
    for (int i = 0; i < 300; ++i) BtlAppendRow(p, &cursor, 1);
    BtlRunScripts();
    EXPECT_EQ(Rec(p).ActKind, BtlAct::Finished);
    EXPECT_EQ(Rec(p).ScriptVars[BtlVar::Busy], 0);
    EXPECT_TRUE(Free(p));
    EXPECT_EQ(Rec(p).ScriptPc, 0);

    // A 60-command script placed at 220 plays whole from row 0.
    const BtlObjectRef e = BtlEnemyObject(1);
    Rec(e).ScriptPc = 220;
    BtlScript s;
    BtlScriptBegin(&s);
    for (int i = 0; i < 59; ++i) BtlScriptAppend(&s, 61, {1});
    BtlScriptAppend(&s, 11);
    int32_t at = Rec(e).ScriptPc;
    // Sixty rows do not fit between row 220 and the buffer's end. The script is placed at row 0
    // instead, and a ListMoved fault is recorded. One run plays all 59 op 61 rows, reaching
    // neutral+59, and op 11 finishes the enemy's action.
    ASSERT_EQ(BtlPlaceScript(e, s, &at), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListMoved);
    BtlRunScripts();
    EXPECT_EQ(Rec(e).Brightness, kBtlNeutral + 59);
    EXPECT_EQ(Rec(e).ActKind, BtlAct::Finished);
}

}  // namespace
