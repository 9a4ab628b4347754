// The pass rows: how an action without a case of its own ends, so that no
// mark it holds is left behind to hold a later action or the round.
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"

namespace {

constexpr int32_t kOpPartyEnd = 9;
constexpr int32_t kOpEnemyEnd = 12;
constexpr int32_t kOpListEnd = 15;
constexpr int32_t kOpReleaseEnemyEntry = 68;  // enemy of entry a1, own mark
constexpr int32_t kOpReleaseMember = 67;      // party slot a1, own mark + 256
constexpr int32_t kOpReleaseEnemiesSame = 71; // listed enemies, own mark + 256
constexpr int32_t kOpSetEntry0 = 74;
constexpr int32_t kOpReleaseMember0 = 72;     // party battler of entry 0, own mark
constexpr int32_t kOpReleaseMemberEntry = 78; // party battler of entry a1, own mark
constexpr int32_t kListEntries = 6;

}  // namespace

void BtlWritePassRows(BtlObjectRef actor, int32_t* cursor) {
    if (!BtlIsBattler(actor.Object)) {
        BtlReportFault(BtlFault::BadArgument, "pass rows: battle object %d is no battler", actor.Object);
        return;
    }
    const bool party = BtlIsPartyBattler(actor.Object);
    const BtlBattlerRecord& r = *BtlObjectRecord(actor.Object);
    for (int32_t i = 0; i < kListEntries; ++i) {
        if (r.ScriptVars[BtlVar::TargetList + i] != -1)
            BtlAppendRow(actor, cursor, party ? kOpReleaseEnemyEntry : kOpReleaseMemberEntry, {i});
    }
    if (party) {
        for (int32_t p = 0; p < kBtlPartySlots; ++p) BtlAppendRow(actor, cursor, kOpReleaseMember, {p});
    } else {
        // Entry 0 is rewritten last, so the listed releases come first.
        BtlAppendRow(actor, cursor, kOpReleaseEnemiesSame);
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            BtlAppendRow(actor, cursor, kOpSetEntry0, {p});
            BtlAppendRow(actor, cursor, kOpReleaseMember0);
        }
    }
    BtlAppendRow(actor, cursor, party ? kOpPartyEnd : kOpEnemyEnd);
    BtlAppendRow(actor, cursor, kOpListEnd);
}
