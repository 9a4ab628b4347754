// Character 4's techniques 40-49 and their impacts:
//   40 "流翁烈閃": 2-5 hits on one enemy in blocks of a pair or a final hit;
//   41 "流翁怒璃龍擊": a thrust through an enemy column, the front enemy
//     before the back one;
//   42 "流翁落葉步": three afterimages strike enemies picked at random while
//     the member is off the screen (BtlTecTargets42);
//   43 "流翁旋影": the member strikes one enemy of the front-most ones, two
//     afterimages the others (BtlTecTargets43);
//   44 "秘奧義昇華武神掌": all the member's life but 1 HP falls on an enemy
//     column; no impact;
//   45 "瞑想": meditation, the HP gain its result row stored;
//   46 "淨化之禱": a prayer clears conditions 0-9 of one member or the party;
//   47 "聚氣", 49 "神眼": lasting buffs (battle/effects/techniques/
//     lasting_buffs.h), the member does not wait for them;
//   48 "波動": a wave ends party status entries 3-5 of the member or the party.
// Selectors BtlTechniqueAction_NN and BtlTecImpact_NN: the full builder while
// AnmSkip is nonzero, else the short one.
#pragma once

#include <cstdint>

#include "battle/effects/shared_shorts.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_rows.h"

// The power of character 4's physical techniques 41-43 by level, in percent.
inline constexpr BtlTecLevelTable BtlTechPowerTable4 = {70, 80, 90, 100};

// The enemies of a column target (techniques 41 and 44) in the TargetList:
// the front one is entry 0 when that is a front slot (0-2), the back one the
// next entry when that is a back slot (3-5); -1 for none.
struct BtlTecColumnPair {
    int32_t Front = -1, Back = -1;
};
BtlTecColumnPair BtlTecColumnOf(const BtlTecActor& a);

// The enemies of technique 42's three afterimages, -1 for none (written by
// its builders before any row, read by its impact; kept between uses).
extern int32_t BtlTecTargets42[3];
// The enemies of technique 43 (written by its builders before any row, read
// by its impact): entry 0 the member's own, entries 1 and 2 the
// afterimages'; -1 for none. They keep their values between uses.
extern int32_t BtlTecTargets43[3];
void BtlTecTargetsReset();

// One strike decided now (BtlPhysHit on enemy e, then its damage at the
// level's power): a miss recoils (op 114, op 167 (e, 3)); a hit shows its
// number (op 141, style 4) with spark 2; a critical pierces and shows its
// marker with spark 3, or shatters a frozen enemy (op 138, op 158 (e, 8)).
void BtlImpactRolledStrike(const BtlRowSink& sink, const BtlTecActor& a, int32_t e);

void BtlTechniqueActionFull_40(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_40(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_41(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_41(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_42(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_42(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_43(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_43(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_44(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_44(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_45(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_46(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_47(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_48(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_49(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The short scripts of the party-wide ceremonies (46, 48): op 216, op 130,
// op 2, op 36, op 70, op 25 (slot * 6 + 1, 0), op 9, op 15.
void BtlTechniqueActionShortParty(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// The short scripts of the self buffs (47, 49): the sound "WAV\105.wav", op
// 216, op 130, op 2, op 66, op 25 (slot * 6 + 1, 0), op 9, op 15; no wait for
// the buff.
void BtlTechniqueActionShortSelfBuff(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The impacts: (member slot, technique index, target code).
void BtlTecImpactFull_41(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_41(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_42(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_42(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_43(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_43(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_45(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_46(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_46(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_48(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_48(int32_t r, int32_t index, int32_t code);

inline constexpr BtlTecActionPair BtlTechniqueAction_40{BtlTechniqueActionFull_40, BtlTechniqueActionShort_40};
inline constexpr BtlTecActionPair BtlTechniqueAction_41{BtlTechniqueActionFull_41, BtlTechniqueActionShort_41};
inline constexpr BtlTecActionPair BtlTechniqueAction_42{BtlTechniqueActionFull_42, BtlTechniqueActionShort_42};
inline constexpr BtlTecActionPair BtlTechniqueAction_43{BtlTechniqueActionFull_43, BtlTechniqueActionShort_43};
inline constexpr BtlTecActionPair BtlTechniqueAction_44{BtlTechniqueActionFull_44, BtlTechniqueActionShort_44};
inline constexpr BtlTecActionPair BtlTechniqueAction_45{BtlTechniqueActionFull_45, BtlTechniqueActionShortSelf};
inline constexpr BtlTecActionPair BtlTechniqueAction_46{BtlTechniqueActionFull_46, BtlTechniqueActionShortParty};
inline constexpr BtlTecActionPair BtlTechniqueAction_47{BtlTechniqueActionFull_47, BtlTechniqueActionShortSelfBuff};
inline constexpr BtlTecActionPair BtlTechniqueAction_48{BtlTechniqueActionFull_48, BtlTechniqueActionShortParty};
inline constexpr BtlTecActionPair BtlTechniqueAction_49{BtlTechniqueActionFull_49, BtlTechniqueActionShortSelfBuff};

inline constexpr BtlTecImpactPair BtlTecImpact_41{BtlTecImpactFull_41, BtlTecImpactShort_41};
inline constexpr BtlTecImpactPair BtlTecImpact_42{BtlTecImpactFull_42, BtlTecImpactShort_42};
inline constexpr BtlTecImpactPair BtlTecImpact_43{BtlTecImpactFull_43, BtlTecImpactShort_43};
inline constexpr BtlTecImpactPair BtlTecImpact_45{BtlTecImpactFull_45, BtlHealImpactShort};
inline constexpr BtlTecImpactPair BtlTecImpact_46{BtlTecImpactFull_46, BtlTecImpactShort_46};
inline constexpr BtlTecImpactPair BtlTecImpact_48{BtlTecImpactFull_48, BtlTecImpactShort_48};
