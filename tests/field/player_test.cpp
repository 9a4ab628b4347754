// Player control: the leader's walking frame by keypad and pointer, walls and
// bodies, the trail and the followers, the touch zones and chests, the walk
// off the map through an exit, and the party's placement at map entry.
#include "field/player.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/script.h"
#include "field/talk.h"
#include "field/units.h"
#include "game/party.h"
#include "map_fixture.h"
#include "support/keys.h"
#include "support/reset.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        ClearHitRegions();
        // The pointer shapes of the field: 0-7 walking, 8-15 running, 17 plain.
        const CursorFrame frame{0, 0, 24, 24};
        for (int s = 0; s < 18; ++s) DefineCursorShape(s, 12, 23, 1, &frame, 4);
        SelectCursorShape(17);
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapUnload();
        ReleaseAll();
        GameTest::TearDown();
    }
    // Map 0 of the built-in table from the shared fixture (largest camera
    // 640, 480: the leader walks within x 316-956, y 256-736).
    void Enter(const mapfix::Options& o = mapfix::Options{}) {
        ASSERT_TRUE(mapfix::Write(o));
        SetCurrentMapPos(0, 640, 480, 0, 0);
        MapEnter();
        MapSetCamera(0, 0, 0);
    }
    static void Leader(int32_t x, int32_t y, int32_t z = 0, int32_t facing = DIR_SOUTH) {
        SetPartyMemberPos(0, x, y, z, facing);
    }
    // Holds exactly the given logical keys (others released) and polls.
    static void Keys(std::initializer_list<int> keys, int mouseX = 320, int mouseY = 272, int left = 0) {
        HoldOnlyKeys(held_, keys);
        PlatHeadless::SetMouse(mouseX, mouseY, left, 0);
        KeyPoll();
    }
    static void ReleaseAll() {
        HoldOnlyKeys(held_, {});
        PlatHeadless::SetMouse(320, 272, 0, 0);
    }
    static int Pad(int digit) { return KEY_PAD1 + digit - 1; }

    // A script with blocks 0 (ends at once) and the given blocks, each of
    // which ends at once.
    void LoadScript(std::initializer_list<int> blocks) {
        ScriptAsm a;
        a.Block(0);
        a.End();
        for (int b : blocks) {
            a.Block(b);
            a.End();
        }
        std::vector<uint8_t> bytes = a.Build();
        ASSERT_TRUE(a.Ok()) << a.Error();
        ASSERT_TRUE(ScriptAsmWriteFile("SCR/p.scr", bytes));
        ASSERT_EQ(ScriptLoad("SCR\\p.scr", &ctx), 1);
    }

    ScriptContext ctx;
    static std::vector<int> held_;
};

std::vector<int> PlayerTest::held_;

// ---- keypad and pointer ------------------------------------------------------------

TEST_F(PlayerTest, KeypadRulesPickTheDirection) {
    Enter();
    struct Case {
        std::vector<int> keys;
        int32_t dx, dy, facing, motion, shape;
    };
    const int ctrl = KEY_CTRL;
    const Case cases[] = {
        {{Pad(2)}, 0, 8, DIR_SOUTH, 1, 0},
        {{Pad(2), Pad(8)}, 0, 8, DIR_SOUTH, 1, 0},  // rule 2 comes first
        {{Pad(4), Pad(6)}, -8, 0, DIR_WEST, 1, 2},
        {{Pad(2), Pad(4)}, -6, 6, DIR_SOUTH_WEST, 1, 1},
        {{Pad(2), Pad(6)}, 6, 6, DIR_SOUTH_EAST, 1, 7},
        {{Pad(4), Pad(8)}, -6, -6, DIR_NORTH_WEST, 1, 3},
        {{Pad(6), Pad(8)}, 6, -6, DIR_NORTH_EAST, 1, 5},
        {{Pad(1)}, -6, 6, DIR_SOUTH_WEST, 1, 1},
        {{Pad(3)}, 6, 6, DIR_SOUTH_EAST, 1, 7},
        {{Pad(7)}, -6, -6, DIR_NORTH_WEST, 1, 3},
        {{Pad(8)}, 0, -8, DIR_NORTH, 1, 4},
        {{Pad(9)}, 6, -6, DIR_NORTH_EAST, 1, 5},
        {{Pad(6), ctrl}, 24, 0, DIR_EAST, 2, 14},
        {{Pad(5)}, 0, 0, DIR_SOUTH, 0, 6},  // no walk: the pointer (at the centre) sets the shape
        {{KEY_UP}, 0, 0, DIR_SOUTH, 0, 6},
        {{KEY_DOWN_ARROW, KEY_LEFT, KEY_RIGHT}, 0, 0, DIR_SOUTH, 0, 6},
    };
    for (const Case& c : cases) {
        Leader(600, 600);
        HoldOnlyKeys(held_, c.keys);
        PlatHeadless::SetMouse(320, 272, 0, 0);
        KeyPoll();
        const MapExit e = PlayerStep(&ctx);
        SCOPED_TRACE(c.keys[0]);
        EXPECT_EQ(GetPartyMemberX(0) - 600, c.dx);
        EXPECT_EQ(GetPartyMemberY(0) - 600, c.dy);
        EXPECT_EQ(UnitDirOf(0), c.facing);
        EXPECT_EQ(UnitMotionOf(0), c.motion);
        EXPECT_EQ(GetSelectedCursorShape(), c.shape);
        EXPECT_EQ(e.kind, MAP_EXIT_NONE);
    }
}

TEST_F(PlayerTest, PointerWalksAndRunsByDistance) {
    Enter();
    struct Case {
        int mx, my, left;
        int32_t dx, dy, motion, shape;
    };
    const Case cases[] = {
        {380, 272, 1, 8, 0, 1, 6},      // 60 pixels east: walk
        {439, 272, 1, 8, 0, 1, 6},      // 119² = 14161: still a walk
        {440, 272, 1, 24, 0, 2, 14},    // 120² = 14400: run, three sub-steps
        {320, 392, 1, 0, 24, 2, 8},     // 120 south
        {320, 200, 0, 0, 0, 0, 4},      // no button: the shape follows, no walk
        {100, 100, 0, 0, 0, 0, 11},     // far north-west, no button: the running arrow
    };
    for (const Case& c : cases) {
        Leader(600, 600);
        ReleaseAll();
        KeyPoll();  // the button goes down on the frame below
        Keys({}, c.mx, c.my, c.left);
        PlayerStep(&ctx);
        SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
        EXPECT_EQ(GetPartyMemberX(0) - 600, c.dx);
        EXPECT_EQ(GetPartyMemberY(0) - 600, c.dy);
        EXPECT_EQ(UnitMotionOf(0), c.motion);
        EXPECT_EQ(GetSelectedCursorShape(), c.shape);
    }
}

TEST_F(PlayerTest, AClickOnARegionDoesNotWalkButHoldingOnDoes) {
    Enter();
    SetHitRegion(0, 3, 370, 250, 40, 40, 1);
    Leader(600, 600);
    Keys({}, 380, 272, 1);  // pressed this frame on the region
    PlayerStep(&ctx);
    EXPECT_EQ(GetPartyMemberX(0), 600);
    EXPECT_EQ(UnitMotionOf(0), 0);
    Keys({}, 380, 272, 1);  // still held: no click this frame
    PlayerStep(&ctx);
    EXPECT_EQ(GetPartyMemberX(0), 608);
    // A keypad direction wins over the pointer.
    Keys({Pad(2)}, 380, 272, 1);
    PlayerStep(&ctx);
    EXPECT_EQ(GetPartyMemberY(0), 608);
}

// ---- walls, bodies, the camera ----------------------------------------------------------

TEST_F(PlayerTest, ADiagonalSlidesAlongAWall) {
    mapfix::Options o;
    for (int cx = 0; cx < mapfix::kWidth; ++cx) o.desc.collision[20 * mapfix::kWidth + cx] = 255;  // y 320-335
    Enter(o);
    Leader(600, 352);  // the leader's box (32 x 32) just below the wall
    Keys({Pad(9)});
    PlayerStep(&ctx);
    EXPECT_EQ(GetPartyMemberY(0), 352);
    EXPECT_GT(GetPartyMemberX(0), 600);
    EXPECT_EQ(UnitMotionOf(0), 1);
    // Straight into the wall: blocked, the leader shows standing.
    const int32_t x = GetPartyMemberX(0);
    Keys({Pad(8)});
    PlayerStep(&ctx);
    EXPECT_EQ(GetPartyMemberY(0), 352);
    EXPECT_EQ(GetPartyMemberX(0), x);
    EXPECT_EQ(UnitMotionOf(0), 0);
}

TEST_F(PlayerTest, BumpingACharacterStandsTheLeader) {
    Enter();
    NpcSlotSet(0, 1, 0);
    UnitPlace(kNpcFirstUnit, 600, 576, 0);  // its body covers 16-pixel rows 34-37
    // From row 38 the next step north is row 37. From a place not lined up
    // with the body the step is shortened up to it, and the bump still shows
    // the leader standing.
    struct Case {
        int32_t x, y, pad;
        int32_t wantX, wantY;
    };
    const Case cases[] = {
        {600, 608, 8, 600, 608},
        {600, 612, 8, 600, 608},
        {600, 615, 8, 600, 608},
        {600, 612, 7, 594, 608},  // diagonally: the sideways part is free and taken
        {600, 612, 9, 606, 608},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y << " keypad " << c.pad);
        Leader(c.x, c.y);
        Keys({Pad(c.pad)});
        PlayerStep(&ctx);
        EXPECT_EQ(UnitMotionOf(0), 0);
        EXPECT_EQ(GetPartyMemberX(0), c.wantX);
        EXPECT_EQ(GetPartyMemberY(0), c.wantY);
        Keys({});
    }
    Leader(600, 608);
    // Walking away from it works.
    Keys({Pad(2)});
    PlayerStep(&ctx);
    EXPECT_EQ(UnitMotionOf(0), 1);
    EXPECT_EQ(GetPartyMemberY(0), 616);
}

// The talk check runs on the walking frame with the taken direction: a hit
// starts the zone's block and shows the leader standing.
TEST_F(PlayerTest, ATalkZoneAheadStopsTheLeaderAndStartsItsBlock) {
    Enter();
    LoadScript({9});
    ASSERT_EQ(NpcEntry(3, 0, 0, "npc", 0), 0);
    SetUnitPos(3, 600, 560, 0, DIR_SOUTH);
    NpcTalkZoneSet(3, 9, 1, 1, 1);  // a custom zone needs no key
    Leader(600, 640);
    Keys({Pad(8)});
    PlayerStep(&ctx);  // ahead of y 632 is 8-pixel row 78: outside
    EXPECT_EQ(UnitMotionOf(0), 1);
    EXPECT_EQ(ctx.state, kScriptStopped);
    Leader(600, 600);
    Keys({Pad(8)});
    PlayerStep(&ctx);  // ahead of y 592 is row 73: inside rows 65-74
    EXPECT_EQ(GetPartyMemberY(0), 592);
    EXPECT_EQ(UnitMotionOf(0), 0);
    EXPECT_EQ(ctx.state, kScriptRunning);
    EXPECT_EQ(GetCurrentScriptBlock(), 9);
}

TEST_F(PlayerTest, TheCameraIsAskedToCentreTheLeader) {
    Enter();
    Leader(600, 600, 8);
    Keys({Pad(6)});
    PlayerStep(&ctx);
    MapScroll();
    EXPECT_EQ(MapGetCamX(), 608 - 316);
    EXPECT_EQ(MapGetCamY(), 600 - 8 - 272);
}

TEST_F(PlayerTest, AnExitEdgeStopsTheSubSteps) {
    Enter();
    // Running west from x 330: the first sub-step reaches the edge at 316
    // and the map's west exit (kind 2 on map 0) ends the frame's walking.
    Leader(330, 600);
    Keys({Pad(4), KEY_CTRL});
    const MapExit e = PlayerStep(&ctx);
    EXPECT_EQ(e.kind, GetMapRecord(0)->west.kind);
    EXPECT_GE(e.kind, MAP_EXIT_WORLD);
    EXPECT_EQ(GetPartyMemberX(0), 316);
}

// ---- trail and followers --------------------------------------------------------------------

TEST_F(PlayerTest, FollowerGapsWidenOneEntryAFrameAndCloseAgain) {
    Enter();
    SetPartyRoster(0, 1, 2, 3);
    Leader(400, 600, 0, DIR_EAST);
    TrailFill();
    const int32_t widen[][3] = {{5, 4, 4}, {6, 4, 4}, {6, 5, 4}, {6, 6, 4}, {6, 6, 5}, {6, 6, 6}, {6, 6, 6}};
    for (const auto& w : widen) {
        Keys({Pad(6), KEY_CTRL});
        PlayerStep(&ctx);
        const PlayerState& p = *PlayerStateGet();
        EXPECT_EQ(p.spacing[0], w[0]);
        EXPECT_EQ(p.spacing[1], w[1]);
        EXPECT_EQ(p.spacing[2], w[2]);
        // Each follower stands on its trail entry.
        const int32_t entries[3] = {w[0], w[0] + w[1] + 1, w[0] + w[1] + w[2] + 2};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(GetPartyMemberX(k + 1), p.trail[entries[k]].x);
            EXPECT_EQ(GetPartyMemberY(k + 1), p.trail[entries[k]].y);
        }
    }
    // Running 7 frames east at 24 a frame: the newest entry is the leader.
    EXPECT_EQ(PlayerStateGet()->trail[0].x, 400 + 7 * 24);
    EXPECT_EQ(UnitMotionOf(1), 2);
    const int32_t close[][3] = {{5, 6, 6}, {4, 6, 6}, {4, 5, 6}};
    for (const auto& c : close) {
        Keys({});
        PlayerStep(&ctx);
        EXPECT_EQ(PlayerStateGet()->spacing[0], c[0]);
        EXPECT_EQ(PlayerStateGet()->spacing[1], c[1]);
        EXPECT_EQ(PlayerStateGet()->spacing[2], c[2]);
    }
}

TEST_F(PlayerTest, TrailPushSkipsAnUnmovedLeaderAndFollowersStandWhenTheirEntryStays) {
    Enter();
    SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
    Leader(500, 500);
    TrailFill();
    TrailPush();
    EXPECT_EQ(PlayerStateGet()->trail[1].x, 500);
    UnitMotionSet(0, PARTY_WALKING);
    UnitAddX(0, 8);
    TrailPush();
    EXPECT_EQ(PlayerStateGet()->trail[0].x, 508);
    EXPECT_EQ(PlayerStateGet()->trail[0].motion, PARTY_WALKING);
    EXPECT_EQ(PlayerStateGet()->trail[1].x, 500);
    LeaderStand();  // the follower takes entry 4 (still 500) twice: it stands
    LeaderStand();
    EXPECT_EQ(GetPartyMemberX(1), 500);
    EXPECT_EQ(UnitMotionOf(1), 0);
    EXPECT_EQ(UnitMotionOf(0), 0);
}

// ---- touch zones and chests -------------------------------------------------------------------

TEST_F(PlayerTest, AStandInZoneFiresOnceAndAgainOnlyAfterLeaving) {
    Enter();
    LoadScript({7});
    TouchZoneSet(0, 20, 20, 0, 23, 23, 0, 7, 1);  // cells (10, 10)-(12, 12) stored, 12 exclusive but tested inclusive
    auto check = [&](int32_t x, int32_t y) {
        const int32_t hit = FieldTouchCheck(-1, x, y, 0, &ctx);
        const bool started = ctx.state == kScriptRunning;
        ScriptRun(&ctx);  // the block ends at once
        return std::make_pair(hit, started);
    };
    EXPECT_EQ(check(176, 176), std::make_pair(1, true));
    EXPECT_EQ(check(176, 176), std::make_pair(1, false));  // standing still: not again
    EXPECT_EQ(check(199, 199), std::make_pair(1, false));  // the exclusive far cell counts as inside
    EXPECT_EQ(check(208, 176), std::make_pair(0, false));  // one frame outside
    EXPECT_EQ(check(176, 176), std::make_pair(1, true));   // back in: fires again
    EXPECT_EQ(PlayerStateGet()->touchBlockLast, 7);
}

TEST_F(PlayerTest, ZoneTestsByKind) {
    Enter();
    MapSetCamera(0, 0, 0);
    struct Case {
        const char* name;
        int32_t dir, cx, cy, z, kind;
        bool decide;
        int32_t hit;
    };
    // Box (10, 10)-(12, 12) in cells, elevation 0-1 in 8-pixel units.
    const Case cases[] = {
        {"walk against from the west", DIR_EAST, 6, 11, 0, 2, false, 1},     // ahead 7 = x0 - 3
        {"too far west", DIR_EAST, 5, 11, 0, 2, false, 0},
        {"ahead on the far edge", DIR_WEST, 13, 11, 0, 2, false, 1},         // ahead 12 = x1
        {"beyond the far edge", DIR_WEST, 14, 11, 0, 2, false, 0},
        {"too high", DIR_EAST, 9, 11, 16, 2, false, 0},                     // e = 2
        {"elevation 15 is still 1", DIR_EAST, 9, 11, 15, 4, false, 1},
        {"examine needs the decide key", DIR_EAST, 9, 11, 0, 3, false, 0},
        {"examine with the key", DIR_EAST, 9, 11, 0, 3, true, 1},
        {"chest: three before, key", -1, 7, 7, 0, 5, true, 1},
        {"chest: two beyond", -1, 14, 14, 99, 5, true, 1},
        {"chest: three beyond", -1, 15, 11, 0, 5, true, 0},
        {"chest: no key", -1, 11, 11, 0, 5, false, 0},
        {"kind 6 never", -1, 11, 11, 0, 6, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseAll();
        KeyPoll();
        if (c.decide) {
            Keys({KEY_DECIDE});
        } else {
            Keys({});
        }
        EXPECT_EQ(TouchZoneHit(c.dir, c.cx, c.cy, c.z, c.kind, 10, 10, 0, 12, 12, 1), c.hit);
    }
}

TEST_F(PlayerTest, PointerOrDecideUsesABoxAroundTheMapPoint) {
    Enter();
    MapSetCamera(100, 50, 0);
    // Map point (300, 200) is measured at screen (196, 150).
    struct Case {
        int mx, my;
        int32_t hit;
    };
    const Case cases[] = {{132, 86, 1}, {131, 86, 0}, {260, 214, 1}, {261, 214, 0}, {196, 215, 0}};
    for (const Case& c : cases) {
        ReleaseAll();
        KeyPoll();
        Keys({}, c.mx, c.my, 1);
        EXPECT_EQ(PointerOrDecideAt(300, 200, -64, 64, -64, 64), c.hit) << c.mx << "," << c.my;
        Keys({}, c.mx, c.my, 1);  // held, not clicked: nothing
        EXPECT_EQ(PointerOrDecideAt(300, 200, -64, 64, -64, 64), 0);
    }
    ReleaseAll();
    KeyPoll();
    Keys({KEY_DECIDE}, 600, 400, 0);  // the decide key counts wherever the pointer is
    EXPECT_EQ(PointerOrDecideAt(300, 200, -64, 64, -64, 64), 1);
}

TEST_F(PlayerTest, AChestIsOpenedOnceWithTheDecideKey) {
    Enter();
    TreasureSet(0, 40, 40, 0, 3, 0, 17);  // box x 38-41, y 40-41 in 8-pixel units: cells 19-20, 20
    Leader(21 * 16 + 8, 22 * 16 + 8);     // cell (21, 22): within the widened box
    Keys({KEY_DECIDE});
    EXPECT_EQ(FieldTouchCheck(-1, GetPartyMemberX(0), GetPartyMemberY(0), 0, &ctx), 0);
    EXPECT_EQ(TreasureRequestGet(), 0);
    EXPECT_EQ(TreasureFlagGet(17), 1);
    TreasureRequestClear();
    ReleaseAll();
    KeyPoll();
    Keys({KEY_DECIDE});
    FieldTouchCheck(-1, GetPartyMemberX(0), GetPartyMemberY(0), 0, &ctx);
    EXPECT_EQ(TreasureRequestGet(), -1);
}

// ---- leaving through an exit ----------------------------------------------------------------------

TEST_F(PlayerTest, ExitAutoWalkPatterns) {
    Enter();  // largest camera 640, 480
    struct Case {
        int32_t pattern, x, y;
        int32_t dx, dy, facing, done;
    };
    const Case cases[] = {
        {6, 6400, 600, 24, 24, DIR_SOUTH_EAST, 0},
        {6, 6399, 600, 0, 32, DIR_SOUTH, 0},
        {6, 6400, 1610, 24, 24, DIR_SOUTH_EAST, 1},  // y 1634 > 480 + 1152
        {1, -600, 600, -32, 0, DIR_WEST, 0},
        {1, -609, 600, -32, 0, DIR_WEST, 1},
        {2, 1900, 600, 32, 0, DIR_EAST, 1},         // x 1932 > 640 + 1280
        {3, 600, -590, 0, -32, DIR_NORTH, 0},
        {4, 600, 1600, 0, 32, DIR_SOUTH, 0},
        {5, 600, 768, -24, -24, DIR_NORTH_WEST, 0},
        {5, 600, 767, -32, 0, DIR_WEST, 0},
        {5, -620, 800, -24, -24, DIR_NORTH_WEST, 1},
        {7, -620, 600, -24, 24, DIR_SOUTH_WEST, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        Leader(c.x, c.y, 0, DIR_SOUTH);
        const int32_t done = ExitAutoWalk(c.pattern);
        EXPECT_EQ(GetPartyMemberX(0) - c.x, c.dx);
        EXPECT_EQ(GetPartyMemberY(0) - c.y, c.dy);
        EXPECT_EQ(UnitDirOf(0), c.facing);
        EXPECT_EQ(UnitMotionOf(0), 2);
        EXPECT_EQ(done, c.done);
    }
    for (int32_t pattern : {0, 8, -1}) {
        Leader(600, 600);
        UnitMotionSet(0, 2);
        EXPECT_EQ(ExitAutoWalk(pattern), 1);
        EXPECT_EQ(GetPartyMemberX(0), 600);
        EXPECT_EQ(UnitMotionOf(0), 0);
    }
}

// ---- map entry --------------------------------------------------------------------------------------

TEST_F(PlayerTest, PartyFieldSpritesPlacesTheLeaderAndFillsTheTrail) {
    Enter();
    SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
    SetMapStartPos(512, 400, 8, DIR_WEST);
    PartyFieldSprites();
    EXPECT_EQ(GetPartyMemberX(0), 512);
    EXPECT_EQ(GetPartyMemberY(0), 400);
    EXPECT_EQ(GetPartyMemberZ(0), 8);
    EXPECT_EQ(UnitDirOf(0), DIR_WEST);
    for (int i : {0, 100, 255}) {
        EXPECT_EQ(PlayerStateGet()->trail[i].x, 512);
        EXPECT_EQ(PlayerStateGet()->trail[i].z, 8);
    }
    // The spacing outlives the map: entering again does not reset it.
    Keys({Pad(6), KEY_CTRL});
    PlayerStep(&ctx);
    EXPECT_EQ(PlayerStateGet()->spacing[0], 5);
    PartyFieldSprites();
    EXPECT_EQ(PlayerStateGet()->spacing[0], 5);
}

TEST(PlayerVectors, StepVectorsAndDirStep) {
    const int32_t x[8] = {0, -6, -8, -6, 0, 6, 8, 6}, y[8] = {8, 6, 0, -6, -8, -6, 0, 6};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(StepVectorX(d), x[d]);
        EXPECT_EQ(StepVectorY(d), y[d]);
        int32_t px = 10, py = 10;
        DirStep(d, &px, &py, 3);
        EXPECT_EQ(px - 10, 3 * ((x[d] > 0) - (x[d] < 0)));  // the step's signs, times 3
        EXPECT_EQ(py - 10, 3 * ((y[d] > 0) - (y[d] < 0)));
    }
    EXPECT_EQ(StepVectorX(8), 0);
    EXPECT_EQ(StepVectorY(-1), 0);
    int32_t px = 1, py = 1;
    DirStep(-1, &px, &py, 5);
    DirStep(8, &px, &py, 5);
    EXPECT_EQ(px, 1);
    EXPECT_EQ(py, 1);
}

}  // namespace
