// The table of program-lifetime strings that argument 8 of the sound and
// spawn commands names: an index, 0 for none. A command never holds a pointer.
//
// Two kinds of entries:
// - constant texts (file names such as "WAV\028.wav"), copied into the table
//   once: the same text always gives the same index;
// - buffers that their owners rewrite (the per-character voice-name buffers,
//   the per-enemy-slot buffers), each buffer its own entry, read when the
//   command plays: a buffer rewritten before an earlier command plays changes
//   what that command plays.
// Registering is idempotent, so a builder may register at every use.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kBtlStringEntries = 1024;  // indices 1-1023
constexpr int kBtlStringMaxText = 260;   // bytes, the terminator included

// The index of a constant text, registered on its first use; 0 for a null or
// empty text, and 0 with a diagnostic for a text of kBtlStringMaxText bytes
// or more or a full table.
int32_t BtlStringIndex(const char* text);
// The index of a buffer of `size` bytes that lives as long as the program;
// 0 with a diagnostic for a null buffer or a full table.
int32_t BtlStringBufferIndex(const char* buffer, size_t size);
// The text of an entry as it reads now; null for 0, an unknown index, or a
// buffer holding no terminator within its size (diagnostic).
const char* BtlStringText(int32_t index);
// Every entry dropped.
void BtlStringsReset();
