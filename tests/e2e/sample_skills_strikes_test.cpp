// An enemy's column strike in a battle on the sample data set, as the cave
// starts it: the first of the cave's slimes stands in for a monster whose
// action numbers all charge a column (type 24). Once the battle waits for
// commands the enemies think, and the slime alone acts in the round. It
// leaps up (its height rises and sinks) to a point before the column,
// charges onto the front position, strikes, and walks home; the members lose
// the numbers its list wrote, every mark is released, every effect object is
// free and the battle asks for commands again.
#include <algorithm>
#include <string>

#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/party.h"
#include "sample_rounds.h"
#include "sample_skill_rounds.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int32_t kStandIn = 30;  // a monster of the AI's action numbers
constexpr int32_t kSlime = 0;     // whose files the sample holds
constexpr int32_t kChargeColumn = 97;  // the action number of type 24 on a member's column
constexpr int32_t kFirstAction = 51, kFallback = 55;

class SampleSkillStrikesTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
        battlefix::MonsterRow row = sampleskills::StandInRow(kSlime, 0, 5, 400);
        for (int32_t c = kFirstAction; c <= kFallback; ++c) row.Col(c, kChargeColumn);
        SetMonster(kStandIn, row);
    }
    void TearDown() override {
        BtlMonsterStandInReset();
        BattleTest::TearDown();
    }
};

TEST_F(SampleSkillStrikesTest, TheColumnChargeInTheCaveBattle) {
    AnmSkip = 1;
    PlatHeadless::SetTime(kClock);
    GameSrand(kSeed);
    StartSampleBattle();
    samplerounds::RunToCommands(400);
    ASSERT_FALSE(HasFailure());
    BtlEnemySlot& s = *BtlEnemy(0);
    ASSERT_EQ(s.MonsterId, kSlime);
    s.MonsterId = kStandIn;
    s.AiPattern = 0;
    s.SkillsLeft = s.SkillsMax = 5;
    s.Hit = 200;  // a sure hit: the charge strikes
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        SetCharRecordValue(GetPartyMember(p), 3, 999);
        SetCharRecordValue(GetPartyMember(p), 1, 999);
    }
    BtlEnemyAi();
    BtlBattlerRecord& slime = *BtlObjectRecord(BtlEnemyObject(0).Object);
    ASSERT_EQ(slime.ActKind, BtlAct::Technique);
    ASSERT_EQ(slime.TechId, 24);
    ASSERT_GE(slime.TechTarget, 10);
    ASSERT_LE(slime.TechTarget, 12);
    const int32_t column = slime.TechTarget - 10;
    sampleskills::EnemyAloneRound(0);

    BtlPoint front{};
    BtlGetFormationPos(column, &front.X, &front.Y);
    const BtlPoint home = BtlEnemyStand(0);
    int32_t highest = 0;
    bool launched = false, charged = false;
    BtlCommandBuffer list{};
    samplerounds::PlayRound([&] {
        const int32_t x = slime.PosX >> 16, y = slime.PosY >> 16;
        highest = std::max(highest, slime.PosZ >> 16);
        launched = launched || (x == front.X - 128 && y == front.Y - 64);
        charged = charged || (x == front.X && y == front.Y);
        if (slime.ActKind != BtlAct::Finished && slime.ScriptPc > 0) list = *BtlObjectBuffer(BtlEnemyObject(0).Object);
    });
    EXPECT_EQ(highest, 32) << "four frames of 8 pixels up";
    EXPECT_TRUE(launched) << "the launch point";
    EXPECT_TRUE(charged) << "onto the front position";
    EXPECT_EQ(slime.PosX >> 16, home.X);
    EXPECT_EQ(slime.PosY >> 16, home.Y);

    // The numbers the list wrote (op 144 names the member) are what the
    // members lost.
    int32_t written[kBtlPartySlots] = {};
    int numbers = 0;
    for (int32_t row = 0; row < kBtlCommandRows && list.Row(row).Opcode != 15; ++row) {
        const BtlCommand& c = list.Row(row);
        if (c.Opcode == 144 && c.Args[3] >= 0 && c.Args[3] < kBtlPartySlots) {
            written[c.Args[3]] += c.Args[0];
            ++numbers;
        }
    }
    EXPECT_GT(numbers, 0);
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        SCOPED_TRACE(p);
        EXPECT_EQ(GetCharHp(GetPartyMember(p)), 999 - written[p]);
        EXPECT_EQ(BtlObjectRecord(BtlPartyObject(p).Object)->ScriptVars[BtlVar::EngagedBy], -1);
    }
    EXPECT_EQ(BtlEffectsIdle(), 1);
    EXPECT_EQ(s.SkillsLeft, 4);
}

}  // namespace
