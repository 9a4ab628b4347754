// The technique dispatchers (battle/effects/techniques/technique_dispatch.h).
#include "battle/effects/techniques/technique_dispatch.h"

#include "battle/actions/battle_actions.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/character2.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/character5.h"
#include "battle/effects/techniques/character6.h"
#include "battle/effects/techniques/character7.h"
#include "battle/effects/techniques/character8.h"
#include "battle/effects/techniques/character9_11.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/impacts_8_9_11.h"
#include "game/party.h"

namespace {

using T = BtlTecTargets;

// A TechniqueId is character × 10 + index, so Id(4, 3) is 43 and Id(11, 1) is 111. The case tables
// below and the dispatchers' lookups use this same numbering.
constexpr int32_t Id(int32_t character, int32_t index) { return character * kBtlTechniquesPerCharacter + index; }

// A lasting buff's builder, the same in both settings.
constexpr BtlTecImpactPair Direct(void (*builder)(int32_t, int32_t, int32_t)) { return {builder, builder}; }

}  // namespace

// Matches a target code against a class, one case per class. `slot` holds for the enemy slots 0 up
// to kBtlEnemySlots − 1, and `member` holds for the party slots 0 up to kBtlPartySlots − 1. Every
// other class takes only named codes or ranges of them, so a negative code never passes through
// `slot` or `member`.
bool BtlTecCodeFits(BtlTecTargets targets, int32_t code) {
    const bool slot = code >= 0 && code < kBtlEnemySlots;
    const bool member = code >= 0 && code < kBtlPartySlots;
    switch (targets) {
        case T::OneEnemy: return slot;
        case T::AllEnemies: return code == BTL_TARGET_ALL_ENEMIES;
        case T::Row: return code == BTL_TARGET_FRONT_ROW || code == BTL_TARGET_BACK_ROW;
        // This is a closed range from BTL_TARGET_ALL_ENEMIES to BTL_TARGET_BACK_ROW. Any code
        // numbered between the two passes, so the three codes must stay in that order and stay
        // adjacent.
        case T::RowOrAll: return code >= BTL_TARGET_ALL_ENEMIES && code <= BTL_TARGET_BACK_ROW;
        // This range is half-open at BTL_TARGET_SPECIAL. The column codes are therefore those from
        // BTL_TARGET_COLUMN_0 up to, but not including, the front-most code.
        case T::Column: return code >= BTL_TARGET_COLUMN_0 && code < BTL_TARGET_SPECIAL;
        case T::FrontMost: return code == BTL_TARGET_SPECIAL;
        case T::Member: return member;
        case T::MemberOrParty: return member || code == BTL_TARGET_ALL_PARTY;
        case T::Party: return code == BTL_TARGET_ALL_PARTY;
    }
    // Only a value outside the enumerators, such as one converted from a stray byte, reaches this
    // line. Such a class fits no code at all.
    return false;
}

// The actor cases by TechniqueId; the classes follow the techniques' target
// kinds as the command menu enters them.
const BtlTechniqueCase BtlTechniqueCases[kBtlTechniqueCases] = {
    // Character 0.
    {Id(0, 0), T::Column, BtlTechniqueAction_00},
    {Id(0, 1), T::AllEnemies, BtlTechniqueAction_01},
    {Id(0, 2), T::OneEnemy, BtlTechniqueAction_02},
    {Id(0, 3), T::OneEnemy, BtlTechniqueAction_03},
    {Id(0, 4), T::RowOrAll, BtlTechniqueAction_04},
    {Id(0, 5), T::Member, BtlTechniqueAction_05},
    {Id(0, 6), T::RowOrAll, BtlTechniqueAction_06},
    {Id(0, 7), T::Member, BtlTechniqueAction_07},
    {Id(0, 8), T::Member, BtlTechniqueAction_08},
    {Id(0, 9), T::OneEnemy, BtlTechniqueAction_09},
    // Character 1.
    {Id(1, 0), T::OneEnemy, BtlTechniqueAction_10},
    {Id(1, 1), T::OneEnemy, BtlTechniqueAction_11},
    {Id(1, 2), T::OneEnemy, BtlTechniqueAction_12},
    {Id(1, 3), T::Member, BtlTechniqueAction_13},
    {Id(1, 4), T::Member, BtlTechniqueAction_14},
    {Id(1, 5), T::MemberOrParty, BtlTechniqueAction_15},
    {Id(1, 6), T::Member, BtlTechniqueAction_16},
    {Id(1, 7), T::Member, BtlTechniqueAction_17},
    // Character 2.
    {Id(2, 0), T::OneEnemy, BtlTechniqueAction_20},
    {Id(2, 1), T::OneEnemy, BtlTechniqueAction_21},
    {Id(2, 2), T::OneEnemy, BtlTechniqueAction_22},
    {Id(2, 3), T::OneEnemy, BtlTechniqueAction_23},
    {Id(2, 4), T::AllEnemies, BtlTechniqueAction_24},
    {Id(2, 5), T::OneEnemy, BtlTechniqueAction_25},
    {Id(2, 6), T::Member, BtlTechniqueAction_26},
    {Id(2, 7), T::Member, BtlTechniqueAction_27},
    {Id(2, 8), T::Party, BtlTechniqueAction_28},
    {Id(2, 9), T::RowOrAll, BtlTechniqueAction_29},
    // Character 3 (index 1 has no case).
    {Id(3, 0), T::RowOrAll, BtlTechniqueAction_30},
    {Id(3, 2), T::OneEnemy, BtlTechniqueAction_32},
    {Id(3, 3), T::RowOrAll, BtlTechniqueAction_33},
    {Id(3, 4), T::Member, BtlTechniqueAction_34},
    {Id(3, 5), T::RowOrAll, BtlTechniqueAction_35},
    {Id(3, 6), T::Member, BtlTechniqueAction_36},
    // Character 4.
    {Id(4, 0), T::OneEnemy, BtlTechniqueAction_40},
    {Id(4, 1), T::Column, BtlTechniqueAction_41},
    {Id(4, 2), T::AllEnemies, BtlTechniqueAction_42},
    {Id(4, 3), T::FrontMost, BtlTechniqueAction_43},
    {Id(4, 4), T::Column, BtlTechniqueAction_44},
    {Id(4, 5), T::Member, BtlTechniqueAction_45},
    {Id(4, 6), T::MemberOrParty, BtlTechniqueAction_46},
    {Id(4, 7), T::Member, BtlTechniqueAction_47},
    {Id(4, 8), T::MemberOrParty, BtlTechniqueAction_48},
    {Id(4, 9), T::Member, BtlTechniqueAction_49},
    // Character 5.
    {Id(5, 0), T::OneEnemy, BtlTechniqueAction_50},
    {Id(5, 1), T::OneEnemy, BtlTechniqueAction_51},
    {Id(5, 2), T::OneEnemy, BtlTechniqueAction_52},
    {Id(5, 3), T::AllEnemies, BtlTechniqueAction_53},
    {Id(5, 4), T::Member, BtlTechniqueAction_54},
    {Id(5, 5), T::RowOrAll, BtlTechniqueAction_55},
    {Id(5, 6), T::MemberOrParty, BtlTechniqueAction_56},
    // Character 6 (with its partner, character 7).
    {Id(6, 0), T::Column, BtlTechniqueAction_60},
    {Id(6, 1), T::AllEnemies, BtlTechniqueAction_61},
    // Character 7.
    {Id(7, 0), T::Row, BtlTechniqueAction_70},
    {Id(7, 1), T::AllEnemies, BtlTechniqueAction_71},
    // Character 8.
    {Id(8, 0), T::OneEnemy, BtlTechniqueAction_80},
    {Id(8, 1), T::OneEnemy, BtlTechniqueAction_81},
    {Id(8, 2), T::AllEnemies, BtlTechniqueAction_82},
    {Id(8, 3), T::OneEnemy, BtlTechniqueAction_83},
    {Id(8, 4), T::Party, BtlTechniqueAction_84},
    {Id(8, 5), T::Party, BtlTechniqueAction_85},
    // Character 9.
    {Id(9, 0), T::OneEnemy, BtlTechniqueAction_90},
    {Id(9, 1), T::AllEnemies, BtlTechniqueAction_91},
    {Id(9, 2), T::Member, BtlTechniqueAction_92},
    // Character 11 (characters 10 and 12 have none).
    {Id(11, 0), T::AllEnemies, BtlTechniqueAction_110},
    {Id(11, 1), T::OneEnemy, BtlTechniqueAction_111},
};

// The impact cases by TechniqueId (lasting buffs have one builder for both
// settings).
const BtlTecImpactCase BtlTecImpactCases[kBtlTecImpactCases] = {
    {Id(0, 0), BtlTecImpact_00},
    {Id(0, 1), BtlTecImpact_01},
    {Id(0, 5), BtlTecImpact_05},
    {Id(0, 7), Direct(BtlStartWindGuard)},
    {Id(0, 8), Direct(BtlStartLightStep)},
    {Id(1, 0), BtlTecImpact_10},
    {Id(1, 1), BtlTecImpact_11},
    {Id(1, 2), BtlTecImpact_12},
    {Id(1, 3), Direct(BtlStartDarkCharge)},
    {Id(1, 4), BtlTecImpact_14},
    {Id(1, 5), Direct(BtlStartIceBarrier)},
    {Id(1, 6), Direct(BtlStartDarkWard)},
    {Id(1, 7), Direct(BtlStartMagicFocus)},
    {Id(2, 4), BtlTecImpact_24},
    {Id(2, 6), Direct(BtlStartIronBody)},
    {Id(3, 0), BtlTecImpact_30},
    {Id(3, 2), BtlTecImpact_32},
    {Id(3, 3), BtlTecImpact_33},
    {Id(3, 4), BtlTecImpact_34},
    {Id(3, 5), BtlTecImpact_35},
    {Id(3, 6), BtlTecImpact_36},
    {Id(4, 1), BtlTecImpact_41},  {Id(4, 2), BtlTecImpact_42},
    {Id(4, 3), BtlTecImpact_43},  {Id(4, 5), BtlTecImpact_45},  {Id(4, 6), BtlTecImpact_46},
    {Id(4, 7), Direct(BtlStartGatherAura)},
    {Id(4, 8), BtlTecImpact_48},
    {Id(4, 9), Direct(BtlStartDivineEyeAura)},
    {Id(5, 3), BtlTecImpact_53},
    {Id(5, 4), Direct(BtlStartFireAbsorb)},
    {Id(5, 5), BtlTecImpact_55},
    {Id(5, 6), BtlTecImpact_56},
    {Id(8, 2), BtlTecImpact_82},
    {Id(8, 3), BtlTecImpact_83},
    {Id(8, 4), BtlTecImpact_84},
    {Id(9, 1), BtlTecImpact_91},
    {Id(9, 2), BtlTecImpact_92},
    {Id(11, 1), BtlTecImpact_111},
};

namespace {

// Scans the table in order and returns the first case whose Id matches. A duplicate Id therefore
// hides every later entry with that Id.
template <class Case, size_t N>
const Case* Find(const Case (&cases)[N], int32_t character, int32_t index) {
    // The index is checked before the Id is built because indices collide across characters. For
    // example, Id(1, 12) and Id(2, 2) are both 22. There is no upper bound on character: an
    // unknown character simply matches no case.
    if (index < 0 || index >= kBtlTechniquesPerCharacter || character < 0) return nullptr;
    const int32_t id = Id(character, index);
    for (const Case& c : cases)
        if (c.Id == id) return &c;
    return nullptr;
}

}  // namespace

const BtlTechniqueCase* BtlFindTechniqueCase(int32_t character, int32_t index) {
    return Find(BtlTechniqueCases, character, index);
}
const BtlTecImpactCase* BtlFindTecImpactCase(int32_t character, int32_t index) {
    return Find(BtlTecImpactCases, character, index);
}

// Finds the actor case from the character in the party slot. When the slot has no battle object,
// the lookup is skipped and the member writes the pass rows.
void BtlTechniqueAction(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlObjectRef member = BtlPartyObject(slot);
    const BtlTechniqueCase* c = member.Object >= 0 ? BtlFindTechniqueCase(GetPartyMember(slot), index) : nullptr;
    // Only a case with builders is checked against its target class. A case that is not built yet
    // goes straight to the pass rows without a fault report.
    if (c && c->Builders.Full && !BtlTecCodeFits(c->Targets, code)) {
        BtlReportFault(BtlFault::BadArgument, "technique %d: target code %d outside its targets; passed", c->Id, code);
        c = nullptr;
    }
    if (!c || !c->Builders.Full) {
        BtlWritePassRows(member, cursor);
        return;
    }
    // The flag is reduced to 0 or 1, so a value such as 2 or −1 reaches the builder as 0. The pair
    // then selects the full or short builder by AnmSkip.
    c->Builders(slot, index, code, cursor, flag == 1 ? 1 : 0);
}

// Runs on op 130. It first rejects a slot with no battle object or an empty party slot, reports
// the fault, and unlinks.
void BtlTecImpact(int32_t slot, int32_t index, int32_t code) {
    if (BtlPartyObject(slot).Object < 0 || GetPartyMember(slot) == kEmptyPartySlot) {
        BtlReportFault(BtlFault::BadArgument, "technique impact: party slot %d holds no member", slot);
        // This unlinks on a bad slot as well. That way the actor's op 36 continues, just as it
        // does on the no-case path below.
        BtlImpactUnlink(slot);
        return;
    }
    const int32_t character = GetPartyMember(slot);
    // The actor case is fetched only for its target class, because impact cases carry no class of
    // their own.
    const BtlTechniqueCase* actor = BtlFindTechniqueCase(character, index);
    const BtlTecImpactCase* c = BtlFindTecImpactCase(character, index);
    // An impact case whose actor case is missing is refused in the same way as a code outside the
    // class. Both lead to the unlinking path below.
    if (c && (!actor || !BtlTecCodeFits(actor->Targets, code))) {
        BtlReportFault(BtlFault::BadArgument, "technique %d impact: target code %d outside its targets", c->Id, code);
        c = nullptr;
    }
    if (!c || !c->Builders.Full) {
        // Nothing to wait for: the member's op 36 goes on.
        BtlImpactUnlink(slot);
        return;
    }
    c->Builders(slot, index, code);
}
