// The title and visual scenes as their neighbours see them: game mode 1's
// frame function, the entry points the start-up, the field, the scripts and
// the battle call, the opening's pictures and the drawing operations the
// field shares.
//
// Game mode 1 is a state machine paced at 33 ms a frame; a hidden window
// titled "TITLE" runs the scenes' fixed 33 ms ticks with catch-up before each
// frame's step. The title screen fades its pictures in, waits for a press
// and offers the menu of four rows: a new game (field event 0), a saved game
// resumed on the world map or in the field, the settings screen, or quit;
// left alone for 49 seconds it plays the attract run of the opening.
#pragma once

#include <cstdint>

struct ImageRecord;

// Frame time of the title mode in milliseconds.
constexpr uint32_t kTitleFrameMs = 33;
// The hidden timing window's class and title. TitleModeFrame sends it
// WM_USER (wParam = the frame's start time, lParam = the title work record)
// when it exists.
inline constexpr const char* kTitleWindowClass = "TITLE";
inline constexpr const char* kTitleWindowTitle = "TITLE";
// The title state of the title screen.
constexpr int32_t kTitleStateMenu = 62;

// One frame of game mode 1: reads the clock, sends the TITLE window its
// message when the window exists, runs the step of the current title state,
// waits until kTitleFrameMs have passed since the frame began (unsigned
// difference) and returns the next game mode (2 world map, 3 field, 5 shut
// down) or -1 to stay.
int32_t TitleModeFrame();
// Sets the title state to the title screen (62); nothing else changes.
// Called once at start-up, by the field on an event's request to return to
// the title and by the battle's game over.
void ResetTitleToMenu();
// The in-game opening: creates the TITLE window, restarts the visual clocks
// and sets the first state of the in-game run. Loads nothing: the pictures,
// brightness and skip mode come from PreloadVisualImages, the start time from
// StartVisualMusic.
void StartOpeningScene();
// Starts music 1 (the opening's music), played once, and stores its start
// time, from which the opening's holds are measured.
void StartVisualMusic();
// Script command 162: frees the party's animations and loads the opening's
// pictures, its three animation files and a new work buffer; prepares the
// in-game run (brightness 128, skip mode 2).
void PreloadVisualImages();
// Script command 187: frees every flagged picture (the maker logo stays),
// the three title animation files and the work buffer.
void FreeVisualImages();
// Adds the maker logo to the field's frame (width x height pixels) at (0, 0)
// at level 32 - fade / 4: nothing at fade 128 (and above), full strength at
// fade 0. Nothing while no logo is loaded.
void DrawLogoOverField(uint16_t* frame, int32_t width, int32_t height, int32_t fade);
// Fills the 256-entry table with the picture's colours scaled per channel by
// level / 32 (each channel truncated on its own, in the screen's layout).
// Levels outside 0-32 count as 0 or 32; a picture without colours gives black.
void ScalePalette16(uint16_t* table, const ImageRecord* image, int32_t level);
// Draws the 8-bit picture with its top-left corner at (x, y), clipped to the
// destination (width x height pixels), each pixel mixed with what is there:
// destination x (32 - weight) / 32 + picture x weight / 32 per channel,
// capped at the channel's maximum. Index 0 is transparent; a weight above 32
// counts as 32, below 0 as 0. A picture without pixels or colours draws
// nothing.
void BlitBlend8To16(uint16_t* dest, int32_t width, int32_t height, int32_t x, int32_t y, const ImageRecord* image,
                    int32_t weight);

// The 640x480 buffer in which the title menu composes its frame (null while
// none is allocated); the load list and the settings screen opened from the
// title take their window backgrounds from it.
const uint16_t* TitleWorkBuffer();

// Read-only: the current title state and the title menu's row (0 new game,
// 1 load, 2 settings, 3 quit).
int32_t TitleState();
int32_t TitleMenuCursor();
// The title's records back to the start (pictures and buffer freed).
void TitleServicesReset();
