// Blending indexed copies: 50 % blend, exact add, carry add and subtract.
#include "engine/blit.h"
#include "engine/blit_internal.h"

namespace {

template <bool kFlipH, bool kFlipV>
int HalfBlit(const BlitArgs& a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    // HalfBlit honours the mode, so in the opaque mode index 0 is blended too.
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight), kFlipH, kFlipV)) return 0;
    // The masks are fetched once per call and captured by reference in the per-pixel operation.
    const BlitMasks m = BlitGetMasks();
    BlitWalk<kFlipH, kFlipV>(a.dest, a.destPitch, a.src, a.srcPitch, r, a.colours, a.mode != kBlitOpaque,
                             [&m](uint16_t d, uint16_t c) { return BlitHalf(d, c, m); });
    return 1;
}

template <bool kFlipH, bool kFlipV>
int SubtractBlit(const BlitArgs& a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight), kFlipH, kFlipV)) return 0;
    const BlitMasks m = BlitGetMasks();
    // Always transparent: a.mode is not consulted.
    BlitWalk<kFlipH, kFlipV>(a.dest, a.destPitch, a.src, a.srcPitch, r, a.colours, true,
                             [&m](uint16_t d, uint16_t c) { return BlitSubtract(d, c, m); });
    return 1;
}

// The carry-add members: transparent only; in the opaque mode they draw
// nothing (their callers always use the transparent mode). An even clipped
// width is walked two pixels per step, with the same result per pixel.
template <bool kFlipH, bool kFlipV>
int CarryAddBlit(const BlitArgs& a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight), kFlipH, kFlipV)) return 0;
    // The opaque check comes after the clip, so an empty clip returns 0 and any other opaque call
    // returns 1 with nothing drawn.
    if (a.mode == kBlitOpaque) return 1;
    const BlitMasks m = BlitGetMasks();
    // An odd clipped width goes through the per-pixel walker, because the pair loop below needs an
    // even count.
    if (r.w % 2 != 0) {
        BlitWalk<kFlipH, kFlipV>(a.dest, a.destPitch, a.src, a.srcPitch, r, a.colours, true,
                                 [&m](uint16_t d, uint16_t c) { return BlitAddCarry(d, c, m); });
        return 1;
    }
    uint16_t* d = a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x;
    // For FlipV the source starts on the rectangle's last row and steps back one pitch per
    // destination row.
    const intptr_t srcRowStep = kFlipV ? -static_cast<intptr_t>(a.srcPitch) : a.srcPitch;
    // For FlipH, s points at the rectangle's rightmost column and is read at negative offsets.
    // Example: sx = 10, w = 4 starts at column 13, so destination pixels 0 and 1 take source
    // columns 13 and 12.
    const uint8_t* s = a.src + static_cast<intptr_t>(kFlipV ? r.sy + r.h - 1 : r.sy) * a.srcPitch +
                       (kFlipH ? r.sx + r.w - 1 : r.sx);
    for (int32_t row = 0; row < r.h; ++row) {
        for (int32_t i = 0; i < r.w; i += 2) {
            const uint8_t i0 = kFlipH ? s[-i] : s[i];
            const uint8_t i1 = kFlipH ? s[-i - 1] : s[i + 1];
            // A pair of two index-0 pixels is skipped with one test; otherwise each non-zero index
            // is added on its own.
            if ((i0 | i1) == 0) continue;
            if (i0) d[i] = BlitAddCarry(d[i], a.colours[i0], m);
            if (i1) d[i + 1] = BlitAddCarry(d[i + 1], a.colours[i1], m);
        }
        d += a.destPitch;
        s += srcRowStep;
    }
    return 1;
}

}  // namespace

int BltIndexedHalf(BlitArgs a) { return HalfBlit<false, false>(a); }
int BltIndexedHalfFlipH(BlitArgs a) { return HalfBlit<true, false>(a); }
int BltIndexedHalfFlipV(BlitArgs a) { return HalfBlit<false, true>(a); }
int BltIndexedHalfFlipHV(BlitArgs a) { return HalfBlit<true, true>(a); }

int BltIndexedAdd(BlitArgs a) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    // Unlike the carry-add members, this one has no mirrored form and honours the mode: the opaque
    // mode also adds index 0's table colour.
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    const BlitMasks m = BlitGetMasks();
    BlitWalk<false, false>(a.dest, a.destPitch, a.src, a.srcPitch, r, a.colours, a.mode != kBlitOpaque,
                           [&m](uint16_t d, uint16_t c) { return BlitAddExact(d, c, m); });
    return 1;
}

int BltIndexedAddB(BlitArgs a) { return BltIndexedAdd(a); }

int BltIndexedAddFlipH(BlitArgs a) { return CarryAddBlit<true, false>(a); }
int BltIndexedAddFlipV(BlitArgs a) { return CarryAddBlit<false, true>(a); }
int BltIndexedAddFlipHV(BlitArgs a) { return CarryAddBlit<true, true>(a); }

int BltIndexedSubtract(BlitArgs a) { return SubtractBlit<false, false>(a); }
int BltIndexedSubtractFlipH(BlitArgs a) { return SubtractBlit<true, false>(a); }
int BltIndexedSubtractFlipV(BlitArgs a) { return SubtractBlit<false, true>(a); }
int BltIndexedSubtractFlipHV(BlitArgs a) { return SubtractBlit<true, true>(a); }
