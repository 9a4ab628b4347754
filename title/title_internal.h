// Inside game mode 1: the title work record, the mode's states and step
// functions, the hidden TITLE window with the scene ticks, and the visual
// image set. Only title/ and its tests include this header; the rest of the
// game goes through title/title.h.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/platform/platform.h"

constexpr int kTitleImageSlots = 60;
constexpr int kTitleSceneVars = 24;
constexpr int kTitleFrameWidth = 640;
constexpr int kTitleFrameHeight = 480;

// The one record of game mode 1. It starts zero-filled and lives for the whole
// program; the ticks of the TITLE window receive its address with every
// message and work on what they are given.
struct TitleWork {
    int32_t State;        // 62..185 (the states below)
    uint8_t Brightness;   // fade level 0..128; pictures are drawn at Brightness / 4
    int32_t HoldMs;       // hold limit, compared with the time since StartTime
    int32_t StartTime;    // ms: the run's music start, or the start of the title's idle time
    int32_t Mix;          // scene counter, mostly a blend weight
    int32_t LoadStep;     // pictures loaded so far by a loading step
    int32_t Phase;        // scene phase or frame counter
    int32_t Closing;      // set while a cut fades out (a counter in one cut)
    int32_t SkipRequest;  // 0 none, 1 back to the title, 2 to the end of the in-game opening
    int32_t SkipMode;     // 0 never, 1 always, 2 only before the skip progress point
    ImageRecord Images[kTitleImageSlots];
    int32_t ImageLoaded[kTitleImageSlots];  // 1: a skip or FreeVisualImages frees the slot
    int32_t SceneVar[kTitleSceneVars];      // V0..V23
    int32_t LastDrawTime;                   // ms of the last VisualFrameDue call
    int32_t LastTickTime;                   // ms up to which the ticks have run
    int32_t MenuCursor;                     // title menu row 0..3
};

// The states with a step (anything else runs nothing).
enum : int32_t {
    TITLE_LOAD = 62,
    TITLE_FADE_IN = 63,
    TITLE_PRESS = 64,
    TITLE_TO_ATTRACT = 65,
    TITLE_MENU_OPEN = 67,
    TITLE_MENU = 68,
    TITLE_MENU_CLOSE = 69,
    TITLE_NEW_GAME = 70,
    TITLE_QUIT = 71,
    TITLE_LOAD_GAME = 72,
    TITLE_RESUME = 73,
    TITLE_SETTINGS = 74,
    VISUAL_ATTRACT_LOAD = 79,
    VISUAL_NEXT = 80,
    VISUAL_LOGO_FADE_IN = 81,
    VISUAL_LOGO_HOLD = 82,       // the attract run's scenes: 82, 84..131
    VISUAL_ATTRACT_END = 131,
    VISUAL_INGAME_LOGO_HOLD = 135,  // the in-game run's scenes: 135, 137..184
    VISUAL_INGAME_END = 184,
    VISUAL_INGAME_SKIP = 185,
};
// An in-game run's state is its attract twin's plus this.
constexpr int32_t kInGameStateOffset = 53;

// Image slots with a fixed use.
constexpr int kLogoSlot = 4;
constexpr int kBlankedTitleSlot = 27;
// The three title sprite-animation files share one block of cells.
constexpr int kTitleMsaFirstSlot = 290;
constexpr int kTitleMsaCount = 3;
constexpr int kTitleMsaFirstCell = 10871;
constexpr int kTitleMsaLastCell = 11126;  // the next fixed block starts at 11127
constexpr int kSparkleMsaSlot = 291;      // "suimen.msa": sequence 2 is a sparkle
constexpr int kSparkleSeq = 2;

// Timing (ms): the frame, the pacing gate and the scene tick.
constexpr uint32_t kVisualFrameMs = 33;
constexpr uint32_t kTickMs = 33;

// ---- The record, the work buffer and the window --------------------------------------------

TitleWork& TitleWorkMutable();
const TitleWork& TitleWorkGet();
// The 640x480 buffer the menu and the runs compose their frames in.
ColorBuffer& TitleWorkBufferMutable();
// The TITLE window (0 while none exists).
PlatWindow TitleWindowHandle();

// ---- Mode entry points and shared step operations (title_mode.cpp) --------------------------

// The system time now, as the record stores times.
int32_t TitleNow();
void ResetVisualClocks();
int VisualFrameDue();
void VisualSkipPoll();
void VisualApplySkip();
// Frees the picture of every flagged slot and clears its flag.
void FreeFlaggedImages();

// Step functions: each takes the frame's result (-1 on entry) and stores the
// next game mode there when it ends the mode.
using TitleStep = void (*)(int32_t* result);
// The step of a state, or null when the state has none.
TitleStep TitleStepOf(int32_t state);

void AttractLoadStep(int32_t* result);
void VisualNextStep(int32_t* result);
void LogoFadeInStep(int32_t* result);

// Title screen and menu (title_screen.cpp).
void TitleLoadStep(int32_t* result);
void TitleFadeInStep(int32_t* result);
void TitlePressStep(int32_t* result);
void TitleToAttractStep(int32_t* result);
void TitleMenuOpenStep(int32_t* result);
void TitleMenuStep(int32_t* result);
void TitleMenuCloseStep(int32_t* result);
void TitleNewGameStep(int32_t* result);
void TitleQuitStep(int32_t* result);
void TitleLoadGameStep(int32_t* result);
void TitleResumeStep(int32_t* result);
void TitleSettingsStep(int32_t* result);
// The title's drawing operations (each presents the frame it draws; a back
// surface that cannot be locked gives no frame).
void DrawTitleScreen();
void DrawPressScreen();
// Tests: the press screen draws the whole title every frame (1) or puts back
// only what it drew over it the frame before (0, the default).
void TitlePressDrawWhole(int on);
void DrawTitleMenu();
void DrawTitleFlowScreen();

// Scene steps of the two runs (opening_steps.cpp): the step of every scene
// state of both runs (82, 84-130 and their in-game twins 135, 137-183), the
// two ends and the skip of the in-game run.
void OpeningSceneStep(int32_t* result);
void EndAttractRun(int32_t* result);
void EndInGameRun(int32_t* result);
void SkipInGameRun(int32_t* result);

// ---- The TITLE window and the scene ticks (title_window.cpp) --------------------------------

// Creates the hidden window (replacing one that exists); 1, or 0 when it
// cannot be created (the handle then stays 0).
int CreateTitleWindow(PlatWindow owner);
void DestroyTitleWindow();
intptr_t TitleWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// One tick of the record's current state (nothing for a state without one).
void RunSceneTick(TitleWork& work);
// The bob curve of cuts 4 and 5: 76 offsets rising from 0 to 8 and back.
constexpr int kBobTableSize = 76;
extern const int32_t BobTable[kBobTableSize];
void TitleWindowReset();

// ---- The visual image set (visual_images.cpp) ------------------------------------------------

// Loads the logo, the full set, the three title animation files and a new
// black work buffer (steps 1-4 of LoadVisualImageSet, shared with the
// attract run's loader).
void LoadVisualPictures();
// LoadVisualPictures, then brightness 128, no skip request and skip mode 2:
// the in-game run's start. Creates no window, starts no music, keeps the state.
void LoadVisualImageSet();
// Frees and loads the three title animation files, blanking the first
// picture of "tit_s00.msa".
void LoadTitleAnimations();
// Frees the three title animation slots, stopping their instances.
void FreeTitleAnimations();
// Sets the picture's width x height pixel bytes to 0 (the colours stay). The
// record itself does not change, so a read-only view of a picture serves.
void ClearImagePixels(const ImageRecord* image);
// Draws the whole picture with its top-left corner at (x, y) into the buffer
// (pitch x height pixels) with the blitter given, through its colours scaled
// to the level (0-32; 32 gives its own colours), in the blit mode
// (kBlitOpaque or transparent), clipped to the screen rectangle. Nothing for
// a picture without pixels or colours.
void BlitTitlePicture(int (*blit)(BlitArgs), uint16_t* dest, int32_t pitch, int32_t height, int32_t x, int32_t y,
                      const ImageRecord& image, int32_t level, int32_t mode);
