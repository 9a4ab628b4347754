// The project generator: draws per second.
#include <benchmark/benchmark.h>

#include "engine/random.h"

static void BM_GameRand(benchmark::State& state) {
    GameSrand(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameRand());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameRand);
