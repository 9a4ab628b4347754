// Character 6's duo techniques with character 7: both scripts of the throw
// (60) and of the tree charge (61) row by row, full and short, the partner's
// script written from a copy of its ScriptPc, the links, the carry frames,
// the pass rows without character 7 or without an enemy in the column, and
// the two scripts played side by side.
#include <cstring>
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character6.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/rules_element.h"
#include "game/party.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kFx;
using techfix::TechniqueTest;

// Character 6 in party slot 0 at formation position 0 (376, 364), character
// 7 in slot 2 at position 4 (520, 356).
constexpr int32_t kActor = 0, kPartner = 2;
// Script indices and effect slots the built rows must name: kSet and kAnime in the actor's rows,
// kPartnerAnime, kPartnerAnime2 and kPartnerSet in character 7's; kThrow and kCharge are the
// technique indices passed to every builder.
constexpr int32_t kSet = 1, kAnime = 3, kPartnerAnime = 4, kPartnerAnime2 = 5, kPartnerSet = 13;
constexpr int32_t kThrow = 0, kCharge = 1;
// The throw is always built on code kColumn1 and the charge on code 6; the Actor helper and the
// table tests pick the technique index from this value.
constexpr int32_t kColumn1 = 11;
constexpr BtlPoint kHome{376, 364}, kPartnerHome{520, 356};
// Attack 9 against defence 0: a base of 5, no spread draw.
constexpr int32_t kThrowAmount = 3, kChargeBase = 2;

// One row that carries the file name as its string, with a single argument of 0.
Rows Sound(const char* file) { return {{171, {0}, file}}; }
// The four rows written for one struck enemy e; `reaction` is 99 in the throw and 98 in the
// charge, and the amount sits first in the second row.
Rows Hit(int32_t e, int32_t amount, int32_t reaction) {
    return {{245, {e, 4}}, {141, {amount, 7, 0, e}}, {reaction, {e}}, {119, {e, 1}}};
}
// Wraps `body` in a row opening with count n and the two closing rows, so the body repeats n times
// instead of being written n times.
Rows Loop(int32_t n, Rows body) { return Rows{{4, {n}}} + body + Rows{{2}, {5}}; }
Rows Fly(int32_t n) {
    // Both the full throw's partner script and Fly use character 7's effect slot kPartnerAnime;
    // the six- and three-pass flights separate the hit on enemy 1 from the hit on enemy 4.
    return Loop(n, {{123, {0, 0, 12, kPartnerAnime, 4, 1, 0, 0}}, {38, {-1223338, -611669}}});
}

class Character6Test : public TechniqueTest {
protected:
    void SetUp() override {
        // Runs after the base fixture's SetUp, so every test starts on the same staged duo; the
        // table test calls StageDuo again after Restart and Stage.
        TechniqueTest::SetUp();
        StageDuo();
    }
    void StageDuo() {
        // A monster with 500 maximum HP; the played tests read HP drops from it, and it fills four
        // enemy slots.
        SetMonster(techfix::kMonster, battlefix::MonsterRow()
                                          .Stats(10, 0, techfix::kHitValue)
                                          .Col(BtlMon::MaxHp, 500)
                                          .Col(BtlMon::StandSeq, 0)
                                          .Col(BtlMon::HurtSeq, 1)
                                          .Col(BtlMon::DefeatSeq, 1));
        // Slots 2 and 5 stay empty (-1), so only enemies 0, 1, 3 and 4 can be listed.
        SetEnemies({techfix::kMonster, techfix::kMonster, -1, techfix::kMonster, techfix::kMonster, -1});
        SetPartyAt({6, -1, 7, -1}, {0, -1, 4, -1});
        SetAttack(6, techfix::kAttack);
        for (int32_t t = 0; t < 10; ++t) Level(6, t, 0);
        // Character 7's rows are expected from row 7, and the builders must leave this ScriptPc at
        // 7.
        Partner().ScriptPc = 7;
    }
    static BtlBattlerRecord& Partner() { return Rec(BtlPartyObject(kPartner)); }
    static BtlBattlerRecord& Actor() { return Rec(BtlPartyObject(kActor)); }
    // The throw at column 1 built through the dispatcher from row 0 of both
    // members' cleared buffers, ready to play.
    static void StartThrow() {
        // Clearing both buffers and zeroing both ScriptPc values makes the actor's rows and the
        // partner's part both start at row 0, where the interpreter reads first.
        BtlClearBuffer(BtlPartyObject(kActor));
        BtlClearBuffer(BtlPartyObject(kPartner));
        Partner().ScriptPc = 0;
        Actor().ScriptPc = 0;
        int32_t cursor = 0;
        // The dispatcher chooses the full or short form by the anm skip setting; the two-frame
        // test sets it to 0 first and so gets the short throw.
        BtlTechniqueAction(kActor, kThrow, kColumn1, &cursor, 0);
    }
    static int32_t Charged(int32_t e) {
        // Copies the base before applying the element rate of technique kCharge for enemy e, so
        // each enemy's expected amount is computed on its own and kChargeBase is never changed.
        int32_t amount = kChargeBase;
        BtlTechElementRate(6, kCharge, e, &amount);
        return amount;
    }
    // The actor's script from row 5, its cursor on the op 15.
    template <class Build>
    static testing::AssertionResult Actor(Build build, int32_t code, const Rows& rows) {
        // Maps code kColumn1 to kThrow and any other code to kCharge, then compares the actor's
        // buffer from row 5 with `rows`.
        return Builds(kActor, [&](int32_t* cursor) { build(kActor, code == kColumn1 ? kThrow : kCharge, code, cursor, 0); },
                      rows);
    }
};

Rows ThrowActorFull() {
    // The spot lies 40 right and 76 up from kHome (376 + 40 = 416, 364 - 76 = 288); the actor
    // walks there in 6 steps and back home in 6.
    const BtlPoint spot{416, 288};
    return Rows{{196, {0, 0, 0}}, {197, {0, 0, 1, 7}}, {161, {kPartner, 21, 0, 1}}, {18, {1}}} +
           techfix::Move(kHome, spot, 6) + Rows{{30, {kAnime, 0}}} + Sound("WAV\\105.wav") +
           Rows{{33}, {216, {kThrow, kColumn1}}, {172, {3, 0}, "WAV\\waza_651.wav"}} + Sound("WAV\\075.wav") +
           Rows{{30, {kAnime, 1}}, {3, {8}}} + Sound("WAV\\065b.wav") + Rows{{3, {8}}} + Sound("WAV\\106.wav") +
           Rows{{30, {kAnime, 2}}, {33}, {25, {kSet, 0}}, {37}, {68, {0}}, {68, {1}}, {67, {kPartner}},
                {25, {kSet, 3}}} +
           techfix::Move(spot, kHome, 6) + techfix::End();
}

// Only the last flight's length varies: 29 passes in the first formation, 25 in the second.
Rows ThrowPartnerFull(int32_t exitFrames) {
    return Rows{{3, {6}}, {30, {kPartnerAnime, 0}}, {33}, {30, {kPartnerAnime, 1}}, {232, {0, 0, 30 * kFx}}} +
           Loop(8, {{38, {-76 * kFx / 8, -68 * kFx / 8}}, {233, {0, 0, -6 * kFx}}, {234}}) +
           Rows{{48, {444 * kFx, 288 * kFx, 24 * kFx}},
                {30, {kPartnerAnime, 2}},
                {3, {8}},
                {172, {kPartner + 3, 0}, "WAV\\waza_652.wav"},
                {25, {kPartnerAnime, 3}},
                {48, {400 * kFx, 296 * kFx, 24 * kFx}}} +
           Fly(6) + Hit(1, kThrowAmount, 99) + Fly(3) + Hit(4, kThrowAmount, 99) + Fly(exitFrames) +
           Rows{{17}, {48, {(520 + 512) * kFx, (356 + 256) * kFx, 0}}, {25, {kPartnerSet, 1}}} +
           Loop(16, {{38, {-32 * kFx, -16 * kFx}}}) + Rows{{47, {520 * kFx, 356 * kFx}}, {18, {0}}, {10}, {15}};
}

TEST_F(Character6Test, TheThrowsFullScriptsWalkThrowAndWaitForThePartner) {
    // Enemies 1 and 4 are listed for the throw on column 1.
    List(kActor, {1, 4});
    EXPECT_TRUE(Actor(BtlTechniqueActionFull_60, kColumn1, ThrowActorFull()));
    // The partner's rows from its own row, which it keeps; linked both ways.
    EXPECT_EQ(Partner().ScriptPc, 7);
    EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 1);
    EXPECT_EQ(Actor().LinkObj, BtlPartyObject(kPartner).Object);
    EXPECT_EQ(Partner().LinkObj, BtlPartyObject(kActor).Object);
    // The partner's rows sit at row 7, its kept ScriptPc, not at row 0.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 7, ThrowPartnerFull(29)));
}

TEST_F(Character6Test, TheExitFlightIsShorterInTheSecondFormation) {
    // The only change from the full-script test is the formation index, and with it the exit
    // flight shrinks from 29 to 25 passes.
    SetFormationIndex(1);
    List(kActor, {1, 4});
    int32_t cursor = 5;
    BtlTechniqueActionFull_60(kActor, kThrow, kColumn1, &cursor, 0);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 7, ThrowPartnerFull(25)));
}

TEST_F(Character6Test, AColumnWithOnlyABackEnemyIsHitOnceAfterTheContinuation) {
    // Only enemy 4 is listed, so the short partner script holds one Hit and no flight rows before
    // its four closing rows.
    List(kActor, {4});
    int32_t cursor = 5;
    BtlTechniqueActionShort_60(kActor, kThrow, kColumn1, &cursor, 0);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 7,
                                   Hit(4, kThrowAmount, 99) + Rows{{17}, {18, {0}}, {10}, {15}}));
}

TEST_F(Character6Test, TheShortThrowHitsInThePartnersScriptAndWaitsForIt) {
    List(kActor, {1, 4});
    EXPECT_TRUE(Actor(BtlTechniqueActionShort_60, kColumn1,
                      Rows{{161, {kPartner, 21, 0, 1}}, {216, {kThrow, kColumn1}}, {2}, {37}, {68, {0}}, {68, {1}},
                           {67, {kPartner}}} +
                          techfix::End()));
    // The short form keeps the same partner bookkeeping as the full one: ScriptPc kept, Busy set,
    // and links both ways.
    EXPECT_EQ(Partner().ScriptPc, 7);
    EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 1);
    EXPECT_EQ(Actor().LinkObj, BtlPartyObject(kPartner).Object);
    EXPECT_EQ(Partner().LinkObj, BtlPartyObject(kActor).Object);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 7,
                                   Hit(1, kThrowAmount, 99) + Hit(4, kThrowAmount, 99) +
                                       Rows{{17}, {18, {0}}, {10}, {15}}));
}

TEST_F(Character6Test, TheFullChargeCarriesTheTreeThroughBothRows) {
    // All four occupied enemy slots are listed, two in each row.
    List(kActor, {0, 1, 3, 4});
    BtlCarryFrames = 0;
    // Both links are cleared first, so the check that the partner's LinkObj is still -1 can only
    // pass if the charge writes no link.
    Partner().LinkObj = -1;
    Actor().LinkObj = -1;
    const BtlPoint k{536, 244};
    // Each pass moves (-16, -8); the 8 + 4 + 4 passes around the hits total (-256, -128), and the
    // 16 passes of (+16, +8) undo that before the row that pins the actor at k.
    const Rows charge = {{38, {-16 * kFx, -8 * kFx}}};
    struct Piece {
        int32_t dx, dy, seq;
    };
    Rows pieces;
    // Four rows, one per listed tuple, each built from its dx, dy and seq.
    for (const Piece& p : {Piece{-27, 13, 5}, Piece{-107, 53, 6}, Piece{-187, 93, 7}, Piece{-187, 122, 8}})
        pieces.push_back({124, {p.dx, p.dy, 0, kAnime, p.seq, 0, 44, 0}});
    const Rows actor =
        Rows{{196, {1, 0, 0}}, {197, {1, 0, 1, 7}}, {197, {0, 0, 2, 7}}, {161, {kPartner, 21, 0, 1}},
             {30, {kAnime, 0}}} +
        Sound("WAV\\105.wav") + Rows{{33}, {216, {kCharge, 6}}, {172, {3, 0}, "WAV\\waza_66.wav"}} +
        Sound("WAV\\075.wav") + Rows{{25, {kSet, 1}}} + techfix::Move(kHome, k, 9) + Rows{{30, {kAnime, 1}}} +
        Sound("WAV\\081.wav") + pieces + Rows{{3, {16}}} + Sound("WAV\\094.wav") +
        Rows{{3, {8}}, {25, {kAnime, 3}}} + Loop(8, charge) + Hit(0, Charged(0), 98) + Hit(1, Charged(1), 98) +
        Loop(4, charge) + Hit(3, Charged(3), 98) + Hit(4, Charged(4), 98) + Loop(4, charge) +
        Rows{{68, {0}}, {68, {1}}, {68, {2}}, {68, {3}}} + Sound("WAV\\081.wav") +
        Rows{{30, {kAnime, 2}}, {33}, {25, {kSet, 3}}} + Loop(16, {{38, {16 * kFx, 8 * kFx}}}) +
        Rows{{47, {k.X * kFx, k.Y * kFx}}} + techfix::Move(k, kHome, 6) + techfix::End();
    EXPECT_TRUE(Actor(BtlTechniqueActionFull_61, 6, actor));
    // The build sets BtlCarryFrames from 0 to 16.
    EXPECT_EQ(BtlCarryFrames, 16);
    EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 1);
    EXPECT_EQ(Partner().ScriptPc, 7);
    EXPECT_EQ(Partner().LinkObj, -1) << "the charge links nobody";
    const BtlPoint q{264, 356};
    // The offsets are q minus k: 264 - 536 = -272 and 356 - 244 = 112, the actor's spot for the
    // charge being k.
    const Rows follow = Loop(16, {{39, {kActor, -272 * kFx, 112 * kFx}}});
    const Rows partner =
        Rows{{30, {kPartnerAnime, 0}}, {33}, {30, {kPartnerAnime2, 1}}, {232, {0, 0, 30 * kFx}}} +
        Loop(9, {{38, {160 * kFx / 9, 80 * kFx / 9}}, {233, {0, 0, -6 * kFx}}, {234}}) +
        Rows{{48, {776 * kFx, 612 * kFx, 0}}, {25, {kPartnerSet, 1}}} + Loop(16, {{38, {-32 * kFx, -16 * kFx}}}) +
        Rows{{47, {q.X * kFx, q.Y * kFx}}, {30, {kPartnerAnime, 1}}, {3, {8}}, {30, {kPartnerAnime, 3}}} + follow +
        Rows{{30, {kPartnerAnime, 2}}, {33}, {25, {kPartnerSet, 3}}} + follow + Rows{{47, {q.X * kFx, q.Y * kFx}}} +
        techfix::Move(q, kPartnerHome, 6) + Rows{{18, {0}}, {10}, {15}};
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 7, partner));
}

TEST_F(Character6Test, TheShortChargeLeavesThePartnerAlone) {
    // The list is {2, 5, 0}, yet the hits are expected for enemies 0, 2 and 5 in that order, with
    // one release row per listed enemy.
    List(kActor, {2, 5, 0});
    BtlCarryFrames = 3;
    // A byte copy of the partner's buffer; the memcmp after the build proves the short charge
    // writes nothing there.
    const BtlCommandBuffer before = Buffer(BtlPartyObject(kPartner));
    EXPECT_TRUE(Actor(BtlTechniqueActionShort_61, 6,
                      Rows{{216, {kCharge, 6}}} + Hit(0, Charged(0), 98) + Hit(2, Charged(2), 98) +
                          Hit(5, Charged(5), 98) + Rows{{68, {0}}, {68, {1}}, {68, {2}}} + techfix::End()));
    // The short charge leaves BtlCarryFrames at its staged value of 3.
    EXPECT_EQ(BtlCarryFrames, 3);
    EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 0);
    EXPECT_EQ(BtlPartyStatus(kPartner, 21)->RoundsLeft, 0);
    EXPECT_EQ(std::memcmp(&before, &Buffer(BtlPartyObject(kPartner)), sizeof before), 0);
}

TEST_F(Character6Test, WithoutItsPartnerOrAnEnemyInTheColumnBothFormsPass) {
    using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);
    struct Case {
        const char* what;
        Builder build;
        int32_t code;
        bool partnered;
        std::vector<int32_t> list;
    } cases[] = {
        {"60 full without 7", BtlTechniqueActionFull_60, kColumn1, false, {1, 4}},
        {"60 short without 7", BtlTechniqueActionShort_60, kColumn1, false, {1, 4}},
        {"61 full without 7", BtlTechniqueActionFull_61, 6, false, {0, 1}},
        {"61 short without 7", BtlTechniqueActionShort_61, 6, false, {0, 1}},
        {"60 full on an empty column", BtlTechniqueActionFull_60, kColumn1, true, {}},
        {"60 short on an empty column", BtlTechniqueActionShort_60, kColumn1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the fixture and stages the duo again, so buffers, faults and the party
        // from the last case carry nothing over.
        Restart();
        Stage();
        StageDuo();
        // Without character 7, GetPartySlot answers slot 0: the actor itself.
        if (!c.partnered) SetPartyAt({6, -1, 1, -1}, {0, -1, 4, -1});
        List(kActor, {});
        // Targets are written straight into the actor's list after List clears it; an empty list
        // leaves every entry as List set it.
        for (size_t i = 0; i < c.list.size(); ++i) Actor().ScriptVars[BtlVar::TargetList + i] = c.list[i];
        const BtlCommandBuffer before = Buffer(BtlPartyObject(kPartner));
        int32_t passCursor = 5;
        BtlClearBuffer(BtlPartyObject(kActor));
        // The expected rows come from BtlWritePassRows on a cleared buffer at cursor 5, the same
        // start the builder then gets.
        BtlWritePassRows(BtlPartyObject(kActor), &passCursor);
        const std::vector<BtlCommand> pass = Script(BtlPartyObject(kActor), 5);
        BtlClearBuffer(BtlPartyObject(kActor));
        int32_t cursor = 5;
        c.build(kActor, c.code == kColumn1 ? kThrow : kCharge, c.code, &cursor, 0);
        const std::vector<BtlCommand> built = Script(BtlPartyObject(kActor), 5);
        // The row counts must match before rows are compared by index, or the loop would read past
        // the shorter vector.
        ASSERT_EQ(built.size(), pass.size());
        for (size_t i = 0; i < built.size(); ++i)
            EXPECT_EQ(battlefix::DisassembleRow(0, built[i]), battlefix::DisassembleRow(0, pass[i]));
        EXPECT_EQ(std::memcmp(&before, &Buffer(BtlPartyObject(kPartner)), sizeof before), 0);
        EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 0);
        // Every case, partnered or not, must leave BadArgument as the last fault.
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
}

TEST_F(Character6Test, APartnerScriptThatWouldPassTheLastRowStartsAtRowZero) {
    List(kActor, {1, 4});
    // At 250 the partner's part would run past the buffer's last row, so the builder rewrites it
    // from row 0 and moves ScriptPc there.
    Partner().ScriptPc = 250;
    int32_t cursor = 5;
    BtlTechniqueActionFull_60(kActor, kThrow, kColumn1, &cursor, 0);
    EXPECT_EQ(Partner().ScriptPc, 0);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kPartner), 0, ThrowPartnerFull(29)));
}

// The partner's part is written from outside: behind the partner's own
// action while it plays one (kinds 1-4), its two rows and ScriptPc kept; at
// its ScriptPc otherwise. Behind an action that ends too late in the buffer
// it waits for the action's end instead of starting over at row 0.
TEST_F(Character6Test, ThePartnersPartGoesBehindTheActionThePartnerPlays) {
    using Build = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);
    const struct {
        const char* what;
        Build build;
        int32_t code;
        std::vector<int32_t> list;
    } forms[] = {
        {"the full throw", BtlTechniqueActionFull_60, kColumn1, {1, 4}},
        {"the short throw", BtlTechniqueActionShort_60, kColumn1, {1, 4}},
        {"the full charge", BtlTechniqueActionFull_61, 6, {0, 1, 3, 4}},
    };
    const BtlObjectRef m = BtlPartyObject(kPartner);
    const auto list = [](const std::vector<int32_t>& targets) {
        int32_t* v = Actor().ScriptVars;
        // Fills every entry up to TargetListEnd, padding with -1, so no target from the previous
        // form stays behind.
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i)
            v[BtlVar::TargetList + i] = i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)] : -1;
    };
    const auto stage = [&](int32_t first, int32_t kind) {
        BtlClearBuffer(m);
        // Puts a three-row action at `first`; with first = 7 its last row is row 9, with first =
        // 250 it is row 252.
        Write(m, {{60, {1}}, {9}, {15}}, first);
        Partner().ScriptPc = first;
        Partner().ActKind = kind;
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        // The partner is queued first and the round end second, with QueuePos 1.
        q.Actors[0] = kPartner;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 1;
    };
    for (const auto& f : forms) {
        for (int32_t kind = BtlAct::Attack; kind <= BtlAct::Playing; ++kind) {
            SCOPED_TRACE(testing::Message() << f.what << ", ActKind " << kind);
            list(f.list);
            stage(7, kind);
            int32_t cursor = 5;
            f.build(kActor, f.code == kColumn1 ? kThrow : kCharge, f.code, &cursor, 0);
            const BtlCommandBuffer& buf = Buffer(m);
            EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 1);
            // Kinds up to Item keep the action's first two rows and ScriptPc, and the part
            // replaces the action's last row at row 9.
            if (kind <= BtlAct::Item) {
                EXPECT_EQ(buf.Row(7).Opcode, 60);
                EXPECT_EQ(buf.Row(8).Opcode, 9);
                EXPECT_NE(buf.Row(9).Opcode, 15) << "the part starts behind the action";
                EXPECT_EQ(Partner().ScriptPc, 7);
            } else {
                EXPECT_NE(buf.Row(7).Opcode, 60) << "the part starts at the ScriptPc";
            }
        }
        // The action ends on row 252: the part waits, the action goes on.
        // (The short part plays in the frame it starts: not looked at here.)
        if (f.build == BtlTechniqueActionShort_60) continue;
        SCOPED_TRACE(f.what);
        list(f.list);
        stage(250, BtlAct::Attack);
        int32_t cursor = 5;
        f.build(kActor, f.code == kColumn1 ? kThrow : kCharge, f.code, &cursor, 0);
        // Behind an action ending at row 252 nothing is moved: ScriptPc stays 250 and the action's
        // last row stays in place.
        EXPECT_EQ(Partner().ScriptPc, 250);
        EXPECT_EQ(Buffer(m).Row(252).Opcode, 15);
        EXPECT_TRUE(BtlScriptWaits(m.Object));
        // One run lets the action finish; its ActKind becomes Finished, Busy stays 1 and the part
        // is found from row 0.
        BtlRunScript(m.Object);
        EXPECT_EQ(Partner().ActKind, BtlAct::Finished);
        EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 1);
        EXPECT_FALSE(BtlScriptWaits(m.Object));
        EXPECT_FALSE(Free(m)) << "the part plays from row 0";
        Partner().ActKind = BtlAct::None;
    }
}

// Played: the short throw's actor yields once; the partner plays its rows
// and unlinks in the same frame; the actor ends in the next one.
TEST_F(Character6Test, TheShortThrowPlaysInTwoFrames) {
    // With anm skip 0 the dispatcher builds the short throw.
    SetAnmSkip(0);
    List(kActor, {1, 4});
    StartThrow();
    // HP is read before the first frame, so each enemy's drop must equal kThrowAmount exactly.
    const int32_t hp1 = Enemy(1).Hp, hp4 = Enemy(4).Hp;
    // After one frame the partner has played its hits and unlinked, but the actor is still busy.
    BtlRunScripts();
    EXPECT_FALSE(Free(BtlPartyObject(kActor)));
    EXPECT_TRUE(Free(BtlPartyObject(kPartner)));
    EXPECT_EQ(Partner().LinkObj, -1);
    EXPECT_EQ(Enemy(1).Hp, hp1 - kThrowAmount);
    EXPECT_EQ(Enemy(4).Hp, hp4 - kThrowAmount);
    // The status named in the actor's row with the partner's slot is on the partner with one round
    // left.
    EXPECT_EQ(BtlPartyStatus(kPartner, 21)->RoundsLeft, 1);
    // The actor ends in the second frame.
    BtlRunScripts();
    EXPECT_TRUE(Free(BtlPartyObject(kActor)));
}

// Played in full: the actor walks home and ends while character 7 still
// walks in from the lower right; until it ends the round stays open.
TEST_F(Character6Test, TheRoundWaitsForThePartnerOfTheFullThrow) {
    List(kActor, {1, 4});
    BtlRecord().TurnQueue.Actors[0] = -1;
    BtlRecord().TurnQueue.QueuePos = 0;
    for (uint8_t& t : BtlRecord().Globals.Tint) t = kBtlNeutral;
    StartThrow();
    int frames = 0;
    // All three loops share one frame count capped at 400, so a script that never ends fails the
    // asserts instead of hanging the test.
    while (!Free(BtlPartyObject(kActor)) && frames < 400) {
        BtlRunScripts();
        ++frames;
    }
    ASSERT_TRUE(Free(BtlPartyObject(kActor)));
    // The actor is home and done while character 7 still plays.
    ASSERT_FALSE(Free(BtlPartyObject(kPartner)));
    EXPECT_EQ(BtlPartyStatus(kPartner, 21)->RoundsLeft, 1);
    while (!Free(BtlPartyObject(kPartner)) && frames < 400) {
        // Each frame before character 7 finishes must report the round as open.
        EXPECT_EQ(BtlRoundFinished(), 0) << "frame " << frames;
        BtlRunScripts();
        ++frames;
    }
    // After the partner ends, frames run until effects are idle before Busy and the round's end
    // are checked.
    while (!BtlEffectsIdle() && frames < 400) {
        BtlRunScripts();
        ++frames;
    }
    EXPECT_EQ(Partner().ScriptVars[BtlVar::Busy], 0);
    EXPECT_EQ(BtlRoundFinished(), 1) << "the round ends once character 7 is done";
}

}  // namespace
