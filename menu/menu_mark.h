// "menumark.bmp": the menu marks (name plates, small labels and the column
// captions of the lists), loaded only while a screen draws with them.
//
// Pieces used by the camp menu: row 0 the small labels ((0, 0) 16x16 beside
// the level, (16, 0) 32x16 under the name, (48, 0) 48x16, (160, 0) and
// (240, 0) 16x16 on the gauge line); row 16 the name plate (0, 16) 128x16
// and its level end (128, 16) 56x16; row 32 the 48x16 column captions at x
// 0, 48, 96, 144 and 192; row 48 the name plate of a previewed card (0, 48)
// 128x16.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

// Loads "menumark.bmp" of grpdata.pac (a picture already loaded is freed
// first) / frees it. A picture that cannot be read stays empty and draws
// nothing.
void LoadMenuMark();
void FreeMenuMark();
// The picture (never null; empty when not loaded).
const ImageRecord* MenuMarkPicture();
// Draws the (sx, sy, w, h) piece at (dx, dy) of a bw x bh buffer, index 0
// transparent.
void DrawMenuMark(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                  int32_t dy);

// Frees the picture (module reset).
void MenuMarkReset();
