// The camp menu's sub-screen transitions: the steps that open a sub-screen
// once the windows before it have closed, and the ways back that reopen the
// main menu's money window and member panels (camp menu steps 13, 16, 25,
// 28, 30, 33, 45, 48, 50, 53, 65, 68, 85, 88, 90, 105, 150, 151, 160, 185,
// 188, 190 and 193). Each waits while one window is still active (0), then
// frees the pictures of the windows that closed, opens what follows, sets
// DrawMode where its screen needs it and returns 1, all in the same call.
#pragma once

#include <cstdint>

int32_t CampOpenStatusStep();
int32_t CampOpenItemsStep();
int32_t CampOpenMapsStep();
int32_t CampOpenSpellsStep();
int32_t CampOpenTechniquesStep();
int32_t CampOpenElementStep();
int32_t CampOpenFormationStep();
int32_t CampBackFromStatusStep();
int32_t CampBackFromSkillListStep();
int32_t CampBackFromElementStep();
int32_t CampBackFromItemsStep();
int32_t CampBackFromMapsStep();
int32_t CampOpenMapViewStep();
int32_t CampBackFromMapViewStep();
int32_t CampOpenSpellTargetStep();
int32_t CampOpenTechniqueTargetStep();
// The target panels of the item ChosenId: 36 element points, 37-39 weapon
// and armour grades, 32-35 stats, any other the gauges.
int32_t CampOpenItemTargetStep();
int32_t CampOpenWhiteMapStep();
int32_t CampBackToSpellListStep();
int32_t CampBackToTechniqueListStep();
// The two ways out when an escape spell or item moved the party: the rest of
// the main menu freed, DrawMode 0 (the camp menu then returns -4).
int32_t CampCloseForEscapeSpell();
int32_t CampCloseForEscapeItem();
