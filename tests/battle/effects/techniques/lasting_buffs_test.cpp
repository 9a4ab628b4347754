// Lasting buffs on a status fixture: start, renewal, the round-end tick, the
// knock-out clear and the battle's end, with the stops called as the battle
// flow calls them; the shared afterimage streams, the magic-focus charges,
// the enemies' buffs, the ice barrier, and a full aura range.
#include "battle/battle_flow.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/lasting_buffs.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using battlefix::RowsAre;
using techfix::TechniqueTest;

constexpr int32_t kFirstAura = 512;
constexpr int32_t kAuraMsa = 2;  // party slot 0's aura file
constexpr int32_t kX = 376, kY = 364, kZ = 10;

class LastingBuffTest : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        LoadAnim();
        PlaceSprite(0, kX, kY, kZ);
    }
    static BtlStatusEntry& Party(int32_t entry) { return *BtlPartyStatus(0, entry); }
    static BtlStatusEntry& Foe(int32_t e, int32_t entry) { return *BtlEnemyStatus(e, entry); }
    static const AnimeInstance* Sprite(int32_t o) { return AnimeGetInstance(kBtlEffectInstanceBase + o); }
    static Rows Follow(int32_t dy, int32_t dz) { return {{247, {0, 0, dy, dz}}, {2}, {244, {-2}}}; }
    static Rows Stream(int32_t row, int32_t battler, int32_t kind) {
        return {{127, {0, 0, 0, 0, row, battler, kind, 0}}, {3, {1}}, {244, {-2}}};
    }
    // Released as the battle flow releases an aura object.
    static testing::AssertionResult Released(int32_t o) {
        if (!Buffer(BtlEffectObject(o)).Free()) return testing::AssertionFailure() << o << " still holds a list";
        if (Rec(BtlEffectObject(o)).ScriptPc != 0) return testing::AssertionFailure() << o << ": ScriptPc not 0";
        const AnimeInstance* a = Sprite(o);
        if (a && a->used) return testing::AssertionFailure() << o << ": sprite still shown";
        return testing::AssertionSuccess();
    }
    // Every aura object busy but `free` (-1 none free).
    static void FillAuras(int32_t free = -1) {
        for (int32_t o = kFirstAura; o < kBtlEffectObjects; ++o)
            if (o != free) Write(BtlEffectObject(o), {{2}});
    }
};

// Wind guard from start to each of its three ends.
TEST_F(LastingBuffTest, APairStartsRenewsAndEndsAtTheTickTheKnockOutAndTheBattleEnd) {
    Level(0, 7, 1);
    BtlStartWindGuard(0, 7, 0);
    BtlStatusEntry s = Party(9);
    EXPECT_EQ(s.StatusLevel, 1);
    EXPECT_EQ(s.RoundsLeft, 6);
    ASSERT_EQ(s.AuraObject1, kFirstAura);
    ASSERT_EQ(s.AuraObject2, kFirstAura + 1);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Follow(-1, -2)));
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura + 1), 0, Follow(1, 2)));
    const AnimeInstance* a = Sprite(kFirstAura);
    const AnimeInstance* b = Sprite(kFirstAura + 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->msa, kAuraMsa);
    EXPECT_EQ(a->seq, 0);
    EXPECT_EQ(b->seq, 1);
    int32_t x = 0, y = 0, z = 0;
    AnimeGetPosZ(kBtlEffectInstanceBase + kFirstAura, &x, &y, &z);
    EXPECT_EQ((std::vector<int32_t>{x, y, z}), (std::vector<int32_t>{kX, kY - 1, kZ - 2}));
    AnimeGetPosZ(kBtlEffectInstanceBase + kFirstAura + 1, &x, &y, &z);
    EXPECT_EQ((std::vector<int32_t>{x, y, z}), (std::vector<int32_t>{kX, kY + 1, kZ + 2}));

    // Renewed at level 2: the rounds of level 2, nothing else.
    Level(0, 7, 2);
    Party(9).RoundsLeft = 1;
    BtlStartWindGuard(0, 7, 0);
    EXPECT_EQ(Party(9).RoundsLeft, 8);
    EXPECT_EQ(Party(9).StatusLevel, 1);
    EXPECT_EQ(Party(9).AuraObject1, kFirstAura);
    EXPECT_EQ(BtlEffectSlotFree2(), kFirstAura + 2) << "no new object";

    struct End {
        const char* what;
        void (*end)();
        int32_t roundsAfter;
    } ends[] = {
        {"the round-end tick takes it to 0", [] { BtlTickStatuses(); }, 0},
        {"a knock-out", [] { BtlClearStatuses(0); }, 0},
        {"the battle's end", [] { BtlReleaseAuras(); }, 1},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        if (Party(9).AuraObject1 == -1) BtlStartWindGuard(0, 7, 0);  // after the previous end
        ASSERT_EQ(Party(9).AuraObject1, kFirstAura);
        Party(9).RoundsLeft = 1;
        e.end();
        EXPECT_TRUE(Released(kFirstAura));
        EXPECT_TRUE(Released(kFirstAura + 1));
        EXPECT_EQ(Party(9).AuraObject1, -1);
        EXPECT_EQ(Party(9).AuraObject2, -1);
        EXPECT_EQ(Party(9).RoundsLeft, e.roundsAfter);
    }
}

TEST_F(LastingBuffTest, TheBuffsOfTheTableStartTheirOwnAuras) {
    struct Case {
        const char* what;
        void (*start)(int32_t, int32_t, int32_t);
        int32_t entry;
        Rows a, b;  // the objects' rows; b empty: field B untouched
        int32_t level, rounds;  // rounds 4, 6, 8, 10 by level
    } cases[] = {
        {"light step: a green stream", BtlStartLightStep, 10, Stream(0, 0, 38), {}, 0, 4},
        {"iron body: its stream in row 4", BtlStartIronBody, 7, Stream(4, 0, 38), {}, 1, 6},
        {"dark charge: a pair", BtlStartDarkCharge, 25, Follow(-1, -2), Follow(1, 2), 2, 8},
        {"dark ward: a pair", BtlStartDarkWard, 12, Follow(-1, -2), Follow(1, 2), 3, 10},
        {"fire absorb: a pair", BtlStartFireAbsorb, 23, Follow(-1, -2), Follow(1, 2), 0, 4},
        {"gather: a red stream", BtlStartGatherAura, 14, Stream(1, 0, 38), {}, 1, 6},
        {"divine eye: a yellow stream", BtlStartDivineEyeAura, 15, Stream(2, 0, 38), {}, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        LoadAnim();
        PlaceSprite(0, kX, kY, kZ);
        Level(0, 8, c.level);
        Party(c.entry).AuraObject2 = 77;  // untouched by a one-object buff
        // Objects left by an earlier list: a new one starts at row 0 with no wait.
        for (int32_t o : {kFirstAura, kFirstAura + 1}) {
            Rec(BtlEffectObject(o)).ScriptPc = 3;
            Rec(BtlEffectObject(o)).ScriptVars[BtlVar::WaitCount] = 5;
        }
        c.start(0, 8, 0);
        EXPECT_EQ(Party(c.entry).RoundsLeft, c.rounds);
        EXPECT_EQ(Party(c.entry).StatusLevel, c.level);
        for (int32_t o : {kFirstAura, kFirstAura + (c.b.empty() ? 0 : 1)}) {
            EXPECT_EQ(Rec(BtlEffectObject(o)).ScriptPc, 0) << o;
            EXPECT_EQ(Rec(BtlEffectObject(o)).ScriptVars[BtlVar::WaitCount], 0) << o;
        }
        EXPECT_EQ(Party(c.entry).AuraObject1, kFirstAura);
        EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, c.a));
        if (c.b.empty()) {
            EXPECT_EQ(Party(c.entry).AuraObject2, 77);
        } else {
            EXPECT_EQ(Party(c.entry).AuraObject2, kFirstAura + 1);
            EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura + 1), 0, c.b));
        }
    }
}

// Gather and divine eye share one stream; the first to run out hands it
// over without touching its ScriptPc, the second frees it.
TEST_F(LastingBuffTest, TwoBuffsShareOneStreamAndHandItOver) {
    struct Case {
        const char* what;
        int32_t first;      // entry that runs out first
        int32_t keptRow;    // the stream's row afterwards
    } cases[] = {{"gather runs out first", 14, 2}, {"divine eye runs out first", 15, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stage();
        LoadAnim();
        BtlStartGatherAura(0, 7, 0);
        BtlStartDivineEyeAura(0, 7, 0);
        ASSERT_EQ(Party(14).AuraObject1, kFirstAura);
        EXPECT_EQ(Party(15).AuraObject1, kFirstAura) << "one object for both";
        EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(3, 0, 38)));
        Rec(BtlEffectObject(kFirstAura)).ScriptPc = 1;
        const int32_t second = c.first == 14 ? 15 : 14;
        Party(c.first).RoundsLeft = 1;
        Party(second).RoundsLeft = 2;
        BtlTickStatuses();
        EXPECT_EQ(Party(c.first).AuraObject1, -1);
        EXPECT_EQ(Party(second).AuraObject1, kFirstAura);
        EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(c.keptRow, 0, 38)));
        EXPECT_EQ(Rec(BtlEffectObject(kFirstAura)).ScriptPc, 1);
        BtlTickStatuses();
        EXPECT_EQ(Party(second).AuraObject1, -1);
        EXPECT_TRUE(Released(kFirstAura));
    }
    // The partner had no object (the range was full when it started): the
    // second buff's new object is the stream of both, and stays the
    // partner's when the second runs out.
    Restart();
    Stage();
    Party(15) = {0, 5, -1, -1};
    BtlStartGatherAura(0, 7, 0);
    EXPECT_EQ(Party(14).AuraObject1, kFirstAura);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(3, 0, 38)));
    BtlStopGatherAura(0);
    EXPECT_EQ(Party(15).AuraObject1, kFirstAura);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(2, 0, 38)));
}

TEST_F(LastingBuffTest, MagicFocusChargesOneObjectThreeTimes) {
    for (int32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        BtlStartMagicFocus(0, 7, 0);
        EXPECT_EQ(Party(BtlStatus::Charge).StatusLevel, k);
        EXPECT_EQ(Party(BtlStatus::Charge).RoundsLeft, 999);
        ASSERT_EQ(Party(BtlStatus::Charge).AuraObject1, kFirstAura);
        EXPECT_EQ(Sprite(kFirstAura)->seq, 6 + k);
        EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Follow(1, 2)));
        Rec(BtlEffectObject(kFirstAura)).ScriptPc = 2;
    }
    EXPECT_EQ(Rec(BtlEffectObject(kFirstAura)).ScriptPc, 2) << "a later charge leaves the program counter";
    EXPECT_EQ(BtlEffectSlotFree2(), kFirstAura + 1);
    BtlTickStatuses();
    EXPECT_EQ(Party(BtlStatus::Charge).RoundsLeft, 999) << "never counted down";
    // A charge whose entry has no object restarts no sprite.
    BtlReleaseAura(&Party(BtlStatus::Charge).AuraObject1);
    BtlStartMagicFocus(0, 7, 0);
    EXPECT_EQ(Party(BtlStatus::Charge).AuraObject1, -1);
    EXPECT_TRUE(Released(kFirstAura));
}

TEST_F(LastingBuffTest, EnemyBuffsShareOneStreamAndRenewOnlyTheirRounds) {
    BtlStartEnemyAuraA(2, 28, 0);
    EXPECT_EQ(Foe(2, 14).RoundsLeft, 4);
    EXPECT_EQ(Foe(2, 14).AuraObject1, kFirstAura);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(0, 2, 65)));
    Foe(2, 14).StatusLevel = 9;
    Foe(2, 14).RoundsLeft = 1;
    BtlStartEnemyAuraA(2, 28, 0);
    EXPECT_EQ(Foe(2, 14).RoundsLeft, 4);
    EXPECT_EQ(Foe(2, 14).StatusLevel, 9) << "the level is never written";
    EXPECT_EQ(BtlEffectSlotFree2(), kFirstAura + 1);

    BtlStartEnemyAuraB(2, 29, 0);
    EXPECT_EQ(Foe(2, 28).RoundsLeft, 4);
    EXPECT_EQ(Foe(2, 28).AuraObject1, kFirstAura);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(2, 2, 65)));
    // The attack buff runs out first: the stream is the defence buff's.
    Foe(2, 14).RoundsLeft = 1;
    BtlTickStatuses();
    EXPECT_EQ(Foe(2, 14).AuraObject1, -1);
    EXPECT_TRUE(RowsAre(BtlEffectObject(kFirstAura), 0, Stream(1, 2, 65)));
    Foe(2, 28).RoundsLeft = 1;
    BtlTickStatuses();
    EXPECT_TRUE(Released(kFirstAura));
    EXPECT_EQ(Foe(2, 28).AuraObject1, -1);
}

// The star of status 13 closes with its two scripts from their first row.
TEST_F(LastingBuffTest, AKnockOutClosesTheStarAndReleasesEveryOtherAura) {
    Write(BtlEffectObject(600), {{2}, {2}, {2}, {2}});
    Write(BtlEffectObject(601), {{2}, {2}, {2}, {2}});
    Rec(BtlEffectObject(600)).ScriptPc = 3;
    Rec(BtlEffectObject(601)).ScriptPc = 3;
    Party(13) = {1, 5, 600, 601};
    BtlStartLightStep(0, 8, 0);
    BtlClearStatuses(0);
    EXPECT_TRUE(RowsAre(BtlEffectObject(600), 0,
                        {{232, {0, 0, 0}}, {4, {7}}, {233, {0, 0, 0x100000}}, {235}, {2}, {5}, {64}, {15}}));
    EXPECT_TRUE(RowsAre(BtlEffectObject(601), 0, {{24, {3}}, {35}, {15}}));
    EXPECT_EQ(Rec(BtlEffectObject(600)).ScriptPc, 0);
    EXPECT_EQ(Rec(BtlEffectObject(601)).ScriptPc, 0);
    EXPECT_EQ(Party(13).RoundsLeft, 0);
    EXPECT_EQ(Party(13).AuraObject1, 600) << "the fields keep their values";
    EXPECT_TRUE(Released(kFirstAura));
    EXPECT_EQ(Party(10).AuraObject1, -1);
    // An entry 13 with no objects: nothing to close.
    Party(13) = {1, 5, -1, -1};
    BtlStopAura(0);
    EXPECT_EQ(BtlEffectSlotFree2(), kFirstAura);
}

TEST_F(LastingBuffTest, TheIceBarrierGivesEachListedMemberAGenericBarrier) {
    Level(0, 5, 2);
    List(0, {0, 2});
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        SetAnmSkip(skip);
        const int32_t s = BtlEffectSlotFree();
        BtlStartIceBarrier(0, 5, 9);
        EXPECT_EQ(Rec(BtlPartyObject(0)).LinkObj, s);
        EXPECT_TRUE(RowsAre(BtlEffectObject(s), 0,
                            {{171, {0}, "WAV\\112.wav"},
                             {127, {kX, kY, 0, 0, 2, 0, 42, 0}},
                             {127, {kX, kY, 0, 0, 2, 2, 42, 0}},
                             {3, {16}},
                             {17},
                             {15}}));
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosX, kX * 65536);
        EXPECT_EQ(Rec(BtlEffectObject(s)).PosZ, 0);
        BtlClearBuffer(BtlEffectObject(s));
    }
}

// No free aura object: the status is set, its fields stay -1 and nothing is
// written over effect object 0.
TEST_F(LastingBuffTest, AFullAuraRangeStillSetsTheStatus) {
    FillAuras();
    struct Case {
        const char* what;
        void (*start)(int32_t, int32_t, int32_t);
        int32_t entry;
    } cases[] = {
        {"a pair", BtlStartWindGuard, 9},
        {"a stream", BtlStartLightStep, 10},
        {"a shared stream", BtlStartGatherAura, 14},
        {"magic focus", BtlStartMagicFocus, BtlStatus::Charge},
        {"the quick star", [](int32_t r, int32_t t, int32_t) { BtlStartQuickStar(r, t, true); }, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start(0, 7, 0);
        EXPECT_NE(Party(c.entry).RoundsLeft, 0);
        EXPECT_EQ(Party(c.entry).AuraObject1, -1);
        EXPECT_TRUE(Buffer(BtlEffectObject(0)).Free()) << "effect object 0 untouched";
    }
    EXPECT_EQ(Party(9).AuraObject2, -1);
    EXPECT_EQ(Party(13).AuraObject2, -1);
    BtlStartEnemyAuraB(1, 29, 0);
    EXPECT_EQ(Foe(1, 28).RoundsLeft, 4);
    EXPECT_EQ(Foe(1, 28).AuraObject1, -1);
    // Their ends skip the -1 fields.
    BtlClearStatuses(0);
    Foe(1, 28).RoundsLeft = 1;
    BtlTickStatuses();
    EXPECT_TRUE(Buffer(BtlEffectObject(0)).Free());
}

}  // namespace
