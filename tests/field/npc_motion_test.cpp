// Movement programs of the non-player characters, frame by frame: routes,
// blocked steps, walk and slide to a target, jumps, turns, fades, wandering,
// and the programs a waiting script depends on.
#include "field/npc_motion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/random.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/script.h"
#include "field/units.h"
#include "game/party.h"
#include "support/reset.h"
#include "tools/map_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

constexpr int kW = 40, kH = 30;
constexpr int kU = 8;   // NPC slot 0
constexpr int kU2 = 9;  // NPC slot 1

class NpcMotionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MapReset();
        UnitsReset();
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        desc_ = MapMakeDesc(kW, kH);
    }
    void TearDown() override {
        MapReset();
        GameTest::TearDown();
    }
    void Wall(int cx, int cy) { desc_.collision[cy * kW + cx] = 255; }
    void Load() {
        ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"t.map", MapFileBuild(desc_), true}}));
        ASSERT_EQ(MapFileLoad("t.map"), MAP_FILE_OK);
    }
    // NPC slot u - 8 active with its unit at the pixel position.
    static void Npc(int u, int32_t x, int32_t y, int32_t z = 0, int32_t facing = DIR_SOUTH) {
        NpcSlotSet(u - kNpcFirstUnit, 1, 0);
        UnitPlace(u, x, y, z);
        UnitSetDir(u, facing);
    }
    static void Route(int u, int mode, int speed, const char* text) { NpcMoveSet(u, 0, 0, 0, mode, 0, speed, text); }
    MapFileDesc desc_;
};

// ---- routes --------------------------------------------------------------------

TEST_F(NpcMotionTest, RouteExamplesFrameByFrame) {
    Load();
    struct Frame {
        int32_t x, y, mode, facing, action;
    };
    // D3,L2 at speed 8: three 8-pixel steps south, two west, then the end.
    Npc(kU, 160, 160);
    Route(kU, kNpcMoveRouteOnceB, 8, "d3,l2");
    const Frame walk[] = {{160, 168, 6, DIR_SOUTH, 4}, {160, 176, 6, DIR_SOUTH, 4}, {160, 184, 6, DIR_SOUTH, 4},
                          {152, 184, 6, DIR_WEST, 4},  {144, 184, 0, DIR_WEST, 0}};
    for (const Frame& f : walk) {
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU), f.x);
        EXPECT_EQ(UnitGetPixelY(kU), f.y);
        EXPECT_EQ(NpcMoveGetMode(kU), f.mode);
        EXPECT_EQ(UnitGetDir(kU), f.facing);
        EXPECT_EQ(UnitGetAction(kU), f.action);
    }

    // U0,S2,R4 at speed 8: faces north standing for 16 / 8 frames, the speed
    // command takes a frame of its own, then 4 steps east at 2 pixels a frame.
    Npc(kU, 160, 160, 0, DIR_SOUTH);
    Route(kU, kNpcMoveRouteOnceB, 8, "U0,S2,R4");
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetDir(kU), DIR_NORTH);
    EXPECT_EQ(UnitGetAction(kU), 0);
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGet(kU)->position, 3);
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGet(kU)->speed, 2);
    EXPECT_EQ(UnitGetPixelX(kU), 160);
    for (int i = 1; i <= 16; ++i) {
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU), 160 + 2 * i);
        EXPECT_EQ(NpcMoveGetMode(kU), i < 16 ? kNpcMoveRouteOnceB : kNpcMoveNone) << i;
    }
}

TEST_F(NpcMotionTest, OnceRoutesEndAndRepeatingRoutesStartAgain) {
    Load();
    for (int mode : {4, 5, 6, 7}) {
        Npc(kU, 160, 160);
        Route(kU, mode, 4, "R2");
        for (int i = 0; i < 3; ++i) NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGetMode(kU), mode);
        NpcMotion(kU, 0);  // the fourth frame completes the second step
        EXPECT_EQ(UnitGetPixelX(kU), 176) << mode;
        const bool repeats = mode == 5 || mode == 7;
        EXPECT_EQ(NpcMoveGetMode(kU), repeats ? mode : 0) << mode;
        EXPECT_EQ(NpcMoveGet(kU)->position, 0);
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU), repeats ? 180 : 176) << mode;
    }
}

TEST_F(NpcMotionTest, RouteTextReadingRules) {
    Load();
    struct Case {
        const char* text;
        int frames;
        int32_t dx, dy;
        int32_t mode;      // after the frames
        int32_t position;  // after the frames
    };
    const Case cases[] = {
        {"R", 5, 0, 0, 6, 0},              // no digits: stays at the command
        {"R1234", 5, 0, 0, 6, 0},          // four digits: stays
        {"R1,X1234", 5, 8, 0, 6, 3},       // the second command is bad: stays there
        {"R1,", 1, 8, 0, 6, 3},            // a trailing separator leaves the reader on the terminator
        {"R1,", 2, 8, 0, 0, 0},            // ... which ends the text the next frame
        {"X2,R1", 2, 0, 0, 6, 3},          // an unknown letter stands for its count
        {"DL1,UR1,DR1,UL1", 4, 0, 0, 0, 0},
        {"S16,R1", 2, 16, 0, 0, 0},        // a fast step covers 16 pixels
        // A speed that does not divide 8 carries the pixels past a step into
        // the next: three steps at 3 take 8 frames (24 pixels), not 9 ...
        {"S3,R3", 8, 21, 0, 6, 3},
        {"S3,R3", 9, 24, 0, 0, 0},
        // ... and at 5 they take 5 frames, ending one pixel past the third step.
        {"S5,R3", 5, 20, 0, 6, 3},
        {"S5,R3", 6, 25, 0, 0, 0},
        {"", 1, 0, 0, 0, 0},               // an empty text ends at once
    };
    for (const Case& c : cases) {
        Npc(kU, 160, 160);
        Route(kU, kNpcMoveRouteOnceB, 8, c.text);
        for (int i = 0; i < c.frames; ++i) NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU) - 160, c.dx) << c.text;
        EXPECT_EQ(UnitGetPixelY(kU) - 160, c.dy) << c.text;
        EXPECT_EQ(NpcMoveGetMode(kU), c.mode) << c.text;
        EXPECT_EQ(NpcMoveGet(kU)->position, c.position) << c.text;
    }
}

// A text that fills the whole buffer: the reader stays inside it and the
// terminator at its last byte ends the program.
TEST_F(NpcMotionTest, RouteFillingTheBufferEndsAtItsLastByte) {
    Load();
    std::string text;
    while (text.size() + 3 <= kNpcRouteSize - 1) text += "S8,";
    text.resize(kNpcRouteSize - 1, ',');
    text[text.size() - 3] = 'R';
    text[text.size() - 2] = '1';
    Npc(kU, 160, 160);
    Route(kU, kNpcMoveRouteOnceB, 8, (text + "R9").c_str());  // the setter cuts the text at 255 bytes
    ASSERT_EQ(std::string(NpcMoveGet(kU)->route), text);
    int frames = 0;
    while (NpcMoveGetMode(kU) != 0 && frames < 200) {
        NpcMotion(kU, 0);
        ++frames;
    }
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    EXPECT_EQ(frames, 86);  // 84 speed commands, the step, then the terminator after the last separator
}

// ---- blocked steps ----------------------------------------------------------------

TEST_F(NpcMotionTest, AWallCountsTheStepWithoutMoving) {
    // The body (half sizes 4, 4) at cell 21 reaches collision column 12 with
    // its next step east.
    for (int cy = 0; cy < kH; ++cy) Wall(12, cy);
    Load();
    Npc(kU, 160, 160);
    Route(kU, kNpcMoveRouteOnceB, 8, "R3");
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    EXPECT_EQ(NpcMoveGet(kU)->stepCount, 2);
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
}

TEST_F(NpcMotionTest, ABodyInTheWayHoldsTheStepAndSnapsTheOffsets) {
    Load();
    Npc(kU, 164, 163);  // sub-cell offsets 4 and 3
    Npc(kU2, 192, 160);
    Route(kU, kNpcMoveRouteOnceB, 8, "R1");
    for (int i = 0; i < 3; ++i) {
        NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGetMode(kU), kNpcMoveRouteOnceB);
        EXPECT_EQ(NpcMoveGet(kU)->stepCount, 0);
        EXPECT_EQ(UnitGetPixelX(kU), 160);  // the offsets snap to 0
        EXPECT_EQ(UnitGetPixelY(kU), 160);
    }
    NpcSlotSetActive(1, 0);  // the other one leaves
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
}

TEST_F(NpcMotionTest, AFastStepTestsAgainBetweenItsHalves) {
    for (int cy = 0; cy < kH; ++cy) Wall(12, cy);
    Load();
    // From cell 20 the first half reaches cell 21; the second half would
    // enter the wall and waits; the next frame's first test is the wall: the
    // step counts without moving.
    Npc(kU, 160, 160);
    Route(kU, kNpcMoveRouteOnceB, 16, "R2");
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    EXPECT_EQ(NpcMoveGet(kU)->remainder, 8);
    EXPECT_EQ(NpcMoveGet(kU)->stepCount, 0);
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 168);
    EXPECT_EQ(NpcMoveGet(kU)->stepCount, 1);
}

// A unit between cells tests its step from the cell its body's leading edge
// starts from: stepping north-west from sub-cell (4, 4) of cell (20, 20), the
// next cell up on both axes, (21, 21). Its body then reaches 16-pixel cells
// 9-11 on each axis; from its own cell it would reach 8-10.
TEST_F(NpcMotionTest, ANorthWestStepBetweenCellsTestsTheCellsItStartsFrom) {
    struct Case {
        const char* what;
        int32_t x, y;
        int wallColumn, wallRow;  // -1 for none
        bool moves;
    };
    const Case cases[] = {
        {"column 8 is behind the body", 164, 164, 8, -1, true},
        {"row 8 is behind the body", 164, 164, -1, 8, true},
        {"column 11 is under it", 164, 164, 11, -1, false},
        {"row 11 is under it", 164, 164, -1, 11, false},
        {"on the cell, column 8 is ahead", 160, 160, 8, -1, false},
        {"on the cell, row 8 is ahead", 160, 160, -1, 8, false},
        {"between cells in x only, row 8 is ahead", 164, 160, -1, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapReset();
        desc_ = MapMakeDesc(kW, kH);
        if (c.wallColumn >= 0)
            for (int cy = 0; cy < kH; ++cy) Wall(c.wallColumn, cy);
        if (c.wallRow >= 0)
            for (int cx = 0; cx < kW; ++cx) Wall(cx, c.wallRow);
        Load();
        Npc(kU, c.x, c.y);
        Route(kU, kNpcMoveRouteOnceB, 8, "UL1");
        NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGetMode(kU), 0);  // a wall counts the step too
        EXPECT_EQ(UnitGetPixelX(kU), c.moves ? c.x - 8 : c.x);
        EXPECT_EQ(UnitGetPixelY(kU), c.moves ? c.y - 8 : c.y);
    }
}

// ---- walk, slide, jump, turn, fade ---------------------------------------------------

TEST_F(NpcMotionTest, WalkToGoesDiagonalThenStraight) {
    Npc(kU, 100, 100, 0, DIR_SOUTH);
    NpcMoveSet(kU, 60, 80, 3, kNpcMoveWalkTo, 0, 8, nullptr);
    struct Frame {
        int32_t x, y, z, facing, action, mode;
    };
    const Frame frames[] = {
        {92, 92, 3, DIR_NORTH_WEST, 4, 2}, {84, 84, 3, DIR_NORTH_WEST, 4, 2}, {76, 80, 3, DIR_NORTH_WEST, 4, 2},
        {68, 80, 3, DIR_WEST, 4, 2},       {60, 80, 3, DIR_WEST, 0, 0},
    };
    for (const Frame& f : frames) {
        NpcMotion(kU, 0);
        int32_t x, y, z, facing;
        UnitGetPixelPos(kU, &x, &y, &z, &facing);
        EXPECT_EQ(x, f.x);
        EXPECT_EQ(y, f.y);
        EXPECT_EQ(z, f.z);
        EXPECT_EQ(facing, f.facing);
        EXPECT_EQ(UnitGetAction(kU), f.action);
        EXPECT_EQ(NpcMoveGetMode(kU), f.mode);
    }
    // Sliding moves the same way but keeps the facing and the action; speed 0
    // moves 1 pixel a frame.
    UnitSetAction(kU, 7);
    NpcMoveSet(kU, 62, 79, 0, kNpcMoveSlideTo, 0, 0, nullptr);
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 61);
    EXPECT_EQ(UnitGetPixelY(kU), 79);
    EXPECT_EQ(UnitGetZ(kU), 2);
    EXPECT_EQ(UnitGetDir(kU), DIR_WEST);
    EXPECT_EQ(UnitGetAction(kU), 7);
    NpcMotion(kU, 0);
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
    EXPECT_EQ(UnitGetAction(kU), 7);
}

TEST_F(NpcMotionTest, JumpArcTruncatesInTheStatedOrder) {
    Npc(kU, 80, 80, 0, DIR_EAST);
    NpcMoveSet(kU, 120, 66, 10, kNpcMoveJump, 3, 4, nullptr);  // velocity 150 / 4 = 37
    const int32_t expect[][3] = {{90, 77, 39}, {100, 74, 59}, {110, 70, 62}, {120, 66, 46}, {120, 66, 10}};
    for (int i = 0; i < 5; ++i) {
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU), expect[i][0]) << i;
        EXPECT_EQ(UnitGetPixelY(kU), expect[i][1]) << i;
        EXPECT_EQ(UnitGetZ(kU), expect[i][2]) << i;
        EXPECT_EQ(NpcMoveGetMode(kU), i < 4 ? kNpcMoveJump : 0) << i;
        EXPECT_EQ(UnitGetDir(kU), DIR_EAST);
    }
}

TEST_F(NpcMotionTest, JumpOfSpeedOneOrLessLandsInOneFrame) {
    for (int speed : {1, 0, -3}) {
        Npc(kU, 80, 80, 4);
        NpcMoveSet(kU, 200, 40, 16, kNpcMoveJump, 0, speed, nullptr);
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetPixelX(kU), 200) << speed;
        EXPECT_EQ(UnitGetPixelY(kU), 40) << speed;
        EXPECT_EQ(UnitGetZ(kU), 16) << speed;
        NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGetMode(kU), 0) << speed;
        EXPECT_EQ(UnitGetZ(kU), 16) << speed;
    }
    // With a height the one frame is spent in the air.
    Npc(kU, 80, 80, 0);
    NpcMoveSet(kU, 88, 80, 0, kNpcMoveJump, 2, 1, nullptr);
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetZ(kU), 100);
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetZ(kU), 0);
}

TEST_F(NpcMotionTest, TurnsOneStepAFrameTheShortWay) {
    struct Case {
        int32_t from, to;
        std::vector<int32_t> facings;
    };
    const Case cases[] = {
        {6, 1, {7, 0, 1}}, {1, 6, {0, 7, 6}}, {2, 5, {3, 4, 5}}, {5, 2, {4, 3, 2}}, {0, 4, {7, 6, 5, 4}},
        {3, 3, {3}},
    };
    for (const Case& c : cases) {
        Npc(kU, 80, 80, 0, c.from);
        UnitSetAction(kU, 4);
        NpcMoveSetTurn(kU, c.to);
        for (size_t i = 0; i < c.facings.size(); ++i) {
            NpcMotion(kU, 0);
            EXPECT_EQ(UnitGetDir(kU), c.facings[i]) << c.from << "->" << c.to << " frame " << i;
            EXPECT_EQ(NpcMoveGetMode(kU), i + 1 < c.facings.size() ? kNpcMoveTurn : 0);
        }
        EXPECT_EQ(UnitGetAction(kU), 0);
    }
}

TEST_F(NpcMotionTest, FadeCountsItsFramesThenSetsTheActiveFlag) {
    Npc(kU, 80, 80);
    NpcMoveSetFade(kU, 3, 0);
    for (int i = 1; i <= 3; ++i) {
        NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGet(kU)->position, i);
        EXPECT_EQ(UnitIsActive(kU), 1);
    }
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
    EXPECT_EQ(UnitIsActive(kU), 0);
}

TEST_F(NpcMotionTest, ModeOutsideTheTableIsResetAndInactiveUnitsStay) {
    Npc(kU, 80, 80);
    for (int mode : {-1, 11, 300}) {
        NpcMoveSetMode(kU, mode);
        NpcMotion(kU, 0);
        EXPECT_EQ(NpcMoveGetMode(kU), 0) << mode;
    }
    UnitSetActive(kU, 0);
    NpcMoveSetMode(kU, 11);
    NpcMotion(kU, 0);
    EXPECT_EQ(NpcMoveGetMode(kU), 11);
    NpcMotion(-1, 0);
    NpcMotion(kUnitCount, 0);
}

TEST_F(NpcMotionTest, RunningAnswersForWhatAScriptWaitsOn) {
    const int32_t running[11] = {0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    for (int mode = 0; mode <= 10; ++mode) {
        NpcMoveSetMode(kU, mode);
        EXPECT_EQ(NpcMoveRunning(kU), running[mode]) << mode;
    }
    EXPECT_EQ(NpcMoveRunning(-1), 0);
}

TEST_F(NpcMotionTest, PauseAndResumeKeepTheProgram) {
    Npc(kU, 80, 80, 0, DIR_WEST);
    Route(kU, kNpcMoveRouteRepeatB, 4, "R1");
    UnitSetAction(kU, 4);
    NpcMovePause(kU);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
    EXPECT_EQ(UnitGetAction(kU), 0);
    UnitSetDir(kU, DIR_NORTH);  // the talk turned it
    NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 80);
    NpcMoveResume(kU);
    EXPECT_EQ(UnitGetDir(kU), DIR_WEST);
    EXPECT_EQ(NpcMoveGetMode(kU), kNpcMoveRouteRepeatB);
    EXPECT_EQ(NpcMoveGet(kU)->speed, 4);
}

// ---- wandering --------------------------------------------------------------------

TEST_F(NpcMotionTest, WandererWithoutPausePicksADirectionAfterEveryWalk) {
    Load();
    Npc(kU, 160, 160);
    NpcMoveSetRandom(kU, 1, 0, -1, -1, -1, -1, 8);  // walks of one cell: one frame at speed 8
    GameSrand(77);
    static constexpr int32_t kOrder[4] = {DIR_NORTH, DIR_SOUTH, DIR_WEST, DIR_EAST};
    for (int i = 0; i < 12; ++i) {
        const uint32_t state = GameRandState();
        GameSrand(state);
        const int32_t expect = kOrder[GameRand() % 4];
        GameSrand(state);
        const int32_t x = UnitGetPixelX(kU), y = UnitGetPixelY(kU);
        NpcMotion(kU, 0);
        EXPECT_EQ(UnitGetDir(kU), expect) << i;
        EXPECT_EQ(std::abs(UnitGetPixelX(kU) - x) + std::abs(UnitGetPixelY(kU) - y), 8) << i;
        EXPECT_EQ(UnitGetAction(kU), 4);
    }
}

TEST_F(NpcMotionTest, WandererPausesBetweenWalksAndStandsWhenBoxedIn) {
    Load();
    Npc(kU, 160, 160);
    NpcMoveSetRandom(kU, 2, 3, -1, -1, -1, -1, 4);  // walks of 2 cells = 4 frames at speed 4, pauses of 3
    // Three frames of pause, four of walking; the frame that ends a walk
    // stands already, then two more pause frames.
    const int moves[15] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0};
    for (int i = 0; i < 15; ++i) {
        const int32_t x = UnitGetPixelX(kU), y = UnitGetPixelY(kU);
        NpcMotion(kU, 0);
        const int moved = (UnitGetPixelX(kU) != x || UnitGetPixelY(kU) != y) ? 1 : 0;
        EXPECT_EQ(moved, moves[i]) << i;
        if (i == 1) {
            EXPECT_EQ(UnitGetAction(kU), 0);
        }
    }

    // A rectangle that allows no direction: nothing happens, not even a draw.
    Npc(kU, 160, 160);
    NpcMoveSetRandom(kU, 1, 0, 20, 20, 19, 19, 8);
    const uint32_t state = GameRandState();
    for (int i = 0; i < 5; ++i) NpcMotion(kU, 0);
    EXPECT_EQ(UnitGetPixelX(kU), 160);
    EXPECT_EQ(UnitGetPixelY(kU), 160);
    EXPECT_EQ(GameRandState(), state);
}

// ---- busy frames ----------------------------------------------------------------------

TEST_F(NpcMotionTest, BusyFramesRunScriptedProgramsAndPauseAmbientOnes) {
    for (int cy = 0; cy < kH; ++cy) Wall(12, cy);
    Load();
    struct Case {
        int mode;
        bool advances;
    };
    const Case cases[] = {{1, false}, {5, false}, {4, true}, {6, true}, {7, true}};
    for (const Case& c : cases) {
        Npc(kU, 168, 160);  // the next step east enters the wall
        if (c.mode == 1) {
            NpcMoveSetRandom(kU, 1, 0, -1, -1, -1, -1, 8);
        } else {
            Route(kU, c.mode, 8, "R1");
        }
        NpcMotion(kU, 1);
        // Busy steps have no collision test: a scripted route walks into the wall.
        EXPECT_EQ(UnitGetPixelX(kU), c.advances ? 176 : 168) << c.mode;
    }
    Npc(kU, 100, 100);
    NpcMoveSet(kU, 108, 100, 0, kNpcMoveWalkTo, 0, 8, nullptr);
    NpcMotion(kU, 1);
    EXPECT_EQ(NpcMoveGetMode(kU), 0);
}

// A script that moves a character and waits for it with command 97.
class NpcWaitScriptTest : public NpcMotionTest {
protected:
    void SetUp() override {
        NpcMotionTest::SetUp();
        Load();
        ScriptContextInit(&ctx);
        ASSERT_EQ(NpcEntry(5, 0, 0, "walker", 0), 0);
        ASSERT_EQ(NpcEntry(6, 0, 0, "idler", 0), 1);
        SetUnitPos(5, 160, 160, 0, DIR_SOUTH);
        SetUnitPos(6, 240, 160, 0, DIR_SOUTH);
        SetUnitRandom(6, 1, 0, -1, -1, -1, -1, 8);
        ScriptAsm a;
        a.Block(0);
        a.Cmd(91, {A::Lit(5), A::Lit(20), A::Lit(24), A::Lit(0), A::Lit(2), A::Lit(8)});  // walk to (160, 192)
        a.Cmd(97, {A::Lit(5)});
        a.Set(0, 1);
        a.End();
        std::vector<uint8_t> bytes = a.Build();
        ASSERT_TRUE(a.Ok()) << a.Error();
        ASSERT_TRUE(ScriptAsmWriteFile("SCR/w.scr", bytes));
        ASSERT_EQ(ScriptLoad("SCR\\w.scr", &ctx), 1);
        ASSERT_EQ(ScriptStartBlock(&ctx, 0), 1);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        NpcMotionTest::TearDown();
    }
    // One walking frame: the script's slice, then the characters' programs.
    // Busy frames run them with busy = 1 only when asked to.
    void Frame(bool driveBusy) {
        ScriptRun(&ctx);
        if (ScriptIsIdle(&ctx)) {
            NpcMotionAll(0);
        } else if (driveBusy) {
            NpcMotionAll(1);
        }
    }
    ScriptContext ctx;
};

TEST_F(NpcWaitScriptTest, OnlyIdleFramesNeverFinishTheWalk) {
    for (int i = 0; i < 60; ++i) Frame(false);
    EXPECT_FALSE(ScriptIsIdle(&ctx));
    EXPECT_EQ(UnitGetPixelY(kU), 160);
    EXPECT_EQ(NpcMoveGetMode(kU), kNpcMoveWalkTo);
}

TEST_F(NpcWaitScriptTest, BusyFramesFinishTheWalkAndTheScriptResumes) {
    const int32_t idlerX = UnitGetPixelX(kU2), idlerY = UnitGetPixelY(kU2);
    int frames = 0;
    while (!ScriptIsIdle(&ctx) && frames < 60) {
        Frame(true);
        ++frames;
        if (ScriptIsIdle(&ctx)) break;
        // The wanderer stays put while the script waits.
        EXPECT_EQ(UnitGetPixelX(kU2), idlerX);
        EXPECT_EQ(UnitGetPixelY(kU2), idlerY);
    }
    EXPECT_TRUE(ScriptIsIdle(&ctx));
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(UnitGetPixelY(kU), 192);
    // Frames 1-4 walk 8 pixels each (the first slice sets the program and
    // waits); the fifth slice passes 97 and ends, and on that idle frame the
    // wanderer goes on.
    EXPECT_EQ(frames, 5);
    EXPECT_NE(std::abs(UnitGetPixelX(kU2) - idlerX) + std::abs(UnitGetPixelY(kU2) - idlerY), 0);
}

}  // namespace
