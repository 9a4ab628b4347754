// The party's commands in a battle on the sample data set, as the cave
// starts it, played frame by frame through the command menu's keys and
// pointer: the second round's 個別戰鬥 takes last round's commands back with
// their marks, the member under the pointer outlines its target, 自動 plays
// rounds of attacks until a key stops it, and every strategy of 團隊攻擊
// enters the members' commands and starts the round.
#include <string>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "field/map.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "menu/menu.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"

namespace {

constexpr int32_t kSlime = 0, kSlimeSlot = 1;
using battlefix::kRoundStep;
constexpr int kInputStep = 14;
// Logical keys.
constexpr int kEnter = 0, kKeyA = 9, kF1 = 12, kDigit1 = 17;

class SamplePartyCommandsTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
        // The new game's party: characters 0 and 2 at formation positions 1 and 2.
        AnmSkip = 0;
        // The green slimes' chapter, at a clock that draws its first
        // formation: one slime in slot 1.
        SetScenarioVar(kScenarioChapter, 2);
        SetScenarioVar(kScenarioChapterStep, 3);
        SetCurrentMapId(68);
        ClockForRolls({{16, 0}}, 90000);
        GameSrand(4242);
        SetPartyRoster(0, 2, kEmptyPartySlot, kEmptyPartySlot);
        SetFormation(-1, 0, 1, -1, -1, -1);
        StartSampleBattle();
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            ASSERT_EQ(BtlGetEnemyId(e), e == kSlimeSlot ? kSlime : -1) << e;
        // Tough enough for every round here; its attacks pass without a blow.
        BtlEnemy(kSlimeSlot)->Hp = 30000;
        PlatHeadless::SetMouse(630, 470, 0, 0);
    }

    static int32_t Step() { return BtlRecord().BattleStep; }
    // Frames until the battle step is `step` (at most `limit`); true when reached.
    static bool PlayTo(int step, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (Step() == step) return true;
            BtlMain();
        }
        return Step() == step;
    }
    // A key pressed for one frame and released in the next.
    static void Press(int key) {
        PlatHeadless::SetKey(KeyTable[key], 1);
        BtlMain();
        PlatHeadless::SetKey(KeyTable[key], 0);
        BtlMain();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) BtlMain();
    }
    // The menu's flow state reached within a few frames.
    static bool MenuAt(int32_t state) {
        for (int i = 0; i < 20; ++i) {
            if (CampMenuGet()->FlowStep == state) return true;
            BtlMain();
        }
        return false;
    }
    static const BtlBattlerRecord& Member(int32_t k) { return BtlRecord().BattleObjects[k]; }
    static const AnimeInstance& Mark(int32_t k) { return *AnimeGetInstance(kBtlCommandMarkInstanceBase + k); }
};

TEST_F(SamplePartyCommandsTest, CommandsComeBackMarkedAndTheAutomaticBattleAndStrategiesPlayRounds) {
    // Round 1, member by member: slot 0 (position 1, key 2) attacks the only
    // enemy at once, slot 1 (position 2, key 3) guards; ready.
    ASSERT_TRUE(PlayTo(kInputStep));
    ASSERT_TRUE(MenuAt(0));
    Press(kF1);
    ASSERT_TRUE(MenuAt(11));
    Press(kDigit1 + 1);
    ASSERT_TRUE(MenuAt(14));
    Press(kF1);  // 攻擊
    ASSERT_TRUE(MenuAt(11));
    Press(kDigit1 + 2);
    ASSERT_TRUE(MenuAt(14));
    Press(kF1 + 4);  // 防禦
    ASSERT_TRUE(MenuAt(11));
    EXPECT_EQ(Member(0).ActKind, BtlAct::Attack);
    EXPECT_EQ(Member(1).ActKind, BtlAct::Guard);
    Press(kKeyA);
    ASSERT_TRUE(PlayTo(kRoundStep, 40));
    EXPECT_EQ(BtlRecord().CommittedCommands.Slots[0].Kind, BtlAct::Attack);
    EXPECT_FALSE(Mark(0).used);

    // Round 2: 個別戰鬥 takes both commands back and marks them.
    ASSERT_TRUE(PlayTo(kInputStep));
    EXPECT_LT(BtlEnemy(kSlimeSlot)->Hp, 30000);
    EXPECT_EQ(Member(0).ActKind, BtlAct::None);
    ASSERT_TRUE(MenuAt(0));
    Press(kF1);
    ASSERT_TRUE(MenuAt(11));
    EXPECT_EQ(Member(0).ActKind, BtlAct::Attack);
    EXPECT_EQ(Member(0).ActTarget, kSlimeSlot);
    EXPECT_EQ(Member(1).ActKind, BtlAct::Guard);
    ASSERT_TRUE(Mark(0).used && Mark(1).used);
    EXPECT_EQ(Mark(0).msa, kBtlCommandMarkMsa);
    EXPECT_EQ(Mark(0).seq, BtlAct::Attack - 1);
    EXPECT_EQ(Mark(1).seq, BtlAct::Guard - 1);
    EXPECT_EQ(Mark(0).x, BtlPositionTable.Party[1].X - 32);
    // The pointer over the attacking member: it and its target outlined;
    // over the guarding one: only itself.
    PlatHeadless::SetMouse(BtlPositionTable.Party[1].X, BtlPositionTable.Party[1].Y - 32, 0, 0);
    Frames(2);
    const HighlightSlots& h = *UiHighlights();
    EXPECT_TRUE(h.active[0] && h.instance[0] == kBtlPartyInstanceBase + 0);
    EXPECT_TRUE(h.active[1] && h.instance[1] == kBtlEnemyInstanceBase + kSlimeSlot);
    PlatHeadless::SetMouse(BtlPositionTable.Party[2].X, BtlPositionTable.Party[2].Y - 32, 0, 0);
    Frames(2);
    EXPECT_TRUE(h.active[0] && h.instance[0] == kBtlPartyInstanceBase + 1);
    EXPECT_FALSE(h.active[1]);
    Press(kKeyA);
    ASSERT_TRUE(PlayTo(kRoundStep, 40));

    // 自動: rounds of attacks follow without input until Enter switches it off.
    ASSERT_TRUE(PlayTo(kInputStep));
    ASSERT_TRUE(MenuAt(0));
    Press(kF1 + 4);
    ASSERT_TRUE(PlayTo(kRoundStep, 40));
    EXPECT_EQ(BtlGlobals().AutoOn, 1);
    // Each new round builds its turn queue afresh: its position drops back.
    int rounds = 0;
    int32_t lastPos = BtlRecord().TurnQueue.QueuePos;
    for (int i = 0; i < 3000 && rounds < 3; ++i) {
        BtlMain();
        ASSERT_NE(Step(), kInputStep) << "input during the automatic battle";
        const int32_t pos = BtlRecord().TurnQueue.QueuePos;
        if (pos < lastPos) {
            ++rounds;
            EXPECT_EQ(Member(0).ActKind, BtlAct::Attack);
            EXPECT_EQ(Member(1).ActKind, BtlAct::Attack);
        }
        lastPos = pos;
    }
    EXPECT_GE(rounds, 2);
    Press(kEnter);
    EXPECT_EQ(BtlGlobals().AutoOn, 0);
    ASSERT_TRUE(PlayTo(kInputStep));
    EXPECT_EQ(BtlGlobals().AutoAvailable, 0);

    // Each strategy: the team ring's entry enters both members' commands and
    // the round starts.
    for (int entry = 0; entry < 4; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(PlayTo(kInputStep));
        ASSERT_TRUE(MenuAt(0));
        Press(kF1 + 1);  // 團隊攻擊
        ASSERT_TRUE(MenuAt(53));
        Press(kF1 + entry);
        EXPECT_NE(Member(0).ActKind, BtlAct::None);
        EXPECT_NE(Member(1).ActKind, BtlAct::None);
        ASSERT_TRUE(PlayTo(kRoundStep, 40));
        EXPECT_EQ(BtlGlobals().AutoOn, 0);
    }
}

}  // namespace
