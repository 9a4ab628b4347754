// Diagnostics: the debug trace and the diagnostic sink every module reports to.
#pragma once

#include <string>

#include "engine/platform/platform.h"

// Formats into 256 bytes (longer texts are cut) and writes the text to
// standard error, with Big5 texts in it shown as UTF-8 (DebugTextToUtf8).
// The trace of processor type, archive loads, memory report and font
// statistics.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The diagnostic sink of the whole game. Its body is empty: nothing is
// formatted, shown or logged.
void DebugMessage(PlatWindow window, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports a data file, or an entry of an archive, that the game refused
// (damaged, cut short, of the wrong kind) and goes on without: one line on
// standard error, "refused file <file>, entry <entry>: <reason>" (no entry
// part when entry is null or empty), said once in the run however often the
// game asks for it again. Big5 names are shown as UTF-8.
void DebugRefused(const char* file, const char* entry, const char* reason);

// The text with the Big5 characters in it converted to UTF-8, so that a
// terminal shows them. A text that is valid UTF-8 stays as it is; in a mixed
// text UTF-8 sequences of three or four bytes are kept, then Big5 pairs are
// converted; a byte that is neither is shown as \xNN. Null gives "".
std::string DebugTextToUtf8(const char* text);
