// Character 0's techniques 0-4: every row of the full and short scripts, the
// outcomes by draw (forced through the draw queue or a seed), and full and
// short forms taking the same draws for the same outcome rows.
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "engine/random.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::End;
using techfix::HoldBlock;
using techfix::Hop;
using techfix::kCritical;
using techfix::kHit;
using techfix::kMiss;
using techfix::kMonster;
using techfix::Move;
using techfix::TechniqueTest;

// Checks the action scripts that character 0's techniques 0 to 4 write into party slot 0's own
// buffer from row 5, in full and short form. Expected rows combine the fixture's Move, Hop,
// HoldBlock and End pieces with literal rows. Outcomes are forced by queueing draws, and
// ExpectQueueUsed after every build makes a test fail if a builder leaves queued draws untaken.
// The last test seeds the generator instead and requires both forms to leave the same random state
// and the same Outcome rows. The points below are the spots the moves run between.
constexpr BtlPoint kHome{376, 364};        // formation position 0
constexpr BtlPoint kMiddle{416, 304};      // position 1 less (40, 20)
constexpr BtlPoint kFiring0{336, 328};     // position 0 less (40, 36)
constexpr BtlPoint kApproach1{328, 260};   // enemy 1 (288, 240) + (40, 20)
constexpr int32_t kBattleSet = 1, kAnime = 3;  // party slot 0's animation slots

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

// Two Built overloads share the draw handling: the first compares the rows through Builds, and the
// second returns them for index-based checks.
class Character0Test : public TechniqueTest {
protected:
    // Builds technique `index` of party slot 0 with `builder` from row 5,
    // the draws `draws` queued (all of them taken).
    static testing::AssertionResult Built(Builder builder, int32_t index, int32_t code, int32_t flag,
                                          const std::vector<int>& draws, const Rows& rows) {
        // The draws are queued before the build, so the builder takes them instead of the
        // generator's.
        QueueDraws(std::span<const int>(draws));
        const testing::AssertionResult r =
            Builds(0, [&](int32_t* c) { builder(0, index, code, c, flag); }, rows);
        ExpectQueueUsed();
        return r;
    }
    // The rows of the script built from row 5.
    static std::vector<BtlCommand> Built(Builder builder, int32_t index, int32_t code, int32_t flag,
                                         const std::vector<int>& draws) {
        QueueDraws(std::span<const int>(draws));
        // Clearing the buffer and setting both ScriptPc and the cursor to 5 places the script at
        // row 5; Script then reads from row 5 on.
        BtlClearBuffer(BtlPartyObject(0));
        Rec(BtlPartyObject(0)).ScriptPc = 5;
        int32_t cursor = 5;
        builder(0, index, code, &cursor, flag);
        ExpectQueueUsed();
        return Script(BtlPartyObject(0), 5);
    }
};

// ---- Technique 0 -----------------------------------------------------------------------------

TEST_F(Character0Test, Technique0FiresDownAColumnAndReleasesItsColumn) {
    // Enemies 0 and 3 are listed; the release rows at the end depend on who holds the positions in
    // the column.
    List(0, {0, 3});
    const Rows full = Rows{{196, {0, 0, 0}}, {18, {1}}} + Move(kHome, kFiring0, 6) +
                      Rows{{30, {kAnime, 0}},
                           {171, {0}, "WAV\\501.wav"},
                           {33},
                           {216, {0, 10}},
                           {172, {3, 0}, "WAV\\waza_01.wav"},
                           {30, {kAnime, 1}},
                           {3, {10}},
                           {130, {0, 10}},
                           {33},
                           {36},
                           {68, {0}},
                           {68, {1}},
                           {67, {0}},  // position 0: the member itself; position 3: nobody
                           {25, {kBattleSet, 3}}} +
                      Move(kFiring0, kHome, 6) + End();
    EXPECT_TRUE(Built(BtlTechniqueActionFull_00, 0, 10, 0, {}, full));
    // Row 16 is the waza_01 voice row: row 5 holds op 196, row 6 op 18, rows 7-11 the five-row
    // Move, then ops 30, 171, 33 and 216. Its eighth argument must be VoiceEntry's value for
    // member 0 in the first voice buffer.
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(16).Args[7], VoiceEntry(0, BtlVoiceBuffer::First));
    // The short form keeps op 216, op 130 and the release rows, with op 2 where the full form
    // waits.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_00, 0, 10, 0, {},
                      Rows{{216, {0, 10}}, {130, {0, 10}}, {2}, {36}, {68, {0}}, {68, {1}}, {67, {0}}} + End()));
    // Column 2 fires from (496, 248); positions 2 and 5 are free.
    List(0, {2, 5});
    // Only slots 2 and 5 hold monsters, so column 2's targets stand alone.
    SetEnemies({-1, -1, kMonster, -1, -1, kMonster});
    const std::vector<BtlCommand> rows = Built(BtlTechniqueActionFull_00, 0, 12, 0, {});
    // rows[6] is the last row of the outward Move (rows[2] to rows[6]), an op 47 whose first two
    // arguments are the firing point in fixed-point units.
    EXPECT_EQ(rows[6].Opcode, 47);
    EXPECT_EQ(rows[6].Args[0], 496 * techfix::kFx);
    EXPECT_EQ(rows[6].Args[1], 248 * techfix::kFx);
    // With positions 2 and 5 free there is nobody to release, so no op 67 is written.
    int releases = 0;
    for (const BtlCommand& c : rows) releases += c.Opcode == 67;
    EXPECT_EQ(releases, 0);
}

// ---- Technique 1 -----------------------------------------------------------------------------

TEST_F(Character0Test, Technique1SweepsFromTheMiddleSpotWithTwoVoicesAndItsTint) {
    List(0, {0, 1, 3});
    // Op 223 brackets the technique: (2, 1) after the move out and (2, -1) before the move back.
    const Rows full = Rows{{196, {1, 0, 0}}, {18, {1}}} + Move(kHome, kMiddle, 6) +
                      Rows{{223, {2, 1}},
                           {172, {3, 0}, "WAV\\waza_021.wav"},
                           {25, {kAnime, 0}},
                           {171, {0}, "WAV\\501.wav"},
                           {3, {60}},
                           {216, {1, 6}},
                           {172, {3, 0}, "WAV\\waza_022.wav"},
                           {30, {kAnime, 1}},
                           {3, {4}},
                           {130, {1, 6}},
                           {33},
                           {25, {kBattleSet, 0}},
                           {36},
                           {68, {0}},
                           {68, {1}},
                           {68, {2}},
                           {223, {2, -1}},
                           {18, {3}}} +
                      Move(kMiddle, kHome, 6) + End();
    EXPECT_TRUE(Built(BtlTechniqueActionFull_01, 1, 6, 0, {}, full));
    // The call in the second buffer, the blade's voice in the first.
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(13).Args[7], VoiceEntry(0, BtlVoiceBuffer::Second));
    // Row 18 is the waza_022 row, five rows after the waza_021 row at 13, which sits right after
    // the Move ending at row 11 and op 223.
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(18).Args[7], VoiceEntry(0, BtlVoiceBuffer::First));
    // The short form keeps op 216, op 130 and the three op 68 rows, with op 2 in place of the
    // waits.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_01, 1, 6, 0, {},
                      Rows{{216, {1, 6}}, {130, {1, 6}}, {2}, {36}, {68, {0}}, {68, {1}}, {68, {2}}} + End()));
}

// ---- Technique 2 -----------------------------------------------------------------------------

TEST_F(Character0Test, Technique2RunsUpSwingsWaitsAndRunsBack) {
    List(0, {1});
    // Draw 0 at level 0: two swings, a hit (1) and a critical (2).
    const Rows full = Rows{{196, {2, 0, 0}},
                           {30, {kAnime, 0}},
                           {171, {0}, "WAV\\105.wav"},
                           {33},
                           {216, {2, 1}},
                           {172, {3, 0}, "WAV\\waza_03.wav"},
                           {25, {kBattleSet, 1}},
                           {83, {1}}} +
                      Move(kHome, kApproach1, 8) +
                      Rows{{30, {kAnime, 1}}, {133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {33},
                           {30, {kAnime, 2}}, {133, {2, 2, 1}}, {85},      {117, {3}}, {33},
                           {65}} +
                      HoldBlock(1, kBattleSet, true) + Rows{{18, {3}}, {83, {-1}}} + Move(kApproach1, kHome, 12) +
                      End();
    EXPECT_TRUE(Built(BtlTechniqueActionFull_02, 2, 1, 0, {0, kHit, kCritical}, full));
    // The short form drops the sounds, moves and animation rows, writes op 2 between swings
    // instead of op 33, and passes false to HoldBlock.
    const Rows brief = Rows{{216, {2, 1}}, {133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {2}, {133, {2, 2, 1}},
                            {85},          {117, {3}},      {65}} +
                       HoldBlock(1, kBattleSet, false) + End();
    EXPECT_TRUE(Built(BtlTechniqueActionShort_02, 2, 1, 0, {0, kHit, kCritical}, brief));
}

// The swings by level, hit-count draw and rolls: the rows of the swings only
// (from the first swing to the release).
TEST_F(Character0Test, Technique2SwingsByLevelDrawAndRoll) {
    // swings is compared from row 6, right after op 216, and only when it is given; an empty list
    // checks only the swing count and the full form's sequences.
    struct Case {
        const char* what;
        int32_t level;
        bool frozen;
        std::vector<int> draws;  // the hit count, then one roll per swing
        int hits;
        Rows swings;             // short form: no op 30, op 2 between swings
    } cases[] = {
        {"level 3, the eighth draw: 8 swings", 3, false, {7, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit}, 8, {}},
        {"level 0, the lowest draw: 2 swings", 0, false, {0, kHit, kHit}, 2, {}},
        {"level 1, draw 3: 4 swings", 1, false, {3, kHit, kHit, kHit, kHit}, 4, {}},
        {"a miss before the last is guarded and holds the hurt pose", 0, false, {0, kMiss, kHit}, 2,
         {{245, {1, 4}}, {107}, {165, {3}}, {244, {4}}, {133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {2},
          {133, {1, 2, 0}}, {85}, {117, {2}}}},
        {"a miss on the last swing ends the enemy's script", 0, false, {0, kHit, kMiss}, 2,
         {{133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {2},
          {245, {1, 4}}, {108}, {165, {3}}, {244, {4}}, {133, {1, 2, 0}}, {85}, {117, {2}}}},
        // Frozen, the defence doubles (8 -> 16): a hit does 55 % of 2 = 1; a
        // critical pierces it: 55 % of 5 = 2.
        {"a critical, then the frozen enemy shatters on the last swing", 0, true, {0, kCritical, kHit}, 2,
         {{133, {2, 2, 1}}, {86, {4}}, {117, {3}}, {2}, {136}, {158, {1, 8}}, {85}, {117, {3}}}},
        {"frozen without an earlier critical: the last swing only hits", 0, true, {0, kHit, kHit}, 2,
         {{133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {2}, {133, {1, 2, 0}}, {85}, {117, {2}}}},
        {"not frozen: a critical last swing shows its number", 0, false, {0, kCritical, kCritical}, 2,
         {{133, {2, 2, 1}}, {86, {4}}, {117, {3}}, {2}, {133, {2, 2, 1}}, {85}, {117, {3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        Level(0, 2, c.level);
        List(0, {1});
        // Freezing enemy 1 changes the damage and decides whether the last swing shatters.
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        const std::vector<BtlCommand> rows = Built(BtlTechniqueActionShort_02, 2, 1, 0, c.draws);
        int sparks = 0;
        // Every swing writes one op 117 whatever its outcome, so counting them counts swings.
        for (const BtlCommand& r : rows) sparks += r.Opcode == 117;
        EXPECT_EQ(sparks, c.hits);
        if (!c.swings.empty()) {
            EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 6, c.swings));
        }
        // The full form: one technique sequence per swing, (i mod 4) + 1.
        const std::vector<BtlCommand> full = Built(BtlTechniqueActionFull_02, 2, 1, 0, c.draws);
        std::vector<int32_t> seqs;
        for (const BtlCommand& r : full)
            if (r.Opcode == 30 && r.Args[1] != 0) seqs.push_back(r.Args[1]);
        ASSERT_EQ(static_cast<int>(seqs.size()), c.hits);
        // The sequences cycle 1, 2, 3, 4, so the fifth swing (i = 4) uses 1 again.
        for (int i = 0; i < c.hits; ++i) EXPECT_EQ(seqs[static_cast<size_t>(i)], i % 4 + 1);
    }
}

// Every entry of the hit-count table: the first draw (modulo 8) at each
// level gives the number of swings, one op 117 each.
TEST_F(Character0Test, Technique2HitCountsByLevelAndDraw) {
    // kHits[level][draw]: the count rises with the level and the draw, and only level 3 with draw
    // 7 gives 8.
    constexpr int kHits[4][8] = {
        {2, 2, 2, 3, 3, 3, 4, 4}, {3, 3, 3, 4, 4, 4, 5, 5}, {4, 4, 4, 5, 5, 5, 6, 6}, {5, 5, 5, 6, 6, 6, 7, 8}};
    List(0, {1});
    for (int32_t level = 0; level < 4; ++level) {
        Level(0, 2, level);
        for (int draw = 0; draw < 8; ++draw) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", draw " << draw);
            // One hit roll per expected swing follows the count draw, so ExpectQueueUsed fails if
            // the builder makes fewer swings than the table says.
            std::vector<int> draws(1 + static_cast<size_t>(kHits[level][draw]), kHit);
            draws[0] = draw;
            int sparks = 0;
            for (const BtlCommand& r : Built(BtlTechniqueActionShort_02, 2, 1, 0, draws)) sparks += r.Opcode == 117;
            EXPECT_EQ(sparks, kHits[level][draw]);
        }
    }
}

// With attack 200 a blow's base is 40 % of 200 + (200 - 8) / 4 = 128, 130
// when it pierces, its spread draw (modulo 40) queued as 0: technique 2
// swings at 55 % of it, technique 3 strikes with the normal attack's 100 %.
TEST_F(Character0Test, Technique2And3StrikeAtTheirPower) {
    SetAttack(0, 200);
    List(0, {1});
    // Draws: count 0, then a roll and a spread draw per swing. The hit shows 128 * 55 / 100 = 70
    // and the critical 130 * 55 / 100 = 71.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_02, 2, 1, 0, {0, kHit, 0, kCritical, 0},
                      Rows{{216, {2, 1}}, {133, {128 * 55 / 100, 2, 0}}, {86, {4}}, {117, {2}}, {2},
                           {133, {130 * 55 / 100, 2, 1}}, {85}, {117, {3}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
    // Technique 3 takes a hit roll, a critical draw of 99 (above level 0's 40 %, so no critical)
    // and a spread draw of 0, giving 128 at 100 %.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_03, 3, 1, 0, {kHit, 99, 0},
                      Rows{{216, {3, 1}}, {133, {128, 7, 0}}, {84}, {117, {2}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
}

// The redirect: the hop and the release of the enemy behind come first, and
// every number is halved toward zero, at least 1.
TEST_F(Character0Test, Technique2And3UnderTheRedirectHalveTheirBlows) {
    // Flag 1 selects the redirect, and enemies 1 and 4 are listed so there is an enemy behind.
    List(0, {1, 4});
    const std::vector<BtlCommand> rows = Built(BtlTechniqueActionFull_02, 2, 1, 1, {0, kHit, kCritical});
    // The Hop starts at row 18 in the full form; the first swing follows 18 rows later.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 13, Hop()));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 13 + 18,
                                   {{30, {kAnime, 1}}, {133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {33},
                                    {30, {kAnime, 2}}, {133, {1, 2, 1}}}))
        << "1 / 2 = 0 shows 1; 2 / 2 = 1";
    // In the short form the release op 68 comes right after 216, and both hits show 1.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_02, 2, 1, 1, {0, kHit, kHit},
                      Rows{{216, {2, 1}}, {68, {1}}, {133, {1, 2, 0}}, {86, {4}}, {117, {2}}, {2},
                           {133, {1, 2, 0}}, {85}, {117, {2}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
    // Technique 3's normal-attack damage: 3 -> 1, a critical's 5 -> 2.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_03, 3, 1, 1, {kHit, 99},
                      Rows{{216, {3, 1}}, {68, {1}}, {133, {1, 7, 0}}, {84}, {117, {2}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
    EXPECT_TRUE(Built(BtlTechniqueActionShort_03, 3, 1, 1, {kCritical},
                      Rows{{216, {3, 1}}, {68, {1}}, {133, {2, 7, 1}}, {84}, {117, {3}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
}

// ---- Technique 3 -----------------------------------------------------------------------------

TEST_F(Character0Test, Technique3AimsStrikesWaitsAndRunsBack) {
    List(0, {1});
    // A hit roll, then a draw of 40: no critical at level 0 (40 %).
    const Rows full = Rows{{196, {3, 0, 0}}, {30, {kAnime, 0}}, {171, {0}, "WAV\\105.wav"}, {33}, {216, {3, 1}},
                           {25, {kBattleSet, 1}}, {83, {1}}} +
                      Move(kHome, kApproach1, 8) +
                      Rows{{172, {3, 0}, "WAV\\waza_04.wav"},
                           {30, {kAnime, 1}},
                           {3, {5}},
                           {171, {0}, "WAV\\065b.wav"},
                           {33},
                           {30, {kAnime, 2}},
                           {3, {3}},
                           {133, {3, 7, 0}},
                           {84},
                           {117, {2}},
                           {33},
                           {65}} +
                      HoldBlock(1, kBattleSet, true) + Rows{{18, {3}}, {83, {-1}}} + Move(kApproach1, kHome, 12) +
                      End();
    EXPECT_TRUE(Built(BtlTechniqueActionFull_03, 3, 1, 0, {kHit, 40}, full));
    // A critical asks for the close-up before the wait.
    const std::vector<BtlCommand> rows = Built(BtlTechniqueActionFull_03, 3, 1, 0, {kHit, 39});
    // Row 23 is where the wait of 3 stands in the non-critical script; op 190 takes that place and
    // pushes the strike down one row.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 5 + 2 + 5 + 6,
                                   {{190}, {3, {3}}, {133, {5, 7, 1}}, {84}, {117, {3}}, {33}, {65}}));
}

TEST_F(Character0Test, Technique3NeverMissesAndCriticalsByLevel) {
    // From the cases: a draw below 40, 70 or 90 at levels 0 to 2 is a critical, and level 3 always
    // criticals. A missed roll turns into a hit, and a critical roll takes no critical draw.
    struct Case {
        const char* what;
        int32_t level;
        bool frozen;
        std::vector<int> draws;
        Rows strike;
    } cases[] = {
        {"level 0, draw 39: a critical", 0, false, {kHit, 39}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"level 0, draw 40: a hit", 0, false, {kHit, 40}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"level 0, a missed roll becomes a hit", 0, false, {kMiss, 99}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"level 1, draw 69: a critical", 1, false, {kHit, 69}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"level 1, draw 70: a hit", 1, false, {kHit, 70}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"level 2, draw 89: a critical", 2, false, {kHit, 89}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"level 2, draw 90: a hit", 2, false, {kHit, 90}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"level 3: always a critical, the draw still taken", 3, false, {kMiss, 99}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"a critical roll takes no second draw", 0, false, {kCritical}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"a critical on a frozen enemy shatters it", 0, true, {kCritical}, {{136}, {158, {1, 8}}, {84}, {117, {3}}}},
        // Frozen, the defence doubles: 3 + (9 - 16) / 4 = 2.
        {"a hit on a frozen enemy", 0, true, {kHit, 99}, {{133, {2, 7, 0}}, {84}, {117, {2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        Level(0, 3, c.level);
        List(0, {1});
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        // The span views the case's vector, which outlives the queue's use in this iteration.
        const std::span<const int> draws(c.draws);
        QueueDraws(draws);
        // Only the strike rows differ between cases; op 216 before them and the release and ending
        // after them stay the same.
        EXPECT_TRUE(Builds(0, [](int32_t* cur) { BtlTechniqueActionShort_03(0, 3, 1, cur, 0); },
                           Rows{{216, {3, 1}}} + c.strike + Rows{{65}} + HoldBlock(1, kBattleSet, false) + End()));
        ExpectQueueUsed();
    }
}

// With attack 20 every damage takes a draw (modulo 4): a guarded miss
// carries one, a shattering blow none.
TEST_F(Character0Test, OnlyRowsThatCarryAnAmountDrawIt) {
    // At attack 20 the spread draw (modulo 4) matters, so each row carrying an amount takes one
    // draw.
    SetAttack(0, 20);
    List(0, {1});
    // Enemy 1 is frozen, so a shattering blow writes rows with no amount and takes no spread draw.
    Enemy(1).Conditions[COND_FROZEN] = 1;
    struct Case {
        const char* what;
        Builder builder;
        int32_t index;
        std::vector<int> draws;
    } cases[] = {
        {"technique 2: a critical, then a shattering last swing", BtlTechniqueActionShort_02, 2, {0, kCritical, 0, kHit}},
        {"technique 2: a guarded miss carries its hit's damage", BtlTechniqueActionShort_02, 2, {0, kMiss, 0, kHit, 0}},
        {"technique 3: a shattering critical", BtlTechniqueActionShort_03, 3, {kCritical}},
        {"technique 3: a hit", BtlTechniqueActionShort_03, 3, {kHit, 99, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueueDraws(std::span<const int>(c.draws));
        int32_t cursor = 5;
        // CountDraws counts draws taken past the queue. Zero here, together with ExpectQueueUsed,
        // means the rows took exactly the queued draws.
        EXPECT_EQ(CountDraws([&] { c.builder(0, c.index, 1, &cursor, 0); }), 0) << "no draw beyond the queued ones";
        ExpectQueueUsed();
    }
}

// The approach spot follows the enemy layout in force.
TEST_F(Character0Test, TheApproachSpotFollowsTheEnemyLayout) {
    // Layout 1 moves enemy slot 3 to (80, 216); the approach spot is that position plus (40, 20),
    // giving (120, 236).
    SetFormationIndex(1);
    List(0, {3});
    const std::vector<BtlCommand> rows = Built(BtlTechniqueActionFull_03, 3, 3, 0, {kHit, 99});
    // Enemy slot 3 of layout 1 stands at (80, 216): the spot is (120, 236).
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 5 + 2, Move(kHome, {120, 236}, 8)));
    // The return Move is located from the end: End's three rows, the five-row Move, and ops 18 and
    // 83 before it.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), static_cast<int32_t>(5 + rows.size()) - 3 - 5 - 2,
                                   Rows{{18, {3}}, {83, {-1}}} + Move({120, 236}, kHome, 12)));
}

// ---- Technique 4 -----------------------------------------------------------------------------

TEST_F(Character0Test, Technique4DancesAndRollsSleepPerEnemy) {
    List(0, {0, 1});
    // Level 0 (75 %): draw 10 puts enemy 0 to sleep, 80 leaves enemy 1 awake.
    const Rows full = Rows{{196, {4, 0, 0}}, {18, {1}}} + Move(kHome, kMiddle, 6) +
                      Rows{{223, {4, 1}},
                           {217, {4, 7}},
                           {171, {0}, "WAV\\105.wav"},
                           {172, {3, 0}, "WAV\\waza_05.wav"},
                           {30, {kAnime, 0}},
                           {33},
                           {30, {kAnime, 1}},
                           {3, {10}},
                           {171, {0}, "WAV\\161.wav"},
                           {33},
                           {100, {0, 16}},
                           {156, {0, 3}},
                           {167, {1, 3}},
                           {25, {kBattleSet, 0}},
                           {3, {16}},
                           {68, {0}},
                           {68, {1}},
                           {67, {2}},  // position 1: nobody; position 4: party slot 2
                           {223, {4, -1}},
                           {18, {3}}} +
                      Move(kMiddle, kHome, 6) + End();
    // Draws 10 and 80 are the sleep rolls for enemies 0 and 1, in list order.
    EXPECT_TRUE(Built(BtlTechniqueActionFull_04, 4, 7, 0, {10, 80}, full));
    EXPECT_TRUE(Built(BtlTechniqueActionShort_04, 4, 7, 0, {10, 80},
                      Rows{{217, {4, 7}}, {171, {0}, "WAV\\161.wav"}, {100, {0, 16}}, {156, {0, 3}}, {167, {1, 3}},
                           {68, {0}}, {68, {1}}, {67, {2}}} +
                          End()));
}

// From the cases: a draw below 75 sleeps at level 0 and below 90 at levels 1 and 2, and level 3
// sleeps even on 99. An immune monster gets op 167 with 5 instead of 3.
TEST_F(Character0Test, Technique4ChancesByLevelAndImmunity) {
    struct Case {
        const char* what;
        int32_t level;
        int draw;
        bool immune;
        Rows rows;
    } cases[] = {
        {"level 0, draw 74: asleep", 0, 74, false, {{100, {1, 16}}, {156, {1, 3}}}},
        {"level 0, draw 75: resisted", 0, 75, false, {{167, {1, 3}}}},
        {"level 1, draw 89: asleep", 1, 89, false, {{100, {1, 16}}, {156, {1, 3}}}},
        {"level 1, draw 90: resisted", 1, 90, false, {{167, {1, 3}}}},
        {"level 2, draw 89: asleep", 2, 89, false, {{100, {1, 16}}, {156, {1, 3}}}},
        {"level 2, draw 90: resisted", 2, 90, false, {{167, {1, 3}}}},
        {"level 3, draw 99: asleep", 3, 99, false, {{100, {1, 16}}, {156, {1, 3}}}},
        {"immune to sleep: marker 5 whatever the draw", 3, 0, true, {{167, {1, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        // Monster row 1 is made immune to sleep, and slot 1 uses that row only in the immune case.
        SetMonster(1, battlefix::MonsterRow().Stats(10, 8, 40).Col(BtlMon::MaxHp, 50).Immune(COND_SLEEP));
        SetEnemies({kMonster, c.immune ? 1 : kMonster});
        Level(0, 4, c.level);
        List(0, {1});
        EXPECT_TRUE(Built(BtlTechniqueActionShort_04, 4, 8, 0, {c.draw},
                          Rows{{217, {4, 8}}, {171, {0}, "WAV\\161.wav"}} + c.rows +
                              Rows{{68, {0}}, {67, {2}}} + End()))
            << "the draw is taken for an immune monster too";
    }
}

// ---- Full and short ---------------------------------------------------------------------------

TEST_F(Character0Test, FullAndShortTakeTheSameDrawsForTheSameOutcome) {
    struct Case {
        const char* what;
        int32_t index, code, flag;
        std::vector<int32_t> list;
        uint32_t seed;
    } cases[] = {
        {"technique 0", 0, 11, 0, {1, 4}, 11},
        {"technique 1", 1, 6, 0, {0, 1, 3}, 12},
        {"technique 2", 2, 1, 0, {1}, 13},
        {"technique 2, redirected", 2, 0, 1, {0, 3}, 14},
        {"technique 3", 3, 3, 0, {3}, 15},
        {"technique 4", 4, 6, 0, {0, 1, 3}, 16},
    };
    const Builder full[] = {BtlTechniqueActionFull_00, BtlTechniqueActionFull_01, BtlTechniqueActionFull_02,
                            BtlTechniqueActionFull_03, BtlTechniqueActionFull_04};
    const Builder brief[] = {BtlTechniqueActionShort_00, BtlTechniqueActionShort_01, BtlTechniqueActionShort_02,
                             BtlTechniqueActionShort_03, BtlTechniqueActionShort_04};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every level is checked in both forms with its own seed.
        for (int32_t level = 0; level < 4; ++level) {
            Level(0, c.index, level);
            int32_t* v = Rec(BtlPartyObject(0)).ScriptVars;
            // Fills the target list through TargetListEnd, padding with -1 after the case's
            // entries.
            for (int i = 0; i <= BtlVar::TargetListEnd; ++i)
                v[i] = i < static_cast<int>(c.list.size()) ? c.list[static_cast<size_t>(i)] : -1;
            std::vector<BtlCommand> rows[2];
            uint32_t after[2];
            for (int form = 0; form < 2; ++form) {
                // Both forms start from the same seed. Equal generator states afterwards mean they
                // took the same number of draws.
                GameSrand(c.seed + static_cast<uint32_t>(level));
                // Nothing is queued, so every draw comes from the seeded generator.
                rows[form] = Built(form == 0 ? full[c.index] : brief[c.index], c.index, c.code, c.flag, {});
                after[form] = GameRandState();
            }
            EXPECT_EQ(after[0], after[1]) << "level " << level;
            EXPECT_EQ(Outcome(rows[0]), Outcome(rows[1])) << "level " << level;
            // The short form must write fewer rows than the full form.
            EXPECT_LT(rows[1].size(), rows[0].size());
        }
    }
}

}  // namespace
