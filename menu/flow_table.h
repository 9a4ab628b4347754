// The step tables of the menu flows: each row names a step, the operation it
// runs and where each of its results leads. One walker runs one step of a
// table per call; the camp menu and every modal flow driver are such tables.
#pragma once

#include <cstdint>

// How a row turns its operation's result into the next step.
enum class FlowKind : uint8_t {
    Done,     // any nonzero result: next[0]; 0 stays
    Results,  // result r (1-8): next[r - 1]; 0 and unlisted results stay
    Always,   // next[0] whatever the result (an opener or a computation)
};

constexpr int kFlowResultCount = 8;
// A target that leaves FlowStep alone (a result the row does not list).
constexpr int16_t kFlowStay = -99;

// A target of 0 or more is the next step; -1 to -4 end the flow with that
// result, FlowStep unchanged (so a further call ends it again).
struct FlowRow {
    int16_t step;
    FlowKind kind;
    int32_t (*run)();
    int16_t next[kFlowResultCount];
    // Run after the operation finished and before FlowStep changes (the camp
    // menu's ReopenRingMenu); null for none.
    void (*onDone)();
};

constexpr FlowRow FlowDone(int16_t step, int32_t (*run)(), int16_t next, void (*onDone)() = nullptr) {
    return {step, FlowKind::Done, run, {next, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay},
            onDone};
}
constexpr FlowRow FlowAlways(int16_t step, int32_t (*run)(), int16_t next) {
    return {step,    FlowKind::Always,
            run,     {next, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay, kFlowStay},
            nullptr};
}
// Targets of results 1, 2, ... (kFlowStay for a result the row does not list).
constexpr FlowRow FlowPick(int16_t step, int32_t (*run)(), int16_t r1, int16_t r2 = kFlowStay, int16_t r3 = kFlowStay,
                           int16_t r4 = kFlowStay, int16_t r5 = kFlowStay, int16_t r6 = kFlowStay,
                           int16_t r7 = kFlowStay, int16_t r8 = kFlowStay) {
    return {step, FlowKind::Results, run, {r1, r2, r3, r4, r5, r6, r7, r8}, nullptr};
}

// One step of the table at *flowStep: 0 while the flow runs, or the negative
// result a row ends with. *listed (may be null) is false when *flowStep names
// no row; then nothing ran and 0 is returned.
int32_t FlowTableStep(const FlowRow* rows, int count, int32_t* flowStep, bool* listed);
