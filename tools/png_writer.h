// PNG files of 16-bit frames for tests and tools: writing a frame as the
// replay does, and reading a PNG back as 8-bit RGB to look at its pixels.
// Both go through the platform's libpng code (PlatPngEncode16,
// PlatPngDecodeRgb).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a frame (pitch in pixels, layout 565 or 555) to a host path as the
// replay writes its shots. Returns true on success.
bool PngWriteFrame16(const std::string& path, const uint16_t* pixels, int width, int height, int pitchPixels,
                     int layout);

enum class PngReadError {
    None,
    Open,       // the file cannot be read
    Signature,  // shorter than the signature, or not a PNG
    Size,       // wider or higher than the platform reads
    Damaged,    // cut short, a chunk's CRC wrong, bad image data or header
};
const char* PngReadErrorName(PngReadError error);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// Reads a PNG; on failure the image is empty. Never reads outside the bytes.
PngReadError PngRead(const std::vector<uint8_t>& bytes, PngImage* image);
PngReadError PngReadFile(const std::string& path, PngImage* image);
// Pixel (x, y) as 0xRRGGBB; 0 outside the image.
uint32_t PngPixel(const PngImage& image, int x, int y);
