// The techniques: ten entries for each of the 13 characters (record c*10 + t),
// with element, SP cost, highest level, where they may be used, their use
// condition and target kind, and the name and two description lines. Entries a
// character does not have are placeholders (element none, cost 0, usable
// nowhere, target kind 32) named after the character. Read-only.
#pragma once

#include <cstdint>

constexpr int kTechCharCount = 13;
constexpr int kTechPerChar = 10;
constexpr int kTechniqueCount = kTechCharCount * kTechPerChar;

// Use conditions (TechniqueRow::useCondition), tested by TechBlocked.
enum TechUseCondition : int32_t {
    kTechUseAlways = 0,
    kTechUseHpAtLeast2 = 1,
    kTechUseHpAboveHalf = 2,
    kTechUseMpAboveZero = 3,
};

struct TechniqueRow {
    int32_t element;        // SpellElement (data/spell_table.h), 8 = several
    int32_t spCost;
    int32_t maxLevel;       // 1-4
    int32_t usableField;    // on the field outside dungeons (0/1)
    int32_t usableDungeon;  // in dungeons (0/1)
    int32_t usableBattle;   // in battle (0/1)
    int32_t useCondition;   // TechUseCondition
    int32_t targetKind;     // see data/target_kind_table.h
    const char* name;       // UTF-8; drawn through Big5()
    const char* desc1;
    const char* desc2;
};

extern const TechniqueRow TechniqueTable[kTechniqueCount];
