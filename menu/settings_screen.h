// The settings screen: one window of 20 cells in seven rows in which the
// player changes the six user options (sound volume, music, automatic talk,
// text speed, map position, battle animation). A choice takes effect at
// once; 決定 stores the options in the settings file, 取消 or a cancel puts
// back the values they had when the screen opened (and the music with them).
#pragma once

#include <cstdint>

// Builds and opens the window; titleBackground 1 builds it over the title's
// frame, 0 over the menu backdrop. Whoever opens it takes the backup next.
void OpenSettingsScreen(int32_t titleBackground);
// Copies the six options into SettingsBackup (SEVol, MusicSw, TalkSw,
// MesWait, MapMove, AnmSkip).
void TakeSettingsBackup();

// Camp menu steps 301-303: ready (1 when the window is open and its hot spots
// set, cell 0 chosen), input (1 when the screen closes), close (1 when the
// window is gone and the screen freed; DrawMode 0).
int32_t SettingsReadyStep();
int32_t SettingsInput();
int32_t CloseSettingsScreen();
// Clears window 0 and frees the screen's pictures.
void FreeSettingsScreen();
// Frees the pictures only (module reset).
void SettingsScreenReset();

// The cell that shows a row's current value (row 0-6), -1 for no row.
int32_t SettingsValueCell(int32_t row);
