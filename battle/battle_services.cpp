#include "battle/battle.h"

#include "engine/platform/platform.h"

namespace {

// The field's game mode, where a finished battle goes back to.
constexpr int32_t kModeField = 3;
constexpr int kPartySlots = 4;

struct BtlBattleRecord {
    int32_t scriptedBattle;
    int32_t commandLock[kPartySlots];   // status entry 19
    int32_t commandLock2[kPartySlots];  // status entry 20
};

BtlBattleRecord g_battle{};

}  // namespace

int32_t BtlMain() {
    const uint32_t t0 = PlatGetTicks();
    // No battle steps yet: the battle is over as soon as it begins.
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
    return 0;
}

void BtlSetScriptedBattle(int32_t n) { g_battle.scriptedBattle = n; }
int32_t BtlGetScriptedBattle() { return g_battle.scriptedBattle; }
void BtlLoadEnemyGraphics() {}
void BtlLoadMapBackground() {}
void BtlLoadUiGraphics() {}
void BtlFreeGraphics() {}
void BtlStartEventBattle() {}

void BattleServicesReset() { g_battle = BtlBattleRecord{}; }
