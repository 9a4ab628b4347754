// The script machine: loading, starting, slices and waits, the core opcodes,
// calls with the one-level caller block, chaining, and hostile scripts.
#include "field/script.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/random.h"
#include "support/reset.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

// Drives the script machine end to end. Each test assembles a program with ScriptAsm, writes it
// under the SCR folder, loads it into the fixture's single ScriptContext, starts a block with
// ScriptStartBlock and runs slices with ScriptRun. It then checks the returned state, pc, sp,
// variables, block offsets and the recorded fault or message box. The calls must come in that
// order: load, then start, then run; Load, LoadBytes and RunBlock0 wrap it. Tests that loop over
// cases either load over the same ctx again or reset module state between cases.
class ScriptTest : public GameTest {
protected:
    // The base fixture resets first, so the context is initialised fresh for every test.
    void SetUp() override {
        GameTest::SetUp();
        ScriptContextInit(&ctx);
    }
    // The context's loaded code is released before the base fixture's own teardown runs.
    void TearDown() override {
        ScriptUnload(&ctx);
        GameTest::TearDown();
    }

    // Writes the assembled file as SCR/<name> and loads it into ctx.
    int Load(ScriptAsm& a, const std::string& name = "t.scr") {
        // A build error is reported but the bytes are still written and loaded, so the load result
        // shows as well.
        std::vector<uint8_t> bytes = a.Build();
        EXPECT_TRUE(a.Ok()) << a.Error();
        return LoadBytes(bytes, name);
    }
    int LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "t.scr") {
        // The file is written with a forward-slash path but loaded by a backslash-separated name,
        // the form scripts use for their own file names.
        EXPECT_TRUE(ScriptAsmWriteFile("SCR/" + name, bytes));
        return ScriptLoad(("SCR\\" + name).c_str(), &ctx);
    }
    // Loads, starts block 0 and runs one slice.
    int RunBlock0(ScriptAsm& a) {
        // Load and start failures are only expectations, so a slice is still run and its state
        // returned.
        EXPECT_EQ(Load(a), 1);
        EXPECT_EQ(ScriptStartBlock(&ctx, 0), 1);
        return ScriptRun(&ctx);
    }

    ScriptContext ctx;
};

// --- files and starts ----------------------------------------------------------

TEST_F(ScriptTest, SevenByteProgramSetsVariableAndStops) {
    // One Set is followed by the end opcode, placed by hand so the exact byte layout is tested.
    ScriptAsm a;
    a.Block(0);
    // 0x03 sets variable 5 to the four-byte little-endian value 10 (0x0A 0x00 0x00 0x00), and 0x01
    // ends the script.
    a.Bytes({0x03, 0x05, 0x0A, 0x00, 0x00, 0x00, 0x01});
    ASSERT_EQ(Load(a), 1);
    // A block offset is code position plus one, so block 0 at position 0 is stored as 1 and an
    // offset of 0 means the block is absent.
    EXPECT_EQ(ctx.blockOffsets[0], 1u);
    EXPECT_EQ(ctx.state, kScriptStopped);
    ASSERT_EQ(ScriptStartBlock(&ctx, 0), 1);
    EXPECT_EQ(GetCurrentScriptBlock(), 0);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[5], 10);
    // A script that stops leaves pc at 0 and reports no current block.
    EXPECT_EQ(ctx.pc, 0);
    EXPECT_EQ(GetCurrentScriptBlock(), -1);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
}

TEST_F(ScriptTest, JumpToZeroIsTheFirstCodeByte) {
    ScriptAsm a;
    a.Set(1, 7);  // code position 0, named by block offset 1 too
    a.End();
    a.Block(0);
    // Jumps use plain code positions, so position 0 is the first code byte, while block 2 names
    // that same byte through the stored offset 1.
    a.Jump(a.At(0));
    a.SetBlockOffset(2, 1);
    EXPECT_EQ(RunBlock0(a), kScriptStopped);
    EXPECT_EQ(ctx.vars[1], 7);
    ASSERT_EQ(ScriptStartBlock(&ctx, 2), 1);
    EXPECT_EQ(ctx.pc, 0);
}

TEST_F(ScriptTest, StartRefusedUnlessIdleWithCodeAndBlock) {
    ScriptAsm a;
    a.Block(0);
    a.Set(3, 1);
    a.Yield();
    a.End();
    ASSERT_EQ(Load(a), 1);
    // Block 1 was never given an offset, and its stored 0 means it has no start.
    EXPECT_EQ(ScriptStartBlock(&ctx, 1), 0);  // offset 0
    // Block numbers outside 0 to 255 are refused.
    EXPECT_EQ(ScriptStartBlock(&ctx, 256), 0);
    EXPECT_EQ(ScriptStartBlock(&ctx, -1), 0);
    EXPECT_EQ(ctx.state, kScriptStopped);

    // A context that is running or waiting refuses a new start and leaves its pc and variables
    // untouched.
    for (uint8_t state : {kScriptRunning, kScriptWaitFrames, kScriptWaitTime}) {
        ctx.state = state;
        ctx.pc = 5;
        ctx.vars[3] = 9;
        EXPECT_EQ(ScriptStartBlock(&ctx, 0), 0) << int(state);
        EXPECT_EQ(ctx.state, state);
        EXPECT_EQ(ctx.pc, 5);
        EXPECT_EQ(ctx.vars[3], 9);
    }
    // The chained state counts as idle, so the start is accepted; it zeroes sp and every variable
    // (variable 3 goes from 9 to 0).
    ctx.state = kScriptChained;
    ctx.sp = 4;
    EXPECT_EQ(ScriptStartBlock(&ctx, 0), 1);
    EXPECT_EQ(ctx.state, kScriptRunning);
    EXPECT_EQ(ctx.sp, 0);
    EXPECT_EQ(ctx.vars[3], 0);

    // A context without code (its old offsets kept) never starts.
    ScriptUnload(&ctx);
    EXPECT_EQ(ctx.blockOffsets[0], 1u);
    EXPECT_EQ(ScriptStartBlock(&ctx, 0), 0);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
}

// Only ScriptStartBlock resets pc, sp and variables; loading a new file over a context keeps them.
TEST_F(ScriptTest, LoadKeepsPcSpAndVariables) {
    ScriptAsm a;
    a.Block(0);
    a.End();
    ctx.pc = 3;
    ctx.sp = 2;
    ctx.vars[7] = 70;
    ASSERT_EQ(Load(a), 1);
    EXPECT_EQ(ctx.pc, 3);
    EXPECT_EQ(ctx.sp, 2);
    EXPECT_EQ(ctx.vars[7], 70);
}

TEST_F(ScriptTest, BadFilesAreRefusedAndKeepTheLoadedOne) {
    ScriptAsm good;
    good.Block(5);
    good.Set(0, 1);
    good.End();
    ASSERT_EQ(Load(good), 1);
    const uint8_t* oldCode = ctx.code;

    // The base is the empty assembled file plus one code byte; each bad case below changes one
    // copy of it.
    std::vector<uint8_t> base = ScriptAsm().Build();
    base.push_back(1);
    // The lambda writes x little-endian into a copy of v at byte offset at; the size field lives
    // at offset 4.
    auto put32 = [](std::vector<uint8_t> v, size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"first magic", [&] { auto v = base; v[0] = 'F'; return v; }()},
        {"second magic", [&] { auto v = base; v[3] = 1; return v; }()},
        {"size below the header", put32(base, 4, 1031)},
        {"size beyond the file", put32(base, 4, uint32_t(base.size() + 1))},
        {"size 4 GB", put32(base, 4, 0xFFFFFFFFu)},
        {"shorter than the header", std::vector<uint8_t>(base.begin(), base.begin() + 1000)},
        {"empty", {}},
    };
    // Every refused file must leave the earlier code pointer and block 5's offset (position 0,
    // stored as 1) in place.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBytes(c.bytes, "bad.scr"), 0) << c.what;
        EXPECT_EQ(ctx.code, oldCode) << c.what;
        EXPECT_EQ(ctx.blockOffsets[5], 1u) << c.what;
    }
    EXPECT_EQ(ScriptLoad("SCR\\missing.scr", &ctx), 0);
    // Absolute paths, parent steps and the empty name are all refused, whether or not such a file
    // exists.
    for (const char* name : {"/etc/passwd", "..\\t.scr", "SCR\\..\\..\\x", ""}) EXPECT_EQ(ScriptLoad(name, &ctx), 0) << name;
    EXPECT_EQ(ctx.code, oldCode);

    // The size field, not the file, bounds the code: trailing bytes are ignored.
    std::vector<uint8_t> longer = good.Build();
    longer.insert(longer.end(), 10, 0xEE);
    ASSERT_EQ(LoadBytes(longer, "long.scr"), 1);
    EXPECT_EQ(ctx.codeSize, 7u);
}

TEST_F(ScriptTest, FileNamesMatchCaseInsensitively) {
    ScriptAsm a;
    a.Block(0);
    a.End();
    // The folder and the name are written in one letter case and looked up in another; the load
    // must still find the file.
    ASSERT_TRUE(ScriptAsmWriteFile("scr/evt001.SCR", a.Build()));
    EXPECT_EQ(ScriptLoad("SCR\\EVT001.scr", &ctx), 1);
}

// --- slices and waits -------------------------------------------------------------

TEST_F(ScriptTest, FrameWaitOfTwoGoesOnInTheThirdFrame) {
    ScriptAsm a;
    a.Block(0);
    a.Set(0, 1);
    // The slice that meets the wait counts as frame F. Each later slice raises the count, and the
    // script goes on once the count passes 2: counts 1 and 2 still wait, count 3 resumes.
    a.WaitFrames(2);
    a.Set(0, 2);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptWaitFrames);  // frame F
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptWaitFrames);  // F+1
    EXPECT_EQ(ScriptRun(&ctx), kScriptWaitFrames);  // F+2
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);  // F+3: the wait ends and the script goes on
    EXPECT_EQ(ctx.vars[0], 2);
}

TEST_F(ScriptTest, ZeroWaitsAndYieldGoOnInTheNextFrame) {
    // Opcodes 37, 38 and 39 are the frame wait, the time wait and the yield. Even with a zero
    // argument, each one ends the slice.
    for (int op : {37, 38, 39}) {
        ScriptAsm a;
        a.Block(0);
        if (op == 37) a.WaitFrames(0);
        if (op == 38) a.WaitTime(0);
        if (op == 39) a.Yield();
        a.Set(0, 5);
        a.End();
        // The waiting state differs by opcode, so only "not stopped" is checked here.
        EXPECT_NE(RunBlock0(a), kScriptStopped) << op;
        EXPECT_EQ(ctx.vars[0], 0) << op;
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped) << op;
        EXPECT_EQ(ctx.vars[0], 5) << op;
    }
}

TEST_F(ScriptTest, TimeWaitEndsWhenTheClockReachesTheEnd) {
    PlatHeadless::SetTime(1000);
    ScriptAsm a;
    a.Block(0);
    a.WaitTime(100);
    a.Set(0, 5);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptWaitTime);
    // The end time is the clock at the wait plus the argument: 1000 + 100 = 1100. The wait ends
    // when the clock reaches that value, not when it passes it.
    EXPECT_EQ(ctx.waitEndTime, 1100u);
    PlatHeadless::SetTime(1099);
    EXPECT_EQ(ScriptRun(&ctx), kScriptWaitTime);
    PlatHeadless::SetTime(1100);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 5);
}

TEST_F(ScriptTest, NegativeFrameWaitIsComparedUnsigned) {
    ScriptAsm a;
    a.Block(0);
    a.WaitFrames(-1);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptWaitFrames);
    // The target is kept as -1, but the count is compared against it unsigned, so 100 slices only
    // raise the count to 100 and never pass.
    EXPECT_EQ(ctx.waitTarget, -1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ScriptRun(&ctx), kScriptWaitFrames);
    EXPECT_EQ(ctx.waitCount, 100u);
}

// --- opcodes ------------------------------------------------------------------------

TEST_F(ScriptTest, Op10DecrementsAndJumpsWhileAboveZero) {
    // Opcode 10 decrements the variable, then jumps only if the signed result is above zero. So 1
    // becomes 0 and falls through, 0 becomes -1 and falls through, 2 becomes 1 and jumps, and
    // INT32_MIN wraps to INT32_MAX and jumps.
    struct Case {
        int32_t start, after;
        bool jumped;
    } cases[] = {{1, 0, false}, {0, -1, false}, {2, 1, true}, {INT32_MIN, INT32_MAX, true}};
    for (const Case& c : cases) {
        ScriptAsm a;
        auto target = a.NewLabel();
        a.Block(0);
        a.Set(0, c.start);
        a.Loop(0, target);
        a.Set(1, 1);  // fall-through
        a.End();
        a.Bind(target);
        a.Set(1, 2);
        a.End();
        RunBlock0(a);
        EXPECT_EQ(ctx.vars[0], c.after) << c.start;
        EXPECT_EQ(ctx.vars[1], c.jumped ? 2 : 1) << c.start;
    }
}

TEST_F(ScriptTest, ArithmeticWrapsAndDividesSafely) {
    using Op = ScriptAsmArith;
    struct Case {
        Op op;
        int32_t a, b, expected;
    } cases[] = {
        {Op::Add, INT32_MAX, 1, INT32_MIN}, {Op::Sub, INT32_MIN, 1, INT32_MAX},
        {Op::Mul, 65536, 65536, 0},         {Op::Mul, -3, 7, -21},
        {Op::Div, 7, 0, 0},                 {Op::Rem, 7, 0, 0},
        {Op::Div, -7, 2, -3},               {Op::Rem, -7, 2, -1},
        {Op::Rem, 7, -2, 1},                {Op::Div, INT32_MIN, -1, INT32_MIN},
        {Op::Rem, INT32_MIN, -1, 0},        {Op::And, 0x0FF0, 0x00FF, 0x00F0},
        {Op::Or, 0x0F00, 0x00F0, 0x0FF0},   {Op::Xor, -1, 0x0F, -16},
    };
    // Each case runs with the second operand as an immediate and as variable 1, and both paths
    // must agree. Division by 0 gives 0, and the quotient truncates toward zero. The remainder
    // takes the dividend's sign (-7 % 2 = -1, 7 % -2 = 1). INT32_MIN / -1 gives INT32_MIN with
    // remainder 0 and does not trap.
    for (const Case& c : cases) {
        for (bool imm : {true, false}) {
            ScriptAsm a;
            a.Block(0);
            a.Set(0, c.a);
            a.Set(1, c.b);
            if (imm) {
                a.ArithImm(c.op, 0, c.b);
            } else {
                a.ArithVar(c.op, 0, 1);
            }
            a.End();
            RunBlock0(a);
            EXPECT_EQ(ctx.vars[0], c.expected) << int(c.op) << " " << c.a << " " << c.b << (imm ? " imm" : " var");
        }
    }
}

TEST_F(ScriptTest, UnaryOpsWrap) {
    ScriptAsm a;
    a.Block(0);
    a.Set(0, INT32_MAX);
    a.Inc(0);
    a.Set(1, INT32_MIN);
    a.Dec(1);
    a.Set(2, 0x0F);
    a.Not(2);
    a.Set(3, INT32_MIN);
    // Negating INT32_MIN wraps back to INT32_MIN.
    a.Neg(3);
    a.Set(4, 5);
    a.Neg(4);
    a.Set(5, 11);
    a.Set(6, 22);
    a.Swap(5, 6);
    // After the swap, variable 6 holds 11, and Move copies its second index into its first, so
    // variable 7 also becomes 11.
    a.Move(7, 6);
    a.End();
    RunBlock0(a);
    EXPECT_EQ(ctx.vars[0], INT32_MIN);
    EXPECT_EQ(ctx.vars[1], INT32_MAX);
    EXPECT_EQ(ctx.vars[2], ~0x0F);
    EXPECT_EQ(ctx.vars[3], INT32_MIN);
    EXPECT_EQ(ctx.vars[4], -5);
    EXPECT_EQ(ctx.vars[5], 22);
    EXPECT_EQ(ctx.vars[6], 11);
    EXPECT_EQ(ctx.vars[7], 11);
}

TEST_F(ScriptTest, RandomIsTheGameGeneratorModulo65535) {
    // Reseeding with the same seed makes the script's Rand draw the same first generator value
    // that was used for the expected number.
    GameSrand(99);
    int expected = GameRand() % 65535;
    GameSrand(99);
    ScriptAsm a;
    a.Block(0);
    a.Rand(4);
    a.End();
    RunBlock0(a);
    EXPECT_EQ(ctx.vars[4], expected);
}

// The cases show the condition codes: 0 is less, 1 less or equal, 2 greater, 3 greater or equal, 4
// equal and 5 not equal. The -1 operands prove the comparison is signed.
TEST_F(ScriptTest, ConditionsCompareSigned) {
    using C = ScriptAsmCond;
    struct Case {
        int code;
        int32_t a, b;
        bool taken;
    } cases[] = {
        {0, -1, 1, true},  {0, 1, 1, false}, {1, 1, 1, true},  {1, 2, 1, false}, {2, 1, -1, true},
        {2, 1, 1, false},  {3, 1, 1, true},  {3, 0, 1, false}, {4, 5, 5, true},  {4, 5, 6, false},
        {5, 5, 6, true},   {5, 5, 5, false}, {6, 1, 1, false}, {255, 0, 1, false},  // unknown codes: false
    };
    // Opcodes 6 and 7 jump or fall through, with a variable or a literal as the right operand.
    // Opcodes 8 and 9 branch to one of two labels.
    for (const Case& c : cases) {
        for (int op : {6, 7, 8, 9}) {
            ScriptAsm a;
            auto yes = a.NewLabel(), no = a.NewLabel();
            a.Block(0);
            a.Set(0, c.a);
            a.Set(1, c.b);
            C cond = C(c.code);
            if (op == 6) a.JumpIfVar(0, cond, 1, yes);
            if (op == 7) a.JumpIf(0, cond, c.b, yes);
            if (op == 8) a.BranchVar(0, cond, 1, yes, no);
            if (op == 9) a.Branch(0, cond, c.b, yes, no);
            // Only the jump forms fall through. The marker then runs on into the "no" code, so
            // variable 3 is 1 whenever the condition is false.
            if (op == 6 || op == 7) a.Set(2, 1);  // fall-through marker
            a.Bind(no);
            a.Set(3, 1);
            a.End();
            a.Bind(yes);
            a.Set(4, 1);
            a.End();
            RunBlock0(a);
            EXPECT_EQ(ctx.vars[4], c.taken ? 1 : 0) << op << " code " << c.code << " " << c.a << "," << c.b;
            EXPECT_EQ(ctx.vars[3], c.taken ? 0 : 1) << op << " code " << c.code;
        }
    }
}

// Items are pushed in order, and each operator combines the two newest values with the older one
// on the left. The cases show 6 as add, 7 as subtract, 8 as multiply, 9 as divide and 10 as
// remainder; with variable 3 = 6, 6 * 2 + 1 gives 13.
TEST_F(ScriptTest, PostfixExpressions) {
    using I = std::vector<ScriptAsmExprItem>;
    struct Case {
        const char* what;
        I items;
        int32_t expected;
    } cases[] = {
        {"var3*2+1", {A::ExprVar(3), A::ExprLit(2), A::ExprOp(8), A::ExprLit(1), A::ExprOp(6)}, 13},
        {"older operand on the left", {A::ExprLit(20), A::ExprLit(3), A::ExprOp(7)}, 17},
        {"nested", {A::ExprLit(2), A::ExprLit(10), A::ExprLit(4), A::ExprOp(7), A::ExprOp(8)}, 12},
        {"divide by 0", {A::ExprVar(3), A::ExprLit(0), A::ExprOp(9)}, 0},
        {"remainder by 0", {A::ExprVar(3), A::ExprLit(0), A::ExprOp(10)}, 0},
        {"remainder of a negative", {A::ExprLit(-7), A::ExprLit(2), A::ExprOp(10)}, -1},
        {"INT_MIN / -1", {A::ExprLit(INT32_MIN), A::ExprLit(-1), A::ExprOp(9)}, INT32_MIN},
        {"a single variable gives its value", {A::ExprVar(3)}, 6},
        {"empty list", {}, 0},
        {"operator with one value is dropped", {A::ExprLit(4), A::ExprOp(6)}, 4},
        {"unknown operator gives 0", {A::ExprLit(4), A::ExprLit(5), A::ExprOp(11)}, 0},
        {"unknown tag ends the list", {A::ExprLit(4), ScriptAsmExprItem{9, 0}, A::ExprLit(5), A::ExprOp(6)}, 4},
        {"variable index beyond 47 reads 0", {A::ExprVar(200), A::ExprLit(1), A::ExprOp(6)}, 1},
    };
    for (const Case& c : cases) {
        ScriptAsm a;
        a.Block(0);
        // Variable 0 starts at 99, so the empty-list result of 0 proves the expression still
        // stores its value.
        a.Set(3, 6);
        a.Set(0, 99);
        a.Expr(0, c.items);
        a.Set(1, 1);  // pc moved past the whole expression
        a.End();
        EXPECT_EQ(RunBlock0(a), kScriptStopped) << c.what;
        EXPECT_EQ(ctx.vars[0], c.expected) << c.what;
        EXPECT_EQ(ctx.vars[1], 1) << c.what;
    }
}

TEST_F(ScriptTest, ExpressionStopsAt249Items) {
    // 300 literals 1 followed by additions: only the first 249 items count.
    std::vector<ScriptAsmExprItem> items;
    items.push_back(A::ExprLit(1));
    // That makes 599 items, but only the first 249 are evaluated: the first literal plus 124
    // literal/add pairs, 1 + 124 = 125.
    for (int i = 0; i < 299; ++i) {
        items.push_back(A::ExprLit(1));
        items.push_back(A::ExprOp(6));
    }
    ScriptAsm a;
    a.Block(0);
    a.Expr(0, items);
    a.Set(1, 1);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 125);  // 1 + 124 pairs
    EXPECT_EQ(ctx.vars[1], 1);
}

TEST_F(ScriptTest, PushPopRestoresAllVariables) {
    ScriptAsm a;
    a.Block(0);
    // The values i * 3 - 50 are distinct and include negatives, so a misplaced or truncated
    // restore would show.
    for (int i = 0; i < kScriptVarCount; ++i) a.Set(uint8_t(i), i * 3 - 50);
    a.PushVars();
    for (int i = 0; i < kScriptVarCount; ++i) a.Set(uint8_t(i), 0);
    a.PopVars();
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptStopped);
    for (int i = 0; i < kScriptVarCount; ++i) EXPECT_EQ(ctx.vars[i], i * 3 - 50) << i;
    EXPECT_EQ(ctx.sp, 0);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
}

TEST_F(ScriptTest, CallAndReturnRestoreTheCallerBlock) {
    ScriptAsm a;
    a.Block(3);
    a.Call(7);
    a.Set(0, 1);
    a.Yield();
    a.End();
    a.Block(7);
    a.Set(1, 2);
    a.Return();
    ASSERT_EQ(Load(a), 1);
    ASSERT_EQ(ScriptStartBlock(&ctx, 3), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ctx.vars[1], 2);
    EXPECT_EQ(ctx.sp, 0);
    // Block 3 starts at position 0; its two-byte call, six-byte set and one-byte yield put pc at
    // 9.
    EXPECT_EQ(ctx.pc, 2 + 6 + 1);  // after call, set and yield
    EXPECT_EQ(GetCurrentScriptBlock(), 3);
    EXPECT_EQ(GetCallerScriptBlock(), 3);
}

// Block 0 calls 1, and 1 calls 2. Returning from 2 makes block 1 current, and the second return
// leaves block 1 current as well, because the caller slot only ever held the latest caller.
TEST_F(ScriptTest, OnlyOneCallerLevelIsHeld) {
    ScriptAsm a;
    a.Block(0);
    a.Call(1);
    a.Yield();
    a.End();
    a.Block(1);
    a.Call(2);
    a.Return();
    a.Block(2);
    a.Return();
    EXPECT_EQ(RunBlock0(a), kScriptRunning);
    EXPECT_EQ(ctx.sp, 0);
    EXPECT_EQ(GetCurrentScriptBlock(), 1);  // the middle block, not block 0
}

// In variant 0 the call's return entry is still on the stack when block 1 ends; in variant 1 the
// pushed variables are. ResetAllModules clears the message box count between the variants.
TEST_F(ScriptTest, EndWithValuesOnTheStackShowsTheBox) {
    for (int variant : {0, 1}) {
        ResetAllModules();
        ScriptAsm a;
        a.Block(0);
        if (variant == 0) {
            a.Call(1);  // opcode 1 inside the called block
        } else {
            a.PushVars();
        }
        a.End();
        a.Block(1);
        a.End();
        EXPECT_EQ(RunBlock0(a), kScriptStopped);
        ASSERT_EQ(PlatHeadless::MessageBoxCount(), 1) << variant;
        EXPECT_STREQ(PlatHeadless::MessageBoxText(0), "Stack Pointer Abnormal");
        EXPECT_STREQ(PlatHeadless::MessageBoxCaption(0), "Script Error");
        EXPECT_NE(ctx.sp, 0);  // ScriptEnd keeps sp; the next start clears it
        EXPECT_EQ(GetCurrentScriptBlock(), -1);
    }
}

TEST_F(ScriptTest, UndefinedOpcodesStallWithoutAdvancing) {
    for (uint8_t op : {0, 41, 42, 50, 63, 191, 255}) {
        ScriptAsm a;
        a.Block(0);
        a.Set(0, 1);
        a.Byte(op);
        a.Set(0, 2);
        a.End();
        EXPECT_EQ(RunBlock0(a), kScriptRunning) << int(op);
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
        // pc stays at 6, on the undefined byte just after the Set. The context never goes idle, so
        // ScriptEnd is needed to stop it.
        EXPECT_EQ(ctx.pc, 6) << int(op);
        EXPECT_EQ(ctx.vars[0], 1) << int(op);
        EXPECT_FALSE(ScriptIsIdle(&ctx));
        ScriptEnd(&ctx);
    }
}

// Block 9 has no offset, so the call is passed over without pushing anything and the block goes
// on.
TEST_F(ScriptTest, CallToAMissingBlockIsSkipped) {
    ScriptAsm a;
    a.Block(0);
    a.Call(9);
    a.Set(0, 1);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ctx.sp, 0);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
}

// --- chaining --------------------------------------------------------------------------

TEST_F(ScriptTest, ChainLoadsTheFileAndWaitsInState4) {
    ScriptAsm next;
    next.Set(0, 0);  // block 2 starts after this
    next.Block(2);
    next.Set(1, 42);
    next.End();
    ASSERT_TRUE(ScriptAsmWriteFile("SCR/next.scr", next.Build()));

    ScriptAsm a;
    a.Block(0);
    a.Set(5, 5);
    a.Chain("SCR\\next.scr");
    a.Set(5, 6);
    a.End();
    // The chain replaces the code at once, so the second Set in the old file never runs.
    EXPECT_EQ(RunBlock0(a), kScriptChained);
    EXPECT_EQ(ctx.vars[5], 5);
    EXPECT_EQ(ctx.blockOffsets[0], 0u);
    // In the new file, block 2 follows a six-byte Set, so it sits at position 6 and is stored as
    // 7; block 0 has no offset there.
    EXPECT_EQ(ctx.blockOffsets[2], 7u);
    EXPECT_TRUE(ScriptIsIdle(&ctx));
    EXPECT_EQ(GetCurrentScriptBlock(), -1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptChained);  // nothing runs until a block starts
    ASSERT_EQ(ScriptStartBlock(&ctx, 2), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[1], 42);
}

// The old code is dropped even though the new file is missing, and the kept offsets cannot start
// anything without code.
TEST_F(ScriptTest, ChainToAMissingFileLeavesNoCode) {
    ScriptAsm a;
    a.Block(0);
    a.Chain("SCR\\none.scr");
    EXPECT_EQ(RunBlock0(a), kScriptChained);
    EXPECT_EQ(ctx.code, nullptr);
    EXPECT_EQ(ctx.blockOffsets[0], 1u);  // the old offsets remain
    EXPECT_EQ(ScriptStartBlock(&ctx, 0), 0);
    EXPECT_TRUE(ScriptIsIdle(&ctx));
}

// Absolute paths, parent steps, a doubled separator, empty names, an embedded NUL, a 255-character
// name and a space are all refused. The script stops with BadChainName and its current code stays
// loaded.
TEST_F(ScriptTest, ChainNamesStayInsideTheDataFolder) {
    for (const std::string& name : std::vector<std::string>{"/etc/passwd", "..\\x.scr", "SCR\\..\\..\\x", "SCR\\\\x", "", std::string("a\0b", 3),
                             std::string(255, 'a'), "SCR\\a b.scr"}) {
        ScriptAsm a;
        a.Block(0);
        a.Chain(name);
        a.End();
        EXPECT_EQ(RunBlock0(a), kScriptStopped) << name;
        EXPECT_EQ(ScriptLastFault(), ScriptFault::BadChainName) << name;
        EXPECT_NE(ctx.code, nullptr) << name;
    }
}

// --- hostile scripts ----------------------------------------------------------------

TEST_F(ScriptTest, VariableIndexesBeyond47ReadZeroAndDropWrites) {
    ScriptAsm a;
    a.Block(0);
    a.Set(48, 5);
    a.Set(255, 5);
    a.Set(0, 9);
    // Reading variable 200 gives 0, so variable 0 becomes 0. The swap then puts 0 into variable 1
    // and drops its write to index 100.
    a.Move(0, 200);
    a.Set(1, 9);
    a.Swap(1, 100);
    a.Inc(60);
    // Variable 47 is the last valid index: 0 + 3 = 3. Adding variable 250, which reads 0, leaves
    // it at 3.
    a.ArithImm(ScriptAsmArith::Add, 47, 3);
    a.ArithVar(ScriptAsmArith::Add, 47, 250);
    a.End();
    EXPECT_EQ(RunBlock0(a), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 0);
    EXPECT_EQ(ctx.vars[1], 0);
    EXPECT_EQ(ctx.vars[47], 3);
    EXPECT_EQ(ctx.pc, 0);
    EXPECT_EQ(ctx.sp, 0);
}

// In "return to a pushed value", Return takes the newest stack entry, which PushVars left as
// variable 47's value, as its return position; that position lies far outside the code.
TEST_F(ScriptTest, HostileCodeStopsTheContext) {
    struct Case {
        const char* what;
        void (*build)(ScriptAsm&);
        ScriptFault fault;
    } cases[] = {
        {"recursive call", [](ScriptAsm& a) { a.Block(0); a.Call(0); }, ScriptFault::StackOverflow},
        {"push loop", [](ScriptAsm& a) { a.Block(0); a.PushVars(); a.Jump(a.At(0)); }, ScriptFault::StackOverflow},
        {"return at top", [](ScriptAsm& a) { a.Block(0); a.Return(); }, ScriptFault::StackUnderflow},
        {"pop at top", [](ScriptAsm& a) { a.Block(0); a.PopVars(); }, ScriptFault::StackUnderflow},
        {"jump past the code", [](ScriptAsm& a) { a.Block(0); a.Jump(a.At(1000)); }, ScriptFault::PcOutsideCode},
        {"jump negative", [](ScriptAsm& a) { a.Block(0); a.Jump(a.At(0xFFFFFFF0u)); }, ScriptFault::PcOutsideCode},
        {"no end", [](ScriptAsm& a) { a.Block(0); a.Set(0, 1); }, ScriptFault::PcOutsideCode},
        {"truncated set", [](ScriptAsm& a) { a.Block(0); a.Bytes({3, 0, 1, 2}); }, ScriptFault::Truncated},
        {"truncated branch", [](ScriptAsm& a) { a.Block(0); a.Bytes({9, 0, 4, 1, 0, 0, 0, 0}); }, ScriptFault::Truncated},
        {"expression past the end", [](ScriptAsm& a) { a.Block(0); a.Bytes({32, 0, 0xFF, 0xFF, 0, 1}); },
         ScriptFault::Truncated},
        {"chain name past the end", [](ScriptAsm& a) { a.Block(0); a.Bytes({40, 200, 'a'}); }, ScriptFault::Truncated},
        {"return to a pushed value", [](ScriptAsm& a) { a.Block(0); a.Set(47, 0x7FFFFFF); a.PushVars(); a.Return(); },
         ScriptFault::PcOutsideCode},
    };
    // ScriptReset clears the previous case's fault. Each case must stop the context, record its
    // own fault, clear the current block and show no message box.
    for (const Case& c : cases) {
        ScriptReset();
        ScriptAsm a;
        c.build(a);
        EXPECT_EQ(RunBlock0(a), kScriptStopped) << c.what;
        EXPECT_EQ(ScriptLastFault(), c.fault) << c.what;
        EXPECT_EQ(GetCurrentScriptBlock(), -1) << c.what;
        EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0) << c.what;
    }
}

// Offset 2 names position 1, one past the single end byte, and 0xFFFFFFFF is far beyond the code.
// Both starts are refused and the context stays stopped.
TEST_F(ScriptTest, BlockOffsetsOutsideTheCodeAreRefused) {
    ScriptAsm a;
    a.Block(0);
    a.End();
    a.SetBlockOffset(1, 2);  // one past the last byte
    a.SetBlockOffset(2, 0xFFFFFFFFu);
    ASSERT_EQ(Load(a), 1);
    EXPECT_EQ(ScriptStartBlock(&ctx, 1), 0);
    EXPECT_EQ(ScriptStartBlock(&ctx, 2), 0);
    EXPECT_EQ(ctx.state, kScriptStopped);
}

TEST_F(ScriptTest, EndlessLoopEndsTheSliceAndGoesOnNextFrame) {
    ScriptAsm a;
    a.Block(0);
    a.Inc(0);
    a.Jump(a.At(0));
    EXPECT_EQ(RunBlock0(a), kScriptRunning);
    int32_t first = ctx.vars[0];
    EXPECT_GT(first, 0);
    // The per-slice step limit ends the slice while the script is still running, and the next
    // slice continues the same loop.
    EXPECT_LE(first, kScriptSliceStepLimit);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_GT(ctx.vars[0], first);
}

// With no code at all, block 0 has no offset, so no start is possible.
TEST_F(ScriptTest, EmptyCodeAreaNeverRuns) {
    std::vector<uint8_t> bytes = ScriptAsm().Build();
    ASSERT_EQ(LoadBytes(bytes), 1);
    EXPECT_EQ(ctx.codeSize, 0u);
    EXPECT_EQ(ScriptStartBlock(&ctx, 0), 0);
}

}  // namespace
