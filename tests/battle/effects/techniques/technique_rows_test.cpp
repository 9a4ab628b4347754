// The idioms of the technique actor and impact scripts by value: the move,
// the redirect, the hold block, the releases, the voices, the placement of a
// whole script, the shared short builder, and the impact's spawn, travel,
// hit and end.
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using battlefix::RowsAre;
using techfix::kFx;
using techfix::TechniqueTest;

// Each test builds idioms into a script, places them into party slot 0's cleared buffer, and then
// compares the rows that were placed.
class TechniqueRowsTest : public TechniqueTest {
protected:
    // Collects what `write` appends for technique `index` of party slot 0
    // aimed at `code` and places it at row `from`; the cursor after it.
    template <class Write>
    static int32_t Collect(Write write, int32_t from = 10, int32_t code = 1, int32_t flag = 0) {
        // The actor is always party slot 0 with technique 2. Only the target code and the flag
        // vary, so the flag alone decides whether the redirect writes anything.
        const BtlTecActor a = BtlTecActorOf(0, 2, code, flag);
        BtlClearBuffer(BtlPartyObject(0));
        BtlScript s;
        BtlScriptBegin(&s);
        // The idiom writes into a fresh script rather than into the buffer. Placing the script
        // then puts it at row `from`, and the returned cursor is one past its last row: one row
        // placed at 10 returns 11.
        write(BtlRowSink::Into(&s), a);
        int32_t cursor = from;
        BtlPlaceScript(BtlPartyObject(0), s, &cursor);
        return cursor;
    }
};

TEST_F(TechniqueRowsTest, TheMoveIdiomTruncatesItsStepAndPlacesExactly) {
    // From (376,364) to (336,328) in 6 frames the steps are -40*65536/6 = -436906.67, truncated to
    // -436906, and -36*65536/6 = -393216. The loop of op 4 {6}, 38, 2, 5 then ends on op 47, which
    // places the member exactly at 336*kFx and 328*kFx.
    Collect([](const BtlRowSink& s, const BtlTecActor&) { BtlTecMove(s, {376, 364}, {336, 328}, 6); });
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10,
                        {{4, {6}}, {38, {-436906, -393216}}, {2}, {5}, {47, {22020096, 21495808}}}));
    // A count below 1 only places.
    const int32_t end = Collect([](const BtlRowSink& s, const BtlTecActor&) { BtlTecMove(s, {376, 364}, {336, 328}, 0); });
    // With a frame count of 0 only the closing op 47 is written, a single row, so the cursor moves
    // from 10 to 11.
    EXPECT_EQ(end, 11);
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{47, {22020096, 21495808}}}));
}

TEST_F(TechniqueRowsTest, TheRedirectHopsInEighteenRowsOrOnlyReleasesInShort) {
    const auto redirect = [](bool full) {
        return [full](const BtlRowSink& s, const BtlTecActor& a) { BtlTecBackRowRedirect(s, a, full); };
    };
    // Flag 1 with the full form gives 18 rows: the sound row, then op 38 and op 2 for each
    // jump-arc step, then op 68 {1}. The cursor moves from 10 to 28.
    EXPECT_EQ(Collect(redirect(true), 10, 1, 1), 28);
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, techfix::Hop()));
    EXPECT_EQ(Collect(redirect(false), 10, 1, 1), 11);
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{68, {1}}}));
    // With flag 0 nothing is written, so the cursor stays at 10.
    EXPECT_EQ(Collect(redirect(true), 10, 1, 0), 10) << "no redirect without the flag";
}

TEST_F(TechniqueRowsTest, TheHoldBlockReservesItsPatchAreaWherePlaced) {
    for (bool pose : {true, false}) {
        SCOPED_TRACE(pose ? "full" : "short");
        const int32_t end =
            Collect([pose](const BtlRowSink& s, const BtlTecActor& a) { BtlTecHoldBlock(s, a, 3, pose); }, 40);
        // The block is op 82 e, the optional pose, op 2, 27 rows of op 1, op 81 -28 and op 82 -1.
        // That is 32 rows with the pose and 31 without.
        EXPECT_EQ(end - 40, pose ? 32 : 31);
        EXPECT_TRUE(RowsAre(BtlPartyObject(0), 40, techfix::HoldBlock(3, 1, pose)));
        // The first op 1 comes after op 82 (and the pose, if there is one) and op 2. Row 43 or 42
        // is also where ReactPos and ReactBase point, because they are set from the place the
        // block landed, not from where the script was built.
        const int32_t firstNop = 40 + (pose ? 3 : 2);
        EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(firstNop).Opcode, 1);
        EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptVars[BtlVar::ReactPos], firstNop);
        EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptVars[BtlVar::ReactBase], firstNop);
    }
}

TEST_F(TechniqueRowsTest, ReleasesNameOnlyWhatIsThere) {
    // Column 1: position 1 holds party slot 1, position 4 nobody.
    SetPartyAt({0, 3, -1, -1}, {0, 1, -1, -1});
    // Entry 5 comes after the -1 and is never read.
    List(0, {1, 4, -1, 5});
    Collect([](const BtlRowSink& s, const BtlTecActor& a) {
        BtlTecReleaseList(s, a);
        BtlTecReleaseColumn(s, a);
    }, 10, 11);
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{68, {0}}, {68, {1}}, {67, {1}}, {0}}))
        << "the list stops at its first -1; a free position gives no row";
    // A code that is no column releases no position.
    EXPECT_EQ(Collect([](const BtlRowSink& s, const BtlTecActor& a) { BtlTecReleaseColumn(s, a); }, 10, 6), 10);

    // Character 2 protects the member: its slot is released too.
    SetPartyAt({0, -1, 2, -1}, {0, -1, 4, -1});
    // With character 2 marked as protecting member 0, the protector release names party slot 2 and
    // nothing else.
    SetStatus(0, BtlStatus::Protected, 0, 1);
    Collect([](const BtlRowSink& s, const BtlTecActor& a) { BtlTecReleaseProtector(s, a); });
    EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{67, {2}}}));
}

TEST_F(TechniqueRowsTest, APreloadedVoiceThatFailsLeavesOutItsRows) {
    // Only waza_62 is written as a wave file, so the second path fails to load.
    WriteWave("waza_62");
    for (const char* file : {"WAV\\waza_62.wav", "WAV\\missing.wav"}) {
        SCOPED_TRACE(file);
        bool loaded = false;
        const int32_t end = Collect([&](const BtlRowSink& s, const BtlTecActor& a) {
            loaded = BtlTecPreloadVoice(s, a, file);
            s.Row(216, {a.Index, a.Code});
            BtlTecPreloadedVoiceEnd(s, a, loaded);
        });
        if (std::string(file) == "WAV\\waza_62.wav") {
            EXPECT_TRUE(loaded);
            EXPECT_NE(SndChannelBuffer(3), 0u) << "loaded into the member's channel, slot + 3";
            // A loaded voice wraps the caller's row in op 174 {3, 0} before it and ops 178 and 180
            // on channel 3 after it.
            EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{174, {3, 0}}, {216, {2, 1}}, {178, {3}}, {180, {3}}}));
        } else {
            EXPECT_FALSE(loaded);
            // A failed load writes none of the voice rows, so only the caller's op 216 remains and
            // the cursor moves by one.
            EXPECT_EQ(end, 11);
            EXPECT_TRUE(RowsAre(BtlPartyObject(0), 10, {{216, {2, 1}}}));
        }
    }
}

TEST_F(TechniqueRowsTest, TheSharedShortSelfScriptEndsOnItsOp15) {
    // The 216 and 130 rows carry the index and the third argument. The pose row's set is 1 for
    // slot 0 at position 0 here, and 13 for slot 2 at position 3 below.
    EXPECT_TRUE(Builds(
        0, [](int32_t* c) { BtlTechniqueActionShortSelf(0, 5, 0, c, 1); },
        {{216, {5, 0}}, {130, {5, 0}}, {2}, {36}, {66}, {25, {1, 0}}, {9}, {15}}));
    SetPartyAt({-1, -1, 0, -1}, {-1, -1, 3, -1});
    EXPECT_TRUE(Builds(
        2, [](int32_t* c) { BtlTechniqueActionShortSelf(2, 5, 2, c, 0); },
        {{216, {5, 2}}, {130, {5, 2}}, {2}, {36}, {66}, {25, {13, 0}}, {9}, {15}}));
}

// A script that would pass row 255 from its cursor starts over at row 0: the
// rows before the cursor have played.
TEST_F(TechniqueRowsTest, AScriptThatWouldPassTheBufferEndIsWrittenFromRowZero) {
    // ScriptPc at 200 stands for the rows before 200 having already played.
    const BtlObjectRef obj = BtlPartyObject(0);
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 200;
    List(0, {1, -1});
    int32_t cursor = 200;
    // 60 rows of op 1 plus the three end rows make 63 rows. From row 200 the last would land on
    // row 262, past row 255, so the script is written from row 0 instead.
    const BtlTecActor a = BtlTecActorOf(0, 2, 1, 0);
    BtlTecWriteScript(a, &cursor, [&](const BtlRowSink& s) {
        for (int i = 0; i < 60; ++i) s.Row(1);
        BtlTecEnd(s, a);
    });
    // ScriptPc is reset to 0 along with the move, so the interpreter starts on the new rows.
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    // Unlike Collect, this writer leaves the cursor on the op 15 itself: rows 0-59 are op 1, row
    // 60 is op 18, row 61 op 9 and row 62 op 15.
    EXPECT_EQ(cursor, 62);
    EXPECT_EQ(Buffer(obj).Row(61).Opcode, 9);
    EXPECT_EQ(Buffer(obj).Row(62).Opcode, 15);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListMoved);

    // One that fits stays where it was asked.
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 200;
    cursor = 200;
    // The three end rows fit at 200-202, so they stay where asked and no move is recorded.
    BtlTecWriteScript(a, &cursor, [&](const BtlRowSink& s) { BtlTecEnd(s, a); });
    EXPECT_EQ(cursor, 202);
    EXPECT_TRUE(RowsAre(obj, 200, techfix::End()));
}

// ---- Impacts ---------------------------------------------------------------------------------

TEST_F(TechniqueRowsTest, AnImpactSpawnLinksBothWaysAndPlacesItsSprite) {
    LoadAnim();
    // Effect objects 0 and 1 are busy, so the first free object found is 2.
    BusyEffects({0, 1});
    // Left by an earlier list: the new one starts at row 0 with no wait.
    const auto stale = [](int32_t o) {
        // A leftover pc and wait count show that the spawn resets both rather than inheriting
        // them.
        Rec(BtlEffectObject(o)).ScriptPc = 9;
        Rec(BtlEffectObject(o)).ScriptVars[BtlVar::WaitCount] = 5;
    };
    stale(2);
    const int32_t s = BtlImpactSpawn(0, {300, 200, 16}, 0, ANIME_END_HOLD);
    ASSERT_EQ(s, 2);
    const BtlBattlerRecord& impact = Rec(BtlEffectObject(s));
    // The link runs both ways: the member points at effect 2 and effect 2 points back at party
    // slot 0.
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, 2);
    EXPECT_EQ(impact.LinkObj, 0);
    EXPECT_EQ(impact.ScriptPc, 0);
    EXPECT_EQ(impact.ScriptVars[BtlVar::WaitCount], 0);
    EXPECT_EQ(impact.PosX, 300 * kFx);
    EXPECT_EQ(impact.PosY, 200 * kFx);
    EXPECT_EQ(impact.PosZ, 16 * kFx);
    int32_t x = 0, y = 0, z = 0;
    AnimeGetPosZ(kBtlEffectInstanceBase + s, &x, &y, &z);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(z, 16);
    EXPECT_EQ(AnimeGetSeq(kBtlEffectInstanceBase + s, nullptr), 0) << "instance 204 + s started";
    EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + s, nullptr) & ANIME_END_MASK, ANIME_END_HOLD);

    // The short form links only.
    stale(2);
    // Object 2 still has no rows after the earlier spawn, so it counts as free again. The `impact`
    // reference still reads object 2, so its pc and wait checks apply to this spawn.
    const int32_t t = BtlImpactSpawnShort(2);
    EXPECT_EQ(t, 2) << "nothing is written into the object yet";
    EXPECT_EQ(Rec(BtlPartyObject(2)).LinkObj, 2);
    EXPECT_EQ(Rec(BtlEffectObject(t)).LinkObj, 2);
    EXPECT_EQ(impact.ScriptPc, 0);
    EXPECT_EQ(impact.ScriptVars[BtlVar::WaitCount], 0);
    // A loose object (an afterimage) links nothing and starts the same way.
    stale(2);
    const int32_t u = BtlImpactSpawnLoose(0, -1, {300, 200, 16}, -1, ANIME_END_HOLD, "afterimage");
    ASSERT_EQ(u, 2) << "still nothing written into object 2";
    EXPECT_EQ(Rec(BtlEffectObject(u)).LinkObj, -1);
    EXPECT_EQ(Rec(BtlEffectObject(u)).ScriptPc, 0);
    EXPECT_EQ(Rec(BtlEffectObject(u)).ScriptVars[BtlVar::WaitCount], 0);
}

// Origins: a sprite not in use reads as its battler's standing point, height 0.
TEST_F(TechniqueRowsTest, ImpactOriginsFallBackToTheStandingPoint) {
    // No sprites are loaded yet, so both origins come from the standing-point tables, at height 0.
    const BtlImpactPoint member = BtlImpactMemberSprite(0), enemy = BtlImpactEnemySprite(3);
    EXPECT_EQ(member.X, 376);
    EXPECT_EQ(member.Y, 364);
    EXPECT_EQ(member.Z, 0);
    EXPECT_EQ(enemy.X, 144);
    EXPECT_EQ(enemy.Y, 248);
    LoadAnim();
    // Once a sprite is placed, the origin follows it, including its height.
    PlaceSprite(kBtlPartyInstanceBase + 0, 300, 310, 12);
    const BtlImpactPoint moved = BtlImpactMemberSprite(0);
    EXPECT_EQ(moved.X, 300);
    EXPECT_EQ(moved.Y, 310);
    EXPECT_EQ(moved.Z, 12);
}

TEST_F(TechniqueRowsTest, AnImpactWithoutAFreeObjectBuildsNothingAndUnlinks) {
    // Writing op 2 into row 0 of each one-shot effect object leaves none free.
    for (int32_t k = 0; k < kBtlOneShotEffects; ++k) ASSERT_EQ(BtlWriteRow(BtlEffectObject(k), 0, 2), 1);
    Rec(BtlPartyObject(0)).LinkObj = 7;
    // Failure returns -1, clears the actor's stale link 7 and records NoFreeObject, without
    // reusing any occupied object.
    EXPECT_EQ(BtlImpactSpawn(0, {1, 2, 3}, 0, ANIME_END_HOLD), -1);
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, -1);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
    EXPECT_EQ(Buffer(BtlEffectObject(0)).Row(0).Opcode, 2) << "slot 0 is never taken over";
    Rec(BtlPartyObject(0)).LinkObj = 7;
    EXPECT_EQ(BtlImpactSpawnShort(0), -1);
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, -1);
}

TEST_F(TechniqueRowsTest, ImpactTravelsHitsAndEnds) {
    const BtlObjectRef obj = BtlEffectObject(4);
    BtlImpactWriteScript(4, [](const BtlRowSink& s) {
        // The travel is 3 frames of step (-100, -50)*65536/3, with op 46 written once. TravelBy
        // repeats the same step for 2 frames without op 46.
        const BtlImpactStep step = BtlImpactTravel(s, {300, 200}, {200, 150}, 3, 65536);
        BtlImpactTravelBy(s, step, 2);
        // A 2D point lands with op 50; a point with height lands with op 51.
        BtlImpactLand(s, BtlPoint{200, 150});
        BtlImpactLand(s, BtlImpactPoint{200, 150, 4});
        // The Guard, Spark, SparkFirst and Reaction options decide which of the 245, 98/99 and 119
        // rows surround the op 141 hit. The expected table fixes each of the three variants.
        BtlImpactEnemyHit(s, 3, 42, 2, 7);
        BtlImpactEnemyHit(s, 1, 9, 4, 1, {.Guard = false, .Spark = true, .SparkFirst = false, .Reaction = 99});
        BtlImpactEnemyHit(s, 1, 9, 4, 1, {.Guard = true, .Spark = false});
        BtlImpactEnd(s, BtlImpactClose::Once, 5);
    });
    // -100 * 65536 / 3 = -2184533.3, -50 * 65536 / 3 = -1092266.7: toward zero.
    EXPECT_TRUE(RowsAre(obj, 0,
                        {{4, {3}},     {41, {-2184533, -1092266}}, {46, {65536}}, {2},  {5},
                         {4, {2}},     {41, {-2184533, -1092266}}, {2},           {5},  {50, {200 * kFx, 150 * kFx}},
                         {51, {200 * kFx, 150 * kFx, 4 * kFx}},
                         {245, {3, 4}}, {141, {42, 2, 0, 3}},      {98, {3}},     {119, {3, 7}},
                         {141, {9, 4, 0, 1}}, {99, {1}},           {119, {1, 1}},
                         {245, {1, 3}}, {141, {9, 4, 0, 1}},       {98, {1}},
                         {24, {5}},     {17},                      {15}}));
    BtlImpactWriteScript(5, [](const BtlRowSink& s) {
        // Zero frames writes no loop and no step, so only the closing rows of the Stop form
        // remain.
        BtlImpactTravel(s, {0, 0}, {10, 10}, 0);
        BtlImpactEnd(s, BtlImpactClose::Stop);
    });
    EXPECT_TRUE(RowsAre(BtlEffectObject(5), 0, {{64}, {17}, {15}})) << "a travel below 1 frame writes no loop";
}

// The impact dispatcher: a pair without an impact case or a stray argument builds nothing and lets the member's op 36 go on.
TEST_F(TechniqueRowsTest, ImpactsWithoutABuilderLeaveNothingToWaitFor) {
    struct Case {
        const char* what;
        int32_t slot, index, code;
    } cases[] = {
        {"character 5's index 0 has none", 2, 0, 1},
        {"character 0's index 2 has none", 0, 2, 1},
        {"a code outside the class", 0, 1, 3},
        {"an index outside 0-9", 0, 12, 6},
    };
    // Party slot 2 holds character 5, and slot 1 is empty for the calls at the end.
    SetPartyAt({0, -1, 5, -1}, {0, -1, 4, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stale link 9 must come back as -1, showing that the dispatcher unlinks even when it
        // builds nothing.
        Rec(BtlPartyObject(c.slot)).LinkObj = 9;
        BtlTecImpact(c.slot, c.index, c.code);
        EXPECT_EQ(Rec(BtlPartyObject(c.slot)).LinkObj, -1);
        // A first free effect slot of 0 means no effect object was taken.
        EXPECT_EQ(BtlEffectSlotFree(), 0) << "no effect object taken";
    }
    // No member in the slot, or no slot: nothing, no crash.
    BtlTecImpact(1, 0, 10);
    // Slot 7 lies outside the party slots, and slot 1 has no member.
    BtlTecImpact(7, 0, 10);
    EXPECT_EQ(BtlEffectSlotFree(), 0);
}

}  // namespace
