// Full-screen 640x480 indexed blits into a 16-bit frame: pixels per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/random.h"
#include "tools/bmp_writer.h"

namespace {

// Blit regions and frames here are all full screen, so each iteration counts kW*kH = 307,200
// pixels.
constexpr int kW = 640;
constexpr int kH = 480;

// A 640x480 picture with a quarter of its pixels transparent, built by the
// bitmap writer and loaded as the game loads its pictures.
struct Fixture {
    ImageRecord pic{};
    // One zeroed 16-bit value per screen pixel; every blit in this file writes into it.
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH);
    Fixture() {
        std::vector<BmpRgb> palette(256);
        // Channel values wrap to 8 bits; for example, index 100 gets red 100, green 155 and blue
        // 300 mod 256 = 44.
        for (int i = 0; i < 256; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)};
        BmpPicture p = BmpMakePicture(kW, kH, palette);
        // A fixed seed gives the same picture every run, so timings compare across runs.
        GameSrand(1);
        // About one pixel in four gets index 0; the rest take a second draw cut to 8 bits, which
        // can also be 0.
        for (auto& v : p.pixels) v = GameRand() % 4 == 0 ? 0 : static_cast<uint8_t>(GameRand());
        const std::vector<uint8_t> bytes = BmpBuild(p);
        LoadBmpFromMemory(bytes.data(), bytes.size(), &pic);
    }
    ~Fixture() { FreeImage(&pic); }
    BlitArgs Args(int32_t mode) {
        // A fresh argument pack is built on each call, so its cost falls inside the timed loop.
        return BlitArgs{frame.data(), 0, 0, kW, kH, kW, kH, pic.pixels, 0, 0, pic.width, pic.colours, mode, nullptr};
    }
};

// The blitter and mode are template arguments, so each registration below is a separate benchmark
// with its function fixed at compile time.
template <int (*Fn)(BlitArgs), int32_t kMode>
void BM_FullScreen(benchmark::State& state) {
    // Building and decoding the picture happens before the timed loop.
    Fixture f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fn(f.Args(kMode)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    // Counts destination bytes: two per 16-bit pixel, so 614,400 per frame.
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}

BENCHMARK(BM_FullScreen<BltIndexed, kBlitOpaque>)->Name("BltIndexed/opaque");
BENCHMARK(BM_FullScreen<BltIndexed, 0>)->Name("BltIndexed/transparent");
BENCHMARK(BM_FullScreen<BltIndexedFast, kBlitOpaque>)->Name("BltIndexedFast/opaque");
BENCHMARK(BM_FullScreen<BltIndexedFlipH, 0>)->Name("BltIndexedFlipH/transparent");
BENCHMARK(BM_FullScreen<BltIndexedHalf, 0>)->Name("BltIndexedHalf/transparent");
BENCHMARK(BM_FullScreen<BltIndexedAddFlipH, 0>)->Name("BltIndexedAddFlipH/transparent");

// The end-of-frame copy of the finished frame into the back buffer.
void BM_Blt16FrameCopy(benchmark::State& state) {
    // The source is one constant value throughout, so the copy's speed does not depend on pixel
    // content.
    std::vector<uint16_t> src(kW * kH, 0x1234), dst(kW * kH);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Blt16(Blit16Args{dst.data(), 0, 0, kW, kH, kW, kH, src.data(), 0, 0, kW, kOpaque16, nullptr}));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_Blt16FrameCopy);

}  // namespace
