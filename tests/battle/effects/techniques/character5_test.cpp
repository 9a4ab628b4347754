// Character 5's techniques 50-56: the slashes' schedule, rolls, final blow
// and burn, the cross cut, the element slash's choice of element and its
// rows, the casts in place around their impacts, full and short, and both
// AnmSkip settings through the dispatcher.
#include <string>
#include <vector>

#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character5.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_element.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kCritical;
using techfix::kHit;
using techfix::kMiss;
using techfix::TechniqueTest;
using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);
using Cmds = std::vector<BtlCommand>;

// Character 5 in party slot 0 (battle set 1, technique animation 3) at
// formation position 0; it strikes enemy slot 1.
constexpr int32_t kSet = 1, kAnime = 3, kE = 1;
// Monster table row that SetUp registers with EffectImmunity 1 and 500 HP; once placed in enemy
// slot kE, the cross cut can no longer fell it and writes the dodge rows instead.
constexpr int32_t kImmuneMonster = 1;
// Attack 100 against defence 8 (16 on a frozen enemy), every element value
// 10 on both sides; each amount takes one damage draw (queued 0). A slash (20 %) does 12,
// 13 when it pierces; the normal attack of technique 50's level-3 final blow
// 63 and 65 (61 frozen). Technique 52 at level 0 (100 %, power 0: 110 %)
// does 69, 71 when it pierces, 67 on a frozen enemy.
constexpr int32_t kSlash = 12, kSlashCrit = 13, kFinal3 = 63, kFinal3Crit = 65;
// The frozen amount is the same for thunder (element 3) and fire (element 0) in the strike-row
// cases, because every element value is 10 on both sides.
constexpr int32_t kElementHit = 69, kElementCrit = 71, kElementFrozenHit = 67;
// Character record fields.
constexpr int kMaxHp = 3;

// A sound-effect row as the builders write it: op 171, argument 0 and the file name, so RowsAre
// can compare the whole row including the file.
Row Sound(const char* file) { return {171, {0}, file}; }
// A voice row: op 172 with arguments 3 and 0 and the file; the scripts expect it right after the
// technique's opening op 216 or op 33.
Row Voice(const char* file) { return {172, {3, 0}, file}; }

// Each roll followed by its damage draw.
std::vector<int> WithDamage(std::initializer_list<int> rolls) {
    std::vector<int> out;
    for (int r : rolls) {
        out.push_back(r);
        // Each damage draw is queued as 0, which keeps the amounts equal to the constants above;
        // for example, WithDamage({kHit, kMiss}) yields {kHit, 0, kMiss, 0}.
        out.push_back(0);
    }
    return out;
}

// Keeps, in row order, the opcode of every row that matches one of ops, with repeats; for example,
// rows with opcodes 86, 3, 2, 85, 2 and ops {2, 85} give {2, 85, 2}.
std::vector<int> Ops(const Cmds& rows, std::initializer_list<int> ops) {
    std::vector<int> out;
    for (const BtlCommand& c : rows)
        for (int op : ops)
            if (c.Opcode == op) out.push_back(op);
    return out;
}

// Every test starts from character 5 with attack 100 and all six element values 10, the immune
// monster registered, and member 0's target list holding only enemy slot kE.
class Character5Test : public TechniqueTest {
protected:
    void SetUp() override {
        // The base fixture's SetUp must run first; the lines after it adjust the state it
        // prepares.
        TechniqueTest::SetUp();
        Member(5);
        SetAttack(5, 100);
        for (int32_t el = 0; el < 6; ++el) SetElement(5, el, 10);
        SetMonster(kImmuneMonster, battlefix::MonsterRow()
                                       .Stats(10, techfix::kDefence, techfix::kHitValue)
                                       .Col(BtlMon::MaxHp, 500)
                                       .Col(BtlMon::EffectImmunity, 1));
        // Tests that need the back-row redirect replace this list with {kE, 4}.
        List(0, {kE});
    }
    // The rows the builder writes from row 5, the draws queued (all of them
    // taken, and no other).
    static Cmds Built(Builder b, int32_t index, int32_t code, const std::vector<int>& draws, int32_t flag = 0) {
        // Draws are queued before the buffer is cleared and the builder runs, so the builder takes
        // every roll and damage draw from this queue in order.
        QueueDraws(std::span<const int>(draws));
        BtlClearBuffer(BtlPartyObject(0));
        // Row 5 is where writing starts. Rows read back by RowsAre at an offset count from here,
        // and the short form's first row, op 216, sits at index 0 of the returned rows.
        int32_t cursor = 5;
        // CountDraws must report 0, meaning no draw went past the queue. ExpectQueueUsed then
        // checks that no queued draw was left over, so the queue has to match the builder's draws
        // exactly.
        EXPECT_EQ(CountDraws([&] { b(0, index, code, &cursor, flag); }), 0) << "no draw beyond the queued ones";
        ExpectQueueUsed();
        const Cmds rows = Script(BtlPartyObject(0), 5);
        // The builder leaves the cursor on its last row, the op 15. For example, 20 rows read from
        // row 5 put the cursor at 24.
        EXPECT_EQ(cursor, 5 + static_cast<int32_t>(rows.size()) - 1) << "the cursor on the op 15";
        return rows;
    }
    // Cases in a loop set this explicitly every time, because the condition would otherwise carry
    // over from the previous case.
    static void Frozen(bool on) { Enemy(kE).Conditions[COND_FROZEN] = on ? 1 : 0; }
    static BtlPoint Home() { return BtlTecHome(BtlTecActorOf(0, 0, kE, 0)); }
    static BtlPoint Spot() { return BtlTecApproachSpot(kE); }
    // The full frame's close: op 33, the release, the hold, the way home.
    static Rows FullClose() {
        // Only the full form walks back. The short close drops op 33, the wait and the Move, and
        // passes false to the hold block.
        return Rows{{33}, {65}} + techfix::HoldBlock(kE, kSet, true) + Rows{{18, {3}}, {83, {-1}}} +
               techfix::Move(Spot(), Home(), 12) + techfix::End();
    }
    static Rows ShortClose() { return Rows{{65}} + techfix::HoldBlock(kE, kSet, false) + techfix::End(); }
};

// ---- Technique 50 -------------------------------------------------------------------------------

Rows Slash(int draw) {
    // A critical shows kSlashCrit with the third argument 1, and its last row also takes 13 where
    // a hit takes 12.
    if (draw == kCritical) return {{133, {kSlashCrit, 0, 1}}, {86, {3}}, {117, {13}}};
    const Rows hit = {{133, {kSlash, 0, 0}}, {86, {3}}, {117, {12}}};
    if (draw == kHit) return hit;
    // Any other roll puts the four dodge rows in front of the same hit rows.
    return Rows{{245, {kE, 4}}, {107}, {165, {3}}, {244, {4}}} + hit;
}

TEST_F(Character5Test, TheSlashesFullScriptRowByRow) {
    const Rows rows = Rows{{196, {0, 0, 0}}, {30, {kAnime, 0}}, {3, {3}}, Sound("WAV\\105.wav"), {33}, {216, {0, kE}},
                           Voice("WAV\\waza_46.wav"), {25, {kSet, 1}}, {83, {kE}}} +
                      techfix::Move(Home(), Spot(), 8) + Rows{{30, {kAnime, 1}}, {3, {3}}, {3, {2}}} +
                      Slash(kHit) + Rows{{3, {5}}} + Slash(kCritical) + Rows{{3, {4}}} +
                      Rows{{245, {kE, 4}}, {108}, {165, {3}}, {244, {6}}, {133, {kSlash, 0, 0}}, {85}, {117, {12}},
                           {1}, {1}, {3, {4}}, {156, {kE, 7}}} +
                      FullClose();
    // At the default level 0 there are three blows: the first hits, the second is critical, and
    // the final one rolls a miss.
    QueueDraws(WithDamage({kHit, kCritical, kMiss}));
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_50(0, 0, kE, k, 0); }, rows));
    ExpectQueueUsed();
    // The short form: no waits, op 2 after each blow and after the burn.
    QueueDraws(WithDamage({kHit, kCritical, kMiss}));
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_50(0, 0, kE, k, 0); },
                       Rows{{216, {0, kE}}} + Slash(kHit) + Rows{{2}} + Slash(kCritical) + Rows{{2}} +
                           Rows{{245, {kE, 4}}, {108}, {165, {3}}, {244, {6}}, {133, {kSlash, 0, 0}}, {85},
                                {117, {12}}, {1}, {1}, {2}, {156, {kE, 7}}, {2}} +
                           ShortClose()));
    ExpectQueueUsed();
}

// 3, 6, 9, 10 blows: groups of three with waits 2, 5, 4 and 4 after them,
// the last group's third blow the final one; at level 3 the final blow
// alone after 15 frames. The short form puts op 2 after each blow but the
// level-3 final one, and one after the burn.
TEST_F(Character5Test, TheSlashesScheduleByLevel) {
    // The waits that follow each group of three blows; one group per level step, and a lone 15
    // before the level-3 tenth blow.
    const std::vector<int32_t> group = {2, 5, 4, 4};
    struct Case {
        int32_t level, blows;
        std::vector<int32_t> waits;
    } cases[] = {
        {0, 3, group},
        {1, 6, {2, 5, 4, 4, 2, 5, 4, 4}},
        {2, 9, {2, 5, 4, 4, 2, 5, 4, 4, 2, 5, 4, 4}},
        {3, 10, {2, 5, 4, 4, 2, 5, 4, 4, 2, 5, 4, 4, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Level(5, 0, c.level);
        const std::vector<int> hits(c.blows, kHit);
        std::vector<int> draws;
        for (int h : hits) draws.insert(draws.end(), {h, 0});
        const Cmds full = Built(BtlTechniqueActionFull_50, 0, kE, draws);
        size_t at = 0;
        while (at < full.size() && !(full[at].Opcode == 30 && full[at].Args[1] == c.level + 1)) ++at;
        ASSERT_LT(at, full.size()) << "the slash sequence of the level";
        std::vector<int32_t> waits;
        // Only waits between that animation and the burn row (op 156) are collected, which leaves
        // out the run, the approach and the close.
        for (size_t i = at + 2; i < full.size() && full[i].Opcode != 156; ++i)
            if (full[i].Opcode == 3) waits.push_back(full[i].Args[0]);
        EXPECT_EQ(waits, c.waits);
        // The row right after the animation is always the 3-frame wait, which is left out of
        // c.waits.
        EXPECT_EQ(full[at + 1].Opcode, 3);
        EXPECT_EQ(full[at + 1].Args[0], 3);

        std::vector<int> expected;
        // Each blow but the last is op 86 followed by op 2. At level 1 this gives five pairs, then
        // 85, 2, 156, 2 and the hold block's 2.
        for (int32_t i = 0; i + 1 < c.blows; ++i) expected.insert(expected.end(), {86, 2});
        expected.push_back(85);
        if (c.level < 3) expected.push_back(2);
        expected.insert(expected.end(), {156, 2});
        expected.push_back(2);  // the hold block's
        EXPECT_EQ(Ops(Built(BtlTechniqueActionShort_50, 0, kE, draws), {2, 85, 86, 156}), expected);
    }
}

// The final blow after hits, by its roll, the enemy's freeze and the level.
TEST_F(Character5Test, TheFinalSlashByRollFreezeAndLevel) {
    // The thaw sound file that a thawed enemy's rows carry between the two unfreeze rows.
    const Row thaw = Sound("WAV\\111.wav");
    // Op 158 with arguments kE and 8; every final blow below level 3 writes it at least once, even
    // on an enemy that is not frozen.
    const Row unfreeze = {158, {kE, 8}};
    struct Case {
        const char* what;
        int32_t level;
        bool frozen;
        std::vector<int> draws;  // rolls before the final one, then the final roll
        Rows final;
    } cases[] = {
        {"a hit ends the freeze once more", 0, false, {kHit, kHit, kHit},
         {{133, {kSlash, 0, 0}}, {85}, {117, {12}}, unfreeze}},
        {"a hit on a frozen enemy thaws it", 0, true, {kHit, kHit, kHit},
         {{133, {kSlash, 0, 0}}, {85}, {117, {12}}, unfreeze, thaw, unfreeze}},
        {"a critical", 0, false, {kHit, kHit, kCritical}, {{133, {kSlashCrit, 0, 1}}, {85}, {117, {13}}, unfreeze}},
        {"a critical alone at level 3: the normal attack", 3, false,
         {kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kCritical},
         {{133, {kFinal3Crit, 0, 1}}, {85}, {117, {13}}}},
        {"a hit alone at level 3", 3, true, {kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit},
         {{133, {61, 0, 0}}, {85}, {117, {12}}, unfreeze, thaw, unfreeze}},
        {"a critical shatters a frozen enemy", 0, true, {kHit, kHit, kCritical},
         {{136}, unfreeze, {85}, {117, {13}}, unfreeze}},
        {"shattering alone at level 3", 3, true, {kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kCritical},
         {{136}, unfreeze, {85}, {117, {13}}}},
        {"a miss", 0, false, {kHit, kHit, kMiss},
         {{245, {kE, 4}}, {108}, {165, {3}}, {244, {6}}, {133, {kSlash, 0, 0}}, {85}, {117, {12}}, {1}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(5, 0, c.level);
        Frozen(c.frozen);
        std::vector<int> draws;
        for (int d : c.draws) draws.insert(draws.end(), {d, 0});
        const Cmds rows = Built(BtlTechniqueActionShort_50, 0, kE, draws);
        const int32_t n = static_cast<int32_t>(c.draws.size());
        // The final blow's first row lies after the cursor start 5, the op 216, and four rows
        // (133, 86, 117, 2) for each earlier blow. For example, three rolls give 5 + 1 + 8 = 14,
        // and ten give 42.
        const int32_t first = 5 + 1 + 4 * (n - 1);
        // At level 3 the final blow has no op 2 after it, so the tail begins with the burn row.
        const Rows tail = c.level < 3 ? Rows{{2}, {156, {kE, 7}}, {2}} : Rows{{156, {kE, 7}}, {2}};
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), first, c.final + tail));
    }
}

// After an earlier rolled critical on a frozen enemy the final blow is a
// critical whatever it rolled (a frozen enemy cannot dodge: the miss drawn
// is a hit already); a critical of the final blow itself forces nothing.
TEST_F(Character5Test, AnEarlierCriticalForcesTheFinalOnAFrozenEnemy) {
    Frozen(true);
    // The first roll is critical on the frozen enemy and the final roll is a miss, yet the rows at
    // 14 show a shatter (op 136).
    Built(BtlTechniqueActionShort_50, 0, kE, WithDamage({kCritical, kHit, kMiss}));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 1 + 8,
                                   {{136}, {158, {kE, 8}}, {85}, {117, {13}}, {158, {kE, 8}}, {2}, {156, {kE, 7}}}));
    Frozen(false);
    // With the enemy thawed, the same earlier critical leaves the final hit a plain hit of kSlash.
    Built(BtlTechniqueActionShort_50, 0, kE, WithDamage({kCritical, kHit, kHit}));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 1 + 8, {{133, {kSlash, 0, 0}}, {85}}))
        << "a thawed enemy: no forced critical";
}

TEST_F(Character5Test, AnyLandingBlowSetsTheEnemyBurning) {
    // Level 1 gives six blows, so each case lists six rolls.
    Level(5, 0, 1);
    struct Case {
        const char* what;
        std::initializer_list<int> rolls;
        bool burns;
    } cases[] = {
        {"every blow missed", {kMiss, kMiss, kMiss, kMiss, kMiss, kMiss}, false},
        {"one blow landed", {kMiss, kMiss, kMiss, kHit, kMiss, kMiss}, true},
        {"only the final blow landed", {kMiss, kMiss, kMiss, kMiss, kMiss, kCritical}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Builder b : {BtlTechniqueActionFull_50, BtlTechniqueActionShort_50}) {
            const Cmds rows = Built(b, 0, kE, WithDamage(c.rolls));
            // The burn row appears exactly once if any blow, including the final one alone, lands,
            // and not at all if every blow misses, in both forms.
            EXPECT_EQ(Ops(rows, {156}).size(), c.burns ? 1u : 0u);
        }
    }
}

// Under the back-row redirect every amount is halved toward zero, at least
// 1; the short form releases the enemy behind right after its result row.
TEST_F(Character5Test, TheRedirectHalvesEverySlash) {
    Level(5, 0, 3);
    List(0, {kE, 4});
    const std::vector<int> draws = WithDamage({kHit, kCritical, kHit, kHit, kHit, kHit, kHit, kHit, kHit, kHit});
    std::vector<int32_t> amounts[2];
    for (int32_t flag : {0, 1}) {
        const Cmds rows = Built(BtlTechniqueActionShort_50, 0, kE, draws, flag);
        // rows[0] is the short form's op 216, so with the redirect the release of the enemy behind
        // (op 68 with argument 1) comes directly after it.
        EXPECT_EQ(rows[1].Opcode == 68 && rows[1].Args[0] == 1, flag == 1);
        for (const BtlCommand& r : rows)
            if (r.Opcode == 133) amounts[flag].push_back(r.Args[0]);
    }
    ASSERT_EQ(amounts[0].size(), 10u);
    EXPECT_EQ(amounts[0][1], kSlashCrit);
    EXPECT_EQ(amounts[0][9], kFinal3);
    ASSERT_EQ(amounts[1].size(), 10u);
    // Integer division halves toward zero: 13 becomes 6, and 63 becomes 31.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(amounts[1][i], amounts[0][i] / 2);
    // A weak member's slash does 1, halved 0: still 1.
    SetAttack(5, techfix::kAttack);
    Level(5, 0, 0);
    // All three amounts are still expected to be 1 even though halving a 1 gives 0.
    const Cmds weak = Built(BtlTechniqueActionShort_50, 0, kE, {kHit, kHit, kHit}, 1);
    for (const BtlCommand& r : weak) {
        if (r.Opcode == 133) {
            EXPECT_EQ(r.Args[0], 1);
        }
    }
}

// Ten missed blows with the redirect's hop and character 2's release: 164
// rows from the cursor.
TEST_F(Character5Test, TheLongestSlashesFitTheirBuffer) {
    Level(5, 0, 3);
    List(0, {kE, 4});
    SetStatus(0, 18, 1, 2);
    const std::vector<int> misses(10, kMiss);
    std::vector<int> draws;
    for (int m : misses) draws.insert(draws.end(), {m, 0});
    // The count runs from row 5 through the closing op 15, with ten misses, the redirect flag 1
    // and the status set on member 0 above.
    EXPECT_EQ(Built(BtlTechniqueActionFull_50, 0, kE, draws, 1).size(), 164u);
}

// ---- Technique 51 -------------------------------------------------------------------------------

TEST_F(Character5Test, TheCrossCutFellsForHalfTheMaximumHp) {
    // A maximum HP of 777 gives the felling row's 388, which is 777 / 2 rounded down.
    SetCharRecordValue(5, kMaxHp, 777);
    // The felling rows carry the paid HP and 7, then op 134, op 84 and a row 117 with 4.
    const Rows felled = {{145, {388, 7, 0, 0}}, {134}, {84}, {117, {4}}};
    const Rows opening = Rows{{196, {1, 0, 0}}, {30, {kAnime, 0}}, {3, {3}}, Sound("WAV\\105.wav"), {33},
                              {216, {1, kE}}, Voice("WAV\\waza_47.wav"), {25, {kSet, 1}}, {83, {kE}}} +
                         techfix::Move(Home(), Spot(), 8) + Rows{{30, {kAnime, 1}}, {3, {11}}};
    // The full form adds the zoom (op 190) and a 3-frame wait before felling.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_51(0, 1, kE, k, 0); },
                       opening + Rows{{190}, {3, {3}}} + felled + FullClose()));
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_51(0, 1, kE, k, 0); },
                       Rows{{216, {1, kE}}} + felled + ShortClose()));
    // A monster that cannot be felled outright: no zoom, no HP paid.
    SetEnemies({techfix::kMonster, kImmuneMonster, -1, techfix::kMonster});
    const Rows dodge = {{107}, {165, {3}}};
    // Without the zoom, the full form keeps only the 3-frame wait ahead of the dodge rows.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_51(0, 1, kE, k, 0); },
                       opening + Rows{{3, {3}}} + dodge + FullClose()));
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_51(0, 1, kE, k, 0); },
                       Rows{{216, {1, kE}}} + dodge + ShortClose()));
    // No hit roll; under the redirect only its rows change.
    List(0, {kE, 4});
    for (Builder b : {BtlTechniqueActionFull_51, BtlTechniqueActionShort_51}) {
        // An empty draw queue proves the cross cut takes no draw. With flag 1, exactly one release
        // row (op 68) is written.
        const Cmds rows = Built(b, 1, kE, {}, 1);
        EXPECT_EQ(Ops(rows, {68}).size(), 1u);
    }
}

// ---- Technique 52 -------------------------------------------------------------------------------

TEST_F(Character5Test, TheElementSlashChoosesItsElement) {
    constexpr int32_t kWeakMonster = 2;
    struct Case {
        const char* what;
        int32_t level;
        std::vector<int32_t> levels;
        bool cursed;
        int32_t monster;
        std::vector<int> elementDraws;
        int32_t element;
    } cases[] = {
        {"level 0: one draw modulo 6", 0, {0, 0, 0, 0, 0, 0}, false, techfix::kMonster, {10}, 4},
        {"level 1: the first of two highest", 1, {10, 12, 12, 3, 4, 5}, false, techfix::kMonster, {4}, 1},
        {"level 1: the second of two highest", 1, {10, 12, 12, 3, 4, 5}, false, techfix::kMonster, {7}, 2},
        {"level 1: a single highest draws nothing", 1, {10, 12, 3, 3, 4, 5}, false, techfix::kMonster, {}, 1},
        {"level 2: six equal levels draw among all", 2, {0, 0, 0, 0, 0, 0}, false, techfix::kMonster, {5}, 5},
        {"level 2: a single highest", 2, {13, 12, 0, 0, 0, 0}, false, techfix::kMonster, {}, 0},
        {"level 2: curse halves the levels into a tie", 2, {13, 12, 0, 0, 0, 0}, true, techfix::kMonster, {1}, 1},
        {"level 2: its own levels, not the enemy's weakness", 2, {13, 12, 0, 0, 0, 0}, false, kWeakMonster, {}, 0},
        {"level 3: the element that hurts the enemy most", 3, {5, 0, 0, 0, 0, 0}, false, kWeakMonster, {}, 1},
        {"level 3: equal rates draw among all", 3, {0, 0, 0, 0, 0, 0}, false, techfix::kMonster, {9}, 3},
    };
    battlefix::MonsterRow weak = battlefix::MonsterRow().Stats(10, techfix::kDefence, techfix::kHitValue);
    weak.Col(BtlMon::MaxHp, 500);
    // The weak monster has element 1 at 0 and all others at 10, so at level 3 element 1 is the one
    // that hurts it most.
    for (int32_t el = 0; el < 6; ++el) weak.Element(el, el == 1 ? 0 : 10);
    SetMonster(kWeakMonster, weak);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(5, 2, c.level);
        // The level-dependent choice reads these per-element values of character 5, set again for
        // each case.
        for (int32_t el = 0; el < 6; ++el) SetElement(5, el, c.levels[el]);
        if (c.cursed) {
            SetCharStatus(5, COND_CURSE);
        } else {
            ClearCharStatus(5, COND_CURSE);
        }
        SetEnemies({techfix::kMonster, c.monster, -1, techfix::kMonster});
        // Any element draws come first, then the hit roll and its damage draw. In the examples the
        // draw 10 at level 0 picks element 4 and 9 at level 3 picks element 3, each taken modulo
        // 6.
        std::vector<int> draws = c.elementDraws;
        draws.insert(draws.end(), {kHit, 0});
        const Cmds rows = Built(BtlTechniqueActionFull_52, 2, kE, draws);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].Opcode, 196);
        EXPECT_EQ(rows[0].Args[1], c.element) << "the animation's variant";
        // The voice file number is 48 followed by element + 1; for example, element 3 gives
        // waza_484.wav.
        EXPECT_EQ(std::string(BtlVoiceName(5, BtlVoiceBuffer::First)),
                  "WAV\\waza_48" + std::to_string(c.element + 1) + ".wav");
        size_t i = 0;
        while (i < rows.size() && rows[i].Opcode != 133) ++i;
        // From the amount row: i + 1 is op 85, i + 2 is the element's row 117, and i + 3 is the
        // row 117 with 2 that a hit writes.
        ASSERT_LT(i + 3, rows.size());
        EXPECT_EQ(rows[i].Args[1], c.element) << "digit style";
        EXPECT_EQ(rows[i + 2].Opcode, 117);
        // The value the row 117 at i + 2 takes for each element, indexed by element 0 to 5.
        const int32_t sparks[6] = {5, 6, 7, 9, 10, 8};  // by element
        EXPECT_EQ(rows[i + 2].Args[0], sparks[c.element]);
        EXPECT_EQ(rows[i + 3].Opcode, 117);
        EXPECT_EQ(rows[i + 3].Args[0], 2);
    }
}

TEST_F(Character5Test, TheElementSlashsStrikeRows) {
    const Row thaw = Sound("WAV\\111.wav");
    struct Case {
        const char* what;
        int32_t element;
        int roll;
        bool frozen;
        Rows strike;
    } cases[] = {
        {"a hit", 3, kHit, false, {{133, {kElementHit, 3, 0}}, {85}, {117, {9}}, {117, {2}}}},
        {"a critical", 3, kCritical, false, {{133, {kElementCrit, 3, 1}}, {85}, {117, {9}}, {117, {3}}}},
        {"a critical shatters a frozen enemy", 3, kCritical, true,
         {{136}, {158, {kE, 8}}, {85}, {117, {9}}, {117, {3}}}},
        {"thunder leaves a frozen enemy frozen", 3, kHit, true,
         {{133, {kElementFrozenHit, 3, 0}}, {85}, {117, {9}}, {117, {2}}}},
        {"fire thaws it", 0, kHit, true,
         {{133, {kElementFrozenHit, 0, 0}}, {85}, {117, {5}}, {117, {2}}, thaw, {158, {kE, 8}}}},
        {"a miss", 5, kMiss, false, {{108}, {165, {3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frozen(c.frozen);
        // A shatter takes no damage draw, so its queue has only the element and the roll.
        const bool shatter = c.frozen && c.roll == kCritical;
        // At level 0 with all six values equal, the element draw is taken modulo 6, so draws 0 to
        // 5 choose that same element.
        std::vector<int> draws = {c.element, c.roll};
        if (!shatter) draws.push_back(0);  // a miss computes its amount as well
        EXPECT_TRUE(Builds(0, [&](int32_t* k) {
            QueueDraws(std::span<const int>(draws));
            BtlTechniqueActionShort_52(0, 2, kE, k, 0);
        }, Rows{{216, {2, kE}}} + c.strike + ShortClose()));
        ExpectQueueUsed();
    }
}

// The slash's power by level, 100, 105, 110, 115 % of the base 128 (attack
// 200 against defence 8, the spread draw queued as 0: a per cent shows),
// then the element rate at the level's power; the element a draw among six
// equal values (3, thunder).
TEST_F(Character5Test, TheElementSlashStrikesAtItsLevelsPower) {
    const int32_t power[4] = {100, 105, 110, 115};
    SetAttack(5, 200);
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Level(5, 2, level);
        // Draw 3 chooses thunder, then a hit roll and a damage draw of 0.
        const Cmds rows = Built(BtlTechniqueActionShort_52, 2, kE, {3, kHit, 0});
        ASSERT_GT(rows.size(), 1u);
        // The base is scaled by the level's percentage with integer division, then passed through
        // the library's element rate at that level. For example, 128 * 115 / 100 = 147.
        int32_t amount = 128 * power[level] / 100;
        BtlElementRatePower(5, 3, kE, &amount, level);
        // rows[0] is op 216, so the amount row is at index 1.
        EXPECT_EQ(rows[1].Opcode, 133);
        EXPECT_EQ(rows[1].Args[0], amount);
    }
}

TEST_F(Character5Test, TheElementSlashFullScriptRowByRow) {
    // Element draw 3 (thunder), a critical roll and damage draw 0, which is why the voice is
    // waza_484 and the zoom op 190 appears.
    QueueDraws({3, kCritical, 0});
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_52(0, 2, kE, k, 0); },
                       Rows{{196, {2, 3, 0}}, {30, {kAnime, 0}}, {3, {3}}, {216, {2, kE}}, Sound("WAV\\105.wav"),
                            {33}, Voice("WAV\\waza_484.wav"), {25, {kAnime, 2}}, {83, {kE}}} +
                           techfix::Move(Home(), Spot(), 8) +
                           Rows{{30, {kAnime, 1}}, {3, {2}}, {190}, {3, {3}}, {133, {kElementCrit, 3, 1}}, {85},
                                {117, {9}}, {117, {3}}} +
                           FullClose()));
    ExpectQueueUsed();
    // A hit has no zoom; under the redirect the hop follows the run.
    List(0, {kE, 4});
    // A hit writes no op 190 anywhere in the rows.
    const Cmds rows = Built(BtlTechniqueActionFull_52, 2, kE, {3, kHit, 0}, 1);
    EXPECT_TRUE(Ops(rows, {190}).empty());
    // The hop is checked at row 5 + 9 + 5, counted from the cursor start 5.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + 9 + 5, techfix::Hop()));
}

// ---- Techniques 53-56 ---------------------------------------------------------------------------

TEST_F(Character5Test, CastsInPlaceRowByRow) {
    const BtlPoint home = Home();
    // The closing rows shared by 54, 55 and 56: op 25 with the set and 0, then op 9 and op 15.
    const Rows figureEnd = {{25, {kSet, 0}}, {9}, {15}};
    struct Case {
        const char* what;
        Builder builder;
        int32_t index, code;
        std::initializer_list<int32_t> list;
        Rows rows;
    } cases[] = {
        {"53, full", BtlTechniqueActionFull_53, 3, 6, {0, 1, 3},
         Rows{{196, {3, 0, 0}}, {223, {0, 1}}, Voice("WAV\\waza_49.wav"), {25, {kAnime, 0}}, {217, {3, 6}},
              {124, {home.X, home.Y, 0, 0, 0, 0, 20, 0}}, Sound("WAV\\108.wav"), {3, {32}}, {130, {3, 6}},
              {3, {60}}, {25, {kSet, 12}}, {36}, {68, {0}}, {68, {1}}, {68, {2}}, {223, {0, -1}}} +
             techfix::End()},
        {"53, short", BtlTechniqueActionShortAll, 3, 6, {0, 1, 3},
         Rows{{217, {3, 6}}, {130, {3, 6}}, {2}, {36}, {68, {0}}, {68, {1}}, {68, {2}}} + techfix::End()},
        {"54, full", BtlTechniqueActionFull_54, 4, 0, {0},
         Rows{{196, {4, 0, 0}}, {30, {kAnime, 0}}, Voice("WAV\\waza_50.wav"), Sound("WAV\\105.wav"),
              {216, {4, 0}}, {3, {16}}, Sound("WAV\\108.wav"), {33}, {130, {4, 0}}, {66}} +
             figureEnd},
        {"54, short", BtlTechniqueActionShortAbsorb, 4, 0, {0},
         Rows{{216, {4, 0}}, Sound("WAV\\108.wav"), {130, {4, 0}}, {66}} + figureEnd},
        {"55, full", BtlTechniqueActionFull_55, 5, 7, {0, 1},
         Rows{{196, {5, 0, 0}}, {223, {5, 1}}, {217, {5, 7}}, Sound("WAV\\105.wav"), {30, {kAnime, 0}}, {33},
              Voice("WAV\\waza_51.wav"), {30, {kAnime, 1}}, {3, {5}}, Sound("WAV\\115.wav"), {3, {8}},
              Sound("WAV\\115.wav"), {3, {7}}, {130, {5, 7}}, {36}, {68, {0}}, {68, {1}}, {223, {5, -1}}} +
             figureEnd},
        {"55, short", BtlTechniqueActionShortAllInPlace, 5, 7, {0},
         Rows{{217, {5, 7}}, {130, {5, 7}}, {2}, {36}, {68, {0}}} + figureEnd},
        {"56, full", BtlTechniqueActionFull_56, 6, 9, {0, 2},
         Rows{{196, {6, 0, 0}}, {30, {kAnime, 0}}, Voice("WAV\\waza_52.wav"), {3, {10}}, Sound("WAV\\108.wav"),
              {216, {6, 9}}, {33}, {130, {6, 9}}, {70}} +
             figureEnd},
        {"56, short: the sound before its result row", BtlTechniqueActionShort_56, 6, 9, {0, 2},
         Rows{Sound("WAV\\108.wav"), {216, {6, 9}}, {130, {6, 9}}, {2}, {70}} + figureEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List(0, c.list);
        // Every case is built with flag 1 and may take no draw at all; the target lists only
        // choose which release rows (op 68) appear.
        EXPECT_EQ(CountDraws([&] {
                      EXPECT_TRUE(Builds(0, [&](int32_t* k) { c.builder(0, c.index, c.code, k, 1); }, c.rows));
                  }),
                  0);
    }
}

// The dispatcher picks the full form while AnmSkip is nonzero and the short
// one else, with the same payment, impact call and releases.
TEST_F(Character5Test, BothAnmSkipSettingsDeliverTheSameOutcome) {
    SetCharRecordValue(5, kMaxHp, 777);
    const struct {
        int32_t index, code;
        std::initializer_list<int32_t> list;
    } cases[] = {{1, kE, {kE}}, {3, 6, {0, 1, 3}}, {4, 0, {0}}, {5, 8, {3}}, {6, 9, {0, 2}}, {6, 2, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        List(0, c.list);
        // Only these opcodes are compared between the two forms: the payment, impact and release
        // rows, the result rows 216 and 217, and the felling rows.
        ExpectBothFormsAgree(c.index, c.code, {65, 66, 67, 68, 70, 84, 130, 134, 145, 216, 217});
    }
}

}  // namespace
