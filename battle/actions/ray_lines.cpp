// The rays' colour gradients and the one line walk that draws every ray:
// along the longer axis, the other coordinate in 16.16, the colour stepping
// through the 32 gradient entries, each pixel added with saturation.
#include <algorithm>
#include <cstdlib>

#include "battle/actions/ray_burst_internal.h"
#include "engine/debug.h"
#include "engine/pixel_format.h"

namespace {

constexpr int32_t kFrameW = 640, kFrameH = 480;  // lines never leave the frame, whatever the buffer
constexpr int32_t kFieldFirstColumn = 4, kFieldLastColumn = 635;
constexpr int32_t kLastStep = kRayGradientSteps - 1;
constexpr int64_t kOne = 65536;  // 1.0 in 16.16
// The full gradient divides the blend by 31, the quarter one by 4 x 31; the
// beams' half gradients by 2 x 31.
constexpr uint32_t kFullDivisor = 31, kQuarterDivisor = 124, kHalfDivisor = 62;

struct RayGradientSet {
    uint16_t forward[kRayGradientSteps];
    uint16_t reversed[kRayGradientSteps];  // element i = forward element 31 - i
};

struct RayGradientRecord {
    RayGradientSet gradients[kRayGradientCount];     // RayGradientTable
    uint16_t presetColors[kRayPresetColorCount];     // RayPresetColors
    RayGradientSet presets[kRayPresetGradientCount];  // RayPresetGradientTable
};

RayGradientRecord g_gradients{};

// Step i of the blend from c1 to c2, per channel kept in place (masked, not
// shifted down), divided unsigned: in channel units (A (31 - i) + B i) / d.
void BuildGradient(RayGradientSet& out, uint16_t c1, uint16_t c2, uint32_t divisor) {
    const PixelFormat16& f = GetPixelFormat();
    const uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
    for (int32_t i = 0; i < kRayGradientSteps; ++i) {
        uint32_t pixel = 0;
        for (uint32_t m : masks) {
            const uint32_t s = (c1 & m) * static_cast<uint32_t>(kLastStep - i) + (c2 & m) * static_cast<uint32_t>(i);
            pixel |= (s / divisor) & m;
        }
        out.forward[i] = static_cast<uint16_t>(pixel);
    }
    for (int32_t i = 0; i < kRayGradientSteps; ++i) out.reversed[i] = out.forward[kLastStep - i];
}

// Per channel the sum of pixel and colour, the channel full when the sum
// reaches its carry bit.
struct RayAdder {
    uint32_t mask[3], carry[3];
    RayAdder() {
        const PixelFormat16& f = GetPixelFormat();
        mask[0] = f.redMask, mask[1] = f.greenMask, mask[2] = f.blueMask;
        carry[0] = (f.redMax + 1u) << f.redShift;
        carry[1] = (f.greenMax + 1u) << f.greenShift;
        carry[2] = (f.blueMax + 1u) << f.blueShift;
    }
    uint16_t Add(uint16_t pixel, uint16_t colour) const {
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c) {
            const uint32_t t = (pixel & mask[c]) + (colour & mask[c]);
            out |= (t & carry[c]) ? mask[c] : t;
        }
        return static_cast<uint16_t>(out);
    }
};

const RayGradientSet* GradientFor(RayLineKind kind, int32_t g) {
    if (kind == RayLineKind::Preset) return g >= 0 && g < kRayPresetGradientCount ? &g_gradients.presets[g] : nullptr;
    return g >= 0 && g < kRayGradientCount ? &g_gradients.gradients[g] : nullptr;
}

}  // namespace

void RayBurstBuildGradient(int32_t g, uint16_t colour1, uint16_t colour2) {
    if (g < 0 || g >= kRayBurstEmitterCount) {
        DebugMessage(0, "RayBurstBuildGradient: gradient %d", g);
        return;
    }
    BuildGradient(g_gradients.gradients[g], colour1, colour2, kFullDivisor);
    BuildGradient(g_gradients.gradients[g + kRayBurstEmitterCount], colour1, colour2, kQuarterDivisor);
}

void RayBurstBuildPresetGradients() {
    const PixelFormat16& f = GetPixelFormat();
    for (int32_t k = 0; k < kRayPresetColorCount; ++k) {
        const RayPresetLevel& l = RayPresetLevels[k];
        const uint16_t c = static_cast<uint16_t>((l.red << f.redShift) | ((l.green >> f.greenReduce) << f.greenShift) |
                                                 (l.blue << f.blueShift));
        g_gradients.presetColors[k] = c;
        RayGradientSet* p = &g_gradients.presets[k];
        BuildGradient(p[0], 0, c, kFullDivisor);                                // black to the hue
        BuildGradient(p[kRayPresetColorCount], 0, c, kHalfDivisor);             // black to half of it
        BuildGradient(p[2 * kRayPresetColorCount], c, c, kFullDivisor);         // the hue, flat
        BuildGradient(p[3 * kRayPresetColorCount], c, c, kHalfDivisor);         // half of it, flat
    }
}

const uint16_t* RayGradientGet(int32_t g, bool reversed) {
    const RayGradientSet* s = GradientFor(RayLineKind::Battle, g);
    return s ? (reversed ? s->reversed : s->forward) : nullptr;
}

const uint16_t* RayPresetGradientGet(int32_t g, bool reversed) {
    const RayGradientSet* s = GradientFor(RayLineKind::Preset, g);
    return s ? (reversed ? s->reversed : s->forward) : nullptr;
}

uint16_t RayPresetColorGet(int32_t k) {
    return k >= 0 && k < kRayPresetColorCount ? g_gradients.presetColors[k] : 0;
}

void RayGradientsReset() { g_gradients = RayGradientRecord{}; }

void RayLineDraw(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, RayPoint from, RayPoint to,
                 int32_t g) {
    const RayGradientSet* gradient = GradientFor(kind, g);
    if (!buffer || !gradient || width <= 0 || height <= 0) return;
    // The frame's columns and rows, cut to the buffer so that a small one is
    // never overrun; the row pitch stays `width`.
    const int64_t firstColumn = kind == RayLineKind::Field ? kFieldFirstColumn : 0;
    const int64_t lastColumn = std::min<int64_t>(kind == RayLineKind::Field ? kFieldLastColumn : kFrameW - 1, std::min(kFrameW, width) - 1);
    const int64_t lastRow = std::min(kFrameH, height) - 1;

    // Along the longer axis, from the end with the smaller coordinate there;
    // from (x1, y1) the reversed copy keeps element 0 towards (x0, y0).
    const int64_t nx = std::llabs(from.x - to.x) + 1, ny = std::llabs(from.y - to.y) + 1;
    const bool alongX = nx >= ny;
    const int64_t n = alongX ? nx : ny;
    const bool fromFirst = alongX ? from.x <= to.x : from.y <= to.y;
    const RayPoint start = fromFirst ? from : to, end = fromFirst ? to : from;
    const uint16_t* colours = fromFirst ? gradient->forward : gradient->reversed;
    int64_t major = alongX ? start.x : start.y;
    const int64_t majorEnd = alongX ? end.x : end.y;
    int64_t minor = (alongX ? start.y : start.x) * kOne;  // 16.16
    const int64_t slope = ((alongX ? end.y - start.y : end.x - start.x) * kOne) / n;
    const int64_t step = (kRayGradientSteps * kOne) / n;
    int64_t p = 0;
    uint16_t colour = colours[0];

    const RayAdder adder;
    for (;;) {
        // A negative 16.16 coordinate lies outside, however small.
        const int64_t column = alongX ? major : (minor >> 16), row = alongX ? (minor >> 16) : major;
        if (minor >= 0 && column >= firstColumn && column <= lastColumn && row >= 0 && row <= lastRow) {
            uint16_t& pixel = buffer[row * width + column];
            pixel = adder.Add(pixel, colour);
        }
        if (major == majorEnd) break;
        ++major;
        minor += slope;
        if ((p + step) / kOne < kRayGradientSteps) {
            p += step;
            colour = colours[p / kOne];
        }
    }
}

void RayLineAdd(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                int32_t g) {
    RayLineDraw(RayLineKind::Battle, buffer, width, height, {x0, y0}, {x1, y1}, g);
}

void RayLineAddPreset(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                      int32_t y1, int32_t g) {
    RayLineDraw(RayLineKind::Preset, buffer, width, height, {x0, y0}, {x1, y1}, g);
}

void RayLineAddField(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                     int32_t y1, int32_t g) {
    RayLineDraw(RayLineKind::Field, buffer, width, height, {x0, y0}, {x1, y1}, g);
}

bool RayAcrossInY(uint8_t angle) { return angle < 32 || (angle >= 96 && angle < 160) || angle >= 224; }

void RayLineTriple(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, RayPoint from, RayPoint to,
                   int32_t main, int32_t side, bool acrossInY) {
    RayLineDraw(kind, buffer, width, height, from, to, main);
    for (int64_t d : {1, -1}) {
        const RayPoint a = acrossInY ? RayPoint{from.x, from.y + d} : RayPoint{from.x + d, from.y};
        const RayPoint b = acrossInY ? RayPoint{to.x, to.y + d} : RayPoint{to.x + d, to.y};
        RayLineDraw(kind, buffer, width, height, a, b, side);
    }
}
