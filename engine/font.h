// Bitmap fonts: the three font slots, the font files "dat\font%02d.dat" with
// their run-length packing and glyph numbering, and loading at start.
// Text drawing with the slots is in engine/text.h; the generator of missing
// font files in engine/font_generator.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kFontSlotCount = 3;
// Glyphs of a font file: 160 per lead byte, lead bytes 0xA1-0xC6 and 0xC9-0xF9.
constexpr int kFontGlyphCount = 13920;
constexpr int kFontGlyphsPerLead = 160;
constexpr int kFontRowColorCount = 480;
constexpr int kFontFaceNameBytes = 32;
// Header: count (2), size (1), face name (32), packed size (4).
constexpr int kFontFileHeaderBytes = 39;
// Largest glyph size with glyph bits (4 bytes per row).
constexpr int kFontMaxGlyphSize = 32;

// Style flags of a slot.
constexpr int kFontFlagShadow = 1;
constexpr int kFontFlagGradient = 2;
constexpr int kFontFlagOutline = 4;
constexpr int kFontFlagDouble = 8;

// The face "細明體" in Big5, as file headers and the font description hold it.
extern const char kFontDefaultFace[];

// One font slot. Copies taken with FontGetStyle share the glyph bits; only
// the slot itself owns them.
struct FontSlot {
    int32_t size;         // glyph height and advance in pixels; 0 = empty slot
    int32_t glyphCount;   // glyphs held in glyphBits
    uint16_t color;       // text colour (screen format)
    uint16_t color2;      // bottom colour of the vertical gradient
    uint16_t shadowColor; // shadow and outline colour
    uint16_t color4;      // stored with the style, not drawn
    int32_t flags;        // kFontFlag...
    uint8_t* glyphBits;   // glyphCount x size x FontBytesPerRow(size) bytes
    uint16_t rowColors[kFontRowColorCount];  // colour of each glyph row, built before drawing
    uint32_t glyphBytes;  // bytes owned at glyphBits (bounds every glyph read)
};

// Bytes per glyph row: 1 up to 8 pixels, 2 up to 16, 3 up to 24, 4 up to 32,
// 0 for larger (or non-positive) sizes, which hold no glyphs.
int FontBytesPerRow(int size);

// Glyph number of a Big5 code (lead x 256 + trail); codes outside the lead
// ranges 0xA1-0xC6, 0xC9-0xF9 or the trail ranges 0x40-0x7F, 0xA0-0xFF give
// glyph 0, the full-width space.
int FontCodeToGlyph(int code);

// Run-length code: a triple b, b, n stands for n + 1 copies of b; any other
// byte stands for itself. Runs longer than 256 are split.
std::vector<uint8_t> FontPackRle(const uint8_t* data, size_t size);
// Unpacks into dest, never past destSize. Returns the bytes written, or -1
// when the packed data ends inside a triple (a corrupt file).
long FontUnpackRle(uint8_t* dest, size_t destSize, const uint8_t* packed, size_t packedSize);

// The bytes of a font file (header and packed glyph bits). face may be null
// (then kFontDefaultFace).
std::vector<uint8_t> FontBuildFile(int size, int glyphCount, const char* face, const uint8_t* glyphBits,
                                   size_t glyphBitsSize);

// Resets the module: frees every slot's glyph bits and empties the slots.
void FontReset();
// Takes the system font's description (face "細明體", width 0) and empties
// the three slots. Called once at start.
void FontInit();
// Loads "dat\font%02d.dat" of the size into the slot; a missing file, or one
// whose size byte differs from the size, is generated (FontGenerate). A
// corrupt file leaves the slot unchanged. Returns 1 when the slot holds
// glyphs of the size afterwards, else 0.
int FontLoad(int slot, int size);
// Frees the slot's glyph bits and sets its size to 0.
void FontFree(int slot);
// FontFree for slots 0, 1 and 2 (at shutdown).
void FontFreeAll();
// Loads the three bitmap fonts (slots 0, 1, 2 at sizes 20, 12, 16) and sets
// their style: white to black gradient with outline (flags 6).
void FontColorInit();

// The face name of the font description (from FontInit, the last file
// loaded or the last generation).
const char* FontFaceName();
void FontSetFaceName(const char* face);

// The slot record, for the text drawer and tests; null for a bad slot.
FontSlot* FontGetSlot(int slot);
// Gives the slot the glyph bits (taking ownership of a block made with
// new uint8_t[]), freeing its old ones; sets the glyph count and, when
// setSize, the size. Used by the loader and the generator.
void FontSlotAdopt(int slot, int size, int glyphCount, uint8_t* bits, uint32_t bytes, bool setSize);
