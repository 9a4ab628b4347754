// PAC archives: reads one named entry of "grpdata.pac", "mapdata.pac",
// "visual0.pac" or "voice0.pac" into a new heap block, unpacking entries that
// are stored with the IEL1 scheme (LZSS over a 4096-byte ring). Owns the one
// ring buffer that every unpacking shares.
//
// Archive layout (little-endian): "PAC_FILE\0", a signed 32-bit entry count n,
// n table entries of 20 bytes (a zero-terminated name in 16 bytes, a signed
// 32-bit offset), then the entry data. Entry i's bytes start at offset + 4 and
// run to the next entry's offset + 4 (the last entry: to the end of the file).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPacMagicBytes = 9;         // "PAC_FILE" and a zero byte
constexpr int kPacHeaderBytes = 13;       // magic + entry count
constexpr int kPacTableEntryBytes = 20;   // name + offset
constexpr int kPacNameBytes = 16;         // name field, terminator included
constexpr int kPacEntrySkipBytes = 4;     // bytes at each entry's offset the reader never reads
constexpr int kPacPackedHeaderBytes = 8;  // "IEL1" + unpacked size
constexpr int kPacRingSize = 4096;
constexpr int kPacRingStart = 4078;  // first write position; 0..4077 start as spaces
constexpr int kPacMinMatch = 3;
constexpr int kPacMaxMatch = 18;
// Largest unpacked size a packed entry may declare. The biggest pictures and
// voice clips of the game are well below a few megabytes; a declared size
// beyond this is a damaged entry, refused before anything is allocated.
constexpr uint32_t kPacMaxUnpackedBytes = 64u << 20;

// Why a load failed. Every failure but NoArchive and BadMagic is reported to
// the diagnostic sink as "entry not found".
enum class PacStatus {
    Ok,
    NoArchive,  // missing, unreadable, or a null argument
    BadMagic,   // the first 9 bytes are not "PAC_FILE" and a zero byte
    BadTable,   // count negative or past the end of the file, a name without terminator
    NotFound,   // no entry of that name
    BadEntry,   // the entry's offset or extent lies outside the file, or is empty
    BadPacked,  // declared unpacked size zero, too large, or the stream ends before it
};

// Finds the entry (names compared without regard to ASCII case; the first of
// equal names wins) and returns entry number + 1, setting *out to a new
// block from malloc holding the entry's bytes and nothing else (free it with
// PacFree, or hand it to a reader that takes it over) and, when outBytes is
// not null, *outBytes to the block's length: the unpacked size of a packed
// entry, else the stored extent. Returns 0 on failure; *out and *outBytes are
// then not set.
int PacLoad(const char* archive, const char* entry, uint8_t** out, uint32_t* outBytes = nullptr);
// PacLoad that also reports why it failed (status may be null).
int PacLoadEx(const char* archive, const char* entry, uint8_t** out, uint32_t* outBytes, PacStatus* status);
// Frees a block returned by PacLoad (null is allowed).
void PacFree(void* block);
// After a PacLoad of the entry that failed: names a missing archive, or an
// entry the archive lacks, once on standard error (a damaged archive or
// entry was already reported by the load). For callers whose file the game
// needs; a look for an entry that may be absent says nothing.
void PacSayMissing(const char* archive, const char* entry);

// Unpacks one IEL1 stream into out (outSize bytes; output past it is dropped
// while the stream is still run to its end, so the ring ends as it would
// without the cap). Positions 0-4077 of the shared ring are set to spaces
// first; 4078-4095 keep what the previous unpacking left there. Stops as soon
// as an item needs a byte past streamLength. When produced is not null it
// receives the number of bytes written to out. Returns 1.
int PacExpandIel1(uint8_t* out, uint32_t outSize, const uint8_t* stream, uint32_t streamLength,
                  uint32_t* produced = nullptr);

// The status of the last PacLoad call.
PacStatus PacLastStatus();
// A short English name of a status ("ok" for Ok).
const char* PacStatusText(PacStatus status);
// Read-only view of the shared ring (kPacRingSize bytes), for tests.
const uint8_t* PacRing();
// Start state: ring all zero (as at program start), last status Ok.
void PacReset();
