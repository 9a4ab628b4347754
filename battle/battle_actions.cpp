#include "battle/battle_actions.h"

void RayBurstDrawBattle(uint16_t*, int32_t, int32_t, int32_t, int32_t) {}

void BtlFreeEffectAnimes() {}
