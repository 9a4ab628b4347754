// The field effects of spells, techniques and items used from the camp menu
// (camp menu steps 36, 56, 96 and 99): 0 while the effect plays.
#pragma once

#include <cstdint>

// 1 the spell can be cast again, 2 its cost is no longer covered.
int32_t PlaySpellEffect();
// 1 when done.
int32_t PlayTechniqueEffect();
// 1 some of the item is left, 2 the item is used up (ItemCloseWait set).
int32_t PlayItemEffect();
