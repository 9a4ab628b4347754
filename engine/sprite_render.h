// Sprite sorting and rendering: draws the registered sprites of the sprite
// table (engine/graphic.h) in drawing order, each through the blitter its
// combined draw mode selects and a colour table carrying the sprite's
// brightness, the cell's own tint and the brightness of the whole layer.
//
// Combined draw mode M = the cell's flags OR the sprite's draw mode:
//   0x0001 opaque, 0x0002 scaled, 0x0008 mirrored, 0x0010 upside down,
//   0x0020 one colour, 0x0100 50 % blend, 0x0800 add, 0x1000 subtract (as a
//   cell flag also out of the layer tint), 0x2000 shadow, 0x4000 mirrored
//   about the hot spot. A combination without a blitter draws nothing.
#pragma once

#include <cstdint>

#include "engine/graphic.h"

// Draw-mode bits.
enum : int32_t {
    SPR_MODE_OPAQUE = 0x0001,
    SPR_MODE_SCALED = 0x0002,
    SPR_MODE_FLIP_H = 0x0008,
    SPR_MODE_FLIP_V = 0x0010,
    SPR_MODE_ONE_COLOUR = 0x0020,
    SPR_MODE_HALF = 0x0100,
    SPR_MODE_ADD = 0x0800,
    SPR_MODE_SUBTRACT = 0x1000,
    SPR_MODE_SHADOW = 0x2000,
    SPR_MODE_HOT_MIRROR = 0x4000,
};

// Sorts the active list's copy and draws every used and visible sprite into
// the buffer (pitch and height in pixels), shifted by the view offsets. Sets
// the layer-tint state first. Into a buffer whose frame is being recorded
// (engine/frame_record.h), every rectangle a sprite's blitter may write is
// recorded, whether or not it draws there.
void SpriteRenderAll(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY);
// SpriteRenderAll onto the draw target surface, locked once per sprite (no view
// offset) for the rows its blitter may write; a sprite whose lock fails is
// skipped. Recorded as SpriteRenderAll's when the surface's pixels are a
// frame being recorded.
void SpriteRenderVisual();
// Draws the sprites in use of one animation instance, unsorted. Keeps the
// layer-tint state the last SpriteRenderAll or SpriteRenderVisual left.
void SpriteRenderAnime(int inst, uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY);
// Draws one sprite with its GraphicTable entry. A cell without pixels, or
// whose rectangle lies outside its picture, is not drawn.
void SpriteDrawOne(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY, const Sprite& sprite,
                   const GraphicEntry& entry);
// Draws one sprite on the draw target (locked for this sprite only).
void SpriteDrawOnTarget(const Sprite& sprite, const GraphicEntry& entry);

// Sorts count places by their keys into the drawing order: the order the
// exchange sort (for every pair of places i < j, swap when the key at i is
// greater) leaves, equal keys included.
void SortDrawOrder(uint16_t* places, uint64_t* keys, int count);

// Read-only views for tests: the layer-tint state and the last sorted copy.
int SpriteLayerTintOn();
const uint16_t* SpriteSortList();
int SpriteSortCount();
// Back to the start: layer tint off, empty sort list.
void SpriteRenderReset();
