// The party's commands: the setters the command menu and the automatic
// battle enter them with, the count of planned item uses, the commit that
// makes them last round's, and the re-entry of last round's commands that
// can still be carried out.
#include "battle/rules/party_commands.h"

#include <algorithm>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

// ---- Target kinds as data ------------------------------------------------------------------

struct KindRange {
    int32_t first, last;
};
// Target kinds whose targets 0-3 name a party slot, by list.
constexpr KindRange kOwnSpell[] = {{1, 1}, {5, 14}, {20, 20}, {32, 32}, {42, 42}};
constexpr KindRange kOwnTechnique[] = {{1, 1}, {5, 14}, {20, 20}, {32, 32}, {42, 44}, {46, 46}};
constexpr KindRange kOwnItem[] = {{1, 1}, {5, 15}, {17, 17}, {19, 20}, {32, 32}};

template <size_t N>
bool InRanges(const KindRange (&ranges)[N], int32_t kind) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [kind](const KindRange& r) { return kind >= r.first && kind <= r.last; });
}

// A command widened to a whole side: its kinds, the levels, the code.
struct Widening {
    int32_t firstKind, lastKind;
    int32_t lowLevel, highLevel;
    int32_t code;
    bool techniquesOnly;
};
constexpr Widening kWidenings[] = {
    {39, 40, 3, 4, BTL_TARGET_ALL_ENEMIES, false},
    {42, 42, 3, 4, BTL_TARGET_ALL_PARTY, false},
    {43, 44, 2, 2, BTL_TARGET_ALL_PARTY, true},
};

// ---- Re-entry -------------------------------------------------------------------------------

// Character 1's charged technique waits while the charge is full; the pair
// 6 and 7 strike only together.
constexpr int32_t kChargeUser = 1, kChargedTechnique = 7, kFullCharge = 3;
constexpr int32_t kPairFirst = 6, kPairSecond = 7, kPairTechnique = 0;

bool AnyEnemy(std::initializer_list<int32_t> slots) {
    return std::any_of(slots.begin(), slots.end(), BtlEnemyPresent);
}

// The three techniques that drop their command whatever the target.
bool TechniqueExcluded(int32_t k, int32_t c, int32_t technique) {
    if (c == kChargeUser && technique == kChargedTechnique) {
        const BtlStatusRead charge = BtlPartyStatusRead(k, BtlStatus::Charge);
        if (charge.On && charge.Level == kFullCharge) return true;
    }
    if (c == kPairFirst && !CanAct(kPairSecond)) return true;
    return c == kPairSecond && technique == kPairTechnique && !CanAct(kPairFirst);
}

void ResolveSpell(int32_t k, int32_t c, BtlCommittedCommand& cmd) {
    const int32_t kind = GetSpellTargetKind(c, cmd.Spell);
    cmd.SpellTarget = BtlWidenedTarget(BTL_LIST_SPELLS, kind, BtlCommandLevel(GetCharSpellLevel(c, cmd.Spell)),
                                       cmd.SpellTarget);
    if (BtlTargetStands(BTL_LIST_SPELLS, kind, cmd.SpellTarget) && GetCharMp(c) >= GetSpellMpCost(cmd.Spell))
        BtlCmdSetSpell(k, cmd.Spell, cmd.SpellTarget);
}

void ResolveTechnique(int32_t k, int32_t c, BtlCommittedCommand& cmd) {
    if (TechniqueExcluded(k, c, cmd.Technique)) return;
    const int32_t kind = GetTechTargetKind(c, cmd.Technique);
    const int32_t t = BtlWidenedTarget(BTL_LIST_TECHNIQUES, kind, BtlCommandLevel(GetCharTechLevel(c, cmd.Technique)),
                                       cmd.TechniqueTarget);
    cmd.TechniqueTarget = t;
    if (!BtlTargetStands(BTL_LIST_TECHNIQUES, kind, t) || GetCharSp(c) < GetTechSpCost(c, cmd.Technique)) return;
    // A blow aimed at enemies directly waits on the technique's use condition.
    const bool direct = (t >= 0 && t < kBtlPartySlots && !BtlOwnSideKind(BTL_LIST_TECHNIQUES, kind)) ||
                        (t >= kBtlPartySlots && t < kBtlEnemySlots) ||
                        (t >= BTL_TARGET_COLUMN_0 && t < BTL_TARGET_COLUMN_0 + kBtlFrontRow);
    if (direct && TechBlocked(c, cmd.Technique)) return;
    BtlCmdSetTechnique(k, cmd.Technique, t);
}

void ResolveItem(int32_t k, const BtlCommittedCommand& cmd) {
    if (!BtlTargetStands(BTL_LIST_ITEMS, GetItemTargetKind(cmd.Item), cmd.ItemTarget)) return;
    // The members re-entered before this one may have planned the stock away.
    if (GetItemCount(cmd.Item) != BtlCountItemCommands(cmd.Item)) BtlCmdSetItem(k, cmd.Item, cmd.ItemTarget);
}

// Enters a command of `kind` into party slot k's battler: its id and target
// into their fields (the guard has neither).
void Enter(int32_t k, int32_t kind, int32_t BtlBattlerRecord::*id, int32_t value, int32_t BtlBattlerRecord::*target,
           int32_t targetValue) {
    if (!BtlCheckPartySlot(k, "party command")) return;
    BtlBattlerRecord& b = *BtlObjectRecord(kBtlPartyObjectBase + k);
    b.ActKind = kind;
    if (id) b.*id = value;
    if (target) b.*target = targetValue;
}

}  // namespace

// ---- Target kinds ----------------------------------------------------------------------------

int32_t BtlCommandLevel(int32_t value) { return SpellValueLevel(value); }

bool BtlOwnSideKind(int32_t list, int32_t kind) {
    switch (list) {
        case BTL_LIST_SPELLS: return InRanges(kOwnSpell, kind);
        case BTL_LIST_TECHNIQUES: return InRanges(kOwnTechnique, kind);
        case BTL_LIST_ITEMS: return InRanges(kOwnItem, kind);
        default: return false;
    }
}

int32_t BtlWidenedTarget(int32_t list, int32_t kind, int32_t level, int32_t t) {
    if (list == BTL_LIST_ITEMS) return t;
    for (const Widening& w : kWidenings) {
        if (w.techniquesOnly && list != BTL_LIST_TECHNIQUES) continue;
        if (kind >= w.firstKind && kind <= w.lastKind && level >= w.lowLevel && level <= w.highLevel) return w.code;
    }
    return t;
}

bool BtlTargetStands(int32_t list, int32_t kind, int32_t t) {
    if (t >= 0 && t < kBtlPartySlots) return BtlOwnSideKind(list, kind) || BtlEnemyPresent(t);
    if (t >= kBtlPartySlots && t < kBtlEnemySlots) return BtlEnemyPresent(t);
    if (t == BTL_TARGET_ALL_ENEMIES || t == BTL_TARGET_ALL_PARTY) return true;
    if (list == BTL_LIST_ITEMS) return false;
    switch (t) {
        case BTL_TARGET_FRONT_ROW: return AnyEnemy({0, 1, 2});
        case BTL_TARGET_BACK_ROW: return AnyEnemy({3, 4, 5});
        case BTL_TARGET_COLUMN_0:
        case BTL_TARGET_COLUMN_0 + 1:
        case BTL_TARGET_COLUMN_0 + 2: {
            const int32_t column = t - BTL_TARGET_COLUMN_0;
            return AnyEnemy({column, column + kBtlFrontRow});
        }
        case BTL_TARGET_SPECIAL: return list == BTL_LIST_TECHNIQUES;
        default: return false;
    }
}

// ---- Setters ---------------------------------------------------------------------------------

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

int32_t BtlCountItemCommands(int32_t item) {
    int32_t n = 0;
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        const BtlBattlerRecord& b = *BtlObjectRecord(kBtlPartyObjectBase + k);
        n += b.ActKind == BtlAct::Item && b.ItemId == item;
    }
    return n;
}

// ---- Commit and re-entry -----------------------------------------------------------------------

void BtlCmdCommit() {
    BtlBattleRecord& r = BtlRecord();
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        const BtlBattlerRecord& b = r.BattleObjects[kBtlPartyObjectBase + k];
        BtlCommittedCommand& c = r.CommittedCommands.Slots[k];
        c.Kind = b.ActKind;
        // Fields of the other kinds keep last round's values.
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
    BtlBattleRecord& r = BtlRecord();
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        if (!BtlMemberPresent(k)) continue;
        const int32_t c = GetPartyMember(k);
        if (!CanAct(c)) continue;
        // A command not re-entered leaves the kind at 0: the menu asks for it.
        BtlCommittedCommand& cmd = r.CommittedCommands.Slots[k];
        switch (cmd.Kind) {
            case BtlAct::Attack:
                if (BtlEnemyPresent(cmd.AttackTarget)) BtlCmdSet(k, cmd.AttackTarget);
                break;
            case BtlAct::Spell: ResolveSpell(k, c, cmd); break;
            case BtlAct::Technique: ResolveTechnique(k, c, cmd); break;
            case BtlAct::Item: ResolveItem(k, cmd); break;
            case BtlAct::Guard: BtlCmdSetGuard(k); break;
            default: break;
        }
    }
}
