// The item impacts (BtlItemImpact, reached by op 132) and their dispatch
// table; the builders of the one-member items, the cures and the drains
// (the items used on all enemies: attack_impacts.cpp).
#include <algorithm>

#include "battle/actions/action_rows.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/shared_shorts.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/rules/monster_table.h"
#include "game/party.h"

namespace {

// Builds the battle impact scripts for items. BtlItemImpact looks the item up in
// BtlItemImpactCases and passes user, item and target code to that row's builders. Each builder
// here checks the target code, spawns an impact object for the user and writes rows into its
// script through a sink. The full form places a sprite; the short form has none. Every script
// written in this file closes with End. When an item, case or target code is unknown, the fault is
// reported and BtlImpactUnlink lets the user's own script go on; when no impact object can be
// spawned (a negative index), nothing is written.
constexpr const char* kWhat = "item impact";
constexpr const char* kRecoverySound = "WAV\\123.wav";
constexpr const char* kEnemySound = "WAV\\507.wav";
constexpr const char* kDrainSound = "WAV\\065b.wav";
constexpr int32_t kOpSound = 171, kOpReplay = 24, kOpWaitSprite = 35, kOpWait = 3, kOpGeneric = 127;
constexpr int32_t kOpStandUp = 106, kOpRevive = 152, kOpClear = 159, kOpSet = 157;
constexpr int32_t kOpEnemyHurt = 98, kOpEnemyMarker = 167, kOpEnemyCondition = 156;
// kFreedAtEnd and kHoldLast are the end modes given to BtlImpactSpawn: one-member and enemy
// sprites are freed at their end, and the drain sprite keeps its last frame.
constexpr int32_t kFreedAtEnd = 1, kImmuneMarker = 5, kEnemyHeight = 16, kTargetHeight = 1;
// The gauge gaps are the waits between the HP, MP and SP rows of ThreeGauges: 16 frames in the
// full form and 1 in the short form.
constexpr int32_t kGaugeGap = 16, kShortGaugeGap = 1, kPartyWait = 48, kAlarmWait = 8, kRiseWait = 81;
constexpr int32_t kShortRiseWait = 4;
// kCuredConditions is the count of consecutive condition ids, starting at COND_POISON, that the
// cure-all clears one row each.
constexpr int32_t kDrainSeq = 1, kHoldLast = 2, kCuredConditions = 10;
constexpr int32_t kPartyKindHeal = 3, kPartyKindMp = 26, kPartyKindSp = 27, kPartyKindCure = 28, kReviveKind = 47;

// The user's amount k (script variable 7 + k).
int32_t Amount(int32_t user, int32_t k) {
    // The party slot is turned into its battle object, then into that object's record. ThreeGauges
    // reads k = 0, 1 and 2 for HP, MP and SP; the other builders read only k = 0.
    return BtlObjectRecord(BtlPartyObject(user).Object)->ScriptVars[BtlVar::Amounts + k];
}

void Sound(const BtlRowSink& sink, const char* file) {
    // Op 171 carries the file's string index in its eighth word; the other seven words are zero.
    sink.Row(kOpSound, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(file)});
}
void End(const BtlRowSink& sink) { BtlImpactEnd(sink, BtlImpactClose::NoSprite); }

// The code names a member (0-3) / an enemy slot (0-5); otherwise nothing is
// built and the user's op 36 goes on (diagnostic).
bool Names(int32_t user, int32_t item, int32_t code, int32_t slots) {
    // For example, member code 4 fails against 4 party slots, while enemy code 5 passes against 6
    // enemy slots.
    if (code >= 0 && code < slots) return true;
    BtlReportFault(BtlFault::BadArgument, "item %d impact: target code %d is out of range", item, code);
    // Unlinking keeps the user from waiting on an impact that will never be built.
    BtlImpactUnlink(user);
    return false;
}

// The full one-member spawn: the user's sprite plus its recovery origin,
// sequence `seq` of its effect animation, freed at its end; -1 when none
// was free.
int32_t SpawnAtUser(int32_t user, int32_t seq) {
    // X and Y add the sprite position and the recovery origin; Z comes from the origin alone. For
    // example, sprite (100, 80) with origin (4, -10, 12) gives (104, 70, 12).
    const BtlImpactPoint sprite = BtlImpactMemberSprite(user);
    const BtlOrigin& o = BtlRecoveryOrigin(GetPartyMember(user));
    return BtlImpactSpawn(user, {sprite.X + o.X, sprite.Y + o.Y, o.Z}, seq, kFreedAtEnd, 0, kWhat);
}

// Writes `rows`(sink) into a new impact object of the user: the full form
// spawned at the user (sequence seq), the short one without a sprite.
template <class Rows>
void OneMember(int32_t user, int32_t item, int32_t code, bool full, int32_t seq, Rows&& rows) {
    // The name check runs before any spawn, so a bad code never takes an impact object.
    if (!Names(user, item, code, kBtlPartySlots)) return;
    const int32_t s = full ? SpawnAtUser(user, seq) : BtlImpactSpawnShort(user, kWhat);
    if (s < 0) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        if (full) {
            // Only the full form moves its sprite, onto the target member's stand point at height
            // 1, before the sound plays.
            const BtlPoint p = BtlMemberStand(code);
            BtlImpactLand(sink, BtlImpactPoint{p.X, p.Y, kTargetHeight});
        }
        Sound(sink, kRecoverySound);
        rows(sink);
        End(sink);
    });
}

// The model: the sprite played again and waited for (full), one gauge.
void OneGauge(int32_t user, int32_t item, int32_t code, bool full, BtlPartyGain gain) {
    // Every one-gauge item uses sequence 0 of the user's effect animation and the first amount.
    OneMember(user, item, code, full, 0, [&](const BtlRowSink& sink) {
        if (full) {
            // The sprite is restarted and waited for before the gauge row, so the number appears
            // after the animation.
            sink.Row(kOpReplay, {0});
            sink.Row(kOpWaitSprite);
        }
        BtlPartyGainRow(sink, gain, Amount(user, 0), code);
    });
}

void ThreeGauges(int32_t user, int32_t item, int32_t code, bool full) {
    OneMember(user, item, code, full, 0, [&](const BtlRowSink& sink) {
        if (full) {
            sink.Row(kOpReplay, {0});
            sink.Row(kOpWaitSprite);
        }
        const int32_t gap = full ? kGaugeGap : kShortGaugeGap;
        BtlPartyGainRow(sink, BtlPartyGain::Hp, Amount(user, 0), code);
        sink.Row(kOpWait, {gap});
        BtlPartyGainRow(sink, BtlPartyGain::Mp, Amount(user, 1), code);
        sink.Row(kOpWait, {gap});
        BtlPartyGainRow(sink, BtlPartyGain::Sp, Amount(user, 2), code);
        // The cure row carries amount 0 and follows the three gauge rows with no wait between
        // them.
        BtlPartyGainRow(sink, BtlPartyGain::Cure, 0, code);
    });
}

// Severe poison is eased to poison (its mark shown); poison is cured.
void PoisonCure(int32_t user, int32_t item, int32_t code, bool full) {
    OneMember(user, item, code, full, 0, [&](const BtlRowSink& sink) {
        if (full) {
            sink.Row(kOpReplay, {0});
            sink.Row(kOpWaitSprite);
        }
        // The status is read while the script is built, not when its rows run, so the choice
        // between the two row sets is fixed at this point.
        if (GetCharStatus(GetPartyMember(code), COND_SEVERE_POISON)) {
            sink.Row(kOpClear, {code, COND_SEVERE_POISON});
            sink.Row(kOpSet, {code, COND_POISON});
        } else {
            sink.Row(kOpClear, {code, COND_POISON});
        }
    });
}

// The cure full forms: the sprite played again and waited for, then the
// conditions cleared.
void Cure(int32_t user, int32_t item, int32_t code, bool full, int32_t first, int32_t count) {
    OneMember(user, item, code, full, 0, [&](const BtlRowSink& sink) {
        if (full) {
            sink.Row(kOpReplay, {0});
            sink.Row(kOpWaitSprite);
        }
        // Clears `count` consecutive ids from `first`. The single cures pass a count of 1; the
        // cure-all passes 10 ids starting at COND_POISON.
        for (int32_t c = first; c < first + count; ++c) sink.Row(kOpClear, {code, c});
    });
}

// Returns the first drain row with this item, or reports a fault and returns null.
const BtlDrainCase* DrainOf(int32_t item) {
    for (const BtlDrainCase& d : BtlDrainCases)
        if (d.Item == item) return &d;
    BtlReportFault(BtlFault::BadArgument, "item %d drains nothing", item);
    return nullptr;
}

// Any gauge value outside the three cases reads as 0.
int32_t EnemyGauge(const BtlEnemySlot& e, BtlDrainGauge gauge) {
    switch (gauge) {
        case BtlDrainGauge::Hp: return e.Hp;
        case BtlDrainGauge::Mp: return e.Mp;
        case BtlDrainGauge::Specials: return e.SkillsLeft;
    }
    return 0;
}

// The room left in the character's gauge (never below 0).
int32_t Room(int32_t c, BtlPartyGain gain) {
    // For example, max HP 120 and HP 90 give 30; HP above its maximum would give a negative room,
    // which is raised to 0. Cure always leaves a room of 0.
    int32_t room = 0;
    switch (gain) {
        case BtlPartyGain::Hp: room = GetCharMaxHp(c) - GetCharHp(c); break;
        case BtlPartyGain::Mp: room = GetCharMaxMp(c) - GetCharMp(c); break;
        case BtlPartyGain::Sp: room = GetCharMaxSp(c) - GetCharSp(c); break;
        case BtlPartyGain::Cure: break;
    }
    return std::max(room, 0);
}

// The drains: the enemy's gauge and the user's room read now; the full form
// shows the sprite on the enemy, then on the user.
void Drain(int32_t user, int32_t item, int32_t e, bool full) {
    // The drain row is checked before the enemy code, so an unknown item unlinks the user even
    // when its code is valid.
    const BtlDrainCase* d = DrainOf(item);
    if (!d) {
        BtlImpactUnlink(user);
        return;
    }
    if (!Names(user, item, e, kBtlEnemySlots)) return;
    const BtlEnemySlot* slot = BtlEnemy(e);
    // The loss is the enemy's gauge clamped to 0..Cap, and an empty slot gives 0. For example,
    // with a cap of 50, an enemy HP of 73 gives 50 and an HP of 20 gives 20.
    const int32_t a = std::clamp(slot ? EnemyGauge(*slot, d->Gauge) : 0, 0, d->Cap);
    // The gain is the smaller of the user's room and the loss. For example, a room of 30 against a
    // loss of 50 gives the user 30, while the enemy still loses 50.
    const int32_t g = std::min(Room(GetPartyMember(user), d->Gain), a);
    int32_t s = -1;
    if (full) {
        const BtlImpactPoint at = BtlImpactEnemySprite(e);
        // The full sprite starts one pixel below the enemy's sprite at height 1, plays kDrainSeq
        // and holds its last frame, so it can be moved on to the user.
        s = BtlImpactSpawn(user, {at.X, at.Y + 1, kTargetHeight}, kDrainSeq, kHoldLast, 0, kWhat);
    } else {
        s = BtlImpactSpawnShort(user, kWhat);
    }
    if (s < 0) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        Sound(sink, kDrainSound);
        // The loss row takes its op and digit count from the drain row, with the amount `a` and
        // the enemy slot in its last word.
        sink.Row(d->LossOp, {a, d->LossDigits, 0, e});
        sink.Row(kOpEnemyHurt, {e});
        if (full) sink.Row(kOpWaitSprite);
        Sound(sink, kRecoverySound);
        if (full) {
            // The held sprite lands one pixel below the user's stand point and is replayed there
            // before the gain is shown.
            const BtlPoint p = BtlMemberStand(user);
            BtlImpactLand(sink, BtlImpactPoint{p.X, p.Y + 1, kTargetHeight});
            sink.Row(kOpReplay, {0});
        }
        BtlPartyGainRow(sink, d->Gain, g, user);
        if (full) sink.Row(kOpWaitSprite);
        End(sink);
    });
}

// Items 19 and 20: the condition on enemy e unless its monster is immune.
void OnEnemy(int32_t user, int32_t item, int32_t e, bool full, int32_t condition) {
    if (!Names(user, item, e, kBtlEnemySlots)) return;
    const BtlEnemySlot* slot = BtlEnemy(e);
    // Immunity is read from the monster table column ConditionImmunity + condition; an empty slot
    // counts as not immune.
    const bool immune = slot && BtlMonsterValue(slot->MonsterId, BtlMon::ConditionImmunity + condition) != 0;
    int32_t s = -1;
    if (full) {
        const BtlImpactPoint at = BtlImpactEnemySprite(e);
        // The full sprite plays sequence 0 at the enemy's sprite position at height 16 and is
        // freed at its end.
        s = BtlImpactSpawn(user, {at.X, at.Y, kEnemyHeight}, 0, kFreedAtEnd, 0, kWhat);
    } else {
        s = BtlImpactSpawnShort(user, kWhat);
    }
    if (s < 0) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        Sound(sink, kEnemySound);
        // An immune enemy shows marker 5 instead of the hurt row and never receives the condition
        // row.
        if (immune) {
            sink.Row(kOpEnemyMarker, {e, kImmuneMarker});
        } else {
            sink.Row(kOpEnemyHurt, {e});
        }
        if (full) sink.Row(kOpWaitSprite);
        // In the full form, the condition is set only after the sprite has finished.
        if (!immune) sink.Row(kOpEnemyCondition, {e, condition});
        End(sink);
    });
}

// The full party-list impacts: a generic effect of `kind` per listed member,
// the sound, 48 frames.
void PartyKinds(int32_t user, int32_t kind) {
    // Both party-list full forms use a spriteless short spawn; the effects come from the generic
    // rows.
    const int32_t s = BtlImpactSpawnShort(user, kWhat);
    if (s < 0) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        int32_t members[kBtlPartySlots];
        // BtlPartyListOf fills `members` and returns n; one generic row of `kind` is written per
        // listed member.
        const int32_t n = BtlPartyListOf(user, members);
        for (int32_t i = 0; i < n; ++i)
            sink.Row(kOpGeneric, {0, 0, user, BtlPartyEffectMsa(user, 0), 0, members[i], kind, 0});
        Sound(sink, kRecoverySound);
        sink.Row(kOpWait, {kPartyWait});
        End(sink);
    });
}

// Item 48: a kind-47 rise per fallen member other than the user.
void Alarm(int32_t user, bool full) {
    const int32_t s = BtlImpactSpawnShort(user, kWhat);
    if (s < 0) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        bool found = false;
        for (int32_t m = 0; m < kBtlPartySlots; ++m) {
            // Skips the user, empty slots and members who are not knocked out.
            if (m == user || !BtlMemberPresent(m) || !GetCharStatus(GetPartyMember(m), COND_KNOCKED_OUT)) continue;
            sink.Row(kOpGeneric, {0, 0, user, BtlPartyEffectMsa(user, 0), 1, m, kReviveKind, 0});
            found = true;
        }
        if (found) Sound(sink, kRecoverySound);
        // The full form always waits 8 frames, plus 81 more when anyone rises. The short form
        // waits 4 frames only when someone rises, and writes no wait otherwise.
        if (full) {
            sink.Row(kOpWait, {kAlarmWait});
            if (found) sink.Row(kOpWait, {kRiseWait});
        } else if (found) {
            sink.Row(kOpWait, {kShortRiseWait});
        }
        End(sink);
    });
}

// Packs the full and short builders of one item into the table's pair type.
constexpr BtlItemImpactPair Pair(void (*full)(int32_t, int32_t, int32_t), void (*shortForm)(int32_t, int32_t, int32_t)) {
    return {full, shortForm};
}

}  // namespace

// ---- The dispatch table ------------------------------------------------------------------------

const BtlCureCase BtlCureCases[kBtlCureCases] = {
    {8, COND_PARALYSIS, BtlCureParalysisImpactShort},   {9, COND_SLEEP, BtlWakeImpactShort},
    {10, COND_CONFUSION, BtlCureConfusionImpactShort},  {11, COND_SPELLS_SEALED, BtlCureSpellSealImpactShort},
    {12, COND_TECHS_SEALED, BtlCureTechSealImpactShort}, {13, COND_BURN, BtlCureBurnImpactShort},
    {14, COND_FROZEN, BtlThawImpactShort},              {15, COND_CURSE, BtlCureCurseImpactShort},
};

// Each drain row ties an item to the enemy gauge it reads and the user gauge it fills; DrainOf
// finds a row by its item.
const BtlDrainCase BtlDrainCases[kBtlDrainCases] = {
    {45, BtlDrainGauge::Hp, 50, 141, 7, BtlPartyGain::Hp},
    {46, BtlDrainGauge::Mp, 80, 142, 11, BtlPartyGain::Mp},
    {47, BtlDrainGauge::Specials, 80, 143, 12, BtlPartyGain::Sp},
};

// An item with no row here, such as 18 or 21 to 40, fails the lookup. Items 0 to 2 share the HP
// one-gauge builders, 3 and 41 share the party heal, and 8 to 15 share one cure full form, each
// with its own short form.
const BtlItemImpactCase BtlItemImpactCases[kBtlItemImpactCases] = {
    {0, Pair(BtlItemImpactFull_00, BtlHealImpactShort)},
    {1, Pair(BtlItemImpactFull_00, BtlHealImpactShort)},
    {2, Pair(BtlItemImpactFull_00, BtlHealImpactShort)},
    {3, Pair(BtlItemImpactFull_03, BtlHealAllImpactShort)},
    {4, Pair(BtlItemImpactFull_04, BtlItemImpactShort_04)},
    {5, Pair(BtlItemImpactFull_05, BtlItemImpactShort_05)},
    {6, Pair(BtlItemImpactFull_06, BtlItemImpactShort_06)},
    {7, Pair(BtlItemImpactFull_07, BtlItemImpactShort_07)},
    {8, Pair(BtlCureImpactFull, BtlCureParalysisImpactShort)},
    {9, Pair(BtlCureImpactFull, BtlWakeImpactShort)},
    {10, Pair(BtlCureImpactFull, BtlCureConfusionImpactShort)},
    {11, Pair(BtlCureImpactFull, BtlCureSpellSealImpactShort)},
    {12, Pair(BtlCureImpactFull, BtlCureTechSealImpactShort)},
    {13, Pair(BtlCureImpactFull, BtlCureBurnImpactShort)},
    {14, Pair(BtlCureImpactFull, BtlThawImpactShort)},
    {15, Pair(BtlCureImpactFull, BtlCureCurseImpactShort)},
    {16, Pair(BtlCureAllImpactFull, BtlCureAllImpactShort)},
    {17, Pair(BtlItemImpactFull_17, BtlReviveImpact)},
    {19, Pair(BtlItemImpactFull_19, BtlItemImpactShort_19)},
    {20, Pair(BtlItemImpactFull_20, BtlItemImpactShort_20)},
    {41, Pair(BtlItemImpactFull_03, BtlHealAllImpactShort)},
    {42, Pair(BtlItemImpactFull_42, BtlItemImpactShort_42)},
    {43, Pair(BtlItemImpactFull_43, BtlItemImpactShort_43)},
    {44, Pair(BtlItemImpactFull_44, BtlItemImpactShort_44)},
    {45, Pair(BtlDrainImpactFull, BtlDrainImpactShort)},
    {46, Pair(BtlDrainImpactFull, BtlDrainImpactShort)},
    {47, Pair(BtlDrainImpactFull, BtlDrainImpactShort)},
    {48, Pair(BtlItemImpactFull_48, BtlItemImpactShort_48)},
    {52, Pair(BtlParalyseEnemiesImpactFull, BtlParalyseEnemiesImpactShort)},
    {53, Pair(BtlFixedDamageImpactFull, BtlFixedDamageImpactShort)},
    {55, Pair(BtlFlyingStrikeImpactFull, BtlFlyingStrikeImpactShort)},
    {58, Pair(BtlInstantDefeatImpactFull, BtlInstantDefeatImpactShort)},
};

// A linear search that returns the first row with this item, or null.
const BtlItemImpactCase* BtlFindItemImpactCase(int32_t item) {
    for (const BtlItemImpactCase& c : BtlItemImpactCases)
        if (c.Item == item) return &c;
    return nullptr;
}

void BtlItemImpact(int32_t user, int32_t item, int32_t code) {
    const BtlItemImpactCase* c = BtlFindItemImpactCase(item);
    if (!c) {
        BtlReportFault(BtlFault::BadArgument, "item %d has no impact: its user goes on", item);
        BtlImpactUnlink(user);
        return;
    }
    // The row's builders receive the target code unchanged; each builder does its own range check.
    c->Builders(user, item, code);
}

// ---- Builders --------------------------------------------------------------------------------------

void BtlItemImpactFull_00(int32_t user, int32_t item, int32_t code) {
    OneGauge(user, item, code, true, BtlPartyGain::Hp);
}
void BtlItemImpactFull_04(int32_t user, int32_t item, int32_t code) {
    OneGauge(user, item, code, true, BtlPartyGain::Sp);
}
void BtlItemImpactShort_04(int32_t user, int32_t item, int32_t code) {
    OneGauge(user, item, code, false, BtlPartyGain::Sp);
}
void BtlItemImpactFull_05(int32_t user, int32_t item, int32_t code) {
    OneGauge(user, item, code, true, BtlPartyGain::Mp);
}
void BtlItemImpactShort_05(int32_t user, int32_t item, int32_t code) {
    OneGauge(user, item, code, false, BtlPartyGain::Mp);
}
void BtlItemImpactFull_06(int32_t user, int32_t item, int32_t code) { ThreeGauges(user, item, code, true); }
void BtlItemImpactShort_06(int32_t user, int32_t item, int32_t code) { ThreeGauges(user, item, code, false); }
void BtlItemImpactFull_07(int32_t user, int32_t item, int32_t code) { PoisonCure(user, item, code, true); }
void BtlItemImpactShort_07(int32_t user, int32_t item, int32_t code) { PoisonCure(user, item, code, false); }

void BtlItemImpactFull_17(int32_t user, int32_t item, int32_t code) {
    // Sequence 1 is spawned here and is not replayed; its end is waited for before the member
    // stands up and the revive row takes the first amount.
    OneMember(user, item, code, true, 1, [&](const BtlRowSink& sink) {
        sink.Row(kOpWaitSprite);
        sink.Row(kOpStandUp, {code});
        sink.Row(kOpRevive, {Amount(user, 0), 8, 0, code});
    });
}

void BtlItemImpactFull_19(int32_t user, int32_t item, int32_t code) { OnEnemy(user, item, code, true, COND_POISON); }
void BtlItemImpactShort_19(int32_t user, int32_t item, int32_t code) {
    OnEnemy(user, item, code, false, COND_POISON);
}
void BtlItemImpactFull_20(int32_t user, int32_t item, int32_t code) {
    OnEnemy(user, item, code, true, COND_PARALYSIS);
}
void BtlItemImpactShort_20(int32_t user, int32_t item, int32_t code) {
    OnEnemy(user, item, code, false, COND_PARALYSIS);
}

// The party-list builders ignore item and code, because the listed members are their targets.
void BtlItemImpactFull_03(int32_t user, int32_t, int32_t) { PartyKinds(user, kPartyKindHeal); }
void BtlItemImpactFull_42(int32_t user, int32_t, int32_t) { PartyKinds(user, kPartyKindMp); }
void BtlItemImpactShort_42(int32_t user, int32_t, int32_t) { BtlPartyListImpactShort(user, BtlPartyGain::Mp); }
void BtlItemImpactFull_43(int32_t user, int32_t, int32_t) { PartyKinds(user, kPartyKindSp); }
void BtlItemImpactShort_43(int32_t user, int32_t, int32_t) { BtlPartyListImpactShort(user, BtlPartyGain::Sp); }
void BtlItemImpactFull_44(int32_t user, int32_t, int32_t) { PartyKinds(user, kPartyKindCure); }
void BtlItemImpactShort_44(int32_t user, int32_t, int32_t) { BtlPartyListImpactShort(user, BtlPartyGain::Cure); }

void BtlItemImpactFull_48(int32_t user, int32_t, int32_t) { Alarm(user, true); }
void BtlItemImpactShort_48(int32_t user, int32_t, int32_t) { Alarm(user, false); }

void BtlCureImpactFull(int32_t user, int32_t item, int32_t code) {
    // The condition comes from BtlCureCases, which only holds items 8 to 15; any other item is
    // reported and unlinked.
    for (const BtlCureCase& c : BtlCureCases) {
        if (c.Item == item) {
            Cure(user, item, code, true, c.Condition, 1);
            return;
        }
    }
    BtlReportFault(BtlFault::BadArgument, "item %d cures no condition: its user goes on", item);
    BtlImpactUnlink(user);
}
void BtlCureSpellSealImpactShort(int32_t user, int32_t, int32_t code) {
    BtlCureImpactShortOf(user, code, COND_SPELLS_SEALED);
}
void BtlCureTechSealImpactShort(int32_t user, int32_t, int32_t code) {
    BtlCureImpactShortOf(user, code, COND_TECHS_SEALED);
}
void BtlCureAllImpactFull(int32_t user, int32_t item, int32_t code) {
    Cure(user, item, code, true, COND_POISON, kCuredConditions);
}
void BtlCureAllImpactShort(int32_t user, int32_t item, int32_t code) {
    Cure(user, item, code, false, COND_POISON, kCuredConditions);
}

// Both forms share Drain, which picks its row by item from 45 to 47.
void BtlDrainImpactFull(int32_t user, int32_t item, int32_t code) { Drain(user, item, code, true); }
void BtlDrainImpactShort(int32_t user, int32_t item, int32_t code) { Drain(user, item, code, false); }
