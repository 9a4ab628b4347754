#include "game/wave_overlay.h"

#include <algorithm>
#include <vector>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/frame_record.h"
#include "engine/pixel_format.h"
#include "game/ui.h"

namespace {

WaveOverlayState g_wave{0, 0, kWaveGreenStart, 0, 0, 0, 0, 0};

void StepPhases() {
    // Red runs 1-512 once it has wrapped: only a value above 512 is folded.
    if (++g_wave.redPhase > kWaveRedWrap) g_wave.redPhase %= kWaveRedWrap;
    g_wave.greenPhase -= 2;
    if (g_wave.greenPhase < 0) g_wave.greenPhase += kWaveGreenWrap;
    if (--g_wave.bluePhase < 0) g_wave.bluePhase += kWaveBlueWrap;
}

// One layer picture with its pixel count; an empty picture has no pixels.
// Its colour table gives 0 for index 0 (no contribution).
struct Layer {
    const uint8_t* pixels = nullptr;
    int64_t count = 0;
    uint16_t colour[256] = {};

    explicit Layer(const ImageRecord* img) {
        if (img && img->pixels && img->colours && img->width > 0 && img->height > 0) {
            pixels = img->pixels;
            count = static_cast<int64_t>(img->width) * img->height;
            for (int i = 1; i < 256; ++i) colour[i] = img->colours[i];
        }
    }
    // The columns [lo, hi) of [j0, jEnd) whose pixel number base + j lies in
    // the picture; pixels beyond it count as index 0.
    void Columns(int64_t base, int64_t j0, int64_t jEnd, int64_t* lo, int64_t* hi) const {
        *lo = std::clamp(-base, j0, jEnd);
        *hi = std::clamp(count - base, *lo, jEnd);
    }
};

// The three layers at the present phases.
struct Layers {
    Layer layer[3] = {Layer(UiWaveImage(0)), Layer(UiWaveImage(1)), Layer(UiWaveImage(2))};
    int64_t width = 0;  // the common width W
    int64_t base[3] = {};

    Layers() {
        for (int l = 0; l < 3 && width == 0; ++l) {
            const ImageRecord* img = UiWaveImage(l);
            if (img && img->pixels) width = img->width;
        }
        base[0] = g_wave.redPhase;
        base[1] = g_wave.greenPhase;
        base[2] = static_cast<int64_t>(g_wave.bluePhase) * width;
    }

    // The light of columns [j0, jEnd) of row i into out[0 ..]: row i and
    // column j read pixel i x W + j of each layer. Where a layer covers
    // the row only in part (or not at all) its range is cut once, outside
    // the loop over the pixels.
    void Row(int64_t i, int64_t j0, int64_t jEnd, uint16_t* out) const {
        int64_t at[3], lo[3], hi[3];
        bool whole = true;
        for (int l = 0; l < 3; ++l) {
            at[l] = base[l] + i * width;
            layer[l].Columns(at[l], j0, jEnd, &lo[l], &hi[l]);
            whole = whole && lo[l] == j0 && hi[l] == jEnd;
        }
        const int64_t n = jEnd - j0;
        if (whole) {
            const uint8_t* r = layer[0].pixels + at[0] + j0;
            const uint8_t* g = layer[1].pixels + at[1] + j0;
            const uint8_t* b = layer[2].pixels + at[2] + j0;
            for (int64_t j = 0; j < n; ++j) out[j] = layer[0].colour[r[j]] | layer[1].colour[g[j]] | layer[2].colour[b[j]];
            return;
        }
        std::fill(out, out + n, 0);
        for (int l = 0; l < 3; ++l)
            for (int64_t j = lo[l]; j < hi[l]; ++j) out[j - j0] |= layer[l].colour[layer[l].pixels[at[l] + j]];
    }
};

// Adds the overlay to the rectangle (x, y, w, h) of dst, cut to dst's
// bounds, a row at a time with the engine's saturating add (Blt16Add: every
// channel loses its lowest bit, and a channel whose sum carries becomes full).
void AddRect(uint16_t* dst, int dw, int dh, int x, int y, int w, int h) {
    const int64_t i0 = y < 0 ? -static_cast<int64_t>(y) : 0;
    const int64_t j0 = x < 0 ? -static_cast<int64_t>(x) : 0;
    const int64_t iEnd = std::min<int64_t>(static_cast<int64_t>(dh) - y, h);
    const int64_t jEnd = std::min<int64_t>(static_cast<int64_t>(dw) - x, w);
    if (i0 >= iEnd || j0 >= jEnd) return;
    const Layers layers;
    std::vector<uint16_t> light(static_cast<size_t>(jEnd - j0));
    Blit16Args add{};
    add.dest = dst;
    add.destPitch = dw;
    add.destHeight = dh;
    add.x = static_cast<int32_t>(x + j0);
    add.width = static_cast<int32_t>(jEnd - j0);
    add.height = 1;
    add.src = light.data();
    add.srcPitch = add.width;
    for (int64_t i = i0; i < iEnd; ++i) {
        layers.Row(i, j0, jEnd, light.data());
        add.y = static_cast<int32_t>(y + i);
        Blt16Add(add);
    }
}

}  // namespace

void WaveReset() { g_wave = WaveOverlayState{0, 0, kWaveGreenStart, 0, 0, 0, 0, 0}; }

const WaveOverlayState* WaveGetState() { return &g_wave; }

void WaveSet(int x, int y, int w, int h) {
    g_wave.x = x;
    g_wave.y = y;
    g_wave.width = w;
    g_wave.height = h;
    g_wave.enabled = 1;
}

void ClearMenuHighlightFlag() { g_wave.enabled = 0; }

void WaveDraw(uint16_t* dst, int dw, int dh) {
    if (!g_wave.enabled) return;
    StepPhases();
    if (!dst || dw <= 0 || dh <= 0) return;
    if (RowSpans* written = FrameRecording(dst)) written->Add(g_wave.x, g_wave.y, g_wave.width, g_wave.height);
    AddRect(dst, dw, dh, g_wave.x, g_wave.y, g_wave.width, g_wave.height);
}

void WaveDraw2(uint16_t* buf, int w, int h) {
    StepPhases();
    if (!buf || w <= 0 || h <= 0) return;
    if (RowSpans* written = FrameRecording(buf)) written->AddAll();
    AddRect(buf, w, h, 0, 0, w, h);
}

uint16_t* WaveLightInPicture(const ImageRecord& p, int w, int h) {
    if (!p.pixels || !p.colours || w <= 0 || h <= 0 || w > p.width || h > p.height) return nullptr;
    ColorBuffer light = nullptr;
    if (AllocColorBuffer(&light, w, h, 0) == 0) return nullptr;
    // WaveDraw2 on the empty buffer, kept only where the picture has a
    // pixel: the add onto 0 leaves the light without each channel's lowest bit.
    StepPhases();
    const Layers layers;
    const uint16_t keep = HalfMask16();
    for (int i = 0; i < h; ++i) {
        uint16_t* row = light + static_cast<int64_t>(i) * w;
        const uint8_t* shape = p.pixels + static_cast<int64_t>(i) * p.width;
        layers.Row(i, 0, w, row);
        for (int j = 0; j < w; ++j) row[j] = shape[j] ? static_cast<uint16_t>(row[j] & keep) : 0;
    }
    return light;
}

void WaveAddLight(uint16_t* dst, int dw, int dh, int x, int y, const uint16_t* light, int w, int h) {
    if (!dst || !light) return;
    if (RowSpans* written = FrameRecording(dst)) written->Add(x, y, w, h);
    Blit16Args add{};
    add.dest = dst;
    add.x = x;
    add.y = y;
    add.destPitch = dw;
    add.destHeight = dh;
    add.width = w;
    add.height = h;
    add.src = light;
    add.srcPitch = w;
    Blt16Add(add);
}

void WaveDrawLitPicture(uint16_t* dst, int dw, int dh, int x, int y, const ImageRecord& p) {
    if (!dst) return;
    const int w = p.width < dw ? p.width : dw;
    const int h = p.height < dh ? p.height : dh;
    ColorBuffer light = WaveLightInPicture(p, w, h);
    if (!light) return;
    if (RowSpans* written = FrameRecording(dst)) written->Add(x, y, w, h);
    BltIndexedHalf(PictureBlitArgs(dst, dw, dh, x, y, p, 0, 0, w, h, 0));
    WaveAddLight(dst, dw, dh, x, y, light, w, h);
    FreeColorBuffer(&light);
}
