// The two-digit number drawer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/number.h"
#include "engine/pixel_format.h"
#include "support/reset.h"

namespace {

// A system picture in which every glyph cell of the digit table is filled
// with one index per (style, digit): 1 + style * 10 + digit; colour of index
// i is i. Rows 2 and 3 share their cells, so they get row 2's indices.
class NumberTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pic_.width = 128;
        pic_.height = 96;
        pixels_.assign(128 * 96, 0);
        for (int i = 0; i < 256; ++i) colours_[i] = static_cast<uint16_t>(i);
        for (int style = 2; style >= 0; --style)
            for (int d = 0; d < 10; ++d) {
                const NumberDigitPos p = kNumberDigitTable[style][d];
                for (int y = 0; y < kNumberGlyphH; ++y)
                    for (int x = 0; x < kNumberGlyphW; ++x)
                        // Column 7 stays 0: the transparent index.
                        pixels_[(p.y + y) * 128 + p.x + x] = x == 7 ? 0 : static_cast<uint8_t>(1 + style * 10 + d);
            }
        pic_.pixels = pixels_.data();
        pic_.colours = colours_;
    }
    // The glyph index drawn at (x, y) of the destination, 0 when none.
    std::vector<uint16_t> Draw(int value, int style, bool withPicture = true) {
        std::vector<uint16_t> dest(40 * 20, 0);
        SetSystemPicture(withPicture ? &pic_ : nullptr);
        DrawNumber2(value, dest.data(), 4, 2, 40, 20, style);
        return dest;
    }
    ImageRecord pic_{};
    std::vector<uint8_t> pixels_;
    uint16_t colours_[256];
};

// The digit whose glyph covers (x, y), -1 when nothing was drawn there.
int DigitAt(const std::vector<uint16_t>& dest, int x, int y, int style) {
    const uint16_t v = dest[y * 40 + x];
    if (v == 0) return -1;
    const int row = style == 3 ? 2 : style;
    return v - 1 - row * 10;
}

TEST_F(NumberTest, DrawsOneOrTwoDigits) {
    struct Case {
        int value;
        int tens;  // -1 = not drawn
        int units;
    } cases[] = {{7, -1, 7}, {40, 4, 0}, {123, 2, 3}, {0, -1, 0}, {99, 9, 9}};
    for (int style = 0; style < 4; ++style)
        for (const Case& c : cases) {
            const std::vector<uint16_t> dest = Draw(c.value, style);
            EXPECT_EQ(DigitAt(dest, 4, 2, style), c.tens) << c.value << " style " << style;
            EXPECT_EQ(DigitAt(dest, 10, 17, style), c.tens) << c.value << " style " << style;
            EXPECT_EQ(DigitAt(dest, 11, 2, style), -1) << "column 7 of the glyph is transparent";
            EXPECT_EQ(DigitAt(dest, 13, 2, style), c.units) << c.value << " style " << style;
            EXPECT_EQ(DigitAt(dest, 19, 17, style), c.units) << c.value << " style " << style;
            EXPECT_EQ(DigitAt(dest, 4, 18, style), -1);
        }
}

TEST_F(NumberTest, DigitTableRows) {
    EXPECT_EQ(kNumberDigitTable[0][3].x, 40);
    EXPECT_EQ(kNumberDigitTable[0][3].y, 0);
    EXPECT_EQ(kNumberDigitTable[1][9].x, 104);
    EXPECT_EQ(kNumberDigitTable[1][9].y, 72);
    EXPECT_EQ(kNumberDigitTable[3][5].x, 60);
    EXPECT_EQ(kNumberDigitTable[3][5].y, 24);
}

TEST_F(NumberTest, NothingIsDrawnWithoutASystemPictureOrOutOfRange) {
    const std::vector<uint16_t> empty(40 * 20, 0);
    EXPECT_EQ(Draw(42, 0, false), empty);
    EXPECT_EQ(GetSystemPicture(), nullptr);
    // A set but unloaded record.
    ImageRecord unloaded{};
    SetSystemPicture(&unloaded);
    std::vector<uint16_t> dest(40 * 20, 0);
    DrawNumber2(42, dest.data(), 4, 2, 40, 20, 0);
    EXPECT_EQ(dest, empty);
    EXPECT_EQ(Draw(-1, 0), empty);
    EXPECT_EQ(Draw(42, 4), empty);
    EXPECT_EQ(Draw(42, -1), empty);
    // A picture too small for the glyphs: nothing read outside it.
    pic_.width = 20;
    pic_.height = 16;
    EXPECT_EQ(Draw(42, 1), empty);
    NumberReset();
    EXPECT_EQ(GetSystemPicture(), nullptr);
}

TEST_F(NumberTest, ClipsToTheDestination) {
    std::vector<uint16_t> dest(16 * 8, 0);
    SetSystemPicture(&pic_);
    DrawNumber2(55, dest.data(), 0, 0, 16, 8, 0);  // units at x 9..16, rows 0..7 only
    EXPECT_EQ(dest[7 * 16 + 15], 1 + 5);
    EXPECT_EQ(dest[0], 1 + 5);
}

}  // namespace
