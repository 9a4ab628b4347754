// Unpacking throughput of multi-megabyte IEL1 entries (bytes of output per
// second), a whole PacLoad of such an entry from a file, and the packer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/random.h"
#include "tools/lzss_encoder.h"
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

// The whole load: open, table, one read, unpack into a new block.
void BM_PacLoadPacked(benchmark::State& state) {
    char tmpl[] = "/tmp/sq2bench.XXXXXX";
    const char* dir = mkdtemp(tmpl);
    char old[4096];
    if (!dir || !getcwd(old, sizeof old) || chdir(dir) != 0) {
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
    if (chdir(old) != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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
