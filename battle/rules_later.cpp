// The party's commands and the automatic battle in their least form, until
// they come: the command setters as stated; the automatic battle attacks the
// first enemy.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"
#include "game/party.h"

namespace {

// Enters a command of `kind` into party slot k's battler: its id and target
// into their fields (the guard has neither).
void Enter(int32_t k, int32_t kind, int32_t BtlBattlerRecord::*id, int32_t value, int32_t BtlBattlerRecord::*target,
           int32_t targetValue) {
    if (k < 0 || k >= kBtlPartySlots) return;
    BtlBattlerRecord& b = *BtlObjectRecord(kBtlPartyObjectBase + k);
    b.ActKind = kind;
    if (id) b.*id = value;
    if (target) b.*target = targetValue;
}

}  // namespace

void BtlCmdSet(int32_t k, int32_t target) {
    Enter(k, BtlAct::Attack, nullptr, 0, &BtlBattlerRecord::ActTarget, target);
}
void BtlCmdSetSpell(int32_t k, int32_t spell, int32_t target) {
    Enter(k, BtlAct::Spell, &BtlBattlerRecord::SpellId, spell, &BtlBattlerRecord::SpellTarget, target);
}
void BtlCmdSetTechnique(int32_t k, int32_t technique, int32_t target) {
    Enter(k, BtlAct::Technique, &BtlBattlerRecord::TechId, technique, &BtlBattlerRecord::TechTarget, target);
}
void BtlCmdSetItem(int32_t k, int32_t item, int32_t target) {
    Enter(k, BtlAct::Item, &BtlBattlerRecord::ItemId, item, &BtlBattlerRecord::ItemTarget, target);
}
void BtlCmdSetGuard(int32_t k) { Enter(k, BtlAct::Guard, nullptr, 0, nullptr, 0); }

void BtlCmdAttackFirstEnemy() {
    int32_t first = -1;
    for (int32_t e = kBtlEnemySlots - 1; e >= 0; --e) {
        if (BtlEnemyPresent(e)) first = e;
    }
    if (first == -1) return;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (BtlMemberPresent(p) && CharCanCommand(GetPartyMember(p))) BtlCmdSet(p, first);
    }
}

void BtlAutoAllAttack() {
    BtlCmdAttackFirstEnemy();
    BtlGlobals().AutoAvailable = 1;
    BtlGlobals().AutoOn = 1;
}
