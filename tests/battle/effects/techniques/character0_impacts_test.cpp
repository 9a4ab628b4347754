// Character 0's technique impacts: the wave down a column (0), the blade
// over all enemies (1) and the heal of concentration (5), full and short,
// row by row; the powers by level and the empty front slot.
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kMonster;
using techfix::TechniqueTest;

// Checks the impact scripts that character 0's techniques 0, 1 and 5 write into a free effect
// object linked to party slot 0. Each test either compares every row with rows assembled from the
// Hit and Loop helpers, or pulls the loop counts and struck enemies out with Shape. Expected
// damage is recomputed through BtlTechPhysDamage and BtlTechElementRate, so it follows the same
// rules the builders use. Setup stages six copies of kMonster and loads the animation, and table
// tests redo Restart, Stage and LoadAnim per case so no state carries over. kAnime is the
// animation slot that appears as the fourth argument of ops 125, 126 and 127.
constexpr int32_t kAnime = 3;

class Character0ImpactTest : public TechniqueTest {
protected:
    // The base setup runs first, so LoadAnim and SetEnemies act on a fresh battle. Every enemy
    // slot then holds a monster unless a case clears one.
    void SetUp() override {
        TechniqueTest::SetUp();
        LoadAnim();
        SetEnemies({kMonster, kMonster, kMonster, kMonster, kMonster, kMonster});
    }
    // The amount of a hit of `percent` on enemy e.
    static int32_t Amount(int32_t index, int32_t e, int32_t percent) {
        // Physical damage from party slot 0 on enemy e at `percent` %, then scaled in place by
        // impact `index`'s element rate. This is the value op 141 must carry as its first
        // argument.
        int32_t a = BtlTechPhysDamage(0, e, 0, percent);
        BtlTechElementRate(0, index, e, &a);
        return a;
    }
    // The four rows of one strike, in build order. Op 141 carries the amount first and the struck
    // enemy fourth, and Shape reads that fourth argument back.
    static Rows Hit(int32_t index, int32_t e, int32_t percent) {
        return {{245, {e, 4}}, {141, {Amount(index, e, percent), 2, 0, e}}, {98, {e}}, {119, {e, 7}}};
    }
    // One travel loop: op 4 holds the frame count, an optional op 126 afterimage row follows, then
    // op 41 steps (dx, dy) per frame and ops 2 and 5 close the loop.
    static Rows Loop(int32_t n, int32_t dx, int32_t dy, bool afterimage = false) {
        Rows r = {{4, {n}}};
        if (afterimage) r.push_back({126, {0, 0, 0, kAnime, 3, 1, 0, 0}});
        return r + Rows{{41, {dx, dy}}, {2}, {5}};
    }
    // Builds impact `index` of party slot 0 on `code`; the rows of the object
    // it took (which must be the first free one) and its link both ways.
    static testing::AssertionResult Impact(void (*build)(int32_t, int32_t, int32_t), int32_t index, int32_t code,
                                           const Rows& rows) {
        // Read before the build, so the test knows which slot the impact has to claim. If the
        // builder took any other slot, the link check below fails.
        const int32_t s = BtlEffectSlotFree();
        build(0, index, code);
        // The link is checked both ways: the member's LinkObj must name the effect slot, and the
        // effect's LinkObj must name the member's object.
        if (Rec(BtlPartyObject(0)).LinkObj != s) return testing::AssertionFailure() << "member not linked to " << s;
        if (Rec(BtlEffectObject(s)).LinkObj != BtlPartyObject(0).Object)
            return testing::AssertionFailure() << "object not linked to the member";
        // The whole script, from row 0 on, must equal `rows`.
        return battlefix::RowsAre(BtlEffectObject(s), 0, rows);
    }
    // The loop counts (op 4) and the enemies hit (op 141) in row order.
    static void Shape(int32_t s, std::vector<int32_t>* loops, std::vector<int32_t>* hits) {
        // Only ops 4 and 141 are collected, so sound, movement and closing rows are ignored. A
        // short form, which has no travel, leaves `loops` empty.
        for (const BtlCommand& c : Script(BtlEffectObject(s), 0)) {
            if (c.Opcode == 4) loops->push_back(c.Args[0]);
            if (c.Opcode == 141) hits->push_back(c.Args[3]);
        }
    }
};

// ---- Impact 0 -----------------------------------------------------------------------------------

TEST_F(Character0ImpactTest, TheWaveRunsDownTheColumnAndHitsFrontThenBack) {
    // From (416 - 32, 288) to enemy 1 (288, 240) in 10 frames at level 0:
    // dx = -96 * 65536 / 10, F = 64 * 65536 / 629145 + 1 = 7.
    PlaceSprite(0, 416, 288);
    // Enemies 1 and 4 are listed: the front and back of the same column.
    List(0, {1, 4});
    // From (384, 288) to (288, 240) is 96 left and 48 up. Over 10 frames in 16.16 units: -96 *
    // 65536 / 10 = -629145 and -48 * 65536 / 10 = -314572, both truncated toward zero.
    const int32_t dx = -629145, dy = -314572;
    // The second loop's 7 is the F of the comment: 64 * 65536 / 629145 = 6 frames to cover the 64
    // pixels to the back enemy, plus one.
    EXPECT_TRUE(Impact(BtlTecImpactFull_00, 0, 11,
                       Rows{{171, {0}, "WAV\\106.wav"}} + Loop(10, dx, dy) + Hit(0, 1, 70) + Loop(7, dx, dy) +
                           Hit(0, 4, 45) + Rows{{24, {3}}} + Loop(4, dx, dy) + Rows{{64}, {17}, {15}}));
    // The impact took effect slot 0, so its animation runs in the first effect instance.
    const AnimeInstance* wave = AnimeGetInstance(kBtlEffectInstanceBase + 0);
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->used);
    // The object starts at the firing point in 16.16 fixed point, 32 pixels left of the sprite.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, 384 * 65536);
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosY, 288 * 65536);
    // The short form keeps both hits at the same powers and drops the sound, every loop and ops 24
    // and 64.
    EXPECT_TRUE(Impact(BtlTecImpactShort_00, 0, 11, Hit(0, 1, 70) + Hit(0, 4, 45) + Rows{{17}, {15}}));
}

TEST_F(Character0ImpactTest, TheWaveByLevelAndByWhatStandsInFront) {
    // frontEmpty clears enemy slot 1, and frontDown leaves it standing with HP 0; frames is the
    // first travel loop's count.
    struct Case {
        const char* what;
        int32_t level;
        std::vector<int32_t> list;
        bool frontEmpty, frontDown;
        int32_t frames;                // n
        std::vector<int32_t> hits;     // enemies hit, in order
        std::vector<int32_t> percents; // their powers
        bool afterimages;
    } cases[] = {
        {"level 1", 1, {1, 4}, false, false, 8, {1, 4}, {80, 65}, false},
        {"level 2: afterimages", 2, {1, 4}, false, false, 6, {1, 4}, {90, 80}, true},
        {"level 3: afterimages", 3, {1, 4}, false, false, 4, {1, 4}, {100, 95}, true},
        {"an empty front slot: the back takes the front power", 0, {4}, true, false, 10, {4}, {70}, false},
        {"a front enemy at HP 0 still there: the back keeps its own", 0, {4}, false, true, 10, {4}, {45}, false},
        {"a front enemy alone", 0, {1}, false, false, 10, {1}, {70}, false},
        {"an empty list: no hits", 0, {}, false, false, 10, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts and restages the battle, so the layout, HP and levels of the previous
        // case don't leak in.
        Restart();
        Stage();
        LoadAnim();
        // -1 in slot 1 leaves the front of the column empty.
        SetEnemies({kMonster, c.frontEmpty ? -1 : kMonster, kMonster, kMonster, kMonster, kMonster});
        if (c.frontDown) Enemy(1).Hp = 0;
        PlaceSprite(0, 416, 288);
        Level(0, 0, c.level);
        int32_t* v = Rec(BtlPartyObject(0)).ScriptVars;
        // Fills the target list from the first script variable through TargetListEnd inclusive,
        // padding with -1 past the case's list. In the empty case every entry is -1.
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i)
            v[i] = i < static_cast<int>(c.list.size()) ? c.list[static_cast<size_t>(i)] : -1;
        // Both forms run on the same staging. Each takes a fresh free slot, and the full form's
        // buffer is cleared after its checks.
        for (bool full : {true, false}) {
            const int32_t s = BtlEffectSlotFree();
            (full ? BtlTecImpactFull_00 : BtlTecImpactShort_00)(0, 0, 11);
            std::vector<int32_t> loops, hits;
            Shape(s, &loops, &hits);
            EXPECT_EQ(hits, c.hits);
            std::vector<int32_t> expected;
            // Amounts are recomputed per struck enemy at the case's power. For example, with the
            // front slot empty, enemy 4 is expected at 70 %, the front power, rather than 45 %.
            for (size_t i = 0; i < c.hits.size(); ++i) expected.push_back(Amount(0, c.hits[i], c.percents[i]));
            EXPECT_EQ(Amounts(Script(BtlEffectObject(s), 0), 141), expected);
            if (!full) {
                EXPECT_TRUE(loops.empty());
                continue;
            }
            // Three loops: to the front, on to the back, and the closing 4 frames. Only the first
            // depends on the level here.
            ASSERT_EQ(loops.size(), 3u);
            EXPECT_EQ(loops[0], c.frames);
            EXPECT_EQ(loops[2], 4);
            int afterimages = 0;
            const std::vector<BtlCommand> rows = Script(BtlEffectObject(s), 0);
            // Op 126 is the afterimage row that Loop adds at levels 2 and 3, one per travel loop.
            for (const BtlCommand& r : rows) afterimages += r.Opcode == 126;
            EXPECT_EQ(afterimages, c.afterimages ? 2 : 0) << "one per travel loop, none in the last 4 frames";
            BtlClearBuffer(BtlEffectObject(s));
        }
    }
}

// With attack 200 a blow's base is 40 % of 200 + (200 - 8) / 4 = 128 (its
// spread draw, modulo 40, queued as 0): the wave's front and back powers and
// the blade's power at every level, in both forms.
TEST_F(Character0ImpactTest, TheWaveAndTheBladeStrikeAtTheirLevelsPower) {
    struct Case {
        int32_t level, front, back, blade;
    } cases[] = {{0, 70, 45, 50}, {1, 80, 65, 60}, {2, 90, 80, 70}, {3, 100, 95, 80}};
    // Attack 200 with every spread draw queued as 0 fixes the base at 128. The expected amount is
    // then 128 * percent / 100 before the element rate, e.g. 128 * 70 / 100 = 89 at level 0.
    SetAttack(0, 200);
    PlaceSprite(0, 416, 288);
    auto amount = [](int32_t index, int32_t e, int32_t percent) {
        int32_t a = 128 * percent / 100;
        BtlTechElementRate(0, index, e, &a);
        return a;
    };
    for (const Case& c : cases) {
        // Techniques 0 and 1 get the same level, so one case checks the wave and the blade
        // together.
        Level(0, 0, c.level);
        Level(0, 1, c.level);
        for (bool full : {true, false}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << (full ? " full" : " short"));
            List(0, {1, 4});
            int32_t s = BtlEffectSlotFree();
            // Two spread draws for the wave's two hits and, below, one for the blade's single hit.
            // ExpectQueueUsed checks that each build took all of them.
            QueueDraws({0, 0});
            (full ? BtlTecImpactFull_00 : BtlTecImpactShort_00)(0, 0, 11);
            ExpectQueueUsed();
            EXPECT_EQ(Amounts(Script(BtlEffectObject(s), 0), 141),
                      (std::vector<int32_t>{amount(0, 1, c.front), amount(0, 4, c.back)}))
                << "the wave";
            BtlClearBuffer(BtlEffectObject(s));
            // The blade is given enemy 3 alone, so it writes one op 141.
            List(0, {3});
            s = BtlEffectSlotFree();
            QueueDraws({0});
            (full ? BtlTecImpactFull_01 : BtlTecImpactShort_01)(0, 1, 6);
            ExpectQueueUsed();
            EXPECT_EQ(Amounts(Script(BtlEffectObject(s), 0), 141), (std::vector<int32_t>{amount(1, 3, c.blade)}))
                << "the blade";
            BtlClearBuffer(BtlEffectObject(s));
        }
    }
}

// ---- Impact 1 -----------------------------------------------------------------------------------

TEST_F(Character0ImpactTest, TheBladeSweepsAllSlotsInItsOrderHittingOnlyListedOnes) {
    // From the middle spot (416, 304) less (40, 20): to enemy 1 (288, 240) in
    // 8 frames, dx = -720896; N = 5, H = 2.
    PlaceSprite(0, 416, 304);
    // Every enemy is listed, so the blade strikes all six.
    List(0, {0, 1, 2, 3, 4, 5});
    // The start is (376, 284). Reaching (288, 240) is 88 left and 44 up over 8 frames: -88 * 65536
    // / 8 = -720896 and -44 * 65536 / 8 = -360448.
    const int32_t dx = -720896, dy = -360448;
    // The sweep reaches enemy 1, then 0 and 2 after 2 frames, 4 after 3 more, and 3 and 5 after 2
    // more, before 8 frames away. Hits reached in the same pause share one gap.
    EXPECT_TRUE(Impact(BtlTecImpactFull_01, 1, 6,
                       Rows{{171, {0}, "WAV\\106.wav"}} + Loop(8, dx, dy) + Hit(1, 1, 50) + Loop(2, dx, dy) +
                           Hit(1, 0, 50) + Hit(1, 2, 50) + Loop(3, dx, dy) + Hit(1, 4, 50) + Loop(2, dx, dy) +
                           Hit(1, 3, 50) + Hit(1, 5, 50) + Loop(8, dx, dy) + Rows{{24, {3}}} + Loop(4, dx, dy) +
                           Rows{{64}, {17}, {15}}));
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, 40 * 65536);
    // Only some listed; the short form hits them in the same order.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "short");
        // Level 3 puts the blade at 80 %.
        Level(0, 1, 3);
        // Listed out of sweep order, the hits still come as 0, 3, 5. The travel loops match those
        // of a full list, because the sweep passes every slot.
        List(0, {5, 3, 0});
        const int32_t s = BtlEffectSlotFree();
        (full ? BtlTecImpactFull_01 : BtlTecImpactShort_01)(0, 1, 6);
        std::vector<int32_t> loops, hits;
        Shape(s, &loops, &hits);
        EXPECT_EQ(hits, (std::vector<int32_t>{0, 3, 5}));
        const std::vector<int32_t> travel = {8, 2, 3, 2, 8, 4};
        EXPECT_EQ(loops, full ? travel : std::vector<int32_t>());
        // In the full form, row 0 is the sound and rows 1-8 are two four-row loops with no
        // afterimage, so row 9 is enemy 0's op 245 and row 10 its op 141. The short form starts
        // with that hit, so its op 141 is row 1.
        EXPECT_EQ(Buffer(BtlEffectObject(s)).Row(full ? 10 : 1).Args[0], Amount(1, 0, 80)) << "level 3: 80 %";
    }
}

// ---- Impact 5 -----------------------------------------------------------------------------------

TEST_F(Character0ImpactTest, TheHealGlowsByLevelThenShowsTheGain) {
    // The heal amount comes from the member's Amounts variable; 30 reappears as op 147's first
    // argument.
    Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts] = 30;
    struct Case {
        // Higher levels repeat the glow more often with shorter waits: 4 glows of 12 frames at
        // level 0, down to 12 glows of 4 at level 3.
        int32_t level, glows, frames;
    } cases[] = {{0, 4, 12}, {1, 6, 8}, {2, 8, 6}, {3, 12, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Level(0, 5, c.level);
        const int32_t s = BtlEffectSlotFree();
        // Op 127 inside the glow loop carries the level as its sixth argument. Op 147 ends the
        // script with the amount and the target code 2 as its last argument.
        EXPECT_TRUE(Impact(BtlTecImpactFull_05, 5, 2,
                           Rows{{3, {20}},
                                {171, {0}, "WAV\\065.wav"},
                                {4, {c.glows}},
                                {127, {376, 364, 16, kAnime, 1, c.level, 16, 0}},
                                {3, {c.frames}},
                                {5},
                                {171, {0}, "WAV\\123.wav"},
                                {125, {0, 1, 1, kAnime, 2, 1, 0, 0}},
                                {3, {46}},
                                {147, {30, 8, 0, 2}},
                                {17},
                                {15}}));
        // The object sits at (376, 364) in 16.16 units.
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, 376 * 65536);
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosY, 364 * 65536);
    }
    // The gain goes to the party slot the target code names.
    EXPECT_TRUE(Impact(BtlTecImpactShort_05, 5, 2,
                       Rows{{171, {0}, "WAV\\123.wav"}, {147, {30, 8, 0, 2}}, {17}, {15}}));
}

// Played: the member the target code names gains the amount (the actor
// itself, or another member); knocked out, it gains nothing.
TEST_F(Character0ImpactTest, TheHealAsItPlays) {
    struct Case {
        const char* what;
        int32_t code;  // the party slot that gains
        bool knockedOut;
        int32_t hp, gain;
    } cases[] = {{"standing", 0, false, 1, 30},
                 {"knocked out", 0, true, 0, 0},
                 {"the member in slot 2", 2, false, 1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        // The code is 0 or 2, so 2 - code names the other of those two slots.
        const int32_t healed = GetPartyMember(c.code), other = GetPartyMember(2 - c.code);
        // Adding the difference sets HP to exactly c.hp.
        AddCharHp(healed, c.hp - GetCharHp(healed));
        AddCharHp(other, 1 - GetCharHp(other));
        ASSERT_EQ(GetCharHp(healed), c.hp);
        // Max HP above 31 keeps the 30-point gain from being capped.
        ASSERT_GT(GetCharMaxHp(healed), 31);
        if (c.knockedOut) SetCharStatus(healed, COND_KNOCKED_OUT);
        Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Amounts] = 30;
        BtlTecImpactShort_05(0, 5, c.code);
        // Ten battle frames play the short script. By then op 147 must have applied and the object
        // must have freed and unlinked itself.
        for (int f = 0; f < 10; ++f) BtlRunScripts();
        EXPECT_EQ(GetCharHp(healed), c.hp + c.gain);
        EXPECT_EQ(GetCharHp(other), 1) << "the other member gains nothing";
        EXPECT_TRUE(Free(BtlEffectObject(0))) << "the impact has ended";
        EXPECT_EQ(Rec(BtlEffectObject(0)).LinkObj, -1) << "and unlinked itself";
    }
}

// Through the dispatcher, as op 130 reaches them: AnmSkip picks the form.
TEST_F(Character0ImpactTest, TheDispatcherPicksTheFormByTheSetting) {
    PlaceSprite(0, 416, 304);
    List(0, {1});
    struct Case {
        // In the full form, the wave and the blade open with sound op 171 and the heal with wait
        // op 3. In the short form, the wave and the blade open with their first hit's op 245 and
        // the heal with its sound.
        int32_t index, code, fullFirst, shortFirst;  // the first row's opcode of each form
    } cases[] = {{0, 11, 171, 245}, {1, 6, 171, 245}, {5, 0, 3, 171}};
    // A nonzero AnmSkip builds the full form and 0 the short, as the expected first rows show.
    for (int32_t skip : {1, 0}) {
        SetAnmSkip(skip);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "AnmSkip " << skip << ", impact " << c.index);
            const int32_t s = BtlEffectSlotFree();
            // The dispatcher takes the index and builds the matching impact into the next free
            // slot.
            BtlTecImpact(0, c.index, c.code);
            EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, s);
            EXPECT_EQ(Buffer(BtlEffectObject(s)).Row(0).Opcode, skip ? c.fullFirst : c.shortFirst);
        }
    }
}

}  // namespace
