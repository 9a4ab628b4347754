// A party member's reactions to a blow: the pieces the reaction commands
// write into the struck member's own list when the striking list reaches
// them (so they are decided when that command plays). The selectors, and
// BtlPartyKnockedOutEnd and BtlDamageToGauge, are declared with the other
// reaction pieces in battle/actions/battle_actions.h; the full and short builders
// are here. Each takes the party slot and the cursor in its list; a slot out
// of range writes nothing (diagnostic).
//
// The interpreter's placements rely on the row counts: the hurt, heavy hurt
// and no-reaction pieces are exactly five rows; the held pieces of ops 95,
// 105 and 112 at most five; the gauge piece at most two; the longest, the
// full knock-out, 24. A knock-out piece and the knocked-out end leave the
// cursor on their op 15 row.
#pragma once

#include <cstdint>

// Knock-out variant by character id 0-11: 1 cries out twice while falling
// (the hurt shout, then the knock-out shout), 0 once.
constexpr int kBtlKnockOutCharacters = 12;
inline constexpr int32_t BtlKnockOutVariantTable[kBtlKnockOutCharacters] = {1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1};

void BtlPartyEvadeReactionFull(int32_t k, int32_t* cursor);
void BtlPartyEvadeReactionShort(int32_t k, int32_t* cursor);
void BtlPartyEvadeReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
void BtlPartyGuardReactionFull(int32_t k, int32_t* cursor);
void BtlPartyGuardReactionShort(int32_t k, int32_t* cursor);
void BtlPartyGuardReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
void BtlPartyResistReactionFull(int32_t k, int32_t* cursor);
void BtlPartyResistReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
void BtlPartyNoReactionFull(int32_t k, int32_t* cursor);
// The hurt pieces clear sleep and confusion of the member's character when
// they are built, in both forms.
void BtlPartyHurtReactionFull(int32_t k, int32_t* cursor);
void BtlPartyHurtReactionShort(int32_t k, int32_t* cursor);
void BtlPartyHeavyHurtReactionFull(int32_t k, int32_t* cursor);
void BtlPartyHurtReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames);
void BtlPartyHurtReactionWait2Full(int32_t k, int32_t* cursor, int32_t frames, int32_t after, int32_t shout);
void BtlPartyKnockOutFull(int32_t k, int32_t* cursor);
void BtlPartyHeavyKnockOutFull(int32_t k, int32_t* cursor);
void BtlPartyKnockOutShort(int32_t k, int32_t* cursor);
