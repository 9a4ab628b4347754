// 16-bit pixel buffers in the screen format (ColorBuffer) and the
// 16-bit-to-16-bit copies: with a key colour, opaque, clipped, blended 50 %,
// added with saturation, added onto a halved destination.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/blit.h"
#include "engine/row_spans.h"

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
// The rectangle (left, top, right and bottom exclusive) whose every pixel an
// opaque Blt16 of these arguments writes; false when it writes nothing (an
// empty clip, an odd clipped width, or a key other than kOpaque16).
bool Blt16OpaqueArea(const Blit16Args& a, ClipRect* area);
// As an opaque Blt16 (the same pixels written, the same refusal of an odd
// width), but a row the destination already holds is only read: for a
// layer copied again every frame over what it left there the last time,
// whose rows mostly come out the same.
int Blt16Refresh(Blit16Args a);
// Copies `count` pixels unless the destination holds them already.
void CopyPixelsIfChanged(uint16_t* dst, const uint16_t* src, size_t count);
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

// ---- Converted pictures -------------------------------------------------------------------------

// A rectangle of an indexed picture kept in screen colours, so that a frame
// that shows it through an unchanged colour table copies it instead of
// looking every pixel up again. It is converted whole again only when the
// table (compared by content) or the rectangle (source address, pitch, size)
// changes; its owner tells it when source pixels change under it (Refresh
// for a part, Forget when the picture is freed or replaced).
struct ConvertedPicture {
    bool valid = false;
    const uint8_t* source = nullptr;  // the rectangle's first pixel
    int32_t pitch = 0;                // source row length
    int32_t width = 0, height = 0;
    uint16_t table[256] = {};
    std::vector<uint16_t> pixels;  // width x height, rows packed
    // Conversions so far: a caller that copies only parts of a held picture
    // tells by it whether a draw wrote the whole rectangle instead.
    uint64_t conversions = 0;
};

// Makes the record hold the rectangle through the table, converting it when
// what it holds differs; a conversion also writes the rows to dest (pitch
// destPitch) when dest is given. Returns 1 when it converted, 0 when it
// already held it (dest untouched), -1 (and holds nothing) for a null source
// or table or a size that is not positive.
int ConvertedPictureUpdate(ConvertedPicture* c, const uint8_t* source, int32_t pitch, int32_t width, int32_t height,
                           const uint16_t* table, uint16_t* dest = nullptr, int32_t destPitch = 0);
// Converts again the part (x, y, w, h) of the rectangle, clipped to it,
// whose source pixels have changed. Nothing while the record holds nothing.
void ConvertedPictureRefresh(ConvertedPicture* c, int32_t x, int32_t y, int32_t w, int32_t h);
// Forgets what the record holds: the next update converts.
void ConvertedPictureForget(ConvertedPicture* c);
// Row y (0 to height - 1) of a record that holds its rectangle.
inline const uint16_t* ConvertedPictureRow(const ConvertedPicture& c, int32_t y) {
    return c.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(c.width);
}

// BltIndexed (opaque mode) through a converted picture: the clipped source
// rectangle is kept converted in the record and copied, so the result is
// BltIndexed's. The transparent mode, or no record, draws with BltIndexed.
// With only (a record of the destination's size), a record that already held
// the rectangle is copied in only's spans of it: for a caller whose
// destination holds this same copy everywhere else. A conversion writes the
// whole rectangle.
int BltIndexedConverted(BlitArgs a, ConvertedPicture* c, const RowSpans* only = nullptr);
// BltIndexedLevelOpaque the same way (only too); the level's table is what
// the record compares.
int BltIndexedLevelConverted(BlitLevelOpaqueArgs a, ConvertedPicture* c, const RowSpans* only = nullptr);
