// The menus' sprite-animation sets and pictures, loaded when a field map is
// entered, when the world map starts (camp form) and before the title's load
// and settings screens (title form), and the caption table whose Big5
// captions are rendered into the picture of the ring and battle command
// sets.
//
// Sets (sprite-animation slots, menu/menu_block.h): 81-86 from the given
// pattern base, one after another; the per-character face sets 293-304 from
// cell 10775 on. Pictures: "system.bmp" (the digit cells of the fixed-cell
// numbers and of DrawNumber2), "a_part3a.bmp" (the slot list's row strips),
// "hdigit.bmp" (the slot list's digits) and the money digit strips.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

// The first graphic cell of the face sets.
constexpr int32_t kMenuFaceCellBase = 10775;
constexpr int kMenuCaptionCount = 21;
constexpr int kMenuCaptionHeight = 16;
// Each character of a caption counts this many pixels when it is centred.
constexpr int kMenuCaptionCharWidth = 14;

// One caption: its rectangle's top-left, width (16 high) and text (UTF-8,
// drawn in Big5).
struct MenuCaptionRow {
    int32_t x, y, width;
    const char* caption;
};
// Rows 0-9 the battle commands, 10-14 the ring (icon ids 2, 1, 0, 3, 4),
// 15-20 the battle's second rings.
extern const MenuCaptionRow MenuCaptionTable[kMenuCaptionCount];

// Clears CampMenuBlock, loads the system sounds, sets 81-86 from `base`
// (PatternBase = base + their cells), the face sets, the pictures and the
// money digits, and renders captions 10-14 into set 81's first picture.
// Returns the number of cells the face sets took from 10775 on.
int32_t LoadCampMenuGraphics(int32_t base);
// The same without the system sounds, without set 86 (PatternBase after set
// 85) and without the captions.
int32_t LoadTitleMenuGraphics(int32_t base);
// Free what the loaders loaded (the camp form also the system sounds and the
// backdrop); harmless when nothing is loaded.
void FreeCampMenuGraphics();
void FreeTitleMenuGraphics();

// Renders rows first..last of MenuCaptionTable into the 8-bit picture: each
// row's width x 16 rectangle is cleared to index 0, then the caption is drawn
// outlined (font slot 1) centred at x + (width - (Big5 bytes / 2) x 14) / 2.
// Rows outside 0-20 and pixels outside the picture are left alone.
void RenderMenuCaptions(ImageRecord* picture, int first, int last);

// The three pictures (empty records when not loaded; never null).
const ImageRecord* MenuSystemPicture();
const ImageRecord* MenuRowStripPicture();
const ImageRecord* MenuSlotDigitPicture();

// Frees the pictures (module reset).
void MenuGraphicsReset();
