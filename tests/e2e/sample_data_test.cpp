// The sample data set as the game reads it: every picture and animation the
// title, the field and the world map load is there and parses, the map table
// text is taken, the maps load with their scripts, every place of the world
// map enters a map with a way back, and the world-map script has a travel
// block for every hop the world map can start.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "data/map_table.h"
#include "data/worldmap_tables.h"
#include "engine/archive.h"
#include "engine/bitmap.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "field/map.h"
#include "field/script.h"
#include "support/reset.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_layout.h"

namespace {

class SampleDataTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }
};

TEST_F(SampleDataTest, EveryPictureAndAnimationTheGameLoadsIsThere) {
    const char* const pictures[] = {
        // UI, faces, gauges, pointer sheets, skip prompt, world map.
        "win.bmp", "back_00b.bmp", "gra_r2.bmp", "gra_g2.bmp", "gra_b2.bmp", "scrbar.bmp", "facegg1.bmp",
        "facegg2.bmp", "botan.bmp", "gage.bmp", "buki00.bmp", "fa_c000.bmp", "fa_c051.bmp", "fa_d020.bmp",
        "fa_d111.bmp", "point.bmp", "curnrm.bmp", "pressskp.bmp", "worldmap.bmp", "a_part6.bmp", "a_part3d.bmp",
        // The title screen and its menu rows.
        "back_00.bmp", "press.bmp", "bigmenu0.bmp", "bigmenu1.bmp", "bigmenu2.bmp", "bigmenu3.bmp",
    };
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        ImageRecord image{};
        EXPECT_EQ(PacLoadBmp("grpdata.pac", name, &image), 1);
        EXPECT_GT(image.width, 0);
        FreeImage(&image);
    }
    // The title's own pictures: the title has index-0 holes inside its
    // bounds, the corner notice fits the corner.
    ImageRecord title{}, corner{};
    ASSERT_EQ(PacLoadBmp("visual0.pac", "title_a.bmp", &title), 1);
    ASSERT_EQ(PacLoadBmp("visual0.pac", "copyrigh.bmp", &corner), 1);
    const size_t titlePixels = static_cast<size_t>(title.width) * title.height;
    const size_t holes = static_cast<size_t>(std::count(title.pixels, title.pixels + titlePixels, 0));
    EXPECT_GT(holes, titlePixels / 4);
    EXPECT_LT(holes, titlePixels);
    EXPECT_LE(74 + title.width, 640);
    EXPECT_LE(corner.width, 640);
    FreeImage(&title);
    FreeImage(&corner);
    const char* const animations[] = {
        "C_N000.msa", "C_M000.msa", "C_B000.msa", "C_T0000j.msa", "C_N020.msa", "C_M020.msa",
        "C_B020.msa", "C_T0200j.msa", "C_N050.msa", "C_N060.msa", "bs.msa", "bs2.msa", "bs3.msa",
        "tres00.msa", "Evmark.msa", "fwmap_l.msa",
    };
    for (const char* name : animations) {
        SCOPED_TRACE(name);
        EXPECT_GT(MsaLoad("grpdata.pac", name, 999, 12000), 0);
        MsaFree(999, 1);
    }
    // The field figures have the 16 stand and walk sequences and the intro's.
    ASSERT_GT(MsaLoad("grpdata.pac", "C_N000.msa", 999, 12000), 0);
    EXPECT_EQ(MsaGetSlot(999)->seqCount, 17);
    MsaFree(999, 1);
}

TEST_F(SampleDataTest, TheMapsTheirTableAndScriptsLoad) {
    using namespace SampleLayout;
    // The village, the cave, the treasure room and a map for every other map
    // the world map enters.
    std::set<int> worldMaps = {kVillageMap, kCaveMap, kRoomMap};
    for (const WorldMapLocationRow& r : WorldMapLocationTable) worldMaps.insert(r.map);
    ASSERT_EQ(MapTableLoadFromData(), static_cast<int>(worldMaps.size()));
    const int maps[] = {kVillageMap, kCaveMap, kRoomMap};
    const int widths[] = {kVillageMapW, kCaveMapW, kRoomMapW};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(maps[i]);
        SetCurrentMapPos(maps[i], 0, 0, 0, 0);
        MapEnter();
        EXPECT_EQ(MapGetWidth(), widths[i]);
        EXPECT_NE(MapTilePicture()->pixels, nullptr);
        EXPECT_NE(MapObjectPicture()->pixels, nullptr);
        ScriptContext ctx{};
        EXPECT_EQ(MapScriptLoad(&ctx), 1);
        EXPECT_EQ(ScriptStartBlock(&ctx, 0), 1);
        ScriptUnload(&ctx);
        MapUnload();
    }
    EXPECT_EQ(GetMapEntryX(kVillageMap), kVillageEntryX);
    EXPECT_EQ(GetMapEntryY(kVillageMap), kVillageEntryY);
    EXPECT_EQ(GetMapRecord(kCaveMap)->dungeon, 1);
    EXPECT_EQ(GetMapRecord(kCaveMap)->east.kind, MAP_EXIT_WORLD);
    EXPECT_EQ(GetMapRecord(kVillageMap)->east.map, kCaveMap);
    EXPECT_EQ(GetMapRecord(kRoomMap)->dungeon, 1);
    EXPECT_EQ(GetMapRecord(kRoomMap)->area, kRoomArea);
}

// Every place the world map opens enters a map with a way back: the row's
// entrance lies in the walkable area of a map that loads, and from it the
// leader can walk (over cells without collision, inside the area the map's
// edges allow) into an exit rectangle that leads to the world map.
TEST_F(SampleDataTest, EveryPlaceOfTheWorldMapEntersAMapWithAWayBackToIt) {
    ASSERT_GT(MapTableLoadFromData(), 0);
    for (int row = 0; row < kWorldMapRowCount; ++row) {
        const WorldMapLocationRow& r = WorldMapLocationTable[row];
        SCOPED_TRACE(testing::Message() << "row " << row << ": map " << r.map);
        SetCurrentMapPos(r.map, r.x, r.y, r.z, r.dir);
        MapEnter();
        const uint8_t* collision = MapCollisionLayer();
        ASSERT_NE(collision, nullptr);
        const int w = MapGetWidth(), h = MapGetHeight();
        const int left = 316, right = MapGetMaxX() + 316, top = 256, bottom = MapGetMaxY() + 256;
        EXPECT_TRUE(r.x >= left && r.x <= right && r.y - r.z >= top && r.y - r.z <= bottom);
        // The pixels of a cell the leader may stand on.
        auto box = [&](int cx, int cy, int* x0, int* y0, int* x1, int* y1) {
            *x0 = std::max(16 * cx, left);
            *x1 = std::min(16 * cx + 15, right);
            *y0 = std::max(16 * cy, top);
            *y1 = std::min(16 * cy + 15, bottom);
            return *x0 <= *x1 && *y0 <= *y1 && collision[static_cast<size_t>(cy) * w + cx] == 0;
        };
        const MapRecord* rec = GetMapRecord(r.map);
        std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
        std::vector<std::pair<int, int>> todo = {{r.x / 16, r.y / 16}};
        bool wayBack = false;
        while (!todo.empty() && !wayBack) {
            const auto [cx, cy] = todo.back();
            todo.pop_back();
            int x0, y0, x1, y1;
            if (cx < 0 || cy < 0 || cx >= w || cy >= h || seen[static_cast<size_t>(cy) * w + cx]) continue;
            seen[static_cast<size_t>(cy) * w + cx] = 1;
            if (!box(cx, cy, &x0, &y0, &x1, &y1)) continue;
            for (int i = 0; i < rec->exitCount; ++i) {
                const MapExitRect& e = rec->exits[i];
                wayBack |= e.exit.kind == MAP_EXIT_WORLD && e.x0 <= x1 && x0 <= e.x1 && e.y0 <= y1 && y0 <= e.y1;
            }
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({cx + dx, cy + dy});
        }
        EXPECT_TRUE(wayBack);
        MapUnload();
    }
}

TEST_F(SampleDataTest, TheWorldMapScriptHasEveryTravelBlockAndTheSoundsAreThere) {
    ScriptContext ctx{};
    ASSERT_EQ(ScriptLoad("SCR\\worldmap.scr", &ctx), 1);
    for (int row = 0; row < kWorldMapRowCount; ++row)
        for (int dest = 0; dest < kWorldMapPlaceCount; ++dest) {
            const WorldMapHop& hop = WorldMapHopEntry(row, WorldMapHopEntry(row, dest).next);
            if (hop.block == kWorldMapNoJourney) continue;
            SCOPED_TRACE(testing::Message() << "row " << row << " to " << dest << ": block " << hop.block);
            EXPECT_EQ(ScriptStartBlock(&ctx, hop.block), 1);
            ScriptEnd(&ctx);
        }
    ScriptUnload(&ctx);
    for (const char* wave : {"WAV\\147.wav", "WAV\\148.wav", "WAV\\149.wav", "WAV\\090.wav", "WAV\\064.wav"}) {
        SCOPED_TRACE(wave);
        char path[256];
        ASSERT_EQ(PlatResolvePath(wave, path, sizeof path), 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
    // Music n is track n + 1: the opening, the title, the title menu, the
    // world map, the two maps, battle.
    for (int track : {2, 3, 4, 6, 7, 9, 15}) EXPECT_GT(PlatCdTrackLengthMs(track), 1000u) << track;
}

}  // namespace
