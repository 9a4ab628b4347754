// Unpacking throughput of multi-megabyte IEL1 entries (bytes of output per
// second), a whole PacLoad of such an entry from a file, and the packer.
//
// Goal: PacExpandIel1 unpacks at least 1.5 times as fast as the plain
// byte-at-a-time decoder (LzssReferenceExpand, the unpacker as it first
// stood). BM_Iel1AgainstReference times the two turn about on the same
// stream, so that a busy machine slows both alike, and reports the ratio
// ("speedup") beside its goal ("goal_speedup").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/scratch_folder.h"
#include "engine/archive.h"
#include "engine/random.h"
#include "tools/lzss_encoder.h"
#include "tools/lzss_reference.h"
#include "tools/pac_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Rows of 640 colour indices made of runs of random length and colour, with
// a few noisy rows: a stand-in for the game's 8-bit pictures.
Bytes PictureLike(size_t size) {
    GameSrand(7);
    Bytes out;
    out.reserve(size);
    while (out.size() < size) {
        if (GameRand() % 8 == 0) {
            for (int i = 0; i < 640; ++i) out.push_back(uint8_t(GameRand()));
        } else {
            for (int x = 0; x < 640;) {
                const int run = 1 + GameRand() % 40;
                out.insert(out.end(), size_t(run), uint8_t(GameRand() % 32));
                x += run;
            }
        }
    }
    out.resize(size);
    return out;
}

Bytes RandomBytes(size_t size) {
    GameSrand(9);
    Bytes out(size);
    for (uint8_t& b : out) b = uint8_t(GameRand());
    return out;
}

struct PackedInput {
    Bytes data;
    Bytes stream;
};

const PackedInput& Input(bool random) {
    constexpr size_t kSize = 4u << 20;
    static const PackedInput picture = [] {
        PackedInput p{PictureLike(kSize), {}};
        p.stream = LzssEncode(p.data);
        return p;
    }();
    static const PackedInput noise = [] {
        PackedInput p{RandomBytes(kSize), {}};
        p.stream = LzssEncode(p.data, LzssOptions{16, false});
        return p;
    }();
    return random ? noise : picture;
}

void BM_PacExpandIel1(benchmark::State& state) {
    const PackedInput& in = Input(state.range(0) != 0);
    Bytes out(in.data.size());
    for (auto _ : state) {
        PacExpandIel1(out.data(), uint32_t(out.size()), in.stream.data(), uint32_t(in.stream.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (out != in.data) state.SkipWithError("unpacked data differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
    state.counters["ratio"] = double(in.stream.size()) / double(in.data.size());
}
BENCHMARK(BM_PacExpandIel1)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain decoder alone, on its own ring, for the throughput beside it.
void BM_ReferenceExpand(benchmark::State& state) {
    const PackedInput& in = Input(state.range(0) != 0);
    Bytes out(in.data.size());
    static uint8_t ring[kPacRingSize];
    for (auto _ : state) {
        LzssReferenceExpand(ring, out.data(), uint32_t(out.size()), in.stream.data(), uint32_t(in.stream.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (out != in.data) state.SkipWithError("unpacked data differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_ReferenceExpand)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The goal's figure: each iteration unpacks the stream with the plain
// decoder and then with PacExpandIel1; the reported time is PacExpandIel1's,
// "speedup" the plain decoder's total time over PacExpandIel1's.
void BM_Iel1AgainstReference(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const PackedInput& in = Input(state.range(0) != 0);
    Bytes out(in.data.size()), plain(in.data.size());
    static uint8_t ring[kPacRingSize];
    double referenceSeconds = 0, fastSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        LzssReferenceExpand(ring, plain.data(), uint32_t(plain.size()), in.stream.data(), uint32_t(in.stream.size()));
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        PacExpandIel1(out.data(), uint32_t(out.size()), in.stream.data(), uint32_t(in.stream.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double fast = std::chrono::duration<double>(t2 - t1).count();
        referenceSeconds += std::chrono::duration<double>(t1 - t0).count();
        fastSeconds += fast;
        state.SetIterationTime(fast);
    }
    if (out != in.data || plain != in.data) state.SkipWithError("unpacked data differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
    state.counters["speedup"] = fastSeconds > 0 ? referenceSeconds / fastSeconds : 0;
    state.counters["goal_speedup"] = 1.5;
}
BENCHMARK(BM_Iel1AgainstReference)
    ->ArgName("random")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole load: open, table, one read, unpack into a new block.
void BM_PacLoadPacked(benchmark::State& state) {
    const benchfix::ScratchFolder dir("sq2bench");
    const benchfix::WorkingFolder work(dir.path());
    if (!work.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const PackedInput& in = Input(false);
    const bool written = PacWriteFile("bench.pac", {{"picture.bmp", in.data, true}});
    for (auto _ : state) {
        uint8_t* block = nullptr;
        if (!written || !PacLoad("bench.pac", "picture.bmp", &block)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(block);
        PacFree(block);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.data.size()));
}
BENCHMARK(BM_PacLoadPacked)->Unit(benchmark::kMillisecond);

// The packer on 1 MB of picture-like data (input bytes per second).
void BM_LzssEncode(benchmark::State& state) {
    const Bytes data = PictureLike(1u << 20);
    for (auto _ : state) {
        Bytes stream = LzssEncode(data);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_LzssEncode)->Unit(benchmark::kMillisecond);

}  // namespace
