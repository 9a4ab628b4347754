// The small two-digit number drawer of the menu screens, reading its 8x16
// digit glyphs from the camp menu's system picture ("system.bmp").
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

// Position of one 8x16 digit glyph in the system picture.
struct NumberDigitPos {
    int32_t x, y;
};

constexpr int kNumberStyles = 4;
constexpr int kNumberGlyphW = 8;
constexpr int kNumberGlyphH = 16;

// The digit table [style row][digit], shared with the camp menu's number
// drawers. Row 0: x = 16 + 8d, y = 0; row 1: x = 32 + 8d, y = 72; rows 2 and
// 3: x = 12d, y = 24.
extern const NumberDigitPos kNumberDigitTable[kNumberStyles][10];

// Sets the picture the glyphs come from (the camp menu's "system.bmp", owned
// by the camp menu), or null when it is unloaded. The record is read at each
// draw, so it may be loaded or freed after being set.
void SetSystemPicture(const ImageRecord* picture);
const ImageRecord* GetSystemPicture();
// Returns the module to its start state (no system picture).
void NumberReset();

// Draws value (0-99; taken mod 100) as up to two digits: the tens glyph at
// (x, y) when not 0, the units glyph at (x + 9, y), transparent (index 0 not
// drawn), clipped to the destination. Draws nothing for a negative value, a
// style row outside 0-3, or while no system picture is loaded; a glyph that
// lies outside the picture is skipped.
void DrawNumber2(int32_t value, uint16_t* dest, int32_t x, int32_t y, int32_t destPitch, int32_t destHeight,
                 int32_t style);
