// Character 8 in a battle on the sample data set, as the cave starts it with
// characters 8 and 0 in the party, with a fixed seed, in both AnmSkip
// settings: its knife volley at level 3 throws its twelve knives and the
// finale pair at the first enemy, whose HP falls, and the member ends its
// action at home.
#include <algorithm>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"
#include "e2e/sample_rounds.h"

namespace {

constexpr uint32_t kSeed = 4808, kClock = 93000;
constexpr int32_t kEnemyHp = 900;
constexpr int32_t kThrower = 0, kOther = 2;  // party slots of characters 8 and 0
constexpr int32_t kKnifeKind = 17, kFinaleKind = 18;
// Character record fields.
constexpr int kLevel = 0, kHp = 1, kMaxHp = 3, kMpField = 4, kMaxMp = 6, kSp = 7, kMaxSp = 9;

class SampleTechniques8Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    static void Ready(int32_t c) {
        for (auto [field, value] : {std::pair{kLevel, 10}, std::pair{kMaxHp, 999}, std::pair{kHp, 300},
                                    std::pair{kMaxMp, 300}, std::pair{kMpField, 300}, std::pair{kMaxSp, 300},
                                    std::pair{kSp, 300}})
            SetCharRecordValue(c, field, value);
        for (int32_t t = 0; t < 10; ++t) SetCharTechLevel(c, t, 0);
    }
    // The knife rows of kind `kind` in the thrower's buffer now.
    static int Knives(int32_t kind) {
        int n = 0;
        const BtlCommandBuffer& b = Buffer(BtlPartyObject(kThrower));
        for (int32_t r = 0; r < kBtlCommandRows; ++r) n += b.Row(r).Opcode == 124 && b.Row(r).Args[6] == kind;
        return n;
    }
};

TEST_F(SampleTechniques8Test, TheLevelThreeKnifeVolleyStrikesTheEnemy) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        SetAnmSkip(1);
        SetPartyAt({8, -1, 0, -1}, {0, -1, 4, -1});
        Ready(8);
        Ready(0);
        SetCharTechLevel(8, 0, 30000);
        ASSERT_TRUE(StartSampleBattleAtCommands(kClock, kSeed));
        samplerounds::RunToCommands(kEnemyHp);
        ASSERT_FALSE(HasFatalFailure());
        SetAnmSkip(skip);
        const int32_t e = samplerounds::FirstEnemy();
        ASSERT_GE(e, 0);
        BtlFaultsReset();

        BtlCmdSetTechnique(kThrower, 0, e);
        BtlCmdSetGuard(kOther);
        samplerounds::Start();
        int knives = 0, finale = 0;
        samplerounds::PlayRound([&] {
            knives = std::max(knives, Knives(kKnifeKind));
            finale = std::max(finale, Knives(kFinaleKind));
        });
        EXPECT_EQ(knives, 12);
        EXPECT_EQ(finale, 2);
        EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << "the knives strike";
        const BtlPoint home = BtlMemberStand(kThrower);
        EXPECT_EQ(Rec(BtlPartyObject(kThrower)).PosX, home.X * 65536);
        EXPECT_EQ(Rec(BtlPartyObject(kThrower)).PosY, home.Y * 65536);
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        Restart();
    }
}

}  // namespace
