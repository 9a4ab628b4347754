// The enemies' strikes (types 22, 24-27) row by row, every draw handed to
// the generator: the outcomes and how a blow is classed, the hop and the
// release of the member behind, character 2's cover, the geometry of the
// dashes, the leap and the charge, the frozen members, the number of blows
// and the short forms.
#include <vector>

#include "battle/actions/enemy_attack.h"
#include "battle/effects/items/skill_fixture.h"
#include "battle/effects/items/skill_strikes.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using skillfix::kE;
using skillfix::kReturn;
using skillfix::kStand;
using skillfix::Snd;

constexpr int32_t kOwn = 24 + 7 * kE, kSecond = 25 + 7 * kE, kThird = 26 + 7 * kE;
// Raw hit-roll draws with skill and hit value 40: 0 critical, 1-98 hit, 99 miss.
constexpr int kCrit = 0, kHit = 50, kMiss = 99;
constexpr int kNoParalysis = 99;
constexpr BtlPoint kHome{288, 240};

Rows Move(BtlPoint a, BtlPoint b, int32_t frames = 12) { return battlefix::MoveRows(40, 49, a, b, frames); }
BtlPoint Spot(int32_t slot) { return BtlEnemyStrikePoint(slot); }

Rows Hole() {
    Rows r = {{2}};
    for (int i = 0; i < 11; ++i) r.push_back({1});
    return r + Rows{{81, {-12}}};
}
Rows Hop() {
    Rows r = {Snd("WAV\\028.wav")};
    for (const BtlStep& s : BtlEnemyHopTable) r = r + Rows{{40, {s.X, s.Y}}, {2}};
    return r;
}
// The short tail of types 22 and 26 after the blows.
Rows ShortTail(int32_t struck, bool stand = false) {
    return Rows{{2}, {72}, {82, {struck}}} + (stand ? Rows{{26, {kOwn, kStand}}} : Rows{}) + Hole() +
           Rows{{82, {-1}}, {19, {kStand}}, {11}, {0}};
}
// The full tail: the stay from op 72 on and the walk home from the spot at `slot`.
Rows FullTail(int32_t slot, int32_t struck) {
    return Rows{{72}, {82, {struck}}, {26, {kOwn, kStand}}} + Hole() + Rows{{82, {-1}}, {19, {kReturn}}, {83, {-1}}} +
           Move(Spot(slot), kHome) + Rows{{19, {kStand}}, {11}, {0}};
}
Rows FullHead(int32_t type, int32_t slot) {
    return Rows{{208, {type, 7}}, {19, {skillfix::kAdvance}}, {83, {slot}}} + Move(kHome, Spot(slot));
}

// The spread draw (0 to range - 1) with which `damage` gives `want`; -1 for none.
template <class Damage>
int RawFor(Damage damage, int32_t want, int range) {
    for (int raw = 0; raw < range; ++raw) {
        QueueDraws({raw});
        const int32_t d = damage();
        ExpectQueueUsed();
        if (d == want) return raw;
    }
    ADD_FAILURE() << "no draw gives " << want;
    return -1;
}

// The enemy's attack set to the first from its own up for which a spread
// draw makes `damage` `want`; that draw.
template <class Damage>
int AttackFor(int32_t want, Damage damage) {
    for (int32_t& a = BtlEnemy(kE)->Attack; a < 400; ++a) {
        for (int raw = 0; raw < a / 5; ++raw) {
            QueueDraws({raw});
            const int32_t d = damage();
            ExpectQueueUsed();
            if (d == want) return raw;
        }
    }
    ADD_FAILURE() << "no attack gives " << want;
    return -1;
}
// The same for the enemy's plain blow on slot 0.
int AttackFor(int32_t want) {
    return AttackFor(want, [] { return BtlEnemyAttackDamage(kE, 0, 0); });
}

class StrikeTest : public skillfix::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        Ready();
    }
    // Every member hale (999 of 999 HP), skill 40 and defence 40; the
    // enemy's attack 80; the list {0}.
    static void Ready() {
        for (int32_t c = 0; c < 4; ++c) {
            SetSkill(c, 40);
            SetDefence(c, 40);
            SetCharRecordValue(c, 1, 999);
            SetCharRecordValue(c, 3, 999);
            if (c < kBtlPartySlots) Rec(BtlPartyObject(c)).Guarding = 0;
        }
        BtlEnemy(kE)->Attack = 80;
        List({0});
    }
    static void Guard(int32_t slot) { Rec(BtlPartyObject(slot)).Guarding = 1; }
    // Character 2 covers party slot `slot`.
    static void Cover(int32_t slot) { SetStatus(slot, BtlStatus::Protected, 1, 3); }
    static void Monster(int32_t id) {
        SetMonster(id, battlefix::MonsterRow()
                           .Stats(20, 5, 40)
                           .Col(BtlMon::StandSeq, kStand)
                           .Col(BtlMon::AdvanceSeq, skillfix::kAdvance)
                           .Col(BtlMon::ReturnSeq, kReturn));
        BtlEnemy(kE)->MonsterId = id;
    }
    // Builds `type` at code `code` from row 5 with exactly the draws given,
    // and compares the rows; the cursor on the last.
    static testing::AssertionResult Builds(int32_t type, int32_t code, int32_t flag, const std::vector<int>& draws,
                                           const Rows& rows) {
        BtlClearBuffer(Enemy());
        int32_t cursor = 5;
        QueueDraws(draws);
        const int taken = CountDraws([&] { BtlEnemySkillAction(kE, type, code, &cursor, flag); });
        ExpectQueueUsed();
        if (taken != 0) return testing::AssertionFailure() << taken << " draws beyond the queued ones";
        return battlefix::RowsEndAt(Enemy(), 5, cursor + 1, rows);
    }
};

// ---- Type 22 ----------------------------------------------------------------------------------------

// A draw of -1 in a case stands for the spread draw that makes the plain
// blow's damage `want`.
struct DashCase {
    const char* name;
    int32_t want;
    int32_t attack, defence;
    bool guard;
    int32_t might;  // level of status 7, 0 none
    int32_t maxHp;
    bool flag, frozen;
    std::vector<int> draws;
    Rows outcome;
};

Rows Landed(int32_t d, int32_t spark) { return {{140, {d, 7, spark}}, {87}, {88, {d, 7}}, {118, {spark}}}; }

TEST_F(StrikeTest, DashStrikeOutcomesInTheShortForm) {
    // Attack 80 against defence 40: a hit does 42 + the draw % 16, a
    // critical 52 + the draw % 16; attack 9 against defence 5 does 4, halved
    // by a guard; attack 1 does 1. Status 7 raises the defence: the attack
    // and the draw for 50 are searched.
    const DashCase cases[] = {
        {"50 stopped by status 7 at level 3", 50, 60, 40, false, 3, 1000, false, false, {kHit, -1}, {{93}, {166, {2}}}},
        {"1 stopped while guarding", 0, 80, 40, true, 3, 1000, false, false, {kHit, 8, 0}, {{90}, {166, {2}}}},
        {"50 at level 2 lands", 50, 60, 40, false, 2, 1000, false, false, {kHit, -1, kNoParalysis}, Landed(50, 0)},
        {"50 on 500 HP lands", 50, 60, 40, false, 3, 500, false, false, {kHit, -1, kNoParalysis}, Landed(50, 0)},
        {"a guard holds: 1 warded", 0, 9, 5, true, 0, 999, false, false, {kHit, 0}, {{90}, {166, {2}}}},
        {"a guard halves to 2: lands", 0, 9, 5, true, 0, 999, false, false, {kHit, 50, kNoParalysis}, Landed(2, 0)},
        {"the flag halves 1 to 0, shown as 1", 0, 1, 40, false, 0, 999, true, false, {kHit, kNoParalysis},
         Rows{{78, {1}}} + Landed(1, 0)},
        {"the paralysis draw 49 paralyses", 0, 80, 40, false, 0, 999, false, false, {kHit, 8, 49},
         Landed(50, 0) + Rows{{157, {0, 2}}}},
        {"the draw 50 does not", 0, 80, 40, false, 0, 999, false, false, {kHit, 8, 50}, Landed(50, 0)},
        {"a plain hit for 100", 100, 100, 40, false, 0, 999, false, false, {kHit, -1, 10},
         Landed(100, 0) + Rows{{157, {0, 2}}}},
        {"a miss draws nothing more", 0, 80, 40, false, 0, 999, false, false, {kMiss}, {{110}, {166, {3}}}},
        {"a critical", 0, 80, 40, false, 0, 999, false, false, {kCrit, 3, kNoParalysis},
         {{140, {55, 7, 1}}, {87}, {88, {55, 7}}, {118, {1}}}},
        {"a critical shatters a frozen member", 0, 80, 40, false, 0, 999, false, true, {kCrit, 10},
         {{137}, {159, {0, 8}}, {87}, {88, {0, 7}}, {118, {1}}, {157, {0, 2}}}},
    };
    Form(0);
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage();
        Ready();
        Form(0);
        BtlEnemy(kE)->Attack = c.attack;
        SetDefence(0, c.defence);
        SetCharRecordValue(0, 3, c.maxHp);
        if (c.guard) Guard(0);
        if (c.might) SetStatus(0, BtlStatus::Might, c.might, 2);
        if (c.frozen) SetCharStatus(0, COND_FROZEN);
        if (c.flag) List({0, 3});
        std::vector<int> draws = c.draws;
        for (int& d : draws)
            if (d < 0) d = AttackFor(c.want);
        EXPECT_TRUE(Builds(22, 0, c.flag, draws, Rows{{208, {22, 7}}} + c.outcome + ShortTail(0)));
    }
}

// The full form with the hop and character 2's cover: the dash to slot 0's
// spot, the blow (halved by the flag) on character 2's slot 2.
TEST_F(StrikeTest, DashStrikeFullWithTheHopAndTheCover) {
    List({0, 3});
    Cover(0);
    const Rows rows = FullHead(22, 0) + Hop() +
                      Rows{{78, {1}}, Snd("WAV\\105.wav"), {31, {kThird, 7}}, {34}, {75, {0}}, {72}, {74, {2}},
                           {3, {4}}, {27, {kSecond, 7, 2}}, {3, {3}}, {3, {3}}} +
                      Landed(25, 0) + Rows{{157, {2, 2}}, {34}} + FullTail(0, 2);
    EXPECT_TRUE(Builds(22, 0, 1, {kHit, 8, 10}, rows));
    // Short: the same decisions, no motion, no waits.
    Form(0);
    EXPECT_TRUE(Builds(22, 0, 1, {kHit, 8, 10},
                       Rows{{208, {22, 7}}, {78, {1}}, {75, {0}}, {72}, {74, {2}}} + Landed(25, 0) +
                           Rows{{157, {2, 2}}} + ShortTail(2)));
    // A critical in full form raises the event hook first.
    Form(1);
    List({0});
    Rows crit = FullHead(22, 0) + Rows{Snd("WAV\\105.wav"), {31, {kThird, 7}}, {34}, {75, {0}}, {72}, {74, {2}},
                                       {3, {4}}, {27, {kSecond, 7, 2}}, {3, {3}}, {191}, {3, {3}}};
    crit = crit + Rows{{140, {52, 7, 1}}, {87}, {88, {52, 7}}, {118, {1}}, {34}} + FullTail(0, 2);
    EXPECT_TRUE(Builds(22, 0, 0, {kCrit, 0, kNoParalysis}, crit));
}

// Character 2 behind a member it protects keeps its mark (no 78 (1)); an
// absent or unable character 2 brings no cover.
TEST_F(StrikeTest, TheCoverNeedsCharacterTwoPresentAndAble) {
    Form(0);
    List({0, 2});
    Cover(0);
    EXPECT_TRUE(Builds(22, 0, 1, {kMiss},
                       Rows{{208, {22, 7}}, {75, {0}}, {72}, {74, {2}}, {110}, {166, {3}}} + ShortTail(2)));
    SetCharStatus(2, COND_FROZEN);  // cannot act
    List({0});
    EXPECT_TRUE(Builds(22, 0, 0, {kMiss}, Rows{{208, {22, 7}}, {110}, {166, {3}}} + ShortTail(0)));
    ClearCharStatus(2, COND_FROZEN);
    SetPartyAt({0, 1, -1, 3}, {0, 1, -1, 4});
    EXPECT_TRUE(Builds(22, 0, 0, {kMiss}, Rows{{208, {22, 7}}, {110}, {166, {3}}} + ShortTail(0)));
}

TEST_F(StrikeTest, DashStrikeSequenceByMonster) {
    const std::pair<int32_t, int32_t> cases[] = {{38, 23}, {18, 31}, {13, 15}, {48, 15}, {skillfix::kMonster, 7}};
    for (auto [monster, seq] : cases) {
        SCOPED_TRACE(monster);
        Monster(monster);
        EXPECT_TRUE(Builds(22, 0, 0, {kMiss},
                           FullHead(22, 0) + Rows{Snd("WAV\\105.wav"), {31, {kThird, seq}}, {34}, {27, {kSecond, 7, 2}},
                                                  {3, {3}}, {3, {3}}, {110}, {166, {3}}, {34}} +
                               FullTail(0, 0)));
    }
}

// ---- Types 24 and 25 ------------------------------------------------------------------------------

// Party slots 1 and 3 stand in column 1 (positions 1 and 4), (456, 324) and (520, 356).
constexpr int32_t kFront = 1, kBack = 3;

// The damage a column blow of `type` deals slot t with the spread draw `raw`.
// A raw of -1: the draw is the caller's to queue.
int32_t ColumnDamage(int32_t type, int32_t t, int raw, int32_t pierce = 0) {
    if (raw >= 0) QueueDraws({raw});
    int32_t d = BtlEnemySpecialDamage(kE, t, pierce, type == 24 ? 80 : 100);
    if (raw >= 0) ExpectQueueUsed();
    BtlEnemyElementRateEx(kE, type == 24 ? 0 : 7, t, &d, 0);
    return d < 1 ? 1 : d;
}
Rows ColumnLanded(int32_t type, int32_t t, int32_t d, bool critical = false) {
    const int32_t element = type == 24 ? 0 : 7, spark = type == 24 ? 5 : critical ? 1 : 0;
    return {{144, {d, type == 24 ? 0 : 7, 0, t}}, {102, {t}}, {89, {d, element, t}}, {120, {t, spark}}};
}
Rows Dash(int32_t type, int32_t frames) {
    Rows r = {{4, {frames}}};
    if (type == 25) r.push_back({127, {0, 0, 0, kThird, 24, 3, 64, 0}});
    return r + Rows{{40, {1048576, 524288}}, {2}, {5}};
}
Rows Leap(int32_t type) {
    Rows r = {{31, {kThird, type == 24 ? 15 : 7}}, {3, {3}}, Snd("WAV\\028.wav"),
              {4, {4}}, {40, {327680, 163840}}, {45, {524288}}, {2}, {5}};
    if (type == 24) r.push_back(Snd("WAV\\108.wav"));
    return r + Rows{{4, {4}},  {40, {327680, 163840}}, {45, {-524288}}, {2}, {5}, {49, {21495808, 17039360}},
                    {3, {3}}, Snd("WAV\\071.wav"),      {26, {kThird, type == 24 ? 32 : 24}}} +
           Dash(type, 8);
}
// The walk home from (x, y) and the closing rows with n releases.
Rows Home(int32_t type, Rows walk, int n) {
    return Rows{{31, {kThird, type == 24 ? 33 : 25}}} + walk + Rows{{26, {kOwn, kStand}}} + skillfix::Releases(n) +
           Rows{{12}, {15}};
}

TEST_F(StrikeTest, ColumnStrikeFullThroughBothMembers) {
    for (int32_t type : {24, 25}) {
        SCOPED_TRACE(type);
        List({kFront, kBack});
        const int32_t d0 = ColumnDamage(type, kFront, 3), d1 = ColumnDamage(type, kBack, 4);
        const Rows rows = Rows{{208, {type, type == 24 ? 0 : 7}}} + Leap(type) + ColumnLanded(type, kFront, d0) +
                          Dash(type, 5) + ColumnLanded(type, kBack, d1) +
                          Home(type,
                               {{4, {10}}, {40, {-1520435, -760217}}, {2}, {5}, {49, {18874368, 15728640}}}, 2);
        EXPECT_TRUE(Builds(type, 11, 0, {kHit, 3, kHit, 4}, rows));
    }
}

// The front member's guard holds: the charge stops there and the walk home
// starts from the front position.
TEST_F(StrikeTest, AGuardedBlowStopsTheCharge) {
    List({kFront, kBack});
    BtlEnemy(kE)->Attack = 1;
    Guard(kFront);
    const Rows rows = Rows{{208, {25, 7}}} + Leap(25) + Rows{{91, {kFront}}, {168, {kFront, 2}}} +
                      Home(25, {{4, {10}}, {40, {-1101004, -550502}}, {2}, {5}, {49, {18874368, 15728640}}}, 2);
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, 0}, rows));
}

// The short forms: which members are struck.
TEST_F(StrikeTest, ColumnStrikeMembersInTheShortForm) {
    Form(0);
    auto shortList = [](int32_t type, const Rows& members, int n) {
        return Rows{{208, {type, type == 24 ? 0 : 7}}} + members + Rows{{2}} + skillfix::Releases(n) +
               Rows{{12}, {15}};
    };
    List({kFront, kBack});
    BtlEnemy(kE)->Attack = 160;  // a hit does 94 + the draw % 32
    const Rows evadeThenBack = Rows{{111, {kFront}}, {168, {kFront, 3}}} + ColumnLanded(25, kBack, 100);
    EXPECT_TRUE(Builds(25, 11, 0, {kMiss, kHit, 6}, shortList(25, evadeThenBack, 2)));
    // Status 7 at level 3 on 1000 HP: 99 is resisted and stops, 100 lands.
    SetStatus(kFront, BtlStatus::Might, 3, 2);
    SetCharRecordValue(kFront, 3, 1000);
    auto front = [] { return BtlEnemySpecialDamage(kE, kFront, 0, 100); };
    const int r99 = RawFor(front, 99, 32), r100 = RawFor(front, 100, 32);
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, r99}, shortList(25, {{94, {kFront}}, {168, {kFront, 2}}}, 2)));
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, r100, kHit, 6},
                       shortList(25, ColumnLanded(25, kFront, 100) + ColumnLanded(25, kBack, 100), 2)));
    SetStatus(kFront, BtlStatus::Might, 2, 2);
    const int r2 = RawFor(front, 99, 32);
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, r2, kHit, 6},
                       shortList(25, ColumnLanded(25, kFront, 99) + ColumnLanded(25, kBack, 100), 2)));
    // A fallen front member is passed by: only the back one is struck.
    SetCharRecordValue(kFront, 1, 0);
    List({kBack});
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, 6}, shortList(25, ColumnLanded(25, kBack, 100), 1)));
}

// An empty front position: the enemy still leaps and dashes to it.
TEST_F(StrikeTest, AnEmptyFrontPositionIsChargedThrough) {
    SetPartyAt({0, -1, 2, 3}, {0, -1, 3, 4});
    List({kBack});
    const int32_t d = ColumnDamage(25, kBack, 4);
    const Rows rows = Rows{{208, {25, 7}}} + Leap(25) + Dash(25, 5) + ColumnLanded(25, kBack, d) +
                      Home(25, {{4, {10}}, {40, {-1520435, -760217}}, {2}, {5}, {49, {18874368, 15728640}}}, 1);
    EXPECT_TRUE(Builds(25, 11, 0, {kHit, 4}, rows));
}

// Frozen members: type 24's fire thaws the one it strikes; a critical
// shatters the back member, variable 0 set back to the list's first entry;
// type 25 never thaws.
TEST_F(StrikeTest, ColumnStrikesOnFrozenMembers) {
    Form(0);
    List({kFront, kBack});
    SetCharStatus(GetPartyMember(kFront), COND_FROZEN);
    SetCharStatus(GetPartyMember(kBack), COND_FROZEN);
    const int32_t d24 = ColumnDamage(24, kFront, 3);
    const Rows thaw0 = {Snd("WAV\\111.wav"), {159, {kFront, 8}}}, thaw1 = {Snd("WAV\\111.wav"), {159, {kBack, 8}}};
    const Rows shatter = {{74, {kBack}}, {137}, {74, {kFront}}, {159, {kBack, 8}},
                          {102, {kBack}}, {89, {0, 0, kBack}}, {120, {kBack, 5}}};
    EXPECT_TRUE(Builds(24, 11, 0, {kHit, 3, kCrit},
                       Rows{{208, {24, 0}}} + ColumnLanded(24, kFront, d24) + thaw0 + shatter + thaw1 +
                           Rows{{2}, {78, {0}}, {78, {1}}, {12}, {15}}));
    // The first entry shattered needs no restore.
    List({kFront, kBack});
    const int32_t d25 = ColumnDamage(25, kBack, 3);
    EXPECT_TRUE(Builds(25, 11, 0, {kCrit, kHit, 3},
                       Rows{{208, {25, 7}}, {74, {kFront}}, {137}, {159, {kFront, 8}}, {102, {kFront}},
                            {89, {0, 7, kFront}}, {120, {kFront, 1}}} +
                           ColumnLanded(25, kBack, d25) + Rows{{2}, {78, {0}}, {78, {1}}, {12}, {15}}));
}

// Column 2 in the short form, both members hit for 30 and 25.
TEST_F(StrikeTest, ColumnTwoShort) {
    Form(0);
    SetPartyAt({0, 1, 2, 3}, {2, 1, 5, 4});
    List({0, 2});
    BtlEnemy(kE)->Attack = 50;
    const int r30 = AttackFor(30, [] { return ColumnDamage(24, 0, -1); });
    const int r25 = RawFor([] { return ColumnDamage(24, 2, -1); }, 25, BtlEnemy(kE)->Attack / 5);
    EXPECT_TRUE(Builds(24, 12, 0, {kHit, r30, kHit, r25},
                       Rows{{208, {24, 0}}} + ColumnLanded(24, 0, 30) + ColumnLanded(24, 2, 25) +
                           Rows{{2}, {78, {0}}, {78, {1}}, {12}, {15}}));
}

// ---- Types 26 and 27 ---------------------------------------------------------------------------------

// Slot 1 at (456, 324): the spot (416, 304) and the steps of 12 frames
// there and back.
TEST_F(StrikeTest, RepeatedStrikeDashGeometry) {
    const Rows miss = Rows{{112, {1, 12, 0}}, {166, {3}}, {3, {12}}};
    EXPECT_TRUE(Builds(26, 1, 0, {kMiss},
                       FullHead(26, 1) + Rows{Snd("WAV\\115.wav"), {31, {kThird, 7}}, {3, {14}}, {3, {4}}} + miss +
                           miss + miss + Rows{{110}, {166, {3}}, {34}} + FullTail(1, 1)));
    // The literal steps and the place, as written.
    const BtlCommandBuffer& b = Buffer(Enemy());
    std::vector<int32_t> steps;
    for (int32_t row = 5; row < 80; ++row)
        if (b.Row(row).Opcode == 40) steps.push_back(row);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(b.Row(steps[0]).Args[0], 699050);
    EXPECT_EQ(b.Row(steps[0]).Args[1], 349525);
    EXPECT_EQ(b.Row(steps[0] + 3).Args[0], 27262976);
    EXPECT_EQ(b.Row(steps[0] + 3).Args[1], 19922944);
    EXPECT_EQ(b.Row(steps[1]).Args[0], -699050);
    EXPECT_EQ(b.Row(steps[1]).Args[1], -349525);
}

// Attack 120 against defence 40: 68 + the draw % 24 before the 150 %.
Rows Shown26(const Rows& blow) {
    Rows r;
    for (int i = 0; i < 3; ++i) r = r + blow + Rows{{3, {12}}};
    return r;
}
Rows Head26(int32_t t, int32_t seq = 7) {
    return FullHead(26, t) + Rows{Snd("WAV\\115.wav"), {31, {kThird, seq}}, {3, {14}}, {3, {4}}};
}

TEST_F(StrikeTest, RepeatedStrikeOneRollShownFourTimes) {
    BtlEnemy(kE)->Attack = 120;
    List({0, 3});
    // 69 x 150 % = 103, halved by the flag: 51.
    const Rows hurt = {{105, {0, 8, 4, 0}}, {118, {2}}};
    EXPECT_TRUE(Builds(26, 0, 1, {kHit, 1},
                       FullHead(26, 0) + Hop() +
                           Rows{{78, {1}}, Snd("WAV\\115.wav"), {31, {kThird, 7}}, {3, {14}}, {3, {4}}} +
                           Shown26(hurt) + Rows{{140, {51, 7, 0}}, {87}, {88, {51, 7}}, {118, {2}}, {34}} +
                           FullTail(0, 0)));
    // A guard that holds: three held guards, then the guard; no number.
    List({0});
    Guard(0);
    BtlEnemy(kE)->Attack = 1;
    EXPECT_TRUE(Builds(26, 0, 0, {kHit, 0},
                       Head26(0) + Shown26({{92, {0, 8, 0}}, {166, {2}}}) + Rows{{90}, {166, {2}}, {34}} +
                           FullTail(0, 0)));
    // Short: the last blow only.
    Form(0);
    Rec(BtlPartyObject(0)).Guarding = 0;
    BtlEnemy(kE)->Attack = 120;
    EXPECT_TRUE(Builds(26, 0, 0, {kHit, 12},
                       Rows{{208, {26, 7}}, {140, {120, 7, 0}}, {87}, {88, {120, 7}}, {118, {2}}} + ShortTail(0)));
}

// Monster 62's blows are fire: the blast before them, the thaw after each
// shown blow that lands, digit set 0 and sparks 12 / 13 on the last.
TEST_F(StrikeTest, TheFireStrikerThawsAfterEachShownBlow) {
    Monster(kBtlFireStrikerMonster);
    BtlEnemy(kE)->Attack = 120;
    SetCharStatus(GetPartyMember(0), COND_FROZEN);
    int32_t d = 0;
    {
        QueueDraws({12});
        d = BtlEnemySpecialDamage(kE, 0, 0, 150);
        ExpectQueueUsed();
        BtlEnemyElementRateEx(kE, 0, 0, &d, 0);
    }
    const Rows shown = {{105, {0, 8, 4, 0}}, {118, {12}}, Snd("WAV\\111.wav"), {159, {0, 8}}};
    EXPECT_TRUE(Builds(26, 0, 0, {kHit, 12},
                       Head26(0, 15) + Rows{Snd("WAV\\108.wav")} + Shown26(shown) +
                           Rows{{140, {d, 0, 0}}, {87}, {88, {d, 0}}, {118, {12}}, {34}} + FullTail(0, 0)));
    // A critical shatters: the gauge reaction gets the critical damage.
    QueueDraws({12});
    int32_t c = BtlEnemySpecialDamage(kE, 0, 1, 150);
    ExpectQueueUsed();
    BtlEnemyElementRateEx(kE, 0, 0, &c, 0);
    Form(0);
    EXPECT_TRUE(Builds(26, 0, 0, {kCrit, 12},
                       Rows{{208, {26, 7}}, {137}, {159, {0, 8}}, {87}, {88, {c, 0}}, {118, {13}}} + ShortTail(0)));
}

// Type 27: the number of blows is drawn first; each blow its own roll.
Rows Blow27(const Rows& rows) { return Rows{{31, {kThird, 15}}, {3, {9}}} + rows + Rows{{34}}; }
Rows Landed27(int32_t t, int32_t d) { return {{140, {d, 7, 0}}, {105, {t, 8, 8, 0}}, {88, {d, 7}}, {118, {2}}}; }
Rows Miss27(int32_t t, int32_t d, bool last) {
    return Rows{{246, {t, 4}}} + (last ? Rows{{110}} : Rows{{112, {t, 16, 0}}}) +
           Rows{{166, {3}}, {244, {5}}, {140, {d, 7, 0}}} + (last ? Rows{{87}} : Rows{{105, {t, 8, 8, 0}}}) +
           Rows{{88, {d, 7}}, {118, {2}}};
}
Rows Tail27(int32_t t, int32_t struck) { return Rows{{3, {9}}} + FullTail(t, struck); }

TEST_F(StrikeTest, RepeatedStrikesTwoToFourBlows) {
    // Attack 80 at 40 %: (42 + the draw % 16) x 40 %.
    auto d40 = [](int raw) { return (42 + raw % 16) * 40 / 100; };
    // Draw 0: two blows, a landed one and a missed one (whose damage is
    // still computed).
    EXPECT_TRUE(Builds(27, 0, 0, {0, kHit, 3, kMiss, 8},
                       FullHead(27, 0) + Rows{{3, {4}}} + Blow27(Landed27(0, d40(3))) +
                           Blow27(Miss27(0, d40(8), true)) + Tail27(0, 0)));
    // Draw 2: four blows; under the cover character 2 waits aside 64 frames.
    Cover(0);
    Rows four = FullHead(27, 0) + Rows{{76, {0, 64}}, {72}, {74, {2}}, {3, {4}}};
    for (int i = 0; i < 3; ++i) four = four + Blow27(Landed27(2, d40(i)));
    four = four + Blow27({{140, {d40(3), 7, 0}}, {87}, {88, {d40(3), 7}}, {118, {2}}}) + Tail27(0, 2);
    EXPECT_TRUE(Builds(27, 0, 0, {2, kHit, 0, kHit, 1, kHit, 2, kHit, 3}, four));
}

// A critical before the last makes the last one critical with the damage of
// its own roll (here a miss: no pierce).
TEST_F(StrikeTest, AnEarlyCriticalForcesTheLast) {
    Form(0);
    const int32_t crit = (52 + 5) * 40 / 100, own = (42 + 9) * 40 / 100;
    EXPECT_TRUE(Builds(27, 0, 0, {0, kCrit, 5, kMiss, 9},
                       Rows{{208, {27, 7}}, {140, {crit, 7, 1}}, {105, {0, 8, 8, 0}}, {88, {crit, 7}}, {118, {3}}, {2},
                            {140, {own, 7, 1}}, {87}, {88, {own, 7}}, {118, {3}}} +
                           ShortTail(0, true)));
}

// Monster 62, a frozen member: the first blow lands and thaws it, so the
// critical last blow deals its damage instead of shattering.
TEST_F(StrikeTest, AThawedMemberIsNotShatteredLater) {
    Form(0);
    Monster(kBtlFireStrikerMonster);
    SetCharStatus(GetPartyMember(0), COND_FROZEN);
    auto damage = [](int raw, int32_t pierce) {
        QueueDraws({raw});
        int32_t d = BtlEnemySpecialDamage(kE, 0, pierce, 40);
        ExpectQueueUsed();
        BtlEnemyElementRateEx(kE, 0, 0, &d, 0);
        return d < 1 ? 1 : d;
    };
    const int32_t d1 = damage(3, 0), d2 = damage(4, 1);
    EXPECT_TRUE(Builds(27, 0, 0, {0, kHit, 3, kCrit, 4},
                       Rows{{208, {27, 7}}} + Landed27(0, d1) + Rows{Snd("WAV\\111.wav"), {159, {0, 8}}, {2}} +
                           Rows{{140, {d2, 7, 1}}, {87}, {88, {d2, 0}}, {118, {3}}} + ShortTail(0, true)));
    // Warded first (a frozen member cannot dodge), it stays frozen: the
    // critical last shatters it and the gauge gets the first blow's damage.
    BtlEnemy(kE)->Attack = 1;
    Guard(0);
    EXPECT_TRUE(Builds(27, 0, 0, {0, kHit, 0, kCrit},
                       Rows{{208, {27, 7}}, {92, {0, 8, 0}}, {166, {2}}, {2}} +
                           Rows{{137}, {159, {0, 8}}, {87}, {88, {1, 0}}, {118, {3}}} + ShortTail(0, true)));
}

// A code naming no member or no column passes (with a diagnostic).
TEST_F(StrikeTest, CodesOutsideTheirRangePass) {
    for (auto [type, code] : {std::pair{22, 4}, {26, -1}, {27, 10}, {24, 3}, {25, 13}}) {
        SCOPED_TRACE(type);
        BtlClearBuffer(Enemy());
        int32_t cursor = 5;
        BtlEnemySkillAction(kE, type, code, &cursor, 0);
        EXPECT_EQ(Buffer(Enemy()).Row(5).Opcode, 78);
        EXPECT_NE(Buffer(Enemy()).Row(5).Opcode, 208);
    }
}

}  // namespace
