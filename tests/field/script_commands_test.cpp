// Script commands: operand decoding, the command table against the
// assembler's, operand consumption of every command, flow classes, and the
// story-variable and time-mark commands.
#include "field/script_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/platform/platform.h"
#include "game/scenario.h"
#include "menu/menu.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

// --- the decoder ------------------------------------------------------------------

TEST(ScriptDecodeTest, OperandKinds) {
    // A zeroed variable bank for the decoder; only entries 5 and 47 hold values, so each
    // variable-operand case gets a distinct nonzero result, and 47 is the highest index that still
    // reads back, since 48 reads 0.
    int32_t vars[kScriptVarCount] = {};
    vars[5] = 555;
    vars[47] = 4747;
    struct Case {
        const char* what;
        const char* kinds;
        std::vector<uint8_t> operands;  // the bytes after the opcode
        int32_t value;
        // The count of bytes consumed, including the opcode byte in front of the operands: a
        // flagged byte operand is 1 + 1 + 1 = 3, and a flagged double word is 1 + 1 + 4 = 6.
        uint32_t length;
    } cases[] = {
        {"b flag 0 names a variable", "b", {0, 5}, 555, 3},
        {"b flag 1 is the byte", "b", {1, 5}, 5, 3},
        {"b flag 1 byte FF is 255", "b", {1, 0xFF}, 255, 3},
        {"b any non-zero flag is a literal", "b", {0x80, 7}, 7, 3},
        {"b variable beyond 47 reads 0", "b", {0, 48}, 0, 3},
        {"w flag 1 FF FF is -1", "w", {1, 0xFF, 0xFF}, -1, 4},
        {"w flag 0 names a variable", "w", {0, 47, 0}, 4747, 4},
        {"w flag 0 negative index reads 0", "w", {0, 0xFF, 0xFF}, 0, 4},
        {"d flag 1 little-endian", "d", {1, 0x78, 0x56, 0x34, 0x12}, 0x12345678, 6},
        {"d flag 1 negative", "d", {1, 0xFE, 0xFF, 0xFF, 0xFF}, -2, 6},
        {"d flag 0 huge index reads 0", "d", {0, 0, 0, 0, 0x80}, 0, 6},
        {"r is the raw byte", "r", {0xC8}, 200, 2},
        {"s empty occupies one byte", "s", {0}, 0, 2},
        {"s of three bytes", "s", {3, 'a', 'b', 'c'}, 3, 5},
    };
    for (const Case& c : cases) {
        // Opcode 64 sits at pc 0 ahead of the operands, which is why every expected length counts
        // one more byte than the operand bytes.
        std::vector<uint8_t> code{64};
        code.insert(code.end(), c.operands.begin(), c.operands.end());
        ScriptArgs args;
        // Each case holds exactly one operand kind, so a full decode must return the whole code
        // size and leave exactly one value in args.
        EXPECT_EQ(ScriptDecodeOperands(code.data(), uint32_t(code.size()), 0, vars, c.kinds, &args), c.length) << c.what;
        EXPECT_EQ(args.count, 1) << c.what;
        EXPECT_EQ(args.v[0], c.value) << c.what;
        // Every shorter code is a truncated instruction.
        for (size_t n = 0; n < code.size(); ++n)
            EXPECT_EQ(ScriptDecodeOperands(code.data(), uint32_t(n), 0, vars, c.kinds, &args), 0u) << c.what << " " << n;
    }
    // The first byte stands in the opcode position, then length 2 and two characters: 1 + 1 + 2 =
    // 4 bytes.
    std::vector<uint8_t> text{0, 2, 'h', 'i'};
    ScriptArgs args;
    ASSERT_EQ(ScriptDecodeOperands(text.data(), 4, 0, vars, "s", &args), 4u);
    EXPECT_STREQ(args.text, "hi");
    EXPECT_EQ(args.textLength, 2);
    // A zero length still takes its length byte, so the empty text consumes 2 bytes and yields an
    // empty string.
    text = {0, 0};
    ASSERT_EQ(ScriptDecodeOperands(text.data(), 2, 0, vars, "s", &args), 2u);
    EXPECT_STREQ(args.text, "");
    // A long text fills the whole buffer with its terminator.
    std::vector<uint8_t> longText{0, 255};
    longText.insert(longText.end(), 255, 'x');
    // The bytes here are 1 + 1 + 255 = 257, and all 255 characters are kept, with the terminator
    // after them.
    ASSERT_EQ(ScriptDecodeOperands(longText.data(), uint32_t(longText.size()), 0, vars, "s", &args), 257u);
    EXPECT_EQ(std::strlen(args.text), 255u);
    // Bad kinds and a pc outside the code decode nothing.
    EXPECT_EQ(ScriptDecodeOperands(text.data(), 2, 0, vars, "q", &args), 0u);
    // A pc equal to the code size points past the last byte, so even an empty kinds string decodes
    // nothing.
    EXPECT_EQ(ScriptDecodeOperands(text.data(), 2, 2, vars, "", &args), 0u);
    EXPECT_EQ(ScriptDecodeOperands(text.data(), 2, -1, vars, "", &args), 0u);
}

// Every opcode from 0 to 255 is checked both ways: the engine table and the assembler must agree
// on which opcodes exist and on their operand kinds.
TEST(ScriptDecodeTest, CommandTableMatchesTheAssembler) {
    int defined = 0;
    for (int op = 0; op < 256; ++op) {
        const ScriptCommandInfo* row = ScriptCommandFind(op);
        const char* kinds = ScriptAsmCommandKinds(op);
        ASSERT_EQ(row != nullptr, kinds != nullptr) << op;
        if (!row) continue;
        ++defined;
        EXPECT_EQ(row->opcode, op);
        EXPECT_STREQ(row->kinds, kinds) << op << " " << row->name;
        EXPECT_NE(row->handler, nullptr);
        EXPECT_LE(std::strlen(row->kinds), size_t(ScriptArgs::kMaxOperands));
    }
    // 190 - 64 + 1 = 127 defined rows, the same span that the loops below dereference without a
    // null check.
    EXPECT_EQ(defined, 190 - 64 + 1);
    EXPECT_EQ(ScriptCommandFind(-1), nullptr);
    EXPECT_EQ(ScriptCommandFind(256), nullptr);

    struct FlowCase {
        int op;
        ScriptFlow flow;
    } flows[] = {{78, ScriptFlow::WaitEnd},       {114, ScriptFlow::WaitEnd},      {115, ScriptFlow::WaitEnd},
                 {176, ScriptFlow::WaitEnd},      {178, ScriptFlow::WaitEnd},      {97, ScriptFlow::WaitContinue},
                 {131, ScriptFlow::WaitContinue}, {141, ScriptFlow::WaitContinue}, {151, ScriptFlow::WaitContinue},
                 {155, ScriptFlow::WaitContinue}, {165, ScriptFlow::WaitContinue}, {116, ScriptFlow::ActEnd}};
    int special = 0;
    for (const FlowCase& f : flows) EXPECT_EQ(ScriptCommandFind(f.op)->flow, f.flow) << f.op;
    // Counting every non-Continue command in 64-190 and matching it to the list's 12 entries means
    // no special flow command is left out of the list.
    for (int op = 64; op <= 190; ++op) special += ScriptCommandFind(op)->flow != ScriptFlow::Continue;
    EXPECT_EQ(special, int(sizeof flows / sizeof flows[0]));
}

// --- commands inside running scripts -----------------------------------------------

class ScriptCommandsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ScriptContextInit(&ctx);
        // The talk waits (114, 115, 165) pass only on a confirming input: hold
        // decide for the whole test (scripts never poll the keys themselves).
        InputMode = INPUT_MODE_POINTER;
        PlatHeadless::SetKey(KeyTable[0], 1);
        KeyPoll();
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        GameTest::TearDown();
    }
    // StartScript loads the assembled code under the name c.scr into ctx; 1 means it started.
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "c.scr"); }
    ScriptContext ctx;
};

// Each defined command, with operands of its kinds, is followed by a marker:
// the marker must run, so the command consumed exactly its own bytes.
TEST_F(ScriptCommandsTest, EveryCommandConsumesItsOperands) {
    for (int op = 64; op <= 190; ++op) {
        ScriptReset();
        const char* kinds = ScriptAsmCommandKinds(op);
        std::vector<uint8_t> code{uint8_t(op)};
        for (const char* k = kinds; *k; ++k) {
            switch (*k) {
            // A nonzero flag makes each numeric operand a literal, so no command reads a script
            // variable here.
            case 'b': code.insert(code.end(), {1, 0}); break;
            case 'w': code.insert(code.end(), {1, 0, 0}); break;
            case 'd': code.insert(code.end(), {1, 0, 0, 0, 0}); break;
            // 40 is below 48, so a raw operand used as a variable index stays inside the bank.
            case 'r': code.push_back(40); break;
            case 's': code.insert(code.end(), {2, 'Z', 'Z'}); break;
            }
        }
        ScriptAsm a;
        a.Block(0);
        a.Bytes(code);
        // Variable 0 becoming 1234 proves that the next instruction decoded right where the
        // command's bytes ended.
        a.Set(0, 1234);
        a.End();
        ASSERT_EQ(Start(a), 1) << op;
        // 178 waits on the yes/no pop-up: here it has been answered and closed.
        if (op == 178) CampMenuMutable()->FlowStep = 3;
        int state = kScriptRunning;
        // Up to three frames, because wait-then-end and act-then-end commands run their next
        // instruction only in a later frame.
        for (int frame = 0; frame < 3 && state != kScriptStopped; ++frame) state = ScriptRun(&ctx);
        EXPECT_EQ(state, kScriptStopped) << op << " " << ScriptCommandFind(op)->name;
        EXPECT_EQ(ctx.vars[0], 1234) << op;
        EXPECT_EQ(ScriptLastFault(), ScriptFault::None) << op;
        // The decoded count must equal the number of kind letters, so no operand was skipped.
        EXPECT_EQ(ScriptLastArgs().count, int(std::strlen(kinds))) << op;
    }
}

TEST_F(ScriptCommandsTest, TruncatedCommandStopsWithoutActing) {
    for (int op = 64; op <= 190; ++op) {
        const char* kinds = ScriptAsmCommandKinds(op);
        // A command with no operands has nothing to truncate; the 1 would simply be the next
        // opcode.
        if (!*kinds) continue;
        ScriptReset();
        // Story variable 0 is set to 77 so that any command acting before its fault would show up
        // as a change.
        SetScenarioVar(0, 77);
        ScriptAsm a;
        a.Block(0);
        a.Byte(uint8_t(op));
        a.Byte(1);  // a flag byte (or a length) and nothing after it
        ASSERT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped) << op;
        EXPECT_EQ(ScriptLastFault(), ScriptFault::Truncated) << op;
        EXPECT_EQ(GetScenarioVar(0), 77);
    }
}

TEST_F(ScriptCommandsTest, SetUnitPosBytesDecodeAsTwentyBytes) {
    ScriptAsm a;
    a.Block(0);
    a.Bytes({0x49, 0x01, 0x05, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
             0x00, 0x01, 0x04});
    a.Yield();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    // At pc 21 execution has passed the twenty command bytes and the yield, so the command decoded
    // exactly twenty bytes.
    EXPECT_EQ(ctx.pc, 21);  // 20 bytes, then the yield
    const ScriptArgs& args = ScriptLastArgs();
    ASSERT_EQ(args.count, 5);
    EXPECT_EQ(args.v[0], 5);
    EXPECT_EQ(args.v[1], 10);
    EXPECT_EQ(args.v[2], 12);
    EXPECT_EQ(args.v[3], 0);
    EXPECT_EQ(args.v[4], 4);
}

TEST_F(ScriptCommandsTest, StoryVariableCommands) {
    SetScenarioVar(1, 31);
    ScriptAsm a;
    a.Block(0);
    a.Set(7, -9);
    a.Cmd(64, {A::Lit(260), A::Lit(44)});   // index 260 -> 4
    a.Cmd(64, {A::Lit(10), A::Var(7)});     // value from a script variable
    a.Set(8, 300);
    a.Cmd(64, {A::Var(8), A::Lit(3)});      // index from a variable, low 8 bits: 44
    a.Cmd(65, {A::Lit(1), A::Raw(20)});     // script variable 20 = step within the chapter
    a.Cmd(65, {A::Lit(1), A::Raw(200)});    // a target beyond 47 is dropped
    a.Cmd(65, {A::Var(8), A::Raw(21)});     // the read masks its index too: 300 -> 44
    a.Set(9, -255);
    a.Cmd(65, {A::Var(9), A::Raw(22)});     // -255 modulo 256 is 1
    a.End();
    ASSERT_EQ(Start(a), 1);
    // Commands 64 and 65 are not in the flow list, so they continue, and the whole block ends in
    // this single frame.
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(GetScenarioVar(4), 44);
    EXPECT_EQ(GetScenarioVar(10), -9);
    EXPECT_EQ(GetScenarioVar(44), 3);
    EXPECT_EQ(ctx.vars[20], 31);
    EXPECT_EQ(ctx.vars[21], 3);
    EXPECT_EQ(ctx.vars[22], 31);
}

// Wait-then-end with the condition over: pc advances, the next instruction
// runs only in the next frame. Wait-then-continue: the same frame. Act-then-end:
// the next frame.
TEST_F(ScriptCommandsTest, FlowClassesWhenNotWaiting) {
    struct Case {
        int op;
        std::vector<ScriptAsmOperand> operands;
        bool sameFrame;
    } cases[] = {
        {78, {A::Lit(0)}, false}, {114, {}, false}, {176, {}, false}, {178, {}, false}, {116, {}, false},
        {97, {A::Lit(0)}, true},  {131, {}, true},  {141, {A::Lit(9)}, true}, {151, {}, true}, {64, {A::Lit(0), A::Lit(0)}, true},
    };
    for (const Case& c : cases) {
        ScriptAsm a;
        a.Block(0);
        a.Cmd(c.op, c.operands);
        a.Set(0, 1);
        a.End();
        ASSERT_EQ(Start(a), 1);
        if (c.op == 178) CampMenuMutable()->FlowStep = 3;  // the pop-up answered and closed
        EXPECT_EQ(ScriptRun(&ctx), c.sameFrame ? kScriptStopped : kScriptRunning) << c.op;
        EXPECT_EQ(ctx.vars[0], c.sameFrame ? 1 : 0) << c.op;
        // For the end classes, the first run stops with variable 0 still 0; the second run
        // executes the Set and the End.
        if (!c.sameFrame) {
            EXPECT_EQ(ScriptRun(&ctx), kScriptStopped) << c.op;
            EXPECT_EQ(ctx.vars[0], 1) << c.op;
        }
    }
}

TEST_F(ScriptCommandsTest, TimeMarkHoldsTheScriptForTheSpan) {
    PlatHeadless::SetTime(5000);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(154, {});
    a.Cmd(155, {A::Lit(1000)});
    a.Set(0, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    // The mark is 5000 and no time has passed, so the 1000 ms wait holds the script.
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ScriptGetTimeMark(), 5000u);
    int32_t pcAtWait = ctx.pc;
    // Three frames of 300 ms add up to 900 ms, short of the span, so pc stays on the wait.
    for (int frame = 0; frame < 3; ++frame) {
        PlatHeadless::AdvanceTime(300);
        EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
        EXPECT_EQ(ctx.pc, pcAtWait);
    }
    // With exactly 1000 ms elapsed the wait passes, and because 155 is wait-then-continue, the Set
    // and End run in the same frame.
    PlatHeadless::AdvanceTime(100);  // 1000 ms since the mark
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
}

// With no 154 first, the span counts from time 0: at 200 ms the 150 ms have already passed, so
// everything finishes in one frame.
TEST_F(ScriptCommandsTest, TimeSpanWithoutMarkMeasuresFromZero) {
    PlatHeadless::SetTime(200);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(155, {A::Lit(150)});
    a.Set(0, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
}

TEST(ScriptAsmTest, ReportsMisuse) {
    struct Case {
        const char* what;
        void (*build)(ScriptAsm&);
    } cases[] = {
        {"undefined command", [](ScriptAsm& a) { a.Cmd(50, {}); }},
        {"operand count", [](ScriptAsm& a) { a.Cmd(64, {A::Lit(1)}); }},
        {"text for a number", [](ScriptAsm& a) { a.Cmd(64, {A::Text("x"), A::Lit(1)}); }},
        {"number for a text", [](ScriptAsm& a) { a.Cmd(113, {A::Lit(1)}); }},
        {"long text", [](ScriptAsm& a) { a.Cmd(113, {A::Text(std::string(256, 'x'))}); }},
        {"unbound label", [](ScriptAsm& a) { a.Jump(a.NewLabel()); }},
        {"label bound twice", [](ScriptAsm& a) { auto l = a.NewLabel(); a.Bind(l); a.Bind(l); }},
        {"block 256", [](ScriptAsm& a) { a.Block(256); }},
    };
    for (const Case& c : cases) {
        ScriptAsm a;
        c.build(a);
        // Build is still called after each misuse; Ok must report the earlier error.
        a.Build();
        EXPECT_FALSE(a.Ok()) << c.what;
    }
    ScriptAsm good;
    good.Block(1);
    good.Cmd(134, {A::Lit(8), A::Text("090")});
    std::vector<uint8_t> file = good.Build();
    EXPECT_TRUE(good.Ok()) << good.Error();
    std::vector<uint8_t> expected{0x45, 0, 0x56, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin()));
    // The 1032 bytes before the code, plus the seven-byte command: the opcode, the flag and value
    // for Lit(8), and a length byte with three text characters.
    EXPECT_EQ(file.size(), 1032u + 1 + 2 + 4);
    // Bytes 4 and 5 hold the file size in little-endian order.
    EXPECT_EQ(file[4] | (file[5] << 8), int(file.size()));
    // Block entries start at offset 8 and take four bytes each, so block 1's entry is at 12, and 8
    // + 256 * 4 gives the 1032-byte header.
    EXPECT_EQ(file[8 + 4], 1);  // block 1 offset = 0 + 1
    std::vector<uint8_t> body{134, 1, 8, 3, '0', '9', '0'};
    // The command body is stored where the header ends, at offset 1032.
    EXPECT_TRUE(std::equal(body.begin(), body.end(), file.begin() + 1032));
}

}  // namespace
