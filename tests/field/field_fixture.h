// The field mode's test fixture: a display to present into, a two-map table
// ("maptable.dat": map 0 and map 5, both drawn from the shared map fixture's
// files), scripts written by the assembler, a small party, and helpers that
// run field frames on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/map_table.h"
#include "engine/display.h"
#include "engine/input.h"
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "field/field.h"
#include "field/field_mode.h"
#include "field/map.h"
#include "game/party.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/map_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace fieldfix {

constexpr int kStartMap = 0;
constexpr int kTargetMap = 5;
constexpr int32_t kStartX = 400, kStartY = 400;
constexpr int kMarkVar = 100;  // ScenarioVars the fixture scripts write to show a block ran

// A map record drawn from the shared fixture's files: no music change, no
// edges, no exit rectangles.
inline MapRecord FixtureRecord(const char* script, int dungeon) {
    MapRecord r = *GetDefaultMapRecord(0);
    std::strcpy(r.mapFile, "evt01a.map");
    std::strcpy(r.tileBmp, "fld01a.bmp");
    std::strcpy(r.objectMsa, "sc01a.msa");
    r.battleBack[0] = 0;
    std::snprintf(r.script, sizeof r.script, "%s", script ? script : "");
    r.dungeon = dungeon;
    r.area = 0;
    r.entryX = 60;
    r.entryY = 70;
    r.entryZ = 0;
    r.entryDir = 3;
    r.exitCount = 0;
    r.west = r.east = r.north = r.south = MapExit{MAP_EXIT_NONE, 0, 0, 0, 0, 0, 0, 0};
    return r;
}

// A block that marks ScenarioVars[kMarkVar + slot] = value and ends.
inline void MarkBlock(ScriptAsm& a, int block, int slot, int32_t value) {
    a.Block(block);
    a.Cmd(64, {ScriptAsm::Lit(kMarkVar + slot), ScriptAsm::Lit(value)});
    a.End();
}

// A block that waits `frames` frames, marks and ends.
inline void WaitBlock(ScriptAsm& a, int block, int16_t frames, int slot, int32_t value) {
    a.Block(block);
    a.WaitFrames(frames);
    a.Cmd(64, {ScriptAsm::Lit(kMarkVar + slot), ScriptAsm::Lit(value)});
    a.End();
}

// A block that waits for ever.
inline void ForeverBlock(ScriptAsm& a, int block) {
    a.Block(block);
    auto top = a.NewLabel();
    a.Bind(top);
    a.WaitFrames(1);
    a.Jump(top);
}

inline void WriteScript(const std::string& path, const std::function<void(ScriptAsm&)>& body) {
    ScriptAsm a;
    body(a);
    std::vector<uint8_t> bytes = a.Build();
    ASSERT_TRUE(a.Ok()) << a.Error();
    ASSERT_TRUE(ScriptAsmWriteFile(path, bytes));
}

// Hook state: on the first slice of the given step, set a request.
struct HookPlan {
    int32_t step = -1;
    std::function<void()> action;
    int calls = 0;       // slices seen in any step
    int callsInStep = 0; // slices seen in the planned step
};
inline HookPlan g_plan;
inline void PlanHook(int32_t step) {
    ++g_plan.calls;
    if (step != g_plan.step) return;
    ++g_plan.callsInStep;
    if (g_plan.action) {
        auto act = std::move(g_plan.action);
        g_plan.action = nullptr;
        act();
    }
}

class FieldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }
    // Everything after the module reset; a table test calls ResetAllModules
    // and this between its cases.
    void Prepare() {
        for (int vk : held_) PlatHeadless::SetKey(vk, 0);
        held_.clear();
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        PlatHeadless::SetMouse(320, 272, 0, 0);
        ASSERT_TRUE(mapfix::Write());
        WriteGrp();
        InitTestParty();
        SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
        g_plan = HookPlan{};
        FieldSetSliceHook(PlanHook);
        SetCurrentMapPos(kStartMap, kStartX, kStartY, 0, 0);
    }
    void TearDown() override {
        for (int vk : held_) PlatHeadless::SetKey(vk, 0);
        held_.clear();
        FieldSetSliceHook(nullptr);
        g_plan = HookPlan{};
        GameTest::TearDown();
    }

    // grpdata.pac: the shared fixture's entries and the field's pictures.
    static void WriteGrp() {
        std::vector<PacWriterEntry> grp = {
            {"body.bmp", BmpBuild(mapfix::SolidPicture(16, 24, 77)), false},
            {"body.msa", MsaBuild(mapfix::BodyMsa()), false},
            {"tres00.bmp", BmpBuild(mapfix::SolidPicture(48, 16, 99)), false},
            {"tres00.msa", MsaBuild(mapfix::ChestMsa()), false},
            {"pressskp.bmp", BmpBuild(mapfix::SolidPicture(64, 16, 200)), false},
            {"ev19_7.bmp", BmpBuild(mapfix::SolidPicture(640, 480, 50)), true},
        };
        ASSERT_TRUE(PacWriteFile("grpdata.pac", grp));
    }

    // The table: map 0 and map 5 with the given records (written before the
    // field's first frame, which applies it).
    static void WriteTable(const MapRecord& start, const MapRecord& target) {
        const std::string text = MapTableTextBuild({{kStartMap, start}, {kTargetMap, target}});
        FILE* f = std::fopen("maptable.dat", "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    // One field frame; every frame lasts exactly 34 virtual ms here.
    int32_t Frame() {
        const uint32_t t0 = PlatGetTicks();
        const int32_t result = FieldMain();
        EXPECT_EQ(PlatGetTicks() - t0, kFieldFrameMs);
        return result;
    }
    // Frames until the step is `step` (at most `limit`); the frames run.
    int RunUntilStep(int32_t step, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (FieldRecordGet()->step == step) return i;
        }
        return -1;
    }
    // Enters the start map and fades in: step 1 afterwards.
    void EnterAndWalk() {
        FieldEnter();
        ASSERT_EQ(RunUntilStep(FIELD_WALK, 20), 9);
    }

    // Holds exactly the given logical keys (by their virtual keys).
    void Hold(std::initializer_list<int> keys) {
        for (int vk : held_) PlatHeadless::SetKey(vk, 0);
        held_.clear();
        for (int k : keys) held_.push_back(KeyTable[k]);
        for (int vk : held_) PlatHeadless::SetKey(vk, 1);
    }
    void HoldVk(int vk) {
        held_.push_back(vk);
        PlatHeadless::SetKey(vk, 1);
    }
    static int Pad(int digit) { return KEY_PAD1 + digit - 1; }

    std::vector<int> held_;
};

}  // namespace fieldfix
