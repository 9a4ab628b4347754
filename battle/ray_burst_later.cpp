// The battle's ray bursts start nothing until the ray bursts come.
#include "battle/battle_actions.h"

void RayBurstStart(int32_t, int32_t, int32_t, int32_t, uint16_t, uint16_t, int32_t) {}
