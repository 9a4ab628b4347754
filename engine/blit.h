// The indexed blitters: copy a rectangle of an 8-bit indexed picture into a
// 16-bit buffer in the screen format through a 256-entry colour table, plain,
// mirrored, scaled, blended (50 %, additive, subtractive), tinted, or as a
// one-colour outline; plus the colour-table tinting and an additive line.
//
// Index 0 is the transparent index. Every blitter returns 1 when something was
// drawn and 0 when the clipped rectangle is empty. The caller guarantees valid
// pointers and a source rectangle inside the source picture; the destination
// is never written outside the clip rectangle and the destination size.
// Blend masks and carries follow the live PixelFormat16 (RGB565 or RGB555).
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// A clip rectangle; right and bottom are exclusive.
struct ClipRect {
    int32_t left, top, right, bottom;
};

// The mode value that draws index 0 like any other index. Any other value is
// transparent: pixels of index 0 are not drawn.
constexpr int32_t kBlitOpaque = 0x10000;

// The argument record of the blitters, passed by value.
struct BlitArgs {
    uint16_t* dest;
    int32_t x, y;           // destination of the rectangle's top-left pixel
    int32_t destPitch;      // pixels; also the right edge of the default clip
    int32_t destHeight;     // the bottom edge of the default clip
    int32_t width, height;  // size of the rectangle
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;         // the picture's width
    const uint16_t* colours;  // 256 colours in the screen format
    int32_t mode;             // kBlitOpaque or transparent
    const ClipRect* clip;     // null = (0, 0, destPitch, destHeight)
};

// BltIndexed8: an 8-bit to 8-bit copy (no colour table).
struct BlitArgs8 {
    uint8_t* dest;
    int32_t x, y;
    int32_t destPitch;
    int32_t destHeight;
    int32_t width, height;
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;
    int32_t mode;
    const ClipRect* clip;
};

// BltIndexedLevel: brightness level (low byte, 128 = unchanged), clipped to
// the destination size (no clip field).
struct BlitLevelArgs {
    uint16_t* dest;
    int32_t x, y;
    int32_t destPitch;
    int32_t destHeight;
    int32_t width, height;
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;
    int32_t level;
    const uint16_t* colours;
    int32_t mode;
};

// BltIndexedLevelOpaque: always opaque, with a clip rectangle.
struct BlitLevelOpaqueArgs {
    uint16_t* dest;
    int32_t x, y;
    int32_t destPitch;
    int32_t destHeight;
    int32_t width, height;
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;
    int32_t level;
    const uint16_t* colours;
    const ClipRect* clip;
};

// BltIndexedScaled: width and height are the destination size; the source
// rectangle has its own size.
struct BlitScaledArgs {
    uint16_t* dest;
    int32_t x, y;
    int32_t destPitch;
    int32_t destHeight;
    int32_t width, height;  // destination size
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcWidth, srcHeight;
    int32_t srcPitch;
    const uint16_t* colours;
    int32_t mode;
};

// BltSilhouette, BltShadow, BltShadowFlipH: one colour drawn wherever the
// source index is not 0.
struct BlitColorArgs {
    uint16_t* dest;
    int32_t x, y;
    int32_t destPitch;
    int32_t destHeight;
    int32_t width, height;
    const uint8_t* src;
    int32_t srcX, srcY;
    int32_t srcPitch;
    uint16_t colour;
    const ClipRect* clip;
};

struct ImageRecord;

// Cuts the source rectangle (sx, sy, w, h) to the picture's bounds and moves
// the destination point (dx, dy) with a cut on the left or top, so that the
// blitters never read past a picture smaller than the caller expects. False
// when nothing is left or the picture has no pixels or colours.
bool ClipToPicture(const ImageRecord* img, int32_t& sx, int32_t& sy, int32_t& w, int32_t& h, int32_t& dx,
                   int32_t& dy);
// The argument record drawing (sx, sy, w, h) of the picture, through its own
// colours, at (dx, dy) in a destination of pitch x height (default clip).
BlitArgs PictureBlitArgs(uint16_t* dest, int32_t pitch, int32_t height, int32_t dx, int32_t dy, const ImageRecord& img,
                         int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t mode);

// Plain copy: colours[index]; opaque or transparent.
int BltIndexed(BlitArgs a);
// As BltIndexed; the opaque mode moves four pixels per step.
int BltIndexedFast(BlitArgs a);
// The index itself into an 8-bit destination; opaque mode four bytes per step.
int BltIndexed8(BlitArgs8 a);
// Colours of a table tinted by the level (128 = the table itself); always
// transparent; clipped to the destination size.
int BltIndexedLevel(BlitLevelArgs a);
// As BltIndexedLevel, always opaque, with the standard clip.
int BltIndexedLevelOpaque(BlitLevelOpaqueArgs a);
// Scaled to the destination size: source pixels repeated or skipped. Clipped
// against the fixed screen rectangle 640x480 (and never past a smaller
// destination), whatever the destination's own size.
int BltIndexedScaled(BlitScaledArgs a);

// Mirrored and upside-down copies (flip-aware clip: the visible part shows
// the pixels an unclipped draw would show there). FlipV and FlipH are always
// transparent; FlipHV honours the mode.
int BltIndexedFlipV(BlitArgs a);
int BltIndexedFlipH(BlitArgs a);
int BltIndexedFlipHV(BlitArgs a);

// 50 % blend: ((colour & half mask) + (destination & half mask)) >> 1.
int BltIndexedHalf(BlitArgs a);
int BltIndexedHalfFlipH(BlitArgs a);
int BltIndexedHalfFlipV(BlitArgs a);
int BltIndexedHalfFlipHV(BlitArgs a);

// Exact add: per channel destination + colour, saturated at the channel's
// maximum. BltIndexedAddB is identical.
int BltIndexedAdd(BlitArgs a);
int BltIndexedAddB(BlitArgs a);
// Carry add on whole pixels (saturates each channel but drops its lowest bit,
// so it differs slightly from the exact add). Transparent only: in the opaque
// mode they draw nothing and return 1 (after an empty clip they return 0).
int BltIndexedAddFlipH(BlitArgs a);
int BltIndexedAddFlipV(BlitArgs a);
int BltIndexedAddFlipHV(BlitArgs a);

// Per channel destination - colour, 0 when negative. Always transparent.
int BltIndexedSubtract(BlitArgs a);
int BltIndexedSubtractFlipH(BlitArgs a);
int BltIndexedSubtractFlipV(BlitArgs a);
int BltIndexedSubtractFlipHV(BlitArgs a);

// The one colour wherever the source index is not 0.
int BltSilhouette(BlitColorArgs a);
// The outline laid on the ground: every second source row from the bottom,
// half the height, leaning one pixel right every two rows. FlipH mirrors each
// row. Shadow clip: left limit clip->left - width / 4 (0 without a clip),
// each row cut again at the clip's edges after its lean; rows outside the
// clip's top and bottom are skipped where an unclipped draw would put them.
int BltShadow(BlitColorArgs a);
int BltShadowFlipH(BlitColorArgs a);

// Tints a 256-entry table: each channel taken to an 8-bit scale (5-bit value
// times 8; RGB565 green drops its lowest bit), level above 128:
// c + ((255 - c) * (level - 128) >> 7), else c * level >> 7. Levels use their
// low byte. dest and src may be the same table.
void MakeTintedColorTable(uint16_t* dest, const uint16_t* src, int redLevel, int greenLevel, int blueLevel);
// The same for one colour on the 5-bit values, with (level - 127) above 128.
// RGB565 green is put back one bit higher (its lowest bit 0). Writes the
// result to *out when out is not null and returns it.
uint16_t TintColor(uint16_t* out, uint16_t colour, int redLevel, int greenLevel, int blueLevel);

// Locks the surface, draws with BltIndexedFast using the locked pitch / 2 and
// the surface height, unlocks. Returns 0 when the lock fails, else 1.
int BltSurfaceImage(PlatSurface surface, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* src,
                    int32_t srcX, int32_t srcY, int32_t srcPitch, const uint16_t* colours, int32_t mode,
                    const ClipRect* clip);

// An additive line from (x1, y1) towards (x0, y0); (x0, y0) itself is not
// plotted. Clipped to the destination; each point adds the colour per channel,
// capped at the channel maximum. Returns 1 when the segment was drawn, 0 when
// it was refused (including the over-steep segments reported as "除到０").
int DrawLine(uint16_t* dest, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t destPitch, int32_t destHeight,
             uint16_t colour);
