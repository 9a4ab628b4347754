#include "battle/effects/effect_rows.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/command_writer.h"

int32_t BtlRowArgValue(const BtlRowArg& arg, const BtlRowParams& params) {
    if (arg.Text) return BtlStringIndex(arg.Text);
    if (arg.Param == kBtlRowConstant) return arg.Add;
    if (arg.Param < 0 || arg.Param >= kBtlRowParams) {
        BtlReportFault(BtlFault::BadArgument, "row template names parameter %d", arg.Param);
        return 0;
    }
    return params.Value[arg.Param] + arg.Add;
}

int BtlAppendRows(BtlObjectRef obj, int32_t* cursor, std::span<const BtlRowTemplate> rows, const BtlRowParams& params) {
    int ok = 1;
    for (const BtlRowTemplate& row : rows) {
        int32_t v[kBtlCommandArgs];
        for (int n = 0; n < kBtlCommandArgs; ++n) v[n] = BtlRowArgValue(row.Args[n], params);
        if (!BtlAppendRow(obj, cursor, row.Opcode, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]})) ok = 0;
    }
    return ok;
}

bool BtlRowsUseParam(std::span<const BtlRowTemplate> rows, int32_t param) {
    for (const BtlRowTemplate& row : rows)
        for (const BtlRowArg& arg : row.Args)
            if (!arg.Text && arg.Param == param) return true;
    return false;
}
