// Character 7's techniques:
//   70 "哥哥！！": with character 6, its partner, the member leaps out of the
//     battle field, both come back in from the lower right and crush a row
//     of enemies between two rocks; the blows, at 50 % power, always land and
//     are decided while the script is built. The full form also writes the
//     partner's rows into the partner's own buffer, which play at the same
//     time (the partner is busy until they end);
//   71 "拋媚眼": a wink that may put paralysis, confusion, spell seal or
//     technique seal on each listed enemy, rolled while the script is built.
// Selectors BtlTechniqueAction_NN: the full builder while AnmSkip is
// nonzero, else the short one.
//
// Technique 70 needs character 6 in the party and a row target (codes 7 and
// 8): without them both forms write the pass rows (with a diagnostic) and
// nothing goes into another buffer.
#pragma once

#include <array>
#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"

inline constexpr int32_t BtlTec70Partner = 6;
inline constexpr int32_t BtlTec70Percent = 50;
// The wink's conditions (drawn modulo 4) and its chance in percent.
inline constexpr std::array<int32_t, 4> BtlWinkConditionTable = {2, 4, 5, 6};
inline constexpr int32_t BtlWinkChance = 25;

void BtlTechniqueActionFull_70(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_70(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// The partner's rows of technique 70 from *cursor of party slot `partner`'s
// buffer (a copy of its ScriptPc, which the caller keeps); placed whole, from
// row 0 when they would pass row 255 there.
void BtlTechniqueActionPartner_70(int32_t partner, int32_t index, int32_t code, int32_t* cursor);
void BtlTechniqueActionFull_71(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_71(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

inline constexpr BtlTecActionPair BtlTechniqueAction_70{BtlTechniqueActionFull_70, BtlTechniqueActionShort_70};
inline constexpr BtlTecActionPair BtlTechniqueAction_71{BtlTechniqueActionFull_71, BtlTechniqueActionShort_71};
