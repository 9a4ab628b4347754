// The ray bursts: bundles of short lines whose colours run along 32-step
// gradients and add to the frame with saturation, converging on a point or
// shooting out of it. Eleven emitters, shared by battle and field: battle
// lists start them with RayBurstStart (types 0, 1 and 6 are bursts, 2-5 the
// beams that close in while turning and then shoot a beam to the upper left),
// field scripts with RayBurstStartField (every type, 2 and 4 being spawners
// that keep firing bursts into emitters 1-6). Each drawing call advances
// every running emitter by one step and draws it; an emitter switches itself
// off when all of its rays have finished.
#pragma once

#include <cstdint>

constexpr int kRayBurstEmitterCount = 11;
constexpr int kRayBurstMaxRays = 48;
// A start clamps its power to 0-4096 (battle lists pass at most 600), so the
// lengths and end points stay small and every line short.
constexpr int32_t kRayBurstMaxPower = 4096;

// One emitter. Types 0, 1 and 6 use rays 0-15; the beams 8 (type 2), 16, 32
// or 48 rays; the field spawners (types 2 and 4) keep their spawn counter in
// length[0] and the power they pass on in length[1]. A start keeps the rays
// past its own count as they were (nothing reads them).
struct RayBurstEmitter {
    int32_t active;                     // 0 idle, 1 running
    int32_t x, y;                       // origin: battle pixels, or field map pixels
    uint8_t angle[kRayBurstMaxRays];    // 256 steps to the turn, 0 right, 64 down
    int32_t length[kRayBurstMaxRays];
    int32_t counter[kRayBurstMaxRays];  // phase of each ray; 0 = finished
    int32_t type;                       // 0-6; above 6 stays active and draws nothing
    uint16_t colour1, colour2;          // pixels in the screen's layout: outer and inner end
};

// Every emitter idle (nothing else changes).
void RayBurstClearAll();
// Starts a battle burst in emitter `e` (0-10; others are refused with a
// diagnostic) at (x, y) with power 0-4096 (clamped), two colours and type
// 0-6. Draws from the game's generator: per ray the jitter, then the length,
// then the counter, as the type needs them.
void RayBurstStart(int32_t e, int32_t x, int32_t y, int32_t power, uint16_t colour1, uint16_t colour2, int32_t type);
// Starts a field burst in emitter `e`, as RayBurstStart.
void RayBurstStartField(int32_t e, int32_t x, int32_t y, int32_t power, uint16_t colour1, uint16_t colour2,
                        int32_t type);
// Draws and advances every running battle burst into a 16-bit buffer (row
// pitch `width` pixels, `height` rows; drawing keeps to the first 640 x 480
// of it), each origin moved by (ox, oy). Into a frame being recorded
// (engine/frame_record.h) a running burst records the whole frame.
void RayBurstDrawBattle(uint16_t* buffer, int32_t width, int32_t height, int32_t ox, int32_t oy);
// Draws and advances every running field burst: origins are map pixels, seen
// through the field camera; lines keep to columns 4-635.
void RayBurstDrawField(uint16_t* buffer, int32_t width, int32_t height);

// One emitter, read-only (tests); null out of range.
const RayBurstEmitter* RayBurstGet(int32_t e);
// Every emitter and gradient back to the start (all zero).
void RayBurstReset();
