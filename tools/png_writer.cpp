/*
 * Connects test code to the platform PNG routines: frames go out through PlatPngWrite16, and files
 * come back through PlatPngDecodeRgb as packed RGB bytes that PngPixel indexes.
 */
#include "tools/png_writer.h"

#include <fstream>
#include <iterator>

#include "engine/platform/platform.h"

bool PngWriteFrame16(const std::string& path, const uint16_t* pixels, int width, int height, int pitchPixels,
                     int layout) {
    return PlatPngWrite16(path.c_str(), pixels, width, height, pitchPixels, layout) == 1;
}

const char* PngReadErrorName(PngReadError error) {
    switch (error) {
        case PngReadError::None: return "none";
        case PngReadError::Open: return "open";
        case PngReadError::Signature: return "signature";
        case PngReadError::Size: return "size";
        case PngReadError::Damaged: return "damaged";
    }
    return "unknown";
}

PngReadError PngRead(const std::vector<uint8_t>& bytes, PngImage* image) {
    // A null image reports Damaged; otherwise the image is reset first, and width and height are
    // filled in only after a successful decode.
    if (!image) return PngReadError::Damaged;
    *image = PngImage{};
    int width = 0, height = 0;
    switch (PlatPngDecodeRgb(bytes.data(), bytes.size(), &width, &height, &image->rgb)) {
        case PlatPngDecodeResult::Ok: break;
        case PlatPngDecodeResult::Signature: return PngReadError::Signature;
        case PlatPngDecodeResult::Size: return PngReadError::Size;
        case PlatPngDecodeResult::Damaged: return PngReadError::Damaged;
    }
    image->width = width;
    image->height = height;
    return PngReadError::None;
}

PngReadError PngReadFile(const std::string& path, PngImage* image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // An unreadable file leaves the image in the same reset state PngRead gives.
        if (image) *image = PngImage{};
        return PngReadError::Open;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return PngRead(bytes, image);
}

uint32_t PngPixel(const PngImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    // Three bytes per pixel with rows packed and no padding: for width 4, pixel (1, 2) starts at
    // (2 * 4 + 1) * 3 = 27.
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}
