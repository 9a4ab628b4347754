// Plain, fast, 8-bit, brightness-level, scaled and mirrored indexed copies.
#include <algorithm>
#include <cstring>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/blit_internal.h"
#include "engine/display.h"

namespace {

// The fixed screen rectangle that only BltIndexedScaled clips against, whatever the destination's
// own size.
constexpr int32_t kScreenW = 640;
constexpr int32_t kScreenH = 480;

// A function object (not a function pointer) so that the walker inlines it.
struct CopyOp {
    // Ignores the destination pixel and returns the table colour, so the walker's result is a
    // plain overwrite.
    uint16_t operator()(uint16_t, uint16_t c) const { return c; }
};

// The copy members share one body, picked by mirroring.
template <bool kFlipH, bool kFlipV>
int CopyBlit(const BlitArgs& a, bool transparent) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    // The mirroring flags go to BlitClip so that the visible part keeps the pixels an unclipped
    // flipped draw would show there; the rectangle r is then walked from its clipped position.
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight), kFlipH, kFlipV)) return 0;
    BlitWalk<kFlipH, kFlipV>(a.dest, a.destPitch, a.src, a.srcPitch, r, a.colours, transparent, CopyOp{});
    return 1;
}

// The opaque copy four pixels per step, then the remainder one at a time; the
// result equals the one-pixel form for every width.
void OpaqueRows(uint16_t* d, int32_t destPitch, const uint8_t* s, int32_t srcPitch, int32_t w, int32_t h,
                const uint16_t* colours) {
    // d and s point at the first pixel of the clipped rectangle, and each row advances them by
    // their own pitches, so source and destination widths may differ. Example: w = 7 takes one
    // four-pixel step (0 to 3), then three single pixels (4 to 6).
    for (int32_t row = 0; row < h; ++row) {
        int32_t i = 0;
        for (; i + 4 <= w; i += 4) {
            const uint16_t p0 = colours[s[i]], p1 = colours[s[i + 1]], p2 = colours[s[i + 2]], p3 = colours[s[i + 3]];
            d[i] = p0;
            d[i + 1] = p1;
            d[i + 2] = p2;
            d[i + 3] = p3;
        }
        for (; i < w; ++i) d[i] = colours[s[i]];
        d += destPitch;
        s += srcPitch;
    }
}

// Cut c destination pixels off one edge of a scaled axis: the source loses
// c * srcSize / destSize pixels, computed from the unclipped sizes.
int32_t ScaledCut(int32_t c, int32_t srcSize, int32_t destSize) {
    // The product is taken in 64 bits so that c * srcSize cannot overflow, and the division
    // truncates. Example: cutting 10 of 200 destination pixels over a 100-pixel source gives 10 *
    // 100 / 200 = 5 source pixels.
    return static_cast<int32_t>(static_cast<int64_t>(c) * srcSize / destSize);
}

}  // namespace

bool ClipToPicture(const ImageRecord* img, int32_t& sx, int32_t& sy, int32_t& w, int32_t& h, int32_t& dx,
                   int32_t& dy) {
    // A picture missing either block, or with no width, counts as nothing to draw.
    if (!img || !img->pixels || !img->colours || img->width <= 0) return false;
    // A negative source corner is cut off: the destination moves right by the same amount and the
    // width shrinks. Example: sx = -3, w = 10, dx = 5 gives sx = 0, w = 7, dx = 8.
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // A corner at or past the picture's far edge leaves nothing; this also refuses a picture of
    // height 0.
    if (sx >= img->width || sy >= img->height) return false;
    // Width and height are cut to what remains right of and below the corner; a rectangle already
    // cut to zero or less by the left or top cut fails the final test.
    if (w > img->width - sx) w = img->width - sx;
    if (h > img->height - sy) h = img->height - sy;
    return w > 0 && h > 0;
}

BlitArgs PictureBlitArgs(uint16_t* dest, int32_t pitch, int32_t height, int32_t dx, int32_t dy, const ImageRecord& img,
                         int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t mode) {
    BlitArgs a{};
    a.dest = dest;
    a.x = dx;
    a.y = dy;
    a.destPitch = pitch;
    a.destHeight = height;
    a.width = w;
    a.height = h;
    a.src = img.pixels;
    a.srcX = sx;
    a.srcY = sy;
    // The picture's width serves as the source pitch, since the record's rows carry no padding.
    a.srcPitch = img.width;
    a.colours = img.colours;
    a.mode = mode;
    a.clip = nullptr;
    return a;
}

// Any mode but kBlitOpaque makes index 0 transparent.
int BltIndexed(BlitArgs a) { return CopyBlit<false, false>(a, a.mode != kBlitOpaque); }

int BltIndexedFast(BlitArgs a) {
    // Only the opaque mode takes the four-pixel path; the transparent mode goes through the shared
    // per-pixel walker.
    if (a.mode != kBlitOpaque) return CopyBlit<false, false>(a, true);
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    // The start offsets are formed at pointer width, so row times pitch does not overflow 32 bits.
    OpaqueRows(a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x, a.destPitch,
               a.src + static_cast<intptr_t>(r.sy) * a.srcPitch + r.sx, a.srcPitch, r.w, r.h, a.colours);
    return 1;
}

int BltIndexed8(BlitArgs8 a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    uint8_t* d = a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x;
    const uint8_t* s = a.src + static_cast<intptr_t>(r.sy) * a.srcPitch + r.sx;
    // No colour table is used: the index itself is stored, and the transparent mode tests index 0
    // directly.
    const bool opaque = a.mode == kBlitOpaque;
    for (int32_t row = 0; row < r.h; ++row) {
        if (opaque) {
            // Four bytes per step, then the tail.
            int32_t i = 0;
            for (; i + 4 <= r.w; i += 4) std::memcpy(d + i, s + i, 4);
            for (; i < r.w; ++i) d[i] = s[i];
        } else {
            for (int32_t i = 0; i < r.w; ++i)
                if (s[i] != 0) d[i] = s[i];
        }
        d += a.destPitch;
        s += a.srcPitch;
    }
    return 1;
}

int BltIndexedLevel(BlitLevelArgs a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    // This record has no clip field, so the rectangle is always clipped to the destination bounds.
    if (!BlitClip(r, ClipRect{0, 0, a.destPitch, a.destHeight})) return 0;
    // tmp is stack room for the table LevelTable returns; since that table may point into tmp, it
    // must not outlive this call.
    uint16_t tmp[256];
    const uint16_t* table = LevelTable(a.level, a.colours, tmp);
    // Always transparent, whatever a.mode holds.
    BlitWalk<false, false>(a.dest, a.destPitch, a.src, a.srcPitch, r, table, true, CopyOp{});
    return 1;
}

int BltIndexedLevelOpaque(BlitLevelOpaqueArgs a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    uint16_t tmp[256];
    const uint16_t* table = LevelTable(a.level, a.colours, tmp);
    // The level-adjusted table takes the place of a.colours in the four-pixel opaque copy.
    OpaqueRows(a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x, a.destPitch,
               a.src + static_cast<intptr_t>(r.sy) * a.srcPitch + r.sx, a.srcPitch, r.w, r.h, table);
    return 1;
}

int BltIndexedScaled(BlitScaledArgs a) {
    // The engine clips scaled pictures against the screen rectangle, not the
    // destination record. A destination smaller than the screen is also kept
    // whole, so nothing is ever written past it.
    const int32_t right = a.destPitch < kScreenW ? a.destPitch : kScreenW;
    const int32_t bottom = a.destHeight < kScreenH ? a.destHeight : kScreenH;
    // ScaledCut divides by a.width and a.height, so all four sizes must be positive first.
    if (a.width <= 0 || a.height <= 0 || a.srcWidth <= 0 || a.srcHeight <= 0) return 0;
    // A rectangle wholly outside is refused here; one that exactly touches the right or bottom
    // edge passes, but its cut leaves dw or dh at 0 and it is refused below.
    if (a.x > right || a.y > bottom || a.x + a.width < 0 || a.y + a.height < 0) return 0;

    int32_t x = a.x, y = a.y, dw = a.width, dh = a.height;
    int32_t sx = a.srcX, sy = a.srcY, sw = a.srcWidth, sh = a.srcHeight;
    // Each edge's source cut is computed from the unclipped sizes.
    if (x < 0) {
        const int32_t c = -x, sc = ScaledCut(c, a.srcWidth, a.width);
        dw -= c;
        sw -= sc;
        sx += sc;
        x = 0;
    }
    // The right cut is measured from the unclipped a.x, so it does not depend on the left cut; the
    // source loses only pixels at its end, so its start stays.
    if (a.x + a.width > right) {
        const int32_t c = a.x + a.width - right;
        dw -= c;
        sw -= ScaledCut(c, a.srcWidth, a.width);
    }
    if (y < 0) {
        const int32_t c = -y, sc = ScaledCut(c, a.srcHeight, a.height);
        dh -= c;
        sh -= sc;
        sy += sc;
        y = 0;
    }
    if (a.y + a.height > bottom) {
        const int32_t c = a.y + a.height - bottom;
        dh -= c;
        sh -= ScaledCut(c, a.srcHeight, a.height);
    }
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return 0;

    // The accumulators draw exactly dh rows and dw columns in total.
    const bool transparent = a.mode != kBlitOpaque;
    uint16_t* d = a.dest + static_cast<intptr_t>(y) * a.destPitch + x;
    const uint8_t* s = a.src + static_cast<intptr_t>(sy) * a.srcPitch + sx;
    int32_t accY = 0;
    // Each source row is drawn into destination rows while accY < dh, with accY growing by sh per
    // row drawn and dh subtracted afterwards. Example: sh = 2, dh = 5 draws source row 0 three
    // times (accY 0, 2, 4, leaving 1) and row 1 twice (1, 3).
    for (int32_t srow = 0; srow < sh; ++srow) {
        while (accY < dh) {
            uint16_t* p = d;
            int32_t accX = 0;
            for (int32_t scol = 0; scol < sw; ++scol) {
                const uint8_t index = s[scol];
                // Columns use the same scheme, so when shrinking, some source columns emit
                // nothing. Example: sw = 3, dw = 2 draws column 0 (accX 0) and column 1 (accX 1)
                // and skips column 2 (accX 2).
                while (accX < dw) {
                    // p advances even for a transparent index 0, which keeps the following columns
                    // in place.
                    if (!transparent || index != 0) *p = a.colours[index];
                    ++p;
                    accX += sw;
                }
                accX -= dw;
            }
            d += a.destPitch;
            accY += sh;
        }
        accY -= dh;
        s += a.srcPitch;
    }
    return 1;
}

// FlipV and FlipH pass true and ignore the mode, while FlipHV honours it.
int BltIndexedFlipV(BlitArgs a) { return CopyBlit<false, true>(a, true); }
int BltIndexedFlipH(BlitArgs a) { return CopyBlit<true, false>(a, true); }
int BltIndexedFlipHV(BlitArgs a) { return CopyBlit<true, true>(a, a.mode != kBlitOpaque); }

int BltSurfaceImage(PlatSurface surface, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* src,
                    int32_t srcX, int32_t srcY, int32_t srcPitch, const uint16_t* colours, int32_t mode,
                    const ClipRect* clip) {
    PlatSurfaceDesc desc{};
    // The blit writes within its own rows only.
    const int64_t last = static_cast<int64_t>(y) + height - 1;
    if (LockSurfaceRows(surface, &desc, y, static_cast<int32_t>(std::min<int64_t>(last, INT32_MAX))) != PLAT_OK ||
        desc.pixels == nullptr)
        return 0;
    // pitchBytes / 2 turns the byte pitch into 16-bit pixels; the locked pitch and height also
    // form the default clip when clip is null.
    BlitArgs a{static_cast<uint16_t*>(desc.pixels), x, y, desc.pitchBytes / 2, desc.height, width, height, src, srcX,
               srcY, srcPitch, colours, mode, clip};
    // The blitter's result is not passed on, so an empty clipped rectangle still returns 1 once
    // the lock succeeded.
    BltIndexedFast(a);
    UnlockSurface(surface);
    return 1;
}
