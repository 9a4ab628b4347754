// The pictures of the menu windows: one 16-bit picture per window slot
// (0-15), kept in one table so that the step that frees a picture need not
// be the screen that built it (a sub-screen's open step frees the main
// menu's panels, the way back frees the sub-screen's windows).
//
// Every window picture is built over what lies behind the window: the
// darkened menu backdrop at the window's own place, or in battle the battle
// background at the window's screen position plus (320, 240), blended in,
// with the tiled window background and the frame on top.
#pragma once

#include <cstdint>

#include "menu/menu_block.h"
#include "menu/menu_images.h"

// What lies behind a window.
enum class MenuBackground : uint8_t {
    Backdrop,  // the darkened menu backdrop
    Battle,    // the battle background, seen at half brightness
};

// Frees the image and allocates one of the box's size filled with the frame
// over the background at the box's place; false (the image empty) when the
// size is not positive or the memory is refused.
bool MenuFrameImage(MenuImage* image, const MenuBox& box, MenuBackground bg);
// Clears an allocated image and draws the frame again (a redraw in place,
// while its window shows it).
void MenuReframeImage(MenuImage* image, const MenuBox& box, MenuBackground bg);

// The picture of window slot n; null outside 0-15.
MenuImage* MenuWindowImage(int slot);
// MenuFrameImage into the slot's picture: its pixels, or null (a slot
// outside 0-15, or nothing allocated).
uint16_t* MenuWindowBuild(int slot, const MenuBox& box, MenuBackground bg = MenuBackground::Backdrop);
// Opens the window with its picture (which may be empty) at the box.
void MenuWindowOpen(int slot, const MenuBox& box);
// Deactivates the window at once and frees its picture, so that no window
// ever shows a freed picture.
void MenuWindowFree(int slot);

// Frees every picture (module reset).
void MenuWindowPicturesReset();
