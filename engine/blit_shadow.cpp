// One-colour outlines: the silhouette and the slanted ground shadows.
#include "engine/blit.h"
#include "engine/blit_internal.h"

namespace {

int ShadowBlit(const BlitColorArgs& a, bool mirrored) {
    if (a.width <= 0 || a.height < 2) return 0;
    // Never outside the clip rectangle nor the destination, whatever the clip says.
    const ClipRect c = BlitClipOrBounds(a.clip, a.destPitch, a.destHeight);
    if (c.left >= c.right || c.top >= c.bottom) return 0;

    // Rectangle-level cut on x: the left limit lies a quarter of the width to
    // the left of the clip so that columns leaning into view are kept (without
    // a clip it is 0). A mirrored shadow cuts its source from the other end.
    const int32_t leftLimit = a.clip ? a.clip->left - a.width / 4 : 0;
    int32_t x = a.x, w = a.width, sx = a.srcX;
    if (x + w < leftLimit || x >= c.right) return 0;
    BlitClipAxis(x, w, sx, leftLimit, c.right, mirrored);
    if (w <= 0) return 0;

    // Rows: of the height h, h / 2 rows from the bottom up, each from every
    // second source row, leaning one pixel right every two rows. Rows outside
    // the clip's top and bottom are skipped, the others stay where an
    // unclipped draw puts them.
    int drawn = 0;
    const int32_t rows = a.height / 2;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t dy = a.y + a.height - 1 - i;
        if (dy < c.top || dy >= c.bottom) continue;
        const int32_t start = x + (i + 1) / 2;  // leftmost destination column of this row
        int32_t from = start > c.left ? start : c.left;
        int32_t to = start + w < c.right ? start + w : c.right;
        if (from >= to) continue;
        const uint8_t* s = a.src + static_cast<intptr_t>(a.srcY + a.height - 1 - 2 * i) * a.srcPitch + sx;
        uint16_t* d = a.dest + static_cast<intptr_t>(dy) * a.destPitch;
        if (mirrored) {
            for (int32_t col = from; col < to; ++col) {
                if (s[start + w - 1 - col] != 0) d[col] = a.colour;
            }
        } else {
            // Every column written, with its own pixel where the source is clear,
            // so that the row runs as vector code.
            for (int32_t col = from; col < to; ++col) d[col] = s[col - start] != 0 ? a.colour : d[col];
        }
        drawn = 1;
    }
    return drawn;
}

}  // namespace

int BltSilhouette(BlitColorArgs a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    uint16_t* d = a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x;
    const uint8_t* s = a.src + static_cast<intptr_t>(r.sy) * a.srcPitch + r.sx;
    for (int32_t row = 0; row < r.h; ++row) {
        for (int32_t i = 0; i < r.w; ++i)
            if (s[i] != 0) d[i] = a.colour;
        d += a.destPitch;
        s += a.srcPitch;
    }
    return 1;
}

int BltShadow(BlitColorArgs a) { return ShadowBlit(a, false); }
int BltShadowFlipH(BlitColorArgs a) { return ShadowBlit(a, true); }
