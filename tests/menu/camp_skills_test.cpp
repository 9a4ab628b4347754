// The camp spell and technique lists' input from the camp main menu: the
// member arrows and A and D (the next member's list on its first row, a
// party of one unchanged and silent), the row cursor (the pointer resting on
// a row, keys that warp it, the last row at the bottom only asking the panel
// to scroll), the descriptions, deciding an enabled or a disabled row, the
// escape spell that ends the camp menu with -4, and the way back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "field/field.h"
#include "field/map.h"
#include "game/magic.h"
#include "menu/camp_menu.h"
#include "menu/list_cursor.h"
#include "menu/skill_lists.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkUp;
constexpr int kVkA = 65, kVkD = 68;
using campfix::kVkRight;
constexpr int kPage = 2;
// Spells usable from the menu anywhere (18-25 and 28): nine rows.
const std::vector<int> kNine = {18, 19, 20, 21, 22, 23, 24, 25, 28};

class CampSkillsTest : public skillfix::SkillTest {
protected:
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        FieldSetDungeon(0);
        SetCurrentMapId(1);
    }
    static int32_t Frame() {
        const int32_t r = CampMenuStep();
        ScrollPanelUpdate();
        return r;
    }
    static void KnowsNine(int c) {
        KnowsSpells(c, {});
        for (int s : kNine) SetSpellKnown(c, s, 1);
        SetGauges(c, 999, 999);
    }
    // The main menu, its spell (row 2) or technique (row 3) entry and the
    // member in `slot`: the list at its input, the pointer on no hot spot.
    void OpenList(int row = 2, int slot = 0) {
        OpenMain();
        Pointer(630, 470);
        for (int i = 0; i < row; ++i) Press(Frame, kVkDown);
        Press(Frame, kVkEnter);
        for (int i = 0; i < slot; ++i) Press(Frame, kVkRight);
        Press(Frame, kVkEnter);
        RunTo(Frame, row == 2 ? 27 : 47);
        Step(Frame);
    }
    static void PointAtRow(int visibleRow) {
        const HitRegion* r = Spot(kPage, 6 + visibleRow);
        PlatHeadless::SetMouse(r->x + 30, r->y + 10, 0, 0);
    }
};

TEST_F(CampSkillsTest, TheReadyListShowsTheCasterAndTheArrowsAndItsRows) {
    KnowsNine(0);
    OpenList();
    EXPECT_EQ(B().FlowStep, 27);
    EXPECT_EQ(B().DrawMode, 8);
    EXPECT_EQ(Ids(), kNine);
    for (int w : {3, 8, 9}) EXPECT_TRUE(Active(w)) << w;
    EXPECT_EQ(Inst(MENU_INST_PREV_ARROW).x, 336);
    EXPECT_EQ(Inst(MENU_INST_NEXT_ARROW).x, 364);
    for (int id = 6; id <= 11; ++id) EXPECT_TRUE(Spot(kPage, id)->inUse) << id;
    EXPECT_FALSE(Spot(kPage, 12)->inUse);
}

TEST_F(CampSkillsTest, DOnRowThreeSwitchesToTheNextMemberWithTheCursorOnRowZero) {
    Party(0, 2, 28, 28);
    KnowsNine(0);
    KnowsSpells(2, {18});
    SetGauges(2, 1, 0);
    OpenList();
    for (int i = 0; i < 3; ++i) Press(Frame, kVkDown);
    ASSERT_EQ(B().ListRow, 3);
    Hush();
    Step(Frame, {kVkD});
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(B().ListRow, 0);
    EXPECT_EQ(B().FlowStep, 27);
    EXPECT_EQ(Ids(), std::vector<int>{18});
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    // The caster panel and sprite now show the second member.
    const AnimeInstance& caster = Inst(MenuMemberInstance(0));
    EXPECT_EQ(caster.x, 220);
    EXPECT_EQ(caster.y, 160);
    EXPECT_EQ(caster.msa, 6);
    EXPECT_EQ(Inst(MENU_INST_NEXT_ARROW).seq, 3);
    // Only one row now: the hot spots were defined again.
    EXPECT_TRUE(Spot(kPage, 6)->inUse);
    // A brings the first member back, with its nine rows.
    Step(Frame);
    Step(Frame, {kVkA});
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_EQ(Ids(), kNine);
}

TEST_F(CampSkillsTest, WithOneMemberAAndDDoNothingAndPlayNoSound) {
    Party(0, 28, 28, 28);
    KnowsNine(0);
    OpenList();
    for (int vk : {kVkA, kVkD}) {
        Hush();
        Step(Frame, {vk});
        EXPECT_EQ(Sound(), -1);
        EXPECT_EQ(B().ActingMember, 0);
        EXPECT_EQ(B().FlowStep, 27);
        Step(Frame);
    }
}

// A click on an arrow switches the member as D does; the cursor keeps its
// row (only the keys put it on the first row).
TEST_F(CampSkillsTest, AClickOnTheNextArrowSwitchesTheMember) {
    Party(0, 2, 28, 28);
    KnowsNine(0);
    KnowsNine(2);
    OpenList();
    for (int i = 0; i < 3; ++i) Press(Frame, kVkDown);
    const HitRegion* next = Spot(kPage, 2);
    Pointer(next->x + 5, next->y + 5);
    Hush();
    Step(Frame, {}, 1);
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(B().ListRow, 3);
    EXPECT_EQ(B().FlowStep, 27);
    Step(Frame);
    Step(Frame, {}, 1);
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_EQ(B().FlowStep, 27);
}

TEST_F(CampSkillsTest, DownOnTheLastRowAtTheBottomKeepsTheRowAndOnlyAsksThePanel) {
    KnowsNine(0);
    OpenList();
    for (int i = 0; i < 8; ++i) {
        Press(Frame, kVkDown);
        for (int k = 0; k < 6; ++k) Step(Frame);
    }
    ASSERT_EQ(B().ListRow, 8);
    ASSERT_EQ(ScrollPanelTopRow(0), 3);
    ASSERT_TRUE(ScrollPanelAtBottom(0));
    const int offset = ScrollPanelGet(0)->offset;
    // The frame of the key, without the panel's update.
    PlatHeadless::SetKey(kVkDown, 1);
    KeyPoll();
    CampMenuStep();
    PlatHeadless::SetKey(kVkDown, 0);
    EXPECT_EQ(B().ListRow, 8);
    EXPECT_EQ(ScrollPanelGet(0)->rowDownRequest, 1);
    const HitRegion* last = Spot(kPage, 11);
    EXPECT_EQ(SystemPointer().x, last->x + last->width - 1);
    EXPECT_EQ(SystemPointer().y, last->y + last->height / 2);
    ScrollPanelUpdate();
    EXPECT_EQ(ScrollPanelGet(0)->offset, offset);
    Step(Frame);
    EXPECT_EQ(B().ListRow, 8);
}

// Down on the last visible row with rows below: the panel scrolls and the
// pointer, still on that row, selects the next entry once it has; Up on the
// first visible row the same upwards.
TEST_F(CampSkillsTest, AtTheEdgesOfTheViewTheKeysScrollAndThePointerSelectsTheNextEntry) {
    KnowsNine(0);
    OpenList();
    for (int i = 0; i < 5; ++i) Press(Frame, kVkDown);
    ASSERT_EQ(B().ListRow, 5);
    Step(Frame, {kVkDown});
    EXPECT_EQ(B().ListRow, 5);  // read back from the pointer in this frame
    EXPECT_EQ(B().PrevListRow, 5);
    for (int k = 0; k < 8; ++k) Step(Frame);
    EXPECT_EQ(ScrollPanelTopRow(0), 1);
    EXPECT_EQ(B().ListRow, 6);
    EXPECT_TRUE(ShowsHelp(GetSpellDesc1(kNine[6]), GetSpellDesc2(kNine[6])));
    for (int i = 0; i < 5; ++i) Press(Frame, kVkUp);
    ASSERT_EQ(B().ListRow, 1);
    Step(Frame, {kVkUp});
    for (int k = 0; k < 8; ++k) Step(Frame);
    EXPECT_EQ(ScrollPanelTopRow(0), 0);
    EXPECT_EQ(B().ListRow, 0);
}

TEST_F(CampSkillsTest, ThePointerRestingOnARowIsTheCursorEveryFrameAndKeysWarpIt) {
    KnowsNine(0);
    OpenList();
    PointAtRow(2);
    Hush();
    Step(Frame);
    EXPECT_EQ(B().ListRow, 2);
    EXPECT_EQ(Sound(), 0);
    EXPECT_TRUE(ShowsHelp(GetSpellDesc1(kNine[2]), GetSpellDesc2(kNine[2])));
    for (int i = 0; i < 3; ++i) {
        Hush();
        Step(Frame);
        EXPECT_EQ(B().ListRow, 2);
        EXPECT_EQ(Sound(), -1);
    }
    Step(Frame, {kVkDown});
    EXPECT_EQ(B().ListRow, 3);
    const HitRegion* row3 = Spot(kPage, 9);
    EXPECT_EQ(SystemPointer().x, row3->x + row3->width - 1);
    EXPECT_EQ(SystemPointer().y, row3->y + row3->height / 2);
    Step(Frame);
    EXPECT_EQ(B().ListRow, 3);
    // Off the rows the cursor stays; the description is drawn again when the
    // pointer comes back.
    Pointer(630, 470);
    Step(Frame);
    EXPECT_EQ(B().ListRow, 3);
    EXPECT_EQ(B().PrevListRow, -1);
}

// While the panel moves rows are neither selected nor decided.
TEST_F(CampSkillsTest, NothingIsSelectedOrDecidedWhileThePanelMoves) {
    KnowsNine(0);
    OpenList();
    for (int i = 0; i < 6; ++i) Press(Frame, kVkDown);  // the sixth scrolls
    ASSERT_NE(ScrollPanelPending(0), 0);
    const int32_t row = B().ListRow;
    Step(Frame, {kVkEnter});
    EXPECT_EQ(B().FlowStep, 27);
    EXPECT_EQ(B().ListRow, row);
    EXPECT_FALSE(MenuListStill());
}

TEST_F(CampSkillsTest, DecidingAnEnabledRowChoosesItsTargetsAndADisabledRowDoesNothing) {
    KnowsSpells(0, {18, 43});  // 43: inside dungeons only, dimmed here
    SetGauges(0, 50, 0);
    OpenList();
    Press(Frame, kVkDown);
    ASSERT_EQ(B().ListRow, 1);
    Hush();
    Step(Frame, {kVkEnter});
    EXPECT_EQ(Sound(), -1);
    EXPECT_EQ(B().FlowStep, 27);
    Step(Frame);
    Press(Frame, kVkUp);
    Hush();
    Step(Frame, {kVkEnter});
    EXPECT_EQ(Sound(), 1);
    EXPECT_EQ(B().ChosenId, 18);
    EXPECT_EQ(B().MenuTargetKind, GetSpellTargetKind(0, 18));
    EXPECT_EQ(B().FlowStep, 30);
    EXPECT_EQ(B().DrawMode, 4);
    for (int w : {3, 8, 9}) EXPECT_TRUE(Closing(w)) << w;
    EXPECT_FALSE(ScrollPanelGet(0)->active);
    EXPECT_EQ(MenuImagesGet()->ListBuffer.pixels, nullptr);
    EXPECT_FALSE(Inst(MENU_INST_PREV_ARROW).used);
}

TEST_F(CampSkillsTest, TechniquesDescribeTheCharactersTechniqueAndCancelBringsTheMemberChoiceBack) {
    Party(8, 28, 28, 28);
    KnowsTechniques(8, {6});
    SetGauges(8, 0, 50);
    FieldSetDungeon(1);
    OpenList(3);
    PointAtRow(0);
    Step(Frame);
    EXPECT_TRUE(ShowsHelp(GetTechniqueDesc1(8, 6), GetTechniqueDesc2(8, 6)));
    Hush();
    Step(Frame, {kVkEscape});
    EXPECT_EQ(Sound(), 2);
    EXPECT_EQ(B().FlowStep, 48);
    RunTo(Frame, 44);
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_EQ(B().DrawMode, 3);
    EXPECT_TRUE(Active(1));
}

// The escape spell acts at once: the list and the main menu close and the
// camp menu ends with -4.
TEST_F(CampSkillsTest, DecidingTheEscapeSpellInADungeonEndsTheCampMenuWithMinusFour) {
    KnowsSpells(0, {kEscapeSpell});
    SetGauges(0, 20, 0);
    FieldSetDungeon(1);
    SetCurrentMapId(40);
    OpenList();
    ASSERT_EQ(Enabled(), std::vector<int>{1});
    PointAtRow(0);
    Step(Frame, {kVkEnter});
    EXPECT_EQ(B().FlowStep, 150);
    EXPECT_EQ(B().MenuTargetKind, 49);
    EXPECT_EQ(GetCharMp(0), 20 - GetSpellMpCost(kEscapeSpell));
    for (int w : {0, 2, 3, 7, 8, 9}) EXPECT_TRUE(Closing(w)) << w;
    EXPECT_FALSE(Inst(MENU_INST_CAMP_TITLE).used);
    EXPECT_EQ(RunToEnd(Frame), CAMP_MENU_ESCAPE);
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(B().DrawMode, 0);
}

}  // namespace
