// Writer of bitmap font files ("dat\font%02d.dat"): header, then the glyph
// bits run-length packed. Used by tests to build font fixtures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Zeroed glyph bits for glyphCount glyphs of the size.
std::vector<uint8_t> FontWriterBlankGlyphs(int size, int glyphCount);
// Sets the pixels of one glyph from rows of text, '#' for a set pixel; rows
// and columns past the glyph's stored rows are ignored.
void FontWriterSetGlyph(std::vector<uint8_t>& bits, int size, int glyph, std::initializer_list<const char*> rows);
// The bytes of a font file. face null = "細明體" in Big5.
std::vector<uint8_t> FontWriterBytes(int size, int glyphCount, const std::vector<uint8_t>& bits,
                                     const char* face = nullptr);
// Writes bytes to a file path, creating its folders. True when written.
bool FontWriterWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
