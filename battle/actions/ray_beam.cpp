// The battle beams (ray-burst types 2-5): rays close in on the origin from
// the edge of the screen while they turn, then a beam of parallel lines
// shoots from the origin to the upper left, stands and leaves. One walker
// plays each drawer's table of rows (ray_tables.cpp) over its rays.
#include "battle/actions/ray_burst_internal.h"
#include "battle/trig_tables.h"

namespace {

constexpr int64_t kConvergeRadius = 640;         // a converging ray's 100 %
constexpr int64_t kBeamStepX = 64, kBeamStepY = 32;  // the beam's slope: 2 across, 1 up
constexpr int64_t kBeamX = 640, kBeamY = 320;        // a standing beam's length
constexpr int32_t kGrowFrom = 25, kLeaveFrom = 86;   // counters before the beam grows and leaves

// A point from a 16.16 pair: the circle sheared in y by half of x, so the
// rays lie along the beam's slope.
RayPoint Sheared(int64_t X, int64_t Y, int64_t cx, int64_t sy) {
    return {X + cx / 65536, Y + sy / 65536 - (cx / 2) / 65536};
}

// On the ring of a ray of length L: L / 100 pixels out.
RayPoint OnRing(int64_t X, int64_t Y, uint8_t a, int64_t length) {
    return Sheared(X, Y, BtlCosTable[a] * length / 100, BtlSinTable[a] * length / 100);
}

// A converging ray's end at `percent` of 640 pixels.
RayPoint Converging(int64_t X, int64_t Y, uint8_t a, int64_t percent) {
    const int64_t r = percent * kConvergeRadius / 100;
    return Sheared(X, Y, BtlCosTable[a] * r, BtlSinTable[a] * r);
}

RayPoint Back(RayPoint p, int64_t steps) { return {p.x - kBeamStepX * steps, p.y - kBeamStepY * steps}; }

const RayBeamRow* RowFor(const RayBeamLayer& layer, int32_t c) {
    for (int32_t r = 0; r < layer.rowCount; ++r)
        if (c >= layer.rows[r].first && c <= layer.rows[r].last) return &layer.rows[r];
    return nullptr;
}

void DrawLayer(const RayBeamLayer& layer, uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X,
               int64_t Y) {
    RayBurstEmitter* em = RayBurstAt(e);
    if (!em) return;
    bool running = false;
    for (int32_t i = layer.firstRay; i < layer.firstRay + layer.rayCount; ++i) {
        int32_t& c = em->counter[i];
        if (c == 0) continue;
        const RayBeamRow* row = RowFor(layer, c);
        if (!row) {
            c = 0;  // past the course (a counter left by another type)
            continue;
        }
        if (row->turns) em->angle[i] = static_cast<uint8_t>(em->angle[i] + layer.turn);
        const uint8_t a = em->angle[i];
        const RayPoint base = OnRing(X, Y, a, em->length[i]);
        auto point = [&](RayBeamPoint kind) -> RayPoint {
            switch (kind) {
                case RayBeamPoint::Outer: return Converging(X, Y, a, RayConvergeSpans[c - 2].outer);
                case RayBeamPoint::Inner: return Converging(X, Y, a, RayConvergeSpans[c - 2].inner);
                case RayBeamPoint::Base: break;
                case RayBeamPoint::GrowTip: return Back(base, c - kGrowFrom);
                case RayBeamPoint::FarTip: return {base.x - kBeamX, base.y - kBeamY};
                case RayBeamPoint::Near: return Back(base, c - kLeaveFrom);
                case RayBeamPoint::NearEnd: return Back(base, c - kLeaveFrom - 1);
                case RayBeamPoint::Knee: return Back(base, 1);
                case RayBeamPoint::Root: return i >= 16 ? OnRing(X, Y, a, em->length[i - 16]) : base;
            }
            return base;
        };
        const int32_t k = (i - layer.firstRay) * layer.hueStep;
        for (int32_t l = 0; l < row->lineCount; ++l) {
            const RayBeamLine& line = row->lines[l];
            // Converging rays move their side lines across their direction;
            // beam lines always in y.
            const bool acrossInY = line.from != RayBeamPoint::Outer || RayAcrossInY(a);
            RayLineTriple(RayLineKind::Preset, buffer, width, height, point(line.from), point(line.to),
                          k + line.main, k + line.side, acrossInY);
        }
        if (++c >= kRayBeamCounterEnd) c = 0;
        running = running || c != 0;
    }
    if (!running) em->active = 0;
}

}  // namespace

void RayBeamDrawType2(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y) {
    DrawLayer(RayBeamType2, buffer, width, height, e, X, Y);
}

void RayBeamDrawLayer1(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y) {
    DrawLayer(RayBeamLayer1, buffer, width, height, e, X, Y);
}

void RayBeamDrawLayer2(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y) {
    DrawLayer(RayBeamLayer2, buffer, width, height, e, X, Y);
}

void RayBeamDrawLayer3(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y) {
    DrawLayer(RayBeamLayer3, buffer, width, height, e, X, Y);
}
