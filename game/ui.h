// The UI toolkit's shared record, UiBlock: the nine UI pictures loaded once at
// game start and kept until the game ends, and the storage of the eight
// selection highlights with their colour cycle (the window module draws and
// drives them). Also the four party status panels that slide down from the
// top of the screen in the field and in battle.
//
// The wave-overlay state lives in game/wave_overlay and the message-window
// state in game/message; together with UiBlock they are the toolkit's record.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/buffer16.h"

constexpr int kUiImageCount = 9;
constexpr int kHighlightSlotCount = 8;
constexpr int kPartyPanelCount = 4;
constexpr int kPartyPanelWidth = 152;
constexpr int kPartyPanelHeight = 72;
constexpr int kPartyPanelSlideSteps = 16;

// The nine UI pictures, in their load order (entries of "grpdata.pac").
enum UiImageId : int {
    UI_IMAGE_WINDOW_FRAME = 0,    // "win.bmp": eight 8x8 border pieces on a 24x24 sheet
    UI_IMAGE_WINDOW_TEXTURE = 1,  // "back_00b.bmp": window texture covering 640x480
    UI_IMAGE_WAVE_RED = 2,        // "gra_r2.bmp": wave-overlay layers
    UI_IMAGE_WAVE_GREEN = 3,      // "gra_g2.bmp"
    UI_IMAGE_WAVE_BLUE = 4,       // "gra_b2.bmp"
    UI_IMAGE_SCROLL_BAR = 5,      // "scrbar.bmp": scroll-bar pieces
    UI_IMAGE_PANEL_BACK = 6,      // "facegg1.bmp": party status panel background
    UI_IMAGE_PANEL_BACK2 = 7,     // "facegg2.bmp": loaded and freed, never drawn
    UI_IMAGE_WAIT_MARK = 8,       // "botan.bmp": the message window's wait mark
};

// The archive and entry names of the nine pictures, by UiImageId.
extern const char kUiArchive[];  // "grpdata.pac"
extern const char* const kUiImageFiles[kUiImageCount];

// The selection highlights, four arrays of 8 (slot n = index n).
struct HighlightSlots {
    int32_t active[kHighlightSlotCount];      // 0/1
    int32_t instance[kHighlightSlotCount];    // animation instance whose current cell is outlined
    int32_t value[kHighlightSlotCount];       // stored by CursorSet/CursorSetEx, never read
    int32_t cellOffset[kHighlightSlotCount];  // added to the instance's current graphic cell
};

// The highlight colour cycle: phase 0-5 and 5-bit levels 16-31.
struct HighlightCycle {
    int32_t phase;
    int32_t red, green, blue;
};

struct UiBlock {
    ImageRecord images[kUiImageCount];
    HighlightSlots highlights;
    HighlightCycle highlightCycle;
};

// ---- UiBlock ---------------------------------------------------------------

// Returns UiBlock and the party panels to the program-start state (frees the
// pictures and panels; everything zero). For tests and shutdown.
void UiReset();

// Game start: WinResetAll (game/window.h); loads the nine pictures in order
// with PacLoadBmp (a missing one stays empty and is reported by the loader);
// the wave overlay disabled with phases red 0, green 59, blue 0
// (WaveReset, game/wave_overlay.h); the eight highlights inactive; colour
// cycle phase 0 with red 31, green 16, blue 16. Message state untouched.
void UiLoad();
// Frees the nine pictures; harmless when nothing is loaded.
void UiFree();

// Picture id (UiImageId) of UiBlock; null for an id out of range. An entry
// whose pixels are null is empty (failed to load) and must not be drawn.
const ImageRecord* UiImage(int id);
// Shorthands for the pictures other modules draw with.
const ImageRecord* UiWindowFrameImage();
const ImageRecord* UiWindowTextureImage();
const ImageRecord* UiScrollBarImage();
const ImageRecord* UiPanelBackImage();
const ImageRecord* UiWaitMarkImage();
// Wave layer 0 red, 1 green, 2 blue; null out of range.
const ImageRecord* UiWaveImage(int layer);

// The highlight storage and colour cycle (never null). The window module's
// CursorSet/CursorHide/CursorDrawAll work on them.
HighlightSlots* UiHighlights();
HighlightCycle* UiHighlightCycle();
// Read-only view of the whole record, for tests.
const UiBlock* UiGetBlock();

// ---- Party status panels ---------------------------------------------------

// Panel y on the screen by slide step 0-15 (step 0 is never drawn).
extern const int32_t PartyPanelSlideY[kPartyPanelSlideSteps];
// Panel x by party slot 0-3.
extern const int32_t PartyPanelX[kPartyPanelCount];

// Builds party slot n's 152x72 panel: background, small face "fa_d%02d%01d.bmp"
// (character, variant), a fresh gauge panel and the name label; then hides
// the panels (slide step 0). Nothing for an empty slot (the old picture stays)
// or n out of 0-3.
void PartyPanelBuild(int n, int variant);
void PartyPanelBuildAll(int variant);
// Frees panel n's picture (slots 0-3 for the All form).
void PartyPanelFree(int n);
void PartyPanelFreeAll();
// Slide step 1 (restarts the slide-in even when shown) / slide step 9.
void PartyPanelShow();
void PartyPanelHide();
// 1 when the slide step is 0 / 8.
int PartyPanelHidden();
int PartyPanelShown();
// Draws panel n (occupied slot, picture built) at (x of n, y of the current
// step) with key colour 0, then its gauge panel at (x + 61, y + 16).
void PartyPanelDraw(int n, uint16_t* dst, int dw, int dh);
// Nothing at step 0; else PartyPanelDraw of 0-3, then the step advances
// (8 stays, 16 becomes 0). Returns 0. Into a frame being recorded it records
// each panel with its gauge panel at the step drawn (the whole frame for a
// step out of range).
int PartyPanelDrawAll(uint16_t* dst, int dw, int dh);
// The slide step 0-15 and panel n's picture (null when not built), for tests.
int32_t PartyPanelGetStep();
const uint16_t* PartyPanelPicture(int n);
