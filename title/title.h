// The title and visual scenes as their neighbours see them: game mode 1's
// frame function and the calls the start-up, the field and the scripts make.
//
// The scenes themselves come later. Until then the title shows a plain test
// pattern (colour bars) and stays in its mode until the decide key starts a
// new game: ResetNewGame, then the field entering map 0 at its entry point.
#pragma once

#include <cstdint>

struct ImageRecord;

// Frame time of the title mode in milliseconds.
constexpr uint32_t kTitleFrameMs = 33;
// The hidden timing window: TitleModeFrame sends it WM_USER (wParam = the
// frame's start time, lParam = the title work record) when it exists.
inline constexpr const char* kTitleWindowClass = "TITLE";
inline constexpr const char* kTitleWindowTitle = "TITLE";
// The title state of the title screen.
constexpr int32_t kTitleStateMenu = 62;

// One frame of game mode 1: reads the clock, notifies the timing window, runs
// the step of the current title state, presents, waits until kTitleFrameMs
// have passed since the frame began (unsigned difference) and returns the
// next game mode (0-5) or -1 to stay (3 on the frame that starts a new game).
int32_t TitleModeFrame();
// Title state 0, three title flags cleared, then the title-screen state.
void ResetTitleToMenu();
void StartOpeningScene();
void StartVisualMusic();
void PreloadVisualImages();
void FreeVisualImages();
// Draws the logo over the field frame at a brightness from the level.
void DrawLogoOverField(uint16_t* frame, int32_t pitch, int32_t height, int32_t level);
// Builds the image's 256-entry colour table scaled by level/32 (level 0-32).
void ScalePalette16(uint16_t* table, const ImageRecord* image, int32_t level);

// Read-only: the current title state.
int32_t TitleState();
// The title's record back to the start.
void TitleServicesReset();
