// The enemy AI: once a round, after the party's commands are fixed and before
// the turn order is built, BtlEnemyAi (battle/rules/battle_rules.h) chooses one
// action for every enemy on the field and writes it into the action fields
// of the enemy's battler record (ActKind 1 attack with ActTarget, 2 spell
// with SpellId, SpellTarget and SpellLevel, 3 skill with TechId and
// TechTarget, 6 no action); a chooser writes the kind and that kind's fields
// only. It reseeds the game's generator with the millisecond clock first.
//
// Target codes (TargetCode), counted from the enemy's side: 0-3 a party slot
// (for the heal spells 18 and 20 an enemy slot 0-5), 6 the whole party, 7
// the front row (formation positions 0-2), 8 the back row (3-5), 9 all
// enemies, 10 / 11 / 12 the party column of positions 0 and 3 / 1 and 4 / 2
// and 5, 15 the enemy itself. A member's row code is 8 at position 3 or more,
// else 7; its column code 10 + position % 3.
//
// The snapshot (BtlAiSnapshot), rebuilt at the start of every call, keeps
// enemies of one round from giving the same support twice: the choosers
// read a nonzero entry as a status or condition the battler already has,
// set entries to 1 for the battlers an action chosen this round will give
// it, and lower the HP-lost entries by the heal they plan. It is never
// written back to the battle.
//
// Choosers take the acting enemy slot e (0-5) first. Those returning int
// answer 0 when they wrote an action and 1 when they declined (writing
// nothing, so that the caller tries something else); the others always
// write an action, a normal attack when theirs is impossible. A chooser
// that finds no member standing writes kind 6.
#pragma once

#include <cstdint>

#include "battle/battle.h"
#include "battle/battle_command.h"
#include "battle/rules/battle_rules.h"

constexpr int kBtlAiConditions = 13;

struct BtlAiSnapshot {
    int32_t EnemyStatus[kBtlEnemySlots][kBtlStatusCount];        // rounds left; all 0 for an empty slot
    int32_t PartyCondition[kBtlPartySlots][kBtlAiConditions];    // each CharCondition flag, 1 or 0
    int32_t PartyStatus[kBtlPartySlots][kBtlStatusCount];        // rounds left of the party slot's statuses
    int32_t HpLost[kBtlEnemySlots];                               // MaxHp - Hp; 0 for an empty slot
};
// The snapshot as the last call left it (tests).
const BtlAiSnapshot& BtlAiSnapshotView();
// The snapshot rebuilt from the battle (the driver's first step).
void BtlAiTakeSnapshot();

// BtlEnemyTargetOrder: the weights of the six places of an order row
// (cumulative, of 10000) and the rows of formation positions by enemy slot.
struct BtlEnemyTargetOrders {
    int32_t Weights[kBtlFormationPositions];
    int32_t Attack[kBtlEnemySlots][kBtlFormationPositions];  // attacks and skills on one member
    int32_t Spell[kBtlEnemySlots][kBtlFormationPositions];   // spells on one member or a row, skills on a column
};
extern const BtlEnemyTargetOrders BtlEnemyTargetOrder;

// ---- Picks -----------------------------------------------------------------------------------------

// The weighted pick on enemy e's row of `order` (BtlEnemyTargetOrder.Attack
// or .Spell): r = draw % 10000 picks the place of the first weight above r;
// its member when one stands there and is not knocked out, else the first
// such member of the row from its start. The party slot, -1 none.
int32_t BtlAiWeightedPick(int32_t e, const int32_t (&order)[kBtlEnemySlots][kBtlFormationPositions]);
// A random member: from party slot draw % 4 on, the first slot (at most four
// looked at) holding a member not knocked out; -1 none.
int32_t BtlAiRandomMember();

// ---- Choosers ----------------------------------------------------------------------------------------

void BtlEnemyAiAttack(int32_t e);
// An attack on the slot of character c when present and not knocked out,
// else as BtlEnemyAiAttack.
void BtlEnemyAiAttackChar(int32_t e, int32_t c);
// Spells on the party (s spell, l level 0-3): a member by the spell order / a
// random member / the row of a member by the spell order / the row of a
// random member; an attack when the spell is impossible (spells sealed, or MP
// below its cost).
void BtlEnemyAiSpellOne(int32_t e, int32_t s, int32_t l);
void BtlEnemyAiSpellRandom(int32_t e, int32_t s, int32_t l);
void BtlEnemyAiSpellRow(int32_t e, int32_t s, int32_t l);
void BtlEnemyAiSpellRandomRow(int32_t e, int32_t s, int32_t l);
// The row of character c (present, not knocked out), else of a random
// member; BtlEnemyAiAttackChar(e, c) when the spell is impossible.
void BtlEnemyAiSpellCharRow(int32_t e, int32_t s, int32_t l, int32_t c);
// Weakening spells 38-40 (party status 3, 4, 5) on the row of a member by the
// spell order / on the whole party; ailment spells 31-34 (conditions 5, 6, 3,
// 4) likewise; boost spells 35-37 (enemy status 0, 1, 2) on all enemies with
// HP. They decline when the spell is impossible or when no battler of the
// range lacks the status (a member counts standing or knocked out).
int32_t BtlEnemyAiWeakenRow(int32_t e, int32_t s, int32_t l);
int32_t BtlEnemyAiWeakenAll(int32_t e, int32_t s, int32_t l);
int32_t BtlEnemyAiAilmentRow(int32_t e, int32_t s, int32_t l);
int32_t BtlEnemyAiAilmentAll(int32_t e, int32_t s, int32_t l);
int32_t BtlEnemyAiBoostAll(int32_t e, int32_t s, int32_t l);
// Heal spells: 18 or 20 on the enemy slot that lost the most HP (the lowest
// on a tie), 19 on all; they decline when no enemy lost HP and attack
// (answering 0) when the spell is impossible.
int32_t BtlEnemyAiHealOne(int32_t e, int32_t s, int32_t l);
int32_t BtlEnemyAiHealAll(int32_t e, int32_t s, int32_t l);
// Skills (t the skill type) on the whole party / on the enemy itself / on a
// member by the attack order / on the column of a member by the spell order /
// of a random member / of character c, else of a random member. An attack
// when the skill is impossible (skills sealed, no uses left; on itself also
// skill 21 under its status 27, 14 or 28, 28 under 14 or 28, 29 under 28).
void BtlEnemyAiSkillAll(int32_t e, int32_t t);
void BtlEnemyAiSkillSelf(int32_t e, int32_t t);
void BtlEnemyAiSkillOne(int32_t e, int32_t t);
void BtlEnemyAiSkillColumn(int32_t e, int32_t t);
void BtlEnemyAiSkillRandomColumn(int32_t e, int32_t t);
void BtlEnemyAiSkillCharColumn(int32_t e, int32_t t, int32_t c);

// ---- Behaviour patterns ------------------------------------------------------------------------------

// Pattern 0, the ordinary monsters: r = draw % 100 picks the action number of
// monster column 51 (r 0-39), 52 (40-69), 53 (70-89) or 54 (90-99); when its
// chooser declines, the fallback of column 55; when that declines too, an
// attack. Numbers outside 1-102 are attacks.
void BtlEnemyAiPattern0(int32_t e);
// Pattern 1, a confused enemy: draw % 100 of 50 or more, no action; else an
// attack on a random member.
void BtlEnemyAiPattern1(int32_t e);
// Patterns 2-13, the bosses: 2 monster 120, 3-7 the parts 121-125 by how
// many parts stand, 8 monster 100, 9 101, 10 104, 11 105, 12 107, 13 108.
void BtlEnemyAiPattern2(int32_t e);
void BtlEnemyAiPattern3(int32_t e);
void BtlEnemyAiPattern4(int32_t e);
void BtlEnemyAiPattern5(int32_t e);
void BtlEnemyAiPattern6(int32_t e);
void BtlEnemyAiPattern7(int32_t e);
void BtlEnemyAiPattern8(int32_t e);
void BtlEnemyAiPattern9(int32_t e);
void BtlEnemyAiPattern10(int32_t e);
void BtlEnemyAiPattern11(int32_t e);
void BtlEnemyAiPattern12(int32_t e);
void BtlEnemyAiPattern13(int32_t e);

// The snapshot cleared (module reset).
void BtlAiReset();
