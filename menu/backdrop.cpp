#include "menu/backdrop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/pixel_format.h"

namespace {

constexpr size_t kBackdropPixels = static_cast<size_t>(kBackdropWidth) * kBackdropHeight;

struct MenuBackdrop {
    uint16_t* saved;     // the saved screen
    uint16_t* backdrop;  // the darkened copy
};

MenuBackdrop g_backdrop{};

// Columns left to right exclusive of one row.
struct Span {
    int32_t left, right;
};
constexpr int kMaxCovered = 32;

uint16_t* NewPicture() { return static_cast<uint16_t*>(std::calloc(kBackdropPixels, sizeof(uint16_t))); }

int32_t ClampLevel(int32_t n) { return n < 0 ? 0 : n > kDarkenLevelMax ? kDarkenLevelMax : n; }

// One channel of the darkening: where it lies, which of its bits take part
// (a 6-bit channel leaves its lowest bit out) and how far it falls.
struct DarkenChannel {
    int shift;
    uint32_t bits;
    uint32_t drop;
};

DarkenChannel Channel(int shift, int max, int32_t n) {
    const bool sixBits = max > 31;
    return DarkenChannel{shift, static_cast<uint32_t>(sixBits ? max & ~1 : max),
                         static_cast<uint32_t>(sixBits ? 2 * n : n)};
}

struct DarkenPlan {
    DarkenChannel c[3];
};

DarkenPlan Plan(int32_t n) {
    const PixelFormat16& f = GetPixelFormat();
    n = ClampLevel(n);
    return DarkenPlan{{Channel(f.redShift, f.redMax, n), Channel(f.greenShift, f.greenMax, n),
                       Channel(f.blueShift, f.blueMax, n)}};
}

uint16_t DarkenOne(uint16_t p, const DarkenPlan& plan) {
    uint32_t out = 0;
    for (const DarkenChannel& c : plan.c) {
        const uint32_t v = (static_cast<uint32_t>(p) >> c.shift) & c.bits;
        out |= (v > c.drop ? v - c.drop : 0) << c.shift;
    }
    return static_cast<uint16_t>(out);
}

// Two pixels at once: each channel is taken into two 16-bit lanes, a guard
// bit above each lane absorbs the borrow of the subtraction, and the lanes
// whose guard was consumed (the value fell below 0) are cleared.
uint32_t DarkenPair(uint32_t w, const DarkenPlan& plan) {
    constexpr uint32_t kGuards = 0x80008000u;
    uint32_t out = 0;
    for (const DarkenChannel& c : plan.c) {
        const uint32_t lanes = c.bits | (c.bits << 16);
        const uint32_t v = (w >> c.shift) & lanes;
        const uint32_t d = (v | kGuards) - (c.drop | (c.drop << 16));
        const uint32_t keep = ((d >> 15) & 0x00010001u) * 0xFFFFu;
        out |= (d & keep & lanes) << c.shift;
    }
    return out;
}

}  // namespace

uint16_t DarkenPixel16(uint16_t pixel, int32_t n) { return DarkenOne(pixel, Plan(n)); }

void DarkenPixels16(uint16_t* dst, const uint16_t* src, int32_t count, int32_t n) {
    if (!dst || !src || count <= 0) return;
    const DarkenPlan plan = Plan(n);
    int32_t i = 0;
    for (; i + 1 < count; i += 2) {
        uint32_t w;
        std::memcpy(&w, src + i, sizeof w);
        w = DarkenPair(w, plan);
        std::memcpy(dst + i, &w, sizeof w);
    }
    if (i < count) dst[i] = DarkenOne(src[i], plan);
}

void SaveBackdrop(const uint16_t* pixels, int32_t pitch, int32_t) {
    std::free(g_backdrop.saved);
    g_backdrop.saved = NewPicture();
    if (!g_backdrop.saved || !pixels || pitch < kBackdropWidth) return;
    for (int y = 0; y < kBackdropHeight; ++y)
        std::memcpy(g_backdrop.saved + static_cast<size_t>(y) * kBackdropWidth,
                    pixels + static_cast<size_t>(y) * pitch, kBackdropWidth * sizeof(uint16_t));
}

void AllocBackdrop() {
    std::free(g_backdrop.backdrop);
    g_backdrop.backdrop = NewPicture();
}

void DarkenBackdrop(int32_t n) {
    // Both pictures must exist (SaveBackdrop and AllocBackdrop before).
    if (!g_backdrop.saved || !g_backdrop.backdrop) return;
    DarkenPixels16(g_backdrop.backdrop, g_backdrop.saved, static_cast<int32_t>(kBackdropPixels), n);
}

void CopyBackdrop(uint16_t* pixels, int32_t pitch) { CopyBackdropAround(pixels, pitch, nullptr, 0); }

void CopyBackdropAround(uint16_t* pixels, int32_t pitch, const ClipRect* covered, int count) {
    if (!g_backdrop.backdrop || !pixels || pitch < kBackdropWidth) return;
    // Rectangles past the first kMaxCovered are copied under like the rest:
    // copying more than needed leaves the same frame.
    count = covered ? std::clamp(count, 0, kMaxCovered) : 0;
    // The rows fall into bands between the rectangles' top and bottom edges;
    // the rows of a band have the same gaps, found once.
    int32_t cuts[2 * kMaxCovered + 2];
    int cutCount = 0;
    cuts[cutCount++] = 0;
    cuts[cutCount++] = kBackdropHeight;
    for (int i = 0; i < count; ++i) {
        cuts[cutCount++] = std::clamp(covered[i].top, 0, kBackdropHeight);
        cuts[cutCount++] = std::clamp(covered[i].bottom, 0, kBackdropHeight);
    }
    std::sort(cuts, cuts + cutCount);
    cutCount = static_cast<int>(std::unique(cuts, cuts + cutCount) - cuts);
    Span spans[kMaxCovered];
    Span gaps[kMaxCovered + 1];
    for (int band = 0; band + 1 < cutCount; ++band) {
        const int32_t top = cuts[band], bottom = cuts[band + 1];
        // The band's covered columns, in order; the gaps between them copied.
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const ClipRect& r = covered[i];
            if (top < r.top || top >= r.bottom) continue;
            const int32_t left = std::max(r.left, 0), right = std::min(r.right, kBackdropWidth);
            if (left < right) spans[n++] = Span{left, right};
        }
        std::sort(spans, spans + n, [](const Span& a, const Span& b) { return a.left < b.left; });
        int gapCount = 0;
        int32_t x = 0;
        for (int i = 0; i < n; ++i) {
            if (spans[i].left > x) gaps[gapCount++] = Span{x, spans[i].left};
            x = std::max(x, spans[i].right);
        }
        if (x < kBackdropWidth) gaps[gapCount++] = Span{x, kBackdropWidth};
        for (int32_t y = top; y < bottom; ++y) {
            uint16_t* out = pixels + static_cast<size_t>(y) * pitch;
            const uint16_t* in = g_backdrop.backdrop + static_cast<size_t>(y) * kBackdropWidth;
            for (int i = 0; i < gapCount; ++i)
                CopyPixelsIfChanged(out + gaps[i].left, in + gaps[i].left, static_cast<size_t>(gaps[i].right - gaps[i].left));
        }
    }
}

void ShowBackdrop(PlatSurface surface) {
    PlatSurfaceDesc desc{};
    if (LockSurface(surface, &desc) != PLAT_OK) return;
    // The surface may be smaller than the backdrop: copy what fits.
    if (g_backdrop.backdrop && desc.pixels && desc.pitchBytes >= kBackdropWidth * 2) {
        auto* dst = static_cast<uint8_t*>(desc.pixels);
        const int rows = desc.height < kBackdropHeight ? desc.height : kBackdropHeight;
        for (int y = 0; y < rows; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * desc.pitchBytes,
                        g_backdrop.backdrop + static_cast<size_t>(y) * kBackdropWidth,
                        kBackdropWidth * sizeof(uint16_t));
    }
    UnlockSurface(surface);
}

void FreeBackdrop() {
    std::free(g_backdrop.saved);
    std::free(g_backdrop.backdrop);
    g_backdrop = MenuBackdrop{};
}

const uint16_t* MenuSavedScreen() { return g_backdrop.saved; }
const uint16_t* MenuDarkBackdrop() { return g_backdrop.backdrop; }
