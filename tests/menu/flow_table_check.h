// Checks a flow's step table against its expected rows, written as text:
// "D n" done (any nonzero result) to n, "A n" always to n, "r:n" result r to
// n, "R" the ring reopened on the way; a negative n ends the flow with that
// result. Every row runs with every result 0-9 through a scripted operation.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "menu/flow_table.h"

namespace flowcheck {

struct Expect {
    char kind = 'P';          // 'D' done, 'A' always, 'P' numbered results
    std::map<int, int> next;  // result -> target (D and A: key 0)
    bool reopen = false;
};

inline Expect Parse(const std::string& text) {
    Expect e;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "D" || word == "A") {
            e.kind = word[0];
            in >> e.next[0];
        } else if (word == "R") {
            e.reopen = true;
        } else {
            e.next[std::stoi(word.substr(0, word.find(':')))] = std::stoi(word.substr(word.find(':') + 1));
        }
    }
    return e;
}

inline int32_t g_result = 0;
inline int g_calls = 0;
inline int32_t* g_flowStep = nullptr;
inline int32_t g_flowStepAtReopen = -1;
inline int g_reopens = 0;
inline int32_t Scripted() {
    ++g_calls;
    return g_result;
}
inline void ReopenSpy() {
    ++g_reopens;
    g_flowStepAtReopen = *g_flowStep;
}

inline void CheckTable(const FlowRow* table, int count, const std::map<int, std::string>& expected) {
    std::vector<FlowRow> rows(table, table + count);
    ASSERT_EQ(rows.size(), expected.size());
    for (FlowRow& row : rows) {
        ASSERT_EQ(expected.count(row.step), 1u) << row.step;
        EXPECT_NE(row.run, nullptr) << row.step;
        row.run = Scripted;
        if (row.onDone) row.onDone = ReopenSpy;
    }
    for (const auto& [step, text] : expected) {
        const Expect e = Parse(text);
        for (int32_t result = 0; result <= 9; ++result) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", result " << result);
            int32_t flowStep = step;
            g_flowStep = &flowStep;
            g_result = result;
            g_calls = 0;
            g_reopens = 0;
            g_flowStepAtReopen = -1;
            const int32_t r = FlowTableStep(rows.data(), count, &flowStep, nullptr);
            EXPECT_EQ(g_calls, 1);  // one call runs one step
            int target = kFlowStay;
            if (e.kind == 'A' || (e.kind == 'D' && result != 0)) {
                target = e.next.at(0);
            } else if (e.kind == 'P' && e.next.count(result)) {
                target = e.next.at(result);
            }
            if (target == kFlowStay) {
                EXPECT_EQ(flowStep, step);
                EXPECT_EQ(r, 0);
                EXPECT_EQ(g_reopens, 0);
                continue;
            }
            EXPECT_EQ(g_reopens, e.reopen ? 1 : 0);
            if (e.reopen) {
                EXPECT_EQ(g_flowStepAtReopen, step);  // before FlowStep changes
            }
            if (target < 0) {
                // The ending repeats on every later call: FlowStep stays.
                EXPECT_EQ(r, target);
                EXPECT_EQ(flowStep, step);
                EXPECT_EQ(FlowTableStep(rows.data(), count, &flowStep, nullptr), target);
            } else {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(flowStep, target);
            }
        }
    }
    // A step outside the table runs nothing.
    int32_t outside = 9999;
    bool listed = true;
    g_calls = 0;
    EXPECT_EQ(FlowTableStep(rows.data(), count, &outside, &listed), 0);
    EXPECT_FALSE(listed);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(outside, 9999);
}

}  // namespace flowcheck
