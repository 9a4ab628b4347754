// The battle actions and effect objects as the battle flow sees them: the
// services of the actions that the battle frame calls (the ray bursts,
// RayBurstDrawBattle, are in battle/ray_burst.h).
//
// The actions themselves come later. Until then no effect animation is freed.
#pragma once

#include <cstdint>

#include "battle/ray_burst.h"

// Frees the effect sprite-animation slots of all party members and enemies.
void BtlFreeEffectAnimes();
