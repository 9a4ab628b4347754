// The item impacts: the dispatch table, the spawn (the object linked both
// ways, the sprite at the user's sprite plus the recovery origin or at the
// enemy's), and every list of the restoring items, the poison cure and the
// two enemy conditions in both forms, against lists typed from the impact
// tables; the alarm by fallen members; no free one-shot object.
#include <set>

#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_fixture.h"
#include "battle/effects/shared_shorts.h"

namespace {

// Row, Rows, the user, its target and the impact fixture.
using namespace itemfix;

class ItemImpactTest : public itemfix::ItemImpactTest {
protected:
    void SetUp() override {
        itemfix::ItemImpactTest::SetUp();
        // The amounts the result row left: 7 + t per slot.
        for (int32_t k = 0; k < 6; ++k) Rec(BtlPartyObject(kUser)).ScriptVars[BtlVar::Amounts + k] = 30 + k;
    }
    // A number row (amount of variable 7 + k, digit set d) on member t.
    static Row Number(int32_t op, int32_t k, int32_t d, int32_t t) { return {op, {30 + k, d, 0, t}}; }
};

TEST_F(ItemImpactTest, TheTableHoldsEachImpactOnce) {
    std::set<int32_t> ids;
    for (const BtlItemImpactCase& c : BtlItemImpactCases) {
        EXPECT_TRUE(ids.insert(c.Item).second) << c.Item;
        EXPECT_NE(BtlFindItemActionCase(c.Item), nullptr) << "impact " << c.Item << " without an actor";
    }
    for (const BtlItemActionCase& c : BtlItemActionCases) EXPECT_EQ(ids.count(c.Item), 1u) << c.Item;
    // Items 0-2 share one pair, 3 and 41 another.
    EXPECT_EQ(BtlFindItemImpactCase(1)->Builders.Full, BtlFindItemImpactCase(0)->Builders.Full);
    EXPECT_EQ(BtlFindItemImpactCase(41)->Builders.Short, &BtlHealAllImpactShort);
    EXPECT_EQ(BtlFindItemImpactCase(17)->Builders.Short, &BtlReviveImpact);
    EXPECT_EQ(BtlFindItemImpactCase(18), nullptr);
}

// The full one-member spawn: sprite 204 + s at the user's sprite + (0, 0,
// 64), sequence 0 (item 17: 1), freed at its end; the object there in 16.16.
TEST_F(ItemImpactTest, FullOneMemberImpactsStartAtTheUsersSprite) {
    for (int32_t item : {0, 4, 5, 6, 7, 17}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        BusyEffects({});
        BtlItemImpact(kUser, item, kTarget);
        int32_t x = 0, y = 0, z = 0, seq = -1, flags = 0;
        AnimeGetPosZSeq(kBtlEffectInstanceBase + 0, &x, &y, &z, &seq);
        AnimeGetFlags(kBtlEffectInstanceBase + 0, &flags);
        EXPECT_EQ(x, kUserSprite.X);
        EXPECT_EQ(y, kUserSprite.Y);
        EXPECT_EQ(z, 64);
        EXPECT_EQ(seq, item == 17 ? 1 : 0);
        EXPECT_EQ(flags & 3, 1);
        const BtlBattlerRecord& r = Rec(BtlEffectObject(0));
        EXPECT_EQ(r.PosX, kUserSprite.X * kFx);
        EXPECT_EQ(r.PosY, kUserSprite.Y * kFx);
        EXPECT_EQ(r.PosZ, 64 * kFx);
        AnimeStop(kBtlEffectInstanceBase + 0);
    }
}

TEST_F(ItemImpactTest, OneMemberListsInBothForms) {
    const Row land = {51, {kTargetStand.X * kFx, kTargetStand.Y * kFx, kFx}};
    const Rows sprite = {land, kRecovery, {24, {0}}, {35}};
    const int32_t t = kTarget;
    struct Case {
        int32_t item;
        Rows full, shortForm;
    } cases[] = {
        {0, sprite + Rows{Number(147, 0, 8, t)} + kUnlink, Rows{kRecovery, Number(147, 0, 8, t)} + kUnlink},
        {2, sprite + Rows{Number(147, 0, 8, t)} + kUnlink, Rows{kRecovery, Number(147, 0, 8, t)} + kUnlink},
        {4, sprite + Rows{Number(151, 0, 10, t)} + kUnlink, Rows{kRecovery, Number(151, 0, 10, t)} + kUnlink},
        {5, sprite + Rows{Number(149, 0, 9, t)} + kUnlink, Rows{kRecovery, Number(149, 0, 9, t)} + kUnlink},
        {6,
         sprite + Rows{Number(147, 0, 8, t), {3, {16}}, Number(149, 1, 9, t), {3, {16}}, Number(151, 2, 10, t),
                       {153, {t}}} +
             kUnlink,
         Rows{kRecovery, Number(147, 0, 8, t), {3, {1}}, Number(149, 1, 9, t), {3, {1}}, Number(151, 2, 10, t),
              {153, {t}}} +
             kUnlink},
        {7, sprite + Rows{{159, {t, 0}}} + kUnlink, Rows{kRecovery, {159, {t, 0}}} + kUnlink},
        {17, Rows{land, kRecovery, {35}, {106, {t}}, Number(152, 0, 8, t)} + kUnlink,
         Rows{kRecovery, {106, {t}}, Number(152, 0, 8, t)} + kUnlink},
    };
    for (const Case& c : cases) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            EXPECT_TRUE(Impact(c.item, t, skip ? c.full : c.shortForm));
        }
    }
    // Severe poison is eased to poison.
    SetCharStatus(GetPartyMember(t), COND_SEVERE_POISON);
    SetAnmSkip(1);
    EXPECT_TRUE(Impact(7, t, sprite + Rows{{159, {t, 1}}, {157, {t, 0}}} + kUnlink));
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(7, t, Rows{kRecovery, {159, {t, 1}}, {157, {t, 0}}} + kUnlink));
}

TEST_F(ItemImpactTest, EnemyConditionsUnlessTheMonsterIsImmune) {
    constexpr int32_t kImmunePoison = 1, kPlain = 2;
    SetMonster(kImmunePoison, battlefix::MonsterRow().Immune(COND_POISON));
    SetMonster(kPlain, battlefix::MonsterRow());
    SetEnemies({kPlain, kImmunePoison});
    PlaceBattlersAtStands();
    const Row sound = {171, {0}, "WAV\\507.wav"};
    struct Case {
        int32_t item, e;
        Rows full, shortForm;
    } cases[] = {
        {19, 0, Rows{sound, {98, {0}}, {35}, {156, {0, 0}}} + kUnlink, Rows{sound, {98, {0}}, {156, {0, 0}}} + kUnlink},
        {19, 1, Rows{sound, {167, {1, 5}}, {35}} + kUnlink, Rows{sound, {167, {1, 5}}} + kUnlink},
        {20, 1, Rows{sound, {98, {1}}, {35}, {156, {1, 2}}} + kUnlink, Rows{sound, {98, {1}}, {156, {1, 2}}} + kUnlink},
    };
    for (const Case& c : cases) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << " on " << c.e << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            EXPECT_TRUE(Impact(c.item, c.e, skip ? c.full : c.shortForm));
        }
    }
    // The full form's sprite starts on the enemy's sprite, height 16.
    SetAnmSkip(1);
    BusyEffects({});
    BtlItemImpact(kUser, 20, 1);
    int32_t x = 0, y = 0, z = 0;
    AnimeGetPosZ(kBtlEffectInstanceBase + 0, &x, &y, &z);
    EXPECT_EQ(x, 288);
    EXPECT_EQ(y, 240);
    EXPECT_EQ(z, 16);
    // A code outside the enemy slots builds nothing; the user goes on.
    BusyEffects({});
    Rec(BtlPartyObject(kUser)).LinkObj = 7;
    BtlItemImpact(kUser, 19, 6);
    EXPECT_EQ(Rec(BtlPartyObject(kUser)).LinkObj, -1);
    EXPECT_TRUE(Free(BtlEffectObject(0)));
}

TEST_F(ItemImpactTest, PartyListsWriteOneRowPerListedMember) {
    List(kUser, {0, 2, 3});
    const int32_t msa = BtlPartyEffectMsa(kUser, 0);
    auto kinds = [&](int32_t kind) {
        Rows r;
        for (int32_t t : {0, 2, 3}) r.push_back({127, {0, 0, kUser, msa, 0, t, kind, 0}});
        return r + Rows{kRecovery, {3, {48}}} + kUnlink;
    };
    auto numbers = [&](int32_t op, int32_t d) {
        Rows r;
        for (int32_t t : {0, 2, 3}) r.push_back(op == 153 ? Row{153, {t}} : Number(op, t, d, t));
        return r + Rows{kRecovery} + kUnlink;
    };
    struct Case {
        int32_t item;
        Rows full, shortForm;
    } cases[] = {
        {3, kinds(3), numbers(147, 8)},   {41, kinds(3), numbers(147, 8)},  {42, kinds(26), numbers(149, 9)},
        {43, kinds(27), numbers(151, 10)}, {44, kinds(28), numbers(153, 0)},
    };
    for (const Case& c : cases) {
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            EXPECT_TRUE(Impact(c.item, 9, skip ? c.full : c.shortForm));
        }
    }
    // An empty list: only the sound, the wait (full) and the end.
    List(kUser, {});
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(3, 9, Rows{kRecovery} + kUnlink));
}

TEST_F(ItemImpactTest, TheAlarmRaisesEveryFallenMemberButTheUser) {
    SetAnmSkip(1);
    EXPECT_TRUE(Impact(48, 9, Rows{{3, {8}}} + kUnlink));
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(48, 9, kUnlink));
    for (int32_t s : {1, 3}) SetCharStatus(GetPartyMember(s), COND_KNOCKED_OUT);
    const int32_t msa = BtlPartyEffectMsa(kUser, 0);
    const Rows rises = {{127, {0, 0, kUser, msa, 1, 1, 47, 0}}, {127, {0, 0, kUser, msa, 1, 3, 47, 0}}};
    SetAnmSkip(1);
    EXPECT_TRUE(Impact(48, 9, rises + Rows{kRecovery, {3, {8}}, {3, {81}}} + kUnlink));
    SetAnmSkip(0);
    EXPECT_TRUE(Impact(48, 9, rises + Rows{kRecovery, {3, {4}}} + kUnlink));
}

// No free one-shot object: nothing is taken over, the user's op 36 goes on,
// a diagnostic is written.
TEST_F(ItemImpactTest, NoFreeObjectLeavesEveryListAndLetsTheUserGoOn) {
    for (int32_t skip : {0, 1}) {
        for (int32_t item : {0, 3, 6, 8, 16, 17, 19, 44, 45, 48, 52, 53, 55, 58}) {
            SCOPED_TRACE(testing::Message() << "item " << item << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            List(kUser, {kTarget});
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}, {3, {s}}});
            Rec(BtlPartyObject(kUser)).LinkObj = 5;
            BtlFaultsReset();
            BtlItemImpact(kUser, item, item == 19 ? 1 : kTarget);
            EXPECT_EQ(Rec(BtlPartyObject(kUser)).LinkObj, -1);
            EXPECT_GT(BtlFaultCount(), 0);
            for (int32_t s : {0, 1, 511}) EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0, {{2}, {3, {s}}}));
        }
    }
}

// Items without an impact build nothing and let the user go on.
TEST_F(ItemImpactTest, ItemsWithoutAnImpactLetTheUserGoOn) {
    for (int32_t item : {18, 21, 54, 59, 99, -1}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        BusyEffects({});
        Rec(BtlPartyObject(kUser)).LinkObj = 3;
        BtlItemImpact(kUser, item, kTarget);
        EXPECT_EQ(Rec(BtlPartyObject(kUser)).LinkObj, -1);
        EXPECT_TRUE(Free(BtlEffectObject(0)));
    }
}

}  // namespace
