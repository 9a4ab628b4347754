#include "engine/buffer16.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/blit_internal.h"

namespace {

// The clipped rectangle and its row starts.
struct Rows16 {
    uint16_t* d;
    const uint16_t* s;
    int32_t x, y, w, h;  // the rectangle in the destination
};

bool Clip16(const Blit16Args& a, const ClipRect* clip, Rows16& out) {
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(clip, a.destPitch, a.destHeight))) return false;
    out.d = a.dest + static_cast<intptr_t>(r.y) * a.destPitch + r.x;
    out.s = a.src + static_cast<intptr_t>(r.sy) * a.srcPitch + r.sx;
    out.x = r.x;
    out.y = r.y;
    out.w = r.w;
    out.h = r.h;
    return true;
}

// Opaque rows copied whole; the engine copies two pixels per step and so
// refuses an odd width.
int OpaqueCopy(const Blit16Args& a, const Rows16& r) {
    if (r.w & 1) return 0;
    uint16_t* d = r.d;
    const uint16_t* s = r.s;
    for (int32_t row = 0; row < r.h; ++row) {
        std::memcpy(d, s, static_cast<size_t>(r.w) * 2);
        d += a.destPitch;
        s += a.srcPitch;
    }
    return 1;
}

// Key copy: each pixel that differs from the key is written, a key pixel
// leaves the destination's. Written as a select over the whole row (the
// destination's own value where the key is), so that it runs as vector code.
void KeyCopyRows(const Blit16Args& a, const Rows16& r) {
    const uint16_t key = static_cast<uint16_t>(a.key);
    uint16_t* d = r.d;
    const uint16_t* s = r.s;
    for (int32_t row = 0; row < r.h; ++row) {
        for (int32_t i = 0; i < r.w; ++i) d[i] = s[i] != key ? s[i] : d[i];
        d += a.destPitch;
        s += a.srcPitch;
    }
}

int FastCopy(const Blit16Args& a, const ClipRect* clip) {
    Rows16 r;
    if (!Clip16(a, clip, r)) return 0;
    if (a.key == kOpaque16) return OpaqueCopy(a, r);
    KeyCopyRows(a, r);
    return 1;
}

template <class Op>
void EachPixel(const Blit16Args& a, const Rows16& r, bool keyed, Op op) {
    uint16_t* d = r.d;
    const uint16_t* s = r.s;
    for (int32_t row = 0; row < r.h; ++row) {
        for (int32_t i = 0; i < r.w; ++i) {
            if (keyed && s[i] == a.key) continue;
            d[i] = op(d[i], s[i]);
        }
        d += a.destPitch;
        s += a.srcPitch;
    }
}

// Masked saturating add: E = the channel masks without each lowest bit; an
// overflow bit just above a channel fills that channel.
struct SatAdd {
    uint32_t e;
    uint32_t redOver, greenOver, blueOver;  // bit positions of the overflow bits
    uint32_t red, green, blue;
};

SatAdd MakeSatAdd() {
    const PixelFormat16& f = GetPixelFormat();
    const auto overBit = [](uint32_t max, uint32_t shift) {
        uint32_t bit = shift;
        while ((max >> (bit - shift)) != 0) ++bit;
        return bit;
    };
    SatAdd s;
    s.e = HalfMask16();
    s.redOver = overBit(f.redMax, f.redShift);
    s.greenOver = overBit(f.greenMax, f.greenShift);
    s.blueOver = overBit(f.blueMax, f.blueShift);
    s.red = f.redMask;
    s.green = f.greenMask;
    s.blue = f.blueMask;
    return s;
}

// Without a branch per channel, so that whole rows run as vector code.
inline uint16_t SatAddPixel(uint32_t dTerm, uint32_t src, const SatAdd& k) {
    const uint32_t sum = dTerm + (src & k.e);
    const uint32_t fill = ((0u - ((sum >> k.redOver) & 1u)) & k.red) | ((0u - ((sum >> k.greenOver) & 1u)) & k.green) |
                          ((0u - ((sum >> k.blueOver) & 1u)) & k.blue);
    return static_cast<uint16_t>((sum & k.e) | fill);
}

}  // namespace

int AllocColorBuffer(ColorBuffer* buffer, int width, int height, uint16_t colour) {
    if (!buffer) return 0;
    FreeColorBuffer(buffer);
    if (width <= 0 || height <= 0) return 0;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A buffer of colour 0 is the heap's zero fill: a large one comes as
    // pages the system zeroes only when they are first drawn into.
    auto* p = static_cast<uint16_t*>(colour == 0 ? std::calloc(pixels, 2) : std::malloc(pixels * 2));
    if (!p) return 0;
    *buffer = p;
    if (colour != 0) std::fill(p, p + pixels, colour);
    return height;
}

void FreeColorBuffer(ColorBuffer* buffer) {
    if (!buffer || !*buffer) return;
    std::free(*buffer);
    *buffer = nullptr;
}

int Blt16(Blit16Args a) { return FastCopy(a, nullptr); }

bool Blt16OpaqueArea(const Blit16Args& a, ClipRect* area) {
    Rows16 r;
    // What OpaqueCopy writes after FastCopy's clip, nothing when it refuses.
    if (!area || a.key != kOpaque16 || !Clip16(a, nullptr, r) || (r.w & 1)) return false;
    *area = ClipRect{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

void CopyPixelsIfChanged(uint16_t* dst, const uint16_t* src, size_t count) {
    // A row left unchanged costs two reads and no write: its cache lines stay
    // clean and are not written back.
    if (std::memcmp(dst, src, count * sizeof *dst) != 0) std::memcpy(dst, src, count * sizeof *dst);
}

int Blt16Refresh(Blit16Args a) {
    Rows16 r;
    if (a.key != kOpaque16) return FastCopy(a, nullptr);
    if (!Clip16(a, nullptr, r) || (r.w & 1)) return 0;
    uint16_t* d = r.d;
    const uint16_t* s = r.s;
    for (int32_t row = 0; row < r.h; ++row) {
        CopyPixelsIfChanged(d, s, static_cast<size_t>(r.w));
        d += a.destPitch;
        s += a.srcPitch;
    }
    return 1;
}

int Blt16ClipFast(Blit16Args a) { return FastCopy(a, a.clip); }

int Blt16Clip(Blit16Args a) {
    Rows16 r;
    if (!Clip16(a, a.clip, r)) return 0;
    if (a.key == kOpaque16) return OpaqueCopy(a, r);
    EachPixel(a, r, true, [](uint16_t, uint16_t s) { return s; });
    return 1;
}

int Blt16Half(Blit16Args a) {
    Rows16 r;
    if (!Clip16(a, nullptr, r)) return 0;
    const uint32_t half = HalfMask16();
    EachPixel(a, r, a.key != kOpaque16,
              [half](uint16_t d, uint16_t s) { return static_cast<uint16_t>(((s & half) + (d & half)) >> 1); });
    return 1;
}

int Blt16Add(Blit16Args a) {
    Rows16 r;
    if (!Clip16(a, nullptr, r)) return 0;
    const SatAdd k = MakeSatAdd();
    EachPixel(a, r, false, [&k](uint16_t d, uint16_t s) { return SatAddPixel(d & k.e, s, k); });
    return 1;
}

int Blt16AddHalfDest(Blit16Args a) {
    Rows16 r;
    if (!Clip16(a, nullptr, r)) return 0;
    const SatAdd k = MakeSatAdd();
    // The halved destination plus the source fits 16 bits but for the top
    // channel's overflow bit (bit 16 on RGB565), which is then the carry: so
    // the whole sum stays in 16-bit lanes, twice as many per vector step.
    const auto row16 = [&](auto redCarry) {
        const uint16_t e = static_cast<uint16_t>(k.e);
        EachPixel(a, r, false, [&](uint16_t d, uint16_t s) {
            const uint16_t se = static_cast<uint16_t>(s & e);
            const uint16_t sum = static_cast<uint16_t>((((d & e) >> 1) & e) + se);
            const uint16_t redOver = redCarry ? static_cast<uint16_t>(sum < se) : static_cast<uint16_t>((sum >> k.redOver) & 1u);
            const uint16_t greenOver = static_cast<uint16_t>((sum >> k.greenOver) & 1u);
            const uint16_t blueOver = static_cast<uint16_t>((sum >> k.blueOver) & 1u);
            return static_cast<uint16_t>((sum & e) | (static_cast<uint16_t>(0u - redOver) & k.red) |
                                         (static_cast<uint16_t>(0u - greenOver) & k.green) |
                                         (static_cast<uint16_t>(0u - blueOver) & k.blue));
        });
    };
    if (k.redOver == 16)
        row16(std::true_type{});
    else if (k.redOver < 16 && k.greenOver < 16 && k.blueOver < 16)
        row16(std::false_type{});
    else
        EachPixel(a, r, false, [&k](uint16_t d, uint16_t s) { return SatAddPixel(((d & k.e) >> 1) & k.e, s, k); });
    return 1;
}

// ---- Converted pictures -------------------------------------------------------------------------

namespace {

// Converts the rows; each converted row is also written to the destination
// rows (dest, destPitch) when a destination is given.
void ConvertRows(ConvertedPicture* c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* dest = nullptr,
                 int32_t destPitch = 0) {
    for (int32_t row = y; row < y + h; ++row) {
        const uint8_t* from = c->source + static_cast<ptrdiff_t>(row) * c->pitch + x;
        uint16_t* to = c->pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(c->width) + x;
        if (dest) {
            uint16_t* shown = dest + static_cast<ptrdiff_t>(row - y) * destPitch;
            for (int32_t i = 0; i < w; ++i) shown[i] = to[i] = c->table[from[i]];
        } else {
            for (int32_t i = 0; i < w; ++i) to[i] = c->table[from[i]];
        }
    }
}

}  // namespace

int ConvertedPictureUpdate(ConvertedPicture* c, const uint8_t* source, int32_t pitch, int32_t width, int32_t height,
                           const uint16_t* table, uint16_t* dest, int32_t destPitch) {
    if (!c) return -1;
    if (!source || !table || width <= 0 || height <= 0) {
        ConvertedPictureForget(c);
        return -1;
    }
    if (c->valid && c->source == source && c->pitch == pitch && c->width == width && c->height == height &&
        std::memcmp(c->table, table, sizeof c->table) == 0)
        return 0;
    std::memcpy(c->table, table, sizeof c->table);
    c->source = source;
    c->pitch = pitch;
    c->width = width;
    c->height = height;
    c->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    ConvertRows(c, 0, 0, width, height, dest, destPitch);
    c->valid = true;
    ++c->conversions;
    return 1;
}

void ConvertedPictureRefresh(ConvertedPicture* c, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!c || !c->valid) return;
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + w, c->width), y1 = std::min(y + h, c->height);
    if (x0 < x1 && y0 < y1) ConvertRows(c, x0, y0, x1 - x0, y1 - y0);
}

void ConvertedPictureForget(ConvertedPicture* c) {
    if (c) c->valid = false;
}

namespace {

// The clipped rectangle r through the table, by way of the record.
int CopyConverted(uint16_t* dest, int32_t destPitch, const BlitRect& r, const uint8_t* src, int32_t srcPitch,
                  const uint16_t* table, ConvertedPicture* c, const RowSpans* only = nullptr) {
    uint16_t* d = dest + static_cast<intptr_t>(r.y) * destPitch + r.x;
    const int converted =
        ConvertedPictureUpdate(c, src + static_cast<intptr_t>(r.sy) * srcPitch + r.sx, srcPitch, r.w, r.h, table, d, destPitch);
    if (converted != 0) return converted > 0 ? 1 : 0;  // drawn while converting, or nothing to draw
    for (int32_t row = 0; row < r.h; ++row, d += destPitch) {
        const uint16_t* from = ConvertedPictureRow(*c, row);
        if (!only) {
            std::memcpy(d, from, static_cast<size_t>(r.w) * sizeof *d);
            continue;
        }
        const int32_t y = r.y + row;
        if (y >= only->Height()) break;
        only->ForEachRun(y, [&](int32_t x0, int32_t x1) {
            x0 = std::max(x0 - r.x, 0);
            x1 = std::min(x1 - r.x, r.w);
            if (x0 < x1) std::memcpy(d + x0, from + x0, static_cast<size_t>(x1 - x0) * sizeof *d);
        });
    }
    return 1;
}

}  // namespace

int BltIndexedConverted(BlitArgs a, ConvertedPicture* c, const RowSpans* only) {
    if (!c || a.mode != kBlitOpaque) return BltIndexed(a);
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    return CopyConverted(a.dest, a.destPitch, r, a.src, a.srcPitch, a.colours, c, only);
}

int BltIndexedLevelConverted(BlitLevelOpaqueArgs a, ConvertedPicture* c, const RowSpans* only) {
    if (!c) return BltIndexedLevelOpaque(a);
    BlitRect r{a.x, a.y, a.width, a.height, a.srcX, a.srcY};
    if (!BlitClip(r, BlitClipOrBounds(a.clip, a.destPitch, a.destHeight))) return 0;
    uint16_t tmp[256];
    return CopyConverted(a.dest, a.destPitch, r, a.src, a.srcPitch, LevelTable(a.level, a.colours, tmp), c, only);
}
