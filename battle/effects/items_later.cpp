// The enemies' strikes in their least form, until they come: the dash
// strike (type 22), the column strikes (24, 25) and the repeated strikes
// (26, 27) write the enemy's pass rows.
#include "battle/actions/battle_actions.h"
#include "battle/effects/items/skill_dispatch.h"

void BtlEnemySkillActSel22(int32_t e, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillActSel24(int32_t e, int32_t, int32_t, int32_t* cursor) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillActSel25(int32_t e, int32_t, int32_t, int32_t* cursor) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillActSel26(int32_t e, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillActSel27(int32_t e, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
