// Character 0's techniques 5-9: the full and short scripts row by row, the
// attack-down by level, the preloaded call that fails, the leap played by
// the interpreter, and the strike's outcomes by roll.
#include "battle/battle_interp.h"
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_status.h"
#include "engine/random.h"

#include <algorithm>

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::End;
using techfix::HoldBlock;
using techfix::kCritical;
using techfix::kFx;
using techfix::kHit;
using techfix::kMiss;
using techfix::Move;
using techfix::TechniqueTest;

// The spot member 0 starts from and, after technique 9's full form, is put back on; technique 6
// walks from here to kMiddle and back.
constexpr BtlPoint kHome{376, 364};       // formation position 0
constexpr BtlPoint kMiddle{416, 304};     // position 1 less (40, 20)
// The point enemy 1 + (40, 20) = (328, 260) is where the leap lands and where the 12-frame walk
// home starts.
constexpr BtlPoint kApproach1{328, 260};  // enemy 1 (288, 240) + (40, 20)
// From kHome the run-up covers (-16, -88), which RunUp splits into 8 frames of (-2, -11); the leap
// then covers (-32, -16) to kApproach1.
constexpr BtlPoint kTakeOff1{360, 276};   // enemy 1 + (72, 36)
// kBattleSet is the first argument of every expected op 25 row, and kAnime the first argument of
// every op 30 row.
constexpr int32_t kBattleSet = 1, kAnime = 3;

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

class Character0LaterTest : public TechniqueTest {
protected:
    // Queues the given draws, builds into member 0 through the fixture's Builds, and calls
    // ExpectQueueUsed after the build, whatever the row check returned.
    static testing::AssertionResult Built(Builder builder, int32_t index, int32_t code, int32_t flag,
                                          const std::vector<int>& draws, const Rows& rows) {
        QueueDraws(std::span<const int>(draws));
        const testing::AssertionResult r = Builds(0, [&](int32_t* c) { builder(0, index, code, c, flag); }, rows);
        ExpectQueueUsed();
        return r;
    }
    // Builds from row 5 of a cleared buffer and returns the script from row 5, which is why raw
    // row checks elsewhere add 5 to an index.
    static std::vector<BtlCommand> Built(Builder builder, int32_t index, int32_t code, int32_t flag,
                                         const std::vector<int>& draws) {
        QueueDraws(std::span<const int>(draws));
        BtlClearBuffer(BtlPartyObject(0));
        // The program counter and the cursor both start at 5, so rows 0-4 stay empty and the
        // script read back starts where the build wrote.
        Rec(BtlPartyObject(0)).ScriptPc = 5;
        int32_t cursor = 5;
        builder(0, index, code, &cursor, flag);
        ExpectQueueUsed();
        return Script(BtlPartyObject(0), 5);
    }
    // One op 171 row with argument 0 and a file, the shape each full form uses for its sound.
    static Rows Sound(const char* file) { return {{171, {0}, file}}; }
};

// ---- Techniques 5, 7, 8: the member's own buffs and heal -------------------------------------

TEST_F(Character0LaterTest, TheSelfTechniquesCallTheirImpactWhereTheMemberStands) {
    // Technique 5's short form is the shared BtlTechniqueActionShortSelf. Technique 5 waits with
    // op 36 after op 130, while 7 and 8 put op 33 before op 130 and have no op 36.
    struct Case {
        const char* what;
        Builder builder;
        int32_t index;
        Rows rows;
    } cases[] = {
        {"technique 5, full", BtlTechniqueActionFull_05, 5,
         Rows{{196, {5, 0, 0}}, {30, {kAnime, 0}}, {172, {3, 0}, "WAV\\waza_06.wav"}} + Sound("WAV\\065b.wav") +
             Rows{{216, {5, 0}}, {130, {5, 0}}, {36}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
        {"technique 5, short (the shared builder)", BtlTechniqueActionShortSelf, 5,
         Rows{{216, {5, 0}}, {130, {5, 0}}, {2}, {36}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
        {"technique 7, full: no wait for the impact", BtlTechniqueActionFull_07, 7,
         Rows{{196, {7, 0, 0}}, {30, {kAnime, 0}}, {172, {3, 0}, "WAV\\waza_08.wav"}} + Sound("WAV\\112.wav") +
             Rows{{216, {7, 0}}, {33}, {130, {7, 0}}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
        {"technique 7, short", BtlTechniqueActionShort_07, 7,
         Rows{{216, {7, 0}}} + Sound("WAV\\112.wav") + Rows{{130, {7, 0}}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
        {"technique 8, full: no wait for the impact", BtlTechniqueActionFull_08, 8,
         Rows{{196, {8, 0, 0}}, {30, {kAnime, 0}}, {172, {3, 0}, "WAV\\waza_09.wav"}, {3, {10}}} +
             Sound("WAV\\116.wav") + Rows{{216, {8, 0}}, {33}, {130, {8, 0}}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
        {"technique 8, short: the sound first", BtlTechniqueActionShort_08, 8,
         Sound("WAV\\116.wav") + Rows{{216, {8, 0}}, {130, {8, 0}}, {66}, {25, {kBattleSet, 0}}, {9}, {15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List(0, {0});
        // Code 0, flag 0 and an empty draw queue: the self techniques are built without any queued
        // draw.
        EXPECT_TRUE(Built(c.builder, c.index, 0, 0, {}, c.rows));
    }
}

// ---- Technique 6 -----------------------------------------------------------------------------

Rows WaveFull(const Rows& call, const Rows& callEnd, const Rows& struck, const Rows& releases) {
    // The full rows of technique 6; call and callEnd are the preloaded call's rows, after sound
    // 501 and after the first op 30. Empty ones give the form whose call could not be loaded.
    return Rows{{196, {6, 0, 0}}, {18, {1}}} + Move(kHome, kMiddle, 6) +
           Rows{{223, {4, 1}}, {217, {6, 7}}, {171, {0}, "WAV\\501.wav"}} + call + Rows{{30, {kAnime, 0}}} +
           callEnd +
           Rows{{172, {3, 0}, "WAV\\waza_072.wav"}, {30, {kAnime, 1}}, {3, {10}}, {171, {0}, "WAV\\521.wav"}} +
           struck + Rows{{33}, {3, {16}}, {25, {kBattleSet, 0}}} + releases + Rows{{223, {4, -1}}, {18, {3}}} +
           Move(kMiddle, kHome, 6) + End();
}

TEST_F(Character0LaterTest, Technique6LowersTheRowsAttackWithItsPreloadedCall) {
    List(0, {0, 1});
    // Each listed enemy gets op 100 with 16, then op 163 with status 3, level 0 and 4 rounds, the
    // level-0 entry of the rounds table below.
    const Rows struck = {{100, {0, 16}}, {163, {0, 3, 0, 4}}, {100, {1, 16}}, {163, {1, 3, 0, 4}}};
    const Rows releases = {{68, {0}}, {68, {1}}, {67, {2}}};  // position 1: nobody; 4: party slot 2
    // The call cannot be loaded: its three channel rows are left out.
    EXPECT_TRUE(Built(BtlTechniqueActionFull_06, 6, 7, 0, {}, WaveFull({}, {}, struck, releases)));
    // Loaded: started after the swing's sound, waited for and freed after
    // the first sequence; the second voice goes through the second buffer.
    WriteWave("waza_071");
    EXPECT_TRUE(Built(BtlTechniqueActionFull_06, 6, 7, 0, {},
                      WaveFull({{174, {3, 0}}}, {{178, {3}}, {180, {3}}}, struck, releases)));
    // The script's row 14, counted from build row 5, carries the second buffer's voice entry in
    // its last argument.
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(5 + 14).Args[7], VoiceEntry(0, BtlVoiceBuffer::Second));
    // The short form loads nothing.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_06, 6, 7, 0, {},
                      Rows{{217, {6, 7}}, {171, {0}, "WAV\\521.wav"}} + struck + releases + End()));
}

TEST_F(Character0LaterTest, Technique6GivesEveryListedEnemyItsLevelsRounds) {
    // Rounds grow by 2 per level: 4 + 2 × level, so level 2 gives 8.
    const int32_t rounds[] = {4, 6, 8, 10};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Level(0, 6, level);
        List(0, {0, 1, 3});
        for (Builder b : {BtlTechniqueActionFull_06, BtlTechniqueActionShort_06}) {
            std::vector<BtlCommand> marked;
            // Only the op 163 rows are kept, in the order they were built.
            for (const BtlCommand& c : Built(b, 6, 6, 0, {}))
                if (c.Opcode == 163) marked.push_back(c);
            ASSERT_EQ(marked.size(), 3u) << "no roll, no immunity";
            for (size_t i = 0; i < marked.size(); ++i) {
                // The marks follow the list order 0, 1, 3.
                EXPECT_EQ(marked[i].Args[0], std::vector<int32_t>({0, 1, 3})[i]);
                EXPECT_EQ(marked[i].Args[1], BtlStatus::AttackDown);
                EXPECT_EQ(marked[i].Args[2], level);
                EXPECT_EQ(marked[i].Args[3], rounds[level]);
            }
        }
    }
    // Nobody at position 4, slot 1 at position 1: one op 67.
    SetPartyAt({0, 2, -1, -1}, {0, 1, -1, -1});
    List(0, {0});
    const std::vector<BtlCommand> rows = Built(BtlTechniqueActionShort_06, 6, 7, 0, {});
    ASSERT_EQ(Count(rows, 67), 1);
    for (const BtlCommand& c : rows) {
        if (c.Opcode == 67) {
            EXPECT_EQ(c.Args[0], 1);
        }
    }
}

// ---- Technique 9 -----------------------------------------------------------------------------

// The leap's rows after the run-up: op 30 1, the upward speed, 12 frames,
// the close-up of a critical, 3 frames, the landing on the approach spot.
Rows LeapRows(bool critical) {
    // One frame in the air: a (-2, -1) drift, a change of -4 in vertical speed, op 234, then a
    // yield.
    const Rows frame = {{38, {-2 * kFx, -1 * kFx}}, {233, {0, 0, -4 * kFx}}, {234}, {2}};
    // Op 232 sets the upward speed to 32; the op 4 and op 5 pair repeats the frame 12 times.
    Rows r = Rows{{30, {kAnime, 1}}, {232, {0, 0, 32 * kFx}}, {4, {12}}} + frame + Rows{{5}};
    // The close-up falls after the 12th frame, at height 32 × 12 - 2 × 12 × 13 = 72.
    if (critical) r.push_back({190});
    // Three more frames make 15 in all, and the height is back at 32 × 15 - 2 × 15 × 16 = 0. Op 48
    // then sets the exact approach spot, since the drift covers only (-30, -15) of the (-32, -16).
    return r + Rows{{4, {3}}} + frame + Rows{{5}, {48, {kApproach1.X * kFx, kApproach1.Y * kFx, 0}}, {30, {kAnime, 2}}};
}

Rows RunUp(BtlPoint from, BtlPoint to) {
    // The division is exact for the spots used: (-16, -88) / 8 = (-2, -11) and (-48, -104) / 8 =
    // (-6, -13).
    return {{4, {8}}, {38, {(to.X - from.X) * kFx / 8, (to.Y - from.Y) * kFx / 8}}, {2}, {5}};
}

TEST_F(Character0LaterTest, Technique9SetsItsStatusFirstLeapsAndStrikes) {
    // Attack 5 and defence 3: no damage draws; under status 17 the attack
    // takes the defence in.
    SetAttack(0, 5);
    SetDefence(0, 3);
    List(0, {1});
    const int32_t plain = BtlAttackDamage(0, 1, 0);
    SetStatus(0, BtlStatus::IronWill, 0, 1);
    const int32_t d = BtlAttackDamage(0, 1, 0);
    // The expected damage must differ under status 17, or the rows could not show that the status
    // was set before the strike.
    ASSERT_NE(d, plain);
    *BtlPartyStatus(0, BtlStatus::IronWill) = {0, 0, -1, -1};
    const Rows opening = Rows{{196, {9, 0, 0}}, {30, {kAnime, 0}}, {172, {3, 0}, "WAV\\waza_10.wav"}, {3, {12}},
                              {171, {0}, "WAV\\065b.wav"}, {33}, {216, {9, 1}}, {25, {kBattleSet, 1}}, {83, {1}}};
    const Rows closing = Rows{{33}, {65}} + HoldBlock(1, kBattleSet, true) + Rows{{18, {3}}, {83, {-1}}} +
                         Move(kApproach1, kHome, 12) + End();
    // A height that is not zero before the build; the checks after it expect home and height 0
    // from the full form.
    Rec(BtlPartyObject(0)).PosZ = 5 * kFx;
    // The expected damage is d, the one reckoned under status 17, even though the status was
    // cleared before the build.
    EXPECT_TRUE(Built(BtlTechniqueActionFull_09, 9, 1, 0, {kHit},
                      opening + RunUp(kHome, kTakeOff1) + LeapRows(false) +
                          Rows{{133, {d, 7, 0}}, {85}, {117, {3}}} + closing));
    const BtlStatusEntry s = *BtlPartyStatus(0, BtlStatus::IronWill);
    EXPECT_EQ(s.StatusLevel, 0);
    EXPECT_EQ(s.RoundsLeft, 1);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosX, kHome.X * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosY, kHome.Y * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosZ, 0);

    // The short form: the status, no position.
    *BtlPartyStatus(0, BtlStatus::IronWill) = {0, 0, -1, -1};
    // A marker value: the short form must leave the position alone.
    Rec(BtlPartyObject(0)).PosX = 7;
    EXPECT_TRUE(Built(BtlTechniqueActionShort_09, 9, 1, 0, {kHit},
                      Rows{{216, {9, 1}}, {133, {d, 7, 0}}, {85}, {117, {3}}, {65}} +
                          HoldBlock(1, kBattleSet, false) + End()));
    EXPECT_EQ(BtlPartyStatus(0, BtlStatus::IronWill)->RoundsLeft, 1);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosX, 7);
}

TEST_F(Character0LaterTest, Technique9OutcomesByRollAndRedirect) {
    // Attack 5 and defence 3: no damage draws. The damage under status 17.
    const auto stage = [] {
        SetAttack(0, 5);
        SetDefence(0, 3);
    };
    // The lambda is run again after each Restart and Stage, which restage the battle.
    stage();
    SetStatus(0, BtlStatus::IronWill, 0, 1);
    const int32_t hit = BtlAttackDamage(0, 1, 0), critical = BtlAttackDamage(0, 1, 1);
    // The redirected case's damage is max(hit / 2, 1), so a hit of 1 still deals 1; its strike
    // first releases enemy 1 with op 68.
    struct Case {
        const char* what;
        int32_t flag;
        bool frozen;
        int roll;
        Rows strike;
    } cases[] = {
        {"a miss still leaves the status", 0, false, kMiss, {{108}, {165, {3}}}},
        {"a critical", 0, false, kCritical, {{133, {critical, 7, 1}}, {85}, {117, {3}}}},
        {"a critical on a frozen enemy shatters it, spark 3", 0, true, kCritical,
         {{136}, {158, {1, 8}}, {85}, {117, {3}}}},
        {"redirected: half the damage", 1, false, kHit,
         {{68, {1}}, {133, {std::max(hit / 2, 1), 7, 0}}, {85}, {117, {3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        stage();
        List(0, {1, 4});
        // Only the frozen case sets the condition; the others clear it, since the staging is
        // redone per case.
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        EXPECT_TRUE(Built(BtlTechniqueActionShort_09, 9, 1, c.flag, {c.roll},
                          Rows{{216, {9, 1}}} + c.strike + Rows{{65}} + HoldBlock(1, kBattleSet, false) +
                              End()));
        EXPECT_EQ(BtlPartyStatus(0, BtlStatus::IronWill)->RoundsLeft, 1);
        // The full form: the same strike; the close-up only for a critical.
        const std::vector<BtlCommand> full = Built(BtlTechniqueActionFull_09, 9, 1, c.flag, {c.roll});
        // One close-up only for a critical roll; a miss, a hit and a redirect have none.
        EXPECT_EQ(Count(full, 190), c.roll == kCritical ? 1 : 0);
        // The full form's outcome must equal the short form's for the same roll and flag.
        EXPECT_EQ(Outcome(full), Outcome(Built(BtlTechniqueActionShort_09, 9, 1, c.flag, {c.roll})));
    }
    // Redirected, the full form runs to the approach spot and bounces back to
    // the take-off spot before it leaps from there.
    List(0, {1, 4});
    stage();
    Built(BtlTechniqueActionFull_09, 9, 1, 1, {kHit});
    const Rows bounce = Rows{{171, {0}, "WAV\\028.wav"}, {38, {16 * kFx, 8 * kFx}}, {2}, {38, {8 * kFx, 4 * kFx}},
                             {2}, {38, {4 * kFx, 2 * kFx}}, {2}, {38, {4 * kFx, 2 * kFx}}, {2}, {68, {1}}};
    // The bounce moves 16 + 8 + 4 + 4 = 32 and 8 + 4 + 2 + 2 = 16, which is exactly the gap from
    // kApproach1 back to kTakeOff1.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 9, RunUp(kHome, kApproach1) + bounce + LeapRows(false)));
}

// The interpreter plays the leap: the height after k frames is
// 32k - 2k(k + 1), the member drifts 30 left and 15 up, and lands on the
// approach spot.
TEST_F(Character0LaterTest, Technique9LeapsInAnArcAndLandsOnTheApproachSpot) {
    SetAttack(0, 5);
    SetDefence(0, 3);
    List(0, {1});
    BtlClearBuffer(BtlPartyObject(0));
    Rec(BtlPartyObject(0)).ScriptPc = 0;
    int32_t cursor = 0;
    // A critical roll is queued so the script has a close-up row to find.
    QueueDraws(std::span<const int>(std::vector<int>{kCritical}));
    BtlTechniqueActionFull_09(0, 9, 1, &cursor, 0);
    const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 0);
    int32_t leapRow = -1, landRow = -1, closeUpRow = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Opcode == 232) leapRow = static_cast<int32_t>(i);
        if (rows[i].Opcode == 48) landRow = static_cast<int32_t>(i);
        if (rows[i].Opcode == 190) closeUpRow = static_cast<int32_t>(i);
    }
    ASSERT_GT(leapRow, 0);
    ASSERT_GT(closeUpRow, leapRow);
    std::vector<int32_t> heights;
    BtlPoint takeOff{0, 0}, lastInAir{0, 0};
    int32_t heightAtCloseUp = -1;
    // The interpreter runs at most 400 frames and stops once the program counter passes the
    // landing row.
    for (int f = 0; f < 400 && Rec(BtlPartyObject(0)).ScriptPc <= landRow; ++f) {
        BtlRunScripts();
        const BtlBattlerRecord& r = Rec(BtlPartyObject(0));
        // The take-off point is the last position seen before the leap row runs.
        if (r.ScriptPc <= leapRow) takeOff = {r.PosX, r.PosY};
        if (r.ScriptPc <= closeUpRow) heightAtCloseUp = r.PosZ / kFx;
        // Heights are taken only between the leap row and the landing, one per frame: 12 + 3 = 15.
        if (r.ScriptPc > leapRow && r.ScriptPc <= landRow) {
            heights.push_back(r.PosZ / kFx);
            lastInAir = {r.PosX, r.PosY};
        }
    }
    ASSERT_EQ(heights.size(), 15u);
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(heights[static_cast<size_t>(k - 1)], 32 * k - 2 * k * (k + 1)) << k;
    // At k = 7 the height is 224 - 112 = 112.
    EXPECT_EQ(heights[6], 112);
    EXPECT_EQ(heightAtCloseUp, 72);
    // 15 frames of -2 and -1 give -30 and -15.
    EXPECT_EQ(lastInAir.X - takeOff.X, -30 * kFx);
    EXPECT_EQ(lastInAir.Y - takeOff.Y, -15 * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosX, kApproach1.X * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosY, kApproach1.Y * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosZ, 0);
}

// Full and short forms draw alike for the same outcome rows.
TEST_F(Character0LaterTest, FullAndShortTakeTheSameDrawsForTheSameOutcome) {
    struct Case {
        const char* what;
        Builder full, brief;
        int32_t index, code, flag;
        std::vector<int32_t> list;
    } cases[] = {
        {"technique 5", BtlTechniqueActionFull_05, BtlTechniqueActionShortSelf, 5, 0, 0, {0}},
        {"technique 6", BtlTechniqueActionFull_06, BtlTechniqueActionShort_06, 6, 6, 0, {0, 1, 3}},
        {"technique 7", BtlTechniqueActionFull_07, BtlTechniqueActionShort_07, 7, 0, 0, {0}},
        {"technique 8", BtlTechniqueActionFull_08, BtlTechniqueActionShort_08, 8, 0, 0, {0}},
        {"technique 9", BtlTechniqueActionFull_09, BtlTechniqueActionShort_09, 9, 0, 1, {0, 3}},
    };
    SetAttack(0, 5);
    SetDefence(0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is written straight into the script variables, each slot up to TargetListEnd
        // past the list set to -1.
        int32_t* v = Rec(BtlPartyObject(0)).ScriptVars;
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i)
            v[i] = i < static_cast<int>(c.list.size()) ? c.list[static_cast<size_t>(i)] : -1;
        std::vector<BtlCommand> rows[2];
        uint32_t after[2];
        for (int form = 0; form < 2; ++form) {
            // Both forms start from the same seed, so equal states after the build show they
            // advanced the generator alike.
            GameSrand(77);
            rows[form] = Built(form == 0 ? c.full : c.brief, c.index, c.code, c.flag, {});
            after[form] = GameRandState();
        }
        EXPECT_EQ(after[0], after[1]);
        EXPECT_EQ(Outcome(rows[0]), Outcome(rows[1]));
        // The short form must have fewer rows than the full form.
        EXPECT_LT(rows[1].size(), rows[0].size());
    }
}

}  // namespace
