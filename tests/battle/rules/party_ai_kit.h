// The fixture of the party commands' and the party AI's tests: the round
// fixture with a party set by characters and formation positions, characters
// made blank (knowing nothing, element values 10 so that no element changes
// an amount, gauges and attack as a case needs them), and enemy slots
// holding one fixture monster with the HP a case names.
//
// With defence D of the fixture monster (0 unless a case sets it), a
// member's attack estimate is max(A / 2 + (A - D) / 4, 1) for attack A: 40
// gives 30, 56 against D 4 gives 41.
#pragma once

#include <vector>

#include "battle/rules/battle_rules.h"
#include "battle/rules/party_ai.h"
#include "battle/rules/party_commands.h"
#include "battle/round_kit.h"

namespace aikit {

// The fixture monster every enemy slot holds unless a case says otherwise.
constexpr int32_t kMonster = 0;

class PartyAiTest : public battlefix::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Fresh();
    }
    // A table case from scratch.
    void Again() {
        Restart();
        Fresh();
    }
    void Fresh() {
        SetMonster(kMonster, battlefix::MonsterRow().Col(BtlMon::MaxHp, 100));
        for (int32_t c = 0; c < kCharacterCount; ++c) Blank(c);
        Party({0, 2, -1, -1}, {0, 1, -1, -1});
        Enemies({100, 100});
        BtlResetRound();
    }

    // ---- The party -------------------------------------------------------------------------

    // Characters of party slots 0-3 (-1 empty) and their formation positions.
    static void Party(std::vector<int32_t> characters, std::vector<int32_t> positions) {
        SetPartyAt(characters, positions);
    }
    // Knows nothing, no condition, 100 of 100 HP, 99 MP and SP, element values
    // 10, attack 40.
    static void Blank(int32_t c) {
        for (int32_t s = 0; s < kCharSpellCount; ++s) {
            SetSpellKnown(c, s, 0);
            SetCharSpellLevel(c, s, 0);
        }
        for (int32_t t = 0; t < kCharTechCount; ++t) {
            SetTechKnown(c, t, 0);
            SetCharTechLevel(c, t, 0);
        }
        for (int32_t k = 0; k < kConditionCount; ++k) SetCharRecordValue(c, kConditions + k, 0);
        for (int32_t el = 0; el < kCharElementCount; ++el) SetElement(c, el, 10);
        Gauges(c, 100, 100, 99, 99);
        SetAttack(c, 40);
    }
    static void Gauges(int32_t c, int32_t hp, int32_t maxHp, int32_t mp, int32_t sp) {
        SetCharRecordValue(c, kHp, hp);
        SetCharRecordValue(c, kMaxHp, maxHp);
        SetCharRecordValue(c, kMp, mp);
        SetCharRecordValue(c, kMaxMp, 999);
        SetCharRecordValue(c, kSp, sp);
        SetCharRecordValue(c, kMaxSp, 999);
    }
    // Spell s / technique t known at level 1-4 with a proficiency.
    static void Knows(int32_t c, int32_t s, int32_t level = 1, int32_t proficiency = 0) {
        SetSpellKnown(c, s, 1);
        SetCharSpellLevel(c, s, (level - 1) * 10000 + proficiency * 100);
    }
    static void KnowsTech(int32_t c, int32_t t, int32_t level = 1, int32_t proficiency = 0) {
        SetTechKnown(c, t, 1);
        SetCharTechLevel(c, t, (level - 1) * 10000 + proficiency * 100);
    }

    // ---- The enemies ------------------------------------------------------------------------

    // Enemy slots 0-5 hold the fixture monster with these HP (-1 empty; the
    // rest empty), or the monsters named.
    static void Enemies(std::vector<int32_t> hps) {
        std::vector<int32_t> monsters;
        for (int32_t hp : hps) monsters.push_back(hp < 0 ? -1 : kMonster);
        Monsters(monsters, hps);
    }
    static void Monsters(std::vector<int32_t> monsters, std::vector<int32_t> hps = {}) {
        int e = 0;
        for (int32_t m : monsters) BtlRecord().EnemySlots[e++].MonsterId = m;
        for (; e < kBtlEnemySlots; ++e) BtlRecord().EnemySlots[e].MonsterId = -1;
        BtlResetEnemySlots();
        for (size_t i = 0; i < hps.size() && i < kBtlEnemySlots; ++i)
            if (hps[i] >= 0) BtlRecord().EnemySlots[i].Hp = hps[i];
    }

    // ---- Looking at it ------------------------------------------------------------------------

    static const BtlBattlerRecord& Battler(int32_t k) { return BtlRecord().BattleObjects[kBtlPartyObjectBase + k]; }
    static BtlBattlerRecord& Cmd(int32_t k) { return BtlRecord().BattleObjects[kBtlPartyObjectBase + k]; }
    static BtlCommittedCommand& Committed(int32_t k) { return BtlRecord().CommittedCommands.Slots[k]; }
    // A plan from its two arrays.
    static BtlAutoPlan Plan(std::vector<int32_t> targeted, std::vector<int32_t> hpLeft) {
        BtlAutoPlan p{};
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            p.Targeted[e] = targeted[e];
            p.HpLeft[e] = hpLeft[e];
        }
        return p;
    }

    static constexpr int kHp = 1, kMaxHp = 3, kMp = 4, kMaxMp = 6, kSp = 7, kMaxSp = 9, kConditions = 10;
};

}  // namespace aikit
