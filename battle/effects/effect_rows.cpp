/*
 * Turns row templates into commands. Each argument is resolved against the builder's parameters or
 * the string table, and a BtlRowSink sends each command either through the checked writer at an
 * object's cursor or into a BtlScript that is placed later. Both kinds of sink report success the
 * same way, 1 or 0.
 */
#include "battle/effects/effect_rows.h"

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/command_writer.h"

int32_t BtlRowArgValue(const BtlRowArg& arg, const BtlRowParams& params) {
    // A text argument ignores Param and Add.
    if (arg.Text) return BtlStringIndex(arg.Text);
    if (arg.Param == kBtlRowConstant) return arg.Add;
    if (arg.Param < 0 || arg.Param >= kBtlRowParams) {
        BtlReportFault(BtlFault::BadArgument, "row template names parameter %d", arg.Param);
        return 0;
    }
    // Example: Param 2 with Value[2] = 30 and Add 5 gives 35.
    return params.Value[arg.Param] + arg.Add;
}

int BtlAppendRows(BtlObjectRef obj, int32_t* cursor, std::span<const BtlRowTemplate> rows, const BtlRowParams& params) {
    return BtlRowSink::At(obj, cursor).Rows(rows, params);
}

bool BtlRowsUseParam(std::span<const BtlRowTemplate> rows, int32_t param) {
    for (const BtlRowTemplate& row : rows)
        for (const BtlRowArg& arg : row.Args)
            if (!arg.Text && arg.Param == param) return true;
    return false;
}

BtlRowSink BtlRowSink::At(BtlObjectRef obj, int32_t* cursor) {
    BtlRowSink s;
    s.obj_ = obj;
    s.cursor_ = cursor;
    return s;
}

BtlRowSink BtlRowSink::Into(BtlScript* script) {
    BtlRowSink s;
    s.script_ = script;
    return s;
}

int BtlRowSink::Row(int32_t opcode, BtlArgs args) const {
    if (script_) {
        const int32_t before = script_->Count;
        BtlScriptAppend(script_, opcode, args);
        // Success is read from Count, because BtlScriptAppend neither counts a refused command nor
        // a row past 256.
        return script_->Count > before;
    }
    return BtlAppendRow(obj_, cursor_, opcode, args);
}

int BtlRowSink::Park(int32_t opcode, BtlArgs args) const {
    if (script_) {
        BtlScriptPark(script_, opcode, args);
        return script_->Parked;
    }
    // BtlParkRow takes the cursor by value, so a null cursor has to be refused here.
    if (!cursor_) return 0;
    return BtlParkRow(obj_, *cursor_, opcode, args);
}

int BtlRowSink::Rows(std::span<const BtlRowTemplate> rows, const BtlRowParams& params) const {
    int ok = 1;
    for (const BtlRowTemplate& row : rows) {
        int32_t v[kBtlCommandArgs];
        for (int n = 0; n < kBtlCommandArgs; ++n) v[n] = BtlRowArgValue(row.Args[n], params);
        // A failed row does not stop the later rows; it only makes the result 0.
        if (!Row(row.Opcode, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]})) ok = 0;
    }
    return ok;
}

void BtlRowSink::MarkReactWindow() const {
    if (script_) {
        BtlScriptMarkReactWindow(script_);
        return;
    }
    BtlBattlerRecord* rec = BtlObjectRecord(obj_.Object);
    if (!rec || !cursor_) {
        BtlReportFault(BtlFault::WriteRefused, "reaction window: no battle object");
        return;
    }
    // Both variables name the row that the next append lands on.
    rec->ScriptVars[BtlVar::ReactPos] = *cursor_;
    rec->ScriptVars[BtlVar::ReactBase] = *cursor_;
}
