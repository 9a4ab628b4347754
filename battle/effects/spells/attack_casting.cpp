/*
 * Builds the casting scripts of the party's attack spells 0-17 from step lists. Each spell has a
 * row in kSpells giving its shape and the parameters its steps read. Full picks the row by the
 * index its wrapper fixes, builds a context, moves the cast point for the column shape, and hands
 * that shape's steps to BtlWriteCastingShape. The short wrappers pass no parameters, so their
 * lists hold only steps that never read them. kCasting pairs each spell number with its full and
 * short selector for the family table.
 */
#include "battle/effects/spells/attack_casting.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/casting_steps.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpSpawnSprite = 122;   // a one-shot sprite in a new effect object
constexpr int32_t kOpOwnSound = 173;      // a8 loaded into a channel the caster holds
constexpr int32_t kOpPlayOwnSound = 175;  // a1 loop flag
constexpr int32_t kOpStopOwnSound = 177;
constexpr int32_t kOpFreeOwnSound = 181;
constexpr int32_t kOpShowUi = 241;
constexpr int32_t kOpReleaseMember = 67;  // party slot a1, own mark + 256
// kLoopFor is the play mode op 122 gets before the 60-frame count; kLooping is op 175's loop flag.
constexpr int32_t kLoopFor = 3, kLooping = 1;
constexpr int32_t kCircleFrames = 60;
constexpr int32_t kWalkFrames = 6;
// Pose sequences set before walking to the cast point and back to the stand.
constexpr int32_t kWalkOut = 1, kWalkBack = 3;
// Emitter of the summons' second flash, passed in place of the caster's slot.
constexpr int32_t kSecondEmitter = 10;
// Column target codes run 10, 11, 12; a column's front and back formation positions are three
// apart.
constexpr int32_t kFirstColumnCode = 10, kColumns = 3;
constexpr int32_t kAfterImpactTint = 8;  // spell 17's impact moves its tint from 6 to 8
// Subtracted from the column's front position to give the column spell's cast point.
constexpr BtlPoint kBeforeColumn{40, 20};
constexpr const char* kCircleSound = "WAV\\105.wav";

// Sequences of the member's battle figure.
constexpr int32_t kCastPose = 11, kOneEnemyRelease = 12, kListRelease = 13;

// Result opcodes of the four shapes.
constexpr int32_t kResultOne = 200, kResultColumn = 212, kResultRow = 211, kResultAll = 213;

// ---- The steps of these shapes -----------------------------------------------------------------

// The summoning circle's looping sound on a channel the caster holds.
void CircleSoundOn(const BtlRowSink& sink, const BtlCastingContext&, int32_t) {
    // The sound string goes in the eighth argument; the seven before it are zero.
    sink.Row(kOpOwnSound, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(kCircleSound)});
    sink.Row(kOpPlayOwnSound, {kLooping});
}
// Stops, then frees the channel CircleSoundOn opened; the summon shape writes it after its
// 40-frame wait, before the casting sound.
void CircleSoundOff(const BtlRowSink& sink, const BtlCastingContext&, int32_t) {
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
}

// The circle: load n's sequence q looped for 60 frames at (x + hx, y + dy),
// height -hy.
void Circle(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    // Reads Params unchecked; only the summon shape, always cast with parameters, uses this step.
    const BtlCastingSpell& p = *ctx.Params;
    // Placed from the caster's current sprite, not the cast point, with the hand's y negated as
    // height. Example: sprite (500, 300), hand (10, 40), CircleDy 64 gives (510, 364) at height
    // -40.
    sink.Row(kOpSpawnSprite, {BtlFixed(ctx.Sprite.X + ctx.Hand.X), BtlFixed(ctx.Sprite.Y + p.CircleDy),
                              BtlFixed(-ctx.Hand.Y), BtlPartyEffectMsa(ctx.Row, p.CircleLoad), p.CircleSeq, kLoopFor,
                              kCircleFrames});
}

// The battle windows hidden (0) or shown (1) again, for the spells that do.
void Ui(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t shown) {
    // Writes nothing when HidesUi is false, so spell 2 keeps its windows although the summon shape
    // lists both toggles.
    if (ctx.Params->HidesUi) sink.Row(kOpShowUi, {shown});
}

// Walks from the member's stand to the cast point in 6 frames; Full has already moved CastPoint in
// front of the column.
void WalkOut(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    BtlStepPose(sink, ctx, kWalkOut);
    BtlStandardMove(sink, BtlForm::Party, BtlMemberStand(ctx.Row), ctx.CastPoint, kWalkFrames);
}
// The reverse walk, written after the tint is lowered.
void WalkBack(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t) {
    BtlStepPose(sink, ctx, kWalkBack);
    BtlStandardMove(sink, BtlForm::Party, ctx.CastPoint, BtlMemberStand(ctx.Row), kWalkFrames);
}

// The members standing at the column's formation positions, front first:
// op 67 each. With `codesOnly` 1 only for a target code 10-12.
void ReleaseColumn(const BtlRowSink& sink, const BtlCastingContext& ctx, int32_t codesOnly) {
    // Example: target 11 gives column 1, so positions 1 and 4 are released; target 5 gives -4.
    const int32_t col = ctx.Target - kFirstColumnCode;
    // The short form stops here on a code outside 10-12; the full form falls through to column 0,
    // as BtlSpellColumn does.
    if (codesOnly && (col < 0 || col >= kColumns)) return;
    const int32_t c = col >= 0 && col < kColumns ? col : 0;
    for (int32_t position : {c, c + kColumns}) {
        const int32_t m = GetOrderSlot(position);
        // Positions whose order slot is not a valid party slot write no row.
        if (m >= 0 && m < kBtlPartySlots) sink.Row(kOpReleaseMember, {m});
    }
}

// ---- Shapes ------------------------------------------------------------------------------------

constexpr BtlCastingStep kOneEnemy[] = {
    {BtlStepLoads},       {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},          {BtlStepCastingSound},
    {BtlStepPose, kCastPose}, {BtlStepWait, 40},          {BtlStepVoice},           {BtlStepResult, kResultOne},
    {BtlStepPose, kOneEnemyRelease}, {BtlStepCastSprite},        {BtlStepImpact},          {BtlStepWaitImpact},
    {BtlStepReleaseTarget}, {BtlStepTintOff},             {BtlStepEnd},
};

// Pose 13 replaces 12, no cast sprite is written, and the list release replaces the single op 65.
constexpr BtlCastingStep kRow[] = {
    {BtlStepLoads},       {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},        {BtlStepCastingSound},
    {BtlStepPose, kCastPose}, {BtlStepWait, 40},          {BtlStepVoice},         {BtlStepResult, kResultRow},
    {BtlStepPose, kListRelease}, {BtlStepImpact},         {BtlStepWaitImpact},    {BtlStepReleaseList},
    {BtlStepTintOff},     {BtlStepEnd},
};

// The circle sound and the circle start before the first wait; the second flash comes 5 frames
// later, and after 40 more the circle sound ends before the casting sound. The result carries only
// the spell, and the windows are hidden only around the impact and its release.
constexpr BtlCastingStep kSummon[] = {
    {BtlStepLoads},        {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},       {CircleSoundOn},
    {BtlStepPose, kCastPose}, {Circle},                    {BtlStepWait, 5},      {BtlStepFlash, kSecondEmitter},
    {BtlStepWait, 40},     {CircleSoundOff},               {BtlStepCastingSound}, {BtlStepResultSpell, kResultAll},
    {BtlStepVoice},        {BtlStepPose, kListRelease},    {BtlStepWait, 15},     {Ui, 0},
    {BtlStepImpact},       {BtlStepWaitImpact},            {BtlStepReleaseList},  {Ui, 1},
    {BtlStepTintOff},      {BtlStepEnd},
};

// WalkOut precedes the flash so the flash sits at the moved cast point; ReleaseColumn follows the
// list release, and request 8 is lowered rather than the spell's own tint.
constexpr BtlCastingStep kColumn[] = {
    {BtlStepLoads},        {WalkOut},                     {BtlStepFlash, kBtlOwnEmitter}, {BtlStepTintOn},
    {BtlStepCastingSound}, {BtlStepPose, kCastPose},      {BtlStepWait, 40},      {BtlStepVoice},
    {BtlStepResult, kResultColumn}, {BtlStepPose, kOneEnemyRelease}, {BtlStepImpact}, {BtlStepWaitImpact},
    {BtlStepReleaseList},  {ReleaseColumn, 0},            {BtlStepTintOffOf, kAfterImpactTint}, {WalkBack},
    {BtlStepEnd},
};

// Short forms run with null Params, so each list holds only steps that never read them; a yield
// sits between the impact and its wait.
constexpr BtlCastingStep kShort[] = {
    {BtlStepResult, kResultOne}, {BtlStepImpact}, {BtlStepYield}, {BtlStepWaitImpact}, {BtlStepReleaseTarget},
    {BtlStepEnd},
};
constexpr BtlCastingStep kShortRow[] = {
    {BtlStepResult, kResultRow}, {BtlStepImpact}, {BtlStepYield}, {BtlStepWaitImpact}, {BtlStepReleaseList},
    {BtlStepEnd},
};
constexpr BtlCastingStep kShortAll[] = {
    {BtlStepResultSpell, kResultAll}, {BtlStepImpact}, {BtlStepYield}, {BtlStepWaitImpact}, {BtlStepReleaseList},
    {BtlStepEnd},
};
// ReleaseColumn with 1 writes nothing for a target code outside 10-12.
constexpr BtlCastingStep kShortColumn[] = {
    {BtlStepResult, kResultColumn}, {BtlStepImpact}, {BtlStepYield}, {BtlStepWaitImpact}, {BtlStepReleaseList},
    {ReleaseColumn, 1}, {BtlStepEnd},
};

// ---- The spells --------------------------------------------------------------------------------

enum class Shape { OneEnemy, Row, Summon, Column };

// Form picks the step list in Steps; Params is what those steps read through ctx.Params.
struct AttackSpell {
    Shape Form;
    BtlCastingSpell Params;
};

// Flash colours and tint requests by element.
constexpr BtlFlashTriple kFire{24, 108, 12}, kIce{12, 96, 24}, kWind{12, 192, 18}, kThunder{18, 192, 12},
    kLight{24, 192, 24}, kDark{12, 0, 12}, kVoid{16, 128, 16};
// Tint requests 0-6 in element order, used as each spell's Tint.
enum : int32_t { kFireTint, kIceTint, kWindTint, kThunderTint, kLightTint, kDarkTint, kVoidTint };
// Spell 10's load uses kUpTo2, so level 1 loads variant 1 and level 3 loads 2; spell 11's second
// load uses kLessOne, so level 0 gives 0 and level 2 gives 1.
constexpr BtlVariantRule kUpTo2 = BtlVariantRule::LevelUpTo2, kLessOne = BtlVariantRule::LevelLessOne;

// By spell 0-17.
constexpr AttackSpell kSpells[] = {
    {Shape::OneEnemy,
     {.Loads = {{1}}, .LoadCount = 1, .Flash = kFire, .Tint = kFireTint, .SpriteSound = "WAV\\023.wav"}},
    {Shape::Row, {.Loads = {{2}}, .LoadCount = 1, .Flash = kFire, .Tint = kFireTint}},
    {Shape::Summon, {.Loads = {{3}, {2}, {3, 1}}, .LoadCount = 3, .Flash = kFire, .Tint = kFireTint, .CircleDy = 64}},
    {Shape::OneEnemy,
     {.Loads = {{4}}, .LoadCount = 1, .Flash = kIce, .Tint = kIceTint, .SpriteSound = "WAV\\110.wav"}},
    {Shape::Row, {.Loads = {{5}}, .LoadCount = 1, .Flash = kIce, .Tint = kIceTint}},
    {Shape::Summon, {.Loads = {{6}, {5}}, .LoadCount = 2, .Flash = kIce, .Tint = kIceTint, .HidesUi = true}},
    {Shape::OneEnemy,
     {.Loads = {{7}}, .LoadCount = 1, .Flash = kWind, .Tint = kWindTint, .SpriteSound = "WAV\\115.wav"}},
    {Shape::Row, {.Loads = {{8}}, .LoadCount = 1, .Flash = kWind, .Tint = kWindTint}},
    {Shape::Summon, {.Loads = {{9}, {8}, {7}}, .LoadCount = 3, .Flash = kWind, .Tint = kWindTint, .HidesUi = true}},
    {Shape::OneEnemy,
     {.Loads = {{13}}, .LoadCount = 1, .Flash = kThunder, .Tint = kThunderTint, .SpriteSound = "WAV\\119.wav"}},
    {Shape::Row, {.Loads = {{14, 0, kUpTo2}}, .LoadCount = 1, .Flash = kThunder, .Tint = kThunderTint}},
    {Shape::Summon,
     {.Loads = {{15}, {14, 0, kLessOne}}, .LoadCount = 2, .Flash = kThunder, .Tint = kThunderTint, .HidesUi = true}},
    {Shape::OneEnemy,
     {.Loads = {{113}}, .LoadCount = 1, .Flash = kLight, .Tint = kLightTint, .SpriteSound = "WAV\\018.wav",
      .ExtraWait = 8}},
    {Shape::Summon,
     {.Loads = {{16}, {16, 1}}, .LoadCount = 2, .Flash = kLight, .Tint = kLightTint, .CircleSeq = 2, .HidesUi = true}},
    {Shape::OneEnemy,
     {.Loads = {{115}}, .LoadCount = 1, .Flash = kDark, .Tint = kDarkTint, .SpriteSound = "WAV\\501.wav",
      .ExtraWait = 12}},
    {Shape::Summon,
     {.Loads = {{116}, {116, 1}}, .LoadCount = 2, .Flash = kDark, .Tint = kDarkTint, .CircleLoad = 1, .HidesUi = true}},
    {Shape::OneEnemy, {.Loads = {{17}}, .LoadCount = 1, .Flash = kVoid, .Tint = kVoidTint}},
    {Shape::Column, {.Loads = {{18}}, .LoadCount = 1, .Flash = kVoid, .Tint = kVoidTint}},
};
// Ties the table to the eighteen Full wrappers; adding or dropping a row fails the build.
constexpr int32_t kAttackSpells = sizeof kSpells / sizeof kSpells[0];
static_assert(kAttackSpells == 18);

// Shape::OneEnemy takes the default branch.
std::span<const BtlCastingStep> Steps(Shape s) {
    switch (s) {
        case Shape::Row: return kRow;
        case Shape::Summon: return kSummon;
        case Shape::Column: return kColumn;
        default: return kOneEnemy;
    }
}

// The full form of spell `s` (its own parameters and shape), cast with the
// caller's spell value.
void Full(int32_t s, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    // A caster slot failing the check returns before any row is written.
    if (!BtlCheckCaster(BtlPartyCaster(row), "attack spell casting")) return;
    // s is the row index fixed by the wrapper; `spell` is the value the steps write into the rows.
    const AttackSpell& a = kSpells[s];
    BtlCastingContext ctx = BtlMakeCastingContext(row, spell, target, &a.Params);
    // Example: target 10 gives column 0; a front at (200, 150) gives cast point (160, 130). Any
    // other code casts at column 0 with a fault reported.
    if (a.Form == Shape::Column) {
        const BtlPoint front = BtlPositionTable.Party[BtlSpellColumn(target)];
        ctx.CastPoint = {front.X - kBeforeColumn.X, front.Y - kBeforeColumn.Y};
    }
    // Other shapes keep CastPoint at the sprite set by BtlMakeCastingContext.
    BtlWriteCastingShape(ctx, cursor, Steps(a.Form));
}

// No parameters: the step lists passed here must not read ctx.Params.
void Short(std::span<const BtlCastingStep> steps, int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "attack spell casting")) return;
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, nullptr), cursor, steps);
}

// Spell number with its full and short selector; BtlAttackCastingFamily hands this table out.
constexpr BtlSpellCase<BtlSpellCastingTriple> kCasting[] = {
    {0, BtlSpellActionSelector0},   {1, BtlSpellActionSelector1},   {2, BtlSpellActionSelector2},
    {3, BtlSpellActionSelector3},   {4, BtlSpellActionSelector4},   {5, BtlSpellActionSelector5},
    {6, BtlSpellActionSelector6},   {7, BtlSpellActionSelector7},   {8, BtlSpellActionSelector8},
    {9, BtlSpellActionSelector9},   {10, BtlSpellActionSelector10}, {11, BtlSpellActionSelector11},
    {12, BtlSpellActionSelector12}, {13, BtlSpellActionSelector13}, {14, BtlSpellActionSelector14},
    {15, BtlSpellActionSelector15}, {16, BtlSpellActionSelector16}, {17, BtlSpellActionSelector17},
};

}  // namespace

// Each wrapper fixes its kSpells row; they differ only in that index.
void BtlSpellActionFull0(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(0, r, s, t, c); }
void BtlSpellActionFull1(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(1, r, s, t, c); }
void BtlSpellActionFull2(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(2, r, s, t, c); }
void BtlSpellActionFull3(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(3, r, s, t, c); }
void BtlSpellActionFull4(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(4, r, s, t, c); }
void BtlSpellActionFull5(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(5, r, s, t, c); }
void BtlSpellActionFull6(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(6, r, s, t, c); }
void BtlSpellActionFull7(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(7, r, s, t, c); }
void BtlSpellActionFull8(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(8, r, s, t, c); }
void BtlSpellActionFull9(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(9, r, s, t, c); }
void BtlSpellActionFull10(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(10, r, s, t, c); }
void BtlSpellActionFull11(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(11, r, s, t, c); }
void BtlSpellActionFull12(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(12, r, s, t, c); }
void BtlSpellActionFull13(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(13, r, s, t, c); }
void BtlSpellActionFull14(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(14, r, s, t, c); }
void BtlSpellActionFull15(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(15, r, s, t, c); }
void BtlSpellActionFull16(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(16, r, s, t, c); }
void BtlSpellActionFull17(int32_t r, int32_t s, int32_t t, int32_t* c) { Full(17, r, s, t, c); }

// The short form of the one-enemy spells 0, 3, 6, 9, 12, 14 and 16.
void BtlSpellActionShort(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    Short(kShort, row, spell, target, cursor);
}
// The short form of the row spells 1, 4, 7 and 10.
void BtlSpellActionShort1(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    Short(kShortRow, row, spell, target, cursor);
}
// The short form of the summons 2, 5, 8, 11, 13 and 15.
void BtlSpellActionShort2(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    Short(kShortAll, row, spell, target, cursor);
}
// The short form of the column spell 17.
void BtlSpellActionShort17(int32_t row, int32_t spell, int32_t target, int32_t* cursor) {
    Short(kShortColumn, row, spell, target, cursor);
}

// Runs the one-enemy shape on parameters from outside kSpells; the context keeps only a pointer to
// params for the call.
void BtlWriteOneEnemyCasting(const BtlCastingSpell& params, int32_t row, int32_t spell, int32_t target,
                             int32_t* cursor) {
    if (!BtlCheckCaster(BtlPartyCaster(row), "spell casting")) return;
    BtlWriteCastingShape(BtlMakeCastingContext(row, spell, target, &params), cursor, kOneEnemy);
}

// The family carries only the casting rows.
BtlSpellFamily BtlAttackCastingFamily() { return BtlSpellFamily{.Casting = kCasting}; }

// Example: 12 gives 2; 9 reports a fault and gives 0.
int32_t BtlSpellColumn(int32_t target) {
    const int32_t col = target - kFirstColumnCode;
    if (col >= 0 && col < kColumns) return col;
    BtlReportFault(BtlFault::BadArgument, "column spell with target code %d: cast on column 0", target);
    return 0;
}
