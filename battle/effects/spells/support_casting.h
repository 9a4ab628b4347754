// A party member casting a support spell 31-41: the ailment spells 31-34 and
// the lower spells 38-40 on enemies share one model (load, flash, tint,
// casting sound, pose 11, wait 40, a cast sprite in front of the caster, the
// incantation, the list result op 213, pose 12, the impact, the wait, one
// op 68 per target, tint off, the end); the raise spells 35-37 are cast like
// the recovery spells (battle/effects/spells/recovery_casting.h); the drain
// spell 41 like an attack spell on one enemy. Each script ends with its
// cursor on its op 15.
#pragma once

#include <cstdint>

#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/recovery_casting.h"
#include "battle/effects/spells/spell_dispatch.h"

// The full forms: (row = the caster's party slot, spell, target code, cursor).
void BtlSpellActionFull31(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull32(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull33(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull34(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull35(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull36(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull37(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull38(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull39(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull40(int32_t row, int32_t spell, int32_t target, int32_t* cursor);
void BtlSpellActionFull41(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

// The short form of the ailment and lower spells: op 213, the impact, a
// yield, the wait, one op 68 per target, the end.
void BtlSpellActionShort31(int32_t row, int32_t spell, int32_t target, int32_t* cursor);

inline constexpr BtlSpellCastingTriple BtlSpellActionSelector31{BtlSpellActionFull31, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector32{BtlSpellActionFull32, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector33{BtlSpellActionFull33, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector34{BtlSpellActionFull34, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector35{BtlSpellActionFull35, BtlSpellActionShort19};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector36{BtlSpellActionFull36, BtlSpellActionShort19};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector37{BtlSpellActionFull37, BtlSpellActionShort19};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector38{BtlSpellActionFull38, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector39{BtlSpellActionFull39, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector40{BtlSpellActionFull40, BtlSpellActionShort31};
inline constexpr BtlSpellCastingTriple BtlSpellActionSelector41{BtlSpellActionFull41, BtlSpellActionShort};

// The family's dispatch rows: the casting rows of spells 31-41.
BtlSpellFamily BtlSupportCastingFamily();
