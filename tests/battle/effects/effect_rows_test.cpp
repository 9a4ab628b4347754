// Row templates and their walker: constants, parameters and texts resolved
// into whole commands through the checked writer.
#include "battle/battle_strings.h"
#include "battle/effects/effect_rows.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;

class EffectRowsTest : public BattleTest {};

enum : int32_t { kSlot, kSeq, kSound };

// Rows of constants only beside rows that name argument 8, in one table.
constexpr BtlRowTemplate kRows[] = {
    BtlRow(3, 40),
    BtlRow(27, BtlParam(kSlot, 2), BtlParam(kSeq), 2),
    BtlRow(171, 0).WithA8(BtlText("WAV\\121.wav")),
    BtlRow(3, 4),
    BtlRow(171, 1).WithA8(BtlParam(kSound)),
    BtlRow(34),
};

TEST_F(EffectRowsTest, ArgumentsResolveAndEveryOtherArgumentIsZero) {
    const BtlObjectRef obj = BtlEffectObject(7);
    // Whatever the rows held before is overwritten whole.
    for (int32_t row = 5; row < 12; ++row) BtlWriteRow(obj, row, 99, {9, 9, 9, 9, 9, 9, 9, 9});
    BtlRowParams p;
    p.Value[kSlot] = 31;
    p.Value[kSeq] = 6;
    p.Value[kSound] = BtlStringIndex("WAV\\104.wav");
    int32_t cursor = 5;
    EXPECT_EQ(BtlAppendRows(obj, &cursor, kRows, p), 1);
    EXPECT_EQ(cursor, 11);
    EXPECT_TRUE(RowsAre(obj, 5,
                        {{3, {40}},
                         {27, {33, 6, 2}},
                         {171, {0}, "WAV\\121.wav"},
                         {3, {4}},
                         {171, {1}, "WAV\\104.wav"},
                         {34},
                         {99, {9, 9, 9, 9, 9, 9, 9, 9}}}));
    // A text is one entry however often its rows are written.
    EXPECT_EQ(BtlRowArgValue(BtlText("WAV\\121.wav"), p), Buffer(obj).Row(7).Args[7]);
    EXPECT_EQ(BtlFaultCount(), 0);
}

TEST_F(EffectRowsTest, AParameterOutsideTheTableReadsZero) {
    const BtlRowParams p;
    EXPECT_EQ(BtlRowArgValue(BtlParam(kBtlRowParams, 5), p), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    EXPECT_EQ(BtlRowArgValue(BtlParam(-2), p), 0);
    EXPECT_EQ(BtlRowArgValue(BtlParam(kBtlRowParams - 1, 5), p), 5);
    EXPECT_EQ(BtlRowArgValue(-7, p), -7);
}

TEST_F(EffectRowsTest, RowsPastTheBufferEndAreCutAndTheCursorStillMoves) {
    const BtlObjectRef enemy = BtlEnemyObject(2);
    int32_t cursor = 252;
    EXPECT_EQ(BtlAppendRows(enemy, &cursor, kRows, BtlRowParams{}), 0);
    EXPECT_EQ(cursor, 258);
    EXPECT_EQ(BtlLastFault(), BtlFault::ListCut);
    // A cut battler list ends its action and its list.
    EXPECT_TRUE(RowsAre(enemy, 252, {{3, {40}}, {27, {2, 0, 2}}, {12}, {15}}));
}

TEST_F(EffectRowsTest, ATableTellsWhichParametersItsRowsName) {
    EXPECT_TRUE(BtlRowsUseParam(kRows, kSlot));
    EXPECT_TRUE(BtlRowsUseParam(kRows, kSound));
    EXPECT_FALSE(BtlRowsUseParam(kRows, 5));
    EXPECT_FALSE(BtlRowsUseParam(std::span<const BtlRowTemplate>(kRows, 1), kSlot));
    EXPECT_FALSE(BtlRowsUseParam({}, kSlot));
}

}  // namespace
