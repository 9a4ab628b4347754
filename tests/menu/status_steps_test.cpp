// The status screen's steps from the camp main menu: the views switched by
// Left and Right and by the tabs (results 2-4 and the redraw in place
// between the two lists), the member arrows and A and D (never an empty
// slot, silent with one member, the list back on its first row, also when
// it was scrolled), the tabs pointed at, the rows' descriptions, the list
// view of a member who learned nothing, and the way back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "menu/camp_menu.h"
#include "menu/skill_rows.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
constexpr int kVkA = 65, kVkD = 68;
using campfix::kVkLeft;
using campfix::kVkRight;
constexpr int kPage = 2;  // HitPage + 1 of the ring in the field

class StatusStepsTest : public skillfix::SkillTest {
protected:
    // One frame of the camp menu, with the scroll panel moving as the
    // composition moves it.
    static int32_t Frame() {
        const int32_t r = CampMenuStep();
        ScrollPanelUpdate();
        return r;
    }
    // The main menu, its status row and the member in `slot`: the status
    // screen at its input (step 15), the pointer resting on no hot spot.
    void OpenStatus(int slot = 0) {
        OpenMain();
        Pointer(630, 470);
        Press(Frame, kVkEnter);
        ASSERT_EQ(B().FlowStep, 12);
        for (int i = 0; i < slot; ++i) Press(Frame, kVkRight);
        Press(Frame, kVkEnter);
        RunTo(Frame, 15);
        ASSERT_EQ(B().ActingMember, slot);
        Step(Frame);
    }
    // A key pressed in one frame, then frames until the status input runs
    // again.
    void Key(int vk) {
        Step(Frame, {vk});
        if (B().FlowStep != 15) RunTo(Frame, 15);
        Step(Frame);
    }
    static int TabSeq(int tab) { return Inst(MENU_INST_STATUS_TAB + tab).seq; }
};

// Left and Right cycle status, spells, techniques; from the status view they
// close its windows (results 3 and 4), from a list back to the status view
// result 2, between the lists a redraw in place.
TEST_F(StatusStepsTest, LeftAndRightSwitchTheViewsThroughTheirStepsOrInPlace) {
    KnowsTechniques(0, {0, 5, 9});  // a list with gaps
    OpenStatus();
    EXPECT_EQ(B().DrawMode, 5);
    EXPECT_EQ(TabSeq(0), 13);
    Step(Frame, {kVkRight});
    EXPECT_EQ(B().FlowStep, 20);
    EXPECT_EQ(B().DrawMode, 4);
    for (int w : {3, 4, 5, 6}) EXPECT_TRUE(Closing(w)) << w;
    for (int w : {8, 9}) EXPECT_EQ(WinGetSlot(w)->state, WIN_STATE_OPEN) << w;
    RunTo(Frame, 15);
    EXPECT_EQ(B().StatusView, 1);
    EXPECT_EQ(B().DrawMode, 6);
    EXPECT_EQ(Ids(), (std::vector<int>{6, 18}));
    EXPECT_EQ(MenuWindowImage(5)->pixels, nullptr);
    EXPECT_EQ(MenuImagesGet()->ElementGaugeLayer.pixels, nullptr);
    Step(Frame);
    EXPECT_EQ(TabSeq(1), 14);

    // Right in the spell view: the technique view in place.
    uint16_t* list = MenuWindowImage(6)->pixels;
    Step(Frame, {kVkRight});
    EXPECT_EQ(B().FlowStep, 15);
    EXPECT_EQ(B().StatusView, 2);
    EXPECT_EQ(MenuWindowImage(6)->pixels, list);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 5, 9}));
    EXPECT_TRUE(Spot(kPage, 6)->inUse);

    // Right in the technique view: back to the status view.
    Step(Frame);
    Step(Frame, {kVkRight});
    EXPECT_EQ(B().FlowStep, 18);
    EXPECT_EQ(B().ListRow, -1);
    EXPECT_FALSE(ScrollPanelGet(0)->active);
    RunTo(Frame, 15);
    EXPECT_EQ(B().StatusView, 0);
    EXPECT_EQ(B().DrawMode, 5);
    for (int w : {3, 4, 5, 6}) EXPECT_TRUE(Active(w)) << w;
    EXPECT_FALSE(Spot(kPage, 6)->inUse);

    // Left from the status view: the technique view; Left again: spells in
    // place; Left again: the status view.
    Key(kVkLeft);
    EXPECT_EQ(B().StatusView, 2);
    Step(Frame, {kVkLeft});
    EXPECT_EQ(B().FlowStep, 15);
    EXPECT_EQ(B().StatusView, 1);
    Step(Frame);
    Step(Frame, {kVkLeft});
    EXPECT_EQ(B().FlowStep, 18);
}

TEST_F(StatusStepsTest, PointingAtTheCurrentViewsTabLightsItAndADecideOnItDoesNothing) {
    OpenStatus();
    struct Case {
        int view, tab, pointed, other, otherPointed;
    };
    for (const Case& c : {Case{0, 0, 7, 1, 5}, Case{1, 1, 8, 0, 4}, Case{2, 2, 9, 1, 5}}) {
        SCOPED_TRACE(c.view);
        if (c.view == 1) Key(kVkRight);
        if (c.view == 2) Key(kVkRight);
        ASSERT_EQ(B().StatusView, c.view);
        const HitRegion* tab = Spot(kPage, 3 + c.tab);
        Pointer(tab->x + 10, tab->y + 5);
        Step(Frame);
        EXPECT_EQ(TabSeq(c.tab), c.pointed);
        Hush();
        Step(Frame, {}, 1);
        EXPECT_EQ(B().FlowStep, 15);
        EXPECT_EQ(B().StatusView, c.view);
        EXPECT_EQ(Sound(), -1);
        const HitRegion* other = Spot(kPage, 3 + c.other);
        Pointer(other->x + 10, other->y + 5);
        Step(Frame);
        EXPECT_EQ(TabSeq(c.other), c.otherPointed);
        EXPECT_EQ(TabSeq(c.tab), 13 + c.view);
        Pointer(630, 470);
        Step(Frame);
    }
}

// A or D in a list view put the cursor on the first row; the next member's
// list is shown from its top.
TEST_F(StatusStepsTest, DOnRowFiveShowsTheNextMembersListOnItsFirstRow) {
    Party(1, 0, 28, 28);
    OpenStatus();
    Key(kVkRight);
    ASSERT_EQ(Skills().count, 17);
    for (int i = 0; i < 5; ++i) Press(Frame, kVkDown);
    EXPECT_EQ(B().ListRow, 5);
    Hush();
    Step(Frame, {kVkD});
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(B().ListRow, 0);
    EXPECT_EQ(B().FlowStep, 15);
    EXPECT_EQ(Ids(), (std::vector<int>{6, 18}));
    const HitRegion* first = Spot(kPage, 6);
    EXPECT_EQ(SystemPointer().x, first->x + first->width - 1);
    EXPECT_EQ(SystemPointer().y, first->y + first->height / 2);
}

// The list scrolled down: D still switches the member (the first row is
// brought back into view without taking the key's place).
TEST_F(StatusStepsTest, DSwitchesTheMemberAlsoWithTheListScrolled) {
    Party(1, 0, 28, 28);
    OpenStatus();
    Key(kVkRight);
    for (int i = 0; i < 14; ++i) {
        Press(Frame, kVkDown);
        for (int k = 0; k < 6; ++k) Step(Frame);
    }
    ASSERT_GT(ScrollPanelTopRow(0), 0);
    Step(Frame, {kVkD});
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(ScrollPanelTopRow(0), 0);
    EXPECT_EQ(B().ListRow, 0);
}

TEST_F(StatusStepsTest, TheArrowsAndAAndDNeverChooseAnEmptySlotAndWithOneMemberPlayNoSound) {
    struct Case {
        const char* name;
        int party[4];
        int vk;        // 0: a click on the arrow
        int arrow;     // 1 previous, 2 next
        std::vector<int> slots;  // ActingMember after each press
    };
    const Case cases[] = {
        {"one member, D", {0, 28, 28, 28}, kVkD, 2, {0, 0}},
        {"one member, A", {0, 28, 28, 28}, kVkA, 1, {0}},
        {"one member, the next arrow", {0, 28, 28, 28}, 0, 2, {0}},
        {"slots 0 and 2, D", {0, 28, 2, 28}, kVkD, 2, {2, 0, 2}},
        {"slots 0 and 2, A", {0, 28, 2, 28}, kVkA, 1, {2, 0}},
        {"slots 0 and 3, the previous arrow", {0, 28, 28, 3}, 0, 1, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Party(c.party[0], c.party[1], c.party[2], c.party[3]);
        OpenStatus();
        for (int expected : c.slots) {
            const int32_t before = B().ActingMember;
            Hush();
            if (c.vk) {
                Step(Frame, {c.vk});
            } else {
                const HitRegion* arrow = Spot(kPage, c.arrow);
                Pointer(arrow->x + 5, arrow->y + 5);
                Step(Frame, {}, 1);
            }
            EXPECT_EQ(B().ActingMember, expected);
            EXPECT_EQ(Sound(), expected == before ? -1 : 0);
            EXPECT_EQ(Inst(MENU_INST_PREV_ARROW + c.arrow - 1).seq, c.arrow + 1);
            EXPECT_NE(B().PanelIds[B().ActingMember], kEmptyPartySlot);
            Pointer(630, 470);
            Step(Frame);
        }
        Restart();
        skillfix::InstallCodeFont(1, 12);
        skillfix::InstallCodeFont(2, 16);
    }
}

TEST_F(StatusStepsTest, TheRowUnderThePointerShowsItsDescriptionOnceAndIsNeverDecided) {
    KnowsTechniques(0, {0, 5, 9});  // a list with gaps
    OpenStatus();
    Key(kVkRight);
    const HitRegion* row1 = Spot(kPage, 7);
    Pointer(row1->x + 20, row1->y + 5);
    Hush();
    Step(Frame);
    EXPECT_EQ(B().ListRow, 1);
    EXPECT_TRUE(ShowsHelp(GetSpellDesc1(18), GetSpellDesc2(18)));
    EXPECT_EQ(Sound(), 0);
    Hush();
    Step(Frame);
    EXPECT_EQ(Sound(), -1);
    Step(Frame, {kVkEnter}, 1);
    EXPECT_EQ(B().FlowStep, 15);
    EXPECT_EQ(B().StatusView, 1);
    // A visible row past the end of the list describes nothing.
    const HitRegion* row4 = Spot(kPage, 10);
    Pointer(row4->x + 20, row4->y + 5);
    Step(Frame);
    EXPECT_EQ(B().ListRow, 4);
    EXPECT_TRUE(ShowsHelp(GetSpellDesc1(18), GetSpellDesc2(18)));
    // The technique view describes the character's techniques.
    Key(kVkRight);
    Pointer(row1->x + 20, row1->y + 5);
    Step(Frame);
    EXPECT_TRUE(ShowsHelp(GetTechniqueDesc1(0, 5), GetTechniqueDesc2(0, 5)));
}

TEST_F(StatusStepsTest, AMemberWhoLearnedNoTechniqueSeesTheMessageInAOneRowList) {
    KnowsTechniques(0, {});
    OpenStatus();
    Key(kVkLeft);
    ASSERT_EQ(B().StatusView, 2);
    EXPECT_EQ(Skills().count, 0);
    EXPECT_TRUE(ShowsMessage("沒有習得的特技"));
    EXPECT_EQ(ScrollPanelGet(0)->contentHeight, 24);
    EXPECT_FALSE(Spot(kPage, 6)->inUse);
    EXPECT_EQ(B().ListRow, -1);
    Press(Frame, kVkDown);
    EXPECT_EQ(B().ListRow, -1);
}

TEST_F(StatusStepsTest, TheStatusViewShowsTheMembersConditionMarksAndCancelGoesBackToTheMemberChoice) {
    SetCharStatus(0, COND_POISON);
    SetCharStatus(0, COND_BURN);
    OpenStatus();
    const AnimeInstance& poison = Inst(MenuConditionInstance(0, 0));
    ASSERT_TRUE(poison.used);
    EXPECT_EQ(poison.x, 400);
    EXPECT_EQ(poison.y, 232);
    EXPECT_EQ(Inst(MenuConditionInstance(0, 3)).x, 448);
    EXPECT_FALSE(Inst(MenuConditionInstance(0, 2)).used);
    Hush();
    Step(Frame, {kVkEscape});
    EXPECT_EQ(Sound(), 2);
    EXPECT_EQ(B().FlowStep, 16);
    EXPECT_EQ(B().DrawMode, 4);
    for (int w : {3, 4, 5, 6, 8, 9}) EXPECT_TRUE(Closing(w)) << w;
    // The captions, arrows and tabs (the formation marks 1410-1413 stay).
    for (int inst : {1405, 1406, 1407, 1414, 1415, 1416, 1417, 1418}) EXPECT_FALSE(Inst(inst).used) << inst;
    RunTo(Frame, 12);
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_TRUE(Active(1));
}

}  // namespace
