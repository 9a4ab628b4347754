/*
 * Keeps the monster table in one zero-initialised static array, read through a range-checked
 * lookup and written row by row or cleared whole.
 */
#include "battle/monster_table.h"

namespace {

int32_t g_rows[kBtlMonsterCount][kBtlMonsterColumns];

}  // namespace

int32_t BtlMonsterValue(int32_t monster, int32_t column) {
    if (!BtlMonsterValid(monster) || column < 0 || column >= kBtlMonsterColumns) return 0;
    return g_rows[monster][column];
}

void BtlMonsterStandInSetRow(int32_t monster, const int32_t (&row)[kBtlMonsterColumns]) {
    // An invalid monster number writes nothing.
    if (!BtlMonsterValid(monster)) return;
    for (int c = 0; c < kBtlMonsterColumns; ++c) g_rows[monster][c] = row[c];
}

void BtlMonsterStandInReset() {
    for (auto& row : g_rows)
        for (int32_t& v : row) v = 0;
}
