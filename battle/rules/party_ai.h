// The party's automatic battle and party AI inside the battle folder: the
// round's plan (which enemy a member has aimed at, how much HP each enemy
// is expected to have left), the preferred target orders, the best attack,
// spell and technique of one member against the plan, the target rules the
// spell and technique scorers share, the lowering of the plan, the healing
// rules and the AI-controlled battle's driver. The drivers the command menu
// and the round call (BtlAutoAllAttack, BtlAutoFormationAttack,
// BtlAutoAttackOrSpell, BtlAutoAttackOrTechnique, BtlAutoAny) are declared
// in battle/rules/battle_rules.h.
//
// The drivers visit the formation positions 0-5 in order and give every
// member who can move (CharCanMove) a command; a member who is not given one
// keeps what its battler holds. The spell and technique scorers ask CanAct
// instead, so that a confused member still attacks. Nothing here draws or
// rolls: the estimates have no random part.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"

// ---- The plan ------------------------------------------------------------------------------

// HpLeft of an empty slot, below anything a scan takes.
constexpr int32_t kBtlPlanEmptyHp = -99999;

// Built at the start of every driver call and dropped at its end.
struct BtlAutoPlan {
    // -1 an empty slot, 0 not aimed at yet, 1 aimed at by a planned action.
    int32_t Targeted[kBtlEnemySlots];
    // The enemy's HP less everything planned against it (0 or below: expected
    // down); kBtlPlanEmptyHp for an empty slot.
    int32_t HpLeft[kBtlEnemySlots];
};
// Every slot from the enemy slots: an empty slot -1 and kBtlPlanEmptyHp, an
// occupied one 0 and its HP.
BtlAutoPlan BtlAutoPlanStart();

// The enemy slots a member at each formation position prefers, first to
// last: for attacks and blows within reach (rows 3-5 repeat rows 0-2), and
// for one-enemy spells and ranged blows.
inline constexpr int32_t BtlAutoAttackOrder[6][kBtlEnemySlots] = {
    {0, 3, 1, 4, 2, 5}, {1, 4, 0, 2, 3, 5}, {2, 5, 1, 4, 0, 3},
    {0, 3, 1, 4, 2, 5}, {1, 4, 0, 2, 3, 5}, {2, 5, 1, 4, 0, 3},
};
inline constexpr int32_t BtlAutoSpellOrder[6][kBtlEnemySlots] = {
    {0, 3, 1, 4, 2, 5}, {1, 4, 0, 2, 3, 5}, {2, 5, 1, 4, 0, 3},
    {3, 0, 4, 1, 5, 2}, {4, 1, 3, 5, 0, 2}, {5, 2, 4, 1, 3, 0},
};

// The first slot of `order` not aimed at yet, -1 none.
int32_t BtlAutoPreferred(const BtlAutoPlan& plan, const int32_t (&order)[kBtlEnemySlots]);
// The slot with the highest HpLeft (the lowest slot on a tie; an empty slot
// never), -1 none.
int32_t BtlAutoHighestHp(const BtlAutoPlan& plan);

// ---- Best choices of one member ------------------------------------------------------------

// A normal attack: the enemy slot (-1 none) and the amount the plan counts.
struct BtlAiAttack {
    int32_t Target;
    int32_t Damage;
};
// The member at formation position 0-5 (nobody, or failing CharCanMove: no
// target). A front member, or a back member with nobody in front of it,
// takes the first slot of its BtlAutoAttackOrder row not aimed at, else the
// highest HpLeft; the damage is the attack estimate, halved against a back
// slot whose front enemy is expected to stand. A covered back member only
// finishes an enemy (the first slot not aimed at in its row, then the
// lowest positive HpLeft): the full estimate, or no target.
BtlAiAttack BtlAiBestAttack(int32_t position, const BtlAutoPlan& plan);

// A spell or technique and what it promises: its id (spell 0-17, or the
// character's technique index 0-9; -1 none), its score, its target code and
// the amount it is expected to take from each enemy slot (0 for the slots
// the score does not count).
struct BtlAiPick {
    int32_t Id;
    int32_t Score;
    int32_t Target;
    int32_t Amounts[kBtlEnemySlots];
};
// The attack spell of the member at formation position 0-5 with the highest
// score (an equal score goes to the first chosen, or to a strictly cheaper
// spell); Id -1 and score 0 when nobody stands there, it cannot act, or no
// spell it knows and can pay for finds a use.
BtlAiPick BtlAiBestSpell(int32_t position, const BtlAutoPlan& plan);
// The same for the techniques of the member's BtlAiTechniqueList row; an
// equal score goes to a strictly cheaper technique once one is chosen, so a
// first candidate scoring 0 is not taken.
BtlAiPick BtlAiBestTechnique(int32_t position, const BtlAutoPlan& plan);
// Technique index t of character c for the member at formation position 0-5
// by the technique's own rule; score -1 when it finds no use (the plan is
// read, never changed).
BtlAiPick BtlAiScoreTechnique(int32_t c, int32_t t, int32_t position, const BtlAutoPlan& plan);

// The spells tried, in order: character 1's list, and everyone else's.
constexpr int kBtlAiSpellListLength = 18;
inline constexpr int32_t BtlAiSpellList[2][kBtlAiSpellListLength] = {
    {15, 13, 2, 5, 8, 11, 1, 4, 7, 10, 17, 16, 14, 12, 3, 0, 9, 6},
    {15, 13, 5, 11, 2, 8, 4, 10, 1, 7, 17, 16, 14, 12, 3, 0, 9, 6},
};
// The techniques each character 0-11 tries, in order, ended by -1.
constexpr int kBtlAiTechniqueCharacters = 12;
inline constexpr int32_t BtlAiTechniqueList[kBtlAiTechniqueCharacters][5] = {
    {1, 0, 2, 3, -1}, {0, -1}, {4, 5, -1}, {0, -1},    {3, 2, 1, 0, -1}, {0, -1},
    {1, 0, -1},       {0, -1}, {2, 0, 1, -1}, {1, 0, -1}, {1, 0, -1},       {1, 0, -1},
};

// ---- Target rules the scorers share ----------------------------------------------------------
//
// `raw` holds the amount of the action against each enemy slot (read only for
// the slots a rule looks at). An enemy lives while its HpLeft is above 0; its
// capped amount is the smaller of its amount and its HpLeft. A rule that
// finds no use answers score -1, target -1 and no amounts.

// One enemy: the first slot of `order` not aimed at, its amount uncapped
// (unless `capAlways`); else the highest HpLeft, capped and at least 1.
// `halveShielded`: against a back slot whose front enemy lives, the amount
// is halved first.
struct BtlAiOneEnemyRule {
    const int32_t (*order)[kBtlEnemySlots];
    bool halveShielded;
    bool capAlways;
};
BtlAiPick BtlAiRuleOneEnemy(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], BtlAiOneEnemyRule rule);
// All enemies (code 6): no use with fewer than two living enemies, nor with
// two or three all in one row. `columnSpell` (a spell, its caster knowing
// spell 17): two living enemies are no use in one column and scored in two.
BtlAiPick BtlAiRuleAllEnemies(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots], bool columnSpell);
// One row (7 or 8) / one column (10-12): the first row or column whose
// enemies nobody has aimed at, else the one whose living enemies promise
// most.
BtlAiPick BtlAiRuleRow(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]);
BtlAiPick BtlAiRuleColumn(const BtlAutoPlan& plan, const int32_t raw[kBtlEnemySlots]);
// No use.
BtlAiPick BtlAiNoUse();

// ---- Lowering the plan -------------------------------------------------------------------------

// An attack on slot t: aimed at; a back slot whose front enemy stands takes
// the damage off the front enemy, else off t.
void BtlAutoPlanAttack(BtlAutoPlan& plan, int32_t t, int32_t damage);
// A spell or technique: one slot (0-5) aimed at and lowered by the score;
// the groups (6, 7, 8, 10-12) each occupied slot aimed at and lowered by its
// amount; 13 each front slot and each back slot whose front enemy is down
// by now.
void BtlAutoPlanMagic(BtlAutoPlan& plan, const BtlAiPick& pick);

// ---- Healing rules and the AI-controlled battle --------------------------------------------------

// The member at formation position 0-5 heals or strengthens by its
// character's rule: 1 when a command was entered, 0 otherwise (also for
// nobody there; a position out of range is refused with a diagnostic). It
// does not ask whether the member can move.
int32_t BtlAiHealRules(int32_t position);
// The HP percentage the healing rules read for party slot 0-3: 100 for an
// empty slot, a knocked-out member or a maximum of 0, else HP x 100 / max.
int32_t BtlAiHpPercent(int32_t slot);
// Every member who can move: the healing rules first, then the best of
// attack, spell and technique as BtlAutoAny. The battle has no way to reach
// it yet (nothing sets the AI-controlled battle's flag).
void BtlAutoFull();
