// The status screen's steps (camp menu steps 14-23).
#pragma once

#include <cstdint>

int32_t StatusScreenReadyStep();
// 1 close, 2 to the status view, 3 to the spell view, 4 to the technique view.
int32_t StatusScreenInput();
int32_t CampOpenStatusViewStep();
int32_t StatusViewReadyStep();
int32_t CampOpenSpellViewStep();
int32_t SpellViewReadyStep();
int32_t CampOpenTechniqueViewStep();
int32_t TechniqueViewReadyStep();
