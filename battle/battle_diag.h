// The battle's diagnostics: every refusal of a stray number, every cut list
// and every ended slice goes to the game's diagnostic sink (DebugMessage) and
// is remembered here, kind and text of the last one and a count, so that tests
// and traces can tell what the battle refused.
#pragma once

#include <cstdint>

// What the battle refused or cut.
enum class BtlFault : int32_t {
    None,
    WriteRefused,    // a write named an object or row out of range
    ListCut,         // a list reached the end rows of its buffer and was cut
    ListMoved,       // a whole script that would pass row 255 was placed from row 0
    SliceCapped,     // one object dispatched kBtlSliceDispatchCap commands in one frame
    BadOpcode,       // an opcode outside 0-254
    PcOutOfRange,    // a ScriptPc outside 0-255
    BadArgument,     // an argument or link named something out of range
    AnimeMissing,    // a wait on an animation whose file or sequence is missing
    StringRefused,   // a text too long, a buffer without its end, or a full string table
    BadMonster,      // a monster number outside the monster table
    NoFreeObject,    // every effect object of a finder's range is taken: the effect is dropped
};

// Reports a fault: the text (printf format) to the diagnostic sink, and the
// fault as the last one.
void BtlReportFault(BtlFault fault, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The last fault and its text ("" when none), and the faults reported so far.
BtlFault BtlLastFault();
const char* BtlLastFaultText();
int32_t BtlFaultCount();
// No fault reported.
void BtlFaultsReset();
