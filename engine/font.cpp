#include "engine/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/font_generator.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/text.h"

const char kFontDefaultFace[] = "\xB2\xD3\xA9\xFA\xC5\xE9";  // 細明體

namespace {

// A font file is at most the header plus 1.5 times the largest glyph block
// (65535 glyphs of 32 rows of 4 bytes); anything longer is not a font file.
constexpr long kFontFileMaxBytes = kFontFileHeaderBytes + 65535L * 32 * 4 * 3 / 2 + 16;

struct FontRecord {
    FontSlot slots[kFontSlotCount];
    // The font description used for the system's text functions.
    char faceName[kFontFaceNameBytes];
    int32_t descWidth;
};

FontRecord g_font{};

// Keeps at most the name's first 31 bytes, always zero-terminated.
void SetFaceName(const char* face) {
    std::memset(g_font.faceName, 0, sizeof g_font.faceName);
    std::memcpy(g_font.faceName, face, strnlen(face, sizeof g_font.faceName - 1));
}

// Reads the whole file. 1 = read, 0 = cannot be opened, -1 = unreadable.
int ReadFontFile(const char* path, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    int result = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long length = std::ftell(f);
        if (length >= 0 && length <= kFontFileMaxBytes && std::fseek(f, 0, SEEK_SET) == 0) {
            out.resize(static_cast<size_t>(length));
            if (length == 0 || std::fread(out.data(), 1, out.size(), f) == out.size()) result = 1;
        }
    }
    std::fclose(f);
    return result;
}

// Generates the missing (or refused) file of the size into the slot.
int GenerateMissing(int slot, int size) {
    DebugMessage(0, "\n'font%02d.dat'見つかりません。今からフォントを作成します。\n", size);
    DebugMessage(0, "しばらくおまちください。\n");
    int ok = FontGenerate(slot, size, kFontDefaultFace);
    DebugMessage(0, "フォント作成終了。\n");
    return ok;
}

}  // namespace

int FontBytesPerRow(int size) {
    if (size <= 0 || size > kFontMaxGlyphSize) return 0;
    return (size + 7) / 8;
}

int FontCodeToGlyph(int code) {
    int lead = (code >> 8) & 0xFF;
    int trail = code & 0xFF;
    int base;
    if (lead >= 0xA1 && lead <= 0xC6)
        base = (lead - 0xA1) * kFontGlyphsPerLead;
    else if (lead >= 0xC9 && lead <= 0xF9)
        base = (lead - 0xA3) * kFontGlyphsPerLead;
    else
        return 0;
    if (trail >= 0x40 && trail <= 0x7F) return base + trail - 0x40;
    if (trail >= 0xA0) return base + trail - 0x60;
    return 0;
}

std::vector<uint8_t> FontPackRle(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size + size / 2 + 1);  // pairs pack to three bytes
    size_t i = 0;
    while (i < size) {
        uint8_t b = data[i];
        size_t run = 0;  // equal bytes after this one, at most 255
        while (run < 255 && i + 1 + run < size && data[i + 1 + run] == b) ++run;
        out.push_back(b);
        if (run > 0) {
            out.push_back(b);
            out.push_back(static_cast<uint8_t>(run));
        }
        i += run + 1;
    }
    return out;
}

long FontUnpackRle(uint8_t* dest, size_t destSize, const uint8_t* packed, size_t packedSize) {
    size_t in = 0;
    size_t out = 0;
    while (in < packedSize && out < destSize) {
        uint8_t b = packed[in];
        if (in + 1 < packedSize && packed[in + 1] == b) {
            if (in + 2 >= packedSize) return -1;  // triple cut by the end of the data
            size_t count = static_cast<size_t>(packed[in + 2]) + 1;
            if (count > destSize - out) count = destSize - out;
            std::memset(dest + out, b, count);
            out += count;
            in += 3;
        } else {
            dest[out++] = b;
            in += 1;
        }
    }
    return static_cast<long>(out);
}

std::vector<uint8_t> FontBuildFile(int size, int glyphCount, const char* face, const uint8_t* glyphBits,
                                   size_t glyphBitsSize) {
    const std::vector<uint8_t> packed = FontPackRle(glyphBits, glyphBitsSize);
    // The header and the packed glyphs at their final size, so that nothing
    // is appended past the header afterwards.
    std::vector<uint8_t> file(kFontFileHeaderBytes + packed.size(), 0);
    WriteLe16(&file[0], static_cast<uint16_t>(glyphCount));
    file[2] = static_cast<uint8_t>(size);
    const char* name = face ? face : kFontDefaultFace;
    size_t nameLength = std::strlen(name);
    if (nameLength > kFontFaceNameBytes - 1) nameLength = kFontFaceNameBytes - 1;
    std::memcpy(&file[3], name, nameLength);
    WriteLe32(&file[35], static_cast<uint32_t>(packed.size()));
    std::copy(packed.begin(), packed.end(), file.begin() + kFontFileHeaderBytes);
    return file;
}

void FontReset() {
    for (FontSlot& s : g_font.slots) delete[] s.glyphBits;
    g_font = FontRecord{};
}

void FontInit() {
    FontReset();
    // The description of the system font, made fixed-width by the face.
    g_font.descWidth = 0;
    SetFaceName(kFontDefaultFace);
}

const char* FontFaceName() { return g_font.faceName; }

void FontSetFaceName(const char* face) { SetFaceName(face ? face : kFontDefaultFace); }

FontSlot* FontGetSlot(int slot) {
    if (slot < 0 || slot >= kFontSlotCount) return nullptr;
    return &g_font.slots[slot];
}

void FontSlotAdopt(int slot, int size, int glyphCount, uint8_t* bits, uint32_t bytes, bool setSize) {
    FontSlot* s = FontGetSlot(slot);
    if (!s) {
        delete[] bits;
        return;
    }
    delete[] s->glyphBits;
    s->glyphBits = bits;
    s->glyphBytes = bits ? bytes : 0;
    s->glyphCount = bits ? glyphCount : 0;
    if (setSize) s->size = size;
}

int FontLoad(int slot, int size) {
    if (!FontGetSlot(slot)) return 0;
    char gamePath[32];
    std::snprintf(gamePath, sizeof gamePath, "dat\\font%02d.dat", size);
    char path[4096];
    std::vector<uint8_t> file;
    int read = PlatResolvePath(gamePath, path, sizeof path) ? ReadFontFile(path, file) : 0;
    if (read == 0) return GenerateMissing(slot, size);

    DebugPrint("Font File Loading....");
    // A damaged file would leave every text of its size blank for good: it
    // is refused, then made again as if it were missing.
    auto regenerate = [&](const char* why) {
        DebugPrint("フォントファイルエラー\n");
        DebugRefused(path, nullptr, why);
        return GenerateMissing(slot, size);
    };
    if (read < 0) return regenerate("cannot be read, or too large");
    if (file.size() < static_cast<size_t>(kFontFileHeaderBytes)) return regenerate("shorter than its header");
    int glyphCount = ReadLe16(&file[0]);
    int fileSize = file[2];
    if (fileSize != size) {
        // A file of another size would put every glyph at the wrong place:
        // it is replaced by a generated one.
        DebugDiagnose("Font size %d in '%s', %d expected: generating it again\n", fileSize, gamePath, size);
        return GenerateMissing(slot, size);
    }
    int bytesPerRow = FontBytesPerRow(fileSize);
    if (bytesPerRow == 0) {
        // The slot keeps the file's unusable size and no glyphs: it draws nothing.
        FontSlotAdopt(slot, fileSize, 0, nullptr, 0, true);
        DebugPrint("Font Size Error\n");
        return 0;
    }
    uint32_t packedSize = ReadLe32(&file[35]);
    if (packedSize > file.size() - kFontFileHeaderBytes) return regenerate("packed glyphs cut short");
    uint32_t unpackedSize = static_cast<uint32_t>(glyphCount) * fileSize * bytesPerRow;
    uint8_t* bits = new uint8_t[unpackedSize > 0 ? unpackedSize : 1]();
    if (FontUnpackRle(bits, unpackedSize, &file[kFontFileHeaderBytes], packedSize) != static_cast<long>(unpackedSize)) {
        delete[] bits;
        return regenerate("packed glyphs damaged or cut short");
    }
    char face[kFontFaceNameBytes];
    std::memcpy(face, &file[3], kFontFaceNameBytes);
    face[kFontFaceNameBytes - 1] = 0;
    SetFaceName(face);
    FontSlotAdopt(slot, fileSize, glyphCount, bits, unpackedSize, true);

    DebugPrint("Compleate.(%d)\n", slot);
    DebugPrint("Loading Font Name : %s\n", face);
    DebugPrint("        Font Size : %7ddot\n", fileSize);
    DebugPrint("        Font Num  : %7d\n", glyphCount);
    DebugPrint("    Compress Size : %7udbyte\n", packedSize);
    DebugPrint("  DeCompress Size : %7udbyte\n", unpackedSize);
    DebugPrint("    Compress Rate : %7d%%\n",
               unpackedSize ? static_cast<int>(static_cast<uint64_t>(packedSize) * 100 / unpackedSize) : 0);
    return 1;
}

void FontFree(int slot) {
    FontSlot* s = FontGetSlot(slot);
    if (!s) return;
    FontSlotAdopt(slot, 0, 0, nullptr, 0, true);
}

void FontFreeAll() {
    for (int slot = 0; slot < kFontSlotCount; ++slot) FontFree(slot);
}

void FontColorInit() {
    static const int kSizes[kFontSlotCount] = {20, 12, 16};
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        FontLoad(slot, kSizes[slot]);
        FontSlot style{};
        style.size = kSizes[slot];
        style.color = MakeColor16(255, 255, 255);
        style.flags = kFontFlagGradient | kFontFlagOutline;
        FontSetStyle(slot, &style);
    }
}
