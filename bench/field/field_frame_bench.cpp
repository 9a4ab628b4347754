// One whole walking frame of the field, composed headless: the map with its
// trees and rocks, 64 wandering characters, the four party members, the
// party panels and an open message window with a full page of text (on the
// dungeon variant also the automap). Three figures per variant:
//  - Compose: the walking composition alone (map, sprites, automap, panels,
//    message window, copy to the back buffer and present);
//  - UpdateAndCompose: the unit step (every NPC's movement program), the
//    field update and the composition, as a walking frame runs them;
//  - FieldMain: the whole frame function on the walking step. The headless
//    frame wait only moves the virtual clock, so nothing is spent waiting.
// Items processed are frames; "frame_time" is the mean time of one. The
// goal, printed beside the figures: a whole frame (UpdateAndCompose, and
// FieldMain) within 0.5 ms on either map.
// The data folder is written once per variant with the tools/ writers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/field/field_scene.h"

namespace {

using namespace field_bench;

// Frames processed, and the wall time of one frame as a counter ("frame_time",
// printed with its unit).
void Report(benchmark::State& state) {
    state.SetLabel("goal: a whole frame within 0.5 ms");
    state.SetItemsProcessed(state.iterations());
    state.counters["frame_time"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// NPC positions, to count the characters that moved during the timed frames
// (the "moved" counter shows that the unit step did its work).
std::vector<int32_t> NpcPositions() {
    std::vector<int32_t> p;
    for (int s = 0; s < kNpcs; ++s) {
        p.push_back(UnitGetPixelX(s + kNpcFirstUnit));
        p.push_back(UnitGetPixelY(s + kNpcFirstUnit));
    }
    return p;
}

void ReportMoved(benchmark::State& state, const std::vector<int32_t>& before) {
    const std::vector<int32_t> after = NpcPositions();
    int moved = 0;
    for (int s = 0; s < kNpcs; ++s) moved += before[2 * s] != after[2 * s] || before[2 * s + 1] != after[2 * s + 1];
    state.counters["moved"] = moved;
}

bool Ready(benchmark::State& state, const FieldScene& s) {
    if (s.ok) return true;
    state.SkipWithError("the field scene could not be set up (without the module reset only one scene runs)");
    return false;
}

void BM_FieldCompose(benchmark::State& state) {
    FieldScene s(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    for (auto _ : state) {
        FieldWalkPresent();
        benchmark::DoNotOptimize(FieldModeStateGet()->frame);
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_FieldUpdateAndCompose(benchmark::State& state) {
    FieldScene s(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    const std::vector<int32_t> before = NpcPositions();
    for (auto _ : state) {
        FieldScene::Frame();
        benchmark::DoNotOptimize(FieldModeStateGet()->frame);
        benchmark::ClobberMemory();
    }
    ReportMoved(state, before);
    Report(state);
}

void BM_FieldMain(benchmark::State& state) {
    FieldScene s(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    int32_t result = -1;
    const std::vector<int32_t> before = NpcPositions();
    for (auto _ : state) {
        result = FieldMain();
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    if (FieldRecordGet()->step != FIELD_WALK || result != -1) state.SkipWithError("the field left the walking step");
    ReportMoved(state, before);
    Report(state);
}

// Argument: 0 a town map, 1 a dungeon map with the automap shown.
BENCHMARK(BM_FieldCompose)->ArgName("dungeon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldUpdateAndCompose)->ArgName("dungeon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldMain)->ArgName("dungeon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
