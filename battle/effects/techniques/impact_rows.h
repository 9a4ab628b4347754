// The idioms every technique impact script is made of. When the actor's op
// 130 plays, the case's impact builder takes a one-shot effect object
// (BtlImpactSpawn), links it with the member both ways, places its sprite
// and writes its script from row 0 (BtlImpactWriteScript): travels, hits on
// enemies, party-side amounts, and its end, which unlinks it so that the
// actor's op 36 goes on. The outcome is computed while the script is built,
// from the rules and the amounts the actor's result row left in the member's
// ActionAmounts.
//
// No free one-shot object: nothing is built, the member's LinkObj becomes -1
// (its op 36 goes on) and the outcome is lost, with a diagnostic.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/actions/action_rows.h"
#include "battle/battle_record.h"
#include "battle/effects/effect_rows.h"

// A sprite position in whole pixels, with its height.
struct BtlImpactPoint {
    int32_t X, Y, Z;
};

// Where member r's / enemy e's sprite stands now; its standing point, height
// 0, when the sprite is not in use.
BtlImpactPoint BtlImpactMemberSprite(int32_t r);
BtlImpactPoint BtlImpactEnemySprite(int32_t e);

// Takes the first free one-shot effect object s for member r (party slot
// 0-3): r's LinkObj = s and s's LinkObj = r, s's list starts at row 0. The
// full form also starts s's sprite (instance 204 + s) at `at` with sequence
// `seq` of r's effect animation k (slot r * 6 + 3 + k) and end mode `endMode`
// (1 freed at the end, 2 holding, 3 repeating), and stores `at` in s's 16.16
// position. Returns s, or -1 when none is free or r holds no member (r's
// LinkObj -1, a diagnostic naming `what`).
int32_t BtlImpactSpawn(int32_t r, BtlImpactPoint at, int32_t seq, int32_t endMode, int32_t k = 0,
                       const char* what = "technique impact");
int32_t BtlImpactSpawnShort(int32_t r, const char* what = "technique impact");
// The object of BtlImpactSpawnShort with `at` stored in its 16.16 position
// (no sprite).
int32_t BtlImpactSpawnAt(int32_t r, BtlImpactPoint at, const char* what = "technique impact");
// An object not linked to member r (its actor does not wait for it): the
// first free one-shot object after `after` (-1: from the first), its sprite
// and position as in BtlImpactSpawn (no sprite for a seq below 0). -1 with a
// diagnostic when none is free.
int32_t BtlImpactSpawnLoose(int32_t r, int32_t after, BtlImpactPoint at, int32_t seq, int32_t endMode,
                            const char* what = "technique impact");
// Member r's LinkObj -1: its actor's op 36 waits for nothing.
void BtlImpactUnlink(int32_t r);

// Collects what `write`(sink) appends and places it from row 0 of effect
// object s.
template <class Write>
void BtlImpactWriteScript(int32_t s, Write&& write) {
    BtlWriteScript(BtlEffectObject(s), nullptr, [&](const BtlRowSink& sink, BtlScript*) { write(sink); });
}

// A 16.16 step per frame.
struct BtlImpactStep {
    int32_t Dx, Dy;
};
// BtlImpactTravel: from `from` toward `to` (pixels) in `frames` frames: op 4
// frames, op 41 (dx, dy) with the 16.16 step truncated toward zero, op 46 dz
// when a constant rise is given, op 2, op 5. Returns the step. A count below
// 1 writes no loop (diagnostic) and returns a zero step.
BtlImpactStep BtlImpactTravel(const BtlRowSink& sink, BtlPoint from, BtlPoint to, int32_t frames,
                              std::optional<int32_t> dz = std::nullopt);
// The same loop with a given step (travel beyond the goal).
void BtlImpactTravelBy(const BtlRowSink& sink, BtlImpactStep step, int32_t frames,
                       std::optional<int32_t> dz = std::nullopt);
// Landing exactly: op 50 (x, y) / op 51 (x, y, z), in 16.16.
void BtlImpactLand(const BtlRowSink& sink, BtlPoint at);
void BtlImpactLand(const BtlRowSink& sink, BtlImpactPoint at);

// BtlImpactEnemyHit on enemy slot e: op 245 (e, rows after it + 1), so an
// enemy already at HP 0 skips the hit; op 141 (amount, style, 0, e); the
// reaction op 98 (e) (the enemy idles after its hurt reaction) or op 99 (e)
// (its script ends); op 119 (e, spark). Some impacts leave out op 245 or op
// 119, or show the spark first (right after op 245).
struct BtlImpactHitForm {
    bool Guard = true;
    bool Spark = true;
    bool SparkFirst = false;
    int32_t Reaction = 98;  // 98 or 99
};
void BtlImpactEnemyHit(const BtlRowSink& sink, int32_t e, int32_t amount, int32_t style, int32_t spark,
                       const BtlImpactHitForm& form = {});

// The sprite darkened over three frames (op 60 96, 64, 32, each with op 57
// and op 2), then its brightness back to neutral (op 60 128, op 57).
void BtlImpactFadeOut(const BtlRowSink& sink);

// BtlImpactEnd: the sprite's closing sequence played once and freed (op 24
// seq), or the sprite stopped (op 64), or no sprite to end; then op 17 (the
// actor goes on) and op 15. A script that was never linked ends with op 15
// alone.
enum class BtlImpactClose { Once, Stop, NoSprite };
void BtlImpactEnd(const BtlRowSink& sink, BtlImpactClose close, int32_t seq = 0);
void BtlImpactEndUnlinked(const BtlRowSink& sink);
