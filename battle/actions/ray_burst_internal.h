// Inside the ray bursts: the span and beam tables, the colour gradients, the
// one line walk behind the three line drawers, and the beam drawers of the
// battle types 2-5. Only the ray-burst sources (and their tests) include it.
#pragma once

#include <cstdint>

#include "battle/actions/ray_burst.h"

// ---- Tables ----------------------------------------------------------------------------------

// The two ends of a ray in percent of its length.
struct RaySpan {
    int32_t outer, inner;
};
constexpr int kRaySpanCount = 25;
// First drawn at its far end, the ray grows to the origin, then shrinks into it.
extern const RaySpan RayInwardSpans[kRaySpanCount];
// The same pairs backwards: out of the origin to full length, then withdrawn.
extern const RaySpan RayOutwardSpans[kRaySpanCount];
// The converging beam rays at counter 2-26: inward pairs 1-24, then (100, 78).
extern const RaySpan RayConvergeSpans[kRaySpanCount];

// The beams' 16 hues: red and blue in 5-bit channel units, green an 8-bit level.
struct RayPresetLevel {
    uint8_t red, green, blue;
};
constexpr int kRayPresetColorCount = 16;
extern const RayPresetLevel RayPresetLevels[kRayPresetColorCount];

// The points a beam line joins, for a ray at counter c. Its ring point
// (base) lies on a small circle around the origin, sheared in y.
enum class RayBeamPoint : uint8_t {
    Outer,    // converging ray: outer end of c's span pair (640 px at 100 %)
    Inner,    // converging ray: inner end
    Base,     // the point on the ray's ring
    GrowTip,  // base - (64, 32) * (c - 25): the growing beam's far end
    FarTip,   // base - (640, 320): the standing beam's far end
    Near,     // base - (64, 32) * (c - 86): the leaving beam's near end
    NearEnd,  // Near + (64, 32): the tail's start
    Knee,     // base - (64, 32)
    Root,     // the same direction on the ring of the ray 16 below
};
// One line of a row (drawn as a triple: main line, then moved by +1 and -1
// across it): from -> to, with the gradient k + main and the side lines' k + side.
struct RayBeamLine {
    RayBeamPoint from, to;
    int8_t main, side;
};
// The lines drawn for counters first..last; `turns`: the ray turns first.
struct RayBeamRow {
    int16_t first, last;
    bool turns;
    uint8_t lineCount;
    RayBeamLine lines[2];
};
// A beam drawer: rays first..first + count - 1, ray i of hue (i - first) * hueStep.
struct RayBeamLayer {
    int32_t firstRay, rayCount, hueStep, turn;
    const RayBeamRow* rows;
    int32_t rowCount;
};
extern const RayBeamLayer RayBeamType2, RayBeamLayer1, RayBeamLayer2, RayBeamLayer3;
constexpr int32_t kRayBeamCounterEnd = 96;  // a beam counter returns to 0 here

// ---- Gradients -------------------------------------------------------------------------------

constexpr int kRayGradientSteps = 32;
constexpr int kRayGradientCount = 22;        // g 0-10 full, g + 11 the same at a quarter
constexpr int kRayPresetGradientCount = 64;  // per hue k: k, k + 16, k + 32, k + 48

// Builds gradient g (0-10) from colour1 to colour2 and g + 11 at a quarter of
// it, with both reversed copies. Other g: nothing.
void RayBurstBuildGradient(int32_t g, uint16_t colour1, uint16_t colour2);
// Composes the 16 hues for the screen's layout and rebuilds the 64 preset
// gradients with their reversed copies.
void RayBurstBuildPresetGradients();
// The 32 steps of a gradient or of its reversed copy; null out of range.
const uint16_t* RayGradientGet(int32_t g, bool reversed);
const uint16_t* RayPresetGradientGet(int32_t g, bool reversed);
// Hue k as last composed (0 out of range).
uint16_t RayPresetColorGet(int32_t k);

// ---- Lines -----------------------------------------------------------------------------------

// One gradient line from (x0, y0) to (x1, y1), element 0 of gradient g at
// (x0, y0), each pixel added with saturation. Drawn inside the first
// min(640, width) columns and min(480, height) rows of the buffer (width is
// the row pitch); the field's member only in columns 4-635. A gradient number
// out of range draws nothing.
void RayLineAdd(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                int32_t g);
void RayLineAddPreset(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                      int32_t y1, int32_t g);
void RayLineAddField(uint16_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                     int32_t y1, int32_t g);

enum class RayLineKind { Battle, Preset, Field };
struct RayPoint {
    int64_t x, y;
};
// The line drawers' one walk (wide coordinates: an origin far off the frame
// cannot wrap).
void RayLineDraw(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, RayPoint from, RayPoint to,
                 int32_t g);
// A triple: the main line with gradient `main`, then both ends moved by +1
// and by -1 across it (in y, or in x when `acrossInY` is false) with `side`.
void RayLineTriple(RayLineKind kind, uint16_t* buffer, int32_t width, int32_t height, RayPoint from, RayPoint to,
                   int32_t main, int32_t side, bool acrossInY);
// A ray in direction a moves its side lines in y (directions 0-31, 96-159,
// 224-255, the nearly level ones) or else in x.
bool RayAcrossInY(uint8_t angle);

// ---- Emitters and beams ----------------------------------------------------------------------

// Emitter e for the drawers; null out of range.
RayBurstEmitter* RayBurstAt(int32_t e);
// The beams of emitter e around the screen origin (X, Y): rays 0-7 of type 2,
// and the three layers of types 3-5 (rays 0-15, 16-31, 32-47).
void RayBeamDrawType2(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y);
void RayBeamDrawLayer1(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y);
void RayBeamDrawLayer2(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y);
void RayBeamDrawLayer3(uint16_t* buffer, int32_t width, int32_t height, int32_t e, int64_t X, int64_t Y);
// The gradients' record back to zero.
void RayGradientsReset();
