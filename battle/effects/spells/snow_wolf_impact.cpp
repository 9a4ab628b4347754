/*
 * Builds the full impact script of spell 5. It takes a one-shot effect object at a fixed field
 * point that holds the wolf's first sequence, then writes every row through that object's sink.
 * The rows start a howl and a looping blizzard on the object's own channel, run the snow passes
 * and play the strike. They then list the ice sparks, fade the blizzard, list the hits, fade it
 * again, and stop and free the channel. The short form reuses spell 4's short list.
 */
#include "battle/effects/spells/snow_wolf_impact.h"

#include "battle/effects/spells/ice_impacts.h"
#include "battle/effects/spells/impact_pieces.h"

namespace {

constexpr int32_t kOpYield = 2, kOpLoop = 4, kOpLoopEnd = 5, kOpInnerLoop = 6, kOpInnerLoopEnd = 7;
constexpr int32_t kOpPlayOnce = 24, kOpGeneric = 127, kOpOneShotSound = 171, kOpOwnSound = 173;
constexpr int32_t kOpPlayOwnSound = 175, kOpStopOwnSound = 177, kOpFreeOwnSound = 181, kOpAddVolume = 185;
constexpr int32_t kLooping = 1, kHold = 2;
constexpr int32_t kChunkKind = 6, kSwirlKind = 4, kFlakeKind = 5;
constexpr int32_t kSnowSequence = 3, kWolfSequence = 1, kStrikeSequence = 2;
constexpr int32_t kSnowPasses = 30, kSwirlPasses = 2;  // 30 passes of 4 frames
// The two fades total 30 frames at -50 each (-1500 in all): 27 between the sparks and the hits,
// and 3 after the hits.
constexpr int32_t kFadeStep = -50, kFadeBeforeHits = 27, kFadeAfterHits = 3;
constexpr BtlOrigin kWolfPlace{320, 480, 240};
constexpr const char* kHowl = "WAV\\114b.wav";
constexpr const char* kBlizzard = "WAV\\112.wav";

// The blizzard's channel fades by kFadeStep a frame for `frames` frames.
void Fade(const BtlRowSink& sink, int32_t frames) {
    sink.Row(kOpLoop, {frames});
    sink.Row(kOpAddVolume, {kFadeStep});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
}

}  // namespace

void BtlSpellImpactFull5(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "snow wolf impact")) return;
    BtlSpellImpactStart fx = BtlSpellImpactBeginAt(caster, spell, kWolfPlace, {0, kWolfSequence, kHold});
    // When no object was taken, nothing is written; a full pool has already cleared the caster's
    // link inside the take.
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    // Both sprite loads belong to the caster's slot: load 0 feeds the swirls and flakes, and load
    // 1 feeds the chunks.
    const int32_t snow = BtlPartyEffectMsa(row, 0), chunks = BtlPartyEffectMsa(row, 1);
    const BtlRowSink sink = fx.Rows();

    BtlImpactSoundRow(sink, kOpOneShotSound, kHowl);
    BtlImpactSoundRow(sink, kOpOwnSound, kBlizzard);
    sink.Row(kOpPlayOwnSound, {kLooping});
    // The snow: a chunk every pass (it reads this loop's remaining count, so
    // it stays inside it), swirls in the pass's first and third frames, a
    // flake in each of its four.
    sink.Row(kOpLoop, {kSnowPasses});
    sink.Row(kOpGeneric, {0, 0, 0, chunks, kSnowSequence, level, kChunkKind});
    sink.Row(kOpInnerLoop, {kSwirlPasses});
    sink.Row(kOpGeneric, {0, 0, 0, snow, kSnowSequence, 0, kSwirlKind});
    sink.Row(kOpGeneric, {0, 0, 0, snow, kSnowSequence, 0, kFlakeKind});
    sink.Row(kOpYield);
    sink.Row(kOpGeneric, {0, 0, 0, snow, kSnowSequence, 0, kFlakeKind});
    sink.Row(kOpYield);
    sink.Row(kOpInnerLoopEnd);
    sink.Row(kOpLoopEnd);
    // The strike.
    sink.Row(kOpPlayOnce, {kStrikeSequence});
    // The sparks come before the first fade, so its 27 frames lie between them and the hits.
    BtlIceListSparks(sink, caster);
    Fade(sink, kFadeBeforeHits);
    BtlIceListHits(sink, caster);
    Fade(sink, kFadeAfterHits);
    // The channel is stopped before it is freed, and both happen only after the last fade.
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
    // Passing true writes the effect-sprite wait between the unlink and the parked list end.
    BtlSpellImpactEnd(sink, true);
}

void BtlSpellImpactShort5(int32_t row, int32_t spell, int32_t code) { BtlSpellImpactShort4(row, spell, code); }
