// An item in a battle on the sample data set, as the cave starts it, with a
// fixed seed: once the battle waits for its first commands, the first member
// uses the herb (item 0) on the wounded third member (who guards; the
// enemies wait) and the round plays in full. In the full forms the user
// holds the item pose, the herb's sprite ("itm000.msa") stands on the
// target's spot, the number rises over it and its HP goes up by that much;
// in the short forms the number and the HP come without the pose. One herb
// leaves the stock, the round ends and the battle asks for commands again.
// The same round with the curse cure (item 15) on the cursed member, and
// with the crafted blow (item 53) and the flying strike (item 55) on all the
// enemies: every enemy loses its amount, the blow's sparks stand on all six
// enemy positions.
#include <cstdio>
#include <set>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_builders.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/rules/battle_rules.h"
#include "e2e/sample_rounds.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
using samplerounds::kCommandOpenStep;
using samplerounds::kRoundStep;
constexpr int32_t kUser = 0, kTarget = 2, kHerb = 0, kItemPose = 16;
constexpr int32_t kCurseCure = 15, kBlow = 53, kFlyingStrike = 55, kAllEnemies = 6;

BtlBuilders g_real;
std::vector<int32_t> g_numbers;
std::vector<BtlPoint> g_sparks;  // where the sparks of kind 11 stood

class SampleItemsTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        if (HasFatalFailure()) return;
        g_real = BtlBuilderTable();
        g_numbers.clear();
        BtlBuilderTable().DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.DamageNumber4(x, y, v, c);
        };
        g_sparks.clear();
        BtlBuilderTable().HitSpark = [](int32_t x, int32_t y, int32_t kind) {
            if (kind == 11) g_sparks.push_back({x, y});
            g_real.HitSpark(x, y, kind);
        };
    }
    // The cave's battle waiting for its first commands; the target at half
    // its HP.
    static void WaitingBattle(int32_t anmSkip) {
        SetAnmSkip(anmSkip);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        ASSERT_NO_FATAL_FAILURE(samplerounds::RunToCommands());
        const int32_t c = GetPartyMember(kTarget);
        AddCharHp(c, GetCharMaxHp(c) / 2 - GetCharHp(c));
        ASSERT_LT(GetCharHp(c) + 30, GetCharMaxHp(c)) << "the herb's 30 fit under the target's max HP";
    }
    static BtlPoint Where(int instance) {
        BtlPoint p{0, 0};
        AnimeGetPos(instance, &p.X, &p.Y);
        return p;
    }

    struct Seen {
        bool pose = false, spriteOnTarget = false;
    };
    // The round: the user uses `item` on `code` (the target guards when the
    // code names it).
    static Seen Round(int32_t item = kHerb, int32_t code = kTarget) {
        BtlCmdSetItem(kUser, item, code);
        if (code == kTarget) BtlCmdSetGuard(kTarget);
        samplerounds::Start();
        const BtlPoint spot = BtlMemberStand(kTarget);
        Seen seen;
        samplerounds::PlayRound([&] {
            int32_t seq = -1;
            AnimeGetSeq(kBtlPartyInstanceBase + kUser, &seq);
            seen.pose = seen.pose || seq == kItemPose;
            const int32_t s = BtlObjectRecord(BtlPartyObject(kUser).Object)->LinkObj;
            if (s >= 0 && s < kBtlOneShotEffects && AnimeGetSeq(kBtlEffectInstanceBase + s, nullptr) >= 0) {
                const BtlPoint w = Where(kBtlEffectInstanceBase + s);
                seen.spriteOnTarget = seen.spriteOnTarget || (w.X == spot.X && w.Y == spot.Y);
            }
        }, 1200);
        return seen;
    }
};

TEST_F(SampleItemsTest, AHerbRaisesAWoundedMembersHpInBothForms) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t c = GetPartyMember(kTarget);
        const int32_t hp = GetCharHp(c), herbs = GetItemCount(kHerb);
        ASSERT_GT(herbs, 0) << "the sample party carries herbs";
        g_numbers.clear();
        BtlFaultsReset();
        const Seen seen = Round();
        EXPECT_EQ(g_numbers, std::vector<int32_t>{30}) << "the herb's number";
        EXPECT_EQ(GetCharHp(c), hp + 30);
        EXPECT_EQ(GetItemCount(kHerb), herbs - 1);
        EXPECT_EQ(seen.pose, skip != 0) << "the item pose in the full form only";
        EXPECT_EQ(seen.spriteOnTarget, skip != 0) << "the herb's sprite on the target in the full form only";
        EXPECT_EQ(BtlFaultCount(), 0) << "the item's files and rows are all there: " << BtlLastFaultText();
    }
}

TEST_F(SampleItemsTest, TheCurseCureLiftsTheCurseInBothForms) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t c = GetPartyMember(kTarget);
        SetCharStatus(c, COND_CURSE);
        SetItemCount(kCurseCure, 2);
        BtlFaultsReset();
        const Seen seen = Round(kCurseCure);
        EXPECT_EQ(GetCharStatus(c, COND_CURSE), 0);
        EXPECT_EQ(GetItemCount(kCurseCure), 1);
        EXPECT_EQ(seen.spriteOnTarget, skip != 0) << "the cure's sprite on the target in the full form only";
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

// The blow takes 150 from every enemy with a spark on each of
// the six enemy positions in slot order; the flying strike 350-389.
TEST_F(SampleItemsTest, TheAttackItemsStrikeEveryEnemyInBothForms) {
    for (int32_t item : {kBlow, kFlyingStrike}) {
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "item " << item << ", AnmSkip " << skip);
            WaitingBattle(skip);
            ASSERT_FALSE(HasFatalFailure());
            // Every enemy strong enough to outlive the blow, so the round
            // ends without a victory.
            std::vector<int32_t> before, present;
            for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
                if (BtlEnemyPresent(e)) {
                    BtlEnemy(e)->Hp = BtlEnemy(e)->MaxHp = 1000;
                    present.push_back(e);
                }
                before.push_back(BtlEnemy(e)->Hp);
            }
            ASSERT_FALSE(present.empty());
            SetItemCount(item, 1);
            g_numbers.clear();
            g_sparks.clear();
            BtlFaultsReset();
            Round(item, kAllEnemies);
            EXPECT_EQ(GetItemCount(item), 0);
            ASSERT_EQ(g_numbers.size(), present.size());
            for (size_t i = 0; i < present.size(); ++i) {
                const int32_t e = present[i], n = g_numbers[i];
                if (item == kBlow) {
                    EXPECT_EQ(n, 150);
                } else {
                    EXPECT_GE(n, 350);
                    EXPECT_LE(n, 389);
                }
                EXPECT_EQ(BtlEnemy(e)->Hp, std::max(before[e] - n, 0)) << "enemy " << e;
            }
            if (item == kBlow) {
                std::vector<BtlPoint> want;
                for (int32_t e = 0; e < kBtlEnemySlots; ++e) want.push_back(BtlEnemyStand(e));
                ASSERT_EQ(g_sparks.size(), want.size());
                for (size_t i = 0; i < want.size(); ++i)
                    EXPECT_TRUE(g_sparks[i].X == want[i].X && g_sparks[i].Y == want[i].Y) << "spark " << i;
            }
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
    }
}

// Every item animation the full lists load is in the sample's grpdata.pac
// with sequences 0 and 1 whose end a waiting list sees (the impacts play
// sequence 0, item 17's and the alarm's rises sequence 1 of the revive
// animation), and every sound
// the item lists name is there.
TEST_F(SampleItemsTest, EveryItemAnimationAndSoundIsThere) {
    std::set<int32_t> numbers;
    for (const BtlItemActionCase& c : BtlItemActionCases)
        if (c.Load == BtlItemLoad::Item) numbers.insert(c.Anime);
    EXPECT_EQ(numbers, (std::set<int32_t>{0, 10, 20, 40, 50, 60, 70, 80, 90}));
    constexpr int32_t kSlot = 999;
    constexpr int kInstance = 2000;
    std::vector<std::string> files = {"mag0220.msa", "c_t09030.msa", "c_t09040.msa"};
    for (int32_t n : numbers) {
        char name[24];
        std::snprintf(name, sizeof name, "itm%03d.msa", n);
        files.push_back(name);
    }
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        ASSERT_GT(MsaLoad("grpdata.pac", name.c_str(), kSlot, 12000), 0);
        // The herb's is the camp's, with its sequence 0 alone, which stops
        // itself (the herb's round above waits for it).
        // The figure's and the seal's sequences the impacts play, each seen to end.
        if (name.starts_with("c_t09")) {
            const int last = name == "c_t09030.msa" ? 4 : 2;
            ASSERT_EQ(MsaGetSlot(kSlot)->seqCount, last + 1);
            for (int q = 0; q <= last; ++q) EXPECT_TRUE(battlefix::SequenceEndsWithin(kInstance, kSlot, q, 60)) << q;
        } else if (name == "itm000.msa") {
            EXPECT_GE(MsaGetSlot(kSlot)->seqCount, 1);
        } else {
            ASSERT_GE(MsaGetSlot(kSlot)->seqCount, 2);
            for (int q = 0; q < 2; ++q) EXPECT_TRUE(battlefix::SequenceEndsWithin(kInstance, kSlot, q, 60)) << q;
        }
        MsaFree(kSlot, 1);
    }
    for (const char* wave : {"WAV\\123.wav", "WAV\\507.wav", "WAV\\522.wav", "WAV\\139.wav", "WAV\\065.wav",
                             "WAV\\065b.wav", "WAV\\080.wav", "WAV\\071.wav", "WAV\\017.wav", "WAV\\018.wav",
                             "WAV\\504.wav", "WAV\\120.wav", "WAV\\106.wav", "WAV\\079.wav", "WAV\\102.wav",
                             "WAV\\waza_61.wav"}) {
        EXPECT_EQ(SndLoadWave(kSndFirstFreeSearch, wave), 1) << wave;
        SndFreeWave(kSndFirstFreeSearch);
    }
}

}  // namespace
