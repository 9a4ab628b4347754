// The battle command menu in its least form, until it comes: nothing is
// loaded or drawn, the ring opens and closes at once, and the input enters a
// normal attack on the first occupied enemy slot for every member who may be
// commanded.
#include "battle/battle_flow.h"
#include "battle/battle_rules.h"
#include "battle/battle_turn.h"
#include "battle/command_menu.h"

int32_t LoadBattleMenuGraphics(int32_t) { return 0; }
void FreeBattleMenuGraphics() {}
void OpenBattleCommandRing(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
int32_t BattleRingOpenStep() { return 1; }
int32_t BattleRingCloseStep() { return 1; }

int32_t BattleMenuStep() {
    BtlCmdAttackFirstEnemy();
    BtlChooseEnemyActions();
    BtlMakeTurnOrder();
    return -1;
}
