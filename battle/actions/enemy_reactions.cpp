/*
 * Builds the rows that an enemy's reaction pieces append to the struck enemy's own list, starting
 * at the caller's cursor, from fixed row templates filled with per-enemy parameters. Load gathers
 * the enemy's slot, battler record and monster id into an Enemy, with its stand, hurt and defeat
 * sequences and its standing point, and those params feed every template; Sink points the row
 * writer at the enemy's object. The hurt pieces clear sleep and confusion before testing for
 * freezing, so a frozen enemy still wakes but gets no rows. The defeat piece resets the status
 * counters and then picks a ray burst or a plain shout from the monster's voice entry.
 */
#include "battle/actions/enemy_reactions.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_flow.h"
#include "battle/battle_strings.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"
#include "engine/pixel_format.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

constexpr int32_t kHurtHold = 8;       // frames of the hurt pose before it may end
constexpr int32_t kFadeFrames = 14;    // 128 down to 16 before the money pop-up
constexpr int32_t kFadeTail = 2;       // 16 down to 0 after it
constexpr int32_t kFadeStep = -8;
constexpr int32_t kAddMode = 2048;     // the fading sprite adds onto what lies beneath
constexpr int32_t kBurstPower = 600;
constexpr int32_t kBurstType = 1;
constexpr int32_t kBurstEmitterBase = 4;  // emitter e + 4
constexpr int32_t kBurstGrey = 192;       // the burst's light grey, per channel of 255
constexpr int32_t kHopFrames = 2;
// The out leg of the evade hop uses this step and the return leg uses its negation, so the hop
// nets zero and the enemy ends where it began.
constexpr BtlPoint kHop{-12, -6};

// Parameters of the rows below.
enum : int32_t { kStandSeq, kHurtSeq, kDefeatSeq, kHold, kX, kY, kSound };
// Parameters of the ray burst of a final-form part.
enum : int32_t { kBurstSound, kBurstEmitter, kBurstX, kBurstY, kBurstColour };

// Op 49 with the standing point, which Load has already stored in 16.16.
constexpr BtlRowTemplate kSnap[] = {BtlRow(49, BtlParam(kX), BtlParam(kY))};
// The sound enters through WithA8 from kSound, which Shout sets just before writing this row.
constexpr BtlRowTemplate kShout[] = {BtlRow(171, 0).WithA8(BtlParam(kSound))};
// Unlike kHurtHeld, the wait here is the fixed kHurtHold and is followed by op 34.
constexpr BtlRowTemplate kHurt[] = {
    BtlRow(22, BtlParam(kHurtSeq)),
    BtlRow(3, kHurtHold),
    BtlRow(34),
    BtlRow(19, BtlParam(kStandSeq)),
};
// The wait length comes from kHold, which Hurt copies from the caller's frame count.
constexpr BtlRowTemplate kHurtHeld[] = {
    BtlRow(22, BtlParam(kHurtSeq)),
    BtlRow(3, BtlParam(kHold)),
    BtlRow(19, BtlParam(kStandSeq)),
};
// A single op-2 row, which is the whole of the short hurt and the short evade.
constexpr BtlRowTemplate kYield[] = {BtlRow(2)};
constexpr BtlRowTemplate kEvade[] = {
    BtlRow(19, BtlParam(kStandSeq)),
    BtlRow(4, kHopFrames), BtlRow(40, BtlFixed(kHop.X), BtlFixed(kHop.Y)), BtlRow(2), BtlRow(5),
    BtlRow(4, kHopFrames), BtlRow(40, BtlFixed(-kHop.X), BtlFixed(-kHop.Y)), BtlRow(2), BtlRow(5),
};
// Written first in every defeat, before the burst or the shout.
constexpr BtlRowTemplate kGiveUp[] = {BtlRow(72), BtlRow(14)};
// Sound, emitter, position and colour come from Defeated; kBurstPower and kBurstType are fixed for
// every burst.
constexpr BtlRowTemplate kBurst[] = {
    BtlRow(171, 0).WithA8(BtlParam(kBurstSound)),
    BtlRow(222, BtlParam(kBurstEmitter), BtlParam(kBurstX), BtlParam(kBurstY), kBurstPower, BtlParam(kBurstColour), 0,
           kBurstType),
};
// Written only in the full defeat, or for a voice entry with KeepFall.
constexpr BtlRowTemplate kFall[] = {BtlRow(22, BtlParam(kDefeatSeq)), BtlRow(34)};
// Two op-61 loops, the first kFadeFrames long and the second kFadeTail, with op 170 between them;
// changing either count moves the point at which op 170 plays.
constexpr BtlRowTemplate kFade[] = {
    BtlRow(169),
    BtlRow(63), BtlRow(53, kAddMode), BtlRow(60, kBtlNeutral),
    BtlRow(4, kFadeFrames), BtlRow(61, kFadeStep), BtlRow(56), BtlRow(2), BtlRow(5),
    BtlRow(170),
    BtlRow(4, kFadeTail), BtlRow(61, kFadeStep), BtlRow(56), BtlRow(2), BtlRow(5),
    BtlRow(62), BtlRow(116),
};
// The single row that BtlEnemyScriptEnd appends.
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};

// The monsters that shout when hurt or defeated, by monster id range.
struct MonsterVoice {
    // An inclusive id range; VoiceOf uses the first entry whose range holds the monster.
    int32_t First, Last;
    const char* Hurt;    // null: silent
    const char* Defeat;  // null: silent
    bool Burst;          // the defeat adds a ray burst and counts in DefeatedThisRound
    bool KeepFall;       // the short defeat keeps the defeat sequence
};
// The first matching entry wins, so a range added later that overlaps an earlier one never applies
// to the ids already covered.
constexpr MonsterVoice kVoices[] = {
    {120, 120, "WAV\\kake_64.wav", "WAV\\kake_66.wav", false, true},
    {101, 101, "WAV\\kake_59.wav", "WAV\\kake_60.wav", false, false},
    {104, 105, "WAV\\kake_59.wav", "WAV\\kake_60.wav", false, false},
    {107, 107, "WAV\\kake_59.wav", "WAV\\kake_60.wav", false, false},
    {108, 108, nullptr, "WAV\\kake_62.wav", false, false},
    {kBtlFinalFormFirst, kBtlFinalFormLast, nullptr, "WAV\\065b.wav", true, false},
};
// The fallback for ids in no range: no shout, no burst, and the short defeat drops the fall.
constexpr MonsterVoice kSilent{0, 0, nullptr, nullptr, false, false};

// A linear scan in table order that returns a reference into static data, so callers may keep it.
const MonsterVoice& VoiceOf(int32_t monster) {
    for (const MonsterVoice& v : kVoices)
        if (monster >= v.First && monster <= v.Last) return v;
    return kSilent;
}

// Everything the row writers need about one enemy, gathered once by Load.
struct Enemy {
    BtlEnemySlot* slot;
    BtlBattlerRecord* battler;
    int32_t monster;
    BtlRowParams params;
};

// Returns false when the slot check fails; every caller then returns at once, so nothing is
// written and no condition is changed.
bool Load(Enemy* out, int32_t e) {
    if (!BtlCheckEnemySlot(e, "enemy reaction")) return false;
    out->slot = BtlEnemy(e);
    out->battler = BtlObjectRecord(BtlEnemyObject(e).Object);
    out->monster = out->slot->MonsterId;
    BtlRowParams& p = out->params;
    p.Value[kStandSeq] = BtlMonsterValue(out->monster, BtlMon::StandSeq);
    p.Value[kHurtSeq] = BtlMonsterValue(out->monster, BtlMon::HurtSeq);
    p.Value[kDefeatSeq] = BtlMonsterValue(out->monster, BtlMon::DefeatSeq);
    const BtlPoint at = BtlEnemyStand(e);
    p.Value[kX] = BtlFixed(at.X);
    p.Value[kY] = BtlFixed(at.Y);
    return true;
}

// The sink writes into the enemy's own object, starting at *cursor.
BtlRowSink Sink(int32_t e, int32_t* cursor) { return BtlRowSink::At(BtlEnemyObject(e), cursor); }

// A struck enemy wakes and comes to its senses at once.
void WakeUp(int32_t e, Enemy& en) {
    // Both conditions are cleared and their marks hidden even for a frozen enemy, because Hurt
    // calls this before it checks Frozen.
    for (int32_t c : {COND_SLEEP, COND_CONFUSION}) {
        en.slot->Conditions[c] = 0;
        HideEnemyConditionMark(e, c);
    }
}

// Any non-zero value in the frozen condition counts as frozen.
bool Frozen(const Enemy& en) { return en.slot->Conditions[COND_FROZEN] != 0; }

// An enemy at its own place is snapped to its exact standing point first;
// one standing beside a member reacts where it stands.
void Snap(const BtlRowSink& sink, const Enemy& en) {
    if (en.battler->ScriptVars[BtlVar::CoverTarget] == -1) sink.Rows(kSnap, en.params);
}

// A null file writes nothing; otherwise the file's string index goes into kSound for kShout.
void Shout(const BtlRowSink& sink, Enemy& en, const char* file) {
    if (!file) return;
    en.params.Value[kSound] = BtlStringIndex(file);
    sink.Rows(kShout, en.params);
}

// Rows in order: kGiveUp, then either the burst (which carries the defeat sound itself) or the
// plain shout, then the fall when it applies, then kFade.
void Defeated(int32_t e, int32_t* cursor, bool full) {
    Enemy en;
    if (!Load(&en, e)) return;
    const BtlRowSink sink = Sink(e, cursor);
    // The counters are reset while the list is built, in both forms.
    BtlResetStatusCounters(e);
    sink.Rows(kGiveUp);
    const MonsterVoice& v = VoiceOf(en.monster);
    if (v.Burst) {
        // The burst starts at the standing point shifted by the sprite's cast offset.
        const BtlMonsterSpriteRow& offsets = BtlMonsterSprite(en.monster);
        const BtlPoint at = BtlEnemyStand(e);
        BtlRowParams p;
        p.Value[kBurstSound] = BtlStringIndex(v.Defeat);
        // Each enemy slot gets its own emitter: slots 0-5 give emitters 4-9, since Load has
        // already checked the slot.
        p.Value[kBurstEmitter] = kBurstEmitterBase + e;
        p.Value[kBurstX] = at.X + offsets.CastX;
        p.Value[kBurstY] = at.Y + offsets.CastY;
        // Packed now, in the screen's layout of the moment.
        p.Value[kBurstColour] = MakeColor16(kBurstGrey, kBurstGrey, kBurstGrey);
        sink.Rows(kBurst, p);
        // Counted while the list is built, once for each burst monster defeated, not when the rows
        // play.
        ++BtlGlobals().DefeatedThisRound;
    } else {
        Shout(sink, en, v.Defeat);
    }
    // Monster 120 has KeepFall, so its short defeat still falls; monsters 101 or 108 fall only in
    // the full form.
    if (full || v.KeepFall) sink.Rows(kFall, en.params);
    sink.Rows(kFade);
}

// The hurt pose: the enemy wakes at once; a frozen one keeps its pose and
// gets no rows.
void Hurt(int32_t e, int32_t* cursor, std::span<const BtlRowTemplate> pose, bool shout, int32_t hold) {
    Enemy en;
    if (!Load(&en, e)) return;
    WakeUp(e, en);
    // A frozen enemy returns here after waking, so it gets no rows at all, not even the snap.
    if (Frozen(en)) return;
    const BtlRowSink sink = Sink(e, cursor);
    Snap(sink, en);
    // A voice entry with a null Hurt, such as monster 108's, writes no shout row.
    if (shout) Shout(sink, en, VoiceOf(en.monster).Hurt);
    en.params.Value[kHold] = hold;
    sink.Rows(pose, en.params);
}

}  // namespace

// kHurt does not read kHold, so the 0 passed here has no effect.
void BtlEnemyHurtReactionFull(int32_t e, int32_t* cursor) { Hurt(e, cursor, kHurt, true, 0); }

// No shout here, and frames becomes the wait in kHurtHeld.
void BtlEnemyHurtReactionWaitFull(int32_t e, int32_t* cursor, int32_t frames) {
    Hurt(e, cursor, kHurtHeld, false, frames);
}

// The short hurt wakes the enemy too, but it has no freeze test, so even a frozen enemy gets its
// yield.
void BtlEnemyHurtReactionShort(int32_t e, int32_t* cursor) {
    Enemy en;
    if (!Load(&en, e)) return;
    WakeUp(e, en);
    Sink(e, cursor).Rows(kYield);
}

// The full evade neither wakes the enemy nor tests for freezing.
void BtlEnemyEvadeReactionFull(int32_t e, int32_t* cursor) {
    Enemy en;
    if (!Load(&en, e)) return;
    const BtlRowSink sink = Sink(e, cursor);
    Snap(sink, en);
    sink.Rows(kEvade, en.params);
}

// The two defeat forms differ only in whether kFall is always written.
void BtlEnemyDefeatedFull(int32_t e, int32_t* cursor) { Defeated(e, cursor, true); }
void BtlEnemyDefeatedShort(int32_t e, int32_t* cursor) { Defeated(e, cursor, false); }

// ---- Selectors -------------------------------------------------------------------------------------

void BtlEnemyHurtReaction(int32_t e, int32_t* cursor) {
    static constexpr BtlScriptTriple<int32_t, int32_t*> kHurtPiece{BtlEnemyHurtReactionFull,
                                                                   BtlEnemyHurtReactionShort};
    kHurtPiece(e, cursor);
}

// The held hurt's short form is the plain hurt's.
void BtlEnemyHurtReactionWait(int32_t e, int32_t* cursor, int32_t frames) {
    // There is no short held form, so the short branch reuses the plain short hurt and ignores
    // frames.
    if (BtlFullForms()) {
        BtlEnemyHurtReactionWaitFull(e, cursor, frames);
    } else {
        BtlEnemyHurtReactionShort(e, cursor);
    }
}

void BtlEnemyEvadeReaction(int32_t e, int32_t* cursor) {
    if (BtlFullForms()) {
        BtlEnemyEvadeReactionFull(e, cursor);
    } else if (BtlCheckEnemySlot(e, "enemy reaction")) {
        Sink(e, cursor).Rows(kYield);
    }
}

void BtlEnemyDefeated(int32_t e, int32_t* cursor) {
    static constexpr BtlScriptTriple<int32_t, int32_t*> kDefeatPiece{BtlEnemyDefeatedFull, BtlEnemyDefeatedShort};
    kDefeatPiece(e, cursor);
}

void BtlEnemyScriptEnd(int32_t e, int32_t* cursor) {
    if (BtlCheckEnemySlot(e, "enemy script end")) Sink(e, cursor).Rows(kEnd);
}
