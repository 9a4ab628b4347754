// The spell dispatch: how a spell id reaches its builders. The four
// dispatchers of battle/effects/spell_effects.h (a member's casting list, a
// monster's casting list, the impacts of ops 128 and 129) look the spell up in
// dispatch tables and call the case they find: a BtlScriptTriple
// (battle/actions/action_rows.h), which runs the full builder while AnmSkip
// is nonzero and the short one while it is 0, with the arguments unchanged.
// The triple is the spell's selector: a family names it BtlSpellActionSelector<s>,
// BtlSpellImpactSelector<s> and so on.
//
// Tables are data. Each spell family (one source file of battle/effects/
// spells/) exports its rows through one function returning a BtlSpellFamily:
// per side and per script kind one row per spell id it serves. The
// dispatchers read the families listed in spell_dispatch.cpp, so a new family
// adds its function there and edits nothing else; the rows are constant data,
// read at the call, never set up by static initialisation.
//
// What the dispatchers do with an id:
// - casting (member 0-41; monster only the 24 spells that have a monster
//   form, BtlEnemySpellHasForms): the row's triple; with no row yet, or for
//   any other id, the pass rows (battle/actions/battle_actions.h), which
//   release the caster's marks and end its action, so that no round stalls.
// - impact: the id is first mapped to its case (20 to 18, 23 to 22, 31-34 to
//   31, 35-37 to 35, 38-40 to 38, for both sides), then the case's row is
//   called with the id itself. No row, or an id without a case: nothing is
//   written and the caster's link is cleared, so its op 36 goes on.
// - a caster slot outside its kind: nothing at all, with a diagnostic.
#pragma once

#include <cstdint>
#include <span>

#include "battle/actions/action_rows.h"

// The builders' arguments, by kind (cursor: the caster's write cursor).
// Member casting (row, spell, target code, cursor); monster casting (enemy,
// spell, level, target code, cursor); member impact (row, spell, target code);
// monster impact (enemy, spell, target, level).
using BtlSpellCastingTriple = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*>;
using BtlEnemySpellCastingTriple = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t, int32_t*>;
using BtlSpellImpactTriple = BtlScriptTriple<int32_t, int32_t, int32_t>;
using BtlEnemySpellImpactTriple = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t>;

// One row of a dispatch table: the spell id (for impacts the case id, the
// first spell of those that share it) and its triple.
template <class Triple>
struct BtlSpellCase {
    int32_t Spell;
    Triple Case;
};

// The rows one family serves; any of the four may be empty.
struct BtlSpellFamily {
    std::span<const BtlSpellCase<BtlSpellCastingTriple>> Casting;
    std::span<const BtlSpellCase<BtlSpellImpactTriple>> Impact;
    std::span<const BtlSpellCase<BtlEnemySpellCastingTriple>> EnemyCasting;
    std::span<const BtlSpellCase<BtlEnemySpellImpactTriple>> EnemyImpact;
};

constexpr int32_t kBtlBattleSpells = 42;  // spell ids 0-41 have battle scripts

// True for the 24 spells a monster casts: 0, 1, 3, 4, 6, 7, 9, 10, 12, 14,
// 18-20 and 31-41.
bool BtlEnemySpellHasForms(int32_t spell);
// The impact case of a spell id (the id of the first spell sharing it), -1
// for an id outside 0-41.
int32_t BtlSpellImpactCase(int32_t spell);

// The row of the families in force for the id, or null. Casting ids are
// looked up as they are, impact ids as their case; the first row found wins.
const BtlSpellCastingTriple* BtlFindSpellCasting(int32_t spell);
const BtlSpellImpactTriple* BtlFindSpellImpact(int32_t spell);
const BtlEnemySpellCastingTriple* BtlFindEnemySpellCasting(int32_t spell);
const BtlEnemySpellImpactTriple* BtlFindEnemySpellImpact(int32_t spell);

// The families the game dispatches through.
using BtlSpellFamilyRows = BtlSpellFamily (*)();
std::span<const BtlSpellFamilyRows> BtlGameSpellFamilies();

// Tests: dispatch through these families instead of the game's (the span's
// data must outlive the use); BtlSpellDispatchReset returns to the game's.
void BtlUseSpellFamilies(std::span<const BtlSpellFamily> families);
void BtlSpellDispatchReset();
