/*
 * Builds the reaction pieces a party member plays when it is acted on: evade, guard, resist, no
 * reaction, hurts, knock-outs and the rise after a knock-out. It also builds the rows that feed
 * damage into MP or SP. Each public builder starts with Load, which checks the slot, fetches the
 * character and binds a BtlRowSink to the member's object at the caller's cursor, so an invalid
 * slot writes nothing. The Full builders write the whole piece and the Short ones write brief
 * filler rows. The selectors pass one of each to BtlPieceTriple or BtlHeldPiece. The hurt builders
 * clear sleep and confusion directly while the rows are being built, not through rows.
 */
#include "battle/actions/party_reactions.h"

#include <span>

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

// Sequences of the member's battle animation (MSA slot 6k + 1).
constexpr int32_t kStance = 0, kEvadeSeq = 4, kHurtSeq = 5, kHeavyHurtSeq = 6, kGuardStance = 7, kGuardSeq = 8,
                  kGuardHurtSeq = 9, kGuardHeavyHurtSeq = 10, kFallenSeq = 17;
constexpr int32_t kAltStance = 0;      // of file 2 (MSA slot 6k + 2), under status 19
// Frames of the unheld resist gesture's wait (kResistWait).
constexpr int32_t kResistHold = 16;
constexpr int32_t kLevels = 4;
// Status index read through BtlPartyStatusRead. When on, it takes precedence over the SP feed.
constexpr int32_t kManaFeed = 25;      // any damage the member takes feeds its MP
constexpr int32_t kSpiritFeed = BtlStatus::FireWall;  // fire damage feeds its SP
// Percent of the damage fed, by status level 0-3.
constexpr int32_t kFeedRate[kLevels] = {5, 10, 25, 50};
constexpr int32_t kFire = 0;
constexpr int32_t kMpDigits = 9, kSpDigits = 10;
// Used as a loop bound: op 155 is written for each condition below COND_KNOCKED_OUT.
constexpr int32_t kConditionsCleared = COND_KNOCKED_OUT;  // conditions 0-11 go when a member falls

// Parameters of the rows below.
enum : int32_t { kBattleMsa, kSeq, kFrames, kAmount, kSlot };

// A single op 1 written where a shout gave no row, so the piece keeps its shape.
constexpr BtlRowTemplate kNop[] = {BtlRow(1)};
// Used for a frozen hurt, no reaction and the short hurt.
constexpr BtlRowTemplate kSilent[] = {BtlRow(2), BtlRow(1), BtlRow(1), BtlRow(1), BtlRow(1)};
// Written after a one-row stance, making the short evade four rows, the same as kResistShort.
constexpr BtlRowTemplate kEvadeShortTail[] = {BtlRow(2), BtlRow(1), BtlRow(1)};
constexpr BtlRowTemplate kResistShort[] = {BtlRow(2), BtlRow(1), BtlRow(1), BtlRow(1)};
// Plays sequence kSeq of the member's battle MSA. Both values are filled through Member::p.
constexpr BtlRowTemplate kPlayHeld[] = {BtlRow(30, BtlParam(kBattleMsa), BtlParam(kSeq))};
constexpr BtlRowTemplate kWaitAnime[] = {BtlRow(33)};
constexpr BtlRowTemplate kHold[] = {BtlRow(3, BtlParam(kFrames))};
constexpr BtlRowTemplate kGuardPose[] = {BtlRow(21, kGuardSeq)};
constexpr BtlRowTemplate kGuardStanceRow[] = {BtlRow(18, kGuardStance)};
// The short guard: the guard stance and one op 2, with no shout.
constexpr BtlRowTemplate kGuardShort[] = {BtlRow(18, kGuardStance), BtlRow(2)};
constexpr BtlRowTemplate kResistTail[] = {BtlRow(1), BtlRow(1)};
constexpr BtlRowTemplate kFallStart[] = {BtlRow(69), BtlRow(13)};
constexpr BtlRowTemplate kFallen[] = {BtlRow(21, kFallenSeq), BtlRow(33), BtlRow(9)};
constexpr BtlRowTemplate kRise[] = {BtlRow(18, kStance), BtlRow(9)};
// The amount in digit set kMpDigits for the member's slot, then a fixed sound row. kFeedSp matches
// it with op 151 and kSpDigits.
constexpr BtlRowTemplate kFeedMp[] = {
    BtlRow(149, BtlParam(kAmount), kMpDigits, 0, BtlParam(kSlot)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\123.wav")),
};
constexpr BtlRowTemplate kFeedSp[] = {
    BtlRow(151, BtlParam(kAmount), kSpDigits, 0, BtlParam(kSlot)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\123.wav")),
};

// Shared by the helpers so every row of one piece goes through the same sink and cursor.
struct Member {
    int32_t slot, character;
    BtlRowSink sink;
    // Load fills kBattleMsa and kSlot. Play and Hold set kSeq and kFrames just before their rows.
    BtlRowParams p;
};

bool Load(Member* m, int32_t k, int32_t* cursor) {
    if (!BtlCheckPartySlot(k, "party reaction")) return false;
    m->slot = k;
    m->character = GetPartyMember(k);
    // Rows are written at *cursor in the member's own object buffer.
    m->sink = BtlRowSink::At(BtlPartyObject(k), cursor);
    m->p.Value[kBattleMsa] = BtlPartyBattleMsa(k);
    m->p.Value[kSlot] = k;
    return true;
}

// A nonzero Guarding flag on the member's battle object record selects the guard sequences and
// stance.
bool Guarding(const Member& m) { return BtlObjectRecord(BtlPartyObject(m.slot).Object)->Guarding != 0; }
bool Frozen(const Member& m) { return GetCharStatus(m.character, COND_FROZEN) != 0; }

// The stance the member goes back to: the guard stance while guarding.
void Stance(const Member& m) { m.sink.Row(BtlOps(BtlForm::Party).Loop, {Guarding(m) ? kGuardStance : kStance}); }
// After a hurt: the stance, or under status 19 file 2's stance.
void HurtStance(const Member& m) {
    // Under CommandLock the stance row is op 25 with the technique MSA instead of the normal loop
    // op.
    if (BtlPartyStatusRead(m.slot, BtlStatus::CommandLock).On) {
        m.sink.Row(25, {BtlPartyTechniqueMsa(m.slot), kAltStance});
    } else {
        Stance(m);
    }
}

// Returns BtlQueueVoice's result. Hurt treats 0 as no shout written.
int Shout(const Member& m, int32_t column, BtlVoiceRoute route, BtlVoiceBuffer buffer = BtlVoiceBuffer::First) {
    return BtlQueueVoice(m.sink, m.slot, m.character, column, buffer, route);
}
// The held pieces' shout: an op 1 in its place when the caller asks for none.
void ShoutOrNop(const Member& m, int32_t column, int32_t shout) {
    // A shout argument of 0 writes kNop in place of the voice.
    if (shout == 0) {
        m.sink.Rows(kNop);
    } else {
        Shout(m, column, BtlVoiceRoute::OwnIfFree);
    }
}

// The sequence goes into the shared params, so kPlayHeld reads it.
void Play(Member& m, int32_t sequence) {
    m.p.Value[kSeq] = sequence;
    m.sink.Rows(kPlayHeld, m.p);
}
void Hold(Member& m, int32_t frames) {
    m.p.Value[kFrames] = frames;
    m.sink.Rows(kHold, m.p);
}

// A struck member wakes and comes to its senses at once.
void WakeUp(const Member& m) {
    // Runs before the frozen check, so a frozen member is still woken.
    ClearCharStatus(m.character, COND_SLEEP);
    ClearCharStatus(m.character, COND_CONFUSION);
}

// The five-row hurt: a shout (or op 1), the pose, its end, the stance, op 1;
// a frozen member only yields.
void Hurt(int32_t k, int32_t* cursor, int32_t column, int32_t sequence, int32_t guardSequence) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    WakeUp(m);
    // A frozen member gets kSilent: no shout, pose or stance.
    if (Frozen(m)) {
        m.sink.Rows(kSilent);
        return;
    }
    // When the shout writes nothing, op 1 takes its place.
    if (!Shout(m, column, BtlVoiceRoute::Any)) m.sink.Rows(kNop);
    // Example: a guarding member gets kGuardHurtSeq or kGuardHeavyHurtSeq in place of the plain
    // sequence.
    Play(m, Guarding(m) ? guardSequence : sequence);
    m.sink.Rows(kWaitAnime);
    HurtStance(m);
    m.sink.Rows(kNop);
}

// The held hurts: nothing for a frozen member.
bool HeldHurtStart(Member& m, int32_t frames, bool shout) {
    // Returns false for a frozen member after writing no rows, and the callers then add nothing
    // more.
    WakeUp(m);
    if (Frozen(m)) return false;
    if (shout) Shout(m, BtlVoice::Hurt, BtlVoiceRoute::OwnIfFree);
    // Order: wake, optional shout, hurt pose held `frames` frames, then the stance.
    Play(m, Guarding(m) ? kGuardHurtSeq : kHurtSeq);
    Hold(m, frames);
    HurtStance(m);
    return true;
}

// Characters outside the table count as variant 0, so they never take the two-shout path.
int32_t Variant(int32_t character) {
    return character >= 0 && character < kBtlKnockOutCharacters ? BtlKnockOutVariantTable[character] : 0;
}

// The member falls: its marks on the enemies go, it is knocked out with its
// other conditions and statuses cleared, and its list ends on op 15 (the
// cursor left there). Full form: the first shout and the hurt pose first,
// and a variant-1 character's knock-out shout while falling.
void KnockOut(int32_t k, int32_t* cursor, bool full, int32_t variant1Column, int32_t sequence) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    // Worked cases. Full with variant 1: variant1Column's shout, the fall, then a KnockOut shout
    // in the second buffer. Full with another variant: one KnockOut shout before falling. Short:
    // only the second-buffer KnockOut shout.
    const bool twice = Variant(m.character) == 1;
    if (full) Shout(m, twice ? variant1Column : BtlVoice::KnockOut, BtlVoiceRoute::Any);
    m.sink.Rows(kFallStart);
    if (full) {
        Play(m, sequence);
        m.sink.Rows(kWaitAnime);
    }
    // Knock-out is set through op 154 and the conditions are cleared through op 155 rows, so they
    // take effect when the list plays, not now.
    m.sink.Row(154, {COND_KNOCKED_OUT});
    for (int32_t c = 0; c < kConditionsCleared; ++c) m.sink.Row(155, {c});
    m.sink.Row(160);
    if (!full || twice) Shout(m, BtlVoice::KnockOut, BtlVoiceRoute::OwnIfFree, BtlVoiceBuffer::Second);
    m.sink.Rows(kFallen);
    BtlParkRow(BtlPartyObject(k), *cursor, 15);
}

}  // namespace

// ---- Evade, guard and resist ------------------------------------------------------------------------

namespace {

// The shape of the three gestures: the shout's column, the sequence they
// start, the full piece's wait for it, and the end rows (none: the stance).
struct Gesture {
    // An empty end span means Stance. The resist gesture has no pose rows, only its shout, wait
    // and tail.
    int32_t column;
    std::span<const BtlRowTemplate> pose, wait, end;
};
constexpr BtlRowTemplate kEvadePose[] = {BtlRow(30, BtlParam(kBattleMsa), kEvadeSeq)};
constexpr BtlRowTemplate kResistWait[] = {BtlRow(3, kResistHold)};
// The evade pose is op 30 with a fixed sequence, while the guard pose is op 21.
constexpr Gesture kEvade{BtlVoice::Evade, kEvadePose, kWaitAnime, {}};
constexpr Gesture kGuard{BtlVoice::Guard, kGuardPose, kWaitAnime, kGuardStanceRow};
constexpr Gesture kResist{BtlVoice::Guard, {}, kResistWait, kResistTail};

// The full piece (held: the pose held `frames` frames, the shout left out
// for a shout argument of 0).
void PlayGesture(int32_t k, int32_t* cursor, const Gesture& g, bool held, int32_t frames = 0, int32_t shout = 1) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    // Only the held form honours a shout argument of 0. The unheld form always shouts.
    if (held) {
        ShoutOrNop(m, g.column, shout);
    } else {
        Shout(m, g.column, BtlVoiceRoute::OwnIfFree);
    }
    m.sink.Rows(g.pose, m.p);
    // Held: Hold(frames) replaces g.wait, so a held resist waits `frames` instead of kResistHold.
    if (held) {
        Hold(m, frames);
    } else {
        m.sink.Rows(g.wait);
    }
    if (g.end.empty()) {
        Stance(m);
    } else {
        m.sink.Rows(g.end);
    }
}

}  // namespace

void BtlPartyEvadeReactionFull(int32_t k, int32_t* cursor) { PlayGesture(k, cursor, kEvade, false); }
void BtlPartyEvadeReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    PlayGesture(k, cursor, kEvade, true, frames, shout);
}
// The short evade: the current stance, then the three-row tail.
void BtlPartyEvadeReactionShort(int32_t k, int32_t* cursor) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    Stance(m);
    m.sink.Rows(kEvadeShortTail);
}

void BtlPartyGuardReactionFull(int32_t k, int32_t* cursor) { PlayGesture(k, cursor, kGuard, false); }
void BtlPartyGuardReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    PlayGesture(k, cursor, kGuard, true, frames, shout);
}
void BtlPartyGuardReactionShort(int32_t k, int32_t* cursor) {
    Member m;
    if (Load(&m, k, cursor)) m.sink.Rows(kGuardShort);
}

void BtlPartyResistReactionFull(int32_t k, int32_t* cursor) { PlayGesture(k, cursor, kResist, false); }
void BtlPartyResistReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    PlayGesture(k, cursor, kResist, true, frames, shout);
}

void BtlPartyNoReactionFull(int32_t k, int32_t* cursor) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    m.sink.Rows(kSilent);
}

// ---- Hurt -----------------------------------------------------------------------------------------

void BtlPartyHurtReactionFull(int32_t k, int32_t* cursor) {
    Hurt(k, cursor, BtlVoice::Hurt, kHurtSeq, kGuardHurtSeq);
}

void BtlPartyHeavyHurtReactionFull(int32_t k, int32_t* cursor) {
    Hurt(k, cursor, BtlVoice::TakeCritical, kHeavyHurtSeq, kGuardHeavyHurtSeq);
}

// Still wakes the member, but writes kSilent whether it is frozen or not.
void BtlPartyHurtReactionShort(int32_t k, int32_t* cursor) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    WakeUp(m);
    m.sink.Rows(kSilent);
}

void BtlPartyHurtReactionWaitFull(int32_t k, int32_t* cursor, int32_t frames) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    // Ends with op 1 after the stance. Wait2 instead holds `after` more frames.
    if (HeldHurtStart(m, frames, true)) m.sink.Rows(kNop);
}

void BtlPartyHurtReactionWait2Full(int32_t k, int32_t* cursor, int32_t frames, int32_t after, int32_t shout) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    if (HeldHurtStart(m, frames, shout != 0)) Hold(m, after);
}

// ---- Knock-out --------------------------------------------------------------------------------------

void BtlPartyKnockOutFull(int32_t k, int32_t* cursor) { KnockOut(k, cursor, true, BtlVoice::Hurt, kHurtSeq); }
void BtlPartyHeavyKnockOutFull(int32_t k, int32_t* cursor) {
    KnockOut(k, cursor, true, BtlVoice::TakeCritical, kHeavyHurtSeq);
}
// variant1Column is never read here, because the first shout is only written for the full form.
void BtlPartyKnockOutShort(int32_t k, int32_t* cursor) { KnockOut(k, cursor, false, BtlVoice::KnockOut, kHurtSeq); }

void BtlPartyKnockedOutEnd(int32_t k, int32_t* cursor) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    m.sink.Rows(kRise);
    // Stands the member back up, then parks the list on op 15 like KnockOut.
    BtlParkRow(BtlPartyObject(k), *cursor, 15);
}

// ---- Selectors ------------------------------------------------------------------------------------

namespace {
// Four filler rows, standing in for the resist's missing short builder.
void ResistShort(int32_t k, int32_t* cursor) {
    Member m;
    if (Load(&m, k, cursor)) m.sink.Rows(kResistShort);
}
}  // namespace

void BtlPartyEvadeReaction(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyEvadeReactionFull, BtlPartyEvadeReactionShort}(k, cursor);
}
void BtlPartyEvadeReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    BtlHeldPiece(BtlPartyEvadeReactionWaitFull, BtlPartyEvadeReactionShort, k, cursor, frames, shout);
}
void BtlPartyGuardReaction(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyGuardReactionFull, BtlPartyGuardReactionShort}(k, cursor);
}
void BtlPartyGuardReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    BtlHeldPiece(BtlPartyGuardReactionWaitFull, BtlPartyGuardReactionShort, k, cursor, frames, shout);
}
void BtlPartyResistReaction(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyResistReactionFull, ResistShort}(k, cursor);
}
void BtlPartyResistReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout) {
    BtlHeldPiece(BtlPartyResistReactionWaitFull, ResistShort, k, cursor, frames, shout);
}
// There is no short form, so the full piece is always written.
void BtlPartyNoReaction(int32_t k, int32_t* cursor) { BtlPartyNoReactionFull(k, cursor); }
void BtlPartyHurtReaction(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyHurtReactionFull, BtlPartyHurtReactionShort}(k, cursor);
}
// The heavy hurt and the heavy knock-out share the ordinary short pieces.
void BtlPartyHeavyHurtReaction(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyHeavyHurtReactionFull, BtlPartyHurtReactionShort}(k, cursor);
}
void BtlPartyHurtReactionWait(int32_t k, int32_t* cursor, int32_t frames) {
    BtlHeldPiece(BtlPartyHurtReactionWaitFull, BtlPartyHurtReactionShort, k, cursor, frames);
}
void BtlPartyHurtReactionWait2(int32_t k, int32_t* cursor, int32_t frames, int32_t after, int32_t shout) {
    BtlHeldPiece(BtlPartyHurtReactionWait2Full, BtlPartyHurtReactionShort, k, cursor, frames, after, shout);
}
void BtlPartyKnockOut(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyKnockOutFull, BtlPartyKnockOutShort}(k, cursor);
}
void BtlPartyHeavyKnockOut(int32_t k, int32_t* cursor) {
    BtlPieceTriple{BtlPartyHeavyKnockOutFull, BtlPartyKnockOutShort}(k, cursor);
}

// ---- The gauge ------------------------------------------------------------------------------------

void BtlDamageToGauge(int32_t k, int32_t* cursor, int32_t amount, int32_t element) {
    Member m;
    if (!Load(&m, k, cursor)) return;
    const BtlStatusRead mana = BtlPartyStatusRead(k, kManaFeed);
    const BtlStatusRead spirit = BtlPartyStatusRead(k, kSpiritFeed);
    // MP is fed for any element whenever kManaFeed is on. SP is fed only when it is off, the
    // FireWall status is on and the element is kFire.
    const bool toMp = mana.On;
    if (!toMp && !(spirit.On && element == kFire)) return;
    const int32_t level = toMp ? mana.Level : spirit.Level;
    // A level outside 0-3 applies no rate: the whole amount.
    int32_t g = level >= 0 && level < kLevels ? static_cast<int32_t>(static_cast<int64_t>(amount) * kFeedRate[level] / 100)
                                              : amount;
    // Example: amount 3 at level 0 gives 15 / 100 = 0, raised to 1.
    if (g < 1) g = 1;
    const int32_t room = toMp ? GetCharMaxMp(m.character) - GetCharMp(m.character)
                              : GetCharMaxSp(m.character) - GetCharSp(m.character);
    // Example: max MP 50 and MP 48 leave room 2, so 9 becomes 2. Zero or negative room gives 0,
    // and the rows are still written.
    if (g > room) g = room < 0 ? 0 : room;
    m.p.Value[kAmount] = g;
    m.sink.Rows(toMp ? std::span<const BtlRowTemplate>(kFeedMp) : kFeedSp, m.p);
}
