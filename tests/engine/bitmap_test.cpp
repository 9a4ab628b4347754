// Bitmap loading into image records, in RGB565 and RGB555.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/bitmap.h"
#include "engine/pixel_format.h"
#include "support/pixels.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

// Each index gets different red, green and blue values, so a swapped or misread entry shows; for
// example, entry 15 is (248, 15, 75).
std::vector<BmpRgb> Palette16() {
    std::vector<BmpRgb> p;
    for (int i = 0; i < 16; ++i)
        p.push_back({static_cast<uint8_t>(i * 16 + 8), static_cast<uint8_t>(255 - i * 16), static_cast<uint8_t>(i * 5)});
    return p;
}

// A picture whose pixel (x, y) is (x + 3 y) % 16.
BmpPicture Numbered(int w, int h) {
    BmpPicture p = BmpMakePicture(w, h, Palette16());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x + 3 * y) % 16);
    return p;
}

// Each test runs once per pixel layout. rec_ starts empty and receives every picture that the
// copying loader produces.
class BitmapTest : public PixelLayoutTest {
protected:
    // Frees whatever picture a test left in rec_, so tests need not clean up on their own early
    // exits.
    void TearDown() override {
        FreeImage(&rec_);
        PixelLayoutTest::TearDown();
    }
    // Loads with the copying loader and, on a heap copy of the bytes, with
    // the loader that takes the block over: both give the same picture, or
    // the same refusal.
    int Load(const std::vector<uint8_t>& bytes) {
        // The extra byte keeps the request above zero for the empty-file case. The block is never
        // freed here, because LoadBmpFromBlock takes it over.
        auto* block = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
        std::memcpy(block, bytes.data(), bytes.size());
        ImageRecord taken{};
        const int fromBlock = LoadBmpFromBlock(block, bytes.size(), &taken);
        // The error is saved between the two loads because the copying load that follows sets the
        // last error again; only this order lets both refusals be compared.
        const BmpError blockError = BmpLastError();
        const int copied = LoadBmpFromMemory(bytes.data(), bytes.size(), &rec_);
        EXPECT_EQ(fromBlock, copied);
        EXPECT_EQ(blockError, BmpLastError());
        // Pictures are compared only when both loads succeeded. Width times height is computed in
        // size_t, and all 256 colour entries are compared, not only those used.
        if (fromBlock && copied) {
            EXPECT_EQ(taken.width, rec_.width);
            EXPECT_EQ(taken.height, rec_.height);
            const size_t n = static_cast<size_t>(rec_.width) * static_cast<size_t>(rec_.height);
            EXPECT_EQ(std::vector<uint8_t>(taken.pixels, taken.pixels + n), std::vector<uint8_t>(rec_.pixels, rec_.pixels + n));
            EXPECT_EQ(std::vector<uint16_t>(taken.colours, taken.colours + 256),
                      std::vector<uint16_t>(rec_.colours, rec_.colours + 256));
        }
        // The taken record is freed on success and failure alike. Only the copying loader's result
        // stays in rec_ for the test to inspect.
        FreeImage(&taken);
        return copied;
    }
    // Pixels are compared in row-major order from the top row, as the writer's picture holds them.
    // ASSERT stops at the first wrong pixel.
    void ExpectPixels(const BmpPicture& p) {
        ASSERT_EQ(rec_.width, p.width);
        ASSERT_EQ(rec_.height, p.height);
        for (size_t i = 0; i < p.pixels.size(); ++i) ASSERT_EQ(rec_.pixels[i], p.pixels[i]) << "pixel " << i;
    }
    ImageRecord rec_{};
};

// Runs every TEST_P below for the 565 and 555 layouts, naming each run with PixelLayoutName.
INSTANTIATE_TEST_SUITE_P(Layouts, BitmapTest, testing::Values(565, 555), PixelLayoutName);

TEST_P(BitmapTest, SixteenColourPaletteConvertsAndLeavesTheRestBlack) {
    const BmpPicture p = Numbered(8, 4);
    ASSERT_EQ(Load(BmpBuild(p)), 1);
    ExpectPixels(p);
    const std::vector<BmpRgb> pal = Palette16();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rec_.colours[i], MakeColor16(pal[i].r, pal[i].g, pal[i].b)) << i;
    // Entries past the 16 in the file must be zero, not left over from anything else.
    for (int i = 16; i < 256; ++i) ASSERT_EQ(rec_.colours[i], 0) << i;
    EXPECT_EQ(BmpLastError(), BmpError::None);
}

TEST_P(BitmapTest, WhiteIsEveryChannelAtItsMaximum) {
    // RGB565 keeps red in 5 bits at shift 11 and green in 6 bits at shift 5, so pure red is 0xF800
    // and pure green 0x07E0. RGB555 gives 0x7C00 and 0x03E0, and its white lacks the top bit.
    ASSERT_EQ(Load(BmpBuild(BmpMakePicture(4, 1, {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}}))), 1);
    const bool is565 = GetParam() == 565;
    EXPECT_EQ(rec_.colours[0], 0);
    EXPECT_EQ(rec_.colours[1], is565 ? 0xFFFF : 0x7FFF);
    EXPECT_EQ(rec_.colours[2], is565 ? 0xF800 : 0x7C00);
    EXPECT_EQ(rec_.colours[3], is565 ? 0x07E0 : 0x03E0);
}

// Checked against the raw bytes, not the writer: the first stored row is the
// picture's bottom row.
TEST_P(BitmapTest, RowsAreStoredBottomUp) {
    BmpPicture p = BmpMakePicture(4, 2, Palette16());
    std::vector<uint8_t> bytes = BmpBuild(p);
    // 14 header bytes plus a 40-byte info header plus 16 four-byte colour entries puts the first
    // stored row at 118. With width 4 the row needs no padding, so the next row starts 4 bytes
    // later.
    const size_t start = 54 + 4 * 16;
    for (int i = 0; i < 4; ++i) {
        bytes[start + i] = static_cast<uint8_t>(1 + i);  // first stored row
        bytes[start + 4 + i] = static_cast<uint8_t>(9 + i);  // second stored row
    }
    ASSERT_EQ(Load(bytes), 1);
    // The second stored row (9 to 12) becomes picture row 0 and the first stored row (1 to 4)
    // becomes row 1, at pixels 4 to 7.
    EXPECT_EQ(rec_.pixels[0], 9);
    EXPECT_EQ(rec_.pixels[3], 12);
    EXPECT_EQ(rec_.pixels[4], 1);
    EXPECT_EQ(rec_.pixels[7], 4);
}

// Widths that are not a multiple of 4 are read with the padded stride.
TEST_P(BitmapTest, OddWidthsAreNotSkewed) {
    // These widths need strides of 4, 4, 8, 8 and 8 bytes, so each row carries 3, 1, 3, 2 or 1
    // padding bytes.
    for (int w : {1, 3, 5, 6, 7}) {
        const BmpPicture p = Numbered(w, 5);
        ASSERT_EQ(Load(BmpBuild(p)), 1) << w;
        ExpectPixels(p);
        FreeImage(&rec_);
    }
}

TEST_P(BitmapTest, ATwentyFourBitBitmapIsRefusedAndTheRecordKept) {
    BmpPicture p = Numbered(4, 4);
    p.bitsPerPixel = 24;
    // A refused load must leave the record's pointers as they were; here they were empty.
    const ImageRecord before = rec_;
    EXPECT_EQ(Load(BmpBuild(p)), 0);
    EXPECT_EQ(BmpLastError(), BmpError::NotEightBit);
    EXPECT_EQ(rec_.pixels, before.pixels);
    EXPECT_EQ(rec_.colours, before.colours);
}

TEST_P(BitmapTest, HostileBitmapsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        void (*damage)(BmpPicture&);
        BmpError error;
    } cases[] = {
        {"header cut", [](BmpPicture& p) { p.truncateTo = 53; }, BmpError::ShortHeader},
        {"empty file", [](BmpPicture& p) { p.truncateTo = 0; }, BmpError::ShortHeader},
        {"rows cut by one byte", [](BmpPicture& p) { p.truncateTo = 54 + 64 + 3 * 8 + 7; }, BmpError::ShortData},
        {"rows missing", [](BmpPicture& p) { p.truncateTo = 54 + 64; }, BmpError::ShortData},
        {"pixel offset inside the header", [](BmpPicture& p) { p.pixelOffset = 40; }, BmpError::BadOffset},
        {"pixel offset past the end", [](BmpPicture& p) { p.pixelOffset = 0x7FFFFFF0u; }, BmpError::ShortData},
        {"pixel offset at 2^32 - 1", [](BmpPicture& p) { p.pixelOffset = 0xFFFFFFFFu; }, BmpError::ShortData},
        {"huge width", [](BmpPicture& p) { p.headerWidth = 0x7FFFFFFF; }, BmpError::ShortData},
        {"huge height", [](BmpPicture& p) { p.headerHeight = 0x40000000; }, BmpError::ShortData},
        {"height 0", [](BmpPicture& p) { p.headerHeight = 0; }, BmpError::BadSize},
        {"negative height (top-down)", [](BmpPicture& p) { p.headerHeight = -4; }, BmpError::BadSize},
        {"width 0", [](BmpPicture& p) { p.headerWidth = 0; }, BmpError::BadSize},
        {"negative width", [](BmpPicture& p) { p.headerWidth = -8; }, BmpError::BadSize},
        {"1 bit per pixel", [](BmpPicture& p) { p.bitsPerPixel = 1; }, BmpError::NotEightBit},
        {"12-byte core header", [](BmpPicture& p) { p.headerInfoSize = 12; }, BmpError::BadInfoHeader},
        {"info header size 0", [](BmpPicture& p) { p.headerInfoSize = 0; }, BmpError::BadInfoHeader},
        {"info header past the end", [](BmpPicture& p) { p.headerInfoSize = 0xFFFFFFF0u; }, BmpError::ShortHeader},
        {"pixel offset inside a 124-byte header",
         [](BmpPicture& p) {
             // A 124-byte info header puts the colour table at 138, so an offset of 100 points
             // inside the header itself.
             p.infoHeaderSize = 124;
             p.pixelOffset = 100;
         },
         BmpError::BadOffset},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh 8 x 4 picture. Its rows need 32 bytes after 118, so cutting to
        // 149 leaves them one byte short.
        BmpPicture p = Numbered(8, 4);
        c.damage(p);
        EXPECT_EQ(Load(BmpBuild(p)), 0) << c.name;
        EXPECT_EQ(BmpLastError(), c.error) << c.name << ": " << BmpErrorText(BmpLastError());
        // rec_ starts each case empty and a refused load must not fill it.
        EXPECT_EQ(rec_.pixels, nullptr) << c.name;
        EXPECT_EQ(rec_.colours, nullptr) << c.name;
    }
}

TEST_P(BitmapTest, AtMost256PaletteEntriesAreReadAndRowsFollowTheWholeTable) {
    // Only the first 256 of the 300 entries reach the colour table, so entry 299 is dropped. The
    // rows are still expected after all 1200 table bytes, at 1254.
    std::vector<BmpRgb> pal(300, BmpRgb{0, 0, 0});
    pal[255] = {255, 255, 255};
    pal[299] = {255, 0, 0};
    BmpPicture p = BmpMakePicture(4, 2, pal);
    p.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(Load(BmpBuild(p)), 1);
    ExpectPixels(p);
    EXPECT_EQ(rec_.colours[255], MakeColor16(255, 255, 255));
}

// A pixel offset that is not 54 + a multiple of 4: the rows start after the
// whole colour entries below it.
TEST_P(BitmapTest, RowsStartAfterTheWholeColourEntries) {
    BmpPicture p = Numbered(4, 2);
    std::vector<uint8_t> bytes = BmpBuild(p);
    // Byte 10 is the low byte of the pixel offset, and 118 + 2 = 120 does not carry. Sixteen whole
    // entries fit in the 66 bytes after 54, so the rows are still read at 118, where the writer
    // put them.
    bytes[10] = static_cast<uint8_t>(bytes[10] + 2);  // offset 54 + 64 + 2
    ASSERT_EQ(Load(bytes), 1);
    ExpectPixels(p);
}

// The colour table follows the info header, whatever its size: 108 and 124
// bytes as editors write them put it at 122 and 138.
TEST_P(BitmapTest, LargerInfoHeadersPutTheColourTableAfterThem) {
    const std::vector<BmpRgb> pal = Palette16();
    for (uint32_t info : {40u, 52u, 56u, 108u, 124u}) {
        SCOPED_TRACE(info);
        BmpPicture p = Numbered(6, 3);
        p.infoHeaderSize = info;
        const std::vector<uint8_t> bytes = BmpBuild(p);
        // The pixel offset field is 14 plus the info size plus 64; for example, 124 gives 202.
        ASSERT_EQ(BmpRead32(bytes.data(), 10), 14 + info + 4 * 16);
        ASSERT_EQ(Load(bytes), 1);
        ExpectPixels(p);
        for (int i = 0; i < 16; ++i) ASSERT_EQ(rec_.colours[i], MakeColor16(pal[i].r, pal[i].g, pal[i].b)) << i;
        // Entry 16 staying zero shows the table length comes from the 16 entries, not from the
        // larger header.
        EXPECT_EQ(rec_.colours[16], 0);
        FreeImage(&rec_);
    }
}

TEST_P(BitmapTest, LoadsFromAFileOfTheDataFolder) {
    const BmpPicture p = Numbered(6, 3);
    ASSERT_TRUE(BmpWriteFile("BMP/face.bmp", p));
    // Written under one spelling and read with backslashes and other letter case: the lookup finds
    // it anyway.
    ASSERT_EQ(LoadBmpFromFile("bmp\\FACE.BMP", &rec_), 1);
    ExpectPixels(p);
    FreeImage(&rec_);
    EXPECT_EQ(LoadBmpFromFile("bmp\\missing.bmp", &rec_), 0);
    EXPECT_EQ(BmpLastError(), BmpError::ReadFailed);
}

TEST_P(BitmapTest, PacLoadBmpFreesTheOldPictureAndEmptiesTheRecordOnFailure) {
    const BmpPicture a = Numbered(4, 4), b = Numbered(8, 2);
    BmpPicture bad = Numbered(4, 4);
    bad.bitsPerPixel = 24;
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"a.bmp", BmpBuild(a), false},
                                             {"b.bmp", BmpBuild(b), true},
                                             {"bad.bmp", BmpBuild(bad), false}}));
    ASSERT_EQ(PacLoadBmp("grpdata.pac", "a.bmp", &rec_), 1);
    ExpectPixels(a);
    // A second load replaces the first (the sanitizer reports a leak otherwise).
    ASSERT_EQ(PacLoadBmp("grpdata.pac", "b.bmp", &rec_), 1);
    ExpectPixels(b);
    // A refused load after a good one frees the old picture and leaves the record empty.
    EXPECT_EQ(PacLoadBmp("grpdata.pac", "bad.bmp", &rec_), 0);
    EXPECT_EQ(rec_.pixels, nullptr);
    EXPECT_EQ(rec_.colours, nullptr);
    EXPECT_EQ(PacLoadBmp("grpdata.pac", "none.bmp", &rec_), 0);
    EXPECT_EQ(BmpLastError(), BmpError::ReadFailed);
    EXPECT_EQ(PacLoadBmp("nothere.pac", "a.bmp", &rec_), 0);
    // LoadBmpFromPac into an empty record.
    EXPECT_EQ(LoadBmpFromPac("grpdata.pac", "a.bmp", &rec_), 1);
    ExpectPixels(a);
}

// Standard error names a missing archive or entry and says why a picture
// was refused, once in the run however often the screens ask for it; a
// damaged archive is named by the archive reader alone.
TEST_P(BitmapTest, PacLoadBmpNamesWhatItCouldNotUseOnce) {
    BmpPicture bad = Numbered(4, 4);
    bad.bitsPerPixel = 24;
    ASSERT_EQ(Load(BmpBuild(bad)), 0);
    const std::string why = BmpErrorText(BmpLastError());
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"a.bmp", BmpBuild(Numbered(4, 4)), false},
                                             {"bad.bmp", BmpBuild(bad), false}}));
    // This file has no archive header, so the archive reader refuses it with BadMagic before any
    // bitmap is read.
    std::ofstream("junk.pac", std::ios::binary) << "no archive at all";
    // Capture starts after the setup, so only messages from the loop are compared.
    testing::internal::CaptureStderr();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(PacLoadBmp("grpdata.pac", "none.bmp", &rec_), 0);
        EXPECT_EQ(PacLoadBmp("nothere.pac", "a.bmp", &rec_), 0);
        EXPECT_EQ(PacLoadBmp("grpdata.pac", "bad.bmp", &rec_), 0);
        EXPECT_EQ(PacLoadBmp("junk.pac", "a.bmp", &rec_), 0);
        EXPECT_EQ(PacLoadBmp("grpdata.pac", "a.bmp", &rec_), 1);
    }
    // The lines follow the call order of the first round. The later rounds and the successful
    // loads add nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "missing entry none.bmp in grpdata.pac\n"
              "missing file nothere.pac\n"
              "refused file grpdata.pac, entry bad.bmp: " + why + "\n"
              "refused file junk.pac, entry a.bmp: " + PacStatusText(PacStatus::BadMagic) + "\n");
}

TEST_P(BitmapTest, FreeImageOnAnEmptyRecordDoesNothing) {
    // Freeing an empty record or a null pointer must be harmless, so a test that never loads can
    // still reach TearDown.
    FreeImage(&rec_);
    FreeImage(nullptr);
    EXPECT_EQ(rec_.pixels, nullptr);
    ASSERT_EQ(Load(BmpBuild(Numbered(4, 1))), 1);
    FreeImage(&rec_);
    EXPECT_EQ(rec_.pixels, nullptr);
    EXPECT_EQ(rec_.colours, nullptr);
}

TEST(BmpReaders, ReadLittleEndianValues) {
    // The four bytes from offset 1 are 78 56 34 12 in little-endian order, giving 0x12345678.
    // BmpRead16 takes the first two of them, giving 0x5678.
    const uint8_t b[] = {0x00, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(BmpRead32(b, 1), 0x12345678u);
    EXPECT_EQ(BmpRead16(b, 1), 0x5678u);
}

}  // namespace
