// The battle flow that the mode frame reaches through its step table and its
// frame work: the step functions of the set-up, the intro, the round, the
// command input, the events, the victory and the defeat, and the per-frame
// services of the turn executor, the status tint, the enemy gauges, the
// banner and the event picture, and the teardowns.
//
// The round and what follows it are in battle_round.cpp, the status tint and
// the round-end ticks in battle_tint.cpp, the set-up, loaders and teardowns
// in battle_setup.cpp (battle/battle_setup.h), the enemy gauges and names in
// battle_gauge.cpp, the intro and the game over in battle_intro.cpp
// (battle/battle_intro.h), the mid-battle events in battle_events.cpp
// (battle/battle_events.h).
#pragma once

#include <cstdint>

#include "battle/rules/battle_rules.h"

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
// Into a frame being recorded (engine/frame_record.h) the drawers record
// where they can write, before they draw: the gauge window every slot's
// gauge and the name window, drawn or not; the rising event picture the
// whole frame; the banner the whole rows of both sliding copies and of the
// centred one.
void BtlDrawGaugeWindow(uint16_t* frame, int32_t width, int32_t height);
void BtlDrawEventPicture(uint16_t* frame, int32_t width, int32_t height);
void BtlDrawBanner(uint16_t* frame, int32_t width, int32_t height);

// ---- The round ---------------------------------------------------------------------------------

// Starts at most one round-end cover motion: the first party slot (0-3)
// whose member cannot stand and whose battler's CoverTarget is not -1 is
// fetched by the first member who can stand (BtlCoverMotion); 1 when one
// started. The search ends at that first slot: without a member to fetch it
// the result is 0.
int32_t BtlStartRoundEndCover();
// 1 when every enemy slot is empty.
int32_t BtlAllEnemiesGone();
// 0 when some occupied party slot's member has HP above 0 and can fight
// (neither frozen nor knocked out); else 1.
int32_t BtlPartyDefeated();
// Every enemy chooses its action for the round (BtlEnemyAi).
void BtlChooseEnemyActions();
// EventRequest, EventState and EventFocusCount 0, every EventFocus -1.
void BtlClearEventRequests();
// MemberPosition from the party's formation: all -1, then for each formation
// position 0-5 that holds a party slot, that slot's entry = the position.
void BtlRebuildMemberPositions();

// ---- Statuses --------------------------------------------------------------------------------

// The round-end tick: every party and enemy status that is on counts down
// (999 never) and runs its expiry action when it reaches 0; a party status 20
// whose enemy (the battler's TechTarget) is gone ends at once without one.
void BtlTickStatuses();
// Releases both aura objects of every party status entry (RoundsLeft kept).
void BtlReleaseAuras();
// Ends every status of party slot 0-3 except 18 (a knocked-out member):
// status 13 through the end of its aura, the others with both aura objects
// released.
void BtlClearStatuses(int32_t slot);
// RoundsLeft 0 in all 29 status entries of enemy slot e, nothing else.
void BtlResetStatusCounters(int32_t e);
// The pulse colour (red, green, blue) of a battler whose statuses 0-8 are
// those of `statuses` at pulse frame 0-15, each channel clamped to 0-255.
void BtlStatusPulseColour(const BtlStatusEntry* statuses, int32_t frame, int32_t rgb[3]);
// The target colour of the active tint requests and whether the tint moves
// fast (16 a frame) or slowly (4).
void BtlTintTarget(int32_t rgb[3], bool* fast);

// The flow's own state back to the start (tests): the tinted background
// table, the set-up's and the events' state.
void BtlFlowReset();
void BtlTintReset();
