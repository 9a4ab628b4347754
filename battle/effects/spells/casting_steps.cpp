/*
 * Implements the context builder, the walker and the steps every casting shape shares.
 * BtlMakeCastingContext computes the caster's character, spell level, sprite, hand and origin
 * once. BtlWriteCastingShape checks the caster and lets BtlWriteCastingScript collect the rows
 * that BtlWriteCastingSteps writes by calling each step's writer with its own argument in list
 * order. Of the steps here, BtlStepCastSprite is the only one that needs non-null parameters.
 */
#include "battle/effects/spells/casting_steps.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpPose = 18;
constexpr int32_t kOpWait = 3;
constexpr int32_t kOpYield = 2;
constexpr int32_t kOpImpact = 128;
constexpr int32_t kOpWaitImpact = 36;
constexpr int32_t kOpReleaseTarget = 65;
constexpr int32_t kOpReleaseEntry = 68;
constexpr int32_t kOpSpawnSprite = 122;  // a one-shot sprite in a new effect object
constexpr int32_t kPlayOnce = 1;
// The level from which LevelUpTo2 stops following the level.
constexpr int32_t kTopVariantLevel = 3;

}  // namespace

int32_t BtlLoadVariant(const BtlCastingLoad& load, int32_t level) {
    switch (load.Rule) {
        // Example: level 1 gives 1, level 2 gives 2, level 3 or more gives 2.
        case BtlVariantRule::LevelUpTo2: return level >= kTopVariantLevel ? 2 : level;
        // Level 0 or below gives 0; level 3 gives 2.
        case BtlVariantRule::LevelLessOne: return level <= 0 ? 0 : level - 1;
        // Fixed, or any other rule, uses the load's own variant.
        default: return load.Variant;
    }
}

BtlCastingContext BtlMakeCastingContext(int32_t row, int32_t spell, int32_t target, const BtlCastingSpell* params) {
    BtlCastingContext ctx;
    ctx.Row = row;
    ctx.Spell = spell;
    ctx.Target = target;
    ctx.Params = params;
    ctx.Character = GetPartyMember(row);
    // Computed once so every load step of the script sees the same level.
    ctx.Level = BtlSpellLevel(ctx.Character, spell);
    ctx.Sprite = BtlCasterSpritePos(BtlPartyCaster(row));
    ctx.Hand = BtlCasterHand(ctx.Character);
    ctx.Origin = BtlAttackOrigin(ctx.Character);
    // The default cast point; the column shape overwrites it after the context is built.
    ctx.CastPoint = ctx.Sprite;
    return ctx;
}

void BtlWriteCastingSteps(const BtlRowSink& sink, const BtlCastingContext& ctx, std::span<const BtlCastingStep> steps) {
    // Each step gets its own Arg, so one writer serves several steps, such as poses 11, 12 and 13.
    for (const BtlCastingStep& s : steps) s.Write(sink, ctx, s.Arg);
}

void BtlWriteCastingShape(const BtlCastingContext& ctx, int32_t* cursor, std::span<const BtlCastingStep> steps) {
    // A failing caster slot writes no script.
    if (!BtlCheckCaster(BtlPartyCaster(ctx.Row), "spell casting")) return;
    // The lambda captures ctx and steps by reference; both live for the whole call.
    BtlWriteCastingScript(BtlPartyCaster(ctx.Row), cursor,
                          [&](const BtlRowSink& sink) { BtlWriteCastingSteps(sink, ctx, steps); });
}

// ---- Shared steps ------------------------------------------------------------------------------

void BtlStepLoads(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    if (!ctx.Params) return;
    // Loads past kBtlEffectAnimes are dropped even when LoadCount is larger; load n goes to effect
    // slot n.
    for (int32_t n = 0; n < ctx.Params->LoadCount && n < kBtlEffectAnimes; ++n) {
        const BtlCastingLoad& load = ctx.Params->Loads[n];
        BtlEmitLoadMagAnime(sink, load.File, BtlLoadVariant(load, ctx.Level), n);
    }
}

void BtlStepFlash(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t emitter) {
    // Uses CastPoint, not the sprite, so a caster that walked flashes where it stands.
    const BtlPoint at{ctx.CastPoint.X + ctx.Hand.X, ctx.CastPoint.Y + ctx.Hand.Y};
    // Without parameters the flash takes a value-initialised triple.
    const BtlFlashTriple k = ctx.Params ? ctx.Params->Flash : BtlFlashTriple{};
    // Any emitter other than -1 passes through, such as 10 for the summons' second flash.
    BtlSpellFlash(sink, emitter == kBtlOwnEmitter ? ctx.Row : emitter, at, k);
}

void BtlStepTintOn(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    // Null Params raises request 0.
    BtlSpellTint(sink, ctx.Params ? ctx.Params->Tint : 0, 1);
}
void BtlStepTintOff(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    BtlSpellTint(sink, ctx.Params ? ctx.Params->Tint : 0, -1);
}
// For shapes whose tint request changes during the impact; the context is not read.
void BtlStepTintOffOf(const BtlRowSink& sink, const BtlCastingContext&, int32_t request) {
    BtlSpellTint(sink, request, -1);
}

void BtlStepCastingSound(const BtlRowSink& sink, const BtlCastingContext&, int32_t) { BtlSpellCastingSound(sink); }

void BtlStepPose(const BtlRowSink& sink, const BtlCastingContext&, int32_t sequence) { sink.Row(kOpPose, {sequence}); }
void BtlStepWait(const BtlRowSink& sink, const BtlCastingContext&, int32_t frames) { sink.Row(kOpWait, {frames}); }
void BtlStepYield(const BtlRowSink& sink, const BtlCastingContext&, int32_t) { sink.Row(kOpYield); }

void BtlStepVoice(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    BtlSpellVoice(sink, ctx.Row, ctx.Character, ctx.Spell);
}

void BtlStepResult(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t op) {
    // The target code goes in as given, such as 10-12 for the column spell.
    sink.Row(op, {ctx.Spell, ctx.Target});
}
void BtlStepResultSpell(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t op) { sink.Row(op, {ctx.Spell}); }

void BtlStepImpact(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    sink.Row(kOpImpact, {ctx.Spell, ctx.Target});
}
void BtlStepWaitImpact(const BtlRowSink& sink, const BtlCastingContext&, int32_t) { sink.Row(kOpWaitImpact); }

void BtlStepReleaseTarget(const BtlRowSink& sink, const BtlCastingContext&, int32_t) { sink.Row(kOpReleaseTarget); }
void BtlStepReleaseList(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    // One op 68 row per enemy of the caster's target list, up to kBtlEnemySlots.
    BtlSpellReleaseList(sink, BtlPartyCaster(ctx.Row), kOpReleaseEntry, kBtlEnemySlots);
}

void BtlStepRelease(const BtlRowSink& sink, const BtlCastingContext&, int32_t op) { sink.Row(op); }

void BtlStepCastSprite(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    // Reads Params unchecked, so it belongs only in shapes cast with parameters.
    const BtlCastingSpell& p = *ctx.Params;
    // A spell without a sound gets no sprite; the extra wait below is checked on its own.
    if (p.SpriteSound) {
        // Placed from the sprite plus the origin's x and y, with oz as the height.
        sink.Row(kOpSpawnSprite, {BtlFixed(ctx.Sprite.X + ctx.Origin.X), BtlFixed(ctx.Sprite.Y + ctx.Origin.Y),
                                  BtlFixed(ctx.Origin.Z), BtlPartyEffectMsa(ctx.Row, 0), 0, kPlayOnce, 0,
                                  BtlStringIndex(p.SpriteSound)});
    }
    // Only a positive ExtraWait writes op 3: 8 frames for spell 12, 12 for spell 14.
    if (p.ExtraWait > 0) BtlStepWait(sink, ctx, p.ExtraWait);
}

void BtlStepEnd(const BtlRowSink& sink, const BtlCastingContext&, int32_t) {
    // Ends the party caster's script, parking its op 15 at the end as BtlWriteCastingShape
    // expects.
    BtlSpellCastingEnd(sink, BtlCasterSide::Party);
}
