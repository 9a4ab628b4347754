// Command lists in battle tests: one row type for the lists a test writes
// and the lists it expects, the writer of such rows, and the comparator that
// prints a disassembly of both lists on a mismatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "battle/battle_command.h"
#include "battle/battle_record.h"

namespace battlefix {

// One command: the opcode and its arguments a1... (the rest 0). Argument 8
// may instead be given as a text of the battle's string table (the file of a
// sound or spawn command): written as its index, compared as its text.
struct Row {
    int32_t op;
    std::vector<int32_t> args;
    const char* text = nullptr;
};

// Expected lists put together from their pieces.
using Rows = std::vector<Row>;
inline Rows operator+(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The standard move from a to b (whole pixels) in `frames` frames with the
// form's move and place opcodes (38 and 47 for a member, 40 and 49 for an
// enemy): op 4, the step ((b - a) << 16) / frames, op 2, op 5, the place.
Rows MoveRows(int32_t moveOp, int32_t placeOp, BtlPoint a, BtlPoint b, int32_t frames);

// Writes the rows into the object's buffer from `start` through the checked
// writer (each write expected to succeed).
void WriteRows(BtlObjectRef obj, std::initializer_list<Row> rows, int32_t start = 0);

// The object's rows from `from` against the expected ones, in order. On a
// mismatch the message shows both lists, row by row.
testing::AssertionResult RowsAre(BtlObjectRef obj, int32_t from, std::span<const Row> expected);
inline testing::AssertionResult RowsAre(BtlObjectRef obj, int32_t from, std::initializer_list<Row> expected) {
    return RowsAre(obj, from, std::span<const Row>(expected.begin(), expected.size()));
}

// The rows from `from` against the expected ones, and a writer's cursor left
// right behind them.
testing::AssertionResult RowsEndAt(BtlObjectRef obj, int32_t from, int32_t cursor, std::span<const Row> expected);

// "row 3: op 174 (7, 1, 0, 0, 0, 0, 0, #2 "WAV\028.wav")": a command as text
// (argument 8 with its string-table text when it names one).
std::string DisassembleRow(int32_t row, const BtlCommand& c);

}  // namespace battlefix
