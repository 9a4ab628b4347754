// The generator of missing font files: renders every Big5 code of the glyph
// order with FreeType from the Ming face of "uming.ttc", one bit per pixel,
// and writes "dat\font%02d.dat".
#pragma once

#include <cstdint>

// The face file used when none is set.
extern const char kFontGeneratorDefaultFacePath[];

// Renders all glyphs of the size into the slot and writes the file under
// "dat" (created when missing), with the face name in its header. A size
// above 32 does nothing. When the face file cannot be opened nothing is
// written and the slot is unchanged (0). When only the file cannot be
// written the glyphs are still kept in the slot. Returns 1 when the slot
// holds the generated glyphs.
int FontGenerate(int slot, int size, const char* face);

// Renders the glyphs of every code in glyph order into bits, which holds
// kFontGlyphCount x size x FontBytesPerRow(size) zeroed bytes, on as many
// threads as the machine has cores (up to 8), each with a face of its own.
// Returns 1, or 0 when the size has no glyph bits or the face cannot be
// opened.
int FontGeneratorRenderAll(int size, uint8_t* bits);
// Renders one Big5 code (lead x 256 + trail) into glyph, size x bytes per
// row zeroed bytes. Returns 1 when the code maps to a character the face
// has, else 0 (the glyph stays blank).
int FontGeneratorRenderGlyph(int size, int code, uint8_t* glyph);

// Selects the face file (null = the default); closes a face already open.
void FontGeneratorSetFacePath(const char* path);
// Closes the face and the converter and returns to the default face file.
void FontGeneratorReset();
