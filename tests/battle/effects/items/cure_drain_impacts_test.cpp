// The cure items 8-16 and the drains 45-47: their impact lists in both forms
// row by row against the impact tables, the sprites of the full forms, the
// short cures the spells share, and both played by the interpreter.
#include <vector>

#include "battle/battle_builders.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_fixture.h"
#include "battle/effects/shared_shorts.h"
#include "battle/effects/techniques/impact_rows.h"

namespace {

// Row, Rows, the user, its target and the impact fixture.
using namespace itemfix;
constexpr BtlPoint kUserStand{376, 364};  // slot 0 on formation position 0
const Row kDrain = {171, {0}, "WAV\\065b.wav"};

BtlBuilders g_real;
std::vector<int32_t> g_numbers;

class CureDrainTest : public itemfix::ItemImpactTest {
protected:
    void SetUp() override {
        itemfix::ItemImpactTest::SetUp();
        // Amounts a result row might have left: the builders read none.
        for (int32_t k = 0; k < 6; ++k) Rec(BtlPartyObject(kUser)).ScriptVars[BtlVar::Amounts + k] = 999;
        g_real = BtlBuilderTable();
        g_numbers.clear();
        BtlBuilderTable().DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.DamageNumber4(x, y, v, c);
        };
    }
    // Effect sprite 0 at (x, y, z), playing `seq` with end mode `mode`.
    static void ExpectSprite(BtlImpactPoint at, int32_t seq, int32_t mode) {
        int32_t x = 0, y = 0, z = 0, s = -1, flags = 0;
        AnimeGetPosZSeq(kBtlEffectInstanceBase + 0, &x, &y, &z, &s);
        AnimeGetFlags(kBtlEffectInstanceBase + 0, &flags);
        EXPECT_EQ(x, at.X);
        EXPECT_EQ(y, at.Y);
        EXPECT_EQ(z, at.Z);
        EXPECT_EQ(s, seq);
        EXPECT_EQ(flags & 3, mode);
        const BtlBattlerRecord& r = Rec(BtlEffectObject(0));
        EXPECT_EQ(r.PosX, at.X * kFx);
        EXPECT_EQ(r.PosY, at.Y * kFx);
        EXPECT_EQ(r.PosZ, at.Z * kFx);
    }
};

TEST_F(CureDrainTest, EachCureClearsItsConditionInBothForms) {
    const struct {
        int32_t item, condition;
    } cures[] = {{8, 2}, {9, 3}, {10, 4}, {11, 5}, {12, 6}, {13, 7}, {14, 8}, {15, 9}, {16, -1}};
    const int32_t t = kTarget;
    for (const auto& c : cures) {
        Rows cleared;
        if (c.condition >= 0) {
            cleared.push_back({159, {t, c.condition}});
        } else {
            for (int32_t k = 0; k < 10; ++k) cleared.push_back({159, {t, k}});
        }
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            const Rows full =
                Rows{{51, {kTargetStand.X * kFx, kTargetStand.Y * kFx, kFx}}, kRecovery, {24, {0}}, {35}} + cleared +
                kUnlink;
            EXPECT_TRUE(Impact(c.item, t, skip ? full : Rows{kRecovery} + cleared + kUnlink));
            if (skip) ExpectSprite({kUserSprite.X, kUserSprite.Y, 64}, 0, 1);
            AnimeStop(kBtlEffectInstanceBase + 0);
        }
    }
}

// The short cures of the items are those of the spells and the thaw.
TEST_F(CureDrainTest, ShortCuresAreTheSharedOnes) {
    const struct {
        int32_t item;
        void (*shortForm)(int32_t, int32_t, int32_t);
    } shared[] = {{8, BtlCureParalysisImpactShort}, {9, BtlWakeImpactShort},  {10, BtlCureConfusionImpactShort},
                  {13, BtlCureBurnImpactShort},     {14, BtlThawImpactShort}, {15, BtlCureCurseImpactShort}};
    for (const auto& s : shared) EXPECT_EQ(BtlFindItemImpactCase(s.item)->Builders.Short, s.shortForm) << s.item;
    SetAnmSkip(0);
    BusyEffects({});
    BtlCureCurseImpactShort(kUser, 30, 1);
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, Rows{kRecovery, {159, {1, 9}}} + kUnlink));
}

TEST_F(CureDrainTest, DrainsTakeWhatTheEnemyHasAndGiveWhatTheUserLacks) {
    constexpr int32_t e = 1;  // standing on (288, 240)
    struct Case {
        const char* what;
        int32_t item, enemyGauge, user, userMax;
        Row loss, gain;
    } cases[] = {
        {"HP 37 to a member at 100 of 130", 45, 37, 100, 130, {141, {37, 7, 0, e}}, {147, {30, 8, 0, kUser}}},
        {"MP 120 to a member at 10 of 100", 46, 120, 10, 100, {142, {80, 11, 0, e}}, {149, {80, 9, 0, kUser}}},
        {"specials 20 to a member at 5 of 60", 47, 20, 5, 60, {143, {20, 12, 0, e}}, {151, {20, 10, 0, kUser}}},
        {"HP 200 to a member at full HP", 45, 200, 130, 130, {141, {50, 7, 0, e}}, {147, {0, 8, 0, kUser}}},
    };
    for (const Case& c : cases) {
        Enemy(e).Hp = Enemy(e).Mp = Enemy(e).SkillsLeft = c.enemyGauge;
        const int32_t ch = GetPartyMember(kUser);
        Gauges(ch, c.user, c.userMax, c.user, c.userMax, c.user, c.userMax);
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.what << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            const Rows full = Rows{kDrain, c.loss, {98, {e}}, {35}, kRecovery,
                                   {51, {kUserStand.X * kFx, (kUserStand.Y + 1) * kFx, kFx}}, {24, {0}}, c.gain,
                                   {35}} +
                              kUnlink;
            EXPECT_TRUE(Impact(c.item, e, skip ? full : Rows{kDrain, c.loss, {98, {e}}, kRecovery, c.gain} + kUnlink));
            // One pixel below the enemy's sprite, sequence 1, held.
            if (skip) ExpectSprite({288, 241, 1}, 1, 2);
            AnimeStop(kBtlEffectInstanceBase + 0);
        }
    }
    // A code outside the enemy slots builds nothing; the user goes on.
    BusyEffects({});
    Rec(BtlPartyObject(kUser)).LinkObj = 4;
    BtlItemImpact(kUser, 45, 6);
    EXPECT_EQ(Rec(BtlPartyObject(kUser)).LinkObj, -1);
    EXPECT_TRUE(Free(BtlEffectObject(0)));
}

TEST_F(CureDrainTest, PlayedTheCureAllClearsConditionsButNotAKnockOut) {
    WriteItemAnimes({"itm070.msa"});
    WriteWave("123");
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        const int32_t c = GetPartyMember(kTarget);
        for (int32_t k : {0, 4, 9}) SetCharStatus(c, k);
        ExpectItemEnded(kUser, Play(kUser, 16, kTarget, {kTarget}, false));
        for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(GetCharStatus(c, k), 0) << "condition " << k;
    }
    // The impact's rows leave condition 12 alone.
    SetCharStatus(GetPartyMember(kTarget), COND_KNOCKED_OUT);
    SetCharStatus(GetPartyMember(kTarget), COND_SLEEP);
    SetAnmSkip(0);
    BusyEffects({});
    BtlItemImpact(kUser, 16, kTarget);
    for (int f = 0; f < 10 && !BtlEffectsIdle(); ++f) BtlRunScripts();
    EXPECT_EQ(GetCharStatus(GetPartyMember(kTarget), COND_SLEEP), 0);
    EXPECT_NE(GetCharStatus(GetPartyMember(kTarget), COND_KNOCKED_OUT), 0);
}

// On a front enemy and on a back one (slots 4 and 5 are no party slots):
// the item is taken from the stock either way.
TEST_F(CureDrainTest, PlayedTheHpDrainDefeatsAWeakEnemyAndHealsTheUser) {
    WriteItemAnimes({"itm020.msa"});
    for (int32_t slot : {1, 4}) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "enemy slot " << slot << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            SetEnemies({techfix::kMonster, techfix::kMonster, -1, -1, techfix::kMonster});
            Enemy(slot).Hp = 37;
            Gauges(GetPartyMember(kUser), 100, 130);
            SetItemCount(45, 3);
            g_numbers.clear();
            ExpectItemEnded(kUser, Play(kUser, 45, slot, {slot}, true));
            EXPECT_EQ(Enemy(slot).Hp, 0);
            EXPECT_EQ(GetCharHp(GetPartyMember(kUser)), 130);
            EXPECT_EQ(g_numbers, (std::vector<int32_t>{37, 30}));
            EXPECT_EQ(GetItemCount(45), 2);
        }
    }
}

}  // namespace
