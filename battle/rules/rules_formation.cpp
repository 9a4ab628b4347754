// The encounter formations of the random battles.
#include "battle/rules/rules_formation.h"

#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "field/map.h"
#include "game/scenario.h"

namespace {

// The monster of every slot when no rule covers where the story stands.
constexpr int32_t kUncoveredMonster = 0;

const BtlEncounterTables* g_standIn = nullptr;

const BtlEncounterTables& Tables() { return g_standIn ? *g_standIn : BtlEncounterTable; }

}  // namespace

int32_t BtlEncounterTableIndex(int32_t chapter, int32_t step, int32_t map) {
    for (const BtlEncounterRule& r : BtlEncounterRules) {
        if (r.Chapter != chapter || step < r.FirstStep || step > r.LastStep) continue;
        for (int32_t i = 0; i < r.MapCount; ++i) {
            if (r.Maps[i].Map == map) return r.Maps[i].Table;
        }
        return r.Other;
    }
    return -1;
}

void BtlEncounterStandIn(const BtlEncounterTables* tables) { g_standIn = tables; }

// A listed chapter at a step its rows leave out fares as an unlisted
// chapter: six monsters 0, without a draw (the rows would otherwise leave
// the table unchosen).
void BtlChooseFormation() {
    GameSrand(PlatGetTicks());
    const int32_t table = BtlEncounterTableIndex(GetScenarioVar(kScenarioChapter), GetScenarioVar(kScenarioChapterStep),
                                                 GetCurrentMapId());
    BtlEnemySlot* slots = BtlRecord().EnemySlots;
    if (table < 0 || table >= kEncounterTableCount) {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) slots[e].MonsterId = kUncoveredMonster;
        return;
    }
    const int32_t f = GameRand() % kEncounterFormations;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) slots[e].MonsterId = Tables().Id[table][f][e];
}
