// The camp menu's sub-screen transitions and target choices: the steps that
// open a sub-screen from the main menu or a member choice, the ready steps of
// its lists and target panels, the target input, the effect computations and
// the ways back (camp menu steps 13, 16, 25-35, 45-55, 65, 68, 85-100, 105,
// 150, 151, 160, 185-193). Each returns 0 while it runs; inputs 1 back and 2
// and above a choice; the others 1 when done.
#pragma once

#include <cstdint>

int32_t CampOpenStatusStep();
int32_t CampBackFromStatusStep();
int32_t CampOpenSpellsStep();
int32_t SkillListReadyStep();
int32_t CampBackFromSkillListStep();
int32_t CampOpenSpellTargetStep();
int32_t SkillTargetReadyStep();
int32_t TargetChoiceInput();  // 1 back, 2 target chosen
int32_t CampBackToSpellListStep();
int32_t SkillListReshowStep();
int32_t ComputeSpellEffect();
int32_t CampOpenTechniquesStep();
int32_t CampOpenTechniqueTargetStep();
int32_t CampBackToTechniqueListStep();
int32_t ComputeTechniqueEffect();
int32_t CampOpenElementStep();
int32_t CampBackFromElementStep();
int32_t CampOpenItemsStep();
int32_t ItemListReadyStep();
int32_t CampBackFromItemsStep();
int32_t CampOpenItemTargetStep();
int32_t ItemTargetReadyStep();  // 1 member target, 2 weapon or armour target
int32_t ComputeItemEffect();
int32_t EquipTargetInput();     // 1 back, 2 target chosen
int32_t CampAfterItemUseStep();
int32_t CampOpenFormationStep();
int32_t CampCloseForEscapeSpell();
int32_t CampCloseForEscapeItem();
int32_t CampOpenWhiteMapStep();
int32_t CampOpenMapsStep();
int32_t MapListReadyStep();
int32_t CampBackFromMapsStep();
int32_t CampOpenMapViewStep();
int32_t MapViewReadyStep();
int32_t CampBackFromMapViewStep();
