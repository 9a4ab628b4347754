// Character 4's techniques 44-49: the palm that spends all the member's life
// but 1 HP on a column, the ceremonies around their impacts, full and short,
// both AnmSkip settings through the dispatcher, and the impacts of the
// meditation, the prayer and the wave.
#include <algorithm>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/rules_element.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"
#include "engine/random.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::TechniqueTest;

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

// Character 4 in party slot 0 (sprites 1 and 3) at formation position 0.
constexpr int32_t kSet = 1, kAnime = 3;
// kPalm is the technique index the technique 44 builders and BtlTechElementRate receive, and
// kColumn0 is the target code they take for the first column; the thrust test passes 11 for the
// next one.
constexpr int32_t kPalm = 4, kColumn0 = 10;
// Character record fields: HP, max HP.
constexpr int kHp = 1, kMaxHp = 3;

// Sound returns a one-row Rows so it can be joined with + between other row groups, while Voice
// returns a single Row so it can sit inside a brace list.
Rows Sound(const char* file) { return {{171, {0}, file}}; }
Row Voice(const char* file) { return {172, {3, 0}, file}; }
// The six rows that open techniques 40-43 and 48.
Rows Flourish() {
    // Counted out, the six rows are op 30, a 2-frame op 3, a sound, a 14-frame op 3, a second
    // sound and op 33; the full forms of 42 and 48 splice this in right after their op 196 row.
    return Rows{{30, {kAnime, 0}}, {3, {2}}} + Sound("WAV\\105.wav") + Rows{{3, {14}}} + Sound("WAV\\065b.wav") +
           Rows{{33}};
}

// Every test in this fixture starts with character 4 as the member and 500 of 999 HP, and the palm
// expectations build on that 500.
class Character4Test : public TechniqueTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, so Member and Life write into the state it has just prepared
        // rather than having it overwrite them.
        TechniqueTest::SetUp();
        Member(4);
        Life(500);
    }
    // Life sets max HP to 999 before it sets HP; the cases use 500 and 2, both under that ceiling.
    static void Life(int32_t hp) {
        SetCharRecordValue(4, kMaxHp, 999);
        SetCharRecordValue(4, kHp, hp);
    }
    // Scaled runs an amount through the palm's element rate against enemy e and floors it at 1, so
    // a rate that would round a 1-HP blow down to 0 still shows 1.
    static int32_t Scaled(int32_t e, int32_t amount) {
        BtlTechElementRate(4, kPalm, e, &amount);
        return amount < 1 ? 1 : amount;
    }
    // The flash rows (ten flashes) on the front and back enemies (-1: none).
    static Rows Flashes(int32_t f, int32_t b) {
        // The flash block opens with a ten-frame op 4 and closes with op 5; each enemy present
        // adds three rows on that enemy.
        Rows r = {{4, {10}}};
        for (int32_t e : {f, b}) {
            if (e != -1) r = r + Rows{{245, {e, 3}}, {100, {e, 2}}, {119, {e, 1}}};
            // The 2-frame wait is pushed for both slots even when the enemy is -1, so the flash
            // block keeps the same timing; Flashes(0, -1) gives seven rows: op 4, three rows on
            // enemy 0, two waits and op 5.
            r.push_back({3, {2}});
        }
        return r + Rows{{5}};
    }
    // The damage rows and the member's own loss.
    static Rows Blows(std::vector<int32_t> enemies, int32_t hp) {
        Rows r;
        for (int32_t e : enemies)
            r = r + Rows{{245, {e, 4}}, {141, {Scaled(e, hp - 1), 4, 0, e}}, {99, {e}}, {119, {e, 1}}};
        return r + Rows{{145, {hp - 1, 4, 0, 0}}};
    }
};

// ---- Technique 40 -------------------------------------------------------------------------------

TEST_F(Character4Test, TheFlurrysBlocksDodgesAndReactionsByLevel) {
    using techfix::kMiss;
    // Each level adds one hit: level 0 expects two dodges and level 3 expects five, and in every
    // case only the last reaction is 85 while the earlier ones are 86.
    struct Case {
        int32_t level;
        std::vector<int> dodges, reactions;
    } cases[] = {
        {0, {107, 108}, {86, 85}},
        {1, {107, 108, 108}, {86, 86, 85}},
        {2, {107, 108, 107, 108}, {86, 86, 86, 85}},
        {3, {107, 108, 107, 108, 108}, {86, 86, 86, 86, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Level(4, 0, c.level);
        List(0, {1});
        for (Builder b : {BtlTechniqueActionFull_40, BtlTechniqueActionShort_40}) {
            // One miss is queued per expected dodge, so the draws used are tied to the number of
            // hits at that level.
            const std::vector<int> misses(c.dodges.size(), kMiss);
            QueueDraws(misses);
            BtlClearBuffer(BtlPartyObject(0));
            // The builders write from the cursor, and Script reads from the same row 5, so the
            // rows before 5 never enter the comparison.
            int32_t cursor = 5;
            b(0, 0, 1, &cursor, 0);
            ExpectQueueUsed();
            std::vector<int> dodges, reactions;
            // Only the dodge and reaction opcodes are collected; every other row in the script is
            // ignored, so the check is about order and count alone.
            for (const BtlCommand& r : Script(BtlPartyObject(0), 5)) {
                if (r.Opcode == 107 || r.Opcode == 108) dodges.push_back(r.Opcode);
                if (r.Opcode == 85 || r.Opcode == 86) reactions.push_back(r.Opcode);
            }
            EXPECT_EQ(dodges, c.dodges);
            EXPECT_EQ(reactions, c.reactions);
        }
    }
}

TEST_F(Character4Test, TheFlurrysLastHitShattersAFrozenEnemyAfterACritical) {
    using techfix::kCritical;
    using techfix::kMiss;
    List(0, {1});
    // Enemy 1 is frozen before the build, so a critical can turn the last hit into the shattering
    // one.
    Enemy(1).Conditions[COND_FROZEN] = 1;
    QueueDraws({kCritical, kMiss});
    BtlClearBuffer(BtlPartyObject(0));
    int32_t cursor = 5;
    BtlTechniqueActionShort_40(0, 0, 1, &cursor, 0);
    ExpectQueueUsed();
    const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 5);
    // At least eight rows are needed: op 216, four rows for the first hit and the start of the
    // forced critical.
    ASSERT_GE(rows.size(), 8u);
    // op 216, the first hit (op 133 with the critical flag, op 86 4, op 117
    // 3, op 2), then the forced critical.
    EXPECT_EQ(rows[1].Opcode, 133);
    EXPECT_EQ(rows[1].Args[2], 1);
    // The forced critical starts at row 10 because op 216 sits at row 5 and the first hit takes
    // rows 6 to 9.
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 10, {{136}, {158, {1, 8}}, {85}, {117, {3}}, {2}}));
    EXPECT_EQ(Count(rows, 133), 1) << "the shattering hit has no number";
    // At level 3 criticals in hits 1-4 show their numbers.
    Level(4, 0, 3);
    QueueDraws({kCritical, kCritical, kCritical, kCritical, kCritical});
    BtlClearBuffer(BtlPartyObject(0));
    cursor = 5;
    BtlTechniqueActionShort_40(0, 0, 1, &cursor, 0);
    ExpectQueueUsed();
    EXPECT_EQ(Count(Script(BtlPartyObject(0), 5), 133), 4);
    EXPECT_EQ(Count(Script(BtlPartyObject(0), 5), 136), 1);
}

// Under the back-row redirect every amount is halved toward zero, at least 1;
// the short form releases the enemy behind right after its result row.
TEST_F(Character4Test, TheRedirectedFlurryHalvesItsAmounts) {
    // Two enemies are listed so that the back-row redirect, chosen by the last argument, has an
    // enemy behind to release.
    List(0, {1, 4});
    std::vector<int32_t> amounts[2];
    for (int32_t flag : {0, 1}) {
        QueueDraws({techfix::kHit, techfix::kCritical});
        BtlClearBuffer(BtlPartyObject(0));
        int32_t cursor = 5;
        BtlTechniqueActionShort_40(0, 0, 1, &cursor, flag);
        ExpectQueueUsed();
        const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 5);
        // Row 1 is the op 68 release of entry 1 only when the flag is 1; with flag 0 that row must
        // be something else.
        EXPECT_EQ(rows[1].Opcode == 68 && rows[1].Args[0] == 1, flag == 1);
        for (const BtlCommand& r : rows)
            if (r.Opcode == 133) amounts[flag].push_back(r.Args[0]);
    }
    ASSERT_EQ(amounts[0].size(), 2u);
    ASSERT_EQ(amounts[1].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Halving is C++ integer division, so it rounds toward zero: 97 becomes 48, and 1 becomes
        // 0 and is raised back to 1 by the max.
        EXPECT_EQ(amounts[1][i], std::max(amounts[0][i] / 2, 1));
    }
}

// With attack 200 a blow's base is 40 % of 200 + (200 - 8) / 4 = 128, 130
// when it pierces (the spread draw, modulo 40, queued as 0): the flurry's
// hits are 60 % of it at every level.
TEST_F(Character4Test, TheFlurryHitsAtSixtyPercent) {
    SetAttack(4, 200);
    List(0, {1});
    // Each hit takes two draws, its outcome and then its spread; the spreads are 0, so the amounts
    // carry no random part.
    QueueDraws({techfix::kHit, 0, techfix::kCritical, 0});
    BtlClearBuffer(BtlPartyObject(0));
    int32_t cursor = 5;
    BtlTechniqueActionShort_40(0, 0, 1, &cursor, 0);
    ExpectQueueUsed();
    // 128 * 60 / 100 is 76 for the plain hit and 130 * 60 / 100 is 78 for the critical, both
    // truncated before the element rate is applied.
    int32_t hit = 128 * 60 / 100, critical = 130 * 60 / 100;
    // The flurry is technique index 0 against enemy 1, so the expected amounts go through the same
    // rate the builder applies.
    BtlTechElementRate(4, 0, 1, &hit);
    BtlTechElementRate(4, 0, 1, &critical);
    EXPECT_EQ(Amounts(Script(BtlPartyObject(0), 5), 133), (std::vector<int32_t>{hit, critical}));
}

TEST_F(Character4Test, TheLongestFlurryFitsItsRows) {
    // Level 3 gives five hits, two targets and the protection status used in the thrust test, with
    // the redirect flag set: the longest script this technique writes.
    Level(4, 0, 3);
    List(0, {1, 4});
    SetStatus(0, 18, 1, 2);
    QueueDraws({techfix::kMiss, techfix::kMiss, techfix::kMiss, techfix::kMiss, techfix::kMiss});
    BtlClearBuffer(BtlPartyObject(0));
    int32_t cursor = 5;
    BtlTechniqueActionFull_40(0, 0, 1, &cursor, 1);
    ExpectQueueUsed();
    // The script from row 5 holds 124 rows, and the builder leaves the cursor 123 rows past where
    // it started.
    EXPECT_EQ(Script(BtlPartyObject(0), 5).size(), 124u);
    EXPECT_EQ(cursor, 5 + 123);
}

// ---- Technique 41 -------------------------------------------------------------------------------

TEST_F(Character4Test, TheThrustRunsToTheColumnsFrontSlotAndWaitsForItsImpact) {
    constexpr int32_t kColumn1 = 11;
    // home and spot are taken from the same helpers the builder calls; the approach spot for enemy
    // slot 1 is used whether or not that slot holds an enemy.
    const BtlPoint home = BtlTecHome(BtlTecActorOf(0, 1, kColumn1, 0));
    const BtlPoint spot = BtlTecApproachSpot(1);  // empty or not
    List(0, {4});
    // Positions 1 and 4: character 2 stands at 4 (party slot 2).
    const Rows release = {{68, {0}}, {67, {2}}};
    const Rows flourish = Flourish();
    // The full form opens with the flourish, runs to the spot in 8 frames, waits with op 36 for
    // the impact, releases, holds the block and runs back in 12 frames.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_41(0, 1, kColumn1, k, 0); },
                       Rows{{196, {1, 0, 0}}} + flourish +
                           Rows{{216, {1, kColumn1}}, Voice("WAV\\waza_27.wav"), {25, {kSet, 1}}, {83, {kColumn1}}} +
                           techfix::Move(home, spot, 8) +
                           Rows{{30, {kAnime, 1}}, {130, {1, kColumn1}}, {33}, {36}} + release +
                           techfix::HoldBlock(kColumn1, kSet, true) + Rows{{18, {3}}, {83, {-1}}} +
                           techfix::Move(spot, home, 12) + techfix::End()));
    // Under character 2's protection its slot is released too.
    SetStatus(0, 18, 1, 2);
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_41(0, 1, kColumn1, k, 0); },
                       Rows{{216, {1, kColumn1}}, {130, {1, kColumn1}}, {36}} + release + Rows{{67, {2}}} +
                           techfix::HoldBlock(kColumn1, kSet, true) + techfix::End()));
}

// ---- Technique 42 -------------------------------------------------------------------------------

TEST_F(Character4Test, TheLeavesPickThreeEnemies) {
    // Six monsters are set so that all six list entries name real enemies, which the six-entry
    // cases need.
    SetEnemies({techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster,
                techfix::kMonster});
    struct Case {
        const char* what;
        std::initializer_list<int32_t> list;
        std::vector<int> draws;
        std::vector<int32_t> targets;
    } cases[] = {
        {"three: list order, no draw", {0, 1, 3}, {}, {0, 1, 3}},
        {"two", {0, 3}, {}, {0, 3, -1}},
        {"six, equal remainders", {0, 1, 2, 3, 4, 5}, {8, 8, 8}, {2, 3, 4}},
        {"six, wrapping", {0, 1, 2, 3, 4, 5}, {5, 11, 17}, {5, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List(0, c.list);
        for (Builder b : {BtlTechniqueActionFull_42, BtlTechniqueActionShort_42}) {
            // Draws are queued only for the six-entry cases, and ExpectQueueUsed then checks that
            // the queue was used up.
            if (!c.draws.empty()) QueueDraws(c.draws);
            // Comparing the generator state before and after shows that the picks came from the
            // queue alone and no further draw was taken.
            const uint32_t before = GameRandState();
            BtlClearBuffer(BtlPartyObject(0));
            int32_t cursor = 5;
            b(0, 2, BTL_TARGET_ALL_ENEMIES, &cursor, 0);
            ExpectQueueUsed();
            EXPECT_EQ(GameRandState(), before) << "no draw beyond the picks";
            EXPECT_EQ((std::vector<int32_t>(BtlTecTargets42, BtlTecTargets42 + 3)), c.targets);
        }
    }
    // The short form waits for the afterimages.
    List(0, {0, 3});
    // The short form does no movement: after the 2-frame wait it waits with op 36 for the
    // afterimages, releases both listed entries and ends.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_42(0, 2, BTL_TARGET_ALL_ENEMIES, k, 0); },
                       Rows{{217, {2, 6}}, {130, {2, 6}}, {2}, {36}, {68, {0}}, {68, {1}}, {25, {kSet, 0}}, {9},
                            {15}}));
}

// The whole full script: half the way to enemy slot 1's approach spot, up
// and off the screen while the afterimages strike, back over the first
// target 44 pixels high, and the jump home.
TEST_F(Character4Test, TheLeavesFullScriptRowByRow) {
    using techfix::kFx;
    SetEnemies({techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster});
    // The first target is enemy 3, so the approach toward enemy slot 1 and the return over the
    // first target are checked against different enemies.
    List(0, {3, 0});  // the first target is not enemy slot 1
    const BtlPoint h = BtlTecHome(BtlTecActorOf(0, 2, BTL_TARGET_ALL_ENEMIES, 0));
    const BtlPoint e1 = BtlEnemyStand(1), t = BtlEnemyStand(3);
    // dx and dy are one twelfth of the way to 40 right and 20 below enemy 1's stand, in kFx units;
    // six frames at that step cover half the distance.
    const int32_t dx = (e1.X - h.X + 40) * kFx / 12, dy = (e1.Y - h.Y + 20) * kFx / 12;
    // dy2 divides the whole distance by 24 instead of halving the already rounded dy, while the
    // second leg's x step is dx / 2; the two ways can differ by one unit.
    const int32_t dy2 = (e1.Y - h.Y + 20) * kFx / 24;
    const Rows flourish = Flourish();
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_42(0, 2, BTL_TARGET_ALL_ENEMIES, k, 0); },
                       Rows{{196, {2, 0, 0}}} + flourish +
                           Rows{{217, {2, 6}}, Voice("WAV\\waza_28.wav"), {25, {kSet, 1}},
                                {4, {6}}, {38, {dx, dy}}, {2}, {5}} +
                           Sound("WAV\\106.wav") +
                           Rows{{130, {2, 6}}, {25, {kAnime, 1}},
                                {4, {6}}, {38, {dx / 2, dy2}}, {44, {32 * kFx}}, {2}, {5},
                                {47, {-1000 * kFx, -1000 * kFx}},
                                {36}, {68, {0}}, {68, {1}},
                                {48, {t.X * kFx, t.Y * kFx, 44 * kFx}}, {25, {kAnime, 4}},
                                {232, {0, 0, 20 * kFx}}, {4, {10}},
                                {38, {(h.X - t.X) * kFx / 11, (h.Y - t.Y) * kFx / 11}},
                                {233, {0, 0, -4 * kFx}}, {234}, {2}, {5},
                                {48, {h.X * kFx, h.Y * kFx, 0}},
                                {25, {kSet, 0}}, {9}, {15}}));
    // Two listed enemies fill two of the three entries in list order and leave the third at -1.
    EXPECT_EQ((std::vector<int32_t>(BtlTecTargets42, BtlTecTargets42 + 3)), (std::vector<int32_t>{3, 0, -1}));
}

// ---- Technique 43 -------------------------------------------------------------------------------

constexpr int32_t kFrontMost = 13;

TEST_F(Character4Test, TheSpinOrdersTheRowAndStrikesItsOwnEnemy) {
    // Level 3 of technique 3 is 100 %, so a blow does 3 and a piercing critical does 5; the
    // expected rows hold those numbers.
    Level(4, 3, 3);  // 100 %: a blow does 3, 5 when it pierces
    const Rows miss = {{114, {1}}, {167, {1, 3}}};
    const Rows hit = {{141, {3, 4, 0, 1}}, {99, {1}}, {119, {1, 2}}};
    // With enemy 1 frozen a critical writes the op 138 shatter rows instead of an op 141 amount.
    const Rows shatter = {{138, {1}}, {158, {1, 8}}, {99, {1}}, {119, {1, 3}}};
    const Rows critical = {{141, {5, 4, 1, 1}}, {99, {1}}, {119, {1, 3}}};
    struct Case {
        const char* what;
        int draw;
        bool frozen;
        Rows strike;
    } cases[] = {
        {"a miss recoils", techfix::kMiss, false, miss},
        {"a hit", techfix::kHit, false, hit},
        {"a critical shatters a frozen enemy", techfix::kCritical, true, shatter},
        {"a critical pierces", techfix::kCritical, false, critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With three listed enemies the targets come out as 1, 0, 3: the middle entry first, then
        // the others in list order.
        List(0, {0, 1, 3});
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        QueueDraws({c.draw});
        // The short form strikes only its first target, enemy 1, then releases all three entries
        // with op 68.
        EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_43(0, 3, kFrontMost, k, 0); },
                           Rows{{217, {3, kFrontMost}}, {130, {3, kFrontMost}}, {2}} + c.strike +
                               Rows{{2}, {68, {0}}, {68, {1}}, {68, {2}}} + techfix::End()));
        ExpectQueueUsed();
        EXPECT_EQ((std::vector<int32_t>(BtlTecTargets43, BtlTecTargets43 + 3)), (std::vector<int32_t>{1, 0, 3}))
            << "a full row: the middle one first";
    }
}

// Fewer than three listed enemies leave the missing entries at -1, and an empty list leaves all
// three at -1.
TEST_F(Character4Test, TheSpinsTargetsByRowLength) {
    struct Case {
        std::initializer_list<int32_t> list;
        std::vector<int32_t> targets;
    } cases[] = {
        {{0, 3}, {0, 3, -1}},
        {{3}, {3, -1, -1}},
        {{}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        List(0, c.list);
        for (Builder b : {BtlTechniqueActionFull_43, BtlTechniqueActionShort_43}) {
            BtlClearBuffer(BtlPartyObject(0));
            int32_t cursor = 5;
            // A hit is queued before every build, but it is consumed only when someone is struck.
            QueueDraws({techfix::kHit});
            b(0, 3, kFrontMost, &cursor, 0);
            EXPECT_EQ((std::vector<int32_t>(BtlTecTargets43, BtlTecTargets43 + 3)), c.targets);
            const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 5);
            if (c.targets[0] == -1) {
                EXPECT_EQ(Count(rows, 130), 0) << "no one to strike: the pass rows";
                // When no one is struck the queued hit stays unused, so the queue is emptied here
                // instead of checked.
                GameRandQueue(nullptr, 0);
            } else {
                EXPECT_EQ(Count(rows, 130), 1);
                // This technique's own strike writes no op 36, unlike the leaves, so nothing waits
                // for afterimages here.
                EXPECT_EQ(Count(rows, 36), 0) << "no wait for the afterimages";
                ExpectQueueUsed();
            }
        }
    }
}

// ---- Technique 44 -------------------------------------------------------------------------------

TEST_F(Character4Test, ThePalmSpendsAllButOneHpOnTheColumn) {
    const BtlPoint home = BtlTecHome(BtlTecActorOf(0, kPalm, kColumn0, 0));
    const BtlPoint spot = BtlTecApproachSpot(0);
    // The member at position 0 stands in the column: op 67 0.
    const Rows release = {{68, {0}}, {68, {1}}, {67, {0}}};
    List(0, {0, 3});
    // The full form speaks, runs 12 frames to the spot, flashes both enemies, deals the 499 blows,
    // releases, holds the block and runs back in 12 frames.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionFull_44(0, kPalm, kColumn0, k, 0); },
                       Rows{{196, {4, 0, 0}}, Voice("WAV\\waza_301.wav"), {30, {kAnime, 0}}} + Sound("WAV\\105.wav") +
                           Rows{{33}, {216, {4, kColumn0}}, {18, {1}}, {83, {kColumn0}}} + techfix::Move(home, spot, 12) +
                           Rows{{18, {2}}, Voice("WAV\\waza_302.wav"), {3, {20}}, {21, {3}}, {3, {8}}} +
                           Sound("WAV\\200a.wav") + Rows{{3, {7}}} + Flashes(0, 3) + Blows({0, 3}, 500) +
                           Rows{{33}} + release + techfix::HoldBlock(kColumn0, kSet, true) +
                           Rows{{18, {3}}, {83, {-1}}} + techfix::Move(spot, home, 12) + techfix::End()));
    // The short form starts straight from op 216 with the blows, then a 2-frame wait and the same
    // releases; its HoldBlock gets false where the full form passes true.
    EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_44(0, kPalm, kColumn0, k, 0); },
                       Rows{{216, {4, kColumn0}}} + Blows({0, 3}, 500) + Rows{{2}} + release +
                           techfix::HoldBlock(kColumn0, kSet, false) + techfix::End()));
}

TEST_F(Character4Test, ThePalmTakesTheColumnAsItStands) {
    struct Case {
        const char* what;
        std::vector<int32_t> list;
        int32_t hp;
        int32_t front, back;
    } cases[] = {
        {"only a back enemy", {3}, 500, -1, 3},
        {"only a front enemy", {0}, 500, 0, -1},
        {"at 2 HP each enemy takes 1", {0, 3}, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Life(c.hp);
        int32_t* v = Rec(BtlPartyObject(0)).ScriptVars;
        // The whole target list is filled with -1 before the case's entries go in, so nothing from
        // an earlier case remains.
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[BtlVar::TargetList + i] = -1;
        for (size_t i = 0; i < c.list.size(); ++i) v[BtlVar::TargetList + i] = c.list[i];
        std::vector<int32_t> struck;
        // Only the enemies present are struck, front first, matching the order Blows writes them
        // in.
        for (int32_t e : {c.front, c.back})
            if (e != -1) struck.push_back(e);
        Rows release;
        // One op 68 is written per listed entry, then op 67 0 for the member, so the releases
        // follow the list's length.
        for (size_t i = 0; i < c.list.size(); ++i) release.push_back({68, {static_cast<int32_t>(i)}});
        release.push_back({67, {0}});
        EXPECT_TRUE(Builds(0, [](int32_t* k) { BtlTechniqueActionShort_44(0, kPalm, kColumn0, k, 0); },
                           Rows{{216, {4, kColumn0}}} + Blows(struck, c.hp) + Rows{{2}} + release +
                               techfix::HoldBlock(kColumn0, kSet, false) + techfix::End()));
        // The full form flashes once per enemy present, ten times over.
        BtlClearBuffer(BtlPartyObject(0));
        int32_t cursor = 5;
        BtlTechniqueActionFull_44(0, kPalm, kColumn0, &cursor, 0);
        const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 5);
        const Rows flashes = Flashes(c.front, c.back);
        size_t at = 0;
        while (at < rows.size() && !(rows[at].Opcode == 4 && rows[at].Args[0] == 10)) ++at;
        // The check confirms the whole expected flash block fits inside the rows read before they
        // are compared.
        ASSERT_LT(at + flashes.size(), rows.size());
        // The offset adds 5 back because Script started reading at row 5.
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 5 + static_cast<int32_t>(at), flashes));
    }
}

// ---- Techniques 45-49 ---------------------------------------------------------------------------

TEST_F(Character4Test, CeremoniesRowByRow) {
    List(0, {0});
    // Self ceremonies end with op 66 and party ceremonies with op 70; the three rows after that
    // are shared.
    const Rows selfEnd = {{66}, {25, {kSet, 0}}, {9}, {15}};
    const Rows partyEnd = {{70}, {25, {kSet, 0}}, {9}, {15}};
    const Rows flourish = Flourish();
    // The full forms of 47 and 49 share one script and differ only in the index in their op 196,
    // 216 and 130 rows.
    const auto buff = [&](int32_t index) {
        return Rows{{196, {index, 0, 0}}, {30, {kAnime, 0}}, Voice("WAV\\waza_33.wav"), {3, {10}}} +
               Sound("WAV\\105.wav") + Rows{{216, {index, 0}}, {33}, {130, {index, 0}}} + selfEnd;
    };
    const auto buffShort = [&](int32_t index) {
        return Sound("WAV\\105.wav") + Rows{{216, {index, 0}}, {130, {index, 0}}, {2}} + selfEnd;
    };
    struct Case {
        const char* what;
        Builder builder;
        // code is the third builder argument; it appears in the op 216 and op 130 rows, for
        // example 9 in both full forms of 46 and 48 but 2 in 46's short form.
        int32_t index, code;
        Rows rows;
    } cases[] = {
        {"45, full", BtlTechniqueActionFull_45, 5, 0,
         Rows{{196, {5, 0, 0}}, {193, {19, 0, 1}}, {30, {kAnime, 0}}, Voice("WAV\\waza_31.wav"), {216, {5, 0}},
              {3, {10}}} +
             Sound("WAV\\065b.wav") + Rows{{33}, {130, {5, 0}}, {36}} + selfEnd},
        {"45, short", BtlTechniqueActionShortSelf, 5, 0, Rows{{216, {5, 0}}, {130, {5, 0}}, {2}, {36}} + selfEnd},
        {"46, full", BtlTechniqueActionFull_46, 6, 9,
         Rows{{196, {6, 0, 0}}, {223, {22, 1}}, {30, {kAnime, 0}}, {216, {6, 9}}, Voice("WAV\\waza_32.wav"),
              {3, {5}}} +
             Sound("WAV\\105.wav") +
             Rows{{33}, {130, {6, 9}}, {36}, {70}, {223, {22, -1}}, {25, {kSet, 0}}, {9}, {15}}},
        {"46, short", BtlTechniqueActionShortParty, 6, 2, Rows{{216, {6, 2}}, {130, {6, 2}}, {2}, {36}} + partyEnd},
        {"47, full", BtlTechniqueActionFull_47, 7, 0, buff(7)},
        {"47, short", BtlTechniqueActionShortSelfBuff, 7, 0, buffShort(7)},
        {"48, full", BtlTechniqueActionFull_48, 8, 9,
         Rows{{196, {8, 0, 0}}} + flourish +
             Rows{{216, {8, 9}}, {30, {kAnime, 1}}, {3, {10}}, Voice("WAV\\waza_34.wav")} + Sound("WAV\\106.wav") +
             Rows{{33}, {130, {8, 9}}, {36}} + partyEnd},
        {"48, short", BtlTechniqueActionShortParty, 8, 0, Rows{{216, {8, 0}}, {130, {8, 0}}, {2}, {36}} + partyEnd},
        {"49, full: index 9's animation, 47's voice", BtlTechniqueActionFull_49, 9, 0, buff(9)},
        {"49, short", BtlTechniqueActionShortSelfBuff, 9, 0, buffShort(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda takes c by reference, so each Builds call uses the builder, index and code of
        // the current case.
        EXPECT_TRUE(Builds(0, [&](int32_t* k) { c.builder(0, c.index, c.code, k, 0); }, c.rows));
    }
}

// The dispatcher picks the full form while AnmSkip is nonzero and the short
// one else, with the same payment, impact, amounts and releases.
TEST_F(Character4Test, BothAnmSkipSettingsDeliverTheSameOutcome) {
    const struct {
        int32_t index, code;
    } cases[] = {{4, kColumn0}, {5, 0}, {6, 9}, {7, 0}, {8, 9}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The palm gets a front and a back enemy so both blows appear, while every other technique
        // gets one listed enemy.
        List(0, c.code == kColumn0 ? std::initializer_list<int32_t>{0, 3} : std::initializer_list<int32_t>{0});
        // The opcodes listed are those whose rows both forms must write alike: the releases, the
        // impact and the amounts, including the palm's blows and self loss.
        ExpectBothFormsAgree(c.index, c.code, {66, 67, 68, 70, 130, 141, 145, 216});
    }
}

// ---- Impacts 45, 46 and 48 ----------------------------------------------------------------------

class Character4ImpactTest : public Character4Test {
protected:
    void SetUp() override {
        Character4Test::SetUp();
        // Impact builds need the animation data, so LoadAnim runs after the base setup for every
        // impact test.
        LoadAnim();
    }
    using Impact = void (*)(int32_t, int32_t, int32_t);
    static testing::AssertionResult Built(Impact build, int32_t index, int32_t code, const Rows& rows) {
        // The free slot is read before the build because that is where the impact object is
        // expected to land and what the member must be linked to.
        const int32_t s = BtlEffectSlotFree();
        build(0, index, code);
        if (Rec(BtlPartyObject(0)).LinkObj != s) return testing::AssertionFailure() << "member not linked to " << s;
        // The rows are read from row 0 of the effect object, not from 5 as in the member's own
        // script.
        const testing::AssertionResult same = battlefix::RowsAre(BtlEffectObject(s), 0, rows);
        // The effect object is cleared whether or not the rows matched, so a later build in the
        // same test starts from an empty buffer.
        BtlClearBuffer(BtlEffectObject(s));
        return same;
    }
};

TEST_F(Character4ImpactTest, TheThrustHitsTheFrontEnemyAfterTheFirstLegAndTheBackOneAfterTheSecond) {
    Level(4, 1, 3);  // 100 %: a blow does 3
    const auto leg = [](int32_t frames) {
        // Each leg is one step of 16 left and 8 up in 65536ths; legs of 4, 4 and 8 frames frame
        // the two hits.
        return Rows{{4, {frames}}, {126, {0, 0, 0, kAnime, 2, 1, 0}}, {41, {-16 * 65536, -8 * 65536}}, {2}, {5}};
    };
    // At level 3 a thrust blow does 3 against each enemy it strikes.
    const auto hit = [](int32_t e) { return Rows{{245, {e, 4}}, {141, {3, 4, 0, e}}, {98, {e}}, {119, {e, 1}}}; };
    struct Case {
        const char* what;
        std::initializer_list<int32_t> list;
        Rows first, second;
    } cases[] = {
        {"a front and a back enemy", {0, 3}, hit(0), hit(3)},
        {"only a back enemy", {3}, {}, hit(3)},
        {"only a front enemy", {0}, hit(0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List(0, c.list);
        const int32_t s = BtlEffectSlotFree();
        EXPECT_TRUE(Built(BtlTecImpactFull_41, 1, 10,
                          Sound("WAV\\106.wav") + leg(4) + c.first + leg(4) + c.second + leg(8) + Rows{{17}, {15}}));
        // The full impact object is left 16 units up, in kFx.
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosZ, 16 * techfix::kFx);
        // The short form keeps only the hits and the two closing rows.
        EXPECT_TRUE(Built(BtlTecImpactShort_41, 1, 10, c.first + c.second + Rows{{17}, {15}}));
    }
}

// The power of techniques 41-43 at every level (70, 80, 90, 100 %), with
// attack 200 (base 128, the spread draws queued as 0): the thrust on a
// column's front and back enemy, an afterimage of the leaves, the member's
// own strike and an afterimage of the spin.
TEST_F(Character4ImpactTest, ThePowerOfTheThrustTheLeavesAndTheSpinByLevel) {
    SetAttack(4, 200);
    // 128 scaled by these levels is 89, 102, 115 and 128 before each technique's element rate.
    const int32_t power[4] = {70, 80, 90, 100};
    auto amounts = [](BtlObjectRef obj, int32_t from) { return Amounts(Script(obj, from), 141); };
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        for (int32_t index : {1, 2, 3}) Level(4, index, level);
        auto scaled = [&](int32_t index, int32_t e) {
            int32_t a = 128 * power[level] / 100;
            BtlTechElementRate(4, index, e, &a);
            return a;
        };
        List(0, {0, 3});
        int32_t s = BtlEffectSlotFree();
        // Each of the two thrust blows takes one spread draw, both 0.
        QueueDraws({0, 0});
        BtlTecImpactShort_41(0, 1, 10);
        ExpectQueueUsed();
        EXPECT_EQ(amounts(BtlEffectObject(s), 0), (std::vector<int32_t>{scaled(1, 0), scaled(1, 3)})) << "41";
        BtlClearBuffer(BtlEffectObject(s));
        // The leaves' targets are set by hand so their impact strikes enemy 1 alone, independent
        // of any pick draws.
        BtlTecTargets42[0] = 1;
        BtlTecTargets42[1] = BtlTecTargets42[2] = -1;
        s = BtlEffectSlotFree();
        QueueDraws({techfix::kHit, 0});
        BtlTecImpactShort_42(0, 2, BTL_TARGET_ALL_ENEMIES);
        ExpectQueueUsed();
        EXPECT_EQ(amounts(BtlEffectObject(s), 0), (std::vector<int32_t>{scaled(2, 1)})) << "42";
        BtlClearBuffer(BtlEffectObject(s));
        // With two listed enemies the spin fills BtlTecTargets43 itself, so the expectation reads
        // entry 0 back instead of naming an enemy.
        List(0, {0, 1});
        BtlClearBuffer(BtlPartyObject(0));
        int32_t cursor = 5;
        QueueDraws({techfix::kHit, 0});
        BtlTechniqueActionShort_43(0, 3, kFrontMost, &cursor, 0);
        ExpectQueueUsed();
        EXPECT_EQ(amounts(BtlPartyObject(0), 5), (std::vector<int32_t>{scaled(3, BtlTecTargets43[0])})) << "43";
        s = BtlEffectSlotFree();
        QueueDraws({techfix::kHit, 0});
        // The afterimage strikes entry 1 of the spin's targets, while the member's own strike used
        // entry 0.
        BtlTecImpactShort_43(0, 3, kFrontMost);
        ExpectQueueUsed();
        EXPECT_EQ(amounts(BtlEffectObject(s), 0), (std::vector<int32_t>{scaled(3, BtlTecTargets43[1])}))
            << "43's afterimage";
        // Effect objects 0 to 3 are cleared so the next level's builds find the same free slots.
        for (int32_t o = 0; o < 4; ++o) BtlClearBuffer(BtlEffectObject(o));
    }
}

TEST_F(Character4ImpactTest, TheSpinsAfterimagesStrikeEntriesOneAndTwoUnlinked) {
    Level(4, 3, 3);
    const int32_t s = BtlEffectSlotFree();
    BtlTecTargets43[0] = 1;
    BtlTecTargets43[1] = BtlTecTargets43[2] = -1;
    // With entries 1 and 2 at -1 the full impact creates no object, so the next free slot is
    // unchanged.
    BtlTecImpactFull_43(0, 3, kFrontMost);
    EXPECT_EQ(BtlEffectSlotFree(), s) << "a single target: no afterimage";
    BtlTecTargets43[1] = 0;
    BtlTecTargets43[2] = 3;
    QueueDraws({techfix::kHit, techfix::kMiss});
    BtlTecImpactShort_43(0, 3, kFrontMost);
    // Entry 1 uses the hit draw and entry 2 the miss, so the two objects in consecutive slots show
    // one blow and one recoil.
    ExpectQueueUsed();
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0,
                                   {{2}, {141, {3, 4, 0, 0}}, {99, {0}}, {119, {0, 2}}, {15}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s + 1), 0, {{2}, {114, {3}}, {167, {3, 3}}, {15}}));
    // The member stays unlinked, so its script does not wait for either afterimage.
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, -1) << "the member waits for neither";
}

// The whole full rows of each afterimage: a dash from the member's sprite
// to 40 right of and 20 below its enemy, then its strike.
TEST_F(Character4ImpactTest, TheSpinsAfterimagesRowByRow) {
    using techfix::kFx;
    Level(4, 3, 3);  // 100 %: a blow does 3
    const int32_t s = BtlEffectSlotFree();
    BtlTecTargets43[0] = 1;
    BtlTecTargets43[1] = 0;
    BtlTecTargets43[2] = 3;
    QueueDraws({techfix::kHit, techfix::kMiss});
    BtlTecImpactFull_43(0, 3, kFrontMost);
    ExpectQueueUsed();
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, -1);
    const BtlPoint p = BtlTecHome(BtlTecActorOf(0, 3, kFrontMost, 0));
    const BtlImpactPoint from = BtlImpactMemberSprite(0);
    // The first afterimage hits enemy 0 for 3 and the second misses enemy 3, following the queued
    // draws.
    const Rows strikes[] = {{{141, {3, 4, 0, 0}}, {99, {0}}, {119, {0, 2}}}, {{114, {3}}, {167, {3, 3}}}};
    const int32_t enemies[] = {0, 3};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const BtlPoint e = BtlEnemyStand(enemies[i]);
        const int32_t o = s + i;
        EXPECT_EQ(Rec(BtlEffectObject(o)).LinkObj, -1);
        // Each afterimage starts at the member's sprite point, scaled to kFx, not at the member's
        // home.
        EXPECT_EQ(Rec(BtlEffectObject(o)).PosX, from.X * kFx);
        EXPECT_EQ(Rec(BtlEffectObject(o)).PosY, from.Y * kFx);
        EXPECT_TRUE(battlefix::RowsAre(
            BtlEffectObject(o), 0,
            Rows{{4, {16}}, {41, {(e.X - p.X + 40) * kFx / 16, (e.Y - p.Y + 20) * kFx / 16}}, {2}, {5},
                 {50, {(e.X + 40) * kFx, (e.Y + 20) * kFx}}, {23, {2}}, {3, {3}}} +
                strikes[i] + Rows{{24, {3}}, {35}, {15}}));
    }
}

TEST_F(Character4ImpactTest, TheLeavesBuildAnAfterimagePerEntryOnlyTheFirstLinked) {
    Level(4, 2, 3);
    const int32_t s = BtlEffectSlotFree();
    // The -1 in the middle is skipped, so enemy 3's object takes the slot right after enemy 1's.
    BtlTecTargets42[0] = 1;
    BtlTecTargets42[1] = -1;
    BtlTecTargets42[2] = 3;
    QueueDraws({techfix::kHit, techfix::kMiss});
    BtlTecImpactFull_42(0, 2, BTL_TARGET_ALL_ENEMIES);
    ExpectQueueUsed();
    EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, s) << "object 1 linked";
    EXPECT_EQ(Rec(BtlEffectObject(s + 1)).LinkObj, -1) << "object 3 in the next free slot, not linked";
    const BtlPoint home = BtlTecHome(BtlTecActorOf(0, 2, 6, 0));
    const BtlPoint e1 = BtlEnemyStand(1);
    // The step is the full script's twelfth of the way to enemy 1's spot, halved after rounding,
    // the same as the member's second leg.
    const int32_t dx = ((e1.X - home.X + 40) * techfix::kFx / 12) / 2;
    const int32_t dy = ((e1.Y - home.Y + 20) * techfix::kFx / 12) / 2;
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0, {{4, {11}}, {41, {dx, dy}}, {46, {32 * techfix::kFx}}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s + 1), 0,
                                   {{4, {11}}, {41, {dx, dy}}, {41, {-4 * techfix::kFx, 2 * techfix::kFx}}}));
    const std::vector<BtlCommand> first = Script(BtlEffectObject(s), 0);
    ASSERT_GE(first.size(), 5u);
    std::vector<int> tail;
    for (size_t i = first.size() - 5; i < first.size(); ++i) tail.push_back(first[i].Opcode);
    // Only the first object ends with op 35, op 17, a 2-frame wait, op 64 and op 15.
    EXPECT_EQ(tail, (std::vector<int>{35, 17, 2, 64, 15}));
    // Short: the strikes alone.
    BtlClearBuffer(BtlEffectObject(s));
    BtlClearBuffer(BtlEffectObject(s + 1));
    QueueDraws({techfix::kHit, techfix::kMiss});
    BtlTecImpactShort_42(0, 2, BTL_TARGET_ALL_ENEMIES);
    ExpectQueueUsed();
    // In the short form the first object still closes with op 17 and a wait, while the second has
    // only its recoil and op 15.
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0,
                                   {{141, {3, 4, 0, 1}}, {99, {1}}, {119, {1, 2}}, {17}, {2}, {15}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s + 1), 0, {{114, {3}}, {167, {3, 3}}, {15}}));
}

TEST_F(Character4ImpactTest, MeditationShowsTheHealAndGivesTheStoredGain) {
    // The gain stored in the member's Amounts variable is what the impact shows: 37 appears in the
    // op 147 row.
    Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts] = 37;
    const int32_t s = BtlEffectSlotFree();
    EXPECT_TRUE(Built(BtlTecImpactFull_45, 5, 0,
                      Sound("WAV\\123.wav") + Rows{{125, {0, 1, 1, kAnime + 1, 1, 1, 0}}, {3, {46}},
                                                   {147, {37, 8, 0, 0}}, {17}, {15}}));
    const BtlPoint home = BtlTecHome(BtlTecActorOf(0, 5, 0, 0));
    // The meditation object is placed at the member's home in kFx units, at ground height.
    EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, home.X * techfix::kFx);
    EXPECT_EQ(Rec(BtlEffectObject(s)).PosY, home.Y * techfix::kFx);
    EXPECT_EQ(Rec(BtlEffectObject(s)).PosZ, 0);
    // The short impact is reached through the Short member of BtlTecImpact_45 and keeps only the
    // sound, the gain row and the two closing rows.
    EXPECT_TRUE(Built(BtlTecImpact_45.Short, 5, 0, Sound("WAV\\123.wav") + Rows{{147, {37, 8, 0, 0}}, {17}, {15}}));
}

TEST_F(Character4ImpactTest, PrayerAndWaveApplyTheirKindToEachListedMember) {
    // Members 0 and 2 are listed, and each gets one op 127 row in list order.
    List(0, {0, 2});
    const BtlImpactPoint from = BtlImpactMemberSprite(0);
    struct Case {
        const char* what;
        Impact build;
        int32_t index, kind, hold;
        const char* sound;
        bool full;
    } cases[] = {
        {"46, full", BtlTecImpactFull_46, 6, 40, 24, "WAV\\123.wav", true},
        {"46, short", BtlTecImpactShort_46, 6, 40, 0, "WAV\\123.wav", false},
        {"48, full", BtlTecImpactFull_48, 8, 41, 40, "WAV\\014.wav", true},
        {"48, short", BtlTecImpactShort_48, 8, 41, 0, "WAV\\014.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The full forms place each row at the member's sprite point, and the short forms pass 0,
        // 0.
        const int32_t x = c.full ? from.X : 0, y = c.full ? from.Y : 0;
        Rows rows = Sound(c.sound);
        for (int32_t m : {0, 2}) rows.push_back({127, {x, y, 0, kAnime, 0, m, c.kind, 0}});
        // Only the full forms add a hold, 24 frames for 46 and 40 for 48, before the closing rows.
        if (c.full) rows.push_back({3, {c.hold}});
        EXPECT_TRUE(Built(c.build, c.index, 9, rows + Rows{{17}, {15}}));
    }
}

}  // namespace
