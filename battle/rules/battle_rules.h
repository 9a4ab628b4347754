// The battle rules and enemy AI as the battle flow sees them: the status
// table, the result record and the committed party commands (their place in
// the battle record is the battle flow's, their meaning the rules'), the round
// resets, the effect-object finders and sound objects, and the other rules the
// battle record, the frame and the interpreter call.
//
// The rules the builders call are in their own headers: statuses and
// conditions (battle/rules/rules_status.h), hit rolls (battle/rules/rules_hit.h), damage
// and charge (battle/rules/rules_damage.h), element rates (battle/rules/rules_element.h),
// the enemies' amounts (battle/rules/rules_amounts.h); the round-end ticks
// (battle/rules/rules_ticks.h), the encounter formations (battle/rules/
// rules_formation.h) and the enemy AI (battle/rules/rules_ai.h) have theirs too.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"
#include "battle/rules/result_record.h"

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
// animation instance's position x 65536, LinkObj -1, SoundCh -1 and the
// opcode of every command 0 (the arguments stay); effect objects 0-511 the
// same except ActKind, Guarding and the position, which stay with the other
// variables; the turn queue all -1 with QueuePos and QueueWait 0. Aura
// objects are not touched.
void BtlResetRound();
// The same, but every party battler keeps its CoverTarget (the enemies'
// are reset).
void BtlResetRoundKeepCover();
// Effect objects 512-1023: the fields of BtlResetRound's effect objects and
// the opcode of every command 0.
void BtlResetAuraObjects();

// ---- Result and conditions ----------------------------------------------------------------

// Money and experience 0, every dropped item -1. Called by the battle
// set-up before the first command input.
void BtlClearResult();
// Clears conditions 3, 4, 5, 6, 8 and 9, in this order, of every party
// slot's member (the battle's exit steps); 0, 1, 2 and 7 stay.
void BtlClearBattleConditions();
// Per frame, by every step that draws enemies: marks 0-9 of each enemy
// (instances 1280 + 12e + n) to its sprite's x, y and z + lift + the
// monster's mark height (BtlMonsterSpriteOffsets word 7) - 16, where the
// lift raises marks 0, 1 and 9 by 16 under confusion and 0 and 1 by another
// 16 under curse; an empty slot's marks are hidden. Only moves the marks.
void BtlPlaceEnemyMarks();
// Writes the six MonsterId values of a random battle, and nothing else:
// reseeds the game's generator with the millisecond clock, finds the
// encounter table of the chapter, step and current map (battle/rules/
// rules_formation.h) and copies formation (draw % 16) of it; where no rule
// covers the chapter and step, six monsters 0 without a draw.
void BtlChooseFormation();

// ---- Effect objects ------------------------------------------------------------------------

// The finders answer the lowest effect object of their range whose buffer is
// free, or -1 ("none") when the whole range is taken. They do not reserve:
// the caller takes the object by writing its row 0. Contract for every
// caller: on -1 it takes no object and writes no row; a sound object plays
// nothing; a spark, spawn, glyph, generic effect, tick or level-up flash is
// dropped with a diagnostic. (The lists of the game stay far below 512 live
// one-shot objects.)
//
// One-shot objects 0-511.
int32_t BtlEffectSlotFree();
// Aura objects 512-1023 (never a one-shot object).
int32_t BtlEffectSlotFree2();
// The first free one-shot object after n, up to 511: a builder that needs
// several takes the first with BtlEffectSlotFree and each further one after
// the previous, which is skipped even before anything is written into it.
int32_t BtlNextEffectSlotFree(int32_t n);
// The same for auras: the first free effect object after n, up to 1023
// (below 511 this may answer a one-shot object).
int32_t BtlNextAuraSlotFree(int32_t n);

// Stops effect object *id (its sprite 204 + id, its list: buffer free,
// ScriptPc 0) and sets *id to -1; an id outside 0-1023 is only set to -1.
void BtlReleaseAura(int32_t* id);

// Sound objects: a one-shot effect object whose list plays a WAVE file on a
// sound channel and frees both: op 174 (channel, loop), op 178 (channel),
// op 180 (channel), op 15. `loop` is 0 for once.
//
// On a free channel of 7-15 (SndFindFreeChannel); nothing at all when no
// channel or no object is free. A file that fails to load still gets its
// four rows (the channel plays nothing and is freed).
void BtlPlaySoundObject(const char* file, int32_t loop);
// On the given channel, freed first; nothing more when the load fails.
// Nothing at all when no object is free.
void BtlPlaySoundObjectOn(int32_t channel, const char* file, int32_t loop);

// ---- Rules the turn executor, the actions and the interpreter call ---------------------------

// Every enemy chooses its action for the round (its battler's action
// fields; battle/rules/rules_ai.h).
void BtlEnemyAi();

// ---- The party's commands ----------------------------------------------------------------------
//
// Target codes and the kinds that name the party: battle/rules/party_commands.h.

// The party commands, written into party slot k's battler: ActKind 1 with
// ActTarget; 2 with SpellId and SpellTarget; 3 with TechId and TechTarget; 4
// with ItemId and ItemTarget; 5 (guard). The other fields are left as they
// were. A slot out of range is refused with a diagnostic; ids and targets
// are not checked.
void BtlCmdSet(int32_t k, int32_t target);
void BtlCmdSetSpell(int32_t k, int32_t spell, int32_t target);
void BtlCmdSetTechnique(int32_t k, int32_t technique, int32_t target);
void BtlCmdSetItem(int32_t k, int32_t item, int32_t target);
void BtlCmdSetGuard(int32_t k);
// The automatic battle (自動, and each round of the repeating automatic
// battle): every member who can move attacks, spread over the enemies by the
// round's plan (battle/rules/party_ai.h); then AutoAvailable and AutoOn 1.
void BtlAutoAllAttack();
// The team attacks' rules; each enters a command for every member who can
// move and leaves the automatic-battle flags alone:
//   純粹攻擊: attacks as above, but a back member standing behind another
//   member only finishes an enemy, and guards otherwise;
//   使用咒術 / 使用特技 / 咒術＆特技: the best of the attack and the spell / the
//   technique / both, weighed by the damage they promise.
void BtlAutoFormationAttack();
void BtlAutoAttackOrSpell();
void BtlAutoAttackOrTechnique();
void BtlAutoAny();

// The four party battlers' commands become last round's (CommittedCommands):
// the kind, and the id and target fields of that kind only.
void BtlCmdCommit();
// Last round's command of every member who can act (CanAct) entered again
// when it can still be carried out: an attack on an enemy still there; a
// spell or technique on a target that still stands (a row command at level
// 3-4 widened to all enemies, a party one to the whole party, written back
// into the committed record) that the member can pay for, a technique not
// excluded by its partner or charge nor, aimed at enemies directly, blocked
// by its use condition; an item while the stock is not planned away by the
// members before it; a guard. Any other member's kind stays as it was.
void BtlResolve();
// The mark of each present member's entered command ("btlmark.msa", slot
// 79, sequence ActKind - 1, instance 1228 + slot) 32 pixels left of and 48
// above its standing point; a member without a command (or absent) has its
// mark stopped. Hide: instances 1228-1231 stopped.
void BtlShowCommandMarks();
void BtlHideCommandMarks();
// Outlines the targets of party slot k's entered command with highlights 1
// upwards (0 belongs to the member under the cursor): one enemy or member as
// 1; a group as each battler's slot + 1 (a column's front enemy 1, its back
// one 2; code 13 the front-most enemy of each column as its column + 1);
// a group skips empty slots, and monster 120 is never outlined. A slot out
// of range is refused with a diagnostic. The outlines stay until the menu
// hides them.
void BtlShowTargetPointers(int32_t k);
// The number of party battlers whose entered command is an item command
// with item i (the battle's item list counts these out of the stock).
int32_t BtlCountItemCommands(int32_t i);
// The cell offset of enemy slot e's highlight: 1 for monsters 121-124, 2 for
// monster 125, else 0 (also for an empty slot or one out of range).
int32_t BtlFinalBossForm(int32_t e);
// Pays a victory, once, before the result window opens: every member
// present and not knocked out gains the whole experience (AddExperience; its
// result and what it learned go into the result words), each one that
// levelled up gets the level-up marker at its standing position and, when
// any did, "WAV\132.wav" plays once; the money goes to the party; each
// dropped item goes into the stock unless its stock is 999 already, and the
// record's item list becomes the distinct items in ascending order with their
// counts (-1 and 0 after the last).
void BtlGiveRewards();
// The round-end condition ticks of all party members and enemies (battle/rules/
// rules_ticks.h), then DefeatedThisRound 0.
void BtlTickAllConditions();
// The drop roll of enemy slot e into the result record's item e: of its two
// (chance, item) pairs in order, one of chance 0 is skipped without a draw,
// else a draw % 100 below the chance drops the item and ends the roll.
void BtlRollDrop(int32_t e);
