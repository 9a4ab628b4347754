// The technique effects as the battle flow sees them: the members' technique
// lists the turn executor has written, the pre-attack shout, the impact lists
// of op 130, the cover dashes of character 2 (ops 75-77) and the end of a
// status aura.
//
// The dispatchers and their cases are in battle/effects/techniques/
// (technique_dispatch.h): a technique without a case writes the pass rows
// (battle/actions/battle_actions.h) and an impact without one builds
// nothing. The dashes are character 2's (battle/effects/techniques/
// cover_scripts.cpp); the shout is character 3's (character3.cpp).
// The lasting buffs, their auras and the auras' ends:
// battle/effects/techniques/lasting_buffs.h.
#pragma once

#include <cstdint>

// A member's technique list in party slot `slot` at *cursor; `target` is
// the target code or the enemy struck, fromBack 1 when that enemy shields the
// one behind it.
void BtlTechniqueAction(int32_t slot, int32_t technique, int32_t target, int32_t* cursor, int32_t fromBack);
// Appends the member's shout before its action when it applies.
void BtlPreAttackShout(int32_t slot, int32_t* cursor);
// The impact of a member's technique used by the running object `index`.
void BtlTecImpact(int32_t index, int32_t technique, int32_t target);
// Character 2 runs onto the place of the covered party slot (`index` the
// running enemy) / to enemy slot e's place and back; the covered member steps
// aside (for `frames` frames), its list overwritten from its ScriptPc.
void BtlCoverRushToAlly(int32_t covered, int32_t index);
void BtlCoverRushToEnemy(int32_t e);
void BtlCoveredStepAside(int32_t covered);
void BtlCoveredStepAsideFor(int32_t covered, int32_t frames);
// The lasting buffs of a member's technique, started (or renewed) by its
// impact (member slot r, technique index t, target code), the same in both
// AnmSkip settings: wind guard (status 9), light step (10), dark charge (25),
// ice barrier (11 on each listed member), dark ward (12), magic focus (26,
// one charge more), iron body (7), gather (14), divine eye (15), fire absorb
// (23).
void BtlStartWindGuard(int32_t r, int32_t t, int32_t code);
void BtlStartLightStep(int32_t r, int32_t t, int32_t code);
void BtlStartDarkCharge(int32_t r, int32_t t, int32_t code);
void BtlStartIceBarrier(int32_t r, int32_t t, int32_t code);
void BtlStartDarkWard(int32_t r, int32_t t, int32_t code);
void BtlStartMagicFocus(int32_t r, int32_t t, int32_t code);
void BtlStartIronBody(int32_t r, int32_t t, int32_t code);
void BtlStartGatherAura(int32_t r, int32_t t, int32_t code);
void BtlStartDivineEyeAura(int32_t r, int32_t t, int32_t code);
void BtlStartFireAbsorb(int32_t r, int32_t t, int32_t code);
// The buffs enemy slot e gives itself with enemy skill type 28 (status 14,
// attack) and 29 (status 28, defence); type and target code are not read.
void BtlStartEnemyAuraA(int32_t e, int32_t type, int32_t code);
void BtlStartEnemyAuraB(int32_t e, int32_t type, int32_t code);
// Ends the aura of a party member's status 13 / 14 / 15 and releases its
// objects; of an enemy's status 14 / 28.
void BtlStopAura(int32_t slot);
void BtlStopGatherAura(int32_t slot);
void BtlStopDivineEyeAura(int32_t slot);
void BtlStopEnemyAuraA(int32_t e);
void BtlStopEnemyAuraB(int32_t e);
