/*
 * Starts one-shot effect objects: a hit spark chosen from a sixteen-entry kind table, or a sprite
 * from a caller-given animation slot, placed at a point, at a battle object's position or at
 * another effect object's position. Each entry point takes an effect slot and passes it through
 * BtlTakeOneShot. It starts the sprite on instance kBtlEffectInstanceBase + n at once, then writes
 * a short row list from row 0 into that effect object's buffer through a BtlRowSink. Lists are
 * assembled from the constexpr row templates below, filled through BtlRowParams indexed by the
 * kSound..kFrames enum, and each list that is written ends with kEnd.
 */
#include "battle/actions/hit_sparks.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_strings.h"
#include "engine/anime.h"

// Indexed by spark kind: the picture offset added to kBtlHitSparkMsaBase, the sound name passed to
// BtlStringIndex, whether kDelay comes before the sound plays (kinds 6, 14 and 15), and the kind
// of a second spark at the same point. Only kinds 14 and 15 have a second spark (kinds 0 and 1).
// Kinds 12 and 13 reuse file 5 with other sounds.
const BtlSparkKind BtlHitSparkTable[kBtlSparkKinds] = {
    {0, "WAV\\094.wav", false, -1},  {1, "WAV\\095.wav", false, -1},  {2, "WAV\\097.wav", false, -1},
    {3, "WAV\\096.wav", false, -1},  {4, "WAV\\096.wav", false, -1},  {5, "WAV\\108.wav", false, -1},
    {6, "WAV\\111.wav", true, -1},   {7, "WAV\\116.wav", false, -1},  {8, "WAV\\507.wav", false, -1},
    {9, "WAV\\120.wav", false, -1},  {10, "WAV\\065b.wav", false, -1}, {11, "WAV\\083.wav", false, -1},
    {5, "WAV\\097.wav", false, -1},  {5, "WAV\\096.wav", false, -1},  {6, "WAV\\111.wav", true, 0},
    {6, "WAV\\111.wav", true, 1},
};

namespace {

constexpr int32_t kSparkSequence = 0;
// The only two end modes for which Spawn writes a list: once waits for the animation end, loop
// waits a frame count.
constexpr int32_t kSpawnOnce = ANIME_END_FREE;
constexpr int32_t kSpawnLoop = ANIME_END_LOOP;

// Indices into BtlRowParams::Value that the templates read through BtlParam.
enum : int32_t { kSound, kX, kY, kKind, kFrames };

// Loads the kSound sound, then ends with the same op 175 row as kPlay.
constexpr BtlRowTemplate kSoundOn[] = {BtlRow(173).WithA8(BtlParam(kSound)), BtlRow(175, 0)};
constexpr BtlRowTemplate kDelay[] = {BtlRow(3, kBtlSoundDelay)};
constexpr BtlRowTemplate kPlay[] = {BtlRow(175, 0)};
constexpr BtlRowTemplate kLoadSound[] = {BtlRow(173).WithA8(BtlParam(kSound))};
constexpr BtlRowTemplate kUntilEnd[] = {BtlRow(35)};
constexpr BtlRowTemplate kForFrames[] = {BtlRow(3, BtlParam(kFrames)), BtlRow(64)};
constexpr BtlRowTemplate kSoundOff[] = {BtlRow(179), BtlRow(181)};
// The x, y and kind of a hit spark's second spark, read from params.
constexpr BtlRowTemplate kSecondSpark[] = {BtlRow(121, BtlParam(kX), BtlParam(kY), BtlParam(kKind))};
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};

// Drops the 16 fractional bits: 163840 gives 2. Division truncates toward zero, so -98304 gives
// -1, not -2.
int32_t Whole(int32_t fixed) { return fixed / 65536; }

// A spawner's sprite and list in effect object n, its point in pixels.
void Spawn(int32_t n, int32_t x, int32_t y, int32_t z, int32_t msa, int32_t seq, int32_t mode, int32_t frames,
           int32_t sound) {
    // A slot that BtlTakeOneShot rejects drops the spawn, with no sprite started.
    if (!BtlTakeOneShot(n, "sprite spawner")) return;
    const int32_t inst = kBtlEffectInstanceBase + n;
    SPR_SetSpriteAnime2(inst, x, y, z, msa, seq);
    AnimeSetFlags(inst, mode);
    // Another end mode plays the sprite with no list to watch it.
    if (mode != kSpawnOnce && mode != kSpawnLoop) return;
    // The list is written from the object's row 0, not from any existing cursor.
    int32_t row = 0;
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(n), &row);
    BtlRowParams p;
    p.Value[kSound] = sound;
    p.Value[kFrames] = frames;
    // A sound of 0 writes neither the load-and-play rows nor the kSoundOff pair. A silent sprite's
    // list is then just its wait and kEnd.
    if (sound != 0) sink.Rows(kSoundOn, p);
    // Once mode waits for the sprite's end. Loop mode waits `frames` frames through kForFrames.
    sink.Rows(mode == kSpawnOnce ? std::span<const BtlRowTemplate>(kUntilEnd) : kForFrames, p);
    if (sound != 0) sink.Rows(kSoundOff);
    sink.Rows(kEnd);
}

// Record `object`'s position in whole pixels plus the offsets; false when
// there is no such object.
bool PointOf(int32_t object, int32_t dx, int32_t dy, int32_t dz, int32_t* x, int32_t* y, int32_t* z) {
    // A missing record reports a fault and leaves the outputs unwritten, so callers must not use
    // them on false.
    const BtlBattlerRecord* r = BtlObjectRecord(object);
    if (!r) {
        BtlReportFault(BtlFault::BadArgument, "sprite spawner: no battle object %d", object);
        return false;
    }
    *x = BtlWrapAdd(Whole(r->PosX), dx);
    *y = BtlWrapAdd(Whole(r->PosY), dy);
    *z = BtlWrapAdd(Whole(r->PosZ), dz);
    return true;
}

void SpawnAtEffect(int32_t n, int32_t s, int32_t dx, int32_t dy, int32_t dz, int32_t msa, int32_t seq, int32_t mode,
                   int32_t frames, int32_t sound) {
    int32_t x, y, z;
    // The position comes from the battle object that effect object s refers to, not from s's own
    // slot.
    if (!PointOf(BtlEffectObject(s).Object, dx, dy, dz, &x, &y, &z)) return;
    Spawn(n, x, y, z, msa, seq, mode, frames, sound);
}

}  // namespace

void BtlHitSpark(int32_t x, int32_t y, int32_t kind) {
    const int32_t n = BtlEffectSlotFree();
    if (!BtlTakeOneShot(n, "hit spark")) return;
    int32_t row = 0;
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(n), &row);
    // The object is already taken, so even a bad kind writes kEnd to release it.
    if (kind < 0 || kind >= kBtlSparkKinds) {
        // No flash and no sound: the object frees itself at once.
        sink.Rows(kEnd);
        return;
    }
    const BtlSparkKind& k = BtlHitSparkTable[kind];
    const int32_t inst = kBtlEffectInstanceBase + n;
    // Example: kind 12 draws file kBtlHitSparkMsaBase + 5 at (x, y + kBtlSparkDrop).
    SPR_SetSpriteAnime(inst, x, BtlWrapAdd(y, kBtlSparkDrop), kBtlHitSparkMsaBase + k.File, kSparkSequence);
    AnimeSetZ(inst, kBtlSparkHeight);
    AnimeSetFlags(inst, ANIME_END_FREE);
    BtlRowParams p;
    p.Value[kSound] = BtlStringIndex(k.Sound);
    p.Value[kX] = x;
    p.Value[kY] = y;
    p.Value[kKind] = k.Second;
    // The second spark row comes first, so it starts before this spark's sound waits.
    if (k.Second >= 0) sink.Rows(kSecondSpark, p);
    // Order: load the sound, optionally wait kBtlSoundDelay, play it, wait for the sprite to end,
    // release the sound, then end.
    sink.Rows(kLoadSound, p);
    if (k.Delayed) sink.Rows(kDelay);
    sink.Rows(kPlay);
    sink.Rows(kUntilEnd);
    sink.Rows(kSoundOff);
    sink.Rows(kEnd);
}

void BtlSpawnSpriteAt(int32_t x, int32_t y, int32_t z, int32_t slot, int32_t seq, int32_t mode, int32_t frames,
                      int32_t sound) {
    // Unlike the battler and effect forms, the coordinates here are fixed-point and go through
    // Whole. The offsets in those forms are added in pixels after Whole.
    Spawn(BtlEffectSlotFree(), Whole(x), Whole(y), Whole(z), slot, seq, mode, frames, sound);
}

void BtlSpawnSpriteAtBattler(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                             int32_t mode, int32_t frames, int32_t sound) {
    int32_t x, y, z;
    if (!PointOf(index, dx, dy, dz, &x, &y, &z)) return;
    Spawn(BtlEffectSlotFree(), x, y, z, slot, seq, mode, frames, sound);
}

void BtlSpawnSpriteAtEffect(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                            int32_t mode, int32_t frames, int32_t sound) {
    SpawnAtEffect(BtlEffectSlotFree(), index, dx, dy, dz, slot, seq, mode, frames, sound);
}

void BtlSpawnSpriteAfterEffect(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                               int32_t mode, int32_t frames, int32_t sound) {
    // Only the choice of slot differs from BtlSpawnSpriteAtEffect. The position is still effect
    // `index`'s object's.
    SpawnAtEffect(BtlNextEffectSlotFree(index), index, dx, dy, dz, slot, seq, mode, frames, sound);
}
