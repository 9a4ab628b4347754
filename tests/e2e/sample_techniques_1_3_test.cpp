// Characters 1 and 3 in a battle on the sample data set, as the cave starts
// it with these two in the party, with a fixed seed, in both AnmSkip
// settings: character 1's dark ball empties its MP onto an enemy; character
// 3's quick star falls onto it and follows it, so that in the next round it
// acts first and shouts before its action; when the star's rounds run out
// it flies away and its objects are freed.
#include <algorithm>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/effects/techniques/character123.h"
#include "battle/rules/battle_rules.h"
#include "e2e/sample_rounds.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 4243, kClock = 91000;
using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;
constexpr int32_t kEnemyHp = 500, kMp = 120;
constexpr int32_t kCaster = 0, kStar = 2;  // party slots of characters 1 and 3
// Character record fields.
constexpr int kLevel = 0, kHp = 1, kMaxHp = 3, kMpField = 4, kMaxMp = 6, kSp = 7, kMaxSp = 9;

class SampleTechniques13Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    static void Ready(int32_t c) {
        for (auto [field, value] : {std::pair{kLevel, 10}, std::pair{kMaxHp, 300}, std::pair{kHp, 300},
                                    std::pair{kMaxMp, 300}, std::pair{kMpField, kMp}, std::pair{kMaxSp, 300},
                                    std::pair{kSp, 300}})
            SetCharRecordValue(c, field, value);
        for (int32_t t = 0; t < 10; ++t) SetCharTechLevel(c, t, 0);
    }
    // The cave's battle with characters 1 and 3, waiting for its first
    // commands, every enemy at kEnemyHp.
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        SetPartyAt({1, -1, 3, -1}, {0, -1, 4, -1});
        Ready(1);
        Ready(3);
        BtlSetNoPreShout(0);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        if (HasFatalFailure()) return;
        SetAnmSkip(skip);
    }
    static void Start() {
        BtlMakeTurnOrder();
        BtlRecord().BattleStep = kRoundStep;
    }
    template <class Each>
    static void PlayRound(Each each) {
        for (int f = 0; f < 1500 && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
            BtlMain();
            each();
        }
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
    }
    static int32_t FirstEnemy() {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) return e;
        return -1;
    }
    static int32_t Z(int instance) {
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(instance, &x, &y, &z);
        return z;
    }
    static const BtlStatusEntry& Star() { return BtlGlobals().PartyStatus[kStar][kBtlQuickStarStatus]; }
};

TEST_F(SampleTechniques13Test, TheDarkBallEmptiesTheMembersMpOntoAnEnemy) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t e = FirstEnemy();
        ASSERT_GE(e, 0);
        BtlFaultsReset();
        BtlCmdSetTechnique(kCaster, 1, e);
        BtlCmdSetGuard(kStar);
        Start();
        PlayRound([] {});
        EXPECT_EQ(GetCharMp(1), 0) << "all its MP went into the ball";
        EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << "and the enemy took it";
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

TEST_F(SampleTechniques13Test, TheQuickStarFollowsCharacter3WhichActsFirstAndShoutsUntilItFliesAway) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int instance = kBtlPartyInstanceBase + kStar;
        BtlFaultsReset();

        // Round 1: the star falls onto the member and stays 80 above it.
        BtlCmdSetGuard(kCaster);
        BtlCmdSetTechnique(kStar, 4, kStar);
        Start();
        int32_t highest = -1000;
        const auto watch = [&] {
            if (Star().AuraObject1 >= 512) highest = std::max(highest, Z(kBtlEffectInstanceBase + Star().AuraObject1));
        };
        PlayRound(watch);
        // The member does not wait for its star: it ends its fall while the
        // battle waits for commands (the aura objects run every frame).
        for (int f = 0; f < 40; ++f) {
            BtlRunAuraScripts();
            watch();
        }
        ASSERT_GE(Star().AuraObject1, 512);
        ASSERT_GE(Star().AuraObject2, 512);
        EXPECT_EQ(Star().RoundsLeft, 3) << "4 rounds at level 0, one gone";
        const int a = kBtlEffectInstanceBase + Star().AuraObject1;
        EXPECT_EQ(Z(a), Z(instance) + 80) << "it follows the member";
        EXPECT_EQ(highest > Z(instance) + 80, skip != 0) << "the full form falls from high above";

        // Round 2: character 3 goes first and shouts before its holy star.
        SetCharTechLevel(3, 0, 30000);
        BtlCmdSetTechnique(kCaster, 7, kCaster);
        BtlCmdSetTechnique(kStar, 0, 6);
        Start();
        EXPECT_EQ(BtlRecord().TurnQueue.Actors[0], kStar) << "the star's bearer acts first";
        bool shouted = false;
        PlayRound([&] {
            const BtlCommandBuffer& b = *BtlObjectBuffer(BtlPartyObject(kStar).Object);
            for (int32_t r = 0; r < kBtlCommandRows; ++r) shouted = shouted || b.Row(r).Opcode == 173;
        });
        EXPECT_TRUE(shouted) << "the shout before its action";
        EXPECT_EQ(Z(a), Z(instance) + 80);

        // Its last round: the star flies away, its objects are freed.
        const int32_t objects[] = {Star().AuraObject1, Star().AuraObject2};
        BtlGlobals().PartyStatus[kStar][kBtlQuickStarStatus].RoundsLeft = 1;
        BtlCmdSetGuard(kCaster);
        BtlCmdSetGuard(kStar);
        Start();
        PlayRound([] {});
        for (int f = 0; f < 60; ++f) BtlMain();  // the closing sequence plays
        EXPECT_EQ(Star().RoundsLeft, 0);
        for (int32_t o : objects) {
            EXPECT_TRUE(BtlObjectBuffer(BtlEffectObject(o).Object)->Free()) << o;
            const AnimeInstance* s = AnimeGetInstance(kBtlEffectInstanceBase + o);
            EXPECT_TRUE(!s || !s->used) << o;
        }
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

}  // namespace
