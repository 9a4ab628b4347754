#include "field/collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/map_table.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/units.h"
#include "game/party.h"
#include "support/reset.h"
#include "tools/map_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kW = 40, kH = 30;

class CollisionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MapReset();
        MapTableReset();
        UnitsReset();
        // Only the leader's slot is occupied.
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        desc_ = MapMakeDesc(kW, kH);
    }
    void TearDown() override {
        MapReset();
        MapTableReset();
        GameTest::TearDown();
    }

    void Wall(int cx, int cy, uint8_t v = 255) { desc_.collision[cy * desc_.width + cx] = v; }
    void WallRow(int cy, int cx0, int cx1, uint8_t v = 255) {
        for (int cx = cx0; cx <= cx1; ++cx) Wall(cx, cy, v);
    }
    void Event(int cx, int cy, uint16_t v) { desc_.events[cy * desc_.width + cx] = v; }

    // Writes the map description as "t.map" of mapdata.pac and loads its layers.
    void Load() {
        ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"t.map", MapFileBuild(desc_), true}}));
        ASSERT_EQ(MapFileLoad("t.map"), MAP_FILE_OK);
    }

    static void Leader(int32_t x, int32_t y, int32_t z = 0, int32_t facing = DIR_NORTH) {
        SetPartyMemberPos(0, x, y, z, facing);
    }

    // One sub-step of the leader as the walking step makes it: the event
    // store, the move, then the floor check.
    static void Walk(int32_t dir, int32_t dx, int32_t dy, int32_t subStep = 0) {
        MapUnitEventCheck(dir, subStep, dx, dy);
        SetPartyRosterValue(0, PARTY_X, GetPartyMemberX(0) + dx);
        SetPartyRosterValue(0, PARTY_Y, GetPartyMemberY(0) + dy);
        MapUnitFloorCheck(dir, subStep, dx, dy);
    }

    MapFileDesc desc_;
};

// ---- Elevation bands, bounds, a failed map ------------------------------------

TEST_F(CollisionTest, EachCollisionBitBlocksOneElevationBand) {
    const struct {
        uint8_t cell;
        int32_t z;
        int32_t hit;
    } cases[] = {
        {1, 0, 1},   {1, 127, 1}, {1, 128, 0},   {2, 127, 0},    {2, 128, 1},   {2, 255, 1},
        {2, 256, 0}, {4, 256, 1}, {4, 383, 1},   {4, 384, 0},    {8, 384, 1},   {8, 511, 1},
        {8, 512, 0}, {16, 512, 1}, {16, 9999, 1}, {16, 511, 0},  {0, 0, 0},     {255, 700, 1},
        {254, 50, 0},
    };
    Wall(5, 5, 0);
    Load();
    for (const auto& c : cases) {
        MapSetCollisionCell(5, 5, c.cell);
        // A zero-sized box tests the one cell under the point.
        EXPECT_EQ(MapHitTest(5 * 16 + 8, 5 * 16 + 8, c.z, 0, 0), c.hit) << "cell " << int(c.cell) << " z " << c.z;
        // The unit test uses the same bands (unit at cell 5 = unit 10, no step).
        EXPECT_EQ(MapUnitBlockTest(8, 99, 10, 10, 0, 0, c.z), c.hit ? -1 : 99) << "cell " << int(c.cell);
    }
}

TEST_F(CollisionTest, CellsOutsideTheMapAreBlockedAndWritesAreClipped) {
    Load();
    EXPECT_EQ(MapCollisionAt(-1, 0), 255);
    EXPECT_EQ(MapCollisionAt(0, -1), 255);
    EXPECT_EQ(MapCollisionAt(kW, 0), 255);
    EXPECT_EQ(MapCollisionAt(0, kH), 255);
    EXPECT_EQ(MapCollisionAt(kW - 1, kH - 1), 0);
    // A 32 x 32 box reaching over the left, top, right or bottom edge.
    EXPECT_EQ(MapHitTest(8, 100, 600, 32, 32), 1);
    EXPECT_EQ(MapHitTest(100, 8, 600, 32, 32), 1);
    EXPECT_EQ(MapHitTest(kW * 16 - 8, 100, 0, 32, 32), 1);
    EXPECT_EQ(MapHitTest(100, kH * 16 - 8, 0, 32, 32), 1);
    EXPECT_EQ(MapHitTest(-3, 100, 0, 0, 0), 1);  // not folded into column 0
    EXPECT_EQ(MapHitTest(100, 100, 0, 32, 32), 0);
    // A unit stepping off the map.
    EXPECT_EQ(MapUnitBlockTest(8, DIR_WEST, 2, 20, 4, 4, 0), -1);
    EXPECT_EQ(MapUnitBlockTest(8, DIR_EAST, 20, 20, 4, 4, 0), DIR_EAST);

    // A touch zone reaching past the top-left and right edges.
    MapSetBlockRect(-6, -6, 200, 3, 7);
    const uint8_t* c = MapCollisionLayer();
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < kW; ++cx) ASSERT_EQ(c[cy * kW + cx], cy < 2 ? 7 : 0) << cx << "," << cy;
    // Units 8-9 are cell 4, units 11 cell 5: inclusive of both ends.
    MapSetBlockRect(8, 20, 11, 21, 3);
    EXPECT_EQ(MapCollisionAt(3, 10), 0);
    EXPECT_EQ(MapCollisionAt(4, 10), 3);
    EXPECT_EQ(MapCollisionAt(5, 10), 3);
    EXPECT_EQ(MapCollisionAt(6, 10), 0);
    // Entirely outside: nothing written.
    MapSetBlockRect(-40, 100, -20, 120, 9);
    MapSetBlockRect(2 * kW, 0, 2 * kW + 10, 10, 9);
    MapSetCollisionCell(kW, 0, 9);
    for (int i = 0; i < kW * kH; ++i) ASSERT_NE(c[i], 9);
}

TEST_F(CollisionTest, ChestsMarkTheirCellAndTheOneLeftClippedToTheMap) {
    Load();
    MapEventObjSet(0, 288, 0, 4, 0);       // the left neighbour lies outside
    MapEventObjSet(1, 288, kW, 6, 0);      // only the left neighbour is inside
    MapEventObjSet(2, 288, 7, kH, 0);      // below the map: nothing
    MapEventObjSet(3, 288, 9, -1, 0);      // above the map: nothing
    MapEventObjSet(4, 288, 20, 8, 0);
    int marked = 0;
    for (int cy = 0; cy < kH; ++cy)
        for (int cx = 0; cx < kW; ++cx) marked += MapCollisionAt(cx, cy) != 0;
    EXPECT_EQ(marked, 4);
    EXPECT_EQ(MapCollisionAt(0, 4), 1);
    EXPECT_EQ(MapCollisionAt(kW - 1, 6), 1);
    EXPECT_EQ(MapCollisionAt(19, 8), 1);
    EXPECT_EQ(MapCollisionAt(20, 8), 1);
    // The chest blocks bodies below 128 only.
    EXPECT_EQ(MapHitTest(20 * 16 + 8, 8 * 16 + 8, 127, 0, 0), 1);
    EXPECT_EQ(MapHitTest(20 * 16 + 8, 8 * 16 + 8, 128, 0, 0), 0);
}

TEST_F(CollisionTest, AFailedMapLoadBlocksEverythingAndHasNoEvents) {
    Event(3, 3, 0x40);
    Load();
    ASSERT_EQ(MapFileLoad("missing.map"), MAP_FILE_MISSING);
    ASSERT_EQ(MapGetWidth(), 0);
    EXPECT_EQ(MapCollisionAt(0, 0), 255);
    EXPECT_EQ(MapHitTest(320, 240, 0, 32, 32), 1);
    EXPECT_EQ(MapHitTest(320, 240, 900, 0, 0), 1);
    EXPECT_EQ(MapUnitBlockTest(8, DIR_SOUTH, 10, 10, 4, 4, 0), -1);
    EXPECT_EQ(MapEventAt(48, 48, 4, 4), 0);
    MapSetBlockRect(0, 0, 10, 10, 1);  // harmless
    MapSetCollisionCell(0, 0, 1);
    Leader(100, 100, 0);
    int32_t dx = 0, dy = -8, bumped = 0;
    EXPECT_EQ(MapWalkSlide(DIR_NORTH, &dx, &dy, &bumped), DIR_NORTH);
    EXPECT_EQ(bumped, 0);
}

// ---- The leader's slide ----------------------------------------------------------

// A wall along row 10 from column 5 to 35, the leader below it at column 20
// (x = 328, box columns 19-21), one step north of touching it.
struct GapCase {
    const char* name;
    std::vector<int> gapColumns;
    int32_t x;
    int32_t dir, dx, dy;
};

TEST_F(CollisionTest, NorthIntoAWallTurnsTowardsTheNearerGap) {
    const GapCase cases[] = {
        // Gap two cells east, none within six to the west.
        {"east gap", {22, 23, 24}, 328, DIR_EAST, 8, -4},
        // Gaps at equal distance: the position in the cell decides.
        {"tie at 8", {16, 17, 18, 22, 23, 24}, 328, DIR_WEST, -8, -4},
        {"tie at 9", {16, 17, 18, 22, 23, 24}, 329, DIR_EAST, 8, -4},
        {"west gap", {16, 17, 18}, 328, DIR_WEST, -8, -4},
        // Walled six deep both ways: the step only shortens.
        {"no gap", {}, 328, DIR_NORTH, 0, -4},
    };
    for (const GapCase& c : cases) {
        desc_ = MapMakeDesc(kW, kH);
        WallRow(10, 5, 35);
        for (int g : c.gapColumns) Wall(g, 10, 0);
        Load();
        Leader(c.x, 196);
        int32_t dx = 0, dy = -8, bumped = 0;
        EXPECT_EQ(MapWalkSlide(DIR_NORTH, &dx, &dy, &bumped), c.dir) << c.name;
        EXPECT_EQ(dx, c.dx) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;  // corrected: the box's top edge stops at y 176
        EXPECT_EQ(bumped, 0) << c.name;
    }
}

TEST_F(CollisionTest, SideScansInEveryDirection) {
    // A wall column at 10 (rows 5-25) with a gap at rows 12-14, and the
    // mirror image for south and east.
    for (int cy = 5; cy <= 25; ++cy) Wall(10, cy);
    for (int cy = 12; cy <= 14; ++cy) Wall(10, cy, 0);
    WallRow(20, 5, 35);
    for (int cx = 13; cx <= 15; ++cx) Wall(cx, 20, 0);
    Load();
    // West into column 10 from x 192 (box columns 11-13), at row 16 (y 264):
    // the gap lies two rows up.
    EXPECT_EQ(MapSlideSideW(192, 264, 0, 32, 32), DIR_NORTH);
    // South into row 20 from y 296 (box rows 17-19), at column 18 (x 296):
    // the gap lies three columns west.
    EXPECT_EQ(MapSlideSideS(296, 296, 0, 32, 32), DIR_WEST);
    // A wall with nothing ahead is no wall: both runs 0, tie by position.
    EXPECT_EQ(MapSlideSideE(100, 400, 0, 32, 32), DIR_NORTH);
    EXPECT_EQ(MapSlideSideE(100, 409, 0, 32, 32), DIR_SOUTH);
}

TEST_F(CollisionTest, StraightSlideIntoWallsFromEachSide) {
    // A block of cells 18-22 x 12-16; the leader steps into it from each side
    // with no gap within reach on one side only.
    for (int cy = 12; cy <= 16; ++cy) WallRow(cy, 18, 22);
    Load();
    const struct {
        int32_t dir, x, y, dx, dy;
        int32_t wantDir, wantDx, wantDy;
    } cases[] = {
        // Centred on the block: the runs are equal each way, and the position
        // in the cell breaks the tie (x mod 16 = 8 west, y mod 16 = 8 north).
        {DIR_NORTH, 328, 290, 0, -8, DIR_WEST, -8, -2},
        {DIR_SOUTH, 328, 170, 0, 8, DIR_WEST, -8, 5},
        {DIR_WEST, 390, 232, -8, 0, DIR_NORTH, -6, -8},
        {DIR_EAST, 266, 232, 8, 0, DIR_NORTH, 5, -8},
    };
    for (const auto& c : cases) {
        Leader(c.x, c.y);
        int32_t dx = c.dx, dy = c.dy, bumped = 0;
        EXPECT_EQ(MapWalkSlide(c.dir, &dx, &dy, &bumped), c.wantDir) << "dir " << c.dir;
        EXPECT_EQ(dx, c.wantDx) << "dir " << c.dir;
        EXPECT_EQ(dy, c.wantDy) << "dir " << c.dir;
    }
}

TEST_F(CollisionTest, DiagonalSlides) {
    // Floor above row 15, wall from row 15 down; a wall column at 10.
    for (int cy = 15; cy < kH; ++cy) WallRow(cy, 0, kW - 1);
    for (int cy = 0; cy < 15; ++cy) Wall(10, cy);
    Load();
    const struct {
        const char* name;
        int32_t x, y, dir;
        int32_t wantDir, wantDx, wantDy;
    } cases[] = {
        // Outside corner: west free, south blocked: a full westward step.
        {"outside corner", 328, 219, DIR_SOUTH_WEST, DIR_WEST, -8, 4},
        // Free both ways.
        {"free", 328, 150, DIR_NORTH_WEST, DIR_NORTH_WEST, -6, -6},
        // Inside corner (west and south blocked): the vertical part, both
        // shortened.
        {"inside corner", 196, 219, DIR_SOUTH_WEST, DIR_SOUTH, -4, 4},
        // West blocked, north free: turns north with a full step.
        {"west wall", 196, 150, DIR_NORTH_WEST, DIR_NORTH, -4, -8},
    };
    for (const auto& c : cases) {
        Leader(c.x, c.y);
        int32_t dx = (c.dir == DIR_NORTH_WEST || c.dir == DIR_SOUTH_WEST) ? -6 : 6;
        int32_t dy = (c.dir == DIR_NORTH_WEST || c.dir == DIR_NORTH_EAST) ? -6 : 6;
        int32_t bumped = 0;
        EXPECT_EQ(MapWalkSlide(c.dir, &dx, &dy, &bumped), c.wantDir) << c.name;
        EXPECT_EQ(dx, c.wantDx) << c.name;
        EXPECT_EQ(dy, c.wantDy) << c.name;
        EXPECT_EQ(bumped, 0) << c.name;
        // Whatever was taken, the box does not enter a wall.
        EXPECT_EQ(MapHitTest(c.x + dx, c.y + dy, 0, 32, 32), 0) << c.name;
    }
}

TEST_F(CollisionTest, AnNpcStopsTheLeaderAndSetsBumped) {
    Load();
    NpcSlotSet(0, 1, 0);
    UnitPlace(8, 320, 160, 0);  // unit cell (40, 20): map cell (20, 10)
    Leader(328, 196);
    EXPECT_EQ(MapHitTest(328, 196, 0, 32, 32), 0);
    EXPECT_EQ(MapHitTest(328, 188, 0, 32, 32), 2);
    EXPECT_EQ(MapHitTest(328, 188, 400, 32, 32), 2);  // elevation plays no part
    int32_t dx = 0, dy = -8, bumped = 0;
    EXPECT_EQ(MapWalkSlide(DIR_NORTH, &dx, &dy, &bumped), DIR_NORTH);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -4);
    EXPECT_EQ(bumped, 1);
    // Diagonal: the vertical test meets it.
    dx = 6, dy = -6, bumped = 0;
    EXPECT_EQ(MapWalkSlide(DIR_NORTH_EAST, &dx, &dy, &bumped), DIR_NORTH_EAST);
    EXPECT_EQ(bumped, 1);
    // An inactive slot is no body.
    NpcSlotSet(0, 0, 0);
    dx = 0, dy = -8, bumped = 0;
    EXPECT_EQ(MapWalkSlide(DIR_NORTH, &dx, &dy, &bumped), DIR_NORTH);
    EXPECT_EQ(dy, -8);
    EXPECT_EQ(bumped, 0);
}

TEST_F(CollisionTest, DirectionMinusOneIsNoMoveAndOthersCountAsSouth) {
    WallRow(15, 0, kW - 1);
    Load();
    Leader(328, 219);
    int32_t dx = 0, dy = 8, bumped = 0;
    EXPECT_EQ(MapWalkSlide(-1, &dx, &dy, &bumped), -1);
    EXPECT_EQ(dy, 8);
    EXPECT_EQ(MapWalkSlide(12, &dx, &dy, &bumped), DIR_SOUTH);
    EXPECT_EQ(dy, 4);
}

// ---- Units -----------------------------------------------------------------------------

TEST_F(CollisionTest, UnitBlockTestAgainstWallsPartyAndOtherNpcs) {
    Wall(20, 10, 1);
    Load();
    NpcSlotSet(0, 1, 0);
    UnitPlace(8, 80, 80, 0);  // unit cell (10, 10)
    // The only body in range never blocks itself.
    for (int dir = 0; dir < 8; ++dir) EXPECT_EQ(MapUnitBlockTest(8, dir, 10, 10, 4, 4, 0), dir) << dir;
    EXPECT_EQ(MapUnitBlockTest(8, -7, 10, 10, 4, 4, 0), -7);

    // Another NPC two units east.
    NpcSlotSet(1, 1, 0);
    UnitPlace(9, 96, 80, 0);
    EXPECT_EQ(MapUnitBlockTest(8, DIR_EAST, 10, 10, 4, 4, 0), -2);
    EXPECT_EQ(MapUnitBlockTest(9, DIR_WEST, 12, 10, 4, 4, 0), -2);
    NpcSlotSet(1, 0, 0);

    // The leader (cell (6, 6)) next to a step: blocks NPCs, not party-side
    // units.
    Leader(96, 100);
    EXPECT_EQ(MapUnitBlockTest(20, DIR_EAST, 14, 12, 4, 4, 0), -2);
    EXPECT_EQ(MapUnitBlockTest(1, DIR_EAST, 14, 12, 4, 4, 0), DIR_EAST);
    Leader(400, 400);

    // Collision cell (20, 10) holds 1: blocks below 128 only.
    EXPECT_EQ(MapUnitBlockTest(8, DIR_EAST, 37, 20, 4, 4, 0), -1);
    EXPECT_EQ(MapUnitBlockTest(8, DIR_EAST, 37, 20, 4, 4, 128), DIR_EAST);
    EXPECT_EQ(MapUnitBlockTest(8, DIR_EAST, 34, 20, 4, 4, 0), DIR_EAST);
}

TEST_F(CollisionTest, UnitCellFlagsFollowTheEventLayer) {
    Event(5, 5, 0x40);
    Event(6, 5, 0x20 | 0x01);
    Load();
    UnitPlace(20, 80, 80, 0);
    UnitSetAttr(20, 0x0100 | 0x08);
    MapUnitCellFlags(20, 0, 0);
    EXPECT_EQ(UnitGetAttr(20), 0x0100 | 0x04);
    UnitPlace(20, 96, 80, 0);
    UnitSetAttr(20, 0x04);
    MapUnitCellFlags(20, 0, 0);
    EXPECT_EQ(UnitGetAttr(20), 0x08);
    UnitPlace(20, 0, 0, 0);
    MapUnitCellFlags(20, 0, 0);
    EXPECT_EQ(UnitGetAttr(20), 0);
    MapUnitCellFlags(kUnitCount, 0, 0);  // out of range: nothing
}

// ---- Event layer: look-up, slopes, ramps --------------------------------------------------

TEST_F(CollisionTest, EventAtTakesTheFirstNonZeroCellRowByRow) {
    Event(2, 0, 5);
    Event(0, 1, 9);
    Event(kW - 1, kH - 1, 7);
    Load();
    EXPECT_EQ(MapEventAt(0, 0, 3, 2), 5);
    EXPECT_EQ(MapEventAt(0, 0, 2, 2), 9);
    EXPECT_EQ(MapEventAt(-32, -16, 3, 3), 9);  // cells outside skipped
    EXPECT_EQ(MapEventAt(kW * 16 - 16, kH * 16 - 16, 5, 5), 7);
    EXPECT_EQ(MapEventAt(48, 48, 1, 1), 0);
    EXPECT_EQ(MapEventAt(0, 0, 0, 5), 0);
}

TEST_F(CollisionTest, EventStoreAndFloorCheckKeepTheAttributeBits) {
    Event(5, 5, 0x40 | 0x20);
    Load();
    Leader(88, 72);  // cell (5, 4)
    SetPartyRosterValue(0, PARTY_ATTR, 0x01);
    Walk(DIR_SOUTH, 0, 16, 1);  // not the first sub-step: bit 0x01 stays
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_ATTR), 0x01 | 0x04 | 0x08);
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_CELL_EVENT), 0);
    Walk(DIR_SOUTH, 0, 16, 0);  // first sub-step: 0x01 moves into 0x02; leaves the cell
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_ATTR), 0x02);
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_CELL_EVENT), 0x60);
    Walk(DIR_SOUTH, 0, 16, 0);  // 0x01 clear: 0x02 clears
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_ATTR), 0);
}

struct SlopeCase {
    const char* name;
    uint16_t flag;
    bool partial;  // the flag on cells 0-9 of its row or column only
    int32_t startX, startY;
    int32_t dir, dx, dy;
    std::vector<int32_t> z;  // elevation after each step
};

TEST_F(CollisionTest, SlopesRaiseAndLowerTheLeaderStepByStep) {
    // Slope cells: row 5 (y 80-95) for the north-south flags, column 5 (x
    // 80-95) for the east-west ones.
    const SlopeCase cases[] = {
        // North across a north-rising cell from its south edge: the part of
        // the step spent on it (4), the whole step (8), the rest (4).
        {"0x01 north", 0x01, false, 200, 100, DIR_NORTH, 0, -8, {4, 12, 16, 16}},
        {"0x01 south", 0x01, false, 200, 76, DIR_SOUTH, 0, 8, {-4, -12, -16, -16}},
        {"0x02 south", 0x02, false, 200, 76, DIR_SOUTH, 0, 8, {4, 12, 16}},
        {"0x02 north", 0x02, false, 200, 100, DIR_NORTH, 0, -8, {-4, -12, -16}},
        {"0x04 east", 0x04, false, 76, 200, DIR_EAST, 8, 0, {4, 12, 16}},
        {"0x04 west", 0x04, false, 100, 200, DIR_WEST, -8, 0, {-4, -12, -16}},
        {"0x08 west", 0x08, false, 100, 200, DIR_WEST, -8, 0, {4, 12, 16}},
        {"0x08 east", 0x08, false, 76, 200, DIR_EAST, 8, 0, {-4, -12, -16}},
        // Diagonals climb by their vertical (or horizontal) part.
        {"0x01 north-east", 0x01, false, 200, 100, DIR_NORTH_EAST, 6, -6, {2, 8, 14, 16}},
        {"0x04 south-east", 0x04, false, 70, 200, DIR_SOUTH_EAST, 6, 6, {0, 2, 8, 14, 16}},
        // Entering or leaving across the level axis changes nothing.
        {"0x01 entered going west", 0x01, true, 172, 88, DIR_WEST, -8, 0, {0, 0, 0, 0}},
        {"0x01 left going east", 0x01, true, 148, 88, DIR_EAST, 8, 0, {0, 0, 0}},
        {"0x04 entered going north", 0x04, true, 88, 172, DIR_NORTH, 0, -8, {0, 0, 0, 0}},
    };
    for (const SlopeCase& c : cases) {
        desc_ = MapMakeDesc(kW, kH);
        const int n = c.partial ? 10 : kW;
        for (int i = 0; i < n && i < kH; ++i) {
            if (c.flag & 0x03)
                Event(i, 5, c.flag);
            else
                Event(5, i, c.flag);
        }
        Load();
        Leader(c.startX, c.startY, 0);
        std::vector<int32_t> z;
        for (size_t i = 0; i < c.z.size(); ++i) {
            Walk(c.dir, c.dx, c.dy);
            z.push_back(GetPartyMemberZ(0));
        }
        EXPECT_EQ(z, c.z) << c.name;
    }
}

TEST_F(CollisionTest, RampsOfMapZero) {
    // Ramp cells: all of row 106 (y 1696-1711) on the upper terrace, columns
    // 0-2 (x 0-47) of row 112 (y 1792-1807) on the lower one.
    desc_ = MapMakeDesc(8, 120);
    for (int cx = 0; cx < 8; ++cx) Event(cx, 106, 0x10);
    for (int cx = 0; cx < 3; ++cx) Event(cx, 112, 0x10);
    Load();
    const struct {
        const char* name;
        int map;
        int32_t y, z, dir, dx, dy;
        int32_t wantZ;
    } cases[] = {
        {"north onto the ramp at y 1700, capped at 128", 0, 1708, 125, DIR_NORTH, 0, -8, 128},
        {"north-east +10", 0, 1708, 100, DIR_NORTH_EAST, 6, -6, 110},
        {"north-west +3", 0, 1708, 100, DIR_NORTH_WEST, -6, -6, 103},
        {"east +4", 0, 1700, 100, DIR_EAST, 8, 0, 104},
        {"south -8, not below 64", 0, 1692, 70, DIR_SOUTH, 0, 8, 64},
        {"south-west -10", 0, 1700, 100, DIR_SOUTH_WEST, -6, 6, 90},
        {"west -4", 0, 1700, 100, DIR_WEST, -8, 0, 96},
        {"south-east -3", 0, 1700, 100, DIR_SOUTH_EAST, 6, 6, 97},
        {"lower ramp: south, not below 0", 0, 1796, 5, DIR_SOUTH, 0, 8, 0},
        {"lower ramp: north capped at 64", 0, 1804, 60, DIR_NORTH, 0, -8, 64},
        // Off the ramp (only the old cell had it): the terrace's level.
        {"leaving south", 0, 1708, 90, DIR_SOUTH, 0, 8, 64},
        {"leaving north", 0, 1700, 90, DIR_NORTH, 0, -8, 128},
        {"leaving south-west, lower", 0, 1804, 30, DIR_SOUTH_WEST, -6, 6, 0},
        {"leaving east, lower", 0, 1800, 30, DIR_EAST, 8, 0, 64},
        // Any other map ignores the flag.
        {"map 1", 1, 1708, 125, DIR_NORTH, 0, -8, 125},
    };
    for (const auto& c : cases) {
        SetCurrentMapId(c.map);
        Leader(40, c.y, c.z);
        Walk(c.dir, c.dx, c.dy);
        EXPECT_EQ(GetPartyMemberZ(0), c.wantZ) << c.name;
    }
}

}  // namespace
