// The battle's actions on the sample data set, played through the command
// menu: the enemies walk up and strike (or strike a member standing beside
// them), the members react and fall; 逃跑 walks the party off and the battle
// ends; a failed escape brings the members back while the enemies give chase
// to their points and return; a formation change with a fallen member has
// the able member carry it to its new place before walking to its own.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/command_menu.h"
#include "battle/rules/monster_table.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/party_sprites.h"
#include "menu/menu_block.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int kMenuStep = 14, kForcedEnd = 28, kEscapeFailed = 30, kFormationDone = 31, kRound = 2;
constexpr int kVkEsc = 27, kVkF1 = 112;
constexpr int kRingReady = 0, kEscapeRing = 73, kFormationReady = 302, kFormationPicked = 305,
              kFormationAsk = 308;
constexpr int kYesX = 150, kYesY = 211;  // 是 of the formation's prompt
constexpr int kCellKeys[kBtlFormationPositions] = {'1', '2', '3', 'Q', 'W', 'E'};

class SampleActionsTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // The cave's encounter as the field starts it, the enemies' escape values
    // (walk and run) set to `escape`.
    void Encounter(int32_t escape) {
        AnmSkip = 1;
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        for (int32_t slot : {0, 2}) {
            LoadMemberBattleMsa(GetPartyMember(slot), slot);
            SPR_SetSpriteAnime(kBtlPartyInstanceBase + slot, 320, 240, BtlPartyBattleMsa(slot), 0);
        }
        BtlLoadUiGraphics();
        ASSERT_EQ(BtlReset(), 0);
        BtlLoadEnemyGraphics();
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            const int32_t m = BtlGetEnemyId(e);
            battlefix::MonsterRow row;
            for (int32_t c = 0; c < kBtlMonsterColumns; ++c) row.Col(c, BtlMonsterValue(m, c));
            SetMonster(m, row.Col(kBtlEscapeWalkColumn, escape).Col(kBtlEscapeRunColumn, escape));
        }
        BtlRecord().BattleStep = 0;
    }
    // One battle frame with the virtual keys held (released after it) or a
    // click at (x, y).
    static void Frame(std::vector<int> vks = {}, int clickX = -1, int clickY = -1) {
        for (int vk : vks) PlatHeadless::SetKey(vk, 1);
        if (clickX >= 0) PlatHeadless::SetMouse(clickX, clickY, 1, 0);
        BtlMain();
        for (int vk : vks) PlatHeadless::SetKey(vk, 0);
        if (clickX >= 0) PlatHeadless::SetMouse(clickX, clickY, 0, 0);
    }
    // Frames until `done` holds (true), at most `limit`.
    static bool Until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static int32_t Flow() { return CampMenuGet()->FlowStep; }
    static bool InMenu(int32_t flow) { return BtlRecord().BattleStep == kMenuStep && Flow() == flow; }
    static BtlPoint Where(int instance) {
        BtlPoint p{0, 0};
        AnimeGetPos(instance, &p.X, &p.Y);
        return p;
    }
    static BtlPoint Home(int32_t slot) { return BtlPositionTable.Party[BtlRecord().MemberPosition[slot]]; }
    static int32_t FirstEnemy() {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) return e;
        return -1;
    }
    // The main ring's escape icon, then the escape ring's walk-off (kind 1).
    static void ChooseWalkOff() {
        ASSERT_TRUE(Until([] { return InMenu(kRingReady); }));
        Frame({kVkF1 + 2});
        ASSERT_TRUE(Until([] { return InMenu(kEscapeRing); }, 60));
        Frame({kVkF1});
    }
};

// An automatic battle (自動, F5) on the sample data. Party slot 0 is left
// with 1 HP and no evasion, and the enemies' first choice is set to strike
// it: an enemy walks up to it (or strikes it where it stands beside the
// enemy), it falls and lies fallen; the struck members show their
// reactions. (The fetch of a member fallen beside an enemy at the round's
// end is played in the round's tests.)
TEST_F(SampleActionsTest, TheEnemiesStrikeAndAMemberFalls) {
    Encounter(0);
    const int32_t weak = GetPartyMember(0);
    SetCharRecordValue(weak, 1, 1);  // HP
    SetSkill(weak, 0);
    constexpr int kF5 = kVkF1 + 4;
    int32_t enemyHome[kBtlEnemySlots][2] = {};
    bool walked = false, reacted = false, fell = false, toughened = false;
    int menuFrames = 0;
    for (int frame = 0; frame < 3000 && !(fell && walked); ++frame) {
        BtlBattleRecord& r = BtlRecord();
        if (r.BattleStep == kMenuStep && !toughened) {
            // The enemies outlast the members' first blows.
            toughened = true;
            for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
                if (BtlEnemyPresent(e)) BtlEnemy(e)->Hp = 500;
                AnimeGetPos(kBtlEnemyInstanceBase + e, &enemyHome[e][0], &enemyHome[e][1]);
            }
        }
        if (r.BattleStep == kRound && r.TurnQueue.QueuePos == 0 && !fell) {
            for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
                BtlBattlerRecord& en = *BtlObjectRecord(BtlEnemyObject(e).Object);
                if (!BtlEnemyPresent(e)) continue;
                en.ActKind = BtlAct::Attack;
                en.ActTarget = 0;
            }
        }
        const bool menu = r.BattleStep == kMenuStep && Flow() == kRingReady;
        menuFrames += menu;
        Frame(menu && menuFrames % 2 == 1 ? std::vector<int>{kF5} : std::vector<int>{});
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            int32_t x = 0, y = 0;
            AnimeGetPos(kBtlEnemyInstanceBase + e, &x, &y);
            walked = walked || (toughened && BtlEnemyPresent(e) && x > enemyHome[e][0] + 40);
        }
        for (int32_t k : {0, 2}) {
            int32_t seq = -1;
            AnimeGetSeq(kBtlPartyInstanceBase + k, &seq);
            reacted = reacted || seq == 4 || seq == 5 || seq == 6 || (seq >= 8 && seq <= 10);
        }
        int32_t seq = -1;
        AnimeGetSeq(kBtlPartyInstanceBase + 0, &seq);
        fell = fell || (GetCharStatus(weak, COND_KNOCKED_OUT) && seq == 17);
    }
    EXPECT_TRUE(walked) << "an enemy walked up to a member";
    EXPECT_TRUE(reacted) << "a struck member reacted";
    EXPECT_TRUE(fell) << "party slot 0 fell";
}

// Every monster whose files the sample holds has the sequences its normal
// attack plays: the approach, return and standing loops, and a strike
// animation that, played once and held, ends (the attack's list waits for
// that end).
TEST_F(SampleActionsTest, TheSampleMonstersStrikeAnimationsEnd) {
    constexpr int32_t e = 1;
    constexpr int kStrikeFrameLimit = 240;
    const int inst = kBtlEnemyInstanceBase + e;
    const int sampled = ForEachSampleMonster([&](int32_t m) {
        const int32_t own = MsaGetSlot(BtlEnemyOwnMsa(e, 0))->seqCount;
        for (int32_t col : {BtlMon::StandSeq, BtlMon::AdvanceSeq, BtlMon::ReturnSeq})
            EXPECT_GT(own, BtlMonsterValue(m, col)) << "column " << col;
        const int32_t pose = BtlMonsterValue(m, BtlMon::AttackAnime);
        const int32_t msa = BtlEnemyOwnMsa(e, pose / 256);
        ASSERT_GT(MsaGetSlot(msa)->seqCount, pose % 256);
        EXPECT_TRUE(battlefix::SequenceEndsWithin(inst, msa, pose % 256, kStrikeFrameLimit))
            << "the strike animation never ends";
    });
    EXPECT_GE(sampled, 1);
}

TEST_F(SampleActionsTest, TheWalkOffTakesThePartyOutOfTheBattle) {
    Encounter(100);
    ChooseWalkOff();
    ASSERT_TRUE(Until([] { return BtlRecord().BattleStep == kForcedEnd; }, 60));
    const BtlPoint from[2] = {Home(0), Home(2)};
    // 64 frames of 2 pixels right and 1 down, off the field to the lower right.
    BtlPoint farthest[2] = {from[0], from[1]};
    for (int i = 0; i < 70; ++i) {
        Frame();
        for (int k = 0; k < 2; ++k) {
            const BtlPoint at = Where(k == 0 ? 0 : 2);
            if (at.X > farthest[k].X) farthest[k] = at;
        }
    }
    // The battle fades out before the walk's end: they are well on their way.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(farthest[k].X - from[k].X, 64) << k;
        EXPECT_EQ(farthest[k].X - from[k].X, 2 * (farthest[k].Y - from[k].Y)) << k;
    }
    bool ended = false;
    for (int i = 0; i < 400 && !ended; ++i) ended = BtlMain() != -1;
    EXPECT_TRUE(ended) << "the battle ends";
}

TEST_F(SampleActionsTest, AFailedEscapeBringsTheMembersBackWhileTheEnemiesGiveChase) {
    Encounter(-100);
    const int32_t e = FirstEnemy();
    ASSERT_GE(e, 0);
    ASSERT_TRUE(Until([] { return InMenu(kRingReady); }));
    const BtlPoint enemyHome = Where(kBtlEnemyInstanceBase + e);
    ChooseWalkOff();
    ASSERT_TRUE(Until([] { return BtlRecord().BattleStep == kEscapeFailed; }, 60));
    const BtlPoint memberHome = Home(0);
    BtlPoint farthestMember = memberHome, farthestEnemy = enemyHome;
    for (int i = 0; i < 80 && BtlRecord().BattleStep == kEscapeFailed; ++i) {
        Frame();
        const BtlPoint m = Where(0), en = Where(kBtlEnemyInstanceBase + e);
        if (m.X > farthestMember.X) farthestMember = m;
        if (en.X > farthestEnemy.X) farthestEnemy = en;
    }
    // The members out 64 pixels and back; the enemy to its point of the
    // party's formation and back.
    EXPECT_EQ(farthestMember.X, memberHome.X + 64);
    const BtlPoint chase = BtlPositionTable.Party[(e + 3) % kBtlFormationPositions];
    EXPECT_EQ(farthestEnemy.X, chase.X - 40);
    EXPECT_EQ(farthestEnemy.Y, chase.Y - 20);
    EXPECT_TRUE(Until([] { return BtlRecord().BattleStep != kEscapeFailed; }, 60));
    EXPECT_EQ(Where(0).X, memberHome.X);
    EXPECT_EQ(Where(0).Y, memberHome.Y);
    EXPECT_EQ(Where(kBtlEnemyInstanceBase + e).X, enemyHome.X);
    EXPECT_EQ(Where(kBtlEnemyInstanceBase + e).Y, enemyHome.Y);
}

TEST_F(SampleActionsTest, AFormationChangeCarriesTheFallenMember) {
    Encounter(0);
    // Party slot 2's member has fallen before the battle.
    const int32_t fallen = GetPartyMember(2);
    SetCharStatus(fallen, COND_KNOCKED_OUT);
    SetCharRecordValue(fallen, 1, 0);
    ASSERT_TRUE(Until([] { return InMenu(kRingReady); }));
    const int32_t from = BtlRecord().MemberPosition[2];
    int32_t to = -1;
    for (int32_t p = kBtlFormationPositions - 1; p >= 0 && to < 0; --p)
        if (GetOrderSlot(p) < 0) to = p;
    ASSERT_GE(to, 0);
    Frame({kVkF1 + 3});
    ASSERT_TRUE(Until([] { return InMenu(kFormationReady); }, 60));
    Frame({kCellKeys[from]});
    ASSERT_TRUE(Until([] { return InMenu(kFormationPicked); }, 10));
    Frame({kCellKeys[to]});
    ASSERT_TRUE(Until([] { return InMenu(kFormationReady); }, 10));
    Frame({kVkEsc});
    ASSERT_TRUE(Until([] { return InMenu(kFormationAsk); }, 60));
    Frame({}, kYesX, kYesY);
    ASSERT_TRUE(Until([] { return BtlRecord().BattleStep == kFormationDone; }, 80));
    // The carrier runs beside the fallen member's place, then both move; the
    // fallen member lies there at last, still fallen.
    const BtlPoint besideFallen{BtlPositionTable.Party[from].X + 40,
                                                       BtlPositionTable.Party[from].Y + 20};
    bool reached = false;
    for (int i = 0; i < 80 && BtlRecord().BattleStep == kFormationDone; ++i) {
        Frame();
        const BtlPoint c = Where(0);
        reached = reached || (c.X == besideFallen.X && c.Y == besideFallen.Y);
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(Until([] { return BtlRecord().BattleStep == kRound || BtlRecord().BattleStep == kMenuStep; }, 200));
    EXPECT_EQ(BtlRecord().MemberPosition[2], to);
    EXPECT_EQ(Where(2).X, BtlPositionTable.Party[to].X);
    EXPECT_EQ(Where(2).Y, BtlPositionTable.Party[to].Y);
    int32_t seq = -1;
    AnimeGetSeq(2, &seq);
    EXPECT_EQ(seq, 17);
}

}  // namespace
