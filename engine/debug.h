// Diagnostics: the debug trace and the diagnostic sink every module reports to.
#pragma once

#include "engine/platform/platform.h"

// Formats into 256 bytes (longer texts are cut) and writes the text to
// standard error. The trace of processor type, archive loads, memory report
// and font statistics.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The diagnostic sink of the whole game. Its body is empty: nothing is
// formatted, shown or logged.
void DebugMessage(PlatWindow window, const char* format, ...) __attribute__((format(printf, 2, 3)));
