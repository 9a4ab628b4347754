// Generic effect kinds 0-16 and 50: for each kind, with its draws forced by
// seed, the object it takes, the sprite it starts, the point and orbit it
// stores and its list row by row; then a handful played by the interpreter.
#include <array>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/trig_tables.h"
#include "battle/actions/generic_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t F = 65536;
constexpr int32_t kMsa = 80;
constexpr int32_t kRunner = 5;           // the effect object whose list holds the op
constexpr int32_t kAny = 2, kAfter = 7;  // what the two slot rules find
constexpr int32_t kKeep = battlefix::kGenericKeep;
constexpr int32_t kKeepAngle = 0xAB;
constexpr int32_t kFlat = 25079;

// Enemy entries of formation 0 and the middle of the field, (456 + 288) / 2,
// (324 + 240) / 2 + 240.
constexpr BtlPoint E[6] = {{208, 280}, {288, 240}, {368, 200}, {144, 248}, {224, 208}, {304, 168}};
constexpr int32_t kMx = 372, kMy = 522;

const Rows kFade = {{60, {96}}, {57}, {2}, {60, {64}}, {57}, {2}, {60, {32}}, {57}, {2}, {60, {128}}, {57}, {64}, {15}};

Rows Kind8(int32_t wait, BtlPoint e) {
    return {{171, {0}, "WAV\\115.wav"}, {4, {16}}, {227, {8}}, {238, {320, 480, 0, kFlat}}, {2}, {5}, {3, {wait}},
            {236, {e.X * F, e.Y * F, 0, 8}}, {4, {8}}, {235}, {2}, {5}, {64}, {15}};
}
Rows Kind6(int32_t seq) {
    return {{4, {12}}, {46, {-40 * F}}, {2}, {5}, {24, {seq + 1}}, {171, {0}, "WAV\\111.wav"}, {35}, {15}};
}
Rows Kind14(int32_t k) {
    const Row ellipse{238, {300, -10, 0, kFlat}};
    return {{232, {k * F, 0, 0}}, {4, {k}}, {6, {12}}, {46, {-2 * F}}, ellipse, {2}, {228}, {7},
            {233, {-F, 0, 0}},    {5},        {4, {12 * (5 - k)}}, {46, {-2 * F}}, ellipse, {2}, {5}, {64}, {15}};
}
Rows Kind16() { return {{229, {100, 240}}, {35}, {15}}; }

class SpellKindsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    // The runner, effect object 5, stands at (300.5, -10.5, 50) with its
    // sprite at (310, 220, 30); objects 0, 1, 5 and 6 are taken, so the
    // lowest free one is 2 and the first after the runner 7. Party slot 2
    // stands at position 4 (520, 356); party battler 0 stored 123 for it,
    // enemy battler 0 stored 55 for enemy 1.
    void Stage() {
        BusyEffects({0, 1, kRunner, 6});
        BtlBattlerRecord& r = Rec(BtlEffectObject(kRunner));
        r.PosX = 300 * F + F / 2;
        r.PosY = -(10 * F + F / 2);
        r.PosZ = 50 * F;
        SPR_SetSpriteAnime2(kBtlEffectInstanceBase + kRunner, 310, 220, 30, kMsa, 0);
        for (int32_t s : {kAny, kAfter}) {
            BtlBattlerRecord& t = Rec(BtlEffectObject(s));
            t.PosX = t.PosY = t.PosZ = kKeep;
            t.OrbitAngle = kKeepAngle;
            t.OrbitRadius = kKeep;
        }
        SetPosition(0, 0);
        SetPosition(2, 4);
        Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts + 2] = 123;
        Rec(BtlEnemyObject(0)).ScriptVars[BtlVar::Amounts + 1] = 55;
    }
    static void Runner(int32_t count) { Rec(BtlEffectObject(kRunner)).Loop1Count = count; }
};

struct Case {
    const char* name;
    int32_t kind;
    std::array<int32_t, 6> a;
    int32_t count;                // the runner's first loop count
    std::vector<DrawRoll> draws;  // forced
    int32_t slot;
    std::vector<int> sprite;  // x, y, z, msa, seq, end mode; empty: none started
    std::vector<int> point;   // x, y, z; empty: left alone
    int32_t angle, radius;    // kKeepAngle / kKeep: left alone
    Rows rows;
};

TEST_F(SpellKindsTest, EachKindsSpriteRecordAndList) {
    const int32_t K = kKeep, A = kKeepAngle;
    const Rows kind0 = {{35}, {20, {4}}, {4, {4}}, {46, {-40 * F}}, {2}, {5}, {24, {5}}};
    const Case cases[] = {
        {"0 with sounds", 0, {4, 6, 8, kMsa, 3, 1}, 0, {}, kAny, {304, -4, 218, kMsa, 3, 2}, {304, -4, 218}, A, K,
         Rows{{171, {0}, "WAV\\110.wav"}} + kind0 + Rows{{171, {0}, "WAV\\111.wav"}, {35}, {15}}},
        {"0 silent", 0, {4, 6, 8, kMsa, 3, 0}, 0, {}, kAny, {304, -4, 218, kMsa, 3, 2}, {304, -4, 218}, A, K,
         kind0 + Rows{{35}, {15}}},
        {"1", 1, {4, 6, 8, kMsa, 2, 0}, 0, {}, kAny, {304, -4, 58, kMsa, 2, 1}, {304, -4, 58}, A, K,
         {{3, {36}}, {4, {20}}, {41, {-4 * F, 2 * F}}, {2}, {5}, {6, {3}}, {125, {0, 0, 0, kMsa, 1, 1, 0, 0}},
          {4, {20}}, {41, {-4 * F, 2 * F}}, {2}, {5}, {7}, {35}, {15}}},
        {"2", 2, {4, 6, 8, kMsa, 2, 0}, 0, {}, kAny, {304, -4, 58, kMsa, 2, 1}, {304, -4, 58}, A, K, kFade},
        {"3", 3, {0, 0, 0, kMsa, 1, 2}, 0, {}, kAny, {520, 356, 1, kMsa, 1, 1}, {520, 356, 1}, A, K,
         {{35}, {147, {123, 8, 0, 2}}, {15}}},
        {"4", 4, {0, 0, 0, kMsa, 9, 9}, 0, {{256, 77}}, kAny, {-10, -10, 200, kMsa, 3, 3}, {-10, -10, 200}, 77, K,
         {{4, {60}}, {225, {-6}}, {46, {3 * F}}, {237, {320, 480, 0, 160, kFlat}}, {2}, {5}, {64}, {15}}},
        {"5 slow", 5, {0, 0, 0, kMsa, 9, 0}, 0, {{800, 100}, {4, 1}}, kAny, {164, 600, 632, kMsa, 4, 3},
         {164, 600, 632}, A, K, {{4, {34}}, {41, {-8 * F, 0}}, {46, {-16 * F}}, {2}, {5}, {64}, {15}}},
        {"5 fast", 5, {0, 0, 0, kMsa, 9, 0}, 0, {{800, 100}, {4, 0}}, kAny, {164, 640, 672, kMsa, 5, 3},
         {164, 640, 672}, A, K, {{4, {17}}, {41, {-16 * F, 0}}, {46, {-32 * F}}, {2}, {5}, {64}, {15}}},
        {"6 level 0", 6, {0, 0, 0, kMsa, 0, 0}, 6, {{256, 0}, {64, 10}}, kAny, {218, 280, 480, kMsa, 1, 2},
         {218, 280, 480}, A, K, Kind6(1)},
        {"6 level 1", 6, {0, 0, 0, kMsa, 0, 1}, 5, {{256, 64}, {64, 20}, {2, 0}}, kAny, {304, 188, 480, kMsa, 4, 2},
         {304, 188, 480}, A, K, Kind6(4)},
        {"6 level 1 small", 6, {0, 0, 0, kMsa, 0, 1}, 5, {{256, 64}, {64, 20}, {2, 1}}, kAny,
         {304, 188, 480, kMsa, 1, 2}, {304, 188, 480}, A, K, Kind6(1)},
        {"6 level 2 large", 6, {0, 0, 0, kMsa, 0, 2}, 4, {{256, 128}, {64, 8}, {8, 0}}, kAny,
         {216, 208, 480, kMsa, 7, 2}, {216, 208, 480}, A, K, Kind6(7)},
        {"6 level 2 middle", 6, {0, 0, 0, kMsa, 0, 2}, 4, {{256, 128}, {64, 8}, {8, 3}}, kAny,
         {216, 208, 480, kMsa, 4, 2}, {216, 208, 480}, A, K, Kind6(4)},
        {"6 level 2 small", 6, {0, 0, 0, kMsa, 0, 2}, 4, {{256, 128}, {64, 8}, {8, 4}}, kAny,
         {216, 208, 480, kMsa, 1, 2}, {216, 208, 480}, A, K, Kind6(1)},
        {"6 level 3", 6, {0, 0, 0, kMsa, 0, 3}, 3, {{256, 0}, {64, 0}}, kAny, {144, 248, 480, kMsa, 7, 2},
         {144, 248, 480}, A, K, Kind6(7)},
        {"6 level 5 as 0", 6, {0, 0, 0, kMsa, 0, 5}, 0, {{256, 0}, {64, 0}}, kAny, {208, 280, 480, kMsa, 1, 2},
         {208, 280, 480}, A, K, Kind6(1)},
        {"7", 7, {0, 0, 0, kMsa, 2, 1}, 0, {}, kAfter, {-10, -10, 200, kMsa, 2, 1}, {-10, -10, 200}, 128, K,
         {{4, {60}}, {225, {-16}}, {237, {320, 480, 0, 240, kFlat}}, {2}, {5}, {35}, {15}}},
        {"8 last pass level 0", 8, {0, 0, 0, kMsa, 2, 0}, 1, {}, kAfter, {-10, -10, 240, kMsa, 2, 3},
         {-10, -10, 240}, 0, 240, Kind8(10, E[0])},
        {"8 last pass level 2", 8, {0, 0, 0, kMsa, 2, 2}, 1, {}, kAfter, {-10, -10, 240, kMsa, 2, 3},
         {-10, -10, 240}, 0, 240, Kind8(5, E[0])},
        {"8 last pass level 3", 8, {0, 0, 0, kMsa, 2, 3}, 1, {}, kAfter, {-10, -10, 240, kMsa, 2, 3},
         {-10, -10, 240}, 0, 240, Kind8(3, E[0])},
        {"8 third pass level 1", 8, {0, 0, 0, kMsa, 2, 1}, 3, {}, kAfter, {-10, -10, 240, kMsa, 2, 3},
         {-10, -10, 240}, 42, 240, Kind8(15, E[2])},
        {"8 outside a loop", 8, {0, 0, 0, kMsa, 2, 0}, 0, {}, kAfter, {-10, -10, 240, kMsa, 2, 3}, {-10, -10, 240},
         214, 240, Kind8(0, E[5])},
        {"9 level 1", 9, {0, 0, 0, kMsa, 2, 1}, 2, {}, kAfter, {-10, -10, 444, kMsa, 2, 0}, {-10, -10, 444}, 21, 16,
         {{4, {30}}, {225, {-4}}, {227, {8}}, {238, {320, 480, 0, kFlat}}, {2}, {5},
          {4, {40}}, {46, {4 * F}}, {225, {-4}}, {238, {320, 480, 0, kFlat}}, {2}, {5},
          {4, {20}}, {225, {-4}}, {238, {320, 480, 0, kFlat}}, {2}, {5}, {64}, {15}}},
        {"10", 10, {100, 200, 0, kMsa, 2, 0}, 0, {{256, 33}}, kAfter, {-10, -10, 1, kMsa, 2, 1}, {-10, -10, 1}, 33,
         40, {{238, {100, 200, 0, kFlat}}, {3, {4}}, {171, {0}, "WAV\\071.wav"}, {35}, {15}}},
        {"11", 11, {0, 0, 0, kMsa, 2, 0}, 0, {{256, 5}}, kAfter, {-10, -10, 384, kMsa, 2, 3}, {-10, -10, 384}, 5, 353,
         {{232, {-4 * F, 0, 0}}, {4, {10}}, {6, {4}}, {225, {2}}, {228}, {229, {kMx, kMy}}, {2}, {7},
          {233, {-F, 0, 0}}, {5}, {64}, {15}}},
        {"13 as a trail", 13, {0, 0, 0, kMsa, 2, 3}, 0, {}, kAfter, {310, 220, 30, kMsa, 2, 3}, {310, 220, 30}, A, K,
         kFade},
        {"13 from the others", 13, {0, 0, 0, kMsa, 2, 0}, 0, {}, kAfter, {310, 220, 30, kMsa, 2, 0}, {310, 220, 30},
         A, K, kFade},
        {"14 widest", 14, {0, 0, 0, kMsa, 0, 0}, 0, {{4, 3}, {256, 9}}, kAfter, {300, -10, 50, kMsa, 0, 3},
         {300, -10, 50}, 9, 4, Kind14(4)},
        {"14 narrowest", 14, {0, 0, 0, kMsa, 0, 0}, 0, {{4, 0}, {256, 9}}, kAfter, {300, -10, 50, kMsa, 0, 3},
         {300, -10, 50}, 9, 1, Kind14(1)},
        {"15", 15, {0, 0, 0, kMsa, 0, 0}, 0, {}, kAfter, {}, {328, 420, 120}, A, K,
         {{3, {15}}, {171, {0}, "WAV\\515.wav"}, {4, {40}}, {6, {4}}, {127, {0, 0, 0, kMsa, 0, 3, 14, 0}}, {7},
          {41, {8 * F, -4 * F}}, {2}, {5}, {15}}},
        {"16 level 0 small", 16, {100, 200, 30, kMsa, 2, 0}, 0, {{256, 50}, {2, 0}}, kAfter,
         {100, 240, 70, kMsa, 2, 1}, {}, 50, 8, Kind16()},
        {"16 level 0 large", 16, {100, 200, 30, kMsa, 2, 0}, 0, {{256, 50}, {2, 1}}, kAfter,
         {100, 240, 70, kMsa, 2, 1}, {}, 50, 16, Kind16()},
        {"16 level 3 smallest", 16, {100, 200, 30, kMsa, 2, 3}, 0, {{256, 50}, {5, 0}}, kAfter,
         {100, 240, 70, kMsa, 2, 1}, {}, 50, 8, Kind16()},
        {"16 level 3 largest", 16, {100, 200, 30, kMsa, 2, 3}, 0, {{256, 50}, {5, 4}}, kAfter,
         {100, 240, 70, kMsa, 2, 1}, {}, 50, 40, Kind16()},
        {"50", 50, {0, 0, 0, kMsa, 1, 1}, 0, {}, kAny, {288, 240, 1, kMsa, 1, 1}, {288, 240, 1}, A, K,
         {{35}, {148, {55, 8, 0, 1}}, {15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Stage();
        Runner(c.count);
        SeedForRolls(std::span<const DrawRoll>(c.draws));
        BtlGenericEffect(kRunner, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.kind, 0);
        battlefix::ExpectSpawn(c.slot, c.sprite, c.point, c.rows);
        const BtlBattlerRecord& r = Rec(BtlEffectObject(c.slot));
        EXPECT_EQ(r.OrbitAngle, c.angle);
        EXPECT_EQ(r.OrbitRadius, c.radius);
    }
}

// Kind 12: the soul rises out of enemy 1 while its sprite shakes and leaves a
// trail copy every frame, flies to its point of the circle round the middle
// and spirals in.
TEST_F(SpellKindsTest, Kind12ShakesTheEnemyAndLeavesATrail) {
    SeedForRolls({{256, 0}});
    BtlGenericEffect(kRunner, 0, 0, 0, kMsa, 2, 1, 12, 0);
    const Row trail{127, {0, 0, 0, kMsa, 2, 3, 13, 0}};
    const Rows rows = {
        {171, {0}, "WAV\\511.wav"}, {232, {0, 0, 32 * F}}, {4, {8}},
        {42, {4, -2, 1}}, trail, {233, {0, 0, -2 * F}}, {235}, {2},
        {42, {-4, 2, 1}}, trail, {233, {0, 0, -2 * F}}, {235}, {2}, {5},
        {236, {(kMx + 255) * F, kMy * F, 384 * F, 16}}, {4, {16}}, trail, {235}, {2}, {5},
        {171, {0}, "WAV\\513.wav"}, {232, {-4 * F, 0, 0}}, {4, {10}},
        {6, {3}}, trail, {225, {4}}, {228}, {229, {kMx, kMy}}, {2}, {7},
        {233, {-F, 0, 0}}, {5}, {64}, {15},
    };
    EXPECT_TRUE(RowsAre(BtlEffectObject(kAfter), 0, rows));
    const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kAfter);
    EXPECT_EQ((std::vector<int>{a->x, a->y, a->z}), (std::vector<int>{288, 480, 256}));
    EXPECT_EQ(Rec(BtlEffectObject(kAfter)).OrbitRadius, 255);
}

// Ring angles: (c - 1) x 256 / m with m = 6, 12, 18, 24 by level for kind 9,
// 6, 12, 12, 18 for kind 8.
TEST_F(SpellKindsTest, Kind8And9RingAngles) {
    struct Angle {
        int32_t kind, count, level, angle;
    } cases[] = {{9, 1, 0, 0},   {9, 2, 0, 42},  {9, 6, 0, 213}, {9, 2, 1, 21}, {9, 12, 1, 234},
                 {9, 2, 2, 14},  {9, 18, 2, 241}, {9, 24, 3, 245}, {9, 2, 9, 42},
                 {8, 6, 0, 213}, {8, 12, 1, 234}, {8, 12, 2, 234}, {8, 18, 3, 241}};
    for (const Angle& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " c " << c.count << " level " << c.level);
        Stage();
        Runner(c.count);
        BtlGenericEffect(kRunner, 0, 0, 0, kMsa, 2, c.level, c.kind, 0);
        EXPECT_EQ(Rec(BtlEffectObject(kAfter)).OrbitAngle, c.angle);
    }
}

// Kind 6 in a loop of six passes in one frame: one piece per pass, on enemy
// entries 0, 5, 4, 3, 2, 1, each within 64 px of its place.
TEST_F(SpellKindsTest, Kind6InASixPassLoopFallsOnEveryEnemyPlace) {
    const BtlObjectRef runner = BtlEffectObject(kRunner);
    Write(runner, {{4, {6}}, {127, {0, 0, 0, kMsa, 0, 0, 6, 0}}, {5}, {15}});
    Rec(runner).ScriptPc = 0;
    GameSrand(99);
    const std::vector<int> d = PeekDraws(12);
    BtlRunScript(runner.Object);
    const int32_t slots[6] = {2, 3, 4, 7, 8, 9};  // the lowest free objects, in pass order
    const int32_t entries[6] = {0, 5, 4, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int32_t angle = d[2 * i] % 256, distance = d[2 * i + 1] % 64;
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + slots[i]);
        const BtlPoint e = E[entries[i]];
        EXPECT_EQ(a->x, e.X + ((BtlCosTable[angle] * distance) >> 16));
        EXPECT_EQ(a->y, e.Y + ((BtlSinTable[angle] * distance) >> 16));
        EXPECT_EQ(a->z, 480);
        EXPECT_TRUE(RowsAre(BtlEffectObject(slots[i]), 0, Kind6(1)));
    }
    EXPECT_TRUE(Free(runner));
}

// ---- Played by the interpreter ---------------------------------------------------------------------

class SpellKindsPlayTest : public SpellKindsTest {
protected:
    void SetUp() override {
        SpellKindsTest::SetUp();
        LoadAnim();
        for (int32_t s = 0; s < kBtlEffectObjects; ++s) BtlClearBuffer(BtlEffectObject(s));
    }
    // Effect object `runner` at (x, y, z) spawns one kind with the arguments, then ends.
    static void Spawn(int32_t runner, std::array<int32_t, 7> a, BtlPoint3 at = {0, 0, 0}) {
        const BtlObjectRef obj = BtlEffectObject(runner);
        Rec(obj).PosX = at.X * F;
        Rec(obj).PosY = at.Y * F;
        Rec(obj).PosZ = at.Z * F;
        Write(obj, {{127, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0}}, {15}});
        Rec(obj).ScriptPc = 0;
    }
    static int32_t Taken() {
        int32_t n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) n += Free(BtlEffectObject(s)) ? 0 : 1;
        return n;
    }
};

// Kind 11's radius shrinks from 353 to 13 over its 40 frames.
TEST_F(SpellKindsPlayTest, Kind11EndsAtThirteenPixels) {
    Spawn(0, {0, 0, 0, battlefix::kAnimSlot, 0, 0, 11});
    int frames = 0;
    do {
        BtlRunScripts();
        ++frames;
    } while (!Free(BtlEffectObject(1)) && frames < 100);
    EXPECT_EQ(frames, 41);
    EXPECT_EQ(Rec(BtlEffectObject(1)).OrbitRadius, 13);
}

// A particle lives 60 frames and sinks 2 px a frame.
TEST_F(SpellKindsPlayTest, Kind14LivesSixtyFramesAndSinks120Pixels) {
    for (int k : {1, 4}) {
        SCOPED_TRACE(k);
        SeedForRolls({{4, k - 1}});
        Spawn(0, {0, 0, 0, battlefix::kAnimSlot, 0, 0, 14}, {300, 200, 120});
        const BtlObjectRef particle = BtlEffectObject(1);
        for (int f = 1; f <= 60; ++f) {
            BtlRunScripts();
            ASSERT_FALSE(Free(particle)) << f;
            EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 1)->z, 120 - 2 * f) << f;
        }
        // The widest ellipse: k + 6k(k + 1).
        EXPECT_EQ(Rec(particle).OrbitRadius, k + 6 * k * (k + 1));
        BtlRunScripts();
        EXPECT_TRUE(Free(particle));
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 1)->used, 0);
    }
}

// The shower: 160 particles and the emitter are alive together at its last
// frame, and every object is free once they have all run out.
TEST_F(SpellKindsPlayTest, Kind15HoldsItsParticlesTogetherThenFreesAll) {
    Spawn(0, {0, 0, 0, battlefix::kAnimSlot, 0, 0, 15});
    const BtlObjectRef emitter = BtlEffectObject(1);
    int most = 0, frame = 0, lastEmit = 0;
    for (; frame < 200 && (frame == 0 || Taken() > 0); ++frame) {
        const bool emitting = !Free(emitter);
        BtlRunScripts();
        if (emitting && !Free(emitter)) lastEmit = frame + 1;
        most = std::max(most, Taken());
    }
    EXPECT_EQ(most, 161);
    EXPECT_EQ(lastEmit, 55);  // 15 frames of waiting, 40 of emitting
    EXPECT_EQ(Taken(), 0);
    // The emitter climbed 320 px right and 160 up from (328, 420).
    EXPECT_EQ(Rec(emitter).PosX, (328 + 320) * F);
    EXPECT_EQ(Rec(emitter).PosY, (420 - 160) * F);
}

// Kinds 3 and 50 apply the amount the caster stored when the op ran, once
// the picture has played; on a knocked-out member or a defeated enemy they
// show 0 (their amount row reads 0 afterwards) and the gauge stays.
TEST_F(SpellKindsPlayTest, GaugePopUpsApplyTheStoredAmount) {
    SetMonster(0, battlefix::MonsterRow().Col(BtlMon::MaxHp, 300));
    SetEnemies({0, 0, -1, -1, -1, -1});
    const int32_t member = GetPartyMember(2);
    // The numbers shown, by the pop-up's value.
    static std::vector<int32_t> shown;
    BtlBuilderTable().DamageNumber4 = [](int32_t, int32_t, int32_t value, int32_t) { shown.push_back(value); };
    for (bool down : {false, true}) {
        shown.clear();
        SCOPED_TRACE(down);
        for (int32_t s = 0; s < kBtlEffectObjects; ++s) BtlClearBuffer(BtlEffectObject(s));
        AddCharHp(member, -GetCharHp(member));
        AddCharHp(member, down ? 0 : 10);
        if (down) SetCharStatus(member, COND_KNOCKED_OUT);
        Enemy(1).Hp = down ? 0 : 20;
        Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts + 2] = 7;
        Rec(BtlEnemyObject(0)).ScriptVars[BtlVar::Amounts + 1] = 9;
        Spawn(0, {0, 0, 0, battlefix::kAnimSlot, 1, 2, 3});
        Spawn(10, {0, 0, 0, battlefix::kAnimSlot, 1, 1, 50});
        BtlRunScripts();
        // The kind-3 object took 1; the kind-50 one 0, freed by then.
        ASSERT_EQ(Buffer(BtlEffectObject(1)).Row(1).Opcode, 147);
        ASSERT_EQ(Buffer(BtlEffectObject(0)).Row(1).Opcode, 148);
        // Amounts stored after the spawn do not count.
        Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts + 2] = 1000;
        for (int f = 0; f < 8; ++f) {
            AnimeUpdate();
            BtlRunScripts();
        }
        EXPECT_TRUE(Free(BtlEffectObject(1)));
        EXPECT_EQ(GetCharHp(member), down ? 0 : 17);
        EXPECT_EQ(Enemy(1).Hp, down ? 0 : 29);
        EXPECT_EQ(Buffer(BtlEffectObject(1)).Row(1).Args[0], down ? 0 : 7);
        EXPECT_EQ(Buffer(BtlEffectObject(0)).Row(1).Args[0], down ? 0 : 9);
        EXPECT_EQ(shown, down ? (std::vector<int32_t>{0, 0}) : (std::vector<int32_t>{9, 7}));
        ClearCharStatus(member, COND_KNOCKED_OUT);
    }
}

}  // namespace
