#include "game/wave_overlay.h"

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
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
struct Layer {
    const uint8_t* pixels = nullptr;
    const uint16_t* colours = nullptr;
    int64_t count = 0;

    explicit Layer(const ImageRecord* img) {
        if (img && img->pixels && img->colours && img->width > 0 && img->height > 0) {
            pixels = img->pixels;
            colours = img->colours;
            count = static_cast<int64_t>(img->width) * img->height;
        }
    }
    // The colour of pixel number k counted along the rows; pixels beyond the
    // picture count as index 0 (no contribution).
    uint16_t At(int64_t k) const {
        if (k < 0 || k >= count) return 0;
        const uint8_t index = pixels[k];
        return index ? colours[index] : 0;
    }
};

// The add that keeps the engine's look: every channel loses its lowest bit
// (K masks it away), and a channel whose sum carries into the bit above it
// becomes full.
struct CarryAdd {
    uint32_t k;
    uint32_t redCarry, greenCarry, blueCarry;
    uint32_t red, green, blue;

    CarryAdd() {
        const PixelFormat16& f = GetPixelFormat();
        red = f.redMask;
        green = f.greenMask;
        blue = f.blueMask;
        // A channel mask is one run of bits: mask + its lowest bit is the bit
        // just above it, mask - its lowest bit the channel without that bit.
        auto lowest = [](uint32_t m) { return m & (~m + 1); };
        k = (red - lowest(red)) | (green - lowest(green)) | (blue - lowest(blue));
        redCarry = red + lowest(red);
        greenCarry = green + lowest(green);
        blueCarry = blue + lowest(blue);
    }
    uint16_t Apply(uint16_t p, uint16_t c) const {
        const uint32_t s = (p & k) + (c & k);
        uint32_t r = s & k;
        if (s & redCarry) r |= red;
        if (s & greenCarry) r |= green;
        if (s & blueCarry) r |= blue;
        return static_cast<uint16_t>(r);
    }
};

// Adds the overlay to the rectangle (x, y, w, h) of dst, cut to dst's
// bounds; row i and column j of the rectangle read pixel i x W + j of the
// layers, W being the layers' common width.
void DrawRect(uint16_t* dst, int dw, int dh, int x, int y, int w, int h) {
    const Layer red(UiWaveImage(0)), green(UiWaveImage(1)), blue(UiWaveImage(2));
    int64_t layerWidth = 0;
    for (int layer = 0; layer < 3 && layerWidth == 0; ++layer) {
        const ImageRecord* img = UiWaveImage(layer);
        if (img && img->pixels) layerWidth = img->width;
    }
    const CarryAdd add;
    const int64_t redBase = g_wave.redPhase;
    const int64_t greenBase = g_wave.greenPhase;
    const int64_t blueBase = static_cast<int64_t>(g_wave.bluePhase) * layerWidth;

    const int i0 = y < 0 ? -y : 0;
    const int j0 = x < 0 ? -x : 0;
    const int64_t iEnd = static_cast<int64_t>(dh) - y < h ? static_cast<int64_t>(dh) - y : h;
    const int64_t jEnd = static_cast<int64_t>(dw) - x < w ? static_cast<int64_t>(dw) - x : w;
    for (int64_t i = i0; i < iEnd; ++i) {
        uint16_t* row = dst + (y + i) * static_cast<int64_t>(dw) + x;
        for (int64_t j = j0; j < jEnd; ++j) {
            const int64_t k = i * layerWidth + j;
            const uint16_t c = red.At(redBase + k) | green.At(greenBase + k) | blue.At(blueBase + k);
            row[j] = add.Apply(row[j], c);
        }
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
    DrawRect(dst, dw, dh, g_wave.x, g_wave.y, g_wave.width, g_wave.height);
}

void WaveDraw2(uint16_t* buf, int w, int h) {
    StepPhases();
    if (!buf || w <= 0 || h <= 0) return;
    DrawRect(buf, w, h, 0, 0, w, h);
}

uint16_t* WaveLightInPicture(const ImageRecord& p, int w, int h) {
    if (!p.pixels || !p.colours || w <= 0 || h <= 0 || w > p.width || h > p.height) return nullptr;
    ColorBuffer light = nullptr;
    if (AllocColorBuffer(&light, w, h, 0) == 0) return nullptr;
    WaveDraw2(light, w, h);
    // The light shows only through the picture's own pixels.
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (p.pixels[j * p.width + i] == 0) light[j * w + i] = 0;
        }
    }
    return light;
}

void WaveAddLight(uint16_t* dst, int dw, int dh, int x, int y, const uint16_t* light, int w, int h) {
    if (!dst || !light) return;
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
    BltIndexedHalf(PictureBlitArgs(dst, dw, dh, x, y, p, 0, 0, w, h, 0));
    WaveAddLight(dst, dw, dh, x, y, light, w, h);
    FreeColorBuffer(&light);
}
