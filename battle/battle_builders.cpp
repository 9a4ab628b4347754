/*
 * Keeps one mutable table of pointers to the battle's action builders, reactions and pop-ups,
 * filled from a constant table of the real functions; callers and tests reach the table by
 * reference, and a reset copies the constants back over it.
 */
#include "battle/battle_builders.h"

#include "battle/actions/battle_actions.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/technique_effects.h"

namespace {

// The entries fill the BtlBuilders fields by position, so reordering either list can pair a field
// with another function of the same signature without a compile error.
constexpr BtlBuilders kRealBuilders = {
    BtlAttackScript,
    BtlStandAttackScript,
    BtlPreAttackShout,
    BtlSpellAction,
    BtlTechniqueAction,
    BtlItemAction,
    BtlEnemyAttack,
    BtlEnemyAttack2,
    BtlEnemySpellAction,
    BtlEnemySkillAction,
    BtlEnemyHurtReaction,
    BtlEnemyHurtReactionWait,
    BtlEnemyDefeated,
    BtlEnemyEvadeReaction,
    BtlEnemyScriptEnd,
    BtlPartyHurtReaction,
    BtlPartyHeavyHurtReaction,
    BtlPartyHurtReactionWait,
    BtlPartyHurtReactionWait2,
    BtlPartyKnockOut,
    BtlPartyHeavyKnockOut,
    BtlPartyKnockedOutEnd,
    BtlDamageToGauge,
    BtlPartyGuardReaction,
    BtlPartyGuardReactionWait,
    BtlPartyResistReaction,
    BtlPartyResistReactionWait,
    BtlPartyNoReaction,
    BtlPartyEvadeReaction,
    BtlPartyEvadeReactionWait,
    BtlHitSpark,
    BtlDamageNumber4,
    BtlDamageNumber5,
    BtlMarker,
    BtlMarkerNumber,
};

// Starts as a copy of kRealBuilders; writes through BtlBuilderTable change only this copy.
BtlBuilders g_builders = kRealBuilders;

}  // namespace

BtlBuilders& BtlBuilderTable() { return g_builders; }

void BtlBuildersReset() { g_builders = kRealBuilders; }
