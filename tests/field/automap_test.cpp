#include "field/automap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/map_table.h"
#include "engine/input.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "field/field_record.h"
#include "field/map.h"
#include "game/party.h"
#include "support/reset.h"
#include "tools/map_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kTestMap = 7;    // a map id whose table record the tests replace
constexpr int kTestArea = 12;  // 160 x 136, 2827 cells
constexpr int VK_TAB = 9, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;

class AutoMapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MapReset();
        MapTableReset();
        FieldRecordReset();
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        KeyClear();
    }
    void TearDown() override {
        MapReset();
        MapTableReset();
        FieldRecordReset();
        GameTest::TearDown();
    }

    // Replaces the table record of kTestMap (area, exit rectangles) and makes
    // it the current map.
    static void UseRecord(int area, const std::vector<MapExitRect>& exits = {}) {
        MapTableTextRecord r;
        r.id = kTestMap;
        std::strcpy(r.record.mapFile, "t.map");
        r.record.dungeon = 1;
        r.record.area = area;
        r.record.west = r.record.east = r.record.north = r.record.south = MapExit{MAP_EXIT_NONE};
        r.record.exitCount = static_cast<int32_t>(exits.size());
        for (size_t i = 0; i < exits.size(); ++i) r.record.exits[i] = exits[i];
        const std::string text = MapTableTextBuild({r});
        MapTableError err{};
        ASSERT_EQ(MapTableReplaceFromText(text.data(), text.size(), &err), 1) << err.message;
        SetCurrentMapId(kTestMap);
    }

    // Loads a map of the given collision layer and builds its mask.
    static void LoadMap(int w, int h, const std::vector<uint8_t>& collision) {
        MapFileDesc desc = MapMakeDesc(w, h);
        desc.collision = collision;
        ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"t.map", MapFileBuild(desc), true}}));
        ASSERT_EQ(MapFileLoad("t.map"), MAP_FILE_OK);
        AutoMapBuild();
    }

    // A dungeon map of the given size, floor everywhere, whose area's map is
    // owned, with the leader at cell (cx, cy).
    static void DungeonFloor(int w, int h, int cx, int cy, int area = kTestArea) {
        UseRecord(area);
        LoadMap(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0));
        FieldSetDungeon(1);
        AreaSetMap(area, 1);
        SetPartyMemberPos(0, cx * 16 + 8, cy * 16 + 8, 0, 4);
    }

    static std::vector<uint8_t> Mask() {
        const uint8_t* m = AutoMapMask();
        if (!m) return {};
        return std::vector<uint8_t>(m, m + static_cast<size_t>(MapGetWidth()) * MapGetHeight());
    }

    static void Frame(int key, int down, int frames = 1) {
        PlatHeadless::SetKey(key, down);
        for (int i = 0; i < frames; ++i) {
            KeyPoll();
            AutoMapInput();
        }
    }
};

// ---- The cell mask ------------------------------------------------------------

TEST_F(AutoMapTest, FloorReachingTheEdgeGetsARedBorderTwoCellsDeep) {
    UseRecord(kTestArea);
    const int w = 8, h = 7;
    LoadMap(w, h, std::vector<uint8_t>(w * h, 0));
    std::vector<uint8_t> want(w * h);
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) {
            const bool edge = cx < 2 || cx >= w - 2 || cy < 2 || cy >= h - 2;
            want[cy * w + cx] = edge ? AUTOMAP_EDGE : AUTOMAP_FLOOR;
        }
    EXPECT_EQ(Mask(), want);
    EXPECT_EQ(AutoMapMaskCount(), w * h);
}

TEST_F(AutoMapTest, WallsNextToFloorAreWhiteAndExitRectanglesRed) {
    // A walled border, a lone wall inside, a wall block far from floor, and
    // an exit rectangle over columns 2-4 of row 3 (x 32..80 excludes column
    // 5, y 48..64 excludes row 4).
    MapExitRect exit{32, 48, 80, 64, MapExit{MAP_EXIT_WORLD, 3}};
    MapExitRect outside{-64, -64, 2000, 16, MapExit{MAP_EXIT_WORLD, 4}};  // clipped; covers row 0 only
    UseRecord(kTestArea, {exit, outside});
    const int w = 9, h = 7;
    std::vector<uint8_t> c(w * h, 0);
    for (int cx = 0; cx < w; ++cx) c[cx] = c[(h - 1) * w + cx] = 255;
    for (int cy = 0; cy < h; ++cy) c[cy * w] = c[cy * w + w - 1] = 255;
    c[3 * w + 3] = 1;
    LoadMap(w, h, c);
    const std::vector<uint8_t> m = Mask();
    ASSERT_EQ(m.size(), size_t(w * h));
    auto at = [&](int cx, int cy) { return int(m[cy * w + cx]); };
    EXPECT_EQ(at(0, 0), AUTOMAP_NONE);  // corners touch no floor
    EXPECT_EQ(at(w - 1, h - 1), AUTOMAP_NONE);
    EXPECT_EQ(at(4, 0), AUTOMAP_WALL);  // border walls beside floor
    EXPECT_EQ(at(0, 3), AUTOMAP_WALL);
    EXPECT_EQ(at(w - 1, 3), AUTOMAP_WALL);
    EXPECT_EQ(at(1, 1), AUTOMAP_FLOOR);  // floor next to a white border stays blue
    EXPECT_EQ(at(1, 2), AUTOMAP_FLOOR);
    EXPECT_EQ(at(3, 3), AUTOMAP_WALL);   // the lone wall inside the exit stays white
    EXPECT_EQ(at(2, 3), AUTOMAP_EDGE);
    EXPECT_EQ(at(4, 3), AUTOMAP_EDGE);
    EXPECT_EQ(at(5, 3), AUTOMAP_FLOOR);
    EXPECT_EQ(at(2, 4), AUTOMAP_FLOOR);
    int nonZero = 0;
    for (uint8_t v : m) nonZero += v != 0;
    EXPECT_EQ(AutoMapMaskCount(), nonZero);
    EXPECT_EQ(nonZero, w * h - 4);

    AutoMapFreeMask();
    EXPECT_EQ(AutoMapMask(), nullptr);
    EXPECT_EQ(AutoMapMaskCount(), 0);
}

TEST_F(AutoMapTest, AFailedMapHasNoMaskAndMarksNothing) {
    DungeonFloor(20, 20, 5, 5);
    ASSERT_EQ(MapFileLoad("missing.map"), MAP_FILE_MISSING);
    AutoMapBuild();
    EXPECT_EQ(AutoMapMask(), nullptr);
    Frame(VK_TAB, 1);
    EXPECT_EQ(AutoMapGetSw(), 0);
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 0);
}

// ---- Marking and keys ----------------------------------------------------------------

TEST_F(AutoMapTest, MarksAroundTheLeaderOnlyOnOwnedDungeonMaps) {
    DungeonFloor(100, 80, 50, 40);
    FieldSetDungeon(0);
    Frame(VK_TAB, 1);  // the keys do nothing either
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 0);
    EXPECT_EQ(AutoMapGetSw(), 0);
    Frame(VK_TAB, 0);

    FieldSetDungeon(1);
    AreaSetMap(kTestArea, 0);
    Frame(VK_TAB, 0);
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 0);

    // Owned: marked with the switch off; rows cy-21..cy+20, columns
    // cx-24..cx+25.
    AreaSetMap(kTestArea, 1);
    ASSERT_EQ(AutoMapGetSw(), 0);
    Frame(VK_TAB, 0);
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 42 * 50);
    const uint8_t* p = AutoMapExplored(kTestArea);
    EXPECT_EQ(p[19 * 512 + 26], AUTOMAP_FLOOR);
    EXPECT_EQ(p[60 * 512 + 75], AUTOMAP_FLOOR);
    EXPECT_EQ(p[18 * 512 + 26], 0);
    EXPECT_EQ(p[19 * 512 + 25], 0);
    EXPECT_EQ(p[61 * 512 + 75], 0);
    EXPECT_EQ(p[60 * 512 + 76], 0);

    // Near the top-left corner the window is clamped to the map; the border
    // cells are copied as they are (red).
    SetPartyMemberPos(0, 3 * 16, 2 * 16, 0, 4);
    Frame(VK_TAB, 0);
    EXPECT_EQ(p[0], AUTOMAP_EDGE);
    EXPECT_EQ(p[22 * 512 + 28], AUTOMAP_FLOOR);

    // A new game's clear takes the marks away, and those made after it too.
    AutoMapClearAll();
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 0);
    AreaSetMap(kTestArea, 1);
    Frame(VK_TAB, 0);
    EXPECT_GT(AutoMapAreaCount(kTestArea), 0);
    AutoMapClearAll();
    EXPECT_EQ(AutoMapAreaCount(kTestArea), 0);
    EXPECT_EQ(p[22 * 512 + 28], 0);
}

TEST_F(AutoMapTest, WithTheSwitchOffWalkingStillMarksAndSwitchingOnShowsIt) {
    DungeonFloor(60, 40, 30, 20);
    std::vector<uint16_t> frame(640 * 480, 0);
    Frame(VK_TAB, 0);
    ASSERT_GT(AutoMapAreaCount(kTestArea), 0);
    AutoMapDraw(frame.data(), 640, 480);
    for (uint16_t px : frame) ASSERT_EQ(px, 0);

    Frame(VK_TAB, 1);
    EXPECT_EQ(AutoMapGetSw(), 1);
    EXPECT_EQ(MapSw, 1);
    Frame(VK_TAB, 1);  // held: no second toggle
    EXPECT_EQ(AutoMapGetSw(), 1);
    AutoMapDraw(frame.data(), 640, 480);
    // MapMove on: the leader's cell at (320, 240), the map from (290, 220).
    EXPECT_NE(frame[250 * 640 + 300], 0);   // explored floor, blended
    EXPECT_EQ(frame[219 * 640 + 300], 0);   // above the map
    EXPECT_EQ(frame[250 * 640 + 289], 0);   // left of the map
    // The arrow's tip (facing north) is on the leader's cell, in yellow.
    EXPECT_EQ(frame[240 * 640 + 320], MakeColor16(255, 255, 0));

    // The explored share is drawn at the leader's cell: explored cells of the
    // area against the mask's count.
    static int32_t got[4];
    AutoMapSetPercentDrawer([](uint16_t*, int32_t, int32_t, int32_t x, int32_t y, int32_t part, int32_t whole) {
        got[0] = x, got[1] = y, got[2] = part, got[3] = whole;
    });
    AutoMapDraw(frame.data(), 640, 480);
    EXPECT_EQ(got[0], 320);
    EXPECT_EQ(got[1], 240);
    EXPECT_EQ(got[2], 40 * 50);
    EXPECT_EQ(got[3], 60 * 40);

    Frame(VK_TAB, 0);
    Frame(VK_TAB, 1);
    EXPECT_EQ(AutoMapGetSw(), 0);
    EXPECT_EQ(MapSw, 0);
}

TEST_F(AutoMapTest, FieldPanStopsAtItsLimitsAndHomeResetsIt) {
    DungeonFloor(60, 40, 30, 20);
    AutoMapOn();
    Frame(VK_RIGHT, 1, 100);
    Frame(VK_RIGHT, 0);
    Frame(VK_DOWN, 1, 100);
    Frame(VK_DOWN, 0);
    int32_t x = 0, y = 0;
    AutoMapGetFieldPan(&x, &y);
    EXPECT_EQ(x, 64);
    EXPECT_EQ(y, 48);
    Frame(VK_LEFT, 1, 200);
    Frame(VK_LEFT, 0);
    Frame(VK_UP, 1, 3);
    Frame(VK_UP, 0);
    AutoMapGetFieldPan(&x, &y);
    EXPECT_EQ(x, -64);
    EXPECT_EQ(y, 45);
    Frame(VK_HOME, 1);
    AutoMapGetFieldPan(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    Frame(VK_HOME, 0);
    // With the switch off the pan keys do nothing.
    AutoMapSetSw(0);
    Frame(VK_RIGHT, 1, 5);
    AutoMapGetFieldPan(&x, &y);
    EXPECT_EQ(x, 0);
    // The map screen's pan is its own.
    Frame(VK_RIGHT, 1);
    for (int i = 0; i < 100; ++i) {
        KeyPoll();
        AutoMapPan();
    }
    AutoMapGetScreenPan(&x, &y);
    EXPECT_EQ(x, 64);
    AutoMapColorsInit();
    AutoMapGetScreenPan(&x, &y);
    EXPECT_EQ(x, 0);
}

// ---- Clipping to the 512 x 320 pictures -----------------------------------------------

TEST_F(AutoMapTest, MarkingAndDrawingAreClippedToThePicture) {
    const int area = 8;  // 320 x 320: counted over all 320 rows
    DungeonFloor(600, 400, 500, 300, area);
    Frame(VK_TAB, 0);
    const uint8_t* p = AutoMapExplored(area);
    // Columns 476..511 of rows 279..319 only.
    EXPECT_EQ(AutoMapAreaCount(area), 36 * 41);
    EXPECT_NE(p[319 * 512 + 511], 0);
    EXPECT_EQ(AutoMapAreaCount(area + 1), 0);  // the next picture untouched
    SetPartyMemberPos(0, 590 * 16, 390 * 16, 0, 0);  // wholly outside the picture
    Frame(VK_TAB, 0);
    EXPECT_EQ(AutoMapAreaCount(area), 36 * 41);
    EXPECT_EQ(AutoMapAreaCount(area + 1), 0);

    // Centred (MapMove off): the 600-cell-wide map starts at x 20 and is
    // drawn 512 wide, 320 high from y 40.
    SetPartyMemberPos(0, 500 * 16, 300 * 16, 0, 0);
    MapMove = 0;
    AutoMapOn();
    std::vector<uint16_t> frame(640 * 480, 0);
    AutoMapDraw(frame.data(), 640, 480);
    EXPECT_NE(frame[(40 + 300) * 640 + 20 + 500], 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 20 + 512; x < 640; ++x) ASSERT_EQ(frame[y * 640 + x], 0) << x << "," << y;
    for (int x = 0; x < 640; ++x) ASSERT_EQ(frame[(40 + 320) * 640 + x], 0) << x;
}

TEST_F(AutoMapTest, DrawAreaCentresThePictureInTheRectangleAndClipsToIt) {
    AutoMapColorsInit();
    uint8_t* p = AutoMapExploredMutable(2);  // 156 x 136
    for (int y = 0; y < 136; ++y)
        for (int x = 0; x < 156; ++x) p[y * 512 + x] = AUTOMAP_FLOOR;
    std::vector<uint16_t> frame(640 * 480, 0);
    const ClipRect big{100, 100, 356, 336};  // 256 x 236: picture at (150, 150)
    AutoMapDrawArea(frame.data(), 640, 480, big, 2);
    const uint16_t blue = MakeColor16(0, 0, 255);
    EXPECT_EQ(frame[150 * 640 + 150], blue);
    EXPECT_EQ(frame[285 * 640 + 305], blue);
    EXPECT_EQ(frame[149 * 640 + 150], 0);
    EXPECT_EQ(frame[150 * 640 + 306], 0);

    std::fill(frame.begin(), frame.end(), 0);
    const ClipRect small{200, 200, 260, 240};
    AutoMapDrawArea(frame.data(), 640, 480, small, 2);
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (frame[y * 640 + x] == 0) continue;
            ++drawn;
            ASSERT_TRUE(x >= 200 && x < 260 && y >= 200 && y < 240) << x << "," << y;
        }
    EXPECT_EQ(drawn, 60 * 40);
    AutoMapDrawArea(frame.data(), 640, 480, small, 41);  // out of range: nothing
}

// ---- Areas ------------------------------------------------------------------------------

TEST_F(AutoMapTest, AreaTableColumns) {
    for (int a = 0; a < 8; ++a) {
        EXPECT_EQ(AreaMapPrice(a), 0) << a;
        EXPECT_EQ(AreaWidth(a), 156) << a;
    }
    EXPECT_EQ(AreaCellTotal(0), 1965);
    EXPECT_EQ(AreaWidth(37), 512);
    EXPECT_EQ(AreaHeight(37), 256);
    EXPECT_EQ(AreaMapPrice(37), 50000);
    EXPECT_EQ(AreaCellTotal(40), 8976);
    EXPECT_EQ(AreaHeight(40), 232);
    EXPECT_STREQ(AreaName(40), "德爾特利亞地下水道");
    EXPECT_EQ(AreaWidth(41), 0);
    EXPECT_EQ(AreaName(-1), nullptr);
    for (int a = 0; a < kAutoMapAreaCount; ++a) {
        EXPECT_LE(AreaWidth(a), kAutoMapPictureWidth) << a;
        EXPECT_LE(AreaHeight(a), kAutoMapPictureHeight) << a;
        EXPECT_LE(AreaCellTotal(a), AreaWidth(a) * AreaHeight(a)) << a;
        EXPECT_NE(AreaName(a), nullptr) << a;
    }
}

TEST_F(AutoMapTest, AreaCompleteNeedsTheMapOwnedWithFlagOneAndEveryCellSeen) {
    const int area = 2;  // 156 x 136, 757 cells
    uint8_t* p = AutoMapExploredMutable(area);
    for (int i = 0; i < 756; ++i) p[(i / 156) * 512 + i % 156] = AUTOMAP_FLOOR;
    AreaSetMap(area, 1);
    EXPECT_EQ(AreaComplete(area), 0);
    EXPECT_EQ(NoCompleteMap(), 1);
    p[135 * 512 + 511] = AUTOMAP_WALL;  // last cell counted: row 135, any column
    EXPECT_EQ(AutoMapAreaCount(area), 757);
    EXPECT_EQ(AreaComplete(area), 1);
    EXPECT_EQ(NoCompleteMap(), 0);
    AreaSetMap(area, 2);
    EXPECT_EQ(AreaComplete(area), 0);
    EXPECT_EQ(NoCompleteMap(), 1);
    // Cells below the area's height do not count.
    AreaSetMap(area, 1);
    p[136 * 512] = AUTOMAP_FLOOR;
    EXPECT_EQ(AutoMapAreaCount(area), 757);

    AutoMapClearAll();
    EXPECT_EQ(AutoMapAreaCount(area), 0);
    EXPECT_EQ(AreaHasMap(area), 0);
}

TEST_F(AutoMapTest, HereFormsUseTheCurrentMapsArea) {
    UseRecord(kTestArea);
    AreaSetMapHere(1);
    EXPECT_EQ(AreaHasMap(kTestArea), 1);
    EXPECT_EQ(AreaHasMapHere(), 1);
    AutoMapExploredMutable(kTestArea)[5] = AUTOMAP_FLOOR;
    EXPECT_EQ(AutoMapCountHere(), 1);
    SetCurrentMapId(999);  // out of range: area 0
    EXPECT_EQ(AutoMapAreaHere(), 0);
    EXPECT_EQ(AreaHasMapHere(), 0);
}

TEST_F(AutoMapTest, SwitchFollowsTheSettingAndIsStored) {
    AutoMapSetSw(1);
    EXPECT_EQ(MapSw, 1);
    uint32_t value = 0, size = 4;
    SetRegistryKeyName(kOptionKeyName);
    AutoMapSetSw(0);
    ASSERT_EQ(ReadRegistryValue("MapSw", &value, &size), 0);
    EXPECT_EQ(value, 0u);
    AutoMapOn();
    size = 4;
    ASSERT_EQ(ReadRegistryValue("MapSw", &value, &size), 0);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(AutoMapGetSw(), 1);
}

// ---- Pictures and colours ----------------------------------------------------------------

TEST_F(AutoMapTest, ArrowsPointTheirWayWithTheTipOnTheLeadersCell) {
    static const int kFace[8][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    for (int dir = 0; dir < 8; ++dir) {
        const uint8_t* a = AutoMapArrow(dir);
        const uint8_t* h = AutoMapArrowHighlight(dir);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(h, nullptr);
        int32_t ox = 99, oy = 99;
        AutoMapArrowOffset(dir, &ox, &oy);
        const int tipX = -ox, tipY = -oy;
        ASSERT_TRUE(tipX >= 0 && tipX < 12 && tipY >= 0 && tipY < 11) << dir;
        EXPECT_EQ(a[tipY * 12 + tipX], 1) << dir;
        int count = 0;
        double sx = 0, sy = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 12; ++x) {
                const int i = y * 12 + x;
                ASSERT_LE(a[i], 3);
                ASSERT_LE(h[i], 3);
                if (h[i]) {
                    ASSERT_NE(a[i], 0) << "highlight outside the arrow, dir " << dir;
                }
                if (!a[i]) continue;
                ++count;
                sx += x;
                sy += y;
            }
        EXPECT_GE(count, 20) << dir;
        // The body lies behind the tip, against the facing.
        const double bx = sx / count - tipX, by = sy / count - tipY;
        EXPECT_LT(bx * kFace[dir][0] + by * kFace[dir][1], -2.0) << dir;
    }
    EXPECT_EQ(AutoMapArrow(8), nullptr);
}

TEST_F(AutoMapTest, ColourTablesFollowThePixelLayout) {
    for (int layout : {565, 555}) {
        SetPixelFormatLayout(layout);
        AutoMapColorsInit();
        const uint16_t* c = AutoMapColors();
        const uint16_t* m = AutoMapMarkerColors();
        EXPECT_EQ(c[0], 0);
        EXPECT_EQ(c[1], 0);
        EXPECT_EQ(c[AUTOMAP_FLOOR], MakeColor16(0, 0, 255));
        EXPECT_EQ(c[AUTOMAP_WALL], MakeColor16(255, 255, 255));
        EXPECT_EQ(c[AUTOMAP_EDGE], MakeColor16(255, 0, 0));
        EXPECT_EQ(m[1], MakeColor16(255, 255, 0));
        EXPECT_EQ(m[2], MakeColor16(176, 176, 0));
        EXPECT_EQ(m[3], MakeColor16(88, 92, 0));
    }
}

}  // namespace
