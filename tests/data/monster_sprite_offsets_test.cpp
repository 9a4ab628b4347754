// The monster sprite offsets: the grouped table, its expansion and the row
// accessor.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/monster_sprite_offsets.h"
#include "data/monster_table.h"

namespace {

// Offset rows at or beyond kMonsters belong to no monster.
constexpr int kMonsters = kMonsterCount;

// Flattens a row's eight fields, in this order, so two rows compare with one EXPECT_EQ and print
// on failure; the spot cases below list their words in the same order.
std::array<int32_t, 8> Words(const BtlMonsterSpriteRow& r) {
    return {r.CastX, r.CastY, r.OriginX, r.OriginY, r.OriginZ, r.CastStyle, r.Flag, r.MarkHeight};
}

TEST(MonsterSpriteOffsets, EveryMonsterIsInExactlyOneGroupAndReadsItsRow) {
    // The offset table can be longer than the monster count; rows from kMonsters on must be
    // claimed by no group.
    for (int32_t id = 0; id < kMonsterSpriteOffsetRows; ++id) {
        int groups = 0;
        const BtlMonsterSpriteGroup* in = nullptr;
        for (const BtlMonsterSpriteGroup& g : BtlMonsterSpriteGroups) {
            // in ends at the last group whose list holds id; it is read only when exactly one
            // group does.
            if (!BtlMonsterSpriteGroupHas(g, id)) continue;
            ++groups;
            in = &g;
        }
        if (id < kMonsters) {
            // ASSERT stops before in, still null when no group matched, is dereferenced.
            ASSERT_EQ(groups, 1) << "monster " << id;
            EXPECT_EQ(Words(BtlMonsterSprite(id)), Words(in->Row)) << "monster " << id;
        } else {
            EXPECT_EQ(groups, 0) << "row " << id << " belongs to no monster";
            // An unclaimed row reads all zeros except MarkHeight 16.
            EXPECT_EQ(Words(BtlMonsterSprite(id)), (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 0, 16})) << "row " << id;
        }
    }
    // The lists' own reading: ranges, single ids and nothing between.
    EXPECT_TRUE(BtlMonsterSpriteGroupHas(BtlMonsterSpriteGroups[2], 97));
    EXPECT_FALSE(BtlMonsterSpriteGroupHas(BtlMonsterSpriteGroups[2], 98));
    EXPECT_FALSE(BtlMonsterSpriteGroupHas(BtlMonsterSpriteGroups[0], 3));
}

TEST(MonsterSpriteOffsets, StylesAndTheFlag) {
    int styleZero = 0;
    std::array<int, kMonsterCastStyleCount> used{};
    for (int32_t id = 0; id < kMonsters; ++id) {
        const BtlMonsterSpriteRow& r = BtlMonsterSprite(id);
        ASSERT_GE(r.CastStyle, 0);
        ASSERT_LT(r.CastStyle, kMonsterCastStyleCount);
        ++used[static_cast<size_t>(r.CastStyle)];
        if (r.CastStyle == 0) ++styleZero;
        // Flag is 1 for monster 120 and 0 for every other monster.
        EXPECT_EQ(r.Flag, id == 120 ? 1 : 0) << "monster " << id;
    }
    EXPECT_EQ(styleZero, 84);
    // Every style from 0 to kMonsterCastStyleCount - 1 is used by at least one monster.
    for (int s = 0; s < kMonsterCastStyleCount; ++s) EXPECT_GT(used[static_cast<size_t>(s)], 0) << "style " << s;
}

TEST(MonsterSpriteOffsets, SpotRows) {
    const struct {
        int32_t id;
        std::array<int32_t, 8> words;
    } cases[] = {
        {0, {0, -12, 16, 8, 8, 0, 0, 16}},
        {57, {8, -12, 24, 12, 12, 0, 0, 16}},
        {100, {40, -64, 40, 0, 64, 12, 0, 96}},
        {103, {2, -74, 28, 0, 58, 5, 0, 64}},
        {119, {2, -74, 28, 0, 58, 5, 0, 16}},
        {120, {52, -150, 68, 8, 150, 6, 1, 176}},
        {126, {0, -12, 16, 8, 8, 0, 0, 16}},
        {127, {0, -48, 32, 0, 16, 4, 0, 16}},  // the arena's casters, posed as the mages
        {130, {0, -48, 32, 0, 16, 4, 0, 16}},
        {131, {0, 0, 0, 0, 0, 0, 0, 16}},  // the arena's stone guard
        {133, {5, -36, 32, 16, 16, 13, 0, 16}},  // the arena's echoes, posed as boss 101
    };
    // Row 126 repeats row 0's words; rows 127 and 130 match each other.
    for (const auto& c : cases) EXPECT_EQ(Words(BtlMonsterSprite(c.id)), c.words) << "monster " << c.id;
}

TEST(MonsterSpriteOffsets, AnIdOutsideTheTableReadsZerosAndSaysSo) {
    // One past the last row, a negative id and a far larger one; each must give a row of all
    // zeros, MarkHeight included, unlike an unclaimed row's 16.
    for (int32_t id : {kMonsterSpriteOffsetRows, -1, 1 << 30}) {
        // Standard error is captured around the call alone, so only its message is searched for
        // "monster <id>".
        testing::internal::CaptureStderr();
        const BtlMonsterSpriteRow& r = BtlMonsterSprite(id);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Words(r), (std::array<int32_t, 8>{})) << id;
        EXPECT_NE(said.find("monster " + std::to_string(id)), std::string::npos) << said;
    }
}

}  // namespace
