// The battle's spell and item lists run by the command menu: ten rows on
// hot spots 6-15 scrolled one row at the tenth, A and D to the first visible
// row, the description drawn again when the pointer comes back to a row, a
// one-enemy spell entered at once with a single enemy and through the enemy
// chooser with two, and an empty magic ball decided.
#include <gtest/gtest.h>

#include <vector>

#include "battle/command_menu_kit.h"
#include "menu/camp_fixture.h"
#include "game/magic.h"
#include "game/scroll_panel.h"
#include "menu/skill_rows.h"

namespace {

using menukit::CommandMenuTest;
using namespace menukit;

class BattleListTest : public CommandMenuTest {
protected:
    void SetUp() override {
        CommandMenuTest::SetUp();
        campfix::InstallDotFont();
        for (int s = 0; s < kCharSpellCount; ++s) SetSpellKnown(0, s, 0);
        SetCharRecordValue(0, 6, 999);
        SetCharRecordValue(0, 4, 999);
        for (int s = 0; s < kCharSpellCount; ++s)
            if (SpellUsableInBattle(s)) {
                battleSpells_.push_back(s);
                const int32_t kind = GetSpellTargetKind(0, s);
                if (oneEnemy_ < 0 && BtlTargetModeOf(BTL_LIST_SPELLS, kind, 1) == BTL_MODE_ONE_ENEMY) oneEnemy_ = s;
            }
        ASSERT_GE(battleSpells_.size(), 14u);
        ASSERT_GE(oneEnemy_, 0);
    }
    // The first member's ring and its 咒術 (F2) or 道具 (F4): the list at its
    // input, the pointer on no row.
    void OpenList(int fkey) {
        OpenMenu();
        ASSERT_EQ(Menu({kVkF1}), 0);
        ASSERT_EQ(RunTo(11), 0);
        ASSERT_EQ(Menu({kVk1}), 0);
        ASSERT_EQ(RunTo(14), 0);
        ASSERT_EQ(Menu({kVkF1 + fkey - 1}), 0);
        ASSERT_EQ(RunTo(fkey == 2 ? 22 : 102), 0);
        PlatHeadless::SetMouse(630, 10, 0, 0);
        Menu();
        Hush();
    }
    // A key pressed in one frame and released in the next.
    void Press(int vk) {
        Menu({vk});
        Menu();
    }
    static void PointAtRow(int v) { PlatHeadless::SetMouse(400, 138 + 24 * v + 12, 0, 0); }
    static int HelpDots() {
        const MenuImage& h = MenuImagesGet()->HelpText;
        int n = 0;
        for (int x = 0; h.pixels && x < h.width; ++x) n += h.pixels[h.width + x] != 0;
        return n;
    }
    void KnowFirst(int n) {
        for (int i = 0; i < n; ++i) SetSpellKnown(0, battleSpells_[i], 1);
    }
    std::vector<int> battleSpells_;
    int oneEnemy_ = -1;
};

TEST_F(BattleListTest, FourteenSpellsScrollAtTheTenthRowAndAOrDGoesToTheFirstVisibleRow) {
    KnowFirst(14);
    OpenList(2);
    EXPECT_EQ(MenuImagesGet()->SkillMenuList.count, 14);
    EXPECT_EQ(B().DrawMode, 2);
    EXPECT_EQ(B().ListRow, 0);
    EXPECT_EQ(B().PrevListRow, -1);  // the pointer on no row
    // A and D: to the first visible row with the pointer there; from row 0
    // nothing changes.
    PointAtRow(3);
    Menu();
    EXPECT_EQ(B().ListRow, 3);
    Menu({kVkA});
    EXPECT_EQ(B().ListRow, 0);
    const HitRegion* first = GetHitRegion(B().HitPage + 1, 6);
    EXPECT_EQ(Pointer().x, first->x + first->width - 1);
    EXPECT_EQ(Pointer().y, first->y + first->height / 2);
    Menu();
    EXPECT_EQ(B().ListRow, 0);
    PlatHeadless::SetMouse(630, 10, 0, 0);
    Menu({kVkD});
    EXPECT_EQ(B().ListRow, 0);
    EXPECT_EQ(Pointer().x, 630);
    // Down to the tenth visible row, then once more: the panel is asked, the
    // pointer stays on rectangle 15 and, once the scroll ended, the eleventh
    // spell is selected.
    PointAtRow(0);
    Menu();
    for (int i = 0; i < 9; ++i) Press(kVkDown);
    EXPECT_EQ(B().ListRow, 9);
    Menu({kVkDown});
    EXPECT_EQ(B().ListRow, 9);
    const HitRegion* last = GetHitRegion(B().HitPage + 1, 15);
    EXPECT_EQ(Pointer().y, last->y + last->height / 2);
    for (int i = 0; i < 20; ++i) Menu();
    EXPECT_EQ(ScrollPanelTopRow(0), 1);
    EXPECT_EQ(B().ListRow, 10);
    EXPECT_EQ(B().FlowStep, 22);
}

TEST_F(BattleListTest, TheDescriptionIsDrawnAgainWhenThePointerComesBackToItsRow) {
    KnowFirst(3);
    OpenList(2);
    PointAtRow(2);
    Menu();
    EXPECT_EQ(Sound(), 0);
    EXPECT_GT(HelpDots(), 0);
    Hush();
    MenuImageClear(&MenuImagesMutable()->HelpText);
    Menu();
    EXPECT_EQ(Sound(), -1);
    EXPECT_EQ(HelpDots(), 0);
    PlatHeadless::SetMouse(630, 10, 0, 0);
    Menu();
    EXPECT_EQ(B().PrevListRow, -1);
    EXPECT_EQ(B().ListRow, 2);
    PointAtRow(2);
    Menu();
    EXPECT_EQ(Sound(), 0);
    EXPECT_GT(HelpDots(), 0);
    // Going back: the list closes and the member ring comes back.
    Menu({kVkEscape});
    EXPECT_EQ(B().FlowStep, 23);
    EXPECT_EQ(RunTo(14), 0);
    EXPECT_EQ(MenuImagesGet()->ListBuffer.pixels, nullptr);
    EXPECT_EQ(MenuImagesGet()->HelpText.pixels, nullptr);
    EXPECT_TRUE(Highlighted(0));
}

TEST_F(BattleListTest, AOneEnemySpellIsEnteredAtOnceWithOneEnemyAndThroughTheChooserWithTwo) {
    // One enemy: entered at once, back to the member choice, no target cursor.
    Again();
    SetSpellKnown(0, oneEnemy_, 1);
    Enemies({-1, -1, -1, -1, 0});
    OpenList(2);
    PointAtRow(0);
    Menu();
    Hush();
    Menu({kVkEnter});
    EXPECT_EQ(Sound(), 1);
    EXPECT_EQ(B().FlowStep, 26);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Spell);
    EXPECT_EQ(Battler(0).SpellId, oneEnemy_);
    EXPECT_EQ(Battler(0).SpellTarget, 4);
    EXPECT_EQ(B().ChosenId, oneEnemy_);
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).seq, BtlAct::Spell - 1);
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase + 4), 64);
    EXPECT_EQ(RunTo(11), 0);
    EXPECT_EQ(B().DrawMode, 0);

    // Two enemies: the enemies lit, the enemy chooser, the command entered
    // with its mark.
    Again();
    SetSpellKnown(0, oneEnemy_, 1);
    OpenList(2);
    Menu({kVkEnter});  // the row kept under no pointer is not decided
    EXPECT_EQ(B().FlowStep, 22);
    PointAtRow(0);
    Menu();
    Menu({kVkEnter});
    EXPECT_EQ(B().FlowStep, 24);
    EXPECT_EQ(Bright(kBtlEnemyInstanceBase), 128);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::None);
    EXPECT_EQ(RunTo(25), 0);
    Menu();
    EXPECT_EQ(Menu({kVkEnter}), 0);
    EXPECT_EQ(B().FlowStep, 11);
    EXPECT_EQ(Battler(0).ActKind, BtlAct::Spell);
    EXPECT_EQ(Battler(0).SpellId, oneEnemy_);
    EXPECT_TRUE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase).seq, BtlAct::Spell - 1);
}

TEST_F(BattleListTest, AnEnabledEmptyBallCanBeDecided) {
    for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
    SetItemCount(21, kEmptyBallValue);
    OpenList(4);
    EXPECT_EQ(MenuImagesGet()->MenuItemList.count, 1);
    EXPECT_EQ(B().DrawMode, 12);
    PlatHeadless::SetMouse(400, 128 + 12, 0, 0);
    Menu();
    Menu({kVkEnter});
    EXPECT_EQ(B().ChosenId, 21);
    EXPECT_EQ(B().FlowStep, 104);  // the enemy chooser next
    EXPECT_EQ(RunTo(105), 0);
    EXPECT_EQ(B().DrawMode, 0);
}

}  // namespace
