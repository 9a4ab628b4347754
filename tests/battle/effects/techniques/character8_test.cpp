// Character 8: the row groups of the later characters' scripts, its actor
// scripts 80-85 row by row in both forms (knives by level, slashes decided
// while building, the impacts' frames, the farewell with and without its
// sound), and its slash dance and farewell played by the interpreter.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character8.h"
#include "battle/effects/techniques/late_technique_rows.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "support/draws.h"

namespace {

using namespace techfix;  // the stage, its rolls and its row lists

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);
using Cmds = std::vector<BtlCommand>;

// Character 8 in party slot 0 (battle set 1, technique animation 3) at
// formation position 0 (376, 364); character 2 in slot 2 at position 4.
constexpr int32_t kSlot = 0, kSet = 1, kAnime = 3, kEnemy = 1;
constexpr BtlPoint kHome = {376, 364};
// Enemy 1 of layout 0 stands at (288, 240): its strike spot.
constexpr BtlPoint kStrike = {328, 260};
// The column spot of column 1: position 1 (456, 324) less (40, 20).
constexpr BtlPoint kColumn1 = {416, 304};

Rows Sound(const char* file) { return {{171, {0}, file}}; }
Rows Voice(const char* file) { return {{172, {3, 0}, file}}; }
Rows Start() { return Rows{{30, {kAnime, 0}}} + Sound("WAV\\105.wav") + Rows{{33}}; }

class Character8Test : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        Member(8);
        List(kSlot, {kEnemy});
    }
    // The rows a builder writes from row 5 with the draws queued (all taken).
    static Cmds Built(Builder b, int32_t index, int32_t code, int32_t flag, const std::vector<int>& draws = {}) {
        QueueDraws(std::span<const int>(draws));
        BtlClearBuffer(BtlPartyObject(kSlot));
        int32_t cursor = 5;
        b(kSlot, index, code, &cursor, flag);
        ExpectQueueUsed();
        Cmds rows = Script(BtlPartyObject(kSlot), 5);
        EXPECT_EQ(cursor, 5 + static_cast<int32_t>(rows.size()) - 1) << "the cursor on the op 15";
        return rows;
    }
    // Attack 200 against defence 8 with a spread draw of 0: a blow's base is
    // 80 + 48 = 128, a critical's 80 + 50 = 130 (no defence).
    static void Strong() { SetAttack(8, 200); }
};

// ---- The row groups ----------------------------------------------------------------------------

// The groups that every later character's script is made of, as the rows
// they stand for: the move truncating toward zero, the start, the voice,
// the reaction window whose first row the member's reaction position names,
// the column release and the way home.
TEST_F(Character8Test, TheRowGroupsGiveTheirRows) {
    SetPartyAt({8, -1, 2, -1}, {0, -1, 2, -1});
    const BtlTecActor a = BtlTecActorOf(kSlot, 0, 5, 0);
    BtlClearBuffer(BtlPartyObject(kSlot));
    Rec(BtlPartyObject(kSlot)).ScriptPc = 5;
    int32_t cursor = 5;
    BtlTecWriteScript(a, &cursor, [&](const BtlRowSink& s) {
        BtlTecMove(s, kHome, BtlTecColumnSpot(a), 7);
        BtlTecStartRows(s, a);
        BtlTecVoice(s, a, "WAV\\waza_53.wav");
        BtlTecReleaseEnemyColumn(s, a);
        BtlTecHoldBlock(s, a, 5, true);
        BtlTecReturnHome(s, a, BtlTecColumnSpot(a), 7);
    });
    // Column 2: position 2 (536, 284) less (40, 20) = (496, 264); 120 and
    // -100 pixels in 7 frames are 1123474.28... and -936228.57... in 16.16.
    const Rows window = [] {
        Rows r = {{82, {5}}, {25, {kSet, 0}}, {2}};
        for (int i = 0; i < 27; ++i) r.push_back({1});
        return r + Rows{{81, {-28}}, {82, {-1}}};
    }();
    const Rows expected = Rows{{4, {7}}, {38, {1123474, -936228}}, {2}, {5}, {47, {496 * kFx, 264 * kFx}}} + Start() +
                          Voice("WAV\\waza_53.wav") + Rows{{65}, {67, {2}}} + window +
                          Rows{{25, {kSet, 3}}, {4, {7}}, {38, {-1123474, 936228}}, {2}, {5},
                               {47, {376 * kFx, 364 * kFx}}, {18, {0}}, {9}, {15}};
    EXPECT_TRUE(ScriptAt(BtlPartyObject(kSlot), 5, cursor, expected));
    // The window's first row: the row after the op 2, 5 + 5 + 3 + 1 + 2 + 3 = row 19.
    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).ScriptVars[BtlVar::ReactPos], 19);
    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).ScriptVars[BtlVar::ReactBase], 19);
}

// ---- Technique 80 -----------------------------------------------------------------------------

// A knife critical of kind 17 leaves the chain's flag set.
void ChainCritical() {
    QueueDraws({kCritical});
    BtlGenericKind17Short(0, 0, 0, 0, 1, 0, kEnemy, 17, 0);
    for (int32_t s = 0; s < 8; ++s) BtlClearBuffer(BtlEffectObject(s));
}

// The knives of a level as data: volley 1 always, 2 from level 1, 3 from
// level 2, each knife after a wait (the first too in the short form); the
// last one's reaction is the full one below level 3; level 3 adds the
// finale pair after its own wait.
Rows Knives(int32_t level, bool full) {
    std::vector<std::array<int32_t, 3>> knives = {{-26, -12, 16}, {26, -27, 16}, {-31, -24, 16}, {26, -27, 16},
                                                  {-23, -28, 20}, {-37, -11, 8},  {-18, -25, 16}, {26, -27, 16}};
    if (level >= 1) knives.insert(knives.end(), {{-24, -36, 24}, {-26, -12, 16}});
    if (level >= 2) knives.insert(knives.end(), {{-23, -28, 20}, {-18, -25, 16}});
    Rows r;
    for (size_t i = 0; i < knives.size(); ++i) {
        if (i > 0 || !full) r.push_back({3, {full ? 3 : 1}});
        const int32_t last = i + 1 == knives.size() && level < 3 ? 1 : 0;
        r.push_back({124, {knives[i][0], knives[i][1], knives[i][2], last, 2, kEnemy, 17}});
    }
    if (level == 3)
        r = r + Rows{{3, {full ? 21 : 1}}, {124, {-12, -48, 40, 1, 2, kEnemy, 18}}, {124, {12, -64, 40, 0, 2, kEnemy, 18}}};
    return r;
}

TEST_F(Character8Test, TheKnifeVolleysByLevelInBothForms) {
    const int knives[] = {8, 10, 12, 12};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Level(8, 0, level);
        const Rows full = Rows{{196, {0, 0, 0}}, {18, {1}}} + techfix::Move(kHome, kColumn1, 6) + Start() +
                          Rows{{216, {0, kEnemy}}} + Voice("WAV\\waza_53.wav") +
                          Rows{{30, {kAnime, level + 1}}, {3, {5}}} + Knives(level, true) +
                          Rows{{3, {20}}, {33}, {65}, {67, {2}}, {25, {kSet, 3}}} +
                          techfix::Move(kColumn1, kHome, 6) + techfix::End();
        const Rows shortForm =
            Rows{{216, {0, kEnemy}}} + Knives(level, false) + Rows{{2}, {65}, {67, {2}}} + techfix::End();
        for (bool isFull : {true, false}) {
            ChainCritical();
            ASSERT_EQ(BtlChainCritFlag(), 1);
            const Cmds rows = Built(isFull ? BtlTechniqueActionFull_80 : BtlTechniqueActionShort_80, 0, kEnemy, 0);
            EXPECT_EQ(BtlChainCritFlag(), 0) << "cleared by the build";
            EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kSlot), 5, isFull ? full : shortForm));
            const int thrown = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const BtlCommand& c) {
                return c.Opcode == 124 && c.Args[6] == 17;
            }));
            EXPECT_EQ(thrown, knives[level]);
        }
    }
}

// Column 2 with nobody at position 5: one release row, for the member at
// position 2; the knife and the poisoned knife alike, in both forms.
TEST_F(Character8Test, AColumnWithAnEmptyBackPositionReleasesOneMember) {
    SetPartyAt({8, -1, 2, -1}, {0, -1, 2, -1});
    for (Builder b : {BtlTechniqueActionFull_80, BtlTechniqueActionShort_80, BtlTechniqueActionFull_83,
                      BtlTechniqueActionShort_83}) {
        const Cmds rows = Built(b, b == BtlTechniqueActionFull_80 || b == BtlTechniqueActionShort_80 ? 0 : 3, 2, 0);
        EXPECT_EQ(Count(rows, 67), 1);
        const auto release = std::find_if(rows.begin(), rows.end(), [](const BtlCommand& c) { return c.Opcode == 67; });
        ASSERT_NE(release, rows.end());
        EXPECT_EQ(release->Args[0], 2);
    }
}

// ---- Technique 81 -----------------------------------------------------------------------------

struct SlashStep {
    std::array<int32_t, 3> at;
    int32_t hold;
    bool followUp;
    std::array<int32_t, 3> followAt;
    int32_t wait;
};
const SlashStep kSteps[] = {
    {{-41, -23, 12}, 2, false, {}, 3},  {{-54, -41, 24}, 2, true, {-22, -57, 24}, 3},
    {{-24, -32, 12}, 2, false, {}, 3},  {{-41, -23, 12}, 5, false, {}, 6},
    {{-24, -32, 12}, 3, false, {}, 4},  {{-54, -41, 24}, 4, true, {-22, -57, 24}, 5},
    {{-24, -32, 12}, 3, false, {}, 4},  {{-41, -23, 12}, 2, false, {}, 3},
    {{-24, -32, 12}, 10, false, {}, 11}, {{-54, -45, 28}, 4, true, {-22, -61, 28}, 18},
};

Row Spark(std::array<int32_t, 3> at, int32_t kind) { return {124, {at[0], at[1], at[2], kind, 0, kEnemy, 19}}; }

// One slash with roll r and amount d.
Rows Slash(int r, int32_t d, const SlashStep& s) {
    Rows rows;
    if (r == 0) rows = {{245, {kEnemy, 4}}, {107}, {165, {3}}, {244, {4}}};
    return rows + Rows{{133, {d, 7, r == 2 ? 1 : 0}}, {86, {s.hold}}, Spark(s.at, r == 2 ? 3 : 2)};
}
Rows FollowUp(int r, const SlashStep& s) {
    if (r == 0) return {{245, {kEnemy, 2}}, {244, {2}}, Spark(s.followAt, 2)};
    return {Spark(s.followAt, r == 2 ? 3 : 2)};
}
// The ten slashes with one roll, then the final blow with the same roll.
Rows Dance(int r, int32_t d, bool full) {
    Rows rows;
    for (const SlashStep& s : kSteps) {
        rows = rows + Slash(r, d, s);
        if (s.followUp) rows = rows + FollowUp(r, s);
        rows.push_back({3, {full ? s.wait : 1}});
    }
    if (r == 0) rows = rows + Rows{{245, {kEnemy, 4}}, {108}, {165, {3}}, {244, {4}}};
    return rows + Rows{{133, {d, 7, r == 2 ? 1 : 0}}, {85}, Spark({-24, -32, 12}, 2)};
}

// Every roll in both forms, row by row (every blow 1 at attack 9, level 0).
TEST_F(Character8Test, TheSlashDanceRowByRow) {
    const int draws[] = {kMiss, kHit, kCritical};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const std::vector<int> rolls(11, draws[r]);
        Built(BtlTechniqueActionFull_81, 1, kEnemy, 0, rolls);
        const Rows full = Rows{{196, {1, 0, 0}}} + Start() + Rows{{216, {1, kEnemy}}} + Voice("WAV\\waza_54.wav") +
                          Rows{{25, {kSet, 1}}, {83, {kEnemy}}} + techfix::Move(kHome, kStrike, 8) +
                          Rows{{30, {kAnime, 1}}, {3, {6}}} + Dance(r, 1, true) + Rows{{33}, {65}} +
                          techfix::HoldBlock(kEnemy, kSet, true) + Rows{{18, {3}}, {83, {-1}}} +
                          techfix::Move(kStrike, kHome, 12) + techfix::End();
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kSlot), 5, full));
        EXPECT_EQ(BtlSlashCritFlag, r == 2 ? 1 : 0);
        Built(BtlTechniqueActionShort_81, 1, kEnemy, 0, rolls);
        const Rows shortForm = Rows{{216, {1, kEnemy}}, {3, {1}}} + Dance(r, 1, false) + Rows{{65}} +
                               techfix::HoldBlock(kEnemy, kSet, false) + techfix::End();
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kSlot), 5, shortForm));
    }
}

// Power 10, 20, 30, 40 % by level, the critical's (no defence) only for the
// critical slash: the first slash critical, the rest hits.
TEST_F(Character8Test, TheSlashesPowerByLevelAndTheCriticalsAmount) {
    Strong();
    std::vector<int> draws = {kCritical, 0};
    for (int i = 0; i < 10; ++i) draws.insert(draws.end(), {kHit, 0});
    for (auto [level, hit, critical] :
         {std::array{0, 12, 13}, std::array{1, 25, 26}, std::array{2, 38, 39}, std::array{3, 51, 52}}) {
        SCOPED_TRACE(level);
        Level(8, 1, level);
        const Cmds rows = Built(BtlTechniqueActionShort_81, 1, kEnemy, 0, draws);
        std::vector<int32_t> expected(11, hit);
        expected[0] = critical;
        EXPECT_EQ(Amounts(rows, 133), expected);
        int criticals = 0;
        for (const BtlCommand& c : rows) criticals += c.Opcode == 133 && c.Args[2] == 1;
        EXPECT_EQ(criticals, 1);
    }
}

// With the back-row flag: the full form hops (eight steps summing to zero)
// and releases the enemy behind, the short form releases it right after
// its op 216; every blow is halved, at least 1.
TEST_F(Character8Test, TheBackRowFlagHopsAndHalvesEveryBlow) {
    int32_t sum[2] = {};
    for (const BtlStep& s : BtlJumpArcTable) {
        sum[0] += s.X;
        sum[1] += s.Y;
    }
    EXPECT_EQ(sum[0], 0);
    EXPECT_EQ(sum[1], 0);
    List(kSlot, {kEnemy, 4});
    Built(BtlTechniqueActionFull_81, 1, kEnemy, 1, std::vector<int>(11, kHit));
    const int hop = 5 + 1 + 3 + 1 + 1 + 2 + 5;  // op 196, the start, 216, the voice, 25 and 83, the run
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kSlot), hop, techfix::Hop()));

    Strong();
    Level(8, 1, 3);
    std::vector<int> draws;
    for (int i = 0; i < 11; ++i) draws.insert(draws.end(), {i == 4 ? kCritical : kHit, 0});
    std::vector<int32_t> halved;
    for (int32_t a : Amounts(Built(BtlTechniqueActionShort_81, 1, kEnemy, 0, draws), 133))
        halved.push_back(std::max(a / 2, 1));
    const Cmds flagged = Built(BtlTechniqueActionShort_81, 1, kEnemy, 1, draws);
    EXPECT_EQ(flagged[0].Opcode, 216);
    EXPECT_EQ(flagged[1].Opcode, 68);
    EXPECT_EQ(flagged[1].Args[0], 1);
    EXPECT_EQ(Amounts(flagged, 133), halved);
    // At attack 9 each blow is 1 and stays 1.
    SetAttack(8, techfix::kAttack);
    EXPECT_EQ(Amounts(Built(BtlTechniqueActionShort_81, 1, kEnemy, 1, std::vector<int>(11, kHit)), 133),
              std::vector<int32_t>(11, 1));
}

// A frozen enemy after a critical slash: the final blow shatters it (op
// 136, op 158 (t, 8)) with the spark of kind 2 and no damage worked out (no
// spread draw); without a critical slash it is an ordinary blow.
TEST_F(Character8Test, TheFinalBlowShattersAFrozenEnemyAfterACriticalSlash) {
    Strong();
    Enemy(kEnemy).Conditions[COND_FROZEN] = 1;
    for (bool full : {true, false}) {
        std::vector<int> draws = {kCritical, 0};
        for (int i = 0; i < 9; ++i) draws.insert(draws.end(), {kHit, 0});
        draws.push_back(kMiss);  // the final roll, made a critical
        const Cmds rows = Built(full ? BtlTechniqueActionFull_81 : BtlTechniqueActionShort_81, 1, kEnemy, 0, draws);
        EXPECT_EQ(Count(rows, 133), 10);
        const auto at = std::find_if(rows.begin(), rows.end(), [](const BtlCommand& c) { return c.Opcode == 136; });
        ASSERT_NE(at, rows.end());
        const int32_t from = 5 + static_cast<int32_t>(at - rows.begin());
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kSlot), from,
                                       {{136}, {158, {kEnemy, 8}}, {85}, Spark({-24, -32, 12}, 2)}));
    }
    // No critical slash: the final hit shows its number.
    std::vector<int> draws;
    for (int i = 0; i < 11; ++i) draws.insert(draws.end(), {kHit, 0});
    const Cmds rows = Built(BtlTechniqueActionShort_81, 1, kEnemy, 0, draws);
    EXPECT_EQ(Count(rows, 136), 0);
    EXPECT_EQ(Count(rows, 133), 11);
}

// The longest script: the full form with the flag, every blow missing and
// character 2's release.
TEST_F(Character8Test, TheLongestSlashDanceTakes174Rows) {
    List(kSlot, {kEnemy, 4});
    SetStatus(kSlot, 18, 1, 2);
    const Cmds rows = Built(BtlTechniqueActionFull_81, 1, kEnemy, 1, std::vector<int>(11, kMiss));
    EXPECT_EQ(rows.size(), 174u);
    EXPECT_EQ(Count(rows, 67), 1);
}

// ---- Techniques 82-85 -------------------------------------------------------------------------

TEST_F(Character8Test, TheWavePoisonAndMistRowByRow) {
    constexpr int32_t kAll = 6, kParty = 9;
    List(kSlot, {0, 1, 3});
    const Rows releases = {{68, {0}}, {68, {1}}, {68, {2}}};
    struct Case {
        const char* what;
        Builder build;
        int32_t index, code;
        Rows rows;
    } cases[] = {
        {"82 full", BtlTechniqueActionFull_82, 2, kAll,
         Rows{{196, {2, 0, 0}}, {223, {2, 1}}} + Start() + Rows{{217, {2, kAll}}} + Voice("WAV\\waza_55.wav") +
             Rows{{30, {kAnime, 1}}, {3, {22}}, {130, {2, kAll}}, {33}, {25, {kSet, 0}}, {36}} + releases +
             Rows{{223, {2, -1}}} + techfix::End()},
        {"82 short", BtlTechniqueActionShortAll, 2, kAll,
         Rows{{217, {2, kAll}}, {130, {2, kAll}}, {2}, {36}} + releases + techfix::End()},
        {"83 full", BtlTechniqueActionFull_83, 3, kEnemy,
         Rows{{196, {3, 0, 0}}, {18, {1}}} + techfix::Move(kHome, kColumn1, 6) + Start() + Rows{{216, {3, kEnemy}}} +
             Voice("WAV\\waza_56.wav") +
             Rows{{30, {kAnime, 1}}, {3, {10}}, {130, {3, kEnemy}}, {33}, {36}, {65}, {67, {2}}, {25, {kSet, 3}}} +
             techfix::Move(kColumn1, kHome, 6) + techfix::End()},
        {"83 short", BtlTechniqueActionShort_83, 3, kEnemy,
         Rows{{216, {3, kEnemy}}, {130, {3, kEnemy}}, {2}, {36}, {65}, {67, {2}}} + techfix::End()},
        {"84 full", BtlTechniqueActionFull_84, 4, kParty,
         Rows{{196, {4, 0, 0}}, {30, {kAnime, 0}}} + Sound("WAV\\105.wav") + Rows{{216, {4, kParty}}, {33}} +
             Voice("WAV\\waza_57.wav") + Rows{{30, {kAnime, 1}}, {3, {8}}} + Sound("WAV\\507.wav") +
             Rows{{130, {4, kParty}}, {33}, {36}, {70}, {25, {kSet, 0}}, {9}, {15}}},
        {"84 short", BtlTechniqueActionShort_84, 4, kParty,
         Rows{{216, {4, kParty}}} + Sound("WAV\\507.wav") +
             Rows{{130, {4, kParty}}, {2}, {36}, {70}, {25, {kSet, 0}}, {9}, {15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Builds(kSlot, [&](int32_t* k) { c.build(kSlot, c.index, c.code, k, 0); }, c.rows));
    }
}

// The farewell walks to (416, 304) from any position; without its sound the
// rows that play, wait for and free the channel are missing.
TEST_F(Character8Test, TheFarewellWithAndWithoutItsSound) {
    constexpr int32_t kParty = 9;
    const Rows walk = {{249}, {2}, {25, {kSet, 3}}, {4, {64}}, {38, {2 * kFx, 1 * kFx}}, {2}, {5}};
    WriteWave("waza_58");
    for (auto [position, home] : {std::pair{0, kHome}, std::pair{5, BtlPoint{600, 316}}}) {
        SCOPED_TRACE(position);
        SetPartyAt({8, -1, 2, -1}, {position, -1, 4, -1});
        const Rows rows = Rows{{196, {5, 0, 0}}, {18, {1}}} + techfix::Move(home, {416, 304}, 6) +
                          Rows{{216, {5, kParty}}, {174, {3, 0}}, {25, {kAnime, 0}}, {178, {3}}, {180, {3}}} + walk +
                          techfix::End();
        EXPECT_TRUE(Builds(kSlot, [](int32_t* k) { BtlTechniqueActionOnly_85(kSlot, 5, kParty, k, 0); }, rows));
    }
    SetPartyAt({8, -1, 2, -1}, {0, -1, 4, -1});
    // A file that cannot be loaded.
    std::remove("WAV/waza_58.wav");
    const Rows silent = Rows{{196, {5, 0, 0}}, {18, {1}}} + techfix::Move(kHome, {416, 304}, 6) +
                        Rows{{216, {5, kParty}}, {25, {kAnime, 0}}} + walk + techfix::End();
    EXPECT_TRUE(Builds(kSlot, [](int32_t* k) { BtlTechniqueActionOnly_85(kSlot, 5, kParty, k, 0); }, silent));
}

// Both settings reach character 8's builders through the dispatcher.
TEST_F(Character8Test, TheDispatcherPicksTheFormByAnmSkip) {
    for (int32_t skip : {1, 0}) {
        SetAnmSkip(skip);
        BtlClearBuffer(BtlPartyObject(kSlot));
        int32_t cursor = 5;
        BtlTechniqueAction(kSlot, 3, kEnemy, &cursor, 0);
        EXPECT_EQ(Buffer(BtlPartyObject(kSlot)).Row(5).Opcode, skip ? 196 : 216);
    }
}

// ---- Played ------------------------------------------------------------------------------------

std::vector<int32_t> g_markers;

class Played8Test : public Character8Test {
protected:
    void SetUp() override {
        Character8Test::SetUp();
        LoadAnim();
        PlaceBattlersAtStands();
        g_markers.clear();
        BtlBuilderTable().Marker = [](int32_t, int32_t, int32_t kind) { g_markers.push_back(kind); };
        BtlResetRound();
    }
    // The slash dance built by the dispatcher in the setting's form from row 0.
    static Cmds Dance(const std::vector<int>& draws) {
        QueueDraws(std::span<const int>(draws));
        BtlClearBuffer(BtlPartyObject(kSlot));
        int32_t cursor = 0;
        BtlTechniqueAction(kSlot, 1, kEnemy, &cursor, 0);
        ExpectQueueUsed();
        Rec(BtlPartyObject(kSlot)).ActKind = BtlAct::Technique;
        return Script(BtlPartyObject(kSlot), 0);
    }
};

// The enemy loses exactly the written amounts; the member waits at the
// enemy while it is engaged, then walks home and ends its action.
TEST_F(Played8Test, TheSlashDanceTakesTheWrittenAmountsAndWaitsWhileEngaged) {
    Strong();
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.insert(draws.end(), {i % 3 == 0 ? kCritical : kHit, 0});
    draws.insert(draws.end(), {kHit, 0});
    const Cmds rows = Dance(draws);
    int32_t total = 0;
    for (int32_t a : Amounts(rows, 133)) total += a;
    const int32_t before = Enemy(kEnemy).Hp;
    ASSERT_GT(before, total);
    const BtlObjectRef member = BtlPartyObject(kSlot);
    Rec(member).ScriptVars[BtlVar::EngagedBy] = kEnemy;
    EXPECT_EQ(RunUntilFree(member, 400), 400) << "it waits while engaged";
    EXPECT_EQ(Enemy(kEnemy).Hp, before - total);
    EXPECT_EQ(Rec(member).PosX, kStrike.X * kFx);
    EXPECT_EQ(Rec(member).PosY, kStrike.Y * kFx);
    Rec(member).ScriptVars[BtlVar::EngagedBy] = -1;
    const int frames = RunUntilFree(member, 100);
    EXPECT_GE(frames, 12);
    EXPECT_LT(frames, 100);
    EXPECT_EQ(Rec(member).PosX, kHome.X * kFx);
    EXPECT_EQ(Rec(member).PosY, kHome.Y * kFx);
    EXPECT_EQ(Rec(member).ActKind, BtlAct::Finished);
}

// Every slash missing: on an enemy already at HP 0 each blow lands (no miss
// marker), on a standing one each shows the miss marker and takes nothing.
TEST_F(Played8Test, MissedSlashesOnAFallenEnemyPlayAsHits) {
    SetAnmSkip(0);
    Enemy(kEnemy).Hp = 0;
    Dance(std::vector<int>(11, kMiss));
    EXPECT_LT(RunUntilFree(BtlPartyObject(kSlot), 200), 200);
    EXPECT_TRUE(g_markers.empty());
    EXPECT_EQ(Enemy(kEnemy).Hp, 0);

    Enemy(kEnemy).Hp = 100;
    BtlResetRound();
    Dance(std::vector<int>(11, kMiss));
    EXPECT_LT(RunUntilFree(BtlPartyObject(kSlot), 200), 200);
    EXPECT_EQ(g_markers, std::vector<int32_t>(11, 3));
    EXPECT_EQ(Enemy(kEnemy).Hp, 100);
}

// The farewell sets the forced end; character 2 gets the walk-off.
TEST_F(Played8Test, TheFarewellEndsTheBattleAndTheOthersWalkOff) {
    BtlGlobals().ForcedEnd = 0;
    BtlClearBuffer(BtlPartyObject(2));
    int32_t cursor = 0;
    BtlTechniqueAction(kSlot, 5, 9, &cursor, 0);
    Rec(BtlPartyObject(kSlot)).ActKind = BtlAct::Technique;
    EXPECT_LT(RunUntilFree(BtlPartyObject(kSlot), 300), 300);
    EXPECT_EQ(BtlGlobals().ForcedEnd, 1);
    EXPECT_FALSE(Free(BtlPartyObject(2))) << "character 2 walks off";
    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).PosX, (416 + 128) * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).PosY, (304 + 64) * kFx);
}

}  // namespace
