// The input of the camp menu's spell and technique use lists (camp menu
// steps 27 and 47; the member choice that comes back after them is
// MemberRechoiceReadyStep of menu/camp_main.h).
//
// Hot spots on page HitPage + 1: 1 previous member arrow, 2 next member
// arrow, 6-11 the six visible rows. The character is PanelIds[ActingMember];
// the main-menu row SlotCursor tells techniques (3) from spells.
#pragma once

#include <cstdint>

// One frame: 0 running, 1 back, 2 an entry chosen (ChosenId, MenuTargetKind
// and TargetFlags set), 3 the escape spell used (its effect already applied;
// the main menu's remaining parts are closing too).
int32_t CampSkillListInput();
// The caster panel and windows 8 and 9 closing, the panel off, ListBuffer
// freed, the member arrows stopped.
void CloseSkillList();
// 1 when the member choice is shown again.
int32_t MemberRechoiceReadyStep();
