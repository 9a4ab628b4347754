// Generic effect kinds 17-34: each kind's object, sprite and list with its
// draws forced by seed, in both forms of the selector kinds; the chained
// strikes' values; the slide; the outcome of both forms alike; and the gauge
// kinds and a missed strike played by the interpreter.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/actions/generic_fixture.h"
#include "engine/settings.h"

namespace {

using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

// One pixel in the fixed point the motion rows carry: positions and steps are multiplied by it, so
// 288 px is written as 288 * F = 18874368.
constexpr int32_t F = 65536;
constexpr int32_t kMsa = 80;
constexpr int32_t kRunner = 5;           // the effect object of the op-127 kinds
// With objects 0, 1, 5 and 6 taken by Stage, 2 is the lowest object left and 7 the lowest above
// the runner's 5.
constexpr int32_t kAny = 2, kAfter = 7;  // what the two slot rules find
// Stage writes this into the position and orbit radius of both candidate objects, so a kind that
// writes no place there leaves this value behind.
constexpr int32_t kKeep = battlefix::kGenericKeep;
constexpr int32_t kFlat = 25079;
constexpr int32_t kPlain = 0, kMarked = 1;  // monster 1 falls to the weight and is immune to 2 and 5
// Draws of the hit roll (skill 40 against hit value 40: critical 1 %, hit 99 %).
constexpr DrawRoll kCrit{100, 0}, kHit{100, 50}, kMiss{100, 99};
// The damage's spread draw (attack 100: 20), taken as 0: 60 plain, 65 pierced.
constexpr DrawRoll kNoSpread{20, 0};

// Per-frame motion in fixed point: the distance divided over n frames, truncated toward zero. For
// example, Step(-112, 8) = -7340032 / 8 = -917504, which is -14 px a frame. The pixel count must
// stay within ±32767 so that pixels * F fits in int32.
int32_t Step(int32_t pixels, int32_t n) { return pixels * F / n; }
// Builds the expected sound row: opcode 171 with one zero argument and the file name as it stands.
Row Sound(const char* file) { return {171, {0}, file}; }

using battlefix::Form;
using Case = battlefix::GenericCase;

// Fixture whose Stage sets up the battle the kind cases start from. BothFormsWriteTheSameOutcome
// and the missed-strike test call Stage again themselves before each build, to start from the same
// state.
class TechniqueKindsTest : public battlefix::GenericKindsTest {
protected:
    // Party slot 0 holds character 0 (skill 40, attack 100) at position 0,
    // its sprite at (440, 300, 0); slot 2 character 5 at position 4. Enemy
    // slots 0, 1 and 3 hold monster 0 (defence 20, hit value 40). Effect
    // object 5 runs the op-127 kinds, its sprite at (310, 220, 30); objects
    // 0, 1, 5 and 6 are taken.
    void Stage() override {
        AnmSkip = 1;
        // kMarked copies this row and adds its marks. The two monsters therefore differ only by
        // the weight flag and the immunities to 2 and 5.
        const MonsterRow plain = MonsterRow().Stats(10, 20, 40).Col(BtlMon::MaxHp, 500);
        SetMonster(kPlain, plain);
        SetMonster(kMarked, MonsterRow(plain).Col(BtlMon::CrushedByWeight, 1).Immune(2).Immune(5));
        // Slot 2 stays empty. The '23 empty slot' and '25 on an empty place' cases draw it and
        // expect no outcome rows for it.
        SetEnemies({kPlain, kPlain, -1, kPlain, -1, -1});
        // Party slots 1 and 3 are empty. The gauge test reaches the member in slot 2 through
        // GetPartyMember(2).
        SetParty(0, kEmptyPartySlot, 5, kEmptyPartySlot);
        SetPosition(0, 0);
        SetPosition(2, 4);
        SetSkill(0, 40);
        SetAttack(0, 100);
        // The fireproof setup zeroes this and gives the monster 20 of element 0. With those, the
        // '23 at least 1' case expects 1 where the plain '23 short' case expects 9.
        SetElement(5, 0, 10);
        // Taking exactly these makes the two slot rules land on kAny and kAfter.
        BusyEffects({0, 1, kRunner, 6});
        SPR_SetSpriteAnime2(kBtlPartyInstanceBase + 0, 440, 300, 0, kMsa, 0);
        // Kind 22's volley rows start from this sprite's 310, 220, 30, and cases that expect that
        // place check this point.
        SPR_SetSpriteAnime2(kBtlEffectInstanceBase + kRunner, 310, 220, 30, kMsa, 0);
        // Only these fields are preset, so a case can tell whether a kind wrote its object's place
        // or left it.
        for (int32_t s : {kAny, kAfter}) {
            BtlBattlerRecord& t = Rec(BtlEffectObject(s));
            t.PosX = t.PosY = t.PosZ = kKeep;
            t.OrbitRadius = kKeep;
        }
    }
};

// ---- The rows of the chained strikes --------------------------------------------------------------

// Member at (440, 300): the blade starts at (424, 316, 24), flies 3 steps and
// sparks at the slid point (264, 244) of enemy 1.
const std::array<int32_t, 6> kBlade = {-16, -8, 24, 1, 6, 1};
// The full form's flight: 3 steps of -32 and -16 px in fixed point. Strike puts these before the
// outcome for full forms only.
const Rows kFlight = {{4, {3}}, {41, {-32 * F, -16 * F}}, {2}, {5}};
// Rows a miss puts ahead of the strike's own outcome. AMissedStrikePlaysByTheEnemysHp runs such a
// list and shows that what it shows depends on the enemy's HP.
const Rows kMissShown = {{245, {1, 4}}, {114, {1}}, {167, {1, 3}}, {244, {4}}};
// The full form writes 121 with the slid point (264, 244) and the spark kind. The short form
// writes 119 with enemy 1, so Spark(Form::Short, 3) is {119, {1, 3}}.
Rows Spark(Form f, int32_t kind) { return {f == Form::Full ? Row{121, {264, 244, kind}} : Row{119, {1, kind}}}; }
// Row 15 closes every list; Outcome stops reading there. The full form adds 64 before it.
Rows Ending(Form f) { return f == Form::Full ? Rows{{64}, {15}} : Rows{{15}}; }
// Full lists are flight, outcome, spark and ending; short lists drop the flight and the 64. For
// example, Strike(Form::Short, crit, 3) is the two crit rows, then {119, {1, 3}}, then {15}.
Rows Strike(Form f, const Rows& outcome, int32_t spark) {
    return (f == Form::Full ? kFlight : Rows{}) + outcome + Spark(f, spark) + Ending(f);
}


// Enemy 1 is the target of the kBlade cases. Frozen, the kind-18 cases expect the frozen rows
// whether the seeded roll is a hit or a critical.
void Freeze() { BtlEnemy(1)->Conditions[COND_FROZEN] = 1; }
// A chained critical before: kind 17 rolls one.
// The object it took is let go, so that the case's own spawn takes it.
void ChainCritical() {
    // The roll is taken from the seeded sequence, so kCrit here makes kind 17 set the chain's
    // critical flag, which TheChainsValues reads back.
    SeedForRolls({kCrit, kNoSpread});
    BtlGenericKind17Short(0, -16, -8, 24, 1, 0, 1, 17, 0);
    BtlClearBuffer(BtlEffectObject(kAny));
}
// Lets kind 18 decide on the given roll and frees its object. A later kind 18 whose fourth and
// fifth arguments are 0 then shows the stored decision instead of the new draw. After
// Closing(kCrit) a seeded kMiss still ends in spark 3, and after Closing(kHit) in spark 2.
void Closing(DrawRoll roll) {
    SeedForRolls({roll, kNoSpread});
    BtlGenericKind18Short(0, -16, -8, 24, 1, 0, 1, 18, 0);
    BtlClearBuffer(BtlEffectObject(kAny));
}

TEST_F(TechniqueKindsTest, ChainedStrikes) {
    // Full forms expect the blade sprite and its start point on the kAny object. Short forms pass
    // empty vectors for both.
    const std::vector<int> blade = {424, 316, 24, 3, 5, 3}, none = {};
    const std::vector<int> bladePoint = {424, 316, 24};
    // Both kinds write 13 on a critical. A plain hit writes 12 for kind 17 but 30 for kind 18's
    // closing hit.
    const Rows crit = {{141, {13, 7, 1, 1}}, {99, {1}}};
    const Rows closingHit = {{141, {30, 7, 0, 1}}, {99, {1}}};
    // The same rows follow whether the chain's critical came before or the roll itself is a
    // critical, so freezing decides over both.
    const Rows frozen = {{138, {1}}, {158, {1, 8}}, {99, {1}}};
    // Each case gives a name, kind, form, the object it runs from, six arguments, a setup run
    // first, the draws to seed, the slot its object should land in, the expected sprite and place
    // (empty when none), and its rows. In '17 hit held' the fourth argument 0 and fifth 6 turn
    // {99, {1}} into {100, {1, 6}}.
    const Case cases[] = {
        {"17 critical", 17, Form::Full, 0, kBlade, {}, {kCrit, kNoSpread}, kAny, blade, bladePoint,
         Strike(Form::Full, crit, 3)},
        {"17 critical short", 17, Form::Short, 0, kBlade, {}, {kCrit, kNoSpread}, kAny, none, {},
         Strike(Form::Short, crit, 3)},
        {"17 hit held", 17, Form::Short, 0, {-16, -8, 24, 0, 6, 1}, {}, {kHit, kNoSpread}, kAny, none, {},
         Strike(Form::Short, {{141, {12, 7, 0, 1}}, {100, {1, 6}}}, 2)},
        {"17 miss", 17, Form::Full, 0, kBlade, {}, {kMiss, kNoSpread}, kAny, blade, bladePoint,
         Strike(Form::Full, kMissShown + Rows{{141, {12, 7, 0, 1}}, {99, {1}}}, 2)},
        {"18 shown before any decision: a miss", 18, Form::Short, 0, {-16, -8, 24, 0, 0, 1}, {}, {kCrit}, kAny,
         none, {}, Strike(Form::Short, kMissShown + Rows{{1}, {1}}, 2)},
        {"18 frozen after a chained critical", 18, Form::Full, 0, kBlade, [] { Freeze(), ChainCritical(); },
         {kHit}, kAny, blade, bladePoint, Strike(Form::Full, frozen, 3)},
        {"18 frozen critical without the chain's", 18, Form::Short, 0, kBlade, Freeze, {kCrit}, kAny, none, {},
         Strike(Form::Short, frozen, 3)},
        {"18 critical", 18, Form::Short, 0, kBlade, {}, {kCrit, kNoSpread}, kAny, none, {},
         Strike(Form::Short, crit, 3)},
        {"18 hit", 18, Form::Short, 0, kBlade, {}, {kHit, kNoSpread}, kAny, none, {},
         Strike(Form::Short, closingHit, 2)},
        {"18 miss", 18, Form::Short, 0, kBlade, {}, {kMiss, kNoSpread}, kAny, none, {},
         Strike(Form::Short, kMissShown + closingHit, 2)},
        {"18 shown after a critical", 18, Form::Full, 0, {-16, -8, 24, 0, 0, 1}, [] { Closing(kCrit); }, {kMiss},
         kAny, blade, bladePoint, Strike(Form::Full, {{1}, {1}, {1}}, 3)},
        {"18 shown after a hit", 18, Form::Short, 0, {-16, -8, 24, 0, 0, 1}, [] { Closing(kHit); }, {kMiss}, kAny,
         none, {}, Strike(Form::Short, {{1}, {1}}, 2)},
        {"19", 19, Form::Full, 0, {-16, -8, 24, 7, 0, 1}, {}, {}, kAny, none, {}, {{121, {264, 244, 7}}, {15}}},
    };
    // Check builds and compares each case in turn, so a failing case is reported under its name.
    for (const Case& c : cases) Check(c);
}

// The chain's values: a critical of kind 17 sets the flag, kind 18 deciding
// keeps its roll; only the chained technique's lists clear the flag.
TEST_F(TechniqueKindsTest, TheChainsValues) {
    // Both chain values start at 0, and a plain hit of kind 17 leaves the flag at 0.
    EXPECT_EQ(BtlChainCritFlag(), 0);
    EXPECT_EQ(BtlChainLastRoll(), 0);
    SeedForRolls({kHit, kNoSpread});
    BtlGenericKind17Short(0, 0, 0, 0, 1, 0, 1, 17, 0);
    EXPECT_EQ(BtlChainCritFlag(), 0);
    ChainCritical();
    EXPECT_EQ(BtlChainCritFlag(), 1);
    // Once set, the flag survives a later kind-17 hit; only BtlChainClearCritFlag resets it.
    SeedForRolls({kHit, kNoSpread});
    BtlGenericKind17Short(0, 0, 0, 0, 1, 0, 1, 17, 0);
    EXPECT_EQ(BtlChainCritFlag(), 1);
    // Kind 18 deciding on a hit stores 1 as the last roll.
    Closing(kHit);
    EXPECT_EQ(BtlChainLastRoll(), 1);
    // Showing again changes nothing.
    SeedForRolls({kCrit});
    // With its fourth and fifth arguments 0, kind 18 only shows the stored roll, so the seeded
    // critical does not overwrite the 1.
    BtlGenericKind18Full(0, 0, 0, 0, 0, 0, 1, 18, 0);
    EXPECT_EQ(BtlChainLastRoll(), 1);
    // Clearing the flag leaves the stored roll untouched.
    BtlChainClearCritFlag();
    EXPECT_EQ(BtlChainCritFlag(), 0);
    EXPECT_EQ(BtlChainLastRoll(), 1);
}

// A flight shorter than one step is not written: the member stands 32 px
// right of the enemy.
TEST_F(TechniqueKindsTest, NoFlightBelowOneStep) {
    // With the member at x 320 instead of 440, the distance to the slid point is under one step.
    // The full list therefore starts straight at the outcome rows, with no 4/41/2/5 flight.
    SPR_SetSpriteAnime2(kBtlPartyInstanceBase + 0, 320, 300, 0, kMsa, 0);
    SeedForRolls({kHit, kNoSpread});
    battlefix::BuildGeneric(Form::Full, 0, 17, kBlade);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kAny), 0, {{141, {12, 7, 0, 1}}, {99, {1}}, {121, {264, 244, 2}}, {64}}));
}

// The slide ends on the point of the projectile's line with
// 2w - 2 <= -u <= 2w + 2, stepping (2, 1) at a time as written.
TEST_F(TechniqueKindsTest, TheSlide) {
    // Reference walk: u starts at a1 and w at a2 + a3, then both step by (2, 1) until -u lies in
    // [2w - 2, 2w + 2]. Each step closes the gap by 4 and the band spans 5 values, so the walk
    // stops inside it. Trace (-16, -8, 24): u = -16, w = 16; four backward steps give (-24, 12),
    // and 22 <= 24 <= 26.
    auto slide = [](int32_t a1, int32_t a2, int32_t a3) {
        int32_t u = a1, w = a2 + a3;
        while (!(2 * w - 2 <= -u && -u <= 2 * w + 2)) {
            // Outside the band both branches pick the same way: forward exactly when -u lies above
            // 2w + 2. Forward lowers -u by 2 and raises the band by 2.
            const bool forward = -u >= 0 ? -u > 2 * w + 2 : -u >= 2 * w - 2;
            u += forward ? 2 : -2;
            w += forward ? 1 : -1;
        }
        return BtlPoint{u, w};
    };
    // Zeros, both signs, points just outside the band, and large offsets that need hundreds of
    // steps.
    const int32_t cases[][3] = {{-16, -8, 24}, {0, 0, 0},     {40, 0, 0},     {-40, 0, 0},  {0, 30, 0},
                                {0, -30, 0},   {-100, 20, 5}, {100, -20, -5}, {-3, -1, 0},  {3, 1, 0},
                                {-64, -32, 16}, {7, 13, -40}, {-1000, 3, 17}, {999, -7, 8}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1] << ", " << c[2]);
        const BtlPoint want = slide(c[0], c[1], c[2]);
        const BtlPoint got = BtlGenericSlide(c[0], c[1], c[2]);
        EXPECT_EQ(got.X, want.X);
        EXPECT_EQ(got.Y, want.Y);
        // These two checks hold the real function to the band even where the reference might agree
        // with it wrongly.
        EXPECT_LE(2 * got.Y - 2, -got.X);
        EXPECT_LE(-got.X, 2 * got.Y + 2);
    }
    // The blade's own offsets give (-24, 12), the slid point the chained strikes spark at.
    EXPECT_EQ(BtlGenericSlide(-16, -8, 24).X, -24);
    EXPECT_EQ(BtlGenericSlide(-16, -8, 24).Y, 12);
}

// ---- The other kinds ---------------------------------------------------------------------------

// Kind 25's four phases of four frames: sequence, then each frame a step and
// a one-shot copy.
Rows Phases(int32_t passes, int32_t sx, int32_t sy, int32_t sz, const int32_t (&phases)[4][3]) {
    // Row 6 carries the pass count and row 7 closes the loop. Each of the four phases repeats the
    // same per-frame steps, so one pass moves 16 frames' worth.
    Rows r = {{6, {passes}}};
    for (const auto& p : phases) {
        r = r + Rows{{20, {p[0]}}, {4, {4}}, {41, {sx, sy}}, {46, {sz}},
                     {125, {p[1], p[2], 0, kMsa, 8, 1, 0, 0}}, {2}, {5}};
    }
    return r + Rows{{7}};
}
constexpr int32_t kRise[4][3] = {{2, 0, 32}, {3, 12, 32}, {2, 0, 32}, {4, -12, 32}};
constexpr int32_t kFall[4][3] = {{5, 32, 12}, {6, 32, 0}, {5, 32, 12}, {7, 24, 20}};
// From (400, 300) with drift g: up to 256 px in 16 frames (512 in 64 for e = 8).
Rows Rise(int32_t g, bool away) {
    // The meteor starts at (416, 300, 24), as meteorAt says. Steps of g - 128 in x and top - 24 in
    // z end at the point row 51 writes. For g = 200, away: 64 frames, Step(72, 64) = 73728,
    // Step(488, 64) = 499712, ending at (488, 300, 512).
    const int32_t frames = away ? 64 : 16, top = away ? 512 : 256;
    return Rows{Sound("WAV\\081.wav")} + Phases(frames / 16, Step(g - 128, frames), 0, Step(top - 24, frames), kRise) +
           Rows{{51, {(400 + g - 112) * F, 300 * F, top * F}}};
}
Rows Fall(int32_t g, BtlPoint3 to) {
    // The fall starts where a non-away rise ends, at height 256, and takes 32 frames in two
    // passes. For g = 100 toward (208, 0, 276): x = 388 and Step(-180, 32) = -368640.
    const int32_t x = 400 + g - 112;
    return Phases(2, Step(to.X - x, 32), Step(to.Y - 300, 32), Step(to.Z - 256, 32), kFall) +
           Rows{{51, {to.X * F, to.Y * F, to.Z * F}}};
}

TEST_F(TechniqueKindsTest, EachKindsSpriteRecordAndList) {
    const std::vector<int> none = {};
    // Kind 22's strikes and debris from the runner's sprite, by level.
    // The user stands in party slot 3; the debris plays sequence 2.
    auto volleys = [](int32_t n, int32_t m, int32_t w, int32_t level) {
        return Rows{{4, {n}},
                    {127, {310, 220, 30, kMsa, 3, level, 23, 0}},
                    {6, {m}},
                    {127, {310, 220, 30, kMsa, 2, level, 24, 0}},
                    {3, {w}},
                    {7},
                    {5},
                    {15}};
    };
    // Eight steps of -112, -60 and -24 px from (400, 300, 40), then row 51 writes the end point
    // and the sound follows.
    const Rows toEnemy1 = {{4, {8}}, {41, {Step(-112, 8), Step(-60, 8)}}, {46, {Step(-24, 8)}}, {2}, {5},
                           {51, {288 * F, 241 * F, F}}, Sound("WAV\\108.wav")};
    const Rows toEmpty2 = {{4, {8}}, {41, {Step(-32, 8), Step(-100, 8)}}, {46, {Step(-24, 8)}}, {2}, {5},
                           {51, {368 * F, 201 * F, F}}, Sound("WAV\\108.wav")};
    const Rows burst = {{24, {5}}, {35}, {15}};
    const Rows thaw = {Sound("WAV\\111.wav"), {158, {1, 8}}};
    const std::array<int32_t, 6> strike = {400, 300, 40, kMsa, 2, 0};
    const std::vector<int> flying = {400, 300, 40, kMsa, 2, 3};
    const std::vector<int> from = {400, 300, 40};
    // With the amount draw at 255, kind 25 writes 256 and three extra rows before it. At 40 it
    // writes 9 after {245, {1, 3}} alone.
    const Rows bigHit = {{245, {1, 5}}, {167, {1, 6}}, {3, {8}}, {141, {256, 7, 0, 1}}, {99, {1}}};
    const std::vector<int> meteor = {416, 300, 24, kMsa, 2, 3};
    const std::vector<int> meteorAt = {416, 300, 24};
    // One 40-frame arc split 19 + 5 + 16. Step(-112, 40) truncates -183500.8 to -183500.
    const int32_t arcX = Step(-112, 40), arcY = Step(-60, 40);
    const Rows arc = {{232, {0, 0, 19 * F}}, {4, {19}}, {235}, {41, {arcX, arcY}}, {233, {0, 0, -F}}, {2}, {5},
                      {4, {5}},  {41, {arcX, arcY}}, {2}, {5},
                      {4, {16}}, {233, {0, 0, -F}}, {235}, {41, {arcX, arcY}}, {2}, {5}};
    const Rows paralysed = {Sound("WAV\\139.wav"), {156, {1, 2}}};
    const Rows paralysedTail = {{232, {0, 0, 8 * F}}, {4, {8}}, {235}, {41, {arcX, arcY}}, {233, {0, 0, -F}},
                                {61, {-16}}, {57}, {2}, {5}, {60, {128}}, {57}, {64}, {15}};
    const Rows weight = {Sound("WAV\\081.wav"), {4, {16}}, {41, {-32 * F, 0}}, {46, {-32 * F}}, {2}, {5},
                         Sound("WAV\\110.wav"), {127, {288, 240, 0, kMsa, 5, 0, 31, 0}},
                         {127, {288, 240, 0, kMsa, 5, 1, 31, 0}}};
    const Rows crushed = {{20, {5}}, {60, {0}}, {57}, {4, {32}}, {61, {4}}, {57}, {2}, {5}, {3, {8}},
                          {139, {1}}, {99, {1}}, {3, {8}}, {4, {32}}, {61, {-4}}, {57}, {2}, {5},
                          {60, {128}}, {57}, {64}, {15}};
    // The same shape as the arc over 8 + 2 + 4 frames, ending in the burst with 4 instead of 5.
    auto bounce = [](int32_t dx, int32_t dy) {
        return Rows{{232, {0, 0, 8 * F}}, {4, {8}}, {235}, {41, {dx, dy}}, {233, {0, 0, -F}}, {2}, {5},
                    {4, {2}}, {41, {dx, dy}}, {2}, {5},
                    {4, {4}}, {235}, {41, {dx, dy}}, {233, {0, 0, -F}}, {2}, {5},
                    {24, {4}}, {35}, {15}};
    };
    // From 356 to 288 in x and -60 in y over 30 frames, written as 18 frames, the spawn, then 12
    // frames.
    const int32_t sealX = Step(288 - 356, 30), sealY = Step(-60, 30);
    auto sealFlight = [&](int32_t level) {
        return Rows{{4, {18}}, {41, {sealX, sealY}}, {2}, {5}, {127, {356, 300, 44, kMsa, level, 1, 33, 0}},
                    {4, {12}}, {41, {sealX, sealY}}, {2}, {5}, {50, {288 * F, 240 * F}}, {20, {3}}};
    };
    const Rows sealed = {{4, {15}}, {61, {8}}, {57}, {2}, {5}, Sound("WAV\\065b.wav"), {156, {1, 5}}, {20, {4}},
                         {60, {128}}, {4, {32}}, {61, {-4}}, {57}, {2}, {5}, {60, {128}}, {57}, {64}, {15}};
    // The marker is 3 when the roll fails and 5 when the enemy is immune, as the kind-32 cases use
    // it.
    auto unsealed = [](int32_t marker) {
        return Rows{{167, {1, marker}}, {4, {16}}, {61, {-8}}, {57}, {2}, {5}, {60, {128}}, {57}, {64}, {15}};
    };
    const std::vector<int> seal = {356, 300, 44, kMsa, 2, 3};
    const std::vector<int> sealAt = {356, 300, 44};
    // Puts the monster with the weight flag and both immunities in slot 1, the slot the kinds
    // draw.
    const auto marked = [] { SetEnemies({kPlain, kMarked, -1, kPlain, -1, -1}); };
    const auto fireproof = [] {
        SetMonster(kPlain, MonsterRow().Stats(10, 20, 40).Col(BtlMon::MaxHp, 500).Element(0, 20));
        SetEnemies({kPlain, kPlain, -1, kPlain, -1, -1});
        SetElement(5, 0, 0);
    };
    // Changes where the enemy draw 7 falls. The layout-1 case ends at x 288 where the default case
    // with draw 6 ends at 208.
    const auto layout1 = [] { BtlGlobals().FormationIndex = 1; };

    // In '25 toward the top', enemy draws 6 and 7 take a draw of 128 where other enemies take a
    // second 256 draw, and they write no outcome rows.
    const Case cases[] = {
        {"20", 20, Form::Full, 0, {100, 200, 30, 0, 0, 0}, {}, {}, kAny, none, {100, 200, 30},
         {{4, {30}}, {127, {100, 200, 30, 3, 2, 0, 21, 0}}, {127, {100, 200, 30, 3, 2, 1, 21, 0}}, {3, {2}}, {5},
          {15}}},
        {"21", 21, Form::Full, kRunner, {100, 200, 30, kMsa, 2, 1}, {}, {}, kAfter, {100, 200, 30, kMsa, 2, 3},
         {100, 200, 30},
         {{4, {28}}, {225, {-8}}, {238, {100, 200, 0, kFlat}}, {46, {4 * F}}, {2}, {5},
          {4, {4}}, {225, {-8}}, {238, {100, 200, 0, kFlat}}, {46, {4 * F}}, {61, {-32}}, {57}, {2}, {5},
          {60, {128}}, {57}, {64}, {15}}},
        {"22 level 0", 22, Form::Full, kRunner, {0, 0, 0, kMsa, 3, 0}, {}, {}, kAny, none, {310, 220, 30},
         volleys(12, 1, 5, 0)},
        {"22 level 1", 22, Form::Full, kRunner, {0, 0, 0, kMsa, 3, 1}, {}, {}, kAny, none, {310, 220, 30},
         volleys(18, 1, 4, 1)},
        {"22 level 2", 22, Form::Full, kRunner, {0, 0, 0, kMsa, 3, 2}, {}, {}, kAny, none, {310, 220, 30},
         volleys(21, 2, 2, 2)},
        {"22 level 3", 22, Form::Full, kRunner, {0, 0, 0, kMsa, 3, 3}, {}, {}, kAny, none, {310, 220, 30},
         volleys(24, 4, 1, 3)},
        {"22 level 8 as 0", 22, Form::Full, kRunner, {0, 0, 0, kMsa, 3, 8}, {}, {}, kAny, none, {310, 220, 30},
         volleys(12, 1, 5, 8)},
        {"22 short level 2", 22, Form::Short, kRunner, {0, 0, 0, kMsa, 3, 2}, {}, {}, kAny, none, {},
         {{4, {21}}, {127, {0, 0, 0, kMsa, 3, 2, 23, 0}}, {2}, {5}, {15}}},
        {"23", 23, Form::Full, kRunner, strike, {}, {{6, 1}, {9, 3}}, kAfter, flying, from,
         toEnemy1 + Rows{{245, {1, 3}}, {141, {9, 0, 0, 1}}, {99, {1}}} + burst},
        {"23 short", 23, Form::Short, kRunner, strike, {}, {{6, 1}, {9, 3}}, kAfter, none, {},
         {{245, {1, 3}}, {141, {9, 0, 0, 1}}, {99, {1}}, {119, {1, 5}}, {15}}},
        {"23 level 3 frozen", 23, Form::Short, kRunner, {400, 300, 40, kMsa, 2, 3}, Freeze, {{6, 1}, {25, 24}},
         kAfter, none, {}, Rows{{245, {1, 3}}, {141, {52, 0, 0, 1}}, {99, {1}}, {119, {1, 5}}} + thaw + Rows{{15}}},
        {"23 frozen", 23, Form::Full, kRunner, strike, Freeze, {{6, 1}, {9, 0}}, kAfter, flying, from,
         toEnemy1 + Rows{{245, {1, 3}}, {141, {6, 0, 0, 1}}, {99, {1}}} + thaw + burst},
        {"23 at least 1", 23, Form::Short, kRunner, strike, fireproof, {{6, 1}, {9, 8}}, kAfter, none, {},
         {{245, {1, 3}}, {141, {1, 0, 0, 1}}, {99, {1}}, {119, {1, 5}}, {15}}},
        {"23 empty slot", 23, Form::Full, kRunner, strike, {}, {{6, 2}, {9, 3}}, kAfter, flying, from,
         toEmpty2 + burst},
        {"23 empty slot short", 23, Form::Short, kRunner, strike, {}, {{6, 2}, {9, 3}}, kAfter, none, {}, {{15}}},
        {"24", 24, Form::Full, kRunner, {400, 300, 40, kMsa, 0, 0}, {}, {{6, 1}, {256, 0}}, kAfter, flying, from,
         {{4, {8}}, {41, {-6 * F, Step(-60, 8)}}, {46, {(16 - 40 * F) / 8}}, {2}, {5}, {51, {352 * F, 240 * F, 0}},
          {24, {5}}, {35}, {15}}},
        {"25 short 256", 25, Form::Short, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 1}, {256, 255}}, kAny, none, {},
         bigHit + Rows{{119, {1, 11}}, {15}}},
        {"25 short", 25, Form::Short, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 1}, {256, 40}}, kAny, none, {},
         {{245, {1, 3}}, {141, {9, 7, 0, 1}}, {99, {1}}, {119, {1, 11}}, {15}}},
        {"25 short empty", 25, Form::Short, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 2}}, kAny, none, {}, {{15}}},
        {"25 short off the edge", 25, Form::Short, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 7}}, kAny, none, {},
         {{15}}},
        {"25 away", 25, Form::Full, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 8}, {256, 200}}, kAny, meteor, meteorAt,
         Rise(200, true) + Rows{{64}, {15}}},
        {"25 toward the top", 25, Form::Full, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 6}, {256, 100}, {128, 20}},
         kAny, meteor, meteorAt, Rise(100, false) + Fall(100, {208, 0, 276}) + Rows{{64}, {15}}},
        {"25 toward the top in layout 1", 25, Form::Full, 0, {400, 300, 0, kMsa, 0, 0}, layout1,
         {{9, 7}, {256, 100}, {128, 20}}, kAny, meteor, meteorAt,
         Rise(100, false) + Fall(100, {288, 0, 276}) + Rows{{64}, {15}}},
        {"25 on enemy 1", 25, Form::Full, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 1}, {256, 30}, {256, 255}}, kAny,
         meteor, meteorAt,
         Rise(30, false) + Fall(30, {288, 240, 16}) + bigHit + Rows{{121, {288, 240, 11}}, {64}, {15}}},
        {"25 on an empty place", 25, Form::Full, 0, {400, 300, 0, kMsa, 0, 0}, {}, {{9, 2}, {256, 30}}, kAny, meteor,
         meteorAt, Rise(30, false) + Fall(30, {368, 200, 16}) + Rows{{121, {368, 200, 11}}, {64}, {15}}},
        {"26", 26, Form::Full, kRunner, {0, 0, 0, kMsa, 1, 2}, [] { Rec(BtlPartyObject(0)).ScriptVars[9] = 44; }, {},
         kAny, {520, 356, 1, kMsa, 1, 1}, {520, 356, 1}, {{35}, {149, {44, 9, 0, 2}}, {15}}},
        {"27", 27, Form::Full, kRunner, {0, 0, 3, kMsa, 1, 2}, [] { Rec(BtlPartyObject(3)).ScriptVars[9] = 45; }, {},
         kAny, {520, 356, 1, kMsa, 1, 1}, {520, 356, 1}, {{35}, {151, {45, 10, 0, 2}}, {15}}},
        {"28", 28, Form::Full, kRunner, {0, 0, 0, kMsa, 1, 0}, {}, {}, kAny, {376, 364, 1, kMsa, 1, 1},
         {376, 364, 1}, {{35}, {153, {0}}, {15}}},
        {"29 level 3 succeeds", 29, Form::Full, kRunner, {400, 300, 40, kMsa, 3, 1}, {}, {{100, 99}}, kAny, flying,
         from, arc + paralysed + paralysedTail},
        {"29 level 3 immune", 29, Form::Full, kRunner, {400, 300, 40, kMsa, 3, 1}, marked, {{100, 0}}, kAny,
         flying, from, arc + Rows{Sound("WAV\\111.wav"), {24, {3}}, {35}, {15}}},
        {"29 level 0 fails", 29, Form::Short, kRunner, {400, 300, 40, kMsa, 0, 1}, {}, {{100, 75}}, kAny, none,
         {}, {Sound("WAV\\111.wav"), {15}}},
        {"29 level 0 succeeds", 29, Form::Short, kRunner, {400, 300, 40, kMsa, 0, 1}, {}, {{100, 74}}, kAny, none,
         {}, paralysed + Rows{{15}}},
        {"29 level 2 fails", 29, Form::Short, kRunner, {400, 300, 40, kMsa, 2, 1}, {}, {{100, 90}}, kAny, none, {},
         {Sound("WAV\\111.wav"), {15}}},
        {"30 stands", 30, Form::Full, kRunner, {400, 300, 40, kMsa, 5, 1}, {}, {}, kAfter, flying,
         {800, 256, 528}, weight + Rows{{64}, {167, {1, 5}}, {15}}},
        {"30 stands short", 30, Form::Short, kRunner, {400, 300, 40, kMsa, 5, 1}, {}, {}, kAfter, none, {},
         {{167, {1, 5}}, {15}}},
        {"30 crushed", 30, Form::Full, kRunner, {400, 300, 40, kMsa, 5, 1}, marked, {}, kAfter, flying,
         {800, 256, 528}, weight + crushed},
        {"30 crushed short", 30, Form::Short, kRunner, {400, 300, 40, kMsa, 5, 1}, marked, {}, kAfter, none, {},
         {{139, {1}}, {99, {1}}, {15}}},
        {"31 left", 31, Form::Full, kRunner, {400, 300, 40, kMsa, 5, 0}, {}, {}, kAny, {400, 316, 56, kMsa, 3, 3},
         {400, 316, 56}, bounce(-2 * F, 2 * F)},
        {"31 right", 31, Form::Full, kRunner, {400, 300, 40, kMsa, 5, 1}, {}, {}, kAny, {400, 316, 56, kMsa, 3, 3},
         {400, 316, 56}, bounce(2 * F, 0)},
        {"32 level 1 succeeds", 32, Form::Full, kRunner, {400, 300, 0, kMsa, 1, 1}, {}, {{100, 94}}, kAfter, seal,
         sealAt, sealFlight(1) + sealed},
        {"32 level 2 fails", 32, Form::Full, kRunner, {400, 300, 0, kMsa, 2, 1}, {}, {{100, 94}}, kAfter, seal,
         sealAt, sealFlight(2) + unsealed(3)},
        {"32 immune", 32, Form::Full, kRunner, {400, 300, 0, kMsa, 3, 1}, marked, {{100, 0}}, kAfter, seal, sealAt,
         sealFlight(3) + unsealed(5)},
        {"32 short succeeds", 32, Form::Short, kRunner, {400, 300, 0, kMsa, 3, 1}, {}, {{100, 99}}, kAfter, none,
         {}, {Sound("WAV\\065b.wav"), {156, {1, 5}}, {15}}},
        {"32 short immune", 32, Form::Short, kRunner, {400, 300, 0, kMsa, 3, 1}, marked, {{100, 99}}, kAfter, none,
         {}, {{167, {1, 5}}, {15}}},
        {"32 short fails", 32, Form::Short, kRunner, {400, 300, 0, kMsa, 0, 1}, {}, {{100, 75}}, kAfter, none, {},
         {{167, {1, 3}}, {15}}},
        {"33", 33, Form::Full, kRunner, {356, 300, 44, kMsa, 0, 1}, {}, {}, kAfter, seal, sealAt,
         {{4, {12}}, {41, {Step(-68, 12), Step(-60, 12)}}, {2}, {5}, {64}, {15}}},
        {"34", 34, Form::Full, 0, {400, 300, 40, kMsa, 1, 5}, {}, {}, kAny, {400, 300, 40, kMsa, 2, 1}, from,
         {Sound("WAV\\507.wav"), {3, {14}}, Sound("WAV\\518.wav"), {156, {1, 5}}, {35}, {15}}},
        {"34 short", 34, Form::Short, 0, {400, 300, 40, kMsa, 1, 5}, {}, {}, kAny, none, {},
         {Sound("WAV\\518.wav"), {156, {1, 5}}, {15}}},
    };
    // Each case is checked in order.
    for (const Case& c : cases) Check(c);
}

// ---- Both forms alike --------------------------------------------------------------------------

// The rows that change the battle: amounts, reactions, conditions, markers,
// the jumps around them, the padding, and the strikes a kind spawns.
Rows Outcome(BtlObjectRef obj) {
    // Only these opcodes, plus 127 spawns whose seventh argument is 23, count as outcome. Motion,
    // sound and sprite rows are left out because the two forms differ there.
    static const std::vector<int32_t> ops = {1, 99, 100, 114, 138, 139, 141, 153, 156, 158, 167, 244, 245};
    Rows out;
    const BtlCommandBuffer& b = *BtlObjectBuffer(obj.Object);
    // Reading stops at the first 15 or at the end of the table, whichever comes first.
    for (int32_t r = 0; r < kBtlCommandRows && b.Row(r).Opcode != 15; ++r) {
        const BtlCommand& c = b.Row(r);
        const bool strike = c.Opcode == 127 && c.Args[6] == 23;
        if (!strike && std::find(ops.begin(), ops.end(), c.Opcode) == ops.end()) continue;
        Row row{c.Opcode, std::vector<int32_t>(c.Args, c.Args + kBtlCommandArgs)};
        if (strike) row.args[0] = row.args[1] = row.args[2] = 0;  // where the strike starts is motion
        out.push_back(row);
    }
    return out;
}

// For the same draws both forms of every selector kind write the same outcome
// rows. Kind 25's full form draws its drift (and height) between the enemy
// and the amount, so its forms are compared for the same enemy and amount.
TEST_F(TechniqueKindsTest, BothFormsWriteTheSameOutcome) {
    // One selector case: the kind, the object it runs from, its six arguments and an optional
    // setup.
    struct Kind {
        int32_t kind, runner;
        std::array<int32_t, 6> a;
        std::function<void()> before;
    } kinds[] = {
        {17, 0, kBlade, {}},
        {18, 0, kBlade, Freeze},
        {18, 0, {-16, -8, 24, 0, 0, 1}, [] { Closing(kHit); }},
        {22, kRunner, {0, 0, 0, kMsa, 3, 1}, {}},
        {23, kRunner, {400, 300, 40, kMsa, 2, 2}, Freeze},
        {29, kRunner, {400, 300, 40, kMsa, 1, 1}, {}},
        {30, kRunner, {400, 300, 40, kMsa, 5, 1}, [] { SetEnemies({kPlain, kMarked, -1, -1, -1, -1}); }},
        {30, kRunner, {400, 300, 40, kMsa, 5, 0}, {}},
        {32, kRunner, {400, 300, 0, kMsa, 2, 1}, {}},
        {32, kRunner, {400, 300, 0, kMsa, 2, 1}, [] { SetEnemies({kPlain, kMarked, -1, -1, -1, -1}); }},
        {34, 0, {400, 300, 40, kMsa, 1, 4}, {}},
    };
    for (const Kind& k : kinds) {
        // Twenty-four seeds give each case a spread of draws: hits, misses and criticals where the
        // kind rolls.
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << " seed " << seed);
            Rows forms[2];
            for (int f = 0; f < 2; ++f) {
                // Both forms start from the same reset state.
                BtlGenericEffectsReset();
                Stage();
                if (k.before) k.before();
                // Seeding after the setup makes both forms draw from the same sequence, even when
                // the setup (Closing) seeds and draws on its own.
                GameSrand(seed);
                const Form form = f == 0 ? Form::Full : Form::Short;
                battlefix::BuildGeneric(form, k.runner, k.kind, k.a);
                // Kinds run from the runner may land after it, so whichever candidate object was
                // taken is the one read.
                const int32_t found = !Free(BtlEffectObject(kAny)) ? kAny : kAfter;
                forms[f] = Outcome(BtlEffectObject(found));
            }
            // A size mismatch ends the test here, because the loop below indexes both lists.
            ASSERT_EQ(forms[0].size(), forms[1].size());
            for (size_t i = 0; i < forms[0].size(); ++i) {
                EXPECT_EQ(forms[0][i].op, forms[1][i].op) << i;
                EXPECT_EQ(forms[0][i].args, forms[1][i].args) << i;
            }
        }
    }
    // Kind 25, for each enemy 0-8 and three amounts.
    for (int32_t e = 0; e <= 8; ++e) {
        for (int32_t q : {0, 100, 255}) {
            SCOPED_TRACE(testing::Message() << "kind 25 enemy " << e << " amount draw " << q);
            Rows forms[2];
            for (int f = 0; f < 2; ++f) {
                Stage();
                // Enemies 6 and 7 fall toward the top in the full form and take the 128 draw
                // instead of an amount, so q is not drawn there. The full form otherwise draws its
                // drift before the amount, which the short form never draws.
                if (f == 0 && (e == 6 || e == 7)) {
                    SeedForRolls({{9, e}, {256, 3}, {128, 5}});
                } else if (f == 0) {
                    SeedForRolls({{9, e}, {256, 3}, {256, q}});
                } else {
                    SeedForRolls({{9, e}, {256, q}});
                }
                battlefix::BuildGeneric(f == 0 ? Form::Full : Form::Short, 0, 25, {400, 300, 0, kMsa, 0, 0});
                forms[f] = Outcome(BtlEffectObject(kAny));
            }
            ASSERT_EQ(forms[0].size(), forms[1].size());
            for (size_t i = 0; i < forms[0].size(); ++i) {
                EXPECT_EQ(forms[0][i].op, forms[1][i].op) << i;
                EXPECT_EQ(forms[0][i].args, forms[1][i].args) << i;
            }
        }
    }
}

// ---- Played by the interpreter ---------------------------------------------------------------------

// A missed strike: while the enemy has HP it hops back and shows marker 3;
// once its HP is 0 the damage number, the defeated reaction and a spark of
// kind 2 play instead.
TEST_F(TechniqueKindsTest, AMissedStrikePlaysByTheEnemysHp) {
    // The hooks capture nothing and write to these statics, which are cleared before each pass.
    static std::vector<int32_t> markers, numbers, sparks, defeated, evaded;
    BtlBuilders& b = BtlBuilderTable();
    b.Marker = [](int32_t, int32_t, int32_t kind) { markers.push_back(kind); };
    b.DamageNumber4 = [](int32_t, int32_t, int32_t value, int32_t) { numbers.push_back(value); };
    b.MarkerNumber = [](int32_t, int32_t, int32_t value, int32_t) { numbers.push_back(value); };
    b.HitSpark = [](int32_t, int32_t, int32_t kind) { sparks.push_back(kind); };
    b.EnemyDefeated = [](int32_t e, int32_t*) { defeated.push_back(e); };
    b.EnemyEvade = [](int32_t e, int32_t*) { evaded.push_back(e); };
    // One pass with HP left and one with none, built from the same seed so only the HP differs.
    for (int32_t hp : {40, 0}) {
        SCOPED_TRACE(hp);
        markers.clear(), numbers.clear(), sparks.clear(), defeated.clear(), evaded.clear();
        Stage();
        Enemy(1).Hp = hp;
        SeedForRolls({kMiss, kNoSpread});
        battlefix::BuildGeneric(Form::Short, 0, 17, kBlade);
        // The test expects the whole list to run and free its object within this one call.
        BtlRunScript(BtlEffectObject(kAny).Object);
        EXPECT_TRUE(Free(BtlEffectObject(kAny)));
        if (hp > 0) {
            EXPECT_EQ(markers, std::vector<int32_t>{3});
            EXPECT_TRUE(numbers.empty());
            EXPECT_TRUE(sparks.empty());
            // The hop-back path leaves the enemy's HP as it was.
            EXPECT_EQ(Enemy(1).Hp, hp);
        } else {
            EXPECT_TRUE(markers.empty());
            // 12 is the kind-17 hit value the written rows carry, shown here once the HP is 0.
            EXPECT_EQ(numbers, std::vector<int32_t>{12});
            EXPECT_EQ(defeated, std::vector<int32_t>{1});
            EXPECT_EQ(sparks, std::vector<int32_t>{2});
        }
    }
}

// Kinds 26-28 raise MP and SP by the stored amounts and cure conditions 0-9.
TEST_F(TechniqueKindsTest, TheGaugeKindsApplyMpSpAndTheCure) {
    LoadAnim();
    const int32_t member = GetPartyMember(2);
    // Adding the negative of each gauge empties it, so the end values are exactly what the kinds
    // add.
    AddCharMp(member, -GetCharMp(member));
    AddCharSp(member, -GetCharSp(member));
    SetCharStatus(member, COND_POISON);
    SetCharStatus(member, COND_CURSE);
    // The amount the gauge kinds use is stored in the user's script variables. Both gauges end at
    // this 3.
    Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts + 2] = 3;
    // All three lists are queued before any frame runs, so they play over the same frames.
    for (int32_t kind : {26, 27, 28}) BtlGenericEffect(kRunner, 0, 0, 0, battlefix::kAnimSlot, 1, 2, kind, 0);
    // Six frames of animation and scripts, after which the test expects all three lists to have
    // applied their effects.
    for (int f = 0; f < 6; ++f) {
        AnimeUpdate();
        BtlRunScripts();
    }
    EXPECT_EQ(GetCharMp(member), 3);
    EXPECT_EQ(GetCharSp(member), 3);
    EXPECT_EQ(GetCharStatus(member, COND_POISON), 0);
    EXPECT_EQ(GetCharStatus(member, COND_CURSE), 0);
}

}  // namespace
