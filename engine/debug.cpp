/*
 * Turns debug text into UTF-8 a terminal can show, and hands formatted trace and diagnostic lines
 * to the platform sinks. DebugPrint and DebugDiagnose format through FormatShown, which passes the
 * result through DebugTextToUtf8. DebugRefused and DebugMissing build their lines from names
 * converted the same way. One iconv descriptor is opened on first use and shared by every later
 * conversion.
 */
#include "engine/debug.h"

#include <iconv.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at p (at most left bytes), 0 when none.
size_t Utf8SequenceAt(const unsigned char* p, size_t left) {
    const unsigned char b = p[0];
    size_t n = 0;
    // C0 and C1 are left out because they could only start overlong two-byte forms, and F5 and
    // above would lie past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    if (n == 0 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates are not UTF-8.
    if (b == 0xE0 && p[1] < 0xA0) return 0;
    // ED followed by A0..BF would encode a surrogate, U+D800..DFFF.
    if (b == 0xED && p[1] >= 0xA0) return 0;
    if (b == 0xF0 && p[1] < 0x90) return 0;
    if (b == 0xF4 && p[1] >= 0x90) return 0;
    return n;
}

bool ValidUtf8(const unsigned char* p, size_t length) {
    for (size_t i = 0; i < length;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceAt(p + i, length - i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// The UTF-8 form of one Big5 pair appended to out; false when the code page
// has no character there.
bool AppendBig5Pair(const unsigned char* pair, std::string& out) {
    // Opened once per run; if the open fails, the stored -1 makes every later call return false.
    static iconv_t toUtf8 = iconv_open("UTF-8", "CP950");
    if (toUtf8 == reinterpret_cast<iconv_t>(-1)) return false;
    const unsigned char lead = pair[0], trail = pair[1];
    if (lead < 0x81 || lead > 0xFE || !((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE)))
        return false;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char buffer[8];
    char* inPtr = in;
    size_t inLeft = 2;
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // Clears any shift state left by the previous pair before this one is converted.
    iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    // A pair that iconv did not consume whole is not one CP950 character.
    if (iconv(toUtf8, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
}

}  // namespace

std::string DebugTextToUtf8(const char* text) {
    if (!text) return "";
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::char_traits<char>::length(text);
    // Already valid UTF-8 is returned unchanged.
    if (ValidUtf8(p, length)) return text;
    std::string out;
    for (size_t i = 0; i < length;) {
        if (p[i] < 0x80) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        // The source's own texts are UTF-8, where nearly every character
        // takes three bytes; a two-byte sequence is far more likely Big5.
        size_t n = Utf8SequenceAt(p + i, length - i);
        // For bytes C3 A9, n is 2, but the bytes also form a Big5 lead and trail, so they are
        // converted as Big5. A two-byte UTF-8 sequence is kept only when Big5 has no character
        // there.
        if (n >= 3) {
            out.append(text + i, n);
            i += n;
        } else if (i + 1 < length && AppendBig5Pair(p + i, out)) {
            i += 2;
        } else if (n == 2) {
            out.append(text + i, n);
            i += n;
        } else {
            char hex[8];
            // "\xNN" takes four characters plus the terminator, which fits the eight-byte buffer.
            std::snprintf(hex, sizeof hex, "\\x%02X", p[i++]);
            out += hex;
        }
    }
    return out;
}

namespace {

// The text formatted into 256 bytes (longer texts are cut), shown as UTF-8.
std::string FormatShown(const char* format, va_list args) {
    char text[256];
    // Text is cut at 255 bytes. A pair split at the cut leaves a lone lead byte, which then shows
    // as \xNN.
    std::vsnprintf(text, sizeof text, format, args);
    return DebugTextToUtf8(text);
}

}  // namespace

void DebugPrint(const char* format, ...) {
    // With tracing off, nothing is formatted at all.
    if (!PlatTraceEnabled()) return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatShown(format, args);
    va_end(args);
    PlatTraceWrite(text.c_str());
}

void DebugDiagnose(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatShown(format, args);
    va_end(args);
    // Only one trailing newline is dropped.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    PlatDiagnoseOnce(text.c_str());
}

void DebugMessage(PlatWindow, const char*, ...) {}

void DebugRefused(const char* file, const char* entry, const char* reason) {
    std::string line = "refused file " + DebugTextToUtf8(file ? file : "");
    if (entry && *entry) line += ", entry " + DebugTextToUtf8(entry);
    // A null reason is reported as "damaged".
    line += ": " + DebugTextToUtf8(reason ? reason : "damaged");
    PlatDiagnoseOnce(line.c_str());
}

void DebugMissing(const char* file, const char* entry) {
    const std::string where = DebugTextToUtf8(file ? file : "");
    // An empty entry name is treated like a null one.
    const std::string line =
        entry && *entry ? "missing entry " + DebugTextToUtf8(entry) + " in " + where : "missing file " + where;
    PlatDiagnoseOnce(line.c_str());
}
