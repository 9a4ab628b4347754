// The enemy-skill tests on the sample data set: a stand-in monster made from
// one whose files the sample holds, and a round in which one enemy alone acts.
#pragma once

#include <cstdint>

#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "sample_rounds.h"
#include "support/battle_kit.h"

namespace sampleskills {

// A stand-in's row: monster `from`'s (whose files the sample holds) with
// its AI pattern, its skill uses and a full HP of its own.
inline battlefix::MonsterRow StandInRow(int32_t from, int32_t aiPattern, int32_t skillUses, int32_t maxHp) {
    battlefix::MonsterRow row;
    for (int32_t c = 0; c < kBtlMonsterColumns; ++c) row.Col(c, BtlMonsterValue(from, c));
    row.Col(BtlMon::AiPattern, aiPattern).Col(BtlMon::SkillUses, skillUses).Col(BtlMon::MaxHp, maxHp);
    return row;
}

// Enemy slot `e` alone acts in the round (the others sit it out), started
// at the round step.
inline void EnemyAloneRound(int32_t e) {
    for (int32_t k = 0; k < kBtlEnemySlots; ++k)
        if (k != e) BtlObjectRecord(BtlEnemyObject(k).Object)->ActKind = BtlAct::Finished;
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t& a : q.Actors) a = -1;
    q.Actors[0] = kBtlActorEnemyBase + e;
    q.Actors[1] = kBtlActorRoundEnd;
    q.QueuePos = 0;
    BtlRecord().BattleStep = samplerounds::kRoundStep;
}

}  // namespace sampleskills
