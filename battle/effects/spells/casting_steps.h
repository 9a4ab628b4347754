// A party member's casting script written from steps: a shape (the one-enemy
// spells, the row spells, the summons, ...) is a list of steps, each a small
// writer with an argument; a spell is a row of parameters the steps read
// (its effect-animation loads, flash colour, tint request, cast sprite,
// summoning circle). One walker writes a shape for a spell. The steps that
// every casting shares are here; a family adds the steps of its own shapes.
#pragma once

#include <cstdint>
#include <span>

#include "battle/actions/effect_loads.h"
#include "battle/effects/spells/spell_scripts.h"

// How a load's variant digit follows the spell level L.
enum class BtlVariantRule {
    Fixed,         // the variant as given
    LevelUpTo2,    // L, but 2 at level 3
    LevelLessOne,  // L - 1, but 0 at level 0
};
struct BtlCastingLoad {
    int32_t File = 0;
    int32_t Variant = 0;
    BtlVariantRule Rule = BtlVariantRule::Fixed;
};
// The variant digit a load takes at level L.
int32_t BtlLoadVariant(const BtlCastingLoad& load, int32_t level);

// The values of one spell that the steps of its shape read.
struct BtlCastingSpell {
    BtlCastingLoad Loads[kBtlEffectAnimes];  // load n into the caster's effect slot 6p+3+n
    int32_t LoadCount = 0;
    BtlFlashTriple Flash{};
    int32_t Tint = 0;                   // the tint request raised after the flash
    const char* SpriteSound = nullptr;  // the cast sprite's sound; none: no cast sprite
    int32_t ExtraWait = 0;              // frames after the cast sprite, 0 none
    int32_t CircleDy = 0;               // the summoning circle: y below the hand,
    int32_t CircleLoad = 0;             //   the load it shows
    int32_t CircleSeq = 0;              //   and its sequence
    bool HidesUi = false;               // the battle windows hidden while the impact plays
};

// What a step knows: the call's arguments and the values computed once
// while the script is built.
struct BtlCastingContext {
    int32_t Row = 0, Spell = 0, Target = 0;
    int32_t Character = 0;  // c = GetPartyMember(row)
    int32_t Level = 0;      // L = GetCharSpellLevel(c, spell) / 10000
    BtlPoint Sprite{};      // (x, y): the caster's sprite now
    BtlPoint Hand{};        // (hx, hy): its character's hand offset
    BtlOrigin Origin{};     // (ox, oy, oz): its character's attack-spell origin
    BtlPoint CastPoint{};   // where it casts from: its sprite, unless a step moves it
    const BtlCastingSpell* Params = nullptr;
};
// The context of party slot `row` casting `spell` at `target` (params may be
// null for the short forms).
BtlCastingContext BtlMakeCastingContext(int32_t row, int32_t spell, int32_t target, const BtlCastingSpell* params);

using BtlCastingStepFn = void (*)(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t arg);
struct BtlCastingStep {
    BtlCastingStepFn Write;
    int32_t Arg = 0;
};
// Writes the steps in order.
void BtlWriteCastingSteps(const BtlRowSink& sink, const BtlCastingContext& ctx, std::span<const BtlCastingStep> steps);
// The whole casting script of the context's caster: collected from the
// steps (which park its op 15 at the end) and placed at *cursor. A slot
// outside 0-3 writes nothing (diagnostic).
void BtlWriteCastingShape(const BtlCastingContext& ctx, int32_t* cursor, std::span<const BtlCastingStep> steps);

// ---- Shared steps (arg as noted) -------------------------------------------------------------

constexpr int32_t kBtlOwnEmitter = -1;
// op 193 for each load of the spell (its variant by the level).
void BtlStepLoads(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// The flash at the cast point plus the hand offset; arg the emitter
// (kBtlOwnEmitter: the caster's slot).
void BtlStepFlash(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t emitter);
// op 223 of the spell's tint request, +1 / -1; BtlStepTintOffOf lowers
// request `arg` instead.
void BtlStepTintOn(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
void BtlStepTintOff(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
void BtlStepTintOffOf(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t request);
// op 171 0 "WAV\104.wav".
void BtlStepCastingSound(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// op 18 `sequence` (the member's own sprite, looping).
void BtlStepPose(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t sequence);
// op 3 `frames`; op 2.
void BtlStepWait(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t frames);
void BtlStepYield(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// The incantation voice.
void BtlStepVoice(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// Result op `op` with the spell and the target code; with the spell only.
void BtlStepResult(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t op);
void BtlStepResultSpell(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t op);
// op 128 spell target; op 36.
void BtlStepImpact(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
void BtlStepWaitImpact(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// op 65 (the one target); op 68 i for each enemy of the target list.
void BtlStepReleaseTarget(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
void BtlStepReleaseList(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// Release op `op` alone (66 the member of the first entry, 70 the members of
// the first four).
void BtlStepRelease(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t op);
// The cast sprite: op 122 at the sprite plus the attack-spell origin, height
// oz, of the caster's effect slot 6p+3, sequence 0 played once, with the
// spell's sound; then op 3 of the spell's extra wait. Nothing without a sound.
void BtlStepCastSprite(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
// op 18 0, op 9, op 15 parked.
void BtlStepEnd(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t);
