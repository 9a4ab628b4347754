// Character 6's duo techniques 60 and 61 with character 7
// (battle/effects/techniques/character6.h).
#include "battle/effects/techniques/character6.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/actions/effect_loads.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/late_technique_rows.h"
#include "battle/effects/techniques/technique_rows.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "game/party.h"

namespace {

// Every throw and charge hit uses this style and spark, written through BtlImpactEnemyHit; only
// technique 60's throw hits add Reaction 99.
constexpr int32_t kHoldStatus = 21;     // the partner's hold: the round waits for it
constexpr int32_t kHitStyle = 7, kHitSpark = 1;
// These are the power arguments given to BtlTechPhysDamage: 60 for each of technique 60's throw
// hits and 50 for each of technique 61's charge hits.
constexpr int32_t kThrowPower = 60, kChargePower = 50;
// This is the generic kind that technique 61's four tree pieces carry in their op 124 rows.
constexpr int32_t kPieceKind = 44;

// Converts pixels to 16.16 in 64 bits so the product cannot overflow; for example, Step(100, 6) =
// 6553600 / 6 = 1092266, a little under 16.67 pixels a frame.
int64_t Fx(int64_t pixels) { return pixels * 65536; }
// A 16.16 step of `pixels` in `frames` frames, truncated toward zero.
int32_t Step(int32_t pixels, int32_t frames) { return static_cast<int32_t>(Fx(pixels) / frames); }
// How many steps of `step` (16.16) fit into `pixels`; 0 for no step.
int32_t StepsIn(int32_t pixels, int32_t step) { return step != 0 ? static_cast<int32_t>(Fx(pixels) / step) : 0; }

// The party spot of a position with no offset.
BtlPoint Stand(int32_t position) { return BtlTecPartySpot(position, 0, 0); }

// Op 4 n, `body`, op 2, op 5; nothing for a count below 1.
template <class Body>
void Loop(const BtlRowSink& s, int32_t n, Body&& body) {
    if (n < 1) return;
    // The body is called only once while building, so its rows appear a single time between op 4 n
    // and op 2.
    s.Row(4, {n});
    body();
    s.Row(2);
    s.Row(5);
}

// Op 161 (m, 21, 0, 1): one round of the partner's hold.
void Hold(const BtlRowSink& s, int32_t m) { s.Row(161, {m, kHoldStatus, 0, 1}); }

// The partner's party slot, -1 when character 7 is not in the party
// (GetPartySlot answers 0 for a character it does not find).
int32_t PartnerOf() {
    // A real slot 0 and "not found" both come back as 0, so the member at that slot is checked as
    // well; if character 7 is absent and slot 0 holds someone else, the answer is -1.
    const int32_t m = GetPartySlot(kBtlDuoPartner);
    return GetPartyMember(m) == kBtlDuoPartner ? m : -1;
}

// The pass rows when the partner is missing or technique 60's column holds
// no enemy; true when they were written.
bool Passes(const BtlTecActor& a, int32_t m, int32_t* cursor) {
    const char* why = nullptr;
    // The partner is checked first; the empty-column check applies only to index 0, technique 60.
    if (m == -1) why = "character 7 is not in the party";
    else if (a.Index == 0 && a.Target(0) == -1) why = "the column holds no enemy";
    if (!why) return false;
    // The number reported is Character * 10 + Index, so character 6 at index 1 reports 61.
    BtlReportFault(BtlFault::BadArgument, "technique %d: %s; passed", a.Character * 10 + a.Index, why);
    // The pass rows go to the actor's object at the cursor; callers return right after, so the
    // partner's buffer is never touched.
    BtlWritePassRows(BtlPartyObject(a.Slot), cursor);
    return true;
}

// The partner's BusyFlag set, then its script from a copy of its ScriptPc
// (where any write from outside goes, BtlOutsideRow).
void BuildPartner(int32_t m, int32_t index, int32_t code, void (*partner)(int32_t, int32_t, int32_t, int32_t*)) {
    // With no record or no usable row, nothing is marked and no partner script is written.
    BtlBattlerRecord* p = BtlObjectRecord(BtlPartyObject(m).Object);
    if (!p) return;
    // `at` is a local copy, so the partner's own ScriptPc does not move, and the partner plays the
    // new rows from where it stands.
    int32_t at = BtlOutsideRow(BtlPartyObject(m), p->ScriptPc).Row;
    if (at < 0) return;
    // The piece is marked busy before its rows are written.
    BtlMarkPieceBusy(BtlPartyObject(m).Object);
    partner(m, index, code, &at);
}

// The actor of a partner script: character 6's slot and its target list.
BtlTecActor ActorOf(int32_t index, int32_t code) {
    // Flag 0, and the slot is looked up through GetPartySlot(6), so partner scripts read character
    // 6's TargetList whichever slot calls them.
    return BtlTecActorOf(GetPartySlot(kBtlDuoActor), index, code, 0);
}

// Technique 60's end of the partner: op 18 0, op 10, op 15.
void PartnerEnd(const BtlRowSink& s) {
    s.Row(18, {0});
    s.Row(10);
    s.Row(15);
}

// ---- Technique 60 ---------------------------------------------------------------------------------

struct Throw {
    BtlTecColumnPair Column;
    // An empty side keeps its amount at 0 and its column entry at -1, and no hit row is written
    // for it.
    int32_t Front = 0, Back = 0;  // amounts, drawn front before back
};
Throw ThrowOf(const BtlTecActor& actor) {
    Throw t;
    t.Column = BtlTecColumnOf(actor);
    // The amounts come from character 6's values at build time, so both partner forms show
    // identical numbers.
    if (t.Column.Front != -1) t.Front = BtlTechPhysDamage(actor.Character, t.Column.Front, 0, kThrowPower);
    if (t.Column.Back != -1) t.Back = BtlTechPhysDamage(actor.Character, t.Column.Back, 0, kThrowPower);
    return t;
}
void ThrowHit(const BtlRowSink& s, int32_t e, int32_t amount) {
    // Reaction 99 sets the throw hits apart from the charge hits, which pass no options.
    BtlImpactEnemyHit(s, e, amount, kHitStyle, kHitSpark, {.Reaction = 99});
}

// Both partner scripts of 60 link the two battlers before their rows.
void Link(int32_t actorSlot, int32_t m) {
    BtlBattlerRecord* actor = BtlObjectRecord(BtlPartyObject(actorSlot).Object);
    BtlBattlerRecord* partner = BtlObjectRecord(BtlPartyObject(m).Object);
    // If either record is missing, neither battler is linked.
    if (!actor || !partner) return;
    actor->LinkObj = BtlPartyObject(m).Object;
    partner->LinkObj = BtlPartyObject(actorSlot).Object;
}

// ---- Technique 61 ---------------------------------------------------------------------------------

// The charge: K the start, S the step per frame, n the frames after each row.
struct Charge {
    BtlPoint K;
    // Sx and Sy are 16.16 steps per frame; N is a frame count.
    int32_t Sx, Sy, N;
};
Charge ChargeOf() {
    // K is position 2's spot shifted by (0, 40), and the goal z lies 40 right and 20 up from enemy
    // 2's stand.
    const BtlPoint k = BtlTecPartySpot(2, 0, 40);
    const BtlPoint e2 = BtlEnemyStand(2);
    const BtlPoint z{e2.X + 40, e2.Y - 20};
    Charge c{k, Step(z.X - k.X, 8), Step(z.Y - k.Y, 8), 0};
    // N counts the frames needed to cover 64 pixels at the charge's horizontal speed; for example,
    // with k.X = 400 and z.X = 160 the step is 1966080 (30 px), and 4194304 / 1966080 gives N = 2.
    c.N = StepsIn(64, Step(k.X - z.X, 8));
    return c;
}

// The hit rows of enemy slots first..first + 2 that the list names, with
// their amounts in slot order.
void ChargeHits(const BtlRowSink& s, const int32_t (&amounts)[kBtlEnemySlots],
                const bool (&listed)[kBtlEnemySlots], int32_t first) {
    // Called with first 0 and then 3, this covers the front row's three slots and then the back
    // row's, in ascending slot order.
    for (int32_t e = first; e < first + 3; ++e)
        if (listed[e]) BtlImpactEnemyHit(s, e, amounts[e], kHitStyle, kHitSpark);
}
struct ChargeOutcome {
    // Zero-initialised, so unlisted slots keep false and an amount of 0.
    bool Listed[kBtlEnemySlots] = {};
    int32_t Amounts[kBtlEnemySlots] = {};
};
ChargeOutcome ChargeOutcomeOf(const BtlTecActor& a) {
    ChargeOutcome o;
    // The whole list is scanned, not stopped at the first -1; out-of-range entries are skipped and
    // a duplicate entry marks its slot only once.
    for (int32_t i = 0; i < BtlVar::TargetListEnd; ++i) {
        const int32_t e = a.Target(i);
        if (e >= 0 && e < kBtlEnemySlots) o.Listed[e] = true;
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!o.Listed[e]) continue;
        o.Amounts[e] = BtlTechPhysDamage(a.Character, e, 0, kChargePower);
        // The element rate adjusts the amount in place after the physical damage is computed.
        BtlTechElementRate(a.Character, a.Index, e, &o.Amounts[e]);
    }
    return o;
}

struct Piece {
    int32_t Dx, Dy, Seq;
};
// Each piece's offset (Dx, Dy) and sequence Seq go into an op 124 with kind 44.
constexpr Piece kPieces[] = {{-27, 13, 5}, {-107, 53, 6}, {-187, 93, 7}, {-187, 122, 8}};

// The partner's follow loop: placed each frame at the actor + (-272, 112).
void Follow(const BtlRowSink& s, int32_t actorSlot, int32_t frames) {
    // Each loop frame places the partner at the actor's slot offset by (-272, 112) in 16.16.
    Loop(s, frames, [&] { s.Row(39, {actorSlot, BtlFixed(-272), BtlFixed(112)}); });
}

}  // namespace

void BtlTechniqueActionFull_60(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    const int32_t m = PartnerOf();
    if (Passes(a, m, cursor)) return;
    // The column index serves both as a party spot position and, in the partner script, as the
    // enemy slot of the column's front.
    const int32_t c = code - BTL_TARGET_COLUMN_0;
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint spot = BtlTecPartySpot(c, 40, 36);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        // This loads character 7's animation into effect slot 1, and the partner script reads it
        // back through actor.Anime(1).
        BtlEmitLoadTecAnimeEx(s, a.Index, 0, 1, kBtlDuoPartner);
        // The hold is written before any movement, so the round waits for the partner.
        Hold(s, m);
        BtlTecPose(s, 1);
        BtlTecMove(s, home, spot, 6);
        BtlTecStartRows(s, a);
        BtlTecResult(s, a);
        BtlTecVoice(s, a, "WAV\\waza_651.wav");
        BtlTecSound(s, "WAV\\075.wav");
        BtlTecAnimeOnce(s, a, 1);
        BtlTecWait(s, 8);
        BtlTecSound(s, "WAV\\065b.wav");
        BtlTecWait(s, 8);
        BtlTecSound(s, "WAV\\106.wav");
        BtlTecAnimeOnce(s, a, 2);
        BtlTecWaitAnime(s);
        BtlTecFigure(s, a, 0);
        // The actor's op 37 waits for the partner's op 17, so the list and column are released
        // only after the throw hits have played.
        s.Row(37);
        BtlTecReleaseList(s, a);
        BtlTecReleaseColumn(s, a);
        BtlTecFigure(s, a, 3);
        BtlTecMove(s, spot, home, 6);
        BtlTecEnd(s, a);
    });
    // The partner's script is built after the actor's script is written.
    BuildPartner(m, index, code, BtlDuoPartnerFull_60);
}

void BtlTechniqueActionShort_60(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    const int32_t m = PartnerOf();
    if (Passes(a, m, cursor)) return;
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // No movement or animation; the hold and op 37 remain, so this form still waits for the
        // partner's op 17.
        Hold(s, m);
        BtlTecResult(s, a);
        s.Row(2);
        s.Row(37);
        BtlTecReleaseList(s, a);
        BtlTecReleaseColumn(s, a);
        BtlTecEnd(s, a);
    });
    BuildPartner(m, index, code, BtlDuoPartnerShort_60);
}

void BtlDuoPartnerFull_60(int32_t m, int32_t index, int32_t code, int32_t* cursor) {
    const BtlTecActor actor = ActorOf(index, code);
    const BtlTecActor p = BtlTecActorOf(m, index, code, 0);
    Link(actor.Slot, m);
    const Throw t = ThrowOf(actor);
    const int32_t c = code - BTL_TARGET_COLUMN_0;
    // The animation loaded into effect slot 1 by the actor's builder.
    const int32_t anime = actor.Anime(1);
    const BtlPoint home = BtlTecHome(p);
    const BtlPoint catchAt = BtlTecPartySpot(c, 12, 36);
    const BtlPoint launch = BtlTecPartySpot(c, 56, 28);
    const BtlPoint g = BtlEnemyStand(c);
    // The 16.16 step from the launch point to the column's front enemy in 6 frames, so fly(6)
    // arrives there for the front hit.
    const int32_t dx = Step(g.X - launch.X, 6), dy = Step(g.Y - launch.Y, 6);
    // The frames needed to go 64 pixels farther at the same horizontal speed before the back hit.
    const int32_t continuation = StepsIn(64, Step(launch.X - g.X, 6));
    // The frames for enemy 3's stand Y plus 16 pixels at the vertical step, plus one more frame,
    // before the partner is out.
    const int32_t exit = StepsIn(BtlEnemyStand(3).Y + 16, Step(launch.Y - g.Y, 6)) + 1;
    BtlTecWriteScript(p, cursor, [&](const BtlRowSink& s) {
        // Flights: each frame an afterimage 12 pixels up, then the step.
        const auto fly = [&](int32_t frames) {
            Loop(s, frames, [&] {
                s.Row(123, {0, 0, 12, anime, 4, 1, 0, 0});
                s.Row(38, {dx, dy});
            });
        };
        BtlTecWait(s, 6);
        s.Row(30, {anime, 0});
        BtlTecWaitAnime(s);
        s.Row(30, {anime, 1});
        // The leap onto the actor's hands: up 30 and 6 less each frame.
        s.Row(232, {0, 0, BtlFixed(30)});
        Loop(s, 8, [&] {
            s.Row(38, {Step(catchAt.X - home.X, 8), Step(catchAt.Y - home.Y, 8)});
            s.Row(233, {0, 0, BtlFixed(-6)});
            s.Row(234);
        });
        // Truncated steps can fall short over 8 frames, so op 48 places the partner exactly on the
        // catch point at height 24.
        s.Row(48, {BtlFixed(catchAt.X), BtlFixed(catchAt.Y), BtlFixed(24)});
        s.Row(30, {anime, 2});
        BtlTecWait(s, 8);
        BtlTecVoice(s, p, "WAV\\waza_652.wav");
        s.Row(25, {anime, 3});
        // The flights start from the exact launch point, not from wherever the catch left the
        // partner.
        s.Row(48, {BtlFixed(launch.X), BtlFixed(launch.Y), BtlFixed(24)});
        fly(6);
        if (t.Column.Front != -1) ThrowHit(s, t.Column.Front, t.Front);
        fly(continuation);
        if (t.Column.Back != -1) ThrowHit(s, t.Column.Back, t.Back);
        fly(exit);
        // This releases the actor's op 37.
        s.Row(17);
        // Back in from the lower right.
        s.Row(48, {BtlFixed(home.X + 512), BtlFixed(home.Y + 256), 0});
        BtlTecFigure(s, p, 1);
        // Sixteen frames of (-32, -16) cover exactly (-512, -256), which brings the partner back
        // to home, and op 47 then pins it there.
        Loop(s, 16, [&] { s.Row(38, {BtlFixed(-32), BtlFixed(-16)}); });
        s.Row(47, {BtlFixed(home.X), BtlFixed(home.Y)});
        PartnerEnd(s);
    });
}

void BtlDuoPartnerShort_60(int32_t m, int32_t index, int32_t code, int32_t* cursor) {
    const BtlTecActor actor = ActorOf(index, code);
    const BtlTecActor p = BtlTecActorOf(m, index, code, 0);
    Link(actor.Slot, m);
    const Throw t = ThrowOf(actor);
    BtlTecWriteScript(p, cursor, [&](const BtlRowSink& s) {
        // The same build-time hits as the full form, front before back.
        if (t.Column.Front != -1) ThrowHit(s, t.Column.Front, t.Front);
        if (t.Column.Back != -1) ThrowHit(s, t.Column.Back, t.Back);
        // Op 17 is still needed, because the short actor form also waits on it with op 37.
        s.Row(17);
        PartnerEnd(s);
    });
}

void BtlTechniqueActionFull_61(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    const int32_t m = PartnerOf();
    if (Passes(a, m, cursor)) return;
    const BtlPoint home = BtlTecHome(a);
    const Charge c = ChargeOf();
    const ChargeOutcome o = ChargeOutcomeOf(a);
    // A sign of -1 runs the same per-frame steps backwards.
    const auto charge = [&](const BtlRowSink& s, int32_t frames, int32_t sign) {
        Loop(s, frames, [&] { s.Row(38, {sign * c.Sx, sign * c.Sy}); });
    };
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlEmitLoadTecAnimeEx(s, a.Index, 0, 1, kBtlDuoPartner);
        // The partner gets a second load into effect slot 2; its partner script reads
        // actor.Anime(2).
        BtlEmitLoadTecAnimeEx(s, 0, 0, 2, kBtlDuoPartner);
        Hold(s, m);
        BtlTecStartRows(s, a);
        BtlTecResult(s, a);
        BtlTecVoice(s, a, "WAV\\waza_66.wav");
        BtlTecSound(s, "WAV\\075.wav");
        BtlTecFigure(s, a, 1);
        BtlTecMove(s, home, c.K, 9);
        BtlTecAnimeOnce(s, a, 1);
        BtlTecSound(s, "WAV\\081.wav");
        for (const Piece& piece : kPieces)
            s.Row(124, {piece.Dx, piece.Dy, 0, a.Anime(), piece.Seq, 0, kPieceKind, 0});
        BtlTecWait(s, 16);
        BtlTecSound(s, "WAV\\094.wav");
        BtlTecWait(s, 8);
        BtlTecAnimeLoop(s, a, 3);
        // Eight frames bring the actor to z, then the front row is hit; after N frames the back
        // row is hit, and after another N frames the charge ends.
        charge(s, 8, 1);
        ChargeHits(s, o.Amounts, o.Listed, 0);
        charge(s, c.N, 1);
        ChargeHits(s, o.Amounts, o.Listed, 3);
        charge(s, c.N, 1);
        BtlTecReleaseList(s, a);
        BtlTecSound(s, "WAV\\081.wav");
        BtlTecAnimeOnce(s, a, 2);
        BtlTecWaitAnime(s);
        BtlTecFigure(s, a, 3);
        // Going back takes exactly as many frames as going out, 8 + 2N, and op 47 then removes any
        // drift from truncated steps at K.
        charge(s, 8 + 2 * c.N, -1);
        s.Row(47, {BtlFixed(c.K.X), BtlFixed(c.K.Y)});
        BtlTecMove(s, c.K, home, 6);
        BtlTecEnd(s, a);
    });
    // This must be set before BuildPartner, because the partner script reads it as the length of
    // each of its two follow loops.
    BtlCarryFrames = 8 + 2 * c.N;
    BuildPartner(m, index, code, BtlDuoPartnerFull_61);
}

void BtlTechniqueActionShort_61(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    // There is no hold and no partner script here: only the actor's result and hits are written.
    if (Passes(a, PartnerOf(), cursor)) return;
    const ChargeOutcome o = ChargeOutcomeOf(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResult(s, a);
        ChargeHits(s, o.Amounts, o.Listed, 0);
        ChargeHits(s, o.Amounts, o.Listed, 3);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a);
    });
}

void BtlDuoPartnerFull_61(int32_t m, int32_t index, int32_t code, int32_t* cursor) {
    const BtlTecActor actor = ActorOf(index, code);
    const BtlTecActor p = BtlTecActorOf(m, index, code, 0);
    const BtlPoint home = BtlTecHome(p);
    const BtlPoint p0 = Stand(0), p4 = Stand(4);
    const BtlPoint q{p0.X - 112, p0.Y - 8};
    // The value left by the actor's full builder just before this call.
    const int32_t frames = BtlCarryFrames;
    BtlTecWriteScript(p, cursor, [&](const BtlRowSink& s) {
        s.Row(30, {actor.Anime(1), 0});
        BtlTecWaitAnime(s);
        s.Row(30, {actor.Anime(2), 1});
        // The leap away, off the screen at the lower right.
        s.Row(232, {0, 0, BtlFixed(30)});
        Loop(s, 9, [&] {
            // Nine frames carry the partner toward position 4's stand shifted by (160, 80), which
            // is off the screen at the lower right.
            s.Row(38, {Step(p4.X - home.X + 160, 9), Step(p4.Y - home.Y + 80, 9)});
            s.Row(233, {0, 0, BtlFixed(-6)});
            s.Row(234);
        });
        // Sixteen frames of (-32, -16) from (p0.X + 400, p0.Y + 248) end at (p0.X - 112, p0.Y -
        // 8), which is q, and op 47 pins that point.
        s.Row(48, {BtlFixed(p0.X + 400), BtlFixed(p0.Y + 248), 0});
        BtlTecFigure(s, p, 1);
        Loop(s, 16, [&] { s.Row(38, {BtlFixed(-32), BtlFixed(-16)}); });
        s.Row(47, {BtlFixed(q.X), BtlFixed(q.Y)});
        s.Row(30, {actor.Anime(1), 1});
        BtlTecWait(s, 8);
        s.Row(30, {actor.Anime(1), 3});
        // This matches the actor's outward charge of 8 + 2N frames.
        Follow(s, actor.Slot, frames);
        s.Row(30, {actor.Anime(1), 2});
        BtlTecWaitAnime(s);
        BtlTecFigure(s, p, 3);
        // This matches the actor's return charge, also 8 + 2N frames.
        Follow(s, actor.Slot, frames);
        s.Row(47, {BtlFixed(q.X), BtlFixed(q.Y)});
        BtlTecMove(s, q, home, 6);
        PartnerEnd(s);
    });
}
