// The camp main menu and its member choices: the opening and ready step
// (windows, member sprites, condition marks, formation marks, row hot
// spots), the row input with its help lines, sounds and warps, every row's
// decide, the closing from the keyboard and the mouse, the member choices on
// a party of two and of four, and the whole walk from the ring through every
// entry and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "camp_fixture.h"
#include "menu/camp_menu.h"
#include "menu/camp_skills.h"
#include "menu/menu_mark.h"

namespace {

using campfix::CampTest;
using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkSpace;
using flowfix::kVkUp;

constexpr int kPage = 1;  // HitPage of the ring in the field
constexpr int kRowX = 100;
int RowY(int row) { return 87 + 24 * row; }

class CampMainTest : public CampTest {
protected:
    // Puts the pointer on a main-menu row and lets the input see it.
    void PointAtRow(int row) {
        Pointer(kRowX, RowY(row));
        Step(CampMenuStep);
    }
    // The four-member party of characters 0, 2, 3 and 4.
    static void FourMembers() {
        SetPartyRoster(0, 2, 3, 4);
        SetFormation(0, 1, 2, 3, -1, -1);
    }
};

TEST_F(CampMainTest, TheReadyStepPlacesMembersMarksAndRowsOnceEveryWindowIsOpen) {
    SetCharStatus(0, COND_PARALYSIS);
    SetCharStatus(2, COND_BURN);
    SetCharStatus(2, COND_SEVERE_POISON);
    OpenRingMenu(320, 240, 128, kPage, RING_MENU_FIELD, 4, 0, 636, 480);
    OpenCampMenu();
    for (int w : {0, 1, 2, 3, 4, 7}) EXPECT_TRUE(Active(w)) << w;
    for (int w : {5, 6}) EXPECT_FALSE(Active(w)) << w;  // no panel for an empty slot
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_EQ(B().SlotCursor, 0);
    EXPECT_EQ(B().PrevMenuRow, -1);
    EXPECT_EQ(B().PanelIds[1], 2);
    EXPECT_EQ(B().PanelIds[2], kEmptyPartySlot);
    EXPECT_EQ(MenuMarkPicture()->pixels, nullptr);  // only loaded while the panels are drawn
    CampMenuMutable()->FlowStep = 8;
    EXPECT_EQ(Step(CampMenuStep), 0);
    EXPECT_EQ(B().FlowStep, 8);  // the windows are still opening
    EXPECT_FALSE(Inst(MenuMemberInstance(0)).used);
    RunTo(CampMenuStep, 9);

    struct Sprite {
        int inst, x, y, msa, seq, priority;
    };
    const Sprite sprites[] = {
        {MenuMemberInstance(0), 220, 160, 0, 1, 129},
        {MenuMemberInstance(1), 444, 160, 6, 1, 129},
        {MenuConditionInstance(0, 2), 184 + 72 + 32, 152, MENU_SET_CONDITIONS, COND_PARALYSIS, 129},
        {MenuConditionInstance(1, 1), 408 + 72 + 16, 152, MENU_SET_CONDITIONS, COND_SEVERE_POISON, 129},
        {MenuConditionInstance(1, 3), 408 + 72 + 48, 152, MENU_SET_CONDITIONS, COND_BURN, 129},
        // The formation marks: slot 0 in cell 1, slot 1 in cell 2.
        {MENU_INST_PREVIEW_MARK + 0, 80, 340, 156, 3, 131},
        {MENU_INST_PREVIEW_MARK + 1, 112, 324, 157, 3, 129},
        {MENU_INST_CAMP_TITLE, 16, 8, MENU_SET_CAMP, 0, 128},
        {MENU_INST_MONEY_MARK, 576, 20, MENU_SET_CAMP, 4, 128},
    };
    for (const Sprite& s : sprites) {
        SCOPED_TRACE(s.inst);
        const AnimeInstance& a = Inst(s.inst);
        ASSERT_TRUE(a.used);
        EXPECT_EQ(a.x, s.x);
        EXPECT_EQ(a.y, s.y);
        EXPECT_EQ(a.msa, s.msa);
        EXPECT_EQ(a.seq, s.seq);
        EXPECT_EQ(a.priority, s.priority);
    }
    for (int inst : {MenuMemberInstance(2), MenuConditionInstance(0, 0), MenuConditionInstance(0, 4),
                     MENU_INST_PREVIEW_MARK + 2})
        EXPECT_FALSE(Inst(inst).used) << inst;
    for (int k = 0; k < 7; ++k) {
        const HitRegion* r = Spot(kPage, k + 1);
        ASSERT_TRUE(r->inUse);
        EXPECT_EQ(r->x, 23);
        EXPECT_EQ(r->y, 75 + 24 * k);
        EXPECT_EQ(r->width, 146);
        EXPECT_EQ(r->height, 24);
    }
    EXPECT_EQ(GetPointerState().page, kPage);
    EXPECT_EQ(B().DrawMode, 2);
}

TEST_F(CampMainTest, TheFirstInputFrameDrawsRowZerosHelpLineAndPlaysTheMoveSound) {
    OpenMain();  // its first input frame already ran: open again to watch it
    CampMenuMutable()->PrevMenuRow = -1;
    MenuImageClear(&MenuImagesMutable()->HelpText);
    Pointer(600, 300);  // over no row: the row stays 0
    Hush();
    Step(CampMenuStep);
    EXPECT_EQ(HelpChars(), 6);  // 觀看詳細狀態
    EXPECT_EQ(HelpColour(), MenuColour(kHelpLineStyle.colour));
    EXPECT_EQ(Sound(), 0);
    EXPECT_TRUE(WaveGetState()->enabled);
    EXPECT_EQ(WaveGetState()->y, 75);
    Hush();
    Step(CampMenuStep);
    EXPECT_EQ(Sound(), -1);  // the same row: nothing again
    EXPECT_EQ(B().PrevMenuRow, 0);
}

TEST_F(CampMainTest, TheKeysMoveTheRowWithoutWrappingAndPutThePointerOnItsRightEdge) {
    OpenMain();
    Pointer(600, 300);
    Press(CampMenuStep, kVkUp);
    EXPECT_EQ(B().SlotCursor, 0);
    EXPECT_EQ(SystemPointer().x, 600);
    for (int row = 1; row <= 6; ++row) {
        Step(CampMenuStep, {kVkDown});
        EXPECT_EQ(B().SlotCursor, row);
        EXPECT_EQ(SystemPointer().x, 23 + 146 - 1);
        EXPECT_EQ(SystemPointer().y, 75 + 24 * row + 12);
        Step(CampMenuStep);
    }
    EXPECT_EQ(HelpChars(), 11);  // 觀看地圖（使用白地圖）
    Pointer(600, 300);
    Press(CampMenuStep, kVkDown);
    EXPECT_EQ(B().SlotCursor, 6);
    EXPECT_EQ(SystemPointer().y, 300);
    // The pointer over a row makes it the cursor.
    PointAtRow(3);
    EXPECT_EQ(B().SlotCursor, 3);
    EXPECT_EQ(HelpChars(), 4);  // 使用特技
}

TEST_F(CampMainTest, EachRowDecidesItsResultWithAMemberChoiceOrItsPanelsClosing) {
    struct Case {
        int row;
        int32_t flowStep;
        int promptChars;  // -1: no prompt, the panels close
    };
    const Case cases[] = {{0, 12, 13}, {1, 85, -1}, {2, 24, 11}, {3, 44, 11}, {4, 105, -1}, {5, 64, 11}, {6, 185, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        OpenMain();
        PointAtRow(c.row);
        Hush();
        Step(CampMenuStep, {}, 1);
        EXPECT_EQ(B().FlowStep, c.flowStep);
        EXPECT_EQ(Sound(), 1);
        EXPECT_EQ(B().ActingMember, 0);
        EXPECT_EQ(B().StatusView, 0);
        EXPECT_FALSE(WaveGetState()->enabled);
        if (c.promptChars > 0) {
            EXPECT_EQ(HelpChars(), c.promptChars);
            EXPECT_EQ(HelpColour(), MenuColour(kHelpPromptStyle.colour));
            EXPECT_EQ(B().DrawMode, 3);
            EXPECT_EQ(GetPointerState().page, kPage + 1);
            EXPECT_TRUE(Spot(kPage + 1, 2)->inUse);
            EXPECT_FALSE(Spot(kPage + 1, 3)->inUse);  // no hot spot over an empty slot
            for (int w : {0, 1, 2, 3, 4, 7}) EXPECT_EQ(WinGetSlot(w)->state, WIN_STATE_OPEN) << w;
        } else {
            EXPECT_EQ(HelpChars(), 0);
            EXPECT_EQ(B().DrawMode, 4);
            for (int w : {1, 3, 4}) EXPECT_TRUE(Closing(w)) << w;
            // The list, the help bar and the preview stay.
            for (int w : {0, 2, 7}) EXPECT_EQ(WinGetSlot(w)->state, WIN_STATE_OPEN) << w;
            EXPECT_FALSE(Inst(MenuMemberInstance(0)).used);
            EXPECT_FALSE(Inst(MENU_INST_MONEY_MARK).used);
        }
        Restart();
    }
}

TEST_F(CampMainTest, ClosingWithAKeyCentresThePointerAndWithTheRightButtonLeavesIt) {
    struct Case {
        int vk, right;
        bool centred;
    };
    for (const Case& c : {Case{kVkEscape, 0, true}, Case{kVkSpace, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.vk);
        OpenMain();
        Pointer(600, 300);
        Step(CampMenuStep);
        Hush();
        std::vector<int> keys;
        if (c.vk) keys.push_back(c.vk);
        Step(CampMenuStep, keys, 0, c.right);
        EXPECT_EQ(Sound(), 2);
        EXPECT_EQ(B().FlowStep, 10);
        EXPECT_EQ(SystemPointer().x, c.centred ? 320 : 600);
        EXPECT_EQ(SystemPointer().y, c.centred ? 240 : 300);
        for (int inst : std::initializer_list<int>{MENU_INST_CAMP_TITLE, MENU_INST_MAIN_LIST_MARK, MENU_INST_HELP_MARK, MENU_INST_MONEY_MARK,
                         MENU_INST_FORMATION_MARK, MENU_INST_PREVIEW_MARK, MenuMemberInstance(1)})
            EXPECT_FALSE(Inst(inst).used) << inst;
        EXPECT_TRUE(Closing(0));
        RunTo(CampMenuStep, 11);
        EXPECT_EQ(B().DrawMode, 0);
        for (int w = 0; w < 8; ++w) {
            EXPECT_FALSE(Active(w)) << w;
            EXPECT_EQ(MenuWindowImage(w)->pixels, nullptr) << w;
        }
        EXPECT_EQ(MenuImagesGet()->HelpText.pixels, nullptr);
        RunTo(CampMenuStep, 0);  // the ring again, around the pointer
        EXPECT_EQ(B().BarCentre.x, c.centred ? 320 : 556);
    }
}

TEST_F(CampMainTest, TheMemberChoiceOfTwoMovesOnlyBetweenTheirSlotsAndCancelsBackToTheRow) {
    OpenMain();
    PointAtRow(2);
    Step(CampMenuStep, {kVkEnter});
    ASSERT_EQ(B().FlowStep, 24);
    Pointer(100, 300);  // over no panel
    Step(CampMenuStep);
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).seq, 9);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(HighlightInstance(0), MenuMemberInstance(0));
    EXPECT_EQ(B().HighlightOnTop, 1);
    for (int vk : {kVkDown, kVkUp, campfix::kVkLeft}) {
        Step(CampMenuStep, {vk});
        EXPECT_EQ(B().ActingMember, 0) << vk;
    }
    Hush();
    Step(CampMenuStep, {campfix::kVkRight});
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(SystemPointer().x, 408);  // the bottom-left corner of panel 1
    EXPECT_EQ(SystemPointer().y, 64 + 112 - 1);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).seq, 1);
    EXPECT_EQ(Inst(MenuMemberInstance(1)).seq, 9);
    EXPECT_EQ(HighlightInstance(0), MenuMemberInstance(1));
    Step(CampMenuStep);
    Press(CampMenuStep, campfix::kVkRight);
    EXPECT_EQ(B().ActingMember, 1);
    // Cancel: the main menu's input again, the row's help line and wave back.
    Step(CampMenuStep, {kVkEscape});
    EXPECT_EQ(B().FlowStep, 9);
    EXPECT_EQ(Inst(MenuMemberInstance(1)).seq, 1);
    EXPECT_EQ(B().DrawMode, 2);
    EXPECT_EQ(B().PrevMenuRow, -1);
    EXPECT_EQ(B().HighlightOnTop, 0);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(GetPointerState().page, kPage);
    Pointer(600, 300);
    Step(CampMenuStep);
    EXPECT_EQ(B().SlotCursor, 2);
    EXPECT_EQ(HelpChars(), 4);  // 使用咒術
    EXPECT_TRUE(WaveGetState()->enabled);
    EXPECT_EQ(WaveGetState()->y, 75 + 48);
}

TEST_F(CampMainTest, ACasterChosenInTheLastSlotStandsInTheFirstPanelsPlace) {
    FourMembers();
    SetCharStatus(4, COND_POISON);
    SetCharStatus(4, COND_KNOCKED_OUT);
    SetCharLevel(4, 37);
    OpenMain();
    PointAtRow(3);
    Step(CampMenuStep, {kVkEnter});
    ASSERT_EQ(B().FlowStep, 44);
    Pointer(100, 300);
    Step(CampMenuStep, {kVkDown});
    Step(CampMenuStep, {campfix::kVkRight});
    ASSERT_EQ(B().ActingMember, 3);
    Step(CampMenuStep, {kVkEnter});
    EXPECT_EQ(B().FlowStep, 45);
    EXPECT_EQ(B().DrawMode, 7);
    EXPECT_EQ(WinGetSlot(3)->state, WIN_STATE_OPEN);
    for (int w : {1, 4, 5, 6}) EXPECT_TRUE(Closing(w)) << w;
    const AnimeInstance& caster = Inst(MenuMemberInstance(0));
    EXPECT_EQ(caster.msa, 18);  // slot 3's field sprite
    EXPECT_EQ(caster.seq, 1);
    EXPECT_EQ(caster.x, 220);
    EXPECT_EQ(caster.y, 160);
    EXPECT_EQ(caster.priority, 129);
    EXPECT_FALSE(Inst(MenuMemberInstance(3)).used);
    // Knocked out clears poison: only its mark, in its place j = 4.
    EXPECT_FALSE(Inst(MenuConditionInstance(0, 0)).used);
    EXPECT_EQ(Inst(MenuConditionInstance(0, 4)).x, 256 + 64);
    EXPECT_EQ(Inst(MenuConditionInstance(0, 4)).y, 152);
    EXPECT_EQ(Inst(MenuConditionInstance(0, 4)).seq, COND_KNOCKED_OUT);
    // Panel 0's picture now shows slot 3's member.
    MenuImage expected{};
    ASSERT_TRUE(MenuFrameImage(&expected, kCampMemberWindows[0], MenuBackground::Backdrop));
    LoadMenuMark();
    DrawMemberPanel(expected.pixels, 3);
    const MenuImage& panel = *MenuWindowImage(3);
    ASSERT_NE(panel.pixels, nullptr);
    EXPECT_EQ(std::memcmp(panel.pixels, expected.pixels, 216 * 112 * 2), 0);
    DrawMemberPanel(expected.pixels, 0);  // another level
    EXPECT_NE(std::memcmp(panel.pixels, expected.pixels, 216 * 112 * 2), 0);
    MenuImageFree(&expected);
}

TEST_F(CampMainTest, StatusAndElementChoicesCloseEveryPanel) {
    for (int row : {0, 5}) {
        SCOPED_TRACE(row);
        OpenMain();
        PointAtRow(row);
        Step(CampMenuStep, {kVkEnter});
        Pointer(100, 300);
        Step(CampMenuStep, {campfix::kVkRight});
        Step(CampMenuStep, {kVkEnter});
        EXPECT_EQ(B().ActingMember, 1);
        EXPECT_EQ(B().DrawMode, 4);
        for (int w : {1, 3, 4}) EXPECT_TRUE(Closing(w)) << w;
        EXPECT_FALSE(Inst(MenuMemberInstance(1)).used);
        Restart();
    }
}

TEST_F(CampMainTest, TheMemberChoiceComesBackWithItsPromptOnTheSameMember) {
    struct Case {
        int32_t slotCursor;
        int32_t (*ready)();
        int chars;
    };
    const Case cases[] = {{0, StatusMemberReadyStep, 13}, {2, MemberRechoiceReadyStep, 11},
                          {3, MemberRechoiceReadyStep, 11}, {5, MemberRechoiceReadyStep, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slotCursor);
        CampMenuClear();
        CampMenuMutable()->HitPage = kPage;
        CampMenuMutable()->SlotCursor = c.slotCursor;
        CampMenuMutable()->ActingMember = 1;
        MenuImageAlloc(&MenuImagesMutable()->HelpText, 592, 40);
        ReopenCampMainPanels();
        EXPECT_EQ(Step(c.ready), 0);
        Until(c.ready);
        EXPECT_EQ(B().ActingMember, 1);
        EXPECT_EQ(B().DrawMode, 3);
        EXPECT_EQ(HelpChars(), c.chars);
        EXPECT_EQ(GetPointerState().page, kPage + 1);
        EXPECT_EQ(Inst(MenuMemberInstance(1)).x, 444);
        Restart();
    }
}

// From the ring, 紮營 opens the main menu; every entry reaches its screen's
// steps and comes back to the main menu or to its member choice; closing
// the main menu shows the ring again.
TEST_F(CampMainTest, EveryEntryGoesThroughItsStepsAndComesBackToTheMenu) {
    OpenRingMenu(320, 240, 128, kPage, RING_MENU_FIELD, 4, 0, 636, 480);
    for (int i = 0; i < 3; ++i) RingMenuOpenStep();
    Pointer(320, 240);  // the camp icon in the middle of the ring
    Step(CampMenuStep);
    Step(CampMenuStep, {}, 1);
    ASSERT_EQ(B().FlowStep, 7);
    RunTo(CampMenuStep, 9);
    struct Case {
        int row;
        int32_t choice;     // the member choice's step, or 0
        int32_t backAt;     // where the flow comes back
        std::vector<int32_t> through;  // steps it passes
    };
    const Case cases[] = {
        {0, 12, 12, {13, 14, 15, 16, 17}},
        {1, 0, 9, {85, 86, 87, 88, 8}},
        {2, 24, 24, {25, 26, 27, 28, 29}},
        {3, 44, 44, {45, 46, 47, 48, 49}},
        {4, 0, 9, {105, 106, 107, 108, 8}},
        {5, 64, 64, {65, 66, 67, 68, 69}},
        {6, 0, 9, {185, 186, 188, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        PointAtRow(c.row);
        Step(CampMenuStep, {kVkEnter});
        if (c.choice) {
            ASSERT_EQ(B().FlowStep, c.choice);
            Step(CampMenuStep);
            Step(CampMenuStep, {kVkEnter});
        }
        std::vector<int32_t> seen;
        for (int frame = 0; frame < 80 && B().FlowStep != c.backAt; ++frame) {
            if (seen.empty() || seen.back() != B().FlowStep) seen.push_back(B().FlowStep);
            // The screens that wait for their input: leave them.
            const int32_t at = B().FlowStep;
            const bool input = at == 15 || at == 27 || at == 47 || at == 67 || at == 87 || at == 107 || at == 187;
            Step(CampMenuStep, input ? std::vector<int>{kVkEscape} : std::vector<int>{});
        }
        ASSERT_EQ(B().FlowStep, c.backAt);
        for (int32_t step : c.through)
            EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << "never passed " << step;
        if (c.choice) {
            Step(CampMenuStep, {kVkEscape});
            ASSERT_EQ(B().FlowStep, 9);
        }
        // The money window and the panels are back.
        for (int w : {1, 3, 4}) EXPECT_TRUE(Active(w)) << w;
        for (int w = 8; w < 14; ++w) EXPECT_FALSE(Active(w)) << w;
    }
    Step(CampMenuStep, {kVkEscape});
    EXPECT_EQ(RunTo(CampMenuStep, 0), 0);
    EXPECT_FALSE(AnyWindowActive());
    for (int w = 0; w < 16; ++w) EXPECT_EQ(MenuWindowImage(w)->pixels, nullptr) << w;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Inst(MENU_INST_RING_ICON + i).used) << i;
    EXPECT_EQ(Step(CampMenuStep, {kVkEscape}), CAMP_MENU_CLOSED);
}

}  // namespace
