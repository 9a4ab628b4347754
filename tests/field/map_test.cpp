// The map table, map files, entering and leaving a map, music and exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "data/map_table.h"
#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/palcycle.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/script.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/reset.h"
#include "tests/field/map_fixture.h"
#include "tools/script_asm.h"

namespace {

class MapTest : public GameTest {};

// Packs each 16-bit value low byte first, the order the map reader expects; for example Words({4,
// 258}) gives the bytes 04 00 02 01.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> out;
    for (uint16_t w : words) {
        out.push_back(static_cast<uint8_t>(w));
        out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
}

// Writes the fixture data set with the given map description in place of the default one, then
// loads it under map 0's file name. Returns 0 without loading when the fixture could not be
// written.
int LoadDesc(const MapFileDesc& desc) {
    mapfix::Options o;
    o.desc = desc;
    if (!mapfix::Write(o)) return 0;
    return MapFileLoad("evt01a.map");
}

// ---- The table ------------------------------------------------------------------

TEST_F(MapTest, TableNamesEveryMapFile) {
    // Map 0's file is the name LoadDesc and the fixture use, so the tests below that load a map
    // always exercise this row.
    EXPECT_STREQ(GetMapRecord(0)->mapFile, "evt01a.map");
    EXPECT_STREQ(GetMapRecord(36)->mapFile, "dun009.map");
    // Rows may share one map file, so a file name does not identify a row.
    EXPECT_STREQ(GetMapRecord(64)->mapFile, "dun009.map");  // shared
    EXPECT_STREQ(GetMapRecord(103)->mapFile, "sabahon.map");
    EXPECT_STREQ(GetMapRecord(151)->mapFile, "white.map");
    // Indices past the last row or below zero give null rather than a record; callers must check
    // before reading fields.
    EXPECT_EQ(GetMapRecord(152), nullptr);
    EXPECT_EQ(GetMapRecord(-1), nullptr);
    // Every row's music must be one of these numbers; a table change adding another track must
    // extend this set.
    const std::set<int> musics = {6, 7, 8, 9, 11, 12, 13, 17, 18, 20};
    int withoutScript = 0;
    for (int m = 0; m < kMapCount; ++m) {
        const MapRecord* r = GetMapRecord(m);
        SCOPED_TRACE(m);
        EXPECT_TRUE(musics.count(r->music));
        EXPECT_GE(r->area, 0);
        EXPECT_LE(r->area, kMapAreaMax);
        EXPECT_TRUE(r->dungeon == 0 || r->dungeon == 1);
        EXPECT_LE(r->exitCount, kMapExitRectMax);
        // The length plus its terminator must stay below the field size, so each name leaves at
        // least one spare byte besides the NUL.
        EXPECT_LT(std::strlen(r->mapFile) + 1, sizeof r->mapFile);
        if (!r->script[0]) ++withoutScript;
    }
    // Rows with an empty script name are the maps MapGetScriptName answers null for.
    EXPECT_EQ(withoutScript, 65);
}

TEST_F(MapTest, TellingRowsOfTheTable) {
    const MapRecord* m0 = GetMapRecord(0);
    EXPECT_STREQ(m0->tileBmp, "fld01a.bmp");
    EXPECT_STREQ(m0->objectMsa, "sc01a.msa");
    EXPECT_EQ(m0->music, 17);
    EXPECT_EQ(m0->dungeon, 0);
    EXPECT_STREQ(m0->battleBack, "");
    EXPECT_STREQ(m0->script, "SCR\\deruto.scr");
    // Map 0 has both rectangle exits and edge exits; the edges below are read as whole MapExit
    // records by the exit tests.
    EXPECT_EQ(m0->exitCount, 10);
    EXPECT_EQ(m0->west.kind, 2);
    EXPECT_EQ(m0->west.location, 6);
    EXPECT_EQ(m0->west.block, 5);
    EXPECT_EQ(m0->east.map, 14);
    EXPECT_EQ(m0->east.y, 1984);
    EXPECT_EQ(m0->north.x, 3600);
    EXPECT_EQ(m0->south.block, 4);

    const MapRecord* m2 = GetMapRecord(2);
    EXPECT_STREQ(m2->tileBmp, "duf000.bmp");
    EXPECT_STREQ(m2->battleBack, "se01t.bmp");
    EXPECT_EQ(m2->dungeon, 1);
    EXPECT_EQ(m2->area, 26);
    EXPECT_EQ(m2->west.map, 3);
    EXPECT_EQ(m2->east.dir, 6);
    // Map 2's north edge has no exit, so walking off that side only clamps the position.
    EXPECT_EQ(m2->north.kind, MAP_EXIT_NONE);

    // Entry points are returned in map pixels, eight times the stored unit: 1600 here is 200
    // units, as the round-trip test shows with 12 becoming 96.
    EXPECT_EQ(GetMapEntryX(12), 1600);
    EXPECT_EQ(GetMapEntryY(12), 1392);
    EXPECT_EQ(GetMapEntryZ(12), 0);
    EXPECT_EQ(GetMapEntryDir(12), 2);
    EXPECT_EQ(GetMapRecord(12)->south.location, 21);
    EXPECT_STREQ(GetMapRecord(15)->battleBack, "012sen.bmp");
    EXPECT_EQ(GetMapRecord(15)->area, 35);
    EXPECT_EQ(GetMapRecord(15)->north.location, 22);
    // An index outside the table reads as 0 instead of failing, so callers get a harmless origin.
    EXPECT_EQ(GetMapEntryX(200), 0);
}

TEST_F(MapTest, TableReplacedFromDataFileRoundTrip) {
    // Starts from map 0's row so every field is valid, then stores it under index 7.
    MapTableTextRecord r{7, *GetMapRecord(0)};
    std::strcpy(r.record.mapFile, "mine.map");
    std::strcpy(r.record.script, "SCR\\mine.scr");
    r.record.dungeon = 1;
    r.record.area = 40;
    // Stored in entry units; GetMapEntryX multiplies by 8, giving the 96 checked below.
    r.record.entryX = 12;
    r.record.exitCount = 2;
    r.record.exits[1].exit.kind = MAP_EXIT_BY_STORY;
    r.record.battleBack[0] = 0;
    // Writes the text form to the data folder's table file, which MapTableLoadFromData reads; it
    // returns 1 when the file was applied.
    std::ofstream(kMapTableFile) << MapTableTextBuild({r});
    EXPECT_EQ(MapTableLoadFromData(), 1);
    const MapRecord* got = GetMapRecord(7);
    EXPECT_STREQ(got->mapFile, "mine.map");
    EXPECT_STREQ(got->script, "SCR\\mine.scr");
    EXPECT_STREQ(got->battleBack, "");
    EXPECT_EQ(got->dungeon, 1);
    EXPECT_EQ(GetMapEntryX(7), 96);
    EXPECT_EQ(got->exitCount, 2);
    // Only the first exitCount rectangles are compared, since the rest of the array is not part of
    // the round trip.
    EXPECT_EQ(std::memcmp(got->exits, r.record.exits, sizeof got->exits[0] * 2), 0);
    // The four edge exits lie next to each other starting at west, so one memcmp covers west,
    // east, north and south.
    EXPECT_EQ(std::memcmp(&got->west, &r.record.west, sizeof(MapExit) * 4), 0);
    // Rows missing from the file keep their built-in values; the file replaces row by row, not the
    // whole table.
    EXPECT_STREQ(GetMapRecord(8)->mapFile, "evt01e01.map");  // others stay
    // Restores every built-in row, so later tests see the original map 7 again.
    MapTableReset();
    EXPECT_STREQ(GetMapRecord(7)->mapFile, "evt20a.map");
}

TEST_F(MapTest, BadTableTextIsRefusedWhole) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"map 5 a.map b.bmp c.msa 8 1 - - 3 0 0 0 0\nmap 152 a.map - - 8 0 - - 0 0 0 0 0\n", 2},
        {"edge west 1 0 0 0 0 0 0 0\n", 1},
        {"map 5 a.map - - 8 1 - - 3 0 0 0 0\nedge up 1 0 0 0 0 0 0 0\n", 2},
        {"map 5 a.map - - 8 1 - - 3 0 0 0 0\nedge west 9 0 0 0 0 0 0 0\n", 2},
        {"# c\n\nmap 5 a.map - - 8 2 - - 3 0 0 0 0\n", 3},
        {"map 5 a.map - - 8 1 - - 41 0 0 0 0\n", 1},
        {"map 5 averyveryverylongname.map - - 8 1 - - 3 0 0 0 0\n", 1},
        {"map 5 a.map - - x 1 - - 3 0 0 0 0\n", 1},
        {"mop 5\n", 1},
        {"", 1},                                                      // nothing to apply
        {"# only a comment\n\n", 2},
        {"map 5 a.map - - 8 1 - - 3 0 0 0 0\nmap 6 b.map\x01 - - 8 1 - - 3 0 0 0 0\n", 2},
    };
    // Each text must be refused as a whole with -1 and the line of the first error, and map 5 must
    // keep its built-in file even when an earlier line was valid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MapTableError e{};
        // The message is streamed only so a failing case shows why the parser refused or accepted
        // it.
        EXPECT_EQ(MapTableReplaceFromText(c.text, std::strlen(c.text), &e), -1) << e.message;
        EXPECT_EQ(e.line, c.line);
        EXPECT_STREQ(GetMapRecord(5)->mapFile, "dun005.map");
    }
    std::string many = "map 5 a.map - - 8 1 - - 3 0 0 0 0\n";
    for (int i = 0; i < 13; ++i) many += "rect 0 0 1 1 1 0 0 0 0 0 0 0\n";
    MapTableError e{};
    EXPECT_EQ(MapTableReplaceFromText(many.data(), many.size(), &e), -1);
    EXPECT_EQ(e.line, 14);
    // With no table file present, loading is not an error and returns 0, unlike the -1 of a broken
    // file.
    EXPECT_EQ(MapTableLoadFromData(), 0);  // no file: nothing to do
    // A NUL inside a word would otherwise end it early: "map\0junk" read as "map".
    const char nul[] = "map\0junk 5 a.map - - 8 1 - - 3 0 0 0 0\n";
    // The length includes the embedded NUL, so the parser sees "map" followed by a NUL and must
    // reject that word.
    EXPECT_EQ(MapTableReplaceFromText(nul, sizeof nul - 1, &e), -1);
    EXPECT_EQ(e.line, 1);
}

// The data folder's file replaces the built-in records only when it parses
// whole: an empty file, random bytes or one too large for the reader leave
// the built-in table, with one trace line for the run naming the file and
// the line, however often the title and the field apply it.
TEST_F(MapTest, ABrokenTableFileLeavesTheBuiltInTableAndIsReportedOnce) {
    // A fixed seed makes the noise, and so the reported line, the same on every run.
    std::mt19937 random(7);
    std::string noise(3000, '\0');
    // Each 32-bit draw is cut to its low byte, so any byte value, NUL and newline included, can
    // appear.
    for (char& c : noise) c = static_cast<char>(random());
    const std::string good = "map 5 a.map - - 8 1 - - 3 0 0 0 0\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* trace;
    } cases[] = {
        {"empty", "", "maptable.dat line 1: no map line; the built-in map table stays\n"},
        {"random bytes", noise, nullptr},
        {"a valid file cut inside a line", good + "map 6 b.map - - 8", "maptable.dat line 2: map: expected 13 values; "
                                                                         "the built-in map table stays\n"},
        {"larger than 1 MiB", good + std::string(1 << 20, '#'),
         "maptable.dat: the file is larger than 1 MiB; the built-in map table stays\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets all modules so each case starts before the one-time report, letting every case
        // check its own single trace line.
        ResetAllModules();
        std::ofstream(kMapTableFile, std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MapTableLoadFromData(), -1);
        // The second load must fail again but print nothing new; the captured text then holds one
        // report for both calls.
        EXPECT_EQ(MapTableLoadFromData(), -1);
        const std::string trace = testing::internal::GetCapturedStderr();
        if (c.trace) {
            EXPECT_EQ(trace, c.trace);
        } else {
            // For random bytes the failing line cannot be predicted, so only the prefix is checked
            // (rfind at 0 tests a prefix) and exactly one newline.
            EXPECT_EQ(trace.rfind("maptable.dat line ", 0), 0u) << trace;
            EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1) << trace;
        }
        // Every row must stay byte-identical to its default, so a failed file cannot leave even
        // one row half-applied.
        for (int map = 0; map < kMapCount; ++map)
            ASSERT_EQ(std::memcmp(GetMapRecord(map), GetDefaultMapRecord(map), sizeof(MapRecord)), 0) << map;
    }
    // After all the failures, a valid file still applies, so a refusal does not block later loads.
    std::ofstream(kMapTableFile, std::ios::binary) << good;
    EXPECT_EQ(MapTableLoadFromData(), 1);
    EXPECT_STREQ(GetMapRecord(5)->mapFile, "a.map");
}

// An entry point is multiplied by 8 into map pixels at every map change: one
// outside the largest map (4096 cells of 16 pixels) would overflow there.
TEST_F(MapTest, EntryPointOutsideTheLargestMapIsRefused) {
    const struct {
        int32_t x, y;
        bool accepted;
    } cases[] = {
        {0, 0, true}, {kMapEntryUnitMax, kMapEntryUnitMax, true}, {kMapEntryUnitMax + 1, 0, false},
        {0, kMapEntryUnitMax + 1, false}, {-1, 0, false}, {0, -1, false}, {268435456, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Each case starts from the built-in table, so a refused case can be checked against map
        // 5's original file.
        MapTableReset();
        // The entry x and y are the tenth and eleventh of the thirteen values on a map line.
        const std::string text = "map 5 a.map - - 8 1 - - 3 " + std::to_string(c.x) + " " + std::to_string(c.y) +
                                 " 0 0\n";
        MapTableError e{};
        EXPECT_EQ(MapTableReplaceFromText(text.data(), text.size(), &e), c.accepted ? 1 : -1);
        if (c.accepted) {
            // An accepted entry reads back eight times larger, the pixel value used at each map
            // change.
            EXPECT_EQ(GetMapEntryX(5), 8 * c.x);
            EXPECT_EQ(GetMapEntryY(5), 8 * c.y);
        } else {
            // For the last case, 268435456 times 8 is 2147483648, one past the largest int32, the
            // overflow the range check prevents.
            EXPECT_EQ(e.line, 1);
            EXPECT_STREQ(GetMapRecord(5)->mapFile, "dun005.map");
        }
    }
}

// ---- Map files ------------------------------------------------------------------------

TEST_F(MapTest, WriterPacksRunsAsTheReaderExpects) {
    // A run is written as the value twice and then its length, so even two equal cells become
    // three words: 4, 4, 2.
    EXPECT_EQ(MapPack16({4, 4}), Words({4, 4, 2}));  // two equal cells are a run
    // A single 4 and the single 6 stay literals, while the three 5s become 5, 5, 3.
    EXPECT_EQ(MapPack16({4, 5, 5, 5, 6}), Words({4, 5, 5, 3, 6}));
    // In the 8-bit layer the value bytes are doubled, but the count is still two bytes, low first:
    // 3 becomes 3, 0.
    EXPECT_EQ(MapPack8({1, 1, 1, 2}), (std::vector<uint8_t>{1, 1, 3, 0, 2}));
    const std::vector<uint16_t> big(70000, 9);
    // A count is at most 65535, so 70000 cells split into a full run and a second run of 70000 -
    // 65535 = 4465.
    EXPECT_EQ(MapPack16(big), Words({9, 9, 65535, 9, 9, 4465}));
}

struct LayerCase {
    const char* name;
    std::vector<uint8_t> raw;
    // first and last are checked at cells 0 and n - 1, which shows whether the output was cut or
    // padded to exactly w * h cells.
    uint16_t first, last;  // expected first and last tile cells
};

TEST_F(MapTest, RunLengthLayersUnpackToExactlyTheMapSize) {
    // The 6 by 4 map holds 24 cells, the n every case is measured against.
    const int w = 6, h = 4, n = w * h;
    const LayerCase cases[] = {
        {"one run fills the layer", Words({7, 7, n}), 7, 7},
        {"trailing literal after a run", Words({7, 7, n - 1, 3}), 7, 3},
        {"literals then a run", Words({1, 2, 5, 5, n - 2}), 1, 5},
        {"extra output dropped", Words({7, 7, 1000, 8, 8, 50}), 7, 7},
        {"short layer zero-filled", Words({7, 7, 5}), 7, 0},
        {"run count cut off", Words({7, 7}), 0, 0},  // a run whose count is missing gives nothing
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapFileDesc s = MapMakeDesc(w, h);
        // Layer 0 is the tile layer; raw bytes replace what MapMakeDesc packed, so malformed runs
        // reach the reader unchanged.
        s.rawLayers[0] = c.raw;
        // Every case loads; odd run data is cut or zero-filled to the map size rather than
        // refused.
        ASSERT_EQ(LoadDesc(s), MAP_FILE_OK);
        EXPECT_EQ(MapTileLayer()[0], c.first);
        EXPECT_EQ(MapTileLayer()[n - 1], c.last);
    }
}

TEST_F(MapTest, EightBitCollisionLayerVariants) {
    const int w = 5, h = 3, n = w * h;
    MapFileDesc s = MapMakeDesc(w, h);
    // 9, 9 starts a run and 15, 0 is its two-byte count, filling all 15 cells.
    s.rawLayers[2] = std::vector<uint8_t>{9, 9, n, 0};
    ASSERT_EQ(LoadDesc(s), MAP_FILE_OK);
    for (int i = 0; i < n; ++i) EXPECT_EQ(MapCollisionLayer()[i], 9);
    s.rawLayers[2] = std::vector<uint8_t>{9, 9, n - 1, 0, 4};  // trailing literal
    ASSERT_EQ(LoadDesc(s), MAP_FILE_OK);
    EXPECT_EQ(MapCollisionLayer()[n - 2], 9);
    EXPECT_EQ(MapCollisionLayer()[n - 1], 4);
    // 1 is a literal, then 2, 2 with count 5 fills cells 1 to 5, and 3, 3 with count 200 fills
    // cells 6 to 14, with the other 191 dropped.
    s.rawLayers[2] = std::vector<uint8_t>{1, 2, 2, 5, 0, 3, 3, 200, 0};  // 1, 2 x5, 3 x9 (dropped past 15)
    ASSERT_EQ(LoadDesc(s), MAP_FILE_OK);
    EXPECT_EQ(MapCollisionLayer()[0], 1);
    EXPECT_EQ(MapCollisionLayer()[5], 2);
    EXPECT_EQ(MapCollisionLayer()[6], 3);
    EXPECT_EQ(MapCollisionLayer()[n - 1], 3);
}

TEST_F(MapTest, LayersAndHeaderValuesRoundTrip) {
    MapFileDesc s = mapfix::DefaultDesc();
    s.header28 = 0x1234;
    s.header36 = 0x0BCD;
    // The added 0x10000 sits above bit 15, so the map's width must still come out as the fixture
    // width.
    s.headerWidth = 0x10000 + mapfix::kWidth;  // only the low 16 bits count
    ASSERT_EQ(LoadDesc(s), MAP_FILE_OK);
    EXPECT_EQ(MapGetWidth(), mapfix::kWidth);
    EXPECT_EQ(MapGetHeight(), mapfix::kHeight);
    EXPECT_EQ(MapGetState()->header28[1], 0x1234);
    EXPECT_EQ(MapGetState()->header36[0], 0x0BCD);
    const size_t n = s.tiles.size();
    // Tiles, objects and events take two bytes per cell and collision one, hence n * 2 against n.
    EXPECT_EQ(std::memcmp(MapTileLayer(), s.tiles.data(), n * 2), 0);
    EXPECT_EQ(std::memcmp(MapObjectLayer(), s.objects.data(), n * 2), 0);
    EXPECT_EQ(std::memcmp(MapCollisionLayer(), s.collision.data(), n), 0);
    EXPECT_EQ(std::memcmp(MapEventLayer(), s.events.data(), n * 2), 0);
}

TEST_F(MapTest, DamagedMapFilesAreRefused) {
    const MapFileDesc good = MapMakeDesc(6, 4);
    // The size of a whole good file lets the truncation case cut exactly its last byte.
    const size_t full = MapFileBuild(good).size();
    struct Case {
        const char* name;
        MapFileDesc desc;
        int result;
    };
    std::vector<Case> cases;
    // Each case copies the good description and applies one change, so a refusal can only come
    // from that change.
    auto add = [&](const char* name, int result, auto change) {
        MapFileDesc s = good;
        change(s);
        cases.push_back({name, s, result});
    };
    add("wrong magic", MAP_FILE_BAD, [](MapFileDesc& s) { s.magic = "MapEdiT "; });
    add("header cut short", MAP_FILE_BAD, [](MapFileDesc& s) { s.truncateTo = 40; });
    add("truncated layers", MAP_FILE_BAD, [&](MapFileDesc& s) { s.truncateTo = full - 1; });
    add("width 0", MAP_FILE_BAD, [](MapFileDesc& s) { s.headerWidth = 0; });
    add("height 4097", MAP_FILE_BAD, [](MapFileDesc& s) { s.headerHeight = 4097; });
    add("negative width", MAP_FILE_BAD, [](MapFileDesc& s) { s.headerWidth = -6; });
    add("offsets go backwards", MAP_FILE_BAD, [](MapFileDesc& s) { s.offsets[2] = 61; });
    // A last-layer offset near the 32-bit limit must be refused rather than used to size or read a
    // layer.
    add("oversized last layer", MAP_FILE_BAD, [&](MapFileDesc& s) { s.offsets[4] = 0x7FFFFFF0u; });
    add("layer past the end", MAP_FILE_BAD, [&](MapFileDesc& s) { s.offsets[4] = static_cast<uint32_t>(full + 2); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good map is loaded first, so the checks after the failure show the earlier map was
        // also released, not just that nothing loaded.
        ASSERT_EQ(LoadDesc(good), MAP_FILE_OK);
        EXPECT_EQ(LoadDesc(c.desc), c.result);
        EXPECT_EQ(MapTileLayer(), nullptr);
        EXPECT_EQ(MapCollisionLayer(), nullptr);
        EXPECT_EQ(MapGetWidth(), 0);
        EXPECT_EQ(MapGetHeight(), 0);
    }
    // The data set is written without any map file, so the load reports the file as missing rather
    // than damaged.
    mapfix::Options o;
    o.withMapFile = false;
    ASSERT_TRUE(mapfix::Write(o));
    EXPECT_EQ(MapFileLoad("evt01a.map"), MAP_FILE_MISSING);
    // A null name reports missing as well, so the loader may be called before a name is known.
    EXPECT_EQ(MapFileLoad(nullptr), MAP_FILE_MISSING);
}

// ---- Entering and leaving ------------------------------------------------------------------

void EnterMap0() {
    // Sets map 0 as current with entry x 640, y 480, height 0 and direction 0, then enters it.
    SetCurrentMapPos(0, 640, 480, 0, 0);
    MapEnter();
}

TEST_F(MapTest, EnterLoadsEverythingAndUnloadLeavesNothingLive) {
    ASSERT_TRUE(mapfix::Write());
    EnterMap0();
    ASSERT_NE(MapTileLayer(), nullptr);
    // The largest camera position is the map's pixel size less the view, 640 and 480 for the
    // fixture map.
    EXPECT_EQ(MapGetMaxX(), 640);
    EXPECT_EQ(MapGetMaxY(), 480);
    EXPECT_GT(MsaGetSeqCount(kMapObjectMsaSlot), 0);
    EXPECT_GT(MsaGetSeqCount(kMapChestMsaSlot), 0);
    EXPECT_EQ(MapObjectPicture()->width, 64);
    ASSERT_NE(MapObjectPicture()->colours, nullptr);
    EXPECT_EQ(FieldIsDungeon(), 0);

    // The steps below start objects, anchors, overlays and a palette cycle, so the unload has each
    // kind of live state to stop.
    MapSetCamera(0, 0, 1);
    MapEventObjSet(0, kMapChestMsaSlot, 8, 8, 0);
    MapAnchorStart(3, 6, 6, 1);
    MapObjectsUpdate();
    AnimeUpdate();
    MapOverlayRebuild(0);
    PalCycleSet(5, 2, kPalCycleForward, nullptr);
    EXPECT_GT(GrpActiveCount(), 0);
    EXPECT_TRUE(AnimeGetInstance(kMapAnimInstanceFirst)->used);
    EXPECT_TRUE(AnimeGetInstance(kMapEventInstanceFirst)->used);
    EXPECT_TRUE(AnimeGetInstance(kMapAnchorInstanceFirst + 3)->used);

    // Leaving must release every anime instance, graphic, sequence slot, layer, picture and
    // palette cycle the map started.
    MapUnload();
    for (int i = 0; i < kAnimeInstanceCount; ++i) {
        ASSERT_FALSE(AnimeGetInstance(i)->used) << "instance " << i;
    }
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(MsaGetSeqCount(kMapObjectMsaSlot), 0);
    EXPECT_EQ(MsaGetSeqCount(kMapChestMsaSlot), 0);
    EXPECT_EQ(MapTileLayer(), nullptr);
    EXPECT_EQ(MapRingBuffer(), nullptr);
    EXPECT_EQ(MapTilePicture()->pixels, nullptr);
    EXPECT_EQ(MapObjectPicture()->pixels, nullptr);
    EXPECT_EQ(MapGetEventObject(0)->placed, 0);
    EXPECT_EQ(MapGetAnimObject(0)->used, 0);
    EXPECT_EQ(MapOverlayCount(), 0);
    EXPECT_EQ(PalCycleGetSlot(5)->mode, kPalCycleOff);
    // A second map can be entered after the first is gone.
    EnterMap0();
    EXPECT_NE(MapTileLayer(), nullptr);
    MapUnload();
}

TEST_F(MapTest, TileColourZeroBecomesNearBlackInBothLayouts) {
    ASSERT_TRUE(mapfix::Write());
    EnterMap0();
    // Colour 0 is replaced by red 2, green 4, blue 2 in 565 ((2 << 11) | (4 << 5) | 2 = 4226), not
    // left as pure black.
    EXPECT_EQ(MapTilePicture()->colours[0], (2 << 11) | (4 << 5) | 2);
    MapUnload();
    // The map is left and entered again after the layout change, so its colours are built under
    // 555.
    SetPixelFormatLayout(555);
    EnterMap0();
    // In 555 green has five bits, so the same near-black is 2, 2, 2: 2048 + 64 + 2 = 2114.
    EXPECT_EQ(MapTilePicture()->colours[0], (2 << 10) | (2 << 5) | 2);
    // The object picture keeps its own colours: entry 0 untouched.
    EXPECT_EQ(MapObjectPicture()->colours[0], MakeColor16(0, 255, 0));
    MapUnload();
}

TEST_F(MapTest, FailedMapLoadLeavesAnEmptyMap) {
    // Map 2 names files the data set does not hold.
    ASSERT_TRUE(mapfix::Write());
    EnterMap0();
    SetCurrentMapId(2);
    MapEnter();
    EXPECT_EQ(MapTileLayer(), nullptr);
    EXPECT_EQ(MapGetWidth(), 0);
    EXPECT_EQ(MapGetMaxX(), 0);
    EXPECT_EQ(MapGetMaxY(), 0);
    EXPECT_EQ(FieldIsDungeon(), 1);  // the flag still follows the table
    // With no map loaded the largest camera position is 0, so any camera move or scroll must stay
    // at 0.
    MapSetCamera(100, 100, 1);
    MapScrollBy(50, 50);
    MapScroll();
    EXPECT_EQ(MapGetCamX(), 0);
    std::vector<uint16_t> frame(640 * 480, 0x1111);
    // Drawing with no map writes nothing, so the frame keeps its fill colour.
    MapDraw(frame.data(), 640, 480, 128, 128, 128);
    EXPECT_EQ(frame[320 * 640 + 100], 0x1111);
    // Rebuilding overlays with no map gives none rather than reading missing layers.
    MapOverlayRebuild(0);
    EXPECT_EQ(MapOverlayCount(), 0);
    MapUnload();
    SetCurrentMapId(999);  // not in the table
    MapEnter();
    EXPECT_EQ(MapGetWidth(), 0);
    MapUnload();
}

TEST_F(MapTest, CurrentMapAndEntryPosition) {
    SetCurrentMapPos(12, 100, 200, 3, 5);
    EXPECT_EQ(GetCurrentMapId(), 12);
    int32_t x, y, z, d;
    GetMapStartPos(&x, &y, &z, &d);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(d, 5);
    // Changing only the map id keeps the stored entry position, so x is still 100.
    SetCurrentMapId(15);
    // Null pointers are allowed for the values a caller does not want.
    GetMapStartPos(&x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 100);
    EXPECT_STREQ(MapGetScriptName(), "SCR\\white_e.scr");
    SetCurrentMapId(3);
    // A row with an empty script name gives null, not an empty string.
    EXPECT_EQ(MapGetScriptName(), nullptr);
}

TEST_F(MapTest, ScriptLoadsOnlyForMapsWithAScript) {
    const char* text = "map 5 a.map - - 8 1 - SCR\\mine.scr 3 0 0 0 0\n";
    // A null error pointer is accepted when the caller does not need the line and message.
    ASSERT_EQ(MapTableReplaceFromText(text, std::strlen(text), nullptr), 1);
    ScriptContext ctx{};
    ScriptContextInit(&ctx);
    SetCurrentMapId(5);
    EXPECT_EQ(MapScriptLoad(&ctx), 0);  // the file is missing
    EXPECT_EQ(ctx.code, nullptr);
    // The smallest script the loader takes: one block 0 and its end.
    ScriptAsm a;
    a.Block(0);
    a.End();
    std::filesystem::create_directories("SCR");
    const std::vector<uint8_t> file = a.Build();
    // The table names the file with a backslash, yet the file written under SCR with a forward
    // slash is found.
    std::ofstream("SCR/mine.scr", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    EXPECT_EQ(MapScriptLoad(&ctx), 1);
    EXPECT_NE(ctx.code, nullptr);
    SetCurrentMapId(3);  // no script: the previous one is unloaded
    EXPECT_EQ(MapScriptLoad(&ctx), 0);
    EXPECT_EQ(ctx.code, nullptr);
    // A null context returns 0 instead of loading.
    EXPECT_EQ(MapScriptLoad(nullptr), 0);
}

TEST_F(MapTest, MapMusicRestartsOnlyWhenItDiffers) {
    MusicSw = 1;
    SetCurrentMapId(0);
    // Before any update no field music is recorded, so map 0's track 17 counts as different.
    EXPECT_EQ(FieldMusicDiffers(), 1);
    MapBgmUpdate();
    EXPECT_EQ(MapGetState()->music, 17);
    EXPECT_EQ(BgmCurrent(), 17);
    EXPECT_EQ(FieldMusicDiffers(), 0);
    // Map 2's music differs from the recorded 17, the check a map change uses to decide on a
    // restart.
    EXPECT_EQ(MapMusicDiffers(2), 1);
    BgmStop();
    // The recorded track matches map 0's, so the update does not start it even though playback was
    // stopped.
    MapBgmUpdate();  // same music as recorded: not restarted
    EXPECT_EQ(BgmCurrent(), -1);
    // Clears the recorded track, so the next update starts the map's music again.
    ForgetFieldMusic();
    EXPECT_EQ(FieldMusicDiffers(), 1);
    MapBgmUpdate();
    EXPECT_EQ(BgmCurrent(), 17);
}

TEST_F(MapTest, BattleBackgroundLoadsOnlyWhenTheMapHasOne) {
    // The package holds only se01t.bmp, map 2's battle background; map 0's empty name must not
    // load anything.
    ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"se01t.bmp", BmpBuild(mapfix::SolidPicture(8, 4, 3)), false}}));
    ImageRecord image{};
    SetCurrentMapId(0);
    MapLoadBattleBack(&image);
    EXPECT_EQ(image.pixels, nullptr);
    SetCurrentMapId(2);
    MapLoadBattleBack(&image);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 8);
    // The picture belongs to the caller and must be freed here.
    FreeImage(&image);
}

// ---- Exits ---------------------------------------------------------------------------------------

class ExitTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Only slot 0 is filled, so member 0 is the leader and the other slots are empty.
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ASSERT_TRUE(mapfix::Write());
        // The fixture map gives limits of 316 to 956 across and 256 to 736 down, the values the
        // exit cases clamp to.
        EnterMap0();  // largest camera 640, 480
    }
    void TearDown() override {
        // Unloads before the base teardown, so each exit test leaves no map live.
        MapUnload();
        MapTest::TearDown();
    }
    // Moves member 0, the leader, with direction 0; the exit check sets the facing itself.
    void Place(int32_t x, int32_t y, int32_t z) { SetPartyMemberPos(0, x, y, z, 0); }
};

TEST_F(ExitTest, EdgesClampAndReturnTheirExits) {
    const MapRecord* m0 = GetMapRecord(0);
    const struct {
        const char* name;
        int32_t x, y, z, dx, dy, dz;
        int32_t wantX, wantY, wantKind;
        const MapExit* edge;  // null: no exit
    } cases[] = {
        {"inside", 600, 600, 0, 8, 8, 0, 608, 608, 0, nullptr},
        {"west", 320, 600, 0, -20, 0, 0, 316, 600, 2, &m0->west},
        {"east", 950, 600, 0, 8, 0, 0, 956, 600, 3, &m0->east},
        {"north", 600, 260, 0, 0, -8, 0, 600, 256, 3, &m0->north},
        {"north with height", 600, 300, 40, 0, -8, 0, 600, 296, 3, &m0->north},
        {"south", 600, 730, 0, 0, 8, 0, 600, 736, 2, &m0->south},
        {"west then south: the later test wins", 320, 730, 0, -20, 8, 0, 316, 736, 2, &m0->south},
    };
    // Each case moves by the delta and clamps: west 320 - 20 = 300 becomes 316, east 958 becomes
    // 956, north 252 becomes 256, and with height 40 the north limit rises to 296.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.x, c.y, c.z);
        // The last argument becomes the member's facing whatever the result, which is why every
        // case reads back 6.
        const MapExit e = PlayerExitCheck(0, c.dx, c.dy, c.dz, 6);
        EXPECT_EQ(GetPartyMemberX(0), c.wantX);
        EXPECT_EQ(GetPartyMemberY(0), c.wantY);
        EXPECT_EQ(GetPartyRosterValue(0, PARTY_FACING), 6);
        EXPECT_EQ(e.kind, c.wantKind);
        if (c.edge) {
            // On an edge the returned exit is that edge's record byte for byte.
            EXPECT_EQ(std::memcmp(&e, c.edge, sizeof e), 0);
        }
    }
}

TEST_F(ExitTest, RectangleReplacesEdgeAndKindsResolve) {
    MapRecord r{};
    // The west edge is set to no exit, so clamping at x 316 yields an exit only from a rectangle.
    r.west = MapExit{MAP_EXIT_NONE, 0, 0, 0, 0, 0, 0, 0};
    r.exitCount = 3;
    // Rectangles are checked in order and the first that holds the leader wins, which is why the
    // identical rectangle 1 is never returned.
    r.exits[0] = MapExitRect{300, 500, 330, 520, {MAP_EXIT_MAP, 0, 44, 1, 2, 3, 4, 9}};
    r.exits[1] = MapExitRect{300, 500, 330, 520, {MAP_EXIT_WORLD, 5, 0, 0, 0, 0, 0, 0}};  // never reached
    r.exits[2] = MapExitRect{600, 500, 700, 520, {MAP_EXIT_BY_X, 7, 8, 0, 0, 0, 0, 0}};
    // Installs r as the current map's record, so later calls use these rectangles instead of map
    // 0's.
    CopyMapRecord(&r);
    // x 300 is stored as 316 and the leader stands in the first rectangle.
    Place(310, 530, 20);
    // The move to x 300 is clamped to 316, inside 300 to 330; y 530 less the height of 20 gives
    // 510, inside 500 to 520.
    MapExit e = PlayerExitCheck(0, -10, 0, 0, 2);
    EXPECT_EQ(GetPartyMemberX(0), 316);
    EXPECT_EQ(e.kind, MAP_EXIT_MAP);
    EXPECT_EQ(e.map, 44);
    EXPECT_EQ(e.block, 9);
    // Kind 1 still clamps.
    Place(316, 600, 0);
    e = PlayerExitCheck(0, -30, 0, 0, 2);
    EXPECT_EQ(GetPartyMemberX(0), 316);
    EXPECT_EQ(e.kind, MAP_EXIT_NONE);
    // Kind 4 by the leader's x (the leader is the member moved here).
    Place(650, 510, 0);
    // The leader's x of 650 lies below the 6400 threshold shown in the next test, so the by-x
    // rectangle resolves to the world.
    EXPECT_EQ(PlayerExitCheck(0, 0, 0, 0, 0).kind, MAP_EXIT_WORLD);
    // Kind 5 by the story: chapter 13 step 2 only.
    r.exits[2] = MapExitRect{600, 500, 700, 520, {MAP_EXIT_BY_STORY, 0, 8, 0, 0, 0, 0, 0}};
    CopyMapRecord(&r);
    Place(650, 510, 0);
    // Outside chapter 13 step 2 the story rectangle gives no exit.
    EXPECT_EQ(PlayerExitCheck(0, 0, 0, 0, 0).kind, MAP_EXIT_NONE);
    SetScenarioVar(kScenarioChapter, 13);
    SetScenarioVar(kScenarioChapterStep, 2);
    EXPECT_EQ(PlayerExitCheck(0, 0, 0, 0, 0).kind, MAP_EXIT_MAP);
}

TEST_F(ExitTest, KindFourResolvesByLeaderX) {
    // Member 1 walks into the rectangle; the leader's x decides.
    SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
    MapRecord r{};
    r.exitCount = 1;
    // The rectangle covers the whole map, so any member position falls inside it.
    r.exits[0] = MapExitRect{0, 0, 100000, 100000, {MAP_EXIT_BY_X, 0, 0, 0, 0, 0, 0, 0}};
    CopyMapRecord(&r);
    SetPartyMemberPos(1, 600, 600, 0, 0);
    SetPartyMemberPos(0, 6400, 600, 0, 0);
    // The leader's x decides: 6400 and above gives a map exit, 6399 gives the world.
    EXPECT_EQ(PlayerExitCheck(1, 0, 0, 0, 0).kind, MAP_EXIT_MAP);
    SetPartyMemberPos(0, 6399, 600, 0, 0);
    EXPECT_EQ(PlayerExitCheck(1, 0, 0, 0, 0).kind, MAP_EXIT_WORLD);
}

TEST_F(ExitTest, EmptySlotOrBadSlotIsLeftAlone) {
    SetPartyMemberPos(0, 10, 10, 0, 0);
    // Slot 1 is empty and slot 7 is past the roster: both return kind 0 and move no one.
    EXPECT_EQ(PlayerExitCheck(1, -100, 0, 0, 3).kind, 0);
    EXPECT_EQ(PlayerExitCheck(7, -100, 0, 0, 3).kind, 0);
    // The empty slot's x stays 0, so the -100 move was not applied to it.
    EXPECT_EQ(GetPartyRosterValue(1, PARTY_X), 0);
}

TEST_F(ExitTest, MapExactlyTheViewSizeClampsBothWays) {
    MapUnload();
    mapfix::Options o;
    o.desc = MapMakeDesc(40, 30);
    ASSERT_TRUE(mapfix::Write(o));
    EnterMap0();
    // A 40 by 30 map is 640 by 480 pixels, exactly the view, so the camera cannot move either way.
    EXPECT_EQ(MapGetMaxX(), 0);
    EXPECT_EQ(MapGetMaxY(), 0);
    // With no room to scroll the west and east limits are both 316 and north and south both 256,
    // so the +8 moves clamp straight back.
    Place(316, 256, 0);
    // Both edges are hit, and the later south test decides the returned kind.
    EXPECT_EQ(PlayerExitCheck(0, 8, 8, 0, 0).kind, GetMapRecord(0)->south.kind);
    EXPECT_EQ(GetPartyMemberX(0), 316);
    EXPECT_EQ(GetPartyMemberY(0), 256);
}

}  // namespace
