/*
 * Remembers the battle's last fault: each report formats its text into one fixed buffer, records
 * the kind, increments the count and sends the text to the debug sink.
 */
#include "battle/battle_diag.h"

#include <cstdarg>
#include <cstdio>

#include "engine/debug.h"
#include "engine/display.h"

namespace {

struct BtlFaultRecord {
    BtlFault last;
    char text[160];
    int32_t count;
};

BtlFaultRecord g_faults{};

}  // namespace

void BtlReportFault(BtlFault fault, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Text past 159 characters is cut, and the buffer always keeps its terminator.
    std::vsnprintf(g_faults.text, sizeof g_faults.text, format, args);
    va_end(args);
    g_faults.last = fault;
    ++g_faults.count;
    // Passing the text as a "%s" argument keeps any percent signs in it from being read as
    // formats.
    DebugMessage(MainWindow, "%s", g_faults.text);
}

BtlFault BtlLastFault() { return g_faults.last; }
const char* BtlLastFaultText() { return g_faults.text; }
int32_t BtlFaultCount() { return g_faults.count; }
void BtlFaultsReset() { g_faults = BtlFaultRecord{}; }
