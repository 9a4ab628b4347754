// Hit sparks and sprite spawners: the sprite each starts and the list it
// writes from row 0 of a free one-shot effect object.
#include <string>
#include <vector>

#include "battle/actions/hit_sparks.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_strings.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t kFx = 65536;

class SparkTest : public BattleTest {
protected:
    static void Busy(std::initializer_list<int32_t> busy) { BusyEffects(busy); }
    // Instance 204 + s as (used, x, y, z, msa, seq, end mode).
    static std::vector<int> Sprite(int32_t s) {
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
        return {a->used, a->x, a->y, a->z, a->msa, a->seq, a->flags & ANIME_END_MASK};
    }
};

TEST_F(SparkTest, EachKindStartsItsPictureAndWritesItsSoundList) {
    const Rows plain = {{175, {0}}, {35}, {179}, {181}, {15}};
    const Rows delayed = Rows{{3, {27}}} + plain;
    struct Case {
        int32_t kind;
        int32_t msa;  // -1: no sprite
        Rows rows;
    } cases[] = {
        {0, 66, Rows{{173, {}, "WAV\\094.wav"}} + plain},
        {3, 69, Rows{{173, {}, "WAV\\096.wav"}} + plain},
        {6, 72, Rows{{173, {}, "WAV\\111.wav"}} + delayed},
        {10, 76, Rows{{173, {}, "WAV\\065b.wav"}} + plain},
        {11, 77, Rows{{173, {}, "WAV\\083.wav"}} + plain},
        {12, 71, Rows{{173, {}, "WAV\\097.wav"}} + plain},
        {13, 71, Rows{{173, {}, "WAV\\096.wav"}} + plain},
        {14, 72, Rows{{121, {100, 50, 0}}, {173, {}, "WAV\\111.wav"}} + delayed},
        {15, 72, Rows{{121, {100, 50, 1}}, {173, {}, "WAV\\111.wav"}} + delayed},
        {16, -1, {{15}}},
        {-1, -1, {{15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Busy({0, 1, 3});
        AnimeStop(kBtlEffectInstanceBase + 2);
        BtlHitSpark(100, 50, c.kind);
        // The first free object: 2.
        EXPECT_TRUE(RowsAre(BtlEffectObject(2), 0, c.rows));
        EXPECT_EQ(Rec(BtlEffectObject(2)).ScriptPc, 0);
        if (c.msa < 0) {
            EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 2)->used, 0);
        } else {
            EXPECT_EQ(Sprite(2), (std::vector<int>{1, 100, 66, 32, c.msa, 0, ANIME_END_FREE}));
        }
    }
}

TEST_F(SparkTest, SpawnersByModeAndSound) {
    const int32_t sound = BtlStringIndex("WAV\\108.wav");
    struct Case {
        int32_t mode, frames, sound;
        Rows rows;  // empty: no list written
    } cases[] = {
        {1, 9, sound, {{173, {}, "WAV\\108.wav"}, {175, {0}}, {35}, {179}, {181}, {15}}},
        {1, 9, 0, {{35}, {15}}},
        {3, 9, sound, {{173, {}, "WAV\\108.wav"}, {175, {0}}, {3, {9}}, {64}, {179}, {181}, {15}}},
        {3, 9, 0, {{3, {9}}, {64}, {15}}},
        {3, 0, 0, {{3, {0}}, {64}, {15}}},
        {2, 9, sound, {}},
        {0, 9, sound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " frames " << c.frames << " sound " << c.sound);
        Busy({0});
        // The point is whole pixels of the 16.16 arguments, rounded toward zero.
        BtlSpawnSpriteAt(100 * kFx + 0x8000, -5 * kFx - 1, 24 * kFx, 83, 4, c.mode, c.frames, c.sound);
        EXPECT_EQ(Sprite(1), (std::vector<int>{1, 100, -5, 24, 83, 4, c.mode & ANIME_END_MASK}));
        if (c.rows.empty()) {
            EXPECT_TRUE(Free(BtlEffectObject(1)));
        } else {
            EXPECT_TRUE(RowsAre(BtlEffectObject(1), 0, c.rows));
        }
    }
}

// The battler and effect forms take the record's position plus offsets; the
// after-effect form the first free object after the running one.
TEST_F(SparkTest, SpawnersAtABattlerOrAnEffectObject) {
    BtlBattlerRecord& member = Rec(BtlPartyObject(2));
    member.PosX = 300 * kFx + 0xFFFF;
    member.PosY = 200 * kFx;
    member.PosZ = 0;
    Busy({1, 2, 5});
    BtlSpawnSpriteAtBattler(2, -10, 4, 16, 83, 1, 1, 0, 0);
    EXPECT_EQ(Sprite(0), (std::vector<int>{1, 290, 204, 16, 83, 1, ANIME_END_FREE}));
    EXPECT_TRUE(RowsAre(BtlEffectObject(0), 0, {{35}, {15}}));

    BtlBattlerRecord& effect = Rec(BtlEffectObject(2));
    effect.PosX = 50 * kFx;
    effect.PosY = 60 * kFx;
    effect.PosZ = 8 * kFx;
    BtlSpawnSpriteAtEffect(2, 1, 2, 3, 84, 2, 3, 5, 0);
    EXPECT_EQ(Sprite(3), (std::vector<int>{1, 51, 62, 11, 84, 2, ANIME_END_LOOP}));
    BtlClearBuffer(BtlEffectObject(0));
    BtlSpawnSpriteAfterEffect(2, 0, 0, 0, 84, 3, 3, 5, 0);
    EXPECT_EQ(Sprite(4), (std::vector<int>{1, 50, 60, 8, 84, 3, ANIME_END_LOOP}));
    EXPECT_TRUE(Free(BtlEffectObject(0)));
    // Past the one-shot objects there is none after.
    BtlFaultsReset();
    BtlSpawnSpriteAfterEffect(kBtlOneShotEffects - 1, 0, 0, 0, 84, 3, 3, 5, 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
}

// With every one-shot object taken a spark or sprite is dropped.
TEST_F(SparkTest, NoFreeObjectDropsTheSparkAndTheSprite) {
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
    BtlFaultsReset();
    BtlHitSpark(10, 10, 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
    BtlFaultsReset();
    BtlSpawnSpriteAt(0, 0, 0, 83, 0, 1, 0, 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) EXPECT_TRUE(RowsAre(BtlEffectObject(s), 0, {{2}, {0}}));
}

}  // namespace
