// The battle actions and effect objects as the battle flow sees them: the
// services of the actions that the battle frame calls.
//
// The actions themselves come later. Until then the ray bursts are not drawn
// in battle and no effect animation is freed.
#pragma once

#include <cstdint>

// Draws the active ray bursts into the battle's 16-bit frame, shifted by the
// origin.
void RayBurstDrawBattle(uint16_t* frame, int32_t width, int32_t height, int32_t originX, int32_t originY);
// Frees the effect sprite-animation slots of all party members and enemies.
void BtlFreeEffectAnimes();
