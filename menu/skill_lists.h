// The camp menu's spell and technique use lists: window 8 with the list
// (scroll panel 0 over ListBuffer) and window 9 behind the member arrows,
// built for the member in a party slot.
#pragma once

#include <cstdint>

// Build and open windows 8 and 9.
void OpenSpellUseList(int32_t slot);
void OpenTechniqueUseList(int32_t slot);
// After a target choice: the caster panel (window 3) opened again, then
// windows 8 and 9 as the openers do.
void ReopenSpellUseList(int32_t slot);
void ReopenTechniqueUseList(int32_t slot);

// The battle's spell / technique list of the member in a party slot.
void OpenBattleSpellList(int32_t slot);
void OpenBattleTechniqueList(int32_t slot);
