// The battle's result record as the result window reads it: money and
// experience won, the six dropped items with their counts (used entries
// first, -1 after the last) and, per party slot, what the victory taught
// (word A: 0 nothing, 1 a level up, 2 a spell learned, 3 a technique
// learned; word B: the spell number or the technique number 0-9).
//
// The battle's rules fill it on a victory; the readers return what is
// stored, 0 for an index out of range.
#pragma once

#include <cstdint>

constexpr int kBtlResultItems = 6;
constexpr int kBtlResultMembers = 4;

struct BtlResultRecord {
    int32_t Money;
    int32_t Experience;
    int32_t Items[kBtlResultItems];   // item id 0-59, -1 none
    int32_t Counts[kBtlResultItems];
    int32_t MemberA[kBtlResultMembers];
    int32_t MemberB[kBtlResultMembers];
};

int32_t BtlResultExp();
int32_t BtlResultMoney();
int32_t BtlResultItem(int n);
int32_t BtlResultItemCount(int n);
int32_t BtlResultMemberA(int slot);
int32_t BtlResultMemberB(int slot);

// Money and experience 0, every dropped item -1, counts and words 0.
void BtlClearResult();
// The record, for the rules that fill it (and tests).
BtlResultRecord* BtlResultMutable();
