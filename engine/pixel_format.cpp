/*
 * Holds one 16-bit channel layout, built as RGB565 on first read unless a display or a test set
 * one earlier. SetPixelFormatFromMasks derives each channel's shift, maximum and reduction from
 * its mask and rebuilds the three masks from the shifts. MakeColor16 and HalfMask16 read the
 * stored layout.
 */
#include "engine/pixel_format.h"

namespace {

PixelFormat16 g_format;
bool g_formatSet = false;

// Loops forever on 0; SetPixelFormatFromMasks rejects zero masks first.
int CountTrailingZeros(uint32_t mask) {
    int n = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++n;
    }
    return n;
}

const PixelFormat16& FormatOrDefault() {
    if (!g_formatSet) SetPixelFormatLayout(565);
    return g_format;
}

}  // namespace

const PixelFormat16& GetPixelFormat() { return FormatOrDefault(); }

int SetPixelFormatFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
    if (redMask == 0 || greenMask == 0 || blueMask == 0) return 0;
    PixelFormat16 f{};
    f.redShift = static_cast<uint8_t>(CountTrailingZeros(redMask));
    f.greenShift = static_cast<uint8_t>(CountTrailingZeros(greenMask));
    f.blueShift = static_cast<uint8_t>(CountTrailingZeros(blueMask));
    f.redMax = static_cast<uint8_t>(redMask >> f.redShift);
    f.greenMax = static_cast<uint8_t>(greenMask >> f.greenShift);
    f.blueMax = static_cast<uint8_t>(blueMask >> f.blueShift);
    // For RGB565 red is 0xF800: shift 11, max 31, reduce 3; green 0x07E0: shift 5, max 63, reduce
    // 2; blue 0x001F: shift 0, max 31, reduce 3.
    f.redReduce = f.redMax == 31 ? 3 : 2;
    f.greenReduce = f.greenMax == 31 ? 3 : 2;
    f.blueReduce = f.blueMax == 31 ? 3 : 2;
    // Masks rebuilt from the field positions: blue is everything below green,
    // green everything below red minus blue, red the rest; a 5-bit green
    // (RGB555) leaves the top bit out of red.
    f.blueMask = static_cast<uint16_t>((1u << f.greenShift) - 1);
    f.greenMask = static_cast<uint16_t>(((1u << f.redShift) - 1) - f.blueMask);
    f.redMask = static_cast<uint16_t>(0xFFFF - f.greenMask - f.blueMask);
    // For RGB555 red would come out as 0xFC00; this clears it to 0x7C00.
    if (f.greenReduce == 3) f.redMask &= 0x7FFF;
    g_format = f;
    g_formatSet = true;
    return 1;
}

void SetPixelFormatLayout(int layout) {
    if (layout == 555)
        SetPixelFormatFromMasks(0x7C00, 0x03E0, 0x001F);
    else
        SetPixelFormatFromMasks(0xF800, 0x07E0, 0x001F);
}

uint16_t MakeColor16(int r, int g, int b) {
    const PixelFormat16& f = FormatOrDefault();
    // 565 example: r 255 >> 3 = 31, shifted 11, gives 0xF800.
    return static_cast<uint16_t>(((r & 0xFF) >> f.redReduce) << f.redShift | ((g & 0xFF) >> f.greenReduce) << f.greenShift |
                                 ((b & 0xFF) >> f.blueReduce) << f.blueShift);
}

// Each mask clears the lowest bit of every channel for its layout.
uint16_t HalfMask16() { return FormatOrDefault().greenMax == 63 ? 0xF7DE : 0x7BDE; }

void PixelFormatReset() { SetPixelFormatLayout(565); }
