#include "field/script.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "field/script_commands.h"

namespace {

struct ScriptMachine {
    ScriptContext* CurrentScriptContext;
    uint8_t* CurrentScriptCode;
    int32_t CurrentScriptBlock;
    int32_t CallerScriptBlock;
    ScriptFault lastFault;
};

ScriptMachine gMachine = {nullptr, nullptr, -1, -1, ScriptFault::None};

int16_t ReadLe16s(const uint8_t* p) { return int16_t(ReadLe16(p)); }

const char* FaultName(ScriptFault f) {
    switch (f) {
    case ScriptFault::PcOutsideCode: return "pc outside the code";
    case ScriptFault::Truncated: return "instruction runs past the code";
    case ScriptFault::StackOverflow: return "stack overflow";
    case ScriptFault::StackUnderflow: return "stack underflow";
    case ScriptFault::BadChainName: return "chained file name refused";
    case ScriptFault::None: break;
    }
    return "";
}

// --- variables and stack ----------------------------------------------------

int32_t VarGet(const ScriptContext* ctx, int i) { return (i >= 0 && i < kScriptVarCount) ? ctx->vars[i] : 0; }
void VarSet(ScriptContext* ctx, int i, int32_t v) {
    if (i >= 0 && i < kScriptVarCount) ctx->vars[i] = v;
}

bool Push(ScriptContext* ctx, int32_t v) {
    if (ctx->sp < 0 || ctx->sp >= kScriptStackSize) {
        ScriptFaultStop(ScriptFault::StackOverflow);
        return false;
    }
    ctx->stack[ctx->sp++] = v;
    return true;
}

bool Pop(ScriptContext* ctx, int32_t* v) {
    if (ctx->sp <= 0 || ctx->sp > kScriptStackSize) {
        ScriptFaultStop(ScriptFault::StackUnderflow);
        return false;
    }
    *v = ctx->stack[--ctx->sp];
    return true;
}

// --- arithmetic: signed 32-bit that wraps, computed unsigned -----------------

int32_t Wrap(uint32_t u) { return static_cast<int32_t>(u); }

int32_t Divide(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (a == INT32_MIN && b == -1) return INT32_MIN;  // wraps; the division itself would trap
    return a / b;
}

int32_t Remainder(int32_t a, int32_t b) {
    if (b == 0 || b == -1) return 0;  // x % -1 is 0, and INT_MIN % -1 would trap
    return a % b;
}

// Binary operators of opcodes 16-31 (by (op - 16) / 2) and of the expression
// operators 6-10 (mapped onto the first five).
int32_t Arith(int which, int32_t a, int32_t b) {
    uint32_t ua = uint32_t(a), ub = uint32_t(b);
    switch (which) {
    case 0: return Wrap(ua + ub);
    case 1: return Wrap(ua - ub);
    case 2: return Wrap(ua * ub);
    case 3: return Divide(a, b);
    case 4: return Remainder(a, b);
    case 5: return Wrap(ua & ub);
    case 6: return Wrap(ua | ub);
    case 7: return Wrap(ua ^ ub);
    }
    return 0;
}

// Condition codes of opcodes 6-9; an unknown code is false.
bool Compare(int32_t a, int code, int32_t b) {
    switch (code) {
    case 0: return a < b;
    case 1: return a <= b;
    case 2: return a > b;
    case 3: return a >= b;
    case 4: return a == b;
    case 5: return a != b;
    }
    return false;
}

// --- code reads ---------------------------------------------------------------

// Whether the instruction at pc holds at least n bytes inside the code.
bool Fits(const ScriptContext* ctx, int64_t n) {
    return ctx->pc >= 0 && int64_t(ctx->pc) + n <= int64_t(ctx->codeSize);
}

// The postfix expression of opcode 32, items at p (len bytes, inside the code).
// Items are evaluated on a value stack: an operator takes the two values
// before it (older one on the left) and leaves its result in their place,
// which is the list rewrite the format describes. Safe forms: at most
// kScriptMaxExprItems items are read (the rest is skipped); an unknown tag
// ends the list; an operator with fewer than two values before it is dropped;
// an unknown operator gives 0; an empty list gives 0. A list made of one
// variable item gives that variable's value.
int32_t Expression(const ScriptContext* ctx, const uint8_t* p, uint32_t len) {
    int32_t values[kScriptMaxExprItems];
    int count = 0;
    uint32_t at = 0;
    for (int items = 0; items < kScriptMaxExprItems && at < len; ++items) {
        uint8_t tag = p[at];
        if (tag == 0) {
            if (len - at < 5) break;
            values[count++] = int32_t(ReadLe32(p + at + 1));
            at += 5;
        } else if (tag == 1 || tag == 2) {
            if (len - at < 2) break;
            uint8_t arg = p[at + 1];
            at += 2;
            if (tag == 1) {
                values[count++] = VarGet(ctx, arg);
            } else if (count >= 2) {
                int32_t l = values[count - 2], r = values[count - 1];
                int32_t v = (arg >= 6 && arg <= 10) ? Arith(arg - 6, l, r) : 0;
                values[count - 2] = v;
                --count;
            }
        } else {
            break;
        }
    }
    return count > 0 ? values[0] : 0;
}

// Opcode 35. A call to a missing block is skipped with its diagnostic: the
// return position is not pushed and pc moves past the call, so the script
// neither repeats the call in a loop nor fills the stack.
int CallBlock(ScriptContext* ctx, int block) {
    if (ctx->blockOffsets[block] == 0) {
        DebugMessage(0, "Script Call Error : ScriptBlock(%d) Code None", block);
        ctx->pc += 2;
        return 1;
    }
    if (!Push(ctx, ctx->pc + 2)) return 0;
    gMachine.CallerScriptBlock = gMachine.CurrentScriptBlock;
    gMachine.CurrentScriptBlock = block;
    ctx->pc = int32_t(ctx->blockOffsets[block] - 1);
    return 1;
}

// Opcode 36: only one caller block number is held, so after two nested calls
// return the current block names the middle one.
int Return(ScriptContext* ctx) {
    int32_t at = 0;
    if (!Pop(ctx, &at)) return 0;
    ctx->pc = at;
    gMachine.CurrentScriptBlock = gMachine.CallerScriptBlock;
    return 1;
}

// Opcode 40: the name is used as stored, with no folder or extension added.
int ChainFile(ScriptContext* ctx, const uint8_t* name, uint32_t len) {
    char buf[256];
    std::memcpy(buf, name, len);
    buf[len] = 0;
    if (len > uint32_t(kScriptMaxChainName) || std::strlen(buf) != len ||
        !ScriptSafeGamePath(buf, kScriptMaxChainName)) {
        ScriptFaultStop(ScriptFault::BadChainName);
        return 0;
    }
    ScriptUnload(ctx);
    ScriptLoad(buf, ctx);
    ctx->state = kScriptChained;
    gMachine.CurrentScriptCode = ctx->code;
    return 0;
}

// Length of each core opcode's fixed part (0: undefined, stalls).
constexpr uint8_t kCoreLength[42] = {
    0, 1, 3, 6, 3, 2, 8, 11, 12, 15,  // 0-9
    6, 5, 2, 2, 2, 2,                 // 10-15
    3, 6, 3, 6, 3, 6, 3, 6, 3, 6, 3, 6, 3, 6, 3, 6,  // 16-31
    4, 1, 1, 2, 1, 3, 3, 1, 2,        // 32-40
    0,                                // 41
};

int CoreOp(ScriptContext* ctx, uint8_t op) {
    const uint8_t* c = ctx->code + ctx->pc;
    if (kCoreLength[op] == 0) return 0;  // opcodes 0 and 41 stall like undefined commands
    if (!Fits(ctx, kCoreLength[op])) {
        ScriptFaultStop(ScriptFault::Truncated);
        return 0;
    }
    int32_t next = ctx->pc + kCoreLength[op];
    switch (op) {
    case 1:
        ScriptEnd(ctx);
        return 0;
    case 2: VarSet(ctx, c[1], VarGet(ctx, c[2])); break;
    case 3: VarSet(ctx, c[1], int32_t(ReadLe32(c + 2))); break;
    case 4: {
        int32_t a = VarGet(ctx, c[1]), b = VarGet(ctx, c[2]);
        VarSet(ctx, c[1], b);
        VarSet(ctx, c[2], a);
        break;
    }
    case 5: VarSet(ctx, c[1], GameRand() % 65535); break;
    case 6:
        if (Compare(VarGet(ctx, c[1]), c[2], VarGet(ctx, c[3]))) next = int32_t(ReadLe32(c + 4));
        break;
    case 7:
        if (Compare(VarGet(ctx, c[1]), c[2], int32_t(ReadLe32(c + 3)))) next = int32_t(ReadLe32(c + 7));
        break;
    case 8:
        next = int32_t(ReadLe32(Compare(VarGet(ctx, c[1]), c[2], VarGet(ctx, c[3])) ? c + 4 : c + 8));
        break;
    case 9:
        next = int32_t(ReadLe32(Compare(VarGet(ctx, c[1]), c[2], int32_t(ReadLe32(c + 3))) ? c + 7 : c + 11));
        break;
    case 10: {
        int32_t v = Wrap(uint32_t(VarGet(ctx, c[1])) - 1u);
        VarSet(ctx, c[1], v);
        if (v > 0) next = int32_t(ReadLe32(c + 2));
        break;
    }
    case 11: next = int32_t(ReadLe32(c + 1)); break;
    case 12: VarSet(ctx, c[1], Wrap(uint32_t(VarGet(ctx, c[1])) + 1u)); break;
    case 13: VarSet(ctx, c[1], Wrap(uint32_t(VarGet(ctx, c[1])) - 1u)); break;
    case 14: VarSet(ctx, c[1], Wrap(~uint32_t(VarGet(ctx, c[1])))); break;
    case 15: VarSet(ctx, c[1], Wrap(0u - uint32_t(VarGet(ctx, c[1])))); break;
    case 32: {
        uint32_t len = ReadLe16(c + 2);
        if (!Fits(ctx, 4 + int64_t(len))) {
            ScriptFaultStop(ScriptFault::Truncated);
            return 0;
        }
        VarSet(ctx, c[1], Expression(ctx, c + 4, len));
        next = ctx->pc + 4 + int32_t(len);
        break;
    }
    case 33:
        if (ctx->sp < 0 || ctx->sp + kScriptVarCount > kScriptStackSize) {
            ScriptFaultStop(ScriptFault::StackOverflow);
            return 0;
        }
        for (int i = 0; i < kScriptVarCount; ++i) ctx->stack[ctx->sp++] = ctx->vars[i];
        break;
    case 34:
        if (ctx->sp < kScriptVarCount || ctx->sp > kScriptStackSize) {
            ScriptFaultStop(ScriptFault::StackUnderflow);
            return 0;
        }
        for (int i = kScriptVarCount - 1; i >= 0; --i) ctx->vars[i] = ctx->stack[--ctx->sp];
        break;
    case 35: return CallBlock(ctx, c[1]);
    case 36: return Return(ctx);
    case 37:
        ctx->waitCount = 0;
        ctx->waitTarget = ReadLe16s(c + 1);
        ctx->state = kScriptWaitFrames;
        ctx->pc = next;
        return 0;
    case 38:
        // The sign-extended operand added unsigned: a negative wait ends at the next slice.
        ctx->waitEndTime = PlatGetTicks() + uint32_t(int32_t(ReadLe16s(c + 1)));
        ctx->state = kScriptWaitTime;
        ctx->pc = next;
        return 0;
    case 39:
        ctx->pc = next;
        return 0;
    case 40: {
        uint32_t len = c[1];
        if (!Fits(ctx, 2 + int64_t(len))) {
            ScriptFaultStop(ScriptFault::Truncated);
            return 0;
        }
        return ChainFile(ctx, c + 2, len);
    }
    default:
        if (op >= 16 && op <= 31) {
            int32_t x = (op & 1) ? int32_t(ReadLe32(c + 2)) : VarGet(ctx, c[2]);
            VarSet(ctx, c[1], Arith((op - 16) / 2, VarGet(ctx, c[1]), x));
        }
        break;
    }
    ctx->pc = next;
    return 1;
}

// One instruction at pc: 1 to continue the slice, 0 to end it.
int ScriptStep(ScriptContext* ctx) {
    if (ctx->code == nullptr || !Fits(ctx, 1)) {
        ScriptFaultStop(ScriptFault::PcOutsideCode);
        return 0;
    }
    uint8_t op = ctx->code[ctx->pc];
    if (op < 42) return CoreOp(ctx, op);
    return ScriptCommand(op);
}

bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

}  // namespace

bool ScriptSafeGamePath(const char* name, size_t maxLength) {
    if (name == nullptr || name[0] == 0) return false;
    size_t len = strnlen(name, maxLength + 1);
    if (len > maxLength) return false;
    size_t start = 0;
    for (size_t i = 0; i <= len; ++i) {
        char c = name[i];
        if (c == '\\' || c == '/' || c == 0) {
            size_t n = i - start;
            if (n == 0) return false;  // absolute path or an empty component
            if (name[start] == '.' && (n == 1 || (n == 2 && name[start + 1] == '.'))) return false;
            start = i + 1;
        } else if (!NameChar(c)) {
            return false;
        }
    }
    return true;
}

void ScriptContextInit(ScriptContext* ctx) {
    if (ctx) std::memset(ctx, 0, sizeof *ctx);
}

int ScriptLoad(const char* fileName, ScriptContext* ctx) {
    if (ctx == nullptr) return 0;
    char path[512];
    if (!ScriptSafeGamePath(fileName, 255) || !PlatResolvePath(fileName, path, sizeof path)) {
        DebugMessage(0, "FileOpenError[%s]", fileName ? fileName : "");
        return 0;
    }
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        DebugMessage(0, "FileOpenError[%s]", fileName);
        return 0;
    }
    uint8_t header[kScriptHeaderSize];
    long fileSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) fileSize = std::ftell(f);
    bool ok = fileSize >= long(kScriptHeaderSize) && std::fseek(f, 0, SEEK_SET) == 0 &&
              std::fread(header, 1, sizeof header, f) == sizeof header;
    uint32_t size = ok ? ReadLe32(header + 4) : 0;
    // Magic "E\0" "V\0"; the size must cover the header and lie inside the file.
    if (!ok || ReadLe16s(header) != 0x0045 || ReadLe16s(header + 2) != 0x0056 || size < kScriptHeaderSize ||
        size > uint64_t(fileSize) || size > kScriptMaxFileSize) {
        std::fclose(f);
        DebugMessage(0, "      FileError");
        DebugRefused(fileName, nullptr, "not a script, or its size field lies outside the file");
        return 0;
    }
    uint32_t codeSize = size - kScriptHeaderSize;
    uint8_t* code = static_cast<uint8_t*>(std::calloc(codeSize ? codeSize : 1, 1));
    if (code == nullptr) {
        std::fclose(f);
        std::free(ctx->code);
        ctx->code = nullptr;
        ctx->codeSize = 0;
        return 0;
    }
    if (codeSize > 0 && std::fread(code, 1, codeSize, f) != codeSize) {
        std::fclose(f);
        std::free(code);
        DebugMessage(0, "      FileError");
        DebugRefused(fileName, nullptr, "cannot be read whole");
        return 0;
    }
    std::fclose(f);
    std::free(ctx->code);
    ctx->code = code;
    ctx->codeSize = codeSize;
    for (int b = 0; b < kScriptBlockCount; ++b) ctx->blockOffsets[b] = ReadLe32(header + 8 + 4 * b);
    ctx->state = kScriptStopped;
    return 1;
}

int ScriptStartBlock(ScriptContext* ctx, int block) {
    if (ctx == nullptr || block < 0 || block >= kScriptBlockCount) return 0;
    if (ctx->state != kScriptStopped && ctx->state != kScriptChained) return 0;
    uint32_t offset = ctx->blockOffsets[block];
    if (offset == 0 || ctx->code == nullptr) return 0;
    if (offset - 1 >= ctx->codeSize) {
        DebugMessage(0, "Script Start Error : ScriptBlock(%d) outside the code", block);
        return 0;
    }
    ctx->state = kScriptRunning;
    ctx->pc = int32_t(offset - 1);
    ctx->sp = 0;
    std::memset(ctx->vars, 0, sizeof ctx->vars);
    gMachine.CurrentScriptBlock = block;
    return 1;
}

void ScriptEnd(ScriptContext* ctx) {
    if (ctx == nullptr) return;
    ctx->state = kScriptStopped;
    ctx->pc = 0;
    if (ctx->sp != 0) PlatMessageBox("Stack Pointer Abnormal", "Script Error", PLAT_MB_OK | PLAT_MB_ICONWARNING);
    gMachine.CurrentScriptBlock = -1;
}

void ScriptUnload(ScriptContext* ctx) {
    if (ctx == nullptr) return;
    std::free(ctx->code);
    ctx->code = nullptr;
    ctx->codeSize = 0;
    ctx->state = kScriptStopped;
    ctx->pc = 0;
    gMachine.CurrentScriptBlock = -1;
    if (gMachine.CurrentScriptContext == ctx) gMachine.CurrentScriptCode = nullptr;
}

int ScriptRun(ScriptContext* ctx) {
    if (ctx == nullptr) return 0;
    gMachine.CurrentScriptContext = ctx;
    gMachine.CurrentScriptCode = ctx->code;
    // Waits end at the start of a slice, and the script goes on in this same slice.
    if (ctx->state == kScriptWaitTime && PlatGetTicks() >= ctx->waitEndTime) ctx->state = kScriptRunning;
    if (ctx->state == kScriptWaitFrames) {
        if (ctx->waitCount < uint32_t(ctx->waitTarget)) {
            ++ctx->waitCount;
        } else {
            ctx->state = kScriptRunning;
        }
    }
    int steps = 0;
    while (ctx->state == kScriptRunning) {
        if (++steps > kScriptSliceStepLimit) {
            DebugMessage(0, "Script Slice Cut : block %d pc %d", gMachine.CurrentScriptBlock, ctx->pc);
            break;
        }
        if (!ScriptStep(ctx)) break;
    }
    return ctx->state;
}

int ScriptIsIdle(const ScriptContext* ctx) {
    return ctx == nullptr || ctx->state == kScriptStopped || ctx->state == kScriptChained;
}

int32_t GetCurrentScriptBlock() { return gMachine.CurrentScriptBlock; }
int32_t GetCallerScriptBlock() { return gMachine.CallerScriptBlock; }
ScriptContext* GetCurrentScriptContext() { return gMachine.CurrentScriptContext; }
ScriptFault ScriptLastFault() { return gMachine.lastFault; }

int32_t ScriptGetVar(int index) {
    return gMachine.CurrentScriptContext ? VarGet(gMachine.CurrentScriptContext, index) : 0;
}

void ScriptSetVar(int index, int32_t value) {
    if (gMachine.CurrentScriptContext) VarSet(gMachine.CurrentScriptContext, index, value);
}

void ScriptFaultStop(ScriptFault fault) {
    gMachine.lastFault = fault;
    ScriptContext* ctx = gMachine.CurrentScriptContext;
    DebugMessage(0, "Script Error : %s (block %d, pc %d)", FaultName(fault), gMachine.CurrentScriptBlock,
                 ctx ? ctx->pc : -1);
    // A damaged script stops here and its event is lost: said once.
    char line[128];
    std::snprintf(line, sizeof line, "script stopped: %s (block %d, pc %d)", FaultName(fault),
                  static_cast<int>(gMachine.CurrentScriptBlock), ctx ? static_cast<int>(ctx->pc) : -1);
    PlatDiagnoseOnce(line);
    if (ctx) {
        ctx->state = kScriptStopped;
        ctx->pc = 0;
    }
    gMachine.CurrentScriptBlock = -1;
}

void ScriptReset() {
    gMachine = ScriptMachine{nullptr, nullptr, -1, -1, ScriptFault::None};
    ScriptCommandsReset();
}
