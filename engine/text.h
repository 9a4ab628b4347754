// Text drawing in the bitmap fonts of the three font slots (engine/font.h).
// Texts are Big5 bytes, two a character; an ASCII space as a first byte is
// the full-width space. Every character is the slot's size wide (twice that
// in double size): there is no measuring, callers use size x characters.
// Every pixel written, outline and shadow included, is clipped to the
// destination buffer (pitch pixels wide, height rows).
#pragma once

#include <cstdint>

#include "engine/font.h"

// Copies the style (size, the four colours, flags) of a record into the
// slot. The size must be 1-64 and, when the slot holds glyphs, their size;
// otherwise the slot is unchanged.
void FontSetStyle(int slot, const FontSlot* style);
// Copies the whole slot record (the copy shares the glyph bits).
void FontGetStyle(int slot, FontSlot* out);
// Set the text colour; return the old one (0 for a bad slot).
int FontSetColor(int slot, uint16_t color);
int FontSetColorRGB(int slot, int r, int g, int b);
// Set the shadow colour and flag 1; return the old shadow colour when flag 1
// was set, else -1.
int FontSetShadowColor(int slot, uint16_t color);
int FontSetShadowColorRGB(int slot, int r, int g, int b);
// Set the gradient's bottom colour and flag 2; return the old one when flag
// 2 was set, else -1.
int FontSetGradColor(int slot, uint16_t color);
int FontSetGradColorRGB(int slot, int r, int g, int b);

// Formats the text (printf style, into 256 bytes; a cut text keeps whole
// pairs) and draws it in the slot's style with the first character's
// top-left at (x, y). Pass data texts as an argument ("%s"), never as the
// format.
void FontDrawText(uint16_t* dest, int x, int y, int pitch, int height, int slot, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
// The same with an unformatted text (at most 255 bytes are drawn).
void FontDrawString(uint16_t* dest, int x, int y, int pitch, int height, int slot, const char* text);

// 8-bit forms for pictures drawn later through a colour table.
// Slot 2, glyph pixels in index 0, centred in a field of fieldWidth pixels.
void FontDrawCentered8(uint8_t* dest, int x, int y, int fieldWidth, int pitch, int height, const char* text);
// Slot 1, 3 rows below y: each character's outline in index 1, then its
// glyph pixels in index 209.
void FontDrawOutlined8(uint8_t* dest, int x, int y, int pitch, int height, const char* text);
