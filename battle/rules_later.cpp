// The commands, amounts, enemy AI, round-end ticks and drops of the battle
// rules in their least form, until the rules come: the command setters as
// stated; the enemy AI enters nothing; the amount rules leave the amounts as
// they are; the ticks and the drop roll do nothing.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"

namespace {

BtlBattlerRecord* Member(int32_t k) {
    return k >= 0 && k < kBtlPartySlots ? BtlObjectRecord(kBtlPartyObjectBase + k) : nullptr;
}

}  // namespace

void BtlCmdSet(int32_t k, int32_t target) {
    if (BtlBattlerRecord* b = Member(k)) {
        b->ActKind = BtlAct::Attack;
        b->ActTarget = target;
    }
}

void BtlCmdSetSpell(int32_t k, int32_t spell, int32_t target) {
    if (BtlBattlerRecord* b = Member(k)) {
        b->ActKind = BtlAct::Spell;
        b->SpellId = spell;
        b->SpellTarget = target;
    }
}

void BtlCmdSetTechnique(int32_t k, int32_t technique, int32_t target) {
    if (BtlBattlerRecord* b = Member(k)) {
        b->ActKind = BtlAct::Technique;
        b->TechId = technique;
        b->TechTarget = target;
    }
}

void BtlCmdSetItem(int32_t k, int32_t item, int32_t target) {
    if (BtlBattlerRecord* b = Member(k)) {
        b->ActKind = BtlAct::Item;
        b->ItemId = item;
        b->ItemTarget = target;
    }
}

void BtlCmdSetGuard(int32_t k) {
    if (BtlBattlerRecord* b = Member(k)) b->ActKind = BtlAct::Guard;
}

void BtlEnemyAi() {}
void BtlTickAllConditions() {}
void BtlRollDrop(int32_t) {}
void BtlEnemySpellAmounts(int32_t, int32_t, const int32_t*, int32_t*) {}
void BtlEnemyActionAmounts(int32_t, int32_t, const int32_t*, int32_t*) {}
