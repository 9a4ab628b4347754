// The mid-battle event scenes: the zoom event (step 21), the wide-view event
// (step 22) and the event picture, a picture that rises out of a cone at
// character 11's place over 48 frames. The interpreter requests them; the
// round step hands over to the event steps, which return to the round.
#pragma once

#include <cstdint>

// One frame of the zoom event: the scene drawn around the event centre into
// the zoom buffer and enlarged onto the screen (states 0-2 zooming in, 3-8
// at double size, 9-11 zooming out); 1 when it has ended (after state 11). A
// frame whose presentation fails is played again.
int32_t BtlZoomEventFrame();
// One frame of the wide-view event: the whole 1280 x 960 scene reduced onto
// the screen with the focus instance drawn unscaled over it (states 0-6,
// holding in state 3 until EventRequest is 2), then the normal view (state 7)
// until EventRequest is 2; 1 when it has ended.
int32_t BtlWideEventFrame();

// The enlargements: a region of the 640 x 480 `src` centred on (320, 240),
// enlarged by repeating pixels and rows into the 640 x 480 `dst` (pitch
// `dstPitch` pixels). In each group of source pixels (and rows) the last ones
// are doubled: 125: 512 x 384, groups of 4, one doubled; 150: 426 x 320,
// groups of 2, one doubled; 175: 364 x 274, groups of 4, three doubled; 200:
// 320 x 240, every one doubled. Destination columns and rows the pattern
// does not reach repeat the last one written.
void BtlZoom125(const uint16_t* src, uint16_t* dst, int32_t dstPitch);
void BtlZoom150(const uint16_t* src, uint16_t* dst, int32_t dstPitch);
void BtlZoom175(const uint16_t* src, uint16_t* dst, int32_t dstPitch);
void BtlZoom200(const uint16_t* src, uint16_t* dst, int32_t dstPitch);
// The reductions: the region of the 1280 x 960 `src` from (x0, y0) into the
// 640 x 480 `dst` (pitch 640): 88 drops column and row 7 of every 8 of a
// 731 x 548 region, 75 column and row 3 of every 4 of an 853 x 640 region.
// A region reaching past the source is moved inside it.
void BtlShrink88(const uint16_t* src, uint16_t* dst, int32_t x0, int32_t y0);
void BtlShrink75(const uint16_t* src, uint16_t* dst, int32_t x0, int32_t y0);
// Called after the event presentations; does nothing.
void BtlNoOp();

// The event picture's warp table (rows 0 to w/2 - 1 of w entries each; row i
// squeezes a picture row into the centred span of w - 2i), null when the
// effect does not run; and its width.
const int32_t* BtlEventWarpTable();
int32_t BtlEventWarpWidth();

// Frees the zoom and wide buffers, the event picture and its warp table
// (the teardowns).
void BtlFreeEventScenes();
// The events' own state back to the start (tests).
void BtlEventsReset();
