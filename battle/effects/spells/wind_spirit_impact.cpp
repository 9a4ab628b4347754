#include "battle/effects/spells/wind_spirit_impact.h"

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/wind_impacts.h"

namespace {

constexpr int32_t kOpYield = 2, kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpRise = 46, kOpPlace = 51;
constexpr int32_t kOpDrawMode = 54, kOpShowBrightness = 57, kOpSetBrightness = 60, kOpAddBrightness = 61;
constexpr int32_t kOpStopSprite = 64, kOpEnd = 15, kOpUnlink = 17;
constexpr int32_t kOpSpawnHere = 125, kOpGeneric = 127, kOpOneShotSound = 171;
constexpr int32_t kAdded = 0x0800, kNormal = 0, kNeutral = 128;
constexpr int32_t kHold = 2, kOnce = 1;
constexpr int32_t kSpiritSequence = 2, kSpriteSequence = 1;
constexpr int32_t kCircleKind = 7, kWhirlKind = 8;
constexpr int32_t kFadeInFrames = 32, kFadeInStep = 4, kFadeOutFrames = 8, kFadeOutStep = -16, kRiseStep = 2;
constexpr int32_t kAfterFade = 16;
constexpr BtlOrigin kSpiritPlace{320, 480, 176};
constexpr const char* kSummonSound = "WAV\\509.wav";
constexpr const char* kWindSound = "WAV\\112.wav";
constexpr const char* kCutSound = "WAV\\116.wav";

// By level: the whirlwinds, their sequence, the frames between them; the
// cuts' sequence and the wait after them (level 0 cuts nothing).
struct SpiritLevel {
    int32_t Whirlwinds, WhirlSequence, Between;
    bool Cuts;
    int32_t CutSequence, CutWait;
};
constexpr SpiritLevel kLevels[kBtlSpellLevels] = {
    {6, 1, 10, false, 0, 0},
    {12, 1, 5, true, 0, 16},
    {12, 2, 5, true, 0, 16},
    {18, 3, 3, true, 1, 32},
};

// `frames` frames of the brightness moving by `step` while the spirit rises.
void FadeRising(const BtlRowSink& sink, int32_t frames, int32_t step) {
    sink.Row(kOpLoop, {frames});
    sink.Row(kOpAddBrightness, {step});
    sink.Row(kOpShowBrightness);
    sink.Row(kOpRise, {BtlFixed(kRiseStep)});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
}

}  // namespace

void BtlSpellImpactFull8(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "wind spirit impact")) return;
    BtlSpellImpactStart fx = BtlSpellImpactBeginAt(caster, spell, kSpiritPlace, {0, kSpiritSequence, kHold});
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    const SpiritLevel& lv = kLevels[level];
    const int32_t sprites = BtlPartyEffectMsa(row, 1), whirls = BtlPartyEffectMsa(row, 2);
    const BtlRowSink sink = fx.Rows();

    // The spirit fades in, drawn added to the picture.
    BtlImpactSoundRow(sink, kOpOneShotSound, kSummonSound);
    sink.Row(kOpSetBrightness, {0});
    sink.Row(kOpShowBrightness);
    sink.Row(kOpDrawMode, {kAdded});
    FadeRising(sink, kFadeInFrames, kFadeInStep);
    // The circling wind sprites, from both sides; the whirlwinds, each
    // placed by this loop's remaining count (so it stays inside the loop).
    BtlImpactSoundRow(sink, kOpOneShotSound, kWindSound);
    sink.Row(kOpGeneric, {0, 0, 0, sprites, kSpriteSequence, 0, kCircleKind});
    sink.Row(kOpGeneric, {0, 0, 0, sprites, kSpriteSequence, 1, kCircleKind});
    sink.Row(kOpLoop, {lv.Whirlwinds});
    sink.Row(kOpGeneric, {0, 0, 0, whirls, lv.WhirlSequence, level, kWhirlKind});
    sink.Row(kOpWait, {lv.Between});
    sink.Row(kOpLoopEnd);
    FadeRising(sink, kFadeOutFrames, kFadeOutStep);
    sink.Row(kOpWait, {kAfterFade});
    // The cuts on every enemy position, from the field's origin.
    if (lv.Cuts) {
        sink.Row(kOpPlace, {0, 0, 0});
        BtlImpactSoundRow(sink, kOpOneShotSound, kCutSound);
        for (int32_t k = 0; k < kBtlEnemySlots; ++k) {
            const BtlPoint at = BtlEnemyStand(k);
            sink.Row(kOpSpawnHere, {at.X, at.Y + 1, 1, sprites, lv.CutSequence, kOnce});
        }
        sink.Row(kOpWait, {lv.CutWait});
    }
    BtlWindListHits(sink, caster);
    sink.Row(kOpUnlink);
    sink.Row(kOpDrawMode, {kNormal});
    sink.Row(kOpSetBrightness, {kNeutral});
    sink.Row(kOpStopSprite);
    sink.Park(kOpEnd);
}

void BtlSpellImpactShort8(int32_t row, int32_t spell, int32_t code) { BtlSpellImpactShort7(row, spell, code); }
