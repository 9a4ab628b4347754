// The drawing helpers of the opening's cuts: one frame drawn either straight
// on the locked back surface or in the work buffer, pictures laid on through
// their colours scaled to a level (never touching their pixels), the sorted
// sprites between the layers, and the frame presented. A lock that fails
// ends the frame's drawing there; nothing is presented then.
#include <algorithm>

#include "engine/blit.h"
#include "engine/display.h"
#include "engine/sprite_render.h"
#include "title/opening.h"
#include "title/title.h"

namespace {

bool LockBackSurface(CutCanvas& c) {
    PlatSurfaceDesc desc{};
    if (LockSurface(BackSurface, &desc) != PLAT_OK) {
        c.ok = false;
        return false;
    }
    c.pixels = static_cast<uint16_t*>(desc.pixels);
    c.pitch = desc.pitchBytes / 2;
    c.height = desc.height;
    c.locked = true;
    return true;
}

void UnlockBackSurface(CutCanvas& c) {
    if (!c.locked) return;
    UnlockSurface(BackSurface);
    c.locked = false;
}

}  // namespace

CutCanvas CutBegin(CutTarget target) {
    CutCanvas c;
    c.target = target;
    if (target == CutTarget::Buffered) {
        c.pixels = TitleWorkBufferMutable();
        c.pitch = kTitleFrameWidth;
        c.height = kTitleFrameHeight;
        c.ok = c.pixels != nullptr;
        return c;
    }
    c.ok = true;
    LockBackSurface(c);
    return c;
}

void CutPicture(CutCanvas& c, CutBlit kind, int slot, int32_t x, int32_t y, int32_t level) {
    if (!c.ok || slot < 0 || slot >= kTitleImageSlots) return;
    const ImageRecord& image = TitleWorkGet().Images[slot];
    if (kind == CutBlit::Blend) {
        // The blend clips to the width it is given, which is also its pitch;
        // the screen's width keeps it inside the 640 columns.
        BlitBlend8To16(c.pixels, std::min(c.pitch, kTitleFrameWidth), std::min(c.height, kTitleFrameHeight), x, y,
                       &image, level);
        return;
    }
    // The blitter and mode of each other kind, in the order of CutBlit.
    static constexpr struct {
        int (*blit)(BlitArgs);
        int32_t mode;
    } kBlits[] = {{BltIndexed, kBlitOpaque}, {BltIndexed, 0}, {BltIndexedAdd, kBlitOpaque}, {BltIndexedAdd, 0},
                  {BltIndexedHalf, 0}};
    const auto& b = kBlits[static_cast<int>(kind)];
    BlitTitlePicture(b.blit, c.pixels, c.pitch, c.height, x, y, image, level, b.mode);
}

void CutClear(CutCanvas& c) {
    if (!c.ok) return;
    const int32_t width = std::min(c.pitch, kTitleFrameWidth), height = std::min(c.height, kTitleFrameHeight);
    for (int32_t y = 0; y < height; ++y) std::fill_n(c.pixels + static_cast<size_t>(y) * c.pitch, width, 0);
}

void CutSprites(CutCanvas& c) {
    if (!c.ok) return;
    if (c.target == CutTarget::Buffered) {
        SpriteRenderAll(c.pixels, c.pitch, c.height, 0, 0);
        return;
    }
    UnlockBackSurface(c);
    SpriteRenderVisual();
    LockBackSurface(c);
}

void CutPresent(CutCanvas& c, bool spritesFirst) {
    if (!c.ok) return;
    if (c.target == CutTarget::Buffered) {
        if (CopyFrameToBackSurface(c.pixels, kTitleFrameWidth, kTitleFrameHeight) != PLAT_OK) return;
    } else {
        UnlockBackSurface(c);
        if (spritesFirst) SpriteRenderVisual();
    }
    PresentFrame(MainWindow, BackSurface);
}
