// The monster table as the battle reads it: 127 rows of 56 signed 32-bit
// columns, addressed by monster number and column.
//
// The table itself comes with the game's data later. Until then every row
// reads 0, and tests put fixture rows in place (BtlMonsterStandInSetRow).
#pragma once

#include <cstdint>

constexpr int kBtlMonsterCount = 127;
constexpr int kBtlMonsterColumns = 56;

// Column numbers the battle reads.
namespace BtlMon {
constexpr int32_t Level = 4;
constexpr int32_t MaxHp = 5;
constexpr int32_t MaxMp = 6;
constexpr int32_t SkillUses = 7;
constexpr int32_t Attack = 8;
constexpr int32_t Defence = 9;
constexpr int32_t Agility = 10;
constexpr int32_t Hit = 11;
constexpr int32_t Exp = 12;
constexpr int32_t Money = 13;
constexpr int32_t AiPattern = 21;
constexpr int32_t Elements = 36;  // 36-41
constexpr int32_t Drops = 42;     // 42-45: two (chance %, item id) pairs
}  // namespace BtlMon

// True for a monster number of the table (0-126).
constexpr bool BtlMonsterValid(int32_t monster) { return monster >= 0 && monster < kBtlMonsterCount; }
// The value of a column; 0 for a monster or column out of range.
int32_t BtlMonsterValue(int32_t monster, int32_t column);

// Test and stand-in control: row `monster` becomes the 56 values.
void BtlMonsterStandInSetRow(int32_t monster, const int32_t (&row)[kBtlMonsterColumns]);
void BtlMonsterStandInReset();
