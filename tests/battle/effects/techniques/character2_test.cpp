// Character 2: its actor scripts (rows, rolls and draws, full and short), the
// protection techniques, and the cover scripts written over two members'
// buffers from their program counters.
#include <algorithm>
#include <optional>
#include <vector>

#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character2.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Rows;
using techfix::TechniqueTest;
using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

// Character 2 in party slot 2 (formation position 4): battle set 13, aura
// 14, technique animation 15.
constexpr int32_t kSlot = 2, kSet = 13, kAura = 14, kAnime = 15;
// Fixed-point scale from the fixture; positions and speeds in rows are whole units times kFx.
constexpr int32_t kFx = techfix::kFx;
// Monster 1, given full effect immunity and confusion immunity in SetUp.
constexpr int32_t kImmuneMonster = 1;

using Cmds = std::vector<BtlCommand>;

// The index of the first row with `op` (and first argument `a0` when given)
// from `from`; -1 when none.
int Find(const Cmds& rows, int op, int from = 0, std::optional<int32_t> a0 = std::nullopt) {
    // Scans forward from `from`; a negative result means no match, so callers that use the result
    // as an index assert first.
    for (int i = from; i < static_cast<int>(rows.size()); ++i) {
        // With no a0 any first argument matches; with one, only rows whose first argument equals
        // it.
        if (rows[i].Opcode == op && (!a0 || rows[i].Args[0] == *a0)) return i;
    }
    return -1;
}
// The first n arguments as a vector, so they can be compared with a braced list.
std::vector<int32_t> Args(const BtlCommand& c, int n) { return std::vector<int32_t>(c.Args, c.Args + n); }

class Character2Test : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        // Level 0 for all ten of character 2's techniques; tests raise single techniques with
        // Level.
        for (int32_t t = 0; t < 10; ++t) Level(2, t, 0);
        // Monster 1: the fixture's defence and hit value, 500 HP, and immunity to effects and to
        // confusion.
        SetMonster(kImmuneMonster, battlefix::MonsterRow()
                                       .Stats(10, techfix::kDefence, techfix::kHitValue)
                                       .Col(BtlMon::MaxHp, 500)
                                       .Col(BtlMon::EffectImmunity, 1)
                                       .Col(BtlMon::ConditionImmunity + COND_CONFUSION, 1));
        // Full HP, so technique 25's lost-HP bonus starts at zero.
        AddCharHp(2, GetCharMaxHp(2));
    }
    // The rows character 2's builder writes from row 5, the draws queued
    // (all of them taken).
    static Cmds Built(Builder b, int32_t index, int32_t code, int32_t flag, const std::vector<int>& draws) {
        // The draws are queued before the buffer is cleared; ExpectQueueUsed then fails the test
        // if the builder took fewer than all of them.
        QueueDraws(std::span<const int>(draws));
        BtlClearBuffer(BtlPartyObject(kSlot));
        Rec(BtlPartyObject(kSlot)).ScriptPc = 5;
        int32_t cursor = 5;
        b(kSlot, index, code, &cursor, flag);
        ExpectQueueUsed();
        const Cmds rows = Script(BtlPartyObject(kSlot), 5);
        // The cursor ends on the last row written, not past it: ten rows from row 5 leave it at
        // 14.
        EXPECT_EQ(cursor, 5 + static_cast<int32_t>(rows.size()) - 1);
        return rows;
    }
    // The outcome rows of a strike: from the first op 133/134/136/107/108
    // up to (not including) the op 65.
    static std::vector<std::vector<int32_t>> Strike(const Cmds& rows) {
        // Skips to the first row whose opcode is one of kStrikeOps; with none the result is empty.
        int i = 0;
        while (i < static_cast<int>(rows.size()) &&
               std::find(std::begin(kStrikeOps), std::end(kStrikeOps), rows[i].Opcode) == std::end(kStrikeOps))
            ++i;
        std::vector<std::vector<int32_t>> out;
        // Collects rows until an opcode 65 or 33, or the end of the script.
        for (; i < static_cast<int>(rows.size()) && rows[i].Opcode != 65 && rows[i].Opcode != 33; ++i) {
            std::vector<int32_t> r{rows[i].Opcode};
            // Each row becomes its opcode followed by its first three arguments.
            for (int a = 0; a < 3; ++a) r.push_back(rows[i].Args[a]);
            out.push_back(r);
        }
        return out;
    }
    // Opcodes that may open a strike's outcome rows.
    static constexpr int kStrikeOps[] = {133, 134, 136, 107, 108};
};

using Strikes = std::vector<std::vector<int32_t>>;

// ---- The blows --------------------------------------------------------------------------------

TEST_F(Character2Test, TechniqueTwentyCapsItsHitChanceButNotTheSureHit) {
    // A draw of 60 hits at the member's own chance but misses under the cap.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_20, 0, 1, 0, {60})),
              (Strikes{{107, 0, 0, 0}, {165, 3, 0, 0}}));
    // Technique 22 with the same draw of 60 opens with the 133 row.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_22, 2, 1, 0, {60}))[0][0], 133);
    Enemy(1).Conditions[COND_SLEEP] = 1;  // a sleeper cannot dodge
    // With the enemy asleep, the same draw of 60 gives technique 20 the 133 row instead of the 107
    // miss.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_20, 0, 1, 0, {60}))[0][0], 133);
}

// Each blow's full form: run-up frames differ by technique, the return always takes 12.
TEST_F(Character2Test, BlowsRunUpInTheirOwnFramesAndComeBackInTwelve) {
    struct Case {
        Builder b;
        int32_t index, in;
    } cases[] = {{BtlTechniqueActionFull_20, 0, 12},
                 {BtlTechniqueActionFull_22, 2, 8},
                 {BtlTechniqueActionFull_23, 3, 12},
                 {BtlTechniqueActionFull_25, 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // One hit draw is all each full build takes.
        const Cmds rows = Built(c.b, c.index, 1, 0, {techfix::kHit});
        // The second op-83 row, the one after the first; the first carries the run-up, this one
        // the return.
        const int out = Find(rows, 83, Find(rows, 83) + 1);
        ASSERT_GT(out, 0);
        // The return row's first argument is -1.
        EXPECT_EQ(rows[out].Args[0], -1);
        // The op-4 row after the first op 83 holds the run-up frames: 12 for techniques 20 and 23,
        // 8 for 22 and 25.
        EXPECT_EQ(rows[Find(rows, 4, Find(rows, 83))].Args[0], c.in);
        EXPECT_EQ(rows[Find(rows, 4, out)].Args[0], 12);
        // No op-67 row is written in any of these blows.
        EXPECT_EQ(Find(rows, 67), -1);
    }
}

TEST_F(Character2Test, StrikeRowsByTechniqueRollAndFrozenState) {
    // Techniques 20 and 21 scale BtlTechPhysDamage by a percent (200 for technique 20), while
    // technique 25 uses the plain BtlAttackDamage; the third argument selects the critical value.
    const int32_t d20 = BtlTechPhysDamage(2, 1, 0, 200), c20 = BtlTechPhysDamage(2, 1, 1, 200);
    const int32_t d25 = BtlAttackDamage(2, 1, 0), c25 = BtlAttackDamage(2, 1, 1);
    struct Case {
        const char* what;
        Builder b;
        int32_t index;
        int draw;
        bool frozen;
        Strikes rows;
    } cases[] = {
        {"20 hit", BtlTechniqueActionShort_20, 0, techfix::kCritical + 1, false,
         {{133, d20, 7, 0}, {84, 0, 0, 0}, {117, 3, 0, 0}}},
        {"20 critical", BtlTechniqueActionShort_20, 0, techfix::kCritical, false,
         {{133, c20, 7, 1}, {84, 0, 0, 0}, {117, 3, 0, 0}}},
        {"20 critical, frozen", BtlTechniqueActionShort_20, 0, techfix::kCritical, true,
         {{136, 0, 0, 0}, {158, 1, 8, 0}, {84, 0, 0, 0}, {117, 3, 0, 0}}},
        {"21 critical", BtlTechniqueActionShort_21, 1, techfix::kCritical, false,
         {{133, BtlTechPhysDamage(2, 1, 1, 300), 7, 1}, {85, 0, 0, 0}, {117, 3, 0, 0}, {117, 11, 0, 0}}},
        {"21 miss", BtlTechniqueActionShort_21, 1, techfix::kMiss, false, {{108, 0, 0, 0}, {165, 3, 0, 0}}},
        {"25 hit", BtlTechniqueActionShort_25, 5, techfix::kHit, false,
         {{133, d25, 7, 0}, {84, 0, 0, 0}, {117, 2, 0, 0}}},
        {"25 critical", BtlTechniqueActionShort_25, 5, techfix::kCritical, false,
         {{133, c25, 7, 1}, {84, 0, 0, 0}, {117, 3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every case, so the frozen case does not carry over into later ones.
        Enemy(1).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
        const Cmds rows = Built(c.b, c.index, 1, 0, {c.draw});
        // A frozen enemy hit critically gets a 136 row with no damage and a 158 row instead of the
        // 133 damage row.
        EXPECT_EQ(Strike(rows), c.rows);
    }
}

// Flag 1 on the full form of technique 21 against enemy 0.
TEST_F(Character2Test, TechniqueTwentyOneLeapsLandsAndRests) {
    // Flag 1, a critical on the frozen front enemy 0: the longest script.
    Enemy(0).Conditions[COND_FROZEN] = 1;
    BtlBattlerRecord& rec = Rec(BtlPartyObject(kSlot));
    // Position 7 is set first, so the checks below show the builder itself moved the record home.
    rec.PosX = rec.PosY = rec.PosZ = 7;
    const Cmds rows = Built(BtlTechniqueActionFull_21, 1, 0, 1, {techfix::kCritical});
    // The exact row count of this longest form.
    ASSERT_EQ(rows.size(), 95u);
    EXPECT_EQ(Args(rows[1], 4), (std::vector<int32_t>{kSlot, 19, 0, 2}));
    const BtlPoint home = BtlPositionTable.Party[4];
    // The builder leaves the record at party position 4's home in fixed point, Z 0.
    EXPECT_EQ(rec.PosX, home.X * kFx);
    EXPECT_EQ(rec.PosY, home.Y * kFx);
    EXPECT_EQ(rec.PosZ, 0);
    // Four bounce steps between the hop sound and op 68 1.
    const int hop = Find(rows, 171, Find(rows, 83));
    const int release = Find(rows, 68, hop);
    ASSERT_GT(hop, 0);
    // Eight rows between the hop sound and the release: four bounce steps of two rows each.
    EXPECT_EQ(release - hop - 1, 8);
    // The first bounce step moves by (16, 8) in fixed point.
    EXPECT_EQ(Args(rows[hop + 1], 2), (std::vector<int32_t>{16 * kFx, 8 * kFx}));
    // The jump: speed 32 falling by 4 a frame in loops of 8, 4 and 3 frames.
    const int rise = Find(rows, 232);
    ASSERT_GT(rise, 0);
    // Replays the jump: the speed changes each frame by the third argument of the op-233 row two
    // rows below each op-4 loop row, and z adds the speed.
    int32_t speed = rows[rise].Args[2], z = 0;
    std::vector<int32_t> steps;
    // Three loops, each found as the next op-4 row, whose first argument is the frame count.
    for (int i = rise + 1, loop = 0; loop < 3; ++loop) {
        i = Find(rows, 4, i);
        const int32_t frames = rows[i].Args[0];
        EXPECT_EQ(rows[i + 2].Opcode, 233);
        for (int32_t f = 0; f < frames; ++f) {
            speed += rows[i + 2].Args[2];
            z += speed;
            steps.push_back(speed / kFx);
        }
        // Moves past this loop's rows before looking for the next op-4 row.
        i += 6;
    }
    EXPECT_EQ(steps.front(), 28);
    EXPECT_EQ(steps.back(), -28);
    EXPECT_EQ(steps.size(), 15u);
    // Speeds 28, 24, … down to -28 are fifteen frames (8 + 4 + 3) that sum to zero, so the member
    // lands at the height it left.
    EXPECT_EQ(z, 0);
    const BtlPoint spot = BtlTecApproachSpot(0);
    const int land = Find(rows, 48);
    // The landing row (op 48) places the member at enemy 0's approach spot with Z 0.
    EXPECT_EQ(Args(rows[land], 3), (std::vector<int32_t>{spot.X * kFx, spot.Y * kFx, 0}));
    const size_t n = rows.size();
    // Third row from the end sets the aura sprite with 0.
    EXPECT_EQ(Args(rows[n - 3], 2), (std::vector<int32_t>{kAura, 0}));
    EXPECT_EQ(rows[n - 2].Opcode, 9);
    // Technique 21 writes no op-67 row.
    EXPECT_EQ(Find(rows, 67), -1);  // its own strikes hold no protector
}

// With attack 200 a blow's base is 40 % of 200 + (200 - 8) / 4 = 128, its
// spread draw (modulo 40) queued as 0.
constexpr int32_t kHardAttack = 200, kHardBase = 128;

// Status 20's rounds left select which of three rounds the blow plays; the level then sets its
// percent.
TEST_F(Character2Test, TechniqueTwentyTwoPlaysTheRoundItsCounterNames) {
    struct Case {
        int32_t roundsLeft, round;
        int32_t percent[4];  // by level
    } cases[] = {{0, 1, {100, 110, 120, 125}}, {2, 2, {200, 220, 240, 250}}, {1, 3, {300, 330, 360, 375}}};
    SetAttack(2, kHardAttack);
    for (const Case& c : cases) {
        for (int32_t level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << "round " << c.round << ", level " << level);
            Level(2, 2, level);
            // Status 20 holds the counter; its level argument is 0 in every case.
            SetStatus(kSlot, 20, 0, c.roundsLeft);
            // A hit draw, then the spread draw of 0 that makes the base exactly 128.
            const Cmds rows = Built(BtlTechniqueActionFull_22, 2, 1, 0, {techfix::kHit, 0});
            // The sequence row of the technique animation after the first op 83; its second
            // argument is the round.
            const int seq = Find(rows, 30, Find(rows, 83), kAnime);
            ASSERT_GT(seq, 0);
            EXPECT_EQ(rows[seq].Args[1], c.round);
            const int voice = Find(rows, 172);
            // The voice comes before the run-up only in round 3.
            EXPECT_EQ(voice < Find(rows, 83), c.round == 3);
            // The 161 and 216 rows are written only in round 1.
            EXPECT_EQ(Find(rows, 161) != -1, c.round == 1);
            EXPECT_EQ(Find(rows, 216) != -1, c.round == 1);
            // For example round 3 at level 3 gives 128 × 375 / 100 = 480.
            EXPECT_EQ(Strike(rows)[0][1], kHardBase * c.percent[level] / 100);
        }
    }
}

// Techniques 20 and 21 at every level's percent, a hit and a critical (which
// pierces: base 130).
TEST_F(Character2Test, TechniquesTwentyAndTwentyOneStrikeAtTheirLevelsPercent) {
    // Percents by level 0 to 3.
    struct Case {
        Builder b;
        int32_t index;
        int32_t percent[4];
    } cases[] = {{BtlTechniqueActionShort_20, 0, {200, 250, 275, 300}},
                 {BtlTechniqueActionShort_21, 1, {300, 400, 500, 600}}};
    SetAttack(2, kHardAttack);
    for (const Case& c : cases) {
        for (int32_t level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << "technique " << 20 + c.index << ", level " << level);
            Level(2, c.index, level);
            // A draw of 10 is a plain hit: technique 20 at level 0 gives 128 × 200 / 100 = 256.
            EXPECT_EQ(Strike(Built(c.b, c.index, 1, 0, {10, 0}))[0],
                      (std::vector<int32_t>{133, kHardBase * c.percent[level] / 100, 7, 0}));
            // A critical uses base 130 and sets the last argument to 1: technique 21 at level 0
            // gives 130 × 300 / 100 = 390.
            EXPECT_EQ(Strike(Built(c.b, c.index, 1, 0, {techfix::kCritical, 0}))[0],
                      (std::vector<int32_t>{133, 130 * c.percent[level] / 100, 7, 1}));
        }
    }
}

// The finishing blow at each level's chance: the second draw just below it
// finishes, at it the blow does half damage.
TEST_F(Character2Test, TechniqueTwentyThreeFinishesByItsLevelsChance) {
    // The plain blow is 50 % damage.
    const int32_t half = BtlTechPhysDamage(2, 1, 0, 50);
    const Strikes finish = {{134, 0, 0, 0}, {84, 0, 0, 0}, {117, 4, 0, 0}};
    const Strikes plain = {{133, half, 7, 0}, {84, 0, 0, 0}, {117, 2, 0, 0}};
    const struct {
        int32_t level;
        int draw;
        bool finishes;
    } cases[] = {{0, 24, true}, {0, 25, false}, {1, 49, true}, {1, 50, false},
                 {2, 74, true}, {2, 75, false}, {3, 99, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", draw " << c.draw);
        Level(2, 3, c.level);
        // The hit draw comes first, the finish draw second.
        EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_23, 3, 1, 0, {techfix::kHit, c.draw})),
                  c.finishes ? finish : plain);
    }
}

TEST_F(Character2Test, TechniqueTwentyThreeDrawsItsFinishOnlyAfterAHit) {
    Level(2, 3, 3);
    const int32_t half = BtlTechPhysDamage(2, 1, 0, 50);
    // Only the miss draw is queued and Built requires all queued draws to be used, so a missed
    // blow draws once.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_23, 3, 1, 0, {techfix::kMiss})),
              (Strikes{{107, 0, 0, 0}, {165, 3, 0, 0}}));
    // At level 3 a draw of 99 still finishes.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_23, 3, 1, 0, {techfix::kHit, 99})),
              (Strikes{{134, 0, 0, 0}, {84, 0, 0, 0}, {117, 4, 0, 0}}));
    Level(2, 3, 0);  // 25 %: a critical roll is a plain hit, the draw decides
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_23, 3, 1, 0, {techfix::kCritical, 30})),
              (Strikes{{133, half, 7, 0}, {84, 0, 0, 0}, {117, 2, 0, 0}}));
    Level(2, 3, 3);
    // Enemies 0 and 1 become the immune monster.
    SetEnemies({kImmuneMonster, kImmuneMonster, -1, -1, -1, -1});
    // Against the immune enemy a finish draw of 0 still gives the plain half blow; the draw is
    // queued, so it must still be taken.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionFull_23, 3, 1, 0, {techfix::kHit, 0})),
              (Strikes{{133, BtlTechPhysDamage(2, 1, 0, 50), 7, 0}, {84, 0, 0, 0}, {117, 2, 0, 0}}));
}

TEST_F(Character2Test, TechniqueTwentyFourShakesTheGround) {
    // Three enemies listed, so three releases are expected.
    List(kSlot, {0, 1, 3});
    // No draws: the technique writes its rows without any roll.
    const Cmds rows = Built(BtlTechniqueActionFull_24, 4, 6, 0, {});
    // The shake starts at the first op-243 row.
    int i = Find(rows, 243);
    ASSERT_GT(i, 0);
    // Four shakes shrinking from 4 to 1: each writes (0, -k), an op-2 row, (0, k), another op-2
    // row.
    for (int32_t k : {4, 3, 2, 1}) {
        EXPECT_EQ(Args(rows[i], 2), (std::vector<int32_t>{0, -k}));
        EXPECT_EQ(rows[i + 1].Opcode, 2);
        EXPECT_EQ(Args(rows[i + 2], 2), (std::vector<int32_t>{0, k}));
        EXPECT_EQ(rows[i + 3].Opcode, 2);
        i += 4;
    }
    // One op-68 release for each listed enemy.
    EXPECT_EQ(Count(rows, 68), 3);
}

TEST_F(Character2Test, TechniqueTwentyFiveGrowsWithTheLostHp) {
    // At full HP the blow equals a plain attack.
    const int32_t plain = BtlAttackDamage(2, 1, 0);
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_25, 5, 1, 0, {techfix::kHit}))[0][1], plain);
    // Half the maximum HP lost.
    const int32_t lost = GetCharMaxHp(2) / 2;
    AddCharHp(2, -lost);
    // The bonus: 50, 100, 150, 200 % of the lost HP by level.
    const int32_t bonus[4] = {50, 100, 150, 200};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Level(2, 5, level);
        // With 100 HP lost, level 1 adds 100 and level 3 adds 200.
        EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_25, 5, 1, 0, {techfix::kHit}))[0][1],
                  plain + lost * bonus[level] / 100);
    }
    // Code 0 with flag 1 at level 3: the attack on target 0 plus twice the lost HP, halved, and at
    // least 1.
    EXPECT_EQ(Strike(Built(BtlTechniqueActionShort_25, 5, 0, 1, {techfix::kHit}))[0][1],
              std::max(1, (BtlAttackDamage(2, 0, 0) + lost * 2) / 2));
}

TEST_F(Character2Test, TechniqueTwentySixWithoutItsVoicesKeepsTheRest) {
    // No voice file loads here: neither voice leaves a row.
    const Cmds rows = Built(BtlTechniqueActionFull_26, 6, kSlot, 0, {});
    // None of the voice opcodes 174, 178, 180 appear.
    for (int op : {174, 178, 180}) EXPECT_EQ(Count(rows, op), 0) << op;
    // Tint 23 raised at the first op-223 row and lowered at the next.
    const int up = Find(rows, 223);
    ASSERT_GT(up, 0);
    EXPECT_EQ(Args(rows[up], 2), (std::vector<int32_t>{23, 1}));
    EXPECT_EQ(Args(rows[Find(rows, 223, up + 1)], 2), (std::vector<int32_t>{23, -1}));
    // No op-36 row is written.
    EXPECT_EQ(Find(rows, 36), -1);
}

TEST_F(Character2Test, TechniqueTwentySixWithoutAFreeChannelHasNoSecondVoice) {
    // Only the second voice's file exists, so every voice row is the second's.
    WriteWave("waza_422");
    // A free channel: the second voice is loaded, started and stopped on it.
    const Cmds voiced = Built(BtlTechniqueActionFull_26, 6, kSlot, 0, {});
    // The start row's first argument names the channel that the later rows must share.
    const int start = Find(voiced, 174);
    ASSERT_GE(start, 0);
    const int32_t g = voiced[start].Args[0];
    // Load and stop rows follow the start on that same channel.
    EXPECT_GE(Find(voiced, 178, start, g), 0);
    EXPECT_GE(Find(voiced, 180, start, g), 0);
    FreeChannels();
    // None free: no row of it at all, the rest as before.
    TakeFreeChannels();
    const Cmds silent = Built(BtlTechniqueActionFull_26, 6, kSlot, 0, {});
    // Channels are freed right after the build, before any expectation runs.
    FreeChannels();
    for (int op : {174, 178, 180}) EXPECT_EQ(Count(silent, op), 0) << op;
    // Exactly the three voice rows are gone and nothing else changes.
    EXPECT_EQ(silent.size() + 3, voiced.size());
}

// The confusion chance of every level: a draw just below it confuses, at it
// the enemy resists.
TEST_F(Character2Test, TechniqueTwentyNineConfusesByItsLevelsChance) {
    // Only enemy 1 is listed, so each build takes exactly one draw.
    List(kSlot, {1});
    const struct {
        int32_t level;
        int draw;
        bool confused;
    } cases[] = {{0, 74, true}, {0, 75, false}, {1, 89, true}, {1, 90, false},
                 {2, 89, true}, {2, 90, false}, {3, 99, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", draw " << c.draw);
        Level(2, 9, c.level);
        const Cmds rows = Built(BtlTechniqueActionShort_29, 9, 8, 0, {c.draw});
        // A 156 row when confused, a 167 row when resisted, never both.
        EXPECT_EQ(Find(rows, 156) != -1, c.confused);
        EXPECT_EQ(Find(rows, 167) != -1, !c.confused);
    }
}

TEST_F(Character2Test, TechniqueTwentyNineDrawsForEveryListedEnemy) {
    Level(2, 9, 3);
    // Enemies 0 and 1 can be confused, while enemy 3 is the immune monster.
    SetEnemies({techfix::kMonster, techfix::kMonster, -1, kImmuneMonster, -1, -1});
    List(kSlot, {0, 1, 3});
    // One draw per listed enemy: 10 and 99 confuse at level 3; 10 against enemy 3 is still
    // resisted.
    const Cmds rows = Built(BtlTechniqueActionShort_29, 9, 6, 0, {10, 99, 10});
    // No strike rows: the technique deals no damage.
    EXPECT_EQ(Strike(rows).size(), 0u);
    // Each confusable enemy gets a 100 row then a 156 row; the immune one gets only a 167 row.
    const std::vector<std::vector<int32_t>> want = {{100, 0, 14}, {156, 0, 4}, {100, 1, 14},
                                                    {156, 1, 4},  {167, 3, 5}};
    std::vector<std::vector<int32_t>> got;
    // The opcode and first two arguments of each matching row, in script order.
    for (const BtlCommand& c : rows)
        if (c.Opcode == 100 || c.Opcode == 156 || c.Opcode == 167) got.push_back({c.Opcode, c.Args[0], c.Args[1]});
    EXPECT_EQ(got, want);
}

// ---- Fixed scripts ----------------------------------------------------------------------------

TEST_F(Character2Test, ProtectionAndTheSharedShortScriptRowByRow) {
    // Members 0, 1 and 2 fill slots 0 to 2, with character 2 in slot 2.
    SetPartyAt({0, 1, 2, -1}, {0, 1, 4, -1});
    // All three members listed, character 2 included.
    List(kSlot, {0, 1, 2});
    // A knocked-out member is protected all the same; character 2 never.
    SetCharStatus(1, COND_KNOCKED_OUT);
    // The end rows written after the protection rows.
    const Rows end = {{25, {kSet, 0}}, {9}, {15}};
    struct Case {
        const char* what;
        Builder b;
        int32_t index, code;
        Rows rows;
    } cases[] = {
        {"27 full", BtlTechniqueActionFull_27, 7, 0,
         Rows{{196, {7, 0, 0}}, {216, {7, 0}}, {161, {0, 18, 0, 1}}, {171, {0}, "WAV\\105.wav"}, {30, {kAnime, 0}},
              {33}, {66}} + end},
        {"27 short", BtlTechniqueActionShort_27, 7, 1, Rows{{216, {7, 1}}, {161, {1, 18, 0, 1}}, {2}, {66}} + end},
        {"28 short", BtlTechniqueActionShort_28, 8, 9,
         Rows{{216, {8, 9}}, {161, {0, 18, 0, 1}}, {161, {1, 18, 0, 1}}, {2}, {70}} + end},
        {"the short script on all, any index", BtlTechniqueActionShortAll, 3, 6,
         Rows{{217, {3, 6}}, {130, {3, 6}}, {2}, {36}, {68, {0}}, {68, {1}}, {68, {2}}, {18, {0}}, {9}, {15}}},
    };
    // Each case is built in character 2's own buffer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Builds(kSlot, [&](int32_t* cur) { c.b(kSlot, c.index, c.code, cur, 0); }, c.rows));
    }
}

// ---- Cover scripts ----------------------------------------------------------------------------

class CoverScriptTest : public Character2Test {
protected:
    // Character 2 (slot 2) at row 40, member slot 0 at row 0.
    void Ready(int32_t pc2 = 40, int32_t pc0 = 0) {
        // Both buffers are cleared before the counters are set.
        BtlClearBuffer(BtlPartyObject(kSlot));
        BtlClearBuffer(BtlPartyObject(0));
        Rec(BtlPartyObject(kSlot)).ScriptPc = pc2;
        Rec(BtlPartyObject(0)).ScriptPc = pc0;
        // Member 0's ReactPos starts at 12, so the reset to -1 below is visible.
        Rec(BtlPartyObject(0)).ScriptVars[BtlVar::ReactPos] = 12;
    }
    // Shorthand for a party slot's record.
    static BtlBattlerRecord& R(int32_t slot) { return Rec(BtlPartyObject(slot)); }
};

TEST_F(CoverScriptTest, FullRushAndStepAsideFromTheProgramCounters) {
    Ready();
    // The step-aside for member 0 is written first, then character 2's rush to it.
    BtlCoveredStepAside(0);
    BtlCoverRushToAlly(0, 1);
    const Cmds rush = Script(BtlPartyObject(kSlot), 40);
    const Cmds aside = Script(BtlPartyObject(0), 0);
    ASSERT_EQ(rush.size(), 50u);
    ASSERT_EQ(aside.size(), 37u);
    // Both program counters still point where each script starts.
    EXPECT_EQ(R(kSlot).ScriptPc, 40);
    EXPECT_EQ(R(0).ScriptPc, 0);
    EXPECT_EQ(R(kSlot).ScriptVars[BtlVar::Busy], 1);
    EXPECT_EQ(R(0).ScriptVars[BtlVar::Busy], 1);
    // The member's ReactPos is reset from 12 to -1.
    EXPECT_EQ(R(0).ScriptVars[BtlVar::ReactPos], -1);
    EXPECT_EQ(rush[0].Opcode, 172);
    // The rush opens with a voice on slot 2, argument 5.
    EXPECT_EQ(rush[0].Args[0], kSlot + 3);
    // Ally rushes carry 256 here; enemy rushes carry the enemy number (3 below).
    EXPECT_EQ(Args(rush[2], 1), (std::vector<int32_t>{256}));
    EXPECT_EQ(rush[3].Args[0], 4);  // the 4-frame dash
    EXPECT_EQ(Args(rush[8], 2), (std::vector<int32_t>{kAura, 1}));
    // The reaction window is the absolute buffer row of the rush's first op-1 row, found from row
    // 40.
    const int32_t window = 40 + Find(rush, 1);
    EXPECT_EQ(R(kSlot).ScriptVars[BtlVar::ReactPos], window);
    EXPECT_EQ(R(kSlot).ScriptVars[BtlVar::ReactBase], window);
    // The second-to-last rush row is op 9.
    EXPECT_EQ(rush[rush.size() - 2].Opcode, 9);
    // The member: four steps of (10, 5), home + (40, 20), the wait, op 248,
    // the room, six steps back, its stance, op 10.
    const BtlPoint home = BtlPositionTable.Party[0];
    EXPECT_EQ(Args(aside[2], 2), (std::vector<int32_t>{10 * kFx, 5 * kFx}));
    // The member's placement is its home plus (40, 20), in fixed point.
    EXPECT_EQ(Args(aside[5], 2), (std::vector<int32_t>{(home.X + 40) * kFx, (home.Y + 20) * kFx}));
    EXPECT_EQ(Args(aside[7], 1), (std::vector<int32_t>{20}));
    EXPECT_EQ(aside[8].Opcode, 248);
    // Nineteen op-1 rows in the step-aside.
    EXPECT_EQ(Count(aside, 1), 19);
    EXPECT_EQ(Args(aside[Find(aside, 38, 9)], 2), (std::vector<int32_t>{-436906, -218453}));
    // Argument 0 at row 34 when the member is not guarding.
    EXPECT_EQ(Args(aside[34], 1), (std::vector<int32_t>{0}));
    EXPECT_EQ(aside[35].Opcode, 10);
}

TEST_F(CoverScriptTest, FormsWaitsGuardAndPlacement) {
    Ready();
    // A guarding member gets 7 at row 34 instead of 0.
    R(0).Guarding = 1;
    // The For form's wait of 48 replaces the default 20 at row 7.
    BtlCoveredStepAsideFor(0, 48);
    // Rushing to enemy 3 writes 3 at row 2 and moves to its approach spot at row 7.
    BtlCoverRushToEnemy(3);
    const Cmds rush = Script(BtlPartyObject(kSlot), 40);
    const Cmds aside = Script(BtlPartyObject(0), 0);
    EXPECT_EQ(Args(aside[7], 1), (std::vector<int32_t>{48}));
    EXPECT_EQ(Args(aside[34], 1), (std::vector<int32_t>{7}));
    EXPECT_EQ(Args(rush[2], 1), (std::vector<int32_t>{3}));
    const BtlPoint spot = BtlTecApproachSpot(3);
    EXPECT_EQ(Args(rush[7], 2), (std::vector<int32_t>{spot.X * kFx, spot.Y * kFx}));

    // With AnmSkip 0 the rush shrinks from 50 rows to 34 and the step-aside from 37 to 22.
    SetAnmSkip(0);
    Ready();
    BtlCoveredStepAsideFor(0, 48);
    BtlCoverRushToAlly(0, 1);
    EXPECT_EQ(Script(BtlPartyObject(kSlot), 40).size(), 34u);
    EXPECT_EQ(Script(BtlPartyObject(0), 0).size(), 22u);
    // The ally's slot, 0, is stored as the cover target.
    EXPECT_EQ(R(kSlot).ScriptVars[BtlVar::CoverTarget], 0);

    // Past row 255: written from row 0.
    SetAnmSkip(1);
    // From row 230 a 50-row rush would pass row 255, so it is written from row 0 and the counter
    // is set to 0.
    Ready(230);
    BtlCoverRushToAlly(0, 1);
    EXPECT_EQ(R(kSlot).ScriptPc, 0);
    EXPECT_EQ(Script(BtlPartyObject(kSlot), 0).size(), 50u);
}

TEST_F(CoverScriptTest, NothingWithoutCharacterTwo) {
    // Only members 0 and 1, with no character 2 in the party.
    SetPartyAt({0, 1, -1, -1}, {0, 1, -1, -1});
    BtlClearBuffer(BtlPartyObject(0));
    BtlCoveredStepAside(0);
    BtlCoverRushToAlly(0, 1);
    // Neither call writes anything into member 0's buffer or marks it busy.
    EXPECT_TRUE(Free(BtlPartyObject(0)));
    EXPECT_EQ(R(0).ScriptVars[BtlVar::Busy], 0);
}

}  // namespace
