// Font files: packing, glyph numbering, loading, generation and damaged files.
#include "engine/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/font_generator.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "engine/text.h"
#include "support/reset.h"
#include "tools/font_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Repeat and Cat build the long-run and mixed inputs for the packing table.
Bytes Repeat(size_t n, uint8_t b) { return Bytes(n, b); }
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the whole file as raw bytes; a missing file gives an empty vector.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the set bits, used as the amount of ink in a glyph or glyph set.
int CountSetBits(const uint8_t* p, size_t n) {
    int count = 0;
    for (size_t i = 0; i < n; ++i) count += __builtin_popcount(p[i]);
    return count;
}

// The packed form copies single bytes. A run becomes the byte twice plus a count byte equal to the
// run length minus one, so runs are capped at 256. For example, 300 0xAA bytes become a 256-run
// (0xFF) and a 44-run (43).
TEST(FontPack, PacksAndUnpacksTheDocumentedExamples) {
    struct Case {
        const char* name;
        Bytes plain;
        Bytes packed;
    };
    const Case cases[] = {
        {"mixed", {0x00, 0x00, 0x00, 0x05, 0x05, 0x07}, {0x00, 0x00, 0x02, 0x05, 0x05, 0x01, 0x07}},
        {"pair", {0x07, 0x07}, {0x07, 0x07, 0x01}},
        {"single", {0x09}, {0x09}},
        {"empty", {}, {}},
        {"run of 256", Repeat(256, 0xAA), {0xAA, 0xAA, 0xFF}},
        {"run of 257", Repeat(257, 0xAA), {0xAA, 0xAA, 0xFF, 0xAA}},
        {"run of 300", Repeat(300, 0xAA), {0xAA, 0xAA, 0xFF, 0xAA, 0xAA, 43}},
        {"run after single", Cat({0x01}, Repeat(3, 0x02)), {0x01, 0x02, 0x02, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontPackRle(c.plain.data(), c.plain.size()), c.packed);
        // The buffer has 4 spare 0xEE bytes, but the capacity passed is exactly plain.size(), so
        // both the count and the bytes are checked at the exact size.
        Bytes back(c.plain.size() + 4, 0xEE);
        long n = FontUnpackRle(back.data(), c.plain.size(), c.packed.data(), c.packed.size());
        EXPECT_EQ(n, static_cast<long>(c.plain.size()));
        back.resize(c.plain.size());
        EXPECT_EQ(back, c.plain);
    }
}

// The worst case is pairs of equal bytes: each pair of 2 packs to 3 bytes, hence the 3/2 bound
// plus one.
TEST(FontPack, RoundTripsRandomDataWithinOneAndAHalfTimesTheSize) {
    GameSrand(7);
    for (int trial = 0; trial < 50; ++trial) {
        // About two thirds of the bytes are 0 and the rest are 0 to 3, under a fixed seed, so the
        // same long and short runs recur on every run.
        Bytes plain(static_cast<size_t>(GameRand() % 2000));
        // Few distinct values, so runs of every length appear.
        for (uint8_t& b : plain) b = static_cast<uint8_t>(GameRand() % 3 == 0 ? GameRand() % 4 : 0);
        Bytes packed = FontPackRle(plain.data(), plain.size());
        EXPECT_LE(packed.size(), plain.size() * 3 / 2 + 1);
        Bytes back(plain.size());
        ASSERT_EQ(FontUnpackRle(back.data(), back.size(), packed.data(), packed.size()),
                  static_cast<long>(plain.size()));
        EXPECT_EQ(back, plain);
    }
}

// The run asks for 256 bytes but the capacity is 10, so the unpacker writes exactly 10 and leaves
// dest[10] alone.
TEST(FontPack, UnpackStopsWhenTheDestinationIsFullAndRefusesACutTriple) {
    const Bytes run = {0xAA, 0xAA, 0xFF, 0x01};
    Bytes dest(11, 0);
    EXPECT_EQ(FontUnpackRle(dest.data(), 10, run.data(), run.size()), 10);
    EXPECT_EQ(dest[9], 0xAA);
    EXPECT_EQ(dest[10], 0);  // never written beyond the destination

    const Bytes cut = {0x01, 0x02, 0x02};  // the count byte is missing
    Bytes out(16, 0);
    // Unlike RleDecode8 and RleDecode16, which silently drop a cut-off run, the font unpacker
    // reports it with -1.
    EXPECT_EQ(FontUnpackRle(out.data(), out.size(), cut.data(), cut.size()), -1);
}

// Each lead byte from 0xA1 to 0xF9, except 0xC7 and 0xC8, gets 160 glyphs: trail 0x40 to 0x7F (64)
// and then 0xA0 to 0xFF (96). For example, 0xC940 is (0xC9 - 0xA1 - 2) x 160 = 6080. Any code
// outside that order maps to 0, the same glyph as 0xA140.
TEST(FontGlyphs, NumbersCodesInTheFileOrder) {
    struct Case {
        int code, glyph;
    };
    const Case cases[] = {
        {0xA140, 0},    {0xA1A0, 64},   {0xA17F, 63},   {0xA1FF, 159},  {0xA240, 160},
        {0xA440, 480},  {0xC6FF, 6079}, {0xC940, 6080}, {0xF9FE, 13918}, {0xF9FF, 13919},
        {0xC740, 0},    {0xC8A0, 0},    {0xA0A0, 0},    {0xFA40, 0},    {0xA130, 0},
        {0xA180, 0},    {0xA19F, 0},    {0x6162, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FontCodeToGlyph(c.code), c.glyph) << std::hex << c.code;

    // The row width is size rounded up to whole bytes for sizes 0 to 32 (20 gives 3), and 0 above
    // 32.
    const int sizes[][2] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {12, 2}, {16, 2}, {20, 3}, {24, 3}, {32, 4}, {33, 0}, {40, 0}};
    for (const auto& s : sizes) EXPECT_EQ(FontBytesPerRow(s[0]), s[1]) << s[0];
}

class FontFileTest : public GameTest {
protected:
    // A font of the size whose glyphs 0, 480 and the last hold marks.
    Bytes MarkedGlyphs(int size, int count) {
        Bytes bits = FontWriterBlankGlyphs(size, count);
        // Marking glyph 480 means count must be above 480; the callers pass 600 or
        // kFontGlyphCount.
        FontWriterSetGlyph(bits, size, 0, {"#", ".#"});
        FontWriterSetGlyph(bits, size, 480, {"########", "", "#......#"});
        FontWriterSetGlyph(bits, size, count - 1, {"", "", "..##"});
        return bits;
    }
    // ASSERT_TRUE in this void helper returns only from the helper; the calling test goes on after
    // a failed write.
    void Write(const std::string& name, const Bytes& bytes) { ASSERT_TRUE(FontWriterWriteFile("dat/" + name, bytes)); }
};

TEST_F(FontFileTest, LoadsAWrittenFileIntoTheSlot) {
    FontInit();
    Bytes bits = MarkedGlyphs(12, kFontGlyphCount);
    Bytes file = FontWriterBytes(12, kFontGlyphCount, bits);
    Write("font12.dat", file);
    ASSERT_EQ(FontLoad(1, 12), 1);
    const FontSlot* s = FontGetSlot(1);
    EXPECT_EQ(s->size, 12);
    EXPECT_EQ(s->glyphCount, kFontGlyphCount);
    ASSERT_EQ(s->glyphBytes, 334080u);  // 13920 x 12 x 2
    EXPECT_EQ(0, std::memcmp(s->glyphBits, bits.data(), bits.size()));
    // The header is 39 bytes: 2 for the glyph count, 1 for the size, 32 for the face name and 4
    // for the packed length. The packed glyphs follow it.
    EXPECT_EQ(file.size(), 39 + FontPackRle(bits.data(), bits.size()).size());
    EXPECT_STREQ(FontFaceName(), kFontDefaultFace);

    // FontFree clears both the size and the bit pointer, so a freed slot reads as empty.
    FontFree(1);
    EXPECT_EQ(FontGetSlot(1)->size, 0);
    EXPECT_EQ(FontGetSlot(1)->glyphBits, nullptr);
}

// ResetAllModules comes before each layout so FontColorInit starts clean. Slots 0, 1 and 2 take
// sizes 20, 12 and 16 in that order. The glyph count (10) comes from the file, and the color has
// every color bit of the layout set.
TEST_F(FontFileTest, ColorInitLoadsTheThreeSizesWithTheirStyle) {
    for (int layout : {565, 555}) {
        SCOPED_TRACE(layout);
        ResetAllModules();
        SetPixelFormatLayout(layout);
        for (int size : {20, 12, 16}) {
            char name[32];
            std::snprintf(name, sizeof name, "font%02d.dat", size);
            Write(name, FontWriterBytes(size, 10, FontWriterBlankGlyphs(size, 10)));
        }
        FontInit();
        FontColorInit();
        const int sizes[] = {20, 12, 16};
        for (int slot = 0; slot < 3; ++slot) {
            const FontSlot* s = FontGetSlot(slot);
            EXPECT_EQ(s->size, sizes[slot]);
            EXPECT_EQ(s->glyphCount, 10);
            EXPECT_EQ(s->color, layout == 565 ? 0xFFFF : 0x7FFF);
            EXPECT_EQ(s->color2, 0);
            EXPECT_EQ(s->shadowColor, 0);
            EXPECT_EQ(s->flags, 6);
        }
    }
}

// A damaged file is refused (said once) and made again as if it were
// missing: the slot gets the generated glyphs and the file is whole again.
TEST_F(FontFileTest, ARefusedFileIsGeneratedAndWrittenAgain) {
    // Size 8 has one byte per row, so each of the 600 glyphs packs from 8 bytes.
    Bytes bits = MarkedGlyphs(8, 600);
    const Bytes good = FontWriterBytes(8, 600, bits);
    struct Case {
        const char* name;
        Bytes file;
    };
    Bytes countPastEnd = good;
    // Bytes 35 to 38 hold the packed length. Setting the two low bytes to 0xFF makes it at least
    // 0xFFFF, far more than the file holds.
    countPastEnd[35] = 0xFF;  // packed size far beyond the file
    countPastEnd[36] = 0xFF;
    Bytes cutTriple = FontWriterBytes(8, 600, bits);
    // Keep the packed data only up to the middle of a triple: the first run
    // of zeros starts at byte 2 of the packed glyphs (glyph 0's two rows).
    cutTriple.resize(39 + 4);
    // The header's packed length is set to match the cut data, so the refusal comes from the cut
    // triple, not from a length mismatch.
    cutTriple[35] = 4;
    cutTriple[36] = cutTriple[37] = cutTriple[38] = 0;
    Bytes shortPacked = good;  // a whole file whose packed glyphs end early
    shortPacked.resize(39 + 10);
    // The length and the file agree, but 10 packed bytes unpack to far fewer than 600 x 8 glyph
    // bytes.
    shortPacked[35] = 10;
    shortPacked[36] = shortPacked[37] = shortPacked[38] = 0;
    const Case cases[] = {
        {"empty", {}},
        {"header cut", Bytes(good.begin(), good.begin() + 20)},
        {"data cut", Bytes(good.begin(), good.end() - 5)},
        {"packed size past the end", countPastEnd},
        {"triple cut", cutTriple},
        {"packed glyphs end early", shortPacked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        FontInit();
        Write("font08.dat", c.file);
        testing::internal::CaptureStderr();
        // The first load refuses the file, generates the full set and writes it. The second load
        // must accept that file, which is why only one refusal is expected.
        EXPECT_EQ(FontLoad(2, 8), 1);
        EXPECT_EQ(FontLoad(2, 8), 1);  // the second load reads the new file
        const std::string said = testing::internal::GetCapturedStderr();
        const FontSlot* s = FontGetSlot(2);
        EXPECT_EQ(s->size, 8);
        // The regenerated file holds the full glyph order, not the 600 glyphs of the damaged one.
        EXPECT_EQ(s->glyphCount, kFontGlyphCount);
        const Bytes file = ReadFile("dat/font08.dat");
        ASSERT_GE(file.size(), 39u);
        EXPECT_EQ(file[0] | file[1] << 8, kFontGlyphCount);
        uint32_t packed = file[35] | file[36] << 8 | file[37] << 16 | static_cast<uint32_t>(file[38]) << 24;
        EXPECT_EQ(file.size(), 39 + packed);
        EXPECT_FALSE(std::filesystem::exists("dat/font08.dat.tmp"));
        const size_t line = said.find("refused file dat/font08.dat");
        EXPECT_NE(line, std::string::npos) << said;
        EXPECT_EQ(said.find("refused file", line + 1), std::string::npos) << said;
    }
}

// FontBytesPerRow(40) is 0, so the load returns 0. The slot keeps size 40 but gets no glyphs or
// bits.
TEST_F(FontFileTest, ASizeWithoutGlyphBitsLoadsNoGlyphs) {
    FontInit();
    Write("font40.dat", FontWriterBytes(40, 4, Bytes(40 * 4 * 4, 0x55)));
    EXPECT_EQ(FontLoad(0, 40), 0);
    EXPECT_EQ(FontGetSlot(0)->size, 40);
    EXPECT_EQ(FontGetSlot(0)->glyphCount, 0);
    EXPECT_EQ(FontGetSlot(0)->glyphBits, nullptr);
}

TEST_F(FontFileTest, RendersRealGlyphsFromTheMingFace) {
    struct Case {
        int size, code;
        bool inked;
    };
    // 一, 國, the full-width space and the last, empty code.
    const Case cases[] = {{12, 0xA440, true}, {16, 0xA440, true}, {20, 0xA440, true}, {12, 0xB0EA, true},
                          {16, 0xB0EA, true}, {20, 0xB0EA, true}, {16, 0xA140, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << std::hex << c.code);
        const int bytesPerRow = FontBytesPerRow(c.size);
        Bytes glyph(c.size * bytesPerRow, 0);
        FontGeneratorRenderGlyph(c.size, c.code, glyph.data());
        int set = CountSetBits(glyph.data(), glyph.size());
        if (!c.inked) {
            EXPECT_EQ(set, 0);
            continue;
        }
        EXPECT_GT(set, c.size / 2);
        // Nothing past the cell's read width (size + 3, within the stored columns).
        for (int r = 0; r < c.size; ++r)
            for (int col = c.size + 3; col < 8 * bytesPerRow; ++col)
                EXPECT_FALSE(glyph[r * bytesPerRow + col / 8] & (0x80 >> (col % 8)));
        if (c.code == 0xA440) {
            // 一 is one long horizontal stroke in the middle rows.
            int widest = 0;
            for (int r = 0; r < c.size; ++r) {
                int row = CountSetBits(&glyph[r * bytesPerRow], bytesPerRow);
                if (row > widest) widest = row;
                if (r < c.size / 4) {
                    EXPECT_EQ(row, 0) << "row " << r;
                }
            }
            EXPECT_GE(widest, c.size * 3 / 4);
        }
    }
}

// The whole set is rendered on several threads; every glyph must be the one
// the code renders to alone, wherever the set was cut between threads.
TEST_F(FontFileTest, RenderingAllGlyphsGivesEachCodesOwnGlyphInGlyphOrder) {
    const int size = 16;
    const size_t glyphBytes = size_t(size) * FontBytesPerRow(size);
    Bytes all(kFontGlyphCount * glyphBytes, 0);
    ASSERT_EQ(FontGeneratorRenderAll(size, all.data()), 1);
    int inked = 0, differ = 0;
    for (int lead = 0xA1; lead <= 0xF9; ++lead) {
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            const int code = lead << 8 | trail;
            const int glyph = FontCodeToGlyph(code);
            // Codes that map to 0 are skipped, except 0xA140, which really is glyph 0.
            if (glyph == 0 && code != 0xA140) continue;  // not in the glyph order
            Bytes alone(glyphBytes, 0);
            // 0xF9FF is not rendered alone; its glyph in the set is expected to be blank.
            if (code != 0xF9FF) FontGeneratorRenderGlyph(size, code, alone.data());
            if (!std::equal(alone.begin(), alone.end(), all.begin() + long(glyph * glyphBytes))) {
                // Only the first five differences are reported, so a broken split does not flood
                // the output.
                if (++differ <= 5) ADD_FAILURE() << "glyph of code " << std::hex << code;
            }
            inked += CountSetBits(alone.data(), alone.size()) > 0;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(inked, 10000);
}

TEST_F(FontFileTest, GeneratesAMissingFileAndLoadsTheSameGlyphsNextTime) {
    FontInit();
    // No dat folder exists yet, so this load has to generate the glyphs and create the folder and
    // the file.
    ASSERT_FALSE(std::filesystem::exists("dat"));
    ASSERT_EQ(FontLoad(1, 12), 1);
    const FontSlot* s = FontGetSlot(1);
    ASSERT_EQ(s->size, 12);
    ASSERT_EQ(s->glyphCount, kFontGlyphCount);
    Bytes generated(s->glyphBits, s->glyphBits + s->glyphBytes);
    EXPECT_GT(CountSetBits(generated.data(), generated.size()), 100000);

    Bytes file = ReadFile("dat/font12.dat");
    ASSERT_GE(file.size(), 39u);
    EXPECT_EQ(file[0] | file[1] << 8, kFontGlyphCount);
    EXPECT_EQ(file[2], 12);
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[3]), kFontDefaultFace);
    uint32_t packed = file[35] | file[36] << 8 | file[37] << 16 | static_cast<uint32_t>(file[38]) << 24;
    EXPECT_EQ(file.size(), 39 + packed);

    // FontReset and FontInit empty the slot, so this second load must come from the written file.
    // Its bits must equal the generated ones byte for byte.
    FontReset();
    FontInit();
    ASSERT_EQ(FontLoad(1, 12), 1);
    s = FontGetSlot(1);
    ASSERT_EQ(s->glyphBytes, generated.size());
    EXPECT_EQ(0, std::memcmp(s->glyphBits, generated.data(), generated.size()));
}

TEST_F(FontFileTest, AFileOfAnotherSizeIsGeneratedAgain) {
    FontInit();
    // A size-16 file saved under the size-12 name. The size byte does not match, so the font is
    // generated again and the file is rewritten with 12 at byte 2.
    Write("font12.dat", FontWriterBytes(16, 10, FontWriterBlankGlyphs(16, 10)));
    ASSERT_EQ(FontLoad(0, 12), 1);
    EXPECT_EQ(FontGetSlot(0)->size, 12);
    EXPECT_EQ(FontGetSlot(0)->glyphCount, kFontGlyphCount);
    EXPECT_EQ(ReadFile("dat/font12.dat")[2], 12);
}

TEST_F(FontFileTest, GeneratedGlyphsServeWhenTheFileCannotBeWritten) {
    FontInit();
    // "dat" is a plain file: the folder cannot be made.
    { std::ofstream("dat") << "x"; }
    // The file cannot be written, yet the load still returns 1 and the slot holds the generated
    // glyphs in memory.
    ASSERT_EQ(FontLoad(2, 12), 1);
    EXPECT_EQ(FontGetSlot(2)->size, 12);
    EXPECT_EQ(FontGetSlot(2)->glyphCount, kFontGlyphCount);
}

TEST_F(FontFileTest, WithoutTheFaceNothingIsGeneratedOrWritten) {
    FontInit();
    FontGeneratorSetFacePath("/nonexistent/face.ttc");
    // Unlike a size of 40, a missing face leaves the slot at size 0 and writes no file.
    EXPECT_EQ(FontLoad(0, 20), 0);
    EXPECT_EQ(FontGetSlot(0)->size, 0);
    EXPECT_EQ(FontGetSlot(0)->glyphBits, nullptr);
    EXPECT_FALSE(std::filesystem::exists("dat/font20.dat"));
    // A size above 32 is never generated.
    FontGeneratorReset();
    // The size is refused before any folder is made, so no dat folder appears.
    EXPECT_EQ(FontGenerate(0, 40, kFontDefaultFace), 0);
    EXPECT_FALSE(std::filesystem::exists("dat"));
}

}  // namespace
