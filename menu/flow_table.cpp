/*
 * Walks a step table one row per call: the first row matching *flowStep runs its operation, and
 * the row's kind maps the result to stay, end with a negative result, or move on.
 */
#include "menu/flow_table.h"

int32_t FlowTableStep(const FlowRow* rows, int count, int32_t* flowStep, bool* listed) {
    const FlowRow* row = nullptr;
    for (int i = 0; i < count && !row; ++i)
        if (rows[i].step == *flowStep) row = &rows[i];
    if (listed) *listed = row != nullptr;
    if (!row || !row->run) return 0;
    const int32_t r = row->run();
    int16_t target = kFlowStay;
    switch (row->kind) {
        case FlowKind::Done: target = r != 0 ? row->next[0] : kFlowStay; break;
        case FlowKind::Always: target = row->next[0]; break;
        case FlowKind::Results: target = r >= 1 && r <= kFlowResultCount ? row->next[r - 1] : kFlowStay; break;
    }
    if (target == kFlowStay) return 0;
    // onDone runs whenever the row leaves, including a negative ending, and never when it stays.
    if (row->onDone) row->onDone();
    if (target < 0) return target;
    *flowStep = target;
    return 0;
}
