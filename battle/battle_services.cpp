// The module reset of the battle: every battle module back to its start.
#include "battle/actions/action_rows.h"
#include "battle/actions/generic_kinds.h"
#include "battle/battle.h"
#include "battle/battle_builders.h"
#include "battle/battle_diag.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/enemy_cast_styles.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/techniques/character4.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_ai.h"
#include "battle/rules/rules_formation.h"

// Returns every battle module to its start by calling each module's reset in a fixed order. The
// builders and the battle record come first. Then come the strings, the spell and technique
// dispatch, the action rows, the generic effects, the faults, the mode, the draw and the flow. It
// ends with the monster table, the result record (money and experience 0, items -1), the AI and
// the encounter call with a null argument.
void BattleServicesReset() {
    BtlBuildersReset();
    BtlRecordReset();
    BtlStringsReset();
    BtlEnemyCastReset();
    BtlSpellDispatchReset();
    BtlTecTargetsReset();
    BtlActionRowsReset();
    BtlGenericEffectsReset();
    BtlGenericProgramValuesReset();
    BtlFaultsReset();
    BtlModeReset();
    BtlDrawReset();
    BtlFlowReset();
    BtlMonsterStandInReset();
    BtlClearResult();
    BtlAiReset();
    BtlEncounterStandIn(nullptr);
}
