// The field map per frame on a full 640x480 view: MapDraw alone (the ring
// buffer copied through the tinted tile colours), and a whole map frame with
// its objects: scroll, object placement, animation update, overlay pieces for
// units standing among the trees, then MapDraw. Reports frames per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/units.h"
#include "game/party.h"
#include "bench/field/field_scene.h"
#include "bench/support/scratch_folder.h"
#include "tests/field/map_fixture.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kNpcs = 16;

// The test fixture's map widened with a tree or rock every few cells, entered
// with the camera in the middle and 16 NPCs standing next to trees.
struct Scene {
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, 0);
    benchfix::ScratchFolder dir{"sq2bench"};
    benchfix::WorkingFolder work{dir.path()};
    Scene() {
        if (!work.ok()) return;
        mapfix::Options o;
        field_bench::AddTreesAndRocks(o);
        mapfix::Write(o);
        GrpReset();
        AnimeReset();
        MsaReset();
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        SetCurrentMapPos(0, 0, 0, 0, 0);
        MapEnter();
        MapSetCamera(320, 240, 1);
        MsaLoad("grpdata.pac", "body.msa", 160, 9000);
        for (int s = 0; s < kNpcs; ++s) {
            const int x = 320 + 40 + (s % 8) * 70, y = 240 + 60 + (s / 8) * 200;
            NpcSlotSet(s, 1, 0);
            UnitPlace(8 + s, x, y, 0);
            SPR_SetSpriteAnime(12 + s, x - 320 + 4, y - 240, 160, 0);
        }
        AnimeUpdate();
    }
    ~Scene() {
        MapUnload();
        MapReset();
        AnimeStopAll();
        MsaReset();
    }
};

void ReportFrames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * (kMapViewRight - kMapViewLeft) * kH);
}

void BM_MapDraw(benchmark::State& state) {
    Scene s;
    if (!s.work.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MapDraw(s.frame.data(), kW, kH, level, level, level);
        benchmark::DoNotOptimize(s.frame.data());
        benchmark::ClobberMemory();
    }
    ReportFrames(state);
}
BENCHMARK(BM_MapDraw)->Arg(128)->Arg(96)->Unit(benchmark::kMicrosecond);

// A walking frame's map work: scroll 3 pixels (a column every few frames),
// place the objects, update the animations, rebuild the overlay, draw.
void BM_MapFrameWithObjects(benchmark::State& state) {
    Scene s;
    if (!s.work.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    int dir = 3, frames = 0;
    for (auto _ : state) {
        if (++frames % 100 == 0) dir = -dir;
        MapScrollBy(dir, dir > 0 ? 1 : -1);
        MapScroll();
        MapObjectsUpdate();
        AnimeUpdate();
        MapOverlayRebuild(0);
        MapDraw(s.frame.data(), kW, kH, 128, 128, 128);
        benchmark::DoNotOptimize(s.frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = MapOverlayCount();
    ReportFrames(state);
}
BENCHMARK(BM_MapFrameWithObjects)->Unit(benchmark::kMicrosecond);

// A full ring redraw, as on entering a map or a camera jump.
void BM_MapSetCamera(benchmark::State& state) {
    Scene s;
    if (!s.work.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        MapSetCamera((i * 37) % 640, (i * 53) % 480, 0);
        ++i;
        benchmark::DoNotOptimize(MapRingBuffer());
    }
}
BENCHMARK(BM_MapSetCamera)->Unit(benchmark::kMicrosecond);

}  // namespace
