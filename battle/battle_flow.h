// The battle flow that the mode frame reaches through its step table and its
// frame work: the step functions of the set-up, the intro, the round, the
// command input, the events, the victory and the defeat, and the per-frame
// services of the turn executor, the status tint, the enemy gauges, the
// banner and the event picture, and the teardowns.
//
// They come with the round flow, the set-up and the command menu. Until then
// (battle_flow_later.cpp): the set-up steps 0 and 23 allocate the work buffer
// and every other of these steps goes to the fade-out (step 11), so a battle
// entered from the field fades out and returns to it; the tint moves nowhere but the tinted background table
// follows Tint; gauges, banner and event picture draw nothing; no scripted
// battle has an exit scene.
#pragma once

#include <cstdint>

// A step function: runs one frame of its step, sets the next step itself and
// may write a game mode into *result (which starts at -1).
using BtlStepFn = void (*)(int32_t* result);

// Set-up and intro.
void BtlSetupFirst(int32_t* result);            // 0
void BtlStepIntro(int32_t* result);             // 7
void BtlStepEnemyFadeIn(int32_t* result);       // 8
void BtlStepEnemyFlash(int32_t* result);        // 9
void BtlStepBanner(int32_t* result);            // 10
void BtlSetupEvent(int32_t* result);            // 23
void BtlStepEventIntro(int32_t* result);        // 24
void BtlStepEventEnemyFadeIn(int32_t* result);  // 25
void BtlStepEventEnemyFlash(int32_t* result);   // 26
void BtlStepEventBanner(int32_t* result);       // 27
// The round and what follows it.
void BtlStepRound(int32_t* result);             // 2
void BtlStepCommandOpen(int32_t* result);       // 12
void BtlStepCommandDarken(int32_t* result);     // 13
void BtlStepCommandInput(int32_t* result);      // 14
void BtlStepCommandDone(int32_t* result);       // 15
void BtlStepZoomEvent(int32_t* result);         // 21
void BtlStepWideEvent(int32_t* result);         // 22
void BtlStepEscapeFailed(int32_t* result);      // 30
void BtlStepFormationDone(int32_t* result);     // 31
void BtlStepVictoryWait(int32_t* result);       // 32
void BtlStepResults(int32_t* result);           // 33
void BtlStepCoverWait(int32_t* result);         // 34
// Defeat.
void BtlStepDefeatWhiten(int32_t* result);      // 17
void BtlStepGameOverIn(int32_t* result);        // 18
void BtlStepGameOver(int32_t* result);          // 19
void BtlStepGameOverOut(int32_t* result);       // 20

// Per-frame services.
// The turn executor (battle_executor.cpp): starts the queued actors; 1 when
// every actor of the round has been started.
int32_t BtlExecuteTurn();
// Colours the battlers by their statuses (Dim: members who may not be
// commanded at half brightness) and advances the pulse.
void BtlApplyStatusTint();
void BtlApplyStatusTintDim();
// Moves Tint toward the requests' colour and rebuilds the tinted background
// colour table.
void BtlUpdateTint();
// The background's colours through Tint (256 entries).
const uint16_t* BtlTintedBackgroundColours();
void BtlUpdateEnemyGauges();
void BtlDrawGaugeWindow(uint16_t* frame, int32_t width, int32_t height);
void BtlDrawEventPicture(uint16_t* frame, int32_t width, int32_t height);
void BtlDrawBanner(uint16_t* frame, int32_t width, int32_t height);
// Releases both aura objects of every party status entry (RoundsLeft kept).
void BtlReleaseAuras();
// Ends every status of party slot 0-3 except 18 (a knocked-out member):
// status 13 through the end of its aura, the others with both aura objects
// released.
void BtlClearStatuses(int32_t slot);

// Teardowns of the exit steps: to the field (step 4) and to a scripted
// battle's exit scene (step 5).
void BtlFreeForField();
void BtlFreeAll();
// The event scene a scripted battle ends in, -1 none.
int32_t BtlScriptedExitScene(int32_t battle);

// The flow's own state back to the start (tests).
void BtlFlowReset();
