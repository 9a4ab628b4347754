// The four spell dispatchers and their tables.
#include "battle/effects/spells/spell_dispatch.h"

#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/enemy_casting.h"
#include "battle/effects/spells/fire_impacts.h"
#include "battle/effects/spells/recovery_casting.h"
#include "battle/effects/spells/support_casting.h"
#include "battle/effects/spells/ice_impacts.h"
#include "battle/effects/spells/wind_impacts.h"
#include "battle/effects/spells/thunder_impacts.h"
#include "battle/effects/spells/void_impacts.h"
#include "battle/rules/rules_status.h"

namespace {

// The families of the game, in lookup order. A new family adds its line.
constexpr BtlSpellFamilyRows kGameFamilies[] = {
    BtlAttackCastingFamily,
    BtlFireImpactFamily,
    BtlRecoveryCastingFamily,
    BtlSupportCastingFamily,
    BtlEnemyCastingFamily,
    BtlIceImpactFamily,
    BtlWindImpactFamily,
    BtlThunderImpactFamily,
    BtlVoidImpactFamily,
};

// The families a test put in place (none: the game's).
struct BtlSpellDispatch {
    // Null means the families of kGameFamilies are used. Only BtlUseSpellFamilies sets this, and
    // only BtlSpellDispatchReset clears it.
    const BtlSpellFamily* Families = nullptr;
    size_t Count = 0;
};
BtlSpellDispatch g_dispatch;

// Impact cases of spells 0-41: the id itself but for the spells that share
// another's case.
constexpr int32_t kImpactCase[kBtlBattleSpells] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 18,
    21, 22, 22, 24, 25, 26, 27, 28, 29, 30, 31, 31, 31, 31, 35, 35, 35, 38, 38, 38, 41,
};

// There is one flag per id 0-41. The true entries are 0, 1, 3, 4, 6, 7, 9, 10, 12, 14, 18-20 and
// 31-41: 24 in all.
constexpr bool kEnemyForms[kBtlBattleSpells] = {
    true,  true,  false, true,  true,  false, true,  true,  false, true,  true,  false, true,  false,
    true,  false, false, false, true,  true,  true,  false, false, false, false, false, false, false,
    false, false, false, true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,
};

// A linear scan of one table that returns the first row with the id, so a later duplicate in the
// same table is never reached.
template <class Triple, class Rows>
const Triple* FindIn(Rows rows, int32_t spell) {
    for (const BtlSpellCase<Triple>& row : rows)
        if (row.Spell == spell) return &row.Case;
    return nullptr;
}

// The first row for the id in the families in force; `rows` picks the table.
template <class Triple, class Pick>
const Triple* Find(int32_t spell, Pick rows) {
    // A test's families replace the game's completely: a miss among them returns null with no
    // fallback to kGameFamilies.
    if (g_dispatch.Families) {
        for (size_t f = 0; f < g_dispatch.Count; ++f)
            if (const Triple* t = FindIn<Triple>(rows(g_dispatch.Families[f]), spell)) return t;
        return nullptr;
    }
    // Each family function is called again on every lookup, and the first family in list order
    // that has the id wins.
    for (BtlSpellFamilyRows family : kGameFamilies)
        if (const Triple* t = FindIn<Triple>(rows(family()), spell)) return t;
    return nullptr;
}

// This check bounds the index into both kImpactCase and kEnemyForms.
bool BattleSpell(int32_t spell) { return spell >= 0 && spell < kBtlBattleSpells; }

// The caster has gone on without an impact: its op 36 finds no link.
void Unlink(BtlObjectRef caster) {
    // A caster with no record has no link to clear.
    if (BtlBattlerRecord* r = BtlObjectRecord(caster.Object)) r->LinkObj = -1;
}

}  // namespace

bool BtlEnemySpellHasForms(int32_t spell) { return BattleSpell(spell) && kEnemyForms[spell]; }

// For example, 20 gives 18, 36 gives 35, 41 gives 41, and 42 or -1 gives -1.
int32_t BtlSpellImpactCase(int32_t spell) { return BattleSpell(spell) ? kImpactCase[spell] : -1; }

const BtlSpellCastingTriple* BtlFindSpellCasting(int32_t spell) {
    return Find<BtlSpellCastingTriple>(spell, [](const BtlSpellFamily& f) { return f.Casting; });
}
const BtlSpellImpactTriple* BtlFindSpellImpact(int32_t spell) {
    const int32_t c = BtlSpellImpactCase(spell);
    // The lookup uses the case, not the spell. Spell 23 finds the row of 22, while the dispatcher
    // still passes 23 to the builder.
    return c < 0 ? nullptr : Find<BtlSpellImpactTriple>(c, [](const BtlSpellFamily& f) { return f.Impact; });
}
const BtlEnemySpellCastingTriple* BtlFindEnemySpellCasting(int32_t spell) {
    return Find<BtlEnemySpellCastingTriple>(spell, [](const BtlSpellFamily& f) { return f.EnemyCasting; });
}
const BtlEnemySpellImpactTriple* BtlFindEnemySpellImpact(int32_t spell) {
    const int32_t c = BtlSpellImpactCase(spell);
    return c < 0 ? nullptr : Find<BtlEnemySpellImpactTriple>(c, [](const BtlSpellFamily& f) { return f.EnemyImpact; });
}

std::span<const BtlSpellFamilyRows> BtlGameSpellFamilies() { return kGameFamilies; }

// Only the pointer and count are kept, so the span's storage must outlive every lookup until the
// reset.
void BtlUseSpellFamilies(std::span<const BtlSpellFamily> families) {
    g_dispatch.Families = families.data();
    g_dispatch.Count = families.size();
}

// Resetting restores the null families, so lookups return to kGameFamilies.
void BtlSpellDispatchReset() { g_dispatch = BtlSpellDispatch{}; }

// ---- The dispatchers --------------------------------------------------------------------------

void BtlSpellAction(int32_t slot, int32_t spell, int32_t code, int32_t* cursor) {
    if (!BtlCheckPartySlot(slot, "spell casting")) return;
    // An id outside 0-41 gets the pass rows even if some family holds a row for it.
    const BtlSpellCastingTriple* t = BattleSpell(spell) ? BtlFindSpellCasting(spell) : nullptr;
    if (t) {
        (*t)(slot, spell, code, cursor);
    } else {
        // The pass rows are written at the same cursor the builder would have used.
        BtlWritePassRows(BtlPartyObject(slot), cursor);
    }
}

void BtlEnemySpellAction(int32_t e, int32_t spell, int32_t level, int32_t code, int32_t* cursor) {
    if (!BtlCheckEnemySlot(e, "monster spell casting")) return;
    // Only ids with a monster form are looked up; any other id falls to the pass rows, whatever
    // the tables hold.
    const BtlEnemySpellCastingTriple* t = BtlEnemySpellHasForms(spell) ? BtlFindEnemySpellCasting(spell) : nullptr;
    if (t) {
        (*t)(e, spell, level, code, cursor);
    } else {
        BtlWritePassRows(BtlEnemyObject(e), cursor);
    }
}

void BtlSpellImpact(int32_t index, int32_t spell, int32_t code) {
    if (!BtlCheckPartySlot(index, "spell impact")) return;
    // No range check is needed here, because an id outside 0-41 maps to case -1 and the lookup
    // returns null.
    if (const BtlSpellImpactTriple* t = BtlFindSpellImpact(spell)) {
        (*t)(index, spell, code);
    } else {
        // Nothing is written for the impact, so clearing the caster's link is the only step.
        Unlink(BtlPartyObject(index));
    }
}

void BtlEnemySpellImpact(int32_t index, int32_t spell, int32_t code, int32_t a3) {
    if (!BtlCheckEnemySlot(index, "monster spell impact")) return;
    // The monster-form filter comes before the case mapping, so an id without forms is unlinked
    // even if its case has a row.
    const BtlEnemySpellImpactTriple* t = BtlEnemySpellHasForms(spell) ? BtlFindEnemySpellImpact(spell) : nullptr;
    if (t) {
        (*t)(index, spell, code, a3);
    } else {
        Unlink(BtlEnemyObject(index));
    }
}
