// 16-bit pixel buffers in the screen format (ColorBuffer) and the
// 16-bit-to-16-bit copies: with a key colour, opaque, clipped, blended 50 %,
// added with saturation, added onto a halved destination.
#pragma once

#include <cstdint>

#include "engine/blit.h"

// A width x height block of 16-bit pixels, rows packed (pitch = width). The
// owner keeps the pointer (null when absent) and knows the size.
using ColorBuffer = uint16_t*;

// The key value that copies every pixel.
constexpr uint32_t kOpaque16 = 0x10000;

// Arguments of the 16-bit copies, fields in the engine's order.
struct Blit16Args {
    uint16_t* dest;
    int32_t x, y;
    int32_t destPitch;  // pixels
    int32_t destHeight;
    int32_t width, height;
    const uint16_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;      // pixels
    uint32_t key;          // colour not copied, or kOpaque16 (ignored by the adds)
    const ClipRect* clip;  // Blt16ClipFast and Blt16Clip only; null = destination bounds
};

// Frees the buffer *buffer holds, allocates width x height pixels and fills
// each with the colour. Returns the number of rows filled; 0 (and a null
// pointer) when the size is not positive or the allocation fails.
int AllocColorBuffer(ColorBuffer* buffer, int width, int height, uint16_t colour);
// Frees the buffer when not null and sets the pointer to null.
void FreeColorBuffer(ColorBuffer* buffer);

// All copies return 1 when something was drawn and 0 when the clipped
// rectangle is empty or the call is refused.

// Destination-bounds clip. Key mode: pixels equal to the key are skipped.
// Opaque mode: whole rows two pixels per step; an odd clipped width draws
// nothing and returns 0 (kept: callers copy even widths).
int Blt16(Blit16Args a);
// As Blt16, clipped to the clip rectangle (or the destination bounds).
int Blt16ClipFast(Blit16Args a);
// Clipped; the key mode works one pixel per step on any width; the opaque
// mode is that of Blt16 (odd width refused).
int Blt16Clip(Blit16Args a);
// 50 % blend of every copied pixel with the destination; the key mode skips
// key pixels.
int Blt16Half(Blit16Args a);
// Masked saturating add of every pixel (no key): each channel saturates at
// its maximum and loses its lowest bit.
int Blt16Add(Blit16Args a);
// As Blt16Add onto the destination halved first (light over a darkened
// background).
int Blt16AddHalfDest(Blit16Args a);
