// The battle statuses and conditions as every rule reads them, and the small
// condition rules.
//
// A status entry (BtlStatusEntry, in the battle globals: PartyStatus by party
// slot, never by character, and EnemyStatus by enemy slot) counts while its
// RoundsLeft is not 0; its StatusLevel 0-3 then picks one of four
// multipliers, and a level outside 0-3 applies none. Conditions are the 13
// CharCondition flags: a member's in its character record, an enemy's in its
// enemy slot.
//
// What the statuses do, by number (party slot / enemy slot):
//   party 0 attack up, 1 defence up, 3 attack down, 4 defence down, 7 attack
//   and defence up (level 3: an enemy's critical becomes a hit), 8 doubled
//   attack, skill and defence, element value 20, no ailment lands, 9 defence
//   up, wind nullified, 10 and 24 evasion up, 11 ice and burn guard, 12 enemy
//   spell guard, 14 attack up, 15 its blows never miss, 16 fire guard, 17 its
//   normal attack adds its defence and its own defence counts 0, 18 waits for
//   its protector (character 2), 23 fire nullified, 26 charge;
//   enemy 0, 1, 3, 4 as the party's, 6 element values and element level
//   down, 14 attack x150 %, 27 its next hit on a member is a critical, 28
//   defence x150 %.
//
// Values run through ordered step tables (BtlChainStep): each step reads one
// status or condition of the subject and scales the value, truncating toward
// zero, in table order.
//
// Numbers are checked before they index: a party slot outside 0-3, an enemy
// slot outside 0-5, a status outside 0-28 or a condition outside 0-12 reads
// as off, and the rules below refuse such arguments with a diagnostic.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Status numbers the rules read (18, 19, 20, 21, 22 and 26 are named in
// battle/rules/battle_rules.h).
namespace BtlStatus {
constexpr int32_t AttackUp = 0;
constexpr int32_t DefenceUp = 1;
constexpr int32_t AttackDown = 3;
constexpr int32_t DefenceDown = 4;
constexpr int32_t ElementDown = 6;    // enemy: element values and element level
constexpr int32_t Might = 7;          // attack and defence; level 3: criticals on it become hits
constexpr int32_t Transcend = 8;      // attack, skill and defence x200 %, element 20, no ailment
constexpr int32_t WindWall = 9;       // defence; wind nullified, wind criticals become hits
constexpr int32_t Evasion = 10;
constexpr int32_t IceGuard = 11;      // ice amounts down, burn never lands
constexpr int32_t SpellBarrier = 12;  // enemy spell amounts down
constexpr int32_t Fury = 14;          // attack; enemy: x150 % at any level
constexpr int32_t Unerring = 15;      // its blows never miss
constexpr int32_t FireGuard = 16;     // fire amounts down
constexpr int32_t IronWill = 17;      // normal attack adds the defence, own defence 0
constexpr int32_t FireWall = 23;      // fire nullified, fire criticals become hits
constexpr int32_t Evasion2 = 24;
constexpr int32_t SureCritical = 27;  // enemy: its next hit is a critical
constexpr int32_t Hardened = 28;      // enemy: defence x150 % at any level
}  // namespace BtlStatus

// ---- Reading statuses ---------------------------------------------------------------------------

// True for a party slot 0-3 / enemy slot 0-5; otherwise false with a
// diagnostic naming the rule.
bool BtlCheckPartySlot(int32_t k, const char* rule);
bool BtlCheckEnemySlot(int32_t e, const char* rule);

// A status entry as the rules read it.
struct BtlStatusRead {
    bool On;        // RoundsLeft is not 0
    int32_t Level;  // StatusLevel (meaningful while On)
};
// Off for a slot or status out of range.
BtlStatusRead BtlPartyStatusRead(int32_t slot, int32_t status);
BtlStatusRead BtlEnemyStatusRead(int32_t slot, int32_t status);

// Percentages by level 0 / 1 / 2 / 3.
using BtlLevelPercents = std::array<int32_t, 4>;
namespace BtlPct {
constexpr BtlLevelPercents Raise = {125, 150, 175, 200};      // statuses 0 and 1
constexpr BtlLevelPercents Lower = {75, 60, 60, 50};          // statuses 3 and 4
constexpr BtlLevelPercents Strong = {200, 250, 275, 300};     // 7 (defence), 9, 14, 24
constexpr BtlLevelPercents Fury = {150, 175, 200, 200};       // 7 (attack)
constexpr BtlLevelPercents Evasion = {200, 300, 400, 500};    // 10
constexpr BtlLevelPercents Guard = {50, 25, 25, 0};           // 11, 16; enemy 6
constexpr BtlLevelPercents Barrier = {75, 50, 25, 0};         // 12
}  // namespace BtlPct

// v x percent / 100, truncated toward zero (the product in 64 bits).
int32_t BtlPercent(int32_t v, int32_t percent);
// v scaled by the column of the status's level while it is on; unchanged when
// it is off or its level is outside 0-3.
int32_t BtlScaleByStatus(int32_t v, BtlStatusRead s, const BtlLevelPercents& pct);

// ---- Value chains ------------------------------------------------------------------------------

// Whose statuses and conditions a chain reads: a party slot's statuses with
// its member's conditions, or an enemy slot's statuses and condition flags.
// A character outside the party has conditions but no statuses.
struct BtlSubject {
    bool Enemy;
    int32_t Slot;       // party slot 0-3, enemy slot 0-5, -1 no statuses
    int32_t Character;  // the member's character id (party side)
};
BtlSubject BtlMemberSubject(int32_t partySlot);
BtlSubject BtlCharacterSubject(int32_t character);  // statuses of GetPartySlot while in the party
BtlSubject BtlEnemySubject(int32_t enemySlot);
// The subject has condition n (0-12).
bool BtlSubjectHas(const BtlSubject& who, int32_t condition);
BtlStatusRead BtlSubjectStatus(const BtlSubject& who, int32_t status);

enum class BtlStepKind : uint8_t {
    Status,     // status Number on: x Pct of its level (levels outside 0-3: unchanged)
    StatusAny,  // status Number on, at any level: x Pct[0]
    StatusSet,  // status Number on, at any level: the value becomes Pct[0]
    Condition,  // condition Number: x Pct[0] (50 halves, 200 doubles)
};
struct BtlChainStep {
    BtlStepKind Kind;
    int32_t Number;
    BtlLevelPercents Pct;
};
// Runs the steps over v in order.
int32_t BtlRunChain(int32_t v, const BtlSubject& who, std::span<const BtlChainStep> steps);

// ---- Condition rules ----------------------------------------------------------------------------

// BtlClearBattleConditions and BtlPlaceEnemyMarks, which the battle flow
// calls, are declared in battle/rules/battle_rules.h.

// Condition n (0-9) on enemy slot e: nothing when its monster is immune
// (column 26 + n); severe poison (1) first takes poison and its mark away;
// then the flag is set and its mark shown. Interpreter op 156.
void BtlSetEnemyCondition(int32_t e, int32_t n);
// 1 when enemy slot e has none of conditions 2, 3, 8 and 12; else 0.
int32_t BtlEnemyCanDodge(int32_t e);
// 1 while party slot k must hold its action for its protector: status 18 of
// k is on, character 2 is in the party and can act, and character 2's
// battler is engaged (EngagedBy not -1) or busy; else 0.
int32_t BtlWaitForProtector(int32_t k);
// 1 when the ailment of enemy slot e's normal attack (monster columns 49
// chance and 50 kind) lands on party slot k. No draw for a chance of 0,
// otherwise one draw whatever follows: the draw must fall below the chance,
// and status 8 of k, status 11 of k against burn (7), or a kind outside 0-12
// (13 is none) answer 0.
int32_t BtlRollMonsterCondition(int32_t e, int32_t k);
// 0 when an ailment may not be put on party slot k: status 8 on, or status
// 11 on and the condition is burn (7); else 1 (also for k outside 0-3).
int32_t BtlCanInflictCondition(int32_t k, int32_t condition);
// 1 when party slot k nullifies the element: wind (2) under status 9, fire
// (0) under status 23; else 0 (also for k outside 0-3).
int32_t BtlElementNullified(int32_t k, int32_t element);
