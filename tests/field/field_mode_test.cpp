// Field mode: the frame pacing, entering maps, the exit fade and the story
// events, the event scenes with their requests, the skip prompt, the quake
// offsets, the tint operations and a failed lock.
#include <gtest/gtest.h>

#include "battle/actions/ray_burst.h"
#include "engine/settings.h"
#include "field/field_mode.h"
#include "field/map_draw.h"
#include "field/weather.h"
#include "field_fixture.h"
#include "game/scenario.h"
#include "title/title.h"

namespace {

using fieldfix::FieldTest;
using fieldfix::kMarkVar;
using A = ScriptAsm;

class FieldModeTest : public FieldTest {
protected:
    // Map 0 runs "SCR\m0.scr": block 0 marks slot 0 with 7 and ends.
    void SetUpMaps(int dungeon = 0) {
        fieldfix::WriteScript("SCR/m0.scr", [](A& a) { fieldfix::MarkBlock(a, 0, 0, 7); });
        WriteTable(fieldfix::FixtureRecord("SCR\\m0.scr", dungeon), fieldfix::FixtureRecord(nullptr, 0));
    }
    // An event scene whose block 0 waits for ever; block 7 marks slot 1.
    void WriteEvent(int n) {
        char path[32];
        std::snprintf(path, sizeof path, "SCR/evt%03d.scr", n);
        fieldfix::WriteScript(path, [](A& a) {
            fieldfix::ForeverBlock(a, 0);
            fieldfix::MarkBlock(a, 7, 1, 1);
        });
    }
    // Starts event n and runs 16 -> 14 -> 15 (the first scene frame).
    void StartScene(int n) {
        FieldStartEvent(n);
        Frame();
        ASSERT_EQ(FieldRecordGet()->step, FIELD_EVENT_MAP);
        Frame();
        ASSERT_EQ(FieldRecordGet()->step, FIELD_EVENT);
    }
};

TEST_F(FieldModeTest, EnteringRunsBlockZeroBeforeTheFirstFrameAndFadesInOverEightFrames) {
    SetUpMaps();
    FieldEnter();
    const int presented = PlatHeadless::PresentCount();
    EXPECT_EQ(Frame(), -1);
    const FieldRecord* r = FieldRecordGet();
    EXPECT_EQ(GetScenarioVar(kMarkVar), 7);  // the map's block 0 ran on entry
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);  // before any frame was shown
    EXPECT_EQ(r->step, FIELD_FADE_IN);
    EXPECT_EQ(r->scriptLoaded, 1);
    EXPECT_EQ(r->red, 0);
    EXPECT_EQ(GetPartyMemberX(0), fieldfix::kStartX);
    for (int i = 1; i <= 8; ++i) {
        Frame();
        EXPECT_EQ(r->red, 16 * i);
        EXPECT_EQ(r->step, i < 8 ? FIELD_FADE_IN : FIELD_WALK) << i;
    }
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 8);
    EXPECT_NE(FieldModeStateGet()->frame, nullptr);
}

TEST_F(FieldModeTest, EveryFrameLastsThirtyFourMillisecondsAlsoOutOfRange) {
    SetUpMaps();
    for (int32_t step : {-1, 48, 1000, static_cast<int>(FIELD_ENCOUNTER_PAUSE)}) {
        FieldRecordMutable()->step = step;
        const int presented = PlatHeadless::PresentCount();
        PlatHeadless::SetTime(0xFFFFFFF0u);  // also across the clock's wrap
        EXPECT_EQ(Frame(), -1) << step;
        EXPECT_EQ(PlatHeadless::PresentCount(), presented) << step;
    }
    EXPECT_EQ(FieldRecordGet()->step, FIELD_BATTLE_INTRO);  // step 12 only moves on
}

TEST_F(FieldModeTest, MapWithoutScriptEntersWithoutBlocks) {
    WriteTable(fieldfix::FixtureRecord(nullptr, 0), fieldfix::FixtureRecord(nullptr, 0));
    EnterAndWalk();
    EXPECT_EQ(FieldRecordGet()->scriptLoaded, 0);
    EXPECT_EQ(GetScenarioVar(kMarkVar), 0);
}

TEST_F(FieldModeTest, TintOperationsClamp) {
    struct Case {
        void (*op)();
        uint8_t brightness, red, green, blue;
    } cases[] = {
        {[] { FieldTintAdd(-300); }, 0, 0, 0, 0},
        {[] { FieldTintAdd(300); }, 255, 255, 255, 255},
        {[] { FieldTintAdd(INT32_MIN); }, 0, 0, 0, 0},
        {[] { FieldTintAddRgb(200, 0, 0); }, 128, 255, 128, 128},
        {[] { FieldTintAddRgb(-300, 10, INT32_MAX); }, 128, 0, 138, 255},
        {[] { FieldTintSet(0x1FF); }, 255, 255, 255, 255},
        {[] { FieldTintSetRgb(-1, 256, 130); }, 128, 255, 0, 130},
    };
    for (const Case& c : cases) {
        FieldTintSet(128);
        c.op();
        const FieldRecord* r = FieldRecordGet();
        EXPECT_EQ(r->brightness, c.brightness);
        EXPECT_EQ(r->red, c.red);
        EXPECT_EQ(r->green, c.green);
        EXPECT_EQ(r->blue, c.blue);
    }
    // FieldTintAdd starts from the brightness, not from red.
    FieldTintSet(100);
    FieldTintSetRgb(10, 10, 10);
    FieldTintAdd(5);
    EXPECT_EQ(FieldRecordGet()->red, 105);
}

TEST_F(FieldModeTest, FailedLockSkipsPresentingAfterTheLogic) {
    SetUpMaps();
    FieldEnter();
    Frame();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
    const int presented = PlatHeadless::PresentCount();
    Frame();
    EXPECT_EQ(FieldRecordGet()->red, 16);  // the fade went on
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    Frame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
}

// ---- Exits and story events ----------------------------------------------------

class FieldExitTest : public FieldModeTest {
protected:
    // Map 0 with an exit rectangle around the start to map 5 at (500, 520),
    // elevation 0, facing 2, with the given exit block.
    void SetUpExit(int32_t block) {
        fieldfix::WriteScript("SCR/m0.scr", [](A& a) {
            a.Block(0);
            a.End();
            fieldfix::WaitBlock(a, 82, 30, 2, 1);  // exit block 10
        });
        MapRecord start = fieldfix::FixtureRecord("SCR\\m0.scr", 0);
        start.exitCount = 1;
        start.exits[0] = MapExitRect{300, 300, 500, 500, MapExit{MAP_EXIT_MAP, 0, fieldfix::kTargetMap, 500, 520, 0, 2,
                                                                 block}};
        WriteTable(start, fieldfix::FixtureRecord(nullptr, 0));
        EnterAndWalk();
    }
    // One walking frame south into the rectangle.
    void WalkIntoExit() {
        Hold({Pad(2)});
        Frame();
        Hold({});
    }
};

TEST_F(FieldExitTest, ExitFadesOverSixteenFramesAndEntersTheTarget) {
    SetUpExit(0);
    WalkIntoExit();
    const FieldRecord* r = FieldRecordGet();
    ASSERT_EQ(r->step, FIELD_EXIT_FADE);
    EXPECT_EQ(r->walkResult.kind, MAP_EXIT_MAP);
    EXPECT_EQ(r->red, 128);
    for (int i = 1; i < 16; ++i) {
        Frame();
        ASSERT_EQ(r->step, FIELD_EXIT_FADE) << i;
    }
    Frame();
    EXPECT_EQ(r->red, 0);
    EXPECT_EQ(r->step, FIELD_ENTER_MAP);
    EXPECT_EQ(GetCurrentMapId(), fieldfix::kTargetMap);
    EXPECT_EQ(FieldModeStateGet()->frame, nullptr);  // torn down
    Frame();
    EXPECT_EQ(GetPartyMemberX(0), 500);
    EXPECT_EQ(GetPartyMemberY(0), 520);
    EXPECT_EQ(FieldRecordGet()->scriptLoaded, 0);
}

TEST_F(FieldExitTest, ExitBlockHoldsTheFadeUntilItEnds) {
    SetUpExit(10);  // block 82 waits 30 frames
    WalkIntoExit();
    ASSERT_EQ(FieldRecordGet()->step, FIELD_EXIT_FADE);
    EXPECT_EQ(GetCurrentScriptBlock(), 82);
    for (int i = 1; i <= 16; ++i) Frame();
    EXPECT_EQ(FieldRecordGet()->red, 0);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EXIT_FADE);
    EXPECT_EQ(GetScenarioVar(kMarkVar + 2), 0);
    const int more = RunUntilStep(FIELD_ENTER_MAP, 40);
    EXPECT_GT(more, 0);
    EXPECT_EQ(GetScenarioVar(kMarkVar + 2), 1);
}

TEST_F(FieldModeTest, ExitFadeFromAnOddRedStopsAtZero) {
    SetUpMaps();
    EnterAndWalk();
    FieldRecord* r = FieldRecordMutable();
    r->walkResult = MapExit{MAP_EXIT_WORLD, 3, 0, 0, 0, 0, 0, 0};
    r->step = FIELD_EXIT_FADE;
    FieldTintSet(13);
    Frame();
    EXPECT_EQ(r->red, 5);
    Frame();
    EXPECT_EQ(r->red, 0);
    EXPECT_EQ(r->step, FIELD_TO_WORLD_MAP);
    EXPECT_EQ(Frame(), 2);
}

TEST_F(FieldModeTest, StoryEventTableDecidesBetweenEventAndMap) {
    struct Case {
        int32_t chapter, storyStep, map, event;  // event -1: the map is entered
    } cases[] = {
        {14, 5, 127, 223}, {2, 3, 72, 3}, {21, 1, 140, 29}, {6, 5, 127, -1}, {14, 4, 127, -1}, {14, 5, 126, -1},
    };
    for (const Case& c : cases) {
        SetScenarioVar(0, c.chapter);
        SetScenarioVar(1, c.storyStep);
        FieldRecord* r = FieldRecordMutable();
        r->step = FIELD_EXIT_FADE;
        r->eventNumber = 0;
        r->walkResult = MapExit{MAP_EXIT_MAP, 0, c.map, 96, 112, 8, 5, 0};
        SetCurrentMapPos(1, 0, 0, 0, 0);
        FieldStoryEventCheck();
        if (c.event >= 0) {
            EXPECT_EQ(r->step, FIELD_EVENT_LOAD) << c.chapter;
            EXPECT_EQ(r->eventNumber, c.event);
            EXPECT_EQ(GetCurrentMapId(), 1);  // the scene decides where the party goes
        } else {
            EXPECT_EQ(r->step, FIELD_ENTER_MAP) << c.chapter;
            EXPECT_EQ(GetCurrentMapId(), c.map);
            int32_t x, y, z, dir;
            GetMapStartPos(&x, &y, &z, &dir);
            EXPECT_EQ(x, 96);
            EXPECT_EQ(y, 112);
            EXPECT_EQ(z, 8);
            EXPECT_EQ(dir, 5);
        }
    }
}

// ---- Event scenes -----------------------------------------------------------------

TEST_F(FieldModeTest, SceneRequestsReachTheirStepsOrModes) {
    struct Case {
        int32_t request;
        int32_t step;    // the step after the frame that acted
        int32_t result;  // that frame's result
    } cases[] = {
        {0, FIELD_EVENT, -1},
        {FIELD_SCENE_CHANGE_MAP, FIELD_EVENT_MAP, -1},
        {FIELD_SCENE_ENTER_MAP, FIELD_ENTER_MAP, -1},
        {FIELD_SCENE_BATTLE, FIELD_EVENT_BATTLE, -1},
        {FIELD_SCENE_NARRATION, FIELD_NARRATION, -1},
        {FIELD_SCENE_TITLE, FIELD_EVENT, 1},
        {FIELD_SCENE_WORLD_MAP, FIELD_TO_WORLD_MAP, -1},
    };
    SetUpMaps();
    WriteEvent(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        StartScene(40);
        // A request left from before the slice is cleared first.
        FieldSetSceneRequest(FIELD_SCENE_WORLD_MAP);
        fieldfix::g_plan.step = FIELD_EVENT;
        const int32_t req = c.request;
        fieldfix::g_plan.action = [req] { FieldSetSceneRequest(req); };
        EXPECT_EQ(Frame(), c.result);
        EXPECT_EQ(FieldRecordGet()->step, c.step);
        if (c.request == FIELD_SCENE_ENTER_MAP) {
            EXPECT_EQ(FieldRecordGet()->scriptLoaded, 0);
        }
        if (c.request == FIELD_SCENE_TITLE) {
            EXPECT_EQ(TitleState(), kTitleStateMenu);
        }
        if (c.request == FIELD_SCENE_BATTLE) {
            EXPECT_EQ(Frame(), 4);
        }
        if (c.request == FIELD_SCENE_WORLD_MAP) {
            EXPECT_EQ(Frame(), 2);
        }
    }
}

TEST_F(FieldModeTest, EventSceneLoadsScriptThenMapThenRuns) {
    SetUpMaps();
    WriteEvent(223);
    SetCurrentMapPos(fieldfix::kTargetMap, 0, 0, 0, 0);
    RayBurstStartField(3, 100, 100, 0, 0xFFFF, 0, 6);
    FieldStartEvent(223);
    // A request set by the first slice (step 16) is not acted on.
    fieldfix::g_plan.step = FIELD_EVENT_LOAD;
    fieldfix::g_plan.action = [] { FieldSetSceneRequest(FIELD_SCENE_TITLE); };
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT_MAP);
    EXPECT_EQ(FieldRecordGet()->scriptLoaded, 1);
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT);
    EXPECT_EQ(MapGetWidth(), mapfix::kWidth);  // the scene's map is loaded
    EXPECT_EQ(RayBurstGet(3)->active, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT);
}

TEST_F(FieldModeTest, NarrationEndsInTheTitleWhenTheScriptEnds) {
    SetUpMaps();
    fieldfix::WriteScript("SCR/evt041.scr", [](A& a) { fieldfix::WaitBlock(a, 0, 4, 0, 1); });
    StartScene(41);
    fieldfix::g_plan.step = FIELD_EVENT;
    fieldfix::g_plan.action = [] { FieldSetSceneRequest(FIELD_SCENE_NARRATION); };
    Frame();
    ASSERT_EQ(FieldRecordGet()->step, FIELD_NARRATION);
    int32_t result = -1;
    for (int i = 0; i < 10 && result == -1; ++i) result = Frame();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(GetScenarioVar(kMarkVar), 1);
}

TEST_F(FieldModeTest, MissingEventScriptHandsThePlayerTheStoredMap) {
    SetUpMaps();
    FieldStartEvent(99);  // no SCR\evt099.scr
    EXPECT_EQ(RunUntilStep(FIELD_EVENT, 3), 2);
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_ENTER_MAP);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 12), 9);
    EXPECT_EQ(GetCurrentMapId(), fieldfix::kStartMap);
    EXPECT_EQ(GetPartyMemberX(0), fieldfix::kStartX);
    EXPECT_EQ(GetScenarioVar(kMarkVar), 7);  // the map's own script runs again
}

// ---- The skip prompt -----------------------------------------------------------------

TEST_F(FieldModeTest, SkipPromptIsAcceptedOnlyBeyondTheStoredProgressPoint) {
    struct Case {
        int32_t skip0, skip1, accepted;
    } cases[] = {{5, 3, 0}, {5, 2, 0}, {4, 9, 0}, {5, 4, 1}, {6, 0, 1}};
    SetScenarioVar(0, 5);
    SetScenarioVar(1, 3);
    for (const Case& c : cases) {
        Skip0 = c.skip0;
        Skip1 = c.skip1;
        FieldSkipPrompt(0);
        FieldSkipPrompt(9);
        EXPECT_EQ(FieldRecordGet()->skipBlock, c.accepted ? 9 : 0) << c.skip0 << "," << c.skip1;
        EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels != nullptr, c.accepted == 1);
    }
    // A second block replaces the first and keeps the picture.
    const uint8_t* picture = FieldModeStateGet()->skipPrompt.pixels;
    FieldSkipPrompt(12);
    EXPECT_EQ(FieldRecordGet()->skipBlock, 12);
    EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels, picture);
    // Refused while set: the old block stays.
    Skip0 = 0;
    FieldSkipPrompt(13);
    EXPECT_EQ(FieldRecordGet()->skipBlock, 12);
    FieldSkipPrompt(0);
    EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels, nullptr);
    // Starting an event clears it.
    Skip0 = 9;
    FieldSkipPrompt(3);
    FieldStartEvent(4);
    EXPECT_EQ(FieldRecordGet()->skipBlock, 0);
    EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels, nullptr);
}

TEST_F(FieldModeTest, EscapeSkipsToTheSkipBlockInTheSameFrame) {
    constexpr int kVkEscape = 27;
    SetUpMaps();
    WriteEvent(42);
    StartScene(42);
    // Without a skip block Escape does nothing.
    HoldVk(kVkEscape);
    Frame();
    EXPECT_EQ(GetCurrentScriptBlock(), 0);
    PlatHeadless::SetKey(kVkEscape, 0);
    Frame();
    Skip0 = 1;  // beyond chapter 0
    FieldSkipPrompt(7);
    ASSERT_EQ(FieldRecordGet()->skipBlock, 7);
    Frame();  // the prompt is drawn
    PlatHeadless::SetKey(kVkEscape, 1);
    Frame();
    EXPECT_EQ(GetScenarioVar(kMarkVar + 1), 1);  // block 7 ran in this frame
    EXPECT_EQ(FieldRecordGet()->skipBlock, 0);
    EXPECT_EQ(FieldModeStateGet()->skipPrompt.pixels, nullptr);
    // Held on: no second press.
    FieldSkipPrompt(7);
    SetScenarioVar(kMarkVar + 1, 0);
    Frame();
    EXPECT_EQ(GetScenarioVar(kMarkVar + 1), 0);
    EXPECT_EQ(FieldRecordGet()->skipBlock, 7);
}

// ---- Scene effect modes -----------------------------------------------------------------

TEST_F(FieldModeTest, QuakeModesShakeTheCameraByTheTable) {
    struct Case {
        int32_t mode, phase;
        std::vector<int32_t> dx;
        int32_t modeAfter, phaseAfter;
    } cases[] = {
        {6, 0, {-2, 4, -4, 4}, 7, 2},
        {5, 0, {-1, 2, -2}, 5, 1},
        {11, 0, {-4, 8, -8}, 11, 1},
        {12, 1, {7, -6}, 9, 1},        // 4 to 3: one frame of mode 12, then mode 9
        {15, 2, {-1, 0}, 0, 0},        // entered at a larger amplitude: only one pixel back
        {14, 1, {3, -2}, 5, 1},
    };
    SetUpMaps();
    WriteEvent(43);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StartScene(43);
        MapSetCamera(320, 200, 1);
        SceneEffectSet(c.mode);
        SceneEffectSetQuakePhase(c.phase);
        for (int32_t dx : c.dx) {
            const int32_t before = MapGetCamX();
            Frame();
            EXPECT_EQ(MapGetCamX() - before, dx);
            EXPECT_EQ(MapGetCamY(), 200);
        }
        EXPECT_EQ(SceneEffectGet()->mode, c.modeAfter);
        EXPECT_EQ(SceneEffectGet()->quakePhase, c.phaseAfter);
    }
}

TEST_F(FieldModeTest, ScenePictureModesBurnInAndMode23PresentsNothing) {
    SetUpMaps();
    WriteEvent(44);
    StartScene(44);
    FieldTintSet(128);
    SceneEffectSet(2);
    Frame();
    EXPECT_EQ(SceneEffectGet()->mode, 3);
    EXPECT_NE(FieldRecordGet()->scenePicture.pixels, nullptr);
    for (int i = 1; i <= 32; ++i) Frame();
    EXPECT_EQ(SceneEffectGet()->mode, 4);
    EXPECT_EQ(FieldRecordGet()->red, 128);
    Frame();
    // Mode 4 shows the picture alone at full level.
    const uint16_t* shown = PlatHeadless::LastFrame();
    const uint16_t expected = FieldRecordGet()->scenePicture.colours[50];
    EXPECT_EQ(shown[240 * 640 + 320], expected);
    SceneEffectSet(23);
    const int presented = PlatHeadless::PresentCount();
    Frame();
    Frame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(FieldRecordGet()->scenePicture.pixels, nullptr);
    EXPECT_EQ(SceneEffectGet()->mode, 23);
}

TEST_F(FieldModeTest, ScriptCommandsSetRequestsReadAfterTheirSlice) {
    // Map 0's block 30 asks for the shop (command 179) and ends: the request
    // is still taken at the end of that frame.
    fieldfix::WriteScript("SCR/m0.scr", [](A& a) {
        a.Block(0);
        a.End();
        a.Block(30);
        a.Cmd(179, {});
        a.End();
    });
    // The scene changes to map 5 (command 121) after two frames, then goes
    // to the world map (command 171).
    fieldfix::WriteScript("SCR/evt045.scr", [](A& a) {
        a.Block(0);
        a.WaitFrames(2);
        a.Cmd(121, {A::Lit(fieldfix::kTargetMap)});
        a.WaitFrames(1);
        a.Cmd(171, {});
        auto top = a.NewLabel();
        a.Bind(top);
        a.WaitFrames(1);
        a.Jump(top);
    });
    FieldSetSliceHook(nullptr);
    WriteTable(fieldfix::FixtureRecord("SCR\\m0.scr", 0), fieldfix::FixtureRecord(nullptr, 0));
    EnterAndWalk();
    ASSERT_EQ(ScriptStartBlock(&FieldRecordMutable()->context, 30), 1);
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_SHOP_FREEZE);
    FieldStartEvent(45);
    EXPECT_EQ(RunUntilStep(FIELD_EVENT_MAP, 10), 1);
    EXPECT_GT(RunUntilStep(FIELD_EVENT_MAP, 10), 1);  // command 121 loads map 5
    EXPECT_EQ(GetCurrentMapId(), fieldfix::kTargetMap);
    EXPECT_GT(RunUntilStep(FIELD_TO_WORLD_MAP, 10), 1);
    EXPECT_EQ(Frame(), 2);
}

// ---- Reaching the field from the title ----------------------------------------------------

// The title menu's new game starts field event 0, whose script places the
// party on map 0 and enters it.
TEST_F(FieldModeTest, NewGameOnTheTitleStartsEventZeroWhichEntersTheMap) {
    SetUpMaps();
    const MapRecord start = fieldfix::FixtureRecord("SCR\\m0.scr", 0);  // its entry, as the table gives it
    fieldfix::WriteScript("SCR/evt000.scr", [&](A& a) {
        a.Block(0);
        a.WaitFrames(0);  // a request of the scene's first slice is not acted on
        a.Cmd(143, {A::Lit(0), A::Lit(start.entryX), A::Lit(start.entryY), A::Lit(0), A::Lit(start.entryDir)});
        a.End();
    });
    SetScenarioVar(0, 9);
    PlatHeadless::SetMouse(600, 4, 0, 0);  // over none of the menu's rows
    ResetTitleToMenu();
    auto press = [this]() {
        HoldVk(13);  // Enter
        const int32_t r = TitleModeFrame();
        Hold({});
        return r;
    };
    for (int i = 0; i < 17; ++i) EXPECT_EQ(TitleModeFrame(), -1);  // the load and the fade-in
    EXPECT_EQ(press(), -1);                                       // the press screen: the menu
    for (int i = 0; i < 24; ++i) EXPECT_EQ(TitleModeFrame(), -1);  // it dims in
    EXPECT_EQ(press(), -1);                                       // its first row: a new game
    EXPECT_EQ(GetScenarioVar(0), 0);                              // reset in the frame of the choice
    for (int i = 0; i < 7; ++i) EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(TitleModeFrame(), 3);
    EXPECT_EQ(FieldRecordGet()->eventNumber, 0);
    EXPECT_EQ(RunUntilStep(FIELD_ENTER_MAP, 10), 3);  // load, map, the scene's frame
    EXPECT_EQ(GetCurrentMapId(), 0);
    int32_t x, y, z, dir;
    GetMapStartPos(&x, &y, &z, &dir);
    EXPECT_EQ(x, GetMapEntryX(0));
    EXPECT_EQ(y, GetMapEntryY(0));
    EXPECT_EQ(dir, GetMapEntryDir(0));
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 12), 9);
}

}  // namespace
