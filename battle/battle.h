// The battle as its neighbours see it: game mode 4's frame function, the
// random-encounter and scripted-battle set-up the field asks for, the
// graphics the field loads on dungeon maps, the command locks the party
// records read, and the queries and requests of the menus.
//
// A battle keeps everything in one record (battle/battle_record.h, inside
// this folder).
#pragma once

#include <cstdint>

#include "battle/rules/result_record.h"

struct ImageRecord;

// Frame time of the battle mode in milliseconds.
constexpr uint32_t kBattleFrameMs = 34;

// One frame of game mode 4: reads the clock, runs the step function of the
// battle step (0-34; any other value runs nothing), waits until
// kBattleFrameMs have passed since the frame began (unsigned difference, no
// catch-up) and returns the next game mode: -1 to stay, 3 the field (steps 4
// and 5), 1 the title (step 20).
int32_t BtlMain();

// The battle step the next frame runs (the state dump, tests).
int32_t BtlGetBattleStep();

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
// Loads the animation files of the six enemy slots' monsters by their
// graphics kind, from "grpdata.pac" (slots 24-27 + 7e, cells from 2176 + 960e).
void BtlLoadEnemyGraphics();
// Loads the current map's battle background.
void BtlLoadMapBackground();
// The battle UI graphics of a dungeon map (loaded on entering it, freed on
// leaving it): the banner, the automatic-battle caption, the enemy gauges,
// the hit sparks, damage digits and command marks.
void BtlLoadUiGraphics();
void BtlFreeGraphics();
// Starts the battle set by an event scene's battle command (battle step 23):
// the party's graphics and places, the scripted battle's enemies, graphics
// and background. A number outside 1-21 sets nothing up and leads back to
// the field (a diagnostic). The field then returns game mode 4.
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
// Hp of enemy slot 0-5 (0 empty or out of range).
int32_t BtlGetEnemyHp(int slot);
// Mp of enemy slot 0-5, and its conditions as a bit set (bit k for
// condition k); 0 empty or out of range.
int32_t BtlGetEnemyMp(int slot);
int32_t BtlGetEnemyConditions(int slot);
// The battle statuses that have rounds left, as a bit set (bit i for
// status i), of party slot 0-3 (enemy false) or enemy slot 0-5 (enemy
// true); 0 empty or out of range.
uint32_t BtlGetStatusBits(bool enemy, int slot);
// What the enemy AI last chose for enemy slot 0-5 (cleared each time the
// enemies choose): the kind (1 attack, 2 spell, 3 special; 0 none or out of
// range), the spell or special and the spell's level.
int32_t BtlGetEnemyChoice(int slot, int32_t* id, int32_t* level);
// Formation position of party slot 0-3 (-1 empty or out of range).
int32_t BtlGetSlotOfMember(int slot);
// 1 when every party member who can act (CanAct) has an action entered.
int32_t BtlAllCommandsGiven();
// The command entered for party slot 0-3: its kind (1 attack, 2 spell, 3
// technique, 4 item, 5 guard; 0 none or out of range) and, for the first
// four, the target of that kind into *target (may be null).
int32_t BtlGetEnteredCommand(int slot, int32_t* target);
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

// ---- The command menu as its lists see it ---------------------------------------------------
//
// The member ring's 咒術, 特技 and 道具 open a list (the menu's); a decided
// entry's target kind gives a target mode, which either settles the target
// at once (the list enters the command and finishes the entry) or names the
// chooser the menu runs next.

// The three lists.
enum : int32_t { BTL_LIST_SPELLS = 0, BTL_LIST_TECHNIQUES = 1, BTL_LIST_ITEMS = 2 };

// Target modes: how the target of an entry is chosen.
enum : int32_t {
    BTL_MODE_ONE_ENEMY = 2,
    BTL_MODE_ALL_ENEMIES = 3,
    BTL_MODE_ENEMY_ROW = 4,
    BTL_MODE_ONE_MEMBER = 5,
    BTL_MODE_ALL_PARTY = 6,
    BTL_MODE_ENEMY_COLUMN = 7,
    BTL_MODE_SELF = 8,
    BTL_MODE_OTHER_MEMBER = 9,
    BTL_MODE_SPECIAL = 10,
};

// Target codes stored with an entered command (ActTarget, SpellTarget,
// TechTarget, ItemTarget): 0-5 an enemy slot, or 0-3 a party slot for a
// command aimed at the party, and the groups below.
enum : int32_t {
    BTL_TARGET_ALL_ENEMIES = 6,
    BTL_TARGET_FRONT_ROW = 7,   // enemy slots 0-2
    BTL_TARGET_BACK_ROW = 8,    // enemy slots 3-5
    BTL_TARGET_ALL_PARTY = 9,
    BTL_TARGET_COLUMN_0 = 10,   // 10-12: enemy slots c and c + 3
    BTL_TARGET_SPECIAL = 13,    // the special target of technique target kind 41
};

// The target mode of an entry of `list` (BTL_LIST_*) with target kind `kind`
// (what CanCastOn, CanUseTechOn or CanUseItemOn answer) at the acting
// member's level 1-4 of it (a level outside 1-4 counts as the nearer bound).
int32_t BtlTargetModeOf(int32_t list, int32_t kind, int32_t level);
// The level 1-4 of character c's spell or technique `id` (proficiency /
// 10000 + 1); 1 for an item.
int32_t BtlEntryLevel(int32_t list, int32_t character, int32_t id);
// The target code a mode settles without asking, for the member in party
// slot `actor`: the one enemy, the one occupied row or column, the one
// member, the groups, the member itself or the special target; -1 when the
// player must choose (always for the other-member mode).
int32_t BtlSettledTarget(int32_t mode, int32_t actor);
// Enters the acting member's (BattleActor) command for the chosen entry
// (ChosenId) of `list` on the target code: its spell, technique or item.
void BattleEnterListCommand(int32_t list, int32_t target);
// Lights (128) the battlers a chooser of the mode offers: every present
// enemy for one enemy, a row or a column, every present member for one
// member or another member; nothing for the other modes.
void BattleLightTargets(int32_t mode);
// Finishing an entry (the member ring, the choosers and the lists): the
// members who may be commanded lit and the others dimmed, every present
// enemy dimmed, the command marks shown, the battle-position hot spots
// selected, the pointer 32 pixels above the acting member (BattleActor) and
// the ready button shown once every member who can act has a command.
void BattleFinishEntry();
// The member ring around formation position 0-5 (its standing point raised
// by 80 pixels, pushed inside the screen), with the ready button's hot spot
// 31; the pointer is not moved.
void LayoutBattleMemberRing(int32_t position);
// The ready button at (512, 128) on / off.
void ShowBattleReadyButton();
void HideBattleReadyButton();
// The battle-position hot spots on page HitPage + 1, selected: 1-6 the
// formation positions 0-5, 7-12 the enemy slots 0-5, 31 the ready button.
void SetBattlePositionHitPage();

// Every module of the battle back to its start (tests).
void BattleServicesReset();
