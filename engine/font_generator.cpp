#include "engine/font_generator.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/font.h"
#include "engine/platform/platform.h"

const char kFontGeneratorDefaultFacePath[] = "/usr/share/fonts/truetype/arphic/uming.ttc";

namespace {

// The family of the collection drawn for Big5 text (traditional forms).
constexpr const char* kPreferredFamily = "AR PL UMing TW";

struct FontGeneratorRecord {
    std::string facePath;
    FT_Library library;
    FT_Face face;
    bool faceFailed;       // opening failed once: not tried again until reset
    iconv_t toUnicode;     // CP950 -> UTF-32LE, one handle for every code
    int pixelSize;         // size the face is set to, 0 = none
    int baseline;          // cell row of the baseline at pixelSize
};

FontGeneratorRecord g_gen{std::string(), nullptr, nullptr, false, reinterpret_cast<iconv_t>(-1), 0, 0};

void CloseFace() {
    if (g_gen.face) FT_Done_Face(g_gen.face);
    if (g_gen.library) FT_Done_FreeType(g_gen.library);
    if (g_gen.toUnicode != reinterpret_cast<iconv_t>(-1)) iconv_close(g_gen.toUnicode);
    g_gen.face = nullptr;
    g_gen.library = nullptr;
    g_gen.toUnicode = reinterpret_cast<iconv_t>(-1);
    g_gen.faceFailed = false;
    g_gen.pixelSize = 0;
    g_gen.baseline = 0;
}

bool OpenFace() {
    if (g_gen.face) return true;
    if (g_gen.faceFailed) return false;
    const char* path = g_gen.facePath.empty() ? kFontGeneratorDefaultFacePath : g_gen.facePath.c_str();
    g_gen.faceFailed = true;
    if (!g_gen.library && FT_Init_FreeType(&g_gen.library) != 0) {
        g_gen.library = nullptr;
        DebugDiagnose("Font generator: FreeType cannot start\n");
        return false;
    }
    FT_Face probe = nullptr;
    if (FT_New_Face(g_gen.library, path, -1, &probe) != 0) {
        DebugDiagnose("Font generator: cannot open the face file '%s'\n", path);
        return false;
    }
    long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    long chosen = 0;
    for (long i = 0; i < faceCount; ++i) {
        FT_Face f = nullptr;
        if (FT_New_Face(g_gen.library, path, i, &f) != 0) continue;
        bool match = f->family_name && std::strcmp(f->family_name, kPreferredFamily) == 0;
        FT_Done_Face(f);
        if (match) {
            chosen = i;
            break;
        }
    }
    if (FT_New_Face(g_gen.library, path, chosen, &g_gen.face) != 0) {
        g_gen.face = nullptr;
        DebugDiagnose("Font generator: cannot open face %ld of '%s'\n", chosen, path);
        return false;
    }
    g_gen.toUnicode = iconv_open("UTF-32LE", "CP950");
    if (g_gen.toUnicode == reinterpret_cast<iconv_t>(-1)) {
        DebugDiagnose("Font generator: no CP950 converter\n");
        FT_Done_Face(g_gen.face);
        g_gen.face = nullptr;
        return false;
    }
    g_gen.faceFailed = false;
    return true;
}

// Unicode of a Big5 code, 0 when the code page has none.
uint32_t CodeToUnicode(int code) {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    char* inPtr = in;
    size_t inLeft = 2;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(g_gen.toUnicode, nullptr, nullptr, nullptr, nullptr);
    if (iconv(g_gen.toUnicode, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
        return 0;
    return ReadLe32(out);
}

bool LoadMono(uint32_t unicode) {
    return FT_Load_Char(g_gen.face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
           FT_Render_Glyph(g_gen.face->glyph, FT_RENDER_MODE_MONO) == 0;
}

// Sets the pixel size: the bitmap strikes where the face has them (12 and
// 16), the outlines otherwise. The baseline is the highest top of a few
// full-height characters, so that those fill the cell from row 0.
bool SetPixelSize(int size) {
    if (g_gen.pixelSize == size) return true;
    if (FT_Set_Pixel_Sizes(g_gen.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    g_gen.pixelSize = size;
    int baseline = 0;
    static const uint32_t kReference[] = {0x570B, 0x2550, 0xFF0C, 0x300C};  // 國 ═ ， 「
    for (uint32_t u : kReference)
        if (LoadMono(u) && g_gen.face->glyph->bitmap_top > baseline) baseline = g_gen.face->glyph->bitmap_top;
    if (baseline <= 0 || baseline > size) baseline = size * 7 / 8;
    g_gen.baseline = baseline;
    return true;
}

bool PixelSet(const FT_Bitmap& bm, unsigned x, unsigned y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7))) & 1;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return row[x] >= 128;
    return false;
}

int RenderGlyph(int size, int code, uint8_t* glyph) {
    uint32_t unicode = CodeToUnicode(code);
    // A character the face lacks stays blank rather than showing the face's
    // missing-glyph box.
    if (unicode == 0 || FT_Get_Char_Index(g_gen.face, unicode) == 0 || !LoadMono(unicode)) return 0;
    const FT_GlyphSlot slot = g_gen.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int bytesPerRow = FontBytesPerRow(size);
    // The cell is read size + 3 pixels wide: a glyph may spill a little into
    // the next character's place, as the stored rows allow.
    int columns = 8 * bytesPerRow < size + 3 ? 8 * bytesPerRow : size + 3;
    for (unsigned r = 0; r < bm.rows; ++r) {
        int y = g_gen.baseline - slot->bitmap_top + static_cast<int>(r);
        if (y < 0 || y >= size) continue;
        for (unsigned c = 0; c < bm.width; ++c) {
            int x = slot->bitmap_left + static_cast<int>(c);
            if (x < 0 || x >= columns || !PixelSet(bm, c, r)) continue;
            glyph[y * bytesPerRow + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
    return 1;
}

}  // namespace

void FontGeneratorSetFacePath(const char* path) {
    CloseFace();
    g_gen.facePath = path ? path : "";
}

void FontGeneratorReset() {
    CloseFace();
    g_gen.facePath.clear();
}

int FontGeneratorRenderGlyph(int size, int code, uint8_t* glyph) {
    if (FontBytesPerRow(size) == 0 || !OpenFace() || !SetPixelSize(size)) return 0;
    return RenderGlyph(size, code, glyph);
}

int FontGeneratorRenderAll(int size, uint8_t* bits) {
    if (FontBytesPerRow(size) == 0 || !OpenFace() || !SetPixelSize(size)) return 0;
    const size_t glyphBytes = static_cast<size_t>(size) * FontBytesPerRow(size);
    int glyph = 0;
    int nextReport = 1;
    for (int lead = 0xA1; lead <= 0xF9; ++lead) {
        if (lead == 0xC7 || lead == 0xC8) continue;
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            if (trail > 0x7F && trail < 0xA0) continue;
            int code = lead << 8 | trail;
            // The last code has no character; its glyph stays empty.
            if (code != 0xF9FF) RenderGlyph(size, code, bits + glyph * glyphBytes);
            ++glyph;
            if (glyph * 4 >= nextReport * kFontGlyphCount) {
                DebugPrint("Font %02d: %d%%\n", size, nextReport * 25);
                ++nextReport;
            }
        }
    }
    return 1;
}

int FontGenerate(int slot, int size, const char* face) {
    if (!FontGetSlot(slot) || size > kFontMaxGlyphSize || FontBytesPerRow(size) == 0) return 0;
    FontSetFaceName(face);
    const uint32_t bytes = static_cast<uint32_t>(kFontGlyphCount) * size * FontBytesPerRow(size);
    std::vector<uint8_t> bits(bytes, 0);
    if (!FontGeneratorRenderAll(size, bits.data())) return 0;

    char gamePath[32];
    std::snprintf(gamePath, sizeof gamePath, "dat\\font%02d.dat", size);
    char path[4096];
    bool written = false;
    if (PlatResolvePath(gamePath, path, sizeof path)) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::vector<uint8_t> file = FontBuildFile(size, kFontGlyphCount, face, bits.data(), bits.size());
        // Written beside it and renamed over it, so that a run stopped
        // half-way never leaves a cut file behind.
        const std::string temporary = std::string(path) + ".tmp";
        if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
            written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
            written = std::fclose(f) == 0 && written;
            written = written && std::rename(temporary.c_str(), path) == 0;
            if (!written) std::remove(temporary.c_str());
        }
    }
    if (!written) DebugMessage(0, "フォントを作成できませんでした。\n");

    // The glyphs serve this run even when the file could not be written.
    uint8_t* owned = new uint8_t[bytes];
    std::memcpy(owned, bits.data(), bytes);
    FontSlotAdopt(slot, size, kFontGlyphCount, owned, bytes, true);
    return 1;
}
