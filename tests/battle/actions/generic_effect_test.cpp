// Generic effect objects: the dispatcher that ops 124 and 127 call, its kind
// table, the four slot rules, the spawn dropped when no object is free, and
// the arguments that name a battler out of range.
#include <algorithm>
#include <vector>

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t kMsa = 80;

class GenericEffectTest : public BattleTest {
protected:
    static void Busy(std::initializer_list<int32_t> busy) { BusyEffects(busy); }
    static void BusyRange(int32_t first, int32_t last) {
        for (int32_t s = first; s <= last; ++s) Write(BtlEffectObject(s), {{2}});
    }
    static int32_t Taken() {
        int32_t n = 0;
        for (int32_t s = 0; s < kBtlEffectObjects; ++s) n += Free(BtlEffectObject(s)) ? 0 : 1;
        return n;
    }
};

// The table: every kind has a spawner; the selector kinds pick between two
// builders, the others have one.
TEST_F(GenericEffectTest, TheKindTable) {
    const std::vector<int> selectors = {17, 18, 22, 23, 25, 29, 30, 32, 34, 35, 36,
                                        37, 39, 40, 41, 42, 47, 48, 51, 52, 53};
    for (int k = 0; k < kBtlGenericKinds; ++k) {
        SCOPED_TRACE(k);
        const BtlGenericTriple& t = BtlGenericKindTable[k];
        EXPECT_NE(t.Full, nullptr);
        EXPECT_NE(t.Short, nullptr);
        const bool selector = std::find(selectors.begin(), selectors.end(), k) != selectors.end();
        EXPECT_EQ(t.Full != t.Short, selector);
    }
}

// A kind outside 0-65 spawns nothing, and the next command runs in the same
// frame.
TEST_F(GenericEffectTest, AKindOutsideTheTableSpawnsNothingAndTheListGoesOn) {
    for (int32_t kind : {66, -1, 1000}) {
        SCOPED_TRACE(kind);
        Busy({});
        const BtlObjectRef runner = BtlEffectObject(3);
        Write(runner, {{127, {0, 0, 0, kMsa, 0, 0, kind, 0}}, {60, {77}}, {2}, {15}});
        Rec(runner).ScriptPc = 0;
        BtlFaultsReset();
        BtlRunScript(runner.Object);
        EXPECT_EQ(Rec(runner).Brightness, 77);
        EXPECT_EQ(Rec(runner).ScriptPc, 3);
        EXPECT_EQ(Taken(), 1);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
}

// Op 124 is op 127: the same object, sprite and list for the same arguments.
TEST_F(GenericEffectTest, Op124IsOp127) {
    struct Spawned {
        std::vector<int> sprite;
        std::vector<BtlCommand> rows;
    };
    auto run = [&](int32_t op) {
        Busy({});
        const BtlObjectRef runner = BtlEffectObject(4);
        Rec(runner).PosX = 100 << 16;
        Rec(runner).PosY = 80 << 16;
        Rec(runner).PosZ = 8 << 16;
        Write(runner, {{op, {2, 3, 4, kMsa, 1, 0, 2, 0}}, {2}});
        Rec(runner).ScriptPc = 0;
        BtlRunScript(runner.Object);
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + 0);
        Spawned s{{a->used, a->x, a->y, a->z, a->msa, a->seq, a->flags & ANIME_END_MASK}, {}};
        for (int r = 0; r < 14; ++r) s.rows.push_back(Buffer(BtlEffectObject(0)).Row(r));
        return s;
    };
    const Spawned a = run(127), b = run(124);
    EXPECT_EQ(a.sprite, (std::vector<int>{1, 102, 83, 12, kMsa, 1, ANIME_END_FREE}));
    EXPECT_EQ(a.sprite, b.sprite);
    for (int r = 0; r < 14; ++r) {
        EXPECT_EQ(a.rows[r].Opcode, b.rows[r].Opcode) << r;
        for (int n = 0; n < kBtlCommandArgs; ++n) EXPECT_EQ(a.rows[r].Args[n], b.rows[r].Args[n]) << r;
    }
    EXPECT_EQ(a.rows[0].Opcode, 60);
}

// Effect object 3 spawns a kind that takes the next free object after it:
// with 0-10 taken that is 11, and its list runs in the same frame.
TEST_F(GenericEffectTest, TheNextFreeObjectAfterTheRunnerRunsInTheSameFrame) {
    Busy({});
    BusyRange(0, 10);
    const BtlObjectRef runner = BtlEffectObject(3);
    Write(runner, {{127, {0, 0, 0, kMsa, 2, ANIME_END_LOOP, 13, 0}}, {2}, {15}});
    Rec(runner).ScriptPc = 0;
    BtlRunScripts();
    const BtlObjectRef spawned = BtlEffectObject(11);
    ASSERT_FALSE(Free(spawned));
    // Its fade list has played up to its first yield.
    EXPECT_EQ(Rec(spawned).ScriptPc, 3);
    EXPECT_EQ(Rec(spawned).Brightness, 96);
}

// With AnmSkip 0 a selector kind builds its short list; a direct kind builds
// the same list whatever the setting.
TEST_F(GenericEffectTest, TheSettingPicksTheSelectorsForm) {
    const Rows full = {{171, {0}, "WAV\\507.wav"}, {3, {14}}, {171, {0}, "WAV\\518.wav"}, {156, {1, 5}}, {35}, {15}};
    const Rows brief = {{171, {0}, "WAV\\518.wav"}, {156, {1, 5}}, {15}};
    const Rows cure = {{35}, {153, {2}}, {15}};
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        AnmSkip = skip;
        Busy({});
        BtlGenericEffect(0, 10, 20, 30, kMsa, 1, 5, 34, 0);
        EXPECT_TRUE(RowsAre(BtlEffectObject(0), 0, skip ? full : brief));
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 0)->used, skip);
        AnimeStop(kBtlEffectInstanceBase + 0);
        SetPosition(2, 4);
        BtlGenericEffect(0, 0, 0, 0, kMsa, 1, 2, 28, 0);
        EXPECT_TRUE(RowsAre(BtlEffectObject(1), 0, cure));
    }
}

// The four slot rules, each with its range exhausted.
TEST_F(GenericEffectTest, TheFourSlotRules) {
    struct Case {
        BtlSlotRule rule;
        int32_t runner;
        int32_t slot;
    } cases[] = {
        {BtlSlotRule::Any, 600, 2},         // the lowest free one-shot object
        {BtlSlotRule::After, 2, 5},         // above the runner
        {BtlSlotRule::After, 0, 2},
        {BtlSlotRule::Aura, 0, 513},        // the lowest free aura object
        {BtlSlotRule::AuraAfter, 513, 515},
        {BtlSlotRule::AuraAfter, 300, 301},  // below 511 a one-shot object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Busy({0, 1, 3, 4, 512, 514});
        BtlGenericSpawn s(0);
        ASSERT_TRUE(s.Take(c.rule, c.runner));
        EXPECT_EQ(s.Slot(), c.slot);
    }
    // A rule finding nothing takes nothing and reports it.
    for (BtlSlotRule rule : {BtlSlotRule::Any, BtlSlotRule::After, BtlSlotRule::Aura, BtlSlotRule::AuraAfter}) {
        Busy({});
        BusyRange(0, kBtlEffectObjects - 1);
        BtlFaultsReset();
        BtlGenericSpawn s(0);
        EXPECT_FALSE(s.Take(rule, 0));
        EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
    }
    Busy({});
    BtlGenericSpawn s(0);
    EXPECT_FALSE(s.Take(BtlSlotRule::After, kBtlOneShotEffects - 1));
}

// No free object: nothing is written, no sprite is started and nothing is drawn.
TEST_F(GenericEffectTest, NoFreeObjectDropsTheSpawn) {
    SetMonster(0, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100));
    SetEnemies({0, 0, -1, -1, -1, -1});
    for (int32_t kind : {0, 5, 6, 14, 17, 23, 25, 29}) {
        SCOPED_TRACE(kind);
        Busy({});
        BusyRange(0, kBtlOneShotEffects - 1);
        GameSrand(5);
        const uint32_t before = GameRandState();
        BtlFaultsReset();
        BtlGenericEffect(0, 0, 0, 0, kMsa, 1, 1, kind, 0);
        EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
        EXPECT_EQ(GameRandState(), before);
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s)
            ASSERT_TRUE(RowsAre(BtlEffectObject(s), 0, {{2}, {0}})) << s;
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 1)->used, 0);
    }
}

// An argument that names a battler out of its range: nothing is spawned.
TEST_F(GenericEffectTest, ABattlerOutOfRangeSpawnsNothing) {
    struct Case {
        int32_t kind, runner, a3, a5, a6;
    } cases[] = {
        {3, 0, 0, 1, 4},  {3, 0, -1, 1, 2},  {26, 0, 4, 1, 1},  {28, 0, 0, 1, -1}, {28, 0, 4, 1, 1}, {50, 0, 6, 1, 0},
        {50, 0, 0, 1, 6}, {12, 0, 0, 1, 6},  {17, 4, 0, 0, 1},  {18, 0, 0, 0, 6},  {19, 0, 0, 0, -1},
        {20, 7, 0, 0, 0}, {23, 0, 0, 4, 0},  {29, 0, 0, 0, 6},  {30, 0, 0, 0, -1}, {32, 0, 0, 0, 9},
        {33, 0, 0, 0, 6}, {34, 0, 0, -1, 2}, {0, 1024, 0, 0, 0}, {13, -1, 0, 0, 0}, {22, 1024, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " runner " << c.runner);
        Busy({});
        BtlFaultsReset();
        BtlGenericEffect(c.runner, 0, 0, c.a3, kMsa, c.a5, c.a6, c.kind, 0);
        EXPECT_EQ(Taken(), 0);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
}

}  // namespace
