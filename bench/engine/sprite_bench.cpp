// The sprite renderer on a full 640x480 scene: 500 sprites of 32x32 cells
// from a sprite-animation file, sorted and drawn each frame. Reports frames
// per second (the goal is under 1 ms a frame on one core).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "engine/sprite_render.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kSprites = 500;
constexpr int kCells = 8;

// Writes grpdata.pac (a 256x32 picture, eight 32x32 cells, one animation
// cycling through them) into a temporary folder, loads it into slot 0 and
// starts 500 instances over the screen.
struct Scene {
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, 0);
    std::string dir;
    Scene() {
        char tmpl[] = "/tmp/sq2bench.XXXXXX";
        dir = mkdtemp(tmpl);
        std::vector<BmpRgb> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
        BmpPicture pic = BmpMakePicture(32 * kCells, 32, palette);
        GameSrand(5);
        // Each cell a disc of noise: transparent corners as real sprites have
        // them (about a fifth of the cell), opaque noise inside.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32 * kCells; ++x) {
                const int dx = x % 32 - 16, dy = y - 16;
                pic.pixels[static_cast<size_t>(y * 32 * kCells + x)] =
                    dx * dx + dy * dy < 16 * 16 ? static_cast<uint8_t>(1 + GameRand() % 255) : 0;
            }
        MsaWriterFile file;
        file.images = {"bench.bmp"};
        std::vector<MsaWriterCommand> seq;
        for (int g = 0; g < kCells; ++g) {
            MsaWriterCell c;
            c.width = c.height = 32;
            c.srcX = static_cast<int16_t>(32 * g);
            c.hotX = 16;
            c.hotY = 32;
            file.groups.push_back({c});
            seq.push_back(MsaShow(static_cast<uint16_t>(g), 3));
        }
        file.sequences = {seq};
        PacWriteFile(dir + "/grpdata.pac", {{"bench.bmp", BmpBuild(pic)}, {"bench.msa", MsaBuild(file)}});
        const std::string old = std::filesystem::current_path().string();
        std::filesystem::current_path(dir);
        GrpReset();
        AnimeReset();
        MsaLoad("grpdata.pac", "bench.msa", 0, 0);
        std::filesystem::current_path(old);
        for (int i = 0; i < kSprites; ++i) {
            SPR_SetSpriteAnime(i, GameRand() % (kW + 32), GameRand() % (kH + 32), 0, 0);
            AnimeSetPriority(i, 128 + GameRand() % 4);
            for (int f = GameRand() % 24; f >= 0; --f) AnimeUpdateOne(i);
        }
        AnimeUpdate();
    }
    ~Scene() {
        AnimeStopAll();
        MsaReset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void ReportFrames(benchmark::State& state) {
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
