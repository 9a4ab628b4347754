// Script commands of the party, the world map, the narration and the time
// marks (146-155, 175, 186), run through the script machine.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/platform.h"
#include "field/narration.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

class ScriptWorldMapTest : public GameTest {
protected:
    void TearDown() override {
        ScriptUnload(&ctx);
        ScriptUnload(&other);
        GameTest::TearDown();
    }
    // Loads the assembled file into a context and starts block 0.
    static int Load(ScriptAsm& a, ScriptContext* c) {
        EXPECT_TRUE(a.Ok()) << a.Error();
        if (!ScriptAsmWriteFile("SCR/t.scr", a.Build())) return 0;
        ScriptUnload(c);
        ScriptContextInit(c);
        return ScriptLoad("SCR\\t.scr", c) && ScriptStartBlock(c, 0);
    }
    // Block 0: the command, then variable 0 = 1 and the end.
    int RunCommand(int op, std::vector<ScriptAsmOperand> operands) {
        ScriptAsm a = CommandBlock(op, operands, 0);
        if (!Load(a, &ctx)) return -1;
        return ScriptRun(&ctx);
    }

    ScriptContext ctx{};
    ScriptContext other{};
};

TEST_F(ScriptWorldMapTest, PartyCommands) {
    NewGameParty();
    ASSERT_EQ(RunCommand(146, {A::Lit(0), A::Lit(1), A::Lit(255), A::Lit(255)}), kScriptStopped);
    EXPECT_EQ(GetPartyMember(0), 0);
    EXPECT_EQ(GetPartyMember(1), 1);
    EXPECT_EQ(GetPartyMember(2), kEmptyPartySlot);
    EXPECT_EQ(GetPartyMember(3), kEmptyPartySlot);

    ASSERT_EQ(RunCommand(147, {A::Lit(3), A::Lit(-1), A::Lit(0), A::Lit(-1), A::Lit(1), A::Lit(2)}), kScriptStopped);
    const int32_t formation[6] = {3, -1, 0, -1, 1, 2};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(GetOrderSlot(p), formation[p]) << p;

    ASSERT_EQ(RunCommand(148, {A::Lit(4)}), kScriptStopped);
    EXPECT_EQ(IsInParty(4), 1);
    ASSERT_EQ(RunCommand(149, {A::Lit(0)}), kScriptStopped);
    EXPECT_EQ(IsInParty(0), 0);
    EXPECT_EQ(IsInParty(4), 1);

    // 175 (2, 0, 2): HP and SP refilled at once, MP left, conditions cleared.
    const int c = GetPartyMember(0);
    AddCharHp(c, -5);
    AddCharMp(c, -3);
    SetCharStatus(c, COND_POISON);
    const int32_t mpBefore = GetCharMp(c);
    ASSERT_EQ(RunCommand(175, {A::Lit(2), A::Lit(0), A::Lit(2)}), kScriptStopped);
    EXPECT_EQ(GetCharHp(c), GetCharMaxHp(c));
    ASSERT_LT(mpBefore, GetCharMaxMp(c));
    EXPECT_EQ(GetCharMp(c), mpBefore);
    EXPECT_EQ(GetCharStatus(c, COND_POISON), 0);
    EXPECT_EQ(ctx.vars[0], 1);
}

TEST_F(ScriptWorldMapTest, OpenLocationsCommand) {
    SetScenarioVar(kScenarioChapter, 1);
    SetWorldMapLocation(4);
    ASSERT_EQ(RunCommand(150, {}), kScriptStopped);
    EXPECT_EQ(GetWorldMapLocation(), 20);
    for (int p = 0; p < kWorldMapPlaceCount; ++p) EXPECT_EQ(WorldMapGetPlaceFlag(p), 1) << p;
}

TEST_F(ScriptWorldMapTest, NarrationCommands) {
    // No narration: 151 passes at once and 153 stores 0 (index taken mod 256).
    SetScenarioVar(44, 7);
    ScriptAsm b;
    b.Block(0);
    b.Set(1, 300);
    b.Cmd(151, {});
    b.Cmd(153, {A::Var(1)});
    b.Set(0, 1);
    b.End();
    ASSERT_TRUE(Load(b, &ctx));
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(GetScenarioVar(44), 0);

    // 186 starts the closing program: 153 stores 1 and 151 holds the script.
    ScriptAsm c;
    c.Block(0);
    c.Cmd(186, {});
    c.Cmd(153, {A::Lit(9)});
    c.Cmd(151, {});
    c.Set(0, 1);
    c.End();
    ASSERT_TRUE(Load(c, &ctx));
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(NarrationActive(), 1);
    EXPECT_EQ(GetScenarioVar(9), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 0);
    NarrationReset();
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);

    // 151 holds until the narration's program reaches its end (op 13) and
    // lets the script on in the frame after.
    const int32_t endAtOnce[] = {13};
    NarrationStartWords(endAtOnce, 1);
    ScriptAsm d;
    d.Block(0);
    d.Cmd(151, {});
    d.Set(0, 2);
    d.End();
    ASSERT_TRUE(Load(d, &ctx));
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 0);
    NarrationRun();
    EXPECT_EQ(NarrationActive(), 0);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 2);

    // 152 starts a page; a page out of range starts nothing.
    ASSERT_EQ(RunCommand(152, {A::Lit(99)}), kScriptStopped);
    EXPECT_EQ(NarrationActive(), 0);
    ASSERT_EQ(RunCommand(152, {A::Lit(13)}), kScriptStopped);
    EXPECT_EQ(NarrationActive(), 1);
    EXPECT_EQ(NarrationGetState()->program, 13);
}

// The mark is shared by every context and compared unsigned.
TEST_F(ScriptWorldMapTest, TimeMarkIsSharedAndUnsigned) {
    struct Case {
        const char* what;
        uint32_t markAt;
        uint32_t span;
        uint32_t firstCheck;  // time after the mark when the waiting script first runs
        bool passesThen;
        uint32_t later;  // further time
    } cases[] = {
        {"one second, from another context", 5000, 1000, 500, false, 500},
        {"across the clock's wrap", 0xFFFFFF00u, 1000, 0x200, false, 1000 - 0x200},
        {"a span already over", 100, 50, 60, true, 0},
    };
    for (const Case& c : cases) {
        PlatHeadless::SetTime(c.markAt);
        ScriptAsm m;
        m.Block(0);
        m.Cmd(154, {});
        m.End();
        ASSERT_TRUE(Load(m, &other));
        EXPECT_EQ(ScriptRun(&other), kScriptStopped);
        EXPECT_EQ(ScriptGetTimeMark(), c.markAt) << c.what;

        PlatHeadless::SetTime(c.markAt + c.firstCheck);
        ScriptAsm w;
        w.Block(0);
        w.Cmd(155, {A::Lit(int32_t(c.span))});
        w.Set(0, 1);
        w.End();
        ASSERT_TRUE(Load(w, &ctx));
        EXPECT_EQ(ScriptRun(&ctx), c.passesThen ? kScriptStopped : kScriptRunning) << c.what;
        if (c.passesThen) continue;
        PlatHeadless::AdvanceTime(c.later - 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptRunning) << c.what;
        PlatHeadless::AdvanceTime(1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped) << c.what;
        EXPECT_EQ(ctx.vars[0], 1) << c.what;
    }
}

TEST_F(ScriptWorldMapTest, TimeSpanWithoutAnyMarkMeasuresFromZero) {
    PlatHeadless::SetTime(999);
    ASSERT_EQ(RunCommand(155, {A::Lit(1000)}), kScriptRunning);
    PlatHeadless::SetTime(1000);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
}

}  // namespace
