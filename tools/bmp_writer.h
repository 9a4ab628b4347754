// Writer of 8-bit (256-colour) Windows bitmaps: 14-byte file header, info
// header (40 bytes unless asked for a larger one), the colour table (blue, green, red, 0), then the rows bottom-up,
// each padded to a multiple of 4 bytes. Used by tests to build fixtures and by
// the sample data set; the overrides write malformed variants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BmpRgb {
    uint8_t r, g, b;
};

struct BmpPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;   // width x height indices, top row first
    std::vector<BmpRgb> palette;   // entries written to the colour table (any count)

    // The info header's size: 40 (the classic header), or 108 or 124 as
    // editors write them (their extra fields are written as zeros).
    uint32_t infoHeaderSize = 40;

    // Malformed variants: values written into the header instead of the real ones.
    std::optional<uint16_t> bitsPerPixel;   // default 8
    std::optional<uint32_t> pixelOffset;    // default 14 + info header + 4 x palette entries
    std::optional<uint32_t> headerInfoSize; // written at 14 instead of infoHeaderSize
    std::optional<int32_t> headerWidth;     // default width
    std::optional<int32_t> headerHeight;    // default height
    std::optional<size_t> truncateTo;       // cut the written bytes to this length
};

// A picture of the given size filled with index 0 and the given palette.
BmpPicture BmpMakePicture(int32_t width, int32_t height, std::vector<BmpRgb> palette);

// The bytes of the bitmap file.
std::vector<uint8_t> BmpBuild(const BmpPicture& picture);

// Writes the bitmap to a file path of the host (creating missing parent
// folders). Returns true on success.
bool BmpWriteFile(const std::string& path, const BmpPicture& picture);
