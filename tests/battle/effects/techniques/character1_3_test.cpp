// Characters 1 and 3: their actor scripts, full and short, row by row; the
// charges of technique 17; the releases by list; the shout before an action
// while the quick star lasts; and both AnmSkip settings through the
// dispatcher with the same outcome rows and no draws.
#include <string>
#include <vector>

#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/rules_status.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::TechniqueTest;

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

// Character 1 in party slot 0 (sprites 1 and 3), character 3 in slot 2
// (sprites 13 and 15).
constexpr int32_t kSet1 = 1, kAnime1 = 3, kSet3 = 13, kAnime3 = 15;

// Wraps a single opcode-171 row, with argument 0 and the given file, in a Rows so it can be
// spliced with + between other expected rows.
Rows Sound(const char* file) { return {{171, {0}, file}}; }
// An opcode-172 row whose first argument is the party slot plus 3 (slot 0 gives 3, slot 2 gives
// 5), its second 0, carrying the file.
Row Voice(int32_t slot, const char* file) { return {172, {slot + 3, 0}, file}; }

// Shared fixture for characters 1 and 3; each test builds scripts into the member's own buffer and
// compares rows, so no round is played.
class Character13Test : public TechniqueTest {
protected:
    // Every test starts from the same party, level-0 techniques and one-enemy target lists; tests
    // that need other lists call List again after this.
    void SetUp() override {
        TechniqueTest::SetUp();
        // Character 1 goes in slot 0 and character 3 in slot 2, slots 1 and 3 stay empty (-1); the
        // second list is passed per slot alongside.
        SetPartyAt({1, -1, 3, -1}, {0, -1, 4, -1});
        // All ten technique levels of both characters are set to 0, so every builder below writes
        // its lowest-level values.
        for (int32_t t = 0; t < 10; ++t) {
            Level(1, t, 0);
            Level(3, t, 0);
        }
        // Both members target only enemy 1 unless a test replaces the list.
        List(0, {1});
        List(2, {1});
    }
    // Clears the slot's buffer, points its program counter and the cursor both at row 5, runs the
    // builder with a last argument of 0, and returns the rows read back from row 5.
    static std::vector<BtlCommand> Built(Builder b, int32_t slot, int32_t index, int32_t code) {
        BtlClearBuffer(BtlPartyObject(slot));
        Rec(BtlPartyObject(slot)).ScriptPc = 5;
        int32_t cursor = 5;
        b(slot, index, code, &cursor, 0);
        return Script(BtlPartyObject(slot), 5);
    }
};

// ---- Character 1 ------------------------------------------------------------------------------

TEST_F(Character13Test, Character1sScriptsRowByRow) {
    // The two closing rows that every short plain build ends with.
    const Rows plainEnd = {{9}, {15}};
    // One builder call: its technique index (technique number minus 10), its code, and the full
    // expected row sequence.
    struct Case {
        const char* what;
        Builder builder;
        int32_t index, code;
        Rows rows;
    } cases[] = {
        {"10, full: the drain", BtlTechniqueActionFull_10, 0, 1,
         Rows{{196, {0, 0, 0}}, {223, {5, 1}}, {216, {0, 1}}, {30, {kAnime1, 0}}} + Sound("WAV\\501.wav") +
             Rows{{33}, {25, {kSet1, 12}}, {130, {0, 1}}, {3, {15}}, Voice(0, "WAV\\waza_11.wav"), {3, {88}},
                  {18, {0}}, {36}, {65}, {223, {5, -1}}, {9}, {15}}},
        {"11, full: the dark ball", BtlTechniqueActionFull_11, 1, 2,
         Rows{{196, {1, 0, 0}}, {223, {5, 1}}, {216, {1, 2}}, {30, {kAnime1, 0}}} + Sound("WAV\\108.wav") +
             Rows{{33}, {18, {1}}, {3, {15}}, {130, {1, 2}}, Voice(0, "WAV\\waza_12.wav"), {3, {38}}, {21, {2}},
                  {33}, {25, {kSet1, 0}}, {36}, {65}, {223, {5, -1}}, {9}, {15}}},
        {"12, full: the ice storm", BtlTechniqueActionFull_12, 2, 3,
         Rows{{196, {2, 0, 0}}, {223, {1, 1}}, {216, {2, 3}}, {30, {kAnime1, 0}}} + Sound("WAV\\113.wav") +
             Rows{{33}, {18, {1}}, {3, {15}}, {130, {2, 3}}, Voice(0, "WAV\\waza_13.wav"), {3, {38}}, {21, {2}},
                  {33}, {25, {kSet1, 0}}, {36}, {65}, {223, {1, -1}}, {9}, {15}}},
        {"10, short", BtlTechniqueActionShortPlain, 0, 1,
         Rows{{216, {0, 1}}, {130, {0, 1}}, {2}, {36}, {65}} + plainEnd},
        {"11, short", BtlTechniqueActionShortPlain, 1, 4,
         Rows{{216, {1, 4}}, {130, {1, 4}}, {2}, {36}, {65}} + plainEnd},
        {"12, short", BtlTechniqueActionShortPlain, 2, 0,
         Rows{{216, {2, 0}}, {130, {2, 0}}, {2}, {36}, {65}} + plainEnd},
        {"13, full", BtlTechniqueActionFull_13, 3, 0,
         Rows{{196, {3, 0, 0}}, {30, {kAnime1, 0}}, Voice(0, "WAV\\waza_14.wav")} + Sound("WAV\\105.wav") +
             Rows{{216, {3, 0}}, {3, {16}}} + Sound("WAV\\108.wav") +
             Rows{{33}, {130, {3, 0}}, {66}, {25, {kSet1, 0}}, {9}, {15}}},
        {"13, short: the absorbing builder", BtlTechniqueActionShortAbsorb, 3, 0,
         Rows{{216, {3, 0}}} + Sound("WAV\\108.wav") + Rows{{130, {3, 0}}, {66}, {25, {kSet1, 0}}, {9}, {15}}},
        {"14, full", BtlTechniqueActionFull_14, 4, 2,
         Rows{{196, {4, 0, 0}}, Voice(0, "WAV\\waza_15.wav"), {216, {4, 2}}, {30, {kAnime1, 0}}} +
             Sound("WAV\\105.wav") + Rows{{33}, {130, {4, 2}}, {36}, {66}, {25, {kSet1, 0}}, {9}, {15}}},
        {"14, short", BtlTechniqueActionShort_14, 4, 2,
         Rows{{216, {4, 2}}, {130, {4, 2}}, {2}, {36}, {66}, {9}, {15}}},
        {"15, full, the party", BtlTechniqueActionFull_15, 5, 9,
         Rows{{196, {5, 0, 0}}, {30, {kAnime1, 0}}, Voice(0, "WAV\\waza_16.wav")} + Sound("WAV\\105.wav") +
             Rows{{216, {5, 9}}, {33}, {130, {5, 9}}, {70}, {25, {kSet1, 0}}, {9}, {15}}},
        {"15, short", BtlTechniqueActionShort_15, 5, 9,
         Rows{{216, {5, 9}}, {130, {5, 9}}, {2}, {70}, {25, {kSet1, 0}}, {9}, {15}}},
        {"16, full", BtlTechniqueActionFull_16, 6, 0,
         Rows{{196, {6, 0, 0}}, {30, {kAnime1, 0}}, Voice(0, "WAV\\waza_17.wav")} + Sound("WAV\\105.wav") +
             Rows{{216, {6, 0}}, {3, {29}}} + Sound("WAV\\065b.wav") + Rows{{3, {31}}} + Sound("WAV\\065.wav") +
             Rows{{3, {34}}} + Sound("WAV\\110.wav") + Rows{{33}, {130, {6, 0}}, {66}, {25, {kSet1, 0}}, {9}, {15}}},
        {"16, short", BtlTechniqueActionShort_16, 6, 0,
         Rows{{216, {6, 0}}} + Sound("WAV\\110.wav") + Rows{{130, {6, 0}}, {66}, {25, {kSet1, 0}}, {9}, {15}}},
    };
    // The short plain builder is shared by techniques 10, 11 and 12; only its index and code,
    // echoed in the 216 and 130 rows, tell them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds runs the lambda with a cursor into slot 0's buffer and checks the written rows
        // against c.rows in order.
        EXPECT_TRUE(Builds(0, [&](int32_t* k) { c.builder(0, c.index, c.code, k, 0); }, c.rows));
    }
}

// Technique 17 reads its charges from status 26 while it is built.
TEST_F(Character13Test, Technique17PlaysItsChargesSequenceVoiceAndSound) {
    // level and rounds go into the charge status; seq is the expected charge count, also the
    // second argument of the op-30 row; tint adds the 223 rows for tint 24.
    struct Case {
        int32_t level, rounds;
        int32_t seq;
        const char *voice, *sound;
        bool tint;
    } cases[] = {
        {0, 0, 0, "WAV\\waza_181.wav", "WAV\\105.wav", false},
        {1, 999, 1, "WAV\\waza_182.wav", "WAV\\104.wav", false},
        {2, 999, 2, "WAV\\waza_183.wav", "WAV\\520.wav", true},
        {2, 0, 0, "WAV\\waza_181.wav", "WAV\\105.wav", false},  // run out: count 0 again
    };
    // Rows shared by the end of both the full and the short build.
    const Rows end = {{66}, {25, {kSet1, 0}}, {9}, {15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", rounds " << c.rounds);
        // Rounds of 0 count as no charge: the last case sets level 2 with 0 rounds and expects the
        // same count 0, voice and sound as level 0.
        SetStatus(0, BtlStatus::Charge, c.level, c.rounds);
        // The charge count is checked on its own before either build, so a wrong row can be told
        // apart from a wrong count.
        EXPECT_EQ(BtlTec17Charges(0), c.seq);
        // Only the level-2 charge with rounds left tints: tint 24 is raised before the sound and
        // lowered after the 130 row.
        const Rows raise = c.tint ? Rows{{223, {24, 1}}} : Rows{};
        const Rows lower = c.tint ? Rows{{223, {24, -1}}} : Rows{};
        // The full form carries the 196 header, the op-30 sequence chosen by the charge count, and
        // the voice ahead of the sound.
        EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_17(0, 7, 0, k, 0); },
                           Rows{{196, {7, 0, 0}}, {30, {kAnime1, c.seq}}, Voice(0, c.voice)} + raise +
                               Sound(c.sound) + Rows{{216, {7, 0}}, {33}, {130, {7, 0}}} + lower + end));
        // The short form keeps the charge's sound but drops the header, the sequence, the voice
        // and the tint.
        EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_17(0, 7, 0, k, 0); },
                           Sound(c.sound) + Rows{{216, {7, 0}}, {130, {7, 0}}} + end));
    }
    // A fourth charge (never offered by the menu) writes no sound row.
    SetStatus(0, BtlStatus::Charge, 3, 999);
    // Level 3 is outside the three charges in the cases above; the short build then has no
    // opcode-171 row at all.
    EXPECT_EQ(Count(Built(BtlTechniqueActionShort_17, 0, 7, 0), 171), 0);
}

// Techniques 10 to 17 of character 1, both forms each, checked for how many op-36 rows they write.
TEST_F(Character13Test, OnlyTheStrikesAndTheCureWaitForTheirImpacts) {
    // Indexed by t, the same codes the row-by-row cases use (technique 10 code 1, 15 code 9, and
    // so on).
    const int32_t codes[] = {1, 1, 1, 0, 2, 9, 0, 0};
    for (int32_t t = 0; t < 8; ++t) {
        SCOPED_TRACE(testing::Message() << "technique " << 10 + t);
        // Looks up character 1's case for index t; the assertion ends the test before a null case
        // would be read.
        const BtlTechniqueCase* c = BtlFindTechniqueCase(1, t);
        ASSERT_NE(c, nullptr);
        // Indexes 0, 1, 2 and 4 (techniques 10, 11, 12 and 14) are the ones whose rows above
        // include {36}.
        const bool waits = t <= 2 || t == 4;
        // Full and short must agree: each writes exactly one op-36 row or none.
        for (Builder b : {c->Builders.Full, c->Builders.Short})
            EXPECT_EQ(Count(Built(b, 0, t, codes[t]), 36), waits ? 1 : 0);
    }
}

// ---- Character 3 ------------------------------------------------------------------------------

Rows InPlace(int32_t index, const char* voice, const Rows& extra, const Rows& releases) {
    // Expected full script of a character-3 spell in place: tint 4 raised around it, a 217 row
    // with the index and code, the voice on slot 2, extra rows after op 33, and releases after op
    // 36.
    return Rows{{196, {index, 0, 0}}, {223, {4, 1}}, {217, {index, 6}}, Voice(2, voice)} + Sound("WAV\\105.wav") +
           Rows{{30, {kAnime3, 0}}, {33}} + extra + Rows{{130, {index, 6}}, {36}} + releases +
           Rows{{223, {4, -1}}, {25, {kSet3, 0}}, {9}, {15}};
}

// Character 3's builders run in slot 2, so voices carry 5 and the set rows use sprites 13 and 15.
TEST_F(Character13Test, Character3sScriptsRowByRow) {
    // Two enemies listed, 0 and 4, yet the release rows below carry 0 and 1: they count list
    // positions, not enemy numbers.
    List(2, {0, 4});
    // One op-68 row for each of the two listed enemies.
    const Rows two = {{68, {0}}, {68, {1}}};
    // Rows only technique 33 inserts: sequence 1 of its animation, an op-3 row of 10 and its own
    // sound.
    const Rows stars = Rows{{30, {kAnime3, 1}}, {3, {10}}} + Sound("WAV\\139.wav");
    struct Case {
        const char* what;
        Builder builder;
        int32_t index, code;
        Rows rows;
    } cases[] = {
        {"30, full", BtlTechniqueActionFull_30, 0, 6, InPlace(0, "WAV\\waza_19.wav", {}, two)},
        {"33, full: its stars", BtlTechniqueActionFull_33, 3, 6, InPlace(3, "WAV\\waza_22.wav", stars, two)},
        {"35, full", BtlTechniqueActionFull_35, 5, 6, InPlace(5, "WAV\\waza_24.wav", {}, two)},
        {"30, short", BtlTechniqueActionShortAllInPlace, 0, 6,
         Rows{{217, {0, 6}}, {130, {0, 6}}, {2}, {36}} + two + Rows{{25, {kSet3, 0}}, {9}, {15}}},
        {"32, full: tint 8 lowered after the stance", BtlTechniqueActionFull_32, 2, 4,
         Rows{{196, {2, 0, 0}}, {223, {8, 1}}, Voice(2, "WAV\\waza_21.wav"), {216, {2, 4}}, {25, {kAnime3, 1}},
              {3, {15}}} +
             Sound("WAV\\166.wav") +
             Rows{{21, {0}}, {3, {12}}, {130, {2, 4}}, {18, {1}}, {36}, {65}, {25, {kSet3, 0}}, {223, {8, -1}},
                  {9}, {15}}},
        {"32, short", BtlTechniqueActionShort_32, 2, 4,
         Rows{{216, {2, 4}}, {130, {2, 4}}, {2}, {36}, {65}, {25, {kSet3, 0}}, {9}, {15}}},
        {"34, full: no wait", BtlTechniqueActionFull_34, 4, 2,
         Rows{{196, {4, 0, 0}}, {30, {kAnime3, 0}}, Voice(2, "WAV\\waza_231.wav")} + Sound("WAV\\105.wav") +
             Rows{{216, {4, 2}}, {33}, {130, {4, 2}}, {66}, {25, {kSet3, 0}}, {9}, {15}}},
        {"34, short: within one frame", BtlTechniqueActionShort_34, 4, 2,
         Rows{{216, {4, 2}}, {130, {4, 2}}, {66}, {25, {kSet3, 0}}, {9}, {15}}},
        {"36, full", BtlTechniqueActionFull_36, 6, 0,
         Rows{{196, {6, 0, 0}}, Voice(2, "WAV\\waza_25.wav"), {216, {6, 0}}, {30, {kAnime3, 0}}} +
             Sound("WAV\\105.wav") + Rows{{33}, {130, {6, 0}}, {36}, {66}, {25, {kSet3, 0}}, {9}, {15}}},
        {"36, short: the self builder", BtlTechniqueActionShortSelf, 6, 0,
         Rows{{216, {6, 0}}, {130, {6, 0}}, {2}, {36}, {66}, {25, {kSet3, 0}}, {9}, {15}}},
    };
    // Each case is built for slot 2 with the case's index and code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Same comparison as for character 1, but in slot 2's buffer.
        EXPECT_TRUE(Builds(2, [&](int32_t* k) { c.builder(2, c.index, c.code, k, 0); }, c.rows));
    }
}

// Checks the op-68 release rows against lists of one and of six enemies.
TEST_F(Character13Test, TheSpellsInPlaceReleaseEveryListedEnemy) {
    // A single enemy and all six enemies, so both ends of the list length are covered.
    for (const std::vector<int32_t>& list : {std::vector<int32_t>{3}, std::vector<int32_t>{0, 1, 2, 3, 4, 5}}) {
        SCOPED_TRACE(testing::Message() << list.size() << " enemies");
        // The target list lives in slot 2's script variables, so it is written directly here
        // instead of through List.
        int32_t* v = Rec(BtlPartyObject(2)).ScriptVars;
        // Every entry up to TargetListEnd inclusive is set to -1 first, so the enemy 1 that SetUp
        // listed cannot count as a seventh entry.
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[BtlVar::TargetList + i] = -1;
        for (size_t i = 0; i < list.size(); ++i) v[BtlVar::TargetList + i] = list[i];
        // The shared short in-place builder and technique 33's full builder must release the same
        // way.
        for (Builder b : {BtlTechniqueActionShortAllInPlace, BtlTechniqueActionFull_33}) {
            std::vector<int32_t> released;
            // Only op-68 rows are kept, with their first argument.
            for (const BtlCommand& c : Built(b, 2, 3, 6))
                if (c.Opcode == 68) released.push_back(c.Args[0]);
            ASSERT_EQ(released.size(), list.size());
            // One release per listed enemy, numbered 0, 1, 2 and so on by list position: the
            // single list {3} yields one row with 0.
            for (size_t i = 0; i < released.size(); ++i) EXPECT_EQ(released[i], static_cast<int32_t>(i));
        }
    }
}

// ---- The shout --------------------------------------------------------------------------------

TEST_F(Character13Test, Character3ShoutsOnlyWhileTheQuickStarLasts) {
    // The four rows a shout writes; the first plays the file on argument 0.
    const Rows shout = {{173, {0}, "WAV\\waza_232.wav"}, {175, {0}}, {179}, {181}};
    // slot and rounds set the quick-star status; noShout is written into the global that
    // suppresses shouts.
    struct Case {
        const char* what;
        int32_t slot, rounds, noShout;
        bool shouts;
    } cases[] = {
        {"character 3 under the star", 2, 5, 0, true},
        {"character 3 without it", 2, 0, 0, false},
        {"character 3, shouts suppressed", 2, 5, 1, false},
        {"character 1 under the star", 0, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rounds of 0 mean no star; the level argument is always 0 here.
        SetStatus(c.slot, kBtlQuickStarStatus, 0, c.rounds);
        // The global is set on every case, so the suppressed case cannot leak into the next one.
        BtlGlobals().NoPreShout = c.noShout;
        const BtlObjectRef obj = BtlPartyObject(c.slot);
        BtlClearBuffer(obj);
        // Starting at 7: a shout writes rows 7 to 10 and moves the cursor to 11; no shout leaves
        // it at 7.
        int32_t cursor = 7;
        BtlPreAttackShout(c.slot, &cursor);
        EXPECT_EQ(cursor, c.shouts ? 11 : 7);
        if (c.shouts) {
            EXPECT_TRUE(battlefix::RowsAre(obj, 7, shout));
        } else {
            // The buffer was just cleared, so opcode 0 at row 7 shows nothing was written there.
            EXPECT_EQ(Buffer(obj).Row(7).Opcode, 0);
        }
    }
}

// ---- Both settings ----------------------------------------------------------------------------

// Through the dispatcher: the short form of every case has the full form's
// outcome rows, and neither draws.
TEST_F(Character13Test, BothSettingsGiveTheSameOutcomeRowsWithoutDraws) {
    // Every technique index of both characters with the code each uses elsewhere; indexes 1 and 7
    // of character 3 do not appear.
    struct Case {
        int32_t slot, index, code;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 0}, {0, 4, 2}, {0, 5, 9}, {0, 6, 0}, {0, 7, 0},
                 {2, 0, 6}, {2, 2, 1}, {2, 3, 6}, {2, 4, 2}, {2, 5, 6}, {2, 6, 0}};
    // Three enemies for character 3, so its releases and outcomes cover more than one target.
    List(2, {0, 1, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", index " << c.index);
        std::vector<std::string> outcome[2];
        // outcome[skip] is indexed directly by the AnmSkip value 0 or 1.
        for (int32_t skip : {0, 1}) {
            SetAnmSkip(skip);
            BtlClearBuffer(BtlPartyObject(c.slot));
            int32_t cursor = 5;
            // CountDraws counts the random draws the dispatcher makes while building; both forms
            // must make none.
            EXPECT_EQ(CountDraws([&] { BtlTechniqueAction(c.slot, c.index, c.code, &cursor, 0); }), 0);
            // Only the outcome rows are kept, so the differing animation rows of the two forms do
            // not enter the comparison.
            outcome[skip] = Outcome(Script(BtlPartyObject(c.slot), 5));
            // A non-empty outcome keeps the equality below from passing on two empty lists.
            EXPECT_FALSE(outcome[skip].empty());
        }
        // The short form must yield exactly the full form's outcome rows, in the same order.
        EXPECT_EQ(outcome[0], outcome[1]);
    }
}

}  // namespace
