// The cover scripts: an enemy's blow at a member under character 2's
// protection makes the member step aside while character 2 dashes in and
// takes it (ops 75, 76 and 77 call them while the enemy's script plays).
//
// Each writes over the rest of a member's buffer from its ScriptPc, the row
// it plays next, and leaves ScriptPc there: the member plays the new rows
// from the next frame (a member playing its own action keeps it: the rows
// go behind it, as every write from outside does, or wait for its end when
// they do not fit there). A script that would pass row 255 from a member's
// ScriptPc is placed from row 0 with ScriptPc 0 instead (the rows it
// replaces were never to play). Both members are busy from the moment the
// rows are written until the rows' own end. Nothing is written while
// character 2 is not in the party.
#include "battle/actions/action_rows.h"
#include "battle/battle_record.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character2.h"
#include "battle/effects/techniques/technique_rows.h"
#include "game/party.h"

namespace {

constexpr int32_t kProtector = 2;
constexpr const char* kCoverVoice = "WAV\\waza_43.wav";
constexpr int32_t kRun = 1, kRunBack = 3, kStance = 0, kGuardStance = 7;

constexpr int32_t kCoverStance = 1;  // the aura file's sequence
constexpr int32_t kDashFrames = 4, kBackFrames = 6;
constexpr BtlStep kAside{40, 20};
constexpr int32_t kAsideWait = 20;
constexpr int32_t kFetchRoom = 19;  // rows op 248's fetch writes into

// Character 2's party slot, or -1 (not in the party, no battle object).
int32_t ProtectorSlot() {
    if (!IsInParty(kProtector)) return -1;
    const int32_t c = GetPartySlot(kProtector);
    if (c < 0 || c >= kBtlPartySlots || !BtlObjectRecord(BtlPartyObject(c).Object)) return -1;
    return c;
}

bool MemberSlot(int32_t p) {
    return p >= 0 && p < kBtlPartySlots && BtlObjectRecord(BtlPartyObject(p).Object) != nullptr;
}

// Collects what `write` appends and places it from the slot's ScriptPc (or
// behind the action it plays, BtlWriteOutsideScript), the slot marked busy.
template <class Write>
void Rewrite(int32_t slot, Write&& write) {
    const BtlObjectRef obj = BtlPartyObject(slot);
    int32_t cursor = BtlObjectRecord(obj.Object)->ScriptPc;
    BtlWriteOutsideScript(obj, &cursor, [&](const BtlRowSink& s, BtlScript*) { write(s); });
    BtlMarkPieceBusy(obj.Object);
}

// The actor the rows of party slot `slot` are written for.
BtlTecActor Member(int32_t slot) { return BtlTecActorOf(slot, 0, slot, 0); }

// Character 2 waits at `spot` (its CoverTarget `at`) facing enemy e; full:
// the dash there and back.
void Rush(int32_t e, int32_t at, BtlPoint spot, bool full) {
    const int32_t c = ProtectorSlot();
    if (c == -1) return;
    const BtlTecActor a = Member(c);
    Rewrite(c, [&](const BtlRowSink& s) {
        if (full) {
            BtlQueueVoiceFile(s, c, kProtector, kCoverVoice, BtlVoiceBuffer::Second, BtlVoiceRoute::Own);
            BtlTecPose(s, kRun);
            s.Row(83, {at});
            BtlTecMove(s, BtlTecHome(a), spot, kDashFrames);
            s.Row(25, {BtlPartyTechniqueMsa(c), kCoverStance});
        }
        BtlTecHoldBlock(s, a, e, false);
        if (full) BtlTecReturn(s, a, spot, kBackFrames, BtlTecShows::Technique, true);
        BtlTecEnd(s, a);
    });
}

// Member p steps aside, waits `wait` frames, leaves room for op 248's fetch
// and comes back (full); the short form only leaves the room.
void StepAside(int32_t p, int32_t wait, bool full) {
    if (ProtectorSlot() == -1 || !MemberSlot(p)) return;
    BtlBattlerRecord& rec = *BtlObjectRecord(BtlPartyObject(p).Object);
    const BtlTecActor a = Member(p);
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint aside{home.X + kAside.X, home.Y + kAside.Y};
    // The patch area it may have been waiting in is written over.
    rec.ScriptVars[BtlVar::ReactPos] = -1;
    const bool guarding = rec.Guarding != 0;
    Rewrite(p, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecPose(s, kRunBack);
            BtlTecMove(s, home, aside, kDashFrames);
            BtlTecFigure(s, a, kStance);
            BtlTecWait(s, wait);
            s.Row(248);
        }
        for (int32_t i = 0; i < kFetchRoom; ++i) s.Row(1);
        if (full) {
            BtlTecFigure(s, a, kRun);
            BtlTecMove(s, aside, home, kBackFrames);
        }
        BtlTecPose(s, guarding ? kGuardStance : kStance);
        s.Row(10);
        s.Row(15);
    });
}

}  // namespace

void BtlCoverRushToAllyFull(int32_t p, int32_t e) {
    if (!MemberSlot(p)) return;
    Rush(e, p + kBtlSameSideMark, BtlMemberStand(p), true);
}
void BtlCoverRushToAllyShort(int32_t p, int32_t e) {
    if (!MemberSlot(p)) return;
    Rush(e, p + kBtlSameSideMark, {0, 0}, false);
}
void BtlCoverRushToEnemyFull(int32_t e) {
    if (!BtlEnemy(e)) return;
    Rush(e, e, BtlTecApproachSpot(e), true);
}
void BtlCoverRushToEnemyShort(int32_t e) {
    if (!BtlEnemy(e)) return;
    Rush(e, e, {0, 0}, false);
}
void BtlCoveredStepAsideFull(int32_t p) { StepAside(p, kAsideWait, true); }
void BtlCoveredStepAsideForFull(int32_t p, int32_t w) { StepAside(p, w, true); }
void BtlCoveredStepAsideShort(int32_t p) { StepAside(p, 0, false); }

void BtlCoverRushToAlly(int32_t p, int32_t e) {
    (BtlFullForms() ? BtlCoverRushToAllyFull : BtlCoverRushToAllyShort)(p, e);
}
void BtlCoverRushToEnemy(int32_t e) { (BtlFullForms() ? BtlCoverRushToEnemyFull : BtlCoverRushToEnemyShort)(e); }
void BtlCoveredStepAside(int32_t p) { (BtlFullForms() ? BtlCoveredStepAsideFull : BtlCoveredStepAsideShort)(p); }
void BtlCoveredStepAsideFor(int32_t p, int32_t w) {
    if (BtlFullForms()) {
        BtlCoveredStepAsideForFull(p, w);
    } else {
        BtlCoveredStepAsideShort(p);
    }
}
