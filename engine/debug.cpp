#include "engine/debug.h"

#include <cstdarg>
#include <cstdio>

void DebugPrint(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, stderr);
}

void DebugMessage(PlatWindow, const char*, ...) {}
