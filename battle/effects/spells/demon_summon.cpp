/*
 * Builds the impact scripts of the demon summon, spell 15, cast by a party member. The full form
 * opens the impact at BtlDemonPlace and writes the appearance sounds, then a hovering loop with
 * the demon's own looping sound. Drain passes follow over every enemy slot, with their length set
 * by the spell level, and then the strikes through BtlSummonHits. It ends with the leaving
 * sequence, a volume fade, the sound released and the object unlinked. The short form writes only
 * the strikes through BtlSummonShort.
 */
#include "battle/effects/spells/demon_summon.h"

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/light_dark_impacts.h"

namespace {

// Row opcodes; the loop ops open and close repeat blocks, and kOpInnerLoop/kOpInnerLoopEnd nest a
// second block inside the script.
constexpr int32_t kOpYield = 2, kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpInnerLoop = 6, kOpInnerLoopEnd = 7;
constexpr int32_t kOpUnlink = 17, kOpEnd = 15, kOpLoopSequence = 20, kOpPlayOnce = 24, kOpWaitSprite = 35;
constexpr int32_t kOpGeneric = 127, kOpOneShotSound = 171, kOpOwnSound = 173, kOpPlayOwnSound = 175;
constexpr int32_t kOpStopOwnSound = 177, kOpFreeOwnSound = 181, kOpAddVolume = 185;
constexpr int32_t kMoteKind = 11, kSoulKind = 12;
constexpr int32_t kHoverSequence = 1, kLeaveSequence = 2, kSoulSequence = 3, kMoteSequence = 4;
constexpr int32_t kHold = 2;
constexpr int32_t kDark = 5;
// The fade lowers the own sound's volume by 50 on each of 60 frames, 3000 in all.
constexpr int32_t kFadeFrames = 60, kFadeStep = -50;
constexpr const char* kCall = "WAV\\501.wav";

// Writes a repeat block of `frames` passes, each spawning one mote from the caster's effect slot
// `msa` and then yielding.
void Motes(const BtlRowSink& sink, int32_t msa, int32_t frames) {
    sink.Row(kOpLoop, {frames});
    sink.Row(kOpGeneric, {0, 0, 0, msa, kMoteSequence, 0, kMoteKind});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
}

}  // namespace

// Truncating integer halves: enemy spot (101, 40) and party spot (200, 81) give (150, 60).
BtlPoint BtlDemonPlace() {
    const BtlPoint e = BtlEnemyStand(1), p = BtlPositionTable.Party[1];
    return {(e.X + p.X) / 2, (e.Y + p.Y) / 2};
}

// The target code is ignored: the strikes use the caster's own target list through BtlSummonHits.
void BtlSpellImpactFull15(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    const BtlPoint mid = BtlDemonPlace();
    // Opened at the midpoint at height 0; when not taken, nothing more is written.
    BtlSpellImpactStart fx = BtlSpellImpactBeginAt(caster, spell, {mid.X, mid.Y, 0}, {0, 0, kHold});
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    const int32_t msa = BtlPartyEffectMsa(row, 0);
    const BtlRowSink sink = fx.Rows();
    // The appearance.
    BtlImpactSoundRow(sink, kOpOneShotSound, kCall);
    sink.Row(kOpWait, {24});
    BtlImpactSoundRow(sink, kOpOneShotSound, "WAV\\512.wav");
    sink.Row(kOpWait, {57});
    BtlImpactSoundRow(sink, kOpOneShotSound, kCall);
    sink.Row(kOpLoop, {5});
    sink.Row(kOpWait, {9});
    BtlImpactSoundRow(sink, kOpOneShotSound, kCall);
    sink.Row(kOpLoopEnd);
    BtlImpactSoundRow(sink, kOpOneShotSound, "WAV\\514.wav");
    sink.Row(kOpWaitSprite);
    sink.Row(kOpLoopSequence, {kHoverSequence});
    BtlImpactSoundRow(sink, kOpOwnSound, "WAV\\510.wav");
    sink.Row(kOpPlayOwnSound, {1});
    // The drain: L + 1 passes over the slots, P frames of motes per slot.
    const int32_t perSlot = 20 - 4 * level;
    // At level 0 the inner-loop rows are left out, so the slot sweep plays once; at level L it
    // repeats L + 1 times.
    if (level > 0) sink.Row(kOpInnerLoop, {level + 1});
    for (int32_t k = 0; k < kBtlEnemySlots; ++k) {
        const BtlEnemySlot* e = BtlEnemy(k);
        // A soul is drawn only from a slot whose monster id is not -1, but motes run for every
        // slot, so each pass has the same length whether slots are empty or not.
        if (e && e->MonsterId != -1) sink.Row(kOpGeneric, {0, 0, 0, msa, kSoulSequence, k, kSoulKind});
        Motes(sink, msa, perSlot);
    }
    if (level > 0) sink.Row(kOpInnerLoopEnd);
    // The closing mote run lengthens with level: 2 frames at level 0, 14 at level 3.
    Motes(sink, msa, 2 + 4 * level);
    sink.Row(kOpWait, {44});
    // The strikes, the leaving, the fade.
    BtlSummonHits(sink, caster, kDark);
    sink.Row(kOpPlayOnce, {kLeaveSequence});
    sink.Row(kOpLoop, {kFadeFrames});
    sink.Row(kOpAddVolume, {kFadeStep});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
    // The own sound is stopped before it is freed, and both happen before the sprite wait and the
    // unlink.
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
    sink.Row(kOpWaitSprite);
    sink.Row(kOpUnlink);
    // The script ends on op 15, parked rather than written as a plain row.
    sink.Park(kOpEnd);
}

// Uses the dark element, the same value the full form passes to BtlSummonHits.
void BtlSpellImpactShort15(int32_t row, int32_t spell, int32_t) { BtlSummonShort(BtlPartyCaster(row), spell, kDark); }
