// An enemy's normal attack: the lists of both cases in their full and short
// forms, row by row, with the rolls forced by seed; protection by character
// 2, the shielding member's hop, the shouts, the strike's delay, the longest
// list and a list that has to start over at row 0.
#include <functional>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/actions/enemy_attack.h"
#include "battle/actions/battle_actions.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kMonster = 0;
constexpr int32_t kHitValue = 40;  // the enemy's hit value and the members' skill: hit 99 %, critical 1 %
// Draws of the hit roll (modulo 100): 0 critical, 1-98 hit, 99 miss.
constexpr int kCritical = 0, kHit = 50, kMiss = 99;
// Draws of the guard (modulo 100): 0 holds (the blow does 1), else it halves.
constexpr int kGuardHolds = 0, kGuardHalves = 50;
constexpr int32_t kStand = 7, kAdvance = 8, kReturn = 9, kStrikeFile = 1, kStrikeSeq = 5, kDelay = 6;
constexpr int32_t kSpark = 4, kCritSpark = 5;
constexpr int32_t kNone = 6;  // no attack element
// Attack 9 against defence 5: a hit does 3 + 1 = 4, a critical (defence 0) 3 + 2 = 5.
constexpr int32_t kHitDamage = 4, kCritDamage = 5;
constexpr BtlPoint kEnemy1{288, 240};
constexpr BtlPoint kMeet0{336, 344};  // party slot 0 at position 0 (376, 364) - (40, 20)

Rows Move(BtlPoint a, BtlPoint b) { return battlefix::MoveRows(40, 49, a, b, 12); }

Rows Hole() {
    Rows r = {{2}};
    for (int i = 0; i < 11; ++i) r.push_back({1});
    r.push_back({81, {-12}});
    return r;
}

Rows Hop() {
    Rows r = {{171, {0}, "WAV\\028.wav"}};
    for (const BtlStep& s : BtlEnemyHopTable) r = r + Rows{{40, {s.X, s.Y}}, {2}};
    return r;
}

const Row kStrike{27, {24 + 7 + kStrikeFile, kStrikeSeq, 2}};  // enemy 1's file 1

// The full list with approach of enemy 1 on party slot 0: `before` between
// the approach and the strike, the outcome after the strike's rows.
Rows FullList(const Rows& before, const Rows& strike, const Rows& outcome, int32_t struck = 0) {
    return Rows{{19, {kAdvance}}, {83, {0}}} + Move(kEnemy1, kMeet0) + before + Rows{kStrike} + strike + outcome +
           Rows{{34}, {72}, {82, {struck}}, {26, {31, kStand}}} + Hole() +
           Rows{{82, {-1}}, {19, {kReturn}}, {83, {-1}}} + Move(kMeet0, kEnemy1) + Rows{{19, {kStand}}, {11}, {0}};
}
Rows ShortList(const Rows& before, const Rows& outcome, int32_t struck = 0) {
    return before + outcome + Rows{{2}, {72}, {82, {struck}}} + Hole() + Rows{{82, {-1}}, {19, {kStand}}, {11}, {0}};
}

// The outcome without its leading wait (the short forms drop it).
Rows Unled(const Rows& outcome) {
    if (!outcome.empty() && outcome[0].op == 3 && outcome[0].args == std::vector<int32_t>{3})
        return Rows(outcome.begin() + 1, outcome.end());
    return outcome;
}

// Seeds the generator for one or two wanted draws.
void Seed(const std::vector<DrawRoll>& d) {
    if (d.size() == 1) {
        SeedForRolls({d[0]});
    } else {
        ASSERT_EQ(d.size(), 2u);
        SeedForRolls({d[0], d[1]});
    }
}

class EnemyAttackTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    static MonsterRow Monster() {
        return MonsterRow()
            .Stats(9, 8, kHitValue)
            .Col(BtlMon::MaxHp, 500)
            .Col(BtlMon::StandSeq, kStand)
            .Col(BtlMon::AdvanceSeq, kAdvance)
            .Col(BtlMon::ReturnSeq, kReturn)
            .Col(BtlMon::AttackAnime, kStrikeFile * 256 + kStrikeSeq)
            .Col(BtlMon::AttackDelay, kDelay)
            .Col(BtlMon::HitSparkKind, kSpark)
            .Col(BtlMon::CritSparkKind, kCritSpark);
    }
    // Characters 0 and 2 in party slots 0 (position 0) and 2 (position 4),
    // skill kHitValue, defence 5, fire value 10 (fire at 100 %), HP 200 of
    // 200; monster 0 in enemy slots 0 and 1.
    static void Stage(const MonsterRow& row = Monster(), int32_t monster = kMonster) {
        AnmSkip = 1;
        SetMonster(monster, row);
        SetEnemies({kMonster, monster});
        SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
        SetPosition(0, 0);
        SetPosition(2, 4);
        for (int32_t c : {0, 2}) {
            SetSkill(c, kHitValue);
            SetDefence(c, 5);
            SetElement(c, 0, 10);
            SetCharRecordValue(c, 3, 200);
            SetCharRecordValue(c, 1, 200);
        }
    }
    // Builds at the cursor `from` of a cleared list with the draws forced;
    // the rows from `from` and the cursor left on the last (op 0) row.
    template <class Build>
    static testing::AssertionResult Builds(const std::vector<DrawRoll>& draws, Build build, const Rows& rows,
                                           int32_t from = 5) {
        const BtlObjectRef obj = BtlEnemyObject(1);
        BtlClearBuffer(obj);
        Rec(obj).ScriptPc = from;
        Seed(draws);
        int32_t cursor = from;
        build(&cursor);
        if (rows.empty() || rows.back().op != 0) return testing::AssertionFailure() << "expected list without op 0";
        const testing::AssertionResult r = battlefix::RowsEndAt(obj, from, cursor + 1, rows);
        if (!r) return r;
        if (Buffer(obj).Row(cursor).Opcode != 0) return testing::AssertionFailure() << "the cursor is not on op 0";
        return testing::AssertionSuccess();
    }
    static void Full(int32_t* c) { BtlEnemyAttackFull(1, 0, c, 0); }
    static void Short(int32_t* c) { BtlEnemyAttackShort(1, 0, c, 0); }
    static void Full2(int32_t* c) { BtlEnemyAttack2Full(1, 0, c); }
    static void Short2(int32_t* c) { BtlEnemyAttack2Short(1, 0, c); }
    static BtlBattlerRecord& Member(int32_t slot) { return Rec(BtlPartyObject(slot)); }
};

// The fire blow's damage on party slot 0 as the rules give it (no draw).
int32_t FireDamage(int32_t pierce) {
    int32_t d = BtlEnemyAttackDamage(1, 0, pierce);
    BtlMonsterElementRate(1, 0, &d);
    return d;
}

// One case per roll and circumstance: the outcome rows of the full form with
// approach (its short form drops each case's leading wait); the same draws
// give the same outcome in every form.
TEST_F(EnemyAttackTest, OutcomesByRollAndCircumstance) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::vector<DrawRoll> draws;
        std::function<Rows()> outcome;  // computed after the setup
    } cases[] = {
        {"miss", [] {}, {{100, kMiss}}, [] { return Rows{{3, {3}}, {110}, {166, {3}}}; }},
        {"hit", [] {}, {{100, kHit}},
         [] { return Rows{{3, {3}}, {140, {kHitDamage, 7, 0}}, {87}, {88, {kHitDamage, kNone}}, {118, {kSpark}}}; }},
        {"hit with the ailment", [] { SetMonster(kMonster, Monster().Ailment(100, COND_PARALYSIS)); },
         {{100, kHit}, {100, 7}},
         [] {
             return Rows{{3, {3}}, {140, {kHitDamage, 7, 0}}, {87}, {88, {kHitDamage, kNone}}, {118, {kSpark}},
                         {157, {0, COND_PARALYSIS}}};
         }},
        {"critical", [] {}, {{100, kCritical}},
         [] { return Rows{{3, {3}}, {140, {kCritDamage, 7, 1}}, {87}, {88, {kCritDamage, kNone}}, {118, {kCritSpark}}}; }},
        {"status 7 at level 3 shrugs off a small blow", [] { SetStatus(0, BtlStatus::Might, 3); }, {{100, kHit}},
         [] { return Rows{{3, {3}}, {93}, {166, {2}}}; }},
        {"and guarding", [] {
             SetStatus(0, BtlStatus::Might, 3);
             Member(0).Guarding = 1;
         },
         {{100, kHit}, {100, kGuardHalves}}, [] { return Rows{{90}, {3, {3}}, {166, {2}}}; }},
        {"nullified", [] {
             SetMonster(kMonster, Monster().AttackElement(0));
             SetStatus(0, BtlStatus::FireWall, 0);
         },
         {{100, kHit}}, [] { return Rows{{3, {3}}, {96}, {166, {5}}, {88, {FireDamage(0), 0}}}; }},
        {"a guard that holds", [] { Member(0).Guarding = 1; }, {{100, kHit}, {100, kGuardHolds}},
         [] { return Rows{{90}, {3, {3}}, {166, {2}}}; }},
        {"a guard that halves to 2", [] { Member(0).Guarding = 1; }, {{100, kHit}, {100, kGuardHalves}},
         [] { return Rows{{3, {3}}, {140, {2, 7, 0}}, {87}, {88, {2, kNone}}, {118, {kSpark}}}; }},
        {"a frozen member's critical", [] { SetCharStatus(0, COND_FROZEN); }, {{100, kCritical}},
         [] { return Rows{{3, {3}}, {137}, {159, {0, 8}}, {87}, {88, {0, kNone}}, {118, {kCritSpark}}}; }},
        {"a frozen member struck by fire thaws", [] {
             SetMonster(kMonster, Monster().AttackElement(0));
             SetCharStatus(0, COND_FROZEN);
         },
         {{100, kHit}},
         [] {
             const int32_t d = FireDamage(0);
             return Rows{{3, {3}}, {140, {d, 0, 0}}, {87}, {88, {d, 0}}, {118, {kSpark}},
                         {171, {0}, "WAV\\111.wav"}, {159, {0, 8}}};
         }},
        {"no thaw after a guard", [] {
             SetMonster(kMonster, Monster().AttackElement(0));
             SetCharStatus(0, COND_FROZEN);
             Member(0).Guarding = 1;
         },
         {{100, kHit}, {100, kGuardHolds}}, [] { return Rows{{90}, {3, {3}}, {166, {2}}}; }},
        {"a nullified blow on a frozen member thaws it", [] {
             SetMonster(kMonster, Monster().AttackElement(0));
             SetStatus(0, BtlStatus::FireWall, 0);
             SetCharStatus(0, COND_FROZEN);
         },
         {{100, kHit}},
         [] {
             return Rows{{3, {3}}, {96}, {166, {5}}, {88, {FireDamage(0), 0}}, {171, {0}, "WAV\\111.wav"},
                         {159, {0, 8}}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        c.setup();
        const Rows outcome = c.outcome();
        const bool critical = c.draws[0].value == kCritical;
        const Rows strike = Rows{{3, {kDelay - 3}}} + (critical ? Rows{{191}} : Rows{});
        const std::vector<DrawRoll>& draws = c.draws;
        EXPECT_TRUE(Builds(draws, Full, FullList({}, strike, outcome)));
        EXPECT_TRUE(Builds(draws, Short, ShortList({}, Unled(outcome))));
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        // The selector follows the setting.
        AnmSkip = 0;
        EXPECT_TRUE(Builds(draws, [](int32_t* cur) { BtlEnemyAttack(1, 0, cur, 0); }, ShortList({}, Unled(outcome))));
    }
}

// In place: no motion, no hole; the damage neither halved nor raised, no
// shatter and no thaw; a fire blow fully guarded shows 0 and hurts.
TEST_F(EnemyAttackTest, InPlaceTheEnemyStrikesWhereItStands) {
    const Rows end = {{34}, {72}, {26, {31, kStand}}, {11}, {0}};
    const Rows endShort = {{72}, {26, {31, kStand}}, {11}, {0}};
    const Rows strike = Rows{kStrike, {3, {kDelay - 3}}};
    const Rows hit = {{3, {3}}, {140, {kHitDamage, 7, 0}}, {87}, {88, {kHitDamage, kNone}}, {118, {kSpark}}};
    EXPECT_TRUE(Builds({{100, kHit}}, Full2, strike + hit + end));
    EXPECT_TRUE(Builds({{100, kHit}}, Short2, Unled(hit) + endShort));
    // A frozen member struck critically by fire takes the critical's damage.
    SetMonster(kMonster, Monster().AttackElement(0));
    SetCharStatus(0, COND_FROZEN);
    const int32_t crit = FireDamage(1);
    const Rows critical = {{3, {3}}, {140, {crit, 0, 1}}, {87}, {88, {crit, 0}}, {118, {kCritSpark}}};
    EXPECT_TRUE(Builds({{100, kCritical}}, Full2, strike + Rows{{191}} + critical + end));
    EXPECT_TRUE(Builds({{100, kCritical}}, Short2, Unled(critical) + endShort));
    ClearCharStatus(0, COND_FROZEN);
    // Status 16 at level 3 takes the whole fire blow: 0 shown, the hurt played.
    SetStatus(0, BtlStatus::FireGuard, 3);
    const Rows zero = {{3, {3}}, {140, {0, 0, 0}}, {87}, {88, {0, 0}}, {118, {kSpark}}};
    EXPECT_TRUE(Builds({{100, kHit}}, Full2, strike + zero + end));
    // Nullified: the short form holds the strike's delay less 4 first.
    SetStatus(0, BtlStatus::FireWall, 0);
    const int32_t d = FireDamage(0);
    EXPECT_TRUE(Builds({{100, kHit}}, Short2, Rows{{3, {kDelay - 4}}, {96}, {166, {5}}, {88, {d, 0}}} + endShort));
    SetMonster(kMonster, Monster().AttackElement(0).Col(BtlMon::AttackDelay, 4));
    EXPECT_TRUE(Builds({{100, kHit}}, Short2, Rows{{96}, {166, {5}}, {88, {d, 0}}} + endShort));
    EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
}

// Character 2 takes the blow of a member under status 18 while it is in the
// party and can act: the roll, damage and rows go to its slot; the enemy
// still meets the member first aimed at.
TEST_F(EnemyAttackTest, ProtectionRedirectsTheBlowToCharacterTwo) {
    SetStatus(0, BtlStatus::Protected, 0);
    const Rows outcome = {{3, {3}}, {140, {kHitDamage, 7, 0}}, {87}, {88, {kHitDamage, kNone}}, {118, {kSpark}}};
    const Rows steps = {{75, {0}}, {72}, {74, {2}}, {3, {4}}};
    const Rows strike = {{3, {kDelay - 3}}};
    EXPECT_TRUE(Builds({{100, kHit}}, Full, FullList(steps, strike, outcome, 2)));
    EXPECT_TRUE(Builds({{100, kHit}}, Short, ShortList(Rows{{75, {0}}, {72}, {74, {2}}}, Unled(outcome), 2)));
    // The roll is character 2's: its evasion decides.
    SetSkill(2, 200);
    EXPECT_TRUE(Builds({{100, kHit}}, Short, ShortList(Rows{{75, {0}}, {72}, {74, {2}}}, Rows{{110}, {166, {3}}}, 2)));
    SetSkill(2, kHitValue);
    // In place character 2 dashes to the enemy.
    EXPECT_TRUE(Builds({{100, kHit}}, Full2,
                       Rows{{77, {1}}, {72}, {74, {2}}, {3, {4}}, kStrike} + strike + outcome +
                           Rows{{34}, {72}, {26, {31, kStand}}, {11}, {0}}));
    // Character 2 unable to act, or out of the party: the member takes it.
    SetCharStatus(2, COND_SLEEP);
    EXPECT_TRUE(Builds({{100, kHit}}, Short, ShortList({}, Unled(outcome))));
    ClearCharStatus(2, COND_SLEEP);
    SetParty(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    EXPECT_TRUE(Builds({{100, kHit}}, Short, ShortList({}, Unled(outcome))));
}

// A member shielding the one behind it: the hop with its sound, the shielded
// member's mark released (kept for character 2 protecting the shield), the
// blow halved with 1 as the least.
TEST_F(EnemyAttackTest, AShieldingMemberTakesHalfAfterTheHop) {
    Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::TargetList + 1] = 2;  // character 2 was chosen
    const Rows strike = {{3, {kDelay - 3}}};
    auto outcome = [](int32_t d) {
        return Rows{{3, {3}}, {140, {d, 7, 0}}, {87}, {88, {d, kNone}}, {118, {kSpark}}};
    };
    auto full = [](int32_t* c) { BtlEnemyAttackFull(1, 0, c, 1); };
    auto shrt = [](int32_t* c) { BtlEnemyAttackShort(1, 0, c, 1); };
    EXPECT_TRUE(Builds({{100, kHit}}, full, FullList(Hop() + Rows{{78, {1}}}, strike, outcome(kHitDamage / 2))));
    EXPECT_TRUE(Builds({{100, kHit}}, shrt, ShortList(Rows{{78, {1}}}, Unled(outcome(kHitDamage / 2)))));
    // Attack 1: the least damage 1 halves to 0 and is raised to 1.
    SetMonster(kMonster, Monster().Stats(1, 8, kHitValue));
    SetEnemies({kMonster, kMonster});
    EXPECT_TRUE(Builds({{100, kHit}}, shrt, ShortList(Rows{{78, {1}}}, Unled(outcome(1)))));
    SetMonster(kMonster, Monster());
    SetEnemies({kMonster, kMonster});
    // The shield is protected by character 2, the member behind: its mark stays.
    SetStatus(0, BtlStatus::Protected, 0);
    EXPECT_TRUE(Builds({{100, kHit}}, full,
                       FullList(Hop() + Rows{{75, {0}}, {72}, {74, {2}}, {3, {4}}}, strike,
                                outcome(kHitDamage / 2), 2)));
    // Protected while the member behind is someone else: the mark goes.
    SetParty(0, 1, 2, kEmptyPartySlot);
    SetPosition(1, 3);
    Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::TargetList + 1] = 1;
    EXPECT_TRUE(Builds({{100, kHit}}, shrt,
                       ShortList(Rows{{78, {1}}, {75, {0}}, {72}, {74, {2}}}, Unled(outcome(kHitDamage / 2)), 2)));
}

// The shouts: monster 108 before it sets out (full form only); monsters 101,
// 104, 105 and 107 at the strike, the critical's shout on a critical; the
// others never. A strike delay of 0-3 adds no wait.
TEST_F(EnemyAttackTest, ShoutsAndTheStrikesDelay) {
    const Rows hit = {{3, {3}}, {140, {kHitDamage, 7, 0}}, {87}, {88, {kHitDamage, kNone}}, {118, {kSpark}}};
    const Rows miss = {{3, {3}}, {110}, {166, {3}}};
    for (int32_t delay : {0, 3}) {
        SetMonster(kMonster, Monster().Col(BtlMon::AttackDelay, delay));
        EXPECT_TRUE(Builds({{100, kHit}}, Full, FullList({}, {}, hit))) << delay;
    }
    struct Case {
        int32_t monster, draw;
        const char* setOut;  // null none
        const char* atStrike;
    } cases[] = {
        {108, kHit, "WAV\\kake_61.wav", nullptr},     {101, kHit, nullptr, "WAV\\kake_57.wav"},
        {104, kMiss, nullptr, "WAV\\kake_57.wav"},    {105, kCritical, nullptr, "WAV\\kake_58.wav"},
        {107, kHit, nullptr, "WAV\\kake_57.wav"},     {102, kHit, nullptr, nullptr},
        {106, kHit, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        Restart();
        Stage(Monster(), c.monster);
        const Rows out = c.draw == kMiss ? miss
                         : c.draw == kCritical
                             ? Rows{{3, {3}}, {140, {kCritDamage, 7, 1}}, {87}, {88, {kCritDamage, kNone}}, {118, {kCritSpark}}}
                             : hit;
        Rows strike = c.atStrike ? Rows{{171, {0}, c.atStrike}} : Rows{};
        strike = strike + Rows{{3, {kDelay - 3}}} + (c.draw == kCritical ? Rows{{191}} : Rows{});
        Rows full = FullList({}, strike, out);
        if (c.setOut) full.insert(full.begin(), Row{171, {0}, c.setOut});
        EXPECT_TRUE(Builds({{100, c.draw}}, Full, full));
        EXPECT_TRUE(Builds({{100, c.draw}}, Short, ShortList({}, Unled(out))));
    }
}

// The longest list a monster can have (67 rows with op 0): a human-like
// shouter with a strike delay, a shielding member under status 18 whose
// blow character 2 takes critically, with the ailment. The 71 rows of every
// option counted include what cannot meet: monster 108's shout with another
// monster's, and a frozen (so shattered) character 2 that still protects. A
// list that would pass row 255 from the cursor starts over at row 0.
TEST_F(EnemyAttackTest, TheLongestListAndAListPlacedFromRowZero) {
    Stage(Monster().Ailment(100, COND_POISON), 101);
    SetParty(0, 1, 2, kEmptyPartySlot);
    SetPosition(1, 3);
    SetStatus(0, BtlStatus::Protected, 0);
    const BtlObjectRef obj = BtlEnemyObject(1);
    Rec(obj).ScriptVars[BtlVar::TargetList + 1] = 1;
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 0;
    SeedForRolls({{100, kCritical}, {100, 0}});
    int32_t cursor = 0;
    BtlEnemyAttackFull(1, 0, &cursor, 1);
    EXPECT_EQ(cursor + 1, 67);
    EXPECT_EQ(Buffer(obj).Row(cursor).Opcode, 0);
    EXPECT_EQ(Buffer(obj).Row(cursor - 1).Opcode, 11);
    EXPECT_TRUE(battlefix::RowsAre(obj, 38, {{157, {2, COND_POISON}}, {34}, {72}, {82, {2}}}));
    EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();

    // From row 210 the list does not fit: it starts over at row 0.
    BtlClearBuffer(obj);
    Rec(obj).ScriptPc = 210;
    SeedForRolls({{100, kHit}, {100, 0}});
    cursor = 210;
    BtlEnemyAttackFull(1, 0, &cursor, 0);
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    EXPECT_TRUE(battlefix::RowsAre(obj, 0, {{19, {kAdvance}}, {83, {0}}, {4, {12}}}));
    EXPECT_EQ(Buffer(obj).Row(cursor).Opcode, 0);
    EXPECT_EQ(Buffer(obj).Row(210).Opcode, 0);
    // Slots out of range write nothing.
    BtlFaultsReset();
    cursor = 100;
    BtlEnemyAttack(6, 0, &cursor, 0);
    BtlEnemyAttack2(1, 4, &cursor);
    EXPECT_EQ(cursor, 100);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

}  // namespace
