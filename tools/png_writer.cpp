#include "tools/png_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/platform.h"

namespace {

constexpr int kMaxSide = 4096;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t Be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The zlib stream of stored blocks back to the raw rows.
PngReadError Inflate(const std::vector<uint8_t>& z, size_t expected, std::vector<uint8_t>* raw) {
    if (z.size() < 2) return PngReadError::Truncated;
    if ((z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20)) return PngReadError::ImageData;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at >= z.size()) return PngReadError::Truncated;
        last = z[at] & 1;
        if (((z[at] >> 1) & 3) != 0) return PngReadError::Unsupported;  // only stored blocks
        if (at + 5 > z.size()) return PngReadError::Truncated;
        const size_t len = z[at + 1] | z[at + 2] << 8;
        const size_t nlen = z[at + 3] | z[at + 4] << 8;
        if ((len ^ nlen) != 0xFFFF) return PngReadError::ImageData;
        at += 5;
        if (len > z.size() - at) return PngReadError::Truncated;
        if (raw->size() + len > expected) return PngReadError::Size;
        raw->insert(raw->end(), z.begin() + at, z.begin() + at + len);
        at += len;
    }
    if (z.size() - at < 4) return PngReadError::Truncated;
    uint32_t a = 1, b = 0;
    for (uint8_t v : *raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    if (Be32(&z[at]) != (b << 16 | a)) return PngReadError::ImageData;
    return raw->size() == expected ? PngReadError::None : PngReadError::Size;
}

}  // namespace

std::vector<uint8_t> PngEncodeFrame16(const uint16_t* pixels, int width, int height, int pitchPixels, int layout) {
    std::vector<uint8_t> out(PlatPngSize(width, height));
    if (out.empty() ||
        PlatPngEncode16(pixels, width, height, pitchPixels, layout, out.data(), out.size()) != out.size())
        return {};
    return out;
}

bool PngWriteFrame16(const std::string& path, const uint16_t* pixels, int width, int height, int pitchPixels,
                     int layout) {
    return PlatPngWrite16(path.c_str(), pixels, width, height, pitchPixels, layout) == 1;
}

const char* PngReadErrorName(PngReadError error) {
    switch (error) {
        case PngReadError::None: return "none";
        case PngReadError::Open: return "open";
        case PngReadError::Truncated: return "truncated";
        case PngReadError::Signature: return "signature";
        case PngReadError::ChunkCrc: return "chunk CRC";
        case PngReadError::Header: return "header";
        case PngReadError::Unsupported: return "unsupported";
        case PngReadError::ImageData: return "image data";
        case PngReadError::Size: return "size";
    }
    return "unknown";
}

PngReadError PngRead(const std::vector<uint8_t>& bytes, PngImage* image) {
    if (!image) return PngReadError::Header;
    *image = PngImage{};
    if (bytes.size() < sizeof kSignature) return PngReadError::Truncated;
    if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return PngReadError::Signature;
    size_t at = sizeof kSignature;
    int width = 0, height = 0;
    bool sawHeader = false, sawEnd = false;
    std::vector<uint8_t> z;
    while (!sawEnd) {
        if (bytes.size() - at < 12) return PngReadError::Truncated;
        const uint32_t length = Be32(&bytes[at]);
        if (length > bytes.size() - at - 12) return PngReadError::Truncated;
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        if (Crc32(type, length + 4) != Be32(data + length)) return PngReadError::ChunkCrc;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (sawHeader || at != sizeof kSignature || length != 13) return PngReadError::Header;
            width = static_cast<int>(Be32(data) > kMaxSide ? 0 : Be32(data));
            height = static_cast<int>(Be32(data + 4) > kMaxSide ? 0 : Be32(data + 4));
            if (width == 0 || height == 0) return PngReadError::Header;
            if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return PngReadError::Unsupported;
            sawHeader = true;
        } else if (!sawHeader) {
            return PngReadError::Header;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            z.insert(z.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += 12 + length;
    }
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw;
    PngReadError e = Inflate(z, rowBytes * height, &raw);
    if (e != PngReadError::None) return e;
    image->rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &raw[y * rowBytes];
        if (row[0] != 0) return PngReadError::Unsupported;  // row filters are never written
        std::memcpy(&image->rgb[static_cast<size_t>(y) * width * 3], row + 1, rowBytes - 1);
    }
    image->width = width;
    image->height = height;
    return PngReadError::None;
}

PngReadError PngReadFile(const std::string& path, PngImage* image) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return PngReadError::Open;
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return PngRead(bytes, image);
}

uint32_t PngPixel(const PngImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}
