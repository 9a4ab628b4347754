// Number drawing from digit pictures: every number the menus show. Each
// routine takes the value, a 16-bit destination (pointer, width in pixels,
// height) and a position, splits the value into decimal places and blits one
// picture cell per digit (index 0 transparent); the Dim twins draw at
// brightness 64.
//
// Values are taken modulo 10^places (the routine's digit count); a negative
// value (money or counts from damaged data) draws as 0. Every cell is clipped
// to the destination and to its picture; nothing is drawn while the picture
// is not loaded.
//
// Fixed-cell routines (the system picture of the menu graphics) draw places
// in fixed cells from x and leave undrawn leading places untouched; they
// take a style row (0 or 1; another row draws nothing). Proportional routines
// (the money pictures) are right-aligned: x is the right edge.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/number.h"

// Cells of the money pictures ("money.bmp", "money2.bmp"): 18 high at y 0.
enum : int32_t {
    MONEY_GLYPH_SEPARATOR = 10,
    MONEY_GLYPH_MONEY = 11,
    MONEY_GLYPH_PERCENT = 12,
    MONEY_GLYPH_LEVEL = 13,  // used from money2.bmp
    MONEY_GLYPH_UNIT = 14,
    MONEY_GLYPH_POINT = 15,
    MONEY_GLYPH_COUNT = 16,
};
constexpr int32_t kMoneyGlyphHeight = 18;
extern const int32_t MoneyGlyphX[MONEY_GLYPH_COUNT];
extern const int32_t MoneyGlyphWidths[MONEY_GLYPH_COUNT];
// The maximum mark (not in the table): 32 wide at source x 288.
constexpr int32_t kMoneyMaxMarkX = 288, kMoneyMaxMarkWidth = 32;
// Brightness of the dimmed twins.
constexpr int32_t kDimLevel = 64;

// One cell (sx, sy, w, h) of a picture at (dx, dy) of the destination, index
// 0 transparent, at the brightness level (128 as the picture is); clipped to
// the destination and to the picture.
void MenuDrawCell(const ImageRecord* pic, int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t dx,
                  int32_t dy, int32_t bw, int32_t bh, int32_t level);

// Loads "money.bmp" and "money2.bmp" of grpdata.pac / frees both.
void LoadMoneyDigits();
void FreeMoneyDigits();
// The two money pictures (0 money, 1 money2); empty records when not loaded.
const ImageRecord* MoneyDigitPicture(int which);
// Changes whenever the money pictures are loaded or freed.
uint32_t MoneyDigitLoads();

// Fixed cells of the system picture: 8x16 digits at x + 9i, 12x24 at x + 13i.
void DrawStatNum3(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t style);
void DrawStatNum4(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t style);
void DrawStatNum8(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t style);
void DrawBigNum2(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t style);
void DrawBigNum3(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t style);

// Fixed cells of any digit picture: `places` (1-8) cells of w x h every
// `step` pixels from x, the most significant first, leading zeros left
// blank and the units place always drawn; digit d is the cell at cells[d]
// of the picture.
void DrawFixedCells(const ImageRecord* picture, const NumberDigitPos* cells, int32_t w, int32_t h, int32_t step,
                    int32_t value, int places, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);

// Proportional digits of the money picture, right-aligned at x, leading
// zeros removed.
// Three places.
void DrawPlainNum3(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawPlainNum3Dim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Three places with the percent mark at x - 12.
void DrawPercentNum(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawPercentNumDim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Three places with the unit mark directly left of the leftmost digit.
void DrawCountNum(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawCountNumDim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Eight places with a separator before the 4th and 7th digit from the units.
void DrawMoneyNum(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawMoneyNumDim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// The party's money: the money mark at x - 40, a 2-pixel gap, then the
// digits as DrawMoneyNum.
void DrawPartyMoney(uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Tenths of a per cent (0-9999): percent mark at x - 12, the tenths digit
// right-aligned in the 12-pixel cell left of it, the point at x - 30 .. x - 24,
// then one to three integer digits.
void DrawPermille(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Hundredths of a per cent (0-99999): percent mark, two decimals, point and
// one to three integer digits, each cell directly left of the previous one.
void DrawPercent2(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Left-aligned: the level mark of money2 at x, one digit at x + 19.
void DrawLevelNum(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawLevelNumDim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// The maximum mark at x - 32; the value is ignored.
void DrawMaxMark(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawMaxMarkDim(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);

// Frees the money pictures (module reset).
void MenuNumbersReset();
