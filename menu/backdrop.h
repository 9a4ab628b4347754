// MenuBackdrop: the frozen scene behind every menu screen. Two 640x480
// 16-bit pictures: the saved screen (the last frame drawn before the menu
// opened) and the backdrop, the saved screen darkened by a level, which the
// window composition copies as the background of every menu frame and over
// which every window picture is built.
#pragma once

#include <cstdint>

#include "engine/blit.h"
#include "engine/platform/platform.h"

constexpr int kBackdropWidth = 640;
constexpr int kBackdropHeight = 480;
// Levels above this darken every channel of both layouts to 0.
constexpr int32_t kDarkenLevelMax = 32;

// Frees the saved screen if any, takes a new one and copies 480 rows of 640
// pixels from `pixels`, whose rows lie `pitch` pixels apart; the height is
// not used. A null source or a pitch below 640 leaves the new picture black.
void SaveBackdrop(const uint16_t* pixels, int32_t pitch, int32_t height);
// Frees and allocates the backdrop, filled with 0.
void AllocBackdrop();
// The backdrop = the saved screen with every channel lowered by n, clamped at
// 0 (a 6-bit green channel by 2n, its lowest bit 0). Draws nothing unless
// both pictures exist. n is taken in 0..kDarkenLevelMax.
void DarkenBackdrop(int32_t n);
// Copies the backdrop into a 640x480 area whose rows lie `pitch` pixels
// apart; nothing without a backdrop, a destination or with a pitch below 640.
void CopyBackdrop(uint16_t* pixels, int32_t pitch);
// As CopyBackdrop but the pixels inside the `count` rectangles (right and
// bottom exclusive) are left as they are: for a caller that draws over every
// one of them before anything reads them.
void CopyBackdropAround(uint16_t* pixels, int32_t pitch, const ClipRect* covered, int count);
// Locks the surface, copies the backdrop into it, unlocks; nothing when the
// lock fails (or there is no backdrop). The caller presents.
void ShowBackdrop(PlatSurface surface);
// Frees both pictures; harmless when absent.
void FreeBackdrop();

// The saved screen and the backdrop (null when absent), 640x480, for tests
// and the window pictures built over the backdrop.
const uint16_t* MenuSavedScreen();
const uint16_t* MenuDarkBackdrop();

// The darkening of one pixel in the live pixel layout (the reference form)
// and of `count` pixels two to a 32-bit word (the form DarkenBackdrop uses;
// an odd last pixel goes through the reference form).
uint16_t DarkenPixel16(uint16_t pixel, int32_t n);
void DarkenPixels16(uint16_t* dst, const uint16_t* src, int32_t count, int32_t n);
