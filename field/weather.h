// Rain and weather in event scenes: short one-shot animations of "rain.msa"
// spawned at random places every frame, and the field's scene effect mode.
//
// Drop n (0-239) is animation instance 220 + n playing sequence 0 (a drop) or
// 1 (a splash) of sprite-animation slot 289; every spawn restarts the
// instance with end mode "free", so a drop plays once and vanishes. Spawns
// take the drops round-robin, so the 241st spawn reuses instance 220.
//
// Weather modes (per frame, WeatherUpdate):
//   0 nothing; 1 one drop at map point (916, 648), then mode 0;
//   2/3/4  1, 2-3, 6-11 drops at random screen positions;
//   5      6-11 drops at random map positions of the 960x960 area, stored so
//          that they stay on the map as the camera moves;
//   6/7/8  1, 2-3, 6-11 drops at random screen x and a y tied to the camera;
//   9      6-11 drops in a fixed map area, not stored.
// Every number is drawn from the project generator, the count first, then four
// draws per drop. WeatherSetMode reseeds it with 777, so a scene that sets its
// weather always rains the same way.
#pragma once

#include <cstdint>

constexpr int kWeatherDropCount = 240;
constexpr int kWeatherInstanceFirst = 220;     // drop n plays instance 220 + n
constexpr int kWeatherMsaSlot = 289;           // "rain.msa"
constexpr int kWeatherGraphicBase = 10759;     // its graphic cells
constexpr uint32_t kWeatherSeed = 777;
constexpr int kWeatherModeMax = 9;

struct WeatherDropPos {
    int32_t x, y;  // map pixels (mode 5)
};

// WeatherState: the weather's record.
struct WeatherState {
    int32_t mode;      // 0 off, 1-9; any other value draws nothing
    int32_t nextDrop;  // 0-239: the drop the next spawn uses
    WeatherDropPos drops[kWeatherDropCount];  // written by mode 5 only
};

// SceneEffectMode: the field's scene effect mode with its frame counter and
// quake phase. The field's event-scene drawing reads and advances it.
struct SceneEffectMode {
    int32_t mode;
    int32_t counter;
    int32_t quakePhase;
};

// Loads "rain.msa" of "grpdata.pac" into slot 289 (cells from 10759), then
// RainReset (script command 159). A missing file is reported by the loader.
void RainStart();
// RainReset, then frees slot 289 and stops every instance playing it
// (script command 160).
void RainStop();
// Mode 0, next drop 0. Stored mode-5 positions are kept.
void RainReset();
// Sets the mode and reseeds the project generator with 777 (command 161).
void WeatherSetMode(int32_t mode);
// One frame of the weather, for the current camera.
void WeatherUpdate();

// The sequence a drop plays at map point (x, y) in mode 5 and in mode 9:
// 0 (a falling drop) or 1 (a splash).
int WeatherSeqMode5(int32_t x, int32_t y);
int WeatherSeqMode9(int32_t x, int32_t y);

// Scene effect mode, counter and quake phase 0 (at a map load).
void SceneEffectReset();
// Sets the mode (script command 172); counter and phase are left alone.
void SceneEffectSet(int32_t mode);
// The field's scene-effect step keeps its counter and quake phase here.
void SceneEffectSetCounter(int32_t counter);
void SceneEffectSetQuakePhase(int32_t phase);
const SceneEffectMode* SceneEffectGet();

// Read-only view for tests.
const WeatherState* WeatherGetState();
// Everything back to zero (tests).
void WeatherStateReset();
