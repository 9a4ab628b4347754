// Shared pieces of the indexed blitters (engine/blit*.cpp only): the clip
// rules, the per-format blend masks and the generic row walker.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/blit.h"
#include "engine/pixel_format.h"

// The rectangle being clipped: destination position, size, source start.
struct BlitRect {
    int32_t x, y, w, h, sx, sy;
};

inline ClipRect BlitIntersect(const ClipRect& a, const ClipRect& b) {
    return ClipRect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                    a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// The colour table of a brightness level (its low byte): the table itself
// at 128, else the table tinted alike in all three channels into tmp.
inline const uint16_t* LevelTable(int32_t level, const uint16_t* colours, uint16_t* tmp) {
    const int l = level & 0xFF;
    if (l == 128) return colours;
    MakeTintedColorTable(tmp, colours, l, l, l);
    return tmp;
}

// A caller's clip rectangle is cut to the destination, so a clip larger than
// a small buffer can never let a blit write past it.
inline ClipRect BlitClipOrBounds(const ClipRect* clip, int32_t destPitch, int32_t destHeight) {
    const ClipRect bounds{0, 0, destPitch, destHeight};
    return clip ? BlitIntersect(*clip, bounds) : bounds;
}

// Clip of one axis. On a mirrored axis the cut is taken from the other end of
// the source: cutting the near edge keeps the source start, cutting the far
// edge moves it by the cut, so the visible part shows the pixels an unclipped
// draw would show at those places.
inline void BlitClipAxis(int32_t& pos, int32_t& size, int32_t& srcPos, int32_t lo, int32_t hi, bool mirrored) {
    if (pos < lo) {
        const int32_t cut = lo - pos;
        size -= cut;
        if (!mirrored) srcPos += cut;
        pos = lo;
    }
    if (pos + size > hi) {
        const int32_t cut = pos + size - hi;
        size = hi - pos;
        if (mirrored) srcPos += cut;
    }
}

// The standard clip (mirrorH = mirrorV = false) and the flip-aware clip.
// Returns false when the result is empty.
inline bool BlitClip(BlitRect& r, const ClipRect& c, bool mirrorH = false, bool mirrorV = false) {
    if (r.x + r.w < c.left || r.x >= c.right || r.y + r.h < c.top || r.y >= c.bottom) return false;
    BlitClipAxis(r.x, r.w, r.sx, c.left, c.right, mirrorH);
    BlitClipAxis(r.y, r.h, r.sy, c.top, c.bottom, mirrorV);
    return r.w > 0 && r.h > 0;
}

// Masks of the live screen format used by the blends.
struct BlitMasks {
    uint32_t half;    // 0xF7DE / 0x7BDE
    uint32_t carry;   // 0x10820 / 0x8420: the bits just above each channel of the half-masked sum
    uint32_t red, green, blue;
    uint32_t redMax, greenMax, blueMax;
    int redShift, greenShift, blueShift;
};

inline BlitMasks BlitGetMasks() {
    const PixelFormat16& f = GetPixelFormat();
    BlitMasks m;
    const bool g6 = f.greenMax == 63;
    m.half = g6 ? 0xF7DE : 0x7BDE;
    m.carry = g6 ? 0x10820 : 0x8420;
    m.red = f.redMask;
    m.green = f.greenMask;
    m.blue = f.blueMask;
    m.redMax = f.redMax;
    m.greenMax = f.greenMax;
    m.blueMax = f.blueMax;
    m.redShift = f.redShift;
    m.greenShift = f.greenShift;
    m.blueShift = f.blueShift;
    return m;
}

// Per channel a + b, each channel set to its full mask when the sum overflows.
inline uint16_t BlitAddExact(uint32_t d, uint32_t c, const BlitMasks& m) {
    uint32_t r = (d & m.red) + (c & m.red);
    uint32_t g = (d & m.green) + (c & m.green);
    uint32_t b = (d & m.blue) + (c & m.blue);
    if (r > m.red) r = m.red;
    if (g > m.green) g = m.green;
    if (b > m.blue) b = m.blue;
    return static_cast<uint16_t>(r | g | b);
}

// Carry add on the whole pixel in 32 bits (kept as the engine does it: each
// channel saturates, its lowest bit is lost, and a carry bit itself can stay
// set in the neighbour channel's lowest bit).
inline uint16_t BlitAddCarry(uint32_t d, uint32_t c, const BlitMasks& m) {
    const uint32_t sum = (d & m.half) + (c & m.half);
    const uint32_t carries = sum & m.carry;
    return static_cast<uint16_t>(sum | (carries - (carries >> 5)));
}

inline uint16_t BlitHalf(uint32_t d, uint32_t c, const BlitMasks& m) {
    return static_cast<uint16_t>(((c & m.half) + (d & m.half)) >> 1);
}

inline uint16_t BlitSubtract(uint32_t d, uint32_t c, const BlitMasks& m) {
    const int32_t r = static_cast<int32_t>(d & m.red) - static_cast<int32_t>(c & m.red);
    const int32_t g = static_cast<int32_t>(d & m.green) - static_cast<int32_t>(c & m.green);
    const int32_t b = static_cast<int32_t>(d & m.blue) - static_cast<int32_t>(c & m.blue);
    return static_cast<uint16_t>((r > 0 ? r : 0) | (g > 0 ? g : 0) | (b > 0 ? b : 0));
}

// Walks the clipped rectangle row by row. On a mirrored axis the source is
// read from the far end of the clipped source rectangle backwards. op(dest
// pixel, colour) gives the pixel to write; index 0 is skipped when transparent.
template <bool kFlipH, bool kFlipV, class Op>
inline void BlitWalk(uint16_t* dest, int32_t destPitch, const uint8_t* src, int32_t srcPitch, const BlitRect& r,
                     const uint16_t* colours, bool transparent, Op op) {
    uint16_t* d = dest + static_cast<intptr_t>(r.y) * destPitch + r.x;
    const intptr_t srcRowStep = kFlipV ? -static_cast<intptr_t>(srcPitch) : srcPitch;
    const uint8_t* s = src + static_cast<intptr_t>(kFlipV ? r.sy + r.h - 1 : r.sy) * srcPitch + (kFlipH ? r.sx + r.w - 1 : r.sx);
    for (int32_t row = 0; row < r.h; ++row) {
        // Two loops so that the opaque one carries no test per pixel.
        if (transparent) {
            int32_t i = 0;
            if constexpr (!kFlipH) {
                // Eight source pixels at a time: none set is skipped and all
                // set carry no test per pixel; a mixed group goes one by one.
                for (; i + 8 <= r.w; i += 8) {
                    uint64_t group;
                    std::memcpy(&group, s + i, sizeof group);
                    if (group == 0) continue;
                    const bool anyZero = ((group - 0x0101010101010101ull) & ~group & 0x8080808080808080ull) != 0;
                    if (!anyZero) {
                        for (int k = 0; k < 8; ++k) d[i + k] = op(d[i + k], colours[s[i + k]]);
                        continue;
                    }
                    for (int k = 0; k < 8; ++k) {
                        if (s[i + k] != 0) d[i + k] = op(d[i + k], colours[s[i + k]]);
                    }
                }
            }
            for (; i < r.w; ++i) {
                const uint8_t index = kFlipH ? s[-i] : s[i];
                if (index != 0) d[i] = op(d[i], colours[index]);
            }
        } else {
            for (int32_t i = 0; i < r.w; ++i) d[i] = op(d[i], colours[kFlipH ? s[-i] : s[i]]);
        }
        d += destPitch;
        s += srcRowStep;
    }
}
