// The fixture of the round's tests (turn order, executor, opcodes): the battle
// fixture with the formation, agility and HP helpers they share.
#pragma once

#include "battle/battle_fixture.h"

namespace battlefix {

class RoundTest : public BattleTest {
protected:
    static BtlEnemySlot& Enemy(int e) { return *BtlEnemy(e); }
    // The party slot standing at each formation position 0-5 (-1 none), in
    // the party's formation and in the battle record's MemberPosition.
    static void Formation(int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
        SetFormation(p0, p1, p2, p3, p4, p5);
        const int32_t at[6] = {p0, p1, p2, p3, p4, p5};
        for (int s = 0; s < kBtlPartySlots; ++s) {
            BtlRecord().MemberPosition[s] = -1;
            for (int p = 0; p < 6; ++p) {
                if (at[p] == s) BtlRecord().MemberPosition[s] = p;
            }
        }
    }
    static void Agility(int character, int32_t v) { SetCharRecordValue(character, kAgilityValue, v); }
    // HP of a character, its maximum 999 (or the HP when above).
    static void Hp(int character, int32_t hp) {
        SetCharRecordValue(character, kMaxHpValue, hp > 999 ? hp : 999);
        SetCharRecordValue(character, kHpValue, hp);
    }
    static constexpr int kHpValue = 1, kMaxHpValue = 3, kAgilityValue = 34;
};

}  // namespace battlefix
