// Generic effect kinds 35-53 and 65: the condition spells' rolls and rows,
// the status spells' rows and their effect when played, the status pulses
// (their copies, triples and lists, and an aura keeping nine copies), the
// barrier auras, the joint techniques' pieces, the revival, the paralysing
// item and the scatter shot.
#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "battle/actions/generic_fixture.h"

namespace {

using battlefix::Form;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;
using Case = battlefix::GenericCase;

// Fixed-point scale for positions and steps in the expected rows: a pixel value p appears as p *
// F, so enemy 1's x of 288 is written 288 * F.
constexpr int32_t F = 65536;
constexpr int32_t kMsa = battlefix::kAnimSlot;
constexpr int32_t kRunner = 5;           // the effect object whose list holds the op
constexpr int32_t kAny = 2, kAfter = 7;  // what the two slot rules find
constexpr int32_t kAura = kBtlOneShotEffects;  // the lowest aura object
constexpr int32_t kPlain = 0, kMarked = 1;     // monster 1: immune to conditions 3 and 5, column 24 set
constexpr int32_t kTarget = 2;                 // party slot 2: character 5 at position 4 (520, 356)
constexpr int32_t kMemberX = 500, kMemberY = 340, kMemberZ = 10;  // its sprite

// Per-frame fixed-point step that covers `pixels` in n frames, e.g. Step(-112, 32) = -112 * 65536
// / 32 = -229376, which is -3.5 px a frame. Integer division truncates toward zero, and pixels * F
// must stay inside int32, so |pixels| must stay below 32768.
int32_t Step(int32_t pixels, int32_t n) { return pixels * F / n; }
// Builds an expected row with opcode 171, a single argument 0 and the given sound file.
Row Sound(const char* file) { return {171, {0}, file}; }
// Pairs 100 with v as one scripted draw for a case. The condition cases treat v as the roll that
// is compared against a level's threshold.
DrawRoll Roll(int32_t v) { return {100, v}; }

class StatusKindsTest : public battlefix::GenericKindsTest {
protected:
    // Party slot 0 holds character 0 at position 0, slot 2 character 5 at
    // position 4; enemy slots 0, 1 and 3 the plain monster. Effect objects 0,
    // 1, 5 and 6 are taken, so the lowest free one is 2 and the first after
    // the runner 7; the runner's sprite is at (600, 400, 40).
    void Stage() override {
        // Stage leaves AnmSkip at 1. Tests that play an effect through its frames set it again
        // after staging.
        AnmSkip = 1;
        // Both monsters share this row. Only kMarked adds the immunities to conditions 3 and 5 and
        // sets the EffectImmunity column.
        const battlefix::MonsterRow plain = battlefix::MonsterRow().Col(BtlMon::MaxHp, 500);
        SetMonster(kPlain, plain);
        SetMonster(kMarked, battlefix::MonsterRow(plain).Immune(3).Immune(5).Col(BtlMon::EffectImmunity, 1));
        // Six enemy slots, where -1 leaves a slot empty. Slots 0, 1 and 3 hold the plain monster.
        SetEnemies({kPlain, kPlain, -1, kPlain, -1, -1});
        // Every enemy slot, empty ones included, starts at 100 HP. Cases that need a defeated
        // enemy set its Hp to 0 in their own setup.
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Hp = 100;
        SetParty(0, kEmptyPartySlot, 5, kEmptyPartySlot);
        SetPosition(0, 0);
        SetPosition(2, 4);
        // Marking objects 0, 1, 5 and 6 busy is what makes kAny (lowest free) equal 2 and kAfter
        // (first free after the runner 5) equal 7.
        BusyEffects({0, 1, kRunner, 6});
        // The scatter shot treats this sprite as its emitter, which is why its approaches start
        // from (600, 400, 40).
        SPR_SetSpriteAnime2(kBtlEffectInstanceBase + kRunner, 600, 400, 40, kMsa, 0);
        SPR_SetSpriteAnime2(kBtlPartyInstanceBase + kTarget, kMemberX, kMemberY, kMemberZ, kMsa, 1);
        // The two slots a spawn can land in start every case from the same preset coordinates.
        for (int32_t s : {kAny, kAfter}) {
            BtlBattlerRecord& t = Rec(BtlEffectObject(s));
            t.PosX = t.PosY = t.PosZ = battlefix::kGenericKeep;
        }
    }
    // Character 0's spell value for level L; enemy e's level of its action.
    static void MemberLevel(int32_t spell, int32_t level) { SetCharSpellLevel(0, spell, level * 10000 + 99); }
    // Kinds cast by an enemy take their level from the caster record's SpellLevel, not from a
    // character's spell value.
    static void EnemyLevel(int32_t e, int32_t level) { Rec(BtlEnemyObject(e)).SpellLevel = level; }
    // Counts effect objects that are not free. Tests compare it before and after a call to show
    // that nothing was spawned or that no extra object was used.
    static int32_t Taken() {
        int32_t n = 0;
        for (int32_t s = 0; s < kBtlEffectObjects; ++s) n += Free(BtlEffectObject(s)) ? 0 : 1;
        return n;
    }
};

// ---- Condition spells ----------------------------------------------------------------------------

// From (400, 300, 40) to enemy 1 at (288, 240) in 32 frames.
const Rows kToEnemy1 = {{4, {32}}, {41, {Step(-112, 32), Step(-60, 32)}}, {2}, {5}, {50, {288 * F, 240 * F}}};
// From (200, 250, 40) to party slot 2 at (520, 356), height 16.
const Rows kToMember2 = {{4, {32}},
                         {41, {Step(320, 32), Step(106, 32)}},
                         {46, {Step(-24, 32)}},
                         {2},
                         {5},
                         {51, {520 * F, 356 * F, 16 * F}}};
// The six arguments each kind receives. For the condition spells they are origin x, y, z, caster
// slot, spell number and target slot. Other kinds below use the fourth and fifth differently.
const std::array<int32_t, 6> kOnEnemy1 = {400, 300, 40, 0, 31, 1};  // caster slot 0, spell 31 (condition 5)
const std::array<int32_t, 6> kOnMember2 = {200, 250, 40, 0, 33, kTarget};  // caster enemy 0, spell 33 (condition 3)

// The thresholds follow from the pairs of cases. Kind 35 at level 0 is taken at 74 and failed at
// 75. Kind 51 at level 0 is taken at 49 and failed at 50, and at level 3 taken at 69 and failed at
// 70. A roll that passes can still end in the immune rows.
TEST_F(StatusKindsTest, ConditionSpellsRollThenTestTheImmunity) {
    const std::vector<int> none = {}, from = {400, 300, 40}, fromEnemy = {200, 250, 40};
    const std::vector<int> spell = {400, 300, 40, 3, 1, ANIME_END_LOOP};
    const std::vector<int> enemySpell = {200, 250, 40, 28, 1, ANIME_END_LOOP};
    // Full-form outcomes put the condition row first and the sound after row 24. Short forms play
    // the sound first and drop rows 24, 35 and 64.
    const Rows taken = {{156, {1, 5}}, {24, {2}}, Sound("WAV\\072-b.wav"), {35}, {15}};
    const Rows takenShort = {Sound("WAV\\072-b.wav"), {156, {1, 5}}, {15}};
    // The failed and immune rows differ only in the second argument of row 167.
    const Rows failed = {{64}, {167, {1, 3}}, {15}}, immune = {{64}, {167, {1, 5}}, {15}};
    const Rows failedShort = {{167, {1, 3}}, {15}}, immuneShort = {{167, {1, 5}}, {15}};
    const Rows memberTaken = {{157, {kTarget, 3}}, {24, {2}}, Sound("WAV\\072-b.wav"), {35}, {15}};
    const Rows memberTakenShort = {Sound("WAV\\072-b.wav"), {157, {kTarget, 3}}, {15}};
    const Rows memberFailed = {{64}, {168, {kTarget, 3}}, {15}}, memberFailedShort = {{168, {kTarget, 3}}, {15}};
    // Each helper returns the setup step a case runs, so one level value can be bound per case.
    auto level = [](int32_t l) { return [l] { MemberLevel(31, l); }; };
    // Swaps enemy slot 1 to the marked monster, whose immunities cover both conditions 3 and 5.
    auto immuneAt = [](int32_t l) {
        return [l] {
            MemberLevel(31, l);
            SetEnemies({kPlain, kMarked, -1, kPlain, -1, -1});
        };
    };
    auto enemyLevel = [](int32_t l) { return [l] { EnemyLevel(0, l); }; };
    // Each case gives, in order: name, kind, form, running object, arguments, setup, draws, the
    // slot expected to receive the spawn, that spawn's sprite and start point, and the expected
    // rows. Short cases expect no sprite.
    const Case cases[] = {
        {"35 level 3 taken at 99", 35, Form::Full, kRunner, kOnEnemy1, level(3), {Roll(99)}, kAfter, spell, from,
         kToEnemy1 + taken},
        {"35 level 3 immune at 0", 35, Form::Full, kRunner, kOnEnemy1, immuneAt(3), {Roll(0)}, kAfter, spell, from,
         kToEnemy1 + immune},
        {"35 level 0 taken at 74", 35, Form::Full, kRunner, kOnEnemy1, level(0), {Roll(74)}, kAfter, spell, from,
         kToEnemy1 + taken},
        {"35 level 0 failed at 75", 35, Form::Full, kRunner, kOnEnemy1, level(0), {Roll(75)}, kAfter, spell, from,
         kToEnemy1 + failed},
        {"35 level 1 failed at 90", 35, Form::Short, kRunner, kOnEnemy1, level(1), {Roll(90)}, kAfter, none, {},
         failedShort},
        {"35 short taken", 35, Form::Short, kRunner, kOnEnemy1, level(3), {Roll(99)}, kAfter, none, {}, takenShort},
        {"35 short immune", 35, Form::Short, kRunner, kOnEnemy1, immuneAt(0), {Roll(0)}, kAfter, none, {},
         immuneShort},
        {"35 spell 33 on the immune", 35, Form::Short, kRunner, {400, 300, 40, 0, 33, 1}, immuneAt(3), {Roll(5)},
         kAfter, none, {}, immuneShort},
        {"51 level 0 taken at 49", 51, Form::Full, kRunner, kOnMember2, enemyLevel(0), {Roll(49)}, kAfter,
         enemySpell, fromEnemy, kToMember2 + memberTaken},
        {"51 level 0 failed at 50", 51, Form::Full, kRunner, kOnMember2, enemyLevel(0), {Roll(50)}, kAfter,
         enemySpell, fromEnemy, kToMember2 + memberFailed},
        {"51 level 3 taken at 69", 51, Form::Short, kRunner, kOnMember2, enemyLevel(3), {Roll(69)}, kAfter, none, {},
         memberTakenShort},
        {"51 level 3 failed at 70", 51, Form::Short, kRunner, kOnMember2, enemyLevel(3), {Roll(70)}, kAfter, none, {},
         memberFailedShort},
        {"51 has no immunity test", 51, Form::Short, kRunner, kOnMember2,
         [] {
             // Kind 51 targets a party member. Marking the casting enemy's slots still yields the
             // taken rows, because no immunity is consulted.
             EnemyLevel(0, 3);
             SetEnemies({kMarked, kMarked});
         },
         {Roll(0)}, kAfter, none, {}, memberTakenShort},
        {"51 level outside 0-3 counts as 0", 51, Form::Short, kRunner, kOnMember2, enemyLevel(7), {Roll(50)}, kAfter,
         none, {}, memberFailedShort},
    };
    // Check builds each case and compares the spawn and rows. A failing case is reported under its
    // name.
    for (const Case& c : cases) Check(c);
}

// Arguments outside the tables spawn nothing and draw nothing.
TEST_F(StatusKindsTest, ArgumentsOutsideTheTablesSpawnNothing) {
    // One kind with its six arguments, each chosen so that a single value lies outside what that
    // kind accepts.
    struct Bad {
        int32_t kind;
        std::array<int32_t, 6> a;
    };
    // Examples are kind 35 with spell 30 or 35, caster 4 or enemy target 6, kind 52 with party
    // target 4, and kind 65 with enemy battler 6. Six enemy slots and four party slots bound the
    // valid targets.
    const Bad bad[] = {
        {35, {0, 0, 0, 0, 30, 1}},  {35, {0, 0, 0, 0, 35, 1}},  {35, {0, 0, 0, 4, 31, 1}},
        {35, {0, 0, 0, 0, 31, 6}},  {36, {0, 0, 0, 0, 41, 2}},  {36, {0, 0, 0, 0, 31, 2}},
        {37, {0, 0, 0, 0, 38, -1}}, {51, {0, 0, 0, 6, 31, 2}},  {52, {0, 0, 0, 0, 38, 4}},
        {53, {0, 0, 0, 0, 34, 1}},  {38, {0, 0, 0, 0, 0, 4}},   {65, {0, 0, 0, 0, 0, 6}},
        {42, {0, 0, 0, 4, 0, 2}},   {44, {0, 0, 0, 0, 0, 0}},   {47, {0, 0, 0, 0, 0, -1}},
        {48, {0, 0, 0, 0, 0, 6}},   {39, {0, 0, 0, 0, 0, 6}},   {41, {0, 0, 0, 0, 0, 4}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.kind);
        // Taken before the calls. Any spawn by either form would raise the count checked
        // afterwards.
        const int32_t before = Taken();
        // Clearing the fault first means the BadArgument seen afterwards comes from this entry and
        // not from an earlier one.
        BtlFaultsReset();
        // Kind 44 runs from a party list: the runner, effect object 5, is refused.
        for (Form f : {Form::Full, Form::Short})
            EXPECT_EQ(CountDraws([&] { battlefix::BuildGeneric(f, kRunner, b.kind, b.a); }), 0);
        // Equal counts show that neither form left an object allocated.
        EXPECT_EQ(Taken(), before);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
}

// ---- Status spells ---------------------------------------------------------------------------------

TEST_F(StatusKindsTest, StatusSpellsRowByRow) {
    // The rounds written follow 4 + 2 * level. Level 2 gives the 8 in set36, level 3 gives the 10
    // in set52, level 1 gives the 6 in set37 and level 0 gives the 4 in set53.
    const std::vector<int> none = {}, from = {400, 300, 40}, fromEnemy = {200, 250, 40};
    const Rows end = {{35}, {15}}, endShort = {{15}};
    const Rows bless = {Sound("WAV\\123.wav")};
    const Rows strike = {Sound("WAV\\072-b.wav")};
    // Rows 161 and 162 set a party member's entry and end its opposite. Rows 163 and 164 do the
    // same for an enemy. Each pair is 1/4, 4/1, 5/2 and 0/3.
    const Rows set36 = {{161, {kTarget, 1, 2, 8}}, {162, {kTarget, 4}}};
    const Rows set37 = {{163, {1, 4, 1, 6}}, {164, {1, 1}}};
    const Rows set52 = {{161, {kTarget, 5, 3, 10}}, {162, {kTarget, 2}}};
    const Rows set53 = {{163, {1, 0, 0, 4}}, {164, {1, 3}}};
    // Kinds 36 and 37 read the level from character 0's value for the spell given as the fifth
    // argument. Kinds 52 and 53 read it from the casting enemy's record.
    const auto l36 = [] { MemberLevel(36, 2); };
    const auto l37 = [] { MemberLevel(39, 1); };
    const auto l52 = [] { EnemyLevel(0, 3); };
    const auto l53 = [] { EnemyLevel(3, 0); };
    // a53's caster 3 matches l53, which gives enemy 3 level 0.
    const std::array<int32_t, 6> a36 = {11, 22, 33, 0, 36, kTarget}, a37 = {400, 300, 40, 0, 39, 1};
    const std::array<int32_t, 6> a52 = {200, 250, 40, 0, 40, kTarget}, a53 = {11, 22, 33, 3, 35, 1};
    const Case cases[] = {
        {"36", 36, Form::Full, kRunner, a36, l36, {}, kAfter, {520, 357, 1, 3, 1, ANIME_END_FREE}, {11, 22, 33},
         bless + set36 + end},
        {"36 short", 36, Form::Short, kRunner, a36, l36, {}, kAfter, none, {}, bless + set36 + endShort},
        {"37", 37, Form::Full, kRunner, a37, l37, {}, kAfter, {400, 300, 40, 3, 1, ANIME_END_LOOP}, from,
         kToEnemy1 + Rows{{24, {2}}} + strike + set37 + end},
        {"37 short", 37, Form::Short, kRunner, a37, l37, {}, kAfter, none, {}, strike + set37 + endShort},
        {"52", 52, Form::Full, kRunner, a52, l52, {}, kAfter, {200, 250, 40, 28, 1, ANIME_END_LOOP}, fromEnemy,
         kToMember2 + Rows{{24, {2}}} + strike + set52 + end},
        {"52 short", 52, Form::Short, kRunner, a52, l52, {}, kAfter, none, {}, strike + set52 + endShort},
        {"53", 53, Form::Full, kRunner, a53, l53, {}, kAfter, {288, 241, 1, 49, 1, ANIME_END_FREE}, {11, 22, 33},
         bless + set53 + end},
        {"53 short", 53, Form::Short, kRunner, a53, l53, {}, kAfter, none, {}, bless + set53 + endShort},
    };
    for (const Case& c : cases) Check(c);
}

// Spell 36 on a member whose entry 4 is on: entry 1 gets Rounds(L) and entry
// 4 ends; on a knocked-out member entry 1 stays off and entry 4 still ends.
TEST_F(StatusKindsTest, Kind36PlayedSetsOneStatusAndEndsItsOpposite) {
    // All four combinations are checked: conscious or knocked out, with AnmSkip 1 and 0. This
    // shows the outcome does not depend on whether the animation is skipped.
    for (bool down : {false, true}) {
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "knocked out " << down << ", AnmSkip " << skip);
            Restage();
            AnmSkip = skip;
            MemberLevel(36, 3);
            // Turns entry 4 on first, so the kind must end it.
            SetStatus(kTarget, 4, 2, 5);
            if (down) SetCharStatus(GetPartyMember(kTarget), COND_KNOCKED_OUT);
            // Clearing and then writing the runner's list puts the spawning row 127 first. Its
            // eight values are the six arguments, kind 36 and a trailing 0.
            BtlClearBuffer(BtlEffectObject(kRunner));
            Write(BtlEffectObject(kRunner), {{127, {0, 0, 0, 0, 36, kTarget, 36, 0}}, {15}});
            Rec(BtlEffectObject(kRunner)).ScriptPc = 0;
            // Runs at least one frame, then keeps going until the object spawned at kAfter is
            // freed, for at most ten frames.
            for (int f = 0; f < 10 && (f == 0 || !Free(BtlEffectObject(kAfter))); ++f) BtlRunScripts();
            EXPECT_TRUE(Free(BtlEffectObject(kAfter)));
            // Level 3 gives 4 + 2 * 3 = 10 rounds for a conscious member. A knocked-out member
            // keeps 0, while entry 4 is ended in both cases.
            EXPECT_EQ(BtlPartyStatus(kTarget, 1)->RoundsLeft, down ? 0 : 10);
            EXPECT_EQ(BtlPartyStatus(kTarget, 4)->RoundsLeft, 0);
        }
    }
}

// ---- Status pulses ---------------------------------------------------------------------------------

TEST_F(StatusKindsTest, PulseColoursFallInEighths) {
    // Step k of a falling channel is 128 - 16 * k. Half-strength channels give 64 down to 8, as
    // the check on type 16's last blue shows.
    const uint8_t falling[8] = {128, 112, 96, 80, 64, 48, 32, 16};
    for (int k = 0; k < kBtlPulseSteps; ++k) {
        const BtlRgb t = BtlPulseColourTable[15][k];
        EXPECT_EQ(t.R, falling[k]);
        EXPECT_EQ(t.G, 0);
        EXPECT_EQ(t.B, falling[k]);
        EXPECT_EQ(BtlPulseColourTable[3][k].G, falling[k] / 2);
        EXPECT_EQ(BtlEnemyPulseColourTable[2][k].R, falling[k]);
        EXPECT_EQ(BtlEnemyPulseColourTable[2][k].G, falling[k] / 2);
    }
    EXPECT_EQ(BtlPulseColourTable[0][0].G, 128);
    EXPECT_EQ(BtlPulseColourTable[16][7].B, 8);
    EXPECT_EQ(BtlEnemyPulseColourTable[1][1].G, 112);
}

// Step 0's colour is set when the copy is spawned, so the list starts at step 1. It has seven
// one-frame waits, each followed by row 58 with that step's colour, then two more waits, row 64
// and the end row. That is nine waits, so the object is freed on the tenth frame.
Rows PulseList(const std::array<BtlRgb, kBtlPulseSteps>& fade) {
    Rows r;
    for (int k = 1; k < kBtlPulseSteps; ++k) r = r + Rows{{3, {1}}, {58, {fade[k].R, fade[k].G, fade[k].B}}};
    return r + Rows{{3, {1}}, {3, {1}}, {64}, {15}};
}

// The copy shows what its battler shows, one pixel behind it, drawn in mode
// 2048, with no end mode and triple 0; its list fades it and frees it.
TEST_F(StatusKindsTest, APulseCopiesItsBattlerOnePixelBehind) {
    // Advancing the looping sprite three frames gives it a nonzero index and counter, so the
    // comparison shows the copy takes them from its source.
    LoadAnim();
    SPR_SetSpriteAnime2(kBtlPartyInstanceBase + kTarget, kMemberX, kMemberY, kMemberZ, kMsa, 0);
    AnimeSetFlags(kBtlPartyInstanceBase + kTarget, ANIME_END_LOOP);
    for (int f = 0; f < 3; ++f) AnimeUpdate();
    SPR_SetSpriteAnime2(kBtlEnemyInstanceBase + 3, 150, 250, 5, kMsa, 1);
    // kAura, the runner and runner + 1 are busy, so each pulse's copy lands in runner + 2.
    const int32_t runner = kAura + 4;  // the aura object that spawns the pulses
    BusyEffects({kAura, runner, runner + 1});
    struct Pulse {
        int32_t kind, type, battler, inst;
        const BtlRgb* fade;
    };
    const Pulse pulses[] = {
        {38, 15, kTarget, kBtlPartyInstanceBase + kTarget, BtlPulseColourTable[15].data()},
        {65, 2, 3, kBtlEnemyInstanceBase + 3, BtlEnemyPulseColourTable[2].data()},
        {38, 17, kTarget, kBtlPartyInstanceBase + kTarget, BtlPulseColourTable[0].data()},  // type 17 counts as 0
    };
    for (const Pulse& p : pulses) {
        SCOPED_TRACE(p.kind);
        // Cleared before each pulse so RowsAre sees only the list written by this call.
        BtlClearBuffer(BtlEffectObject(runner + 2));
        BtlGenericEffect(runner, 0, 0, 0, 0, p.type, p.battler, p.kind, 0);
        const AnimeInstance* src = AnimeGetInstance(p.inst);
        const AnimeInstance* copy = AnimeGetInstance(kBtlEffectInstanceBase + runner + 2);
        ASSERT_EQ(copy->used, 1);
        // Every field but y matches the source. The copy sits one pixel higher on screen, at
        // src->y - 1.
        EXPECT_EQ((std::vector<int>{copy->x, copy->y, copy->z, copy->msa, copy->seq, copy->index, copy->counter}),
                  (std::vector<int>{src->x, src->y - 1, src->z, src->msa, src->seq, src->index, src->counter}));
        EXPECT_EQ(copy->flags & ANIME_END_MASK, 0);
        EXPECT_EQ(AnimeGetDrawMode(kBtlEffectInstanceBase + runner + 2), 2048);
        EXPECT_EQ((std::vector<int>{copy->r, copy->g, copy->b}),
                  (std::vector<int>{p.fade[0].R, p.fade[0].G, p.fade[0].B}));
        std::array<BtlRgb, kBtlPulseSteps> fade{};
        std::copy(p.fade, p.fade + kBtlPulseSteps, fade.begin());
        // The trailing {0} row shows nothing is written after the end row.
        EXPECT_TRUE(RowsAre(BtlEffectObject(runner + 2), 0, PulseList(fade) + Rows{{0}}));
    }
}

// A member whose sprite is not running shows no copy; the list still runs:
// the object is freed in the tenth frame from its spawn.
TEST_F(StatusKindsTest, APulseOfAnIdleMemberShowsNothingAndStillRunsTenFrames) {
    for (bool running : {true, false}) {
        SCOPED_TRACE(running);
        // Nothing is busy, so the aura runner is kAura itself and the pulse it spawns is kAura +
        // 1.
        BusyEffects({});
        if (!running) AnimeStop(kBtlPartyInstanceBase + kTarget);
        const BtlObjectRef runner = BtlEffectObject(kAura);
        // Pulse type 4 on party slot 2 through kind 38. The runner's row 127 passes six arguments,
        // the kind and a trailing 0.
        Write(runner, {{127, {0, 0, 0, 0, 4, kTarget, 38, 0}}, {15}});
        Rec(runner).ScriptPc = 0;
        int frames = 0;
        bool seen = false;
        // Counts aura frames until the pulse object is freed, capped at 30. The seen flag records
        // whether the copy's sprite was ever in use.
        do {
            BtlRunAuraScripts();
            ++frames;
            seen = seen || AnimeGetInstance(kBtlEffectInstanceBase + kAura + 1)->used;
        } while (!Free(BtlEffectObject(kAura + 1)) && frames < 30);
        // Ten frames in both cases. A stopped sprite removes the copy but not the nine one-frame
        // waits of its list.
        EXPECT_EQ(frames, 10);
        EXPECT_EQ(seen, running);
    }
}

// An aura's list spawns a pulse every frame: nine fading copies stay behind
// the member, with the triples 0-7 and 7 once more.
TEST_F(StatusKindsTest, AnAuraKeepsNineFadingCopies) {
    BusyEffects({});
    const BtlObjectRef aura = BtlEffectObject(kAura);
    // Row 127 spawns a pulse, row 3 waits one frame and row 244 with -2 returns to the spawn. This
    // is the per-frame spawning the test expects.
    Write(aura, {{127, {0, 0, 0, 0, 9, kTarget, 38, 0}}, {3, {1}}, {244, {-2}}});
    Rec(aura).ScriptPc = 0;
    // Thirty frames are well past the ten a pulse lives, so the set of live copies has reached its
    // steady state.
    for (int f = 0; f < 30; ++f) BtlRunAuraScripts();
    std::vector<int> greens;
    for (int32_t s = kAura + 1; s < kBtlEffectObjects; ++s) {
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
        if (!a->used) continue;
        EXPECT_EQ(a->y, kMemberY - 1);
        greens.push_back(a->g);
    }
    std::sort(greens.begin(), greens.end());
    // Type 9 fades green through 128 down to 16. Two copies show 16: the one at its last step, and
    // the one on its final waits before it is freed.
    EXPECT_EQ(greens, (std::vector<int>{16, 16, 32, 48, 64, 80, 96, 112, 128}));
}

// ---- Barrier auras ---------------------------------------------------------------------------------

struct Half {
    // One half of a barrier: the effect slot it lands in, its y and z offset from the member's
    // sprite, its sequence, and the offsets passed to its follow row 247.
    int32_t slot, dy, dz, seq, followDy, followDz;
};

TEST_F(StatusKindsTest, BarrierAurasFollowTheirMember) {
    const int32_t x = kMemberX, y = kMemberY, z = kMemberZ;
    struct Barrier {
        const char* name;
        int32_t kind;
        Form form;
        int32_t status;
        bool flash, settle;
        std::vector<Half> halves;
    };
    const Barrier barriers[] = {
        {"42", 42, Form::Full, 11, true, true, {{kAura, -1, 478, 2, -1, -2}, {kAura + 2, 1, 482, 3, 1, 2}}},
        {"42 short", 42, Form::Short, 11, false, false, {{kAura, -1, 478, 2, -1, -2}, {kAura + 2, 1, 482, 3, 1, 2}}},
        {"43", 43, Form::Full, 16, false, false, {{kAura, -1, -2, 2, -1, -2}, {kAura + 2, 1, 2, 3, 1, 2}}},
        {"46", 46, Form::Short, 24, false, false, {{kAura, 1, 0, 0, 1, 0}}},
    };
    for (const Barrier& b : barriers) {
        SCOPED_TRACE(b.name);
        Restage();
        // kAura + 1 is busy, so a two-half barrier takes kAura and kAura + 2, and a one-half
        // barrier takes only kAura.
        BusyEffects({0, 1, kRunner, 6, kAura + 1});
        for (int32_t s : {kAura, kAura + 2}) {
            BtlBattlerRecord& r = Rec(BtlEffectObject(s));
            r.PosX = r.PosY = r.PosZ = battlefix::kGenericKeep;
        }
        *BtlPartyStatus(kTarget, b.status) = BtlStatusEntry{0, 0, 7, 7};
        // Level 2 in the fifth argument gives 4 + 2 * 2 = 8 rounds.
        battlefix::BuildGeneric(b.form, kRunner, b.kind, {0, 0, 0, 0, 2, kTarget});
        const BtlStatusEntry& e = *BtlPartyStatus(kTarget, b.status);
        EXPECT_EQ(e.RoundsLeft, 8);
        EXPECT_EQ(e.StatusLevel, 2);
        EXPECT_EQ(e.AuraObject1, kAura);
        EXPECT_EQ(e.AuraObject2, b.halves.size() == 2 ? kAura + 2 : -1);
        // Only kind 42's full form spawns the flash at kAny. The other barriers leave that slot
        // free.
        if (b.flash) {
            battlefix::ExpectSpawn(kAny, {x, y + 1, z + 1, 3, 1, ANIME_END_FREE}, {}, {{35}, {15}});
        } else {
            EXPECT_TRUE(Free(BtlEffectObject(kAny)));
        }
        for (const Half& h : b.halves) {
            SCOPED_TRACE(h.slot);
            // Each half runs row 247 with the member and its follow offsets, then rows 2 and 244
            // with -2. Kind 42's full form first waits 8 frames.
            const Rows follow = {{247, {kTarget, 0, h.followDy, h.followDz}}, {2}, {244, {-2}}};
            battlefix::ExpectSpawn(h.slot, {x, y + h.dy, z + h.dz, 2, h.seq, ANIME_END_LOOP}, {},
                                   b.settle ? Rows{{3, {8}}} + follow : follow);
        }
    }
}

// A second barrier on the member only sets the rounds again; a knocked-out
// member gets only kind 42's flash; with no free aura object the rounds are
// still set and the missing aura's id stays -1.
TEST_F(StatusKindsTest, BarrierAgainKnockedOutAndWithoutObjects) {
    BusyEffects({0, 1, kRunner, 6});
    // The first barrier takes kAura and kAura + 1, since only 0, 1, 5 and 6 are busy.
    BtlGenericKind42Full(kRunner, 0, 0, 0, 0, 2, kTarget, 42, 0);
    const int32_t taken = Taken();
    // A second cast at level 0 sets 4 + 2 * 0 = 4 rounds. It keeps level 2 and both aura ids, and
    // allocates nothing.
    BtlGenericKind42Short(kRunner, 0, 0, 0, 0, 0, kTarget, 42, 0);
    const BtlStatusEntry& e = *BtlPartyStatus(kTarget, 11);
    EXPECT_EQ((std::vector<int32_t>{e.RoundsLeft, e.StatusLevel, e.AuraObject1, e.AuraObject2}),
              (std::vector<int32_t>{4, 2, kAura, kAura + 1}));
    EXPECT_EQ(Taken(), taken);

    Restage();
    // On a knocked-out member no barrier sets rounds or spawns halves. Only kind 42's flash is
    // spawned, which brings the count to the four busy objects plus one.
    SetCharStatus(GetPartyMember(kTarget), COND_KNOCKED_OUT);
    BtlGenericKind42Full(kRunner, 0, 0, 0, 0, 2, kTarget, 42, 0);
    BtlGenericKind43(kRunner, 0, 0, 0, 0, 2, kTarget, 43, 0);
    BtlGenericKind46(kRunner, 0, 0, 0, 0, 2, kTarget, 46, 0);
    EXPECT_FALSE(Free(BtlEffectObject(kAny)));
    EXPECT_EQ(Taken(), 5);
    for (int32_t status : {11, 16, 24}) EXPECT_EQ(BtlPartyStatus(kTarget, status)->RoundsLeft, 0);

    Restage();
    // Row 2 written into every aura slot but the last makes them busy, so only the highest effect
    // object is free.
    for (int32_t s = kAura; s < kBtlEffectObjects - 1; ++s) Write(BtlEffectObject(s), {{2}});
    // Level 1 gives 6 rounds. The only free object becomes the first half, and the second half's
    // id stays -1.
    BtlGenericKind43(kRunner, 0, 0, 0, 0, 1, kTarget, 43, 0);
    const BtlStatusEntry& f = *BtlPartyStatus(kTarget, 16);
    EXPECT_EQ((std::vector<int32_t>{f.RoundsLeft, f.AuraObject1, f.AuraObject2}),
              (std::vector<int32_t>{6, kBtlEffectObjects - 1, -1}));
}

// ---- Technique impacts ---------------------------------------------------------------------------------

TEST_F(StatusKindsTest, TechniqueImpactsRowByRow) {
    const std::vector<int> none = {};
    // Kind 41 ends the member's entries 3, 4 and 5, in that order.
    const Rows unweaken = {{162, {kTarget, 3}}, {162, {kTarget, 4}}, {162, {kTarget, 5}}, {15}};
    const int32_t colour = MakeColor16(0, 192, 128);
    const Case cases[] = {
        {"39", 39, Form::Full, kRunner, {11, 22, 33, 40, 2, 1}, {}, {}, kAfter, {288, 241, 1, 40, 1, ANIME_END_FREE},
         {11, 22, 33}, {Sound("WAV\\065.wav"), {35}, {163, {1, 6, 2, 8}}, {15}}},
        {"39 short, level 5 counts as 0", 39, Form::Short, kRunner, {11, 22, 33, 40, 5, 1}, {}, {}, kAfter, none, {},
         {Sound("WAV\\065.wav"), {163, {1, 6, 0, 4}}, {15}}},
        {"40", 40, Form::Full, kRunner, {11, 22, 33, 40, 0, kTarget}, {}, {}, kAfter,
         {520, 357, 1, 40, 1, ANIME_END_FREE}, {11, 22, 33}, {{35}, {153, {kTarget}}, {15}}},
        {"40 short", 40, Form::Short, kRunner, {11, 22, 33, 40, 0, kTarget}, {}, {}, kAfter, none, {},
         {{153, {kTarget}}, {15}}},
        {"41", 41, Form::Full, kRunner, {0, 0, 0, 0, 0, kTarget}, {}, {}, kAfter, none, {},
         Rows{{222, {kTarget, 520, 324, 96, colour, 0, 6}}} + unweaken},
        {"41 short", 41, Form::Short, kRunner, {0, 0, 0, 0, 0, kTarget}, {}, {}, kAfter, none, {}, unweaken},
    };
    for (const Case& c : cases) Check(c);
}

// ---- The joint techniques' pieces --------------------------------------------------------------------

TEST_F(StatusKindsTest, CarriedAndFlungPieces) {
    // After its path the piece flies off for 16 frames at -32, -16 px a frame and rises 16 px a
    // frame, then is removed.
    const Rows flyOff = {{4, {16}}, {41, {-32 * F, -16 * F}}, {46, {16 * F}}, {2}, {5}, {64}, {15}};
    // Party position 2 (536, 284) + (-27, 13 - 40): T = (509, 257); S = T + (264, 132).
    const int32_t dx = Step(-264, 16), dy = Step(-132, 16);
    // The hop jumps to S with upward speed 16, moves in two legs of 8 frames with a pull of -2,
    // lands exactly on T and then waits 8 frames.
    const Rows hop = {{51, {773 * F, 389 * F, 0}}, {232, {0, 0, 16 * F}},
                      {4, {8}}, {41, {dx, dy}}, {233, {0, 0, -2 * F}}, {235}, {2}, {5},
                      {4, {8}}, {41, {dx, dy}}, {235}, {2}, {233, {0, 0, -2 * F}}, {5},
                      {51, {509 * F, 257 * F, 0}}, {3, {8}}};
    // Carrying keeps the piece at the offset (-27, 13) for BtlCarryFrames frames. With 0 frames
    // the carried block is left out entirely.
    const Rows carried = {{4, {3}}, {43, {0, -27 * F, 13 * F}}, {2}, {5}};
    // The setup writes the global that kind 44 reads when it is spawned.
    const auto carry = [](int32_t n) { return [n] { BtlCarryFrames = n; }; };
    const Case cases[] = {
        {"44 carried 3 frames", 44, Form::Full, 0, {-27, 13, 0, 40, 5, 0}, carry(3), {}, kAny,
         {773, 389, 0, 40, 5, ANIME_END_LOOP}, {}, hop + carried + flyOff},
        {"44 without carry frames", 44, Form::Short, 0, {-27, 13, 0, 40, 5, 0}, carry(0), {}, kAny,
         {773, 389, 0, 40, 5, ANIME_END_LOOP}, {}, hop + flyOff},
        {"45", 45, Form::Full, 0, {10, -5, 24, 40, 6, 0}, [] { SPR_SetSpriteAnime2(0, 440, 300, 0, kMsa, 0); }, {},
         kAny, {450, 295, 24, 40, 6, ANIME_END_LOOP}, {}, Rows{{51, {450 * F, 295 * F, 24 * F}}} + flyOff},
    };
    for (const Case& c : cases) Check(c);
}

// Kind 44 reads the carry frames when it is spawned, and its piece lands on
// T after 16 frames of a hop that reaches 56 px.
TEST_F(StatusKindsTest, Kind44HopsOntoItsPoint) {
    // Changing the global after the spawn shows the piece keeps the value read at spawn time.
    BtlCarryFrames = 2;
    BtlGenericKind44(0, -27, 13, 0, kMsa, 0, 0, 44, 0);
    BtlCarryFrames = 50;
    const BtlObjectRef piece = BtlEffectObject(kAny);
    int32_t top = 0;
    // Tracks the highest z over the sixteen frames of the hop.
    for (int f = 0; f < 16; ++f) {
        BtlRunScript(piece.Object);
        top = std::max(top, Rec(piece).PosZ);
    }
    EXPECT_EQ(top, 56 * F);
    // The seventeenth run lands the piece exactly on T at height 0.
    BtlRunScript(piece.Object);
    EXPECT_EQ((std::vector<int32_t>{Rec(piece).PosX, Rec(piece).PosY, Rec(piece).PosZ}),
              (std::vector<int32_t>{509 * F, 257 * F, 0}));
    int frames = 1;
    while (!Free(piece) && frames < 100) {
        BtlRunScript(piece.Object);
        ++frames;
    }
    // After landing come the 8-frame wait, the 2 carried frames and the 16 fly-off frames, plus
    // one more run until the object is free.
    EXPECT_EQ(frames, 8 + 2 + 16 + 1);
}

// ---- Items ------------------------------------------------------------------------------------------

TEST_F(StatusKindsTest, RevivalAndParalysisRowByRow) {
    const std::vector<int> none = {};
    const int32_t c = 5;
    // Fills character 5's HP and MP, takes 30 MP off and empties SP, giving the starting gauges
    // for the revival rows.
    const auto gauges = [c] {
        AddCharHp(c, GetCharMaxHp(c));
        AddCharMp(c, GetCharMaxMp(c));
        AddCharMp(c, -30);
        AddCharSp(c, -GetCharSp(c));
    };
    // The revival's HP and SP numbers are capped at 100. With a smaller maximum the maximum itself
    // is shown.
    const int32_t hp = std::min(GetCharMaxHp(c), 100), sp = std::min(GetCharMaxSp(c), 100);
    // Row 106, then HP, MP and SP numbers for the member separated by waits. The full form waits
    // 16 frames and the short form 1.
    auto revive = [&](int32_t wait) {
        return Rows{{106, {kTarget}}, {152, {hp, 8, 0, kTarget}}, {3, {wait}}, {149, {30, 9, 0, kTarget}},
                    {3, {wait}},      {151, {sp, 10, 0, kTarget}},  {15}};
    };
    const auto marked = [] { SetEnemies({kPlain, kMarked, -1, kPlain, -1, -1}); };
    const Case cases[] = {
        {"47", 47, Form::Full, kRunner, {0, 0, 0, 40, 3, kTarget}, gauges, {}, kAfter,
         {520, 357, 1, 40, 3, ANIME_END_FREE}, {520, 357, 1}, Rows{{35}} + revive(16)},
        {"47 short", 47, Form::Short, kRunner, {0, 0, 0, 40, 3, kTarget}, gauges, {}, kAfter, none, {}, revive(1)},
        {"48", 48, Form::Full, kRunner, {0, 0, 0, 40, 3, 1}, {}, {}, kAfter, {288, 240, 16, 40, 3, ANIME_END_FREE},
         {288, 240, 16}, {{98, {1}}, {35}, {156, {1, 2}}, {15}}},
        {"48 short", 48, Form::Short, kRunner, {0, 0, 0, 40, 3, 1}, {}, {}, kAfter, none, {},
         {{98, {1}}, {156, {1, 2}}, {15}}},
        {"48 unaffected", 48, Form::Full, kRunner, {0, 0, 0, 40, 3, 1}, marked, {}, kAfter,
         {288, 240, 16, 40, 3, ANIME_END_FREE}, {288, 240, 16}, {{167, {1, 5}}, {35}, {15}}},
        {"48 unaffected short", 48, Form::Short, kRunner, {0, 0, 0, 40, 3, 1}, marked, {}, kAfter, none, {},
         {{167, {1, 5}}, {15}}},
    };
    for (const Case& k : cases) Check(k);
}

// The revival played on a conscious member with full HP and 30 MP missing:
// its HP stays (the number shows 0), MP + 30, SP + min(missing, 100).
TEST_F(StatusKindsTest, RevivalPlayedOnAConsciousMember) {
    const int32_t c = GetPartyMember(kTarget);
    AddCharHp(c, GetCharMaxHp(c));
    AddCharMp(c, GetCharMaxMp(c));
    AddCharMp(c, -30);
    AddCharSp(c, -GetCharSp(c));
    // SP starts at 5, so the gain checked below is min(max - 5, 100).
    AddCharSp(c, 5);
    const int32_t hp = GetCharHp(c), mp = GetCharMp(c), sp = GetCharSp(c);
    AnmSkip = 0;
    BusyEffects({});
    // Nothing is busy, so the runner is object 0 and the revival spawns into object 1.
    const BtlObjectRef runner = BtlEffectObject(0);
    Write(runner, {{127, {0, 0, 0, 0, 0, kTarget, 47, 0}}, {15}});
    Rec(runner).ScriptPc = 0;
    for (int f = 0; f < 10; ++f) BtlRunScripts();
    EXPECT_TRUE(Free(BtlEffectObject(1)));
    EXPECT_EQ(GetCharHp(c), hp);
    // Row 1 of the spawned list shows 0 for HP, because the member's HP was already full.
    EXPECT_EQ(Buffer(BtlEffectObject(1)).Row(1).Args[0], 0);
    EXPECT_EQ(GetCharMp(c), mp + 30);
    EXPECT_EQ(GetCharSp(c), sp + std::min(GetCharMaxSp(c) - sp, 100));
}

// ---- The scatter shot ---------------------------------------------------------------------------------

// The emitter's sprite at (600, 400, 40) on frame i of its loop.
void Frame(int32_t i) { BtlObjectRecord(BtlEffectObject(kRunner).Object)->Loop1Count = kBtlScatterFrames - i; }

// Twelve frames from the emitter at (600, 400, 40) to point d at height h. All steps are
// fixed-point values per frame.
Rows Approach(BtlPoint d, int32_t h) {
    return {{4, {12}}, {41, {Step(d.X - 600, 12), Step(d.Y - 400, 12)}}, {46, {Step(h - 40, 12)}}, {2}, {5}};
}

TEST_F(StatusKindsTest, ScatterShotPiecesStrikePassOrFlyOn) {
    const std::vector<int> shot = {600, 400, 40, 40, 1, ANIME_END_LOOP}, from = {600, 400, 40};
    // Enemy 1 at (288, 240): n = min(288 / 26, 240 / 13.33) = 11 frames to the left edge.
    const Rows onPast = {{232, {0, 0, Step(-16, 12)}}, {4, {12}}, {41, {Step(-312, 12), Step(-160, 12)}},
                         {233, {0, 0, Step(16, 12) * 2 / 11}}, {235}, {2}, {5}, {64}, {15}};
    // Puts the emitter on loop frame i, aims that frame's entry at enemy e and runs any extra
    // setup.
    const auto target = [](int32_t i, int32_t e, std::function<void()> more = {}) {
        return [=] {
            Frame(i);
            BtlScatterTargets[i] = e;
            if (more) more();
        };
    };
    const std::array<int32_t, 6> a = {0, 0, 0, 40, 0, 0};
    // The target's state decides the outcome. A struck plain enemy gets the hit rows and an immune
    // one row 167. A defeated or missing enemy makes the piece fly on.
    const Case cases[] = {
        {"struck", 49, Form::Full, kRunner, a, target(0, 1), {}, kAfter, shot, from,
         Approach({288, 240}, 24) + Rows{{64}, {135, {1}}, {98, {1}}, {119, {1, 3}}, {15}}},
        {"unaffected", 49, Form::Full, kRunner, a, target(63, 1, [] { SetEnemies({kPlain, kMarked}); }), {}, kAfter,
         shot, from, Approach({288, 240}, 24) + Rows{{64}, {167, {1, 5}}, {15}}},
        {"unaffected at HP 0", 49, Form::Full, kRunner, a,
         target(5, 1,
                [] {
                    // An immune enemy at HP 0 still gets the immune rows rather than a fly-on, so
                    // immunity is tested before HP.
                    SetEnemies({kPlain, kMarked});
                    Enemy(1).Hp = 0;
                }),
         {}, kAfter, shot, from,
         Approach({288, 240}, 24) + Rows{{64}, {167, {1, 5}}, {15}}},
        {"defeated: flies on", 49, Form::Full, kRunner, a, target(7, 1, [] { Enemy(1).Hp = 0; }), {}, kAfter, shot,
         from, Approach({288, 240}, 24) + onPast},
        {"empty: flies on", 49, Form::Full, kRunner, a, target(9, 1, [] { SetEnemies({kPlain}); }), {}, kAfter, shot,
         from, Approach({288, 240}, 24) + onPast},
    };
    for (const Case& c : cases) Check(c);
}

// A decoy flies at one of thirteen points between and beside the enemy
// places, at height 24-55, and on past it until it leaves the screen.
TEST_F(StatusKindsTest, ScatterShotDecoysAndEmptySlots) {
    const BtlPoint points[13] = {{248, 260}, {328, 220}, {184, 228}, {264, 188}, {176, 264}, {256, 224}, {336, 184},
                                 {216, 244}, {296, 204}, {168, 300}, {104, 268}, {408, 180}, {344, 148}};
    // Frame 13 is outside the loop: a decoy whatever its entry says.
    for (int32_t d = 0; d < 13; ++d) {
        SCOPED_TRACE(d);
        Restage();
        // For frames 0-11 the entry is set back to -1, making a decoy. Frame 12 is put outside the
        // loop with its entry still 1.
        BtlScatterTargets[d] = 1;
        Frame(d == 12 ? kBtlScatterFrames : d);
        if (d != 12) BtlScatterTargets[d] = -1;
        // The draw of 13 picks point d, and the draw of 32 adds 5 to the base height: 24 + 5 = 29.
        SeedForRolls({{13, d}, {32, 5}});
        EXPECT_EQ(CountDraws([] { BtlGenericKind49(kRunner, 0, 0, 0, 40, 0, 0, 49, 0); }), 2);
        EXPECT_TRUE(RowsAre(BtlEffectObject(kAfter), 0, Approach(points[d], 29)));
        // Row 5 follows the five approach rows, so each decoy goes on past its point.
        EXPECT_EQ(Buffer(BtlEffectObject(kAfter)).Row(5).Opcode, 232);
    }
    // Every slot empty: each of the 64 pieces flies on and leaves the screen.
    Restage();
    SetEnemies({});
    LoadAnim();
    // Entries cycle through all six slots, which are all empty, so every piece takes the fly-on
    // path.
    for (int32_t i = 0; i < kBtlScatterFrames; ++i) BtlScatterTargets[i] = i % kBtlEnemySlots;
    BusyEffects({kRunner});
    for (int32_t i = 0; i < kBtlScatterFrames; ++i) {
        SCOPED_TRACE(i);
        Frame(i);
        BtlGenericKind49(kRunner, 0, 0, 0, kMsa, 0, 0, 49, 0);
        // Only the runner is busy, so piece i lands in the object just after the previous piece.
        const int32_t piece = kRunner + 1 + i;
        EXPECT_EQ(Buffer(BtlEffectObject(piece)).Row(5).Opcode, 232);
    }
    for (int f = 0; f < 40; ++f) BtlRunScripts();
    // After forty frames every piece has left the screen and been freed, and only the runner stays
    // taken.
    EXPECT_EQ(Taken(), 1);
}

// A zero step never ends the flight on its axis; with neither axis ending
// the piece is removed after its approach.
TEST_F(StatusKindsTest, ScatterShotWithoutAnEdge) {
    SetEnemies({kPlain});
    const BtlPoint e1 = BtlEnemyStand(1);
    // The emitter shares enemy 1's x, so the x step is 0. y falls 400 - 240 = 160 px in 12 frames.
    SPR_SetSpriteAnime2(kBtlEffectInstanceBase + kRunner, e1.X, 400, 40, kMsa, 0);
    Frame(0);
    BtlScatterTargets[0] = 1;
    BtlGenericKind49(kRunner, 0, 0, 0, 40, 0, 0, 49, 0);
    // x never ends; y reaches 0 after 240 / (160 / 12) = 18 frames.
    EXPECT_EQ(Buffer(BtlEffectObject(kAfter)).Row(6).Args[0], 19);
    BtlClearBuffer(BtlEffectObject(kAfter));
    // On enemy 1's exact spot both steps are 0. The piece drops from height 40 to 24 and is
    // removed without flying on.
    SPR_SetSpriteAnime2(kBtlEffectInstanceBase + kRunner, e1.X, e1.Y, 40, kMsa, 0);
    BtlGenericKind49(kRunner, 0, 0, 0, 40, 0, 0, 49, 0);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kAfter), 0,
                        Rows{{4, {12}}, {41, {0, 0}}, {46, {Step(-16, 12)}}, {2}, {5}, {64}, {15}, {0}}));
}

}  // namespace
