// Holding keys on the headless back end by their logical numbers.
#pragma once

#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/platform/platform.h"

// Releases the logical keys in `held` and holds exactly `keys` instead (by
// their virtual keys in KeyTable); `held` then lists them. Polling is left to
// the caller.
inline void HoldOnlyKeys(std::vector<int>& held, std::vector<int> keys) {
    for (int k : held) PlatHeadless::SetKey(KeyTable[k], 0);
    held = std::move(keys);
    for (int k : held) PlatHeadless::SetKey(KeyTable[k], 1);
}
