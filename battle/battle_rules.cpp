// The rules the battle flow calls, as far as their effect is stated whole:
// the round resets, the result clearing, the condition clearing and the
// effect-object finders; the rest in their least form.
#include "battle/battle_rules.h"

#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

// Conditions a battle's end clears from the party.
constexpr int32_t kBattleConditions[] = {3, 4, 5, 6, 8, 9};

// The fields every reset object gets; the battlers' own fields come first.
void ResetScriptState(int32_t object) {
    BtlBattlerRecord& b = *BtlObjectRecord(object);
    b.ScriptPc = 0;
    b.ScriptVars[BtlVar::EngagedBy] = -1;
    b.ScriptVars[BtlVar::Busy] = 0;
    b.ScriptVars[BtlVar::StandPartner] = -1;
    b.ScriptVars[BtlVar::ReactPos] = -1;
    b.ScriptVars[BtlVar::WaitCount] = 0;
    b.Brightness = kBtlNeutral;
    b.Loop1Count = 0;
    b.Loop2Count = 0;
    b.LinkObj = -1;
    b.SoundCh = -1;
    BtlClearBuffer(BtlBattleObject(object));
}

void ResetBattler(int32_t object, int32_t instance, bool keepCover) {
    BtlBattlerRecord& b = *BtlObjectRecord(object);
    const int32_t cover = b.ScriptVars[BtlVar::CoverTarget];
    b.ActKind = BtlAct::None;
    b.Guarding = 0;
    ResetScriptState(object);
    b.ScriptVars[BtlVar::CoverTarget] = keepCover ? cover : -1;
    int32_t x = 0, y = 0;
    AnimeGetPos(instance, &x, &y);
    b.PosX = static_cast<int32_t>(static_cast<uint32_t>(x) << 16);
    b.PosY = static_cast<int32_t>(static_cast<uint32_t>(y) << 16);
}

void ResetEffects(int32_t first, int32_t last) {
    for (int32_t k = first; k <= last; ++k) {
        const int32_t object = kBtlEffectObjectBase + k;
        ResetScriptState(object);
        BtlObjectRecord(object)->ScriptVars[BtlVar::CoverTarget] = -1;
    }
}

void ResetRound(bool keepPartyCover) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        ResetBattler(kBtlPartyObjectBase + p, kBtlPartyInstanceBase + p, keepPartyCover);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        ResetBattler(kBtlEnemyObjectBase + e, kBtlEnemyInstanceBase + e, false);
    ResetEffects(0, kBtlOneShotEffects - 1);
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t& a : q.Actors) a = -1;
    q.QueuePos = 0;
    q.QueueWait = 0;
}

int32_t FirstFree(int32_t first, int32_t last) {
    for (int32_t k = first < 0 ? 0 : first; k <= last; ++k) {
        if (BtlObjectBuffer(kBtlEffectObjectBase + k)->Free()) return k;
    }
    return -1;
}

}  // namespace

void BtlResetRound() { ResetRound(false); }
void BtlResetRoundKeepCover() { ResetRound(true); }
void BtlResetAuraObjects() { ResetEffects(kBtlOneShotEffects, kBtlEffectObjects - 1); }

void BtlClearResult() {
    BtlResultRecord& r = BtlGlobals().Result;
    r.Money = 0;
    r.Experience = 0;
    for (int32_t& i : r.Items) i = -1;
}

void BtlClearBattleConditions() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        for (int32_t k : kBattleConditions) ClearCharStatus(GetPartyMember(p), k);
    }
}

void BtlPlaceEnemyMarks() {}

void BtlChooseFormation() {
    BtlBattleRecord& r = BtlRecord();
    for (BtlEnemySlot& s : r.EnemySlots) s.MonsterId = -1;
    r.EnemySlots[1].MonsterId = 0;
}

int32_t BtlEffectSlotFree() { return FirstFree(0, kBtlOneShotEffects - 1); }
int32_t BtlEffectSlotFree2() { return FirstFree(kBtlOneShotEffects, kBtlEffectObjects - 1); }
int32_t BtlNextEffectSlotFree(int32_t n) {
    if (n >= kBtlOneShotEffects - 1) return -1;
    return FirstFree(n + 1, kBtlOneShotEffects - 1);
}
