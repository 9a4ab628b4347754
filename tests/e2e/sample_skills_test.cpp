// An enemy skill in a battle on the sample data set, as the cave starts it:
// the first of the cave's slimes stands in for a part of the last boss (its AI
// pattern 3 casts the strongest fire skill while it is the only part
// standing). Once the battle waits for commands the enemies think, and the
// slime alone acts in the round. With the full forms it takes its casting
// pose (sequence 1 of its own file), two ray bursts start at its casting
// point (its emitter 4 + slot and emitter 10) and the tint request of the
// fire skills is raised while it casts; the party loses the amounts the
// skill's result left and burns. With the short forms none of that shows,
// but the outcome is the same. Either way the tint request is lowered again,
// every effect object is free and the battle asks for commands.
#include <string>

#include "battle/actions/ray_burst.h"
#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "engine/anime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "sample_skill_rounds.h"
#include "tools/mksample/sample.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
using samplerounds::kCommandOpenStep;
using samplerounds::kRoundStep;
constexpr int32_t kPart = 121;     // the first part of the last boss: AI pattern 3
constexpr int32_t kSlime = 0;      // whose files the sample holds
constexpr int32_t kFireCast = 4;   // the strongest fire skill
constexpr int32_t kCastPose = 1, kFireTint = 0;

class SampleSkillsTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
        SetMonster(kPart, sampleskills::StandInRow(kSlime, 3, 5, 400));
    }
    void TearDown() override {
        BtlMonsterStandInReset();
        BattleTest::TearDown();
    }

    // The cave's battle with the stand-in alone, waiting for commands; the
    // members hale.
    static void WaitingBattle(int32_t anmSkip) {
        AnmSkip = anmSkip;
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        ASSERT_NO_FATAL_FAILURE(samplerounds::RunToCommands());
        // The first slime becomes the stand-in (the same files, the part's AI).
        BtlEnemySlot& s = *BtlEnemy(0);
        ASSERT_EQ(s.MonsterId, kSlime);
        s.MonsterId = kPart;
        s.AiPattern = BtlMonsterValue(kPart, BtlMon::AiPattern);
        s.SkillsLeft = s.SkillsMax = BtlMonsterValue(kPart, BtlMon::SkillUses);
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            if (!BtlMemberPresent(p)) continue;
            SetCharRecordValue(GetPartyMember(p), 3, 999);
            SetCharRecordValue(GetPartyMember(p), 1, 999);
        }
    }

    static void Play(int32_t anmSkip) {
        WaitingBattle(anmSkip);
        ASSERT_FALSE(testing::Test::HasFailure());
        BtlEnemyAi();
        const BtlBattlerRecord& slime = *BtlObjectRecord(BtlEnemyObject(0).Object);
        ASSERT_EQ(slime.ActKind, BtlAct::Technique);
        ASSERT_EQ(slime.TechId, kFireCast);
        sampleskills::EnemyAloneRound(0);

        int32_t hp[kBtlPartySlots] = {};
        bool pose = false, burstOwn = false, burstTen = false, tinted = false, kept = false;
        int frames = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            const AnimeInstance* a = AnimeGetInstance(kBtlEnemyInstanceBase + 0);
            pose = pose || (a->used && a->msa == BtlEnemyOwnMsa(0, 0) && a->seq == kCastPose);
            burstOwn = burstOwn || RayBurstGet(4)->active;
            burstTen = burstTen || RayBurstGet(10)->active;
            tinted = tinted || BtlGlobals().TintRequests[kFireTint] > 0;
            if (!kept && slime.ActKind == BtlAct::Finished) {
                kept = true;  // before the round's end takes the burns' due
                for (int32_t p = 0; p < kBtlPartySlots; ++p)
                    if (BtlMemberPresent(p)) hp[p] = GetCharHp(GetPartyMember(p));
            }
        }
        EXPECT_EQ(pose, anmSkip != 0) << "the casting pose";
        EXPECT_EQ(burstOwn, anmSkip != 0) << "the first burst";
        EXPECT_EQ(burstTen, anmSkip != 0) << "the second burst";
        EXPECT_EQ(tinted, anmSkip != 0) << "the fire's tint request";
        ASSERT_TRUE(kept);
        int hit = 0;
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            if (!BtlMemberPresent(p)) continue;
            SCOPED_TRACE(p);
            const int32_t amount = slime.ScriptVars[BtlVar::Amounts + p];
            EXPECT_GT(amount, 0);
            EXPECT_EQ(hp[p], 999 - amount);
            EXPECT_NE(GetCharStatus(GetPartyMember(p), COND_BURN), 0);
            ++hit;
        }
        EXPECT_GT(hit, 0);
        EXPECT_LT(frames, 900);
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_EQ(BtlGlobals().TintRequests[kFireTint], 0);
        EXPECT_EQ(BtlEffectsIdle(), 1);
        EXPECT_EQ(BtlEnemy(0)->SkillsLeft, 4);
    }
};

TEST_F(SampleSkillsTest, TheFireCastInTheCaveBattle) { Play(1); }

TEST_F(SampleSkillsTest, TheShortFireCastTakesTheSameToll) { Play(0); }

}  // namespace
