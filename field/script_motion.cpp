// Script commands of the touch and talk zones (80-84), the balloon file and
// the balloons over party members (103, 104, 107-109) and the treasure
// chests (189, 190). The movement programs and the balloons over units are
// in field/script_units.cpp. Each wraps the operation of field/talk.h or
// field/unit_gfx.h, which tests its own indexes.
#include <cstdint>

#include "field/script_commands.h"
#include "field/talk.h"
#include "field/unit_gfx.h"

namespace {

// The balloon sits 8 pixels higher than the operand says, as over units.
int32_t BalloonDy(int32_t dy) { return static_cast<int32_t>(static_cast<uint32_t>(dy) + 8u); }

constexpr int32_t kItemMoney = -1;  // the item of a chest that holds money

}  // namespace

int ScriptCmdTouchZoneSet(const ScriptArgs& a) {
    TouchZoneSet(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7], a.v[8]);
    return 0;
}

int ScriptCmdTouchZoneOff(const ScriptArgs& a) {
    TouchZoneOff(a.v[0]);
    return 0;
}

// The NPC's normal talk zone.
int ScriptCmdNpcTalkZoneSet(const ScriptArgs& a) {
    NpcTalkZoneSet(a.v[0], a.v[1], 0, 0, 0);
    return 0;
}

// A custom zone: its own half sizes, entered without a key.
int ScriptCmdNpcTalkZoneSetCustom(const ScriptArgs& a) {
    NpcTalkZoneSet(a.v[0], a.v[1], 1, a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdNpcTalkZoneOff(const ScriptArgs& a) {
    NpcTalkZoneOff(a.v[0]);
    return 0;
}

int ScriptCmdEvmarkLoad(const ScriptArgs&) {
    EvmarkLoad();
    return 0;
}

int ScriptCmdEvmarkFree(const ScriptArgs&) {
    EvmarkFree();
    return 0;
}

int ScriptCmdBalloonOverMember(const ScriptArgs& a) {
    BalloonOverMember(a.v[0], a.v[1], a.v[2], BalloonDy(a.v[3]), a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdBalloonOverMemberB(const ScriptArgs& a) {
    BalloonOverMemberB(a.v[0], a.v[1], a.v[2], BalloonDy(a.v[3]), a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdBalloonClose(const ScriptArgs& a) {
    BalloonClose(a.v[0]);
    return 0;
}

// Operands: chest, flag index, x, y, z, then the item or the money.
int ScriptCmdTreasureSetItem(const ScriptArgs& a) {
    TreasureSet(a.v[0], a.v[2], a.v[3], a.v[4], a.v[5], 0, a.v[1]);
    return 0;
}

int ScriptCmdTreasureSetMoney(const ScriptArgs& a) {
    TreasureSet(a.v[0], a.v[2], a.v[3], a.v[4], kItemMoney, a.v[5], a.v[1]);
    return 0;
}
