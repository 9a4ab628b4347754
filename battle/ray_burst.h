// The ray-burst line effects as the field sees them: the field's numbered
// emitters, started by a script command and drawn into the field frame.
//
// The effects themselves come with the battle effects. Until then an emitter
// is marked active with its rays laid out, draws nothing, and ends by itself
// at its first draw.
#pragma once

#include <cstdint>

constexpr int kRayBurstEmitterCount = 11;
constexpr int kRayBurstMaxRays = 16;

// Starts emitter `emitter` (0-10; others refused) at pixel (x, y) with two
// colours in the screen's pixel format. Types 0 and 1 give 16 rays, ray i at
// angle 16 * i - 7 plus a draw of 0-13; type 6 gives 8 rays, ray i at 32 * i -
// 15 plus a draw of 0-29; the other types take `value` as their parameter.
void RayBurstStartField(int32_t emitter, int32_t x, int32_t y, int32_t value, uint16_t colour1, uint16_t colour2,
                        int32_t type);
// Deactivates all 11 emitters.
void RayBurstClearAll();
// Draws the active ray bursts into the field's 16-bit frame.
void RayBurstDrawField(uint16_t* frame, int32_t pitch, int32_t height);

// One emitter, for tests.
struct RayBurstEmitter {
    int32_t active;
    int32_t x, y;
    int32_t value;
    uint16_t colour1, colour2;
    int32_t type;
    int32_t rayCount;
    int32_t angles[kRayBurstMaxRays];
};
const RayBurstEmitter* RayBurstGet(int32_t emitter);  // null out of range
void RayBurstReset();
