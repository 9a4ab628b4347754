// The stage of the played sweep and the random battles: a battle on the
// sample data set (every effect file, figure and sound the lists name)
// started as the field starts one, with the line-up a case sets, played up
// to its command input; the party's members readied, the enemies' gauges
// set. One round is then played by the real turn executor and interpreter
// (support/battle_play.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "engine/random.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "support/battle_play.h"
#include "support/sample_suite.h"

namespace playfix {

// Character record values.
constexpr int kLevelValue = 0, kHpValue = 1;
// A spell's or technique's level 0-3 as its stored value.
constexpr int32_t LevelValue(int32_t level) { return level * 10000; }

class PlayTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // Character c at `level` with full gauges of the given maxima.
    static void Ready(int32_t c, int32_t level, int32_t maxHp, int32_t maxMp, int32_t maxSp) {
        SetCharRecordValue(c, kLevelValue, level);
        SetGauges(c, maxHp, maxHp, maxMp, maxMp, maxSp, maxSp);
    }
    // Character c knocked out: HP 0 and the condition.
    static void KnockOut(int32_t c) {
        SetCharRecordValue(c, kHpValue, 0);
        SetCharStatus(c, COND_KNOCKED_OUT);
    }
    // A battle afresh: every module reset; the characters of party slots
    // 0-3 (-1 none) at their formation positions, the monsters of enemy
    // slots 0-5 (-1 none) with `hp` HP each (their maximum too; 0: the
    // table's), from the clock and seed given; started and played up to its
    // command input. `before` runs after the reset, before the start (the
    // members' records, conditions and the stock). False when the battle
    // does not get to its command input.
    bool StartBattle(const std::vector<int32_t>& characters, const std::vector<int32_t>& positions,
                     const std::vector<int32_t>& monsters, int32_t hp, uint32_t clock, uint32_t seed,
                     const std::function<void()>& before = {}) {
        Restart();
        PlatHeadless::SetTime(clock);
        GameSrand(seed);
        SetPartyAt(characters, positions);
        if (before) before();
        StartSampleBattle();
        SetEnemies(monsters);
        BtlLoadEnemyGraphics();
        if (hp > 0)
            for (int32_t k = 0; k < kBtlEnemySlots; ++k)
                if (BtlEnemyPresent(k)) BtlEnemy(k)->Hp = BtlEnemy(k)->MaxHp = hp;
        return PlayToCommands();
    }
};

}  // namespace playfix
