#include "game/scenario.h"

#include <cstring>

#include "engine/bytes.h"

namespace {

struct ScenarioRecord {
    int32_t vars[kScenarioVarCount];
};

ScenarioRecord ScenarioVars;

bool ValidIndex(int i) { return i >= 0 && i < kScenarioVarCount; }

} // namespace

int32_t GetScenarioVar(int i) { return ValidIndex(i) ? ScenarioVars.vars[i] : 0; }

void SetScenarioVar(int i, int32_t v) {
    if (ValidIndex(i)) ScenarioVars.vars[i] = v;
}

void ClearScenarioVars() { std::memset(&ScenarioVars, 0, sizeof ScenarioVars); }

void ScenarioReset() { ClearScenarioVars(); }

size_t ScenarioSave(uint8_t* buf, size_t cap) {
    if (buf == nullptr || cap < kScenarioSaveSize) return 0;
    for (int i = 0; i < kScenarioVarCount; ++i) {
        uint32_t v = static_cast<uint32_t>(ScenarioVars.vars[i]);
        for (int b = 0; b < 4; ++b) buf[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    return kScenarioSaveSize;
}

bool ScenarioLoad(const uint8_t* buf, size_t size) {
    // Scripts may store any value in any entry, so every value is taken as
    // it is; the readers of the counters among them bound their own loops.
    if (buf == nullptr || size != kScenarioSaveSize) return false;
    for (int i = 0; i < kScenarioVarCount; ++i) ScenarioVars.vars[i] = static_cast<int32_t>(ReadLe32(buf + 4 * i));
    return true;
}
