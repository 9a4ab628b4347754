// Placeholder: only the talk-zone records the unit registry touches exist so
// far (the keep-facing flag and their clearing). The talk check, the touch
// zones, the chests and the talk window are not written yet.
#include "field/talk.h"

namespace {

struct TalkState {
    TalkZoneRecord zones[kTalkZoneCount];
};

TalkState gTalk = {};

bool SlotOk(int s) { return s >= 0 && s < kTalkZoneCount; }

}  // namespace

void TalkZoneSetKeepFacing(int s, int32_t flag) {
    if (SlotOk(s)) gTalk.zones[s].keepFacing = flag;
}

int32_t TalkZoneGetKeepFacing(int s) { return SlotOk(s) ? gTalk.zones[s].keepFacing : 0; }

void FieldZonesClear() {
    for (TalkZoneRecord& z : gTalk.zones) z = TalkZoneRecord{};
}

const TalkZoneRecord* TalkZoneGet(int s) { return SlotOk(s) ? &gTalk.zones[s] : nullptr; }

void TalkStateReset() { gTalk = TalkState{}; }
