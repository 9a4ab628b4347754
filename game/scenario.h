// The story variables (ScenarioVars): 256 signed 32-bit values that the
// event scripts read and write, and a few other modules consult by number.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kScenarioVarCount = 256;
// Numbers with a fixed meaning.
constexpr int kScenarioChapter = 0;          // chapter
constexpr int kScenarioChapterStep = 1;      // step within the chapter
constexpr int kScenarioRepelCounter = 253;   // encounter-repel counter
constexpr int kScenarioSpecialStage = 254;   // special-shop stock stage 0-4
// The repel counter starts at this many frames (a technique sets it) and
// counts down to 0.
constexpr int32_t kScenarioRepelFrames = 1800;

// Value of entry i (0 out of range).
int32_t GetScenarioVar(int i);
// Stores v in entry i (nothing out of range).
void SetScenarioVar(int i, int32_t v);
// All 256 entries back to 0 (a new game).
void ClearScenarioVars();
// Module reset: the same as ClearScenarioVars.
void ScenarioReset();

// Save image: the 256 values as little-endian 32-bit values.
constexpr size_t kScenarioSaveSize = 4u * kScenarioVarCount;
// Writes the image; the bytes written, 0 when cap is too small.
size_t ScenarioSave(uint8_t* buf, size_t cap);
// Reads an image; false (nothing changed) when size is not kScenarioSaveSize.
// Every entry takes any value, the counters included: scripts may store any
// value in any of them, and a saved game keeps it.
bool ScenarioLoad(const uint8_t* buf, size_t size);
