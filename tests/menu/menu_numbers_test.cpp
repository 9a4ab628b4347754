// Number drawing on synthetic digit pictures in which every cell has its own
// palette index: the cells each routine draws and where, read back from the
// buffer. Fixed cells, proportional digits with their marks, separators and
// points, the dimmed twins, zero, negative values, the modulo of the places
// and the clipping.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/blit.h"
#include "game/party.h"
#include "menu/menu.h"
#include "menu/menu_numbers.h"
#include "menu_fixture.h"
#include "support/pixels.h"

namespace {

using menufix::DrawnCell;
using namespace menufix;

// The canvas is 320 x 40 and cells are drawn with their top at row 2. Routines that grow leftwards
// end at x 300, and routines that grow rightwards start at x 10. Cells are read back along row 7,
// five rows into every cell, so the row crosses each digit height.
constexpr int kW = 320, kH = 40, kY = 2, kRight = 300, kLeft = 10;
// Pixels still holding this value map to no glyph, so CellsAlong reads them as gaps and Untouched
// counts them as undrawn.
constexpr uint16_t kGround = 0xFFFF;  // never a colour of the pictures

// These helpers turn a digit or a mark number into the fixture's glyph id. The palette index of a
// glyph is its id plus 1.
int D(int d) { return GLYPH_MONEY + d; }
int D2(int d) { return GLYPH_MONEY2 + d; }
int S0(int d) { return GLYPH_SMALL0 + d; }
int S1(int d) { return GLYPH_SMALL1 + d; }
int Big(int d) { return GLYPH_BIG + d; }
// The marks are cells of money.bmp, except LEVEL, which comes from money2.bmp. MAX is the separate
// maximum-mark cell of money.bmp, glyph 46.
const int SEP = D(MONEY_GLYPH_SEPARATOR), MARK = D(MONEY_GLYPH_MONEY), PCT = D(MONEY_GLYPH_PERCENT),
          UNIT = D(MONEY_GLYPH_UNIT), POINT = D(MONEY_GLYPH_POINT), LEVEL = D2(MONEY_GLYPH_LEVEL),
          MAX = GLYPH_MONEY_MAX;

using Routine = void (*)(int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t);
using FixedRoutine = void (*)(int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t, int32_t);

// This adapter gives DrawPartyMoney the Routine signature. The value is ignored, because the
// routine draws the party's current money.
void PartyMoney(int32_t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) { DrawPartyMoney(b, x, y, w, h); }

// Each test runs once per 16-bit pixel layout, so expected cells must hold for both colour
// encodings.
class MenuNumbersTest : public PixelLayoutTest {
protected:
    // Only the digit pictures are packed, so the title form finds none of its sets. The tests rely
    // only on the three digit pictures being loaded.
    void SetUp() override {
        PixelLayoutTest::SetUp();
        ASSERT_TRUE(PacWriteFile("grpdata.pac", DigitEntries()));
        LoadTitleMenuGraphics(0);
        ASSERT_NE(MenuSystemPicture()->colours, nullptr);
        ASSERT_NE(MoneyDigitPicture(1)->colours, nullptr);
        // Glyph g maps to colour entry g + 1. The system picture's 30 glyphs cover both 8x16 style
        // rows and the 12x24 digits.
        MapColours(normal_, MenuSystemPicture()->colours, 0, 30);
        // The count is 17 because the maximum mark, glyph 46, follows money.bmp's 16 cells.
        MapColours(normal_, MoneyDigitPicture(0)->colours, GLYPH_MONEY, 17);
        MapColours(normal_, MoneyDigitPicture(1)->colours, GLYPH_MONEY2, 16);
        uint16_t table[256];
        // The dim maps come from the same colour tables tinted at kDimLevel. IndexPalette keeps
        // these colours distinct from the undimmed ones, so a dimmed draw matches only dim_.
        MakeTintedColorTable(table, MoneyDigitPicture(0)->colours, kDimLevel, kDimLevel, kDimLevel);
        MapColours(dim_, table, GLYPH_MONEY, 17);
        MakeTintedColorTable(table, MoneyDigitPicture(1)->colours, kDimLevel, kDimLevel, kDimLevel);
        MapColours(dim_, table, GLYPH_MONEY2, 16);
        Clear();
    }
    void Clear() { canvas_.assign(kW * kH, kGround); }
    // CellsAlong reports one pixel left of the first coloured pixel. This is because every cell's
    // first column stays transparent, so the reported x is the cell's true left edge.
    std::vector<DrawnCell> Cells(bool dim = false) const { return CellsAlong(canvas_, kW, kY + 5, dim ? dim_ : normal_); }
    // The canvas is cleared first, so the result holds only the cells of this call.
    std::vector<DrawnCell> Draw(Routine r, int32_t value, int x = kRight) {
        Clear();
        r(value, canvas_.data(), x, kY, kW, kH);
        return Cells();
    }
    std::vector<DrawnCell> DrawFixed(FixedRoutine r, int32_t value, int style) {
        Clear();
        r(value, canvas_.data(), kLeft, kY, kW, kH, style);
        return Cells();
    }
    // Every canvas row is scanned in the range, so a cell drawn above or below the read row still
    // counts as a touch.
    bool Untouched(int x0, int x1) const {
        for (int y = 0; y < kH; ++y)
            for (int x = x0; x < x1; ++x)
                if (canvas_[y * kW + x] != kGround) return false;
        return true;
    }

    std::vector<uint16_t> canvas_;
    std::map<uint16_t, int> normal_, dim_;
};

// Digits 0 and 2-9 are 11 pixels wide here, so "money 0" starts at 300 - 11 = 289. Cases 1000 and
// 1234567 show that the separator is 6 wide and digit 1 is 7 wide: 267 - 6 = 261, then 261 - 7 =
// 254. The value 123456789 keeps only its last eight places, and -5 draws as 0.
TEST_P(MenuNumbersTest, ProportionalRoutinesPlaceTheirCellsFromTheRightEdge) {
    struct Case {
        const char* name;
        Routine routine;
        int32_t value;
        std::vector<DrawnCell> cells;
        int x = kRight;
    };
    const Case cases[] = {
        {"money 0", DrawMoneyNum, 0, {{D(0), 289}}},
        {"money 999: no separator", DrawMoneyNum, 999, {{D(9), 267}, {D(9), 278}, {D(9), 289}}},
        {"money 1000: one separator after the 1", DrawMoneyNum, 1000,
         {{D(1), 254}, {SEP, 261}, {D(0), 267}, {D(0), 278}, {D(0), 289}}},
        {"money 1234567: separators after the first and fourth digit", DrawMoneyNum, 1234567,
         {{D(1), 213}, {SEP, 220}, {D(2), 226}, {D(3), 237}, {D(4), 249}, {SEP, 260}, {D(5), 266}, {D(6), 277},
          {D(7), 289}}},
        {"money beyond eight places", DrawMoneyNum, 123456789,
         {{D(2), 198}, {D(3), 209}, {SEP, 221}, {D(4), 227}, {D(5), 238}, {D(6), 249}, {SEP, 261}, {D(7), 267},
          {D(8), 278}, {D(9), 289}}},
        {"money negative", DrawMoneyNum, -5, {{D(0), 289}}},
        {"plain 0", DrawPlainNum3, 0, {{D(0), 289}}},
        {"plain 1234 (three places)", DrawPlainNum3, 1234, {{D(2), 266}, {D(3), 277}, {D(4), 289}}},
        {"percent 0", DrawPercentNum, 0, {{D(0), 277}, {PCT, 288}}},
        {"percent 100", DrawPercentNum, 100, {{D(1), 259}, {D(0), 266}, {D(0), 277}, {PCT, 288}}},
        {"count 0", DrawCountNum, 0, {{UNIT, 277}, {D(0), 289}}},
        {"count 25", DrawCountNum, 25, {{UNIT, 266}, {D(2), 278}, {D(5), 289}}},
        {"count 1000 shows 0", DrawCountNum, 1000, {{UNIT, 277}, {D(0), 289}}},
        {"permille 0 is 0.0", DrawPermille, 0, {{D(0), 259}, {POINT, 270}, {D(0), 277}, {PCT, 288}}},
        {"permille 55 is 5.5", DrawPermille, 55, {{D(5), 259}, {POINT, 270}, {D(5), 277}, {PCT, 288}}},
        {"permille 1000 is 100.0", DrawPermille, 1000,
         {{D(1), 241}, {D(0), 248}, {D(0), 259}, {POINT, 270}, {D(0), 277}, {PCT, 288}}},
        {"permille: a narrow tenth keeps the point", DrawPermille, 1,
         {{D(0), 259}, {POINT, 270}, {D(1), 281}, {PCT, 288}}},
        {"percent2 0 is 0.00, packed", DrawPercent2, 0,
         {{D(0), 249}, {POINT, 260}, {D(0), 266}, {D(0), 277}, {PCT, 288}}},
        {"percent2 12345 is 123.45", DrawPercent2, 12345,
         {{D(1), 230}, {D(2), 237}, {D(3), 248}, {POINT, 260}, {D(4), 266}, {D(5), 277}, {PCT, 288}}},
        {"maximum mark", DrawMaxMark, 77, {{MAX, 268}}},
        {"level 13: money2's mark and one digit, from the left", DrawLevelNum, 13, {{LEVEL, 10}, {D2(3), 29}}, kLeft},
    };
    // Each case draws on a freshly cleared canvas, and the case name labels any mismatch.
    for (const Case& c : cases) EXPECT_EQ(Draw(c.routine, c.value, c.x), c.cells) << c.name;
}

TEST_P(MenuNumbersTest, PartyMoneyLeavesATwoPixelGapLeftOfTheMoneyMark) {
    // This sets the money to exactly 1500, whatever the party held before.
    AddMoney(1500 - GetMoney());
    const std::vector<DrawnCell> expected = {{D(1), 212}, {SEP, 219}, {D(5), 225}, {D(0), 236}, {D(0), 247},
                                             {MARK, 260}};
    // The last 0 starts at 247 and is 11 wide, so it ends at 258. The mark at 260 leaves columns
    // 258 and 259 at ground.
    EXPECT_EQ(Draw(PartyMoney, 0), expected);
    EXPECT_TRUE(Untouched(258, 260));
}

// The 8x16 places step 9 pixels and the 12x24 places step 13 pixels, counting from x 10. Three
// places end at 10 + 2 x 9 = 28. Leading zeros are not drawn, so everything left of the first
// digit stays at ground.
TEST_P(MenuNumbersTest, FixedCellsAreRightAlignedAndLeaveLeadingPlacesUntouched) {
    struct Case {
        const char* name;
        FixedRoutine routine;
        int32_t value;
        int style;
        std::vector<DrawnCell> cells;
        int untouchedUpTo;  // x below which nothing is drawn
    };
    const Case cases[] = {
        {"stat3 0", DrawStatNum3, 0, 0, {{S0(0), 28}}, 28},
        {"stat3 105", DrawStatNum3, 105, 0, {{S0(1), 10}, {S0(0), 19}, {S0(5), 28}}, 10},
        {"stat3 style 1", DrawStatNum3, 7, 1, {{S1(7), 28}}, 28},
        {"stat4 0", DrawStatNum4, 0, 0, {{S0(0), 37}}, 37},
        {"stat4 negative", DrawStatNum4, -1, 1, {{S1(0), 37}}, 37},
        {"stat8 0", DrawStatNum8, 0, 0, {{S0(0), 73}}, 73},
        {"stat8 of five digits", DrawStatNum8, 12345, 0,
         {{S0(1), 37}, {S0(2), 46}, {S0(3), 55}, {S0(4), 64}, {S0(5), 73}}, 37},
        {"big2 0", DrawBigNum2, 0, 0, {{Big(0), 23}}, 23},
        {"big2 47", DrawBigNum2, 47, 1, {{Big(4), 10}, {Big(7), 23}}, 10},
        {"big3 0", DrawBigNum3, 0, 1, {{Big(0), 36}}, 36},
        {"big3 1234 (three places)", DrawBigNum3, 1234, 0, {{Big(2), 10}, {Big(3), 23}, {Big(4), 36}}, 10},
        {"another style row draws nothing", DrawStatNum3, 5, 2, {}, kW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawFixed(c.routine, c.value, c.style), c.cells) << c.name;
        EXPECT_TRUE(Untouched(0, c.untouchedUpTo)) << c.name;
    }
}

TEST_P(MenuNumbersTest, DimmedTwinsDrawTheSameCellsAtBrightnessSixtyFour) {
    struct Case {
        const char* name;
        Routine dim, normal;
        int32_t value;
    } cases[] = {
        {"plain", DrawPlainNum3Dim, DrawPlainNum3, 305},
        {"percent", DrawPercentNumDim, DrawPercentNum, 42},
        {"count", DrawCountNumDim, DrawCountNum, 12},
        {"money", DrawMoneyNumDim, DrawMoneyNum, 1234567},
        {"level", DrawLevelNumDim, DrawLevelNum, 4},
        {"maximum", DrawMaxMarkDim, DrawMaxMark, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level routine grows rightwards from the left edge, like its undimmed twin.
        const int x = c.dim == DrawLevelNumDim ? kLeft : kRight;
        const std::vector<DrawnCell> normal = Draw(c.normal, c.value, x);
        ASSERT_FALSE(normal.empty());
        Clear();
        c.dim(c.value, canvas_.data(), x, kY, kW, kH);
        // The dimmed call must put down the same glyphs at the same x as the undimmed call, read
        // through the dimmed colours.
        EXPECT_EQ(Cells(true), normal);
        // No undimmed colour may appear, which proves the dimming changed every drawn pixel.
        EXPECT_TRUE(Cells(false).empty());
    }
}

TEST_P(MenuNumbersTest, CellsAreClippedToTheDestinationAndNothingIsDrawnWithoutPictures) {
    // Partly left of, right of and below a small destination.
    std::vector<uint16_t> small(30 * 10, kGround);
    // Each call places cells partly outside the 30 x 10 destination: to the left, to the right, or
    // below it. Some pixels must still land inside.
    DrawMoneyNum(12345678, small.data(), 20, 0, 30, 10);
    DrawPartyMoney(small.data(), 500, -5, 30, 10);
    DrawStatNum8(99999999, small.data(), -40, 3, 30, 10, 0);
    DrawBigNum3(999, small.data(), 25, 5, 30, 10, 1);
    DrawPercent2(99999, small.data(), 30, 0, 30, 10);
    int drawn = 0;
    for (uint16_t p : small) drawn += p != kGround;
    EXPECT_GT(drawn, 0);
    // A null destination must return without touching anything.
    DrawMoneyNum(5, nullptr, 100, 0, 320, 40);
    // Once the pictures are freed, both kinds of routine leave the canvas at ground.
    FreeTitleMenuGraphics();
    EXPECT_TRUE(Draw(DrawMoneyNum, 5).empty());
    EXPECT_TRUE(DrawFixed(DrawStatNum3, 5, 0).empty());
}

// The test names come from PixelLayoutName for the 565 and 555 layouts.
INSTANTIATE_TEST_SUITE_P(Layouts, MenuNumbersTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
