/*
 * Palette-index drawing onto 8-bit pictures, plus the helpers that turn such pictures into
 * sprite-animation archive entries. Every shape routine ends in DrawPut, so all drawing is clipped
 * to the picture, and DrawGet reads back 0 outside it. DrawOutline runs after shapes are drawn,
 * treating index 0 as empty. DrawMix, DrawRamp and DrawHue build palette colours, and DrawNoise
 * gives repeatable texture. Looping/Once/OnceThrough build show sequences that AddCellStrip and
 * AddEntries pack with the picture into a pair of archive entries.
 */
#include "tools/mksample/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void DrawPut(BmpPicture& p, int x, int y, uint8_t index) {
    // Pixels are row-major; the size_t cast keeps y * width from overflowing int on large
    // pictures, and writes outside the picture are dropped.
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = index;
}

uint8_t DrawGet(const BmpPicture& p, int x, int y) {
    // Reading outside the picture gives 0, the same as an empty pixel, so callers such as
    // DrawOutline need no bounds checks of their own.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    return p.pixels[static_cast<size_t>(y) * p.width + x];
}

void DrawFillRect(BmpPicture& p, int x, int y, int w, int h, uint8_t index) {
    // A zero or negative w or h draws nothing; parts off the picture are clipped by DrawPut.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) DrawPut(p, i, j, index);
}

void DrawEllipse(BmpPicture& p, double cx, double cy, double rx, double ry, uint8_t index) {
    if (rx <= 0 || ry <= 0) return;
    // The scan box is one pixel wider than the radii on each side, so the int truncation of the
    // bounds cannot cut off edge pixels.
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            // The test uses pixel centres: with cx 24 and rx 2, pixel 22 has centre 22.5, dx =
            // -0.75, so it is inside.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) DrawPut(p, x, y, index);
        }
}

void DrawLine(BmpPicture& p, int x0, int y0, int x1, int y1, uint8_t index, int thickness) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // Integer division truncates: from (0,0) to (4,2), steps is 4 and i = 1 gives x 1, y 2/4 =
        // 0. Equal endpoints give steps 0 and one square at the start.
        const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
        const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
        // Each step stamps a thickness x thickness square; with thickness 2 it covers x-1 and x.
        DrawFillRect(p, x - thickness / 2, y - thickness / 2, thickness, thickness, index);
    }
}

void DrawTriangle(BmpPicture& p, int x0, int y0, int x1, int y1, int x2, int y2, uint8_t index) {
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        // The cross product is taken in long so large coordinate differences do not overflow int.
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const long a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), c = edge(x2, y2, x0, y0, x, y);
            // Accepting all-non-negative or all-non-positive edge values fills the triangle
            // whichever way its corners wind; edge pixels (value 0) are included.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) DrawPut(p, x, y, index);
        }
}

// Rows may differ in length; each stops at its own terminator, and any character other than '#'
// leaves the picture unchanged.
void DrawGlyph(BmpPicture& p, int x, int y, const std::vector<const char*>& rows, uint8_t index, int sx, int sy) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == '#') DrawFillRect(p, x + c * sx, y + static_cast<int>(r) * sy, sx, sy, index);
}

namespace {

// 5x7 capitals and digits, one row per string.
const char* Glyph5x7(char ch) {
    switch (ch) {
        case 'A': return " ### #   ##   #######   ##   ##   #";
        case 'B': return "#### #   ##   ##### #   ##   ##### ";
        case 'C': return " ### #   ##    #    #    #   # ### ";
        case 'D': return "#### #   ##   ##   ##   ##   ##### ";
        case 'E': return "######    #    #### #    #    #####";
        case 'F': return "######    #    #### #    #    #    ";
        case 'G': return " ### #   ##    # ####   ##   # ####";
        case 'H': return "#   ##   ##   #######   ##   ##   #";
        case 'I': return " ###   #    #    #    #    #   ### ";
        case 'K': return "#   ##  # # #  ##   # #  #  # #   #";
        case 'L': return "#    #    #    #    #    #    #####";
        case 'M': return "#   ### ### # ##   ##   ##   ##   #";
        case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
        case 'O': return " ### #   ##   ##   ##   ##   # ### ";
        case 'P': return "#### #   ##   ##### #    #    #    ";
        case 'Q': return " ### #   ##   ##   ## # ##  #  ## #";
        case 'R': return "#### #   ##   ##### # #  #  # #   #";
        case 'S': return " #####    #     ###     #    ##### ";
        case 'T': return "#####  #    #    #    #    #    #  ";
        case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
        case 'V': return "#   ##   ##   ##   ##   # # #   #  ";
        case 'W': return "#   ##   ##   ##   ## # ### ###   #";
        case 'X': return "#   ##   # # #   #   # # #   ##   #";
        case 'Y': return "#   ##   # # #   #    #    #    #  ";
        case '0': return " ### #   ##  ### # ###  ##   # ### ";
        case '1': return "  #   ##    #    #    #    #   ### ";
        case '2': return " ### #   #    #   #   #   #   #####";
        case '3': return "#####   #   #     #    ##   # ### ";
        case '4': return "   #   ##  # # #  ######   #    #  ";
        case '5': return "######    ####     #    ##   # ### ";
        case '6': return "  ##  #   #    #### #   ##   # ### ";
        case '7': return "#####    #   #   #   #    #    #   ";
        case '8': return " ### #   ##   # ### #   ##   # ### ";
        case '9': return " ### #   ##   # ####    #   #  ##  ";
        case '!': return "  #    #    #    #    #         #  ";
        case '?': return " ### #   #    #   #   #         #  ";
        case '-': return "               ###               ";
        default: return nullptr;
    }
}

}  // namespace

void DrawText5x7(BmpPicture& p, int x, int y, const char* text, uint8_t index, int scale) {
    // The pen advances 6 * scale per character even for characters with no glyph, so unknown
    // characters leave a gap of one cell.
    for (int i = 0; text[i]; ++i) {
        const char* g = Glyph5x7(text[i]);
        if (g)
            for (int k = 0; g[k] && k < 35; ++k)
                if (g[k] == '#') DrawFillRect(p, x + (k % 5) * scale, y + (k / 5) * scale, scale, scale, index);
        x += 6 * scale;
    }
}

void DrawOutline(BmpPicture& p, int x, int y, int w, int h, uint8_t outline) {
    // Marks are gathered first and painted afterwards, so outline pixels written in this pass are
    // not taken as drawn neighbours of the next pixel.
    std::vector<uint8_t> mark(static_cast<size_t>(w) * h, 0);
    auto inside = [&](int i, int j) { return i >= x && j >= y && i < x + w && j < y + h; };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (DrawGet(p, i, j) != 0) continue;
            const int nx[4] = {i - 1, i + 1, i, i}, ny[4] = {j, j, j - 1, j + 1};
            for (int k = 0; k < 4; ++k)
                if (inside(nx[k], ny[k]) && DrawGet(p, nx[k], ny[k]) != 0 && DrawGet(p, nx[k], ny[k]) != outline)
                    mark[static_cast<size_t>(j - y) * w + (i - x)] = 1;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[static_cast<size_t>(j) * w + i]) DrawPut(p, x + i, y + j, outline);
}

BmpRgb DrawMix(BmpRgb a, BmpRgb b, double t) {
    // The +0.5 rounds to nearest: from 0 to 255 with t 0.35 gives 89.25 + 0.5, stored as 89.
    auto m = [t](uint8_t u, uint8_t v) { return static_cast<uint8_t>(u + (v - u) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void DrawRamp(std::vector<BmpRgb>& pal, int first, int count, BmpRgb from, BmpRgb to) {
    // With count 5, t runs 0, 0.25, 0.5, 0.75, 1. A count of 1 gives the target colour alone. pal
    // must already hold first + count entries.
    for (int i = 0; i < count; ++i) pal[first + i] = DrawMix(from, to, count > 1 ? i / (count - 1.0) : 1.0);
}

BmpRgb DrawHue(double h, double light) {
    const double a = h * 2 * kSamplePi;
    auto c = [&](double phase) {
        const double v = 0.5 + 0.5 * std::cos(a - phase);
        // Below 0.5 the light scales the colour toward black; above it, it blends toward white. At
        // 0.5 the value is v itself.
        const double l = light < 0.5 ? v * light * 2 : v + (1 - v) * (light - 0.5) * 2;
        return static_cast<uint8_t>(std::lround(std::clamp(l, 0.0, 1.0) * 255));
    };
    // The channels are cosines a third of a turn apart: for h 0 and light 0.5, red is 255 and
    // green and blue are lround(0.25 * 255) = 64.
    return {c(0), c(2 * kSamplePi / 3), c(4 * kSamplePi / 3)};
}

int DrawNoise(int x, int y, int seed, int n) {
    // The arithmetic is unsigned, so products wrap rather than overflow; the same (x, y, seed)
    // always gives the same value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // An n of zero or less gives 0 rather than dividing by zero.
    return n > 0 ? static_cast<int>(h % static_cast<uint32_t>(n)) : 0;
}

std::vector<MsaWriterCommand> Looping(std::initializer_list<std::pair<int, int>> shows) {
    // The show commands sit between MsaLoopStart(0) and MsaLoopEnd.
    std::vector<MsaWriterCommand> seq = {MsaLoopStart(0)};
    for (const auto& [group, frames] : shows) seq.push_back(MsaShow(static_cast<uint16_t>(group), static_cast<uint16_t>(frames)));
    seq.push_back(MsaLoopEnd());
    return seq;
}

std::vector<MsaWriterCommand> Once(std::initializer_list<std::pair<int, int>> shows) {
    std::vector<MsaWriterCommand> seq;
    for (const auto& [group, frames] : shows) seq.push_back(MsaShow(static_cast<uint16_t>(group), static_cast<uint16_t>(frames)));
    return seq;
}

void AddEntries(std::vector<PacWriterEntry>& out, const std::string& msaName, const std::string& bmpName,
                const BmpPicture& pic, MsaWriterFile file) {
    // Any images already in file are replaced, so the sequence file names only this picture.
    file.images = {bmpName};
    out.push_back({bmpName, BmpBuild(pic), true});
    out.push_back({msaName, MsaBuild(file), false});
}

std::vector<MsaWriterCommand> OnceThrough(std::initializer_list<std::pair<int, int>> shows) {
    std::vector<MsaWriterCommand> seq;
    for (const auto& [group, frames] : shows) seq.push_back(MsaShow(static_cast<uint16_t>(group), static_cast<uint16_t>(frames)));
    return seq;
}

void AddCellStrip(std::vector<PacWriterEntry>& out, const std::string& name, BmpPicture& pic, int cells, int w,
                  int h, int hotX, int hotY, uint8_t outline, std::vector<std::vector<MsaWriterCommand>> sequences) {
    MsaWriterFile file;
    for (int c = 0; c < cells; ++c) {
        // Cells lie side by side on row 0 of the picture, and each is outlined on its own before
        // its group is added. pic is changed in place, so the outlines also remain in the caller's
        // picture.
        DrawOutline(pic, c * w, 0, w, h, outline);
        file.groups.push_back({MsaCell(c * w, 0, w, h, hotX, hotY)});
    }
    file.sequences = std::move(sequences);
    // The same picture feeds the ".bmp" entry, and the groups and sequences build the ".msa" entry
    // that refers to it.
    AddEntries(out, name + ".msa", name + ".bmp", pic, std::move(file));
}
