// The formation screen of the camp menu (camp menu steps 106-109).
#pragma once

#include <cstdint>

int32_t FormationReadyStep();
// 1 close, 2 a member picked.
int32_t CampFormationPickStep();
int32_t CloseFormationStep();
int32_t CampFormationPlaceStep();
