/*
 * Builds spell 13's impact list for a party caster. An object placed at the fixed angel point
 * plays a literal descent block, spawns its spirals, plays a literal leaving block, then raises
 * columns on each enemy stand and writes the summon hits. The full form writes every row in a
 * fixed order that the literal blocks' row numbers rely on. The short form is BtlSummonShort with
 * kLight.
 */
#include "battle/effects/spells/angel_summon.h"

#include <iterator>

#include "battle/battle_strings.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/light_dark_impacts.h"

namespace {

constexpr int32_t kOpYield = 2, kOpWait = 3, kOpLoop = 4, kOpLoopEnd = 5, kOpUnlink = 17, kOpEnd = 15;
constexpr int32_t kOpLoopSequence = 20, kOpPlace = 51, kOpStopSprite = 64, kOpSpawnHere = 125, kOpGeneric = 127;
constexpr int32_t kOpOneShotSound = 171, kOpOwnSound = 173, kOpPlayOwnSound = 175, kOpStopOwnSound = 177;
constexpr int32_t kOpFreeOwnSound = 181, kOpAddVolume = 185, kOpTint = 223;
constexpr int32_t kOpVelocity = 232, kOpAccelerate = 233, kOpDrift = 235, kOpMoveView = 243, kOpRise = 46;
constexpr int32_t kCastTint = 4, kBrightTint = 8;
constexpr int32_t kSpiralKind = 9, kBurstKind = 10;
constexpr int32_t kSpots = 6;
constexpr int32_t kLight = 4;
constexpr const char* kColumnSound = "WAV\\019.wav";
constexpr const char* kBurstSound = "WAV\\071.wav";

// A literal row: op, up to three arguments, the sound file (argument 8) of
// a sound row.
struct Literal {
    int32_t Op;
    int32_t A1 = 0, A2 = 0, A3 = 0;
    // Null for rows without a file, in which case WriteLiterals puts 0 in argument 8.
    const char* File = nullptr;
};

// Rows 0-25: the tint, the descent with the view, the hover and the rise.
constexpr Literal kDescent[] = {
    {kOpTint, kCastTint, -1},
    {kOpTint, kBrightTint, 1},
    {kOpOneShotSound, 0, 0, 0, "WAV\\122.wav"},
    {kOpLoop, 10},
    {kOpRise, BtlFixed(-16)},
    {kOpMoveView, 0, 24},
    {kOpYield},
    {kOpLoopEnd},
    {kOpLoop, 15},
    {kOpRise, BtlFixed(-16)},
    {kOpMoveView, 0, -16},
    {kOpYield},
    {kOpLoopEnd},
    {kOpLoopSequence, 1},
    {kOpOwnSound, 0, 0, 0, "WAV\\001.wav"},
    {kOpPlayOwnSound, 1},
    {kOpVelocity, 0, 0, BtlFixed(-14)},
    {kOpLoop, 7},
    {kOpDrift},
    {kOpAccelerate, 0, 0, BtlFixed(2)},
    {kOpYield},
    {kOpLoopEnd},
    {kOpLoop, 36},
    {kOpRise, BtlFixed(2)},
    {kOpYield},
    {kOpLoopEnd},
};

// Rows 28-54: the spirals' sound, the end of the bright tint, the leaving
// with the view, the object moved to (0, 0, 0).
constexpr Literal kLeaving[] = {
    {kOpLoopEnd},
    {kOpOneShotSound, 0, 0, 0, "WAV\\018.wav"},
    {kOpWait, 30},
    {kOpTint, kBrightTint, -1},
    {kOpVelocity, 0, 0, BtlFixed(1)},
    {kOpLoop, 23},
    {kOpDrift},
    {kOpAccelerate, 0, 0, BtlFixed(1)},
    {kOpAddVolume, -50},
    {kOpMoveView, 0, 6},
    {kOpYield},
    {kOpLoopEnd},
    {kOpLoop, 17},
    {kOpRise, BtlFixed(24)},
    {kOpAddVolume, -50},
    {kOpMoveView, 0, 6},
    {kOpYield},
    {kOpLoopEnd},
    {kOpStopOwnSound},
    {kOpFreeOwnSound},
    {kOpStopSprite},
    {kOpTint, kCastTint, 1},
    {kOpLoop, 20},
    {kOpMoveView, 0, -12},
    {kOpYield},
    {kOpLoopEnd},
    {kOpPlace, 0, 0, 0},
};
// The counts fix the row positions: 26 descent rows (0-25), the spirals' loop and spawn (26-27),
// then 27 leaving rows from 28, whose first row closes the spiral loop.
static_assert(std::size(kDescent) == 26 && std::size(kLeaving) == 27);

template <size_t N>
void WriteLiterals(const BtlRowSink& sink, const Literal (&rows)[N]) {
    // Arguments 1-3 come from the literal, argument 8 is the file's string index when File is set,
    // and the rest are 0.
    for (const Literal& r : rows)
        sink.Row(r.Op, {r.A1, r.A2, r.A3, 0, 0, 0, 0, r.File ? BtlStringIndex(r.File) : 0});
}

}  // namespace

// The object starts at the fixed angel point with {0, 0, 3}. The level and the value
// BtlPartyEffectMsa gives for index 1 are read only after the object is taken.
void BtlSpellImpactFull13(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    BtlSpellImpactStart fx = BtlSpellImpactBeginAt(caster, spell, {kBtlAngelX, kBtlAngelY, kBtlAngelZ}, {0, 0, 3});
    if (!fx.Taken()) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    const int32_t second = BtlPartyEffectMsa(row, 1);
    const BtlRowSink sink = fx.Rows();
    WriteLiterals(sink, kDescent);
    // The spirals: all start in the same frame (the loop has no yield).
    sink.Row(kOpLoop, {6 * (level + 1)});
    sink.Row(kOpGeneric, {0, 0, 0, second, 1, level, kSpiralKind});
    // The first leaving row is the op 5 that closes the spiral loop.
    WriteLiterals(sink, kLeaving);
    // The columns (and bursts) on every enemy spot, the object at (0, 0, 0).
    for (int32_t k = 0; k < kSpots; ++k) {
        const BtlPoint p = BtlEnemyStand(k);
        BtlImpactSoundRow(sink, kOpOneShotSound, kColumnSound);
        // At level 0 no burst loop is written; at level 2 the loop spawns two bursts, one frame
        // apart.
        if (level > 0) {
            sink.Row(kOpLoop, {level});
            sink.Row(kOpGeneric, {p.X, p.Y + 1, 1, second, 0, 1, kBurstKind});
            sink.Row(kOpYield);
            sink.Row(kOpLoopEnd);
        }
        sink.Row(kOpSpawnHere, {p.X, p.Y + 1, 1, second, 0, 1});
        sink.Row(kOpWait, {4});
        BtlImpactSoundRow(sink, kOpOneShotSound, kBurstSound);
    }
    // The hits come only after every column has been written; then the list unlinks and parks on
    // op 15.
    BtlSummonHits(sink, caster, kLight);
    sink.Row(kOpUnlink);
    sink.Park(kOpEnd);
}

void BtlSpellImpactShort13(int32_t row, int32_t spell, int32_t) { BtlSummonShort(BtlPartyCaster(row), spell, kLight); }
