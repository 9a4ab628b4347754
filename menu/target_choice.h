// The choice of a target for a spell, technique or item used from the camp
// menu, and the use rule applied to it (camp menu steps 31, 32, 35, 51, 52,
// 55, 91, 92, 95, 97, 98 and 100).
//
// The class of MenuTargetKind decides what may be chosen: one member (kinds
// 1, 5-8, 11-14, and for items and the choice 15, 17, 19-31), every eligible
// member at once (3, 4, and for items and the choice 16, 18, 45; 50 for the
// choice only) or nobody (every other kind: only cancel). Eligible means a
// nonzero TargetFlags entry of the party slot. Items 37-39 choose a member's
// weapon or armour (MenuTarget = slot x 2 + part).
#pragma once

#include <cstdint>

// The item groups with target panels of their own: the stat items, the
// element-point item and the weapon and armour grades (one a level band).
constexpr int32_t kItemStatFirst = 32, kItemStatLast = 35;
constexpr int32_t kItemElementPoints = 36;
constexpr int32_t kItemGradeFirst = 37, kItemGradeLast = 39;

// Ready steps: 0 until every window is open; then the member sprites on the
// target panels (dimmed where not eligible), the prompt, the panels' hot
// spots, MenuTarget 0. SkillTargetReadyStep returns 1; ItemTargetReadyStep 1
// for a member target, 2 for a weapon or armour target.
int32_t SkillTargetReadyStep();
int32_t ItemTargetReadyStep();
// Items 37-39: TargetFlags cleared, then flag 2s (weapon) and 2s + 1 (armour)
// of every member whose level lies in the item's band (below 3, 3-4, 5;
// characters 6 and 7 never their weapon); the weapon icon 1436 + 16s and the
// armour icon 1437 + 16s on each member's panel, dimmed where not flagged;
// hot spots 2s + 1 and 2s + 2 over the two halves of the panel. Nothing for
// another item.
void StartGradeTargets(int32_t item);
// Inputs: 0 while choosing, 1 back (the panels closing), 2 decided.
int32_t TargetChoiceInput();
int32_t EquipTargetInput();
// One frame of the member cursor (MenuTarget on the 2 x 2 grid of party
// slots) / of the weapon-or-armour cursor (two columns, four rows).
void MoveTargetCursor();
void MoveEquipTargetCursor();
// ClosePanel 0-3 and starts closing window 8.
void CloseTargetPanels();
// Build TargetList for the class of MenuTargetKind and apply the use rule of
// ChosenId by the member PanelIds[ActingMember] (the item alone), not as a
// preview; EffectStep, EffectCount and EffectWait 0. Return 1.
int32_t ComputeSpellEffect();
int32_t ComputeTechniqueEffect();
int32_t ComputeItemEffect();
// 0 while ItemCloseWait counts down (one a call); then the target panels
// close, DrawMode 4, 1.
int32_t CampAfterItemUseStep();
