// PNG files of 16-bit frames: the replay's encoder (8-bit RGB in stored
// deflate blocks, see PlatPngEncode16) and a bounded reader for such files,
// so that tests can look at the shots a replay writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The PNG bytes of a frame (pitch in pixels, layout 565 or 555); empty when
// the size is not 1..4096 in each direction.
std::vector<uint8_t> PngEncodeFrame16(const uint16_t* pixels, int width, int height, int pitchPixels, int layout);
// Writes it to a host path. Returns true on success.
bool PngWriteFrame16(const std::string& path, const uint16_t* pixels, int width, int height, int pitchPixels,
                     int layout);

enum class PngReadError {
    None,
    Open,         // the file cannot be read
    Truncated,    // the bytes end inside the signature, a chunk or the image data
    Signature,    // not a PNG
    ChunkCrc,     // a chunk's CRC does not match
    Header,       // IHDR missing, misplaced or of a bad size
    Unsupported,  // not 8-bit RGB, interlaced, compressed blocks or row filters
    ImageData,    // the zlib stream is malformed (header, block lengths, Adler-32)
    Size,         // the image data does not fill width x height exactly
};
const char* PngReadErrorName(PngReadError error);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// Reads a PNG of the kind PngEncodeFrame16 makes. Never reads outside bytes.
PngReadError PngRead(const std::vector<uint8_t>& bytes, PngImage* image);
PngReadError PngReadFile(const std::string& path, PngImage* image);
// Pixel (x, y) as 0xRRGGBB; 0 outside the image.
uint32_t PngPixel(const PngImage& image, int x, int y);
