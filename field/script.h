// The script virtual machine: compiled event scripts (SCR\*.scr), the
// contexts that run them one slice per frame, and the core opcodes 1-40
// (variables, arithmetic, jumps, block calls, waits, file chaining).
// Opcodes 42-255 are game commands, handed to field/script_commands.h.
//
// A script file: "E\0" "V\0", u32 total size (header included), 256 u32 block
// offsets (code position + 1, 0 = no block), then the code area. Positions in
// the code are 0-based from the first byte of the code area; jump targets and
// return addresses are such positions, block offsets are 1-based.
//
// Scripts are outside data: every read of the code is bounded by the code
// size, and a bad read (truncated instruction, pc outside the code, stack
// overflow or underflow) stops the context with a diagnostic instead of
// running on. The machine globals (current context, current and caller block)
// are shared by every context, as the field and the world map run theirs one
// after the other, never nested.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kScriptBlockCount = 256;
constexpr int kScriptStackSize = 512;
constexpr int kScriptVarCount = 48;
constexpr int kScriptMaxExprItems = 249;
constexpr uint32_t kScriptHeaderSize = 1032;
// Longest chained file name (opcode 40) the machine accepts.
constexpr int kScriptMaxChainName = 254;
// A file larger than this is refused rather than read whole into memory.
constexpr uint32_t kScriptMaxFileSize = 16u * 1024u * 1024u;
// Instructions one slice may run before it is cut short. A script that jumps
// to itself would otherwise hold the frame forever; the cut slice goes on in
// the next frame, so a long but finite loop still completes.
constexpr int kScriptSliceStepLimit = 100000;

// Context states.
enum : uint8_t {
    kScriptStopped = 0,
    kScriptRunning = 1,
    kScriptWaitFrames = 2,
    kScriptWaitTime = 3,
    kScriptChained = 4,  // a chain loaded a file; no block started yet
};

// Why the machine last stopped a context by itself (for diagnostics and tests).
enum class ScriptFault : uint8_t {
    None,
    PcOutsideCode,     // pc (a jump target, return address or block start) outside the code
    Truncated,         // an instruction runs past the end of the code
    StackOverflow,     // a push beyond kScriptStackSize values
    StackUnderflow,    // a pop from an empty stack
    BadChainName,      // opcode 40 names a file outside the data folder or too long
};

// One loaded script file and its run state. Owners hold it (the field one,
// the world map another); start it zeroed or with ScriptContextInit.
struct ScriptContext {
    uint32_t blockOffsets[kScriptBlockCount];
    int32_t stack[kScriptStackSize];
    int32_t vars[kScriptVarCount];
    int32_t pc;
    int32_t sp;
    uint32_t waitCount;
    int32_t waitTarget;    // sign-extended 16-bit operand, compared unsigned
    uint32_t waitEndTime;  // system time in ms
    uint8_t* code;         // owned; nullptr when none
    uint32_t codeSize;     // bytes of the code area
    uint8_t state;
};

// Zeroes a context that holds no code (state 0, no code, no blocks).
void ScriptContextInit(ScriptContext* ctx);

// Loads a script file (a game path such as "SCR\\evt001.scr", resolved in the
// data folder) into the context: code, block offsets, state 0; pc, sp and the
// variables are kept. Returns 1, or 0 when the name is refused, the file
// cannot be read, the magic is wrong, or the size field is below the header
// or beyond the file; the context is then left as it was.
int ScriptLoad(const char* fileName, ScriptContext* ctx);
// Starts block b (0-255): refused (0) unless the state is 0 or 4, the context
// holds code and the block exists inside it. Sets state 1, pc to the block's
// start, sp and the 48 variables to 0, and the current block to b.
int ScriptStartBlock(ScriptContext* ctx, int block);
// Stops the context: state 0, pc 0, current block -1. A non-empty stack shows
// "Stack Pointer Abnormal" ("Script Error"). sp itself is kept.
void ScriptEnd(ScriptContext* ctx);
// Frees the code; state 0, pc 0, current block -1. The block offsets stay.
void ScriptUnload(ScriptContext* ctx);
// Runs one slice: ends a wait that is over, then runs instructions until one
// yields. Returns the state afterwards (0-4).
int ScriptRun(ScriptContext* ctx);

// Whether the owner may treat the context as idle: stopped, or left in state
// 4 by a chain (no owner starts a block there, so waiting on it would freeze).
int ScriptIsIdle(const ScriptContext* ctx);

// The block being run (-1 when none), and the one-level caller block.
int32_t GetCurrentScriptBlock();
int32_t GetCallerScriptBlock();
// The context of the slice being run (nullptr outside ScriptRun's first call).
ScriptContext* GetCurrentScriptContext();
// The last fault that stopped a context (None since the last reset).
ScriptFault ScriptLastFault();

// Script variable i of the running context: 0 for an index outside 0-47 or
// when no context runs; a write outside 0-47 is dropped.
int32_t ScriptGetVar(int index);
void ScriptSetVar(int index, int32_t value);

// Stops the running context because its code is bad: state 0, pc 0, current
// block -1, the fault remembered and reported to the diagnostic sink. No
// message box. Used by the command dispatcher for truncated commands.
void ScriptFaultStop(ScriptFault fault);

// Whether a name read from script data may be used as a game path: relative,
// components of letters, digits, '_', '-' and '.', separated by '\' or '/',
// never "." or "..", at most maxLength bytes.
bool ScriptSafeGamePath(const char* name, size_t maxLength);

// Machine globals and command state back to the start (current block -1).
void ScriptReset();
