// BtlMonsterSpriteOffsets: one row of eight signed 32-bit words per monster
// id, the points of an enemy's sprite that its casting, its effects and its
// condition marks use, and the way it poses when it casts. Read-only; shared
// by the battle rules (mark heights), the battle actions and the round-end
// ticks (casting point), the spell and enemy-skill effects (effect origin,
// cast style).
//
// Rows 0-127 belong to the monsters of the monster table; rows 128 and 129
// to none (0, 0, 0, 0, 0, 0, 0, 16). The table is written as monsters sharing a
// row (BtlMonsterSpriteGroups) and expanded once into the 130 rows.
#pragma once

#include <cstdint>

constexpr int kMonsterSpriteOffsetRows = 130;
constexpr int kMonsterSpriteOffsetWords = 8;
constexpr int kMonsterSpriteGroupCount = 25;
constexpr int32_t kMonsterCastStyleCount = 15;  // cast styles 0-14

// One row; the fields are words 0-7 in order. Offsets are in pixels from the
// position of the enemy's sprite.
struct BtlMonsterSpriteRow {
    int32_t CastX, CastY;               // words 0, 1: where the casting flash starts
    int32_t OriginX, OriginY, OriginZ;  // words 2, 3, 4: the cast sprite and the effect objects' origin (z the height)
    int32_t CastStyle;                  // word 5: 0-14, how the enemy poses and waits when it casts
    int32_t Flag;                       // word 6: 1 for monster 120 alone; no spell reads it
    int32_t MarkHeight;                 // word 7: height of the condition marks (16 on the sprite's own height)
};
static_assert(sizeof(BtlMonsterSpriteRow) == kMonsterSpriteOffsetWords * sizeof(int32_t));

// The row of monster id 0-129. An id outside 0-129 answers a row of zeros
// (cast style 0, no offsets, marks at height 0), with one line on standard
// error naming the id.
const BtlMonsterSpriteRow& BtlMonsterSprite(int32_t monster);

// The table as written: a row and the monster ids that share it, a list of
// ids and ranges ("0-2, 12, 23"). Every id 0-127 is in exactly one group.
struct BtlMonsterSpriteGroup {
    BtlMonsterSpriteRow Row;
    const char* Ids;
};
extern const BtlMonsterSpriteGroup BtlMonsterSpriteGroups[kMonsterSpriteGroupCount];

// True when the group's id list names `monster`.
bool BtlMonsterSpriteGroupHas(const BtlMonsterSpriteGroup& group, int32_t monster);
