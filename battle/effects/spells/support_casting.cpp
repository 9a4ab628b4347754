/*
 * Builds the casting scripts of the party's support spells 31-41 and their dispatch rows. The
 * ailment and lower spells run the fifteen-step kSupport shape through BtlWriteCastingShape, each
 * with a BtlCastingSpell giving one load file, a flash colour and a tint request. Their short form
 * runs kShortSupport without spell parameters. The raise spells go through BtlWriteRecoveryCasting
 * and the drain spell through BtlWriteOneEnemyCasting. kCasting pairs each spell id with its full
 * and short writers.
 */
#include "battle/effects/spells/support_casting.h"

#include "battle/effects/spells/casting_steps.h"

namespace {

constexpr int32_t kCastPose = 11, kHoldPose = 12;
constexpr int32_t kResultList = 213;
constexpr int32_t kHealAllScaled = 214, kReleaseFour = 70;
constexpr const char* kCastSpriteSound = "WAV\\041.wav";

// Steps run in the listed order. The tint raised after the flash is lowered only after the release
// rows, so each raise has its matching lower within the same script.
constexpr BtlCastingStep kSupport[] = {
    {BtlStepLoads},           {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},       {BtlStepCastingSound},
    {BtlStepPose, kCastPose}, {BtlStepWait, 40},              {BtlStepCastSprite},   {BtlStepVoice},
    {BtlStepResult, kResultList}, {BtlStepPose, kHoldPose},   {BtlStepImpact},       {BtlStepWaitImpact},
    {BtlStepReleaseList},     {BtlStepTintOff},               {BtlStepEnd},
};
// The short shape has no loads, flash, tint, sound, pose or voice. Its only additions are a yield
// between the impact and its wait.
constexpr BtlCastingStep kShortSupport[] = {
    {BtlStepResult, kResultList}, {BtlStepImpact}, {BtlStepYield}, {BtlStepWaitImpact}, {BtlStepReleaseList},
    {BtlStepEnd},
};

// As in BtlFlashTriple, r and b are 5-bit values and g is an 8-bit value, so 24 is a strong red or
// blue and 192 a strong green.
constexpr BtlFlashTriple kAilment{16, 0, 24}, kAttack{24, 0, 0}, kDefence{0, 192, 0}, kAgility{0, 0, 24};

// The ailment and lower spells: load, flash, tint (the cast sprite's sound
// is the same for all).
constexpr BtlCastingSpell Support(int32_t file, BtlFlashTriple k, int32_t tint) {
    // Every spell built here plays the same cast-sprite sound; only the load file, colour and tint
    // request differ.
    return {.Loads = {{file}}, .LoadCount = 1, .Flash = k, .Tint = tint, .SpriteSound = kCastSpriteSound};
}
constexpr BtlCastingSpell kSeal = Support(28, kAilment, 17), kSealTech = Support(29, kAilment, 17),
                          kSleep = Support(31, kAilment, 17), kConfuse = Support(30, kAilment, 17),
                          kLowerAttack = Support(34, kAttack, 18), kLowerDefence = Support(36, kDefence, 19),
                          kLowerAgility = Support(141, kAgility, 20);

// The raise spells share colour and tint request with the lower spell three ids on.
constexpr BtlRecoverySpell Raise(int32_t file, BtlFlashTriple k, int32_t tint) {
    // Unlike Support, no sprite sound is set. The BtlRecoverySpell's two further members take 214
    // and 70.
    return {{.Loads = {{file}}, .LoadCount = 1, .Flash = k, .Tint = tint}, kHealAllScaled, kReleaseFour};
}
constexpr BtlRecoverySpell kRaiseAttack = Raise(33, kAttack, 18), kRaiseDefence = Raise(35, kDefence, 19),
                           kRaiseAgility = Raise(138, kAgility, 20);

// Built apart from Support because it has its own magenta flash and tint request 21, and it is
// cast through the one-enemy attack path.
constexpr BtlCastingSpell kDrain{
    .Loads = {{32}}, .LoadCount = 1, .Flash = {24, 0, 24}, .Tint = 21, .SpriteSound = kCastSpriteSound};

void CastRaise(const BtlRecoverySpell& v, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    BtlWriteRecoveryCasting(v, row, spell, target, cursor);
}

void Full(const BtlCastingSpell& params, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    // A caster outside the party slots gets a diagnostic, and the cursor is left unchanged.
    if (!BtlCheckCaster(BtlPartyCaster(row), "support spell casting")) return;
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, &params), cursor, kSupport);
}

// Spells 35-37 use the recovery short form 19, and spell 41 uses BtlSpellActionShort, as their
// selectors show.
constexpr BtlSpellCase<BtlSpellCastingTriple> kCasting[] = {
    {31, BtlSpellActionSelector31}, {32, BtlSpellActionSelector32}, {33, BtlSpellActionSelector33},
    {34, BtlSpellActionSelector34}, {35, BtlSpellActionSelector35}, {36, BtlSpellActionSelector36},
    {37, BtlSpellActionSelector37}, {38, BtlSpellActionSelector38}, {39, BtlSpellActionSelector39},
    {40, BtlSpellActionSelector40}, {41, BtlSpellActionSelector41},
};

}  // namespace

// Here r, s, t and c are the row, spell, target and cursor; each entry forwards them unchanged
// with its spell's parameters.
void BtlSpellActionFull31(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kSeal, r, s, t, c); }
void BtlSpellActionFull32(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kSealTech, r, s, t, c); }
void BtlSpellActionFull33(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kSleep, r, s, t, c); }
void BtlSpellActionFull34(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kConfuse, r, s, t, c); }
void BtlSpellActionFull35(int32_t r, int32_t s, int32_t t, int32_t* c) { CastRaise(kRaiseAttack, r, s, t, c); }
void BtlSpellActionFull36(int32_t r, int32_t s, int32_t t, int32_t* c) { CastRaise(kRaiseDefence, r, s, t, c); }
void BtlSpellActionFull37(int32_t r, int32_t s, int32_t t, int32_t* c) { CastRaise(kRaiseAgility, r, s, t, c); }
void BtlSpellActionFull38(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kLowerAttack, r, s, t, c); }
void BtlSpellActionFull39(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kLowerDefence, r, s, t, c); }
void BtlSpellActionFull40(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(kLowerAgility, r, s, t, c); }
void BtlSpellActionFull41(int32_t r, int32_t s, int32_t t, int32_t* c) { BtlWriteOneEnemyCasting(kDrain, r, s, t, c); }

void BtlSpellActionShort31(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "support spell casting")) return;
    // A null parameter pointer is passed because no step of the short shape reads spell data.
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, nullptr), cursor, kShortSupport);
}

BtlSpellFamily BtlSupportCastingFamily() { return BtlSpellFamily{.Casting = kCasting}; }
