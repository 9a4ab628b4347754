// Bitmaps: the input is an 8-bit bitmap file. Loads it from memory, and from
// a heap block that the loader takes over (the same picture or the same
// refusal), and, when it is accepted, draws the whole picture with every
// family of blitter at places that clip on each side of a 640x480 frame.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int W = kFuzzFrameWidth, H = kFuzzFrameHeight;

void DrawAt(uint16_t* frame, const ImageRecord& img, int32_t x, int32_t y) {
    const BlitArgs a = PictureBlitArgs(frame, W, H, x, y, img, 0, 0, img.width, img.height, 0);
    BlitArgs opaque = a;
    opaque.mode = kBlitOpaque;
    BltIndexed(a);
    BltIndexedFast(opaque);
    BltIndexedFlipH(a);
    BltIndexedFlipV(a);
    BltIndexedFlipHV(a);
    BltIndexedHalf(a);
    BltIndexedAdd(a);
    BltIndexedAddFlipHV(a);
    BltIndexedSubtract(a);

    BlitScaledArgs s{frame, x, y, W, H, img.width / 2 + 1, img.height * 2, img.pixels, 0, 0,
                     img.width, img.height, img.width, img.colours, 0};
    BltIndexedScaled(s);
    BlitLevelArgs l{frame, x, y, W, H, img.width, img.height, img.pixels, 0, 0, img.width, 96, img.colours, 0};
    BltIndexedLevel(l);
    BlitColorArgs c{frame, x, y, W, H, img.width, img.height, img.pixels, 0, 0, img.width, 0x1234, nullptr};
    BltSilhouette(c);
    BltShadowFlipH(c);
}

// The loader that takes a heap block over and turns its rows in place gives
// the picture the copying loader gives, and refuses what it refuses.
void CheckInPlace(const uint8_t* data, size_t size, const ImageRecord* copied) {
    auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!block) return;
    if (size) std::memcpy(block, data, size);
    ImageRecord img{};
    const int ok = LoadBmpFromBlock(block, size, &img);
    if (ok != (copied != nullptr)) std::abort();
    if (!ok) return;
    const size_t pixels = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    if (img.width != copied->width || img.height != copied->height ||
        std::memcmp(img.pixels, copied->pixels, pixels) != 0 ||
        std::memcmp(img.colours, copied->colours, 256 * sizeof(uint16_t)) != 0)
        std::abort();
    FreeImage(&img);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    ImageRecord img{};
    const int loaded = LoadBmpFromMemory(data, size, &img);
    CheckInPlace(data, size, loaded ? &img : nullptr);
    if (!loaded) return 0;
    uint16_t* frame = FuzzFrame();
    DrawAt(frame, img, 0, 0);
    DrawAt(frame, img, -img.width / 2, -img.height / 2);
    DrawAt(frame, img, W - img.width / 2, H - img.height / 2);
    FreeImage(&img);
    return 0;
}
