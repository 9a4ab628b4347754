// The command menu's flow driven by a scripted pointer and keys: members
// commanded by keys and by the pointer up to the ready button, the attack on
// a single enemy, 自動, the team rules and escapes, the ready button's rule
// and its keys, going back to the main ring with the marks, the scripted
// battle's ring of four, the member choice's refusals and F-keys, and the
// formation screen's three ways back.
#include <gtest/gtest.h>

#include "battle/command_menu_kit.h"

namespace {

using menukit::CommandMenuTest;
using namespace menukit;

class MenuFlowTest : public CommandMenuTest {
protected:
    void SetUp() override {
        CommandMenuTest::SetUp();
        OpenMenu();
    }
    // 個別戰鬥 by its F-key, then the main ring closes: the member choice.
    void ToMemberChoice() {
        ASSERT_EQ(Menu({kVkF1}), 0);
        ASSERT_EQ(RunTo(11), 0);
        Hush();
    }
    // From the member choice: the member at formation position p by its key,
    // its ring opened.
    void ToMemberRing(int position) {
        ASSERT_EQ(Menu({kVk1 + (position < 3 ? position : 0)} ), 0);
        ASSERT_EQ(B().FlowStep, 13);
        ASSERT_EQ(RunTo(14), 0);
        Hush();
    }
};

TEST_F(MenuFlowTest, MembersAreCommandedByKeysAndByThePointerAndTheReadyButtonEndsTheInput) {
    // 個別戰鬥 with Enter: the pointer rests on the ring's first icon.
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 10);
    EXPECT_EQ(Sound(), 1);
    EXPECT_EQ(B().HighlightOnTop, 1);
    EXPECT_EQ(B().BattleActor, 0);
    EXPECT_EQ(B().BattleRingKind, 0);
    EXPECT_EQ(BtlGlobals().NoPreShout, 0);
    EXPECT_TRUE(PointerAt(AbovePosition(0)));
    EXPECT_EQ(GetPointerState().page, kPage + 1);
    EXPECT_FALSE(Running(kReady));
    EXPECT_EQ(Bright(0), 128);
    EXPECT_EQ(RunTo(11), 0);
    // The member under the pointer is outlined; Enter chooses it.
    Menu();
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(HighlightOn(0), 0);
    Hush();
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 13);
    EXPECT_EQ(Sound(), 1);
    EXPECT_EQ(Bright(2), 64);  // the other member dimmed
    EXPECT_EQ(B().BarCentre.x, BtlPositionTable.Party[0].X);
    EXPECT_EQ(B().BarCentre.y, BtlPositionTable.Party[0].Y - 80);
    EXPECT_TRUE(PointerAt(RingSpot(1)));  // party slot 0: its first icon
    EXPECT_EQ(RunTo(14), 0);
    // 攻擊 with two enemies: the enemy chooser, the pointer over enemy slot 0.
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 16);
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase), 128);
    EXPECT_EQ(B().BattleTargetCursor, 0);
    EXPECT_TRUE(PointerAt(AboveEnemy(0)));
    EXPECT_EQ(RunTo(17), 0);
    Menu();
    EXPECT_EQ(HighlightOn(0), kBtlEnemyInstanceBase);
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Attack);
    EXPECT_EQ(Battler(0).ActTarget, 0);
    EXPECT_TRUE(PointerAt(AbovePosition(0)));  // back over the member just commanded
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase), 64);
    EXPECT_TRUE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).seq, 0);
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).x, BtlPositionTable.Party[0].X - 32);
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).y, BtlPositionTable.Party[0].Y - 48);
    EXPECT_FALSE(Running(kReady));  // party slot 2 has no command yet

    // The second member by the pointer: its ring opens on its third icon.
    Hush();
    EXPECT_EQ(ClickAt(AbovePosition(1).X, AbovePosition(1).Y), 0);
    EXPECT_EQ(B().FlowStep, 13);
    EXPECT_EQ(B().BattleActor, 2);
    EXPECT_TRUE(PointerAt(RingSpot(3)));
    EXPECT_EQ(RunTo(14), 0);
    EXPECT_EQ(ClickAt(RingSpot(1).X, RingSpot(1).Y), 0);
    EXPECT_EQ(RunTo(17), 0);
    EXPECT_EQ(ClickAt(AboveEnemy(1).X, AboveEnemy(1).Y), 0);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Attack);
    EXPECT_EQ(Battler(2).ActTarget, 1);
    EXPECT_TRUE(Running(kReady));
    EXPECT_EQ(Inst(kReady).seq, 30);
    // The ready button by the pointer: lit while pointed at, then decided.
    PointAt(530, 140);
    EXPECT_EQ(Inst(kReady).seq, 31);
    Hush();
    EXPECT_EQ(ClickAt(530, 140), -1);
    EXPECT_EQ(Sound(), 1);
    EXPECT_FALSE(Running(kReady));
    EXPECT_FALSE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_EQ(B().BattleRingKind, 0);
    const BtlCommittedCommands& c = BtlRecord().CommittedCommands;
    EXPECT_EQ(c.Slots[0].Kind, BtlAct::Attack);
    EXPECT_EQ(c.Slots[0].AttackTarget, 0);
    EXPECT_EQ(c.Slots[2].AttackTarget, 1);
    ASSERT_FALSE(Queue().empty());
    EXPECT_EQ(Queue().back(), kBtlActorRoundEnd);
}

// Right (or keypad 6) moves the pointer to the next icon of the ring, Left
// (or keypad 4) to the previous one; neither moves past the ring's ends.
TEST_F(MenuFlowTest, ArrowKeysMoveThePointerAlongTheMainRingAndAMembersRing) {
    constexpr int kVkPad4 = 100, kVkPad6 = 102;
    struct Move {
        int vk;
        int spot;  // the ring hot spot (1-5) the pointer stands on afterwards
    };
    const Move moves[] = {{kVkRight, 2}, {kVkRight, 3}, {kVkLeft, 2}, {kVkPad6, 3}, {kVkPad4, 2},
                          {kVkLeft, 1},  {kVkLeft, 1}};
    auto play = [&](const char* ring) {
        SCOPED_TRACE(ring);
        ASSERT_TRUE(PointerAt(RingSpot(1)));
        for (const Move& m : moves) {
            Hush();
            Menu({m.vk});
            Menu();  // the pointed icon is taken up in the next frame
            EXPECT_TRUE(PointerAt(RingSpot(m.spot))) << "key " << m.vk << " to spot " << m.spot;
        }
        // Both rings have five icons: Right stops on the fifth.
        for (int spot = 2; spot <= 6; ++spot) {
            Hush();
            Menu({kVkRight});
            Menu();
            EXPECT_TRUE(PointerAt(RingSpot(spot < 5 ? spot : 5))) << "Right towards spot " << spot;
        }
    };
    play("main ring");
    ToMemberChoice();
    ToMemberRing(0);
    play("member ring");
}

TEST_F(MenuFlowTest, TheMemberRingsCommandsWithASingleEnemyAndTheGuardEnterAtOnce) {
    struct Case {
        const char* name;
        int icon;  // member ring position
        int32_t kind, target;
    } cases[] = {{"攻擊 on the one enemy", 1, BtlAct::Attack, 4}, {"防禦", 5, BtlAct::Guard, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        Enemies({-1, -1, -1, -1, 0});
        OpenMenu();
        ToMemberChoice();
        ToMemberRing(0);
        EXPECT_EQ(Menu({kVkF1 + c.icon - 1}), 0);
        EXPECT_EQ(B().FlowStep, 15);
        EXPECT_EQ(Battler(0).ActKind, c.kind);
        if (c.kind == BtlAct::Attack) {
            EXPECT_EQ(Battler(0).ActTarget, c.target);
            EXPECT_EQ(B().BattleTargetCursor, c.target);
        }
        EXPECT_TRUE(PointerAt(AbovePosition(0)));
        EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).seq, c.kind - 1);
        EXPECT_EQ(RunTo(11), 0);
    }
}

TEST_F(MenuFlowTest, AutomaticTeamRulesAndEscapesEndTheInputWithTheirRing) {
    // 自動 ends the input in the very frame.
    EXPECT_EQ(Menu({kVkF1 + 4}), -1);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Attack);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Attack);
    EXPECT_EQ(BtlGlobals().AutoOn, 1);
    EXPECT_EQ(BtlGlobals().NoPreShout, 1);
    EXPECT_EQ(B().BattleRingKind, 0);
    EXPECT_FALSE(Queue().empty());
    struct Case {
        int mainIcon, subIcon;  // F-keys
        int32_t ringKind, escapeKind;
        int subState;
    } cases[] = {{2, 1, 2, 0, 53}, {2, 2, 2, 0, 53}, {2, 3, 2, 0, 53}, {2, 4, 2, 0, 53},
                 {3, 1, 3, 1, 73}, {3, 2, 3, 2, 73}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ring " << c.mainIcon << " icon " << c.subIcon);
        Again();
        // Character 0 knows techniques 0, 5 and 9 only: the team rules attack.
        for (int t = 0; t < kCharTechCount; ++t) SetTechKnown(0, t, t == 0 || t == 5 || t == 9);
        OpenMenu();
        EXPECT_EQ(Menu({kVkF1 + c.mainIcon - 1}), 0);
        EXPECT_EQ(BtlGlobals().NoPreShout, 1);
        EXPECT_EQ(RunTo(c.subState), 0);
        EXPECT_EQ(Inst(MENU_INST_RING_ICON).seq, c.escapeKind ? 44 : 32);
        EXPECT_EQ(Menu({kVkF1 + c.subIcon - 1}), -1);
        EXPECT_EQ(B().BattleRingKind, c.ringKind);
        EXPECT_EQ(BtlGlobals().EscapeKind, c.escapeKind);
        EXPECT_EQ(Battler(0).ActKind, c.escapeKind ? BtlAct::None : BtlAct::Attack);
        EXPECT_EQ(Queue().empty(), c.escapeKind != 0);
        EXPECT_EQ(BtlGlobals().AutoOn, 0);
    }
    // Cancelled, a sub-ring closes and the main ring opens again at (544,
    // 192) with the pointer on its first icon.
    for (int mainIcon : {2, 3}) {
        Again();
        OpenMenu();
        Menu({kVkF1 + mainIcon - 1});
        RunTo(mainIcon == 2 ? 53 : 73);
        Hush();
        EXPECT_EQ(Menu({kVkEscape}), 0);
        EXPECT_TRUE(SndIsPlaying(2));
        EXPECT_EQ(RunTo(0), 0);
        EXPECT_EQ(B().BarCentre.x, 544);
        EXPECT_EQ(B().HoverIcon, 0);
        EXPECT_TRUE(PointerAt(RingSpot(1)));
        EXPECT_TRUE(Running(MENU_INST_RING_ICON + 4));
        EXPECT_EQ(Inst(MENU_INST_RING_ICON + 4).x, 544 + 48);
    }
}

TEST_F(MenuFlowTest, TheReadyButtonShowsOnceEveryMemberWhoCanActHasACommandAndAnswersASAndD) {
    struct Case {
        const char* name;
        int32_t kind0, kind2;
        bool asleep2;
        bool shown;
    } cases[] = {
        {"no command", 0, 0, false, false},
        {"one of two", BtlAct::Attack, 0, false, false},
        {"both", BtlAct::Guard, BtlAct::Attack, false, true},
        {"the other cannot act", BtlAct::Guard, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        OpenMenu();
        if (c.asleep2) SetCharStatus(2, COND_SLEEP);
        BtlRecord().BattleObjects[0].ActKind = c.kind0;
        BtlRecord().BattleObjects[2].ActKind = c.kind2;
        ToMemberChoice();
        EXPECT_EQ(Running(kReady), c.shown);
        // Pointing at it and A do nothing until it shows.
        PointAt(530, 140);
        EXPECT_EQ(Menu({kVkA}), c.shown ? -1 : 0);
    }
    for (int vk : {kVkA, kVkS, kVkD}) {
        Again();
        OpenMenu();
        BtlRecord().BattleObjects[0].ActKind = BtlRecord().BattleObjects[2].ActKind = BtlAct::Guard;
        ToMemberChoice();
        ToMemberRing(0);
        EXPECT_EQ(Menu({vk}), -1) << vk;
        EXPECT_EQ(B().BattleRingKind, 1);  // the member ring is on screen
        EXPECT_EQ(BtlRecord().CommittedCommands.Slots[2].Kind, BtlAct::Guard);
    }
}

TEST_F(MenuFlowTest, BackFromTheMemberChoiceHidesTheMarksAndTheMembersChoiceShowsThemAgain) {
    ToMemberChoice();
    ToMemberRing(0);
    Menu({kVkF1 + 4});  // 防禦
    RunTo(11);
    ASSERT_TRUE(Running(kBtlCommandMarkInstanceBase));
    Hush();
    EXPECT_EQ(RightClick(), 0);
    EXPECT_EQ(Sound(), 2);
    EXPECT_EQ(B().FlowStep, 12);
    EXPECT_FALSE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_EQ(B().HighlightOnTop, 0);
    EXPECT_EQ(Bright(0), 64);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Guard);  // kept
    EXPECT_EQ(RunTo(0), 0);
    EXPECT_TRUE(PointerAt(RingSpot(1)));  // on 個別戰鬥
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 10);
    EXPECT_TRUE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).seq, BtlAct::Guard - 1);
    // The main ring has no cancel.
    Again();
    OpenMenu();
    EXPECT_EQ(Menu({kVkEscape}), 0);
    EXPECT_EQ(B().FlowStep, 0);
}

TEST_F(MenuFlowTest, ReadyCommitsTheCommandsAndTheNextMembersChoiceTakesBackWhatStillStands) {
    // The commit copies the kind and only the fields of that kind.
    BtlRecord().CommittedCommands.Slots[0].Spell = 33;
    BtlCmdSetSpell(0, 9, 4);
    BtlCmdSet(0, 1);  // an attack now: the spell fields stay in the battler
    BtlCmdSetGuard(2);
    ToMemberChoice();
    ASSERT_EQ(Menu({kVkA}), -1);
    const BtlCommittedCommand& c0 = BtlRecord().CommittedCommands.Slots[0];
    EXPECT_EQ(c0.Kind, BtlAct::Attack);
    EXPECT_EQ(c0.AttackTarget, 1);
    EXPECT_EQ(c0.Spell, 33);
    EXPECT_EQ(BtlRecord().CommittedCommands.Slots[2].Kind, BtlAct::Guard);
    // The next round: enemy slot 1 has fallen, so only the guard comes back
    // with 個別戰鬥, and its mark with it.
    BtlResetRound();
    Enemies({0});
    OpenMenu();
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::None);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Guard);
    EXPECT_FALSE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_TRUE(Running(kBtlCommandMarkInstanceBase + 2));
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase + 2).seq, BtlAct::Guard - 1);
    // 自動 does not commit: the guard stays last round's command.
    Again();
    OpenMenu();
    BtlRecord().CommittedCommands.Slots[2].Kind = BtlAct::Guard;
    EXPECT_EQ(Menu({kVkF1 + 4}), -1);
    EXPECT_EQ(BtlRecord().CommittedCommands.Slots[2].Kind, BtlAct::Guard);
}

TEST_F(MenuFlowTest, AScriptedBattlesRingOfFourIgnoresF5) {
    Again();
    OpenMenu(true);
    EXPECT_EQ(Menu({kVkF1 + 4}), 0);
    EXPECT_EQ(B().FlowStep, 0);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::None);
    EXPECT_EQ(Menu({kVkF1 + 2}), 0);  // the third icon is 陣形
    EXPECT_EQ(B().FlowStep, 300);
    Again();
    OpenMenu(true);
    EXPECT_EQ(Menu({kVkF1 + 3}), -1);  // the fourth 自動
}

TEST_F(MenuFlowTest, TheMemberChoiceRefusesEmptyPlacesAndWhoCannotBeCommanded) {
    Party({0, 1, 2, -1}, {0, 4, 1, -1});
    SetCharStatus(1, COND_SLEEP);
    OpenMenu();
    ToMemberChoice();
    struct Case {
        const char* name;
        std::vector<int> keys;
        int32_t state, actor;
    } cases[] = {
        {"3: position 2 is empty", {kVk1 + 2}, 11, 2},
        {"W: party slot 1 asleep", {kVkW}, 11, 4},
        {"F4: party slot 3 stands nowhere, so position 0", {kVkF1 + 3}, 13, 0},
        {"F3: party slot 2 at position 1", {kVkF1 + 2}, 13, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hush();
        EXPECT_EQ(Menu(c.keys), 0);
        EXPECT_EQ(B().FlowStep, c.state);
        EXPECT_EQ(B().BattleActor, c.actor);
        if (c.state == 11) {
            EXPECT_EQ(Sound(), -1);
            EXPECT_FALSE(Highlighted(0));
        } else {
            RunTo(14);
            Menu({kVkEscape});  // back to the member choice
            RunTo(11);
        }
    }
    EXPECT_EQ(Bright(1), 64);  // lit by CharCanCommand when 個別戰鬥 was chosen
    EXPECT_EQ(Bright(0), 128);
    // The cursor keys: the back row is below (+3).
    W().BattleActor = 0;
    Menu({kVkDown});
    EXPECT_TRUE(PointerAt(AbovePosition(3)));
    Menu({kVkRight});
    EXPECT_TRUE(PointerAt(AbovePosition(4)));
    Menu();  // the pointer there is the cursor from the next frame on
    EXPECT_EQ(B().BattleActor, 4);
}

TEST_F(MenuFlowTest, TheFormationScreenLeavesUnchangedOrAsksAndRestoresOrRequestsTheChange) {
    // Unchanged: straight back to the main ring.
    EXPECT_EQ(Menu({kVkF1 + 3}), 0);
    EXPECT_EQ(B().FlowStep, 300);
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_EQ(BtlGlobals().NoPreShout, 1);
    EXPECT_EQ(B().FormationBackup[0], 0);
    EXPECT_EQ(B().FormationBackup[1], 2);
    EXPECT_EQ(RunTo(302), 0);
    Menu({kVkEscape});
    EXPECT_EQ(B().FlowStep, 303);
    EXPECT_EQ(RunTo(0), 0);
    EXPECT_EQ(B().DrawMode, 0);
    EXPECT_EQ(B().BarCentre.x, 544);
    EXPECT_FALSE(WinGetSlot(3)->active);
    struct Case {
        const char* name;
        int answer;  // 0 是, 1 否, -1 cancel
        int32_t result;
    } cases[] = {{"否", 1, 0}, {"cancel", -1, 0}, {"是", 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        OpenMenu();
        Menu({kVkF1 + 3});
        RunTo(302);
        Menu({kVk1});  // pick the member in cell 0
        EXPECT_EQ(B().FlowStep, 305);
        Menu({kVkQ});  // place it in cell 3
        EXPECT_EQ(B().FlowStep, 302);
        EXPECT_EQ(GetOrderSlot(3), 0);
        Menu({kVkEscape});  // leave with the change: the prompt
        EXPECT_EQ(B().FlowStep, 306);
        RunTo(308);
        Menu();
        int32_t r = 0;
        if (c.answer < 0) r = Menu({kVkEscape});
        else r = ClickAt(150, c.answer == 0 ? 211 : 239);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(GetOrderSlot(0), 0) << "the formation shown is restored";
        EXPECT_EQ(GetOrderSlot(3), -1);
        EXPECT_EQ(RunTo(0, 40), c.result);
        int32_t positions[4] = {};
        EXPECT_EQ(BtlGetFormationRequest(positions), c.result == -1 ? 1 : 0);
        if (c.result == -1) {
            EXPECT_EQ(positions[0], 3);
        } else {
            EXPECT_EQ(B().FlowStep, 0);
        }
    }
}

}  // namespace
