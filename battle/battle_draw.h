// The composition of a battle frame into the battle's 640x480 16-bit work
// buffer, and its presentation: lock the back buffer, copy the frame, unlock,
// draw the pointer where the routine shows it, present. A failed lock skips
// only the presentation; a missing work buffer draws and shows nothing.
//
// The round's routine (BtlDrawFrame) draws the background through the tinted
// colour table at the camera and the sprites and ray bursts at the camera's
// origin; every other routine draws the background in its own colours (at
// FadeLevel brightness where stated) at (-320, -240) and the sprites at the
// origin (0, 0). Where the background does not cover the screen the rest is
// black.
//
// The background is kept in screen colours as last shown (one copy for the
// work buffer, one for the events' buffers): a frame copies it and converts
// again only when its colours or the part shown change. Every routine that
// draws into the work buffer keeps a frame record (engine/frame_record.h) in
// which its drawers record where they can write and, while nothing else has
// written the work buffer since, the next frame of any of them copies back
// only those rows' spans. The background is taken to stay
// the same picture while the work buffer exists: a battle loads its
// background before the work buffer is allocated and frees it after.
#pragma once

#include <cstdint>

class RowSpans;

constexpr int32_t kBtlFrameWidth = 640;
constexpr int32_t kBtlFrameHeight = 480;

// The work buffer: allocated zeroed (an old one freed first), freed, and the
// buffer itself (null when absent). Both forget the background's colours.
void BtlAllocWorkBuffer();
void BtlFreeWorkBuffer();
uint16_t* BtlWorkBuffer();
// The same buffer to be read only (tests, shots): unlike BtlWorkBuffer it
// leaves the round frame's record of what it drew in force.
const uint16_t* BtlWorkFrame();

// The background through the tinted colour table with its top-left at (x, y)
// into a width x height buffer, black where it does not reach.
void BtlDrawBackgroundTinted(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);

// Steps 2, 28, 30, 31, 34: background through the tinted table at (CameraX,
// CameraY), sprites at (CameraX + 320, CameraY + 240), the event picture, the
// ray bursts, then while UiShown the battle windows, the party panels and the
// enemy gauges, then the automatic-battle caption; pointer shown.
void BtlDrawFrame();
// Steps 12-15: background at FadeLevel, sprites, windows, gauges, the menu
// layers, party panels; pointer shown.
void BtlDrawMenuFrame();
// Step 32: as the menu frame without the gauges.
void BtlDrawMenuFrameLit();
// Step 33: background at FadeLevel, sprites, the menu layers, party panels.
void BtlDrawResultsFrame();
// Steps 8, 9, 25, 26: background at full brightness, sprites, windows, gauges,
// party panels; pointer shown.
void BtlDrawPlainFrame();
// Steps 10, 27: as plain with the banner before the party panels.
void BtlDrawBannerFrame();
// Steps 7, 17, 24: background at FadeLevel, sprites, party panels; no pointer.
void BtlDrawIntroFrame();
// Steps 11, 29: background at FadeLevel, sprites, windows, party panels; no pointer.
void BtlDrawFadeFrame();
// Steps 18-20: GameOverImage at FadeLevel straight into the locked back
// buffer at (0, 0); nothing else; no pointer.
void BtlDrawGameOverImage();
// Only while both AutoAvailable and AutoOn: the caption with its bottom-right
// corner at the screen's, blended half, then lit by the wave pattern where
// the caption has pixels.
void BtlDrawAutoCaption(uint16_t* frame);

// What the frame in the work buffer (from the drawing of a routine above to
// the next one) wrote since the frame shown before it: the spans it put back
// and those its drawers can write. Outside them it holds what the last frame
// shown from the work buffer held. Null whenever the whole frame may have
// changed: the background copied whole (new colours, another part shown, the
// first frame), anything else written into the work buffer, the last present
// failed, or the game-over picture shown since.
const RowSpans* BtlWrittenSinceShown();

// Tests: 1 makes every routine copy the whole background every frame
// instead of only where the last frame drew over it; 0 back to that.
void BtlDrawRestoreWhole(int on);

// Frees the work buffer and the test switch (tests).
void BtlDrawReset();
