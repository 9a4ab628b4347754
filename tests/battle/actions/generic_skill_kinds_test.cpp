// Generic effect kinds 54-64, the enemy skills' pictures: each kind's
// object, sprite, point and list with its draws forced; then the circling
// placements with their trails, the landing on a party position nobody holds,
// the ring's falling pieces and the fading copy played by the interpreter.
#include <array>
#include <cmath>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/battle_interp.h"
#include "battle/trig_tables.h"
#include "battle/actions/generic_fixture.h"

namespace {

using battlefix::Form;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;
using Case = battlefix::GenericCase;

constexpr int32_t F = 65536;
constexpr int32_t kRunner = 5;           // the effect object whose list holds the op
constexpr int32_t kAny = 2, kAfter = 7;  // what the two slot rules find
constexpr int32_t kMx = 488, kMy = 340;  // the middle of the party's side

int32_t Step(int32_t pixels, int32_t n) { return pixels * F / n; }
Row Trail(int32_t msa, int32_t seq) { return {127, {0, 0, 0, msa, seq, 0, 13, 0}}; }
Row Drop(int32_t msa, int32_t seq, int32_t n) { return {125, {0, 0, 0, msa, seq, 1, n, 0}}; }
const Rows kStopEnd = {{64}, {15}};

class SkillKindsTest : public battlefix::GenericKindsTest {
protected:
    // Effect objects 0, 1, 5 and 6 are taken: the lowest free one is 2, the
    // first after the runner 7. Enemy 1's sprite stands at (200, 210, 5).
    void Stage() override {
        BusyEffects({0, 1, kRunner, 6});
        SPR_SetSpriteAnime2(kBtlEnemyInstanceBase + 1, 200, 210, 5, battlefix::kAnimSlot, 0);
        for (int32_t s : {kAny, kAfter}) {
            BtlBattlerRecord& t = Rec(BtlEffectObject(s));
            t.PosX = t.PosY = t.PosZ = battlefix::kGenericKeep;
            t.OrbitAngle = 0x11;
            t.OrbitRadius = battlefix::kGenericKeep;
        }
    }
    // Effect object `runner` spawns one kind with a1-a6, then ends.
    static void Spawn(int32_t runner, int32_t kind, std::array<int32_t, 6> a) {
        const BtlObjectRef obj = BtlEffectObject(runner);
        BtlClearBuffer(obj);
        Write(obj, {{127, {a[0], a[1], a[2], a[3], a[4], a[5], kind, 0}}, {15}});
        Rec(obj).ScriptPc = 0;
    }
    static int32_t Taken() {
        int32_t n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) n += Free(BtlEffectObject(s)) ? 0 : 1;
        return n;
    }
};

// ×16 { place on the circle round k; yield; trail; angle - 8; radius - 16 }.
Rows Circling(BtlPoint3 k, int32_t msa, int32_t seq) {
    return {{4, {16}}, {239, {k.X, k.Y, k.Z}}, {2}, Trail(msa, seq), {225, {-8}}, {227, {-16}}, {5}};
}

TEST_F(SkillKindsTest, EachKindsSpriteRecordAndList) {
    const std::vector<int> none = {};
    // Enemy 1 at (288, 240); the centre 38 px right of it, 40 up.
    const BtlPoint3 k1{326, 240, 40};
    const std::array<int32_t, 6> circle = {38, 0, 40, 24, 0, 2};
    const std::vector<int> atEnemy1 = {288, 240, 0};
    auto stream = [](int32_t seq) {
        return Rows{{4, {16}}, Drop(25, seq, 13), {41, {Step(kMx - 326, 16), Step(kMy - 240, 16)}},
                    {46, {Step(-40, 16)}}, {2}, {5}} + kStopEnd;
    };
    auto scatter = [](BtlPoint d, int32_t msa, int32_t seq) {
        return Rows{{4, {4}}, {41, {d.X * F, d.Y * F}}, Drop(msa, seq, 0), {3, {1}}, {5}} + kStopEnd;
    };
    const std::vector<int> middle = {kMx, kMy, 0};
    // Kind 57: the centre (256, 304, 24) by enemy 0; party position 5 (600, 316).
    const BtlPoint3 k0{256, 304, 24};
    auto landing = [&](int32_t trail, const Rows& drop, Row final) {
        return Circling(k0, 28, trail) +
               Rows{{51, {256 * F, 304 * F, 24 * F}}, {4, {16}}, {41, {Step(600 - 256, 16), Step(316 - 304, 16)}},
                    {46, {Step(8 - 24, 16)}}, {2}, {5}, {51, {600 * F, 317 * F, F}}} +
               drop + Rows{final, {35}, {15}};
    };
    // Kind 61 by enemy 2 (368, 200): the ring round (416, 224, 24).
    const Rows ring = {{4, {16}}, Trail(28, 3), {227, {8}}, {225, {-8}}, {239, {416, 224, 24}}, {2}, {5},
                       {232, {0, 0, 0}}, {230, {64}},
                       {4, {32}}, Trail(28, 3), {231, {-2}}, {225, {-8}}, {233, {0, 0, 8}}, {240, {416, 224, 24}},
                       {2}, {5},
                       {4, {10}}, {127, {0, 0, 0, 28, 0, 1, 62, 0}}, {3, {2}}, {5}};
    auto rain = [](int32_t n, int32_t vx, int32_t vy) {
        return Rows{{4, {n}}, {41, {vx * F, vy * F}}, {2}, {5}} + kStopEnd;
    };
    const Rows fade = {{60, {72}}, {57}, {2}, {60, {48}}, {57}, {2}, {60, {24}}, {57}, {2}, {60, {128}}, {57}};
    const Case cases[] = {
        {"54", 54, Form::Full, kRunner, circle, {}, {}, kAfter, {288, 240, 0, 25, 2, 3}, atEnemy1,
         Circling(k1, 25, 1) + kStopEnd},
        {"58 strength 0", 58, Form::Full, kRunner, {38, 0, 40, 24, 0, 2}, {}, {}, kAfter, {288, 240, 0, 25, 1, 3},
         atEnemy1, Circling(k1, 25, 1) + kStopEnd},
        {"58 strength 3", 58, Form::Full, kRunner, {38, 0, 40, 24, 3, 2}, {}, {}, kAfter, {288, 240, 0, 25, 2, 3},
         atEnemy1, Circling(k1, 25, 1) + kStopEnd},
        {"55", 55, Form::Full, kRunner, {38, 0, 40, 24, 3, 0}, {}, {}, kAfter, {326, 240, 40, 25, 2, 3},
         {326, 240, 40}, stream(0)},
        {"59 strength 2", 59, Form::Full, kRunner, {38, 0, 40, 24, 2, 0}, {}, {}, kAfter, {326, 240, 40, 25, 2, 3},
         {326, 240, 40}, stream(2)},
        {"59 strength 3", 59, Form::Full, kRunner, {38, 0, 40, 24, 3, 0}, {}, {}, kAfter, {326, 240, 40, 25, 2, 3},
         {326, 240, 40}, stream(0)},
        {"56 a6 0", 56, Form::Full, kRunner, {0, 0, 0, 24, 0, 0}, {}, {}, kAfter, none, middle,
         scatter({-42, 9}, 26, 0)},
        {"56 a6 6", 56, Form::Full, kRunner, {0, 0, 0, 24, 0, 6}, {}, {}, kAfter, none, middle,
         scatter({-42, 9}, 26, 0)},
        {"56 a6 3", 56, Form::Full, kRunner, {0, 0, 0, 24, 0, 3}, {}, {}, kAfter, none, middle,
         scatter({-18, 21}, 26, 0)},
        {"60 strength 0, a6 1", 60, Form::Full, kRunner, {0, 0, 0, 24, 0, 1}, {}, {}, kAfter, none, middle,
         scatter({-24, -18}, 25, 4)},
        {"60 strength 2, a6 5", 60, Form::Full, kRunner, {0, 0, 0, 24, 2, 5}, {}, {}, kAfter, none, middle,
         scatter({42, -9}, 25, 6)},
        {"60 strength 3, a6 4", 60, Form::Full, kRunner, {0, 0, 0, 24, 3, 4}, {}, {}, kAfter, none, middle,
         scatter({24, 18}, 26, 0)},
        {"57 strength 0", 57, Form::Full, kRunner, {48, 24, 24, 28, 0, 5}, {}, {}, kAfter, {256, 304, 24, 28, 1, 3},
         {256, 304, 24}, landing(1, {}, {29, {28, 5, 1}})},
        {"57 strength 2", 57, Form::Full, kRunner, {48, 24, 24, 28, 2, 5}, {}, {}, kAfter, {256, 304, 24, 28, 3, 3},
         {256, 304, 24}, landing(2, {Drop(28, 6, 0)}, {29, {29, 0, 1}})},
        {"57 strength 3", 57, Form::Full, kRunner, {48, 24, 24, 28, 3, 5}, {}, {}, kAfter, {256, 304, 24, 28, 3, 3},
         {256, 304, 24}, landing(3, {Drop(28, 6, 0)}, {29, {29, 1, 1}})},
        {"61 strength 3", 61, Form::Full, kRunner, {0, 0, 0, 28, 3, 1}, {}, {}, kAfter, {416, 224, 24, 28, 3, 3},
         {416, 224, 24}, ring + kStopEnd},
        {"62 straight down, 40 px", 62, Form::Full, kRunner, {0, 0, 0, 28, 0, 1}, {}, {{256, 64}, {3, 2}}, kAny,
         {456, 365, 512, 29, 1, 3}, {456, 365, 512},
         {{4, {8}}, {46, {-64 * F}}, {2}, {5}, {24, {2}}, {35}, {15}}},
        {"62 to the left, 8 px", 62, Form::Full, kRunner, {0, 0, 0, 28, 0, 0}, {}, {{256, 128}, {3, 0}}, kAny,
         {368, 365, 512, 29, 1, 3}, {368, 365, 512},
         {{4, {8}}, {46, {-64 * F}}, {2}, {5}, {24, {2}}, {35}, {15}}},
        {"63 sequence 1", 63, Form::Full, kRunner, {0, 0, 0, 2, 0, 0}, {}, {{3, 0}, {800, 0}}, kAny,
         {-160, 480, 480, 42, 1, 3}, {-160, 480, 480}, rain(31, 16, 16)},
        {"63 sequence 2", 63, Form::Full, kRunner, {0, 0, 0, 2, 0, 0}, {}, {{3, 1}, {800, 500}}, kAny,
         {340, 480, 480, 42, 2, 3}, {340, 480, 480}, rain(21, 12, 24)},
        {"63 sequence 3", 63, Form::Full, kRunner, {0, 0, 0, 2, 0, 0}, {}, {{3, 2}, {800, 799}}, kAny,
         {639, 480, 480, 42, 3, 3}, {639, 480, 480}, rain(16, 8, 32)},
        {"64", 64, Form::Full, 1, {0, 0, 0, 30, 24, 3}, {}, {}, kAny, {200, 210, 5, 30, 24, 3}, {200, 210, 5},
         fade + kStopEnd},
    };
    for (const Case& c : cases) Check(c);
}

// The circling kinds' start angles a sixth of a turn apart (any a6 outside
// 0-5 counts as 0), radius 256; the ring starts closed; the fading copy is
// drawn in mode 2048.
TEST_F(SkillKindsTest, StartAnglesAndRadii) {
    const int32_t angles[] = {0, 42, 85, 128, 170, 213};
    for (int32_t kind : {54, 57, 58, 61}) {
        for (int32_t a6 : {0, 1, 2, 3, 4, 5, 6, -1}) {
            SCOPED_TRACE(testing::Message() << kind << ", " << a6);
            BusyEffects({kRunner});
            battlefix::BuildGeneric(Form::Full, kRunner, kind, {48, 24, 24, 28, 1, a6});
            const BtlBattlerRecord& r = Rec(BtlEffectObject(kRunner + 1));
            EXPECT_EQ(r.OrbitAngle, angles[a6 >= 0 && a6 < 6 ? a6 : 0]);
            EXPECT_EQ(r.OrbitRadius, kind == 61 ? 0 : 256);
        }
    }
    BusyEffects({});
    BtlGenericKind64(1, 0, 0, 0, 30, 24, 3, 64, 0);
    EXPECT_EQ(AnimeGetDrawMode(kBtlEffectInstanceBase + 2), 2048);
    // An acting enemy, a party position or an enemy outside its range
    // spawns nothing and draws nothing.
    EXPECT_EQ(CountDraws([] {
                  BtlGenericKind64(6, 0, 0, 0, 30, 24, 3, 64, 0);
                  BtlGenericKind62(kRunner, 0, 0, 0, 28, 0, 6, 62, 0);
                  BtlGenericKind63(kRunner, 0, 0, 0, -1, 0, 0, 63, 0);
              }),
              0);
    EXPECT_EQ(Taken(), 1);
}

// ---- Played by the interpreter -------------------------------------------------------------------

class SkillKindsPlayTest : public SkillKindsTest {
protected:
    void SetUp() override {
        SkillKindsTest::SetUp();
        LoadAnim();
        BusyEffects({});
    }
    // The kind-13 trails alive now (effect objects after `from` showing `msa`).
    static int32_t Objects(int32_t from, int32_t msa) {
        int32_t n = 0;
        for (int32_t s = from; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            n += !Free(BtlEffectObject(s)) && a->used && a->msa == msa ? 1 : 0;
        }
        return n;
    }
};

// Kind 54 spirals in: the k-th placement at radius 256 - 16k and angle a - 8k
// round the centre, one trail copy left each frame, then it ends.
TEST_F(SkillKindsPlayTest, CirclingObjectsPlaceSixteenTimesWithATrailEachFrame) {
    const int32_t msa = battlefix::kAnimSlot;
    Spawn(0, 54, {38, 0, 40, msa - 1, 0, 1});
    const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + 1);
    for (int32_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        BtlRunScripts();
        const int32_t angle = (42 - 8 * k) & 255, radius = 256 - 16 * k;
        const int32_t h = (BtlCosTable[angle] * radius) >> 16, v = (BtlSinTable[angle] * radius) >> 16;
        EXPECT_EQ((std::vector<int>{a->x, a->y, a->z}), (std::vector<int>{326 + h, 240, 40 + v + h / 2}));
        // The trails of the frames before (each lives four frames).
        EXPECT_EQ(Objects(2, msa), std::min(k, 3));
    }
    BtlRunScripts();
    EXPECT_TRUE(Free(BtlEffectObject(1)));
}

// Kind 57 with a6 5 in a party of three still flies to party position 5 and
// plays its final animation there (strength 2: the next file's sequence 0).
TEST_F(SkillKindsPlayTest, ALandingOnAnEmptyPartyPosition) {
    SetParty(0, 2, 5, kEmptyPartySlot);
    for (int32_t slot = 0; slot < 3; ++slot) SetPosition(slot, slot);
    const int32_t msa = battlefix::kAnimSlot;
    Spawn(0, 57, {48, 24, 24, msa - 1, 2, 5});
    const BtlObjectRef obj = BtlEffectObject(1);
    for (int f = 0; f < 33; ++f) BtlRunScripts();
    EXPECT_EQ((std::vector<int32_t>{Rec(obj).PosX, Rec(obj).PosY, Rec(obj).PosZ}),
              (std::vector<int32_t>{600 * F, 317 * F, F}));
    const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + 1);
    EXPECT_EQ((std::vector<int>{a->x, a->y, a->z, a->msa, a->seq}), (std::vector<int>{600, 317, 1, msa, 0}));
    EXPECT_FALSE(Free(obj));
}

// Kind 61 at strength 3 drops ten pieces of kind 62 over 20 frames, each
// within 40 px of its party position.
TEST_F(SkillKindsPlayTest, TheRingDropsItsPieces) {
    const int32_t pieceMsa = battlefix::kAnimSlot;
    Spawn(0, 61, {0, 0, 0, pieceMsa - 1, 3, 1});
    const BtlPoint pp = BtlPositionTable.Party[1];
    std::vector<int32_t> seen;
    std::vector<bool> was(kBtlOneShotEffects, false);
    int frames = 0;
    for (; frames < 100 && (frames == 0 || !Free(BtlEffectObject(1))); ++frames) {
        BtlRunScripts();
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            const bool piece = !Free(BtlEffectObject(s)) && a->used && a->msa == pieceMsa;
            if (piece && !was[s]) {
                seen.push_back(frames);
                EXPECT_LE(std::hypot(a->x - pp.X, a->y - 1 - pp.Y), 40.0);
            }
            was[s] = piece;
        }
    }
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.back() - seen.front(), 18);  // two frames apart
    EXPECT_EQ(seen.front(), 16 + 32);
    EXPECT_EQ(frames, 16 + 32 + 20 + 1);
}

// Kind 64's copy: brightness 72, 48, 24 for a frame each, then 128, and it
// is gone in the fourth frame.
TEST_F(SkillKindsPlayTest, TheFadingCopy) {
    const int32_t msa = battlefix::kAnimSlot;
    const BtlObjectRef enemy = BtlEnemyObject(1);
    BtlClearBuffer(enemy);
    Write(enemy, {{127, {0, 0, 0, msa, 0, ANIME_END_LOOP, 64, 0}}, {15}});
    Rec(enemy).ScriptPc = 0;
    std::vector<int> bright;
    for (int f = 0; f < 4; ++f) {
        BtlRunScripts();
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + 2);
        bright.push_back(a->used ? a->r : -1);
    }
    EXPECT_EQ(bright, (std::vector<int>{72, 48, 24, -1}));
    EXPECT_EQ(Rec(BtlEffectObject(2)).Brightness, 128);
    EXPECT_TRUE(Free(BtlEffectObject(2)));
}

}  // namespace
