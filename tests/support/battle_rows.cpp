/*
 * Writes rows into a battle object's command buffer and compares the buffer with expected rows.
 * The last argument slot is special: a row may give it as string-table text, which is written as
 * the text's index and compared by content. RowsAre walks the buffer from `from` with Matches.
 * Only on a mismatch does it build a report: the expected rows through ExpectedText, then the
 * actual rows through DisassembleRow, with each differing row marked '*'.
 */
#include "support/battle_rows.h"

#include <sstream>

#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/command_writer.h"

namespace battlefix {

namespace {

// Index of the last argument slot, the one that may carry a string-table text instead of a number.
constexpr int kA8 = kBtlCommandArgs - 1;

// Arguments a row leaves out read as 0, so {4, {frames}} means op 4 with a1 = frames and every
// later slot 0.
int32_t Arg(const Row& r, int n) { return n < static_cast<int>(r.args.size()) ? r.args[static_cast<size_t>(n)] : 0; }

std::string ExpectedText(int32_t row, const Row& r) {
    std::ostringstream out;
    out << "row " << row << ": op " << r.op << " (";
    for (int n = 0; n < kA8; ++n) out << Arg(r, n) << ", ";
    if (r.text)
        out << '"' << r.text << '"';
    else
        out << Arg(r, kA8);
    out << ')';
    return out.str();
}

bool Matches(const BtlCommand& c, const Row& r) {
    // A row listing more arguments than the command has slots never matches.
    if (c.Opcode != r.op || r.args.size() > kBtlCommandArgs) return false;
    for (int n = 0; n < kA8; ++n)
        if (c.Args[n] != Arg(r, n)) return false;
    // A text row matches by the text the stored index names, not by the index itself; an index
    // with no text fails.
    if (!r.text) return c.Args[kA8] == Arg(r, kA8);
    const char* text = BtlStringText(c.Args[kA8]);
    return text && std::string(text) == r.text;
}

}  // namespace

Rows MoveRows(int32_t moveOp, int32_t placeOp, BtlPoint a, BtlPoint b, int32_t frames) {
    constexpr int32_t kFx = 65536;
    // Positions go into 16.16 fixed point. For example, a = (0,0), b = (10,20) and frames = 5 give
    // the step (131072, 262144) and the place (655360, 1310720).
    return {{4, {frames}},
            {moveOp, {(b.X - a.X) * kFx / frames, (b.Y - a.Y) * kFx / frames}},
            {2},
            {5},
            {placeOp, {b.X * kFx, b.Y * kFx}}};
}

void WriteRows(BtlObjectRef obj, std::initializer_list<Row> rows, int32_t start) {
    int32_t cursor = start;
    for (const Row& r : rows) {
        // A failed ASSERT returns from WriteRows, so the rows after it are not written.
        ASSERT_LE(r.args.size(), static_cast<size_t>(kBtlCommandArgs)) << "op " << r.op;
        int32_t v[kBtlCommandArgs];
        for (int n = 0; n < kBtlCommandArgs; ++n) v[n] = Arg(r, n);
        // A given text overrides any number the row holds for the last slot.
        if (r.text) v[kA8] = BtlStringIndex(r.text);
        ASSERT_EQ(BtlAppendRow(obj, &cursor, r.op, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}), 1)
            << "op " << r.op;
    }
}

std::string DisassembleRow(int32_t row, const BtlCommand& c) {
    std::ostringstream out;
    out << "row " << row << ": op " << c.Opcode << " (";
    for (int n = 0; n < kA8; ++n) out << c.Args[n] << ", ";
    // An index of 0 is never looked up and prints as a plain number.
    const char* text = c.Args[kA8] != 0 ? BtlStringText(c.Args[kA8]) : nullptr;
    if (text)
        out << '#' << c.Args[kA8] << " \"" << text << '"';
    else
        out << c.Args[kA8];
    out << ')';
    return out.str();
}

testing::AssertionResult RowsAre(BtlObjectRef obj, int32_t from, std::span<const Row> expected) {
    const BtlCommandBuffer* buffer = BtlObjectBuffer(obj.Object);
    if (!buffer) return testing::AssertionFailure() << "no battle object " << obj.Object;
    bool same = true;
    int32_t row = from;
    // The comparison stops at the first mismatch; the report below is built only on failure.
    for (const Row& r : expected) same = same && Matches(buffer->Row(row++), r);
    if (same) return testing::AssertionSuccess();
    std::ostringstream out;
    out << "battle object " << obj.Object << ", rows from " << from << "\nexpected:\n";
    row = from;
    for (const Row& r : expected) out << "  " << ExpectedText(row++, r) << '\n';
    out << "actual:\n";
    for (row = from; row < from + static_cast<int32_t>(expected.size()); ++row)
        out << (Matches(buffer->Row(row), expected[static_cast<size_t>(row - from)]) ? "  " : "* ")
            << DisassembleRow(row, buffer->Row(row)) << '\n';
    return testing::AssertionFailure() << out.str();
}

testing::AssertionResult RowsEndAt(BtlObjectRef obj, int32_t from, int32_t cursor, std::span<const Row> expected) {
    const testing::AssertionResult rows = RowsAre(obj, from, expected);
    const int32_t end = from + static_cast<int32_t>(expected.size());
    // For example, from 3 with 5 rows expects the cursor at 8. Otherwise the rows' own result is
    // appended to the cursor message.
    if (cursor == end) return rows;
    return testing::AssertionFailure() << "cursor " << cursor << ", expected " << end << "\n" << rows.message();
}

}  // namespace battlefix
