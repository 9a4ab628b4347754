// Character 0's techniques in a battle on the sample data set, as the cave
// starts it, with a fixed seed: once the battle waits for its first
// commands, the first member is given a technique (the second guards, the
// enemies wait) and the round plays in full. The frenzy and the aimed strike
// run up to the enemy, strike with numbers and sparks, wait there and walk
// back home, and the enemy loses what the numbers show; the moon dance steps
// out, puts the enemies to sleep and steps back. The wave and the blade deal
// their impacts' damage, the concentration heals, the cry lowers every
// enemy's attack and the leap strikes; the wind guard and the light steps
// leave auras that follow the member until their rounds run out. The round
// ends and the battle asks for commands again, in both AnmSkip settings.
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_builders.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "e2e/sample_rounds.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;
constexpr int32_t kEnemyHp = 500;

BtlBuilders g_real;
std::vector<int32_t> g_numbers;
int g_sparks = 0;

class SampleTechniquesTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        if (HasFatalFailure()) return;
        // The numbers and sparks are shown as ever, and counted.
        g_real = BtlBuilderTable();
        g_numbers.clear();
        g_sparks = 0;
        BtlBuilderTable().DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.DamageNumber4(x, y, v, c);
        };
        BtlBuilderTable().MarkerNumber = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_numbers.push_back(v);
            g_real.MarkerNumber(x, y, v, c);
        };
        BtlBuilderTable().HitSpark = [](int32_t x, int32_t y, int32_t kind) {
            ++g_sparks;
            g_real.HitSpark(x, y, kind);
        };
    }
    // The cave's battle, waiting for its first commands, every enemy at
    // kEnemyHp.
    static void WaitingBattle() {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
    }
    // The round: party slot 0 uses technique `t` on `code`, slot 2 guards,
    // the enemies do nothing.
    static void Round(int32_t t, int32_t code) {
        BtlCmdSetTechnique(0, t, code);
        BtlCmdSetGuard(2);
        BtlMakeTurnOrder();
        BtlRecord().BattleStep = kRoundStep;
    }
    static BtlPoint Where(int instance) {
        BtlPoint p{0, 0};
        AnimeGetPos(instance, &p.X, &p.Y);
        return p;
    }
    static bool At(int instance, BtlPoint p) {
        const BtlPoint w = Where(instance);
        return w.X == p.X && w.Y == p.Y;
    }
    // A present front-row enemy (one shields nobody behind), else any.
    static int32_t FrontEnemy() {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) return e;
        return -1;
    }
    // Plays the round to its end (the battle asks for commands again), `each`
    // called after every frame.
    template <class Each>
    static void PlayRound(Each each) {
        for (int f = 0; f < 1500 && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
            BtlMain();
            each();
        }
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
    }
    static void PlayRound() {
        PlayRound([] {});
    }
    static int32_t EnemyHpLost() {
        int32_t lost = 0;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) lost += kEnemyHp - BtlEnemy(e)->Hp;
        return lost;
    }
    static int32_t Sum(const std::vector<int32_t>& v) {
        int32_t s = 0;
        for (int32_t n : v) s += n;
        return s;
    }

    // Technique t (2 or 3) at the first enemy, a front-row one: the run up,
    // the blows, the wait, the run back, the HP the numbers show lost.
    static void StrikeRound(int32_t t) {
        WaitingBattle();
        ASSERT_FALSE(HasFatalFailure());
        const int32_t e = FrontEnemy();
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 3) << "the cave's formation has a front-row enemy";
        const BtlPoint home = BtlMemberStand(0), spot = BtlMemberStrikePoint(e);
        BtlFaultsReset();
        Round(t, e);
        int framesAtSpot = 0;
        bool ran = false;
        for (int f = 0; f < 1200 && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
            BtlMain();
            if (At(kBtlPartyInstanceBase + 0, spot)) ++framesAtSpot;
            const BtlPoint w = Where(kBtlPartyInstanceBase + 0);
            ran = ran || (w.X < home.X && w.X > spot.X);
        }
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
        EXPECT_TRUE(ran) << "it ran between home and the enemy";
        EXPECT_GE(framesAtSpot, 8) << "it strikes and waits before the enemy";
        EXPECT_TRUE(At(kBtlPartyInstanceBase + 0, home)) << "and is home again";
        ASSERT_FALSE(g_numbers.empty()) << "the blows show their numbers";
        EXPECT_GE(g_sparks, static_cast<int>(g_numbers.size()));
        EXPECT_EQ(BtlEnemy(e)->Hp, kEnemyHp - Sum(g_numbers));
        EXPECT_EQ(BtlFaultCount(), 0) << "the technique's files and rows are all there: " << BtlLastFaultText();
    }
};

TEST_F(SampleTechniquesTest, TheFrenzyRunsUpSlashesAndWalksBack) { StrikeRound(2); }

TEST_F(SampleTechniquesTest, TheAimedStrikeRunsUpNeverMissesAndWalksBack) {
    StrikeRound(3);
    EXPECT_EQ(g_numbers.size(), 1u);
}

// Technique 4 at level 3 on all enemies: every enemy that is not immune
// sleeps; the member is back home.
TEST_F(SampleTechniquesTest, TheMoonDancePutsTheEnemiesToSleep) {
    WaitingBattle();
    ASSERT_FALSE(HasFatalFailure());
    SetCharTechLevel(GetPartyMember(0), 4, 30000);
    const BtlPoint home = BtlMemberStand(0), middle{416, 304};
    BtlFaultsReset();
    Round(4, 6);
    bool stepped = false;
    bool slept[kBtlEnemySlots] = {};
    for (int f = 0; f < 1200 && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
        BtlMain();
        stepped = stepped || At(kBtlPartyInstanceBase + 0, middle);
        // The round-end tick may wake a sleeper: watch the round's frames.
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            slept[e] = slept[e] || (BtlEnemyPresent(e) && BtlEnemy(e)->Conditions[COND_SLEEP] != 0);
    }
    EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
    EXPECT_TRUE(stepped) << "it danced on the middle spot";
    EXPECT_TRUE(At(kBtlPartyInstanceBase + 0, home));
    int candidates = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        const bool immune = BtlMonsterValue(BtlGetEnemyId(e), BtlMon::ConditionImmunity + COND_SLEEP) != 0;
        candidates += immune ? 0 : 1;
        EXPECT_EQ(slept[e], !immune) << "enemy " << e;
    }
    EXPECT_GT(candidates, 0) << "the cave holds a monster that can sleep";
    EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
}

// Techniques 0 (on the column of a front enemy) and 1 (all enemies): what
// the enemies lose is what the impacts' numbers show, in both settings.
TEST_F(SampleTechniquesTest, TheWaveAndTheBladeDealTheirImpactsDamage) {
    for (int32_t skip : {1, 0}) {
        for (int32_t t : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "technique " << t << ", AnmSkip " << skip);
            g_numbers.clear();
            WaitingBattle();
            ASSERT_FALSE(HasFatalFailure());
            SetAnmSkip(skip);
            const int32_t e = FrontEnemy();
            ASSERT_GE(e, 0);
            BtlFaultsReset();
            Round(t, t == 0 ? 10 + e : 6);
            PlayRound();
            EXPECT_FALSE(g_numbers.empty()) << "the impact hits";
            EXPECT_EQ(EnemyHpLost(), Sum(g_numbers));
            EXPECT_TRUE(At(kBtlPartyInstanceBase + 0, BtlMemberStand(0))) << "home again";
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
    }
}

// Techniques 5, 6 and 9 in both settings: the heal, the attack down on every
// enemy, the leap's strike with its status for the round.
TEST_F(SampleTechniquesTest, TheHealTheCryAndTheLeapPlayInBothSettings) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        {
            SCOPED_TRACE("technique 5");
            WaitingBattle();
            ASSERT_FALSE(HasFatalFailure());
            SetAnmSkip(skip);
            const int32_t c = GetPartyMember(0);
            AddCharHp(c, -(GetCharHp(c) / 2));
            const int32_t before = GetCharHp(c);
            BtlFaultsReset();
            Round(5, 0);
            PlayRound();
            EXPECT_GT(GetCharHp(c), before) << "it healed itself";
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
        {
            SCOPED_TRACE("technique 6 at level 3");
            WaitingBattle();
            ASSERT_FALSE(HasFatalFailure());
            SetAnmSkip(skip);
            SetCharTechLevel(GetPartyMember(0), 6, 30000);
            BtlFaultsReset();
            Round(6, 6);
            PlayRound();
            for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
                if (!BtlEnemyPresent(e)) continue;
                const BtlStatusEntry& s = BtlGlobals().EnemyStatus[e][3];
                EXPECT_EQ(s.StatusLevel, 3) << e;
                EXPECT_EQ(s.RoundsLeft, 9) << "10 rounds, one gone at the round's end: " << e;
            }
            EXPECT_TRUE(At(kBtlPartyInstanceBase + 0, BtlMemberStand(0)));
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
        {
            SCOPED_TRACE("technique 9");
            g_numbers.clear();
            WaitingBattle();
            ASSERT_FALSE(HasFatalFailure());
            SetAnmSkip(skip);
            const int32_t e = FrontEnemy();
            BtlFaultsReset();
            Round(9, e);
            bool stood = false, leapt = false;
            PlayRound([&] {
                stood = stood || BtlGlobals().PartyStatus[0][17].RoundsLeft == 1;
                int32_t x = 0, y = 0, z = 0;
                AnimeGetPosZ(kBtlPartyInstanceBase + 0, &x, &y, &z);
                leapt = leapt || z >= 100;
            });
            EXPECT_TRUE(stood) << "its status held for the round";
            EXPECT_EQ(BtlGlobals().PartyStatus[0][17].RoundsLeft, 0) << "and ended with it";
            EXPECT_EQ(leapt, skip != 0) << "the full form leaps";
            EXPECT_EQ(BtlEnemy(e)->Hp, kEnemyHp - Sum(g_numbers));
            EXPECT_TRUE(At(kBtlPartyInstanceBase + 0, BtlMemberStand(0)));
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
    }
}

// Technique 7, then 8 in a later round: the wind guard's pair and the light
// steps' green stream follow the member; they vanish at the round end that
// takes their statuses to 0.
TEST_F(SampleTechniquesTest, TheWindGuardAndTheLightStepsFollowTheMemberUntilTheyRunOut) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle();
        ASSERT_FALSE(HasFatalFailure());
        SetAnmSkip(skip);
        BtlFaultsReset();
        Round(7, 0);
        PlayRound();
        const BtlStatusEntry guard = BtlGlobals().PartyStatus[0][9];
        EXPECT_EQ(guard.RoundsLeft, 3) << "4 rounds at level 0, one gone";
        ASSERT_GE(guard.AuraObject1, 512);
        ASSERT_GE(guard.AuraObject2, 512);
        Round(8, 0);
        bool pairFollows = true, streamed = false;
        PlayRound([&] {
            int32_t mx = 0, my = 0, mz = 0, ax = 0, ay = 0, az = 0;
            AnimeGetPosZ(kBtlPartyInstanceBase + 0, &mx, &my, &mz);
            AnimeGetPosZ(kBtlEffectInstanceBase + guard.AuraObject1, &ax, &ay, &az);
            pairFollows = pairFollows && ax == mx && ay == my - 1 && az == mz - 2;
            // The stream's fading copies: aura objects besides the three.
            int busy = 0;
            for (int32_t o = 512; o < kBtlEffectObjects; ++o) busy += BtlObjectBuffer(BtlEffectObject(o).Object)->Free() ? 0 : 1;
            streamed = streamed || busy > 3;
        });
        EXPECT_TRUE(pairFollows);
        EXPECT_TRUE(streamed) << "the green stream spawns copies of the member";
        const int32_t stream = BtlGlobals().PartyStatus[0][10].AuraObject1;
        ASSERT_GE(stream, 512);
        EXPECT_EQ(BtlGlobals().PartyStatus[0][10].RoundsLeft, 3);
        // Their last round: a guard, and both end with it.
        BtlGlobals().PartyStatus[0][9].RoundsLeft = 1;
        BtlGlobals().PartyStatus[0][10].RoundsLeft = 1;
        BtlCmdSetGuard(0);
        BtlCmdSetGuard(2);
        BtlMakeTurnOrder();
        BtlRecord().BattleStep = kRoundStep;
        PlayRound();
        for (int32_t o : {guard.AuraObject1, guard.AuraObject2, stream}) {
            EXPECT_TRUE(BtlObjectBuffer(BtlEffectObject(o).Object)->Free()) << o;
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + o);
            EXPECT_TRUE(!a || !a->used) << o;
        }
        EXPECT_EQ(BtlGlobals().PartyStatus[0][9].AuraObject1, -1);
        EXPECT_EQ(BtlGlobals().PartyStatus[0][10].AuraObject1, -1);
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

}  // namespace
