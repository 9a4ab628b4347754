// The opcode families that come with the turn executor. Until then each of
// their opcodes does nothing and goes on, as opcode 1 does.
#include "battle/battle_opcodes.h"

BtlFlow BtlOpMarksAndReactions(BtlRunContext& c) { return BtlNext(c); }
BtlFlow BtlOpSpawnsAndAmounts(BtlRunContext& c) { return BtlNext(c); }
BtlFlow BtlOpSoundViewScene(BtlRunContext& c) { return BtlNext(c); }
BtlFlow BtlOpActionAmounts(BtlRunContext& c) { return BtlNext(c); }
