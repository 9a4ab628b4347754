// Bitmaps: the input is an 8-bit bitmap file. Loads it from memory and, when
// it is accepted, draws the whole picture with every family of blitter at
// places that clip on each side of a 640x480 frame.
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    ImageRecord img{};
    if (!LoadBmpFromMemory(data, size, &img)) return 0;
    uint16_t* frame = FuzzFrame();
    DrawAt(frame, img, 0, 0);
    DrawAt(frame, img, -img.width / 2, -img.height / 2);
    DrawAt(frame, img, W - img.width / 2, H - img.height / 2);
    FreeImage(&img);
    return 0;
}
