// The party's normal attack: the lists of both cases in their full and short
// forms, row by row, with the hit rolls forced by seed; the reaction hole and
// a list that has to start over at row 0.
#include <string>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/actions/party_attack.h"
#include "battle/actions/battle_actions.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kMonster = 0;
constexpr int32_t kHitValue = 40;  // the enemy's hit value and the members' skill: hit 99 %, critical 1 %
// Draws of the hit roll (modulo 100): 0 critical, 1-98 hit, 99 miss.
constexpr int kCritical = 0, kHit = 50, kMiss = 99;

// The reaction hole of 27 rows.
Rows Hole() {
    Rows r = {{2}};
    for (int i = 0; i < 27; ++i) r.push_back({1});
    r.push_back({81, {-28}});
    return r;
}

// The standard move of 12 frames from a to b (whole pixels).
Rows Move(BtlPoint a, BtlPoint b) { return battlefix::MoveRows(38, 47, a, b, 12); }

class AttackTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage(0);
    }
    // Character c in party slot 0 at position 0, character 2 in slot 2 at
    // position 4; monster 0 in enemy slots 0, 1 and 3, with defence 8, so a
    // blow of attack 9 does 3 (5 pierced); no spread below attack 10, so the
    // damage takes no draw.
    static void Stage(int32_t c) {
        AnmSkip = 1;
        SetMonster(kMonster, MonsterRow()
                                 .Stats(10, 8, kHitValue)
                                 .Col(BtlMon::MaxHp, 500)
                                 .Col(BtlMon::StandSeq, 7)
                                 .Col(BtlMon::HurtSeq, 23)
                                 .Col(BtlMon::DefeatSeq, 23));
        SetEnemies({kMonster, kMonster, -1, kMonster, -1, -1});
        Member(0, c, 0);
    }
    // Party slot `slot` holds character c at formation position `position`
    // (slot 2 keeps character 2), with skill kHitValue and attack 9.
    static void Member(int32_t slot, int32_t c, int32_t position) {
        int32_t party[4] = {kEmptyPartySlot, kEmptyPartySlot, 2, kEmptyPartySlot};
        party[slot] = c;
        SetParty(party[0], party[1], party[2], party[3]);
        SetPosition(slot, position);
        SetPosition(2, 4);
        for (int32_t ch : {c, 2}) {
            SetSkill(ch, kHitValue);
            SetAttack(ch, 9);
        }
    }
    // Builds with `build` at the cursor `from` of a cleared list, the draw
    // forced; the rows from `from` and the cursor after them.
    template <class Build>
    static testing::AssertionResult Builds(int32_t slot, int draw, Build build, const Rows& rows, int32_t from = 5) {
        const BtlObjectRef obj = BtlPartyObject(slot);
        BtlClearBuffer(obj);
        Rec(obj).ScriptPc = from;
        SeedForRolls({{100, draw}});
        int32_t cursor = from;
        build(&cursor);
        return battlefix::RowsEndAt(obj, from, cursor, rows);
    }
};

// The full list with approach of character 0 on enemy 1, every row.
TEST_F(AttackTest, TheFullApproachRunsStrikesWaitsInItsHoleAndRunsBack) {
    const int32_t d = 3;
    const Rows rows = Rows{{18, {1}}, {83, {1}}} +
                      // (376, 364) to enemy 1's (288, 240) + (40, 20) = (328, 260) in 12 frames.
                      Rows{{4, {12}}, {38, {-262144, -567978}}, {2}, {5}, {47, {328 * kFx, 260 * kFx}}} +
                      Rows{{21, {2}},
                           {3, {3}},
                           {172, {3, 0}, "WAV\\kake_01.wav"},
                           {133, {d, 7, 0}},
                           {84},
                           {117, {2}},
                           {33},
                           {65},
                           {82, {1}},
                           {18, {0}}} +
                      Hole() + Rows{{82, {-1}}, {18, {3}}, {83, {-1}}} +
                      Rows{{4, {12}}, {38, {262144, 567978}}, {2}, {5}, {47, {376 * kFx, 364 * kFx}}} +
                      Rows{{18, {0}}, {9}, {15}};
    EXPECT_TRUE(Builds(0, kHit, [](int32_t* c) { BtlAttackScript(0, 1, c, 0); }, rows));
    // The hole is known from the moment the list is built: the row after its yield.
    const int32_t hole = 5 + 2 + 5 + 10 + 1;
    EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptVars[BtlVar::ReactPos], hole);
    EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptVars[BtlVar::ReactBase], hole);
    EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
}

// One case per roll and character: the outcome rows (from the wind-up to the
// spark) of the full form; the short form carries the same rows without the
// zoom, the wind-up, the voice and the first blow.
TEST_F(AttackTest, OutcomesByRollCharacterAndStatus) {
    struct Case {
        const char* what;
        int32_t character, draw;
        int32_t status;  // a party status on the attacker, -1 none
        int32_t frozen;
        const char* voice;  // null: no voice row
        Rows firstBlow;     // the double strike's rows (full form only)
        Rows outcome;
    } cases[] = {
        {"hit", 0, kHit, -1, 0, "WAV\\kake_01.wav", {}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"critical", 0, kCritical, -1, 0, "WAV\\kake_70.wav", {}, {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"miss", 0, kMiss, -1, 0, "WAV\\kake_01.wav", {}, {{107}, {165, {3}}}},
        {"double strike", 5, kHit, -1, 0, "WAV\\kake_35.wav", {{86, {4}}, {117, {2}}, {3, {5}}},
         {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"double critical", 5, kCritical, -1, 0, "WAV\\kake_36.wav", {{86, {4}}, {117, {3}}, {3, {5}}},
         {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        {"double strike missed", 5, kMiss, -1, 0, "WAV\\kake_35.wav", {}, {{107}, {165, {3}}}},
        {"silent hit", 10, kHit, -1, 0, nullptr, {}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"silent miss", 10, kMiss, -1, 0, nullptr, {}, {{107}, {165, {3}}}},
        {"unerring hit", 0, kHit, BtlStatus::Unerring, 0, "WAV\\waza_35.wav", {}, {{133, {3, 7, 0}}, {84}, {117, {2}}}},
        {"unerring critical", 0, kCritical, BtlStatus::Unerring, 0, "WAV\\kake_70.wav", {},
         {{133, {5, 7, 1}}, {84}, {117, {3}}}},
        // A frozen enemy's defence counts twice (8 -> 16): 3 + (9 - 16) / 4.
        {"frozen, hit", 0, kHit, -1, 1, "WAV\\kake_01.wav", {}, {{133, {2, 7, 0}}, {84}, {117, {2}}}},
        {"frozen, critical", 0, kCritical, -1, 1, "WAV\\kake_70.wav", {}, {{136}, {158, {1, 8}}, {84}, {117, {3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage(c.character);
        if (c.status >= 0) SetStatus(0, c.status, 0);
        Enemy(1).Conditions[COND_FROZEN] = c.frozen;
        const bool critical = c.draw == kCritical;
        const int32_t w1 = 3;  // the first strike's wait of character 5, the strike's of the others
        Rows full = critical ? Rows{{190}} : Rows{};
        full = full + Rows{{3, {w1}}};
        if (c.voice) full.push_back({172, {3, 0}, c.voice});
        full = full + c.firstBlow + c.outcome;
        const BtlPoint home{376, 364}, there{328, 260};
        const Rows fullList = Rows{{18, {1}}, {83, {1}}} + Move(home, there) + Rows{{21, {2}}} + full +
                              Rows{{33}, {65}, {82, {1}}, {18, {0}}} + Hole() +
                              Rows{{82, {-1}}, {18, {3}}, {83, {-1}}} + Move(there, home) + Rows{{18, {0}}, {9}, {15}};
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlAttackScriptFull(0, 1, cur, 0); }, fullList));
        const Rows shortList = c.outcome + Rows{{65}, {82, {1}}} + Hole() + Rows{{82, {-1}}, {18, {0}}, {9}, {15}};
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlAttackScriptShort(0, 1, cur, 0); }, shortList));
        // In place: the damage is not halved and never shatters.
        Rows stand = c.outcome;
        if (c.frozen && critical) stand = {{133, {5, 7, 1}}, {84}, {117, {3}}};
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlStandAttackScriptFull(0, 1, cur); },
                           Rows{{21, {2}}} + (critical ? Rows{{190}} : Rows{}) + Rows{{3, {w1}}} +
                               (c.voice ? Rows{{172, {3, 0}, c.voice}} : Rows{}) + c.firstBlow + stand +
                               Rows{{33}, {65}, {18, {0}}, {9}, {15}}));
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlStandAttackScriptShort(0, 1, cur); },
                           stand + Rows{{65}, {18, {0}}, {9}, {15}}));
        // The selectors follow the setting.
        AnmSkip = 0;
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlAttackScript(0, 1, cur, 0); }, shortList));
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

// A shielded back-row enemy: the hop with its sound, the release of the
// enemy behind, the damage halved with 1 as the least (a 1 stays 1).
TEST_F(AttackTest, AShieldedTargetHopsAndHalvesTheBlow) {
    struct Case {
        int32_t attack, draw, damage, marker, kind;
    } cases[] = {{9, kHit, 1, 0, 2}, {9, kCritical, 2, 1, 3}, {1, kHit, 1, 0, 2}};
    const BtlPoint home{376, 364}, there{248, 300};  // enemy 0 at (208, 280)
    Rows hop = {{171, {0}, "WAV\\028.wav"}};
    for (const BtlStep& st : BtlJumpArcTable) hop = hop + Rows{{38, {st.X * kFx, st.Y * kFx}}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.attack << ", draw " << c.draw);
        SetAttack(0, c.attack);
        const Rows outcome = {{133, {c.damage, 7, c.marker}}, {84}, {117, {c.kind}}};
        const Rows strike = (c.draw == kCritical ? Rows{{190}} : Rows{}) + Rows{{3, {3}}} +
                            Rows{{172, {3, 0}, c.draw == kCritical ? "WAV\\kake_70.wav" : "WAV\\kake_01.wav"}};
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlAttackScript(0, 0, cur, 1); },
                           Rows{{18, {1}}, {83, {0}}} + Move(home, there) + hop + Rows{{68, {1}}, {21, {2}}} + strike +
                               outcome + Rows{{33}, {65}, {82, {0}}, {18, {0}}} + Hole() +
                               Rows{{82, {-1}}, {18, {3}}, {83, {-1}}} + Move(there, home) +
                               Rows{{18, {0}}, {9}, {15}}));
        EXPECT_TRUE(Builds(0, c.draw, [](int32_t* cur) { BtlAttackScriptShort(0, 0, cur, 1); },
                           Rows{{68, {1}}} + outcome + Rows{{65}, {82, {0}}} + Hole() +
                               Rows{{82, {-1}}, {18, {0}}, {9}, {15}}));
    }
}

// Under status 18 the attack releases character 2's mark, while character 2
// is in the party.
TEST_F(AttackTest, AProtectedMemberReleasesItsProtector) {
    SetStatus(0, BtlStatus::Protected, 0);
    const Rows outcome = {{133, {3, 7, 0}}, {84}, {117, {2}}};
    const Rows tail = Rows{{82, {1}}} + Hole() + Rows{{82, {-1}}, {18, {0}}, {9}, {15}};
    EXPECT_TRUE(Builds(0, kHit, [](int32_t* cur) { BtlAttackScriptShort(0, 1, cur, 0); },
                       outcome + Rows{{65}, {67, {2}}} + tail));
    SetParty(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    EXPECT_TRUE(Builds(0, kHit, [](int32_t* cur) { BtlAttackScriptShort(0, 1, cur, 0); },
                       outcome + Rows{{65}} + tail));
    // In place there is nobody to release.
    SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    EXPECT_TRUE(Builds(0, kHit, [](int32_t* cur) { BtlStandAttackScriptShort(0, 1, cur); },
                       outcome + Rows{{65}, {18, {0}}, {9}, {15}}));
}

// A list that would pass row 255 from the cursor starts over at row 0, with
// the member's ScriptPc and its hole.
TEST_F(AttackTest, AListThatWouldPassTheEndStartsOverAtRowZero) {
    const BtlObjectRef obj = BtlPartyObject(0);
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 200;
    SeedForRolls({{100, kHit}});
    int32_t cursor = 200;
    BtlAttackScriptFull(0, 1, &cursor, 0);
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    // 57 rows: 2 setting out, 5 running, 10 striking, 29 of the hole, 3
    // turning back, 5 running back, 3 ending.
    EXPECT_EQ(cursor, 57);
    EXPECT_TRUE(RowsAre(obj, 0, {{18, {1}}, {83, {1}}, {4, {12}}}));
    EXPECT_TRUE(RowsAre(obj, 54, {{18, {0}}, {9}, {15}}));
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::ReactPos], 18);
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::ReactBase], 18);
    EXPECT_TRUE(RowsAre(obj, 17, {{2}, {1}}));
    EXPECT_TRUE(RowsAre(obj, 45, {{81, {-28}}, {82, {-1}}}));
    EXPECT_EQ(Buffer(obj).Row(200).Opcode, 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListMoved);
    // Slots and enemies out of range write nothing.
    BtlFaultsReset();
    cursor = 100;
    BtlAttackScript(4, 1, &cursor, 0);
    BtlAttackScript(0, 6, &cursor, 0);
    BtlStandAttackScript(-1, 1, &cursor);
    EXPECT_EQ(cursor, 100);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

}  // namespace
