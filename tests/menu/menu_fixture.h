// Fixtures of the menu tests, written with the tools/ writers into the test's
// data folder: a small ring set "mainmenu.msa", and digit pictures in which
// every cell has a palette index of its own (its first column left at index
// 0, so that neighbouring cells stay apart), read back from a drawn buffer as
// a list of cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/number.h"
#include "menu/menu_numbers.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace menufix {

// A palette whose colours of indexes 0-127 stay distinct in both 16-bit
// layouts, also at half brightness.
inline std::vector<BmpRgb> IndexPalette() {
    std::vector<BmpRgb> pal(256);
    for (int i = 0; i < 256; ++i)
        pal[i] = BmpRgb{static_cast<uint8_t>((i & 15) * 16), static_cast<uint8_t>(((i >> 4) & 7) * 32), 128};
    pal[0] = BmpRgb{0, 0, 0};
    return pal;
}

// A cell filled with its index, the first column left transparent.
inline void FillCell(BmpPicture& p, int x, int y, int w, int h, int index) {
    for (int j = y; j < y + h && j < p.height; ++j)
        for (int i = x + 1; i < x + w && i < p.width; ++i) p.pixels[static_cast<size_t>(j) * p.width + i] =
            static_cast<uint8_t>(index);
}

// Glyph ids of the drawn cells (and the palette index of each).
enum : int {
    GLYPH_SMALL0 = 0,    // 8x16 digits of style row 0: 0-9
    GLYPH_SMALL1 = 10,   // style row 1
    GLYPH_BIG = 20,      // 12x24 digits
    GLYPH_MONEY = 30,    // money.bmp cells 0-15
    GLYPH_MONEY_MAX = 46,
    GLYPH_MONEY2 = 50,   // money2.bmp cells 0-15
};
inline int IndexOf(int glyph) { return glyph + 1; }

inline BmpPicture SystemPicture() {
    BmpPicture p = BmpMakePicture(128, 96, IndexPalette());
    for (int d = 0; d < 10; ++d) {
        FillCell(p, kNumberDigitTable[0][d].x, kNumberDigitTable[0][d].y, 8, 16, IndexOf(GLYPH_SMALL0 + d));
        FillCell(p, kNumberDigitTable[1][d].x, kNumberDigitTable[1][d].y, 8, 16, IndexOf(GLYPH_SMALL1 + d));
        FillCell(p, kNumberDigitTable[2][d].x, kNumberDigitTable[2][d].y, 12, 24, IndexOf(GLYPH_BIG + d));
    }
    return p;
}

inline BmpPicture MoneyPicture(int firstGlyph) {
    BmpPicture p = BmpMakePicture(320, 18, IndexPalette());
    for (int g = 0; g < MONEY_GLYPH_COUNT; ++g)
        FillCell(p, MoneyGlyphX[g], 0, MoneyGlyphWidths[g], 18, IndexOf(firstGlyph + g));
    FillCell(p, kMoneyMaxMarkX, 0, kMoneyMaxMarkWidth, 18, IndexOf(GLYPH_MONEY_MAX));
    return p;
}

inline std::vector<PacWriterEntry> DigitEntries() {
    return {{"system.bmp", BmpBuild(SystemPicture()), false},
            {"money.bmp", BmpBuild(MoneyPicture(GLYPH_MONEY)), false},
            {"money2.bmp", BmpBuild(MoneyPicture(GLYPH_MONEY2)), false}};
}

// One drawn cell: its glyph and the x of its left edge.
struct DrawnCell {
    int glyph;
    int x;
    bool operator==(const DrawnCell& o) const { return glyph == o.glyph && x == o.x; }
};
inline std::ostream& operator<<(std::ostream& os, const DrawnCell& c) {
    return os << "{" << c.glyph << " @" << c.x << "}";
}

// The cells drawn along row y of a buffer, left to right, by the colours the
// loaded pictures give their indexes (the picture's colour table, or a
// table the test passes, such as a dimmed one).
inline std::vector<DrawnCell> CellsAlong(const std::vector<uint16_t>& buf, int width, int y,
                                         const std::map<uint16_t, int>& glyphOfColour) {
    std::vector<DrawnCell> cells;
    int last = -1;
    for (int x = 0; x < width; ++x) {
        const auto it = glyphOfColour.find(buf[static_cast<size_t>(y) * width + x]);
        const int g = it == glyphOfColour.end() ? -1 : it->second;
        if (g >= 0 && g != last) cells.push_back({g, x - 1});
        last = g;
    }
    return cells;
}

// Colour -> glyph for the glyph range [first, first + count) of a colour table.
inline void MapColours(std::map<uint16_t, int>& map, const uint16_t* colours, int first, int count) {
    for (int g = first; g < first + count; ++g) map[colours[IndexOf(g)]] = g;
}

// ---- The ring's set ------------------------------------------------------------------------

// "mainmenu.msa" for set 81: sequences 0-9 show 32x32 icon cells (index 10 +
// sequence), hot spot (0, 0); 10-14 caption cells of the caption rows'
// widths (64, 64, 34, 72, 72) with the hot spot at their bottom middle.
constexpr int kCaptionWidths[5] = {64, 64, 34, 72, 72};
inline std::vector<PacWriterEntry> RingEntries() {
    BmpPicture pic = BmpMakePicture(160, 144, IndexPalette());
    MsaWriterFile file;
    file.images = {"mainmenu.bmp"};
    for (int s = 0; s < 10; ++s) {
        FillCell(pic, 32 * (s % 5), 32 * (s / 5), 32, 32, 10 + s);
        file.groups.push_back({MsaCell(32 * (s % 5), 32 * (s / 5), 32, 32, 0, 0)});
    }
    for (int k = 0; k < 5; ++k)
        file.groups.push_back({MsaCell(0, 64 + 16 * k, kCaptionWidths[k], 16, kCaptionWidths[k] / 2, 16)});
    for (int s = 0; s < 15; ++s) file.sequences.push_back({MsaShow(static_cast<uint16_t>(s), 8)});
    return {{"mainmenu.bmp", BmpBuild(pic), false}, {"mainmenu.msa", MsaBuild(file), false}};
}

// The three system sounds, 0.1 s each.
inline void WriteSystemSounds() {
    for (int n : {147, 148, 149})
        ASSERT_TRUE(WaveWriteFile("WAV/" + std::to_string(n) + ".wav",
                                  WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(2205, 128))));
}

}  // namespace menufix
