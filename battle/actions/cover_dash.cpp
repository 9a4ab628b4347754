#include "battle/actions/cover_dash.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/rules/rules_status.h"

namespace {

constexpr int32_t kToTurnFrames = 5;   // the rescuer's dash to the fallen member
constexpr int32_t kEscortFrames = 10;  // both run home side by side
constexpr int32_t kHomeFrames = 4;     // the rescuer back to its place
constexpr int32_t kTripFrames = kToTurnFrames + kEscortFrames + kHomeFrames;
constexpr int32_t kBesideParty = 256;  // CoverTarget 256 + p: lying beside party slot p
constexpr int32_t kReservedJump = 7;   // op 248's list: past the owner's own six-row way home
constexpr int32_t kDashSeq = 1, kRunSeq = 3, kStance = 0;
constexpr BtlPoint kBeside{40, 20};

BtlPoint Plus(BtlPoint a, BtlPoint b) { return {a.X + b.X, a.Y + b.Y}; }

// Where the fallen member lies (L) and where the rescuer turns (L + (40, 20)).
struct Fetch {
    int32_t rescuer, member;
    bool party;     // lying beside a party member, not an enemy
    BtlPoint lies, turn, home, rescuerHome;
};

// False (with a diagnostic) for a slot out of range or a CoverTarget that
// names neither an enemy slot nor a party slot.
bool Make(Fetch* f, int32_t rescuer, int32_t member, const char* what) {
    if (!BtlCheckPartySlot(rescuer, what) || !BtlCheckPartySlot(member, what)) return false;
    const int32_t v = BtlObjectRecord(BtlPartyObject(member).Object)->ScriptVars[BtlVar::CoverTarget];
    f->rescuer = rescuer;
    f->member = member;
    if (v >= 0 && v < kBtlEnemySlots) {
        f->party = false;
        f->lies = Plus(BtlEnemyStand(v), kBeside);
    } else if (v >= kBesideParty && v < kBesideParty + kBtlPartySlots) {
        f->party = true;
        f->lies = BtlMemberStand(v - kBesideParty);
    } else {
        BtlReportFault(BtlFault::BadArgument, "%s: party slot %d lies beside %d, nobody to fetch it from", what,
                       member, v);
        return false;
    }
    f->turn = Plus(f->lies, kBeside);
    f->home = BtlMemberStand(member);
    f->rescuerHome = BtlMemberStand(rescuer);
    return true;
}

void Pose(const BtlRowSink& sink, int32_t sequence) { sink.Row(BtlOps(BtlForm::Party).Loop, {sequence}); }

// The rescuer from the turn on: beside the fallen member home, then back.
void EscortAndReturn(const BtlRowSink& sink, const Fetch& f) {
    Pose(sink, kRunSeq);
    BtlStandardMove(sink, BtlForm::Party, f.turn, Plus(f.home, kBeside), kEscortFrames);
    BtlStandardMove(sink, BtlForm::Party, Plus(f.home, kBeside), f.rescuerHome, kHomeFrames);
    Pose(sink, kStance);
}

// The whole dash: out to the turn, the escort, back home.
void Dash(const BtlRowSink& sink, const Fetch& f) {
    Pose(sink, kDashSeq);
    BtlStandardMove(sink, BtlForm::Party, f.rescuerHome, f.turn, kToTurnFrames);
    EscortAndReturn(sink, f);
}

// The fallen member's way home, in step with the escort.
void Carried(const BtlRowSink& sink, const Fetch& f) {
    BtlStandardMove(sink, BtlForm::Party, f.lies, f.home, kEscortFrames);
}

constexpr BtlRowTemplate kLetGo[] = {BtlRow(83, -1)};
constexpr BtlRowTemplate kEnd[] = {BtlRow(9), BtlRow(15)};

void Wait(const BtlRowSink& sink, int32_t frames) { sink.Row(3, {frames}); }

enum class LetGo { First, Last };

// The fetched member's way home: a delay for an earlier trip (0: none), a
// wait for the rescuer to arrive (0: none), the way with the escort; its
// CoverTarget let go first or last.
void Fetched(const BtlRowSink& sink, const Fetch& f, LetGo letGo, int32_t delay, int32_t wait) {
    if (letGo == LetGo::First) sink.Rows(kLetGo);
    if (delay != 0) Wait(sink, delay);
    if (wait != 0) Wait(sink, wait);
    Carried(sink, f);
    if (letGo == LetGo::Last) sink.Rows(kLetGo);
    sink.Rows(kEnd);
}

}  // namespace

void BtlCoverMotion(int32_t rescuer, int32_t member) {
    Fetch f;
    if (!Make(&f, rescuer, member, "round-end fetch")) {
        // Nobody can reach it: it stays where it is, and the round's end
        // stops looking for it.
        if (BtlBattlerRecord* b = BtlObjectRecord(BtlPartyObject(member).Object))
            b->ScriptVars[BtlVar::CoverTarget] = -1;
        return;
    }
    BtlWriteScript(BtlPartyObject(rescuer), nullptr, [&](const BtlRowSink& sink, BtlScript*) {
        Dash(sink, f);
        sink.Rows(kEnd);
    });
    BtlWriteScript(BtlPartyObject(member), nullptr, [&](const BtlRowSink& sink, BtlScript*) {
        Fetched(sink, f, LetGo::Last, 0, kToTurnFrames);
    });
}

void BtlCoverDash(int32_t rescuer, int32_t* cursor, int32_t member) { BtlReviveDash(rescuer, cursor, member, 0); }

void BtlReviveDash(int32_t rescuer, int32_t* cursor, int32_t member, int32_t n) {
    Fetch f;
    if (!Make(&f, rescuer, member, "rescue dash")) return;
    BtlWriteScript(BtlPartyObject(rescuer), cursor,
                   [&](const BtlRowSink& sink, BtlScript*) { BtlReviveDash(sink, rescuer, member, n); });
}

void BtlCoverDash(const BtlRowSink& sink, int32_t rescuer, int32_t member) { BtlReviveDash(sink, rescuer, member, 0); }

void BtlReviveDash(const BtlRowSink& sink, int32_t rescuer, int32_t member, int32_t n) {
    Fetch f;
    if (!Make(&f, rescuer, member, "rescue dash")) return;
    Dash(sink, f);
    BtlWriteOutsideScript(BtlPartyObject(member), nullptr, [&](const BtlRowSink& s, BtlScript*) {
        Fetched(s, f, LetGo::First, kTripFrames * n, kToTurnFrames);
    });
}

void BtlCoverDashInterp(int32_t rescuer, int32_t cursor, int32_t member, int32_t start) {
    Fetch f;
    if (!Make(&f, rescuer, member, "cover dash")) return;
    // The rescuer's rows fill the rows its list reserved behind op 248.
    const BtlRowSink sink = BtlRowSink::At(BtlPartyObject(rescuer), &cursor);
    if (f.party) {
        // It already stands beside the member it covers: it starts from there.
        for (int32_t i = 0; i < 6; ++i) sink.Row(1);
        EscortAndReturn(sink, f);
    } else {
        Dash(sink, f);
    }
    sink.Row(244, {kReservedJump});

    // Character 2's parked list goes on from the row before its current one;
    // a list that has already ended (current row 0) takes the rows from row 0.
    int32_t at = start < 0 ? 0 : start;
    BtlWriteOutsideScript(BtlPartyObject(member), &at, [&](const BtlRowSink& sink, BtlScript*) {
        sink.Row(1);
        Fetched(sink, f, LetGo::First, 0, f.party ? 0 : kToTurnFrames);
    });
}
