// BtlEncounterTable: the monsters of the random encounters. 74 tables of 16
// formations, each formation the monster ids of enemy slots 0-5 (0-2 the
// front rank, 3-5 the back rank; -1 an empty slot). An encounter picks one
// table by where the story stands and the current map (BtlEncounterRules)
// and draws one of its formations; a formation listed several times in its
// table is drawn that much more often. Read-only.
//
// The formations are written as placements (a six-character string per
// formation: '.' an empty slot, 'a'-'e' one of the table's monsters) shared
// by the tables of the same make-up, and expanded once into the 74 x 16 x 6
// ids. Only monsters of behaviour pattern 0 appear; every formation holds at
// least one.
#pragma once

#include <cstdint>

constexpr int kEncounterTableCount = 74;
constexpr int kEncounterFormations = 16;
constexpr int kEncounterSlots = 6;
constexpr int kEncounterKinds = 5;  // monsters 'a'-'e' of one table

// Table t, formation f: BtlEncounterTable.Id[t][f], the ids of enemy slots 0-5.
struct BtlEncounterTables {
    int32_t Id[kEncounterTableCount][kEncounterFormations][kEncounterSlots];
};
extern const BtlEncounterTables BtlEncounterTable;


// ---- The index rules ---------------------------------------------------------------------------

// One map of a rule and its table.
struct BtlEncounterMap {
    int32_t Map;
    int32_t Table;
};
// Chapter Chapter at steps FirstStep-LastStep: a map of the list (each map
// appears once) takes its table, any other map the table Other.
struct BtlEncounterRule {
    int32_t Chapter;
    int32_t FirstStep, LastStep;
    const BtlEncounterMap* Maps;
    int32_t MapCount;
    int32_t Other;
};
constexpr int kEncounterRuleCount = 17;
extern const BtlEncounterRule BtlEncounterRules[kEncounterRuleCount];
