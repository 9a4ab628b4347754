// Character 5's impacts: the fireball's rise, flight, burst and roar by
// level, the sealing flames and the fire wall, one generic effect per listed
// target, full and short; played, the fireball's short burst strikes random
// enemies.
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character5.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kFx;
using techfix::TechniqueTest;
using Impact = void (*)(int32_t, int32_t, int32_t);

// Character 5 in party slot 0 (technique animation 3), its sprite at
// (380, 360).
constexpr int32_t kAnime = 3;
constexpr int32_t kX = 380, kY = 360;

Row Sound(const char* file) { return {171, {0}, file}; }

class Character5ImpactTest : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        LoadAnim();
        SetPartyAt({5, -1, 2, -1}, {0, -1, 4, -1});
        for (int32_t t = 0; t < 10; ++t) Level(5, t, 0);
        PlaceSprite(kBtlPartyInstanceBase + 0, kX, kY);
    }
    // The impact built for member 0, linked to it, its rows from row 0.
    static testing::AssertionResult Built(Impact build, int32_t index, int32_t code, const Rows& rows,
                                          int32_t* slot = nullptr) {
        const int32_t s = BtlEffectSlotFree();
        build(0, index, code);
        if (Rec(BtlPartyObject(0)).LinkObj != s) return testing::AssertionFailure() << "member not linked to " << s;
        if (Rec(BtlEffectObject(s)).LinkObj != 0) return testing::AssertionFailure() << "object not linked back";
        const testing::AssertionResult same = battlefix::RowsAre(BtlEffectObject(s), 0, rows);
        if (slot) *slot = s;
        return same;
    }
};

TEST_F(Character5ImpactTest, TheFireballRisesFliesToTheMiddleAndBursts) {
    // The middle of enemy slots 1 (288, 240) and 4 (224, 208).
    const int32_t gx = 256, gy = 224;
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Level(5, 3, level);
        Rows rows = {{173, {}, "WAV\\108b.wav"}, {175, {1}}, {35}, {20, {3}},
                     {4, {24}}, {41, {(gx - kX) * kFx / 24, (gy - kY) * kFx / 24}}, {2}, {5},
                     {127, {0, 0, 0, kAnime, 0, level, 22, 0}}};
        if (level > 0) rows.push_back({3, {12 * level}});
        rows = rows + Rows{{24, {4}}, {35}, {177}, {181}, {3, {16}}, {17}, {15}};
        int32_t s = -1;
        EXPECT_TRUE(Built(BtlTecImpactFull_53, 3, BTL_TARGET_ALL_ENEMIES, rows, &s));
        ASSERT_GE(s, 0);
        const BtlBattlerRecord& o = Rec(BtlEffectObject(s));
        EXPECT_EQ(o.PosX, kX * kFx);
        EXPECT_EQ(o.PosY, kY * kFx);
        EXPECT_EQ(o.PosZ, 128 * kFx);
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(kBtlEffectInstanceBase + s, &x, &y, &z);
        EXPECT_EQ(x, kX);
        EXPECT_EQ(z, 128) << "the rising fireball starts 128 pixels up";
        BtlClearBuffer(BtlEffectObject(s));
        AnimeStop(kBtlEffectInstanceBase + s);
        // The short form waits 12, 18, 24, 30 frames.
        EXPECT_TRUE(Built(BtlTecImpactShort_53, 3, BTL_TARGET_ALL_ENEMIES,
                          {{127, {0, 0, 0, kAnime, 0, level, 22, 0}}, {3, {6 * level + 12}}, {17}, {15}}, &s));
        BtlClearBuffer(BtlEffectObject(s));
    }
}

TEST_F(Character5ImpactTest, FlamesAndWallsOnePerListedTarget) {
    Level(5, 5, 2);
    Level(5, 6, 3);
    const Rows sounds = {Sound("WAV\\501.wav"), {3, {18}}, Sound("WAV\\501.wav"), {3, {12}}, Sound("WAV\\106.wav"),
                         {3, {50}}};
    struct Case {
        const char* what;
        Impact impact;
        int32_t index, code;
        std::initializer_list<int32_t> list;
        Rows rows;
    } cases[] = {
        {"55, full: three flames in the same frame", BtlTecImpactFull_55, 5, 6, {0, 1, 3},
         Rows{{127, {kX, kY, 0, kAnime, 2, 0, 32, 0}},
              {127, {kX, kY, 0, kAnime, 2, 1, 32, 0}},
              {127, {kX, kY, 0, kAnime, 2, 3, 32, 0}}} +
             sounds + Rows{{17}, {15}}},
        {"55, short", BtlTecImpactShort_55, 5, 6, {0, 1, 3},
         {{127, {0, 0, 0, kAnime, 2, 0, 32, 0}},
          {127, {0, 0, 0, kAnime, 2, 1, 32, 0}},
          {127, {0, 0, 0, kAnime, 2, 3, 32, 0}},
          {17},
          {15}}},
        {"56, full: kind 43 from the actor's slot", BtlTecImpactFull_56, 6, 9, {0, 2},
         {{127, {kX, kY, 0, 0, 3, 0, 43, 0}}, {127, {kX, kY, 0, 0, 3, 2, 43, 0}}, {3, {16}}, {17}, {15}}},
        {"56, short", BtlTecImpactShort_56, 6, 2, {2}, {{127, {0, 0, 0, 0, 3, 2, 43, 0}}, {17}, {15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List(0, c.list);
        int32_t s = -1;
        EXPECT_TRUE(Built(c.impact, c.index, c.code, c.rows, &s));
        ASSERT_GE(s, 0);
        if (c.rows[0].args[0] != 0) {
            EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, kX * kFx) << "the object at the member's sprite";
            EXPECT_EQ(Rec(BtlEffectObject(s)).PosY, kY * kFx);
        }
        BtlClearBuffer(BtlEffectObject(s));
    }
}

// The short fireball played: a fragment a frame for 12 frames at level 0,
// each at the enemy slot of a draw modulo 6 with (a draw modulo 9) + 6 (fire
// on equal element values: as it is). Enemy 0 at 1 HP falls to the first
// fragment; the fragments drawn at it later find it at 0 HP; the empty
// slots take nothing.
TEST_F(Character5ImpactTest, TheShortBurstStrikesRandomEnemies) {
    SetAnmSkip(0);
    SetElement(5, 0, 10);
    SetEnemies({techfix::kMonster, techfix::kMonster, -1, -1, -1, -1});
    PlaceBattlersAtStands();
    Enemy(0).Hp = 1;
    Enemy(1).Hp = 500;
    std::vector<int> draws;
    for (int slot : {0, 0, 1, 0, 1, 2, 1, 5, 1, 3, 4, 2}) draws.insert(draws.end(), {slot, 0});
    QueueDraws(std::span<const int>(draws));
    const int32_t s = BtlEffectSlotFree();
    BtlTecImpactShort_53(0, 3, BTL_TARGET_ALL_ENEMIES);
    for (int f = 0; f < 60; ++f) BtlRunScripts();
    ExpectQueueUsed();
    EXPECT_EQ(Enemy(0).Hp, 0);
    EXPECT_EQ(Enemy(1).Hp, 500 - 4 * 6) << "four fragments at enemy 1";
    EXPECT_EQ(Rec(BtlEffectObject(s)).LinkObj, -1) << "the impact has unlinked";
}

}  // namespace
