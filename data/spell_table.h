// The 44 spells the party can learn: element, cost, highest level, where they
// may be cast, whom they target, and the name and two description lines the
// menus show. Read-only; the rules that use it live in game/magic.
#pragma once

#include <cstdint>

constexpr int kSpellCount = 44;

// Elements of spells and techniques. Techniques also use kElementMixed.
enum SpellElement : int32_t {
    kElementFire = 0,
    kElementIce = 1,
    kElementWind = 2,
    kElementThunder = 3,
    kElementLight = 4,
    kElementDark = 5,
    kElementVoid = 6,
    kElementNone = 7,
    kElementMixed = 8,  // several elements at once (techniques only)
};

struct SpellRow {
    int32_t element;        // SpellElement
    int32_t mpCost;
    int32_t maxLevel;       // 1-4
    int32_t usableField;    // on the field outside dungeons (0/1)
    int32_t usableDungeon;  // in dungeons (0/1)
    int32_t usableBattle;   // in battle (0/1)
    int32_t targetKind;     // see data/target_kind_table.h
    const char* name;       // UTF-8; drawn through Big5()
    const char* desc1;
    const char* desc2;
};

extern const SpellRow SpellTable[kSpellCount];
