// Shared helpers of the ray-burst tests: the fixture run once per pixel
// layout, colours in channel units, and the expected pictures drawn with the
// line drawers from end points computed here.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "battle/actions/ray_burst_internal.h"
#include "battle/trig_tables.h"
#include "support/pixels.h"

namespace rayfix {

using LineFn = void (*)(uint16_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);

struct Point {
    int32_t x, y;
};

class RayTest : public PixelLayoutTest {
protected:
    // A pixel from red, green and blue in the layout's channel units.
    static uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
        const PixelFormat16& f = GetPixelFormat();
        return static_cast<uint16_t>((r << f.redShift) | (g << f.greenShift) | (b << f.blueShift));
    }
    static uint32_t Red(uint16_t p) { return (p & GetPixelFormat().redMask) >> GetPixelFormat().redShift; }
    static uint32_t Green(uint16_t p) { return (p & GetPixelFormat().greenMask) >> GetPixelFormat().greenShift; }
    static uint32_t Blue(uint16_t p) { return (p & GetPixelFormat().blueMask) >> GetPixelFormat().blueShift; }

    // A line and its two side lines, moved by +1 and then -1 in y (or x).
    static void Triple(Canvas16& c, LineFn line, Point from, Point to, int32_t main, int32_t side, bool inY) {
        line(c.px.data(), c.w, c.h, from.x, from.y, to.x, to.y, main);
        for (int32_t d : {1, -1}) {
            const int32_t dx = inY ? 0 : d, dy = inY ? d : 0;
            line(c.px.data(), c.w, c.h, from.x + dx, from.y + dy, to.x + dx, to.y + dy, side);
        }
    }
    // Side lines of a ray move in y for the nearly level directions.
    static bool LevelBand(uint8_t a) { return a <= 31 || (a >= 96 && a <= 159) || a >= 224; }

    // The pixels that differ between two canvases (0 when the same).
    static int Differences(const Canvas16& a, const Canvas16& b) {
        int n = 0;
        for (size_t i = 0; i < a.px.size(); ++i) n += a.px[i] != b.px[i];
        return n;
    }
    static int LitCount(const Canvas16& c) {
        int n = 0;
        for (uint16_t p : c.px) n += p != 0;
        return n;
    }
};

}  // namespace rayfix
