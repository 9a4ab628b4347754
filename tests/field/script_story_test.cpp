// Script commands of the unit set-up group run inside scripts: placing a unit
// from the documented bytes of command 73, moving and switching animation
// instances (66-68), and loading and freeing unit graphics by kind (69, 102).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/unit_gfx.h"
#include "field/units.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

class ScriptStoryTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        GameTest::TearDown();
    }
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "s.scr"); }
    // grpdata.pac with one-sequence files of the given cell counts.
    static void WriteGrp(const std::vector<std::pair<std::string, int>>& files) {
        std::vector<PacWriterEntry> grp = {{"pool.bmp", BmpBuild(mapfix::SolidPicture(16, 16, 5)), false}};
        for (const auto& f : files) {
            MsaWriterFile m;
            m.images = {"pool.bmp"};
            for (int k = 0; k < f.second; ++k) m.groups.push_back({MsaWriterCell{0, int16_t(k), 0, 16, 16, 0, 0}});
            m.sequences = {{MsaShow(0, 1)}};
            grp.push_back({f.first, MsaBuild(m), false});
        }
        ASSERT_TRUE(PacWriteFile("grpdata.pac", grp));
    }
    ScriptContext ctx;
};

// The documented 20 bytes: unit id 5 on cell (10, 12), elevation 0, facing
// north; pc moves past all 20 and the script goes on.
TEST_F(ScriptStoryTest, TwentyBytesOfCommand73PlaceUnit5) {
    ASSERT_GE(NpcEntry(5, 0, 0, "five", 0), 0);
    const int u = UnitIdToIndex(5);
    SetUnitPos(5, 3, 5, 9, 0);  // off the cell, raised, facing south
    ScriptAsm a;
    a.Block(0);
    a.Bytes({0x49, 0x01, 0x05, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
             0x00, 0x01, 0x04});
    a.Set(0, 1);
    a.Yield();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 1);  // the same slice went on past the 20 bytes
    const UnitRecord& r = *UnitGet(u);
    EXPECT_EQ(r.cellX, 10);
    EXPECT_EQ(r.cellY, 12);
    EXPECT_EQ(r.subX, 0);
    EXPECT_EQ(r.subY, 0);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.dir, 4);
    EXPECT_EQ(UnitGetPixelX(u), 80);
    EXPECT_EQ(UnitGetPixelY(u), 96);
}

// 66 keeps the place and restarts only on a new sequence; 67 and 68 keep the
// sequence (no restart) and the elevation; a free instance stays free.
TEST_F(ScriptStoryTest, InstanceCommandsChangeOnlyTheirPart) {
    constexpr int kInst = 200;
    SPR_SetSpriteAnime2(kInst, 40, 50, 7, 3, 2);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(66, {A::Lit(kInst), A::Lit(2)});  // the same sequence: no restart
    a.Yield();
    a.Cmd(66, {A::Lit(kInst), A::Lit(5)});
    a.Yield();
    a.Cmd(67, {A::Lit(kInst), A::Lit(-100), A::Lit(300)});
    a.Cmd(68, {A::Lit(kInst), A::Lit(-20), A::Lit(5)});
    a.Yield();
    a.Cmd(67, {A::Lit(kInst + 1), A::Lit(1), A::Lit(1)});  // free instances are left alone
    a.Cmd(68, {A::Lit(kInst + 1), A::Lit(1), A::Lit(1)});
    a.Cmd(66, {A::Lit(kInst + 1), A::Lit(1)});
    a.End();
    ASSERT_EQ(Start(a), 1);

    auto inst = [] { return *AnimeGetInstance(kInst); };
    // The finished flag shows a restart: only a new sequence clears it.
    AnimeSetFlags(kInst, ANIME_END_HOLD | ANIME_FINISHED);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(inst().seq, 2);
    EXPECT_NE(inst().flags & ANIME_FINISHED, 0);

    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(inst().seq, 5);
    EXPECT_EQ(inst().flags & ANIME_FINISHED, 0);
    EXPECT_EQ(inst().x, 40);
    EXPECT_EQ(inst().y, 50);

    AnimeSetFlags(kInst, ANIME_END_HOLD | ANIME_FINISHED);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(inst().seq, 5);
    EXPECT_EQ(inst().x, -120);
    EXPECT_EQ(inst().y, 305);
    EXPECT_EQ(inst().z, 7);
    EXPECT_NE(inst().flags & ANIME_FINISHED, 0);  // moves never restart

    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_FALSE(AnimeGetInstance(kInst + 1)->used);
}

// Every kind of 69 names its file and record; the NPC kinds take the
// letter's digit value; kind 9 consumes its operands and loads nothing; 102
// frees by the same kinds.
TEST_F(ScriptStoryTest, GraphicLoadsByKind) {
    WriteGrp({{"C_N073.msa", 3},
              {"char020a.msa", 4},
              {"char020b.msa", 2},
              {"event012.msa", 5},
              {"mnst007c.msa", 1},
              {"mnst007d.msa", 6},
              {"C_E00009.msa", 7},
              {"EOBJ0004.msa", 8},
              {"C_N115.msa", 2}});
    struct Case {
        int slot, kind, number;
        uint8_t letter;
        int record, cells;
    } cases[] = {
        {1, 0, 7, '3', 2, 3},
        {2, 1, 2, 'a', 4, 4},
        {2, 2, 2, 'b', 5, 2},
        {4, 3, 12, 'x', kEventGfxRecordBase + 4, 5},
        {6, 4, 7, 'c', 12, 1},
        {6, 5, 7, 'd', 13, 6},
        {9, 7, 9, 'q', 19, 7},
        {10, 8, 4, 'q', 20, 8},
        {11, 6, 11, '5', 22, 2},
    };
    ScriptAsm a;
    a.Block(0);
    for (const Case& c : cases)
        a.Cmd(69, {A::Lit(c.slot), A::Lit(c.kind), A::Lit(c.number), A::Raw(c.letter)});
    a.Cmd(69, {A::Lit(30), A::Lit(9), A::Lit(7), A::Raw('3')});  // no pattern
    a.Set(0, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ScriptLastFault(), ScriptFault::None);
    int used = 0;
    for (const Case& c : cases) {
        const UnitGfxSlotRecord& r = *UnitGfxSlotGet(c.record);
        EXPECT_EQ(r.inUse, 1) << c.kind;
        EXPECT_EQ(r.cells, c.cells) << c.kind;
        EXPECT_EQ(r.base, used) << c.kind;
        used += c.cells;
    }
    EXPECT_EQ(UnitGfxCellsUsed(), used);  // kind 9 took nothing
    EXPECT_EQ(UnitGfxSlotGet(60)->inUse, 0);
    EXPECT_EQ(UnitGfxSlotGet(61)->inUse, 0);

    // 102 frees by the same kinds: kind 2 frees variant 1 of slot 2 and the
    // later loads move down over its cells.
    ScriptAsm f;
    f.Block(0);
    f.Cmd(102, {A::Lit(2), A::Lit(2)});
    f.Cmd(102, {A::Lit(200), A::Lit(1)});  // a slot out of range: nothing
    f.End();
    ScriptUnload(&ctx);
    ASSERT_EQ(Start(f), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(UnitGfxSlotGet(5)->inUse, 0);
    EXPECT_EQ(UnitGfxCellsUsed(), used - 2);
    EXPECT_EQ(UnitGfxSlotGet(kEventGfxRecordBase + 4)->base, 3 + 4);
}

}  // namespace
