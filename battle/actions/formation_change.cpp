/*
 * Rewrites every present member's list for a formation change. BtlStartFormationChange first mends
 * bad requests. It then pairs each member unable to move with an able carrier found round-robin,
 * and appends the carrier's trip and the carried member's timed move. Each able member's own walk
 * is appended after its trips, and every list written is rewound to row 0. cur[] holds each slot's
 * cursor across these calls, so within one list the rows follow the order of the calls.
 */
#include "battle/actions/formation_change.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

// An able member's own walk; any trips it makes come before it in its list.
constexpr int32_t kWalkFrames = 32;
constexpr int32_t kLegFrames = 8;          // each of a trip's three legs
// 24 frames: to the carried member's side, to the side of its new place, then home.
constexpr int32_t kTripFrames = 3 * kLegFrames;
constexpr int32_t kRunSeq = 3, kStance = 0;
// The carrier stands at this offset from the carried member's old and new places.
constexpr BtlPoint kBeside{40, 20};

BtlPoint Plus(BtlPoint a, BtlPoint b) { return {a.X + b.X, a.Y + b.Y}; }

// O(k): where slot k stands now.
BtlPoint Old(int32_t k) { return BtlMemberStand(k); }
// N(k): where it stands after the change (its old place for a position
// outside 0-5).
BtlPoint New(int32_t k) {
    const int32_t position = BtlGlobals().NewPositions[k];
    // For a present member, MendRequest has already replaced such an entry before any list is
    // written.
    if (position < 0 || position >= kBtlFormationPositions) return Old(k);
    return BtlPositionTable.Party[position];
}

// Able and Unable both require the member to be present, so an empty slot is neither.
bool Able(int32_t k) { return BtlMemberPresent(k) && CharCanMove(GetPartyMember(k)); }
bool Unable(int32_t k) { return BtlMemberPresent(k) && !CharCanMove(GetPartyMember(k)); }

void Pose(const BtlRowSink& sink, int32_t sequence) { sink.Row(BtlOps(BtlForm::Party).Loop, {sequence}); }

constexpr BtlRowTemplate kEnd[] = {BtlRow(9), BtlRow(15)};

// A present member's request outside 0-5 becomes its old position.
void MendRequest(int32_t k) {
    int32_t& position = BtlGlobals().NewPositions[k];
    if (position >= 0 && position < kBtlFormationPositions) return;
    // The old position comes from MemberPosition, not from the standing point that Old uses.
    const int32_t old = BtlRecord().MemberPosition[k];
    BtlReportFault(BtlFault::BadArgument, "formation change: party slot %d asked for position %d, stays at %d", k,
                   position, old);
    position = old;
}

}  // namespace

void BtlFormationMoveScript(int32_t k, int32_t* cursor) {
    if (!BtlCheckPartySlot(k, "formation walk")) return;
    BtlWriteScript(BtlPartyObject(k), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        Pose(sink, kRunSeq);
        BtlStandardMove(sink, BtlForm::Party, Old(k), New(k), kWalkFrames);
        Pose(sink, kStance);
        sink.Rows(kEnd);
    });
}

void BtlFormationPairScriptB(int32_t carrier, int32_t member, int32_t* cursor) {
    if (!BtlCheckPartySlot(carrier, "formation carry") || !BtlCheckPartySlot(member, "formation carry")) return;
    BtlWriteScript(BtlPartyObject(carrier), cursor, [&](const BtlRowSink& sink, BtlScript* script) {
        Pose(sink, kRunSeq);
        BtlStandardMove(sink, BtlForm::Party, Old(carrier), Plus(Old(member), kBeside), kLegFrames);
        BtlStandardMove(sink, BtlForm::Party, Plus(Old(member), kBeside), Plus(New(member), kBeside), kLegFrames);
        BtlStandardMove(sink, BtlForm::Party, Plus(New(member), kBeside), Old(carrier), kLegFrames);
        Pose(sink, kStance);
        // The next trip or the carrier's own walk overwrites the parking row.
        BtlScriptPark(script, 0);
    });
}

void BtlFormationPairScriptA(int32_t member, int32_t n, int32_t* cursor) {
    if (!BtlCheckPartySlot(member, "formation carry")) return;
    BtlWriteScript(BtlPartyObject(member), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        // For a carrier's third trip n = 2, the wait is 24·2 + 8 = 56 frames, which starts the
        // move with that trip's second leg.
        sink.Row(3, {kTripFrames * n + kLegFrames});
        // The move takes the same 8 frames as the carrier's second leg, so both arrive together.
        BtlStandardMove(sink, BtlForm::Party, Old(member), New(member), kLegFrames);
        sink.Rows(kEnd);
    });
}

void BtlStartFormationChange() {
    int32_t trips[kBtlPartySlots] = {}, cur[kBtlPartySlots] = {};
    int32_t r = 0;
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (BtlMemberPresent(k)) MendRequest(k);
    for (int32_t m = 0; m < kBtlPartySlots; ++m) {
        // Only members that are present but unable to move need a carrier.
        if (!Unable(m)) continue;
        // The search resumes after the last slot examined, so the carrying is
        // spread over the able members.
        for (int32_t tries = 0; tries < kBtlPartySlots; ++tries) {
            const int32_t c = r;
            r = (r + 1) % kBtlPartySlots;
            if (!Able(c)) continue;
            // B comes before A and the increment follows, so A receives this carrier's count of
            // earlier trips.
            BtlFormationPairScriptB(c, m, &cur[c]);
            BtlFormationPairScriptA(m, trips[c], &cur[m]);
            ++trips[c];
            break;
        }
    }
    // Each able member's walk is appended after its trips and overwrites the last trip's parked op
    // 0.
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (Able(k)) BtlFormationMoveScript(k, &cur[k]);
    // The lists written start afresh at row 0.
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        // Slots with no list written, whether absent or unable with no carrier, keep their current
        // list untouched.
        if (cur[k] == 0) continue;
        BtlBattlerRecord& b = *BtlObjectRecord(BtlPartyObject(k).Object);
        b.ScriptPc = 0;
        // Cleared together with ScriptPc, so the new list starts with no wait pending.
        b.ScriptVars[BtlVar::WaitCount] = 0;
    }
}
