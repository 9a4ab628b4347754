// The techniques of characters 9 and 11:
//   90 "龍神斬": one blow at 300 % power on one enemy, decided while the
//     script is built, in two stages (the first shows the hit, the second
//     the number);
//   91 "Ｃ•幟紅狂焰劍": the sealed sword's light on the listed enemies from
//     the middle of the party side (its impact deals the damage);
//   92 "御子之力": the member's values raised (its impact);
//   110 "百花齊放": 32 missiles from the box on the member's back, each
//     picking its enemy and amount when it is spawned (generic kind 25);
//   111 "超特大飛彈": one huge missile rising over the battle before its
//     impact drops it on one enemy.
// Selectors BtlTechniqueAction_NN: the full builder while AnmSkip is
// nonzero, else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_dispatch.h"

// Technique 90's power in percent, and the number of technique 110's
// missiles.
inline constexpr int32_t BtlTec90Percent = 300;
inline constexpr int32_t BtlTec110Missiles = 32;

void BtlTechniqueActionFull_90(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_90(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_91(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_91(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_92(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_110(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_110(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_111(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

inline constexpr BtlTecActionPair BtlTechniqueAction_90{BtlTechniqueActionFull_90, BtlTechniqueActionShort_90};
inline constexpr BtlTecActionPair BtlTechniqueAction_91{BtlTechniqueActionFull_91, BtlTechniqueActionShort_91};
inline constexpr BtlTecActionPair BtlTechniqueAction_92{BtlTechniqueActionFull_92, BtlTechniqueActionShortSelf};
inline constexpr BtlTecActionPair BtlTechniqueAction_110{BtlTechniqueActionFull_110, BtlTechniqueActionShort_110};
inline constexpr BtlTecActionPair BtlTechniqueAction_111{BtlTechniqueActionFull_111, BtlTechniqueActionShortPlain};
