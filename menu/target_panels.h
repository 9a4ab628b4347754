// The target panels of camp spells and techniques and the element screen:
// the four member panels at the target places (windows 3-6) with the chosen
// entry's line (window 8), and the element screen of one member.
#pragma once

#include <cstdint>

// Open the target panels for the caster in the party slot.
void OpenSpellTargetPanels(int32_t slot);
void OpenTechniqueTargetPanels(int32_t slot);
// Loads "element2.bmp", the element screen's parts.
void LoadElementParts();
// Builds and opens the element screen of the member in the party slot.
void OpenElementScreen(int32_t slot);
