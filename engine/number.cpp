/*
 * Draws two-digit numbers by copying 8x16 glyphs out of the picture given to SetSystemPicture.
 * DrawNumber2 checks the picture and its arguments, splits the value into tens and units, and
 * passes each digit to DrawDigit. DrawDigit looks up the glyph's position in kNumberDigitTable,
 * skips a glyph that reaches past the picture, and blits the rest through BltIndexed.
 */
#include "engine/number.h"

#include "engine/blit.h"

const NumberDigitPos kNumberDigitTable[kNumberStyles][10] = {
    {{16, 0}, {24, 0}, {32, 0}, {40, 0}, {48, 0}, {56, 0}, {64, 0}, {72, 0}, {80, 0}, {88, 0}},
    {{32, 72}, {40, 72}, {48, 72}, {56, 72}, {64, 72}, {72, 72}, {80, 72}, {88, 72}, {96, 72}, {104, 72}},
    {{0, 24}, {12, 24}, {24, 24}, {36, 24}, {48, 24}, {60, 24}, {72, 24}, {84, 24}, {96, 24}, {108, 24}},
    {{0, 24}, {12, 24}, {24, 24}, {36, 24}, {48, 24}, {60, 24}, {72, 24}, {84, 24}, {96, 24}, {108, 24}},
};

namespace {

struct NumberState {
    // Borrowed pointer, null until set; the camp menu owns the record.
    const ImageRecord* systemPicture = nullptr;
};

NumberState g_number;

void DrawDigit(const ImageRecord& pic, int digit, uint16_t* dest, int32_t x, int32_t y, int32_t destPitch,
               int32_t destHeight, int32_t style) {
    const NumberDigitPos p = kNumberDigitTable[style][digit];
    // The picture comes from a data file: a glyph outside it is not read.
    if (p.x + kNumberGlyphW > pic.width || p.y + kNumberGlyphH > pic.height) return;
    BltIndexed(BlitArgs{dest, x, y, destPitch, destHeight, kNumberGlyphW, kNumberGlyphH, pic.pixels, p.x, p.y,
                        pic.width, pic.colours, 0, nullptr});
}

}  // namespace

void SetSystemPicture(const ImageRecord* picture) { g_number.systemPicture = picture; }

const ImageRecord* GetSystemPicture() { return g_number.systemPicture; }

void NumberReset() { g_number = NumberState{}; }

void DrawNumber2(int32_t value, uint16_t* dest, int32_t x, int32_t y, int32_t destPitch, int32_t destHeight,
                 int32_t style) {
    const ImageRecord* pic = g_number.systemPicture;
    if (!pic || !pic->pixels || !pic->colours || !dest) return;
    if (value < 0 || style < 0 || style >= kNumberStyles) return;
    // value 137 gives tens 3 and units 7; value 5 gives tens 0, so only the units glyph is drawn,
    // still at x + 9.
    const int tens = (value % 100) / 10;
    const int units = value % 10;
    if (tens != 0) DrawDigit(*pic, tens, dest, x, y, destPitch, destHeight, style);
    DrawDigit(*pic, units, dest, x + 9, y, destPitch, destHeight, style);
}
