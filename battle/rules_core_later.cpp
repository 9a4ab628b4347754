// The statuses, conditions, rates and sound objects of the battle rules in
// their least form, until the rules come: the enemy condition, the dodge test
// and the protector wait as stated; the charge and the element rates leave
// the amounts as they are; the sound objects play nothing.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"
#include "battle/monster_table.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

constexpr int32_t kMarkedConditions = 10;  // conditions 0-9 have a mark and an immunity
constexpr int32_t kImmunityColumn = 26;     // monster column 26 + n: immune to condition n
constexpr int32_t kProtector = 2;          // the character protecting members under status 18

}  // namespace

void BtlSetEnemyCondition(int32_t e, int32_t n) {
    BtlEnemySlot* s = BtlEnemy(e);
    if (!s || n < 0 || n >= kBtlConditionCount) return;
    if (n < kMarkedConditions && BtlMonsterValue(s->MonsterId, kImmunityColumn + n) != 0) return;
    s->Conditions[n] = 1;
    if (n < kMarkedConditions) ShowEnemyConditionMark(e, n);
}

int32_t BtlEnemyCanDodge(int32_t e) {
    const BtlEnemySlot* s = BtlEnemy(e);
    if (!s) return 0;
    constexpr int32_t kHeld[] = {COND_PARALYSIS, COND_SLEEP, COND_FROZEN, COND_KNOCKED_OUT};
    for (int32_t n : kHeld) {
        if (s->Conditions[n]) return 0;
    }
    return 1;
}

int32_t BtlWaitForProtector(int32_t k) {
    const BtlStatusEntry* s = BtlPartyStatus(k, BtlStatus::Protected);
    if (!s || s->RoundsLeft == 0 || !IsInParty(kProtector) || !CanAct(kProtector)) return 0;
    const BtlBattlerRecord& b = *BtlObjectRecord(kBtlPartyObjectBase + GetPartySlot(kProtector));
    return b.ScriptVars[BtlVar::EngagedBy] != -1 || b.ScriptVars[BtlVar::Busy] != 0 ? 1 : 0;
}

void BtlApplyCharge(int32_t, int32_t*) {}
void BtlEndCharge(int32_t) {}
void BtlSpellElementRate(int32_t, int32_t, int32_t, int32_t*) {}
void BtlTechElementRate(int32_t, int32_t, int32_t, int32_t*) {}
void BtlSpellLevelRate(int32_t, int32_t, int32_t*) {}
void BtlEnemySpellElementRate(int32_t, int32_t, int32_t, int32_t*) {}
void BtlEnemyElementRateEx(int32_t, int32_t, int32_t, int32_t*, int32_t) {}
void BtlElementGuardRate(int32_t, int32_t, int32_t*) {}
void BtlPlaySoundObject(const char*, int32_t) {}
void BtlPlaySoundObjectOn(int32_t, const char*, int32_t) {}
