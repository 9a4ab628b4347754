// The shared drawing of the title and the opening, in both screen layouts:
// colour tables scaled to a level, the weighted blend of an 8-bit picture,
// the logo added over a field frame, and blanking a picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pixel_format.h"
#include "support/pixels.h"
#include "title/title.h"
#include "title/title_internal.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

class VisualDrawTest : public PixelLayoutTest {
protected:
    uint16_t White() const { return MakeColor16(255, 255, 255); }
    uint16_t Half() const { return Is565() ? 0x7BEF : 0x3DEF; }         // white at level 16
    uint16_t HalfPlusHalf() const { return Is565() ? 0xF7DE : 0x7BDE; }  // two such halves
};

// A w x h picture of owned pixels and colours: index 1 white, 2 black,
// 3 pure red; pixel (x, y) = pick(x, y).
struct TestPicture {
    std::vector<uint8_t> pixels;
    std::vector<uint16_t> colours;
    ImageRecord image{};
    template <typename Pick>
    TestPicture(int w, int h, Pick pick) : pixels(static_cast<size_t>(w) * h), colours(256, 0) {
        colours[1] = MakeColor16(255, 255, 255);
        colours[2] = MakeColor16(0, 0, 0);
        colours[3] = MakeColor16(255, 0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(pick(x, y));
        image = ImageRecord{w, h, pixels.data(), colours.data()};
    }
};

TEST_P(VisualDrawTest, ScalePaletteTruncatesEachChannel) {
    TestPicture pic(1, 1, [](int, int) { return 1; });
    pic.colours[4] = 0x1234;
    uint16_t table[256];
    ScalePalette16(table, &pic.image, 32);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table[i], pic.colours[i]) << i;
    ScalePalette16(table, &pic.image, 16);
    EXPECT_EQ(table[1], Half());
    EXPECT_EQ(table[3], MakeColor16(255, 0, 0) == 0xF800 ? 0x7800 : 0x3C00);
    ScalePalette16(table, &pic.image, 0);
    EXPECT_EQ(table[1], 0);
    // Outside 0-32: a level above counts as 32, below as 0; no colours give black.
    ScalePalette16(table, &pic.image, 40);
    EXPECT_EQ(table[1], White());
    ScalePalette16(table, &pic.image, -8);
    EXPECT_EQ(table[1], 0);
    ImageRecord bare{1, 1, pic.pixels.data(), nullptr};
    ScalePalette16(table, &bare, 32);
    EXPECT_EQ(table[1], 0);
}

TEST_P(VisualDrawTest, BlendMixesEachChannelByTheWeight) {
    const struct {
        int index;        // the picture's pixel
        uint16_t under;   // the destination before
        int weight;
        uint16_t expect;  // 0xFFFF stands for white, 1 for the half, 2 for half plus half
    } cases[] = {
        {1, 0, 16, 1},        // white over black
        {2, 0xFFFF, 16, 1},   // black (a colour, not index 0) over white
        {1, 0xFFFF, 16, 2},   // white over white
        {1, 0, 32, 0xFFFF},   // the picture unchanged
        {1, 0, 99, 0xFFFF},   // above 32: as 32
        {2, 0xFFFF, 0, 0xFFFF},  // weight 0: the destination unchanged
        {0, 0x1234, 16, 0x1234},  // index 0 is transparent
    };
    for (const auto& c : cases) {
        TestPicture pic(2, 2, [&](int, int) { return c.index; });
        const uint16_t under = c.under == 0xFFFF ? White() : c.under;
        Canvas16 dst(4, 4, under);
        BlitBlend8To16(dst.px.data(), dst.w, dst.h, 1, 1, &pic.image, c.weight);
        const uint16_t expect = c.expect == 0xFFFF ? White() : c.expect == 1 ? Half() : c.expect == 2 ? HalfPlusHalf()
                                                                                                     : c.expect;
        EXPECT_EQ(dst.At(1, 1), expect) << c.index << " " << c.weight;
        EXPECT_EQ(dst.At(0, 0), under);
        EXPECT_EQ(dst.At(3, 3), under);
    }
}

TEST_P(VisualDrawTest, BlendIsClippedToTheDestination) {
    // Column x of the picture is white when x is 10, else black.
    TestPicture pic(20, 3, [](int x, int) { return x == 10 ? 1 : 2; });
    {
        Canvas16 dst(16, 8, 0x0001);
        BlitBlend8To16(dst.px.data(), dst.w, dst.h, -10, 0, &pic.image, 32);
        EXPECT_EQ(dst.At(0, 0), White());  // the eleventh column lands on the left edge
        EXPECT_EQ(dst.At(1, 0), 0);
        EXPECT_EQ(dst.At(9, 2), 0);
        EXPECT_EQ(dst.At(10, 0), 0x0001);  // the picture ends after ten columns
        EXPECT_EQ(dst.At(0, 3), 0x0001);
    }
    {
        Canvas16 dst(16, 8, 0x0001);
        BlitBlend8To16(dst.px.data(), dst.w, dst.h, 6, 6, &pic.image, 32);
        EXPECT_EQ(dst.At(15, 7), 0);  // cut at the right and bottom edges
        EXPECT_EQ(dst.At(6, 5), 0x0001);
    }
    for (const auto& at : {std::pair{-20, 0}, std::pair{16, 0}, std::pair{0, -3}, std::pair{0, 8}}) {
        Canvas16 dst(16, 8, 0x0001);
        BlitBlend8To16(dst.px.data(), dst.w, dst.h, at.first, at.second, &pic.image, 32);
        for (uint16_t p : dst.px) ASSERT_EQ(p, 0x0001) << at.first << "," << at.second;
    }
    // A picture without pixels draws nothing.
    Canvas16 dst(16, 8, 0x0001);
    ImageRecord empty{20, 3, nullptr, pic.colours.data()};
    BlitBlend8To16(dst.px.data(), dst.w, dst.h, 0, 0, &empty, 32);
    EXPECT_EQ(dst.At(0, 0), 0x0001);
}

// The logo (64x32: left half white, right half index 0 in dark grey) added
// over a grey field frame at the field's fade.
TEST_P(VisualDrawTest, LogoIsAddedOverTheFieldAsTheFadeFalls) {
    BmpPicture logo = BmpMakePicture(64, 32, {{64, 64, 64}, {255, 255, 255}});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) logo.pixels[y * 64 + x] = 1;
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"kdw1.bmp", BmpBuild(logo), false}}));
    const uint16_t grey = MakeColor16(64, 64, 64);
    std::vector<uint16_t> frame(640 * 480, grey);
    // No logo loaded yet: nothing.
    DrawLogoOverField(frame.data(), 640, 480, 0);
    EXPECT_EQ(frame[0], grey);
    PreloadVisualImages();
    FreeVisualImages();
    for (int fade : {128, 255, 200}) {
        DrawLogoOverField(frame.data(), 640, 480, fade);
        for (uint16_t p : frame) ASSERT_EQ(p, grey) << fade;
    }
    DrawLogoOverField(frame.data(), 640, 480, 0);
    EXPECT_EQ(frame[0], White());
    EXPECT_EQ(frame[40], MakeColor16(128, 128, 128));  // index 0 adds its colour too
    EXPECT_EQ(frame[64], grey);
    EXPECT_EQ(frame[32 * 640], grey);
    // Half-way (fade 64: level 16) the white half adds half of white.
    std::vector<uint16_t> black(640 * 480, 0);
    DrawLogoOverField(black.data(), 640, 480, 64);
    EXPECT_EQ(black[0], Half());
    // A frame smaller than the logo is clipped to it.
    std::vector<uint16_t> small(16 * 8, 0);
    DrawLogoOverField(small.data(), 16, 8, 0);
    for (uint16_t p : small) EXPECT_EQ(p, White());
}

TEST_P(VisualDrawTest, ClearingAPictureKeepsItsSizeAndColours) {
    TestPicture pic(5, 3, [](int, int) { return 3; });
    ClearImagePixels(&pic.image);
    for (uint8_t p : pic.pixels) EXPECT_EQ(p, 0);
    EXPECT_EQ(pic.image.width, 5);
    EXPECT_EQ(pic.colours[3], MakeColor16(255, 0, 0));
    ImageRecord none{};
    ClearImagePixels(&none);
    ClearImagePixels(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, VisualDrawTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
