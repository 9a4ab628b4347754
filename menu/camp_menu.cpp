/*
 * Runs the camp menu one frame at a time from a table of numbered steps held in the block's
 * FlowStep. A FlowDone row moves on to its one next step, and a FlowPick row goes to the target
 * picked by its function's result: 1 to the first target listed, 2 to the second, and so on. Step
 * 0, or any step the table does not list, falls through to the ring menu's input, so rows that
 * lead to 0 hand control back to the ring. A cancelled member choice (steps 12, 24, 44 and 64)
 * goes to 9, the main menu's input, skipping its ready step. Leaving items, formation or maps goes
 * to 8 instead.
 */
#include "menu/camp_menu.h"

#include "menu/camp_main.h"
#include "menu/camp_screens.h"
#include "menu/camp_skills.h"
#include "menu/element_input.h"
#include "menu/field_effects.h"
#include "menu/formation_screen.h"
#include "menu/list_input.h"
#include "menu/list_ready.h"
#include "menu/menu.h"
#include "menu/popups.h"
#include "menu/settings_screen.h"
#include "menu/slot_list.h"
#include "menu/status_steps.h"
#include "menu/target_choice.h"

namespace {

// Gives the save slot list's opening the shape of a step function. It returns 1 at once, so row
// 206 moves straight on to the list's ready step.
int32_t OpenSlotListOverBackdrop() {
    OpenSaveSlotList(0);
    return 1;
}

// Step groups: 1-6 quit pop-up; 7-11 camp main menu; 12-23 status screen;
// 24-36 spells; 44-56 techniques; 64-69 elements; 85-100 items; 105-109
// formation; 150, 151 leaving by escape; 160-164 white map; 185-193 maps;
// 200-213 save and load; 300-304 settings.
constexpr FlowRow kCampMenuRows[] = {
    FlowDone(1, RingMenuHideStep, 2),
    FlowDone(2, QuitPopupReadyStep, 3),
    FlowPick(3, QuitPopupInput, 4, 6),  // 1 continue, 2 quit
    FlowDone(4, ClosePopup, 5, ReopenRingMenu),
    FlowDone(5, RingMenuShowStep, 0),
    FlowDone(6, ClosePopup, CAMP_MENU_QUIT),
    FlowDone(7, RingMenuHideStep, 8),
    FlowDone(8, CampMenuReadyStep, 9),
    // 1 close, 2 status, 3 items, 4 spells, 5 techniques, 6 formation, 7 elements, 8 maps
    FlowPick(9, CampMenuInput, 10, 12, 85, 24, 44, 105, 64, 185),
    FlowDone(10, CloseCampMenu, 11, ReopenRingMenu),
    FlowDone(11, RingMenuShowStep, 0),
    FlowPick(12, ChooseStatusMember, 9, 13),
    FlowDone(13, CampOpenStatusStep, 14),
    FlowDone(14, StatusScreenReadyStep, 15),
    FlowPick(15, StatusScreenInput, 16, 18, 20, 22),
    FlowDone(16, CampBackFromStatusStep, 17),
    FlowDone(17, StatusMemberReadyStep, 12),
    FlowDone(18, CampOpenStatusViewStep, 19),
    FlowDone(19, StatusViewReadyStep, 15),
    FlowDone(20, CampOpenSpellViewStep, 21),
    FlowDone(21, SpellViewReadyStep, 15),
    FlowDone(22, CampOpenTechniqueViewStep, 23),
    FlowDone(23, TechniqueViewReadyStep, 15),
    FlowPick(24, ChooseCasterMember, 9, 25),
    FlowDone(25, CampOpenSpellsStep, 26),
    FlowDone(26, SkillListReadyStep, 27),
    FlowPick(27, CampSkillListInput, 28, 30, 150),
    FlowDone(28, CampBackFromSkillListStep, 29),
    FlowDone(29, MemberRechoiceReadyStep, 24),
    FlowDone(30, CampOpenSpellTargetStep, 31),
    FlowDone(31, SkillTargetReadyStep, 32),
    FlowPick(32, TargetChoiceInput, 33, 35),
    FlowDone(33, CampBackToSpellListStep, 34),
    FlowDone(34, SkillListReshowStep, 27),
    FlowAlways(35, ComputeSpellEffect, 36),
    FlowPick(36, PlaySpellEffect, 32, 33),  // 1 can be cast again, 2 the cost no longer covered
    FlowPick(44, ChooseCasterMember, 9, 45),
    FlowDone(45, CampOpenTechniquesStep, 46),
    FlowDone(46, SkillListReadyStep, 47),
    FlowPick(47, CampSkillListInput, 48, 50),
    FlowDone(48, CampBackFromSkillListStep, 49),
    FlowDone(49, MemberRechoiceReadyStep, 44),
    FlowDone(50, CampOpenTechniqueTargetStep, 51),
    FlowDone(51, SkillTargetReadyStep, 52),
    FlowPick(52, TargetChoiceInput, 53, 55),
    FlowDone(53, CampBackToTechniqueListStep, 54),
    FlowDone(54, SkillListReshowStep, 47),
    FlowAlways(55, ComputeTechniqueEffect, 56),
    FlowDone(56, PlayTechniqueEffect, 53),
    FlowPick(64, ChooseElementMember, 9, 65),
    FlowDone(65, CampOpenElementStep, 66),
    FlowDone(66, ElementScreenReadyStep, 67),
    FlowPick(67, ElementAssignInput, 68),
    FlowDone(68, CampBackFromElementStep, 69),
    FlowDone(69, MemberRechoiceReadyStep, 64),
    FlowDone(85, CampOpenItemsStep, 86),
    FlowDone(86, ItemListReadyStep, 87),
    // 1 back, 2 item chosen, 3 escape item used, 4 white map chosen
    FlowPick(87, CampItemListInput, 88, 90, 151, 160),
    FlowDone(88, CampBackFromItemsStep, 8),
    FlowDone(90, CampOpenItemTargetStep, 91),
    FlowPick(91, ItemTargetReadyStep, 92, 97),  // 1 member target, 2 weapon or armour target
    FlowPick(92, TargetChoiceInput, 85, 95),
    FlowAlways(95, ComputeItemEffect, 96),
    FlowPick(96, PlayItemEffect, 92, 100),  // 1 item left, 2 used up
    FlowPick(97, EquipTargetInput, 85, 98),
    FlowAlways(98, ComputeItemEffect, 99),
    FlowPick(99, PlayItemEffect, 97, 100),
    FlowDone(100, CampAfterItemUseStep, 85),
    FlowDone(105, CampOpenFormationStep, 106),
    FlowDone(106, FormationReadyStep, 107),
    FlowPick(107, CampFormationPickStep, 108, 109),
    FlowDone(108, CloseFormationStep, 8),
    FlowDone(109, CampFormationPlaceStep, 107),
    FlowDone(150, CampCloseForEscapeSpell, CAMP_MENU_ESCAPE),
    FlowDone(151, CampCloseForEscapeItem, CAMP_MENU_ESCAPE),
    FlowDone(160, CampOpenWhiteMapStep, 161),
    FlowDone(161, WhiteMapPopupReadyStep, 162),
    FlowPick(162, WhiteMapPopupInput, 163, 164),  // 1 no, 2 yes
    FlowDone(163, CloseWhiteMapPopup, 86),
    FlowDone(164, UseWhiteMap, 86),
    FlowDone(185, CampOpenMapsStep, 186),
    FlowDone(186, MapListReadyStep, 187),
    FlowPick(187, CampMapListInput, 188, 190),
    FlowDone(188, CampBackFromMapsStep, 8),
    FlowDone(190, CampOpenMapViewStep, 191),
    FlowDone(191, MapViewReadyStep, 192),
    FlowDone(192, CampMapViewInput, 193),
    FlowDone(193, CampBackFromMapViewStep, 186),
    FlowDone(200, RingMenuHideStep, 201),
    FlowDone(201, SaveLoadPopupReadyStep, 202),
    FlowPick(202, SaveLoadPopupInput, 203, 205),  // 1 cancel, 2 save or load chosen
    FlowDone(203, ClosePopup, 204, ReopenRingMenu),
    FlowDone(204, RingMenuShowStep, 0),
    FlowDone(205, ClosePopup, 206),
    FlowAlways(206, OpenSlotListOverBackdrop, 207),
    FlowDone(207, SaveSlotListReadyStep, 208),
    FlowPick(208, SaveSlotInput, 209, 210, 211, 209),  // 1 back, 2 load chosen, 3 leave, 4 saved
    FlowDone(209, CloseSaveSlotListToPopup, 201),
    FlowDone(210, CloseSaveSlotList, CAMP_MENU_LOADED),
    FlowDone(211, CloseSaveSlotList, 212, ReopenRingMenu),
    FlowDone(212, RingMenuShowStep, 0),
    FlowDone(213, RingMenuHideStep, 206),
    FlowDone(300, RingMenuHideStep, 301),
    FlowDone(301, SettingsReadyStep, 302),
    FlowPick(302, SettingsInput, 303),
    FlowDone(303, CloseSettingsScreen, 304, ReopenRingMenu),
    FlowDone(304, RingMenuShowStep, 0),
};
// The count comes from the array's size, so rows can be added with no count to keep in step. No
// row leads to step 1, 7, 200, 213 or 300, so those steps are reached only when the ring menu's
// input sets FlowStep. Save slot results 1 and 4 both go to 209, back to the pop-up. Spell effect
// result 1 goes back to the target choice at 32, and result 2 goes back to the list at 33. The
// white map rows return to 86, the item list's ready step, without reopening it at 85.
constexpr int kCampMenuRowCount = static_cast<int>(sizeof kCampMenuRows / sizeof kCampMenuRows[0]);

}  // namespace

// *count is written only when count is non-null. The rows returned are the same static table that
// CampMenuStep runs.
const FlowRow* CampMenuTable(int* count) {
    if (count) *count = kCampMenuRowCount;
    return kCampMenuRows;
}

// FlowStep lives in the camp menu block, so the current step is kept between calls. listed reports
// whether a row matched. When none did, the ring menu's input runs instead and its result is
// returned unchanged.
int32_t CampMenuStep() {
    CampMenuBlock& b = *CampMenuMutable();
    bool listed = false;
    const int32_t r = FlowTableStep(kCampMenuRows, kCampMenuRowCount, &b.FlowStep, &listed);
    return listed ? r : RingMenuInput();
}
