// Actor builders that several techniques share.
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_rows.h"

// The short forms' payment and impact: op 216 (index, code), op 130 (index,
// code), op 2, op 36.
void BtlTecShortImpact(const BtlRowSink& sink, const BtlTecActor& a);

// The short actor script of the techniques whose work is all in their impact
// on the member itself (techniques 5, 36, 45 and 92): the payment and impact,
// op 66, op 25 (slot * 6 + 1, 0), op 9, op 15. Ignores the flag; the cursor
// ends on the op 15 row.
void BtlTechniqueActionShortSelf(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
