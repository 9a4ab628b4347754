// Character 0's techniques: the actor scripts of techniques 0-4.
//   0 "音速斬": steps to the firing spot of an enemy column (codes 10-12) and
//     fires a wave down it (its impact);
//   1 "空斬波": steps to the middle spot and sweeps all enemies (code 6) with
//     an air blade (its impact);
//   2 "亂舞之風": runs up to one enemy (0-5) and slashes it 2-8 times, each
//     hit rolled while the script is built;
//   3 "鷹眼": runs up and strikes one enemy (0-5) that never dodges, a
//     critical by the level's chance;
//   4 "寂靜之月": dances on the middle spot and puts an enemy row (7, 8) or
//     all enemies (6) to sleep, each enemy rolled while the script is built.
// Each has a selector (BtlTechniqueAction_NN: the full builder while AnmSkip
// is nonzero, else the short one) and the two builders, all with the five
// builder arguments (battle/effects/techniques/technique_rows.h).
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// Technique 3: the chance of a critical, percent, by level.
inline constexpr BtlTecLevelTable BtlTec03CriticalChance = {40, 70, 90, 100};
// Technique 4: the chance of sleep, percent, by level.
inline constexpr BtlTecLevelTable BtlTec04SleepChance = {75, 90, 90, 100};
// Technique 2: hits by level and by a draw modulo 8.
constexpr int kBtlHitCountDraws = 8;
inline constexpr int32_t BtlHitCountTable[kBtlTecLevels][kBtlHitCountDraws] = {
    {2, 2, 2, 3, 3, 3, 4, 4},
    {3, 3, 3, 4, 4, 4, 5, 5},
    {4, 4, 4, 5, 5, 5, 6, 6},
    {5, 5, 5, 6, 6, 6, 7, 8},
};

void BtlTechniqueActionFull_00(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_00(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_01(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_01(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_02(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_02(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_03(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_03(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_04(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_04(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

inline constexpr BtlTecActionPair BtlTechniqueAction_00{BtlTechniqueActionFull_00, BtlTechniqueActionShort_00};
inline constexpr BtlTecActionPair BtlTechniqueAction_01{BtlTechniqueActionFull_01, BtlTechniqueActionShort_01};
inline constexpr BtlTecActionPair BtlTechniqueAction_02{BtlTechniqueActionFull_02, BtlTechniqueActionShort_02};
inline constexpr BtlTecActionPair BtlTechniqueAction_03{BtlTechniqueActionFull_03, BtlTechniqueActionShort_03};
inline constexpr BtlTecActionPair BtlTechniqueAction_04{BtlTechniqueActionFull_04, BtlTechniqueActionShort_04};
