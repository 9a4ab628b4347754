// The world map: its tables, the openings by chapter, the fade-in, hover,
// clicks and keyboard of the select step, the journey hops with their skip,
// entering places, the menu exits, and the saved record's bytes.
#include "field/worldmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/bytes.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "app/winmain.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "field/field_record.h"
#include "field/map.h"
#include "game/scenario.h"
#include "menu/menu.h"
#include "support/reset.h"
#include "support/save_files.h"
#include "support/world_map_mode.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

// Windows-style virtual-key codes for the headless platform's SetKey. Each frame helper presses a
// key for exactly one WorldMapFrame and then releases it.
constexpr int VK_ENTER = 13;
constexpr int VK_SPACE = 32;
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;
constexpr int VK_PAD1 = 97;  // keypad 1-9: 97-105

// Where block b of the fixture script leaves the figure: (1000 + b, 2000 + b),
// sequence 3, after two frames of waiting.
constexpr int kBlockX = 1000, kBlockY = 2000, kBlockSeq = 3;

// These are three forms of travel block. A hop must end at its next row whether the script ends by
// itself, stops at one pc on every slice, or keeps moving without ending.
enum class BlockKind { MoveAndEnd, SpinInPlace, Alternate };

// A worldmap.scr whose 76 travel blocks all have the given form.
std::vector<uint8_t> BuildWorldMapScript(BlockKind kind) {
    // One block is written for each number from 0 up to kWorldMapNoJourney - 1. The hop table uses
    // kWorldMapNoJourney itself to mean "no journey", so no block carries that number.
    ScriptAsm a;
    for (int b = 0; b < kWorldMapNoJourney; ++b) {
        a.Block(b);
        switch (kind) {
        case BlockKind::MoveAndEnd:
            // Command 67 on figure 0 with (kBlockX + b, kBlockY + b) leaves its trace in figureX
            // and figureY. The travel test reads these back to tell which block ran, e.g. block 0
            // gives (1000, 2000).
            a.Cmd(67, {ScriptAsm::Lit(0), ScriptAsm::Lit(kBlockX + b), ScriptAsm::Lit(kBlockY + b)});
            // These two waiting frames are part of the four travel frames that
            // AHopRunsTheBlockOfTheNextRowToItsEnd counts.
            a.WaitFrames(2);
            // Command 66 with kBlockSeq is what the test later sees as figureSeq 3 after arrival.
            a.Cmd(66, {ScriptAsm::Lit(0), ScriptAsm::Lit(kBlockSeq)});
            a.End();
            break;
        // A single Yield and then a jump back, so each slice stops at the label it started from
        // and the block never reaches End.
        case BlockKind::SpinInPlace: {  // every slice stops at the same pc
            auto top = a.NewLabel();
            a.Bind(top);
            a.Yield();
            a.Jump(top);
            break;
        }
        // Two Yields per loop, so consecutive slices stop at different pcs while the block still
        // never ends.
        case BlockKind::Alternate: {  // every slice moves on, never ends
            auto top = a.NewLabel();
            a.Bind(top);
            a.Yield();
            a.Yield();
            a.Jump(top);
            break;
        }
        }
    }
    // EXPECT rather than ASSERT, because this helper returns a value. An assembly error fails the
    // test but still hands back whatever Build produces.
    EXPECT_TRUE(a.Ok()) << a.Error();
    return a.Build();
}

// Fixture for the state-machine tests. It prepares world-map mode on top of GameTest and writes
// the ending-block script before each test. Tests that need another block form overwrite the file.
class WorldMapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WorldMapModeSetUp());
        // Every test starts with the MoveAndEnd script on disk. The click-during-hop test rewrites
        // it per case with WriteScript.
        WriteScript(BlockKind::MoveAndEnd);
    }
    void TearDown() override {
        // Clears the camp-menu state that the ring-menu tests leave behind, before the base
        // teardown runs.
        MenuServicesReset();
        GameTest::TearDown();
    }

    static void WriteScript(BlockKind kind) {
        // An ASSERT inside a void helper returns only from this helper. The calling test goes on,
        // so a failed write still shows up as a failure in the caller's later checks.
        ASSERT_TRUE(ScriptAsmWriteFile("SCR/worldmap.scr", BuildWorldMapScript(kind)));
    }

    // Chapter 1: everything open, the party at row 20; then the given row.
    static void OpenAllAt(int row) {
        // Chapter 1 is not in the opening list, so WorldMapOpenLocations sets every place and
        // route flag to 1 and moves the party to row 20. SetWorldMapLocation then overrides the
        // row.
        SetScenarioVar(kScenarioChapter, 1);
        WorldMapOpenLocations();
        SetWorldMapLocation(row);
    }

    // Runs frames until the select state (set-up and fade-in); returns them.
    static int EnterSelect() {
        // Restarts the step machine at its set-up state. The 40-frame cap turns a machine that
        // never reaches the select step into a failure instead of a hang. Every frame on the way
        // must return -1, meaning it stays on the map.
        ResetWorldMapStep();
        int frames = 0;
        while (WorldMapStep() != WORLD_MAP_SELECT && frames < 40) {
            EXPECT_EQ(WorldMapFrame(), -1);
            ++frames;
        }
        return frames;
    }

    // One frame with the pointer at (x, y) and the given buttons and key.
    static int32_t FrameAt(int x, int y, int left = 0, int right = 0, int vk = 0) {
        // The mouse state set here stays in place after the frame, unlike the key, which is
        // released again. A button pressed through FrameAt is still down on the next frame until
        // something calls SetMouse again.
        PlatHeadless::SetMouse(x, y, left, right);
        if (vk) PlatHeadless::SetKey(vk, 1);
        const int32_t r = WorldMapFrame();
        if (vk) PlatHeadless::SetKey(vk, 0);
        return r;
    }
    // The held key goes down before vk and comes up after it, so the frame sees both keys at once.
    // The diagonal tests turn a direction this way.
    static int32_t FrameKey(int vk, int heldVk = 0) {
        if (heldVk) PlatHeadless::SetKey(heldVk, 1);
        PlatHeadless::SetKey(vk, 1);
        const int32_t r = WorldMapFrame();
        PlatHeadless::SetKey(vk, 0);
        if (heldVk) PlatHeadless::SetKey(heldVk, 0);
        return r;
    }
    static int32_t Frame() { return WorldMapFrame(); }

    // Pointer over place p, then a left click on it (press, release).
    static void ClickPlace(int p) {
        // A place is clicked at its row's screen position. Second-entrance rows share that
        // position, as RowsNamesAndEvents checks.
        const WorldMapLocationRow& loc = WorldMapLocationTable[p];
        // A hover frame runs first so the place is under the pointer before the press frame.
        FrameAt(loc.screenX, loc.screenY);
        FrameAt(loc.screenX, loc.screenY, 1);
        // The release is only recorded; the next frame the caller runs will see the button up.
        PlatHeadless::SetMouse(loc.screenX, loc.screenY, 0, 0);
    }

    // Reads the platform pointer. Keyboard cursor moves warp it onto the chosen place, so this is
    // how those moves are observed.
    static PlatMouse SystemPointer() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }

    // Dereferences the instance without a check. The tests use instance 0 as the figure and
    // instance 1 as the hop preview.
    static const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
};

// --- tables ---------------------------------------------------------------------

TEST(WorldMapTablesTest, HopTableIsCompleteAndKeepsItsQuirks) {
    // Covers every (row, destination) pair. Each hop's block lies between 0 and kWorldMapNoJourney
    // inclusive, and its next row lies inside the table.
    for (int c = 0; c < kWorldMapRowCount; ++c)
        for (int d = 0; d < kWorldMapRowCount; ++d) {
            const WorldMapHop& h = WorldMapHopEntry(c, d);
            EXPECT_GE(h.block, 0) << c << "," << d;
            EXPECT_LE(h.block, kWorldMapNoJourney) << c << "," << d;
            EXPECT_GE(h.next, 0) << c << "," << d;
            EXPECT_LT(h.next, kWorldMapRowCount) << c << "," << d;
        }
    // From row 0 every destination's first hop leads to row 22 by block 0.
    for (int d = 1; d < kWorldMapPlaceCount; ++d) {
        EXPECT_EQ(WorldMapHopEntry(0, d).next, 22) << d;
        // The hop from row 0 to row 22 itself uses block 0, so the first leg toward any place
        // leaves by that block.
        EXPECT_EQ(WorldMapHopEntry(0, WorldMapHopEntry(0, d).next).block, 0) << d;
    }
    // From row 22 only place 0 can be reached.
    for (int d = 0; d < kWorldMapPlaceCount; ++d)
        EXPECT_EQ(WorldMapHopEntry(22, d).block == kWorldMapNoJourney, d != 0) << d;
    // Hops are given as {block, seqOut, seqIn, next}, matching the four checks below. Block 76 is
    // the no-journey block, and its next row can still differ: (16, 25) gives row 21. Row -1 and
    // destination 32 lie outside the table and come back as {76, 0, 0, 0}.
    struct Case {
        int row, dest;
        WorldMapHop hop;
    } cases[] = {
        {16, 11, {31, 4, 4, 11}}, {16, 17, {40, 3, 2, 17}}, {16, 5, {76, 0, 0, 5}}, {16, 25, {76, 0, 0, 21}},
        {17, 16, {41, 6, 7, 16}}, {17, 20, {76, 0, 0, 20}}, {17, 31, {76, 0, 0, 21}}, {1, 29, {46, 0, 2, 14}},
        {9, 26, {76, 0, 0, 9}},   {20, 13, {35, 0, 2, 13}}, {31, 19, {42, 1, 0, 19}}, {31, 3, {76, 0, 0, 0}},
        {-1, 0, {76, 0, 0, 0}},   {0, 32, {76, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WorldMapHop& h = WorldMapHopEntry(c.row, c.dest);
        EXPECT_EQ(h.block, c.hop.block) << c.row << "," << c.dest;
        EXPECT_EQ(h.seqOut, c.hop.seqOut) << c.row << "," << c.dest;
        EXPECT_EQ(h.seqIn, c.hop.seqIn) << c.row << "," << c.dest;
        EXPECT_EQ(h.next, c.hop.next) << c.row << "," << c.dest;
    }
}

// Places 16 and 17 are cut out of keyboard navigation both ways. No direction leads away from
// them, and no place names them as a neighbour.
TEST(WorldMapTablesTest, PlacesSixteenAndSeventeenHaveNoCursorNeighbours) {
    for (int dir = 0; dir < kWorldMapDirCount; ++dir) {
        EXPECT_EQ(WorldMapCursorNeighbour(16, dir), -1);
        EXPECT_EQ(WorldMapCursorNeighbour(17, dir), -1);
        for (int p = 0; p < kWorldMapPlaceCount; ++p) {
            EXPECT_NE(WorldMapCursorNeighbour(p, dir), 16) << p;
            EXPECT_NE(WorldMapCursorNeighbour(p, dir), 17) << p;
        }
    }
    // Two more gaps in the table: direction 0 from place 22 and direction 8 from place 0.
    EXPECT_EQ(WorldMapCursorNeighbour(22, 0), -1);
    EXPECT_EQ(WorldMapCursorNeighbour(0, 8), -1);
}

TEST(WorldMapTablesTest, RowsNamesAndEvents) {
    // Rows 22 to 31 are second entrances. For example, row 22 belongs to place 1 and row 31 to
    // place 18. Rows below 22 are their own place.
    const int secondEntrancePlace[10] = {1, 1, 4, 4, 9, 10, 10, 14, 15, 18};
    for (int r = 0; r < kWorldMapRowCount; ++r) {
        const int p = WorldMapPlaceOfRow[r];
        EXPECT_EQ(p, r < 22 ? r : secondEntrancePlace[r - 22]) << r;
        // A second entrance shares its place's screen position and name label.
        EXPECT_EQ(WorldMapLocationTable[r].screenX, WorldMapLocationTable[p].screenX) << r;
        // The check compares screenX and labelDy with the owning place's row. Screen Y and other
        // fields may differ.
        EXPECT_EQ(WorldMapLocationTable[r].labelDy, WorldMapLocationTable[p].labelDy) << r;
    }
    int dots = 0;
    // Sums the dot counts over every route. The total is checked at 202.
    for (const WorldMapRoute& r : WorldMapRouteDots) dots += r.count;
    EXPECT_EQ(dots, 202);
    EXPECT_EQ(WorldMapStoryEventFor(20, 7), 227);
    // A pair with no listed story event gives -1.
    EXPECT_EQ(WorldMapStoryEventFor(2, 3), -1);
    // The name table has an entry past the 22 places. It is the label shown before the current
    // place's name.
    EXPECT_STREQ(WorldMapPlaceNames[22], "現在地點：");
}

// --- openings -----------------------------------------------------------------------

TEST_F(WorldMapTest, OpenLocationsByChapterAndStep) {
    // In each case, open lists the places expected at flag 1 and event lists those expected at
    // flag 2. Routes are the route flags expected at 1. An empty open list means every place and
    // route is expected at 1.
    struct Case {
        const char* what;
        int chapter, step, rowBefore, rowAfter;
        std::vector<int> open, event, routes;
    } cases[] = {
        {"any unlisted chapter opens everything", 1, 0, 5, 20, {}, {}, {}},
        {"3/1 moves the party", 3, 1, 5, 8, {8}, {14}, {10}},
        {"3/1 keeps a listed row", 3, 1, 29, 29, {8}, {14}, {10}},
        {"2/2 moves unconditionally", 2, 2, 13, 20, {20}, {13}, {17}},
        {"5/3 uses the 2-3 row", 5, 3, 7, 20, {13}, {20}, {17}},
        {"10/2 leads to row 0", 10, 2, 7, 0, {6, 4, 14, 8, 1}, {0}, {5, 7, 10, 2, 0}},
        {"20/8 as 20/3", 20, 8, 20, 13, {6, 7, 10, 15, 18, 21, 19, 20, 13, 9}, {12}, {6, 8, 13, 19, 22, 21, 14, 17, 12, 11}},
    };
    for (const Case& c : cases) {
        // Flags and the row are reset per case, so no case inherits openings from the one before.
        WorldMapReset();
        SetWorldMapLocation(c.rowBefore);
        SetScenarioVar(kScenarioChapter, c.chapter);
        SetScenarioVar(kScenarioChapterStep, c.step);
        WorldMapOpenLocations();
        EXPECT_EQ(GetWorldMapLocation(), c.rowAfter) << c.what;
        const bool all = c.open.empty();
        for (int p = 0; p < kWorldMapPlaceCount; ++p) {
            // The event list is applied after the open list and wins. Under 3/1, place 8 gets 1
            // and place 14 gets 2, even though 14 is not in the open list.
            int want = all ? 1 : 0;
            for (int q : c.open) want = q == p ? 1 : want;
            for (int q : c.event) want = q == p ? 2 : want;
            EXPECT_EQ(WorldMapGetPlaceFlag(p), want) << c.what << " place " << p;
        }
        for (int r = 0; r < kWorldMapRouteCount; ++r) {
            int want = all ? 1 : 0;
            for (int q : c.routes) want = q == r ? 1 : want;
            EXPECT_EQ(WorldMapGetRouteFlag(r), want) << c.what << " route " << r;
        }
        const WorldMapWork* w = WorldMapGetWork();
        // In every case the figure is placed at the final row's screen position with sequence 0,
        // whether or not the row changed.
        EXPECT_EQ(w->figureX, WorldMapLocationTable[c.rowAfter].screenX) << c.what;
        EXPECT_EQ(w->figureY, WorldMapLocationTable[c.rowAfter].screenY) << c.what;
        EXPECT_EQ(w->figureSeq, 0) << c.what;
    }
    // A listed chapter with an unlisted step changes nothing but the figure.
    WorldMapReset();
    // Chapter 2 is listed but step 3 is not. The hand-set flag 2 and row 9 must both survive the
    // call.
    WorldMapSetPlaceFlag(3, 2);
    SetWorldMapLocation(9);
    SetScenarioVar(kScenarioChapter, 2);
    SetScenarioVar(kScenarioChapterStep, 3);
    WorldMapOpenLocations();
    EXPECT_EQ(GetWorldMapLocation(), 9);
    EXPECT_EQ(WorldMapGetPlaceFlag(3), 2);
    // Only the figure is re-placed. 64 is the figureX the test expects for row 9.
    EXPECT_EQ(WorldMapGetWork()->figureX, 64);
}

// --- set-up and fade-in ----------------------------------------------------------------

// A map picture of one grey, and the dot sheet with a green dot at (16, 32).
void WriteMapPictures() {
    // Palette index 1 is grey (200, 200, 200) and fills the whole 640×480 map.
    BmpPicture map = BmpMakePicture(640, 480, {{0, 0, 0}, {200, 200, 200}});
    std::fill(map.pixels.begin(), map.pixels.end(), 1);
    // The dot sheet is 24×40 with an 8×8 block of palette index 2, green, covering x 16 to 23 and
    // y 32 to 39.
    BmpPicture dot = BmpMakePicture(24, 40, {{0, 0, 0}, {0, 0, 0}, {0, 255, 0}});
    for (int y = 32; y < 40; ++y)
        for (int x = 16; x < 24; ++x) dot.pixels[y * 24 + x] = 2;
    // Both pictures go into grpdata.pac under the names the world map loads its background and
    // dots from.
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"worldmap.bmp", BmpBuild(map)}, {"a_part3d.bmp", BmpBuild(dot)}}));
}

// Splits a 16-bit pixel into its channel values using the active pixel format. In 565, red and
// blue run 0 to 31 and green runs 0 to 63.
std::vector<int> Channels(uint16_t p) {
    const PixelFormat16& pf = GetPixelFormat();
    return {(p >> pf.redShift) & pf.redMax, (p >> pf.greenShift) & pf.greenMax, (p >> pf.blueShift) & pf.blueMax};
}

TEST_F(WorldMapTest, FadeInTakesSixteenFramesAndLowersTheChannels) {
    WriteMapPictures();
    OpenAllAt(20);

    ResetWorldMapStep();
    // The first frame is set-up. It builds the background and enters fade-in while still returning
    // -1.
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_FADE_IN);
    ASSERT_NE(WorldMapBackground(), nullptr);
    // Route 0's first dot at (488, 32), the map elsewhere.
    const uint16_t grey = MakeColor16(200, 200, 200);
    // The dot is composed into the background at route 0's first dot position, (488, 32). Pixels
    // elsewhere keep the map grey.
    EXPECT_EQ(WorldMapBackground()[32 * 640 + 488], MakeColor16(0, 255, 0));
    EXPECT_EQ(WorldMapBackground()[300 * 640 + 600], grey);

    const int presented = PlatHeadless::PresentCount();
    // Sixteen fade frames raise fadeLevel and layer 0's brightness by 8 each, from 8 up to 128.
    // After the sixteenth frame the state is select.
    for (int frame = 1; frame <= 16; ++frame) {
        EXPECT_EQ(WorldMapStep(), WORLD_MAP_FADE_IN) << frame;
        EXPECT_EQ(Frame(), -1);
        EXPECT_EQ(WorldMapGetWork()->fadeLevel, 8 * frame);
        EXPECT_EQ(GrpLayerBright(0), 8 * frame);
        // Grey 200 is 25 in five bits and 50 in six. At level 64 the red and blue drop by 16 to 9
        // and green by 32 to 18.
        if (frame == 8) {
            // Level 64: down by 16 five-bit units, 32 in the six-bit green.
            EXPECT_EQ(Channels(WorldMapFrameBuffer()[300 * 640 + 600]), (std::vector<int>{25 - 16, 50 - 32, 25 - 16}));
        }
        // At level 8 the drop exceeds every channel, so all three clamp to 0.
        if (frame == 1) {
            EXPECT_EQ(Channels(WorldMapFrameBuffer()[300 * 640 + 600]), (std::vector<int>{0, 0, 0}));
        }
    }
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    EXPECT_EQ(WorldMapFrameBuffer()[300 * 640 + 600], grey);
    // Exactly one present per fade frame.
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 16);
    // The figure stands at the current row's marker, its preview hidden.
    EXPECT_EQ(Inst(0).x, 136);
    EXPECT_EQ(Inst(0).y, 176);
    EXPECT_TRUE(Inst(1).used);
    EXPECT_EQ(Inst(1).visible, 0);
    EXPECT_EQ(Inst(1).drawMode, 256);
    // Name instances use sequence 7 + place. Here the party is at place 20, so the sequence is 27.
    EXPECT_EQ(Inst(kWorldMapHereNameInstance).seq, 7 + 20);
    EXPECT_TRUE(Inst(kWorldMapMarkerInstance + 0).used);
    EXPECT_EQ(Inst(kWorldMapMarkerInstance + 6).seq, 1);  // marker kind 1
}

TEST_F(WorldMapTest, FadedFrameOnAFiveBitGreen) {
    // The 555 layout needs InitDisplay again so GetPixelFormat reports five bits for green.
    PlatHeadless::SetPixelLayout(555);
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    WriteMapPictures();
    OpenAllAt(20);
    ResetWorldMapStep();
    // Nine frames: one for set-up and eight for fading, which gives level 64.
    for (int frame = 0; frame <= 8; ++frame) Frame();
    ASSERT_EQ(WorldMapGetWork()->fadeLevel, 64);
    // With five-bit green, green drops by 16 like red and blue: 25 becomes 9 in every channel.
    EXPECT_EQ(Channels(WorldMapFrameBuffer()[300 * 640 + 600]), (std::vector<int>{25 - 16, 25 - 16, 25 - 16}));
}

// --- select step --------------------------------------------------------------------

TEST_F(WorldMapTest, HoverShowsOpenNamesOnlyAndClosedPlacesTakeNoClick) {
    OpenAllAt(20);
    // Place 3 is closed with flag 0. Hovering or clicking it must leave the select step untouched.
    WorldMapSetPlaceFlag(3, 0);
    EnterSelect();
    const WorldMapLocationRow& closed = WorldMapLocationTable[3];
    FrameAt(closed.screenX, closed.screenY);
    EXPECT_FALSE(Inst(kWorldMapHoverNameInstance).used);
    FrameAt(closed.screenX, closed.screenY, 1);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    // The preview stays hidden over a closed place, and the click starts no hop.
    EXPECT_EQ(Inst(1).visible, 0);

    // An open place: its name beside it, the preview at the next row.
    const WorldMapLocationRow& open = WorldMapLocationTable[6];
    FrameAt(open.screenX, open.screenY);
    ASSERT_TRUE(Inst(kWorldMapHoverNameInstance).used);
    // The hover name uses the same sequence 7 + place as the here-name, with priority 130.
    EXPECT_EQ(Inst(kWorldMapHoverNameInstance).seq, 7 + 6);
    EXPECT_EQ(Inst(kWorldMapHoverNameInstance).x, 488 + 16);
    EXPECT_EQ(Inst(kWorldMapHoverNameInstance).priority, 130);
    // For hop (29, 6, 6, 27) the preview stands at row 27's marker with sequence 6 + 8 = 14, and
    // the figure turns to seqOut 6.
    const WorldMapHop& hop = WorldMapHopEntry(20, 6);  // (29, 6, 6, 27)
    EXPECT_EQ(Inst(1).visible, 1);
    EXPECT_EQ(Inst(1).x, WorldMapMarkerTable[hop.next].x);
    EXPECT_EQ(Inst(1).seq, hop.seqIn + 8);
    EXPECT_EQ(Inst(0).seq, hop.seqOut);
    // Off every place: the name goes.
    FrameAt(600, 300);
    EXPECT_FALSE(Inst(kWorldMapHoverNameInstance).used);
    EXPECT_EQ(Inst(1).visible, 0);
}

TEST_F(WorldMapTest, AHopRunsTheBlockOfTheNextRowToItsEnd) {
    // From row 0 every destination's first hop goes to row 22 by block 0, so clicking place 6
    // starts block 0.
    OpenAllAt(0);
    EnterSelect();
    ClickPlace(6);
    ASSERT_EQ(WorldMapStep(), WORLD_MAP_TRAVEL);
    // hopTarget holds the next row of the hop, 22, not the place that was clicked.
    EXPECT_EQ(WorldMapGetWork()->hopTarget, 22);
    EXPECT_EQ(GetCurrentScriptBlock(), 0);
    // The preview is hidden as soon as travel starts.
    EXPECT_EQ(Inst(1).visible, 0);
    int frames = 0;
    while (WorldMapStep() == WORLD_MAP_TRAVEL && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // the slice that waits, two frames of waiting, the end
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    // On arrival, hopTarget becomes the current row. The figure keeps where the block left it:
    // (1000, 2000) with sequence 3.
    EXPECT_EQ(GetWorldMapLocation(), 22);
    const WorldMapWork* w = WorldMapGetWork();
    EXPECT_EQ(w->figureX, kBlockX + 0);
    EXPECT_EQ(w->figureY, kBlockY + 0);
    EXPECT_EQ(w->figureSeq, kBlockSeq);
    // Row 22 is a second entrance of place 1, so the here-name shows sequence 7 + 1.
    EXPECT_EQ(Inst(kWorldMapHereNameInstance).seq, 7 + 1);

    // From row 22 only place 0 is reachable: Enter over place 6 brings the
    // cursor back to the forest instead.
    const WorldMapLocationRow& six = WorldMapLocationTable[6];
    FrameAt(six.screenX, six.screenY);
    FrameAt(six.screenX, six.screenY, 0, 0, VK_ENTER);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    // Enter over an unreachable place moves the keyboard cursor to place 1, row 22's own place,
    // and warps the pointer to (504, 56).
    EXPECT_EQ(w->cursorPlace, 1);
    EXPECT_EQ(SystemPointer().x, 504);
    EXPECT_EQ(SystemPointer().y, 56);
    // A click there does nothing either.
    FrameAt(six.screenX, six.screenY, 1);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    // Place 0 goes by block 1.
    PlatHeadless::SetMouse(0, 0, 0, 0);
    Frame();
    ClickPlace(0);
    ASSERT_EQ(WorldMapStep(), WORLD_MAP_TRAVEL);
    // The hop from row 22 to place 0 uses block 1 and goes straight to row 0.
    EXPECT_EQ(GetCurrentScriptBlock(), 1);
    EXPECT_EQ(w->hopTarget, 0);
}

TEST_F(WorldMapTest, AClickDuringAHopEndsItAtTheNextRow) {
    struct Case {
        const char* what;
        BlockKind kind;
    } cases[] = {
        {"a block that ends", BlockKind::MoveAndEnd},
        {"a block that stops at the same pc every slice", BlockKind::SpinInPlace},
        {"a block that never ends", BlockKind::Alternate},
    };
    for (const Case& c : cases) {
        // Each case restarts from a clean map and stopped animations, so the previous case's
        // running block and instances do not carry over.
        WorldMapReset();
        AnimeStopAll();
        WriteScript(c.kind);
        OpenAllAt(8);
        EnterSelect();
        // Hop (18, 0, 1, 11) is block 18 from row 8 with seqIn 1 and next row 11. The click that
        // skips it must land the party there.
        ClickPlace(11);  // (18, 0, 1, 11)
        ASSERT_EQ(WorldMapStep(), WORLD_MAP_TRAVEL) << c.what;
        Frame();  // still on the way, no click
        ASSERT_EQ(WorldMapStep(), WORLD_MAP_TRAVEL) << c.what;
        const int boxes = PlatHeadless::MessageBoxCount();
        // The second press comes after a frame without a click. It is what ends the hop, whichever
        // of the three block forms is running.
        FrameAt(272, 352, 1);
        EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT) << c.what;
        // After the skip the script context is idle and no message box appeared, even for blocks
        // that would never end.
        EXPECT_TRUE(ScriptIsIdle(&WorldMapGetWork()->context)) << c.what;
        EXPECT_EQ(PlatHeadless::MessageBoxCount(), boxes) << c.what;
        EXPECT_EQ(GetWorldMapLocation(), 11) << c.what;
        const WorldMapWork* w = WorldMapGetWork();
        EXPECT_EQ(w->figureX, 272) << c.what;
        EXPECT_EQ(w->figureY, 352) << c.what;
        // A skipped hop puts the figure at (272, 352) with the hop's seqIn 1 instead of wherever
        // the block had moved it.
        EXPECT_EQ(w->figureSeq, 1) << c.what;
        EXPECT_EQ(Inst(0).x, 272) << c.what;
        EXPECT_EQ(Inst(0).seq, 1) << c.what;
        // Releases the button and frees the map before the next case rebuilds it.
        PlatHeadless::SetMouse(0, 0, 0, 0);
        WorldMapFree();
    }
}

TEST_F(WorldMapTest, KeyboardCursorMovesByTheTableAndKeypadFiveReturns) {
    OpenAllAt(20);
    // Place 10 is closed. It is the eastern neighbour of place 20 and must block that move.
    WorldMapSetPlaceFlag(10, 0);
    EnterSelect();
    // The pointer is parked at (620, 20) and one frame runs, so the keyboard cases start with no
    // place hovered.
    PlatHeadless::SetMouse(620, 20, 0, 0);
    Frame();
    const WorldMapWork* w = WorldMapGetWork();
    struct Case {
        const char* what;
        int vk, heldVk;
        int cursor;  // expected afterwards
    } cases[] = {
        {"keypad 4 west of place 20", VK_PAD1 + 3, 0, 9},
        {"keypad 3 south-east", VK_PAD1 + 2, 0, 20},
        {"keypad 2 turned by 6", VK_PAD1 + 1, VK_PAD1 + 5, 15},
        {"arrow up turned by left", VK_UP, VK_LEFT, 13},
        {"arrow right to 20", VK_RIGHT, VK_UP, 20},
        {"east is closed place 10: no move", VK_RIGHT, 0, 20},
        {"arrow down", VK_DOWN, 0, 13},
        {"keypad 5 returns to the current place", VK_PAD1 + 4, 0, 20},
    };
    for (const Case& c : cases) {
        // Each case starts from the cursor the previous one left. The chain is 20, 9, 20, 15, 13,
        // 20, 20 (blocked by the closed place), 13, then back to 20.
        FrameKey(c.vk, c.heldVk);
        EXPECT_EQ(w->cursorPlace, c.cursor) << c.what;
        const WorldMapLocationRow& loc = WorldMapLocationTable[c.cursor];
        // Each cursor move warps the system pointer onto the chosen place's screen position.
        EXPECT_EQ(SystemPointer().x, loc.screenX) << c.what;
        EXPECT_EQ(SystemPointer().y, loc.screenY) << c.what;
        // One more frame lets the warped pointer act as a hover, so the hover name follows the
        // keyboard cursor.
        Frame();  // the pointer now hovers there
        EXPECT_EQ(Inst(kWorldMapHoverNameInstance).seq, 7 + c.cursor) << c.what;
    }
    // From places 16 and 17 no key moves the cursor.
    WorldMapFree();
    OpenAllAt(16);
    EnterSelect();
    PlatHeadless::SetMouse(620, 20, 0, 0);
    for (int k = 0; k < 9; ++k) {
        // Keypad 5 is skipped because it is the return key, not a direction.
        if (k == 4) continue;
        FrameKey(VK_PAD1 + k);
        // No direction key moves the cursor from place 16. It stays at -1 and the pointer is not
        // warped.
        EXPECT_EQ(w->cursorPlace, -1) << k;
        EXPECT_EQ(SystemPointer().x, 620) << k;
    }
}

// Every diagonal turn, keypad and arrows, each from a place whose neighbour
// that way differs from its neighbours in the two straight directions and in
// the other diagonals of the key (from the cursor table; places 3, 7, 8, 13).
TEST_F(WorldMapTest, EveryDiagonalTurnOfTheKeypadAndArrows) {
    OpenAllAt(20);
    EnterSelect();
    PlatHeadless::SetMouse(620, 20, 0, 0);
    Frame();
    const WorldMapWork* w = WorldMapGetWork();
    const int kPad2 = VK_PAD1 + 1, kPad4 = VK_PAD1 + 3, kPad6 = VK_PAD1 + 5, kPad8 = VK_PAD1 + 7;
    struct Case {
        const char* what;
        int from, vk, heldVk;
        int cursor;  // the neighbour in the turned direction
    } cases[] = {
        {"2 with 4: south-west", 3, kPad2, kPad4, 10},     // south 7, west none
        {"2 with 6: south-east", 13, kPad2, kPad6, 15},    // south 21, east 20
        {"4 with 2: south-west", 3, kPad4, kPad2, 10},     // west none, south 7
        {"4 with 8: north-west", 8, kPad4, kPad8, 10},     // west 15, north 7
        {"6 with 2: south-east", 7, kPad6, kPad2, 14},     // east 6, south 8
        {"6 with 8: north-east", 3, kPad6, kPad8, 5},      // east 4, north none
        {"8 with 4: north-west", 7, kPad8, kPad4, 3},      // north 4, west 10
        {"8 with 6: north-east", 3, kPad8, kPad6, 5},      // north none, east 4
        {"down with left: south-west", 3, VK_DOWN, VK_LEFT, 10},
        {"down with right: south-east", 13, VK_DOWN, VK_RIGHT, 15},
        {"left with down: south-west", 3, VK_LEFT, VK_DOWN, 10},
        {"left with up: north-west", 8, VK_LEFT, VK_UP, 10},
        {"right with down: south-east", 7, VK_RIGHT, VK_DOWN, 14},
        {"right with up: north-east", 3, VK_RIGHT, VK_UP, 5},
        {"up with left: north-west", 7, VK_UP, VK_LEFT, 3},
        {"up with right: north-east", 3, VK_UP, VK_RIGHT, 5},
        {"a second key that turns nothing: 2 with 8", 3, kPad2, kPad8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keypad 5 first puts the cursor on the case's starting place, so each turn is measured
        // from a known place.
        SetWorldMapLocation(c.from);
        FrameKey(VK_PAD1 + 4);  // the cursor onto the current place
        ASSERT_EQ(w->cursorPlace, c.from);
        FrameKey(c.vk, c.heldVk);
        EXPECT_EQ(w->cursorPlace, c.cursor);
    }
}

// --- entering places ---------------------------------------------------------------

TEST_F(WorldMapTest, EnteringAPlaceFadesOutAndStartsTheEventOrTheField) {
    struct Case {
        const char* what;
        // A place flag of 2 fades out toward an event and a flag of 1 toward the field. The event
        // is either looked up or -1 when none is expected.
        int chapter, step, row, flag;
        int event;  // -1: the field at the row's entrance
        int fadeState;
    } cases[] = {
        {"flag 2 with a listed event", 2, 2, 13, 2, 2, WORLD_MAP_FADE_OUT_EVENT},
        {"flag 2 without an event", 2, 3, 13, 2, -1, WORLD_MAP_FADE_OUT_EVENT},
        {"flag 1", 2, 2, 28, 1, -1, WORLD_MAP_FADE_OUT_FIELD},
    };
    for (const Case& c : cases) {
        WorldMapReset();
        // Field record and map state are reset per case, because each case checks the event number
        // or start position they end with.
        FieldRecordReset();
        MapReset();
        OpenAllAt(c.row);
        const int place = WorldMapPlaceOfRow[c.row];
        WorldMapSetPlaceFlag(place, c.flag);
        SetScenarioVar(kScenarioChapter, c.chapter);
        SetScenarioVar(kScenarioChapterStep, c.step);
        EnterSelect();
        ClickPlace(place);
        ASSERT_EQ(WorldMapStep(), c.fadeState) << c.what;
        // Fade-out starts from the full level 128 that fade-in ended on.
        EXPECT_EQ(WorldMapGetWork()->fadeLevel, 128) << c.what;
        // Sixteen darkening frames, all still returning -1.
        for (int f = 0; f < 16; ++f) EXPECT_EQ(Frame(), -1) << c.what;
        int32_t mode = Frame();
        if (c.event < 0 && c.fadeState == WORLD_MAP_FADE_OUT_EVENT) {
            // No event listed: on through state 3 (freeing twice).
            EXPECT_EQ(mode, -1) << c.what;
            EXPECT_EQ(WorldMapStep(), WORLD_MAP_ENTER_FIELD) << c.what;
            mode = Frame();
        }
        EXPECT_EQ(mode, 3) << c.what;
        // The frame buffer is freed once the map hands control back with mode 3.
        EXPECT_EQ(WorldMapFrameBuffer(), nullptr) << c.what;
        if (c.event >= 0) {
            EXPECT_EQ(FieldRecordGet()->eventNumber, c.event) << c.what;
            // An event start leaves the field record at step 16 with the listed event number.
            EXPECT_EQ(FieldRecordGet()->step, 16) << c.what;
        } else {
            const WorldMapLocationRow& loc = WorldMapLocationTable[c.row];
            // A field start leaves step 0, and the map and start position come from the row's
            // entrance fields.
            EXPECT_EQ(FieldRecordGet()->step, 0) << c.what;
            EXPECT_EQ(GetCurrentMapId(), loc.map) << c.what;
            int32_t x = 0, y = 0, z = 0, dir = 0;
            GetMapStartPos(&x, &y, &z, &dir);
            EXPECT_EQ(x, loc.x) << c.what;
            EXPECT_EQ(y, loc.y) << c.what;
            EXPECT_EQ(dir, loc.dir) << c.what;
        }
    }
}

// --- menu exits -------------------------------------------------------------------------

TEST_F(WorldMapTest, RingMenuOpensAndClosesBackToTheMap) {
    OpenAllAt(20);
    EnterSelect();
    // A right click opens the ring menu centred on the pointer at priority 131, with the world-map
    // context.
    FrameAt(300, 300, 0, 1);  // right click
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_MENU_OPEN);
    EXPECT_EQ(CampMenuGet()->MenuPriority, 131);
    EXPECT_EQ(CampMenuGet()->MenuContext, RING_MENU_WORLD_MAP);
    EXPECT_EQ(CampMenuGet()->BarCentre.x, 300);
    // The next frame saves the screen for the menu and hides the figure.
    Frame();
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_RING_OPEN);
    EXPECT_NE(MenuSavedScreen(), nullptr);
    EXPECT_EQ(Inst(0).visible, 0);
    // Three frames for the ring to slide open, after which the menu step waits for input.
    for (int i = 0; i < 3; ++i) Frame();  // the ring slides open
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_MENU);
    Frame();
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_MENU);  // the ring waits
    // Escape starts closing. Three frames later the saved screen is freed and the figure shown
    // again.
    FrameKey(VK_ESCAPE);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_RING_CLOSE);
    for (int i = 0; i < 3; ++i) Frame();  // and closes
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    EXPECT_EQ(MenuSavedScreen(), nullptr);
    EXPECT_EQ(Inst(0).visible, 1);
    // Space opens it at the centre.
    FrameKey(VK_SPACE);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_MENU_OPEN);
    EXPECT_EQ(SystemPointer().x, 320);
    EXPECT_EQ(SystemPointer().y, 240);
}

TEST_F(WorldMapTest, QuitAndLoadDarkenTwentyFramesAndResumeBySavedKind) {
    struct Case {
        const char* what;
        // The result picks the darkening state. For loads, kind and mapNo build the save in slot
        // 0. mode is what the frame after darkening returns; map, x and y are the expected field
        // start when map is 0 or above.
        int32_t result, kind, mapNo;
        int32_t mode;  // of the frame after the darkening
        int map;       // expected current map, -1 not checked
        int x, y;
    } cases[] = {
        {"quit", CAMP_MENU_QUIT, 0, 0, 5, -1, 0, 0},
        {"load a world-map save", CAMP_MENU_LOADED, SAVED_ON_WORLD_MAP, 0, -1, -1, 0, 0},
        {"load an inn save on map 75", CAMP_MENU_LOADED, SAVED_AT_INN, 75, 3, 75, 1424, 1104},
        {"load an inn save elsewhere", CAMP_MENU_LOADED, SAVED_AT_INN, 40, 3, 8, 752, 624},
        {"load a prompt save", CAMP_MENU_LOADED, SAVED_AT_PROMPT, 40, 3, 40, GetMapEntryX(40), GetMapEntryY(40)},
    };
    for (const Case& c : cases) {
        WorldMapReset();
        MenuServicesReset();
        FieldRecordReset();
        PlatHeadless::SetMouse(0, 0, 0, 0);
        // Polls once with the buttons released, so the right button held at the end of the
        // previous case is not still seen as down.
        KeyPoll();  // the previous case's right button released
        OpenAllAt(20);
        EnterSelect();
        // The save goes into slot 0, which the load path below treats as the chosen slot.
        WriteSaveSlot(0, SaveFixture(c.kind, c.mapNo));
        FrameAt(300, 300, 0, 1);
        for (int i = 0; i < 4; ++i) Frame();  // the scene saved, the ring slides open
        const int32_t fadeState = c.result == CAMP_MENU_QUIT ? WORLD_MAP_QUIT_FADE : WORLD_MAP_LOAD_FADE;
        if (c.result == CAMP_MENU_QUIT) {
            // The quit icon (the ring around (300, 300)) clicked, then
            // 結束遊戲 with the keys in the pop-up at the pointer.
            FrameAt(330, 300);
            FrameAt(330, 300, 1);
            FrameAt(330, 300);
            // Waits, at most 20 frames, for the menu flow to reach step 3, the pop-up.
            for (int i = 0; i < 20 && CampMenuGet()->FlowStep != 3; ++i) Frame();
            // The pop-up opens 88 pixels left of the pointer.
            EXPECT_EQ(CampMenuGet()->PopupPos.x, 330 - 88) << c.what;
            // One step down, then Enter, picks the second entry of the pop-up.
            FrameKey(VK_DOWN);
            Frame();
            FrameKey(VK_ENTER);
            for (int i = 0; i < 10 && WorldMapStep() == WORLD_MAP_MENU; ++i) Frame();
        } else {
            // The step after the load list reported slot 0.
            CampMenuMutable()->FlowStep = 210;
            Frame();
        }
        ASSERT_EQ(WorldMapStep(), fadeState) << c.what;
        int frames = 0;
        int32_t mode = -1;
        // Counts darkening frames until the state changes or a frame returns something other than
        // -1. Both exits must take exactly 20 frames.
        while (WorldMapStep() == fadeState && mode == -1 && frames < 40) {
            mode = Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 20) << c.what;
        if (c.result == CAMP_MENU_QUIT) {
            // Quit passes through one more state, whose frame returns mode 5.
            EXPECT_EQ(WorldMapStep(), WORLD_MAP_QUIT) << c.what;
            mode = Frame();
        }
        EXPECT_EQ(mode, c.mode) << c.what;
        EXPECT_EQ(WorldMapFrameBuffer(), nullptr) << c.what;
        if (c.kind == SAVED_ON_WORLD_MAP && c.result == CAMP_MENU_LOADED) {
            // A world-map save returns -1 and restarts the map from its initial step instead of
            // leaving it.
            EXPECT_EQ(WorldMapStep(), WORLD_MAP_INIT) << c.what;
        }
        if (c.map >= 0) {
            // An inn save on map 75 starts at (1424, 1104). An inn save on any other map goes to
            // map 8 at (752, 624). A prompt save starts at its own map's entry position.
            EXPECT_EQ(GetCurrentMapId(), c.map) << c.what;
            int32_t x = 0, y = 0, z = 0, dir = 0;
            GetMapStartPos(&x, &y, &z, &dir);
            EXPECT_EQ(x, c.x) << c.what;
            EXPECT_EQ(y, c.y) << c.what;
            EXPECT_EQ(FieldRecordGet()->step, 0) << c.what;
        }
    }
}

// --- the saved record ---------------------------------------------------------------------

void Put32(std::vector<uint8_t>& b, size_t at, int32_t v) { WriteLe32(&b[at], uint32_t(v)); }

// A valid image with every field distinct.
std::vector<uint8_t> SampleImage() {
    // Layout by offset: 0 to 20 hold state, row, hop target and figure x, y and sequence. 24 holds
    // 22 place flags and 112 holds 23 route flags. Then come darkening at 204, cursor at 208 and
    // the fade level byte at 212. 3264 bytes of script data start at 216. 3480 to 3504 hold the
    // script registers, the code word and the state byte.
    std::vector<uint8_t> b(kWorldMapWorkSaveSize, 0);
    Put32(b, 0, 2);     // state
    Put32(b, 4, 27);    // current row
    Put32(b, 8, 9);     // hop target
    Put32(b, 12, -40);  // figure
    Put32(b, 16, 300);
    Put32(b, 20, 6);
    // Place flags cycle through 0, 1 and 2, and route flags alternate 0 and 1. Every value is in
    // range but no two neighbours are equal.
    for (int p = 0; p < 22; ++p) Put32(b, 24 + 4 * p, p % 3);
    for (int r = 0; r < 23; ++r) Put32(b, 112 + 4 * r, r & 1);
    Put32(b, 204, 17);
    Put32(b, 208, 21);
    b[212] = 96;
    // The product wraps in 32 bits, so each word differs. A field saved at the wrong offset would
    // change the bytes.
    for (size_t i = 216; i < 216 + 3264; i += 4) Put32(b, i, int32_t(i * 2654435761u));
    Put32(b, 3480, 1234);  // pc
    Put32(b, 3484, 7);     // sp
    Put32(b, 3488, 3);     // wait count
    Put32(b, 3492, -1);    // wait target
    Put32(b, 3496, 0x7FFFFFF0);
    b[3504] = 2;  // state
    return b;
}

// Loading then saving must reproduce the image byte for byte. That includes fields the test does
// not read back individually.
TEST_F(WorldMapTest, WorkRoundTripsThroughBytesExactly) {
    const std::vector<uint8_t> image = SampleImage();
    ASSERT_TRUE(WorldMapWorkLoad(image.data(), image.size()));
    const WorldMapWork* w = WorldMapGetWork();
    EXPECT_EQ(w->currentRow, 27);
    EXPECT_EQ(w->figureX, -40);
    EXPECT_EQ(w->fadeLevel, 96);
    EXPECT_EQ(w->context.sp, 7);
    EXPECT_EQ(w->context.code, nullptr);
    // The buffer is eight bytes longer and filled with 0xEE. The save must return exactly
    // kWorldMapWorkSaveSize and leave the byte after it untouched.
    std::vector<uint8_t> out(kWorldMapWorkSaveSize + 8, 0xEE);
    EXPECT_EQ(WorldMapWorkSave(out.data(), out.size()), kWorldMapWorkSaveSize);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), out.begin()));
    EXPECT_EQ(out[kWorldMapWorkSaveSize], 0xEE);
    // A buffer one byte short is refused with 0.
    EXPECT_EQ(WorldMapWorkSave(out.data(), kWorldMapWorkSaveSize - 1), 0u);

    // A pointer in the bytes is never adopted; a live context's code is
    // written as 0.
    std::vector<uint8_t> withPointer = image;
    // A non-zero word in the code slot is ignored on load, and the context's code stays null.
    Put32(withPointer, 3500, 0x12345678);
    ASSERT_TRUE(WorldMapWorkLoad(withPointer.data(), withPointer.size()));
    EXPECT_EQ(WorldMapGetWork()->context.code, nullptr);
    OpenAllAt(20);
    EnterSelect();
    // Entering the select step loads the script, so the context now holds real code.
    ASSERT_NE(WorldMapGetWork()->context.code, nullptr);
    ASSERT_EQ(WorldMapWorkSave(out.data(), out.size()), kWorldMapWorkSaveSize);
    // A live code pointer is saved as four zero bytes, never as its value.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[3500 + i], 0) << i;
    // Loading over a live context frees its code (the sanitizer checks the leak).
    EXPECT_TRUE(WorldMapWorkLoad(image.data(), image.size()));
}

TEST_F(WorldMapTest, WorkLoadRefusesValuesOutOfRange) {
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        bool byte;
    } cases[] = {
        {"state 15", 0, 15, false},         {"state -1", 0, -1, false},
        {"row 32", 4, 32, false},           {"hop target -1", 8, -1, false},
        {"place flag 3", 24 + 4 * 5, 3, false}, {"place flag -1", 24 + 4 * 21, -1, false},
        {"cursor 22", 208, 22, false},      {"cursor -2", 208, -2, false},
        {"fade level 129", 212, 129, true}, {"sp 513", 3484, 513, false},
        {"sp -1", 3484, -1, false},         {"script state 5", 3504, 5, true},
        {"route flag 2", 112 + 4 * 22, 2, false},   {"darkening 33", 204, 33, false},
        {"darkening -1", 204, -1, false},   {"darkening INT32_MAX", 204, INT32_MAX, false},
    };
    const std::vector<uint8_t> good = SampleImage();
    // The party is placed at row 3 so every refused load can be seen to leave the live row alone.
    OpenAllAt(3);
    // Each case moves a single field just outside its range, e.g. fade level 129 past the
    // fade-in's top of 128, or darkening 33. WorldMapWorkValid and WorldMapWorkLoad must both
    // refuse it.
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        // The fade level and script state are single bytes, so they are poked directly rather than
        // written as words.
        if (c.byte)
            bad[c.at] = uint8_t(c.value);
        else
            Put32(bad, c.at, c.value);
        EXPECT_FALSE(WorldMapWorkValid(bad.data(), bad.size())) << c.what;
        EXPECT_FALSE(WorldMapWorkLoad(bad.data(), bad.size())) << c.what;
        EXPECT_EQ(GetWorldMapLocation(), 3) << c.what;
    }
    // An image one byte short and a null pointer are refused too, leaving row 3.
    EXPECT_FALSE(WorldMapWorkLoad(good.data(), good.size() - 1));
    EXPECT_FALSE(WorldMapWorkLoad(nullptr, good.size()));
    EXPECT_EQ(GetWorldMapLocation(), 3);
}

// A game saved in the middle of the quit darkening goes on from the count it
// was saved with, up to the last one.
TEST_F(WorldMapTest, WorkLoadedAtTheLastDarkeningCountEndsTheQuit) {
    std::vector<uint8_t> image = SampleImage();
    Put32(image, 0, WORLD_MAP_QUIT_FADE);
    // The darkening count is set to its last value, so a single frame must finish the quit fade
    // and reach the quit state.
    Put32(image, 204, kWorldMapDarkenEnd);
    ASSERT_TRUE(WorldMapWorkLoad(image.data(), image.size()));
    EXPECT_EQ(WorldMapFrame(), -1);
    EXPECT_EQ(WorldMapStep(), WORLD_MAP_QUIT);
}

}  // namespace
