// The additive line drawer.
#include <cstdlib>

#include "engine/blit.h"
#include "engine/blit_internal.h"
#include "engine/debug.h"

namespace {

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Clips the segment into 0..maxX, 0..maxY. Returns false when it is refused.
bool ClipLine(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1, int64_t maxX, int64_t maxY) {
    if ((x0 < 0 && x1 < 0) || (x0 > maxX && x1 > maxX) || (y0 < 0 && y1 < 0) || (y0 > maxY && y1 > maxY))
        return false;
    if (x0 == x1) {
        y0 = Clamp(y0, 0, maxY);
        y1 = Clamp(y1, 0, maxY);
        return true;
    }
    if (y0 == y1) {
        x0 = Clamp(x0, 0, maxX);
        x1 = Clamp(x1, 0, maxX);
        return true;
    }
    // Inverse slope in 8.8 fixed point. A segment steeper than 256 : 1 that
    // is not vertical gets 0 here and is refused, as the engine always did.
    const int64_t m = ((x0 - x1) * 256) / (y0 - y1);
    if (m == 0) {
        DebugPrint("除到０\n");
        return false;
    }
    auto toX = [&](int64_t& x, int64_t& y) {
        if (x < 0 || x > maxX) {
            const int64_t edge = x < 0 ? 0 : maxX;
            y += ((edge - x) * 256) / m;
            x = edge;
        }
    };
    auto toY = [&](int64_t& x, int64_t& y) {
        if (y < 0 || y > maxY) {
            const int64_t edge = y < 0 ? 0 : maxY;
            x += m * (edge - y) / 256;
            y = edge;
        }
    };
    toX(x0, y0);
    toX(x1, y1);
    toY(x0, y0);
    toY(x1, y1);
    return true;
}

}  // namespace

int DrawLine(uint16_t* dest, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t destPitch, int32_t destHeight,
             uint16_t colour) {
    if (destPitch <= 0 || destHeight <= 0) return 0;
    int64_t ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;
    if (!ClipLine(ax0, ay0, ax1, ay1, destPitch - 1, destHeight - 1)) return 0;

    const BlitMasks m = BlitGetMasks();
    const int64_t dx = ax0 - ax1, dy = ay0 - ay1;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int64_t x = ax1, y = ay1, err = 0;
    // From (x1, y1) towards (x0, y0), which is not plotted.
    for (int64_t k = 0; k < major; ++k) {
        // The clipped ends can be rounded a pixel past the edge; such points
        // are skipped so nothing outside the buffer is written.
        if (x >= 0 && x < destPitch && y >= 0 && y < destHeight) {
            uint16_t& p = dest[y * destPitch + x];
            p = BlitAddExact(p, colour, m);
        }
        err += minor;
        if (xMajor) {
            x += sx;
            if (err >= major) {
                y += sy;
                err -= major;
            }
        } else {
            y += sy;
            if (err >= major) {
                x += sx;
                err -= major;
            }
        }
    }
    return 1;
}
