// Row templates: the command rows of an effect written as data. The spell,
// technique, item and enemy-skill builders differ in which rows they write,
// with which sprite slots, sequences, timings and sounds, not in how a row is
// written; so a builder keeps its rows as a table of templates and appends
// them with one walker, through the checked writer (battle/command_writer.h).
//
// A template row is an opcode and up to eight arguments. Each argument is
//   - a constant:                     BtlRow(3, 40)              op 3 40
//   - a parameter plus a constant:    BtlParam(kMsa, 2)          the builder's value kMsa + 2
//   - a text of the string table:     BtlText("WAV\\121.wav")    its index (argument 8 of sounds)
// Arguments not given are 0, as the writer writes them. The builder computes
// the values its rows name (a sprite-animation slot, a sequence, a length, a
// string-table entry of a buffer it has filled) into a BtlRowParams, with
// parameter numbers of its own choosing, and hands both to BtlAppendRows:
//
//   enum : int32_t { kOwnMsa, kStandSeq };
//   constexpr BtlRowTemplate kBackToStand[] = {
//       BtlRow(3, 10),
//       BtlRow(26, BtlParam(kOwnMsa), BtlParam(kStandSeq)),
//   };
//   BtlRowParams p;
//   p.Value[kOwnMsa] = BtlEnemyOwnMsa(e, 0);
//   p.Value[kStandSeq] = stand;
//   BtlAppendRows(BtlEnemyObject(e), cursor, kBackToStand, p);
//
// A sound row names its file in argument 8: BtlRow(171, 0).WithA8(BtlText(...)),
// or WithA8(BtlParam(kVoice)) for a buffer's entry the builder registered.
//
// Where the rows go is a BtlRowSink: appended at a cursor of an object's
// buffer (a piece written into a running list, an effect object's list from
// row 0), or collected into a whole script that its builder places once with
// BtlPlaceScript (an action written from a battler's ScriptPc). The shared
// pieces of the action lists (battle/actions/action_rows.h) take a sink, so
// one piece serves both.
#pragma once

#include <cstdint>
#include <span>

#include "battle/battle_command.h"
#include "battle/command_writer.h"

constexpr int kBtlRowParams = 8;
constexpr int32_t kBtlRowConstant = -1;

// The values of a builder's parameters 0-7.
struct BtlRowParams {
    int32_t Value[kBtlRowParams] = {};
};

// One argument of a template row.
struct BtlRowArg {
    int32_t Param = kBtlRowConstant;  // parameter 0-7, or kBtlRowConstant
    int32_t Add = 0;                  // the constant, or the amount added to the parameter
    const char* Text = nullptr;       // non-null: the argument is this text's string-table index
    constexpr BtlRowArg() = default;
    // A constant (implicit, so that template rows read as numbers).
    constexpr BtlRowArg(int32_t value) : Add(value) {}
};

// The builder's parameter `param` plus `add`.
constexpr BtlRowArg BtlParam(int32_t param, int32_t add = 0) {
    BtlRowArg a;
    a.Param = param;
    a.Add = add;
    return a;
}
// A constant text (a file name), written as its index in the battle's string
// table (registered on first use).
constexpr BtlRowArg BtlText(const char* text) {
    BtlRowArg a;
    a.Text = text;
    return a;
}

struct BtlRowTemplate {
    int32_t Opcode = 0;
    BtlRowArg Args[kBtlCommandArgs];  // a1..a8
    // The same row with argument 8 (the file of a sound or spawn command).
    // Built afresh argument by argument: with a copy of the whole row, GCC 12's
    // constant evaluation changed argument 8 of other rows of the same table.
    constexpr BtlRowTemplate WithA8(BtlRowArg a8) const {
        BtlRowTemplate t;
        t.Opcode = Opcode;
        for (int n = 0; n < kBtlCommandArgs - 1; ++n) t.Args[n] = Args[n];
        t.Args[kBtlCommandArgs - 1] = a8;
        return t;
    }
};

// A template row: the opcode and its arguments a1, a2, ... (at most eight).
template <typename... A>
constexpr BtlRowTemplate BtlRow(int32_t opcode, A... args) {
    static_assert(sizeof...(A) <= kBtlCommandArgs, "a command has eight arguments");
    BtlRowTemplate t;
    t.Opcode = opcode;
    int n = 0;
    ((t.Args[n++] = BtlRowArg(args)), ...);
    return t;
}

// The value of one argument: its constant, its parameter's value plus the
// constant, or its text's string-table index. A parameter outside 0-7 (a
// fault of the template) gives 0 with a diagnostic.
int32_t BtlRowArgValue(const BtlRowArg& arg, const BtlRowParams& params);

// Appends the rows in order at *cursor into the object's buffer through the
// checked writer, each argument resolved against `params`; the cursor ends
// on the row after the last one. Returns 1 when every row was written, 0 when
// the writer refused or cut one (it has reported why).
int BtlAppendRows(BtlObjectRef obj, int32_t* cursor, std::span<const BtlRowTemplate> rows, const BtlRowParams& params);

// True when a row of `rows` names parameter `param` (so a builder checks only
// the values its rows use).
bool BtlRowsUseParam(std::span<const BtlRowTemplate> rows, int32_t param);

// ---- Where rows go ---------------------------------------------------------------------------

class BtlRowSink {
public:
    // Rows appended at *cursor of the object's buffer through the checked
    // writer, which cuts a list at the buffer's end rows.
    static BtlRowSink At(BtlObjectRef obj, int32_t* cursor);
    // Rows collected into a script (started with BtlScriptBegin).
    static BtlRowSink Into(BtlScript* script);

    // One whole command: the opcode and a1, a2, ... (the rest 0). Returns 1
    // when it was written or collected, 0 when it was refused or cut.
    int Row(int32_t opcode, BtlArgs args = {}) const;
    // The template rows in order, each argument resolved against `params`.
    int Rows(std::span<const BtlRowTemplate> rows, const BtlRowParams& params = {}) const;
    // A parking command at the next row, not counted: the cursor stays on it
    // (BtlParkRow), or the script holds it behind its last row (BtlScriptPark).
    // A list's closing op 15 is parked so that its cursor ends on that row.
    int Park(int32_t opcode, BtlArgs args = {}) const;
    // The reaction window begins at the next row: at once the object's
    // ReactPos and ReactBase name that row (a cursor sink), or they will once
    // the script is placed (a script sink).
    void MarkReactWindow() const;

private:
    BtlObjectRef obj_{-1};
    int32_t* cursor_ = nullptr;
    BtlScript* script_ = nullptr;
};
