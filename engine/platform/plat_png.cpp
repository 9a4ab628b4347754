// PNG files through libpng: the replay's shots are written here, and the
// tests and tools read PNG files back here. The writer's settings are fixed
// (8-bit RGB, no interlace, one compression level, one filter choice, no
// time or text chunks), so the bytes depend only on the pixels and two runs
// give the same files.
#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/platform/platform.h"

namespace {

// Level 6 of zlib: most of what level 9 saves on game frames, at a fraction
// of its time.
constexpr int kPngCompressionLevel = 6;

bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kPlatPngMaxSide && height <= kPlatPngMaxSide;
}

// Expands a 5- or 6-bit channel to 8 bits (top bits repeated, so white stays 255).
uint8_t Expand(uint32_t v, int bits) {
    return static_cast<uint8_t>(bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4));
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Rows of 8-bit RGB as a PNG appended to out; false when libpng fails. Only
// plain locals live here: libpng reports its errors by longjmp.
bool WriteRgb(const uint8_t* rgb, int width, int height, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) png_write_row(png, rgb + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> PlatPngEncode16(const uint16_t* pixels, int width, int height, int pitchPixels, int layout) {
    if (!pixels || !SizeAllowed(width, height) || pitchPixels < width) return {};
    const bool is555 = layout == 555;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uint8_t* o = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * pitchPixels;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = row[x];
            if (is555) {
                *o++ = Expand((c >> 10) & 0x1F, 5);
                *o++ = Expand((c >> 5) & 0x1F, 5);
            } else {
                *o++ = Expand((c >> 11) & 0x1F, 5);
                *o++ = Expand((c >> 5) & 0x3F, 6);
            }
            *o++ = Expand(c & 0x1F, 5);
        }
    }
    std::vector<uint8_t> png;
    if (!WriteRgb(rgb.data(), width, height, &png)) return {};
    return png;
}

int PlatPngWrite16(const char* path, const uint16_t* pixels, int width, int height, int pitchPixels, int layout) {
    const std::vector<uint8_t> bytes = PlatPngEncode16(pixels, width, height, pitchPixels, layout);
    if (!path || bytes.empty()) return 0;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

PlatPngDecodeResult PlatPngDecodeRgb(const uint8_t* bytes, size_t size, int* width, int* height,
                                     std::vector<uint8_t>* rgb) {
    *width = *height = 0;
    rgb->clear();
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return PlatPngDecodeResult::Signature;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return PlatPngDecodeResult::Damaged;
    if (!SizeAllowed(static_cast<int>(image.width > kPlatPngMaxSide ? 0 : image.width),
                     static_cast<int>(image.height > kPlatPngMaxSide ? 0 : image.height))) {
        png_image_free(&image);
        return PlatPngDecodeResult::Size;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // Finishing frees the image's memory whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return PlatPngDecodeResult::Damaged;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    *rgb = std::move(pixels);
    return PlatPngDecodeResult::Ok;
}
