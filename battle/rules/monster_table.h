// The monster table as the battle reads it: 138 rows of 56 signed 32-bit
// columns (data/monster_table.h), addressed by monster number and column.
//
// A test may put a row of its own in place of a table row
// (BtlMonsterStandInSetRow); BtlMonsterStandInReset puts the table back.
#pragma once

#include <cstdint>

#include "data/monster_table.h"

constexpr int kBtlMonsterCount = kMonsterCount;
constexpr int kBtlMonsterColumns = kMonsterColumns;

// Column numbers the battle reads.
namespace BtlMon {
constexpr int32_t GfxNo = 0;
constexpr int32_t GfxKind = 1;
constexpr int32_t SuffixColumn = 3;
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
constexpr int32_t StandSeq = 14;     // sequence of the standing loop in the first file
constexpr int32_t AdvanceSeq = 15;   // running to its target
constexpr int32_t ReturnSeq = 16;    // running back to its place
constexpr int32_t HurtSeq = 17;      // the hurt reaction
constexpr int32_t DefeatSeq = 18;    // the defeat
constexpr int32_t AttackAnime = 19;  // the strike animation: file index 0-3 * 256 + sequence
constexpr int32_t AttackDelay = 20;  // frames from the strike animation's start to the blow
constexpr int32_t AttackPose = AttackAnime;  // the same columns as the casting styles name them
constexpr int32_t PoseFrames = AttackDelay;
constexpr int32_t AiPattern = 21;
constexpr int32_t HitSparkKind = 22;   // spark of a normal attack's hit
constexpr int32_t CritSparkKind = 23;  // of its critical hit
constexpr int32_t EffectImmunity = 24;     // nonzero: the paralysing item and the scatter shot leave it be
constexpr int32_t CrushedByWeight = 25;    // nonzero: a falling weight defeats it outright
constexpr int32_t ConditionImmunity = 26;  // 26 + n: nonzero = immune to condition n (0-9)
constexpr int32_t Elements = 36;  // 36-41
constexpr int32_t Drops = 42;     // 42-45: two (chance %, item id) pairs
constexpr int32_t AttackElement = 48;  // 0-5; any other value: none
constexpr int32_t AilmentChance = 49;  // percent
constexpr int32_t AilmentKind = 50;    // condition 0-12; 13 none
}  // namespace BtlMon

// True for a monster number of the table (0-137).
constexpr bool BtlMonsterValid(int32_t monster) { return monster >= 0 && monster < kBtlMonsterCount; }
// The value of a column; 0 for a monster or column out of range (and for
// column 2, the name).
int32_t BtlMonsterValue(int32_t monster, int32_t column);
// The monster's name in Big5; "" out of range.
const char* BtlMonsterName(int32_t monster);

// Test control: row `monster` reads the 56 values instead of the table's
// until BtlMonsterStandInReset.
void BtlMonsterStandInSetRow(int32_t monster, const int32_t (&row)[kBtlMonsterColumns]);
void BtlMonsterStandInReset();
