// The ray bursts' read-only tables: the span pairs of the rays, the beams'
// hues and what each beam drawer draws at each counter.
#include <iterator>

#include "battle/actions/ray_burst_internal.h"

// outer %, inner %
const RaySpan RayInwardSpans[kRaySpanCount] = {
    {100, 78}, {100, 66}, {100, 55}, {100, 45}, {100, 36}, {100, 28}, {100, 21}, {100, 15}, {100, 10},
    {100, 6},  {100, 3},  {100, 1},  {100, 0},  {78, 0},   {66, 0},   {55, 0},   {45, 0},   {36, 0},
    {28, 0},   {21, 0},   {15, 0},   {10, 0},   {6, 0},    {3, 0},    {1, 0},
};

const RaySpan RayOutwardSpans[kRaySpanCount] = {
    {1, 0},    {3, 0},    {6, 0},    {10, 0},   {15, 0},   {21, 0},   {28, 0},   {36, 0},   {45, 0},
    {55, 0},   {66, 0},   {78, 0},   {100, 0},  {100, 1},  {100, 3},  {100, 6},  {100, 10}, {100, 15},
    {100, 21}, {100, 28}, {100, 36}, {100, 45}, {100, 55}, {100, 66}, {100, 78},
};

// counter 2, 3, ..., 26
const RaySpan RayConvergeSpans[kRaySpanCount] = {
    {100, 66}, {100, 55}, {100, 45}, {100, 36}, {100, 28}, {100, 21}, {100, 15}, {100, 10}, {100, 6},
    {100, 3},  {100, 1},  {100, 0},  {78, 0},   {66, 0},   {55, 0},   {45, 0},   {36, 0},   {28, 0},
    {21, 0},   {15, 0},   {10, 0},   {6, 0},    {3, 0},    {1, 0},    {100, 78},
};

// red (0-31), green (0-255), blue (0-31): red through yellow, green, cyan,
// blue and violet back towards red.
const RayPresetLevel RayPresetLevels[kRayPresetColorCount] = {
    {16, 0, 0},   {16, 64, 0},  {16, 128, 0}, {8, 128, 0}, {0, 128, 0},  {0, 128, 4},  {0, 128, 8},  {0, 128, 12},
    {0, 128, 16}, {0, 64, 16},  {0, 0, 16},   {4, 0, 16},  {8, 0, 16},   {12, 0, 16},  {16, 0, 16},  {16, 0, 8},
};

namespace {

using P = RayBeamPoint;

// first, last, turns, lines: {from, to, gradient k + main, side lines k + side}
constexpr RayBeamRow kConvergeAndBeam[] = {
    {1, 1, false, 0, {}},                                                      // nothing yet
    {2, 26, true, 1, {{P::Outer, P::Inner, 0, 16}}},                           // closing in
    {27, 36, true, 1, {{P::GrowTip, P::Base, 32, 48}}},                        // the beam grows
    {37, 86, true, 1, {{P::FarTip, P::Base, 32, 48}}},                         // and stands
    {87, 95, true, 2, {{P::FarTip, P::Near, 32, 48}, {P::NearEnd, P::Near, 0, 16}}},  // and leaves
};

constexpr RayBeamRow kMiddleBeam[] = {
    {1, 26, false, 0, {}},
    {27, 36, true, 1, {{P::GrowTip, P::Base, 32, 48}}},
    {37, 86, true, 1, {{P::FarTip, P::Base, 32, 48}}},
    {87, 95, true, 2, {{P::FarTip, P::Near, 32, 48}, {P::NearEnd, P::Near, 16, 16}}},
};

// The outer layer's beam starts at its own ring and bends in to the ring of
// the layer below through the knee.
constexpr RayBeamRow kRootedBeam[] = {
    {1, 26, false, 0, {}},
    {27, 27, true, 1, {{P::Knee, P::Root, 32, 48}}},
    {28, 36, true, 2, {{P::GrowTip, P::Knee, 32, 48}, {P::Knee, P::Root, 32, 48}}},
    {37, 86, true, 2, {{P::FarTip, P::Knee, 32, 48}, {P::Knee, P::Root, 32, 48}}},
    {87, 87, true, 2, {{P::FarTip, P::Near, 32, 48}, {P::Root, P::Near, 0, 16}}},
    {88, 95, true, 2, {{P::FarTip, P::Near, 32, 48}, {P::NearEnd, P::Near, 32, 16}}},
};

}  // namespace

// first ray, rays, hue step, turn per frame, rows
const RayBeamLayer RayBeamType2 = {0, 8, 2, 8, kConvergeAndBeam, static_cast<int32_t>(std::size(kConvergeAndBeam))};
const RayBeamLayer RayBeamLayer1 = {0, 16, 1, 6, kConvergeAndBeam, static_cast<int32_t>(std::size(kConvergeAndBeam))};
const RayBeamLayer RayBeamLayer2 = {16, 16, 1, -6, kMiddleBeam, static_cast<int32_t>(std::size(kMiddleBeam))};
const RayBeamLayer RayBeamLayer3 = {32, 16, 1, 5, kRootedBeam, static_cast<int32_t>(std::size(kRootedBeam))};
