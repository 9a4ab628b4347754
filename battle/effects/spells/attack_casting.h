// A party member casting an attack spell 0-17: the casting scripts. The
// spells follow four shapes:
//   - one enemy (0, 3, 6, 9, 12, 14, 16): pose, flash, incantation, result
//     op 200, a cast sprite at the effect origin (none for 16), the impact;
//   - one enemy row (1, 4, 7, 10): the same without the cast sprite, with the
//     list result op 211 and a release row per target;
//   - all enemies (the summons 2, 5, 8, 11, 13, 15): a summoning circle held
//     for 60 frames with its looping sound and a second flash before the
//     incantation, the list result op 213, and the battle windows hidden
//     while the impact plays (not for 2);
//   - one enemy column (17): the caster walks to the front of the column,
//     casts there with the list result op 212 and walks back.
// The short forms (AnmSkip 0) write only the result, the impact, the wait,
// the releases and the end. Each script ends with its cursor on its op 15.
// The impacts (ops 128) follow in the impact families.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// The full forms: (row = the caster's party slot, spell, target code, cursor).
void BtlSpellActionFull0(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull1(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull2(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull3(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull4(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull5(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull6(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull7(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull8(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull9(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull10(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull11(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull12(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull13(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull14(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull15(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull16(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull17(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

// The short forms: the one-enemy spells (and 41); the row spells; the
// summons; the column spell.
void BtlSpellActionShort(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort1(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort2(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort17(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

// The selectors: the full form while AnmSkip is nonzero, else the short one.
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector0{BtlSpellActionFull0, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector1{BtlSpellActionFull1, BtlSpellActionShort1};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector2{BtlSpellActionFull2, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector3{BtlSpellActionFull3, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector4{BtlSpellActionFull4, BtlSpellActionShort1};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector5{BtlSpellActionFull5, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector6{BtlSpellActionFull6, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector7{BtlSpellActionFull7, BtlSpellActionShort1};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector8{BtlSpellActionFull8, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector9{BtlSpellActionFull9, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector10{BtlSpellActionFull10, BtlSpellActionShort1};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector11{BtlSpellActionFull11, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector12{BtlSpellActionFull12, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector13{BtlSpellActionFull13, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector14{BtlSpellActionFull14, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector15{BtlSpellActionFull15, BtlSpellActionShort2};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector16{BtlSpellActionFull16, BtlSpellActionShort};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector17{BtlSpellActionFull17, BtlSpellActionShort17};

// The one-enemy shape with another spell's values (the drain spell 41 is
// cast like the attack spells at one enemy).
struct BtlCastingSpell;
void BtlWriteOneEnemyCasting(const BtlCastingSpell& params, int32_t row, int32_t spell, int32_t target,
                             int32_t* cursor);
// The column of spell 17's target code 10-12; any other code counts as
// column 0 (diagnostic). The casting and the impact aim at the same column.
int32_t BtlSpellColumn(int32_t target);

// The family's dispatch rows: the casting rows of spells 0-17.
BtlSpellFamily BtlAttackCastingFamily();
