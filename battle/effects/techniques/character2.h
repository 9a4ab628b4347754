// Character 2's techniques: the blows it strikes, its ground punch, its iron
// body and its roar, and the protection it gives its allies.
//   20 "使力蠻幹": a full-power blow at no more than 50 % accuracy;
//   21 "致命一擊": a leaping blow that leaves the member resting a round
//     (status 19);
//   22 "喔啦喔啦喔啦！": three rounds of blows, each stronger; status 20 counts
//     the rounds;
//   23 "趕盡殺絕": a finishing blow by chance, half power otherwise;
//   24 "大地怒吼": a punch into the ground under all enemies (its impact deals
//     the damage);
//   25 "別看扁我！": a blow that grows with the HP the member has lost;
//   26 "肉體大爆炸": the iron body (a lasting buff started by its impact);
//   27 "友情援護", 28 "交給我吧！": one ally / the whole party under the
//     member's protection (status 18) for the rest of the round;
//   29 "一喝！": a roar that confuses the listed enemies by chance.
// Selectors BtlTechniqueAction_NN: the full builder while AnmSkip is
// nonzero, else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// The level tables.
extern const BtlTecLevelTable BtlTec20Percent;
extern const BtlTecLevelTable BtlTec21Percent;
extern const BtlTecLevelTable BtlTec22Percent[3];  // by round 1-3
extern const BtlTecLevelTable BtlTec23Chance;
extern const BtlTecLevelTable BtlTec25Bonus;
extern const BtlTecLevelTable BtlTec29Chance;

// Technique 22's round 1-3 for party slot r: from status 20's rounds left
// (0 round 1, 2 round 2, 1 round 3; anything else round 1).
int32_t BtlTec22Round(int32_t r);

void BtlTechniqueActionFull_20(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_20(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_21(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_21(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_22(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_22(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_23(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_23(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_24(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_25(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_25(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_26(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_26(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_27(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_27(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_28(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_28(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_29(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_29(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The short actor script of the techniques whose impact works on the whole
// target list (24, 53, 82): op 217, op 130, op 2, op 36, op 68 i for each
// listed target, op 18 0, op 9, op 15. Ignores the flag.
void BtlTechniqueActionShortAll(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

inline constexpr BtlTecActionPair BtlTechniqueAction_20{BtlTechniqueActionFull_20, BtlTechniqueActionShort_20};
inline constexpr BtlTecActionPair BtlTechniqueAction_21{BtlTechniqueActionFull_21, BtlTechniqueActionShort_21};
inline constexpr BtlTecActionPair BtlTechniqueAction_22{BtlTechniqueActionFull_22, BtlTechniqueActionShort_22};
inline constexpr BtlTecActionPair BtlTechniqueAction_23{BtlTechniqueActionFull_23, BtlTechniqueActionShort_23};
inline constexpr BtlTecActionPair BtlTechniqueAction_24{BtlTechniqueActionFull_24, BtlTechniqueActionShortAll};
inline constexpr BtlTecActionPair BtlTechniqueAction_25{BtlTechniqueActionFull_25, BtlTechniqueActionShort_25};
inline constexpr BtlTecActionPair BtlTechniqueAction_26{BtlTechniqueActionFull_26, BtlTechniqueActionShort_26};
inline constexpr BtlTecActionPair BtlTechniqueAction_27{BtlTechniqueActionFull_27, BtlTechniqueActionShort_27};
inline constexpr BtlTecActionPair BtlTechniqueAction_28{BtlTechniqueActionFull_28, BtlTechniqueActionShort_28};
inline constexpr BtlTecActionPair BtlTechniqueAction_29{BtlTechniqueActionFull_29, BtlTechniqueActionShort_29};

// The cover scripts' two forms (the selectors are in
// battle/effects/technique_effects.h): character 2's dash onto member p's
// home or to enemy e's approach spot, its wait there facing e and its way
// back (the short forms only wait where it stands); member p's step aside
// with its wait of 20 (or w) frames and the room op 248's fetch writes into
// (the short form only the room).
void BtlCoverRushToAllyFull(int32_t p, int32_t e);
void BtlCoverRushToAllyShort(int32_t p, int32_t e);
void BtlCoverRushToEnemyFull(int32_t e);
void BtlCoverRushToEnemyShort(int32_t e);
void BtlCoveredStepAsideFull(int32_t p);
void BtlCoveredStepAsideForFull(int32_t p, int32_t w);
void BtlCoveredStepAsideShort(int32_t p);
