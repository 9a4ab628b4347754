// The script assembler: builds compiled script files (the layout the field's
// script machine loads) from C++ calls, one method per core opcode and one
// generic method for the game commands, with labels, fix-ups and the block
// table. Used by tests to build fixtures and by the sample data set.
//
// File layout: int16 0x0045, int16 0x0056, u32 total size, 256 u32 block
// offsets (code position + 1, 0 = none), then the code. Jump targets are
// 0-based code positions.
//
//   ScriptAsm a;
//   auto loop = a.NewLabel();
//   a.Block(0);
//   a.Set(0, 3);
//   a.Bind(loop);
//   a.Cmd(129, {});                 // a command, operands checked against its kinds
//   a.Loop(0, loop);
//   a.End();
//   std::vector<uint8_t> file = a.Build();
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Condition codes of the compare-and-jump opcodes.
enum class ScriptAsmCond : uint8_t { Lt = 0, Le = 1, Gt = 2, Ge = 3, Eq = 4, Ne = 5 };
// Binary operators of opcodes 16-31, in opcode order.
enum class ScriptAsmArith : uint8_t { Add = 0, Sub, Mul, Div, Rem, And, Or, Xor };

// One operand of a game command.
struct ScriptAsmOperand {
    enum Kind : uint8_t { Literal, Variable, Raw, Text };
    Kind kind;
    int32_t value;
    std::string text;
};

// One item of a postfix expression (opcode 32).
struct ScriptAsmExprItem {
    uint8_t tag;  // 0 literal, 1 variable, 2 operator
    int32_t value;
};

class ScriptAsm {
public:
    using Label = int;

    // Operand makers: a literal (flag 1), a script variable (flag 0), a raw
    // byte (kind r), a text (kind s, at most 255 bytes).
    static ScriptAsmOperand Lit(int32_t v) { return {ScriptAsmOperand::Literal, v, {}}; }
    static ScriptAsmOperand Var(int index) { return {ScriptAsmOperand::Variable, index, {}}; }
    static ScriptAsmOperand Raw(uint8_t b) { return {ScriptAsmOperand::Raw, b, {}}; }
    static ScriptAsmOperand Text(std::string s) { return {ScriptAsmOperand::Text, 0, std::move(s)}; }
    // Expression items; operator codes 6 add, 7 subtract, 8 multiply, 9 divide, 10 remainder.
    static ScriptAsmExprItem ExprLit(int32_t v) { return {0, v}; }
    static ScriptAsmExprItem ExprVar(uint8_t index) { return {1, index}; }
    static ScriptAsmExprItem ExprOp(uint8_t code) { return {2, code}; }

    // Labels: a new unbound label, binding it to the current position, and a
    // label already bound to an absolute code position.
    Label NewLabel();
    void Bind(Label label);
    Label At(uint32_t position);

    // Block b starts at the current position (its offset is position + 1).
    void Block(int block);
    // Stores a raw block offset (0 removes the block; for damaged fixtures).
    void SetBlockOffset(int block, uint32_t offset);

    // Current code position, and raw bytes (for hostile fixtures).
    uint32_t Pos() const { return uint32_t(code_.size()); }
    void Byte(uint8_t b) { code_.push_back(b); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void Bytes(const std::vector<uint8_t>& bytes) { code_.insert(code_.end(), bytes.begin(), bytes.end()); }

    // Core opcodes 1-40.
    void End();                                               // 1
    void Move(uint8_t d, uint8_t s);                          // 2
    void Set(uint8_t d, int32_t n);                           // 3
    void Swap(uint8_t a, uint8_t b);                          // 4
    void Rand(uint8_t d);                                     // 5
    void JumpIfVar(uint8_t a, ScriptAsmCond c, uint8_t b, Label t);         // 6
    void JumpIf(uint8_t a, ScriptAsmCond c, int32_t n, Label t);            // 7
    void BranchVar(uint8_t a, ScriptAsmCond c, uint8_t b, Label t, Label f);  // 8
    void Branch(uint8_t a, ScriptAsmCond c, int32_t n, Label t, Label f);     // 9
    void Loop(uint8_t v, Label t);                            // 10: decrement, jump while above 0
    void Jump(Label t);                                       // 11
    void Inc(uint8_t v);                                      // 12
    void Dec(uint8_t v);                                      // 13
    void Not(uint8_t v);                                      // 14
    void Neg(uint8_t v);                                      // 15
    void ArithVar(ScriptAsmArith op, uint8_t d, uint8_t s);   // 16, 18, ... 30
    void ArithImm(ScriptAsmArith op, uint8_t d, int32_t n);   // 17, 19, ... 31
    void Expr(uint8_t d, const std::vector<ScriptAsmExprItem>& items);  // 32
    void PushVars();                                          // 33
    void PopVars();                                           // 34
    void Call(uint8_t block);                                 // 35
    void Return();                                            // 36
    void WaitFrames(int16_t n);                               // 37
    void WaitTime(int16_t n);                                 // 38
    void Yield();                                             // 39
    void Chain(const std::string& fileName);                  // 40

    // A game command (64-190) with its operands in table order. Each operand
    // must suit its kind: b, w, d take Lit or Var; r takes Raw (or a literal
    // 0-255); s takes Text. A mismatch records an error and writes nothing.
    void Cmd(int opcode, const std::vector<ScriptAsmOperand>& operands);
    void Cmd(int opcode, std::initializer_list<ScriptAsmOperand> operands) {
        Cmd(opcode, std::vector<ScriptAsmOperand>(operands));
    }

    // Whether every call so far was well formed, and the first error.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // The whole file. Unbound labels are errors (their targets are written as 0).
    std::vector<uint8_t> Build();

private:
    void Fail(const std::string& what);
    void Target(Label label);  // a 4-byte fix-up at the current position

    std::vector<uint8_t> code_;
    std::vector<int64_t> labels_;  // position, -1 when unbound
    std::vector<std::pair<uint32_t, Label>> fixups_;
    uint32_t blocks_[256] = {};
    std::string error_;
};

// The operand kinds of a game command ("bdddb"...), nullptr for an undefined opcode.
const char* ScriptAsmCommandKinds(int opcode);

// Writes bytes to a host path, creating missing parent folders. True on success.
bool ScriptAsmWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
