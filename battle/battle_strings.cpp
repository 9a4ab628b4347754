/*
 * Keeps a table of strings addressed by small indices, with 0 meaning none. Constant texts are
 * copied in and found again by their content. Owners' buffers are kept by pointer and found again
 * by their address. Both kinds take the next index from NewEntry. BtlStringText reads a buffer at
 * the moment of the call, so it sees whatever the owner last wrote there.
 */
#include "battle/battle_strings.h"

#include <cstring>

#include "battle/battle_diag.h"

namespace {

struct BtlStringEntry {
    const char* buffer;  // an owner's buffer, or null for a copied text
    size_t size;
    char text[kBtlStringMaxText];
};

struct BtlStringTable {
    int32_t count;  // entries 1..count are in use
    BtlStringEntry entries[kBtlStringEntries];
};

BtlStringTable g_strings{};

int32_t NewEntry() {
    // Entry 0 is never handed out, so the highest index is kBtlStringEntries - 1 (1023). A full
    // table returns 0 and the count stays where it is.
    if (g_strings.count + 1 >= kBtlStringEntries) {
        BtlReportFault(BtlFault::StringRefused, "string table full");
        return 0;
    }
    return ++g_strings.count;
}

}  // namespace

int32_t BtlStringIndex(const char* text) {
    if (!text || !text[0]) return 0;
    const size_t length = strnlen(text, kBtlStringMaxText);
    if (length >= kBtlStringMaxText) {
        BtlReportFault(BtlFault::StringRefused, "string of %zu bytes or more", length);
        return 0;
    }
    for (int32_t i = 1; i <= g_strings.count; ++i) {
        const BtlStringEntry& e = g_strings.entries[i];
        // Only copied texts are compared here, so a buffer entry never matches a text even when it
        // currently reads the same.
        if (!e.buffer && std::strcmp(e.text, text) == 0) return i;
    }
    const int32_t i = NewEntry();
    if (i) std::memcpy(g_strings.entries[i].text, text, length + 1);
    return i;
}

int32_t BtlStringBufferIndex(const char* buffer, size_t size) {
    if (!buffer || size == 0) {
        BtlReportFault(BtlFault::StringRefused, "string buffer missing");
        return 0;
    }
    for (int32_t i = 1; i <= g_strings.count; ++i) {
        if (g_strings.entries[i].buffer == buffer) return i;
    }
    const int32_t i = NewEntry();
    if (i) {
        g_strings.entries[i].buffer = buffer;
        g_strings.entries[i].size = size;
    }
    return i;
}

const char* BtlStringText(int32_t index) {
    if (index <= 0 || index > g_strings.count) return nullptr;
    const BtlStringEntry& e = g_strings.entries[index];
    if (!e.buffer) return e.text;
    if (!std::memchr(e.buffer, 0, e.size)) {
        BtlReportFault(BtlFault::StringRefused, "string buffer %d holds no end", index);
        return nullptr;
    }
    return e.buffer;
}

void BtlStringsReset() { std::memset(static_cast<void*>(&g_strings), 0, sizeof g_strings); }
