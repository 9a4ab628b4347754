// The element screen's steps (camp menu steps 66 and 67).
#pragma once

#include <cstdint>

int32_t ElementScreenReadyStep();
// 1 when the screen closes.
int32_t ElementAssignInput();
