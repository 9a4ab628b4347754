// The party's commands as the rules read them, inside the battle folder: the
// target kinds whose targets 0-3 name a party slot, the widening of a row
// or party command to a whole side at a higher level, and whether a target
// code can still be carried out. The setters, the commit and the re-entry
// that use them are declared in battle/rules/battle_rules.h.
//
// Target codes (BtlTargetCode, the command's target field): 0-5 one
// battler, an enemy slot or, for an own-side target kind, a party slot 0-3;
// 6 all enemies; 7 the enemies' front row (slots 0-2); 8 their back row
// (3-5); 9 all party members; 10-12 the enemy columns of slots c and c + 3;
// 13 the front-most enemy of each column (techniques only).
#pragma once

#include <cstdint>

// The level 1-4 of a spell or technique value (value / 10000 + 1).
int32_t BtlCommandLevel(int32_t value);

// True when a target 0-3 of an action of `list` (BTL_LIST_SPELLS,
// BTL_LIST_TECHNIQUES or BTL_LIST_ITEMS, battle/battle.h) with target kind
// `kind` names a party slot: spells 1, 5-14, 20, 32, 42; techniques those
// and 43, 44, 46; items 1, 5-15, 17, 19, 20, 32.
bool BtlOwnSideKind(int32_t list, int32_t kind);

// Target code t widened by the spell's or technique's target kind at the
// member's level 1-4: kinds 39 and 40 at level 3-4 cover all enemies (6),
// 42 at level 3-4 all party members (9); a technique of kind 43 or 44 at
// level 2 all party members. Any other combination keeps t.
int32_t BtlWidenedTarget(int32_t list, int32_t kind, int32_t level, int32_t t);

// True while target code t can still be carried out: 0-3 always for an
// own-side kind, else the enemy slot holds a monster; 4-5 the slot holds
// one; 6 and 9 always; 7 / 8 a monster in the front / back row; 10-12 one
// in that column; 13 only for techniques; any other code never. Items know
// only 0-6 and 9.
bool BtlTargetStands(int32_t list, int32_t kind, int32_t t);
