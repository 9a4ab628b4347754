// The sprite benchmark's scene (bench/engine/sprite_bench.cpp), shared with
// the test that keeps its frames unchanged.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace sprite_bench {

constexpr int kW = 640, kH = 480;
constexpr int kSprites = 500;
constexpr int kCells = 8;

// Writes grpdata.pac (a 256x32 picture, eight 32x32 cells, one animation
// cycling through them) into a temporary folder, loads it into slot 0 and
// starts 500 instances over the screen.
struct Scene {
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, 0);
    std::string dir;
    // layout: the screen's pixel layout (565 or 555) the colours are built for.
    explicit Scene(int layout = 565) {
        SetPixelFormatLayout(layout);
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
        PixelFormatReset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace sprite_bench
