#include "battle/battle.h"

#include "engine/platform/platform.h"
#include "field/field.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

// The field's game mode, where a finished battle goes back to.
constexpr int32_t kModeField = 3;
constexpr int kPartySlots = 4;
constexpr int kRepelVar = 253;  // ScenarioVars: the encounter-repel counter

struct BtlBattleRecord {
    int32_t scriptedBattle;
    int32_t commandLock[kPartySlots];   // status entry 19
    int32_t commandLock2[kPartySlots];  // status entry 20
};

BtlBattleRecord g_battle{};

}  // namespace

int32_t BtlMain() {
    const uint32_t t0 = PlatGetTicks();
    // No battle steps yet: the battle is won as soon as it begins, and a won
    // battle re-enters the field's map where the party stood.
    FieldReturnStep();
    const int32_t next = kModeField;
    PlatWaitSince(t0, kBattleFrameMs);
    return next;
}

int32_t BtlGetCommandLock(int slot) { return slot >= 0 && slot < kPartySlots ? g_battle.commandLock[slot] : 0; }
int32_t BtlGetCommandLock2(int slot) { return slot >= 0 && slot < kPartySlots ? g_battle.commandLock2[slot] : 0; }

int32_t BtlReset() {
    const int32_t scripted = g_battle.scriptedBattle;
    g_battle = BtlBattleRecord{};
    g_battle.scriptedBattle = scripted;
    // No enemy formations yet: the chosen monsters' highest level is 0, so
    // the repel counter alone decides, by the rule the formations will use.
    constexpr int32_t kHighestMonsterLevel = 0;
    int32_t lowest = -1;
    for (int n = 0; n < kPartySlots; ++n) {
        const int32_t c = GetPartyMember(n);
        if (c == kEmptyPartySlot) continue;
        const int32_t level = GetCharLevel(c);
        if (lowest < 0 || level < lowest) lowest = level;
    }
    return GetScenarioVar(kRepelVar) != 0 && lowest >= kHighestMonsterLevel ? 1 : 0;
}

void BtlSetScriptedBattle(int32_t n) { g_battle.scriptedBattle = n; }
int32_t BtlGetScriptedBattle() { return g_battle.scriptedBattle; }
void BtlLoadEnemyGraphics() {}
void BtlLoadMapBackground() {}
void BtlLoadUiGraphics() {}
void BtlFreeGraphics() {}
void BtlStartEventBattle() {}

void BattleServicesReset() {
    g_battle = BtlBattleRecord{};
    BtlClearResult();
    BtlMenuRequestsReset();
}
