// A party member casting a recovery spell 18-30 (heal 18, heal all 19, full
// heal 20, grace 21, revive 22 and 23, the cures 24-30): the casting scripts.
// All but grace follow one model, which the raise spells 35-37 share:
//   load, flash, tint, casting sound, pose 11, wait 40, incantation, result,
//   pose 13, impact, wait for it, release, tint off, pose 0, op 9, op 15
// with each spell's effect file, flash colour, tint request, result op and
// release op. A revive whose target lies away from its place (its
// CoverTarget set) first fetches it home: the rescue dash
// (battle/actions/cover_dash.h) comes between the load and the flash. Grace
// plays a sprite at the caster's hand and hides the battle windows while its
// impact plays. The short forms (AnmSkip 0) write the result, the impact, a
// yield, the wait, the release and the end. Each script ends with its cursor
// on its op 15.
#pragma once

#include <cstdint>

#include "battle/effects/spells/casting_steps.h"
#include "battle/effects/spells/spell_dispatch.h"

// The full forms: (row = the caster's party slot, spell, target code, cursor).
void BtlSpellActionFull18(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull19(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull20(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull21(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull22(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull23(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull24(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull25(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull26(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull27(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull28(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull29(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull30(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

// The short forms: heal (op 209, 66); heal all and the raise spells (214,
// 70); full heal and the revives (210, 66); grace (215, 70); the cures (200, 66).
void BtlSpellActionShort18(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort19(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort20(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort21(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionShort24(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

// The selectors: the full form while AnmSkip is nonzero, else the short one.
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector18{BtlSpellActionFull18, BtlSpellActionShort18};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector19{BtlSpellActionFull19, BtlSpellActionShort19};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector20{BtlSpellActionFull20, BtlSpellActionShort20};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector21{BtlSpellActionFull21, BtlSpellActionShort21};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector22{BtlSpellActionFull22, BtlSpellActionShort20};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector23{BtlSpellActionFull23, BtlSpellActionShort20};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector24{BtlSpellActionFull24, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector25{BtlSpellActionFull25, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector26{BtlSpellActionFull26, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector27{BtlSpellActionFull27, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector28{BtlSpellActionFull28, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector29{BtlSpellActionFull29, BtlSpellActionShort24};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector30{BtlSpellActionFull30, BtlSpellActionShort24};

// A spell of the recovery model: its load, flash colour and tint request, its
// result op and release op.
struct BtlRecoverySpell {
    BtlCastingSpell Params;
    int32_t Result = 0;
    int32_t Release = 0;
};
// The recovery model's full form with the spell's values (no rescue dash).
void BtlWriteRecoveryCasting(const BtlRecoverySpell& values, int32_t row, int32_t spell, int32_t target,
                             int32_t* cursor);

// The family's dispatch rows: the casting rows of spells 18-30.
BtlSpellFamily BtlRecoveryCastingFamily();
