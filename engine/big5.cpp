#include "engine/big5.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/debug.h"

namespace {

// Characters the texts use that the C library's code page 950 lacks, with
// the Big5 code the texts mean.
struct Big5Override {
    const char* utf8;
    unsigned char big5[2];
};
constexpr Big5Override kBig5Overrides[] = {
    {"\xE2\x80\xA2", {0xA1, 0x45}},  // • bullet, drawn as the middle dot ‧
    {"\xE2\x8B\xAF", {0xA1, 0x4B}},  // ⋯ midline ellipsis
    {"\xE2\x88\xBC", {0xA1, 0xE3}},  // ∼ tilde operator
    {"\xE3\x80\x9C", {0xA1, 0xE3}},  // 〜 wave dash
};

constexpr char kBig5Unknown[] = "\xA1\x48";  // ？

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

// Converts the text; returns false when a character had no Big5 form.
bool Convert(const char* utf8, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open("CP950", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        DebugDiagnose("Big5: no CP950 converter\n");
        out = utf8;
        return false;
    }
    bool lossless = true;
    const size_t length = std::strlen(utf8);
    size_t at = 0;
    while (at < length) {
        // Convert up to the next character iconv refuses.
        char buffer[512];
        char* in = const_cast<char*>(utf8 + at);
        size_t inLeft = length - at;
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        at = static_cast<size_t>(in - utf8);
        if (result != static_cast<size_t>(-1) || at >= length) break;
        if (errno == E2BIG) continue;
        size_t charLength = Utf8Length(static_cast<unsigned char>(utf8[at]));
        if (charLength > length - at) charLength = length - at;
        const Big5Override* found = nullptr;
        for (const Big5Override& o : kBig5Overrides)
            if (std::strlen(o.utf8) == charLength && std::memcmp(o.utf8, utf8 + at, charLength) == 0) found = &o;
        if (found) {
            out.append(reinterpret_cast<const char*>(found->big5), 2);
        } else {
            out.append(kBig5Unknown);
            lossless = false;
        }
        at += charLength;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return lossless;
}

// Converted texts by their UTF-8 form; never emptied, so the pointers handed
// out stay valid for the whole run.
std::unordered_map<std::string, std::string>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::string>();
    return *cache;
}

}  // namespace

const char* Big5(const char* utf8) {
    if (!utf8) return "";
    auto& cache = Cache();
    auto it = cache.find(utf8);
    if (it == cache.end()) {
        std::string converted;
        if (!Convert(utf8, converted)) DebugDiagnose("Big5: '%s' has characters without a Big5 form\n", utf8);
        it = cache.emplace(utf8, std::move(converted)).first;
    }
    return it->second.c_str();
}

bool Big5ConvertsLossless(const char* utf8) {
    if (!utf8) return true;
    std::string converted;
    return Convert(utf8, converted);
}
