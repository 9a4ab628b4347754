// Statuses and conditions: the one reading of a status entry every rule
// shares, the value chains, and the condition rules.
#include "battle/rules/rules_status.h"

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "data/monster_sprite_offsets.h"
#include "data/spell_table.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

// The protector that status 18 waits for.
constexpr int32_t kProtector = 2;

// Conditions a battle's end clears from the party, in this order.
constexpr int32_t kBattleConditions[] = {COND_SLEEP, COND_CONFUSION, COND_SPELLS_SEALED,
                                         COND_TECHS_SEALED, COND_FROZEN, COND_CURSE};
// Conditions that keep an enemy from dodging.
constexpr int32_t kNoDodge[] = {COND_PARALYSIS, COND_SLEEP, COND_FROZEN, COND_KNOCKED_OUT};

// Kind 13 and above mean no ailment, and BtlRollMonsterCondition answers 0 for them.
constexpr int32_t kAilmentNone = 13;
// A mark height of 16 sets the marks at the sprite's own height.
constexpr int32_t kMarkHeightLevel = 16;

// A null entry reads as off with level 0. An on entry keeps its StatusLevel as stored, even
// outside 0-3.
BtlStatusRead Read(const BtlStatusEntry* e) {
    return e ? BtlStatusRead{e->RoundsLeft != 0, e->StatusLevel} : BtlStatusRead{false, 0};
}

bool PartyOn(int32_t k, int32_t status) { return BtlPartyStatusRead(k, status).On; }

}  // namespace

// ---- Reading statuses ---------------------------------------------------------------------------

bool BtlCheckPartySlot(int32_t k, const char* rule) {
    if (k >= 0 && k < kBtlPartySlots) return true;
    BtlReportFault(BtlFault::BadArgument, "%s: party slot %d", rule, k);
    return false;
}

bool BtlCheckEnemySlot(int32_t e, const char* rule) {
    if (e >= 0 && e < kBtlEnemySlots) return true;
    BtlReportFault(BtlFault::BadArgument, "%s: enemy slot %d", rule, e);
    return false;
}

BtlStatusRead BtlPartyStatusRead(int32_t slot, int32_t status) { return Read(BtlPartyStatus(slot, status)); }
BtlStatusRead BtlEnemyStatusRead(int32_t slot, int32_t status) { return Read(BtlEnemyStatus(slot, status)); }

// The product is taken in 64 bits, so v x 500 cannot overflow before the division. Truncation runs
// toward zero: 7 x 50 / 100 = 3, -7 x 50 / 100 = -3.
int32_t BtlPercent(int32_t v, int32_t percent) {
    return static_cast<int32_t>(static_cast<int64_t>(v) * percent / 100);
}

// The level picks the column. Status on at level 2 with BtlPct::Raise turns 80 into 80 x 175 / 100
// = 140.
int32_t BtlScaleByStatus(int32_t v, BtlStatusRead s, const BtlLevelPercents& pct) {
    if (!s.On || s.Level < 0 || s.Level > 3) return v;
    return BtlPercent(v, pct[static_cast<size_t>(s.Level)]);
}

// ---- Value chains ------------------------------------------------------------------------------

BtlSubject BtlMemberSubject(int32_t partySlot) {
    // An out-of-range slot gives Slot -1, so statuses read off, and kEmptyPartySlot as its
    // character.
    const bool ok = partySlot >= 0 && partySlot < kBtlPartySlots;
    return {false, ok ? partySlot : -1, ok ? GetPartyMember(partySlot) : kEmptyPartySlot};
}

// A character outside the party gets Slot -1: its statuses read off, while its conditions still
// come from its character record.
BtlSubject BtlCharacterSubject(int32_t character) {
    return {false, IsInParty(character) ? GetPartySlot(character) : -1, character};
}

// An enemy subject has Character -1; its conditions come from its enemy slot.
BtlSubject BtlEnemySubject(int32_t enemySlot) {
    return {true, enemySlot >= 0 && enemySlot < kBtlEnemySlots ? enemySlot : -1, -1};
}

// The condition range is checked before either side indexes by it. A null enemy slot reads as
// lacking every condition.
bool BtlSubjectHas(const BtlSubject& who, int32_t condition) {
    if (condition < 0 || condition >= kBtlConditionCount) return false;
    if (!who.Enemy) return GetCharStatus(who.Character, condition) != 0;
    const BtlEnemySlot* s = BtlEnemy(who.Slot);
    return s && s->Conditions[condition] != 0;
}

BtlStatusRead BtlSubjectStatus(const BtlSubject& who, int32_t status) {
    return who.Enemy ? BtlEnemyStatusRead(who.Slot, status) : BtlPartyStatusRead(who.Slot, status);
}

// Each step sees the previous step's result, so order matters. A StatusSet followed by a halving
// gives half the set value; the reverse order gives the set value. kMemberEvasion under status 10
// at level 1 and curse: skill 40 -> 120 -> 60.
int32_t BtlRunChain(int32_t v, const BtlSubject& who, std::span<const BtlChainStep> steps) {
    for (const BtlChainStep& step : steps) {
        switch (step.Kind) {
            case BtlStepKind::Status:
                v = BtlScaleByStatus(v, BtlSubjectStatus(who, step.Number), step.Pct);
                break;
            case BtlStepKind::StatusAny:
                if (BtlSubjectStatus(who, step.Number).On) v = BtlPercent(v, step.Pct[0]);
                break;
            case BtlStepKind::StatusSet:
                if (BtlSubjectStatus(who, step.Number).On) v = step.Pct[0];
                break;
            case BtlStepKind::Condition:
                if (BtlSubjectHas(who, step.Number)) v = BtlPercent(v, step.Pct[0]);
                break;
        }
    }
    return v;
}

// ---- Condition rules ----------------------------------------------------------------------------

void BtlClearBattleConditions() {
    // Only present members are cleared. Conditions outside the list, such as poison or knock-out,
    // survive the battle.
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        for (int32_t k : kBattleConditions) ClearCharStatus(GetPartyMember(p), k);
    }
}

void BtlSetEnemyCondition(int32_t e, int32_t n) {
    if (!BtlCheckEnemySlot(e, "enemy condition")) return;
    if (n < 0 || n >= kConditionMarkCount) {
        BtlReportFault(BtlFault::BadArgument, "enemy condition: condition %d", n);
        return;
    }
    BtlEnemySlot& s = *BtlEnemy(e);
    // The immunity comes first: an enemy immune to severe poison keeps its poison.
    if (BtlMonsterValue(s.MonsterId, BtlMon::ConditionImmunity + n) != 0) return;
    // Severe poison replaces poison: both the flag and the mark of poison go before severe poison
    // is set.
    if (n == COND_SEVERE_POISON) {
        s.Conditions[COND_POISON] = 0;
        HideEnemyConditionMark(e, COND_POISON);
    }
    s.Conditions[n] = 1;
    ShowEnemyConditionMark(e, n);
}

void BtlPlaceEnemyMarks() {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        // Slot e's marks start kBtlEnemyMarkStride instances after slot e - 1's.
        const int32_t first = kBtlEnemyMarkInstanceBase + kBtlEnemyMarkStride * e;
        const BtlEnemySlot& s = *BtlEnemy(e);
        if (s.MonsterId == -1) {
            for (int32_t n = 0; n < kConditionMarkCount; ++n) HideEnemyConditionMark(e, n);
            continue;
        }
        // ConditionMarkLift fills the extra height of each mark from confusion and curse; the
        // array starts at zero.
        int32_t lift[kConditionMarkCount] = {};
        ConditionMarkLift(s.Conditions[COND_CONFUSION] != 0, s.Conditions[COND_CURSE] != 0, lift);
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(kBtlEnemyInstanceBase + e, &x, &y, &z);
        // A monster outside the table (never placed there) gets the level height.
        const int32_t height = BtlMonsterValid(s.MonsterId) ? BtlMonsterSprite(s.MonsterId).MarkHeight : kMarkHeightLevel;
        // The z is z + lift + height - 16. A height of 16 adds only the lift, and a MarkHeight of
        // 24 raises each mark by 8.
        for (int32_t n = 0; n < kConditionMarkCount; ++n)
            AnimeSetPosZ(first + n, x, y, z + lift[n] + height - kMarkHeightLevel);
    }
}

// A bad slot answers 0, the same as an enemy held by any of the listed conditions.
int32_t BtlEnemyCanDodge(int32_t e) {
    if (!BtlCheckEnemySlot(e, "enemy dodge")) return 0;
    const BtlSubject who = BtlEnemySubject(e);
    for (int32_t k : kNoDodge)
        if (BtlSubjectHas(who, k)) return 0;
    return 1;
}

int32_t BtlWaitForProtector(int32_t k) {
    if (!BtlCheckPartySlot(k, "protector wait")) return 0;
    // GetPartySlot answers 0 for an absent protector: test the party first.
    if (!PartyOn(k, BtlStatus::Protected) || !IsInParty(kProtector) || !CanAct(kProtector)) return 0;
    // Character 2's battler is found through its current party slot, which is valid once IsInParty
    // has passed.
    const BtlBattlerRecord& guard = *BtlObjectRecord(kBtlPartyObjectBase + GetPartySlot(kProtector));
    return guard.ScriptVars[BtlVar::EngagedBy] != -1 || guard.ScriptVars[BtlVar::Busy] != 0 ? 1 : 0;
}

// Worked example with chance 30: draws 0-29 pass, and then the kind and status checks decide.
int32_t BtlRollMonsterCondition(int32_t e, int32_t k) {
    if (!BtlCheckEnemySlot(e, "monster ailment") || !BtlCheckPartySlot(k, "monster ailment")) return 0;
    const int32_t monster = BtlEnemy(e)->MonsterId;
    const int32_t chance = BtlMonsterValue(monster, BtlMon::AilmentChance);
    const int32_t kind = BtlMonsterValue(monster, BtlMon::AilmentKind);
    if (chance == 0) return 0;
    // One draw whatever the kind, so the draws do not depend on the data.
    if (GameRand() % 100 >= chance) return 0;
    if (kind < 0 || kind >= kAilmentNone) return 0;
    return BtlCanInflictCondition(k, kind);
}

int32_t BtlCanInflictCondition(int32_t k, int32_t condition) {
    // A k outside 0-3 answers 1, so the ailment may land.
    if (k < 0 || k >= kBtlPartySlots) return 1;
    // Status 8 blocks every condition before status 11 is looked at.
    if (PartyOn(k, BtlStatus::Transcend)) return 0;
    return PartyOn(k, BtlStatus::IceGuard) && condition == COND_BURN ? 0 : 1;
}

int32_t BtlElementNullified(int32_t k, int32_t element) {
    // A k outside 0-3 answers 0; nothing is nullified.
    if (k < 0 || k >= kBtlPartySlots) return 0;
    return (element == kElementWind && PartyOn(k, BtlStatus::WindWall)) ||
                   (element == kElementFire && PartyOn(k, BtlStatus::FireWall))
               ? 1
               : 0;
}
