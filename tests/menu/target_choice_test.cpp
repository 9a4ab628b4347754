// The camp menu's target choice: the ready steps (sprites dimmed where not
// eligible, condition marks, prompt, panel hot spots), the member cursor on
// a party of three, ineligible members, a choice of all members with one
// highlight per slot, the weapon-and-armour cells of items 37-39 with their
// level bands, cursor and warps, target kinds of no class, the effect
// computations through the use rules, and the wait after an item ran out.
#include <gtest/gtest.h>

#include "camp_fixture.h"
#include "game/magic.h"
#include "menu/target_choice.h"

namespace {

using campfix::CampTest;
using campfix::kVkLeft;
using campfix::kVkRight;
using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkUp;

// The target choice runs on this hit page. The ready steps move the pointer state to the next
// page, kPage + 1, where the panels' hot spots are.
constexpr int kPage = 1;
// These are spell ids used as ChosenId. GetSpellTargetKind(0, kHealAll) is expected to return 3.
constexpr int kHealAll = 19, kHealOne = 18;  // 治癒術 (kind 3), 療傷術 (kind 1)

// Prepare stands in for a list's decide by writing the camp menu block directly. OpenPanels builds
// and opens the target windows until all are open, for the tests that check their closing.
class TargetChoiceTest : public CampTest {
protected:
    // The record as a list's decide leaves it: the kind and flags of the
    // entry, the caster in slot 0, the help text.
    void Prepare(int32_t kind, std::initializer_list<int32_t> flags, int32_t chosen = 0) {
        CampMenuBlock& b = *CampMenuMutable();
        b.HitPage = kPage;
        b.MenuPriority = 128;
        b.MenuTargetKind = kind;
        b.ChosenId = chosen;
        b.ActingMember = 0;
        int i = 0;
        // All flags are cleared before the given ones are copied into the first entries. So every
        // flag that is not listed counts as 0.
        for (int32_t& f : b.TargetFlags) f = 0;
        for (int32_t f : flags) b.TargetFlags[i++] = f;
        // PanelIds mirrors the roster slot by slot, so an empty slot keeps whatever GetPartyMember
        // returns for it.
        for (int s = 0; s < kPartySlots; ++s) b.PanelIds[s] = GetPartyMember(s);
        MenuImageAlloc(&MenuImagesMutable()->HelpText, 592, 40);
    }
    // The target windows, open.
    void OpenPanels() {
        for (int w : {3, 4, 5, 6, 8}) {
            // Windows 3-6 take kCampTargetWindows[w - 3], and window 8 takes a fixed 440x96 box at
            // (184, 64). Each is built before it is opened.
            const MenuBox box = w == 8 ? MenuBox{184, 64, 440, 96} : kCampTargetWindows[w - 3];
            MenuWindowBuild(w, box);
            MenuWindowOpen(w, box);
        }
        while (!WinAllOpen()) WinDraw(frame_.data(), 640, 480);
    }
    static void Party(int32_t a, int32_t b, int32_t c, int32_t d) { SetPartyRoster(a, b, c, d); }
};

TEST_F(TargetChoiceTest, TheReadyStepDimsWhoCannotBeChosenAndSetsThePanels) {
    Party(0, 2, 3, 4);
    SetCharStatus(3, COND_BURN);
    // Slot 1, character 2, is the only one flagged ineligible, so only its sprite gets r 64. Every
    // eligible slot gets 128.
    Prepare(1, {1, 0, 1, 1});
    WinOpen(8, nullptr, 184, 64, 440, 96);
    // The ready step returns 0 while window 8 is still opening. Until repeats it until it returns
    // 1.
    EXPECT_EQ(SkillTargetReadyStep(), 0);  // window 8 is still opening
    EXPECT_EQ(Until(SkillTargetReadyStep), 1);
    const MenuPoint at[4] = {{220, 264}, {444, 264}, {220, 384}, {444, 384}};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const AnimeInstance& a = Inst(MenuMemberInstance(s));
        EXPECT_EQ(a.x, at[s].x);
        EXPECT_EQ(a.y, at[s].y);
        EXPECT_EQ(a.msa, 6 * s);
        EXPECT_EQ(a.seq, 1);
        EXPECT_EQ(a.r, s == 1 ? 64 : 128);
        const HitRegion* r = Spot(kPage + 1, s + 1);
        EXPECT_TRUE(r->inUse);
        EXPECT_EQ(r->x, kCampTargetWindows[s].x);
        EXPECT_EQ(r->y, kCampTargetWindows[s].y);
    }
    // Character 3, in slot 2, burns. Its mark with index 3 sits at the panel's (184, 288) corner
    // plus 72 + 48 across and 88 down.
    EXPECT_EQ(Inst(MenuConditionInstance(2, 3)).x, 184 + 72 + 48);
    EXPECT_EQ(Inst(MenuConditionInstance(2, 3)).y, 288 + 88);
    EXPECT_EQ(HelpChars(), 6);  // 要對誰使用？
    EXPECT_EQ(HelpColour(), MenuColour(kHelpPromptStyle.colour));
    EXPECT_EQ(B().DrawMode, 9);
    EXPECT_EQ(B().MenuTarget, 0);
    EXPECT_EQ(GetPointerState().page, kPage + 1);
    // The stat items: no condition marks, their own draw mode.
    AnimeStop(MenuConditionInstance(2, 3));
    // With kind 21 and entry 33, the stopped mark stays unused and the draw mode becomes 24. Kind
    // 1 with entry 2 draws the mark again and returns to mode 9, so ItemTargetReadyStep chooses
    // both on every call.
    Prepare(21, {1, 1, 1, 1}, 33);
    EXPECT_EQ(ItemTargetReadyStep(), 1);
    EXPECT_FALSE(Inst(MenuConditionInstance(2, 3)).used);
    EXPECT_EQ(B().DrawMode, 24);
    Prepare(1, {1, 1, 1, 1}, 2);
    EXPECT_EQ(ItemTargetReadyStep(), 1);
    EXPECT_TRUE(Inst(MenuConditionInstance(2, 3)).used);
    EXPECT_EQ(B().DrawMode, 9);
}

// The panels lie in a 2x2 grid: slot 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right.
// From slot 1, Down would reach the empty slot 3, and Right and Up leave the grid. All three keep
// the cursor, and the pointer stays at x 10.
TEST_F(TargetChoiceTest, OnAPartyOfThreeTheCursorKeysOnlyReachOccupiedSlots) {
    Party(0, 2, 3, kEmptyPartySlot);
    Prepare(1, {1, 1, 1, 0});
    SkillTargetReadyStep();
    CampMenuMutable()->MenuTarget = 1;
    Pointer(10, 10);
    for (int vk : {kVkDown, kVkRight, kVkUp}) {
        Press(TargetChoiceInput, vk);
        EXPECT_EQ(B().MenuTarget, 1) << vk;
    }
    EXPECT_EQ(SystemPointer().x, 10);
    Step(TargetChoiceInput, {kVkLeft});
    EXPECT_EQ(B().MenuTarget, 0);
    EXPECT_EQ(SystemPointer().x, 184);  // the bottom-left corner of panel 0
    EXPECT_EQ(SystemPointer().y, 168 + 111);
    // A frame with no keys comes between presses so the next key counts as a new press.
    Step(TargetChoiceInput);
    Step(TargetChoiceInput, {kVkDown});
    EXPECT_EQ(B().MenuTarget, 2);
    // The cursor's member shows seq 9, and the others go back to 1.
    EXPECT_EQ(Inst(MenuMemberInstance(2)).seq, 9);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).seq, 1);
}

// In TargetChoiceInput's results, 0 keeps the choice, 1 is a cancel and 2 is a decide.
TEST_F(TargetChoiceTest, AnIneligibleMemberUnderTheCursorCannotBeDecidedNorIsOutlined) {
    OpenPanels();
    Prepare(1, {1, 0});
    SkillTargetReadyStep();
    CampMenuMutable()->MenuTarget = 1;
    Pointer(10, 10);
    Hush();
    EXPECT_EQ(Step(TargetChoiceInput, {kVkEnter}), 0);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(Inst(MenuMemberInstance(1)).seq, 1);
    // HighlightOnTop stays 1 while the choice runs and drops to 0 on a decide.
    EXPECT_EQ(B().HighlightOnTop, 1);
    EXPECT_EQ(Sound(), -1);  // a refused decide is silent
    Step(TargetChoiceInput, {kVkLeft});
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(HighlightInstance(0), MenuMemberInstance(0));
    EXPECT_EQ(Inst(MenuMemberInstance(0)).seq, 9);
    Hush();
    // Decide plays sound 1 and clears the help text, but leaves the panels open.
    EXPECT_EQ(Step(TargetChoiceInput, {kVkEnter}), 2);
    EXPECT_EQ(Sound(), 1);
    EXPECT_EQ(HelpChars(), 0);
    EXPECT_EQ(B().HighlightOnTop, 0);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(WinIsOpen(3));  // the panels stay for the effect
    // Back: the panels and the chosen entry's line close.
    EXPECT_EQ(Step(TargetChoiceInput, {kVkEscape}), 1);
    EXPECT_EQ(B().DrawMode, 4);
    for (int w : {3, 4, 8}) EXPECT_TRUE(Closing(w)) << w;
    // Cancel with Escape sets draw mode 4, starts closing windows 3, 4 and 8, and releases the
    // member sprites.
    EXPECT_FALSE(Inst(MenuMemberInstance(0)).used);
}

TEST_F(TargetChoiceTest, AnAllMembersSpellOutlinesEachEligibleMemberAndOneDecideHealsThemAll) {
    Party(0, 2, 3, 4);
    for (int c : {0, 2, 3, 4}) {
        SetCharRecordValue(c, 3, 500);  // max HP
        SetCharRecordValue(c, 1, 100);  // HP
    }
    SetSpellKnown(0, kHealAll, 1);
    SetCharRecordValue(0, 6, 200);  // max MP
    SetCharRecordValue(0, 4, 100);  // MP
    // Flags {1, 0, 1, 0} make slots 0 and 2, characters 0 and 3, the eligible ones. Both are
    // outlined at once, and one decide covers both.
    Prepare(GetSpellTargetKind(0, kHealAll), {1, 0, 1, 0}, kHealAll);
    ASSERT_EQ(B().MenuTargetKind, 3);
    SkillTargetReadyStep();
    Pointer(10, 10);
    EXPECT_EQ(Step(TargetChoiceInput), 0);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const bool eligible = s == 0 || s == 2;
        EXPECT_EQ(Inst(MenuMemberInstance(s)).seq, eligible ? 9 : 1);
        EXPECT_EQ(Highlighted(s), eligible);
        if (eligible) {
            EXPECT_EQ(HighlightInstance(s), MenuMemberInstance(s));
        }
    }
    EXPECT_EQ(Step(TargetChoiceInput, {kVkEnter}), 2);
    // EffectStep is set to 5 here and must read 0 after the computation.
    CampMenuMutable()->EffectStep = 5;
    EXPECT_EQ(ComputeSpellEffect(), 1);
    // The list holds the eligible slots in order and ends with -1. Only characters 0 and 3 gain
    // HP, while the caster pays the MP cost once. EffectAmounts keeps each gain in list order.
    EXPECT_EQ(B().TargetList[0], 0);
    EXPECT_EQ(B().TargetList[1], 2);
    EXPECT_EQ(B().TargetList[2], -1);
    EXPECT_GT(GetCharHp(0), 100);
    EXPECT_GT(GetCharHp(3), 100);
    EXPECT_EQ(GetCharHp(2), 100);
    EXPECT_EQ(GetCharHp(4), 100);
    EXPECT_EQ(GetCharMp(0), 100 - GetSpellMpCost(kHealAll));
    EXPECT_EQ(B().EffectAmounts[0], GetCharHp(0) - 100);
    EXPECT_EQ(B().EffectAmounts[1], GetCharHp(3) - 100);
    EXPECT_EQ(B().EffectStep, 0);
}

TEST_F(TargetChoiceTest, TheComputationsBuildTheListByTheKindsClass) {
    Party(0, 2, 3, 4);
    struct Case {
        int32_t kind;
        bool item;
        std::vector<int32_t> list;  // the first entries afterwards; 9 stands for "left as it was"
    };
    // The flags {0, 1, 0, 1} below mark slots 1 and 3. Single-target classes write MenuTarget 2
    // into the first entry, even though slot 2's flag is 0. All-member classes write 1, 3, -1.
    // Kinds 15 and 16 for spells, and 50, 0 and 99, leave the list untouched.
    const Case cases[] = {
        {1, false, {2, 9, 9}},     {14, false, {2, 9, 9}},  {15, false, {9, 9, 9}}, {15, true, {2, 9, 9}},
        {29, true, {2, 9, 9}},     {3, false, {1, 3, -1}},  {16, false, {9, 9, 9}}, {16, true, {1, 3, -1}},
        {45, true, {1, 3, -1}},    {50, true, {9, 9, 9}},   {0, true, {9, 9, 9}},   {99, false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.item ? " item" : " spell"));
        Prepare(c.kind, {0, 1, 0, 1}, c.item ? 0 : kHealOne);
        CampMenuBlock& b = *CampMenuMutable();
        b.MenuTarget = 2;
        for (int32_t& t : b.TargetList) t = 9;
        // Both counters start at 7 so every case can show the computation zeroing them, list or no
        // list.
        b.EffectCount = b.EffectWait = 7;
        if (c.item) {
            ComputeItemEffect();
        } else {
            ComputeSpellEffect();
        }
        for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(B().TargetList[i], c.list[i]) << i;
        // Entry 6 keeps its 9 in every case, so no class writes that far.
        EXPECT_EQ(B().TargetList[6], 9);
        EXPECT_EQ(B().EffectCount, 0);
        EXPECT_EQ(B().EffectWait, 0);
    }
    // The item is used: one taken from the stock, with the target read.
    const int32_t herbs = GetItemCount(0);
    // Entry 0 is used on slot 1. Its count, read before, must drop by exactly one.
    Prepare(1, {1, 1, 1, 1}, 0);
    CampMenuMutable()->MenuTarget = 1;
    ComputeItemEffect();
    EXPECT_EQ(GetItemCount(0), herbs - 1);
}

TEST_F(TargetChoiceTest, ATargetKindOfNoClassOffersOnlyCancel) {
    // Each kind here gets every flag set and the pointer over panel 0. Decide still returns 0 with
    // no outline, and Escape still returns 1.
    for (int32_t kind : {0, 2, 9, 10, 32, 44, 46, 49, 51, -1, 100000}) {
        SCOPED_TRACE(kind);
        Prepare(kind, {1, 1, 1, 1, 1, 1, 1, 1});
        Pointer(250, 200);  // over panel 0
        EXPECT_EQ(Step(TargetChoiceInput, {kVkEnter}), 0);
        EXPECT_FALSE(Highlighted(0));
        EXPECT_EQ(Step(TargetChoiceInput, {kVkEscape}), 1);
    }
}

TEST_F(TargetChoiceTest, GradeItemsFlagTheWeaponsAndArmoursOfTheirLevelBand) {
    // Characters 6 and 7, in slots 1 and 3, have no weapon cell. TargetFlags[2s] is slot s's
    // weapon and TargetFlags[2s + 1] its armour.
    Party(0, 6, 2, 7);
    struct Case {
        int32_t item, level;
        bool flagged;
    };
    // Item 37 flags levels 0-2, item 38 levels 3-4, and item 39 level 5 only.
    const Case cases[] = {{37, 0, true},  {37, 2, true},  {37, 3, false}, {38, 2, false}, {38, 3, true},
                          {38, 4, true},  {38, 5, false}, {39, 4, false}, {39, 5, true},  {39, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " level " << c.level);
        for (int ch : {0, 6, 2, 7}) {
            SetWeaponLevel(ch, c.level);
            SetArmourLevel(ch, c.level);
        }
        Prepare(29, {1, 1, 1, 1, 1, 1, 1, 1}, c.item);
        // For grade items, the ready step returns 2 rather than 1. It sets each flag by level
        // band, draws flagged cells at r 128 and others at 64, and marks hit spot 2s + 1 in use
        // only where there is a weapon.
        EXPECT_EQ(ItemTargetReadyStep(), 2);
        for (int s = 0; s < 4; ++s) {
            const bool noWeapon = s == 1 || s == 3;  // characters 6 and 7
            EXPECT_EQ(B().TargetFlags[2 * s] != 0, c.flagged && !noWeapon) << s;
            EXPECT_EQ(B().TargetFlags[2 * s + 1] != 0, c.flagged) << s;
            EXPECT_EQ(Inst(MenuMemberInstance(s)).r, B().TargetFlags[2 * s] ? 128 : 64) << s;
            EXPECT_EQ(Inst(MenuMemberInstance(s) + 1).r, B().TargetFlags[2 * s + 1] ? 128 : 64) << s;
            EXPECT_EQ(Spot(kPage + 1, 2 * s + 1)->inUse != 0, !noWeapon) << s;
            EXPECT_TRUE(Spot(kPage + 1, 2 * s + 2)->inUse) << s;
        }
        EXPECT_EQ(B().DrawMode, 24);
        EXPECT_EQ(HelpChars(), 8);  // 要對哪一個使用？
    }
    // The pictures: weapon 2c and armour 2c + 1 of set 86 on the panel.
    EXPECT_EQ(Inst(MenuMemberInstance(2)).msa, MENU_SET_WEAPONS);
    EXPECT_EQ(Inst(MenuMemberInstance(2)).seq, 4);
    EXPECT_EQ(Inst(MenuMemberInstance(2) + 1).seq, 5);
    // The panel of slot 2 has its corner at (184, 288). The weapon cell is 12 right and 14 down
    // from it, and the armour cell is 48 lower, at 62.
    EXPECT_EQ(Inst(MenuMemberInstance(2)).x, 184 + 12);
    EXPECT_EQ(Inst(MenuMemberInstance(2)).y, 288 + 14);
    EXPECT_EQ(Inst(MenuMemberInstance(2) + 1).y, 288 + 62);
}

TEST_F(TargetChoiceTest, WithEveryCellOutOfItsBandOnlyCancelWorks) {
    Party(0, 2, 3, 4);
    for (int ch : {0, 2, 3, 4}) {
        // Level 3 is above item 37's band of 0-2, and level 6 is outside it too, so no cell is
        // flagged.
        SetWeaponLevel(ch, 3);
        SetArmourLevel(ch, 6);
    }
    OpenPanels();
    Prepare(29, {1, 1, 1, 1, 1, 1, 1, 1}, 37);
    ASSERT_EQ(ItemTargetReadyStep(), 2);
    for (int32_t f : B().TargetFlags) EXPECT_EQ(f, 0);
    Pointer(10, 10);
    // Decide returns 0 on each cell reached this way. A frame without keys follows each press so
    // the next key counts.
    for (int vk : {kVkEnter, kVkDown, kVkEnter, kVkRight, kVkEnter}) {
        EXPECT_EQ(Step(EquipTargetInput, {vk}), 0) << vk;
        EXPECT_FALSE(Highlighted(0));
        Step(EquipTargetInput);
    }
    // Only Escape gives a result, 1, and all five target windows start closing.
    EXPECT_EQ(Step(EquipTargetInput, {kVkEscape}), 1);
    for (int w : {3, 4, 5, 6, 8}) EXPECT_TRUE(Closing(w)) << w;
}

TEST_F(TargetChoiceTest, TheWeaponAndArmourCursorMovesOverTwoColumnsAndFourRows) {
    Party(0, 6, 2, kEmptyPartySlot);  // character 6 has no weapon cell; slot 3 is empty
    Prepare(29, {}, 37);
    ASSERT_EQ(ItemTargetReadyStep(), 2);
    struct Case {
        int32_t from;
        int vk;
        int32_t to;
        int x, y;  // where the pointer goes; -1: it stays
    };
    // Cell 2s is slot s's weapon and cell 2s + 1 its armour. A move off the grid or onto empty
    // slot 3 keeps cursor and pointer. Other moves warp the pointer 48 right of the panel and into
    // the cell: cell 0 goes to (232, 216) and cell 1 to 40 lower. Reaching cell 2, character 6's
    // weapon, sets the cursor but leaves the pointer.
    const Case cases[] = {
        {0, kVkDown, 1, 184 + 48, 168 + 56 + 40},   {1, kVkDown, 4, 184 + 48, 288 + 48},
        {1, kVkRight, 3, 408 + 48, 168 + 56 + 40},  {0, kVkRight, 2, -1, -1},
        {4, kVkUp, 1, 184 + 48, 168 + 56 + 40},     {2, kVkLeft, 0, 184 + 48, 168 + 48},
        {3, kVkDown, 3, -1, -1},                    {4, kVkRight, 4, -1, -1},
        {5, kVkDown, 5, -1, -1},                    {0, kVkUp, 0, -1, -1},
        {2, kVkUp, 2, -1, -1},                      {5, kVkUp, 4, 184 + 48, 288 + 48},
        {1, kVkLeft, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.vk);
        CampMenuMutable()->MenuTarget = c.from;
        Pointer(10, 10);
        Step(EquipTargetInput, {c.vk});
        EXPECT_EQ(B().MenuTarget, c.to);
        EXPECT_EQ(SystemPointer().x, c.x < 0 ? 10 : c.x);
        EXPECT_EQ(SystemPointer().y, c.y < 0 ? 10 : c.y);
        Step(EquipTargetInput);
    }
    // A flagged cell is outlined and decided; character 6's weapon never is.
    CampMenuMutable()->MenuTarget = 4;
    // Cell 4, character 2's weapon at level 0, is in item 37's band, so decide returns 2.
    Pointer(10, 10);
    EXPECT_EQ(Step(EquipTargetInput, {kVkEnter}), 2);
    CampMenuMutable()->MenuTarget = 3;
    // On cell 3, the outline goes to the armour sprite, which is the slot's member instance plus
    // one.
    Step(EquipTargetInput);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(HighlightInstance(0), MenuMemberInstance(1) + 1);
    CampMenuMutable()->MenuTarget = 2;
    // Cell 2, character 6's weapon, refuses the decide and is not outlined.
    EXPECT_EQ(Step(EquipTargetInput, {kVkEnter}), 0);
    EXPECT_FALSE(Highlighted(0));
    // The pointer over a cell makes it the cursor.
    Pointer(200, 350);
    // The point (200, 350) falls in slot 2's armour cell, from a panel at y 288 with the cell at
    // +62, so the cursor becomes 5.
    Step(EquipTargetInput);
    EXPECT_EQ(B().MenuTarget, 5);
}

TEST_F(TargetChoiceTest, AfterAnItemRanOutThePanelsStayTheirFramesThenClose) {
    OpenPanels();
    // With a wait of 3, the first three calls return 0 with the panels still open. The fourth call
    // returns 1, starts closing windows 3-6 and 8, and sets draw mode 4.
    CampMenuMutable()->ItemCloseWait = 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CampAfterItemUseStep(), 0) << i;
        EXPECT_TRUE(WinIsOpen(3));
    }
    EXPECT_EQ(CampAfterItemUseStep(), 1);
    for (int w : {3, 4, 5, 6, 8}) EXPECT_TRUE(Closing(w)) << w;
    EXPECT_EQ(B().DrawMode, 4);
}

}  // namespace
