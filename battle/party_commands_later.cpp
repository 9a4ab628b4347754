// The party's commands between rounds in their least form, until the battle
// rules come: the commit, the command marks and the highlight's cell offset
// as stated; the re-entry of last round's commands takes back only attacks
// on an enemy still standing in their slot and guards (spells, techniques
// and items are chosen again); the target outlines show nothing; the team
// attacks' rules enter an attack on the first enemy for every member who may
// be commanded.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

// The mark's place from the member's standing point.
constexpr int32_t kMarkLeft = 32, kMarkUp = 48;

}  // namespace

void BtlCmdCommit() {
    BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        const BtlBattlerRecord& b = r.BattleObjects[kBtlPartyObjectBase + p];
        BtlCommittedCommand& c = r.CommittedCommands.Slots[p];
        c.Kind = b.ActKind;
        switch (b.ActKind) {
            case BtlAct::Attack: c.AttackTarget = b.ActTarget; break;
            case BtlAct::Spell:
                c.Spell = b.SpellId;
                c.SpellTarget = b.SpellTarget;
                break;
            case BtlAct::Technique:
                c.Technique = b.TechId;
                c.TechniqueTarget = b.TechTarget;
                break;
            case BtlAct::Item:
                c.Item = b.ItemId;
                c.ItemTarget = b.ItemTarget;
                break;
            default: break;
        }
    }
}

void BtlResolve() {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p) || !CanAct(GetPartyMember(p))) continue;
        const BtlCommittedCommand& c = r.CommittedCommands.Slots[p];
        if (c.Kind == BtlAct::Attack && BtlEnemyPresent(c.AttackTarget)) BtlCmdSet(p, c.AttackTarget);
        if (c.Kind == BtlAct::Guard) BtlCmdSetGuard(p);
    }
}

void BtlShowCommandMarks() {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        const int32_t instance = kBtlCommandMarkInstanceBase + p;
        const int32_t kind = r.BattleObjects[kBtlPartyObjectBase + p].ActKind;
        const int32_t position = BtlGetSlotOfMember(p);
        if (!BtlMemberPresent(p) || kind < BtlAct::Attack || kind > BtlAct::Guard || position < 0) {
            AnimeStop(instance);
            continue;
        }
        int32_t x = 0, y = 0;
        BtlGetFormationPos(position, &x, &y);
        SPR_SetSpriteAnime(instance, x - kMarkLeft, y - kMarkUp, kBtlCommandMarkMsa, kind - 1);
    }
}

void BtlHideCommandMarks() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) AnimeStop(kBtlCommandMarkInstanceBase + p);
}

void BtlShowTargetPointers(int32_t) {}

int32_t BtlFinalBossForm(int32_t e) {
    // The last of the final boss's monsters is its core; the others its parts.
    const int32_t m = BtlGetEnemyId(e);
    if (m == kBtlFinalFormLast) return 2;
    return m >= kBtlFinalFormFirst && m < kBtlFinalFormLast ? 1 : 0;
}

void BtlAutoFormationAttack() { BtlCmdAttackFirstEnemy(); }
void BtlAutoAttackOrSpell() { BtlCmdAttackFirstEnemy(); }
void BtlAutoAttackOrTechnique() { BtlCmdAttackFirstEnemy(); }
void BtlAutoAny() { BtlCmdAttackFirstEnemy(); }
