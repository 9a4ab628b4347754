// The interpreter's opcode handlers: what one command does to the running
// object. A handler moves ScriptPc itself (most add 1) and says whether the
// object goes on with its next command in the same frame or yields.
//
// The table of all 255 opcodes is in battle_interp.cpp. The control and
// link opcodes are there too; the animation and motion opcodes in
// battle_motion.cpp; the later families dispatch through one entry each
// (below), which their own module fills.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"

enum class BtlFlow { Continue, Yield };

// What a handler works on.
struct BtlRunContext {
    int32_t object;             // battle object 0-1033
    int32_t index;              // index within its kind
    BtlBattlerRecord* rec;      // the object's record
    const BtlCommand* cmd;      // the command at ScriptPc
    int32_t partyInstance;      // index
    int32_t enemyInstance;      // index + 12
    int32_t effectInstance;     // index + 204
    int32_t Arg(int n) const { return cmd->Args[n - 1]; }  // a1..a8
};

using BtlOpHandler = BtlFlow (*)(BtlRunContext& c);

// Goes on with the next command.
inline BtlFlow BtlNext(BtlRunContext& c) {
    ++c.rec->ScriptPc;
    return BtlFlow::Continue;
}

// The animation and motion opcodes 18-64, 224-240, 247 and 254; null for
// any other opcode.
BtlOpHandler BtlMotionHandler(int32_t opcode);

// The later families: each answers for every opcode of its family.
// Marks, reactions and enemy removal: 65-116.
BtlFlow BtlOpMarksAndReactions(BtlRunContext& c);
// Sparks, spawns, effect dispatch, amounts, conditions, statuses, markers, rewards: 117-170.
BtlFlow BtlOpSpawnsAndAmounts(BtlRunContext& c);
// Sounds, events, effect loads, ray bursts, tint, view, walk-off, event picture, after-images:
// 171-199, 222, 223, 241-243, 249-253.
BtlFlow BtlOpSoundViewScene(BtlRunContext& c);
// Action amounts, jumps and the cover dash: 200-221, 244-246, 248.
BtlFlow BtlOpActionAmounts(BtlRunContext& c);
