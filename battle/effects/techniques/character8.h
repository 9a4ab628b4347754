// Character 8's techniques 80-85:
//   80: volleys of thrown knives on one enemy from the column spot, each knife
//     a generic effect that rolls its own hit when it is spawned; at level 3
//     a pair of finale knives that shatter a frozen enemy after a critical;
//   81: ten slashes, three follow-up sparks and a final blow on one enemy,
//     every outcome decided while building;
//   82: a blade wave on the target list, its impact doing the work;
//   83: a poisoned knife from the column spot, its impact doing the work;
//   84: a mist, its impact doing the work;
//   85: the farewell: the battle ends as after an escape and the others walk
//     off (one builder for both settings).
// Selectors BtlTechniqueAction_8N: the full builder while AnmSkip is nonzero,
// else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/techniques/character2.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// The power of technique 81's blows by level, in percent.
inline constexpr BtlTecLevelTable BtlSlashPowerTable = {10, 20, 30, 40};

// 1 once a slash of technique 81 was critical since its script was built;
// its builders clear it, its final blow reads it. It keeps its value after
// the technique.
extern int32_t BtlSlashCritFlag;

// One slash of technique 81 on the actor's target, decided now: the hit roll
// (BtlPhysHit), the damage at the level's power (worked out on a miss too),
// the element rate, halved under the back-row redirect and at least 1. Rows:
// a miss op 245 (t, 4), op 107, op 165 3, op 244 4, then the hit's rows; a
// hit op 133 (d, 7, 0), op 86 hold, the spark kind 2 at `at`; a critical op
// 133 (d, 7, 1), op 86 hold, spark kind 3 (and the crit flag set). Returns
// the roll (0 miss, 1 hit, 2 critical).
int32_t BtlSlashHit(const BtlRowSink& sink, const BtlTecActor& a, BtlTecSparkSpot at, int32_t hold);
// The extra spark after a slash with roll r: after a miss only over an enemy
// already at HP 0 (op 245 (t, 2), op 244 2, the spark kind 2); kind 2 after
// a hit, 3 after a critical; nothing for another value.
void BtlSlashFollowUp(const BtlRowSink& sink, const BtlTecActor& a, BtlTecSparkSpot at, int32_t r);

void BtlTechniqueActionFull_80(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_80(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_81(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_81(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_82(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_83(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_83(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_84(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_84(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// Technique 85's one builder: the channel slot + 3 is loaded with the voice
// while building; without it the rows that play, wait for and free it are
// left out.
void BtlTechniqueActionOnly_85(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

inline constexpr BtlTecActionPair BtlTechniqueAction_80{BtlTechniqueActionFull_80, BtlTechniqueActionShort_80};
inline constexpr BtlTecActionPair BtlTechniqueAction_81{BtlTechniqueActionFull_81, BtlTechniqueActionShort_81};
inline constexpr BtlTecActionPair BtlTechniqueAction_82{BtlTechniqueActionFull_82, BtlTechniqueActionShortAll};
inline constexpr BtlTecActionPair BtlTechniqueAction_83{BtlTechniqueActionFull_83, BtlTechniqueActionShort_83};
inline constexpr BtlTecActionPair BtlTechniqueAction_84{BtlTechniqueActionFull_84, BtlTechniqueActionShort_84};
inline constexpr BtlTecActionPair BtlTechniqueAction_85{BtlTechniqueActionOnly_85, BtlTechniqueActionOnly_85};
