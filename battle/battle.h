// The battle as its neighbours see it: game mode 4's frame function, the
// random-encounter set-up the field asks for, the graphics the field loads on
// dungeon maps, and two status reads used by the party records.
//
// This is the battle's outward face only; the battle itself comes later. Until
// then a battle is won at once and hands the game back to the field
// (FieldReturnStep).
#pragma once

#include <cstdint>

#include "battle/result_record.h"
#include "engine/bitmap.h"

// Frame time of the battle mode in milliseconds.
constexpr uint32_t kBattleFrameMs = 34;

// One frame of game mode 4: reads the clock, runs one step, waits until
// kBattleFrameMs have passed since the frame began (unsigned difference, no
// catch-up) and returns the next game mode (0-5) or -1 to stay.
int32_t BtlMain();
// Rounds left of status entry 19 / 20 of the party battler in slot 0-3;
// nonzero keeps the member from acting / being commanded. 0 out of range.
int32_t BtlGetCommandLock(int slot);
int32_t BtlGetCommandLock2(int slot);
// Prepares a random battle from the field; 1 when it is cancelled by the
// encounter repel, else 0.
int32_t BtlReset();
// Stores the scripted-battle number (0 = a random encounter).
void BtlSetScriptedBattle(int32_t n);
// The scripted-battle number stored last.
int32_t BtlGetScriptedBattle();
void BtlLoadEnemyGraphics();
void BtlLoadMapBackground();
void BtlLoadUiGraphics();
void BtlFreeGraphics();
// Starts the battle set by an event scene's battle command; the field then
// returns game mode 4.
void BtlStartEventBattle();

// ---- What the menus use of the battle ----------------------------------------

// The battle background picture, behind the windows of the battle's menu
// screens and of the result window. An empty picture (no pixels) until the
// battle loads one.
const ImageRecord* BtlGetBackground();
// The formation confirmed in the battle's formation screen: the party slot
// (0-3, -1 none) to stand at each formation position 0-5. Stored as a request
// (NewPositions: the position of each party slot, -1 none) that the battle
// takes before the next round.
constexpr int kBtlFormationPositions = 6;
void BtlSetFormationChange(const int32_t positions[kBtlFormationPositions]);
// 1 while a formation change is requested; *newPositions (4 values, may be
// null) receives the position of each party slot.
int32_t BtlGetFormationRequest(int32_t* newPositions);
// The element 0-7 of a spell (0-43) / of character c's technique (0-9);
// 7 (none) out of range.
int32_t BtlElementOfSpell(int32_t spell);
int32_t BtlElementOfTech(int32_t character, int32_t technique);

// The battle's record back to the start (with the result record and the
// menu requests above).
void BattleServicesReset();
void BtlMenuRequestsReset();
