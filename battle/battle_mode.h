// Game mode 4's frame: the step table as data, the frame work the steps share
// with its variants table, the pause, the automatic-battle toggle, and the
// exit steps 4, 5, 11, 28 and 29.
#pragma once

#include <cstdint>

#include "battle/battle_flow.h"

// Battle steps 0-37; the step table leaves 1, 3, 6, 16 and 35-37 empty.
constexpr int32_t kBtlStepCount = 38;

// The step function of a battle step; null for a step that runs nothing
// (any value outside the table among them).
BtlStepFn BtlStepFunction(int32_t step);

// The frame work of a step that has a row in the variants table (2, 8-15,
// 17, 21, 22, 25-34): pointer clip, keys, the turn executor, the scripts,
// silhouettes, marks, status tint, after-images, animation, panels, gauges,
// background tint, then the step's draw routine (steps 21 and 22 present
// their own frames). Step 2 reads the pause key first and, while paused,
// only draws. Nothing for another step.
void BtlFrameWork(int32_t step);

// The pause of the round: key P is read with the asynchronous key state
// (apart from the logical keys); a press (down now, up when last read)
// toggles the pause. Returns 1 while paused. The flag and the key memory
// outlive battles.
int32_t BtlPauseUpdate();
int32_t BtlPaused();
// While AutoAvailable: a click of either button or Enter, Space or Esc
// pressed in this frame plays system sound 1 and toggles AutoOn.
void BtlAutoToggle();
// Every occupied party slot shows its member's silhouette, hidden again when
// the member is knocked out.
void BtlSyncSilhouettes();
// Each active after-image copy takes its source's state, with z 0.
void BtlUpdateAfterImages();

// The exit steps.
void BtlStepToField(int32_t* result);       // 4
void BtlStepScriptedExit(int32_t* result);  // 5
void BtlStepFadeOut(int32_t* result);       // 11
void BtlStepForcedEnd(int32_t* result);     // 28
void BtlStepLeaveFade(int32_t* result);     // 29

// The pause flag and key memory back to the start (tests).
void BtlModeReset();
