#include "battle/ray_burst.h"

#include "engine/debug.h"
#include "engine/random.h"

namespace {

struct RayBurstTable {
    RayBurstEmitter emitters[kRayBurstEmitterCount];
};

RayBurstTable g_rays{};

}  // namespace

void RayBurstStartField(int32_t emitter, int32_t x, int32_t y, int32_t value, uint16_t colour1, uint16_t colour2,
                        int32_t type) {
    if (emitter < 0 || emitter >= kRayBurstEmitterCount) {
        DebugMessage(0, "RayBurstStartField: emitter %d", emitter);
        return;
    }
    RayBurstEmitter& e = g_rays.emitters[emitter];
    e = RayBurstEmitter{};
    e.x = x;
    e.y = y;
    e.value = value;
    e.colour1 = colour1;
    e.colour2 = colour2;
    e.type = type;
    // The ray layout draws from the generator as the effect does, so the
    // numbers that follow stay the same once the rays are drawn.
    if (type == 0 || type == 1) {
        e.rayCount = 16;
        for (int i = 0; i < 16; ++i) e.angles[i] = 16 * i - 7 + GameRand() % 14;
    } else if (type == 6) {
        e.rayCount = 8;
        for (int i = 0; i < 8; ++i) e.angles[i] = 32 * i - 15 + GameRand() % 30;
    }
    e.active = 1;
}

void RayBurstClearAll() {
    for (RayBurstEmitter& e : g_rays.emitters) e.active = 0;
}

void RayBurstDrawField(uint16_t*, int32_t, int32_t) {
    // Nothing to draw yet: a started burst ends at its first frame.
    for (RayBurstEmitter& e : g_rays.emitters) e.active = 0;
}

const RayBurstEmitter* RayBurstGet(int32_t emitter) {
    return emitter >= 0 && emitter < kRayBurstEmitterCount ? &g_rays.emitters[emitter] : nullptr;
}

void RayBurstReset() { g_rays = RayBurstTable{}; }
