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
//     all enemies (6) to sleep, each enemy rolled while the script is built;
//   5 "精神統一": concentrates where it stands and heals itself (its impact);
//   6 "奪魂音波": a sound wave from the middle spot lowers the attack of an
//     enemy row (7, 8) or of all enemies (6), no roll;
//   7 "風神守護", 8 "輕風微步": self-buffs started by their impacts, the
//     member does not wait for them;
//   9 "背水之陣": writes its status 17 (defence into attack) at once, leaps at
//     one enemy (0-5) and strikes it.
// And the impacts of techniques 0 (the wave down a column), 1 (the blade
// over all enemies) and 5 (the heal); 7 and 8 start lasting buffs
// (battle/effects/techniques/lasting_buffs.h).
// Each has a selector (BtlTechniqueAction_NN: the full builder while AnmSkip
// is nonzero, else the short one) and the two builders, all with the five
// builder arguments (battle/effects/techniques/technique_rows.h).
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_rows.h"

// Techniques 1, 4 and 6 stand on formation position 1 less (40, 20); the
// moves between party-side spots take 6 frames.
BtlPoint BtlTec0MiddleSpot();
constexpr int32_t kBtlTec0SideStepFrames = 6;

// The frame of the techniques worked from the middle spot on an enemy row or
// all enemies (4 and 6). Full form: the effect animation's load, op 18 1,
// the move out and tint request `tint` raised. Then `body`(sink), the
// releases of the list and of formation positions 1 and 4; the full form
// lowers the tint and moves home; the end.
template <class Body>
void BtlTec0MiddleSpotFrame(const BtlRowSink& s, const BtlTecActor& a, bool full, int32_t tint, Body&& body) {
    constexpr int32_t kRun = 1;
    const BtlPoint spot = BtlTec0MiddleSpot();
    if (full) {
        BtlTecLoadAnime(s, a);
        BtlTecPose(s, kRun);
        BtlTecMove(s, BtlTecHome(a), spot, kBtlTec0SideStepFrames);
        BtlTecTint(s, tint, 1);
    }
    body(s);
    BtlTecReleaseList(s, a);
    BtlTecReleasePositions(s, {1, 4});
    if (full) {
        BtlTecTint(s, tint, -1);
        BtlTecReturn(s, a, spot, kBtlTec0SideStepFrames, BtlTecShows::BattleSet, false);
    }
    BtlTecEnd(s, a);
}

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

// Technique 6: the rounds of the enemies' attack down (status 3) by level.
inline constexpr BtlTecLevelTable BtlTec06Rounds = {4, 6, 8, 10};
// Impact 0: the wave's frames to the front of the column, the front and the
// back power (percent) by level.
inline constexpr BtlTecLevelTable BtlTecImpact00Frames = {10, 8, 6, 4};
inline constexpr BtlTecLevelTable BtlTecImpact00FrontPower = {70, 80, 90, 100};
inline constexpr BtlTecLevelTable BtlTecImpact00BackPower = {45, 65, 80, 95};
// Impact 1: the blade's power (percent) by level.
inline constexpr BtlTecLevelTable BtlTecImpact01Power = {50, 60, 70, 80};
// Impact 5: the glows and the frames between them by level.
inline constexpr BtlTecLevelTable BtlTecImpact05Glows = {4, 6, 8, 12};
inline constexpr BtlTecLevelTable BtlTecImpact05GlowFrames = {12, 8, 6, 4};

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

void BtlTechniqueActionFull_05(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_06(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_06(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_07(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_07(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_08(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_08(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_09(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_09(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The impacts: (member slot, technique index, target code).
void BtlTecImpactFull_00(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_00(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_01(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_01(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_05(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_05(int32_t r, int32_t index, int32_t code);

inline constexpr BtlTecActionPair BtlTechniqueAction_00{BtlTechniqueActionFull_00, BtlTechniqueActionShort_00};
inline constexpr BtlTecActionPair BtlTechniqueAction_01{BtlTechniqueActionFull_01, BtlTechniqueActionShort_01};
inline constexpr BtlTecActionPair BtlTechniqueAction_02{BtlTechniqueActionFull_02, BtlTechniqueActionShort_02};
inline constexpr BtlTecActionPair BtlTechniqueAction_03{BtlTechniqueActionFull_03, BtlTechniqueActionShort_03};
inline constexpr BtlTecActionPair BtlTechniqueAction_04{BtlTechniqueActionFull_04, BtlTechniqueActionShort_04};
inline constexpr BtlTecActionPair BtlTechniqueAction_05{BtlTechniqueActionFull_05, BtlTechniqueActionShortSelf};
inline constexpr BtlTecActionPair BtlTechniqueAction_06{BtlTechniqueActionFull_06, BtlTechniqueActionShort_06};
inline constexpr BtlTecActionPair BtlTechniqueAction_07{BtlTechniqueActionFull_07, BtlTechniqueActionShort_07};
inline constexpr BtlTecActionPair BtlTechniqueAction_08{BtlTechniqueActionFull_08, BtlTechniqueActionShort_08};
inline constexpr BtlTecActionPair BtlTechniqueAction_09{BtlTechniqueActionFull_09, BtlTechniqueActionShort_09};

inline constexpr BtlTecImpactPair BtlTecImpact_00{BtlTecImpactFull_00, BtlTecImpactShort_00};
inline constexpr BtlTecImpactPair BtlTecImpact_01{BtlTecImpactFull_01, BtlTecImpactShort_01};
inline constexpr BtlTecImpactPair BtlTecImpact_05{BtlTecImpactFull_05, BtlTecImpactShort_05};
