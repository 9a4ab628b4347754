/*
 * Writes the casting scripts of the recovery spells 18-30 as arrays of casting steps that
 * BtlWriteCastingShape runs against a context built from the party slot, spell, target and, for
 * full forms, the spell's parameters. Most full forms share one 15-step model that takes the spell
 * row's result and release ops. Spells 22 and 23 add the rescue dash, and grace (21) has its own
 * 20-step list. Short forms skip loads, flash, tint, poses and voice. Each entry point first
 * checks the caster and writes nothing when the check fails.
 */
#include "battle/effects/spells/recovery_casting.h"

#include <array>

#include "battle/actions/cover_dash.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/rules/rules_status.h"

namespace {

constexpr int32_t kOpSpawnSprite = 122;  // a one-shot sprite in a new effect object
constexpr int32_t kOpSound = 171;        // a8 on any free channel
constexpr int32_t kOpShowUi = 241;
constexpr int32_t kPlayOnce = 1;
// The casting pose is held 40 frames before the voice.
constexpr int32_t kIncantFrames = 40;
constexpr const char* kGraceSpriteSound = "WAV\\105.wav";
constexpr const char* kGraceSound = "WAV\\065.wav";

// Sequences of the member's battle figure.
constexpr int32_t kCastPose = 11, kHoldPose = 13;

// Result and release ops.
constexpr int32_t kHealScaled = 209, kHeal = 210, kHealAllScaled = 214, kHealAll = 215, kResultOne = 200;
constexpr int32_t kReleaseFirst = 66, kReleaseFour = 70;

// kSpells and Spell index from 18. The static_assert below ties the table length to this range.
constexpr int32_t kFirstSpell = 18, kGrace = 21, kLastSpell = 30;

// ---- Steps of grace ----------------------------------------------------------------------------

// The sprite of load `load` at the caster's hand: at ground point (x + hx, y),
// height -hy, sequence 0 played once, with its sound.
void HandSprite(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t load) {
    // The x offset adds to the sprite's ground x. The hand's y becomes a negative height, so the
    // sprite rises above the ground point. The last argument is the sprite's sound, as a string
    // index.
    sink.Row(kOpSpawnSprite, {BtlFixed(ctx.Sprite.X + ctx.Hand.X), BtlFixed(ctx.Sprite.Y), BtlFixed(-ctx.Hand.Y),
                              BtlPartyEffectMsa(ctx.Row, load), 0, kPlayOnce, 0, BtlStringIndex(kGraceSpriteSound)});
}
void GraceSound(const BtlRowSink& sink, const BtlCastingContext&, int32_t) {
    sink.Row(kOpSound, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(kGraceSound)});
}
// The battle windows hidden (0) or shown again (1).
void ShowUi(const BtlRowSink& sink, const BtlCastingContext&, int32_t shown) { sink.Row(kOpShowUi, {shown}); }

// Grace's result comes before the hand sprite. Spell 21's row has three loads, and the sprite uses
// the third. The two waits give 40 frames from sprite to hidden windows. The windows stay hidden
// through the impact and its release and return before the tint goes off.
constexpr BtlCastingStep kGraceSteps[] = {
    {BtlStepLoads},      {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},          {BtlStepCastingSound},
    {BtlStepPose, kCastPose}, {BtlStepWait, kIncantFrames}, {BtlStepVoice},         {BtlStepResult, kHealAll},
    {BtlStepPose, kHoldPose}, {HandSprite, 2},            {BtlStepWait, 27},        {GraceSound},
    {BtlStepWait, 13},   {ShowUi, 0},                     {BtlStepImpact},          {BtlStepWaitImpact},
    {BtlStepRelease, kReleaseFour}, {ShowUi, 1},          {BtlStepTintOff},         {BtlStepEnd},
};

// ---- The model ---------------------------------------------------------------------------------

// True when the revive's target is a party member lying away from its place.
bool LiesAway(int32_t target) {
    // Rejects slots outside the party and absent members before reading the member's object.
    if (target < 0 || target >= kBtlPartySlots || !BtlMemberPresent(target)) return false;
    // A CoverTarget var of -1 means the member is at its place.
    return BtlObjectRecord(BtlPartyObject(target).Object)->ScriptVars[BtlVar::CoverTarget] != -1;
}

// The rescue dash to the target (arg 1, the revives) when it lies away from
// its place; the hand point was read before, while the caster stood there.
void RescueDash(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t revives) {
    // A zero argument writes nothing, so the model keeps 15 steps for every spell.
    if (revives && LiesAway(ctx.Target)) BtlCoverDash(sink, ctx.Row, ctx.Target);
}

// The model's steps with a spell's result and release ops, and the rescue
// dash after the load for the revives.
using ModelSteps = std::array<BtlCastingStep, 15>;
// The dash step sits right after the loads and before the flash and tint.
ModelSteps Model(int32_t result, int32_t release, bool revives) {
    return {{
        {BtlStepLoads}, {RescueDash, revives ? 1 : 0}, {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},
        {BtlStepCastingSound}, {BtlStepPose, kCastPose}, {BtlStepWait, kIncantFrames}, {BtlStepVoice},
        {BtlStepResult, result}, {BtlStepPose, kHoldPose}, {BtlStepImpact}, {BtlStepWaitImpact},
        {BtlStepRelease, release}, {BtlStepTintOff}, {BtlStepEnd},
    }};
}

// The model's full form of a spell.
void WriteModel(const BtlRecoverySpell& v, bool revives, int32_t row, int32_t spell, int32_t target,
                int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "recovery spell casting")) return;
    const ModelSteps steps = Model(v.Result, v.Release, revives);
    // The context points at v.Params, so v must outlive this call. kSpells rows always do.
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, &v.Params), cursor, steps);
}

// The short form: result, impact, yield, wait, release, pose 0, op 9, op 15.
void Short(int32_t result, int32_t release, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "recovery spell casting")) return;
    // A null parameter pointer means no loads, flash or tint. The yield gives the impact a frame
    // before the wait.
    const BtlCastingStep steps[] = {{BtlStepResult, result}, {BtlStepImpact},           {BtlStepYield},
                                    {BtlStepWaitImpact},     {BtlStepRelease, release}, {BtlStepEnd}};
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, nullptr), cursor, steps);
}

constexpr BtlFlashTriple kGreen{0, 192, 0};

// By spell 18-30 (21, grace, has its own script; its row holds its loads).
const BtlRecoverySpell kSpells[] = {
    {{.Loads = {{19}}, .LoadCount = 1, .Flash = kGreen, .Tint = 7}, kHealScaled, kReleaseFirst},
    {{.Loads = {{20}}, .LoadCount = 1, .Flash = kGreen, .Tint = 7}, kHealAllScaled, kReleaseFour},
    {{.Loads = {{20, 1}}, .LoadCount = 1, .Flash = kGreen, .Tint = 7}, kHeal, kReleaseFirst},
    {{.Loads = {{122}, {122, 1}, {21}}, .LoadCount = 3, .Flash = {24, 192, 24}, .Tint = 4}, kHealAll, kReleaseFour},
    {{.Loads = {{22}}, .LoadCount = 1, .Flash = kGreen, .Tint = 7}, kHeal, kReleaseFirst},
    {{.Loads = {{124}}, .LoadCount = 1, .Flash = {24, 192, 24}, .Tint = 4}, kHeal, kReleaseFirst},
    {{.Loads = {{23}}, .LoadCount = 1, .Flash = {0, 192, 24}, .Tint = 10}, kResultOne, kReleaseFirst},
    {{.Loads = {{24}}, .LoadCount = 1, .Flash = {24, 192, 0}, .Tint = 11}, kResultOne, kReleaseFirst},
    {{.Loads = {{25}}, .LoadCount = 1, .Flash = {24, 0, 24}, .Tint = 12}, kResultOne, kReleaseFirst},
    {{.Loads = {{25, 1}}, .LoadCount = 1, .Flash = {0, 192, 16}, .Tint = 13}, kResultOne, kReleaseFirst},
    {{.Loads = {{25, 2}}, .LoadCount = 1, .Flash = {0, 192, 24}, .Tint = 14}, kResultOne, kReleaseFirst},
    {{.Loads = {{26}}, .LoadCount = 1, .Flash = {24, 0, 0}, .Tint = 15}, kResultOne, kReleaseFirst},
    {{.Loads = {{27}}, .LoadCount = 1, .Flash = {16, 0, 24}, .Tint = 16}, kResultOne, kReleaseFirst},
};
// Keeps exactly one row per spell 18-30.
static_assert(sizeof kSpells / sizeof kSpells[0] == kLastSpell - kFirstSpell + 1);

// There is no range check: s must lie in 18-30. Spell 24 reads row 6, the {23} load with
// kResultOne.
const BtlRecoverySpell& Spell(int32_t s) { return kSpells[s - kFirstSpell]; }

void Full(int32_t s, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    WriteModel(Spell(s), false, row, spell, target, cursor);
}
void Revive(int32_t s, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    WriteModel(Spell(s), true, row, spell, target, cursor);
}

// The dispatch covers all 13 spells, including grace with its own steps.
constexpr BtlSpellCase<BtlSpellCastingTriple> kCasting[] = {
    {18, BtlSpellActionSelector18}, {19, BtlSpellActionSelector19}, {20, BtlSpellActionSelector20},
    {21, BtlSpellActionSelector21}, {22, BtlSpellActionSelector22}, {23, BtlSpellActionSelector23},
    {24, BtlSpellActionSelector24}, {25, BtlSpellActionSelector25}, {26, BtlSpellActionSelector26},
    {27, BtlSpellActionSelector27}, {28, BtlSpellActionSelector28}, {29, BtlSpellActionSelector29},
    {30, BtlSpellActionSelector30},
};

}  // namespace

// Writes the model with the caller's values and without the rescue dash.
void BtlWriteRecoveryCasting(const BtlRecoverySpell& values, int32_t row, int32_t spell, int32_t target,
                             int32_t* cursor) {
    WriteModel(values, false, row, spell, target, cursor);
}

void BtlSpellActionFull18(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(18, r, s, t, c); }
void BtlSpellActionFull19(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(19, r, s, t, c); }
void BtlSpellActionFull20(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(20, r, s, t, c); }
void BtlSpellActionFull21(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "grace casting")) return;
    // Grace takes its loads, flash and tint from row 21 but its steps from kGraceSteps.
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, &Spell(kGrace).Params), cursor, kGraceSteps);
}
// Spells 22 and 23 add the rescue dash when the target lies away from its place.
void BtlSpellActionFull22(int32_t r, int32_t s, int32_t t, int32_t* c) { Revive(22, r, s, t, c); }
void BtlSpellActionFull23(int32_t r, int32_t s, int32_t t, int32_t* c) { Revive(23, r, s, t, c); }
void BtlSpellActionFull24(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(24, r, s, t, c); }
void BtlSpellActionFull25(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(25, r, s, t, c); }
void BtlSpellActionFull26(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(26, r, s, t, c); }
void BtlSpellActionFull27(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(27, r, s, t, c); }
void BtlSpellActionFull28(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(28, r, s, t, c); }
void BtlSpellActionFull29(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(29, r, s, t, c); }
void BtlSpellActionFull30(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(30, r, s, t, c); }

// Each short form uses the same result and release ops as its spell's row.
void BtlSpellActionShort18(int32_t r, int32_t s, int32_t t, int32_t* c) {
    Short(kHealScaled, kReleaseFirst, r, s, t, c);
}
void BtlSpellActionShort19(int32_t r, int32_t s, int32_t t, int32_t* c) {
    Short(kHealAllScaled, kReleaseFour, r, s, t, c);
}
void BtlSpellActionShort20(int32_t r, int32_t s, int32_t t, int32_t* c) { Short(kHeal, kReleaseFirst, r, s, t, c); }
// Grace's short form uses the heal-all and four-release ops of its full steps.
void BtlSpellActionShort21(int32_t r, int32_t s, int32_t t, int32_t* c) { Short(kHealAll, kReleaseFour, r, s, t, c); }
void BtlSpellActionShort24(int32_t r, int32_t s, int32_t t, int32_t* c) {
    Short(kResultOne, kReleaseFirst, r, s, t, c);
}

BtlSpellFamily BtlRecoveryCastingFamily() { return BtlSpellFamily{.Casting = kCasting}; }
