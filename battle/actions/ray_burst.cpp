// The ray-burst emitters: the starts in battle and in the field, and the
// drawing of the bursts (battle types 0, 1 and 6, every field type; the
// battle beams are in ray_beam.cpp).
#include <algorithm>

#include "battle/battle_diag.h"
#include "battle/actions/ray_burst_internal.h"
#include "battle/trig_tables.h"
#include "engine/frame_record.h"
#include "engine/random.h"
#include "field/map.h"

namespace {

constexpr int32_t kBurstRays = 16;  // types 0, 1 and 6
constexpr int32_t kFieldFanRays = 8;  // field type 6 fans out 8 of them
// The field's rays sit 4 columns left of the map's pixels, as the map does.
constexpr int32_t kFieldColumnOffset = 4;
// A field spawner starts a burst in emitter k / 9 + 1 at count k = 0, 9, ...,
// 45 of its 54-frame round.
constexpr int32_t kSpawnEvery = 9, kSpawnRound = 54;

struct RayBurstTable {
    RayBurstEmitter emitters[kRayBurstEmitterCount];
};

RayBurstTable g_rays{};

// The beams' ray layouts: how many rays, the angle step, and the length of
// each band of 16 rays.
struct BeamLayout {
    int32_t rays, angleStep;
    int32_t lengths[3];
};
constexpr BeamLayout kBeamLayouts[] = {
    {8, 32, {150, 0, 0}},        // type 2
    {16, 16, {200, 0, 0}},       // type 3
    {32, 16, {200, 600, 0}},     // type 4
    {48, 16, {200, 800, 2400}},  // type 5
};

// How a burst's rays run: the span list, the counter at which a ray is
// first drawn (with pair counter - first), the step and the finishing counter.
struct RayCourse {
    const RaySpan* spans;
    int32_t first, step, end;
};
constexpr RayCourse kInward = {RayInwardSpans, 11, 1, 36};   // waits 11 - c frames, lasts 25
constexpr RayCourse kOutward = {RayOutwardSpans, 1, 1, 26};  // lasts 25 frames
constexpr RayCourse kOutwardFast = {RayOutwardSpans, 1, 3, 26};
constexpr RayCourse kFieldOutward = {RayOutwardSpans, 11, 1, 36};

int32_t Jitter() { return GameRand() % 14 - 7; }  // -7..+6
int32_t RandomLength(int32_t power) { return power * (GameRand() % 50 + 50) / 100; }
int32_t RandomCounter() { return GameRand() % 10 + 1; }

// The common part of both starts: the emitter, its origin, colours and type.
// Null (with a diagnostic) for an emitter outside the table.
RayBurstEmitter* Begin(const char* who, int32_t e, int32_t x, int32_t y, uint16_t colour1, uint16_t colour2,
                       int32_t type) {
    RayBurstEmitter* em = RayBurstAt(e);
    if (!em) {
        BtlReportFault(BtlFault::BadArgument, "%s: emitter %d", who, e);
        return nullptr;
    }
    em->x = x;
    em->y = y;
    em->colour1 = colour1;
    em->colour2 = colour2;
    em->type = type;
    return em;
}

// The 16 rays of types 0, 1 and 6: ray i at 16 i plus its own jitter, drawn
// first, then its length and counter as the type draws them.
void LayOutBurst(RayBurstEmitter& em, int32_t power, bool randomLength, bool randomCounter) {
    for (int32_t i = 0; i < kBurstRays; ++i) {
        em.angle[i] = static_cast<uint8_t>(16 * i + Jitter());
        em.length[i] = randomLength ? RandomLength(power) : power;
        em.counter[i] = randomCounter ? RandomCounter() : 1;
    }
}

// Ray `ray` of emitter `e` with span pair `span`, around the screen origin:
// the main line from the outer to the inner point (colour1 outside) with the
// emitter's own gradient, its side lines with the quarter one.
void DrawRay(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, int32_t e, RayPoint origin,
             int32_t ray, const RaySpan& span) {
    const RayBurstEmitter& em = g_rays.emitters[e];
    const uint8_t a = em.angle[ray];
    const int64_t length = em.length[ray];
    auto at = [&](int64_t percent) {
        const int64_t r = length * percent / 100;
        return RayPoint{origin.x + BtlCosTable[a] * r / 65536, origin.y + BtlSinTable[a] * r / 65536};
    };
    RayLineTriple(kind, buffer, width, height, at(span.outer), at(span.inner), e, e + kRayBurstEmitterCount,
                  RayAcrossInY(a));
}

// Draws and advances the 16 rays of a burst; the emitter goes idle when all
// have finished. `origin` gives the screen origin (the field reads its
// camera for every ray).
template <typename Origin>
void RunBurst(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, int32_t e, const RayCourse& course,
              Origin origin) {
    RayBurstEmitter& em = g_rays.emitters[e];
    bool running = false;
    for (int32_t i = 0; i < kBurstRays; ++i) {
        int32_t& c = em.counter[i];
        if (c == 0) continue;
        const int32_t pair = c - course.first;
        if (pair >= kRaySpanCount) {
            c = 0;  // past its course (a counter left by another type)
            continue;
        }
        if (pair >= 0) DrawRay(kind, buffer, width, height, e, origin(), i, course.spans[pair]);
        c += course.step;
        if (c >= course.end) c = 0;
        running = running || c != 0;
    }
    if (!running) em.active = 0;
}

// A field spawner: every 9 frames of its round it starts a burst of `type` in
// emitters 1-6 in turn, with its own origin, colours and power. Its count is
// written back before the spawn, so a spawner replaced by its own spawn
// leaves that burst as started.
void RunSpawner(int32_t e, int32_t type) {
    RayBurstEmitter& em = g_rays.emitters[e];
    int32_t k = em.length[0];
    if (k < 0 || k >= kSpawnRound) k = 0;  // a length left by another type
    em.length[0] = k + 1 < kSpawnRound ? k + 1 : 0;
    if (k % kSpawnEvery == 0)
        RayBurstStartField(k / kSpawnEvery + 1, em.x, em.y, em.length[1], em.colour1, em.colour2, type);
}

}  // namespace

RayBurstEmitter* RayBurstAt(int32_t e) {
    return e >= 0 && e < kRayBurstEmitterCount ? &g_rays.emitters[e] : nullptr;
}

const RayBurstEmitter* RayBurstGet(int32_t e) { return RayBurstAt(e); }

void RayBurstReset() {
    g_rays = RayBurstTable{};
    RayGradientsReset();
}

void RayBurstClearAll() {
    for (RayBurstEmitter& em : g_rays.emitters) em.active = 0;
}

void RayBurstStart(int32_t e, int32_t x, int32_t y, int32_t power, uint16_t colour1, uint16_t colour2, int32_t type) {
    RayBurstEmitter* em = Begin("RayBurstStart", e, x, y, colour1, colour2, type);
    if (!em) return;
    power = std::clamp(power, 0, kRayBurstMaxPower);
    switch (type) {
        case 0:
        case 1:
        case 6:
            RayBurstBuildGradient(e, colour1, colour2);
            LayOutBurst(*em, power, type == 0, type != 1);
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            RayBurstBuildPresetGradients();
            const BeamLayout& l = kBeamLayouts[type - 2];
            for (int32_t i = 0; i < l.rays; ++i) {
                em->angle[i] = static_cast<uint8_t>(l.angleStep * (i % 16));
                em->length[i] = l.lengths[i / 16];
                em->counter[i] = 1;
            }
            break;
        }
        default:
            break;  // stays active and draws nothing
    }
    em->active = 1;
}

void RayBurstStartField(int32_t e, int32_t x, int32_t y, int32_t power, uint16_t colour1, uint16_t colour2,
                        int32_t type) {
    RayBurstEmitter* em = Begin("RayBurstStartField", e, x, y, colour1, colour2, type);
    if (!em) return;
    power = std::clamp(power, 0, kRayBurstMaxPower);
    RayBurstBuildGradient(e, colour1, colour2);
    switch (type) {
        case 0:
        case 1:
            LayOutBurst(*em, power, true, true);
            break;
        case 6:
            // Eight rays fanned out with a wider jitter of their own; the
            // other eight stay finished.
            for (int32_t i = 0; i < kBurstRays; ++i) {
                if (i >= kFieldFanRays) {
                    em->counter[i] = 0;
                    continue;
                }
                em->angle[i] = static_cast<uint8_t>(32 * i + GameRand() % 30 - 15);
                em->length[i] = RandomLength(power);
                em->counter[i] = RandomCounter();
            }
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            em->length[0] = 0;      // spawn count
            em->length[1] = power;  // passed on to the spawns
            break;
        default:
            break;
    }
    em->active = 1;
}

void RayBurstDrawBattle(uint16_t* buffer, int32_t width, int32_t height, int32_t ox, int32_t oy) {
    RowSpans* written = FrameRecording(buffer);
    for (int32_t e = 0; e < kRayBurstEmitterCount; ++e) {
        const RayBurstEmitter& em = g_rays.emitters[e];
        if (!em.active) continue;
        // The rays are not bounded cheaply: into a frame being recorded, a
        // running burst counts as the whole frame.
        if (written) {
            written->AddAll();
            written = nullptr;
        }
        const int64_t X = static_cast<int64_t>(em.x) + ox, Y = static_cast<int64_t>(em.y) + oy;
        const auto origin = [&] { return RayPoint{X, Y}; };
        switch (em.type) {
            case 0: RunBurst(RayLineKind::Battle, buffer, width, height, e, kInward, origin); break;
            case 1: RunBurst(RayLineKind::Battle, buffer, width, height, e, kOutward, origin); break;
            case 6: RunBurst(RayLineKind::Battle, buffer, width, height, e, kOutwardFast, origin); break;
            case 2: RayBeamDrawType2(buffer, width, height, e, X, Y); break;
            case 3:
            case 4:
            case 5:
                // The wider beams add a layer per type, all in step.
                RayBeamDrawLayer1(buffer, width, height, e, X, Y);
                if (em.type >= 4) RayBeamDrawLayer2(buffer, width, height, e, X, Y);
                if (em.type >= 5) RayBeamDrawLayer3(buffer, width, height, e, X, Y);
                break;
            default: break;
        }
    }
}

void RayBurstDrawField(uint16_t* buffer, int32_t width, int32_t height) {
    for (int32_t e = 0; e < kRayBurstEmitterCount; ++e) {
        RayBurstEmitter& em = g_rays.emitters[e];
        if (!em.active) continue;
        const auto origin = [&em] {
            return RayPoint{static_cast<int64_t>(em.x) - MapGetCamX() - kFieldColumnOffset,
                            static_cast<int64_t>(em.y) - MapGetCamY()};
        };
        switch (em.type) {
            case 0:
            case 6: RunBurst(RayLineKind::Field, buffer, width, height, e, kInward, origin); break;
            case 1: RunBurst(RayLineKind::Field, buffer, width, height, e, kFieldOutward, origin); break;
            case 2: RunSpawner(e, 6); break;
            case 4: RunSpawner(e, 1); break;
            case 3:
            case 5: em.active = 0; break;
            default: break;
        }
    }
}
