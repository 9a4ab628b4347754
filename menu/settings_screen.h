// The settings screen: one window of 20 cells in which the player changes
// the six user options.
#pragma once

#include <cstdint>

// Builds and opens the window; titleBackground 1 builds it over the title's
// background, 0 over the menu backdrop.
void OpenSettingsScreen(int32_t titleBackground);

// Camp menu steps 301-303: ready (1 when the window is open), input (1 when
// the screen closes), close (1 when the window is gone).
int32_t SettingsReadyStep();
int32_t SettingsInput();
int32_t CloseSettingsScreen();
