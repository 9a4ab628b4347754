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
