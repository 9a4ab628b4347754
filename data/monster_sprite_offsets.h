// BtlMonsterSpriteOffsets: eight signed 32-bit words per monster id, the
// points of an enemy's sprite that its casting and its condition marks use.
// Read-only.
//
// Words: 0, 1 the casting point (x, y) from the sprite's position; 2, 3, 4
// the effect origin (x, y, z); 5 the cast style 0-14; 6 a flag the spell
// scripts do not read; 7 the height of the condition marks (16 sets them on
// the sprite's own height).
//
// Rows 0-126 belong to the monsters of the monster table; rows 127-129 to
// none. Until the enemies' casting data is filled in, every row holds the
// unused rows' values 0, 0, 0, 0, 0, 0, 0, 16.
#pragma once

#include <cstdint>

constexpr int kMonsterSpriteOffsetRows = 130;
constexpr int kMonsterSpriteOffsetWords = 8;
constexpr int kMonsterMarkHeightWord = 7;

extern const int32_t BtlMonsterSpriteOffsets[kMonsterSpriteOffsetRows][kMonsterSpriteOffsetWords];
