// Shared helpers of the script tests: assembled scripts written as files
// under SCR/ and loaded into a context, as the game loads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/script.h"
#include "tools/script_asm.h"

// Assembles `a`, writes it as SCR/<name>, loads it into ctx (each step
// expected to succeed) and starts block 0; returns what the start returns.
inline int StartScript(ScriptAsm& a, ScriptContext* ctx, const std::string& name) {
    std::vector<uint8_t> bytes = a.Build();
    EXPECT_TRUE(a.Ok()) << a.Error();
    EXPECT_TRUE(ScriptAsmWriteFile("SCR/" + name, bytes));
    EXPECT_EQ(ScriptLoad(("SCR\\" + name).c_str(), ctx), 1);
    return ScriptStartBlock(ctx, 0);
}

// Block 0: the command with its operands, then variable doneVar = 1 and the
// end, so that a slice which goes on past the command shows it.
inline ScriptAsm CommandBlock(int opcode, const std::vector<ScriptAsmOperand>& operands, int doneVar) {
    ScriptAsm a;
    a.Block(0);
    a.Cmd(opcode, operands);
    a.Set(static_cast<uint8_t>(doneVar), 1);
    a.End();
    return a;
}

// Runs CommandBlock(opcode, operands, doneVar) as SCR/cmd.scr in ctx (unloaded
// first) for one slice: a fatal failure when it does not assemble, write, load
// or start; the slice must reach doneVar.
inline void RunCommandSlice(ScriptContext* ctx, int opcode, const std::vector<ScriptAsmOperand>& operands,
                            int doneVar) {
    ScriptAsm a = CommandBlock(opcode, operands, doneVar);
    std::vector<uint8_t> bytes = a.Build();
    ASSERT_TRUE(a.Ok()) << a.Error();
    ASSERT_TRUE(ScriptAsmWriteFile("SCR/cmd.scr", bytes));
    ScriptUnload(ctx);
    ASSERT_EQ(ScriptLoad("SCR\\cmd.scr", ctx), 1);
    ASSERT_EQ(ScriptStartBlock(ctx, 0), 1);
    ScriptRun(ctx);
    EXPECT_EQ(ctx->vars[doneVar], 1) << "opcode " << opcode;
}
