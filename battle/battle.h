// The battle as its neighbours see it: game mode 4's frame function, the
// random-encounter and scripted-battle set-up the field asks for, the
// graphics the field loads on dungeon maps, the command locks the party
// records read, and the queries and requests of the menus.
//
// A battle keeps everything in one record (battle/battle_record.h, inside
// this folder). The round, the set-up, the intro, the command menu and the
// result screen come later: until then a battle entered from the field fades
// out and returns to it.
#pragma once

#include <cstdint>

#include "battle/result_record.h"

struct ImageRecord;

// Frame time of the battle mode in milliseconds.
constexpr uint32_t kBattleFrameMs = 34;

// One frame of game mode 4: reads the clock, runs the step function of the
// battle step (0-34; any other value runs nothing), waits until
// kBattleFrameMs have passed since the frame began (unsigned difference, no
// catch-up) and returns the next game mode: -1 to stay, 3 the field (steps 4
// and 5), 1 the title (step 20).
int32_t BtlMain();

// Rounds left of status entry 19 / 20 of party slot 0-3; nonzero keeps the
// member from acting / being commanded. A pure read (outside a battle what
// the table last held); 0 out of range.
int32_t BtlGetCommandLock(int slot);
int32_t BtlGetCommandLock2(int slot);

// ---- Set-up from the field ------------------------------------------------------------------

// Prepares a random battle from the field (battle step 0): the globals reset,
// the formation, the enemy slots. 1 when the encounter is avoided (the
// encounter-repel counter runs and no monster is of a higher level than the
// weakest member), else 0; the record is reset and filled either way.
int32_t BtlReset();
// Stores the scripted-battle number (0 = a random encounter).
void BtlSetScriptedBattle(int32_t n);
// The scripted-battle number stored last.
int32_t BtlGetScriptedBattle();
void BtlLoadEnemyGraphics();
// Loads the current map's battle background.
void BtlLoadMapBackground();
void BtlLoadUiGraphics();
void BtlFreeGraphics();
// Starts the battle set by an event scene's battle command (battle step 23);
// the field then returns game mode 4.
void BtlStartEventBattle();

// ---- Queries and requests of the menus --------------------------------------------------------

// Registers 12 hot spots in hot-spot group `group`: ids 1-6 the party's
// formation positions 0-5, ids 7-12 the enemy slots 0-5 of the current
// layout, each 64 x 72 with its top-left at (x - 32, y - 64) of the standing
// position.
void BtlScreenPositions(int group);
// Standing position of party formation position 0-5 / enemy slot 0-5 (in the
// current layout); the outputs are left alone out of range.
void BtlGetFormationPos(int position, int32_t* x, int32_t* y);
void BtlGetEnemySlotPos(int slot, int32_t* x, int32_t* y);
// MonsterId of enemy slot 0-5 (-1 empty or out of range).
int32_t BtlGetEnemyId(int slot);
// Formation position of party slot 0-3 (-1 empty or out of range).
int32_t BtlGetSlotOfMember(int slot);
// 1 when every party member who can act (CanAct) has an action entered.
int32_t BtlAllCommandsGiven();
// The battle background picture (the camp and result screens draw it).
const ImageRecord* BtlGetBackground();
// The enemy slot when exactly one is occupied, else -1.
int32_t BtlSingleEnemy();
// 8 when enemy slots 0-2 are all empty, else 7 when 3-5 are, else -1.
int32_t BtlEmptyRowArea();
// 10, 11 or 12 when exactly one enemy column holds an enemy, else -1.
int32_t BtlColumnArea();
// The party slot when exactly one holds a member, else -1.
int32_t BtlSinglePartyMember();
// Suppresses (1) the members' pre-attack shout; kept from battle to battle.
void BtlSetNoPreShout(int32_t v);
// 1 when the technique cannot be chosen now (the combination and special
// techniques' conditions), else 0.
int32_t BtlTechniqueBarred(int slot, int character, int technique);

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
// Character c's element value 0-20 for element 0-5 (0 out of range); the
// status screen shows it as the element's level.
int32_t BtlResistOf(int32_t character, int32_t element);

// Every module of the battle back to its start (tests).
void BattleServicesReset();
