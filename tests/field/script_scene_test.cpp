// Script commands of the scene, map, battle and menu requests: the requests
// they leave for the field (and the event step acting on them), the leader's
// jump with its camera, the skip prompt and the progress point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle.h"
#include "engine/anime.h"
#include "engine/settings.h"
#include "field/map_draw.h"
#include "field/player.h"
#include "field/script_commands.h"
#include "field/worldmap.h"
#include "field_fixture.h"
#include "game/scenario.h"
#include "support/script_run.h"

namespace {

using A = ScriptAsm;
using fieldfix::FieldTest;

constexpr int kDoneVar = 47;  // context variable the scripts set after the command

class ScriptSceneTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapUnload();
        FieldTest::TearDown();
    }
    // Runs block 0 = the command, then marks kDoneVar, in one slice of a
    // context of its own: the command must let the slice go on.
    void RunCommand(int opcode, const std::vector<ScriptAsmOperand>& operands) {
        ASSERT_NO_FATAL_FAILURE(RunCommandSlice(&ctx, opcode, operands, kDoneVar));
        EXPECT_EQ(ctx.state, kScriptStopped) << "opcode " << opcode;
    }
    static void ClearRequests() {
        FieldRecordMutable()->sceneRequest = 0;
        FieldRecordMutable()->menuRequest = 0;
    }
    static bool StoreHas(const char* name, uint32_t* value) {
        return PlatSettingsRead(kOptionKeyName, name, value) == 1;
    }
    ScriptContext ctx;
};

// Each request command leaves its code in the field record (and nothing in
// the other request), with the value it carries stored where the field reads it.
TEST_F(ScriptSceneTest, RequestCommandsLeaveTheirCodes) {
    struct Case {
        int opcode;
        std::vector<ScriptAsmOperand> operands;
        int32_t scene, menu;
    };
    const std::vector<Case> cases = {
        {121, {A::Lit(5)}, 1, 0},
        {143, {A::Lit(5), A::Lit(10), A::Lit(12), A::Lit(3), A::Lit(6)}, 2, 0},
        {142, {A::Lit(9)}, 3, 0},
        {163, {}, 4, 0},
        {164, {}, 5, 0},
        {171, {}, 6, 0},
        {173, {}, 0, 1},
        {174, {}, 0, 2},
        {179, {}, 0, 3},
        {180, {}, 0, 4},
    };
    for (const Case& c : cases) {
        ClearRequests();
        RunCommand(c.opcode, c.operands);
        EXPECT_EQ(FieldRecordGet()->sceneRequest, c.scene) << "opcode " << c.opcode;
        EXPECT_EQ(FieldRecordGet()->menuRequest, c.menu) << "opcode " << c.opcode;
    }
    // The values the requests carry: 143 turns cells into pixels.
    EXPECT_EQ(GetCurrentMapId(), 5);
    EXPECT_EQ(BtlGetScriptedBattle(), 9);
    int32_t x = 0, y = 0, z = 0, dir = 0;
    GetMapStartPos(&x, &y, &z, &dir);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 96);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(dir, 6);
}

// The event step acts on the request a scene's slice set, in the same frame.
TEST_F(ScriptSceneTest, EventStepActsOnTheRequestOfItsSlice) {
    struct Case {
        int opcode;
        std::vector<ScriptAsmOperand> operands;
        int32_t step;
    };
    const std::vector<Case> cases = {
        {121, {A::Lit(5)}, FIELD_EVENT_MAP},
        {142, {A::Lit(2)}, FIELD_EVENT_BATTLE},
        {171, {}, FIELD_TO_WORLD_MAP},
    };
    for (const Case& c : cases) {
        SetCurrentMapId(fieldfix::kStartMap);
        // Block 0 yields in the loading step's slice; the scene's first slice
        // sets the request.
        fieldfix::WriteScript("SCR/evt004.scr", [&](A& a) {
            a.Block(0);
            a.Yield();
            a.Cmd(c.opcode, c.operands);
            auto top = a.NewLabel();
            a.Bind(top);
            a.WaitFrames(1);
            a.Jump(top);
        });
        FieldStartEvent(4);
        Frame();
        ASSERT_EQ(FieldRecordGet()->step, FIELD_EVENT_MAP);
        Frame();
        ASSERT_EQ(FieldRecordGet()->step, FIELD_EVENT);
        Frame();
        EXPECT_EQ(FieldRecordGet()->step, c.step) << "opcode " << c.opcode;
    }
    EXPECT_EQ(GetCurrentMapId(), fieldfix::kStartMap);  // 171 left the map id alone
}

// Command 144 moves the leader within the map: the trail is refilled, the
// camera centres the leader (clamped) and the animated objects stay as they
// are. Command 126 for comparison rebuilds them.
TEST_F(ScriptSceneTest, LeaderJumpRefillsTheTrailAndSetsTheCameraWithoutRebuilding) {
    SetCurrentMapPos(fieldfix::kStartMap, 0, 0, 0, 0);
    MapEnter();
    ASSERT_NE(MapTileLayer(), nullptr);  // 80 x 60 cells: largest camera (640, 480)
    MapSetCamera(0, 0, 1);
    constexpr int kSpare = kMapAnimInstanceFirst + kMapAnimInstanceCount - 1;  // no object of the fixture uses it
    AnimeSetPos(kSpare, 123, 45);

    RunCommand(144, {A::Lit(60), A::Lit(50), A::Lit(8), A::Lit(5)});
    EXPECT_EQ(GetPartyMemberX(0), 480);
    EXPECT_EQ(GetPartyMemberY(0), 400);
    EXPECT_EQ(GetPartyMemberZ(0), 8);
    EXPECT_EQ(GetPartyRosterValue(0, PARTY_FACING), 5);
    const PlayerState* p = PlayerStateGet();
    for (int i : {0, 1, 128, kPartyTrailLength - 1}) {
        EXPECT_EQ(p->trail[i].x, 480) << i;
        EXPECT_EQ(p->trail[i].y, 400) << i;
        EXPECT_EQ(p->trail[i].z, 8) << i;
    }
    EXPECT_EQ(MapGetCamX(), 480 - 316);
    EXPECT_EQ(MapGetCamY(), 400 - 8 - 272);
    int32_t x = 0, y = 0;
    AnimeGetPos(kSpare, &x, &y);
    EXPECT_EQ(x, 123);  // not rebuilt
    EXPECT_EQ(y, 45);

    // Near the bottom-right corner the camera stops at the map's edge.
    RunCommand(144, {A::Lit(158), A::Lit(119), A::Lit(0), A::Lit(0)});
    EXPECT_EQ(MapGetCamX(), 640);
    EXPECT_EQ(MapGetCamY(), 480);
    // And near the top-left at 0.
    RunCommand(144, {A::Lit(2), A::Lit(2), A::Lit(0), A::Lit(0)});
    EXPECT_EQ(MapGetCamX(), 0);
    EXPECT_EQ(MapGetCamY(), 0);

    RunCommand(126, {A::Lit(60), A::Lit(50)});
    AnimeGetPos(kSpare, &x, &y);
    EXPECT_EQ(x, 0);  // rebuilt: restarted at the origin
    EXPECT_EQ(y, 0);
}

// The progress point moves only forward; the same or an earlier point writes
// nothing to the store.
TEST_F(ScriptSceneTest, ProgressPointIsRecordedOnlyBeyondTheSavedOne) {
    struct Case {
        int32_t chapter, step;
        bool written;
    };
    const Case cases[] = {
        {3, 2, false},  // the same point
        {3, 1, false},
        {2, 9, false},
        {3, 3, true},
        {4, 0, true},
    };
    for (const Case& c : cases) {
        Skip0 = 3;
        Skip1 = 2;
        ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, "Skip0", 77), 1);
        ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, "Skip1", 77), 1);
        SetScenarioVar(kScenarioChapter, c.chapter);
        SetScenarioVar(kScenarioChapterStep, c.step);
        RunCommand(188, {});
        uint32_t s0 = 0, s1 = 0;
        ASSERT_TRUE(StoreHas("Skip0", &s0));
        ASSERT_TRUE(StoreHas("Skip1", &s1));
        if (c.written) {
            EXPECT_EQ(Skip0, c.chapter);
            EXPECT_EQ(Skip1, c.step);
            EXPECT_EQ(s0, uint32_t(c.chapter));
            EXPECT_EQ(s1, uint32_t(c.step));
        } else {
            EXPECT_EQ(Skip0, 3) << c.chapter << "," << c.step;
            EXPECT_EQ(Skip1, 2) << c.chapter << "," << c.step;
            EXPECT_EQ(s0, 77u) << c.chapter << "," << c.step;
            EXPECT_EQ(s1, 77u) << c.chapter << "," << c.step;
        }
    }
}

// On a first playing (the story at or beyond the progress point) no skip
// block is set and no prompt is loaded; a replayed scene gets both, and
// block 0 takes them away again.
TEST_F(ScriptSceneTest, SkipPromptOnlyForAScenePassedBefore) {
    Skip0 = 5;
    Skip1 = 3;
    struct Case {
        int32_t chapter, step;
        bool accepted;
    };
    const Case cases[] = {
        {5, 3, false},  // exactly at the progress point: the first playing
        {5, 4, false},
        {6, 0, false},
        {5, 2, true},
        {4, 9, true},
    };
    for (const Case& c : cases) {
        SetScenarioVar(kScenarioChapter, c.chapter);
        SetScenarioVar(kScenarioChapterStep, c.step);
        RunCommand(184, {A::Lit(12)});
        EXPECT_EQ(FieldRecordGet()->skipBlock, c.accepted ? 12 : 0) << c.chapter << "," << c.step;
        EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels != nullptr, c.accepted) << c.chapter << "," << c.step;
        RunCommand(184, {A::Lit(0)});
        EXPECT_EQ(FieldRecordGet()->skipBlock, 0);
        EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels, nullptr);
    }
}

// Login2 and Login3 go to the store only; the running game keeps its globals.
TEST_F(ScriptSceneTest, LoginFlagsAreWrittenForTheNextStart) {
    RunCommand(119, {});
    RunCommand(120, {});
    uint32_t v = 0;
    ASSERT_TRUE(StoreHas("Login2", &v));
    EXPECT_EQ(v, 1u);
    ASSERT_TRUE(StoreHas("Login3", &v));
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(Login2, 0);
    EXPECT_EQ(Login3, 0);
}

// The pass-through commands: an event scene, the world-map location (a row
// outside the table is ignored) and the special-shop stock stage.
TEST_F(ScriptSceneTest, EventLocationAndStockCommands) {
    RunCommand(183, {A::Lit(12)});
    EXPECT_EQ(GetWorldMapLocation(), 12);
    RunCommand(183, {A::Lit(40)});
    EXPECT_EQ(GetWorldMapLocation(), 12);

    SetScenarioVar(kScenarioSpecialStage, 0);
    RunCommand(181, {A::Lit(2)});
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 2);

    RunCommand(145, {A::Lit(17)});
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT_LOAD);
    EXPECT_EQ(FieldRecordGet()->eventNumber, 17);
}

}  // namespace
