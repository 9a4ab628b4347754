// The wave overlay: a moving, shimmering light added onto a rectangle of a
// 16-bit buffer. Three 8-bit layer pictures of UiBlock (game/ui.h), one per
// colour channel, slide in different directions at different speeds; their
// colours are combined and added to the pixels underneath with saturation.
// Menus mark a selected row or area with WaveSet + WaveDraw; the field,
// battle and visual scenes turn a whole buffer into a light texture with
// WaveDraw2. The phases are shared by both drawers, so the overlay keeps
// moving from screen to screen.
#pragma once

#include <cstdint>

struct ImageRecord;

// Phase ranges: red 0-512 (1-512 after its first wrap), green 0-511, blue 0-127.
constexpr int32_t kWaveRedWrap = 512;
constexpr int32_t kWaveGreenWrap = 512;
constexpr int32_t kWaveBlueWrap = 128;
constexpr int32_t kWaveGreenStart = 59;

// The overlay's part of the toolkit record.
struct WaveOverlayState {
    int32_t enabled;  // WaveDraw draws only while set
    int32_t redPhase, greenPhase, bluePhase;
    int32_t x, y, width, height;  // the rectangle WaveDraw covers
};

// Disabled, phases red 0, green 59, blue 0, rectangle 0 (UiLoad calls it).
void WaveReset();
// Read-only view for tests.
const WaveOverlayState* WaveGetState();

// Stores the rectangle and enables the overlay.
void WaveSet(int x, int y, int w, int h);
// Clears the enabled flag and nothing else; the menu flows call it when a
// highlighted list or window goes away.
void ClearMenuHighlightFlag();

// Into a frame being recorded (engine/frame_record.h) each drawer below
// records the rectangle it adds to or draws.

// When enabled: advances the phases and adds the overlay to the stored
// rectangle of dst (dw x dh pixels, row length dw). The part of the
// rectangle outside dst is not drawn; the rest shows what it would show
// unclipped. Disabled: nothing, the phases stand still.
void WaveDraw(uint16_t* dst, int dw, int dh);
// Advances the phases and adds the overlay to the whole w x h buffer,
// whatever the enabled flag.
void WaveDraw2(uint16_t* buf, int w, int h);

// The wave's light in the shape of a picture: a new w x h buffer holding the
// texture of WaveDraw2 (whose phases advance) wherever the picture's pixel
// (of its first w x h) has an index other than 0, and 0 elsewhere. Null, the
// phases standing still, for a picture without pixels or colours, a size
// that is not positive or larger than the picture, or when no buffer can be
// had. The caller frees it (FreeColorBuffer).
uint16_t* WaveLightInPicture(const ImageRecord& picture, int w, int h);
// Adds the w x h light onto dst (dw x dh pixels) at (x, y), saturated per
// channel (Blt16Add), clipped to dst.
void WaveAddLight(uint16_t* dst, int dw, int dh, int x, int y, const uint16_t* light, int w, int h);

// A glowing caption: the 8-bit picture with its top-left at (x, y) of dst
// (dw x dh pixels) blended half with what lies beneath (index 0
// transparent), then the wave pattern (WaveDraw2) added wherever the picture
// has a pixel. At most dw x dh of the picture is used. Nothing for an empty
// picture or when the light's buffer cannot be had.
void WaveDrawLitPicture(uint16_t* dst, int dw, int dh, int x, int y, const ImageRecord& picture);
