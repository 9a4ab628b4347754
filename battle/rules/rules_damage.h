// Damage of physical blows, and the charge of party spells.
//
// Each side's value runs through its ordered step table (battle/rules/
// rules_status.h), truncating toward zero at every step:
//   A, party attack (the member's character id; statuses of its party slot):
//     GetCharAttack; status 8 x200 %; 7, 14, 0, 3 by level; burn / 2; curse
//     / 2; for the normal attack and its estimate only, status 17 then adds
//     the defence D (GetCharDefence; statuses 9, 1, 4 by level; curse / 2).
//   E, enemy defence: the slot's Defence; statuses 1, 4 by level; 28 x150 %;
//     frozen x2; then 0 under pierce, else / 2 under curse.
//   F, enemy attack: the slot's Attack; status 14 x150 %; 0, 3 by level;
//     curse / 2; burn / 2.
//   G, member defence: GetCharDefence; status 8 x200 %; 7, 9, 1, 4 by level;
//     frozen x2; curse / 2; then 0 under pierce or status 17.
// Pierce is nonzero for a critical hit: the defence counts 0 and a guard does
// not apply. A percentage scales the base result, truncating, with no
// minimum afterwards. A character outside the party has no statuses.
#pragma once

#include <cstdint>

// atk x 40 % + (atk - def) / 4, plus GameRand() % spread when the spread
// atk x 20 % exceeds 1 (one draw, else none); at least 1.
int32_t BtlDamageBase(int32_t atk, int32_t def);
// The expected form, no draw: atk x 50 % + (atk - def) / 4, at least 1.
int32_t BtlDamageBase2(int32_t atk, int32_t def);

// Party normal attack of `character` on enemy slot e: BtlDamageBase(A, E).
// An enemy slot out of range gives 0 with a diagnostic (no draw); so do
// the forms below.
int32_t BtlAttackDamage(int32_t character, int32_t e, int32_t pierce);
int32_t BtlAttackDamageEstimate(int32_t character, int32_t e, int32_t pierce);
// Physical technique: percent x BtlDamageBase(A without status 17, E) / 100.
int32_t BtlTechPhysDamage(int32_t character, int32_t e, int32_t pierce, int32_t percent);
int32_t BtlTechPhysDamageEstimate(int32_t character, int32_t e, int32_t pierce, int32_t percent);
// Enemy slot e's normal attack on party slot k: BtlDamageBase(F, G); the
// special scaled by percent. Against a guarding member (its battler's
// Guarding) without pierce: one more draw; below (G - F) / 10 (at least 1)
// the blow does 1, else half.
int32_t BtlEnemyAttackDamage(int32_t e, int32_t k, int32_t pierce);
int32_t BtlEnemySpecialDamage(int32_t e, int32_t k, int32_t pierce, int32_t percent);

// While status 26 of party slot k is on, *amount x 250 / 400 / 600 % for
// level 1 / 2 / 3 (any other level: unchanged).
void BtlApplyCharge(int32_t k, int32_t* amount);
// Ends status 26 of party slot k (RoundsLeft 0) and releases its two aura
// objects (BtlReleaseAura).
void BtlEndCharge(int32_t k);
