// The rules built on the spell, technique and item tables (data/): table
// getters, which party members an action may target, whether a technique is
// blocked, the power estimate of the automatic battle mode, and the three use
// rules that roll an action's amounts, apply its party-side part, pay its
// cost and raise its proficiency. The module keeps no state of its own.
//
// Ids come from menus, scripts and save files: a getter returns 0 for a
// spell, character, technique or item out of range, and a use rule does
// nothing (the amounts stay 0).
#pragma once

#include <cstdint>

// ---- Table getters (s spell 0-43, c character 0-12, t technique 0-9, i item 0-59)

int32_t GetSpellMpCost(int s);
int32_t GetSpellMaxLevel(int s);
int32_t GetSpellTargetKind(int ignored, int s);
int32_t GetTechSpCost(int c, int t);
int32_t GetTechMaxLevel(int c, int t);
int32_t GetTechTargetKind(int c, int t);
int32_t GetItemTargetKind(int i);

// ---- Target flags ------------------------------------------------------------

// Fills valid[0-3], one flag per party slot, by the target-kind table
// (data/target_kind_table.h). flag widens kind 5 to severe poison. Returns 0.
int32_t CanUseOn(int ignored, int32_t valid[4], int32_t kind, int32_t flag);
// CanUseOn with spell s's kind and flag = its level - 1 for c; returns the kind.
int32_t CanCastOn(int c, int s, int32_t valid[4]);
// CanUseOn with technique t's kind and flag = its level - 1; returns the kind.
int32_t CanUseTechOn(int c, int t, int32_t valid[4]);
// CanUseOn with item i's kind and flag 3; returns the kind.
int32_t CanUseItemOn(int i, int32_t valid[4]);

// 1 when technique t of c is blocked by its use condition: HP below 2
// (condition 1), HP at most max HP / 2 (2), MP 0 (3); else 0.
int32_t TechBlocked(int c, int t);

// Typical amount of attack spell s (0-17) of c at its present level and
// proficiency, for the automatic battle mode; 0 for any other spell.
int32_t EstimateSpellPower(int c, int s);

// ---- Use rules -------------------------------------------------------------------

// Entries a target list holds at most; the walk stops there even without -1.
constexpr int kUseListSize = 8;
constexpr int32_t kUseListEnd = -1;
// Party slots (or, for items 37-39, slot*2 + 0 weapon / + 1 armour; or the
// battle's enemy targets for enemy-side actions) ended by -1.
using TargetList = int32_t[kUseListSize];
// One amount per target, in target order (item 6: HP, MP, SP gains of the
// first target). Cleared to 0 by every use rule before it fills it.
using UseResultList = int32_t[kUseListSize];

// Casts spell s by c on the targets. deferred (nonzero in battle): HP, MP and
// SP gains are computed and stored, then taken back, and cures, revivals and
// condition changes are skipped; the MP cost and proficiency gain happen in
// both modes. Amounts of enemy-side spells are only stored.
void UseSpell(int c, int s, const TargetList& targets, UseResultList& amounts, int32_t deferred);
// Performs technique t of c; pays its SP and raises its proficiency.
void UseTechnique(int c, int t, const TargetList& targets, UseResultList& amounts, int32_t deferred);
// Uses item i and consumes one of it.
void UseItem(int i, const TargetList& targets, UseResultList& amounts, int32_t deferred);
