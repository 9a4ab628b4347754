// Script commands of unit motion, zones, balloons and treasure run inside
// scripts: the operand order each command hands to its operation, the speed
// rules seen through the commands, a wanderer reaching the map's right edge
// and never holding a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anime.h"
#include "engine/random.h"
#include "field/map.h"
#include "field/npc_motion.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/talk.h"
#include "field/unit_gfx.h"
#include "field/units.h"
#include "game/party.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/map_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

constexpr int kId = 9;  // the script's unit id, NPC slot 0, unit 8
constexpr int kU = 8;

class ScriptMotionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapReset();
        GameTest::TearDown();
    }
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "m.scr"); }
    // An open map of w x h 16-pixel cells.
    static void LoadMap(int w, int h) {
        ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"t.map", MapFileBuild(MapMakeDesc(w, h)), true}}));
        ASSERT_EQ(MapFileLoad("t.map"), MAP_FILE_OK);
    }
    static void Enter() { ASSERT_EQ(NpcEntry(kId, 0, 0, "npc", 0), 0); }
    ScriptContext ctx;
};

// 91 and 93 store speeds the walking rules allow and turn others into 8; the
// jumps (94, 95) keep any speed. Cell targets are multiplied by 8.
TEST_F(ScriptMotionTest, SpeedRulesThroughTheCommands) {
    Enter();
    const NpcMoveRecord& m = *NpcMoveGet(kU);
    struct Case {
        int op;
        int32_t speed, stored, targetX;
    } cases[] = {
        {91, 3, 8, 80}, {91, 4, 4, 80}, {91, 16, 16, 80}, {92, 3, 8, 10},
        {94, 3, 3, 80}, {94, 5, 5, 80}, {95, 3, 3, 10},
    };
    for (const Case& c : cases) {
        ScriptAsm a;
        a.Block(0);
        // x 10, y 6, z 2, then the mode (91, 92) or the height (94, 95)
        a.Cmd(c.op, {A::Lit(kId), A::Lit(10), A::Lit(6), A::Lit(2), A::Lit(2), A::Lit(c.speed)});
        a.End();
        ASSERT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
        EXPECT_EQ(m.speed, c.stored) << c.op << " " << c.speed;
        EXPECT_EQ(m.targetX, c.targetX) << c.op;
        EXPECT_EQ(m.targetY, c.targetX == 80 ? 48 : 6) << c.op;
        EXPECT_EQ(m.mode, c.op >= 94 ? kNpcMoveJump : 2) << c.op;
        ScriptUnload(&ctx);
    }
}

// 96 with x1 = -1: the unit wanders east until the map's last cells; with the
// same start, seed and an explicit x1 it stays inside its box. 97 on the
// wanderer lets the script go on in the same slice.
TEST_F(ScriptMotionTest, WandererReachesTheRightEdgeAndNeverHoldsTheScript) {
    constexpr int kW = 12, kH = 6;  // 24 x 12 8-pixel cells
    LoadMap(kW, kH);
    Enter();
    auto wander = [&](int32_t x1) {
        SetUnitPos(kId, 40, 48, 0, 0);
        GameSrand(4242);
        ScriptAsm a;
        a.Block(0);
        // length 1, no pause, box (0, 0)-(x1, -1), speed 8
        a.Cmd(96, {A::Lit(kId), A::Lit(1), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(x1), A::Lit(-1), A::Lit(8)});
        a.Cmd(97, {A::Lit(kId)});
        a.Set(0, 1);
        a.End();
        EXPECT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);  // 97 did not wait
        EXPECT_EQ(ctx.vars[0], 1);
        EXPECT_EQ(NpcMoveGetMode(kU), 1);
        ScriptUnload(&ctx);
        int32_t most = 0;
        for (int frame = 0; frame < 4000; ++frame) {
            NpcMotion(kU, 0);
            most = std::max(most, UnitGetCellX(kU));
            EXPECT_GE(UnitGetCellX(kU), 0);
            EXPECT_LT(UnitGetCellX(kU), 2 * kW);
        }
        return most;
    };
    const int32_t toEdge = wander(-1);
    EXPECT_EQ(NpcMoveGet(kU)->rectX1, 2 * kW);
    EXPECT_GE(toEdge, 2 * kW - 5) << "stays within the body's reach of the edge";
    const int32_t boxed = wander(10);
    EXPECT_LE(boxed, 11);
    EXPECT_LT(boxed, toEdge);
}

// Zones: the operands in table order; 82 is a normal zone, 83 a custom one
// with its half sizes, 84 switches it off; an out-of-range zone does nothing.
TEST_F(ScriptMotionTest, TouchAndTalkZones) {
    LoadMap(20, 20);
    Enter();
    ScriptAsm a;
    a.Block(0);
    a.Cmd(80, {A::Lit(3), A::Lit(4), A::Lit(6), A::Lit(1), A::Lit(9), A::Lit(11), A::Lit(2), A::Lit(17), A::Lit(0)});
    a.Cmd(80, {A::Lit(200), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(1), A::Lit(1), A::Lit(0), A::Lit(5), A::Lit(2)});
    a.Cmd(82, {A::Lit(kId), A::Lit(21)});
    a.Yield();
    a.Cmd(83, {A::Lit(kId), A::Lit(22), A::Lit(3), A::Lit(5)});
    a.Cmd(81, {A::Lit(3)});
    a.Yield();
    a.Cmd(84, {A::Lit(kId)});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    const TouchZoneRecord& t = *TouchZoneGet(3);
    EXPECT_EQ(t.x0, 2);
    EXPECT_EQ(t.y0, 3);
    EXPECT_EQ(t.z0, 1);
    EXPECT_EQ(t.x1, 9 / 2 + 1);
    EXPECT_EQ(t.y1, 11 / 2 + 1);
    EXPECT_EQ(t.z1, 2);
    EXPECT_EQ(t.block, 17);
    EXPECT_EQ(t.kind, 1);  // kind 0 is stored as 1
    const TalkZoneRecord& z = *TalkZoneGet(0);
    EXPECT_EQ(z.active, 1);
    EXPECT_EQ(z.block, 21);
    EXPECT_EQ(z.custom, 0);

    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(z.block, 22);
    EXPECT_EQ(z.custom, 1);
    EXPECT_EQ(z.halfW, 3);
    EXPECT_EQ(z.halfH, 5);
    EXPECT_EQ(t.kind, 0);

    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(z.active, 0);
}

// 107 and 108 raise the balloon by 8 pixels over a party member, with
// variants 0 and 1; 109 plays the closing sequence; out-of-range balloons
// and party slots show nothing.
TEST_F(ScriptMotionTest, BalloonsOverMembersSitEightPixelsHigher) {
    SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(103, {});
    a.Cmd(107, {A::Lit(2), A::Lit(1), A::Lit(-3), A::Lit(-20), A::Lit(4), A::Lit(ANIME_END_LOOP)});
    a.Cmd(108, {A::Lit(5), A::Lit(0), A::Lit(6), A::Lit(0), A::Lit(1), A::Lit(ANIME_END_LOOP)});
    a.Cmd(107, {A::Lit(16), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(1), A::Lit(0)});
    a.Cmd(108, {A::Lit(6), A::Lit(4), A::Lit(0), A::Lit(0), A::Lit(1), A::Lit(0)});
    a.Yield();
    a.Cmd(109, {A::Lit(2)});
    a.Cmd(109, {A::Lit(99)});
    a.Cmd(104, {});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    const BalloonRecord& b2 = *BalloonGet(2);
    EXPECT_EQ(b2.active, 1);
    EXPECT_EQ(b2.target, kBalloonPartyTarget + 1);
    EXPECT_EQ(b2.dx, -3);
    EXPECT_EQ(b2.dy, -12);
    EXPECT_EQ(b2.sequence, 4);
    EXPECT_EQ(b2.variant, 0);
    const BalloonRecord& b5 = *BalloonGet(5);
    EXPECT_EQ(b5.target, kBalloonPartyTarget + 0);
    EXPECT_EQ(b5.dy, 8);
    EXPECT_EQ(b5.variant, 1);
    EXPECT_EQ(BalloonGet(6)->active, 0);  // party slot 4 does not exist

    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(b2.active, 0);
    EXPECT_EQ(b2.sequence, 4 + 11);
    EXPECT_EQ(AnimeGetInstance(kBalloonAnimeBase + 5)->used, 0);  // 104 stopped them all
}

// 189 and 190: the flag index comes second in the code but is the chest's
// last value; 190's chest holds money and no item. Chest or flag out of
// range: no chest.
TEST_F(ScriptMotionTest, TreasureChestsOfItemsAndMoney) {
    LoadMap(20, 20);
    TreasureFlagSet(700, 1);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(189, {A::Lit(4), A::Lit(12), A::Lit(10), A::Lit(14), A::Lit(2), A::Lit(33)});
    a.Cmd(190, {A::Lit(5), A::Lit(700), A::Lit(20), A::Lit(8), A::Lit(0), A::Lit(150000)});
    a.Cmd(189, {A::Lit(32), A::Lit(1), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(1)});
    a.Cmd(190, {A::Lit(6), A::Lit(1024), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(1)});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    const TreasureChestRecord& c4 = *TreasureChestGet(4);
    EXPECT_EQ(c4.active, 1);
    EXPECT_EQ(c4.flag, 12);
    EXPECT_EQ(c4.x0, 10 - 2);
    EXPECT_EQ(c4.y0, 14);
    EXPECT_EQ(c4.z0, 2);
    EXPECT_EQ(c4.item, 33);
    EXPECT_EQ(c4.money, 0);
    const TreasureChestRecord& c5 = *TreasureChestGet(5);
    EXPECT_EQ(c5.flag, 700);
    EXPECT_EQ(c5.item, -1);
    EXPECT_EQ(c5.money, 150000);
    EXPECT_EQ(AnimeGetInstance(kTreasureAnimeBase + 5)->seq, kTreasureFrameOpen);  // its flag is set
    EXPECT_EQ(TreasureChestGet(6)->active, 0);
}

}  // namespace
