// The battle actions in their least form, until they come: the enemies'
// attacks end their actions with the pass rows; the walk-off plays; every
// other party reaction piece, load, escape and formation list does nothing.
#include "battle/battle_actions.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"

void BtlEnemyAttack(int32_t e, int32_t, int32_t* cursor, int32_t) { BtlWritePassRows(BtlEnemyObject(e), cursor); }
void BtlEnemyAttack2(int32_t e, int32_t, int32_t* cursor) { BtlWritePassRows(BtlEnemyObject(e), cursor); }

void BtlPartyHurtReaction(int32_t, int32_t*) {}
void BtlPartyHeavyHurtReaction(int32_t, int32_t*) {}
void BtlPartyHurtReactionWait(int32_t, int32_t*, int32_t) {}
void BtlPartyHurtReactionWait2(int32_t, int32_t*, int32_t, int32_t, int32_t) {}
void BtlPartyKnockOut(int32_t, int32_t*) {}
void BtlPartyHeavyKnockOut(int32_t, int32_t*) {}
void BtlPartyKnockedOutEnd(int32_t, int32_t*) {}
void BtlDamageToGauge(int32_t, int32_t*, int32_t, int32_t) {}
void BtlPartyGuardReaction(int32_t, int32_t*) {}
void BtlPartyGuardReactionWait(int32_t, int32_t*, int32_t, int32_t) {}
void BtlPartyResistReaction(int32_t, int32_t*) {}
void BtlPartyResistReactionWait(int32_t, int32_t*, int32_t, int32_t) {}
void BtlPartyNoReaction(int32_t, int32_t*) {}
void BtlPartyEvadeReaction(int32_t, int32_t*) {}
void BtlPartyEvadeReactionWait(int32_t, int32_t*, int32_t, int32_t) {}

void BtlLoadEnemyMagAnime(int32_t, int32_t, int32_t, int32_t) {}
void BtlLoadEnemyTecAnime(int32_t, int32_t, int32_t) {}
void BtlCoverDashInterp(int32_t, int32_t, int32_t, int32_t) {}

// The walk-off as it plays: the walking sequence of the member's battle
// animation, 64 frames of 2 pixels right and 1 down, the stance, the end.
void BtlEscapeWalkScriptAt(int32_t slot, int32_t yieldFirst) {
    const BtlObjectRef obj = BtlPartyObject(slot);
    if (obj.Object < 0) return;
    constexpr int32_t kWalkSequence = 3, kFrames = 64;
    int32_t cursor = BtlObjectRecord(obj.Object)->ScriptPc;
    if (yieldFirst) BtlAppendRow(obj, &cursor, 2);
    BtlAppendRow(obj, &cursor, 25, {BtlPartyBattleMsa(slot), kWalkSequence});
    BtlAppendRow(obj, &cursor, 4, {kFrames});
    BtlAppendRow(obj, &cursor, 38, {2 << 16, 1 << 16});
    BtlAppendRow(obj, &cursor, 2);
    BtlAppendRow(obj, &cursor, 5);
    BtlAppendRow(obj, &cursor, 18, {0});
    BtlAppendRow(obj, &cursor, 9);
    BtlAppendRow(obj, &cursor, 15);
}

void BtlCoverMotion(int32_t, int32_t covered) {
    if (BtlBattlerRecord* b = BtlObjectRecord(BtlPartyObject(covered).Object))
        b->ScriptVars[BtlVar::CoverTarget] = -1;
}

void BtlStartEscapeWalk() {}
void BtlStartEscapeRun() {}
void BtlStartEscapeFail() {}
void BtlStartEscapeFailRun() {}
void BtlEnemyEscapeFailed1() {}
void BtlEnemyEscapeFailed2() {}
void BtlStartFormationChange() {}
