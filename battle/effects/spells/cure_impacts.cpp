/*
 * Builds the impact scripts of the cure spells 24-30, which a party member casts on one party
 * member. Each full form goes through CureFull: it checks the target, opens a recovery impact,
 * writes sound, wait and placement rows at the target's standing spot, and ends with the clear
 * rows. The short form for spell 24 keeps only the landing sound and the clears. kImpact pairs
 * each spell id with its selector, and BtlCureImpactFamily hands that table to the dispatcher.
 */
#include "battle/effects/spells/cure_impacts.h"

#include "battle/effects/spells/heal_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "game/party.h"

namespace {

// Row opcodes written into the impact script; the same numbers appear as named constants in the
// other impact files.
constexpr int32_t kOpSound = 171, kOpWait = 3, kOpPlayOnce = 24, kOpWaitSprite = 35, kOpPlaceXyz = 51;
constexpr int32_t kOpClear = 159;
constexpr int32_t kHold = 2;
// Spell id of the poison cure; only this spell can add the severe-poison clear.
constexpr int32_t kPoisonSpell = 24;
constexpr const char* kLanding = "WAV\\123.wav";

// The poison cure at levels 1-3 clears severe poison before poison.
bool ClearsSeverePoison(int32_t row, int32_t spell) {
    // Both conditions must hold: at level 0, or for any other spell, this is false and only the
    // plain condition is cleared.
    return spell == kPoisonSpell && BtlImpactSpellLevel(BtlPartyCaster(row), spell) >= 1;
}

// Writes one or two op 159 rows for target t, severe poison first, so the plain clear is always
// the last row written.
void Clear(const BtlRowSink& sink, int32_t t, int32_t condition, bool severeFirst) {
    if (severeFirst) sink.Row(kOpClear, {t, COND_SEVERE_POISON});
    sink.Row(kOpClear, {t, condition});
}

// Shared body of BtlSpellImpactFull24-30; `condition` is the one status the cure removes.
void CureFull(int32_t row, int32_t spell, int32_t t, int32_t condition) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    // When the target check fails, nothing is written and no impact is opened.
    if (!BtlImpactCheckOneTarget(caster, spell, t, true)) return;
    // This is decided before the impact opens, and the spell's level is read once, while the
    // script is built.
    const bool severeFirst = condition == COND_POISON && ClearsSeverePoison(row, spell);
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Recovery, {0, 0, kHold});
    // When the impact is not taken, no rows follow and the script is left as BtlSpellImpactBegin
    // left it.
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    // The spot is read now, so a member who moves afterwards still sees the effect at the old
    // spot.
    const BtlPoint at = BtlMemberStand(t);
    BtlImpactSoundRow(sink, kOpSound, "WAV\\105.wav");
    sink.Row(kOpWait, {27});
    BtlImpactSoundRow(sink, kOpSound, "WAV\\064.wav");
    sink.Row(kOpWaitSprite);
    // The effect sprite goes to the target's X and Y at a fixed height of 1.
    sink.Row(kOpPlaceXyz, {BtlFixed(at.X), BtlFixed(at.Y), BtlFixed(1)});
    BtlImpactSoundRow(sink, kOpSound, "WAV\\065b.wav");
    sink.Row(kOpPlayOnce, {1});
    sink.Row(kOpWait, {24});
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    sink.Row(kOpWaitSprite);
    // The clears come after the final sprite wait, so the condition goes only when the animation
    // has played out.
    Clear(sink, t, condition, severeFirst);
    BtlSpellImpactEnd(sink, false);
}

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {24, BtlSpellImpactSelector24}, {25, BtlSpellImpactSelector25}, {26, BtlSpellImpactSelector26},
    {27, BtlSpellImpactSelector27}, {28, BtlSpellImpactSelector28}, {29, BtlSpellImpactSelector29},
    {30, BtlSpellImpactSelector30},
};

}  // namespace

// Each wrapper fixes the condition; spell and level still come from the caller.
void BtlSpellImpactFull24(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_POISON); }
void BtlSpellImpactFull25(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_PARALYSIS); }
void BtlSpellImpactFull26(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_SLEEP); }
void BtlSpellImpactFull27(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_CONFUSION); }
void BtlSpellImpactFull28(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_BURN); }
void BtlSpellImpactFull29(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_FROZEN); }
void BtlSpellImpactFull30(int32_t row, int32_t spell, int32_t t) { CureFull(row, spell, t, COND_CURSE); }

// Same checks and severe-poison rule as CureFull, but no position or sprite rows: only the landing
// sound, then the clears.
void BtlSpellImpactShort24(int32_t row, int32_t spell, int32_t t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlImpactCheckOneTarget(caster, spell, t, true)) return;
    const bool severeFirst = ClearsSeverePoison(row, spell);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlImpactSoundRow(sink, kOpSound, kLanding);
    Clear(sink, t, COND_POISON, severeFirst);
    BtlSpellImpactEnd(sink, false);
}

// Exposes only the impact column of the family; the other columns stay default.
BtlSpellFamily BtlCureImpactFamily() { return BtlSpellFamily{.Impact = kImpact}; }
