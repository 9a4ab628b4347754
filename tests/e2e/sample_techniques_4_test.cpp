// Character 4 in a battle on the sample data set, as the cave starts it with
// characters 4 and 1 in the party, with a fixed seed, in both AnmSkip
// settings: its thrust hits an enemy column, its spin the front-most enemies,
// its flurry one enemy, its falling leaves up to three while it is away,
// its palm spends all its life but 1 HP on an enemy column, its meditation
// gives HP back, and its gathering starts a lasting buff.
#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/effects/techniques/character4.h"
#include "battle/rules/battle_rules.h"
#include "e2e/sample_rounds.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 4244, kClock = 91000;
using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;
constexpr int32_t kEnemyHp = 900, kLife = 300;
constexpr int32_t kSpear = 0, kOther = 2;  // party slots of characters 4 and 1
constexpr int32_t kGatherStatus = 14;
// Character record field.
constexpr int kHp = 1;

class SampleTechniques4Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        SetPartyAt({4, -1, 1, -1}, {0, -1, 4, -1});
        samplerounds::ReadyMember(4, kLife);
        samplerounds::ReadyMember(1, kLife);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        if (HasFatalFailure()) return;
        SetAnmSkip(skip);
    }
    static void PlayRound() {
        BtlMakeTurnOrder();
        BtlRecord().BattleStep = kRoundStep;
        for (int f = 0; f < 2000 && BtlRecord().BattleStep != kCommandOpenStep; ++f) BtlMain();
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
    }
    struct Spot {
        int32_t X, Y, Z;
    };
    static Spot Sprite(int32_t slot) {
        Spot p{};
        AnimeGetPosZ(kBtlPartyInstanceBase + slot, &p.X, &p.Y, &p.Z);
        return p;
    }
    static int32_t EnemyHp() {
        int32_t hp = 0;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) hp += BtlEnemy(e)->Hp;
        return hp;
    }
    static int32_t FirstEnemy() {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) return e;
        return -1;
    }
};

TEST_F(SampleTechniques4Test, ItsStrikesPalmMeditationAndGathering) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t e = FirstEnemy();
        ASSERT_GE(e, 0);
        BtlFaultsReset();

        // The thrust through the first enemy's column and the spin on the
        // front-most enemies strike and end their rounds.
        const int32_t before = BtlEnemy(e)->Hp;
        BtlCmdSetTechnique(kSpear, 1, BTL_TARGET_COLUMN_0 + e % 3);
        BtlCmdSetGuard(kOther);
        PlayRound();
        EXPECT_LT(BtlEnemy(e)->Hp, before) << "the thrust hits the column";
        BtlCmdSetTechnique(kSpear, 3, BTL_TARGET_SPECIAL);
        BtlCmdSetGuard(kOther);
        PlayRound();
        EXPECT_NE(BtlTecTargets43[0], -1);
        // The flurry on the first enemy, the falling leaves on all of them:
        // the member leaves the screen and comes home.
        BtlCmdSetTechnique(kSpear, 0, e);
        BtlCmdSetGuard(kOther);
        PlayRound();
        BtlCmdSetTechnique(kSpear, 2, BTL_TARGET_ALL_ENEMIES);
        BtlCmdSetGuard(kOther);
        bool away = false, back = false;
        Spot over{};
        int32_t hpAway = 0, hpBack = 0;
        BtlMakeTurnOrder();
        BtlRecord().BattleStep = kRoundStep;
        for (int f = 0; f < 2000 && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
            BtlMain();
            const Spot now = Sprite(kSpear);
            if (!away && now.X < -500) {
                away = true;
                hpAway = EnemyHp();
            }
            if (away && !back && now.X > -500) {
                back = true;
                over = now;
                hpBack = EnemyHp();
            }
        }
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_NE(BtlTecTargets42[0], -1);
        EXPECT_EQ(away, skip != 0) << "the full form leaves the screen";
        if (skip != 0) {
            // Once the afterimages are done it shows again 44 pixels above
            // the first target and jumps home from there: the first frame
            // it shows is already one frame into that jump, an eleventh of
            // the way home and 44 + 20 - 4 pixels high.
            const BtlPoint t = BtlEnemyStand(BtlTecTargets42[0]);
            const BtlPoint h = BtlMemberStand(kSpear);
            EXPECT_TRUE(back) << "it comes back on screen";
            EXPECT_LT(hpBack, hpAway) << "the afterimages strike while it is away";
            EXPECT_EQ(over.X, (t.X * 65536 + (h.X - t.X) * 65536 / 11) >> 16);
            EXPECT_EQ(over.Y, (t.Y * 65536 + (h.Y - t.Y) * 65536 / 11) >> 16);
            EXPECT_EQ(over.Z, 44 + 20 - 4);
        }
        // Both forms leave it standing at home.
        const BtlPoint home = BtlMemberStand(kSpear);
        const Spot end = Sprite(kSpear);
        EXPECT_EQ(end.X, home.X);
        EXPECT_EQ(end.Y, home.Y);
        EXPECT_EQ(end.Z, 0);
        SetCharRecordValue(4, kHp, kLife);

        // The palm on the first enemy's column.
        BtlCmdSetTechnique(kSpear, 4, BTL_TARGET_COLUMN_0 + e % 3);
        BtlCmdSetGuard(kOther);
        PlayRound();
        EXPECT_EQ(GetCharHp(4), 1) << "all its life but 1 HP went into the palm";
        EXPECT_LE(BtlEnemy(e)->Hp, kEnemyHp - 1) << "and the enemy took it";

        // The meditation gives HP back.
        BtlCmdSetTechnique(kSpear, 5, kSpear);
        BtlCmdSetGuard(kOther);
        PlayRound();
        EXPECT_GT(GetCharHp(4), 1);

        // The gathering starts its lasting buff.
        BtlCmdSetTechnique(kSpear, 7, kSpear);
        BtlCmdSetGuard(kOther);
        PlayRound();
        EXPECT_GT(BtlGlobals().PartyStatus[kSpear][kGatherStatus].RoundsLeft, 0);
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

}  // namespace
