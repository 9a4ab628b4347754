// The sprite renderer on a full 640x480 scene: 500 sprites of 32x32 cells
// from a sprite-animation file, sorted and drawn each frame. Reports frames
// per second; the goal, printed beside the figures, is a frame of 500 sprites
// sorted and drawn within 0.4 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/engine/sprite_scene.h"
#include "engine/sprite_render.h"

namespace {

using namespace sprite_bench;

void ReportFrames(benchmark::State& state) {
    state.SetLabel("goal: 500 sprites within 0.4 ms");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_SpriteRenderAll(benchmark::State& state) {
    Scene s;
    SetLayerBright(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SpriteRenderAll(s.frame.data(), kW, kH, 0, 0);
        benchmark::DoNotOptimize(s.frame.data());
        benchmark::ClobberMemory();
    }
    SetLayerBright(128);
    ReportFrames(state);
}
// 128: neutral (the cells' own tables); 96: every sprite builds a tinted table.
BENCHMARK(BM_SpriteRenderAll)->Arg(128)->Arg(96)->Unit(benchmark::kMicrosecond);

// A whole sprite frame: the interpreter re-registers all 500 instances, then
// the renderer sorts and draws them.
void BM_AnimeUpdateAndRender(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        AnimeUpdate();
        SpriteRenderAll(s.frame.data(), kW, kH, 0, 0);
        benchmark::DoNotOptimize(s.frame.data());
        benchmark::ClobberMemory();
    }
    ReportFrames(state);
}
BENCHMARK(BM_AnimeUpdateAndRender)->Unit(benchmark::kMicrosecond);

}  // namespace
