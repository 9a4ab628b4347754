// Character 1's and character 3's techniques, all cast where the member
// stands, and the impacts of characters 1, 2 and 3.
//   10 "移靈之術": a spirit drains HP from one enemy (0-5) and carries it back;
//     a lifeless monster is immune;
//   11 "破靈之術", 12 "霜之狂嵐": all the MP left falls on one enemy as a dark
//     ball / an ice storm;
//   13 "闇之靈電", 15 "寒冰屏障", 16 "闇魔護體", 17 "凝法": lasting buffs (their
//     impacts are in battle/effects/techniques/lasting_buffs.h), the member
//     does not wait for them; 17 plays its charge count's sequence, voice and
//     sound;
//   14 "癒體霜氣": frost cures one member's burn;
//   24 "大地怒吼": character 2's ground punch (its impact only);
//   30 "聖潔之星": a holy star destroys the lifeless among the listed enemies;
//   32 "臨界魔咒": all the MP left flies at one enemy;
//   33 "滿天星斗": stars paralyse the listed enemies;
//   34 "快速之星": a star falls onto the member and follows it while status 13
//     lasts: the member acts first and shouts before its actions;
//   35 "封印之光": a sealing light lowers the listed enemies' elements;
//   36 "癒體炎氣": flame thaws one frozen member.
// Selectors BtlTechniqueAction_NN and BtlTecImpact_NN: the full builder while
// AnmSkip is nonzero, else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/shared_shorts.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// The status entry of the quick star (technique 34).
constexpr int32_t kBtlQuickStarStatus = 13;

// Technique 17's charge count: the level of status 26 of party slot r while
// its rounds are not 0, else 0.
int32_t BtlTec17Charges(int32_t r);

// The cure cast in place on one member (techniques 14 and 36): op 196, the
// voice, op 216, op 30 (slot * 6 + 3, 0), the sound "WAV\105.wav", op 33,
// op 130, op 36, op 66, op 25 (slot * 6 + 1, 0), op 9, op 15.
void BtlTecCureCast(const char* voice, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

void BtlTechniqueActionFull_10(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_11(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_12(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_13(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_14(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_14(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_15(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_15(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_16(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_16(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_17(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_17(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

void BtlTechniqueActionFull_30(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_32(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_32(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_33(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_34(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_34(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_35(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_36(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The impacts: (member slot, technique index, target code).
void BtlTecImpactFull_10(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_10(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_11(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_11(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_12(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_12(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_14(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_24(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_24(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_30(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_30(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_32(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_32(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_33(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_33(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_34(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_34(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_35(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_35(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_36(int32_t r, int32_t index, int32_t code);

// The generic effect of kind K on every listed enemy, from the member (full:
// at its sprite, height 0) or from (0, 0, 0) (short), after the optional
// sound; the full form holds `hold` frames before it unlinks.
struct BtlImpactEach {
    int32_t Kind;
    int32_t Hold;
    const char* Sound;  // null: none
};
void BtlImpactEffectEach(int32_t r, int32_t index, int32_t code, const BtlImpactEach& each, bool full);

inline constexpr BtlTecActionPair BtlTechniqueAction_10{BtlTechniqueActionFull_10, BtlTechniqueActionShortPlain};
inline constexpr BtlTecActionPair BtlTechniqueAction_11{BtlTechniqueActionFull_11, BtlTechniqueActionShortPlain};
inline constexpr BtlTecActionPair BtlTechniqueAction_12{BtlTechniqueActionFull_12, BtlTechniqueActionShortPlain};
inline constexpr BtlTecActionPair BtlTechniqueAction_13{BtlTechniqueActionFull_13, BtlTechniqueActionShortAbsorb};
inline constexpr BtlTecActionPair BtlTechniqueAction_14{BtlTechniqueActionFull_14, BtlTechniqueActionShort_14};
inline constexpr BtlTecActionPair BtlTechniqueAction_15{BtlTechniqueActionFull_15, BtlTechniqueActionShort_15};
inline constexpr BtlTecActionPair BtlTechniqueAction_16{BtlTechniqueActionFull_16, BtlTechniqueActionShort_16};
inline constexpr BtlTecActionPair BtlTechniqueAction_17{BtlTechniqueActionFull_17, BtlTechniqueActionShort_17};
inline constexpr BtlTecActionPair BtlTechniqueAction_30{BtlTechniqueActionFull_30, BtlTechniqueActionShortAllInPlace};
inline constexpr BtlTecActionPair BtlTechniqueAction_32{BtlTechniqueActionFull_32, BtlTechniqueActionShort_32};
inline constexpr BtlTecActionPair BtlTechniqueAction_33{BtlTechniqueActionFull_33, BtlTechniqueActionShortAllInPlace};
inline constexpr BtlTecActionPair BtlTechniqueAction_34{BtlTechniqueActionFull_34, BtlTechniqueActionShort_34};
inline constexpr BtlTecActionPair BtlTechniqueAction_35{BtlTechniqueActionFull_35, BtlTechniqueActionShortAllInPlace};
inline constexpr BtlTecActionPair BtlTechniqueAction_36{BtlTechniqueActionFull_36, BtlTechniqueActionShortSelf};

inline constexpr BtlTecImpactPair BtlTecImpact_10{BtlTecImpactFull_10, BtlTecImpactShort_10};
inline constexpr BtlTecImpactPair BtlTecImpact_11{BtlTecImpactFull_11, BtlTecImpactShort_11};
inline constexpr BtlTecImpactPair BtlTecImpact_12{BtlTecImpactFull_12, BtlTecImpactShort_12};
inline constexpr BtlTecImpactPair BtlTecImpact_14{BtlTecImpactFull_14, BtlCureBurnImpactShort};
inline constexpr BtlTecImpactPair BtlTecImpact_24{BtlTecImpactFull_24, BtlTecImpactShort_24};
inline constexpr BtlTecImpactPair BtlTecImpact_30{BtlTecImpactFull_30, BtlTecImpactShort_30};
inline constexpr BtlTecImpactPair BtlTecImpact_32{BtlTecImpactFull_32, BtlTecImpactShort_32};
inline constexpr BtlTecImpactPair BtlTecImpact_33{BtlTecImpactFull_33, BtlTecImpactShort_33};
inline constexpr BtlTecImpactPair BtlTecImpact_34{BtlTecImpactFull_34, BtlTecImpactShort_34};
inline constexpr BtlTecImpactPair BtlTecImpact_35{BtlTecImpactFull_35, BtlTecImpactShort_35};
inline constexpr BtlTecImpactPair BtlTecImpact_36{BtlTecImpactFull_36, BtlThawImpactShort};
