/*
 * Reads one value of the monster table by monster number and column, where a row set by
 * BtlMonsterStandInSetRow takes the place of the table's row until the next reset.
 */
#include "battle/rules/monster_table.h"

#include "engine/big5.h"

namespace {

// Rows a test put in place of the table's.
struct StandIns {
    bool set[kBtlMonsterCount];
    int32_t rows[kBtlMonsterCount][kBtlMonsterColumns];
};
StandIns g_standIns{};

}  // namespace

int32_t BtlMonsterValue(int32_t monster, int32_t column) {
    if (!BtlMonsterValid(monster) || column < 0 || column >= kBtlMonsterColumns) return 0;
    // Range checks come first, so an out-of-range monster or column gives 0 and never indexes
    // either array.
    return g_standIns.set[monster] ? g_standIns.rows[monster][column] : BtlMonsterTable[monster][column];
}

const char* BtlMonsterName(int32_t monster) { return BtlMonsterValid(monster) ? Big5(BtlMonsterNames[monster]) : ""; }

void BtlMonsterStandInSetRow(int32_t monster, const int32_t (&row)[kBtlMonsterColumns]) {
    if (!BtlMonsterValid(monster)) return;
    g_standIns.set[monster] = true;
    for (int c = 0; c < kBtlMonsterColumns; ++c) g_standIns.rows[monster][c] = row[c];
}

// Assigning a value-initialised StandIns clears every flag and row at once.
void BtlMonsterStandInReset() { g_standIns = StandIns{}; }
