// PNG encoding of 16-bit frames for replay shots. The picture goes out as
// 8-bit RGB inside zlib "stored" blocks: no compressor to carry, and the
// bytes depend only on the pixels, so two shots of the same frame compare
// equal byte for byte.
#include <cstdio>
#include <vector>

#include "engine/platform/platform.h"

namespace {

constexpr int kPngMaxSide = 4096;
// Largest payload of one stored deflate block.
constexpr size_t kStoredBlockMax = 65535;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t Crc32Update(uint32_t crc, const uint8_t* p, size_t n) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

size_t RawSize(int width, int height) { return static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3); }

size_t ZlibSize(size_t raw) {
    size_t blocks = raw == 0 ? 1 : (raw + kStoredBlockMax - 1) / kStoredBlockMax;
    return 2 + blocks * 5 + raw + 4;
}

struct PngOut {
    uint8_t* p;
    size_t at;
    void Byte(uint8_t b) { p[at++] = b; }
    void Be32(uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) Byte(static_cast<uint8_t>(v >> s));
    }
    // Chunk length and type; the CRC covers the type and the data after it.
    size_t ChunkStart(uint32_t length, const char* type) {
        Be32(length);
        size_t crcFrom = at;
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(type[i]));
        return crcFrom;
    }
    void ChunkEnd(size_t crcFrom) { Be32(Crc32Update(0xFFFFFFFFu, p + crcFrom, at - crcFrom) ^ 0xFFFFFFFFu); }
};

// Expands a 5- or 6-bit channel to 8 bits (top bits repeated, so white stays 255).
uint8_t Expand(uint32_t v, int bits) {
    return static_cast<uint8_t>(bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4));
}

}  // namespace

size_t PlatPngSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide) return 0;
    return sizeof kSignature + (12 + 13) + (12 + ZlibSize(RawSize(width, height))) + 12;
}

size_t PlatPngEncode16(const uint16_t* pixels, int width, int height, int pitchPixels, int layout, uint8_t* out,
                       size_t outSize) {
    const size_t total = PlatPngSize(width, height);
    if (total == 0 || !pixels || !out || outSize < total || pitchPixels < width) return 0;
    const bool is555 = layout == 555;
    PngOut o{out, 0};
    for (uint8_t b : kSignature) o.Byte(b);

    size_t crcFrom = o.ChunkStart(13, "IHDR");
    o.Be32(static_cast<uint32_t>(width));
    o.Be32(static_cast<uint32_t>(height));
    o.Byte(8);  // bits per channel
    o.Byte(2);  // colour type: RGB
    o.Byte(0);  // deflate
    o.Byte(0);  // filter method
    o.Byte(0);  // no interlace
    o.ChunkEnd(crcFrom);

    const size_t raw = RawSize(width, height);
    crcFrom = o.ChunkStart(static_cast<uint32_t>(ZlibSize(raw)), "IDAT");
    o.Byte(0x78);  // deflate, 32 KiB window
    o.Byte(0x01);  // no preset dictionary; (0x78 << 8 | 0x01) % 31 == 0
    // The raw rows (filter byte 0, then RGB) are produced on the fly and cut
    // into stored blocks; the Adler-32 runs over the same bytes.
    uint32_t a = 1, b = 0;
    size_t left = raw, inBlock = 0;
    auto emit = [&](uint8_t v) {
        if (inBlock == 0) {
            size_t n = left < kStoredBlockMax ? left : kStoredBlockMax;
            o.Byte(left == n ? 1 : 0);  // BFINAL on the last block, BTYPE 00
            o.Byte(static_cast<uint8_t>(n));
            o.Byte(static_cast<uint8_t>(n >> 8));
            o.Byte(static_cast<uint8_t>(~n));
            o.Byte(static_cast<uint8_t>(~n >> 8));
            inBlock = n;
            left -= n;
        }
        o.Byte(v);
        --inBlock;
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    };
    for (int y = 0; y < height; ++y) {
        emit(0);
        const uint16_t* row = pixels + static_cast<size_t>(y) * pitchPixels;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = row[x];
            if (is555) {
                emit(Expand((c >> 10) & 0x1F, 5));
                emit(Expand((c >> 5) & 0x1F, 5));
            } else {
                emit(Expand((c >> 11) & 0x1F, 5));
                emit(Expand((c >> 5) & 0x3F, 6));
            }
            emit(Expand(c & 0x1F, 5));
        }
    }
    o.Be32(b << 16 | a);
    o.ChunkEnd(crcFrom);

    crcFrom = o.ChunkStart(0, "IEND");
    o.ChunkEnd(crcFrom);
    return o.at;
}

int PlatPngWrite16(const char* path, const uint16_t* pixels, int width, int height, int pitchPixels, int layout) {
    std::vector<uint8_t> bytes(PlatPngSize(width, height));
    if (!path || bytes.empty()) return 0;
    if (PlatPngEncode16(pixels, width, height, pitchPixels, layout, bytes.data(), bytes.size()) != bytes.size())
        return 0;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
