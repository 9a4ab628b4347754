// The round cycle on the virtual clock, with the least actions: the command
// input's fades around the command menu, victory through the result window to
// the field, defeat through the game over to the title, the escapes, the
// formation change, the forced end and the events, the next round with and
// without input, and the round-end cover.
#include <algorithm>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_setup.h"
#include "battle/rules/rules_status.h"
#include "engine/hitregion.h"
#include "engine/syssound.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "game/ui.h"
#include "game/window.h"
#include "battle/round_kit.h"
#include "support/keys.h"
#include "title/title.h"

namespace {

using battlefix::MonsterRow;
using battlefix::RoundTest;

class RoundFlowTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Common();
    }
    void Common() {
        Formation(0, 2, -1, -1, -1, -1);
        Hp(0, 100);
        Hp(2, 100);
        BtlResetState();
        BtlResetRound();
        BtlResetAuraObjects();
        BtlAllocWorkBuffer();
        R().BattleStep = 2;
        R().FadeLevel = kBtlNeutral;
    }
    static BtlBattleRecord& R() { return BtlRecord(); }
    static int32_t Step() { return R().BattleStep; }
    // The round's queue played out and every battler done with its action.
    static void PlayedOut() {
        R().TurnQueue.QueuePos = kBtlQueueLength;
        for (int32_t o = 0; o < kBtlPartySlots + kBtlEnemySlots; ++o) R().BattleObjects[o].ActKind = BtlAct::Finished;
    }
    // Frames until the step is `step`; the frames run (-1 when it never came).
    static int RunUntil(int32_t step, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            BtlMain();
            if (Step() == step) return i;
        }
        return -1;
    }
    // The steps the battle passes through until BtlMain returns a mode,
    // pressing Enter now and then while the result window waits.
    static std::vector<int32_t> Steps(int32_t* mode, int limit = 600) {
        std::vector<int32_t> seen = {Step()};
        *mode = -1;
        for (int i = 0; i < limit && *mode == -1; ++i) {
            PlatHeadless::SetKey(KeyTable[KEY_DECIDE], Step() == 33 && i % 6 == 0);
            *mode = BtlMain();
            if (Step() != seen.back()) seen.push_back(Step());
        }
        PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 0);
        return seen;
    }
    // Step 15's three frames: the ring on screen closes.
    static void CloseTheRing() {
        for (int i = 0; i < 3; ++i) BtlMain();
    }
    // Keeps the round running: a one-shot effect that waits for ever.
    static void Busy() { Write(BtlEffectObject(3), {{4, {30000}}, {2, {}}, {5, {}}}); }
    static void Idle() { BtlFreeBuffer(BtlEffectObject(3)); }
    static void KnockOut(int c) {
        SetCharStatus(c, COND_KNOCKED_OUT);
        Hp(c, 0);
    }
};

TEST_F(RoundFlowTest, QueriesOfTheRoundsEnd) {
    EXPECT_EQ(BtlAllEnemiesGone(), 0);
    SetEnemies({-1});
    EXPECT_EQ(BtlAllEnemiesGone(), 1);
    struct Case {
        const char* name;
        int32_t hp0, hp2;
        int cond0, cond2;  // a condition of each member, -1 none
        int32_t defeated;
    } cases[] = {
        {"both stand", 100, 100, -1, -1, 0},
        {"one at HP 0", 0, 100, -1, -1, 0},
        {"both at HP 0", 0, 0, -1, -1, 1},
        {"one frozen, the other at HP 0", 100, 0, COND_FROZEN, -1, 1},
        {"asleep still fights", 100, 0, COND_SLEEP, -1, 0},
        {"knocked out with HP left", 100, 0, COND_KNOCKED_OUT, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Common();
        Hp(0, c.hp0);
        Hp(2, c.hp2);
        if (c.cond0 >= 0) SetCharStatus(0, c.cond0);
        if (c.cond2 >= 0) SetCharStatus(2, c.cond2);
        EXPECT_EQ(BtlPartyDefeated(), c.defeated);
    }
    SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    EXPECT_EQ(BtlPartyDefeated(), 1);
    // The event requests cleared.
    BtlGlobals().EventRequest = 2;
    BtlGlobals().EventState = 5;
    BtlGlobals().EventFocusCount = 3;
    BtlGlobals().EventFocus[4] = 77;
    BtlClearEventRequests();
    EXPECT_EQ(BtlGlobals().EventRequest + BtlGlobals().EventState + BtlGlobals().EventFocusCount, 0);
    EXPECT_TRUE(std::all_of(std::begin(BtlGlobals().EventFocus), std::end(BtlGlobals().EventFocus),
                            [](int32_t f) { return f == -1; }));
}

TEST_F(RoundFlowTest, CommandInputDimsTheBattlersAndStartsTheRoundItsMenuBuilt) {
    LoadAnim();
    for (int i : {0, 2, kBtlEnemyInstanceBase, kBtlEnemyInstanceBase + 1}) SPR_SetSpriteAnime(i, 100, 100, battlefix::kAnimSlot, 0);
    R().BattleStep = 12;
    BtlMain();
    EXPECT_EQ(Step(), 13);
    // The battlers darken while the ring opens over three frames.
    BtlMain();
    EXPECT_EQ(R().FadeLevel, 96);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->r, 96);
    EXPECT_EQ(Step(), 13);
    BtlMain();
    BtlMain();
    EXPECT_EQ(R().FadeLevel, 64);
    EXPECT_EQ(Step(), 14);
    // 自動 (F5): every member attacks the first enemy, the side order is built.
    std::vector<int> held;
    HoldOnlyKeys(held, {16});
    BtlMain();
    HoldOnlyKeys(held, {});
    EXPECT_EQ(Step(), 15);
    EXPECT_EQ(R().BattleObjects[0].ActKind, BtlAct::Attack);
    EXPECT_EQ(R().BattleObjects[0].ActTarget, 0);
    EXPECT_EQ(R().BattleObjects[2].ActKind, BtlAct::Attack);
    EXPECT_FALSE(Queue().empty());
    EXPECT_EQ(Queue().back(), kBtlActorRoundEnd);
    // The battlers brighten while the ring closes; the round starts.
    BtlGlobals().EventRequest = 1;
    BtlMain();
    EXPECT_EQ(R().FadeLevel, 96);
    BtlMain();
    BtlMain();
    EXPECT_EQ(R().FadeLevel, 128);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(BtlGlobals().EventRequest, 0);  // cleared as the round starts
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->r, 128);
}

TEST_F(RoundFlowTest, VictoryShowsTheResultsAndFadesBackToTheField) {
    SetEnemies({-1});
    BtlGlobals().Result.Money = 7;
    int32_t mode = 0;
    const std::vector<int32_t> steps = Steps(&mode);
    EXPECT_EQ(steps, (std::vector<int32_t>{2, 32, 33, 11, 4}));
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_REENTER);
    EXPECT_EQ(BtlWorkBuffer(), nullptr);
}

TEST_F(RoundFlowTest, VictoryIsTestedBeforeDefeat) {
    SetEnemies({-1});
    KnockOut(0);
    KnockOut(2);
    BtlMain();
    EXPECT_EQ(Step(), 32);
    EXPECT_EQ(R().FadeLevel, 128);
}

TEST_F(RoundFlowTest, DefeatWhitensShowsTheGameOverAndReturnsToTheTitle) {
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"gameover.bmp", BmpBuild(battlefix::Solid(640, 480, 40)), false}}));
    KnockOut(0);
    KnockOut(2);
    SetSpecialStock(3, 2);
    BtlMain();
    EXPECT_EQ(Step(), 17);
    EXPECT_EQ(R().FadeLevel, 127);
    EXPECT_NE(R().Globals.GameOverImage.pixels, nullptr);
    EXPECT_EQ(PartyPanelGetStep(), 9);  // sliding out
    // Whitening from 127 by 4 (32 frames), the picture in from 255 by 4 (32),
    // shown for 240 frames, out by 8 (16).
    EXPECT_EQ(RunUntil(18), 32);
    EXPECT_EQ(BgmCurrent(), 19);
    EXPECT_EQ(RunUntil(19), 32);
    EXPECT_EQ(R().Countdown, 240);
    EXPECT_EQ(R().Globals.GameOverImage.pixels != nullptr, true);
    EXPECT_EQ(RunUntil(20), 240);
    int frames = 0;
    int32_t mode = -1;
    while (mode == -1 && frames < 40) {
        mode = BtlMain();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(R().Globals.GameOverImage.pixels, nullptr);
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    EXPECT_EQ(GetSpecialStock(3), 0);
    EXPECT_EQ(BgmCurrent(), -1);
}

TEST_F(RoundFlowTest, AHeldKeyEndsTheGameOverPictureAtOnce) {
    for (int vk : {int{KeyTable[KEY_DECIDE]}, int{KeyTable[KEY_CANCEL]}, int{KeyTable[KEY_ESCAPE]}, 0}) {
        SCOPED_TRACE(vk);
        R().BattleStep = 19;
        R().Countdown = 240;
        if (vk) {
            PlatHeadless::SetKey(vk, 1);
        } else {
            PlatHeadless::SetMouse(100, 100, 0, 1);
        }
        BtlMain();
        EXPECT_EQ(Step(), 20);
        EXPECT_EQ(R().FadeLevel, 128);
        PlatHeadless::SetKey(vk, 0);
        PlatHeadless::SetMouse(100, 100, 0, 0);
        BtlMain();
    }
}

TEST_F(RoundFlowTest, EscapesCountDownAndFailuresGiveTheEnemiesARound) {
    struct Case {
        int32_t kind, modifier;
        int32_t step;
        uint8_t countdown;
    } cases[] = {{1, 100, 28, 32}, {2, 100, 28, 16}, {1, -100, 30, 72}, {2, -100, 30, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", modifier " << c.modifier);
        Restart();
        Common();
        SetMonster(5, MonsterRow().Col(BtlMon::MaxHp, 30).Col(46, c.modifier).Col(47, c.modifier));
        SetEnemies({5, -1, 5});
        BtlGlobals().EscapeKind = c.kind;
        BtlGlobals().EventRequest = 1;
        R().BattleStep = 15;
        R().FadeLevel = 96;
        CloseTheRing();
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(R().Countdown, c.countdown);
        EXPECT_EQ(BtlGlobals().EscapeKind, 0);
        EXPECT_EQ(BtlGlobals().EventRequest, 0);
        // The countdown plays in its step; a success leaves through step 29,
        // a failure gives the enemies a round of their own.
        EXPECT_EQ(RunUntil(c.step == 28 ? 29 : 2), c.countdown);
        if (c.step == 30) {
            EXPECT_EQ(Queue(), (std::vector<int32_t>{kBtlActorEnemyBase, kBtlActorEnemyBase + 2, kBtlActorRoundEnd}));
        }
    }
}

TEST_F(RoundFlowTest, AFormationChangeRebuildsThePositionsAndGivesTheEnemiesARound) {
    const int32_t positions[kBtlFormationPositions] = {-1, -1, -1, 2, 0, -1};  // slot 2 at 3, slot 0 at 4
    BtlSetFormationChange(positions);
    ASSERT_EQ(BtlGetFormationRequest(nullptr), 1);
    R().BattleStep = 15;
    CloseTheRing();
    EXPECT_EQ(Step(), 31);
    EXPECT_EQ(BtlGlobals().FormationRequest, 0);
    // The members' 32-frame walks play before the enemies' round.
    EXPECT_GT(RunUntil(2), 32);
    EXPECT_EQ(GetOrderSlot(0), -1);
    EXPECT_EQ(GetOrderSlot(3), 2);
    EXPECT_EQ(GetOrderSlot(4), 0);
    EXPECT_EQ(R().MemberPosition[0], 4);
    EXPECT_EQ(R().MemberPosition[2], 3);
    EXPECT_EQ(R().MemberPosition[1], -1);
    EXPECT_EQ(Queue(), (std::vector<int32_t>{kBtlActorEnemyBase, kBtlActorEnemyBase + 1, kBtlActorRoundEnd}));
    // While a member still walks, the change waits.
    BtlSetFormationChange(positions);
    R().BattleStep = 31;
    Write(BtlPartyObject(0), {{2, {}}, {5, {}}});
    BtlMain();
    EXPECT_EQ(Step(), 31);
}

TEST_F(RoundFlowTest, RequestsAreLookedAtOnlyWhileTheRoundRunsAndAnEventWinsOverTheForcedEnd) {
    struct Case {
        const char* name;
        bool running;
        int32_t request, forced;
        int32_t step;
    } cases[] = {
        {"zoom event", true, 1, 0, 21},
        {"wide event", true, 2, 0, 22},
        {"an event wins over the forced end", true, 1, 1, 21},
        {"the forced end", true, 0, 1, 28},
        {"nothing", true, 0, 0, 2},
        {"a finished round ignores both", false, 2, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Common();
        if (c.running) Busy();
        BtlGlobals().EventRequest = c.request;
        BtlGlobals().ForcedEnd = c.forced;
        BtlMain();
        EXPECT_EQ(Step(), c.step);
        if (c.step == 28) {
            EXPECT_EQ(R().Countdown, 32);
        }
        EXPECT_EQ(BtlGlobals().EventRequest, c.step == 21 || c.step == 22 ? 0 : c.request);
    }
}

TEST_F(RoundFlowTest, TheNextRoundComesWithInputAutomaticallyOrAtOnceWhenNobodyCanAct) {
    // Nobody able to act: rounds follow without input, the turn order built anew.
    SetCharStatus(0, COND_SLEEP);
    SetCharStatus(2, COND_SLEEP);
    // Statuses that count rounds: one round less at every round's end.
    BtlGlobals().PartyStatus[0][BtlStatus::AttackUp] = {1, 9, -1, -1};
    BtlGlobals().EnemyStatus[1][BtlStatus::DefenceUp] = {0, 7, -1, -1};
    for (int i = 0; i < 5; ++i) {
        BtlMain();
        EXPECT_EQ(Step(), 2) << i;
        EXPECT_EQ(BtlGlobals().PartyStatus[0][BtlStatus::AttackUp].RoundsLeft, 8 - i) << i;
        EXPECT_EQ(BtlGlobals().EnemyStatus[1][BtlStatus::DefenceUp].RoundsLeft, 6 - i) << i;
        const std::vector<int32_t> q = Queue();
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.back(), kBtlActorRoundEnd);
        EXPECT_NE(std::find(q.begin(), q.end(), kBtlActorEnemyBase), q.end());
        EXPECT_NE(std::find(q.begin(), q.end(), kBtlActorEnemyBase + 1), q.end());
        // The enemies chose their actions for it.
        EXPECT_NE(R().BattleObjects[kBtlEnemyObjectBase].ActKind, BtlAct::None);
        PlayedOut();
    }
    ClearCharStatus(0, COND_SLEEP);
    ClearCharStatus(2, COND_SLEEP);
    // The automatic battle: attacks entered, the side order built, no input.
    BtlGlobals().AutoAvailable = 1;
    BtlGlobals().AutoOn = 1;
    BtlMain();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(R().BattleObjects[0].ActKind, BtlAct::Attack);
    EXPECT_EQ(R().BattleObjects[2].ActKind, BtlAct::Attack);
    EXPECT_EQ(Queue().size(), 5u);
    // Switched off during the round: the next round end opens the input, and
    // the caption is gone at once (it needs both flags).
    BtlGlobals().AutoOn = 0;
    PlayedOut();
    BtlMain();
    EXPECT_EQ(Step(), 12);
    EXPECT_EQ(BtlGlobals().AutoAvailable, 0);
    EXPECT_EQ(R().FadeLevel, 128);
    EXPECT_EQ(R().BattleObjects[0].ActKind, BtlAct::None);  // a fresh round
}

TEST_F(RoundFlowTest, TheRoundEndCoverFetchesTheFirstMemberWhoCannotStand) {
    SetParty(0, 1, 2, 3);
    Formation(0, 1, 2, 3, -1, -1);
    for (int c = 0; c < 4; ++c) Hp(c, 100);
    auto cover = [](int slot) -> int32_t& { return BtlRecord().BattleObjects[slot].ScriptVars[BtlVar::CoverTarget]; };
    struct Case {
        const char* name;
        std::vector<int> down;  // members who cannot stand
        std::vector<int> lying;  // members whose CoverTarget is set
        int32_t started;
        int fetched;  // who is fetched (gets a list), -1 none
    } cases[] = {
        {"the first down member beside a battler", {1, 3}, {1, 3}, 1, 1},
        {"a member who stands is not fetched", {3}, {0, 3}, 1, 3},
        {"down but not beside a battler", {1}, {}, 0, -1},
        {"nobody can fetch: the search ends at the first", {0, 1, 2, 3}, {0, 3}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BtlResetRound();
        for (int p = 0; p < 4; ++p) ClearCharStatus(p, COND_FROZEN);
        for (int p : c.down) SetCharStatus(p, COND_FROZEN);
        for (int p : c.lying) cover(p) = 5;
        EXPECT_EQ(BtlStartRoundEndCover(), c.started);
        // The fetched member gets its way home; a member lying but not fetched
        // gets nothing (one who stands may be the rescuer).
        for (int p : c.lying) {
            const bool down = std::count(c.down.begin(), c.down.end(), p) != 0;
            if (p == c.fetched || down) {
                EXPECT_EQ(Free(BtlPartyObject(p)), p != c.fetched) << p;
            }
            EXPECT_EQ(cover(p), 5) << p;
        }
    }
    // At the round's end the fetch waits in step 34, whose end opens the input.
    for (int p = 0; p < 4; ++p) ClearCharStatus(p, COND_FROZEN);
    SetCharStatus(3, COND_FROZEN);
    BtlResetRoundKeepCover();
    cover(3) = 1;
    BtlMain();
    EXPECT_EQ(Step(), 34);
    // The dash of 19 frames plays; the fetched member lets go of the enemy.
    EXPECT_GT(RunUntil(12), 19);
    EXPECT_EQ(cover(3), -1);
}

}  // namespace
