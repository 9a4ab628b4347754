#include "game/scenario.h"

#include <cstring>

#include "data/item_table.h"
#include "engine/bytes.h"
#include "engine/debug.h"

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

namespace {

// Decodes an image; false when its size is wrong or a counter is out of range.
bool Decode(const uint8_t* buf, size_t size, ScenarioRecord* image) {
    if (buf == nullptr || size != kScenarioSaveSize) return false;
    for (int i = 0; i < kScenarioVarCount; ++i) image->vars[i] = static_cast<int32_t>(ReadLe32(buf + 4 * i));
    // The field counts the repel counter down and the stock rises stage by
    // stage up to the counter: values outside their ranges would run those
    // loops towards overflow.
    const int32_t repel = image->vars[kScenarioRepelCounter], stage = image->vars[kScenarioSpecialStage];
    if (repel < 0 || repel > kScenarioRepelFrames || stage < 0 || stage > kSpecialStockStages) {
        DebugMessage(0, "ScenarioLoad: repel counter %d or stock stage %d out of range", repel, stage);
        return false;
    }
    return true;
}

}  // namespace

bool ScenarioImageValid(const uint8_t* buf, size_t size) {
    ScenarioRecord image;
    return Decode(buf, size, &image);
}

bool ScenarioLoad(const uint8_t* buf, size_t size) {
    ScenarioRecord image;
    if (!Decode(buf, size, &image)) return false;
    ScenarioVars = image;
    return true;
}
