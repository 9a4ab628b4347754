#include "field/script_commands.h"

#include <cstring>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/platform/platform.h"
#include "game/scenario.h"

namespace {

struct ScriptCommandState {
    ScriptArgs lastArgs;
    uint32_t ScriptTimeMark;
};

ScriptCommandState gCommands = {};

constexpr ScriptCommandInfo kCommandRows[] = {
#define SCRIPT_COMMAND_ROW(op, name, kinds, flow) {op, #name, kinds, ScriptFlow::flow, &ScriptCmd##name},
    SCRIPT_COMMAND_LIST(SCRIPT_COMMAND_ROW)
#undef SCRIPT_COMMAND_ROW
};

// Opcode -> row index + 1 (0: undefined), built on first use.
struct CommandIndex {
    uint8_t row[256];
    CommandIndex() : row{} {
        for (size_t i = 0; i < sizeof kCommandRows / sizeof kCommandRows[0]; ++i)
            row[kCommandRows[i].opcode] = uint8_t(i + 1);
    }
};

const CommandIndex& Index() {
    static const CommandIndex index;
    return index;
}

// A bounded cursor over the code that follows an opcode: every read checks
// the code size and a failed read sticks.
struct OperandCursor {
    const uint8_t* code;
    uint32_t codeSize;
    int64_t at;  // absolute code position of the next byte
    const int32_t* vars;
    bool ok;

    bool Has(int64_t n) const { return ok && at >= 0 && at + n <= int64_t(codeSize); }

    // ScriptReadByte: the raw byte.
    uint8_t ReadByte() {
        if (!Has(1)) return ok = false, 0;
        return code[at++];
    }
    // ScriptReadOperand: a flag byte and a literal of the width (2: signed
    // 16-bit, 4: signed 32-bit, else an unsigned byte), or with flag 0 the
    // script variable that literal names.
    int32_t ReadOperand(int width) {
        int n = (width == 2 || width == 4) ? width : 1;
        if (!Has(1 + n)) return ok = false, 0;
        uint8_t flag = code[at];
        const uint8_t* p = code + at + 1;
        at += 1 + n;
        int32_t value;
        if (n == 1) {
            value = p[0];
        } else if (n == 2) {
            value = int16_t(ReadLe16(p));
        } else {
            value = int32_t(ReadLe32(p));
        }
        if (flag != 0) return value;
        return (vars && value >= 0 && value < kScriptVarCount) ? vars[value] : 0;
    }
    // ScriptReadString: the length byte and that many bytes, zero-terminated.
    int ReadString(char* out) {
        uint8_t n = ReadByte();
        if (!Has(n)) {
            ok = false;
            out[0] = 0;
            return 0;
        }
        std::memcpy(out, code + at, n);
        out[n] = 0;
        at += n;
        return n;
    }
};

}  // namespace

const ScriptCommandInfo* ScriptCommandFind(int opcode) {
    if (opcode < 0 || opcode > 255) return nullptr;
    uint8_t r = Index().row[opcode];
    return r ? &kCommandRows[r - 1] : nullptr;
}

uint32_t ScriptDecodeOperands(const uint8_t* code, uint32_t codeSize, int32_t pc, const int32_t* vars,
                              const char* kinds, ScriptArgs* out) {
    std::memset(out, 0, sizeof *out);
    if (code == nullptr || kinds == nullptr) return 0;
    OperandCursor cur{code, codeSize, int64_t(pc) + 1, vars, pc >= 0 && uint32_t(pc) < codeSize};
    for (const char* k = kinds; *k && cur.ok; ++k) {
        if (out->count >= ScriptArgs::kMaxOperands) return 0;
        int32_t v = 0;
        switch (*k) {
        case 'b': v = cur.ReadOperand(1); break;
        case 'w': v = cur.ReadOperand(2); break;
        case 'd': v = cur.ReadOperand(4); break;
        case 'r': v = cur.ReadByte(); break;
        case 's':
            v = cur.ReadString(out->text);
            out->textLength = v;
            break;
        default: return 0;
        }
        out->v[out->count++] = v;
    }
    if (!cur.ok) return 0;
    return uint32_t(cur.at - pc);
}

int ScriptCommand(int opcode) {
    ScriptContext* ctx = GetCurrentScriptContext();
    const ScriptCommandInfo* row = ScriptCommandFind(opcode);
    // Undefined opcodes are not errors: the script stays on them and the
    // slice ends, every frame, until the owner stops the context.
    if (row == nullptr || ctx == nullptr) return 0;
    uint32_t length = ScriptDecodeOperands(ctx->code, ctx->codeSize, ctx->pc, ctx->vars, row->kinds, &gCommands.lastArgs);
    if (length == 0) {
        ScriptFaultStop(ScriptFault::Truncated);
        return 0;
    }
    int32_t at = ctx->pc;
    int waiting = row->handler(gCommands.lastArgs);
    // A handler may stop, unload or chain the context (or end the scene);
    // then it no longer runs here and pc is not ours to move.
    if (ctx->state != kScriptRunning || ctx->pc != at) return 0;
    switch (row->flow) {
    case ScriptFlow::Continue:
        ctx->pc += int32_t(length);
        return 1;
    case ScriptFlow::WaitContinue:
        if (waiting) return 0;
        ctx->pc += int32_t(length);
        return 1;
    case ScriptFlow::WaitEnd:
        if (waiting) return 0;
        ctx->pc += int32_t(length);
        return 0;
    case ScriptFlow::ActEnd:
        ctx->pc += int32_t(length);
        return 0;
    }
    return 0;
}

const ScriptArgs& ScriptLastArgs() { return gCommands.lastArgs; }

uint32_t ScriptGetTimeMark() { return gCommands.ScriptTimeMark; }

void ScriptCommandsReset() { gCommands = ScriptCommandState{}; }

// --- story variables ---------------------------------------------------------
// Only the low 8 bits of the index count, so every index names one of the 256.

int ScriptCmdSetScenarioVar(const ScriptArgs& a) {
    SetScenarioVar(a.v[0] & 0xFF, a.v[1]);
    return 0;
}

int ScriptCmdGetScenarioVar(const ScriptArgs& a) {
    ScriptSetVar(a.v[1], GetScenarioVar(a.v[0] & 0xFF));
    return 0;
}

// --- time marks ----------------------------------------------------------------

int ScriptCmdSetTimeMark(const ScriptArgs&) {
    gCommands.ScriptTimeMark = PlatGetTicks();
    return 0;
}

// Waits until the time since the mark (unsigned) reaches the operand, taken unsigned.
int ScriptCmdWaitTimeSpan(const ScriptArgs& a) {
    return PlatGetTicks() - gCommands.ScriptTimeMark < uint32_t(a.v[0]) ? 1 : 0;
}
