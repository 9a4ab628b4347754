/*
 * Builds the short impact lists that spells, techniques and items share. Every public builder goes
 * through Short, which takes a one-shot object with BtlImpactSpawnShort and writes the lambda's
 * rows into it only when the returned slot is 0 or more; otherwise nothing is written. The lists
 * share one shape: the recovery sound, the member's gain, stand-up or clear rows, then Unlink's
 * closing rows. Amounts come from the acting member's script variables and are read at the moment
 * the rows are written.
 */
#include "battle/effects/shared_shorts.h"

#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/spell_scripts.h"
#include "battle/effects/techniques/impact_rows.h"
#include "game/party.h"

namespace {

constexpr const char* kRecoverySound = "WAV\\123.wav";
constexpr int32_t kOpSound = 171, kOpStandUp = 106, kOpRevive = 152, kOpCure = 153, kOpClear = 159;
constexpr int32_t kHpDigits = 8;
constexpr const char* kWhat = "shared short impact";

// Reads script variable Amounts + k of the acting member's record. k is 0 for a single target, or
// the listed member's slot in party-list impacts. A missing record gives 0, so the row shows 0
// instead of failing.
int32_t Amount(int32_t user, int32_t k) {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlPartyObject(user).Object);
    return r ? r->ScriptVars[BtlVar::Amounts + k] : 0;
}

// The file goes into argument 8 as a string index, and arguments 1-7 are 0.
void Sound(const BtlRowSink& sink) { sink.Row(kOpSound, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(kRecoverySound)}); }

// Every builder here closes through this, after its gain or clear rows.
void Unlink(const BtlRowSink& sink) { BtlImpactEnd(sink, BtlImpactClose::NoSprite); }

// Takes the object and writes `write`(sink) from its row 0.
template <class Write>
void Short(int32_t user, Write&& write) {
    const int32_t s = BtlImpactSpawnShort(user, kWhat);
    if (s >= 0) BtlImpactWriteScript(s, write);
}

}  // namespace

// For Cure only the member is written and amount is ignored. The other gains each pair their op
// with their own digit set.
void BtlPartyGainRow(const BtlRowSink& sink, BtlPartyGain gain, int32_t amount, int32_t t) {
    switch (gain) {
        case BtlPartyGain::Hp: sink.Row(147, {amount, kHpDigits, 0, t}); break;
        case BtlPartyGain::Mp: sink.Row(149, {amount, 9, 0, t}); break;
        case BtlPartyGain::Sp: sink.Row(151, {amount, 10, 0, t}); break;
        case BtlPartyGain::Cure: sink.Row(kOpCure, {t}); break;
    }
}

// Copies the first n entries of the user's target list into members, with n as BtlSpellListLength
// counts them over the party slots. The record is read without a null check, so the user must have
// one. members has room for 4 entries only.
int32_t BtlPartyListOf(int32_t user, int32_t (&members)[4]) {
    const BtlSpellCaster caster = BtlPartyCaster(user);
    const int32_t n = BtlSpellListLength(caster, kBtlPartySlots);
    const BtlBattlerRecord* r = BtlObjectRecord(BtlPartyObject(user).Object);
    for (int32_t i = 0; i < n; ++i) members[i] = r->ScriptVars[BtlVar::TargetList + i];
    return n;
}

void BtlHealImpactShort(int32_t user, int32_t, int32_t member) {
    Short(user, [&](const BtlRowSink& sink) {
        Sound(sink);
        BtlPartyGainRow(sink, BtlPartyGain::Hp, Amount(user, 0), member);
        Unlink(sink);
    });
}

// The stand-up row comes before the revive row, which shows variable Amounts with digit set 8.
void BtlReviveImpact(int32_t user, int32_t, int32_t member) {
    Short(user, [&](const BtlRowSink& sink) {
        Sound(sink);
        sink.Row(kOpStandUp, {member});
        sink.Row(kOpRevive, {Amount(user, 0), kHpDigits, 0, member});
        Unlink(sink);
    });
}

// Here the gain rows come before the sound, unlike the single-member builders, where the sound
// leads. Each listed member t reads its own amount, variable Amounts + t.
void BtlPartyListImpactShort(int32_t user, BtlPartyGain gain) {
    Short(user, [&](const BtlRowSink& sink) {
        int32_t members[4];
        const int32_t n = BtlPartyListOf(user, members);
        for (int32_t i = 0; i < n; ++i) BtlPartyGainRow(sink, gain, Amount(user, members[i]), members[i]);
        Sound(sink);
        Unlink(sink);
    });
}

void BtlHealAllImpactShort(int32_t user, int32_t, int32_t) { BtlPartyListImpactShort(user, BtlPartyGain::Hp); }

// The condition is passed through as given; the named wrappers below each fix one.
void BtlCureImpactShortOf(int32_t user, int32_t member, int32_t condition) {
    Short(user, [&](const BtlRowSink& sink) {
        Sound(sink);
        sink.Row(kOpClear, {member, condition});
        Unlink(sink);
    });
}

void BtlCureParalysisImpactShort(int32_t user, int32_t, int32_t member) {
    BtlCureImpactShortOf(user, member, COND_PARALYSIS);
}
void BtlWakeImpactShort(int32_t user, int32_t, int32_t member) { BtlCureImpactShortOf(user, member, COND_SLEEP); }
void BtlCureConfusionImpactShort(int32_t user, int32_t, int32_t member) {
    BtlCureImpactShortOf(user, member, COND_CONFUSION);
}
void BtlCureBurnImpactShort(int32_t user, int32_t, int32_t member) { BtlCureImpactShortOf(user, member, COND_BURN); }
void BtlThawImpactShort(int32_t user, int32_t, int32_t member) { BtlCureImpactShortOf(user, member, COND_FROZEN); }
void BtlCureCurseImpactShort(int32_t user, int32_t, int32_t member) { BtlCureImpactShortOf(user, member, COND_CURSE); }
