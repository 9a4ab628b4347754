// The target kinds of spells, techniques and items (SpellRow::targetKind,
// TechniqueRow::targetKind, ItemRow::targetKind): for each kind 0-50, the test
// a party member must pass to stay a valid target, and whether a knocked-out
// member is refused. Kinds outside 0-50 select nobody. Read-only; CanUseOn
// (game/magic) applies it.
#pragma once

#include <cstdint>

constexpr int kTargetKindCount = 51;  // kinds 0-50

enum TargetTest : int32_t {
    kTargetNever,               // every slot invalid, empty ones too
    kTargetAlways,              // every slot valid
    kTargetHpBelowMax,
    kTargetHpOrCondition,       // HP below max or any condition 0-9
    kTargetPoison,              // poison; with the flag also severe poison; empty slots invalid
    kTargetCondition,           // condition `arg`
    kTargetKnockedOut,
    kTargetMpBelowMax,
    kTargetSpBelowMax,
    kTargetGaugeOrCondition,    // HP, MP or SP below max, or any condition 0-9
    kTargetAnyCondition,        // any condition 0-9
    kTargetStatNotCapped,       // the TargetStat `arg` is below its cap
    kTargetEquipBelow,          // weapon or armour level below `arg`
};

// The values kTargetStatNotCapped looks at.
enum TargetStat : int32_t {
    kTargetStatMaxHp,
    kTargetStatMaxMp,
    kTargetStatMaxSp,
    kTargetStatStrength,
    kTargetStatToughness,
    kTargetStatAgility,
    kTargetStatSkill,
    kTargetStatElementPoints,
};

struct TargetKindRow {
    TargetTest test;
    int32_t arg;               // condition, TargetStat or level limit
    int32_t refuseKnockedOut;  // 1: a knocked-out member is invalid
};

// test, arg, refuse knocked out; by kind
inline constexpr TargetKindRow TargetKindTable[kTargetKindCount] = {
    {kTargetNever, 0, 0},                               // 0
    {kTargetHpBelowMax, 0, 1},                          // 1 one member's HP
    {kTargetNever, 0, 0},                               // 2
    {kTargetHpBelowMax, 0, 1},                          // 3 all members' HP
    {kTargetHpOrCondition, 0, 1},                       // 4
    {kTargetPoison, 0, 0},                              // 5
    {kTargetCondition, 2, 0},                           // 6 paralysis
    {kTargetCondition, 3, 0},                           // 7 sleep
    {kTargetCondition, 4, 0},                           // 8 confusion
    {kTargetCondition, 5, 0},                           // 9 spells sealed
    {kTargetCondition, 6, 0},                           // 10 techniques sealed
    {kTargetCondition, 7, 0},                           // 11 burn
    {kTargetCondition, 8, 0},                           // 12 frozen
    {kTargetCondition, 9, 0},                           // 13 curse
    {kTargetKnockedOut, 0, 0},                          // 14
    {kTargetMpBelowMax, 0, 1},                          // 15
    {kTargetMpBelowMax, 0, 1},                          // 16
    {kTargetSpBelowMax, 0, 1},                          // 17
    {kTargetSpBelowMax, 0, 1},                          // 18
    {kTargetGaugeOrCondition, 0, 1},                    // 19
    {kTargetAnyCondition, 0, 1},                        // 20
    {kTargetStatNotCapped, kTargetStatMaxHp, 1},        // 21
    {kTargetStatNotCapped, kTargetStatMaxMp, 1},        // 22
    {kTargetStatNotCapped, kTargetStatMaxSp, 1},        // 23
    {kTargetStatNotCapped, kTargetStatStrength, 1},     // 24
    {kTargetStatNotCapped, kTargetStatToughness, 1},    // 25
    {kTargetStatNotCapped, kTargetStatAgility, 1},      // 26
    {kTargetStatNotCapped, kTargetStatSkill, 1},        // 27
    {kTargetStatNotCapped, kTargetStatElementPoints, 1},  // 28
    {kTargetEquipBelow, 8, 1},                          // 29
    {kTargetEquipBelow, 16, 1},                         // 30
    {kTargetEquipBelow, 24, 1},                         // 31
    // 32-44: enemies, the user itself, an ally to cover or no target; the
    // battle and the camp menu resolve them without these flags.
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0}, {kTargetNever, 0, 0},  // 32-34
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0}, {kTargetNever, 0, 0},  // 35-37
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0}, {kTargetNever, 0, 0},  // 38-40
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0}, {kTargetNever, 0, 0},  // 41-43
    {kTargetNever, 0, 0},                               // 44
    {kTargetAnyCondition, 0, 1},                        // 45
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0},         // 46, 47
    {kTargetNever, 0, 0}, {kTargetNever, 0, 0},         // 48, 49
    {kTargetAlways, 0, 0},                              // 50
};
