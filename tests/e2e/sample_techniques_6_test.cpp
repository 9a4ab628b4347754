// Characters 6 and 7 in a battle on the sample data set (the party set by
// the test), with a fixed seed, in both AnmSkip settings: character 6 throws
// character 7 through an enemy column, both enemies are hit and character 7
// walks back in from the lower right (full form); then both carry the tree
// through the two enemy rows. Each round ends only after character 7 is done.
#include "battle/actions/battle_actions.h"
#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "e2e/sample_rounds.h"
#include "engine/random.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 6061, kClock = 93000;
constexpr int32_t kEnemyHp = 900, kLife = 300;
constexpr int32_t kActor = 0, kPartner = 2;  // party slots of characters 6 and 7

class SampleTechniques6Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        SetPartyAt({6, -1, 7, -1}, {0, -1, 4, -1});
        samplerounds::ReadyMember(6, kLife);
        samplerounds::ReadyMember(7, kLife);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        SetAnmSkip(skip);
    }
    struct Spot {
        int32_t X, Y;
    };
    static Spot Sprite(int32_t slot) {
        Spot p{};
        AnimeGetPos(kBtlPartyInstanceBase + slot, &p.X, &p.Y);
        return p;
    }
    static bool Busy(int32_t slot) { return BtlObjectRecord(BtlPartyObject(slot).Object)->ScriptVars[BtlVar::Busy] != 0; }
    // A column with an enemy in front and behind, -1 for none.
    static int32_t FullColumn() {
        for (int32_t c = 0; c < 3; ++c)
            if (BtlEnemyPresent(c) && BtlEnemyPresent(c + 3)) return c;
        return -1;
    }
};

TEST_F(SampleTechniques6Test, TheThrowAndTheTreeCharge) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t c = FullColumn();
        ASSERT_NE(c, -1) << "the sample battle has a column of two enemies";

        // The throw down column c: both its enemies are hit; character 7
        // flies off the screen and walks back in from the lower right.
        const int32_t front = BtlEnemy(c)->Hp, back = BtlEnemy(c + 3)->Hp;
        const BtlPoint home7 = BtlMemberStand(kPartner);
        BtlCmdSetTechnique(kActor, 0, BTL_TARGET_COLUMN_0 + c);
        BtlCmdSetGuard(kPartner);
        bool lowerRight = false, partnerOutlasts = false;
        samplerounds::Start();
        samplerounds::PlayRound([&] {
            const Spot p = Sprite(kPartner);
            if (p.X > home7.X + 256 && p.Y > home7.Y + 128) lowerRight = true;
            if (!Busy(kActor) && Busy(kPartner) && BtlPartyStatus(kPartner, 21)->RoundsLeft != 0)
                partnerOutlasts = true;
        });
        EXPECT_LT(BtlEnemy(c)->Hp, front) << "the front enemy is hit";
        EXPECT_LT(BtlEnemy(c + 3)->Hp, back) << "the back enemy is hit";
        EXPECT_EQ(lowerRight, skip != 0) << "character 7 comes back from the lower right";
        EXPECT_EQ(partnerOutlasts, skip != 0) << "the round waits for character 7";
        const Spot end7 = Sprite(kPartner);
        EXPECT_EQ(end7.X, home7.X);
        EXPECT_EQ(end7.Y, home7.Y);
        EXPECT_FALSE(Busy(kPartner));

        // The tree through both rows: every enemy is hit; in the full form
        // character 7 rides 272 pixels left of and 112 below character 6.
        int32_t hp[kBtlEnemySlots] = {};
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) hp[e] = BtlEnemy(e)->Hp;
        BtlCmdSetTechnique(kActor, 1, BTL_TARGET_ALL_ENEMIES);
        BtlCmdSetGuard(kPartner);
        int carried = 0;
        samplerounds::Start();
        samplerounds::PlayRound([&] {
            const Spot a = Sprite(kActor), p = Sprite(kPartner);
            if (Busy(kPartner) && p.X == a.X - 272 && p.Y == a.Y + 112) ++carried;
        });
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            EXPECT_LT(BtlEnemy(e)->Hp, hp[e]) << "enemy " << e;
        }
        if (skip != 0) {
            EXPECT_EQ(BtlCarryFrames, 16);
            EXPECT_GE(carried, 16) << "character 7 carries its end of the tree";
        } else {
            EXPECT_EQ(carried, 0) << "the short form leaves character 7 alone";
        }
        const BtlPoint home6 = BtlMemberStand(kActor);
        const Spot end6 = Sprite(kActor);
        EXPECT_EQ(end6.X, home6.X);
        EXPECT_EQ(end6.Y, home6.Y);
    }
}

}  // namespace
