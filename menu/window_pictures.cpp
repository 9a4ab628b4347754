/*
 * Keeps one MenuImage per window slot in g_windows, so one step can free what another built.
 * MenuWindowBuild frees and reallocates a slot's picture and frames it over the chosen background.
 * Callers draw into the returned pixels, MenuWindowOpen hands them to WinOpen at the box, and
 * MenuWindowFree clears the window before freeing the picture.
 */
#include "menu/window_pictures.h"

#include "battle/battle.h"
#include "game/window.h"
#include "menu/backdrop.h"

namespace {

// The battle background lies this far off the battle screen's origin.
constexpr int32_t kBattleOffsetX = 320, kBattleOffsetY = 240;

MenuImage g_windows[kWinSlotCount]{};

}  // namespace

void MenuReframeImage(MenuImage* image, const MenuBox& box, MenuBackground bg) {
    if (!image || !image->pixels) return;
    MenuImageClear(image);
    if (bg == MenuBackground::Battle) {
        // The battle background is sampled at the box's place shifted by the battle offsets; a box
        // at (184, 64) reads from (504, 304).
        WinFrameDraw(image->pixels, box.x, box.y, image->width, image->height, BtlGetBackground(),
                     box.x + kBattleOffsetX, box.y + kBattleOffsetY);
    } else {
        WinFrameDraw2(image->pixels, box.x, box.y, image->width, image->height, MenuDarkBackdrop(), box.x, box.y,
                      kBackdropWidth);
    }
}

bool MenuFrameImage(MenuImage* image, const MenuBox& box, MenuBackground bg) {
    if (!MenuImageAlloc(image, box.width, box.height)) return false;
    MenuReframeImage(image, box, bg);
    return true;
}

MenuImage* MenuWindowImage(int slot) { return slot >= 0 && slot < kWinSlotCount ? &g_windows[slot] : nullptr; }

uint16_t* MenuWindowBuild(int slot, const MenuBox& box, MenuBackground bg) {
    MenuImage* image = MenuWindowImage(slot);
    return image && MenuFrameImage(image, box, bg) ? image->pixels : nullptr;
}

void MenuWindowOpen(int slot, const MenuBox& box) {
    const MenuImage* image = MenuWindowImage(slot);
    // The pixels may be null when nothing was allocated; WinOpen still gets the box.
    if (image) WinOpen(slot, image->pixels, box.x, box.y, box.width, box.height);
}

void MenuWindowFree(int slot) {
    MenuImage* image = MenuWindowImage(slot);
    if (!image) return;
    WinClear(slot);
    MenuImageFree(image);
}

void MenuWindowPicturesReset() {
    for (MenuImage& image : g_windows) MenuImageFree(&image);
}
