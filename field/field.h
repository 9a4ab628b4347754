// The field as its neighbours see it: game mode 3's frame function and the
// calls other modes and the script commands make to enter the field, start
// event scenes and set the field's requests.
//
// Other modes enter the field through FieldEnter (enter the current map as
// the player), FieldReturnStep (re-enter it after a battle) or
// FieldStartEvent (play an event scene) and then switch to mode 3. The field
// leaves by returning a game mode from FieldMain: 1 (title), 2 (world map),
// 4 (battle) or 5 (quit).
#pragma once

#include <cstdint>

#include "field/field_record.h"

// Frame time of the field and world-map modes in milliseconds.
constexpr uint32_t kFieldFrameMs = 34;

// One frame of game mode 3: reads the clock, runs the step the field step
// number selects (0-47; any other number runs nothing), waits until
// kFieldFrameMs have passed since the frame began (unsigned difference, no
// catch-up) and returns the next game mode (0-5) or -1 to stay.
int32_t FieldMain();

// Step 0: enter the current map (SetCurrentMapPos) as the player.
void FieldEnter();
// Step 11: re-enter the map after a won or escaped battle.
void FieldReturnStep();
// Step 16: play event scene n ("SCR\evt%03d.scr"); the narration is reset
// and the skip block cleared (its prompt picture freed).
void FieldStartEvent(int32_t n);
// Script command 184: sets the skip block, or clears it with 0. A non-zero
// block is accepted only for a scene already passed once: when the stored
// progress point (Skip0, Skip1) lies strictly beyond (chapter, story step).
// The prompt picture is held exactly while a skip block is set.
void FieldSkipPrompt(int32_t block);
// Scene requests 1-6 (script commands 121, 143, 142, 163, 164, 171), acted on
// by the event-scene step after the slice that set them.
void FieldSetSceneRequest(int32_t request);
// Menu requests 1-4 (1 inn, 2 save prompt, 3 shop, 4 item shop; script
// commands 173, 174, 179, 180), acted on by the walking step after the slice.
void FieldSetMenuRequest(int32_t request);
// A treasure chest was opened: menu request 5 with the chest's index.
void FieldRequestTreasure(int32_t chest);
// The chest opened last (read by the treasure window).
int32_t FieldTreasureIndex();
