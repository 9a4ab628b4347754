// Text drawing: the seven styles, gradient rows, glyph mapping, clipping and
// the 8-bit forms, pixel-exact in RGB565 and RGB555.
#include "engine/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/pixel_format.h"
#include "support/reset.h"
#include "tools/font_writer.h"

namespace {

using Picture = std::vector<std::string>;

constexpr char kA[] = "\xA4\x40";  // glyph 480
constexpr char kB[] = "\xA4\x41";  // glyph 481

class TextTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPixelFormatLayout(GetParam());
        FontInit();
        color_ = MakeColor16(255, 255, 255);
        shadow_ = MakeColor16(0, 0, 255);
    }

    // Puts glyph bits into the slot and styles it.
    void Install(int slot, int size, const std::vector<uint8_t>& bits, int count, int flags) {
        uint8_t* owned = new uint8_t[bits.size()];
        std::memcpy(owned, bits.data(), bits.size());
        FontSlotAdopt(slot, size, count, owned, static_cast<uint32_t>(bits.size()), true);
        FontSlot style{};
        style.size = size;
        style.color = color_;
        style.shadowColor = shadow_;
        style.flags = flags;
        FontSetStyle(slot, &style);
    }

    // Size 4: glyph 480 is a diagonal of two pixels, glyph 0 a single dot.
    void InstallSmall(int slot, int flags, int count = 500) {
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(4, count);
        if (count > 481) {
            FontWriterSetGlyph(bits, 4, 480, {"#...", ".#.."});
            FontWriterSetGlyph(bits, 4, 481, {"...#"});
        }
        FontWriterSetGlyph(bits, 4, 0, {"", "", "..#"});
        Install(slot, 4, bits, count, flags);
    }

    Picture Draw(int width, int height, int x, int y, int slot, const char* text) {
        std::vector<uint16_t> buffer(width * height, 0);
        FontDrawText(buffer.data(), x, y, width, height, slot, "%s", text);
        return ToPicture(buffer, width, height);
    }

    Picture ToPicture(const std::vector<uint16_t>& buffer, int width, int height) {
        Picture p(height, std::string(width, '.'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint16_t v = buffer[y * width + x];
                p[y][x] = v == 0 ? '.' : v == color_ ? 'C' : v == shadow_ ? 'S' : '?';
            }
        return p;
    }

    uint16_t color_ = 0, shadow_ = 0;
};

TEST_P(TextTest, DrawsTheSevenStyles) {
    struct Case {
        const char* name;
        int flags;
        Picture expected;
    };
    const Case cases[] = {
        {"plain", 0, {"..........", "..........", "..C.......", "...C......", "..........", "..........", "..........", ".........."}},
        {"shadow", 1, {"..........", "..........", "..C.......", "...C......", "....S.....", "..........", "..........", ".........."}},
        {"outline", 4, {"..........", "..S.......", ".SCS......", "..SCS.....", "...S......", "..........", "..........", ".........."}},
        {"outline with shadow", 5, {"..........", "..S.......", ".SCS......", "..SCS.....", "...S......", "....S.....", "..........", ".........."}},
        {"double plain", 8, {"..........", "..........", "..CC......", "..CC......", "....CC....", "....CC....", "..........", ".........."}},
        {"double shadow", 9, {"..........", "..........", "..CC......", "..CC......", "....CC....", "....CC....", "......SS..", "......SS.."}},
        {"double outline", 12, {"..SS......", "..SS......", "SSCCSS....", "SSCCSS....", "..SSCCSS..", "..SSCCSS..", "....SS....", "....SS...."}},
        {"gradient flag alone keeps plain", 3, {"..........", "..........", "..C.......", "...C......", "....S.....", "..........", "..........", ".........."}},
        {"unknown flags draw nothing", 16, {"..........", "..........", "..........", "..........", "..........", "..........", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallSmall(0, c.flags);
        if (c.flags & kFontFlagGradient) FontSetGradColor(0, color_);  // a flat gradient
        EXPECT_EQ(Draw(10, 8, 2, 2, 0, kA), c.expected);
    }
}

TEST_P(TextTest, DoubleOutlineWithShadowDropsTheShadowFlagForGood) {
    InstallSmall(0, 13);
    Picture withShadow = Draw(10, 8, 2, 2, 0, kA);
    EXPECT_EQ(FontGetSlot(0)->flags, 12);
    InstallSmall(1, 12);
    EXPECT_EQ(withShadow, Draw(10, 8, 2, 2, 1, kA));
}

TEST_P(TextTest, OutlinePassCoversNeighboursBeforeAnyGlyphPixel) {
    // Glyph 481 has a pixel in its last column; the next character's outline
    // must not cover it, as all outlines are drawn first.
    InstallSmall(0, 4);
    Picture p = Draw(12, 5, 1, 1, 0, (std::string(kB) + kA).c_str());
    EXPECT_EQ(p[1], "...SCCS.....");
}

TEST_P(TextTest, MapsPairsToGlyphs) {
    InstallSmall(0, 0);
    struct Case {
        const char* name;
        std::string text;
        Picture expected;
    };
    const Case cases[] = {
        // Glyph 0 (the full-width space) is marked with a dot in this font.
        {"ascii letters are glyph 0", "ab", {"........", "........", "..C.....", "........"}},
        {"ascii space starts a full-width space", " \xA4", {"........", "........", "..C.....", "........"}},
        {"odd last byte ignored", std::string(kA) + kA + "\xA4", {"C...C...", ".C...C..", "........", "........"}},
        {"skipped lead byte", "\xC7\x40", {"........", "........", "..C.....", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(8, 4, 0, 0, 0, c.text.c_str()), c.expected);
    }
}

TEST_P(TextTest, GlyphsTheSlotDoesNotHoldDrawBlank) {
    InstallSmall(0, 4, 100);  // glyph 480 is past the count
    EXPECT_EQ(Draw(6, 4, 0, 0, 0, kA), Picture(4, "......"));
    FontFree(0);  // and a slot without glyphs draws nothing
    FontSlot style{};
    style.size = 16;
    style.flags = 0;
    FontSetStyle(0, &style);
    EXPECT_EQ(FontGetSlot(0)->size, 16);
    EXPECT_EQ(Draw(6, 4, 0, 0, 0, kA), Picture(4, "......"));
}

TEST_P(TextTest, GradientRowsRunFromTheColourToTheSecondColour) {
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(20, 500);
    Install(0, 20, bits, 500, 6);
    const PixelFormat16& f = GetPixelFormat();
    FontSetGradColor(0, 0);
    std::vector<uint16_t> buffer(40 * 40, 0);
    FontDrawText(buffer.data(), 0, 0, 40, 40, 0, "%s", kA);
    const FontSlot* s = FontGetSlot(0);
    EXPECT_EQ(s->rowColors[0], color_);
    // Row 10 of 20: each channel halfway, truncated toward zero.
    const uint16_t halfway = static_cast<uint16_t>((f.redMax - f.redMax * 10 / 20) << f.redShift |
                                                   (f.greenMax - f.greenMax * 10 / 20) << f.greenShift |
                                                   (f.blueMax - f.blueMax * 10 / 20) << f.blueShift);
    EXPECT_EQ(s->rowColors[10], halfway);
    EXPECT_EQ(s->rowColors[10], GetParam() == 565 ? 0x8410 : 0x4210);

    // Rising from black: row r of channel max gives max x r / size.
    FontSetColor(0, 0);
    FontSetGradColor(0, color_);
    FontDrawText(buffer.data(), 0, 0, 40, 40, 0, "%s", kA);
    EXPECT_EQ(s->rowColors[0], 0);
    EXPECT_EQ((s->rowColors[19] & f.redMask) >> f.redShift, f.redMax * 19 / 20);
}

TEST_P(TextTest, DoubleSizeAdvancesTwiceTheSize) {
    // Size 16, a pixel in the last column of glyph 480: ten characters in
    // double size end exactly at 320 pixels.
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(16, 500);
    FontWriterSetGlyph(bits, 16, 480, {"...............#"});
    Install(0, 16, bits, 500, kFontFlagDouble);
    std::string text;
    for (int i = 0; i < 10; ++i) text += kA;
    std::vector<uint16_t> buffer(330 * 2, 0);
    FontDrawText(buffer.data(), 0, 0, 330, 2, 0, "%s", text.c_str());
    Picture p = ToPicture(buffer, 330, 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p[0][32 * i + 30], 'C');
        EXPECT_EQ(p[1][32 * i + 31], 'C');
    }
    EXPECT_EQ(p[0].find_last_of('C'), 319u);
}

TEST_P(TextTest, RowsWiderThanTheSizeSpillIntoTheNextPlace) {
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(4, 500);
    FontWriterSetGlyph(bits, 4, 480, {"......#."});
    Install(0, 4, bits, 500, 0);
    EXPECT_EQ(Draw(10, 1, 0, 0, 0, kA)[0], "......C...");
}

TEST_P(TextTest, FormattingIsBoundedToWholePairs) {
    InstallSmall(0, 0);
    std::string text;
    for (int i = 0; i < 130; ++i) text += kA;  // 260 bytes
    const int width = 4 * 130;
    std::vector<uint16_t> buffer(width * 2, 0);
    FontDrawText(buffer.data(), 0, 0, width, 2, 0, "%s", text.c_str());
    Picture p = ToPicture(buffer, width, 2);
    EXPECT_EQ(p[0][4 * 126], 'C');  // the 127th character is drawn
    EXPECT_EQ(p[0][4 * 127], '.');  // the cut 128th is not
    // A format with numbers: conversions work, the text is data.
    std::vector<uint16_t> small(8 * 4, 0);
    FontDrawText(small.data(), 0, 0, 8, 4, 0, "%s%c%c", kA, 0xA4, 0x40);
    EXPECT_EQ(ToPicture(small, 8, 4)[0], "C...C...");
}

// Drawing near and past every edge writes exactly the part of the text that
// falls inside the buffer, for every style.
TEST_P(TextTest, ClipsEveryPixelToTheBuffer) {
    const int flagsList[] = {0, 1, 4, 5, 8, 9, 12};
    const int positions[][2] = {{-3, -3}, {-1, 1}, {5, -2}, {7, 5}, {-40, 0}, {0, 40}, {100, 100}, {-100, -100}};
    const int w = 9, h = 7, margin = 20;
    for (int flags : flagsList) {
        for (const auto& pos : positions) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << " at " << pos[0] << "," << pos[1]);
            InstallSmall(0, flags);
            const std::string text = std::string(kA) + kB + kA;
            std::vector<uint16_t> big((w + 2 * margin) * (h + 2 * margin), 0);
            FontDrawText(big.data(), pos[0] + margin, pos[1] + margin, w + 2 * margin, h + 2 * margin, 0, "%s",
                         text.c_str());
            std::vector<uint16_t> clipped(w * h, 0);
            FontDrawText(clipped.data(), pos[0], pos[1], w, h, 0, "%s", text.c_str());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(clipped[y * w + x], big[(y + margin) * (w + 2 * margin) + x + margin]) << x << "," << y;
        }
    }
    // No buffer, or an empty one: nothing happens.
    FontDrawText(nullptr, 0, 0, 10, 10, 0, "%s", kA);
    std::vector<uint16_t> one(1, 0);
    FontDrawText(one.data(), 0, 0, 0, 1, 0, "%s", kA);
    FontDrawText(one.data(), 0, 0, 1, 0, 0, "%s", kA);
    EXPECT_EQ(one[0], 0);
}

TEST_P(TextTest, StyleSettersReturnTheOldValues) {
    InstallSmall(0, 0);
    uint16_t red = MakeColor16(255, 0, 0);
    EXPECT_EQ(FontSetColor(0, red), color_);
    EXPECT_EQ(FontSetColorRGB(0, 0, 255, 0), red);
    EXPECT_EQ(FontGetSlot(0)->color, MakeColor16(0, 255, 0));

    EXPECT_EQ(FontSetShadowColor(0, red), -1);
    EXPECT_EQ(FontGetSlot(0)->flags, kFontFlagShadow);
    EXPECT_EQ(FontSetShadowColorRGB(0, 0, 0, 8), red);
    EXPECT_EQ(FontGetSlot(0)->shadowColor, MakeColor16(0, 0, 8));

    // Whatever the colour's bits, the old gradient colour is returned only
    // when flag 2 is set.
    FontSetColor(0, 0x0002);
    EXPECT_EQ(FontSetGradColor(0, red), -1);
    EXPECT_EQ(FontGetSlot(0)->flags, kFontFlagShadow | kFontFlagGradient);
    EXPECT_EQ(FontSetGradColorRGB(0, 255, 255, 255), red);

    // Bad slots: getters give 0, nothing changes.
    EXPECT_EQ(FontSetColor(3, red), 0);
    EXPECT_EQ(FontSetShadowColor(-1, red), 0);
}

TEST_P(TextTest, SetStyleRefusesUnsupportedSizes) {
    InstallSmall(0, 0);
    FontSlot saved;
    FontGetStyle(0, &saved);
    for (int size : {0, 65, -4, 8}) {  // 8 is not the glyphs' size
        FontSlot style = saved;
        style.size = size;
        style.color = 0x1234;
        FontSetStyle(0, &style);
        EXPECT_EQ(FontGetSlot(0)->size, 4) << size;
        EXPECT_EQ(FontGetSlot(0)->color, color_) << size;
    }
    // The usual round trip: read, change, draw, restore.
    FontSlot style = saved;
    style.flags = 5;
    style.color4 = 0x4321;
    FontSetStyle(0, &style);
    EXPECT_EQ(FontGetSlot(0)->flags, 5);
    EXPECT_EQ(FontGetSlot(0)->color4, 0x4321);
    FontSetStyle(0, &saved);
    EXPECT_EQ(FontGetSlot(0)->flags, 0);
    EXPECT_EQ(FontGetSlot(0)->glyphBits, saved.glyphBits);
}

TEST_P(TextTest, EightBitFormsUseTheirSlotsAndIndexes) {
    InstallSmall(2, 0);
    InstallSmall(1, 0);
    // Centred: field 20, two characters of 4 start 6 pixels in.
    std::vector<uint8_t> eight(24 * 4, 0xEE);
    const std::string two = std::string(kA) + kA;
    FontDrawCentered8(eight.data(), 1, 0, 20, 24, 4, two.c_str());
    EXPECT_EQ(eight[0 * 24 + 7], 0);
    EXPECT_EQ(eight[1 * 24 + 8], 0);
    EXPECT_EQ(eight[0 * 24 + 11], 0);
    EXPECT_EQ(eight[0 * 24 + 8], 0xEE);

    // Outlined: 3 rows down, outline 1, glyph 209; the second character's
    // outline covers the last glyph column of the first.
    std::vector<uint8_t> strip(12 * 8, 0xEE);
    const std::string pair = std::string(kB) + kA;
    FontDrawOutlined8(strip.data(), 1, 0, 12, 8, pair.c_str());
    auto at = [&](int x, int y) { return static_cast<int>(strip[y * 12 + x]); };
    EXPECT_EQ(at(3, 3), 1);    // left of glyph 481's pixel
    EXPECT_EQ(at(4, 3), 1);    // its pixel, covered by the next outline
    EXPECT_EQ(at(5, 3), 209);  // glyph 480's first pixel
    EXPECT_EQ(at(6, 4), 209);
    EXPECT_EQ(at(4, 2), 1);
    // Clipped at the edges as well.
    FontDrawOutlined8(strip.data(), 10, 5, 12, 8, pair.c_str());
    FontDrawCentered8(eight.data(), -30, -2, 4, 24, 4, two.c_str());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextTest, testing::Values(565, 555));

}  // namespace
