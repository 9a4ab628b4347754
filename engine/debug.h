// Diagnostics: the debug trace and the diagnostic sink every module reports to.
#pragma once

#include <string>

#include "engine/platform/platform.h"

// The debug trace: processor type, archive loads, memory report, font
// statistics and the like. Formats into 256 bytes (longer texts are cut) and
// hands the text, with Big5 texts in it shown as UTF-8 (DebugTextToUtf8), to
// the debugger output (PlatTraceWrite): standard error when SQ2_TRACE is set,
// a run of lines of one form collapsed into one line with a count; nothing
// otherwise.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A diagnostic that is always shown: a data file or record the game could not
// use, a state it cannot go on from as asked. Formatted as DebugPrint does,
// then written once in the run on standard error (PlatDiagnoseOnce; a line
// end at the end of the text is dropped, the sink adds its own).
void DebugDiagnose(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The diagnostic sink of the whole game. Its body is empty: nothing is
// formatted, shown or logged.
void DebugMessage(PlatWindow window, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports a data file, or an entry of an archive, that the game refused
// (damaged, cut short, of the wrong kind) and goes on without: one line on
// standard error, "refused file <file>, entry <entry>: <reason>" (no entry
// part when entry is null or empty), said once in the run however often the
// game asks for it again. Big5 names are shown as UTF-8.
void DebugRefused(const char* file, const char* entry, const char* reason);
// Reports a data file, or an entry of an archive, that the game asked for and
// did not find: "missing file <file>", or "missing entry <entry> in <file>",
// once in the run as DebugRefused does.
void DebugMissing(const char* file, const char* entry);

// The text with the Big5 characters in it converted to UTF-8, so that a
// terminal shows them. A text that is valid UTF-8 stays as it is; in a mixed
// text UTF-8 sequences of three or four bytes are kept, then Big5 pairs are
// converted; a byte that is neither is shown as \xNN. Null gives "".
std::string DebugTextToUtf8(const char* text);
