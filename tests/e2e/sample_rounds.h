// Rounds of a sample battle played by hand: the battle run up to its command
// menu, a round started from the commands entered, and played frame by frame
// until the battle asks for commands again.
#pragma once

#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "game/party.h"
#include "support/battle_kit.h"

namespace samplerounds {

using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;

// Plays frames until the battle waits for commands (at most 600).
inline void RunToCommands() {
    for (int f = 0; f < 600 && BtlRecord().BattleStep != kCommandOpenStep; ++f) BtlMain();
    ASSERT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
}
// The same; every present enemy then has `enemyHp` HP.
inline void RunToCommands(int32_t enemyHp) {
    ASSERT_NO_FATAL_FAILURE(RunToCommands());
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) BtlEnemy(e)->Hp = enemyHp;
}

// Character c ready for the rounds: level 10, `hp` of 999 HP, 300 MP and SP,
// every technique at level 0.
inline void ReadyMember(int32_t c, int32_t hp = 300) {
    // Character record fields.
    constexpr int kLevel = 0, kHp = 1, kMaxHp = 3, kMp = 4, kMaxMp = 6, kSp = 7, kMaxSp = 9;
    for (auto [field, value] : {std::pair{kLevel, 10}, std::pair{kMaxHp, 999}, std::pair{kHp, hp}, std::pair{kMaxMp, 300},
                                std::pair{kMp, 300}, std::pair{kMaxSp, 300}, std::pair{kSp, 300}})
        SetCharRecordValue(c, field, value);
    for (int32_t t = 0; t < 10; ++t) SetCharTechLevel(c, t, 0);
}

// The round of the commands entered.
inline void Start() {
    BtlMakeTurnOrder();
    BtlRecord().BattleStep = kRoundStep;
}

// Plays the round to its end (at most `cap` frames), `each` called after
// every frame.
template <class Each>
void PlayRound(Each each, int cap = 1500) {
    for (int f = 0; f < cap && BtlRecord().BattleStep != kCommandOpenStep; ++f) {
        BtlMain();
        each();
    }
    EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep) << "the round ends";
}

// The first present enemy slot (a front-row one in the sample's cave), -1
// for none.
inline int32_t FirstEnemy() {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) return e;
    return -1;
}

}  // namespace samplerounds
