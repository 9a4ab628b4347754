/*
 * Builds font fixtures: FontWriterBlankGlyphs sizes zeroed bits of glyphCount × size rows of
 * FontBytesPerRow(size) bytes, FontWriterSetGlyph draws one glyph into them from text rows, and
 * FontWriterBytes packs them with FontPackRle behind the header.
 */
#include "tools/font_writer.h"

#include <cstring>

#include "engine/bytes.h"
#include "engine/font.h"
#include "tools/file_out.h"

std::vector<uint8_t> FontWriterBlankGlyphs(int size, int glyphCount) {
    return std::vector<uint8_t>(static_cast<size_t>(glyphCount) * size * FontBytesPerRow(size), 0);
}

void FontWriterSetGlyph(std::vector<uint8_t>& bits, int size, int glyph, std::initializer_list<const char*> rows) {
    const int bytesPerRow = FontBytesPerRow(size);
    // Glyphs are stored one after another: if FontBytesPerRow gives 2 at size 16, glyph 3 starts
    // at byte 3 × 16 × 2 = 96.
    const size_t start = static_cast<size_t>(glyph) * size * bytesPerRow;
    int r = 0;
    for (const char* row : rows) {
        if (r >= size) break;
        for (int c = 0; row[c] && c < 8 * bytesPerRow; ++c) {
            size_t at = start + r * bytesPerRow + c / 8;
            if (at >= bits.size()) return;
            // Column c maps to bit 7 − c % 8 of byte c / 8, so the leftmost pixel is the high bit;
            // any character other than '#' clears it.
            uint8_t bit = static_cast<uint8_t>(0x80 >> (c % 8));
            if (row[c] == '#')
                bits[at] |= bit;
            else
                bits[at] &= static_cast<uint8_t>(~bit);
        }
        ++r;
    }
}

std::vector<uint8_t> FontWriterBytes(int size, int glyphCount, const std::vector<uint8_t>& bits, const char* face) {
    // Header written field by field: count (u16), size (u8), face (32 bytes,
    // zero-filled), packed size (u32), all little-endian.
    std::vector<uint8_t> packed = FontPackRle(bits.data(), bits.size());
    std::vector<uint8_t> out;
    AppendLe16(out, static_cast<uint16_t>(glyphCount));
    out.push_back(static_cast<uint8_t>(size));
    char name[32] = {};
    // At most 31 bytes are copied, so the 32-byte field always ends with a zero and a longer face
    // is cut.
    std::strncpy(name, face ? face : "\xB2\xD3\xA9\xFA\xC5\xE9", sizeof name - 1);
    out.insert(out.end(), name, name + sizeof name);
    AppendLe32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

bool FontWriterWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytesFile(path, bytes);
}
