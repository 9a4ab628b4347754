// Actor builders that several techniques share.
#pragma once

#include <cstdint>
#include <span>

#include "battle/effects/techniques/technique_rows.h"

// The short forms' payment and impact: op 216 (index, code), op 130 (index,
// code), op 2, op 36.
void BtlTecShortImpact(const BtlRowSink& sink, const BtlTecActor& a);

// The short actor script of the techniques whose work is all in their impact
// on the member itself (techniques 5, 36, 45 and 92): the payment and impact,
// op 66, op 25 (slot * 6 + 1, 0), op 9, op 15. Ignores the flag; the cursor
// ends on the op 15 row.
void BtlTechniqueActionShortSelf(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The short actor script of techniques whose impact strikes one enemy and
// waits for it (10, 11, 12, 111): the payment and impact, op 65, op 9, op 15.
void BtlTechniqueActionShortPlain(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// The short actor script of the absorbing buffs (13, 54): op 216, the sound
// "WAV\108.wav", op 130, op 66, op 25 (slot * 6 + 1, 0), op 9, op 15; no
// wait for the impact.
void BtlTechniqueActionShortAbsorb(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// The full actor script of the absorbing buffs (13, 54): op 196 (index, 0,
// 0), op 30 (slot * 6 + 3, 0), the voice `voice`, the sound "WAV\105.wav",
// op 216, op 3 16, the sound "WAV\108.wav", op 33, op 130, op 66, op 25
// (slot * 6 + 1, 0), op 9, op 15.
void BtlTecAbsorbCast(const char* voice, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
// The barriers on the party (15, 56), whose actors do not wait for the
// impact. The full script: op 196 (index, 0, 0), op 30 (slot * 6 + 3, 0), the
// voice `voice`, the rows `lead` (its sounds), op 216, op 33, op 130, op 70,
// op 25 (slot * 6 + 1, 0), op 9, op 15. The short one: the rows `lead`, op
// 216, op 130, op 2, op 70, op 25 (slot * 6 + 1, 0), op 9, op 15.
void BtlTecBarrierCast(std::span<const BtlRowTemplate> lead, const char* voice, int32_t slot, int32_t index,
                       int32_t code, int32_t* cursor, int32_t flag);
void BtlTecBarrierShort(std::span<const BtlRowTemplate> lead, int32_t slot, int32_t index, int32_t code,
                        int32_t* cursor, int32_t flag);
// The end of a script whose impact falls on the member itself: op 66, op 25
// (slot * 6 + 1, 0), op 9, op 15.
void BtlTecSelfEnd(const BtlRowSink& sink, const BtlTecActor& a);
// The short actor script of the spells cast in place on the whole target
// list (30, 33, 35, 55): op 217, op 130, op 2, op 36, op 68 i for each listed
// enemy, op 25 (slot * 6 + 1, 0), op 9, op 15.
void BtlTechniqueActionShortAllInPlace(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// A script cast where the member stands, as data: the rows before the voice,
// the voice idiom with `voice` (none when null), the rows after it; the
// templates' holes A and B are the builder's own.
struct BtlTecCast {
    std::span<const BtlRowTemplate> Before;
    const char* Voice;
    std::span<const BtlRowTemplate> After;
};
void BtlTecCastRows(const BtlRowSink& sink, const BtlTecActor& a, const BtlTecCast& cast, int32_t holeA = 0,
                    int32_t holeB = 0);
// The whole script of a cast, placed at the cursor.
void BtlTecWriteCast(const BtlTecActor& a, int32_t* cursor, const BtlTecCast& cast, int32_t holeA = 0,
                     int32_t holeB = 0);

// One draw per listed enemy, in list order: below `chance` percent it takes
// condition `condition` (op 100 (t, hold), its hurt pose held, and op 156
// (t, condition)), else it resists (op 167 (t, 3)); a monster immune to the
// condition shows op 167 (t, 5) whatever the draw, which is taken all the
// same. A listed slot that is no enemy takes no draw.
void BtlTecConditionRolls(const BtlRowSink& sink, const BtlTecActor& a, int32_t chance, int32_t condition,
                          int32_t hold);
