// Character 2's techniques in a battle on the sample data set, as the cave
// starts it, with a fixed seed (the new-game party: character 0 in party
// slot 0, character 2 in slot 2). The leaping blow leaves character 2
// without a turn through the next round and able to act after it; the
// three-round combo plays its rounds 1, 2 and 3 in consecutive rounds; and
// once character 2 has put character 0 under its protection, an enemy's
// attack on character 0 is taken by character 2, which dashes in (with
// AnmSkip 1) while character 0 steps aside, in both AnmSkip settings.
#include <initializer_list>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/effects/techniques/character2.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"
#include "e2e/sample_rounds.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int32_t kEnemyHp = 500;
constexpr int32_t kProtector = 2;  // character 2's party slot in the new-game party

using samplerounds::FirstEnemy;
using samplerounds::PlayRound;
using samplerounds::Start;

class SampleTechniques2Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // The cave's battle waiting for its first commands, then `skip`.
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        ASSERT_EQ(GetPartyMember(kProtector), 2);
        SetAnmSkip(skip);
    }
    static bool At(int instance, BtlPoint p) {
        BtlPoint w{0, 0};
        AnimeGetPos(instance, &w.X, &w.Y);
        return w.X == p.X && w.Y == p.Y;
    }
    // The commands entered, then the round's actors replaced by `actors`
    // (party slots, 256 + enemy slot) in that order.
    static void Order(std::initializer_list<int32_t> actors) {
        BtlMakeTurnOrder();
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        int32_t n = 0;
        for (int32_t a : actors) q.Actors[n++] = a;
        q.Actors[n] = 512;
        q.QueuePos = 0;
        BtlRecord().BattleStep = samplerounds::kRoundStep;
    }
    // Enemy e's action: a normal attack on party slot `slot`.
    static void Aim(int32_t e, int32_t slot) {
        BtlBattlerRecord& en = *BtlObjectRecord(BtlEnemyObject(e).Object);
        en.ActKind = BtlAct::Attack;
        en.ActTarget = slot;
    }
};

TEST_F(SampleTechniques2Test, TheLeapingBlowLeavesCharacterTwoRestingForARound) {
    WaitingBattle(1);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t e = FirstEnemy();
    ASSERT_GE(e, 0);
    BtlCmdSetGuard(0);
    BtlCmdSetTechnique(kProtector, 1, e);
    Start();
    PlayRound([] {});
    EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << "unless it missed, the blow struck";
    EXPECT_NE(BtlGetCommandLock(kProtector), 0) << "no command in the next round";
    // The next round: character 2 takes no turn and shows its rest pose.
    BtlCmdSetGuard(0);
    Start();
    bool moved = false;
    const BtlPoint home = BtlMemberStand(kProtector);
    PlayRound([&] { moved = moved || !At(kBtlPartyInstanceBase + kProtector, home); });
    EXPECT_FALSE(moved);
    EXPECT_EQ(BtlGetCommandLock(kProtector), 0) << "it stands again after that round";
}

TEST_F(SampleTechniques2Test, TheComboPlaysItsThreeRoundsInTurn) {
    WaitingBattle(1);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t e = FirstEnemy();
    ASSERT_GE(e, 0);
    for (int32_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(BtlTec22Round(kProtector), round);
        BtlCmdSetGuard(0);
        BtlCmdSetTechnique(kProtector, 2, e);
        Start();
        PlayRound([] {});
    }
    EXPECT_EQ(BtlTec22Round(kProtector), 1) << "then it starts over";
}

TEST_F(SampleTechniques2Test, CharacterTwoTakesTheBlowAimedAtItsWard) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t e = FirstEnemy();
        ASSERT_GE(e, 0);
        const int32_t ward = GetPartyMember(0);
        AddCharHp(ward, GetCharMaxHp(ward));
        const int32_t hp = GetCharHp(ward);
        BtlCmdSetGuard(0);
        BtlCmdSetTechnique(kProtector, 7, 0);
        // Character 2 first, then the enemy's attack on slot 0.
        Order({kProtector, 256 + e, 0});
        const BtlPoint wardHome = BtlMemberStand(0);
        const BtlPoint aside{wardHome.X + 40, wardHome.Y + 20};
        bool dashed = false, stepped = false;
        Aim(e, 0);
        PlayRound([&] {
            if (BtlRecord().TurnQueue.QueuePos <= 1) Aim(e, 0);
            dashed = dashed || At(kBtlPartyInstanceBase + kProtector, wardHome);
            stepped = stepped || At(kBtlPartyInstanceBase + 0, aside);
        });
        EXPECT_EQ(GetCharHp(ward), hp) << "the ward takes nothing";
        EXPECT_EQ(dashed, skip == 1);
        EXPECT_EQ(stepped, skip == 1);
        EXPECT_TRUE(At(kBtlPartyInstanceBase + kProtector, BtlMemberStand(kProtector))) << "home again";
        EXPECT_FALSE(BtlPartyStatusRead(0, BtlStatus::Protected).On) << "the protection ends with the round";
    }
}

// Character 2 asleep, confused, frozen, knocked out or resting after its
// leaping blow cannot step in: the enemy's blow stays on the ward.
TEST_F(SampleTechniques2Test, NoCoverWhileCharacterTwoCannotAct) {
    struct Case {
        const char* what;
        int condition;  // -1: none, the leaping blow played the round before
    } cases[] = {
        {"asleep", COND_SLEEP},         {"confused", COND_CONFUSION},
        {"frozen", COND_FROZEN},        {"knocked out", COND_KNOCKED_OUT},
        {"resting after its leap", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitingBattle(1);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t e = FirstEnemy();
        ASSERT_GE(e, 0);
        if (c.condition == -1) {
            BtlCmdSetGuard(0);
            BtlCmdSetTechnique(kProtector, 1, e);
            Start();
            PlayRound([] {});
            ASSERT_NE(BtlGetCommandLock(kProtector), 0);
        } else {
            SetCharStatus(2, c.condition);
        }
        BtlPartyStatus(0, BtlStatus::Protected)->RoundsLeft = 1;
        BtlCmdSetGuard(0);
        Order({256 + e, 0});
        const BtlPoint home = BtlMemberStand(kProtector);
        bool moved = false, wardHeld = false, protectorHeld = false;
        Aim(e, 0);
        PlayRound([&] {
            if (BtlRecord().TurnQueue.QueuePos == 0) Aim(e, 0);
            moved = moved || !At(kBtlPartyInstanceBase + kProtector, home);
            wardHeld = wardHeld || BtlObjectRecord(BtlPartyObject(0).Object)->ScriptVars[BtlVar::EngagedBy] == e;
            protectorHeld = protectorHeld ||
                            BtlObjectRecord(BtlPartyObject(kProtector).Object)->ScriptVars[BtlVar::EngagedBy] != -1;
        });
        EXPECT_TRUE(wardHeld) << "the enemy attacked the ward";
        EXPECT_FALSE(protectorHeld) << "character 2 is not drawn in";
        EXPECT_FALSE(moved) << "character 2 stays where it is";
        if (c.condition != -1) ClearCharStatus(2, c.condition);
    }
}

// An attack made from the enemy's own place: character 2 dashes to the
// enemy's spot + (40, 20) and takes it there, the ward does not move while
// it happens and still acts after the cover.
TEST_F(SampleTechniques2Test, AnAttackFromTheEnemysPlaceBringsCharacterTwoToTheEnemy) {
    WaitingBattle(1);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t e = FirstEnemy();
    ASSERT_GE(e, 0);
    const int32_t ward = GetPartyMember(0);
    AddCharHp(ward, GetCharMaxHp(ward));
    const int32_t hp = GetCharHp(ward), protectorHp = GetCharHp(2);
    BtlPartyStatus(0, BtlStatus::Protected)->RoundsLeft = 1;
    BtlCmdSet(0, e);
    BtlCmdSetGuard(kProtector);
    Order({256 + e, 0});
    // The ward stands by the enemy: the enemy strikes from its own place.
    BtlObjectRecord(BtlPartyObject(0).Object)->ScriptVars[BtlVar::StandPartner] = e;
    const BtlPoint enemy = BtlEnemyStand(e);
    const BtlPoint spot{enemy.X + 40, enemy.Y + 20};
    const BtlPoint wardHome = BtlMemberStand(0);
    bool reached = false, wardMoved = false;
    Aim(e, 0);
    PlayRound([&] {
        const bool enemyTurn = BtlRecord().TurnQueue.QueuePos <= 1;
        if (BtlRecord().TurnQueue.QueuePos == 0) Aim(e, 0);
        reached = reached || At(kBtlPartyInstanceBase + kProtector, spot);
        if (enemyTurn) wardMoved = wardMoved || !At(kBtlPartyInstanceBase + 0, wardHome);
    });
    EXPECT_TRUE(reached) << "character 2 dashed to the enemy's spot";
    EXPECT_FALSE(wardMoved) << "the ward stays in place during the cover";
    EXPECT_EQ(GetCharHp(ward), hp) << "the ward takes nothing";
    EXPECT_LE(GetCharHp(2), protectorHp);
    EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << "the ward attacked after the cover";
    EXPECT_TRUE(At(kBtlPartyInstanceBase + kProtector, BtlMemberStand(kProtector))) << "home again";
}

}  // namespace
