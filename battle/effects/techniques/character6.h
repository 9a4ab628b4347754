// Character 6's duo techniques, played together with its partner,
// character 7:
//   60: character 6 throws character 7 down an enemy column; character 7
//     flies through the column's front and back enemy and off the screen,
//     and walks back in from the lower right;
//   61: both carry a huge tree and charge through the enemy formation, the
//     front row first, then the back row.
// The actor's builder writes character 6's script at the cursor and then the
// partner's script into character 7's buffer, from a copy of its ScriptPc
// (which stays: it plays the new rows from where it stands). The hits are
// decided while building, from character 6's values; character 7 only shows
// them. Neither technique has an impact.
//
// Technique 60 links the two battlers (the actor's op 37 waits for the
// partner's op 17); technique 61 keeps them in step by equal frame counts and
// leaves BtlCarryFrames (battle/actions/battle_actions.h) for the tree pieces
// (generic kind 44) and the partner's two follow loops.
//
// Without character 7 in the party, or technique 60 without an enemy in its
// column, both forms write the pass rows (nothing paid, the partner's buffer
// left alone).
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"

// The partner of character 6's techniques.
constexpr int32_t kBtlDuoPartner = 7;
constexpr int32_t kBtlDuoActor = 6;

void BtlTechniqueActionFull_60(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_60(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionFull_61(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);
void BtlTechniqueActionShort_61(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag);

// The partner scripts: (partner slot m, index, target code, cursor into m's
// buffer). They link the two battlers of technique 60 before any row, read
// the targets from the actor's TargetList (the actor through GetPartySlot(6))
// and leave the cursor on their op 15.
void BtlDuoPartnerFull_60(int32_t m, int32_t index, int32_t code, int32_t* cursor);
void BtlDuoPartnerShort_60(int32_t m, int32_t index, int32_t code, int32_t* cursor);
void BtlDuoPartnerFull_61(int32_t m, int32_t index, int32_t code, int32_t* cursor);

inline constexpr BtlTecActionPair BtlTechniqueAction_60{BtlTechniqueActionFull_60, BtlTechniqueActionShort_60};
inline constexpr BtlTecActionPair BtlTechniqueAction_61{BtlTechniqueActionFull_61, BtlTechniqueActionShort_61};
