// The IEL1 packer: an LZSS encoder over the 4096-byte ring that the game's
// unpacker (PacExpandIel1 in engine/archive.h) reads. Matches are found with
// hash chains over the last 4095 bytes, including the run of spaces the ring
// starts with, so repetitive data and leading spaces pack well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Tuning of the match search. The defaults favour ratio over speed; a chain
// limit of 0 yields a literal-only stream.
struct LzssOptions {
    int maxChain = 256;  // candidates examined per position
    bool lazy = true;    // defer a match by one byte when the next one is longer
};

// The raw stream (flag bytes and items) for data, without the IEL1 header.
// Never references ring positions 4078-4095 before they are written, since the
// unpacker leaves whatever an earlier unpacking put there.
std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size, const LzssOptions& options = {});
inline std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& data, const LzssOptions& options = {}) {
    return LzssEncode(data.data(), data.size(), options);
}

// A packed entry: "IEL1", the unpacked size (32-bit little-endian), the stream.
std::vector<uint8_t> LzssPackIel1(const std::vector<uint8_t>& data, const LzssOptions& options = {});
