// Item lists played by the interpreter on a battle fixture, short and full:
// the user's list and its impact run frame by frame until both have ended;
// the gains land on the targets, the user waited for its impact and every
// mark it held is released, one unit of the item is taken.
#include <string>
#include <vector>

#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_fixture.h"
#include "battle/rules/battle_rules.h"
#include "game/party_sprites.h"

namespace {

using itemfix::ItemTest;

constexpr int32_t kUser = 0, kTarget = 2;

BtlBuilders g_real;
std::vector<int32_t> g_numbers;
// The user's list stood on its op 36 while its impact object was linked.
bool g_waitedOnImpact = false;

class ItemPlayTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The item and revive animations the full lists load.
        WriteItemAnimes({"itm000.msa", "itm060.msa", "itm070.msa", "mag0220.msa"});
        WriteWave("123");
        g_real = BtlBuilderTable();
        g_numbers.clear();
        BtlBuilderTable().DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.DamageNumber4(x, y, v, c);
        };
    }
    // The user in slot 0 uses `item` on `code` (a member, or 9 and the list
    // the executor makes): its targets marked, its list written at row 0;
    // then every battler and effect object runs until the user's list and
    // every effect object have ended. Returns the frames run (at most 600).
    static int Use(int32_t item, int32_t code) {
        std::vector<int32_t> listed;
        if (code == 9) {
            for (int32_t s = 0; s < kBtlPartySlots; ++s) listed.push_back(s);
        } else {
            listed.push_back(code);
        }
        return Play(kUser, item, code, listed, false, &g_waitedOnImpact);
    }
    static void ExpectEnded(int frames) { ExpectItemEnded(kUser, frames); }
};

TEST_F(ItemPlayTest, AHerbRaisesHpByItsNumberButNotAFallenMembers) {
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        Gauges(kTarget, 50, 200);
        ClearCharStatus(kTarget, COND_KNOCKED_OUT);
        g_numbers.clear();
        const int32_t stock = GetItemCount(0);
        const int frames = Use(0, kTarget);
        ExpectEnded(frames);
        EXPECT_EQ(GetCharHp(kTarget), 80);
        EXPECT_EQ(g_numbers, std::vector<int32_t>{30});
        EXPECT_EQ(GetItemCount(0), stock - 1);
        if (skip) {
            // (The short impact has ended within the frame of its start.)
            EXPECT_GT(frames, 10) << "the full form holds the pose and waits for the sprite";
            EXPECT_TRUE(g_waitedOnImpact) << "the user waits on op 36 until its impact unlinks";
        }

        // A knocked-out member is shown 0 and keeps HP 0; the item is taken.
        Gauges(kTarget, 0, 200);
        SetCharStatus(kTarget, COND_KNOCKED_OUT);
        g_numbers.clear();
        ExpectEnded(Use(0, kTarget));
        EXPECT_EQ(GetCharHp(kTarget), 0);
        EXPECT_EQ(g_numbers, std::vector<int32_t>{0});
        EXPECT_EQ(GetItemCount(0), stock - 2);
    }
}

TEST_F(ItemPlayTest, TheReviveStandsAFallenMemberUpWithTheStoredAmount) {
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        Gauges(kTarget, 0, 200);
        SetCharStatus(kTarget, COND_KNOCKED_OUT);
        ExpectEnded(Use(17, kTarget));
        const int32_t stored = Rec(BtlPartyObject(kUser)).ScriptVars[BtlVar::Amounts];
        EXPECT_GT(stored, 0);
        EXPECT_EQ(GetCharStatus(kTarget, COND_KNOCKED_OUT), 0);
        EXPECT_EQ(GetCharHp(kTarget), stored);
    }
}

TEST_F(ItemPlayTest, TheElixirRaisesThreeGaugesAndClearsConditions) {
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        Gauges(kTarget, 50, 200, 5, 100, 7, 100);
        for (int32_t k : {0, 2, 9}) SetCharStatus(kTarget, k);
        g_numbers.clear();
        ExpectEnded(Use(6, kTarget));
        EXPECT_EQ(GetCharHp(kTarget), 200);
        EXPECT_EQ(GetCharMp(kTarget), 100);
        EXPECT_EQ(GetCharSp(kTarget), 100);
        EXPECT_EQ(g_numbers, (std::vector<int32_t>{150, 95, 93}));
        for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(GetCharStatus(kTarget, k), 0) << "condition " << k;
    }
}

TEST_F(ItemPlayTest, TheAntidoteEasesSeverePoisonToPoisonWithItsMark) {
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        ClearCharStatus(kTarget, COND_POISON);
        SetCharStatus(kTarget, COND_SEVERE_POISON);
        HideConditionMark(kTarget, COND_POISON);
        ExpectEnded(Use(7, kTarget));
        EXPECT_EQ(GetCharStatus(kTarget, COND_SEVERE_POISON), 0);
        EXPECT_NE(GetCharStatus(kTarget, COND_POISON), 0);
        EXPECT_GE(AnimeGetSeq(kConditionMarkInstance + kMarkInstanceStride * kTarget + COND_POISON, nullptr), 0)
            << "the poison mark is shown";
        // Plain poison is cured.
        ExpectEnded(Use(7, kTarget));
        EXPECT_EQ(GetCharStatus(kTarget, COND_POISON), 0);
    }
}

TEST_F(ItemPlayTest, APartyHealRaisesEveryListedMember) {
    for (int32_t skip : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(skip);
        for (int32_t s = 0; s < kBtlPartySlots; ++s) Gauges(s, 50, 200);
        ExpectEnded(Use(3, 9));
        for (int32_t s = 0; s < kBtlPartySlots; ++s) EXPECT_EQ(GetCharHp(s), 110) << "slot " << s;
    }
}

}  // namespace
