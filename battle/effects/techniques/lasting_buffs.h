// Lasting buffs: a status entry (level and rounds) that the rules read while
// it lasts, with one or two looping aura objects (effect objects 512-1023)
// that mark the battler until the round-end tick, a knock-out or the battle's
// end stops them.
//
// Every buff a technique or an enemy skill starts here is a row of
// BtlLastingBuffTable; BtlStartLastingBuff starts or renews any row: a buff
// already on only gets the rounds of the new level, anything else (level,
// auras) stays. Magic focus (charges), the ice barrier (a generic effect per
// member) and the afterimage stream that two entries of one battler share
// are written over it.
//
// An aura object counts as taken once row 0 of its buffer is nonzero, so a
// builder writes the first object's rows before it asks for the second. When
// no aura object is free the entry is still set, its field stays -1 and no
// row is written anywhere.
#pragma once

#include <cstdint>

// What a buff shows while it lasts.
enum class BtlBuffAura : uint8_t {
    SpritePair,   // two sprites of the member's aura file following it (sequences Seq1, Seq2)
    Afterimage,   // one stream of fading copies of the battler (colour row Row)
    SharedStream, // the same, one stream with the Partner entry while both are on (row 3 / 2 then)
};
enum class BtlBuffSide : uint8_t { Party, Enemy };
// Where the entry's level comes from.
enum class BtlBuffLevel : uint8_t {
    Technique,   // the technique's level 0-3
    NotWritten,  // left as it is
};
// Rounds of a buff whose count does not follow the level.
constexpr int32_t kBtlBuffRoundsByLevel = 0;

struct BtlLastingBuff {
    int32_t Cause;      // TechniqueId, or the enemy skill type
    BtlBuffSide Side;
    int32_t Entry;      // status entry 0-28
    BtlBuffLevel Level;
    int32_t Rounds;     // kBtlBuffRoundsByLevel: 4, 6, 8, 10 by level; else this count
    BtlBuffAura Aura;
    int32_t Seq1, Seq2; // SpritePair: the aura file's sequences of objects A and B
    int32_t Row;        // Afterimage, SharedStream: the colour row of its own
    int32_t Partner;    // SharedStream: the entry sharing the stream, else -1
};

constexpr int kBtlLastingBuffs = 10;
extern const BtlLastingBuff BtlLastingBuffTable[kBtlLastingBuffs];
// The row of a technique (TechniqueId) or an enemy skill type; null for none.
const BtlLastingBuff* BtlFindLastingBuff(BtlBuffSide side, int32_t cause);

// The colour row of a stream shared by two entries: kind 38's row 3 for a
// member, kind 65's row 2 for an enemy.
constexpr int32_t kBtlPartySharedRow = 3;
constexpr int32_t kBtlEnemySharedRow = 2;

// Starts or renews buff `b` on battler `who` (party or enemy slot, by side)
// at `level` (0-3): the rounds by the table, the level unless the table
// leaves it. Returns true when it started (and built its aura), false when
// it only renewed (or `who` is no battler of its side: diagnostic).
bool BtlStartLastingBuff(const BtlLastingBuff& b, int32_t who, int32_t level);

// ---- Aura idioms (each an aura object's whole loop, rows 0-2) ---------------------------------------

// Op 247 (instance, dx, dy, dz), op 2, op 244 -2: the object's sprite placed
// every frame at the animation instance's position plus the offset.
void BtlAuraFollowLoop(int32_t object, int32_t instance, int32_t dx, int32_t dy, int32_t dz);
// Op 127 (0, 0, 0, 0, row, battler, kind, 0), op 3 1, op 244 -2: one fading
// copy of the battler a frame (kind 38 a party slot, kind 65 an enemy slot).
void BtlAuraAfterimageLoop(int32_t object, int32_t row, int32_t battler, int32_t kind);
// Two objects on member r from aura file slot `msa`, placed where r's sprite
// stands now: A at (x, y - 1, z - 2) with s1, B at (x, y + 1, z + 2) with s2,
// both repeating and following r with those offsets. The objects go into
// *a and *b (-1 when none was free).
void BtlAuraSpritePair(int32_t r, int32_t s1, int32_t s2, int32_t msa, int32_t* a, int32_t* b);
