#include "engine/font_generator.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/font.h"
#include "engine/platform/platform.h"

const char kFontGeneratorDefaultFacePath[] = "/usr/share/fonts/truetype/arphic/uming.ttc";

namespace {

// The family of the collection drawn for Big5 text (traditional forms).
constexpr const char* kPreferredFamily = "AR PL UMing TW";
// Threads that render one size's glyphs side by side, at the most.
constexpr unsigned kMaxRenderThreads = 8;

// An open face set to one pixel size, with its own converter: FreeType's and
// iconv's handles serve one thread at a time, so each thread that renders
// glyphs has a renderer of its own.
struct GlyphRenderer {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    iconv_t toUnicode = reinterpret_cast<iconv_t>(-1);
    int pixelSize = 0;  // size the face is set to, 0 = none
    int baseline = 0;   // cell row of the baseline at pixelSize
};

// The face file mapped once, read only: every renderer's face reads the
// same pages, so the threads' faces do not each bring a copy of the file's
// pages into the process's memory (a CJK collection is some 20 MB).
struct FaceFile {
    const FT_Byte* bytes = nullptr;
    size_t size = 0;
};

struct FontGeneratorRecord {
    std::string facePath;
    bool faceFailed;   // opening failed once: not tried again until reset
    long faceIndex;    // the chosen face of the collection
    FaceFile file;
    GlyphRenderer main;
};

FontGeneratorRecord g_gen{std::string(), false, 0, FaceFile{}, GlyphRenderer{}};

bool MapFaceFile(const char* path, FaceFile* file) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* at = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (at == MAP_FAILED) return false;
    file->bytes = static_cast<const FT_Byte*>(at);
    file->size = static_cast<size_t>(st.st_size);
    return true;
}

void UnmapFaceFile(FaceFile* file) {
    if (file->bytes) munmap(const_cast<FT_Byte*>(file->bytes), file->size);
    *file = FaceFile{};
}

FT_Error NewFace(FT_Library library, const FaceFile& file, long index, FT_Face* face) {
    return FT_New_Memory_Face(library, file.bytes, static_cast<FT_Long>(file.size), index, face);
}

void CloseRenderer(GlyphRenderer& r) {
    if (r.face) FT_Done_Face(r.face);
    if (r.library) FT_Done_FreeType(r.library);
    if (r.toUnicode != reinterpret_cast<iconv_t>(-1)) iconv_close(r.toUnicode);
    r = GlyphRenderer{};
}

void CloseFace() {
    CloseRenderer(g_gen.main);
    UnmapFaceFile(&g_gen.file);
    g_gen.faceFailed = false;
    g_gen.faceIndex = 0;
}

const char* FacePath() { return g_gen.facePath.empty() ? kFontGeneratorDefaultFacePath : g_gen.facePath.c_str(); }

// Opens face `index` of the mapped file and the converter into r (which
// holds nothing yet). On failure r holds nothing again and the step that
// failed is named in *failed.
bool OpenRenderer(GlyphRenderer& r, const FaceFile& file, long index, const char** failed) {
    *failed = "FreeType";
    if (FT_Init_FreeType(&r.library) != 0) {
        r.library = nullptr;
        return false;
    }
    *failed = "face";
    if (NewFace(r.library, file, index, &r.face) != 0) {
        r.face = nullptr;
        CloseRenderer(r);
        return false;
    }
    *failed = "converter";
    r.toUnicode = iconv_open("UTF-32LE", "CP950");
    if (r.toUnicode == reinterpret_cast<iconv_t>(-1)) {
        CloseRenderer(r);
        return false;
    }
    return true;
}

// The face of the collection whose family is the preferred one (the first
// face when none is).
long ChooseFace(FT_Library library, const FaceFile& file) {
    FT_Face probe = nullptr;
    if (NewFace(library, file, -1, &probe) != 0) return -1;
    const long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    for (long i = 0; i < faceCount; ++i) {
        FT_Face f = nullptr;
        if (NewFace(library, file, i, &f) != 0) continue;
        const bool match = f->family_name && std::strcmp(f->family_name, kPreferredFamily) == 0;
        FT_Done_Face(f);
        if (match) return i;
    }
    return 0;
}

bool OpenFace() {
    if (g_gen.main.face) return true;
    if (g_gen.faceFailed) return false;
    const char* path = FacePath();
    g_gen.faceFailed = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        DebugDiagnose("Font generator: FreeType cannot start\n");
        return false;
    }
    const long chosen = MapFaceFile(path, &g_gen.file) ? ChooseFace(library, g_gen.file) : -1;
    FT_Done_FreeType(library);
    if (chosen < 0) {
        UnmapFaceFile(&g_gen.file);
        DebugDiagnose("Font generator: cannot open the face file '%s'\n", path);
        return false;
    }
    const char* failed = nullptr;
    if (!OpenRenderer(g_gen.main, g_gen.file, chosen, &failed)) {
        UnmapFaceFile(&g_gen.file);
        if (std::strcmp(failed, "converter") == 0)
            DebugDiagnose("Font generator: no CP950 converter\n");
        else
            DebugDiagnose("Font generator: cannot open face %ld of '%s'\n", chosen, path);
        return false;
    }
    g_gen.faceIndex = chosen;
    g_gen.faceFailed = false;
    return true;
}

// Unicode of a Big5 code, 0 when the code page has none.
uint32_t CodeToUnicode(GlyphRenderer& r, int code) {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    char* inPtr = in;
    size_t inLeft = 2;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(r.toUnicode, nullptr, nullptr, nullptr, nullptr);
    if (iconv(r.toUnicode, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
        return 0;
    return ReadLe32(out);
}

bool LoadMono(GlyphRenderer& r, uint32_t unicode) {
    return FT_Load_Char(r.face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
           FT_Render_Glyph(r.face->glyph, FT_RENDER_MODE_MONO) == 0;
}

// Sets the pixel size: the bitmap strikes where the face has them (12 and
// 16), the outlines otherwise. The baseline is the highest top of a few
// full-height characters, so that those fill the cell from row 0.
bool SetPixelSize(GlyphRenderer& r, int size) {
    if (r.pixelSize == size) return true;
    if (FT_Set_Pixel_Sizes(r.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    r.pixelSize = size;
    int baseline = 0;
    static const uint32_t kReference[] = {0x570B, 0x2550, 0xFF0C, 0x300C};  // 國 ═ ， 「
    for (uint32_t u : kReference)
        if (LoadMono(r, u) && r.face->glyph->bitmap_top > baseline) baseline = r.face->glyph->bitmap_top;
    if (baseline <= 0 || baseline > size) baseline = size * 7 / 8;
    r.baseline = baseline;
    return true;
}

bool PixelSet(const FT_Bitmap& bm, unsigned x, unsigned y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7))) & 1;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return row[x] >= 128;
    return false;
}

int RenderGlyph(GlyphRenderer& r, int size, int code, uint8_t* glyph) {
    uint32_t unicode = CodeToUnicode(r, code);
    // A character the face lacks stays blank rather than showing the face's
    // missing-glyph box.
    if (unicode == 0 || FT_Get_Char_Index(r.face, unicode) == 0 || !LoadMono(r, unicode)) return 0;
    const FT_GlyphSlot slot = r.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int bytesPerRow = FontBytesPerRow(size);
    // The cell is read size + 3 pixels wide: a glyph may spill a little into
    // the next character's place, as the stored rows allow.
    int columns = 8 * bytesPerRow < size + 3 ? 8 * bytesPerRow : size + 3;
    for (unsigned row = 0; row < bm.rows; ++row) {
        int y = r.baseline - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= size) continue;
        for (unsigned c = 0; c < bm.width; ++c) {
            int x = slot->bitmap_left + static_cast<int>(c);
            if (x < 0 || x >= columns || !PixelSet(bm, c, row)) continue;
            glyph[y * bytesPerRow + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
    return 1;
}

// The Big5 code of every glyph, in glyph order.
std::vector<int> GlyphCodes() {
    std::vector<int> codes;
    codes.reserve(kFontGlyphCount);
    for (int lead = 0xA1; lead <= 0xF9; ++lead) {
        if (lead == 0xC7 || lead == 0xC8) continue;
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            if (trail > 0x7F && trail < 0xA0) continue;
            codes.push_back(lead << 8 | trail);
        }
    }
    return codes;
}

// Renders glyphs [first, end) of the code list into bits.
void RenderRange(GlyphRenderer& r, int size, const std::vector<int>& codes, size_t first, size_t end,
                 uint8_t* bits) {
    const size_t glyphBytes = static_cast<size_t>(size) * FontBytesPerRow(size);
    for (size_t glyph = first; glyph < end; ++glyph) {
        // The last code has no character; its glyph stays empty.
        if (codes[glyph] != 0xF9FF) RenderGlyph(r, size, codes[glyph], bits + glyph * glyphBytes);
    }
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
    if (FontBytesPerRow(size) == 0 || !OpenFace() || !SetPixelSize(g_gen.main, size)) return 0;
    return RenderGlyph(g_gen.main, size, code, glyph);
}

int FontGeneratorRenderAll(int size, uint8_t* bits) {
    if (FontBytesPerRow(size) == 0 || !OpenFace() || !SetPixelSize(g_gen.main, size)) return 0;
    const std::vector<int> codes = GlyphCodes();
    // The glyphs are rendered one by one and each on its own, so the list is
    // cut into equal parts that threads render side by side, each with a
    // renderer of its own on the same face and size: the bits are the same
    // as one thread would make. This thread renders the first part and any
    // part whose thread could not start or open the face.
    const unsigned hardware = std::thread::hardware_concurrency();
    const size_t parts = std::clamp<size_t>(hardware, 1, kMaxRenderThreads);
    const size_t per = (codes.size() + parts - 1) / parts;
    std::vector<char> done(parts, 0);
    std::vector<std::thread> threads;
    const FaceFile& file = g_gen.file;
    const long index = g_gen.faceIndex;
    for (size_t part = 1; part < parts; ++part) {
        const size_t first = std::min(codes.size(), part * per), end = std::min(codes.size(), first + per);
        try {
            threads.emplace_back([&, first, end, part] {
                GlyphRenderer own;
                const char* failed = nullptr;
                if (!OpenRenderer(own, file, index, &failed)) return;
                if (SetPixelSize(own, size)) {
                    RenderRange(own, size, codes, first, end, bits);
                    done[part] = 1;
                }
                CloseRenderer(own);
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    RenderRange(g_gen.main, size, codes, 0, std::min(per, codes.size()), bits);
    for (std::thread& t : threads) t.join();
    for (size_t part = 1; part < parts; ++part) {
        const size_t first = std::min(codes.size(), part * per), end = std::min(codes.size(), first + per);
        if (!done[part]) RenderRange(g_gen.main, size, codes, first, end, bits);
    }
    for (int percent = 25; percent <= 100; percent += 25) DebugPrint("Font %02d: %d%%\n", size, percent);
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
        PlatDataFolderChanged();
    }
    if (!written) DebugMessage(0, "フォントを作成できませんでした。\n");

    // The glyphs serve this run even when the file could not be written.
    uint8_t* owned = new uint8_t[bytes];
    std::memcpy(owned, bits.data(), bytes);
    FontSlotAdopt(slot, size, kFontGlyphCount, owned, bytes, true);
    return 1;
}
