// The battle rules and enemy AI as the battle flow sees them: the status
// table, the result record and the committed party commands (their place in
// the battle record is the battle flow's, their meaning the rules'), the round
// resets, the effect-object finders and the other rules the battle record,
// the frame and the interpreter call.
//
// The rules themselves come later. Until then: the round resets, the result
// clearing, the condition clearing and the finders work as stated here; the
// enemies' condition marks are not placed; the formation of a random battle
// is one monster 0 in enemy slot 1.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"

// ---- Records placed in the battle globals --------------------------------------------------

constexpr int kBtlStatusCount = 29;

// Status numbers the battle flow reads.
namespace BtlStatus {
constexpr int32_t Protected = 18;     // character 2 protects the member
constexpr int32_t CommandLock = 19;   // the member may not act
constexpr int32_t CommandLock2 = 20;  // the member may not be commanded
constexpr int32_t ProtectedBy7 = 21;  // character 7 protects the member
constexpr int32_t ProtectedBy6 = 22;  // character 6 protects the member
constexpr int32_t Charge = 26;        // level 3 = full
}  // namespace BtlStatus

// One entry of the status table: a status is on while RoundsLeft is not 0
// (999 permanent). The table is PartyStatus[4][29] and EnemyStatus[6][29] of
// the battle globals.
struct BtlStatusEntry {
    int32_t StatusLevel;  // 0-3
    int32_t RoundsLeft;   // 0 off
    int32_t AuraObject1;  // effect object 0-1023 showing the status, -1 none
    int32_t AuraObject2;
};

constexpr int kBtlResultItems = 6;

// The result of a battle: money and experience won, the items dropped (item
// id, -1 none) and their counts.
struct BtlResultRecord {
    int32_t Money;
    int32_t Experience;
    int32_t Items[kBtlResultItems];
    int32_t Counts[kBtlResultItems];
};
// The two per-member word arrays of the result record (level-up result 0-3
// and what was learned), placed apart from it in the battle globals.
struct BtlResultWords {
    int32_t MemberResult[kBtlPartySlots];
    int32_t MemberLearned[kBtlPartySlots];
};

// One party slot's command of the previous round, fields in the battler
// record's order.
struct BtlCommittedCommand {
    int32_t Kind;
    int32_t AttackTarget;
    int32_t Spell;
    int32_t SpellTarget;
    int32_t Technique;
    int32_t TechniqueTarget;
    int32_t Item;
    int32_t ItemTarget;
};
struct BtlCommittedCommands {
    BtlCommittedCommand Slots[kBtlPartySlots];
};

// ---- Round resets -----------------------------------------------------------------------------

// Before a round: party and enemy battlers get ActKind 0, Guarding 0,
// ScriptPc 0, EngagedBy -1, Busy 0, StandPartner -1, ReactPos -1, CoverTarget
// -1, WaitCount 0, Brightness 128, both loop counts 0, PosX/PosY from their
// animation instance's position x 65536, LinkObj -1, SoundCh -1 and an empty
// buffer; effect objects 0-511 the same except ActKind, Guarding and the
// position; the turn queue all -1 with QueuePos and QueueWait 0.
void BtlResetRound();
// The same, but every party battler keeps its CoverTarget.
void BtlResetRoundKeepCover();
// Effect objects 512-1023: the fields of BtlResetRound's effect objects and
// an empty buffer.
void BtlResetAuraObjects();

// ---- Result and conditions ----------------------------------------------------------------

// Money and experience 0, every dropped item -1.
void BtlClearResult();
// Clears conditions 3, 4, 5, 6, 8 and 9 of every party member.
void BtlClearBattleConditions();
// Per frame: the enemies' condition marks (instances 1280 + 12e + n).
void BtlPlaceEnemyMarks();
// Writes the six MonsterId values of a random battle.
void BtlChooseFormation();

// ---- Effect objects ------------------------------------------------------------------------

// The first effect object 0-511 whose buffer is free; -1 ("none") when all
// are taken: a caller that gets -1 takes no object and writes nothing.
int32_t BtlEffectSlotFree();
// The same for the aura objects 512-1023 (never a one-shot object); -1 none.
int32_t BtlEffectSlotFree2();
// The first free effect object after n, up to 511; -1 none.
int32_t BtlNextEffectSlotFree(int32_t n);

// ---- Rules the turn executor, the actions and the interpreter call ---------------------------
//
// Until the battle rules land, these take their least form: where the whole
// effect is stated below it is built (the command setters, the dodge and
// protector tests, the enemy condition); the amount and rate rules leave the
// amounts as they are; the enemy AI enters nothing; the sound objects, the
// condition ticks and the drop roll do nothing.

// Statuses, conditions and rates of the rules core.

// Sets condition n (0-12) on enemy slot e unless its monster is immune
// (monster column 26 + n, conditions 0-9) and shows its mark (0-9).
void BtlSetEnemyCondition(int32_t e, int32_t n);
// 1 when enemy slot e has none of the conditions 2, 3, 8 and 12; 0 else and
// out of range.
int32_t BtlEnemyCanDodge(int32_t e);
// 1 while party slot k has status 18 on, character 2 is in the party, can act,
// and its battler is engaged or busy: k's action waits for its protector.
int32_t BtlWaitForProtector(int32_t k);
// Multiplies *amount by party slot k's charge status.
void BtlApplyCharge(int32_t k, int32_t* amount);
// Ends party slot k's charge status and frees its auras.
void BtlEndCharge(int32_t k);
// Element scaling of a member's spell / technique amount on enemy slot e.
void BtlSpellElementRate(int32_t character, int32_t spell, int32_t e, int32_t* amount);
void BtlTechElementRate(int32_t character, int32_t technique, int32_t e, int32_t* amount);
// A member's healing spell scaled by its element value for the spell's element.
void BtlSpellLevelRate(int32_t character, int32_t spell, int32_t* amount);
// Element scaling of a monster's spell / special on party slot k.
void BtlEnemySpellElementRate(int32_t e, int32_t spell, int32_t k, int32_t* amount);
void BtlEnemyElementRateEx(int32_t e, int32_t element, int32_t k, int32_t* amount, int32_t barrier);
// A monster's healing spell scaled by the caster's element level.
void BtlElementGuardRate(int32_t e, int32_t spell, int32_t* amount);
// Plays the wave file through a new one-shot effect object on a free channel
// (list 174, 178, 180, 15); nothing when no channel or object is free.
void BtlPlaySoundObject(const char* file, int32_t loop);
// The same on the given channel, which is stopped and reloaded first.
void BtlPlaySoundObjectOn(int32_t channel, const char* file, int32_t loop);

// Commands, amounts, the enemy AI, the round-end ticks and the drops.

// The party commands, written into party slot k's battler: ActKind 1 with
// ActTarget; 2 with SpellId and SpellTarget; 3 with TechId and TechTarget; 4
// with ItemId and ItemTarget; 5 (guard). Nothing for a slot out of range.
void BtlCmdSet(int32_t k, int32_t target);
void BtlCmdSetSpell(int32_t k, int32_t spell, int32_t target);
void BtlCmdSetTechnique(int32_t k, int32_t technique, int32_t target);
void BtlCmdSetItem(int32_t k, int32_t item, int32_t target);
void BtlCmdSetGuard(int32_t k);
// Every enemy chooses its action for the round (its battler's action fields).
void BtlEnemyAi();
// The round-end condition effects of all party members and enemies.
void BtlTickAllConditions();
// The drop roll of enemy slot e into the result record.
void BtlRollDrop(int32_t e);
// The amounts of a monster's spell / special per target: `targets` holds up
// to six slots ended by -1, `amounts` one amount per entry. The spell pays the
// caster's MP, the special uses one of its SkillsLeft.
void BtlEnemySpellAmounts(int32_t e, int32_t spell, const int32_t* targets, int32_t* amounts);
void BtlEnemyActionAmounts(int32_t e, int32_t kind, const int32_t* targets, int32_t* amounts);
