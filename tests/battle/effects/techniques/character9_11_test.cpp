// Characters 9 and 11's techniques: the two-stage slash decided while it is
// built, the holy light from the middle of the party side, the chosen one's
// power with its preloaded voice, the missile barrage and the huge missile,
// full and short, row by row; and both AnmSkip settings through the
// dispatcher.
#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character9_11.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/rules_damage.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::HoldBlock;
using techfix::Hop;
using techfix::Move;
using techfix::TechniqueTest;

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

// The member in party slot 0: battle figure slot 1, effect animation 3,
// voice channel 3.
constexpr int32_t kSet = 1, kAnime = 3;
// The spot technique 91's member walks to from its home and back from, before and after the light.
constexpr BtlPoint kHome{376, 364};       // formation position 0
constexpr BtlPoint kStrike1{328, 260};    // enemy 1 (288, 240) + (40, 20)
constexpr BtlPoint kCentre{416, 304};
constexpr BtlPoint kHome3{440, 396};      // formation position 3

// Sound rows play on opcode 171 with argument 0. Voice rows use opcode 172 on voice channel 3.
Rows Sound(const char* file) { return {{171, {0}, file}}; }
Row Voice(const char* file) { return {172, {3, 0}, file}; }
// The opening that the full forms of 90 and 111 share: effect animation kAnime at frame 0, sound
// 105, then row 33.
Rows Start() { return Rows{{30, {kAnime, 0}}} + Sound("WAV\\105.wav") + Rows{{33}}; }

class Character9_11Test : public TechniqueTest {
protected:
    // Every test starts with character 9 in party slot 0. The character 11 tests call Member(11,
    // 0) again to replace it.
    void SetUp() override {
        TechniqueTest::SetUp();
        Member(9, 0);
    }
    // Builds with the roll draws queued; every queued draw must be taken.
    static testing::AssertionResult Built(Builder b, int32_t index, int32_t code, int32_t flag,
                                          std::vector<int> draws, const Rows& rows) {
        // The draws are queued before the build, so the builder's rolls take them in order.
        // ExpectQueueUsed then fails when a queued roll was left untaken. The result is returned,
        // so the caller's EXPECT reports which row differed.
        QueueDraws(draws);
        const testing::AssertionResult r = Builds(0, [&](int32_t* c) { b(0, index, code, c, flag); }, rows);
        ExpectQueueUsed();
        return r;
    }
    // The expected number comes from the rules' own damage function at 300 per cent, with pierce
    // set for a critical. The scripts therefore follow any change to the damage rules.
    static int32_t Slash(int32_t pierce) { return BtlTechPhysDamage(9, 1, pierce, 300); }
};

// ---- Technique 90 -------------------------------------------------------------------------------

struct SlashCase {
    const char* what;
    // The draw queued for the strike roll: kMiss, kHit or kCritical.
    int roll;
    // Sets enemy 1's frozen condition before the build.
    bool frozen;
    // Passed as the builder's last argument. When nonzero, enemy 4 also goes in the list and the
    // redirected rows appear.
    int32_t flag;
    bool covered;  // under character 2's protection
};

// The expected script of technique 90 on enemy 1 (its number `d`).
Rows SlashScript(const SlashCase& c, bool full, int32_t d) {
    using techfix::kCritical;
    using techfix::kMiss;
    // The stage after the second wait. A miss gives the dodge rows 107 and 165. A critical on a
    // frozen enemy gives 136 and 158 {1, 8} in place of the damage row. Otherwise row 133 carries
    // the number d and a critical bit.
    Rows second;
    if (c.roll == kMiss) {
        second = {{107}, {165, {3}}};
    } else if (c.roll == kCritical && c.frozen) {
        second = {{136}, {158, {1, 8}}, {84}, {117, {3}}};
    } else {
        second = {{133, {d, 7, c.roll == kCritical ? 1 : 0}}, {84}, {117, {3}}};
    }
    // Row 65 always ends the blow. A covered member adds 67 {2}, naming character 2.
    Rows release = {{65}};
    if (c.covered) release.push_back({67, {2}});
    // The short form skips the walk, the voice and the first stage. It opens with 216, adds 68 {1}
    // only when redirected, and goes straight to the second stage.
    if (!full) {
        Rows r = {{216, {0, 1}}};
        if (c.flag) r.push_back({68, {1}});
        return r + second + release + HoldBlock(1, kSet, false) + techfix::End();
    }
    // The full form walks from home to the strike point in 8 frames and hops when redirected. It
    // plays the voice, waits 6, plays the first stage (dodge, or 86 {8}) and waits 9. The critical
    // close-up 190 comes only after that wait. It then waits 3, plays the second stage, and walks
    // back in 12 frames.
    Rows r = Rows{{196, {0, 0, 0}}} + Start() + Rows{{216, {0, 1}}, {25, {kSet, 1}}, {83, {1}}} +
             Move(kHome, kStrike1, 8);
    if (c.flag) r = r + Hop();
    r = r + Rows{Voice("WAV\\waza_60.wav"), {30, {kAnime, 1}}, {3, {6}}};
    r = r + (c.roll == kMiss ? Rows{{107}, {165, {3}}} : Rows{{86, {8}}, {117, {3}}}) + Rows{{3, {9}}};
    if (c.roll == kCritical) r.push_back({190});
    r = r + Rows{{3, {3}}} + second + Rows{{33}} + release + HoldBlock(1, kSet, true) + Rows{{18, {3}}, {83, {-1}}} +
        Move(kStrike1, kHome, 12) + techfix::End();
    return r;
}

TEST_F(Character9_11Test, TheSlashsStagesByRollInBothForms) {
    using techfix::kCritical;
    using techfix::kHit;
    using techfix::kMiss;
    const SlashCase cases[] = {
        {"a miss: the dodge twice, no number", kMiss, false, 0, false},
        {"a hit", kHit, false, 0, false},
        {"a critical: the close-up between the waits", kCritical, false, 0, false},
        {"a critical on a frozen enemy shatters it", kCritical, true, 0, false},
        // 9 halved toward zero: 4.
        {"redirected: the hop, the enemy behind released, the number halved", kHit, false, 1, false},
        {"under character 2's protection", kHit, false, 0, true},
    };
    // Each case sets the frozen condition, the protection and the list again, so nothing carries
    // over from the case before.
    for (const SlashCase& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        SetStatus(0, BtlStatus::Protected, 0, c.covered ? 1 : 0);
        List(0, c.flag ? std::initializer_list<int32_t>{1, 4} : std::initializer_list<int32_t>{1});
        // Example: the hit number here is 9. Under the redirect, 9 / 2 gives 4, and that is the
        // number expected in row 133.
        int32_t d = Slash(c.roll == kCritical ? 1 : 0);
        if (c.flag) {
            ASSERT_EQ(d, 9) << "an odd number, halved toward zero";
            d = 4;
        }
        // Both forms get the same single roll and the same second stage, so they must agree on the
        // outcome.
        EXPECT_TRUE(Built(BtlTechniqueActionFull_90, 0, 1, c.flag, {c.roll}, SlashScript(c, true, d)));
        EXPECT_TRUE(Built(BtlTechniqueActionShort_90, 0, 1, c.flag, {c.roll}, SlashScript(c, false, d)));
    }
}

// With attack 200 a blow's base is 40 % of 200 + (200 - 8) / 4 = 128, 130
// when it pierces (its spread draw, modulo 40, queued as 0): the slash
// strikes at 300 % of it, a few per cent apart showing in the number.
TEST_F(Character9_11Test, TheSlashStrikesAtThreeHundredPercent) {
    // Worked: 200 * 40 / 100 = 80, and (200 - 8) / 4 = 48, so the base is 128. A hit then strikes
    // for 128 * 300 / 100 = 384, and a critical for 130 * 3 = 390.
    SetAttack(9, 200);
    List(0, {1});
    for (const SlashCase& c : {SlashCase{"a hit", techfix::kHit, false, 0, false},
                               SlashCase{"a critical", techfix::kCritical, false, 0, false}}) {
        SCOPED_TRACE(c.what);
        const int32_t d = (c.roll == techfix::kCritical ? 130 : 128) * 300 / 100;
        // Two draws are queued: the roll, then the spread draw as 0.
        EXPECT_TRUE(Built(BtlTechniqueActionShort_90, 0, 1, 0, {c.roll, 0}, SlashScript(c, false, d)));
    }
}

// This case is critical, redirected and covered, so it carries the close-up, the hop, the released
// enemy and the protection row together.
TEST_F(Character9_11Test, TheLongestSlashTakes86Rows) {
    List(0, {1, 4});
    SetStatus(0, BtlStatus::Protected, 0, 1);
    QueueDraws({techfix::kCritical});
    BtlClearBuffer(BtlPartyObject(0));
    // The script starts at row 5. The cursor ends on the last row written, not one past it: 86
    // rows from row 5 leave it at 90.
    int32_t cursor = 5;
    BtlTechniqueActionFull_90(0, 0, 1, &cursor, 1);
    ExpectQueueUsed();
    EXPECT_EQ(Script(BtlPartyObject(0), 5).size(), 86u);
    EXPECT_EQ(cursor, 5 + 85);
}

// ---- Technique 91 -------------------------------------------------------------------------------

// From any home the light is cast from (416, 304) and the member returns in
// 6 frames; the tint request 6 it raised is lowered, 9 is left to the impact.
TEST_F(Character9_11Test, TheHolyLightIsCastFromTheMiddleOfThePartySide) {
    // The member starts from formation position 3, so the walk runs from (440, 396) to kCentre and
    // back.
    Member(9, 3);
    List(0, {0, 1, 3});
    // One release row for each of the three list entries. The arguments run 0 to 2 while the list
    // holds enemies 0, 1 and 3.
    const Rows released = {{68, {0}}, {68, {1}}, {68, {2}}};
    const Rows full = Rows{{196, {1, 0, 0}}, {18, {1}}} + Move(kHome3, kCentre, 6) +
                      Rows{{223, {6, 1}}, {216, {1, 6}}, {30, {kAnime, 0}}, {3, {10}}} + Sound("WAV\\071.wav") +
                      Rows{{3, {17}}} + Sound("WAV\\017.wav") + Rows{{3, {20}}} + Sound("WAV\\018.wav") +
                      Rows{{3, {15}}, Voice("WAV\\waza_61.wav"), {30, {kAnime, 1}}, {223, {6, -1}}, {223, {9, 1}}} +
                      Sound("WAV\\504.wav") + Rows{{3, {6}}, {130, {1, 6}}, {36}} + released +
                      Rows{{25, {kSet, 3}}} + Move(kCentre, kHome3, 6) + techfix::End();
    EXPECT_TRUE(Built(BtlTechniqueActionFull_91, 1, 6, 0, {}, full));
    // The short form has no walk, no waits and no tint rows. It only plays the impact sound, the
    // hit row 130, one frame and the releases.
    const Rows brief = Rows{{216, {1, 6}}} + Sound("WAV\\504.wav") + Rows{{130, {1, 6}}, {2}, {36}} + released +
                       techfix::End();
    EXPECT_TRUE(Built(BtlTechniqueActionShort_91, 1, 6, 0, {}, brief));
}

// ---- Technique 92 -------------------------------------------------------------------------------

TEST_F(Character9_11Test, ThePowerPlaysItsPreloadedVoiceOnlyWhenItLoads) {
    List(0, {0});
    // The rows after the animation are the same whether or not the voice file exists.
    const Rows tail = {{130, {2, 0}}, {36}, {66}, {25, {kSet, 0}}, {9}, {15}};
    EXPECT_TRUE(Built(BtlTechniqueActionFull_92, 2, 0, 0, {},
                      Rows{{196, {2, 0, 0}}, {216, {2, 0}}, {30, {kAnime, 0}}} + tail))
        << "no WAV\\waza_62.wav: no play, wait or free";
    // Once the file exists, rows 174, 178 and 180 appear on channel 3. Row 174 comes before 216,
    // and rows 178 and 180 come after the animation row.
    WriteWave("waza_62");
    EXPECT_TRUE(Built(BtlTechniqueActionFull_92, 2, 0, 0, {},
                      Rows{{196, {2, 0, 0}}, {174, {3, 0}}, {216, {2, 0}}, {30, {kAnime, 0}}, {178, {3}}, {180, {3}}} +
                          tail));
}

// ---- Technique 110 ------------------------------------------------------------------------------

TEST_F(Character9_11Test, TheBarrageSpawnsOneMissileInALoopOf32) {
    // Character 11 replaces character 9 in slot 0. Its animation and voice channel stay the same
    // as the constants above.
    Member(11, 0);
    List(0, {0, 1, 3});
    // Row 124 launches the missile from the member's home.
    const Row missile = {124, {kHome.X, kHome.Y, 0, kAnime, 0, 0, 25}};
    const Rows released = {{68, {0}}, {68, {1}}, {68, {2}}};
    // In the full form, row 4 {32} opens a loop that row 5 closes. The single missile row sits
    // inside it, followed by a wait of 4.
    const Rows full = Rows{{196, {0, 0, 0}}, Voice("WAV\\waza_63.wav")} + Sound("WAV\\105.wav") +
                      Rows{{30, {kAnime, 0}}, {217, {0, 6}}, {33}, {21, {1}}, {3, {12}}, {4, {32}}, missile, {3, {4}},
                           {5}, {25, {kSet, 0}}, {3, {60}}} +
                      released + Rows{{9}, {15}};
    EXPECT_TRUE(Built(BtlTechniqueActionFull_110, 0, 6, 0, {}, full));
    // The short form keeps the same loop and missile but waits with row 2 instead of 3 {4}. It
    // drops the voice, the sound and the closing 60-frame wait.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_110, 0, 6, 0, {},
                      Rows{{217, {0, 6}}, {4, {32}}, missile, {2}, {5}} + released + Rows{{9}, {15}}));
    // A list without an entry releases nobody.
    List(0, {});
    // With an empty list no 68 rows appear, and the script goes straight from the loop to 9 and
    // 15.
    EXPECT_TRUE(Built(BtlTechniqueActionShort_110, 0, 6, 0, {},
                      Rows{{217, {0, 6}}, {4, {32}}, missile, {2}, {5}, {9}, {15}}));
}

// ---- Technique 111 ------------------------------------------------------------------------------

TEST_F(Character9_11Test, TheHugeMissileRisesFor13And39Frames) {
    Member(11, 0);
    List(0, {2});
    // The unloaded pass must run first: the file written on the loaded pass is never removed.
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        if (loaded) WriteWave("waza_641");
        Rows r = {{196, {1, 0, 0}}, {216, {1, 2}}};
        if (loaded) r.push_back({174, {3, 0}});
        r = r + Start();
        if (loaded) r = r + Rows{{178, {3}}, {180, {3}}};
        // Row 250 starts the rise. Two loops of 13 and 39 frames each end with 251, one frame and
        // row 5. Sound 106 sits between them.
        r = r + Rows{Voice("WAV\\waza_642.wav"), {30, {kAnime, 1}}, {3, {9}}} + Sound("WAV\\073.wav") +
            Rows{{250}, {2}, {4, {13}}, {251}, {2}, {5}} + Sound("WAV\\106.wav") +
            Rows{{4, {39}}, {251}, {2}, {5}, {130, {1, 2}}, {33}, {25, {kSet, 0}}, {36}, {65}, {9}, {15}};
        EXPECT_TRUE(Built(BtlTechniqueActionFull_111, 1, 2, 0, {}, r));
    }
}

// ---- Both settings ------------------------------------------------------------------------------

// The dispatcher picks the full form while AnmSkip is nonzero; the short
// forms of 92 and 111 are the shared ones.
TEST_F(Character9_11Test, TheDispatcherPicksTheFormsByAnmSkip) {
    struct Case {
        int32_t character, index, code;
        Builder full, brief;
    } cases[] = {
        {9, 0, 1, BtlTechniqueActionFull_90, BtlTechniqueActionShort_90},
        {9, 1, 6, BtlTechniqueActionFull_91, BtlTechniqueActionShort_91},
        {9, 2, 0, BtlTechniqueActionFull_92, BtlTechniqueActionShortSelf},
        {11, 0, 6, BtlTechniqueActionFull_110, BtlTechniqueActionShort_110},
        {11, 1, 1, BtlTechniqueActionFull_111, BtlTechniqueActionShortPlain},
    };
    for (const Case& c : cases) {
        // The trace shows character * 10 + index, for example 92 for character 9's third
        // technique.
        SCOPED_TRACE(c.character * 10 + c.index);
        Member(c.character, 0);
        // The list gets enemy 0 for code 6 (techniques 91 and 110), and otherwise the code itself.
        List(0, {c.code == 6 ? 0 : c.code});
        // Nonzero AnmSkip must match the full builder, and zero the short one.
        for (int32_t skip : {1, 0}) {
            SetAnmSkip(skip);
            std::vector<BtlCommand> got, want;
            // Each run gets the same queued hit draw and a cleared buffer. The script is read from
            // row 5, so the dispatched run and the direct call start alike.
            for (bool dispatched : {true, false}) {
                QueueDraws({techfix::kHit});
                BtlClearBuffer(BtlPartyObject(0));
                int32_t cursor = 5;
                if (dispatched) {
                    BtlTechniqueAction(0, c.index, c.code, &cursor, 0);
                } else {
                    (skip ? c.full : c.brief)(0, c.index, c.code, &cursor, 0);
                }
                // Resets the queued draws after each run, so a draw one form left untaken is not
                // given to the next run.
                GameRandQueue(nullptr, 0);
                (dispatched ? got : want) = Script(BtlPartyObject(0), 5);
            }
            // Only opcodes and arguments are compared row by row. The streamed index names the
            // first differing row.
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].Opcode, want[i].Opcode) << i;
                EXPECT_TRUE(std::equal(std::begin(got[i].Args), std::end(got[i].Args), std::begin(want[i].Args))) << i;
            }
        }
    }
}

}  // namespace
