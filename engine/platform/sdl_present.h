// The way of a 640x480 RGB565 frame to the main window, scaled to fit with
// its aspect kept (letterboxed in black).
//
// Two paths. By default the frame goes into the window's own framebuffer
// (on X11 a shared-memory image, without OpenGL): one pass converts each
// pixel through a table and scales by nearest pixel. Without a graphics
// card an OpenGL renderer is a software rasteriser whose threads cost several
// times that, and it takes long to start. When SDL_RENDER_DRIVER names a
// renderer, or the window has no framebuffer, an SDL renderer with a
// streaming texture is used instead.
#pragma once

#include <SDL.h>

#include <cstdint>

// Sets up presentation for the window; 1 or 0 (with a diagnostic).
int SdlPresentOpen(SDL_Window* window);
void SdlPresentClose();
int SdlPresentIsOpen();
// Shows a frame (pitch in pixels) of which only rows firstRow..lastRow (none
// when lastRow < firstRow) differ from the last frame shown without an error.
// Returns 1, or 0 when it cannot.
int SdlPresentFrame(const uint16_t* pixels, int pitchPixels, int firstRow, int lastRow);
// The output size in pixels (renderer output or window framebuffer).
void SdlPresentOutputSize(int* width, int* height);
// Where the frame lands in output pixels, computed from the output size.
SDL_Rect SdlPresentDest();
// The window's size changed or it was exposed: the next frame repaints all.
void SdlPresentInvalidate();
// Draws the last frame again (without showing it) and reads the output as
// 0xAARRGGBB; fills width and height. 1, or 0 without a display or when out
// holds fewer than width x height pixels.
int SdlPresentReadBack(uint32_t* out, int maxPixels, int* width, int* height);
