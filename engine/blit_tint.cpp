// Brightness and tint of colour tables and single colours.
#include "engine/blit.h"
#include "engine/pixel_format.h"

namespace {

// A channel of the colour as a 5-bit value; a 6-bit green drops its lowest bit.
uint32_t Channel5(uint32_t colour, uint32_t mask, int shift, int max) {
    uint32_t v = (colour & mask) >> shift;
    return max == 63 ? v >> 1 : v;
}

// Level rule of the tables, on 8-bit values: 128 keeps, 0 gives black, 255
// nearly full.
uint32_t Level8(uint32_t c, int level) {
    if (level > 128) return c + ((255 - c) * static_cast<uint32_t>(level - 128) >> 7);
    return c * static_cast<uint32_t>(level) >> 7;
}

// Level rule of TintColor, on 5-bit values (note: level - 127 here).
uint32_t Level5(uint32_t c, int level) {
    if (level > 128) return c + ((31 - c) * static_cast<uint32_t>(level - 127) >> 7);
    return c * static_cast<uint32_t>(level) >> 7;
}

}  // namespace

void MakeTintedColorTable(uint16_t* dest, const uint16_t* src, int redLevel, int greenLevel, int blueLevel) {
    const PixelFormat16& f = GetPixelFormat();
    const int rl = redLevel & 0xFF, gl = greenLevel & 0xFF, bl = blueLevel & 0xFF;
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = src[i];
        const uint32_t r = Level8(Channel5(c, f.redMask, f.redShift, f.redMax) * 8, rl);
        const uint32_t g = Level8(Channel5(c, f.greenMask, f.greenShift, f.greenMax) * 8, gl);
        const uint32_t b = Level8(Channel5(c, f.blueMask, f.blueShift, f.blueMax) * 8, bl);
        dest[i] = static_cast<uint16_t>((r / 8) << f.redShift | (g >> f.greenReduce) << f.greenShift |
                                        (b / 8) << f.blueShift);
    }
}

uint16_t TintColor(uint16_t* out, uint16_t colour, int redLevel, int greenLevel, int blueLevel) {
    const PixelFormat16& f = GetPixelFormat();
    const uint32_t r = Level5(Channel5(colour, f.redMask, f.redShift, f.redMax), redLevel & 0xFF);
    const uint32_t g = Level5(Channel5(colour, f.greenMask, f.greenShift, f.greenMax), greenLevel & 0xFF);
    const uint32_t b = Level5(Channel5(colour, f.blueMask, f.blueShift, f.blueMax), blueLevel & 0xFF);
    const int greenShift = f.greenShift + (f.greenMax == 63 ? 1 : 0);
    const uint16_t result = static_cast<uint16_t>(r << f.redShift | g << greenShift | b << f.blueShift);
    if (out) *out = result;
    return result;
}
