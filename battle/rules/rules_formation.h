// The encounter formations: which monsters a random encounter brings, by
// where the story stands (ScenarioVars 0 and 1, the chapter and its step)
// and the current map. BtlChooseFormation itself, which the battle set-up
// calls, is declared in battle/rules/battle_rules.h.
#pragma once

#include <cstdint>

#include "data/encounter_table.h"

// The encounter table of chapter c, step s on map m by the index rules
// (BtlEncounterRules, data/encounter_table.h), or -1 when no rule covers
// the chapter and step: a chapter the rules do not list, or a step its rows
// leave out.
int32_t BtlEncounterTableIndex(int32_t chapter, int32_t step, int32_t map);

// Test control: the formations are read from `tables` instead of
// BtlEncounterTable until it is called again with null.
void BtlEncounterStandIn(const BtlEncounterTables* tables);
