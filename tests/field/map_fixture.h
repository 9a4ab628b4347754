// The synthetic map fixture shared by the map tests: map 0 of the built-in
// table ("evt01a.map" with "fld01a.bmp" and "sc01a.msa" in mapdata.pac) and
// the chest file "tres00.msa" of grpdata.pac, written by the project's own
// writers into the current (temporary) data folder.
//
// Map file: 80 x 60 cells (largest camera 640, 480) unless the test passes
// another description. Tile t (8 tiles, 4 per picture row) has its own pixel pattern
// so a misplaced pixel shows. Object file sequences: 0 a tree (static: crown
// 32x32 reaching 40 pixels above its cell, trunk 16x16), 1 an animated
// flower (two frames), 2 a rock (static, 16x16 on its cell). Collision and
// event layers carry a wall row, a raised block and a slope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ramp_palette.h"
#include "tools/bmp_writer.h"
#include "tools/map_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace mapfix {

constexpr int kWidth = 80, kHeight = 60;
constexpr uint16_t kTree = 1, kFlower = 2, kRock = 3;  // object-layer values (sequence + 1)
constexpr int kTileCount = 8;

inline std::vector<BmpRgb> Palette() { return RampPalette(); }

// Tile picture: 64 x 32, tile t at (16 * (t % 4), 16 * (t / 4)).
inline uint8_t TilePixel(int t, int x, int y) { return static_cast<uint8_t>((t * 29 + x * 3 + y * 7) % 255 + 1); }
// Tile 0 also holds colour 0 at its top-left pixel (drawn as near-black).
inline BmpPicture TilePicture() {
    BmpPicture pic = BmpMakePicture(64, 32, Palette());
    for (int t = 0; t < kTileCount; ++t) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) pic.pixels[(16 * (t / 4) + y) * 64 + 16 * (t % 4) + x] = TilePixel(t, x, y);
        }
    }
    pic.pixels[0] = 0;
    return pic;
}

// Object picture: 64 x 64; index 0 (transparent) on a diagonal pattern.
inline uint8_t ObjectPixel(int x, int y) {
    return ((x * 5 + y * 11) % 7 == 0) ? 0 : static_cast<uint8_t>(128 + (x + 2 * y) % 100);
}
inline BmpPicture ObjectPicture() {
    BmpPicture pic = BmpMakePicture(64, 64, Palette());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) pic.pixels[y * 64 + x] = ObjectPixel(x, y);
    }
    return pic;
}

inline MsaWriterFile ObjectMsa() {
    MsaWriterFile f;
    f.images = {"obj01a.bmp"};
    MsaWriterCell crown{0, 8, 40, 32, 32, 0, 0};
    MsaWriterCell trunk{0, 0, 8, 16, 16, 32, 0};
    MsaWriterCell flowerA{0, 0, 0, 16, 16, 0, 32};
    MsaWriterCell flowerB{0, 0, 0, 16, 16, 16, 32};
    MsaWriterCell rock{0, 0, 0, 16, 16, 32, 32};
    f.groups = {{crown, trunk}, {flowerA}, {flowerB}, {rock}};
    f.sequences = {{MsaShow(0, 1)}, {MsaShow(1, 4), MsaShow(2, 4)}, {MsaShow(3, 1)}};
    return f;
}

// The chest file: 48 x 16, three 16x16 cells (closed, opening, open).
inline MsaWriterFile ChestMsa() {
    MsaWriterFile f;
    f.images = {"tres00.bmp"};
    f.groups = {{MsaWriterCell{0, 0, 0, 16, 16, 0, 0}},
                {MsaWriterCell{0, 0, 0, 16, 16, 16, 0}},
                {MsaWriterCell{0, 0, 0, 16, 16, 32, 0}}};
    f.sequences = {{MsaShow(0, 1)}, {MsaShow(1, 4), MsaShow(2, 1)}, {MsaShow(2, 1)}};
    return f;
}

// A one-cell body for NPC and party instances: 16 x 24, hot spot at its feet.
inline MsaWriterFile BodyMsa() {
    MsaWriterFile f;
    f.images = {"body.bmp"};
    f.groups = {{MsaWriterCell{0, 8, 22, 16, 24, 0, 0}}};
    f.sequences = {{MsaShow(0, 1)}};
    return f;
}

inline BmpPicture SolidPicture(int w, int h, uint8_t index) {
    BmpPicture pic = BmpMakePicture(w, h, Palette());
    for (auto& p : pic.pixels) p = index;
    return pic;
}

// The default map: tiles (7 cx + 3 cy) mod 8; trees, rocks and flowers;
// walls (collision 255) along row 2, a raised block, a slope.
inline MapFileDesc DefaultDesc() {
    MapFileDesc s = MapMakeDesc(kWidth, kHeight);
    for (int cy = 0; cy < kHeight; ++cy) {
        for (int cx = 0; cx < kWidth; ++cx) s.tiles[cy * kWidth + cx] = static_cast<uint16_t>((7 * cx + 3 * cy) % kTileCount);
    }
    auto put = [&](int cx, int cy, uint16_t v) { s.objects[cy * kWidth + cx] = v; };
    const int trees[][2] = {{10, 10}, {20, 12}, {30, 20}, {45, 35}, {79, 59}, {0, 3}, {41, 31}, {64, 8}, {12, 50}};
    for (const auto& t : trees) put(t[0], t[1], kTree);
    const int rocks[][2] = {{11, 10}, {42, 30}, {0, 0}, {79, 0}, {70, 45}, {39, 29}, {40, 30}};
    for (const auto& r : rocks) put(r[0], r[1], kRock);
    put(5, 5, kFlower);
    put(60, 40, kFlower);
    put(25, 45, kFlower);
    for (int cx = 0; cx < kWidth; ++cx) s.collision[2 * kWidth + cx] = 255;
    for (int cy = 20; cy < 24; ++cy) {
        for (int cx = 50; cx < 54; ++cx) s.collision[cy * kWidth + cx] = 1;
    }
    for (int cx = 30; cx < 34; ++cx) s.events[40 * kWidth + cx] = 0x01;
    return s;
}

struct Options {
    MapFileDesc desc = DefaultDesc();
    bool withMapFile = true;
    bool withChest = true;
};

// Writes mapdata.pac and grpdata.pac into the current folder. Returns true on success.
inline bool Write(const Options& o = Options{}) {
    std::vector<PacWriterEntry> map = {
        {"fld01a.bmp", BmpBuild(TilePicture()), true},
        {"obj01a.bmp", BmpBuild(ObjectPicture()), false},
        {"sc01a.msa", MsaBuild(ObjectMsa()), true},
    };
    if (o.withMapFile) map.push_back({"evt01a.map", MapFileBuild(o.desc), true});
    std::vector<PacWriterEntry> grp = {
        {"body.bmp", BmpBuild(SolidPicture(16, 24, 77)), false},
        {"body.msa", MsaBuild(BodyMsa()), false},
    };
    if (o.withChest) {
        grp.push_back({"tres00.bmp", BmpBuild(SolidPicture(48, 16, 99)), false});
        grp.push_back({"tres00.msa", MsaBuild(ChestMsa()), false});
    }
    return PacWriteFile("mapdata.pac", map) && PacWriteFile("grpdata.pac", grp);
}

}  // namespace mapfix
