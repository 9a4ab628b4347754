// The screen's 16-bit channel layout (RGB565 or RGB555), detected when the
// display is set up. Every colour, blend mask and tint is built from it.
#pragma once

#include <cstdint>

struct PixelFormat16 {
    uint8_t blueMax, greenMax, redMax;           // channel mask shifted down
    uint8_t blueReduce, greenReduce, redReduce;  // right shift from 8 bits: 3 for a 5-bit channel, else 2
    uint8_t blueShift, greenShift, redShift;     // bit position of each channel
    uint16_t redMask, greenMask, blueMask;
};

// The live layout (RGB565 until a display or a test sets another).
const PixelFormat16& GetPixelFormat();
// Sets the layout from the three channel masks, by the detection rule.
// Returns 1, or 0 when a mask is zero (the layout is then unchanged).
int SetPixelFormatFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
// Test and tool helper: layout 565 or 555.
void SetPixelFormatLayout(int layout);
// A screen colour from 8-bit components.
uint16_t MakeColor16(int r, int g, int b);
// The 50 % blend mask: 0xF7DE on RGB565, 0x7BDE on RGB555.
uint16_t HalfMask16();
// Back to the start: RGB565.
void PixelFormatReset();
