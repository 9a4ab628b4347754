// Character 5 in a battle on the sample data set, as the cave starts it with
// characters 5 and 2 in the party (set by the test), with a fixed seed, in
// both AnmSkip settings: its fiery slashes set the enemy burning (with its
// mark) after any blow that lands; its fireball's fragments strike random
// enemies, and an enemy that falls to one of them is left alone by the
// rest; its cross cut fells an enemy for half its maximum HP; its element
// slash strikes; its fire absorb and fire wall start their lasting buffs and
// its sealing flames fly to the enemies. The scripts play through without a
// fault.
#include <vector>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/battle_turn.h"
#include "battle/effects/techniques/character5.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"
#include "e2e/sample_rounds.h"

namespace {

constexpr uint32_t kSeed = 5151, kClock = 92000;
constexpr int32_t kEnemyHp = 900, kMaxLife = 999, kLife = 600;  // ReadyMember: 999 HP at most
constexpr int32_t kSword = 0, kOther = 2;  // party slots of characters 5 and 2
constexpr int kHp = 1;  // character record field

using samplerounds::FirstEnemy;

class SampleTechniques5Test : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // The cave's battle waiting for its first commands, then `skip`.
    static void WaitingBattle(int32_t skip) {
        SetAnmSkip(1);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        SetPartyAt({5, -1, 2, -1}, {0, -1, 4, -1});
        samplerounds::ReadyMember(5);
        samplerounds::ReadyMember(2);
        SetCharRecordValue(5, kHp, kLife);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        SetAnmSkip(skip);
    }
    // One round: character 5's technique, character 2 on guard.
    template <class Each>
    static void Round(int32_t index, int32_t code, Each each) {
        BtlCmdSetTechnique(kSword, index, code);
        BtlCmdSetGuard(kOther);
        samplerounds::Start();
        samplerounds::PlayRound(each);
    }
    static void Round(int32_t index, int32_t code) {
        Round(index, code, [] {});
    }
    // `body` on a battle of its own in each AnmSkip setting; no fault from
    // the first round on.
    template <class Body>
    void InBothSettings(Body body) {
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
            WaitingBattle(skip);
            ASSERT_FALSE(HasFatalFailure());
            BtlFaultsReset();
            body();
            EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
        }
    }
    static std::vector<int32_t> Present() {
        std::vector<int32_t> out;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) out.push_back(e);
        return out;
    }
};

TEST_F(SampleTechniques5Test, TheSlashesBurnAndTheFireballsFragmentsStrikeAtRandom) {
    InBothSettings([] {
        const std::vector<int32_t> enemies = Present();
        ASSERT_GE(enemies.size(), 2u) << "the cave's battle has several enemies";
        const int32_t e = enemies[0];

        // The slashes: three blows at level 0; any that lands burns.
        Round(0, e);
        EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << "a blow landed";
        ASSERT_EQ(BtlMonsterValue(BtlEnemy(e)->MonsterId, BtlMon::ConditionImmunity + COND_BURN), 0);
        EXPECT_NE(BtlEnemy(e)->Conditions[COND_BURN], 0);
        EXPECT_NE(AnimeGetSeq(kBtlEnemyMarkInstanceBase + kBtlEnemyMarkStride * e + COND_BURN, nullptr), -1)
            << "its burn mark shows";

        // The fireball at level 3 (24 fragments): the first enemy at 1 HP
        // falls to the first fragment that finds it; the rest leave it be.
        SetCharTechLevel(5, 3, 30000);
        for (int32_t k : enemies) BtlEnemy(k)->Hp = kEnemyHp;
        BtlEnemy(e)->Hp = 1;
        bool fallen = false;
        Round(3, BTL_TARGET_ALL_ENEMIES, [&] { fallen = fallen || BtlEnemy(e)->MonsterId == -1; });
        EXPECT_EQ(BtlEnemy(e)->Hp, 0);
        EXPECT_TRUE(fallen) << "its defeat played to its end";
        int32_t struck = 0;
        for (size_t i = 1; i < enemies.size(); ++i) struck += BtlEnemy(enemies[i])->Hp < kEnemyHp;
        EXPECT_GE(struck, 1) << "the fragments fell on the others too";
    });
}

TEST_F(SampleTechniques5Test, TheCrossCutElementSlashAndTheCastsInPlace) {
    InBothSettings([] {
        const int32_t e = FirstEnemy();
        ASSERT_GE(e, 0);

        // The cross cut: half the maximum HP paid, the enemy felled (a sample
        // monster can be felled outright).
        int32_t hp = GetCharHp(5), paid = 0;
        Round(1, e, [&] {
            if (hp - GetCharHp(5) == kMaxLife / 2) ++paid;
            hp = GetCharHp(5);
        });
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(BtlEnemy(e)->Hp, 0);
        SetCharRecordValue(5, kHp, kLife);

        // The element slash at level 2 on the next enemy.
        const int32_t next = FirstEnemy();
        ASSERT_GE(next, 0);
        SetCharTechLevel(5, 2, 20000);
        Round(2, next);
        EXPECT_EQ(GetCharSp(5), 300 - 24 - 4) << "both results paid";

        // Fire absorb on the member, the fire wall on the party (its list
        // ends at the empty party slot 1).
        Round(4, kSword);
        EXPECT_GT(BtlGlobals().PartyStatus[kSword][BtlStatus::FireWall].RoundsLeft, 0);
        Round(6, BTL_TARGET_ALL_PARTY);
        EXPECT_GT(BtlGlobals().PartyStatus[kSword][BtlStatus::FireGuard].RoundsLeft, 0);

        // The sealing flames on the enemies' front row.
        Round(5, BTL_TARGET_FRONT_ROW);
    });
}

// Every file character 5's battles load, with the sequences its scripts and
// impacts play: the battle figure (up to sequence 12, the fireball's pose),
// the aura pairs 0-3, and each technique animation.
TEST_F(SampleTechniques5Test, ItsFilesHaveTheSequencesItsScriptsPlay) {
    const struct {
        const char* name;
        int sequences;
    } files[] = {
        {"C_B050.msa", 13},   {"C_T0500j.msa", 4}, {"c_t05000.msa", 5}, {"c_t05010.msa", 2},
        {"c_t05020.msa", 3},  {"c_t05021.msa", 3}, {"c_t05022.msa", 3}, {"c_t05023.msa", 3},
        {"c_t05024.msa", 3},  {"c_t05025.msa", 3}, {"c_t05030.msa", 6}, {"c_t05040.msa", 1},
        {"c_t05050.msa", 5},  {"c_t05060.msa", 1},
    };
    constexpr int kSlot = 999;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_GT(MsaLoad("grpdata.pac", f.name, kSlot, 12000), 0);
        EXPECT_GE(MsaGetSlot(kSlot)->seqCount, f.sequences);
        MsaFree(kSlot, 1);
    }
}

}  // namespace
