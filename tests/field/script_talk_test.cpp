// Script commands of a conversation run inside scripts: the talk window's
// opening and closing, pages that print a character a frame, the reader's
// confirming inputs of 114, the decide wait of 165, the print wait of 176 and
// the yes/no question of 178.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/talk.h"
#include "field/units.h"
#include "game/message.h"
#include "game/party.h"
#include "game/window.h"
#include "menu/menu.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

// Three Big5 characters: with MesWait 0 the page is out on the fourth print.
const std::string kPage = "\xA4\x40\xA4\x41\xA4\x42";
constexpr int kFramesToPrint = 4;

// One frame's input: logical keys held, the left and right buttons held.
struct Input {
    std::vector<int> keys;
    int left = 0, right = 0;
};

class ScriptTalkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        MesWait = 0;
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        Poll({});
        GameTest::TearDown();
    }
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "t.scr"); }
    // Holds exactly the given input and polls, as a frame does.
    void Poll(const Input& in) {
        for (int k = 0; k < KEY_COUNT; ++k) PlatHeadless::SetKey(KeyTable[k], 0);
        for (int k : in.keys) PlatHeadless::SetKey(KeyTable[k], 1);
        PlatHeadless::SetMouse(320, 240, in.left, in.right);
        KeyPoll();
    }
    int Frame(const Input& in) {
        Poll(in);
        return ScriptRun(&ctx);
    }
    // Opens the window without a speaker, appends the page, then the command
    // under test; variable 0 is set after it.
    void StartPage(int op) {
        ScriptAsm a;
        a.Block(0);
        a.Cmd(110, {A::Lit(kUnitNoSpeaker), A::Lit(kTalkFaceNone), A::Lit(0)});
        a.Cmd(113, {A::Text(kPage)});
        a.Cmd(op, {});
        a.Set(0, 1);
        a.End();
        ASSERT_EQ(Start(a), 1);
    }
    ScriptContext ctx;
};

constexpr int kDecide = 0, kCancel = 1;

// 114 stays until the page is out and then a confirming input arrives: a
// press of decide or the left button, or a held cancel or right button. A
// press while the text prints is lost. Passing ends the slice.
TEST_F(ScriptTalkTest, WaitKeyHoldsUntilThePageIsOutAndConfirmed) {
    struct Case {
        const char* what;
        Input whilePrinting;  // every frame until the page is out
        Input whenOut;        // the frame the page comes out
        bool passesAtOnce;    // on that frame
        Input next;           // the frame after, when it did not pass
        bool nextPasses;
    } cases[] = {
        {"decide pressed early is lost", {{kDecide}}, {}, false, {{kDecide}}, true},
        {"held decide never confirms", {{kDecide}}, {{kDecide}}, false, {{kDecide}}, false},
        {"held cancel passes once out", {{kCancel}}, {{kCancel}}, true, {}, false},
        {"right button held passes once out", {{}, 0, 1}, {{}, 0, 1}, true, {}, false},
        {"left click confirms", {}, {}, false, {{}, 1, 0}, true},
        {"held left button does not", {{}, 1, 0}, {{}, 1, 0}, false, {{}, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPage(114);
        Poll({});
        for (int frame = 1; frame < kFramesToPrint; ++frame) {
            EXPECT_EQ(Frame(c.whilePrinting), kScriptRunning);
            EXPECT_EQ(ctx.vars[0], 0);
        }
        const int32_t waitPc = ctx.pc;
        EXPECT_EQ(Frame(c.whenOut), kScriptRunning);
        EXPECT_EQ(ctx.vars[0], 0);  // passing ends the slice anyway
        EXPECT_EQ(ctx.pc != waitPc, c.passesAtOnce);
        if (!c.passesAtOnce) {
            EXPECT_EQ(Frame(c.next), kScriptRunning);
            EXPECT_EQ(ctx.pc != waitPc, c.nextPasses);
            if (!c.nextPasses) {
                ScriptUnload(&ctx);
                continue;
            }
        }
        EXPECT_EQ(Frame({}), kScriptStopped);
        EXPECT_EQ(ctx.vars[0], 1);
        ScriptUnload(&ctx);
    }
}

// Outside the pointer input mode no input confirms a page; 115 waits the same
// way in the wide layout.
TEST_F(ScriptTalkTest, WaitKeyNeedsThePointerInputModeAndWideUsesLayoutOne) {
    StartPage(115);
    for (int frame = 1; frame <= kFramesToPrint; ++frame) EXPECT_EQ(Frame({}), kScriptRunning);
    EXPECT_EQ(MesGetState()->layoutKind, 1);
    InputMode = 0;
    const int32_t waitPc = ctx.pc;
    EXPECT_EQ(Frame({{kDecide}}), kScriptRunning);
    EXPECT_EQ(ctx.pc, waitPc);
    InputMode = INPUT_MODE_POINTER;
    Frame({});
    EXPECT_EQ(Frame({{kDecide}}), kScriptRunning);
    EXPECT_NE(ctx.pc, waitPc);
}

// 165 passes on a press in this frame (decide or the left button) and goes
// on in the same slice; a key or button that is only held never passes.
TEST_F(ScriptTalkTest, WaitDecideIgnoresAHeldKey) {
    struct Case {
        const char* what;
        Input held;   // held from before the script starts
        Input press;  // the next frame
        bool passes;
    } cases[] = {
        {"held decide", {{kDecide}}, {{kDecide}}, false},
        {"held left button", {{}, 1, 0}, {{}, 1, 0}, false},
        {"held cancel", {{kCancel}}, {{kCancel}}, false},
        {"right click", {}, {{}, 0, 1}, false},
        {"decide pressed", {}, {{kDecide}}, true},
        {"left click", {}, {{}, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptAsm a;
        a.Block(0);
        a.Cmd(165, {});
        a.Set(0, 1);
        a.End();
        Poll(c.held);
        Poll(c.held);
        ASSERT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // the held input of this frame
        EXPECT_EQ(Frame(c.press), c.passes ? kScriptStopped : kScriptRunning);
        EXPECT_EQ(ctx.vars[0], c.passes ? 1 : 0);
        ScriptUnload(&ctx);
    }
}

// 176 holds while the wide page prints, needs no key, and ends the slice.
TEST_F(ScriptTalkTest, PrintPendingWaitsForThePageOnly) {
    StartPage(176);
    for (int frame = 1; frame < kFramesToPrint; ++frame) EXPECT_EQ(Frame({}), kScriptRunning);
    const int32_t waitPc = ctx.pc;
    EXPECT_EQ(Frame({}), kScriptRunning);
    EXPECT_NE(ctx.pc, waitPc);
    EXPECT_EQ(ctx.vars[0], 0);
    EXPECT_EQ(MesGetState()->layoutKind, 1);
    EXPECT_EQ(Frame({}), kScriptStopped);
}

// 110 with face 254 opens the window with no portrait; 118 replaces the
// portrait; 117 clears the page and keeps the colour; 116 closes even a
// window still opening and ends the slice.
TEST_F(ScriptTalkTest, WindowOpensReloadsClearsAndCloses) {
    ScriptAsm a;
    a.Block(0);
    a.Cmd(110, {A::Lit(kUnitNoSpeaker), A::Lit(254), A::Lit(0)});
    a.Cmd(113, {A::Text("<C3" + kPage)});
    a.Yield();
    a.Cmd(118, {A::Lit(2), A::Lit('a')});
    a.Cmd(117, {});
    a.Cmd(116, {});
    a.Set(0, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_EQ(WinGetSlot(0)->state, WIN_STATE_OUTLINE_HALF);
    EXPECT_EQ(MesGetState()->faceFlag, 0);
    EXPECT_STREQ(MesGetState()->text, ("<C3" + kPage).c_str());
    MesPrint(0, 0);  // the colour tag and the first character
    const int32_t colour = MesGetState()->color;
    EXPECT_EQ(colour, 3);

    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // 116 ends the slice
    EXPECT_EQ(ctx.vars[0], 0);
    EXPECT_EQ(MesGetState()->faceFlag, 1);
    EXPECT_STREQ(MesGetState()->text, "");
    EXPECT_EQ(MesGetState()->color, colour);
    EXPECT_EQ(WinGetSlot(0)->state, WIN_STATE_CLOSING);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
}

// 178 runs the yes/no pop-up's flow once a slice until it answers; the slice
// then ends and the answer stays with the menu flows, never in the script's
// variables.
TEST_F(ScriptTalkTest, YesNoHoldsUntilAnsweredAndKeepsTheAnswer) {
    InputMode = INPUT_MODE_POINTER;
    ScriptAsm a;
    a.Block(0);
    a.Cmd(177, {});
    a.Cmd(178, {});
    a.Set(1, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // the pop-up opens
    const int32_t waitPc = ctx.pc;
    int slices = 1;
    // Each frame the windows animate; Enter once the pop-up takes input, on
    // 是 where its ready step put the pointer.
    while (ctx.pc == waitPc && slices < 20) {
        WinDraw(nullptr, 0, 0);
        const bool answer = CampMenuGet()->FlowStep == 2;
        if (answer) PlatHeadless::SetKey(13, 1);
        KeyPoll();
        EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
        if (answer) PlatHeadless::SetKey(13, 0);
        ++slices;
    }
    EXPECT_NE(ctx.pc, waitPc);
    EXPECT_GT(slices, 4);  // it held while the window opened
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(GetYesNoAnswer(), 0);
    EXPECT_EQ(WinGetSlot(5)->active, 0);
    for (int v = 0; v < kScriptVarCount; ++v) EXPECT_EQ(ctx.vars[v], v == 1 ? 1 : 0) << v;
}

}  // namespace
