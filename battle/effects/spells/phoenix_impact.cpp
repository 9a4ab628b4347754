/*
 * Writes the phoenix summon's full impact as one row script for a party caster. The bird is placed
 * below the field and rises while its looping sound fades. It then re-enters up and to the right
 * of the middle enemy stands and flies 54 frames toward the lower left, two trail flames each
 * frame, its pan stepping right to left. The level's explosions fall in the middle 12 frames. Only
 * after the last wide-view event row and the release of the sound do the fire strikes reach each
 * listed target. The short form reuses the fire pillar's short list.
 */
#include "battle/effects/spells/phoenix_impact.h"

#include <optional>

#include "battle/effects/spells/fire_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpYield = 2, kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpInnerLoop = 6, kOpInnerLoopEnd = 7;
constexpr int32_t kOpLoopSequence = 20, kOpRestartSprite = 28, kOpWaitSprite = 35, kOpMoveBy = 41;
constexpr int32_t kOpPlace = 51, kOpStopSprite = 64, kOpSpawnHere = 125, kOpOneShotSound = 171;
constexpr int32_t kOpOwnSound = 173, kOpPlayOwnSound = 175, kOpStopOwnSound = 177, kOpFreeOwnSound = 181;
constexpr int32_t kOpSetVolume = 184, kOpAddVolume = 185, kOpSetPan = 188, kOpAddPan = 189, kOpWideEvent = 192;
constexpr int32_t kOpEnd = 15, kOpUnlink = 17;
// Both the sound's looping flag and the sprites' play-once flag are 1.
constexpr int32_t kLooping = 1, kOnce = 1;
constexpr int32_t kHold = 2;
constexpr int32_t kSummonSequence = 1, kRiseSequence = 2, kBirdSequence = 0, kTrailSequence = 1;
constexpr int32_t kRiseFrames = 24, kFadeFrames = 8, kRiseStep = -16, kRiseFade = -100;
constexpr int32_t kLoudest = 9100;  // above every volume cap: the loudest the setting allows
// One pan step per flight frame: 54 frames (18 in, 12 bursts, 24 out) take the pan from 2400 to
// -3000.
constexpr int32_t kPanStart = 2400, kPanStep = -100;
// Volume changes by +50 on each of the 18 in-frames and -50 on each of the 24 out-frames. The
// burst frames do not change it.
constexpr int32_t kInFrames = 18, kOutFrames = 24, kInFade = 50, kOutFade = -50;
constexpr int32_t kBlastDepth = -160;
constexpr BtlImpactPoint kRisePlace{320, 480, 240};
// Each flight frame moves 32 pixels left and 16 down, so the 54 frames cover 1728 left and 864
// down.
constexpr BtlPoint kFlightStep{-32, 16};
// Two flame offsets spawned each flight frame, one each side of the bird.
constexpr BtlImpactPoint kTrail[2] = {{-49, -130, 16}, {152, 68, 16}};
// Re-entry offset from the midpoint of enemy stands 2 and 5.
constexpr BtlPoint kReEntry{640, -240};
constexpr int32_t kFlightDepth = 160;
constexpr const char* kBlastSound = "WAV\\108.wav";
constexpr const char* kLoopSound = "WAV\\108b.wav";
constexpr const char* kCrySound = "WAV\\109b.wav";

// One frame of the bird's flight: the move, two trail flames, the volume
// step (when given), the pan step, the yield.
void FlightStep(const BtlRowSink& sink, int32_t trailMsa, std::optional<int32_t> volume) {
    sink.Row(kOpMoveBy, {BtlFixed(kFlightStep.X), BtlFixed(kFlightStep.Y)});
    for (const BtlImpactPoint& t : kTrail) sink.Row(kOpSpawnHere, {t.X, t.Y, t.Z, trailMsa, kTrailSequence, kOnce});
    // Skipped for the burst frames, so the volume holds while the explosions fall.
    if (volume) sink.Row(kOpAddVolume, {*volume});
    sink.Row(kOpAddPan, {kPanStep});
    sink.Row(kOpYield);
}

// n frames of flight with the volume step v.
void Flight(const BtlRowSink& sink, int32_t trailMsa, int32_t frames, int32_t v) {
    sink.Row(kOpLoop, {frames});
    FlightStep(sink, trailMsa, v);
    sink.Row(kOpLoopEnd);
}

// Two frames of flight without a volume step (loop B).
void TwoSilentSteps(const BtlRowSink& sink, int32_t trailMsa) {
    // Uses the inner loop ops because these two frames run inside the outer loop that Bursts
    // opens.
    sink.Row(kOpInnerLoop, {2});
    FlightStep(sink, trailMsa, std::nullopt);
    sink.Row(kOpInnerLoopEnd);
}

void Blast(const BtlRowSink& sink, int32_t msa, BtlPoint at, int32_t seq) {
    // Each blast spawns at offset `at` with depth -160, the opposite of the flight depth 160.
    sink.Row(kOpSpawnHere, {at.X, at.Y, kBlastDepth, msa, seq, kOnce});
}

// The explosions of `level`, 12 frames of flight at every level.
void Bursts(const BtlRowSink& sink, int32_t level, int32_t blastMsa, int32_t trailMsa) {
    // Each branch takes 12 flight frames. Levels 0 and 1 loop six times over two frames: level 0
    // drops 6 single blasts and level 1 drops 12 in pairs. Levels 2 and 3 loop three times over
    // four frames, dropping a side pair and then a centre blast, 9 blasts in all.
    if (level < 2) {
        sink.Row(kOpLoop, {6});
        if (level == 0) {
            Blast(sink, blastMsa, {0, -80}, 0);
        } else {
            Blast(sink, blastMsa, {32, -64}, 0);
            Blast(sink, blastMsa, {-32, -96}, 0);
        }
        TwoSilentSteps(sink, trailMsa);
        sink.Row(kOpLoopEnd);
        return;
    }
    sink.Row(kOpLoop, {3});
    Blast(sink, blastMsa, {64, -48}, 0);
    Blast(sink, blastMsa, {-64, -112}, 0);
    TwoSilentSteps(sink, trailMsa);
    // The centre blast's sequence grows with level: level 2 plays 0 and level 3 plays 1.
    Blast(sink, blastMsa, {0, -80}, level - 2);
    TwoSilentSteps(sink, trailMsa);
    sink.Row(kOpLoopEnd);
}

void Rise(const BtlRowSink& sink, int32_t frames, std::optional<int32_t> fade) {
    sink.Row(kOpLoop, {frames});
    // Moves 16 pixels up a frame. From the start at y 480, 24 rise frames and 8 fade frames bring
    // the bird to y -32.
    sink.Row(kOpMoveBy, {0, BtlFixed(kRiseStep)});
    // Only the fade frames lower the volume, by 100 each, 800 over eight frames.
    if (fade) sink.Row(kOpAddVolume, {*fade});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
}

}  // namespace

// Every character row holds the same origin: 40 pixels up, with no x or y offset.
const BtlOrigin BtlSummonOriginOffsets[12] = {
    {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40},
    {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40}, {0, 0, 40},
};

const BtlOrigin& BtlSummonOrigin(int32_t character) {
    // Any id outside 0-11 falls back to row 0.
    return character >= 0 && character < 12 ? BtlSummonOriginOffsets[character] : BtlSummonOriginOffsets[0];
}

void BtlSpellImpactFull2(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "phoenix impact")) return;
    // The origin comes from the character in party slot row, not from the slot number.
    BtlSpellImpactStart fx = BtlSpellImpactBeginWith(caster, spell, BtlSummonOrigin(GetPartyMember(row)),
                                                     {0, kSummonSequence, kHold});
    // Nothing is written if the start is not taken.
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    // m is the caster's effect load base: m + 1 holds the blasts and m + 2 holds the bird and its
    // trail.
    const int32_t m = BtlPartyEffectMsa(row, 0);
    const BtlPoint third = BtlEnemyStand(2), thirdBack = BtlEnemyStand(5);
    // Midpoint of stands 2 and 5: stands at (100, 200) and (140, 240) give (120, 220).
    const BtlPoint middle{(third.X + thirdBack.X) / 2, (third.Y + thirdBack.Y) / 2};
    const BtlRowSink sink = fx.Rows();

    // The summoning, with the battle's wide view of the bird.
    BtlImpactSoundRow(sink, kOpOneShotSound, kBlastSound);
    // Loads the bird's own looping sound and plays it; rows 356 and 357 stop and free it.
    BtlImpactSoundRow(sink, kOpOwnSound, kLoopSound);
    sink.Row(kOpPlayOwnSound, {kLooping});
    sink.Row(kOpWideEvent);
    sink.Row(kOpPlace, {BtlFixed(kRisePlace.X), BtlFixed(kRisePlace.Y), BtlFixed(kRisePlace.Z)});
    sink.Row(kOpWait, {10});
    BtlImpactSoundRow(sink, kOpOneShotSound, kCrySound);
    // Holds the script until the sprite's current sequence ends, so the rise starts after the
    // summoning sequence.
    sink.Row(kOpWaitSprite);
    // The rise; the event goes on past its first hold, the sound fades.
    sink.Row(kOpLoopSequence, {kRiseSequence});
    Rise(sink, kRiseFrames, std::nullopt);
    sink.Row(kOpWideEvent);
    Rise(sink, kFadeFrames, kRiseFade);
    // The flight across the field, the explosions on the way.
    BtlImpactSoundRow(sink, kOpOneShotSound, kCrySound);
    // Puts the bird at the midpoint plus (640, -240) at depth 160, where the flight begins.
    sink.Row(kOpPlace, {BtlFixed(middle.X + kReEntry.X), BtlFixed(middle.Y + kReEntry.Y), BtlFixed(kFlightDepth)});
    sink.Row(kOpRestartSprite, {m + 2, kBirdSequence});
    // Resets the faded volume and the pan before the first flight frame.
    sink.Row(kOpSetVolume, {kLoudest});
    sink.Row(kOpSetPan, {kPanStart});
    Flight(sink, m + 2, kInFrames, kInFade);
    Bursts(sink, level, m + 1, m + 2);
    Flight(sink, m + 2, kOutFrames, kOutFade);
    sink.Row(kOpWideEvent);
    // Stops the sound before freeing it.
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
    // Only now the strikes.
    for (int32_t t : BtlImpactTargetList(caster)) BtlFireEnemyTarget(sink, t, BtlImpactAmount(caster, t));
    sink.Row(kOpUnlink);
    sink.Row(kOpStopSprite);
    sink.Park(kOpEnd);
}

// The code argument is passed on unchanged.
void BtlSpellImpactShort2(int32_t row, int32_t spell, int32_t code) { BtlSpellImpactShort1(row, spell, code); }
