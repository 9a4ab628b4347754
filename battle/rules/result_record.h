// The battle's result record as the result window reads it: money and
// experience won, the six dropped items with their counts (used entries
// first, -1 after the last) and, per party slot, what the victory taught
// (word A: 0 nothing, 1 a level up, 2 a spell learned, 3 a technique
// learned; word B: the spell number or the technique number 0-9).
//
// The record lives in the battle globals (BtlResultRecord and BtlResultWords
// of battle_rules.h); the battle's rules fill it on a victory. The readers
// return what is stored; for an index out of range BtlResultItem answers -1
// (no item) and the others 0.
#pragma once

#include <cstdint>

// Dropped-item entries of the record.
constexpr int kBtlResultItems = 6;

int32_t BtlResultExp();
int32_t BtlResultMoney();
int32_t BtlResultItem(int n);
int32_t BtlResultItemCount(int n);
int32_t BtlResultMemberA(int slot);
int32_t BtlResultMemberB(int slot);
