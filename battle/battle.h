// The battle as its neighbours see it: game mode 4's frame function, the
// random-encounter set-up the field asks for, the graphics the field loads on
// dungeon maps, and two status reads used by the party records.
//
// This is the battle's outward face only; the battle itself comes later. Until
// then a battle is won at once and hands the game back to the field
// (FieldReturnStep).
#pragma once

#include <cstdint>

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

// The battle's record back to the start.
void BattleServicesReset();
