// An enemy casting one of its 24 spells (0, 1, 3, 4, 6, 7, 9, 10, 12, 14,
// 18-20, 31-41): the casting scripts. Every full form follows one model:
//   load (op 194), the monster's cast pose, the flash at its casting point
//   from emitter 4 + e, tint, casting sound, the monster's casting wait (or
//   incantation), [cast sprite], result, [cast sprite, wait], op 129 with
//   the spell level, the monster's return to standing, op 36, the release
//   rows, tint off, op 12, op 15
// where the three cast-style places come from battle/effects/spells/
// enemy_cast_styles.h, and the spells differ in their effect file, flash
// colour, tint request, result op (201 one member, 202 the list, 203 one ally,
// 204 the allies, 205 the list's first four), whether and where a cast
// sprite shows at the monster's effect origin, and their release rows (op 72
// the member of entry 0, op 78 k per list entry, op 73 the ally of entry 0,
// op 71 every ally). The short forms (AnmSkip 0): result, op 129, two
// yields, op 36, the release, op 12, op 15. Each script ends with its cursor
// on its op 15.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// The full forms: (enemy slot, spell, level, target code, cursor).
void BtlEnemySpellActionFull0(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull1(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull3(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull4(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull6(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull7(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull9(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull10(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull12(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull14(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull18(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull19(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull20(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull31(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull32(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull33(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull34(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull35(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull36(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull37(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull38(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull39(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull40(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionFull41(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);

// The short forms: one member (201, op 72); a row (202, op 78 per entry);
// one ally (203, op 73); every ally (204, op 71); the ailment and lower
// spells (205, op 78 per entry).
void BtlEnemySpellActionShort(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionShort1(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionShort18(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionShort19(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);
void BtlEnemySpellActionShort31(int32_t enemy, int32_t spell, int32_t level, int32_t target, int32_t* cursor);

// The selectors: the full form while AnmSkip is nonzero, else the short one.
using BtlEnemyCastTriple = BtlEnemySpellCastingTriple;
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector0{BtlEnemySpellActionFull0, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector1{BtlEnemySpellActionFull1, BtlEnemySpellActionShort1};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector3{BtlEnemySpellActionFull3, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector4{BtlEnemySpellActionFull4, BtlEnemySpellActionShort1};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector6{BtlEnemySpellActionFull6, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector7{BtlEnemySpellActionFull7, BtlEnemySpellActionShort1};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector9{BtlEnemySpellActionFull9, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector10{BtlEnemySpellActionFull10,
                                                                   BtlEnemySpellActionShort1};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector12{BtlEnemySpellActionFull12, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector14{BtlEnemySpellActionFull14, BtlEnemySpellActionShort};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector18{BtlEnemySpellActionFull18,
                                                                   BtlEnemySpellActionShort18};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector19{BtlEnemySpellActionFull19,
                                                                   BtlEnemySpellActionShort19};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector20{BtlEnemySpellActionFull20,
                                                                   BtlEnemySpellActionShort18};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector31{BtlEnemySpellActionFull31,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector32{BtlEnemySpellActionFull32,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector33{BtlEnemySpellActionFull33,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector34{BtlEnemySpellActionFull34,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector35{BtlEnemySpellActionFull35,
                                                                   BtlEnemySpellActionShort19};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector36{BtlEnemySpellActionFull36,
                                                                   BtlEnemySpellActionShort19};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector37{BtlEnemySpellActionFull37,
                                                                   BtlEnemySpellActionShort19};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector38{BtlEnemySpellActionFull38,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector39{BtlEnemySpellActionFull39,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector40{BtlEnemySpellActionFull40,
                                                                   BtlEnemySpellActionShort31};
inline constexpr BtlEnemyCastTriple BtlEnemySpellActionSelector41{BtlEnemySpellActionFull41, BtlEnemySpellActionShort};

// The family's dispatch rows: the enemy casting rows of the 24 spells.
BtlSpellFamily BtlEnemyCastingFamily();
