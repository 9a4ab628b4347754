// The battle's services to the field: the random-encounter reset, the
// scripted-battle start, the loaders, and the module reset.
#include "battle/battle.h"
#include "battle/battle_builders.h"
#include "battle/battle_diag.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/battle_rules.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/enemy_cast_styles.h"
#include "battle/monster_table.h"
#include "field/map.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

constexpr int kRepelVar = 253;  // ScenarioVars: the encounter-repel counter
constexpr int32_t kStepSetupFirst = 0;
constexpr int32_t kStepSetupEvent = 23;
// The starting points of the avoidance levels.
constexpr int32_t kLowestStart = 100, kHighestStart = -1;

}  // namespace

int32_t BtlReset() {
    BtlBattleRecord& r = BtlRecord();
    r.BattleStep = kStepSetupFirst;
    BtlResetGlobals();
    BtlChooseFormation();
    // Avoided only while the repel counter runs and no monster is stronger
    // than the weakest member.
    int32_t avoid = GetScenarioVar(kRepelVar) != 0 ? 1 : 0;
    int32_t low = kLowestStart, high = kHighestStart;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t level = GetCharLevel(GetPartyMember(p));
        if (level < low) low = level;
    }
    for (const BtlEnemySlot& s : r.EnemySlots) {
        if (!BtlMonsterValid(s.MonsterId)) continue;
        const int32_t level = BtlMonsterValue(s.MonsterId, BtlMon::Level);
        if (level > high) high = level;
    }
    if (low < high) avoid = 0;
    BtlResetEnemySlots();
    return avoid;
}

void BtlLoadEnemyGraphics() {}
void BtlLoadMapBackground() { MapLoadBattleBack(&BtlRecord().Background); }
void BtlLoadUiGraphics() {}
void BtlFreeGraphics() {}

void BtlStartEventBattle() {
    BtlBattleRecord& r = BtlRecord();
    // The scripted battles' enemy groups come with the set-up.
    for (BtlEnemySlot& s : r.EnemySlots) s.MonsterId = -1;
    BtlResetState();
    r.BattleStep = kStepSetupEvent;
}

void BattleServicesReset() {
    BtlBuildersReset();
    BtlRecordReset();
    BtlStringsReset();
    BtlEnemyCastReset();
    BtlFaultsReset();
    BtlModeReset();
    BtlDrawReset();
    BtlFlowReset();
    BtlMonsterStandInReset();
    BtlClearResult();
}
