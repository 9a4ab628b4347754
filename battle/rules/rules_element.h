// Element rules: how the elements of spells, techniques and enemy attacks
// scale their amounts (damage or healing).
//
// Elements 0 fire, 1 ice, 2 wind, 3 thunder, 4 light, 5 dark; any other
// value (6 void, 7 none, 8 several) leaves every amount unchanged. A member's
// element value is BtlResistOf (0-20; 20 under status 8 of its party slot,
// halved under curse). An enemy's element value is its slot's Elements[el]
// (scaled by its status 6 by level, then halved under curse); when an enemy
// attacks or heals it uses its element level L instead: 10 run through the
// same steps (5 / 2 / 2 / 0 under status 6, halved under curse).
//
// Amounts are scaled in place through the pointer, truncating toward zero;
// a null pointer, or a slot or element out of range, leaves nothing changed
// (a slot with a diagnostic).
#pragma once

#include <cstdint>

constexpr int kBtlElementDiffRates = 41;
constexpr int kBtlElementRates = 21;
// Percent by (attacker value - defender value + 20), clamped to 0-40: equal values 100 %.
inline constexpr int32_t BtlElementDiffRateTable[kBtlElementDiffRates] = {
    0,   5,   10,  15,  20,  25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95, 100,
    105, 110, 115, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200};
// Percent by one element value 0-20: 10 gives 100 %.
inline constexpr int32_t BtlElementRateTable[kBtlElementRates] = {
    0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};

// Character c's element value for element 0-5 (its record; 0 out of range).
int32_t BtlResistOf(int32_t character, int32_t element);
// The element of spell 0-43 / of character c's technique 0-9 (7, none, with
// a diagnostic for a number out of range).
int32_t BtlElementOfSpell(int32_t spell);
int32_t BtlElementOfTech(int32_t character, int32_t technique);
// Enemy slot e's element level L (0-10).
int32_t BtlEnemyElementLevel(int32_t e);

// Party spell / technique of character c on enemy slot e: the difference
// rate of the member's value against the enemy's, at least 1; fire on a
// burnt enemy then doubles. The estimates use L in place of the enemy's value.
void BtlSpellElementRate(int32_t character, int32_t spell, int32_t e, int32_t* amount);
void BtlTechElementRate(int32_t character, int32_t technique, int32_t e, int32_t* amount);
void BtlSpellElementRateEstimate(int32_t character, int32_t spell, int32_t e, int32_t* amount);
void BtlTechElementRateEstimate(int32_t character, int32_t technique, int32_t e, int32_t* amount);
// A blow of element 0-5 with power 0-3: the index a - d + 20 (status 8 not
// applied to a) scaled by 110 / 125 / 150 / 200 %, rate 5 % per point with no
// upper bound; at least 1; fire on a burnt enemy doubles.
void BtlElementRatePower(int32_t character, int32_t element, int32_t e, int32_t* amount, int32_t power);
// Party spell on members (healing): the element rate of the caster's value
// clamped to 0-20, at least 1.
void BtlSpellLevelRate(int32_t character, int32_t spell, int32_t* amount);

// Enemy slot e against party slot k: the difference rate of L against the
// member's value (a result of 0 or less becomes 1); fire: burn x2, then
// status 16 by level (50 / 25 / 25 / 0 %); ice: status 11 the same.
// The normal attack (the monster's attack element) ends there, with no
// minimum. A monster spell also takes the barrier, status 12 by level (75 /
// 50 / 25 / 0 %), and a skill only when `barrier` is nonzero; both end with
// a minimum of 1.
void BtlMonsterElementRate(int32_t e, int32_t k, int32_t* amount);
void BtlEnemySpellElementRate(int32_t e, int32_t spell, int32_t k, int32_t* amount);
void BtlEnemyElementRateEx(int32_t e, int32_t element, int32_t k, int32_t* amount, int32_t barrier);
// A monster's healing spell: the element rate of the caster's L, at least 1.
void BtlElementGuardRate(int32_t e, int32_t spell, int32_t* amount);
