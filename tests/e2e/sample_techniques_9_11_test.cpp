// Character 11 in a battle on the sample data set, with a fixed seed, in
// both AnmSkip settings: its missile barrage passes 32 times over its one
// missile row, each pass spawning a missile (generic kind 25) that picks
// its enemy, and the enemies' HP falls.
#include <vector>

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "e2e/sample_rounds.h"
#include "engine/random.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"

namespace {

constexpr uint32_t kSeed = 1110, kClock = 92000;
constexpr int32_t kEnemyHp = 900;
constexpr int32_t kGunner = 0, kOther = 2;  // party slots of characters 11 and 1

class SampleTechniques9_11Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        SetPartyAt({11, -1, 1, -1}, {0, -1, 4, -1});
        samplerounds::ReadyMember(11);
        samplerounds::ReadyMember(1);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        SetAnmSkip(skip);
    }
    static int32_t EnemyHp() {
        int32_t hp = 0;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) hp += BtlEnemy(e)->Hp;
        return hp;
    }
};

TEST_F(SampleTechniques9_11Test, TheBarrageFires32Missiles) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFatalFailure());
        BtlFaultsReset();
        const int32_t before = EnemyHp();
        BtlCmdSetTechnique(kGunner, 0, BTL_TARGET_ALL_ENEMIES);
        BtlCmdSetGuard(kOther);
        samplerounds::Start();
        // The loop count of the missile loop, seen at the end of each frame
        // while the member stands on its rows: one value per pass.
        const BtlObjectRef gunner = BtlPartyObject(kGunner);
        std::vector<int32_t> passes;
        samplerounds::PlayRound([&] {
            const BtlBattlerRecord& r = *BtlObjectRecord(gunner.Object);
            const BtlCommandBuffer& b = *BtlObjectBuffer(gunner.Object);
            for (int32_t row = r.ScriptPc - 2; row <= r.ScriptPc; ++row) {
                if (row < 0 || b.Row(row).Opcode != 124 || b.Row(row).Args[6] != 25) continue;
                if (passes.empty() || passes.back() != r.Loop1Count) passes.push_back(r.Loop1Count);
            }
        });
        ASSERT_EQ(passes.size(), 32u);
        for (int32_t k = 0; k < 32; ++k) EXPECT_EQ(passes[static_cast<size_t>(k)], 32 - k);
        EXPECT_LT(EnemyHp(), before) << "the missiles hit";
        EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
    }
}

}  // namespace
