// The impacts of characters 8, 9 and 11, full and short, row by row: the
// vacuum blade (82), the poisoned knife (83) with its rolls, the mist (84),
// the crimson sword (91) with its drawn amounts, the heir's power (92) with
// its rainbow aura, and the missile (111).
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/techniques/impacts_8_9_11.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "support/draws.h"

namespace {

using namespace techfix;  // the stage, its rolls and its row lists

using Impact = void (*)(int32_t, int32_t, int32_t);

// Character 8 in party slot 0 at formation position 0, character 9 in slot
// 2 at position 4 (520, 356), character 11 in slot 3 at position 2.
constexpr int32_t kEight = 0, kNine = 2, kEleven = 3;
// It is placed in enemy slot 5 by SetUp.
constexpr int32_t kImmune = 1;  // a monster immune to severe poison and to being felled

// A sound row: opcode 171 with argument 0 and the file name.
Rows Sound(const char* file) { return {{171, {0}, file}}; }

class Impacts8911Test : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        // The immune monster has 500 HP, with EffectImmunity and ConditionImmunity + 1 set.
        SetMonster(kImmune, battlefix::MonsterRow()
                                .Stats(10, techfix::kDefence, techfix::kHitValue)
                                .Col(BtlMon::MaxHp, 500)
                                .Col(BtlMon::EffectImmunity, 1)
                                .Col(BtlMon::ConditionImmunity + 1, 1));
        SetEnemies({kMonster, kMonster, kMonster, kMonster, kMonster, kImmune});
        // Slot 1 is empty. Character 9 stands at position 4 and character 11 at position 2.
        SetPartyAt({8, -1, 9, 11}, {0, -1, 4, 2});
        for (int32_t c : {8, 9, 11}) {
            SetSkill(c, techfix::kHitValue);
            SetAttack(c, techfix::kAttack);
            // Every technique of the three characters starts at level 0. Tests raise only the
            // level they need.
            for (int32_t t = 0; t < 10; ++t) Level(c, t, 0);
        }
    }
    // Builds the impact of member r; the object it took (the first free one,
    // linked both ways) and its rows from row 0.
    static testing::AssertionResult Built(Impact build, int32_t r, int32_t index, int32_t code, const Rows& rows,
                                          int32_t* taken = nullptr) {
        // The free slot is read before the build, because the build takes that slot. Both links
        // are then checked against it, and the rows are compared from row 0.
        const int32_t s = BtlEffectSlotFree();
        build(r, index, code);
        if (taken) *taken = s;
        if (Rec(BtlPartyObject(r)).LinkObj != s) return testing::AssertionFailure() << "member not linked to " << s;
        if (Rec(BtlEffectObject(s)).LinkObj != BtlPartyObject(r).Object)
            return testing::AssertionFailure() << "object not linked to the member";
        return battlefix::RowsAre(BtlEffectObject(s), 0, rows);
    }
    static void Amount(int32_t r, int32_t e, int32_t amount) {
        // Impacts read the damage for enemy e from these variables. The first argument of each 141
        // row is this amount, for example 41 for enemy 0.
        Rec(BtlPartyObject(r)).ScriptVars[BtlVar::Amounts + e] = amount;
    }
};

TEST_F(Impacts8911Test, TheVacuumBladeFliesToTheFormationCentreAndHitsEveryListedEnemy) {
    List(kEight, {0, 1, 3});
    Amount(kEight, 0, 41);
    Amount(kEight, 1, 42);
    Amount(kEight, 3, 43);
    const Rows hits = {{141, {41, 2, 0, 0}}, {99, {0}}, {119, {0, 7}}, {141, {42, 2, 0, 1}}, {99, {1}},
                       {119, {1, 7}},        {141, {43, 2, 0, 3}}, {99, {3}}, {119, {3, 7}}};
    // The centre of slots 1 and 4 is (256, 224); the goal 24 right, 12 down.
    const Rows full = Sound("WAV\\115.wav") +
                      Rows{{4, {32}}, {41, {(280 - 376) * kFx / 32, (236 - 364) * kFx / 32}}, {2}, {5}, {3, {14}}} +
                      Sound("WAV\\112.wav") + Sound("WAV\\116.wav") +
                      Rows{{24, {3}}, {3, {47}}, {60, {96}}, {57}, {2}, {60, {64}}, {57}, {2}, {60, {32}},
                           {57},      {2},      {60, {128}}, {57}, {35}} +
                      hits + Rows{{17}, {15}};
    int32_t s = -1;
    EXPECT_TRUE(Built(BtlTecImpactFull_82, kEight, 2, 6, full, &s));
    // The blade starts at the member's home (376, 364), in fixed point.
    EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, 376 * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(s)).PosY, 364 * kFx);
    // The object is freed, so the short form's build finds a free slot again.
    BtlClearBuffer(BtlEffectObject(s));
    EXPECT_TRUE(Built(BtlTecImpactShort_82, kEight, 2, 6, hits + Rows{{17}, {15}}));
}

// The knife: the strike roll, then the poison draw (taken whatever the
// strike), from where the actor stands after its throw.
TEST_F(Impacts8911Test, TheKnifesRollsFlightAndPoison) {
    struct Case {
        const char* what;
        bool full;
        int32_t level, enemy, formation, roll, poisonDraw;
        // The flight frames also feed the loop row 4 of the full form.
        int32_t flight;  // frames (full form)
        Rows outcome;
    } cases[] = {
        {"front-row hit, poisoned", true, 0, 1, 0, techfix::kHit, 24, 3,
         Rows{{141, {3, 7, 0, 1}}, {99, {1}}, {121, {288, 240, 2}}, {125, {0, 0, 0, 3, 3, 1, 0}, "WAV\\507.wav"},
              {156, {1, 1}}}},
        {"back-row hit, no poison", true, 0, 4, 0, techfix::kHit, 25, 5,
         Rows{{141, {3, 7, 0, 4}}, {99, {4}}, {121, {224, 208, 2}}}},
        {"level 1, draw 49: poisoned", true, 1, 1, 0, techfix::kHit, 49, 3,
         Rows{{141, {3, 7, 0, 1}}, {99, {1}}, {121, {288, 240, 2}}, {125, {0, 0, 0, 3, 3, 1, 0}, "WAV\\507.wav"},
              {156, {1, 1}}}},
        {"level 1, draw 50: no poison", true, 1, 1, 0, techfix::kHit, 50, 3,
         Rows{{141, {3, 7, 0, 1}}, {99, {1}}, {121, {288, 240, 2}}}},
        {"level 2, draw 75: no poison", true, 2, 1, 0, techfix::kHit, 75, 3,
         Rows{{141, {3, 7, 0, 1}}, {99, {1}}, {121, {288, 240, 2}}}},
        {"level 3, draw 99: poisoned", true, 3, 1, 0, techfix::kHit, 99, 3,
         Rows{{141, {3, 7, 0, 1}}, {99, {1}}, {121, {288, 240, 2}}, {125, {0, 0, 0, 3, 3, 1, 0}, "WAV\\507.wav"},
              {156, {1, 1}}}},
        {"far back-row critical", true, 1, 3, 1, techfix::kCritical, 99, 7,
         Rows{{141, {5, 7, 1, 3}}, {99, {3}}, {121, {80, 216, 3}}}},
        {"miss", true, 3, 0, 0, techfix::kMiss, 0, 3, Rows{{114, {0}}, {167, {0, 3}}}},
        {"level 3 on an immune monster", true, 3, 5, 0, techfix::kHit, 99, 5,
         Rows{{141, {3, 7, 0, 5}}, {99, {5}}, {121, {304, 168, 2}}}},
        {"short critical, poisoned", false, 2, 0, 0, techfix::kCritical, 74, 0,
         Rows{{141, {5, 7, 1, 0}}, {99, {0}}, {121, {208, 280, 3}}} + Sound("WAV\\507.wav") + Rows{{156, {0, 1}}}},
        {"short miss", false, 3, 2, 0, techfix::kMiss, 0, 0, Rows{{114, {2}}, {167, {2, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts the stage, so the formation, levels, sprite placement and draws start
        // fresh.
        Restart();
        SetUp();
        SetFormationIndex(c.formation);
        Level(8, 3, c.level);
        // The actor threw from 40 left of and 20 above the column's front spot.
        const BtlPoint front = BtlPositionTable.Party[c.enemy % 3];
        // The member's sprite is placed where the throw starts. The full form's start position is
        // derived from it.
        PlaceSprite(kBtlPartyInstanceBase + kEight, front.X - 40, front.Y - 20);
        // Seeds the generator so the first draw modulo 100 gives the roll and the second gives the
        // poison draw. Example from the cases: at level 0, 24 poisons and 25 does not; at level 1
        // the split is 49 and 50.
        SeedForRolls({{100, c.roll}, {100, c.poisonDraw}});
        const uint32_t before = GameRandState();
        const int32_t s = BtlEffectSlotFree();
        (c.full ? BtlTecImpactFull_83 : BtlTecImpactShort_83)(kEight, 3, c.enemy);
        // Exactly two draws are taken, even on a miss, where no poison rows follow.
        EXPECT_EQ(DrawsBetween(before, GameRandState()), 2);
        Rows rows;
        if (c.full)
            rows = Rows{{4, {c.flight}}, {41, {-32 * kFx, -16 * kFx}}, {2}, {5}, {64}};
        rows = rows + c.outcome + Rows{{17}, {15}};
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0, rows));
        if (c.full) {
            // The knife starts 16 to the left of where the member stands (front.X - 40), at height
            // 16.
            EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, (front.X - 56) * kFx);
            EXPECT_EQ(Rec(BtlEffectObject(s)).PosZ, 16 * kFx);
        }
    }
}

TEST_F(Impacts8911Test, TheMistGivesEachListedMemberTheEvasionBuff) {
    Level(8, 4, 2);
    List(kEight, {0, 2, 3});
    Rows each;
    // One buff row 127 goes to each listed member. It is placed 32 left of and 16 above character
    // 8's home (376, 364). The short form's rows carry zeros for the position.
    for (int32_t m : {0, 2, 3}) each.push_back({127, {376 - 32, 364 - 16, 0, kEight, 2, m, 46, 0}});
    int32_t s = -1;
    EXPECT_TRUE(Built(BtlTecImpactFull_84, kEight, 4, 9, Rows{{35}} + each + Rows{{17}, {15}}, &s));
    BtlClearBuffer(BtlEffectObject(s));
    Rows shortEach;
    for (int32_t m : {0, 2, 3}) shortEach.push_back({127, {0, 0, 0, kEight, 2, m, 46, 0}});
    EXPECT_TRUE(Built(BtlTecImpactShort_84, kEight, 4, 9, shortEach + Rows{{17}, {15}}));
}

TEST_F(Impacts8911Test, TheCrimsonSwordDrawsItsAmountsAfterTheLights) {
    for (const bool transcended : {false, true}) {
        for (const bool full : {true, false}) {
            SCOPED_TRACE(testing::Message() << (full ? "full" : "short") << (transcended ? ", under status 8" : ""));
            Restart();
            SetUp();
            // AnmSkip is set to match the form under test.
            SetAnmSkip(full ? 1 : 0);
            if (transcended) SetStatus(kNine, BtlStatus::Transcend, 0, 999);
            List(kNine, {1, 3});
            // The draws modulo 40 come out as 0 and 39. They give 350 and 389, and 700 and 778
            // when doubled under status 8.
            SeedForRolls({{40, 0}, {40, 39}});
            const int32_t low = transcended ? 700 : 350, high = transcended ? 778 : 389;
            const Rows amounts = {{141, {low, 6, 0, 1}}, {99, {1}}};
            const Rows amounts2 = {{141, {high, 6, 0, 3}}, {99, {3}}};
            // Member slot 2 stands at (520, 356); the lights 32 up at each enemy.
            const Row light1{125, {288 - 520, 240 - 356, 32, 15, 3, 1, 0}, "WAV\\120.wav"};
            const Row light3{125, {144 - 520, 248 - 356, 32, 15, 3, 1, 0}, "WAV\\120.wav"};
            // The full form plays the two lights' preparations, waits 52 frames, and lowers tint
            // request 9 before it writes any amount. Each amount is followed by its light. The
            // short form writes only the amounts.
            const Rows rows =
                full ? Rows{{173, {0, 0, 0, 0, 0, 0, 0}, "WAV\\120.wav"},
                            {175, {1}},
                            {100, {1, 50}},
                            {125, {288 - 520, 240 - 356, 32, 15, 3, 3, 52, 0}},
                            {100, {3, 50}},
                            {125, {144 - 520, 248 - 356, 32, 15, 3, 3, 52, 0}},
                            {3, {52}},
                            {177},
                            {181},
                            {223, {9, -1}}} +
                           amounts + Rows{light1} + amounts2 + Rows{light3} + Rows{{64}, {17}, {15}}
                     : amounts + amounts2 + Rows{{17}, {15}};
            EXPECT_TRUE(Built(full ? BtlTecImpactFull_91 : BtlTecImpactShort_91, kNine, 1, 6, rows));
        }
    }
}

Rows GlowRows(int32_t r, bool statusInList) {
    // Tint request 4 is raised for the whole glow. The glow rises by 4 in a loop of 32, cures the
    // member with row 153 and holds for 32 frames. It then falls by 4 for 32 frames before the
    // tint is lowered.
    Rows rows = {{223, {4, 1}}};
    rows = rows + Sound("WAV\\122.wav") +
           Rows{{60, {0}}, {57}, {4, {32}}, {61, {4}}, {57}, {2}, {5}, {153, {r}}, {3, {32}}, {4, {32}}, {61, {-4}},
                {57},      {2},  {5},       {60, {128}}, {57}, {64}, {223, {4, -1}}};
    // The status row is put in the member's own script only when no aura object could carry it.
    if (statusInList) rows.push_back({161, {r, 8, 0, 999}});
    return rows + Rows{{17}, {15}};
}
Rows RainbowRows(int32_t r, bool full) {
    Rows rows;
    // The full rainbow first waits 96 frames, the glow's length, so the status comes on as the
    // glow ends.
    if (full) rows.push_back({3, {96}});
    rows.push_back({161, {r, 8, 0, 999}});
    // Twelve aura rows, k from 5 to 16, are written one frame apart. Row 244 {-24} ends the list.
    for (int32_t k = 5; k <= 16; ++k) rows = rows + Rows{{127, {0, 0, 0, 0, k, r, 38, 0}}, {3, {1}}};
    rows.push_back({244, {-24}});
    return rows;
}

TEST_F(Impacts8911Test, TheHeirsPowerGlowsCuresAndStartsItsRainbow) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "short");
        Restart();
        SetUp();
        // The object the build will take for the aura.
        const int32_t aura = BtlEffectSlotFree2();
        // Left by a last list: the rainbow starts at row 0 with no wait.
        Rec(BtlEffectObject(aura)).ScriptPc = 9;
        Rec(BtlEffectObject(aura)).ScriptVars[BtlVar::WaitCount] = 50;
        EXPECT_TRUE(Built(full ? BtlTecImpactFull_92 : BtlTecImpactShort_92, kNine, 2, kNine,
                          full ? GlowRows(kNine, false)
                               : Sound("WAV\\122.wav") + Rows{{153, {kNine}}, {17}, {15}}));
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(aura), 0, RainbowRows(kNine, full)));
        EXPECT_EQ(Rec(BtlEffectObject(aura)).ScriptPc, 0);
        EXPECT_EQ(Rec(BtlEffectObject(aura)).ScriptVars[BtlVar::WaitCount], 0);
        EXPECT_EQ(BtlPartyStatus(kNine, 8)->AuraObject1, aura);
        EXPECT_EQ(BtlPartyStatus(kNine, 8)->RoundsLeft, 0) << "the status starts when its row plays";
        // Played: the status comes on after the glow (96 frames) or at once.
        const int frames = full ? 97 : 1;
        for (int f = 0; f < frames; ++f) BtlRunAuraScripts();
        EXPECT_EQ(BtlPartyStatus(kNine, 8)->RoundsLeft, 999);
    }
}

TEST_F(Impacts8911Test, ASecondUseOfTheHeirsPowerOnlySetsTheRounds) {
    // Status 8 is already on, with 5 rounds and aura object 600.
    SetStatus(kNine, 8, 0, 5);
    BtlPartyStatus(kNine, 8)->AuraObject1 = 600;
    const int32_t aura = BtlEffectSlotFree2();
    // No rainbow is built. The rounds jump from 5 to 999 and the old aura object is kept.
    EXPECT_TRUE(Built(BtlTecImpactFull_92, kNine, 2, kNine, GlowRows(kNine, false)));
    EXPECT_EQ(BtlPartyStatus(kNine, 8)->RoundsLeft, 999);
    EXPECT_EQ(BtlPartyStatus(kNine, 8)->AuraObject1, 600);
    // The aura object the build could have taken is still free.
    EXPECT_TRUE(Free(BtlEffectObject(aura)));
}

TEST_F(Impacts8911Test, WithoutAFreeAuraObjectTheGlowStartsTheStatusItself) {
    // Every aura object is given a one-row script, so none is free. The impact itself still finds
    // an object below kBtlOneShotEffects.
    for (int32_t k = kBtlOneShotEffects; k < kBtlEffectObjects; ++k) Write(BtlEffectObject(k), {{2}});
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "short");
        int32_t s = -1;
        EXPECT_TRUE(Built(full ? BtlTecImpactFull_92 : BtlTecImpactShort_92, kNine, 2, kNine,
                          full ? GlowRows(kNine, true)
                               : Sound("WAV\\122.wav") + Rows{{153, {kNine}}, {161, {kNine, 8, 0, 999}}, {17}, {15}},
                          &s));
        // The build records the fault, keeps no aura and writes the status row into the impact
        // instead.
        EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
        EXPECT_EQ(BtlPartyStatus(kNine, 8)->AuraObject1, -1);
        // The object is freed so the short pass can take it again.
        BtlClearBuffer(BtlEffectObject(s));
    }
}

TEST_F(Impacts8911Test, TheMissileFellsAnEnemyUnlessItIsImmune) {
    for (const int32_t e : {0, 5}) {
        // The immune monster in slot 5 gets row 167 {5, 5} instead of the felling rows 135 and 98.
        const Rows outcome = e == 5 ? Rows{{167, {5, 5}}} : Rows{{135, {e}}, {98, {e}}};
        const BtlPoint at = BtlPositionTable.Enemy[0][e];
        int32_t s = -1;
        EXPECT_TRUE(Built(BtlTecImpactFull_111, kEleven, 1, e,
                          Sound("WAV\\081.wav") +
                              Rows{{4, {24}},
                                   {46, {-16 * kFx}},
                                   {2},
                                   {5},
                                   {223, {23, 1}},
                                   {126, {0, 1, 1, 21, 2, 1, 0}, "WAV\\085.wav"},
                                   {54, {0x800}},
                                   {60, {64}},
                                   {57},
                                   {4, {8}},
                                   {61, {-8}},
                                   {57},
                                   {2},
                                   {5},
                                   {223, {23, -1}},
                                   {60, {128}},
                                   {57},
                                   {64}} +
                              outcome + Rows{{17}, {15}},
                          &s));
        // The missile starts over the enemy's table position, 1 lower on Y and at height 385. The
        // first loop's 24 frames at -16 cover 384 of that height.
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, at.X * kFx);
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosY, (at.Y + 1) * kFx);
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosZ, 385 * kFx);
        BtlClearBuffer(BtlEffectObject(s));
        // The short form plays only sound 085, then the outcome.
        EXPECT_TRUE(Built(BtlTecImpactShort_111, kEleven, 1, e, Sound("WAV\\085.wav") + outcome + Rows{{17}, {15}}, &s));
        BtlClearBuffer(BtlEffectObject(s));
    }
}

}  // namespace
