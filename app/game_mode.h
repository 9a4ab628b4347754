// The game modes, the one-time initialisation and the shutdown.
//
// GameFrame runs one frame of the current mode each time the message loop
// finds the queue empty. Mode 0 initialises every engine service once and
// hands over to the title; modes 1-4 are the title, world map, field and
// battle, whose frame functions pace themselves (34 ms, 33 ms for the title)
// and return the next mode or -1; mode 5 frees everything and destroys the
// window, whose destruction ends the loop.
#pragma once

#include <cstdint>

enum : int32_t {
    GAME_MODE_INIT = 0,
    GAME_MODE_TITLE = 1,
    GAME_MODE_WORLDMAP = 2,
    GAME_MODE_FIELD = 3,
    GAME_MODE_BATTLE = 4,
    GAME_MODE_EXIT = 5,
    GAME_MODE_STAY = -1,  // a frame function's result: keep the mode
};

// The current mode, 0 at program start. Written only by GameSetMode.
extern int32_t GameMode;

// One frame of GameMode.
void GameFrame();
// The step of the current mode: the title state, the world map's state, the
// field step or the battle step; 0 in modes 0 and 5.
int32_t GameModeStep();
// GameMode and GameModeStep, in the shape of the labels of the frame times
// and of the frame check.
void GameModeLabel(int* mode, int* step);
// Stores the mode and returns the previous one.
int32_t GameSetMode(int32_t mode);
// Mode-0 initialisation: priority high, input mode 3, then fonts, palette
// cycling, graphic tables, hot-spot regions, UI images, sound, music, the
// three bitmap fonts, the settings and the key state, in that order. The
// results are not looked at: a service that failed stays unusable and the
// rest still start.
void GameInit();
// Frees fonts, UI images, graphic tables, display, input, music and sound, in
// that order, and restores the normal priority. Nothing is saved.
void GameExit();

// Read-only view for tests: how often the one-time steps have run.
struct GameModeRecord {
    int32_t initRuns;
    int32_t exitRuns;
};
const GameModeRecord& GameModeState();

// Mode 0 and the counters back to the start.
void GameModeReset();
