// The sample field maps (mapdata.pac) and the table text that describes them
// ("maptable.dat"): the village (map 0) and the cave (map 1, a dungeon with
// encounters), joined by their east ends, and a small map for every other
// map a place of the world map enters. Wherever the world map enters a map
// there is a clearing whose arrows lead back to the world map, so no place
// is a dead end. One tile sheet serves every map; the village and the cave
// have their own map object files (trees, rocks, a sign and animated
// torches), the places share the village's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "data/worldmap_tables.h"

#include "tools/map_writer.h"
#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_layout.h"
#include "tools/msa_writer.h"

namespace {

using namespace SampleLayout;

// Tiles of "smap00.bmp" (16 a row).
enum Tile : uint16_t {
    kGrass = 0, kGrass2 = 1, kFlowers = 2, kPath = 3, kWater = 4, kWater2 = 5, kPlaza = 6, kGlow = 7,
    kArrow = 8, kForest = 9, kArrowSouth = 10, kCaveFloor = 16, kCaveFloor2 = 17, kCaveWall = 18, kCaveWallTop = 19,
    kCaveArrow = 20, kCaveArrowSouth = 21,
};
constexpr uint8_t kBlocked = 255;

// One palette for the tile sheet and the object pictures: static objects
// are drawn into the map's ring buffer as indexes and shown through the tile
// sheet's colours. Ranges: grass 16-31, sand 32-47, water 48-63, plaza
// 64-79, glow 80-95, arrow 96-111, cave floor 112-127, cave wall 128-143,
// object colours 144-152.
enum : uint8_t {
    kObjOutline = 144, kObjLeafDark, kObjLeaf, kObjBark, kObjStone, kObjStoneLight, kObjFlame, kObjFlameCore,
    kObjWood,
};

std::vector<BmpRgb> MapPalette() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 0; i < 16; ++i) {
        const double t = i / 15.0;
        pal[16 + i] = DrawMix({40, 104, 40}, {120, 176, 72}, t);
        pal[32 + i] = DrawMix({168, 136, 80}, {232, 208, 152}, t);
        pal[48 + i] = DrawMix({24, 64, 160}, {120, 184, 240}, t);
        pal[64 + i] = DrawMix({112, 112, 120}, {200, 200, 208}, t);
        pal[80 + i] = DrawMix({160, 32, 160}, {255, 176, 255}, t);
        pal[96 + i] = DrawMix({160, 120, 0}, {255, 240, 96}, t);
        pal[112 + i] = DrawMix({56, 48, 64}, {112, 100, 120}, t);
        pal[128 + i] = DrawMix({24, 20, 32}, {72, 64, 88}, t);
    }
    const BmpRgb objects[] = {{16, 16, 16},    {32, 96, 32},   {64, 144, 56},  {96, 64, 32}, {128, 128, 136},
                              {176, 176, 184}, {255, 160, 32}, {255, 240, 128}, {152, 112, 64}};
    for (int i = 0; i < 9; ++i) pal[kObjOutline + i] = objects[i];
    return pal;
}

BmpPicture TileSheet() {
    const std::vector<BmpRgb> pal = MapPalette();
    BmpPicture p = BmpMakePicture(256, 32, pal);
    auto tile = [&](int t, auto fn) {
        const int ox = (t % 16) * 16, oy = (t / 16) * 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) DrawPut(p, ox + x, oy + y, static_cast<uint8_t>(fn(x, y)));
    };
    tile(kGrass, [](int x, int y) { return 16 + 4 + DrawNoise(x, y, 1, 5); });
    tile(kGrass2, [](int x, int y) { return 16 + ((x + 2 * y) % 7 == 0 ? 12 : 3 + DrawNoise(x, y, 2, 5)); });
    tile(kFlowers, [](int x, int y) {
        const bool petal = (x % 8 == 3 || x % 8 == 4) && (y % 8 == 3 || y % 8 == 4);
        return petal ? 96 + 15 : 16 + 4 + DrawNoise(x, y, 3, 4);
    });
    tile(kPath, [](int x, int y) { return 32 + 6 + DrawNoise(x, y, 4, 6); });
    tile(kWater, [](int x, int y) { return 48 + 4 + static_cast<int>(4 + 3 * std::sin((x + y) * 0.8)); });
    tile(kWater2, [](int x, int y) { return 48 + 4 + static_cast<int>(4 + 3 * std::sin((x - y) * 0.8)); });
    tile(kPlaza, [](int x, int y) { return (x % 8 == 0 || y % 8 == 0) ? 64 + 2 : 64 + 9 + DrawNoise(x, y, 5, 4); });
    tile(kGlow, [](int x, int y) {
        const int d = std::abs(x - 8) + std::abs(y - 8);
        return 80 + (d < 8 ? 15 - d : 4);
    });
    // An arrow pointing east; the south-pointing ones are the same turned.
    auto arrow = [](int x, int y) {
        return (y >= 6 && y <= 9 && x >= 2 && x <= 9) || (x >= 9 && std::abs(y - 8) <= 13 - x);
    };
    tile(kArrow, [&](int x, int y) { return arrow(x, y) ? 96 + 14 : 32 + 6 + DrawNoise(x, y, 6, 4); });
    tile(kArrowSouth, [&](int x, int y) { return arrow(y, x) ? 96 + 14 : 32 + 6 + DrawNoise(x, y, 12, 4); });
    // Dense treetops: dark leaves with lighter clumps.
    tile(kForest, [](int x, int y) {
        const int dx = (x + 4) % 8 - 4, dy = (y + 4) % 8 - 4;
        return dx * dx + dy * dy < 7 ? 16 + 8 + DrawNoise(x, y, 13, 4) : 16 + DrawNoise(x, y, 14, 3);
    });
    tile(kCaveFloor, [](int x, int y) { return 112 + 5 + DrawNoise(x, y, 7, 4); });
    tile(kCaveFloor2, [](int x, int y) { return (x + y) % 11 == 0 ? 112 + 12 : 112 + 4 + DrawNoise(x, y, 8, 4); });
    tile(kCaveWall, [](int x, int y) {
        const bool seam = y % 8 == 7 || (x + (y / 8) * 8) % 16 == 0;
        return seam ? 128 + 1 : 128 + 6 + DrawNoise(x, y, 9, 4);
    });
    tile(kCaveWallTop, [](int x, int y) { return y > 12 ? 128 + 12 : 128 + 3 + DrawNoise(x, y, 10, 3); });
    tile(kCaveArrow, [&](int x, int y) { return arrow(x, y) ? 96 + 14 : 112 + 5 + DrawNoise(x, y, 11, 4); });
    tile(kCaveArrowSouth, [&](int x, int y) { return arrow(y, x) ? 96 + 14 : 112 + 5 + DrawNoise(x, y, 15, 4); });
    return p;
}

// Map objects: one picture, sequence k is object k + 1 of the object layer.
// A sequence of exactly one command is a static object (drawn into the map);
// the torch's loop makes it an animated one.
enum Object : uint16_t { kNoObject = 0, kTree = 1, kRock = 2, kTorch = 3, kSign = 4 };

std::vector<PacWriterEntry> ObjectFile(const char* msaName, const char* bmpName) {
    const std::vector<BmpRgb> pal = MapPalette();
    BmpPicture p = BmpMakePicture(160, 64, pal);
    // Tree: a round crown over a trunk, 48x64.
    DrawFillRect(p, 20, 40, 8, 22, kObjBark);
    DrawEllipse(p, 24, 24, 20, 18, kObjLeafDark);
    DrawEllipse(p, 20, 18, 10, 8, kObjLeaf);
    DrawOutline(p, 0, 0, 48, 64, kObjOutline);
    // Rock, 32x32.
    DrawEllipse(p, 64, 48, 14, 11, kObjStone);
    DrawEllipse(p, 60, 44, 6, 4, kObjStoneLight);
    DrawOutline(p, 48, 16, 32, 48, kObjOutline);
    // Torch, two flames, 16x32 each.
    for (int f = 0; f < 2; ++f) {
        const int x = 80 + 16 * f;
        DrawFillRect(p, x + 6, 44, 4, 18, kObjBark);
        DrawEllipse(p, x + 8, 38 - f, 5, 7 + f, kObjFlame);
        DrawEllipse(p, x + 8, 40, 2, 3 + f, kObjFlameCore);
        DrawOutline(p, x, 24, 16, 40, kObjOutline);
    }
    // Sign post, 32x32.
    DrawFillRect(p, 126, 44, 4, 18, kObjBark);
    DrawFillRect(p, 114, 34, 28, 12, kObjWood);
    DrawText5x7(p, 116, 36, "CAVE", kObjOutline, 1);
    DrawOutline(p, 112, 30, 32, 34, kObjOutline);
    MsaWriterFile file;
    file.images = {bmpName};
    file.groups = {{MsaCell(0, 0, 48, 64, 16, 48)},
                   {MsaCell(48, 32, 32, 32, 8, 16)},
                   {MsaCell(80, 24, 16, 40, 0, 24)},
                   {MsaCell(96, 24, 16, 40, 0, 24)},
                   {MsaCell(112, 30, 32, 34, 8, 18)}};
    file.sequences = {{MsaShow(0, 1)},
                      {MsaShow(1, 1)},
                      {MsaLoopStart(0), MsaShow(2, 6), MsaShow(3, 6), MsaLoopEnd()},
                      {MsaShow(4, 1)}};
    return {{bmpName, BmpBuild(p), true}, {msaName, MsaBuild(file), false}};
}

struct Layers {
    MapFileDesc desc;
    uint16_t& Tile(int x, int y) { return desc.tiles[static_cast<size_t>(y) * desc.width + x]; }
    uint16_t& Obj(int x, int y) { return desc.objects[static_cast<size_t>(y) * desc.width + x]; }
    uint8_t& Col(int x, int y) { return desc.collision[static_cast<size_t>(y) * desc.width + x]; }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < desc.width && y < desc.height; }
    void Object(int x, int y, uint16_t object, bool blocks) {
        if (!In(x, y)) return;
        Obj(x, y) = object;
        if (blocks) Col(x, y) = kBlocked;
    }
    // Every cell from (x0, y0) on, outside the first w x h cells, becomes a
    // blocking wall of the tile.
    void WallBeyond(int w, int h, uint16_t wall) {
        for (int y = 0; y < desc.height; ++y)
            for (int x = 0; x < desc.width; ++x)
                if (x >= w || y >= h) {
                    Tile(x, y) = wall;
                    Col(x, y) = kBlocked;
                }
    }
};

// Where the world map enters the maps: the entrances of its location rows,
// by map id, one per distinct point (the first row of a point names it).
struct Entrance {
    int x, y, row;
};

std::map<int, std::vector<Entrance>> WorldMapEntrances() {
    std::map<int, std::vector<Entrance>> out;
    for (int row = 0; row < kWorldMapRowCount; ++row) {
        const WorldMapLocationRow& r = WorldMapLocationTable[row];
        std::vector<Entrance>& list = out[r.map];
        const bool known = std::any_of(list.begin(), list.end(), [&](const Entrance& e) { return e.x == r.x && e.y == r.y; });
        if (!known) list.push_back({r.x, r.y, row});
    }
    return out;
}

// A clearing around an entrance, cut out of the wall: floor cells 13 wide
// and 10 high around the entrance's cell, the last two rows a strip of
// south arrows whose exit rectangle leads back to the world map at the
// entrance's row (the party walks out southwards). The leader stands three
// cells north of the strip.
constexpr int kClearingLeft = 6, kClearingRight = 6, kClearingUp = 5, kClearingStrip = 3, kClearingDown = 4;
constexpr int32_t kLeaveSouth = 4;  // the exit's leave pattern

void CarveClearing(Layers& m, const Entrance& e, uint16_t floor, uint16_t arrow) {
    const int cx = e.x / 16, cy = e.y / 16;
    for (int y = cy - kClearingUp; y <= cy + kClearingDown; ++y)
        for (int x = cx - kClearingLeft; x <= cx + kClearingRight; ++x) {
            if (!m.In(x, y)) continue;
            m.Tile(x, y) = y >= cy + kClearingStrip ? arrow : floor;
            m.Col(x, y) = 0;
        }
}

MapExitRect ClearingExit(const Entrance& e) {
    const int cx = e.x / 16, cy = e.y / 16;
    MapExitRect r{};
    r.x0 = 16 * (cx - kClearingLeft);
    r.y0 = 16 * (cy + kClearingStrip);
    r.x1 = 16 * (cx + kClearingRight + 1) - 1;
    r.y1 = 16 * (cy + kClearingDown + 1) - 1;
    r.exit = MapExit{MAP_EXIT_WORLD, e.row, 0, 0, 0, 0, 0, kLeaveSouth};
    return r;
}

// The smallest map (at least one screen) whose walkable area holds every
// entrance's whole clearing, its arrows and its east part (where place 9's
// item shop stands) included: the leader's x may reach the largest camera
// x + 316 (16 w - 324) and y the largest camera y + 256 (16 h - 224).
int PlaceMapWidth(const Entrance& e) { return std::max(40, (16 * (e.x / 16 + kClearingRight + 1) + 324 + 15) / 16); }
int PlaceMapHeight(const Entrance& e) { return std::max(30, e.y / 16 + kClearingDown + 1 + 224 / 16); }

MapFileDesc PlaceDesc(const std::vector<Entrance>& entrances) {
    int w = 0, h = 0;
    for (const Entrance& e : entrances) {
        w = std::max(w, PlaceMapWidth(e));
        h = std::max(h, PlaceMapHeight(e));
    }
    return MapMakeDesc(w, h);
}

// The village: grass, a sandy road from the start east to the map's edge
// (arrows at the end), a stone plaza where the chief stands, a pond, trees
// along the edges, torches by the plaza and the glowing strip of the touch
// zone across the road.
MapFileDesc Village() {
    Layers m{MapMakeDesc(kVillageMapW, kVillageMapH)};
    for (int y = 0; y < kVillageH; ++y)
        for (int x = 0; x < kVillageW; ++x)
            m.Tile(x, y) = DrawNoise(x, y, 21, 9) == 0 ? kFlowers : DrawNoise(x, y, 22, 3) == 0 ? kGrass2 : kGrass;
    const int roadY = kVillageEntryY / 16;
    for (int x = 18; x < kVillageW; ++x) m.Tile(x, roadY) = m.Tile(x, roadY + 1) = kPath;
    for (int x = kVillageW - 3; x < kVillageW; ++x) m.Tile(x, roadY) = m.Tile(x, roadY + 1) = kArrow;
    const int cx = kChiefX8 / 2, cy = kChiefY8 / 2;
    for (int y = cy - 3; y <= cy + 2; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) m.Tile(x, y) = kPlaza;
    for (int y = cy + 3; y < roadY; ++y) m.Tile(cx, y) = m.Tile(cx + 1, y) = kPath;
    for (int y = kTouchY0 / 2; y <= kTouchY1 / 2; ++y)
        for (int x = kTouchX0 / 2; x <= kTouchX1 / 2; ++x) m.Tile(x, y) = kGlow;
    // The pond, south-west of the road.
    for (int y = 0; y < kVillageH; ++y)
        for (int x = 0; x < kVillageW; ++x) {
            const double dx = (x - 9.5) / 7.0, dy = (y - 34.5) / 4.5;
            if (dx * dx + dy * dy < 1) {
                m.Tile(x, y) = (x + y) % 2 ? kWater : kWater2;
                m.Col(x, y) = kBlocked;
            }
        }
    // Trees around the edges of the walkable part, rocks here and there.
    for (int x = 2; x < kVillageW; x += 3) {
        m.Object(x, 14, kTree, true);
        m.Object(x + 1, 44, kTree, true);
    }
    for (int y = 17; y < 44; y += 3) m.Object(3, y, kTree, true);
    m.Object(30, 20, kRock, true);
    m.Object(47, 36, kRock, true);
    m.Object(cx - 4, cy - 3, kTorch, true);
    m.Object(cx + 4, cy - 3, kTorch, true);
    m.Object(kVillageW - 4, roadY - 1, kSign, true);
    m.WallBeyond(kVillageW, kVillageH, kForest);
    const std::map<int, std::vector<Entrance>> entrances = WorldMapEntrances();
    for (const Entrance& e : entrances.at(kVillageMap)) CarveClearing(m, e, kGrass, kArrowSouth);
    return m.desc;
}

// The cave: a corridor of floor between rock walls (blocking), torches on
// the north wall, arrows at the east end where the way out lies.
MapFileDesc Cave() {
    Layers m{MapMakeDesc(kCaveMapW, kCaveMapH)};
    constexpr int kTop = 15, kBottom = 28;  // floor rows kTop..kBottom
    for (int y = 0; y < kCaveH; ++y)
        for (int x = 0; x < kCaveW; ++x) {
            if (y >= kTop && y <= kBottom) {
                m.Tile(x, y) = DrawNoise(x, y, 31, 4) == 0 ? kCaveFloor2 : kCaveFloor;
            } else {
                m.Tile(x, y) = y == kTop - 1 ? kCaveWallTop : kCaveWall;
                m.Col(x, y) = kBlocked;
            }
        }
    const int roadY = kCaveEntryY / 16;
    for (int x = kCaveW - 3; x < kCaveW; ++x) m.Tile(x, roadY) = kCaveArrow;
    for (int x = 4; x < kCaveW; x += 8) m.Object(x, kTop, kTorch, false);
    m.Object(30, kBottom, kRock, true);
    m.Object(50, kBottom - 1, kRock, true);
    m.WallBeyond(kCaveW, kCaveH, kCaveWall);
    const std::map<int, std::vector<Entrance>> entrances = WorldMapEntrances();
    for (const Entrance& e : entrances.at(kCaveMap)) CarveClearing(m, e, kCaveFloor, kCaveArrowSouth);
    return m.desc;
}

// The map of a place of the world map: treetops all over, a clearing at
// each entrance.
MapFileDesc Place(const std::vector<Entrance>& entrances) {
    Layers m{PlaceDesc(entrances)};
    m.WallBeyond(0, 0, kForest);
    for (const Entrance& e : entrances) CarveClearing(m, e, kGrass, kArrowSouth);
    return m.desc;
}

std::string PlaceMapName(int map) {
    char name[16];
    std::snprintf(name, sizeof name, "splc%03d.map", map);
    return name;
}

// The battle background of the cave: a dim vault with a floor of stones,
// 1280x960, as the battle draws it from (-320, -240) (the screen shows its
// middle; the wide view and the camera show the rest).
BmpPicture BattleBack() {
    constexpr int kW = 1280, kH = 960;
    constexpr int kFloor = 400;  // 160 on the screen: the battlers stand on it
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 0; i < 64; ++i) pal[1 + i] = DrawMix({8, 4, 16}, {88, 72, 104}, i / 63.0);
    for (int i = 0; i < 32; ++i) pal[80 + i] = DrawMix({20, 16, 24}, {96, 88, 80}, i / 31.0);
    BmpPicture p = BmpMakePicture(kW, kH, pal);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (y >= kFloor) {
                // The floor: rows of stones, lighter toward the viewer.
                const int row = (y - kFloor) / 24, col = (x + row * 29) / 56;
                const bool seam = (y - kFloor) % 24 == 0 || (x + row * 29) % 56 == 0;
                const int v = seam ? 2 : 8 + row / 2 + DrawNoise(col, row, 53, 6);
                DrawPut(p, x, y, static_cast<uint8_t>(80 + std::min(31, v)));
                continue;
            }
            const double arch = std::hypot((x - 640) / 640.0, (y - kFloor) / 400.0);
            const int v = static_cast<int>(63 * std::max(0.0, 1.0 - arch)) + DrawNoise(x / 4, y / 4, 41, 6);
            DrawPut(p, x, y, static_cast<uint8_t>(1 + std::min(63, v)));
        }
    return p;
}

void SetName(char* dest, size_t size, const char* name) {
    std::strncpy(dest, name, size - 1);
    dest[size - 1] = '\0';
}

MapExit Exit(int32_t kind, int32_t location, int32_t map, int32_t x, int32_t y, int32_t dir, int32_t block) {
    MapExit e{};
    e.kind = kind;
    e.location = location;
    e.map = map;
    e.x = x;
    e.y = y;
    e.dir = dir;
    e.block = block;
    return e;
}

}  // namespace

std::vector<PacWriterEntry> SampleMapEntries() {
    std::vector<PacWriterEntry> out = {{"smap00.bmp", BmpBuild(TileSheet()), true},
                                       {"sample0.map", MapFileBuild(Village()), false},
                                       {"sample1.map", MapFileBuild(Cave()), false},
                                       {"sbtl01.bmp", BmpBuild(BattleBack()), true}};
    for (PacWriterEntry& e : ObjectFile("sobj00.msa", "sobj00.bmp")) out.push_back(std::move(e));
    for (PacWriterEntry& e : ObjectFile("sobj01.msa", "sobj01.bmp")) out.push_back(std::move(e));
    for (const auto& [map, entrances] : WorldMapEntrances()) {
        if (map == kVillageMap || map == kCaveMap) continue;
        out.push_back({PlaceMapName(map), MapFileBuild(Place(entrances)), true});
    }
    return out;
}

std::string SampleMapTableText() {
    const MapExit none = Exit(MAP_EXIT_NONE, 0, 0, 0, 0, 0, 0);
    std::map<int, std::vector<Entrance>> entrances = WorldMapEntrances();
    auto addClearings = [&](int map, MapRecord& r) {
        for (const Entrance& e : entrances[map]) r.exits[r.exitCount++] = ClearingExit(e);
    };
    // Leave pattern 2: the party walks out east.
    const MapExit toCave = Exit(MAP_EXIT_MAP, 0, kCaveMap, kCaveEntryX, kCaveEntryY, kCaveEntryDir, 2);
    const MapExit caveToWorld = Exit(MAP_EXIT_WORLD, kWorldMapArrivalRow, 0, 0, 0, 0, 2);

    MapTableTextRecord village{};
    village.id = kVillageMap;
    MapRecord& v = village.record;
    SetName(v.mapFile, sizeof v.mapFile, "sample0.map");
    SetName(v.tileBmp, sizeof v.tileBmp, "smap00.bmp");
    SetName(v.objectMsa, sizeof v.objectMsa, "sobj00.msa");
    SetName(v.script, sizeof v.script, "SCR\\sample0.scr");
    v.music = kVillageMusic;
    v.entryX = kVillageEntryX / 8;
    v.entryY = kVillageEntryY / 8;
    v.entryDir = kVillageEntryDir;
    v.west = v.north = v.south = none;
    // The map reaches beyond the drawn village (for the world map's
    // clearing), so its east edge lies in the forest: the way into the cave
    // is the drawn village's east part.
    v.east = toCave;
    v.exits[v.exitCount++] = MapExitRect{kVillageEastExitX, 0, kVillageW * 16 - 1, kVillageH * 16 - 1, toCave};
    addClearings(kVillageMap, v);

    MapTableTextRecord cave{};
    cave.id = kCaveMap;
    MapRecord& c = cave.record;
    SetName(c.mapFile, sizeof c.mapFile, "sample1.map");
    SetName(c.tileBmp, sizeof c.tileBmp, "smap00.bmp");
    SetName(c.objectMsa, sizeof c.objectMsa, "sobj01.msa");
    SetName(c.battleBack, sizeof c.battleBack, "sbtl01.bmp");
    SetName(c.script, sizeof c.script, "SCR\\sample1.scr");
    c.music = kCaveMusic;
    c.dungeon = 1;
    c.area = 26;
    c.entryX = kCaveTableEntryX8;
    c.entryY = kCaveTableEntryY8;
    c.entryDir = kCaveEntryDir;
    c.north = c.south = none;
    c.west = Exit(MAP_EXIT_MAP, 0, kVillageMap, kVillageBackX, kVillageBackY, kVillageBackDir, 1);
    c.east = caveToWorld;
    c.exits[c.exitCount++] = MapExitRect{kCaveEastExitX, 0, kCaveW * 16 - 1, kCaveH * 16 - 1, caveToWorld};
    addClearings(kCaveMap, c);

    std::vector<MapTableTextRecord> records = {village, cave};
    for (const auto& [map, list] : entrances) {
        if (map == kVillageMap || map == kCaveMap) continue;
        MapTableTextRecord place{};
        place.id = map;
        MapRecord& p = place.record;
        SetName(p.mapFile, sizeof p.mapFile, PlaceMapName(map).c_str());
        SetName(p.tileBmp, sizeof p.tileBmp, "smap00.bmp");
        SetName(p.objectMsa, sizeof p.objectMsa, "sobj00.msa");
        p.music = kVillageMusic;
        if (map == kSavePlaceMap) SetName(p.script, sizeof p.script, "SCR\\sample2.scr");
        if (map == kDungeonPlaceMap) {
            p.dungeon = 1;
            SetName(p.battleBack, sizeof p.battleBack, "sbtl01.bmp");
        }
        p.entryX = list[0].x / 8;
        p.entryY = list[0].y / 8;
        p.west = p.east = p.north = p.south = none;
        addClearings(map, p);
        records.push_back(place);
    }
    return MapTableTextBuild(records);
}
