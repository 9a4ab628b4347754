// Uses from the camp menu through its state machine: the heal spell on the
// chosen member and back to the target choice, a potion used up and back to
// the item list after its wait; and the target panels under the chosen
// spell's line, the empty slot's panel closed and the others in place.
#include <gtest/gtest.h>

#include <vector>

#include "data/item_table.h"
#include "game/magic.h"
#include "game/party.h"
#include "menu/camp_main.h"
#include "menu/menu.h"
#include "menu/menu_mark.h"
#include "menu/target_panels.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using flowfix::kVkEnter;
using campfix::kVkRight;

constexpr int kHealSpell = 18, kPotion = 0;

class CampUsesTest : public skillfix::SkillTest {
protected:
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        CampMenuMutable()->MenuPriority = 128;
        CampMenuMutable()->HitPage = 4;
    }
    // HP of character c lowered to `hp`.
    static void Hurt(int c, int hp) { AddCharHp(c, hp - GetCharHp(c)); }
    // Frames of the camp menu until FlowStep is `step`; the steps passed.
    std::vector<int32_t> Through(int32_t step, int limit = 120) {
        std::vector<int32_t> seen;
        for (int i = 0; i < limit && B().FlowStep != step; ++i) {
            Step(CampMenuStep);
            if (seen.empty() || seen.back() != B().FlowStep) seen.push_back(B().FlowStep);
        }
        EXPECT_EQ(B().FlowStep, step);
        return seen;
    }
};

TEST_F(CampUsesTest, TheHealSpellHealsTheChosenMemberAndReturnsToTheTargetChoice) {
    Party(0, 1, 28, 28);
    KnowsSpells(0, {kHealSpell});
    SetGauges(0, 500, 0);
    Hurt(1, 1);
    CampMenuBlock& b = *CampMenuMutable();
    b.ActingMember = 0;
    b.ChosenId = kHealSpell;
    b.MenuTargetKind = CanCastOn(0, kHealSpell, b.TargetFlags);  // as the list decides
    b.FlowStep = 30;
    Through(32);
    EXPECT_TRUE(WinGetSlot(3)->active);
    EXPECT_TRUE(WinGetSlot(4)->active);
    EXPECT_FALSE(WinGetSlot(5)->active);
    EXPECT_TRUE(WinGetSlot(8)->active);
    // Member 1 chosen by the keys and decided.
    Pointer(10, 10);
    Step(CampMenuStep, {kVkRight});
    ASSERT_EQ(b.MenuTarget, 1);
    const int32_t hp = GetCharHp(1), mp = GetCharMp(0);
    Step(CampMenuStep, {kVkEnter});
    EXPECT_EQ(b.FlowStep, 35);
    Through(32);
    EXPECT_GT(GetCharHp(1), hp);
    EXPECT_EQ(GetCharMp(0), mp - GetSpellMpCost(kHealSpell));
    EXPECT_TRUE(WinGetSlot(8)->active) << "the target screen stays";
}

TEST_F(CampUsesTest, AnItemUsedUpReturnsToTheItemListAfterItsWait) {
    Party(0, 1, 28, 28);
    for (int i = 0; i < kItemCount; ++i) SetItemCount(i, 0);
    SetItemCount(kPotion, 1);
    Hurt(0, 1);
    CampMenuBlock& b = *CampMenuMutable();
    b.ActingMember = 0;
    b.ChosenId = kPotion;
    b.MenuTargetKind = CanUseItemOn(kPotion, b.TargetFlags);  // as the list decides
    b.FlowStep = 90;
    Through(92);
    Pointer(10, 10);
    Step(CampMenuStep);
    ASSERT_EQ(b.MenuTarget, 0);
    Step(CampMenuStep, {kVkEnter});
    Through(100);
    EXPECT_EQ(GetItemCount(kPotion), 0);
    EXPECT_GT(GetCharHp(0), 1);
    EXPECT_EQ(b.ItemCloseWait, 10);
    int frames = 0;
    while (b.FlowStep == 100 && frames < 60) {
        Step(CampMenuStep);
        ++frames;
    }
    EXPECT_GE(frames, 10);
    Through(87);
    EXPECT_EQ(MenuImagesGet()->MenuItemList.count, 0);
}

// The spell's line with its three captions over the panels of the occupied
// slots, each in its fixed place.
TEST_F(CampUsesTest, TheSpellTargetPanelsOpenOnlyForOccupiedSlots) {
    Party(0, 28, 28, 1);
    KnowsSpells(0, {kHealSpell});
    CampMenuMutable()->ChosenId = kHealSpell;
    OpenSpellTargetPanels(0);
    const bool open[4] = {true, false, false, true};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(WinGetSlot(3 + s)->active != 0, open[s]) << s;
    EXPECT_EQ(WinGetSlot(6)->x, 408);
    EXPECT_EQ(WinGetSlot(6)->y, 288);
    EXPECT_EQ(WinGetSlot(8)->width, 440);
    EXPECT_EQ(WinGetSlot(8)->height, 96);
    ImageRecord marks{};
    PacLoadBmp("grpdata.pac", "menumark.bmp", &marks);
    ASSERT_NE(marks.colours, nullptr);
    const MenuImage& line = *MenuWindowImage(8);
    // Captions: menumark.bmp row 32 cells at x 0, 192, 144 (spells) and 48,
    // 192, 96 (techniques), placed at (32, 18), (128, 18), (368, 18).
    auto caption = [&](int sx, int dx) {
        return line.pixels[19 * line.width + dx + 2] == marks.colours[64 + 32 + sx / 16];
    };
    EXPECT_TRUE(caption(0, 32));
    EXPECT_TRUE(caption(192, 128));
    EXPECT_TRUE(caption(144, 368));
    LoadMenuMark();
    DrawChosenTechniqueLine(0);
    FreeMenuMark();
    EXPECT_TRUE(caption(48, 32));
    EXPECT_TRUE(caption(96, 368));
    FreeImage(&marks);
    // The pictures are loaded only while drawing.
    EXPECT_EQ(ElementPartsPicture()->pixels, nullptr);
}

}  // namespace
