#include "engine/archive.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/platform/platform.h"

namespace {

// The module's record: the ring every unpacking shares (there is one thread)
// and the outcome of the last load.
struct PacArchiveState {
    uint8_t ring[kPacRingSize];
    PacStatus lastStatus;
};

PacArchiveState gPac{};

const char kPacMagic[] = "PAC_FILE";

int32_t ReadLe32s(const uint8_t* p) { return int32_t(ReadLe32(p)); }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Case-insensitive equality of two zero-terminated names (ASCII letters only
// are folded; other bytes compare as they are).
bool NamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        if (*a == '\0') return true;
    }
}

constexpr uint32_t kRingMask = kPacRingSize - 1;
// The most one group can take from the stream (a flag byte and eight copy
// items) and give out (eight copies of the longest length).
constexpr uint32_t kGroupMaxIn = 1 + 8 * 2;
constexpr uint32_t kGroupMaxOut = 8 * kPacMaxMatch;

// Two moves of k bytes, one from each end, cover n bytes (k <= n <= 2k)
// without touching anything past to + n. The places must not overlap.
template <size_t k>
inline void MoveEnds(uint8_t* to, const uint8_t* from, uint32_t n) {
    uint8_t head[k], tail[k];
    std::memcpy(head, from, k);
    std::memcpy(tail, from + n - k, k);
    std::memcpy(to, head, k);
    std::memcpy(to + n - k, tail, k);
}

// Copies a match of n (3 to 18) bytes to out + w from dist bytes back. A
// source at most n - 1 bytes back repeats what the copy has just written, as
// the ring would; a source before the first byte of out reads the ring,
// which still holds what was there when the unpacking started.
inline void CopyMatch(const uint8_t* ring, uint8_t* out, uint32_t w, uint32_t dist, uint32_t n) {
    uint8_t* to = out + w;
    if (dist > w) {
        for (uint32_t k = 0; k < n; ++k) {
            const int64_t at = int64_t(w) + k - dist;
            to[k] = at < 0 ? ring[uint32_t(kPacRingStart + at) & kRingMask] : out[at];
        }
        return;
    }
    const uint8_t* from = to - dist;
    if (dist >= n) {
        if (n >= 16) MoveEnds<16>(to, from, n);
        else if (n >= 8) MoveEnds<8>(to, from, n);
        else if (n >= 4) MoveEnds<4>(to, from, n);
        else MoveEnds<2>(to, from, n);
    } else if (dist == 1) {
        std::memset(to, to[-1], n);
    } else {
        for (uint32_t k = 0; k < n; ++k) to[k] = from[k];
    }
}

// Unpacks whole groups from the start of the stream straight into out for as
// long as a whole group is sure to fit in what is left of both: no test per
// item, matches copied from the output itself. The ring is left as it is;
// RingTakeOutput brings it up to date. Advances *in and *written.
void ExpandGroups(const uint8_t* ring, uint8_t* out, uint32_t outSize, const uint8_t* stream,
                  uint32_t streamLength, uint32_t* in, uint32_t* written) {
    uint32_t i = *in;
    uint32_t w = *written;
    while (streamLength - i >= kGroupMaxIn && outSize - w >= kGroupMaxOut) {
        uint32_t flags = stream[i++];
        if (flags == 0xFF) {
            std::memcpy(out + w, stream + i, 8);
            i += 8;
            w += 8;
            continue;
        }
        for (int item = 0; item < 8; ++item, flags >>= 1) {
            if (flags & 1) {
                out[w++] = stream[i++];
                continue;
            }
            const uint32_t b0 = stream[i];
            const uint32_t b1 = stream[i + 1];
            i += 2;
            const uint32_t source = b0 | ((b1 & 0xF0) << 4);
            const uint32_t length = (b1 & 0x0F) + kPacMinMatch;
            // 1 to 4096 bytes behind the write position (a source equal to
            // it is the byte written 4096 bytes ago).
            const uint32_t dist = ((kPacRingStart + w - source - 1) & kRingMask) + 1;
            CopyMatch(ring, out, w, dist, length);
            w += length;
        }
    }
    *in = i;
    *written = w;
}

// Writes the last 4096 (or fewer) bytes of out into the ring where the
// byte-at-a-time unpacking would have put them: output byte k at ring
// position kPacRingStart + k.
void RingTakeOutput(uint8_t* ring, const uint8_t* out, uint32_t written) {
    if (written == 0) return;
    const uint32_t n = written < uint32_t(kPacRingSize) ? written : uint32_t(kPacRingSize);
    const uint32_t first = written - n;
    const uint32_t at = (kPacRingStart + first) & kRingMask;
    const uint32_t before = kPacRingSize - at < n ? kPacRingSize - at : n;
    std::memcpy(ring + at, out + first, before);
    std::memcpy(ring, out + first + before, n - before);
}

// Goes on from stream byte `in` one byte at a time through the ring, with a test before
// each item: the end of the stream and of out, where ExpandGroups stops.
// Everything produced so far is in out (written bytes).
void ExpandByItem(uint8_t* ring, uint8_t* out, uint32_t outSize, const uint8_t* stream, uint32_t streamLength,
                  uint32_t in, uint32_t* written) {
    uint32_t w = *written;
    uint32_t r = (kPacRingStart + w) & kRingMask;
    // Output past outSize is dropped but still goes through the ring.
    auto put = [&](uint8_t c) {
        if (w < outSize) out[w++] = c;
        ring[r] = c;
        r = (r + 1) & kRingMask;
    };
    while (in < streamLength) {
        const uint32_t flags = stream[in++];
        // The stream ends where an item needs a byte beyond it.
        for (uint32_t bit = 1; bit < 0x100 && in < streamLength; bit <<= 1) {
            if (flags & bit) {
                put(stream[in++]);
                continue;
            }
            if (streamLength - in < 2) {
                in = streamLength;
                break;
            }
            const uint32_t source = stream[in] | ((stream[in + 1] & 0xF0u) << 4);
            const uint32_t length = (stream[in + 1] & 0x0Fu) + kPacMinMatch;
            in += 2;
            // Byte by byte: a source just below the write position repeats
            // what this copy has just written.
            for (uint32_t k = 0; k < length; ++k) put(ring[(source + k) & kRingMask]);
        }
    }
    *written = w;
}

}  // namespace

int PacExpandIel1(uint8_t* out, uint32_t outSize, const uint8_t* stream, uint32_t streamLength,
                  uint32_t* produced) {
    uint8_t* ring = gPac.ring;
    // Only 0..4077 are reset: the 18 bytes from the first write position on
    // still hold the tail of the previous unpacking, and a stream that copies
    // from there before writing gets those bytes. Kept as the format has it.
    std::memset(ring, ' ', kPacRingStart);
    if (!stream) streamLength = 0;
    if (!out) outSize = 0;
    uint32_t in = 0;
    uint32_t written = 0;
    ExpandGroups(ring, out, outSize, stream, streamLength, &in, &written);
    RingTakeOutput(ring, out, written);
    ExpandByItem(ring, out, outSize, stream, streamLength, in, &written);
    if (produced) *produced = written;
    return 1;
}

namespace {

// Reads the table and the wanted entry of an open archive. Returns the status
// and, on success, the block, its length and the entry's index.
PacStatus PacReadEntry(FILE* f, const char* entry, uint8_t** out, uint32_t* outBytes, int32_t* index) {
    long fileSize = 0;
    if (std::fseek(f, 0, SEEK_END) != 0 || (fileSize = std::ftell(f)) < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        return PacStatus::NoArchive;

    // The magic is compared as a zero-terminated text: byte 8 must be zero.
    uint8_t header[kPacHeaderBytes];
    if (std::fread(header, 1, kPacMagicBytes, f) != size_t(kPacMagicBytes) ||
        std::memcmp(header, kPacMagic, kPacMagicBytes) != 0)
        return PacStatus::BadMagic;
    if (std::fread(header + kPacMagicBytes, 1, 4, f) != 4) return PacStatus::BadTable;
    const int32_t count = ReadLe32s(header + kPacMagicBytes);
    if (count < 0 || (fileSize - kPacHeaderBytes) / kPacTableEntryBytes < count) return PacStatus::BadTable;

    // The table in one read.
    std::vector<uint8_t> table(size_t(count) * kPacTableEntryBytes);
    if (std::fread(table.data(), 1, table.size(), f) != table.size()) return PacStatus::BadTable;
    auto row = [&](int32_t i) { return table.data() + size_t(i) * kPacTableEntryBytes; };
    for (int32_t i = 0; i < count; ++i) {
        if (!std::memchr(row(i), '\0', kPacNameBytes)) return PacStatus::BadTable;
    }

    int32_t found = -1;
    for (int32_t i = 0; i < count && found < 0; ++i) {
        if (NamesEqual(reinterpret_cast<const char*>(row(i)), entry)) found = i;
    }
    if (found < 0) return PacStatus::NotFound;

    // The stored bytes start 4 past the offset and run to 4 past the next
    // entry's offset, or to the end of the file for the last entry.
    const int64_t offset = ReadLe32s(row(found) + kPacNameBytes);
    const int64_t extent = found + 1 < count ? int64_t(ReadLe32s(row(found + 1) + kPacNameBytes)) - offset
                                             : int64_t(fileSize) - offset - kPacEntrySkipBytes;
    if (offset < 0 || extent <= 0 || offset + kPacEntrySkipBytes + extent > fileSize) return PacStatus::BadEntry;
    if (std::fseek(f, long(offset + kPacEntrySkipBytes), SEEK_SET) != 0) return PacStatus::BadEntry;

    // The entry in one read; the read fills the whole block or the entry is refused.
    uint8_t* stored = static_cast<uint8_t*>(std::malloc(size_t(extent)));
    if (!stored) return PacStatus::BadEntry;
    if (std::fread(stored, 1, size_t(extent), f) != size_t(extent)) {
        std::free(stored);
        return PacStatus::BadEntry;
    }

    // An entry shorter than the packed header is always taken as stored.
    if (extent < kPacPackedHeaderBytes || std::memcmp(stored, "IEL1", 4) != 0) {
        *out = stored;
        *outBytes = uint32_t(extent);
        *index = found;
        return PacStatus::Ok;
    }

    const uint32_t declared = uint32_t(ReadLe32s(stored + 4));
    const uint32_t streamLength = uint32_t(extent - kPacPackedHeaderBytes);
    // A group of 17 stream bytes yields at most 8 x 18 = 144 bytes, so a size
    // beyond 9 per stream byte cannot be produced: refuse it before allocating.
    uint8_t* unpacked = nullptr;
    if (declared != 0 && declared <= kPacMaxUnpackedBytes &&
        uint64_t(declared) <= uint64_t(streamLength) * 9 + kPacMaxMatch) {
        // Written whole by the unpacking, or refused below.
        unpacked = static_cast<uint8_t*>(std::malloc(declared));
    }
    uint32_t produced = 0;
    if (unpacked) PacExpandIel1(unpacked, declared, stored + kPacPackedHeaderBytes, streamLength, &produced);
    std::free(stored);
    // A stream that ends before the declared size is cut short: refused
    // rather than handed over with a zero tail.
    if (!unpacked || produced < declared) {
        std::free(unpacked);
        return PacStatus::BadPacked;
    }
    *out = unpacked;
    *outBytes = declared;
    *index = found;
    return PacStatus::Ok;
}

}  // namespace

int PacLoadEx(const char* archive, const char* entry, uint8_t** out, uint32_t* outBytes, PacStatus* status) {
    PacStatus result = PacStatus::NoArchive;
    int32_t index = -1;
    uint8_t* block = nullptr;
    uint32_t bytes = 0;

    // Each call opens the archive, reads the whole table and closes it again;
    // nothing is cached between calls.
    char path[1024];
    if (archive && entry && out && PlatResolvePath(archive, path, sizeof path)) {
        if (FILE* f = std::fopen(path, "rb")) {
            result = PacReadEntry(f, entry, &block, &bytes, &index);
            std::fclose(f);
        }
    }

    if (result == PacStatus::Ok) {
        *out = block;
        if (outBytes) *outBytes = bytes;
    } else if (result != PacStatus::NoArchive) {
        // A damaged archive counts as a missing entry for the game; standard
        // error says once what was wrong.
        if (result != PacStatus::NotFound) DebugRefused(archive, entry, PacStatusText(result));
        if (result != PacStatus::BadMagic) DebugMessage(0, "找不到檔案。(%s)", entry);
    }
    gPac.lastStatus = result;
    if (status) *status = result;
    return result == PacStatus::Ok ? index + 1 : 0;
}

int PacLoad(const char* archive, const char* entry, uint8_t** out, uint32_t* outBytes) {
    return PacLoadEx(archive, entry, out, outBytes, nullptr);
}

void PacFree(void* block) { std::free(block); }

void PacSayMissing(const char* archive, const char* entry) {
    if (gPac.lastStatus == PacStatus::NotFound) DebugMissing(archive, entry);
    if (gPac.lastStatus == PacStatus::NoArchive && archive) DebugMissing(archive, nullptr);
}

PacStatus PacLastStatus() { return gPac.lastStatus; }

const char* PacStatusText(PacStatus status) {
    switch (status) {
        case PacStatus::Ok: return "ok";
        case PacStatus::NoArchive: return "archive missing or unreadable";
        case PacStatus::BadMagic: return "not a PAC archive";
        case PacStatus::BadTable: return "entry table damaged";
        case PacStatus::NotFound: return "entry not found";
        case PacStatus::BadEntry: return "entry outside the file or empty";
        case PacStatus::BadPacked: return "packed entry damaged";
    }
    return "unknown";
}

const uint8_t* PacRing() { return gPac.ring; }

void PacReset() { gPac = PacArchiveState{}; }
