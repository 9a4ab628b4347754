// The items used on all enemies (52, 53, 55, 58): their impact lists in
// both forms row by row, the strike schedule of item 58 with chosen draws,
// and each played by the interpreter: the damage, the paralysis and the
// defeats land, an immune monster is left be, the tints and the shadow end
// where they began.
#include <algorithm>
#include <array>
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_fixture.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using itemfix::kFx;
using itemfix::kUnlink;
using itemfix::kUser;
using itemfix::kUserSprite;

constexpr int32_t kPlain = 0, kImmune = 1;  // monsters

BtlBuilders g_real;
std::vector<int32_t> g_numbers, g_markers;
struct Spark {
    int32_t x, y, kind;
    bool operator==(const Spark&) const = default;
};
std::vector<Spark> g_sparks;

class AttackItemTest : public itemfix::ItemImpactTest {
protected:
    void SetUp() override {
        itemfix::ItemImpactTest::SetUp();
        SetMonster(kImmune, battlefix::MonsterRow()
                                .Col(BtlMon::MaxHp, 500)
                                .Col(BtlMon::EffectImmunity, 1)
                                .Col(BtlMon::StandSeq, 0)
                                .Col(BtlMon::HurtSeq, 1)
                                .Col(BtlMon::DefeatSeq, 1));
        g_real = BtlBuilderTable();
        g_numbers.clear();
        g_markers.clear();
        g_sparks.clear();
        BtlBuilderTable().DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.DamageNumber4(x, y, v, c);
        };
        BtlBuilderTable().Marker = [](int32_t x, int32_t y, int32_t kind) {
            g_markers.push_back(kind);
            g_real.Marker(x, y, kind);
        };
        BtlBuilderTable().HitSpark = [](int32_t x, int32_t y, int32_t kind) {
            g_sparks.push_back({x, y, kind});
            g_real.HitSpark(x, y, kind);
        };
    }
    // The impact of `item` with the user's list `listed`: its list (effect
    // object 0) against `rows`, linked both ways.
    static testing::AssertionResult Impact(int32_t item, std::initializer_list<int32_t> listed, const Rows& rows) {
        List(kUser, listed);
        return itemfix::ItemImpactTest::Impact(item, 6, rows);
    }
    static int32_t Msa() { return BtlPartyEffectMsa(kUser, 0); }
    // Enemy slots 0-5 hold `monsters` (-1 empty), their sprites on their
    // standing points.
    static void Stage(std::initializer_list<int32_t> monsters) {
        SetEnemies(monsters);
        PlaceBattlersAtStands();
    }
    static std::vector<int32_t> Hps() {
        std::vector<int32_t> hp;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) hp.push_back(Enemy(e).Hp);
        return hp;
    }
};

TEST_F(AttackItemTest, ParalysisIsOneKind48PerListedEnemy) {
    Rows kinds;
    for (int32_t t : {0, 1, 3}) kinds.push_back({127, {0, 0, kUser, Msa(), 0, t, 48, 0}});
    const Row sound = {171, {0}, "WAV\\507.wav"};
    SetAnmSkip(1);
    EXPECT_TRUE(Impact(52, {0, 1, 3}, kinds + Rows{sound, {3, {36}}} + kUnlink));
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(52, {0, 1, 3}, kinds + Rows{sound} + kUnlink));
}

// The listed enemies 0, 2, 3, 5 are hit at their own positions; a spark at
// each of the six positions of the formation in force.
TEST_F(AttackItemTest, TheFixedBlowHitsListedEnemiesAndSparksAtAllSixPositions) {
    for (int32_t layout : {0, 1}) {
        SetFormationIndex(layout);
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            Rows rows;
            for (int32_t i = 0; i < kBtlEnemySlots; ++i) {
                if (i == 0 || i == 2 || i == 3 || i == 5) rows = rows + Rows{{141, {150, 7, 0, i}}, {99, {i}}};
                const BtlPoint at = BtlPositionTable.Enemy[layout][i];
                rows = rows + Rows{{121, {at.X, at.Y, 11}}, {3, {skip ? 4 : 1}}};
            }
            rows = rows + kUnlink;
            EXPECT_EQ(rows.size(), 22u);
            EXPECT_TRUE(Impact(53, {0, 2, 3, 5}, rows));
        }
    }
}

TEST_F(AttackItemTest, TheFlyingStrikeDrawsOneAmountPerTargetInListOrder) {
    Stage({kPlain, kPlain, -1, kPlain});
    constexpr BtlPoint r{416, 304};
    const int32_t m = Msa();
    const int32_t s2 = 1;
    const int32_t draws[] = {0, 39, 45};  // 350, 389, 355
    const int32_t amounts[] = {350, 389, 355};
    const int32_t targets[] = {0, 1, 3};
    auto offset = [&](int32_t t) {
        const BtlPoint e = BtlEnemyStand(t);
        return BtlPoint{e.X - r.X, e.Y - r.Y};
    };
    Rows held, hits;
    for (int32_t t : targets) {
        const BtlPoint d = offset(t);
        held = held + Rows{{100, {t, 50}}, {125, {d.X, d.Y, 32, m, 3, 3, 52}}};
    }
    for (int i = 0; i < 3; ++i) {
        const int32_t t = targets[i];
        const BtlPoint d = offset(t);
        hits = hits + Rows{{141, {amounts[i], 6, 0, t}},
                           {99, {t}},
                           {125, {d.X, d.Y, 32, m, 3, 1, 0}, "WAV\\120.wav"}};
    }
    const Rows flight = {{4, {32}}, {41, {-1048576, 524288}}, {46, {-524288}}, {2}, {5}};
    const Rows away = {{4, {32}}, {41, {-1048576, 524288}}, {46, {0x80000}}, {2}, {5}};
    const Rows beats = {{32, {m, 0}},
                        {3, {10}},
                        {171, {0}, "WAV\\071.wav"},
                        {3, {17}},
                        {171, {0}, "WAV\\017.wav"},
                        {3, {20}},
                        {171, {0}, "WAV\\018.wav"},
                        {3, {15}},
                        {172, {kUser + 3, 0}, "WAV\\waza_61.wav"},
                        {32, {m, 1}},
                        {223, {6, -1}},
                        {223, {9, 1}},
                        {171, {0}, "WAV\\504.wav"},
                        {3, {6}},
                        {126, {0, 0, 0, m, 2, 3, 52}},
                        {173, {}, "WAV\\120.wav"},
                        {175, {1}}};
    auto full = [&](bool shadow) {
        Rows rows = {{171, {0}, "WAV\\080.wav"}, {223, {6, 1}}};
        if (shadow) rows.push_back({252, {0, s2, kUser}});
        rows = rows + flight + beats + held + Rows{{3, {52}}, {177}, {181}, {223, {9, -1}}} + hits +
               Rows{{17}, {3, {8}}, {171, {0}, "WAV\\106.wav"}, {28, {m, 4}}} + away;
        if (shadow) rows = rows + Rows{{253, {kUser}}, {16, {s2}}};
        return rows + Rows{{64}, {15}};
    };
    SetAnmSkip(1);
    // The shadow's holder starts at row 0 with no wait left from a last list.
    Rec(BtlEffectObject(s2)).ScriptPc = 9;
    Rec(BtlEffectObject(s2)).ScriptVars[BtlVar::WaitCount] = 5;
    QueueDraws(draws);
    EXPECT_TRUE(Impact(55, {0, 1, 3}, full(true)));
    ExpectQueueUsed();
    EXPECT_EQ(Rec(BtlEffectObject(s2)).ScriptPc, 0);
    EXPECT_EQ(Rec(BtlEffectObject(s2)).ScriptVars[BtlVar::WaitCount], 0);
    // The figure starts at R + (512, -256), height 256, flying (sequence 4, looping).
    int32_t x = 0, y = 0, z = 0, seq = -1, flags = 0;
    AnimeGetPosZSeq(kBtlEffectInstanceBase + 0, &x, &y, &z, &seq);
    AnimeGetFlags(kBtlEffectInstanceBase + 0, &flags);
    EXPECT_EQ((std::array<int32_t, 5>{x, y, z, seq, flags & 3}), (std::array<int32_t, 5>{928, 48, 256, 4, 3}));
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, 928 * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, 256 * kFx);
    // The shadow's holder idles on its yield.
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s2), 0, {{2}, {244, {-1}}}));
    // The voice row names the user character's voice buffer.
    EXPECT_STREQ(BtlVoiceName(GetPartyMember(kUser)), "WAV\\waza_61.wav");

    // No object for the shadow: the list without its rows.
    BusyEffects({});
    for (int32_t s = 1; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
    BtlClearBuffer(BtlEffectObject(0));
    List(kUser, {0, 1, 3});
    QueueDraws(draws);
    BtlItemImpact(kUser, 55, 6);
    ExpectQueueUsed();
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(full(false))));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(1), 0, {{2}})) << "object 1 is left as it was";

    SetAnmSkip(0);
    QueueDraws(draws);
    Rows shortRows = {{171, {0}, "WAV\\504.wav"}};
    for (int i = 0; i < 3; ++i) shortRows = shortRows + Rows{{141, {amounts[i], 6, 0, targets[i]}}, {99, {targets[i]}}};
    EXPECT_TRUE(Impact(55, {0, 1, 3}, shortRows + kUnlink));
    ExpectQueueUsed();
}

// Each enemy slot takes one entry: the first free of up to six draws, else
// the first free entry from a seventh draw on, past 63 to 0.
TEST_F(AttackItemTest, TheStrikeScheduleHoldsEachSlotOnce) {
    // The schedule after the draws: the entry of each enemy slot 0-5.
    auto filled = [](const std::vector<int>& draws, const std::array<int32_t, 6>& entries) {
        QueueDraws(draws);
        BtlFillStrikeSchedule();
        ExpectQueueUsed();
        std::vector<int32_t> want(kBtlScatterFrames, -1);
        for (int32_t slot = 0; slot < 6; ++slot) want[static_cast<size_t>(entries[static_cast<size_t>(slot)])] = slot;
        EXPECT_EQ(std::vector<int32_t>(std::begin(BtlScatterTargets), std::end(BtlScatterTargets)), want);
    };
    filled({63, 63, 63, 63, 63, 63, 63, 63, 0, 0, 0, 0, 0, 0, 63, 10, 11, 12}, {63, 0, 1, 10, 11, 12});
    // Exactly six tries: slot 1 misses six times and its seventh draw (20)
    // is the walk's start, a free entry; slot 2 misses six times and walks on
    // from its seventh (20, taken now) to 21.
    std::vector<int> draws = {10};
    for (int slot = 1; slot <= 2; ++slot) {
        draws.insert(draws.end(), 6, 10);
        draws.push_back(20);
    }
    draws.insert(draws.end(), {30, 31, 32});
    filled(draws, {10, 20, 21, 30, 31, 32});
    // Any seed: six entries, 0-5 once each.
    for (uint32_t seed : {1u, 77u, 4242u}) {
        GameSrand(seed);
        BtlFillStrikeSchedule();
        std::vector<int32_t> taken;
        for (int32_t v : BtlScatterTargets)
            if (v != -1) taken.push_back(v);
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << "seed " << seed;
    }
}

TEST_F(AttackItemTest, TheInstantDefeatListsInBothForms) {
    Stage({kPlain, kImmune, -1, kPlain});
    PlaceSprite(kBtlPartyInstanceBase + kUser, kUserSprite.X, kUserSprite.Y);
    SetAnmSkip(1);
    const Rows full = {{3, {16}},  {171, {0}, "WAV\\079.wav"},
                       {23, {0}},  {35},
                       {173, {}, "WAV\\102.wav"},
                       {175, {1}}, {4, {64}},
                       {127, {0, 0, 0, Msa(), 0, kUser, 49, 0}},
                       {2},        {5},
                       {3, {13}},  {177},
                       {181},      {64},
                       {17},       {15}};
    EXPECT_TRUE(Impact(58, {0, 1, 3}, full));
    int32_t x = 0, y = 0, z = 0, seq = -1, flags = 0;
    AnimeGetPosZSeq(kBtlEffectInstanceBase + 0, &x, &y, &z, &seq);
    AnimeGetFlags(kBtlEffectInstanceBase + 0, &flags);
    EXPECT_EQ((std::array<int32_t, 5>{x, y, z, seq, flags & 3}),
              (std::array<int32_t, 5>{kUserSprite.X, kUserSprite.Y, 64, 2, 3}));
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(58, {0, 1, 3},
                       Rows{{135, {0}}, {98, {0}}, {119, {0, 3}}, {167, {1, 5}}, {135, {3}}, {98, {3}}, {119, {3, 3}}} +
                           kUnlink));
}

// The strike of pass n aims at entry n: with slot 0 in entry 0 and slot 1 in
// entry 63, the two fall 63 frames apart.
TEST_F(AttackItemTest, EachStrikeReadsTheEntryOfItsPass) {
    SetAnmSkip(1);
    Stage({kPlain, kPlain});
    List(kUser, {0, 1});
    BtlItemImpact(kUser, 58, 6);
    std::fill(std::begin(BtlScatterTargets), std::end(BtlScatterTargets), -1);
    BtlScatterTargets[0] = 0;
    BtlScatterTargets[63] = 1;
    int fell[2] = {-1, -1};
    for (int f = 0; f < 600 && !BtlEffectsIdle(); ++f) {
        BtlRunScripts();
        AnimeUpdate();
        for (int32_t e : {0, 1})
            if (fell[e] < 0 && Enemy(e).Hp == 0) fell[e] = f;
    }
    ASSERT_GE(fell[0], 0);
    EXPECT_EQ(fell[1] - fell[0], 63);
}

// Played: every listed enemy loses 150; six sparks of kind 11, one per
// position in slot order.
TEST_F(AttackItemTest, PlayedTheFixedBlowStrikesEveryEnemy) {
    WriteWave("083");
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        Stage({kPlain, kPlain, -1, kPlain});
        Enemy(3).Hp = 100;
        g_sparks.clear();
        ExpectItemEnded(kUser, Play(kUser, 53, 6, {0, 1, 3}, true));
        EXPECT_EQ(Hps(), (std::vector<int32_t>{350, 350, 0, 0, 0, 0}));
        std::vector<Spark> want;
        for (int32_t i = 0; i < kBtlEnemySlots; ++i) want.push_back({BtlEnemyStand(i).X, BtlEnemyStand(i).Y, 11});
        EXPECT_EQ(g_sparks, want);
    }
}

TEST_F(AttackItemTest, PlayedTheFlyingStrikeLandsEndsItsTintsAndFreesItsShadow) {
    WriteItemAnimes({"c_t09030.msa"});
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        Stage({kPlain, kPlain, -1, kPlain});
        BtlGlobals().TintRequests[6] = 2;
        BtlGlobals().TintRequests[9] = 0;
        g_numbers.clear();
        QueueDraws({1, 2, 3});
        ExpectItemEnded(kUser, Play(kUser, 55, 6, {0, 1, 3}, true, nullptr, 1200), 1200);
        ExpectQueueUsed();
        EXPECT_EQ(Hps(), (std::vector<int32_t>{149, 148, 0, 147, 0, 0}));
        EXPECT_EQ(g_numbers, (std::vector<int32_t>{351, 352, 353}));
        EXPECT_EQ(BtlGlobals().TintRequests[6], 2);
        EXPECT_EQ(BtlGlobals().TintRequests[9], 0);
        for (int32_t i = 0; i < kBtlAfterImages; ++i) EXPECT_EQ(BtlGlobals().AfterImageOn[i], 0);
        EXPECT_TRUE(BtlEffectsIdle()) << "the shadow's holder is freed";
    }
}

// The figure lands at R = (416, 304), height 0, after its 32 frames.
TEST_F(AttackItemTest, TheFigureLandsAtTheReferencePoint) {
    SetAnmSkip(1);
    Stage({kPlain});
    List(kUser, {0});
    BtlItemImpact(kUser, 55, 6);
    const BtlBattlerRecord& r = Rec(BtlEffectObject(0));
    for (int f = 0; f < 32; ++f) BtlRunScripts();
    EXPECT_EQ((std::array<int32_t, 3>{r.PosX, r.PosY, r.PosZ}), (std::array<int32_t, 3>{416 * kFx, 304 * kFx, 0}));
    EXPECT_LT(r.ScriptPc, 8) << "still in the flight's loop";
    BtlRunScripts();
    EXPECT_GT(r.ScriptPc, 8) << "landed";
    EXPECT_EQ((std::array<int32_t, 3>{r.PosX, r.PosY, r.PosZ}), (std::array<int32_t, 3>{416 * kFx, 304 * kFx, 0}));
    EXPECT_EQ(BtlGlobals().AfterImageOn[kUser], 1);
    EXPECT_EQ(BtlGlobals().AfterImageCopy[kUser], kBtlEffectInstanceBase + 1);
}

// An immune monster gets marker 5 and keeps its HP and conditions; the
// others are paralysed (52) or defeated (58).
TEST_F(AttackItemTest, PlayedParalysisAndDefeatLeaveAnImmuneMonsterBe) {
    WriteItemAnimes({"itm090.msa", "c_t09040.msa"});
    for (int32_t item : {52, 58}) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            Stage({kPlain, kImmune, -1, kPlain});
            g_markers.clear();
            ExpectItemEnded(kUser, Play(kUser, item, 6, {0, 1, 3}, true, nullptr, 1200), 1200);
            EXPECT_EQ(Enemy(1).Hp, 500);
            for (int32_t k = 0; k < kBtlConditionCount; ++k) EXPECT_EQ(Enemy(1).Conditions[k], 0) << k;
            EXPECT_EQ(std::count(g_markers.begin(), g_markers.end(), 5), 1);
            if (item == 52) {
                EXPECT_EQ(Hps(), (std::vector<int32_t>{500, 500, 0, 500, 0, 0}));
                EXPECT_NE(Enemy(0).Conditions[COND_PARALYSIS], 0);
                EXPECT_NE(Enemy(3).Conditions[COND_PARALYSIS], 0);
            } else {
                EXPECT_EQ(Hps(), (std::vector<int32_t>{0, 500, 0, 0, 0, 0}));
            }
        }
    }
}

}  // namespace
