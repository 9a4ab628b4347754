// Script commands of the party, the world map and the narration: 146-153,
// 175 and 186. The time marks (154, 155) live with the dispatcher's state in
// field/script_commands.cpp.
#include "field/narration.h"
#include "field/script_commands.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

constexpr int32_t kEmptySlotOperand = 255;

// Scripts write an empty slot as 255. Other numbers go in as they are: the
// party's readers check every id they are given.
int32_t RosterId(int32_t v) { return v == kEmptySlotOperand ? kEmptyPartySlot : v; }

}  // namespace

int ScriptCmdSetPartyRoster(const ScriptArgs& a) {
    SetPartyRoster(RosterId(a.v[0]), RosterId(a.v[1]), RosterId(a.v[2]), RosterId(a.v[3]));
    return 0;
}

int ScriptCmdSetFormation(const ScriptArgs& a) {
    SetFormation(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdJoinParty(const ScriptArgs& a) {
    JoinParty(a.v[0]);
    return 0;
}

int ScriptCmdLeaveParty(const ScriptArgs& a) {
    LeaveParty(a.v[0]);
    return 0;
}

int ScriptCmdWorldMapOpenLocations(const ScriptArgs&) {
    WorldMapOpenLocations();
    return 0;
}

// Holds the script while a narration page runs.
int ScriptCmdWaitNarration(const ScriptArgs&) { return NarrationActive() ? 1 : 0; }

int ScriptCmdNarrationStart(const ScriptArgs& a) {
    NarrationStart(a.v[0]);
    return 0;
}

// Only the low 8 bits of the index count, as for command 64.
int ScriptCmdStoreNarrationActive(const ScriptArgs& a) {
    SetScenarioVar(a.v[0] & 0xFF, NarrationActive() ? 1 : 0);
    return 0;
}

int ScriptCmdRestoreParty(const ScriptArgs& a) {
    RestoreParty(a.v[0], a.v[1], a.v[2]);
    return 0;
}

int ScriptCmdNarrationStartFinale(const ScriptArgs&) {
    NarrationStartFinale();
    return 0;
}
