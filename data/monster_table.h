// BtlMonsterTable: the 138 monsters (rows 0-137) that can stand in an enemy
// slot, 56 signed 32-bit columns a row, addressed as monster x 56 + column.
// Read-only: the battle copies a row into an enemy slot at battle start, and
// the loaders, the name window, the escape roll, the encounter avoidance,
// the rules, the enemy AI and the action lists read it by monster number.
//
// Columns: 0 graphics file number; 1 graphics kind 0-10; 2 the name (0 here:
// the text is BtlMonsterNames); 3 x of the A-F name suffix in steps of 12
// pixels; 4 level 1-30; 5 HP 10-12000; 6 MP; 7 special-action uses; 8-11
// attack, defence, agility, hit; 12 experience (up to 9999); 13 money (up to
// 1000); 14-18 the standing, advance, return, hurt and defeat sequences; 19
// attack animation (value / 256 the file after the first, value % 256 the
// sequence); 20 frames from the attack animation's start to the hit; 21
// behaviour pattern 0-13; 22, 23 hit-spark kinds of a hit and a critical hit;
// 24, 25 the two effect-immunity flags; 26-35 immunity to conditions 0-9;
// 36-41 element values 0-40 (10 usual); 42-45 two (chance %, item id) drops;
// 46, 47 escape modifiers of the walk-off (-25..100) and the run-off
// (-100..100); 48 attack element 0-5 (6 none); 49 ailment chance %; 50 the
// ailment (13 none); 51-54 the four action numbers 0-102 of pattern 0; 55 the
// fallback action (0, 2, 6, 9 or 35: actions that cannot decline).
//
// Rows 127-137 belong to the sample arena: 127-130 casters of spells 19, 20, 37 and
// 40, which no other monster's actions name (each row's four actions all
// stand for its spell), 131 the stone guard (kMonsterStoneGuard), 132-134
// echoes of the bosses 120, 100 and 101 (behaviour patterns 2, 8 and 9) that
// a party of the sample can bring below half their HP and defeat, 135-137
// weak monsters whose blows burn, freeze and curse (40 %).
#pragma once

#include <cstdint>

constexpr int kMonsterCount = 138;
constexpr int kMonsterColumns = 56;
// The sample arena's stone guard, the one monster whose actions harden itself
// (action 102).
constexpr int kMonsterStoneGuard = 131;

extern const int32_t BtlMonsterTable[kMonsterCount][kMonsterColumns];
// Column 2: the monster's name, UTF-8; drawn through Big5().
extern const char* const BtlMonsterNames[kMonsterCount];
