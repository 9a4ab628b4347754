// The short impact lists that spells, techniques and items share: each takes
// a one-shot effect object, links it both ways with the acting member and
// writes its list from row 0; the member's op 36 goes on at the list's op 17.
// They read the member's amounts (script variable 7, or 7 + t per listed
// member t) as the member's result row left them; the id they are called
// with (a spell, technique or item) is not read.
//
// No free one-shot object: nothing is written, the member's LinkObj becomes
// -1 and a diagnostic is written.
#pragma once

#include <cstdint>

#include "battle/effects/effect_rows.h"

// Op 171 (0, "WAV\123.wav"); op 147 (variable 7, 8, 0, member); op 17; op 15.
void BtlHealImpactShort(int32_t user, int32_t id, int32_t member);
// Op 171 (0, "WAV\123.wav"); op 106 (member); op 152 (variable 7, 8, 0,
// member); op 17; op 15.
void BtlReviveImpact(int32_t user, int32_t id, int32_t member);
// For each member t of the user's target list up to its first -1: op 147
// (variable 7 + t, 8, 0, t); then op 171 (0, "WAV\123.wav"), op 17, op 15.
void BtlHealAllImpactShort(int32_t user, int32_t id, int32_t target);

// The short cures: op 171 (0, "WAV\123.wav"); op 159 (member, condition);
// op 17; op 15. Paralysis (condition 2), sleep (3), confusion (4), burn (7),
// frozen (8) and curse (9), shared by the cure spells, a technique and the
// cure items.
void BtlCureImpactShortOf(int32_t user, int32_t member, int32_t condition);
void BtlCureParalysisImpactShort(int32_t user, int32_t id, int32_t member);
void BtlWakeImpactShort(int32_t user, int32_t id, int32_t member);
void BtlCureConfusionImpactShort(int32_t user, int32_t id, int32_t member);
void BtlCureBurnImpactShort(int32_t user, int32_t id, int32_t member);
void BtlThawImpactShort(int32_t user, int32_t id, int32_t member);
void BtlCureCurseImpactShort(int32_t user, int32_t id, int32_t member);

// The gauge a party-list impact raises: HP (op 147, digit set 8), MP (149,
// 9), SP (151, 10), or the conditions 0-9 it clears (op 153 t).
enum class BtlPartyGain { Hp, Mp, Sp, Cure };
// Op 147 / 149 / 151 (amount, digit set, 0, t), or op 153 (t).
void BtlPartyGainRow(const BtlRowSink& sink, BtlPartyGain gain, int32_t amount, int32_t t);
// The members of the user's target list (party slots, up to its first -1;
// an entry outside 0-3 ends it, with a diagnostic).
int32_t BtlPartyListOf(int32_t user, int32_t (&members)[4]);
// The short party-list impact of `gain`: one gain row per listed member t
// with the user's variable 7 + t, then op 171 (0, "WAV\123.wav"), op 17,
// op 15.
void BtlPartyListImpactShort(int32_t user, BtlPartyGain gain);
