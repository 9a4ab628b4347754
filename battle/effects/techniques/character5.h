// Character 5's techniques 50-56 and their impacts:
//   50 "雷暴狂襲": 3, 6, 9 or 10 fiery slashes on one enemy by level; an enemy
//     that took at least one of them is set burning;
//   51 "交叉狂斬": the member gives up half its maximum HP and the enemy falls
//     at once, unless its monster cannot be felled outright;
//   52 "炎吠劍芒": one slash in an element chosen while the script is built;
//   53 "爆裂火丸": a great fireball bursts over the enemies into fragments
//     that strike random enemies (generic effect kind 22);
//   54 "爆裂電流": fire absorb, a lasting buff (battle/effects/techniques/
//     lasting_buffs.h); the member does not wait for it;
//   55 "封魔之炎": a flame flies to each target and may seal its spells
//     (generic effect kind 32);
//   56 "炎之壁": a fire wall on each listed member (generic effect kind 43);
//     the member does not wait for it.
// 50-52 strike in the melee frame and have no impact; 53-56 are cast where
// the member stands. Selectors BtlTechniqueAction_NN and BtlTecImpact_NN:
// the full builder while AnmSkip is nonzero, else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/techniques/character2.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// Technique 50's blows by level: groups of three, the third blow of the
// last group being the final blow, or (FinalWait above 0) the final blow
// alone after the groups and a wait of FinalWait frames.
struct BtlTec50Schedule {
    int32_t Groups;
    int32_t FinalWait;
};
inline constexpr BtlTec50Schedule BtlTec50Blows[kBtlTecLevels] = {{1, 0}, {2, 0}, {3, 0}, {3, 15}};
// The waits before the three blows of a group, and after the group.
inline constexpr int32_t BtlTec50GroupWaits[3] = {2, 5, 4};
constexpr int32_t kBtlTec50GroupEndWait = 4;
// A slash's power (percent), its hit and critical spark kinds.
constexpr int32_t kBtlTec50Percent = 20;
constexpr int32_t kBtlTec50Spark = 12, kBtlTec50CritSpark = 13;

// Technique 52's power (percent) by level, and the spark kind of each
// element 0-5 (fire, ice, wind, thunder, light, darkness).
inline constexpr BtlTecLevelTable BtlTec52Power = {100, 105, 110, 115};
constexpr int32_t kBtlTec52Elements = 6;
inline constexpr int32_t BtlTec52ElementSpark[kBtlTec52Elements] = {5, 6, 7, 9, 10, 8};
// Technique 52's element when `character` strikes enemy slot `e` at
// technique level `level`: level 0 one draw modulo 6; above it the elements
// of the greatest value (the character's own element levels at 1 and 2,
// halved under curse; at 3 what BtlElementRatePower makes of 100 at power 3
// on the enemy), taken in ascending order, one draw picking among two or
// more.
int32_t BtlTec52Element(int32_t character, int32_t e, int32_t level);

void BtlTechniqueActionFull_50(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_50(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_51(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_51(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_52(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_52(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_53(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_54(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_55(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_56(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_56(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The impacts: (member slot, technique index, target code).
void BtlTecImpactFull_53(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_53(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_55(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_55(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_56(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_56(int32_t r, int32_t index, int32_t code);

inline constexpr BtlTecActionPair BtlTechniqueAction_50{BtlTechniqueActionFull_50, BtlTechniqueActionShort_50};
inline constexpr BtlTecActionPair BtlTechniqueAction_51{BtlTechniqueActionFull_51, BtlTechniqueActionShort_51};
inline constexpr BtlTecActionPair BtlTechniqueAction_52{BtlTechniqueActionFull_52, BtlTechniqueActionShort_52};
inline constexpr BtlTecActionPair BtlTechniqueAction_53{BtlTechniqueActionFull_53, BtlTechniqueActionShortAll};
inline constexpr BtlTecActionPair BtlTechniqueAction_54{BtlTechniqueActionFull_54, BtlTechniqueActionShortAbsorb};
inline constexpr BtlTecActionPair BtlTechniqueAction_55{BtlTechniqueActionFull_55,
                                                        BtlTechniqueActionShortAllInPlace};
inline constexpr BtlTecActionPair BtlTechniqueAction_56{BtlTechniqueActionFull_56, BtlTechniqueActionShort_56};

inline constexpr BtlTecImpactPair BtlTecImpact_53{BtlTecImpactFull_53, BtlTecImpactShort_53};
inline constexpr BtlTecImpactPair BtlTecImpact_55{BtlTecImpactFull_55, BtlTecImpactShort_55};
inline constexpr BtlTecImpactPair BtlTecImpact_56{BtlTecImpactFull_56, BtlTecImpactShort_56};
