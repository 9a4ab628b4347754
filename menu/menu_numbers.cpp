/*
 * Draws numbers by splitting a value into decimal places and blitting one picture cell per digit.
 * Fixed-cell routines go through DrawFixed and DrawFixedCells to the system picture's digit table
 * and place digits left to right from x. Proportional routines go through DrawMoney with a
 * MoneyLayout, moving a cursor leftwards from the right edge x across the glyph table of the money
 * pictures. Every cell ends in MenuDrawCell, which clips it and picks the plain or the brightness
 * blit. The money pictures live in a file-static record, and every load, free or reset advances
 * g_digitLoads.
 */
#include "menu/menu_numbers.h"

#include "engine/blit.h"
#include "engine/number.h"
#include "game/party.h"
#include "menu/menu_graphics.h"

// Source x of each money glyph: indices 0-9 are the digits, 10-15 the MONEY_GLYPH_ marks; all
// cells sit at y 0.
const int32_t MoneyGlyphX[MONEY_GLYPH_COUNT] = {0, 16, 32, 48, 64, 80, 96, 112, 128, 144,
                                                160, 176, 216, 232, 256, 272};
// Drawn width of each glyph; DrawMoney moves its cursor by these, so a 1 (7 wide) takes less room
// than a 3 (12 wide).
const int32_t MoneyGlyphWidths[MONEY_GLYPH_COUNT] = {11, 7, 11, 12, 11, 11, 12, 11, 11, 11,
                                                     6, 40, 12, 19, 12, 6};

namespace {

constexpr char kArchive[] = "grpdata.pac";
constexpr int32_t kNeutral = 128;
// Size of the digit arrays; DrawFixedCells refuses more places, and every proportional layout uses
// at most 8.
constexpr int kMaxPlaces = 8;
// System picture cells: 8x16 digits every 9 pixels, 12x24 every 13.
constexpr int32_t kSmallW = 8, kSmallH = 16, kSmallStep = 9;
constexpr int32_t kBigW = 12, kBigH = 24, kBigStep = 13;
// DrawFixed reads row `style` for 8x16 digits and row 2 + style for 12x24, so big style 1 reads
// row 3.
constexpr int kBigStyleRow = 2;  // rows 2 and 3 of the digit table are the 12x24 cells
// DrawPartyMoney leaves this gap between the money mark and the digits.
constexpr int32_t kPartyMoneyGap = 2;
// DrawPermille's tenths digit sits in a fixed cell this wide.
constexpr int32_t kPermilleTenthsCell = 12;

struct MoneyDigits {
    ImageRecord money;   // "money.bmp"
    ImageRecord money2;  // "money2.bmp"
};

// Both money pictures; DrawMoney and DrawMax read money, DrawLevel reads money2.
MoneyDigits g_digits{};
// Counts the loads and frees of the money pictures; never reset, so a number
// drawn from one load is never taken for one drawn from another.
uint32_t g_digitLoads = 0;

// The value's places, units first; negative values count as 0.
void Split(int32_t value, int places, int32_t* digits) {
    // A negative value is clamped to 0, so every place is a digit 0-9 that indexes the glyph and
    // cell tables.
    int64_t v = value < 0 ? 0 : value;
    // Units first, and higher places are dropped: 1234 with 3 places gives 4, 3, 2.
    for (int i = 0; i < places; ++i) {
        digits[i] = static_cast<int32_t>(v % 10);
        v /= 10;
    }
}

// ---- Fixed cells -------------------------------------------------------------------

void DrawFixed(int32_t value, int places, bool big, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh,
               int32_t style) {
    // Only style rows 0 and 1 are used per size; any other style returns without drawing.
    if (style < 0 || style > 1) return;
    const int row = big ? kBigStyleRow + style : style;
    DrawFixedCells(MenuSystemPicture(), kNumberDigitTable[row], big ? kBigW : kSmallW, big ? kBigH : kSmallH,
                   big ? kBigStep : kSmallStep, value, places, buf, x, y, bw, bh);
}

// ---- Proportional digits ---------------------------------------------------------------

// How a right-aligned number of the money picture is laid out.
struct MoneyLayout {
    // The value is taken modulo 10^places.
    int places;
    int minDigits;      // leading zeros are removed down to this many places
    int32_t rightMark;  // a mark right of the digits, or -1
    int32_t gap;        // further space left of that mark
    int decimals;       // places after a point
    int32_t decimalCell;  // 0: packed; else the decimals' fixed cell width
    bool separators;    // before the 4th and 7th integer digit
    bool unitMark;      // the unit mark left of the leftmost digit
};

constexpr MoneyLayout kPlain3 = {3, 1, -1, 0, 0, 0, false, false};
constexpr MoneyLayout kPercent3 = {3, 1, MONEY_GLYPH_PERCENT, 0, 0, 0, false, false};
constexpr MoneyLayout kCount3 = {3, 1, -1, 0, 0, 0, false, true};
// Separators at integer places 3 and 6: 1234567 draws as 1, separator, 234, separator, 567.
constexpr MoneyLayout kMoney8 = {8, 1, -1, 0, 0, 0, true, false};
// The money mark (40 wide) lands at x - 40; the units digit's right edge is then at x - 42.
constexpr MoneyLayout kPartyMoney8 = {8, 1, MONEY_GLYPH_MONEY, kPartyMoneyGap, 0, 0, true, false};
// Value 1234: percent at x - 12, the tenths 4 (11 wide) at x - 23 in its cell, the point at x -
// 30, then 3 at x - 42, 2 at x - 53 and 1 at x - 60, showing 123.4.
constexpr MoneyLayout kPermille = {4, 2, MONEY_GLYPH_PERCENT, 0, 1, kPermilleTenthsCell, false, false};
// minDigits 3 keeps both decimals and the units place, so 5 shows as 0.05 followed by the percent
// mark.
constexpr MoneyLayout kPercent2 = {5, 3, MONEY_GLYPH_PERCENT, 0, 2, 0, false, false};

void Glyph(int32_t g, int32_t atX, uint16_t* buf, int32_t y, int32_t bw, int32_t bh, int32_t level,
           const ImageRecord* pic) {
    // g must be 0-15; every glyph is a kMoneyGlyphHeight-high cell at source y 0.
    MenuDrawCell(pic, MoneyGlyphX[g], 0, MoneyGlyphWidths[g], kMoneyGlyphHeight, buf, atX, y, bw, bh, level);
}

void DrawMoney(const MoneyLayout& l, int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh,
               int32_t level) {
    const ImageRecord* pic = &g_digits.money;
    int32_t digits[kMaxPlaces];
    Split(value, l.places, digits);
    int count = l.places;
    while (count > l.minDigits && digits[count - 1] == 0) --count;
    int32_t cursor = x;
    // The right mark is placed first, so the digits start left of it and of the gap.
    if (l.rightMark >= 0) {
        cursor -= MoneyGlyphWidths[l.rightMark];
        Glyph(l.rightMark, cursor, buf, y, bw, bh, level, pic);
        cursor -= l.gap;
    }
    for (int i = 0; i < count; ++i) {
        const int32_t d = digits[i];
        // Places below l.decimals are the fractional ones, the last fractional place first.
        if (i < l.decimals) {
            if (l.decimalCell > 0) {
                // Right-aligned in its fixed cell, whatever the digit's width.
                Glyph(d, cursor - MoneyGlyphWidths[d], buf, y, bw, bh, level, pic);
                cursor -= l.decimalCell;
            } else {
                cursor -= MoneyGlyphWidths[d];
                Glyph(d, cursor, buf, y, bw, bh, level, pic);
            }
            // After the most significant decimal comes the point, so it sits between fraction and
            // integer digits.
            if (i == l.decimals - 1) {
                cursor -= MoneyGlyphWidths[MONEY_GLYPH_POINT];
                Glyph(MONEY_GLYPH_POINT, cursor, buf, y, bw, bh, level, pic);
            }
            continue;
        }
        const int integerPlace = i - l.decimals;
        // Drawn just before the 4th and 7th integer digits as the cursor moves left, so it lies
        // right of them.
        if (l.separators && (integerPlace == 3 || integerPlace == 6)) {
            cursor -= MoneyGlyphWidths[MONEY_GLYPH_SEPARATOR];
            Glyph(MONEY_GLYPH_SEPARATOR, cursor, buf, y, bw, bh, level, pic);
        }
        cursor -= MoneyGlyphWidths[d];
        Glyph(d, cursor, buf, y, bw, bh, level, pic);
    }
    // The cursor is now the left edge of the leftmost digit, so the unit mark touches it: kCount3
    // with 42 puts it left of the 4.
    if (l.unitMark) Glyph(MONEY_GLYPH_UNIT, cursor - MoneyGlyphWidths[MONEY_GLYPH_UNIT], buf, y, bw, bh, level, pic);
}

// Only the units digit is shown: 15 draws the level mark at x, then 5 at x + 19, both from money2.
void DrawLevel(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t level) {
    int32_t digit = 0;
    Split(value, 1, &digit);
    Glyph(MONEY_GLYPH_LEVEL, x, buf, y, bw, bh, level, &g_digits.money2);
    Glyph(digit, x + MoneyGlyphWidths[MONEY_GLYPH_LEVEL], buf, y, bw, bh, level, &g_digits.money2);
}

void DrawMax(uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t level) {
    // x is the right edge: the 32-wide mark from source x 288 covers x - 32 to x - 1.
    MenuDrawCell(&g_digits.money, kMoneyMaxMarkX, 0, kMoneyMaxMarkWidth, kMoneyGlyphHeight, buf, x - kMoneyMaxMarkWidth, y, bw,
         bh, level);
}

}  // namespace

void MenuDrawCell(const ImageRecord* pic, int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t dx,
                  int32_t dy, int32_t bw, int32_t bh, int32_t level) {
    // Returns before any blit on a null or empty destination or when ClipToPicture rejects the
    // cell.
    if (!buf || bw <= 0 || bh <= 0 || !ClipToPicture(pic, sx, sy, w, h, dx, dy)) return;
    const BlitArgs a = PictureBlitArgs(buf, bw, bh, dx, dy, *pic, sx, sy, w, h, 0);
    // The neutral level uses the plain indexed blit; any other level goes through the level blit
    // with the same arguments plus the level.
    if (level == kNeutral) {
        BltIndexed(a);
        return;
    }
    BltIndexedLevel(BlitLevelArgs{a.dest, a.x, a.y, a.destPitch, a.destHeight, a.width, a.height, a.src, a.srcX,
                                  a.srcY, a.srcPitch, level, a.colours, a.mode});
}

void LoadMoneyDigits() {
    PacLoadBmp(kArchive, "money.bmp", &g_digits.money);
    PacLoadBmp(kArchive, "money2.bmp", &g_digits.money2);
    // Advanced even when a load fails, so callers comparing MoneyDigitLoads see a change.
    ++g_digitLoads;
}

void FreeMoneyDigits() {
    FreeImage(&g_digits.money);
    FreeImage(&g_digits.money2);
    ++g_digitLoads;
}

uint32_t MoneyDigitLoads() { return g_digitLoads; }

// Any value other than 0 selects money2.
const ImageRecord* MoneyDigitPicture(int which) { return which == 0 ? &g_digits.money : &g_digits.money2; }

void DrawStatNum3(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    DrawFixed(v, 3, false, b, x, y, w, h, s);
}
void DrawStatNum4(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    DrawFixed(v, 4, false, b, x, y, w, h, s);
}
void DrawStatNum8(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    DrawFixed(v, 8, false, b, x, y, w, h, s);
}
void DrawBigNum2(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    DrawFixed(v, 2, true, b, x, y, w, h, s);
}
void DrawBigNum3(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    DrawFixed(v, 3, true, b, x, y, w, h, s);
}

void DrawPlainNum3(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPlain3, v, b, x, y, w, h, kNeutral);
}
void DrawPlainNum3Dim(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPlain3, v, b, x, y, w, h, kDimLevel);
}
void DrawPercentNum(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPercent3, v, b, x, y, w, h, kNeutral);
}
void DrawPercentNumDim(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPercent3, v, b, x, y, w, h, kDimLevel);
}
void DrawCountNum(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kCount3, v, b, x, y, w, h, kNeutral);
}
void DrawCountNumDim(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kCount3, v, b, x, y, w, h, kDimLevel);
}
void DrawMoneyNum(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kMoney8, v, b, x, y, w, h, kNeutral);
}
void DrawMoneyNumDim(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kMoney8, v, b, x, y, w, h, kDimLevel);
}
void DrawPartyMoney(uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPartyMoney8, GetMoney(), b, x, y, w, h, kNeutral);
}
void DrawPermille(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPermille, v, b, x, y, w, h, kNeutral);
}
void DrawPercent2(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMoney(kPercent2, v, b, x, y, w, h, kNeutral);
}
void DrawLevelNum(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawLevel(v, b, x, y, w, h, kNeutral);
}
void DrawLevelNumDim(int32_t v, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawLevel(v, b, x, y, w, h, kDimLevel);
}
// The value is ignored; only the mark is drawn, right-aligned at x.
void DrawMaxMark(int32_t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) { DrawMax(b, x, y, w, h, kNeutral); }
void DrawMaxMarkDim(int32_t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawMax(b, x, y, w, h, kDimLevel);
}

void DrawFixedCells(const ImageRecord* picture, const NumberDigitPos* cells, int32_t w, int32_t h, int32_t step,
                    int32_t value, int places, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    // A null cell table or places outside 1-8 draws nothing; 8 is the digit array size.
    if (!cells || places < 1 || places > kMaxPlaces) return;
    int32_t digits[kMaxPlaces];
    Split(value, places, digits);
    bool started = false;
    // Place k counted from the most significant; the units place always shows.
    for (int k = 0; k < places; ++k) {
        const int32_t d = digits[places - 1 - k];
        // started latches on the first nonzero digit, so inner zeros such as the 0 of 105 still
        // draw; the last place forces it, so 0 shows as one 0.
        if (d != 0 || k == places - 1) started = true;
        if (!started) continue;
        MenuDrawCell(picture, cells[d].x, cells[d].y, w, h, buf, x + step * k, y, bw, bh, kNeutral);
    }
}

// FreeMoneyDigits already advances the counter, so a reset changes it twice; the records are then
// set back to empty.
void MenuNumbersReset() {
    FreeMoneyDigits();
    g_digits = MoneyDigits{};
    ++g_digitLoads;
}
