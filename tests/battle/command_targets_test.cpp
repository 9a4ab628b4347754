// Target choice and command entry: the target modes by target kind and
// level, the targets a mode settles without asking, the enemy choosers
// (shortcuts, the cursor keys over the enemies' rows, rows and columns with
// their highlights and sounds), the member choosers (knocked-out members,
// the acting member refused, F-keys through FindOrderSlot), the ways back
// to the member ring or the list, and the final boss's highlight offsets.
#include <gtest/gtest.h>

#include "battle/command_menu_kit.h"

namespace {

using menukit::CommandMenuTest;
using namespace menukit;

class TargetTest : public CommandMenuTest {
protected:
    void SetUp() override {
        CommandMenuTest::SetUp();
        OpenMenu();
    }
    // The menu in a chooser's state for party slot `actor` with the list
    // entry `id`; the chooser's battlers lit as the list would light them.
    void Choosing(int32_t state, int32_t actor, int32_t id, int32_t mode) {
        CampMenuBlock& b = W();
        b.FlowStep = state;
        b.BattleActor = actor;
        b.ChosenId = id;
        b.BattleTargetCursor = 0;
        b.HighlightOnTop = 1;
        SetBattlePositionHitPage();
        BattleLightTargets(mode);
        PlatHeadless::SetMouse(630, 10, 0, 0);  // over nothing
        Menu();
        Hush();
    }
};

TEST_F(TargetTest, TargetModesFollowTheKindTheListAndTheLevel) {
    struct Case {
        int32_t kind, level;
        int32_t spell, technique, item;
    } cases[] = {
        {1, 1, 5, 5, 5},     {7, 1, 5, 5, 5},     {20, 4, 5, 5, 5},   {15, 1, 2, 2, 5},  {19, 1, 2, 2, 5},
        {3, 1, 6, 6, 6},     {16, 1, 6, 6, 6},    {45, 1, 6, 6, 6},   {32, 1, 8, 8, 8},  {36, 1, 3, 3, 3},
        {37, 1, 4, 4, 4},    {38, 1, 7, 7, 7},    {39, 2, 4, 4, 2},   {40, 3, 3, 3, 2},  {41, 1, 2, 10, 2},
        {42, 2, 5, 5, 2},    {42, 4, 6, 6, 2},    {43, 1, 2, 8, 2},   {43, 2, 2, 6, 2},  {44, 1, 2, 5, 2},
        {44, 2, 2, 6, 2},    {46, 1, 2, 9, 2},    {47, 1, 2, 6, 2},   {48, 1, 2, 6, 2},  {2, 1, 2, 2, 2},
        {21, 1, 2, 2, 2},    {49, 1, 2, 2, 2},    {-3, 1, 2, 2, 2},   {39, 9, 3, 3, 2},  {39, -5, 4, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        EXPECT_EQ(BtlTargetModeOf(BTL_LIST_SPELLS, c.kind, c.level), c.spell);
        EXPECT_EQ(BtlTargetModeOf(BTL_LIST_TECHNIQUES, c.kind, c.level), c.technique);
        EXPECT_EQ(BtlTargetModeOf(BTL_LIST_ITEMS, c.kind, c.level), c.item);
    }
    // The level is the proficiency / 10000 + 1.
    SetCharRecordValue(0, 83 + 4, 19999);
    SetCharRecordValue(0, 137 + 2, 20000);
    EXPECT_EQ(BtlEntryLevel(BTL_LIST_SPELLS, 0, 4), 2);
    EXPECT_EQ(BtlEntryLevel(BTL_LIST_TECHNIQUES, 0, 2), 3);
    EXPECT_EQ(BtlEntryLevel(BTL_LIST_ITEMS, 0, 2), 1);
}

TEST_F(TargetTest, ModesSettleTheirTargetWithoutAskingOnlyWhenTheChoiceIsMade) {
    struct Case {
        const char* name;
        std::vector<int32_t> enemies;
        std::vector<int32_t> party;  // characters of party slots 0-3
        int32_t mode, actor, code;
    } cases[] = {
        {"one enemy: the only one", {-1, -1, 0}, {0, -1, -1, -1}, BTL_MODE_ONE_ENEMY, 0, 2},
        {"one enemy of two", {0, 0}, {0, -1, -1, -1}, BTL_MODE_ONE_ENEMY, 0, -1},
        {"all enemies", {0, 0}, {0, -1, -1, -1}, BTL_MODE_ALL_ENEMIES, 0, 6},
        {"kind 37 with the back row only", {-1, -1, -1, 0, 0, 0}, {0, -1, -1, -1}, BTL_MODE_ENEMY_ROW, 0, 8},
        {"a row with the front row only", {0, -1, 0}, {0, -1, -1, -1}, BTL_MODE_ENEMY_ROW, 0, 7},
        {"a row with both rows", {0, -1, -1, 0}, {0, -1, -1, -1}, BTL_MODE_ENEMY_ROW, 0, -1},
        {"one member in a party of one", {0}, {-1, -1, 5, -1}, BTL_MODE_ONE_MEMBER, 2, 2},
        {"one member of two", {0}, {0, -1, 5, -1}, BTL_MODE_ONE_MEMBER, 2, -1},
        {"all party", {0}, {0, -1, 5, -1}, BTL_MODE_ALL_PARTY, 2, 9},
        {"one column", {-1, 0, -1, -1, 0}, {0, -1, -1, -1}, BTL_MODE_ENEMY_COLUMN, 0, 11},
        {"two columns", {0, 0}, {0, -1, -1, -1}, BTL_MODE_ENEMY_COLUMN, 0, -1},
        {"the member itself", {0}, {0, -1, 5, -1}, BTL_MODE_SELF, 2, 2},
        {"another member, even alone", {0}, {0, -1, -1, -1}, BTL_MODE_OTHER_MEMBER, 0, -1},
        {"the special target", {0}, {0, -1, -1, -1}, BTL_MODE_SPECIAL, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> positions = {0, 1, 2, 3};
        Party(c.party, positions);
        SetEnemies({});
        for (size_t e = 0; e < c.enemies.size(); ++e) BtlRecord().EnemySlots[e].MonsterId = c.enemies[e];
        EXPECT_EQ(BtlSettledTarget(c.mode, c.actor), c.code);
    }
    // Technique kind 43: on the member itself at level 1, on the whole party at 2.
    EXPECT_EQ(BtlSettledTarget(BtlTargetModeOf(BTL_LIST_TECHNIQUES, 43, 1), 3), 3);
    EXPECT_EQ(BtlSettledTarget(BtlTargetModeOf(BTL_LIST_TECHNIQUES, 43, 2), 3), 9);
}

TEST_F(TargetTest, TheAttackChooserTakesShortcutsAndTheCursorKeysOverTheEnemiesRows) {
    Enemies({-1, 0, 0, 0, -1, 0});
    // Q names slot 0: empty, so nothing happens.
    Choosing(17, 0, 0, BTL_MODE_ONE_ENEMY);
    EXPECT_EQ(Menu({kVkQ}), 0);
    EXPECT_EQ(B().FlowStep, 17);
    EXPECT_EQ(B().BattleTargetCursor, 0);
    EXPECT_EQ(Sound(), -1);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::None);
    // Up goes to the back row (drawn above): slot 3; Down back to the front.
    // A key moves the cursor and the pointer; the pointer's place is the
    // cursor from the next frame on, an empty slot too.
    Menu({kVkUp});
    EXPECT_EQ(B().BattleTargetCursor, 3);
    EXPECT_TRUE(PointerAt(AboveEnemy(3)));
    Menu();
    EXPECT_EQ(HighlightOn(0), kBtlEnemyInstanceBase + 3);
    Menu({kVkUp});  // already in the back row
    EXPECT_TRUE(PointerAt(AboveEnemy(3)));
    Menu({kVkRight});
    EXPECT_TRUE(PointerAt(AboveEnemy(4)));
    Menu();
    EXPECT_EQ(B().BattleTargetCursor, 4);
    EXPECT_FALSE(Highlighted(0));
    Menu({kVkDown});
    EXPECT_TRUE(PointerAt(AboveEnemy(1)));
    Hush();
    Menu();
    EXPECT_EQ(B().BattleTargetCursor, 1);
    EXPECT_EQ(HighlightOn(0), kBtlEnemyInstanceBase + 1);
    EXPECT_EQ(Sound(), 0);
    // The main keyboard's 1 names slot 3, which holds an enemy: decided at once.
    Hush();
    EXPECT_EQ(Menu({kVk1}), 0);
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Attack);
    EXPECT_EQ(Battler(0).ActTarget, 3);
    EXPECT_TRUE(SndIsPlaying(1));
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase + 1), 64);
    // Q decides on slot 0 at once when it holds an enemy.
    Enemies({0, 0});
    Choosing(17, 2, 0, BTL_MODE_ONE_ENEMY);
    EXPECT_EQ(Menu({kVkQ}), 0);
    EXPECT_EQ(Battler(2).ActTarget, 0);
    EXPECT_TRUE(PointerAt(AbovePosition(1)));  // over party slot 2's own place
}

TEST_F(TargetTest, RowAndColumnChoosersOutlineTheirEnemiesAndEnterTheirCodes) {
    Enemies({0, -1, 0, 0, 0, -1});
    // The column chooser of the spell list (state 32): slot 4 and its column.
    Choosing(32, 0, 17, BTL_MODE_ENEMY_COLUMN);
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase + 4), 128);
    PointAt(AboveEnemy(4).X, AboveEnemy(4).Y);
    EXPECT_EQ(B().BattleTargetCursor, 4);
    EXPECT_EQ(Sound(), 0);
    EXPECT_FALSE(Highlighted(0)) << "slot 1 is empty";
    EXPECT_TRUE(Highlighted(1));
    EXPECT_EQ(HighlightOn(1), kBtlEnemyInstanceBase + 4);
    Hush();
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_TRUE(SndIsPlaying(0)) << "the cursor became the column's code";
    EXPECT_TRUE(SndIsPlaying(1));
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(B().BattleTargetCursor, 11);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Spell);
    EXPECT_EQ(Battler(0).SpellId, 17);
    EXPECT_EQ(Battler(0).SpellTarget, 11);
    // The row chooser of the item list (state 108): the front row's enemies
    // outlined by their slots.
    Choosing(108, 2, 7, BTL_MODE_ENEMY_ROW);
    PointAt(AboveEnemy(2).X, AboveEnemy(2).Y);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(HighlightOn(2), kBtlEnemyInstanceBase + 2);
    EXPECT_FALSE(Highlighted(3));
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Item);
    EXPECT_EQ(Battler(2).ItemId, 7);
    EXPECT_EQ(Battler(2).ItemTarget, 7);
    // The enemy chooser of the technique list (state 205), by W: slot 1 is empty.
    Choosing(205, 0, 3, BTL_MODE_ONE_ENEMY);
    EXPECT_EQ(Menu({kVkW}), 0);
    EXPECT_EQ(B().FlowStep, 205);
    EXPECT_EQ(Menu({kVkQ}), 0);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Technique);
    EXPECT_EQ(Battler(0).TechTarget, 0);
}

TEST_F(TargetTest, MemberChoosersTakeAnyPresentMemberButTheOtherMemberChooserNotTheActor) {
    Party({0, 1, 2, -1}, {0, 4, 1, -1});
    SetCharStatus(1, COND_KNOCKED_OUT);
    // The spell list's member chooser (state 30): the knocked-out member too.
    Choosing(30, 0, 12, BTL_MODE_ONE_MEMBER);
    EXPECT_EQ(Bright(1), 128);
    EXPECT_EQ(Menu({kVkW}), 0);  // position 4: party slot 1
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(Battler(0).SpellTarget, 1);
    EXPECT_EQ(B().BattleTargetCursor, 1);
    EXPECT_EQ(Bright(1), 64);  // back to what the member choice shows
    // F4 with party slot 3 empty names formation position 0: party slot 0.
    Choosing(110, 2, 0, BTL_MODE_ONE_MEMBER);
    EXPECT_EQ(Menu({kVkF1 + 3}), 0);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Item);
    EXPECT_EQ(Battler(2).ItemTarget, 0);
    // The other-member chooser (state 214) refuses the acting member.
    Choosing(214, 2, 6, BTL_MODE_OTHER_MEMBER);
    EXPECT_EQ(Menu({kVkF1 + 2}), 0);  // party slot 2 itself
    EXPECT_EQ(Menu({kVk1 + 1}), 0);   // position 1: party slot 2 again
    EXPECT_EQ(B().FlowStep, 214);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Item);
    EXPECT_EQ(Menu({kVkF1}), 0);
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Technique);
    EXPECT_EQ(Battler(2).TechId, 6);
    EXPECT_EQ(Battler(2).TechTarget, 0);
    // Alone in the party, the other-member chooser offers no one.
    Party({0, -1, -1, -1}, {0, -1, -1, -1});
    Choosing(214, 0, 6, BTL_MODE_OTHER_MEMBER);
    for (int vk : {kVkF1, kVk1, kVkEnter}) EXPECT_EQ(Menu({vk}), 0);
    EXPECT_EQ(B().FlowStep, 214);
    EXPECT_EQ(Menu({kVkEscape}), 0);
    EXPECT_EQ(B().FlowStep, 201);
}

TEST_F(TargetTest, GoingBackReopensTheListOrTheMemberRingWithTheActorOutlined) {
    struct Case {
        const char* name;
        int32_t state, mode;
        int32_t back;
        int32_t drawMode;
    } cases[] = {
        {"attack: the member ring", 17, BTL_MODE_ONE_ENEMY, 13, 0},
        {"spell target: the spell list", 25, BTL_MODE_ONE_ENEMY, 21, 1},
        {"item member target: the item list", 110, BTL_MODE_ONE_MEMBER, 101, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        OpenMenu();
        Choosing(c.state, 2, 5, c.mode);
        Menu({kVkRight});  // the cursor moves and keeps its place when going back
        Hush();
        EXPECT_EQ(RightClick(), 0);
        EXPECT_TRUE(SndIsPlaying(2));
        EXPECT_EQ(B().FlowStep, c.back);
        EXPECT_EQ(B().DrawMode, c.drawMode);
        EXPECT_EQ(B().BattleTargetCursor, 1);
        EXPECT_TRUE(Highlighted(0));
        EXPECT_EQ(HighlightOn(0), 2);
        EXPECT_EQ(Battler(2).ActKind, BtlAct::None);
        if (c.mode == BTL_MODE_ONE_ENEMY) {
            EXPECT_EQ(Bright(kBtlEnemyInstanceBase), 64);
        } else {
            EXPECT_EQ(Bright(2), 128);
            EXPECT_EQ(Bright(0), 64);
        }
        if (c.back == 13) {
            EXPECT_EQ(B().BarCentre.x, BtlPositionTable.Party[1].X);
            EXPECT_EQ(GetPointerState().page, kPage);
        }
    }
    // With every command given, going back shows the ready button again.
    Again();
    OpenMenu();
    BtlCmdSetGuard(0);
    BtlCmdSetGuard(2);
    Choosing(17, 2, 0, BTL_MODE_ONE_ENEMY);
    EXPECT_FALSE(Running(kReady));
    Menu({kVkEscape});
    EXPECT_TRUE(Running(kReady));
}

TEST_F(TargetTest, TheFinalBossesPartsAreOutlinedWithTheirCellOffset) {
    struct Case {
        int32_t monster, offset;
    } cases[] = {{0, 0}, {120, 0}, {121, 1}, {124, 1}, {125, 2}, {126, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        BtlRecord().EnemySlots[0].MonsterId = c.monster;
        EXPECT_EQ(BtlFinalBossForm(0), c.offset);
    }
    EXPECT_EQ(BtlFinalBossForm(-1), 0);
    EXPECT_EQ(BtlFinalBossForm(6), 0);
    BtlRecord().EnemySlots[0].MonsterId = 125;
    Choosing(17, 0, 0, BTL_MODE_ONE_ENEMY);
    PointAt(AboveEnemy(0).X, AboveEnemy(0).Y);
    EXPECT_EQ(UiHighlights()->cellOffset[0], 2);
}

}  // namespace
