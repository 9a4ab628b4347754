// A battle on the sample data set, as the cave starts it: the party's battle
// files, the slime, the battle pictures, then the battle mode frame by frame
// with its command input. The members run, strike and shout, sparks and
// numbers appear, the slime fades and shows its experience and money; the
// short forms (AnmSkip 0) give the first round the same outcome.
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int32_t kSlime = 0;
constexpr int32_t kSlimeHp = 100;  // more than one blow, so that both members strike
constexpr int32_t kSparkFirst = kBtlHitSparkMsaBase, kSparkLast = kBtlHitSparkMsaBase + 11;
constexpr int kRoundStep = 2, kMenuStep = 14, kVictoryStep = 32, kResultStep = 33;

class SampleBattleTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }

    // What a battle showed and where it stood after its first round.
    struct Play {
        std::vector<int32_t> hpAfterRound1, enemiesAfterRound1;
        int roundFrames = 0;
        bool memberRan[4] = {}, voice = false, spark = false, digit = false, reward = false, fade = false;
        int32_t exp = 0, money = 0;
        bool won = false;
    };

    // The random encounter of the cave, its enemy made tougher, played until
    // the result window (at most `limit` frames).
    Play Fight(int skip, int limit = 2000) {
        Restart();
        AnmSkip = skip;
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        const int32_t e = 1;
        EXPECT_EQ(BtlEnemy(e)->MonsterId, kSlime);
        BtlEnemy(e)->Hp = kSlimeHp;
        Play p;
        int32_t home[4][2] = {};
        int rounds = 0;
        int32_t lastStep = 0;
        // The command menu is left with 自動 (F5, its fifth icon): every
        // member attacks the first enemy.
        constexpr int kF5 = 16;
        int menuFrames = 0;
        for (int frame = 0; frame < limit && BtlRecord().BattleStep != kResultStep; ++frame) {
            const bool menu = BtlRecord().BattleStep == kMenuStep;
            menuFrames += menu;
            PlatHeadless::SetKey(KeyTable[kF5], menu && menuFrames % 2 == 1);
            BtlMain();
            const int32_t step = BtlRecord().BattleStep;
            if (step == kRoundStep && lastStep != kRoundStep) {
                ++rounds;
                for (int32_t k : {0, 2}) AnimeGetPos(k, &home[k][0], &home[k][1]);
            }
            if (step != kRoundStep && lastStep == kRoundStep && rounds == 1) {
                for (int32_t s = 0; s < kBtlEnemySlots; ++s) {
                    p.hpAfterRound1.push_back(BtlEnemyPresent(s) ? BtlEnemy(s)->Hp : 0);
                    p.enemiesAfterRound1.push_back(BtlEnemy(s)->MonsterId);
                }
            }
            if (step == kRoundStep && rounds == 1) ++p.roundFrames;
            lastStep = step;
            for (int32_t k : {0, 2}) {
                int32_t x = 0, y = 0;
                AnimeGetPos(k, &x, &y);
                if (step == kRoundStep && x < home[k][0] - 40) p.memberRan[k] = true;
            }
            p.voice = p.voice || SndIsPlaying(3) || SndIsPlaying(5);
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                if (!a->used) continue;
                p.spark = p.spark || (a->msa >= kSparkFirst && a->msa <= kSparkLast);
                p.digit = p.digit || (a->msa == kBtlDamageMsa && a->seq < 160);
                p.reward = p.reward || (a->msa == kBtlDamageMsa && a->seq >= 160 && a->seq < 182);
            }
            const AnimeInstance* slime = AnimeGetInstance(kBtlEnemyInstanceBase + e);
            p.fade = p.fade || (slime->used && slime->r < kBtlNeutral && slime->drawMode == 2048);
            p.won = p.won || step == kVictoryStep;
        }
        PlatHeadless::SetKey(KeyTable[kF5], 0);
        p.exp = BtlGlobals().Result.Experience;
        p.money = BtlGlobals().Result.Money;
        return p;
    }
};

TEST_F(SampleBattleTest, TheMembersStrikeAndTheSlimeFallsWithItsRewards) {
    const Play full = Fight(1);
    EXPECT_TRUE(full.won);
    EXPECT_TRUE(full.memberRan[0]);
    EXPECT_TRUE(full.memberRan[2]);
    EXPECT_TRUE(full.voice);
    EXPECT_TRUE(full.spark);
    EXPECT_TRUE(full.digit);
    EXPECT_TRUE(full.reward);
    EXPECT_TRUE(full.fade);
    EXPECT_EQ(full.exp, BtlMonsterValue(kSlime, BtlMon::Exp));
    EXPECT_EQ(full.money, BtlMonsterValue(kSlime, BtlMon::Money));
    ASSERT_EQ(full.hpAfterRound1.size(), 6u);
    EXPECT_LT(full.hpAfterRound1[1], kSlimeHp);

    // The same battle with the short forms: nobody leaves its place, the
    // first round ends sooner with the same outcome.
    const Play brief = Fight(0);
    EXPECT_TRUE(brief.won);
    EXPECT_FALSE(brief.memberRan[0]);
    EXPECT_FALSE(brief.memberRan[2]);
    EXPECT_EQ(brief.hpAfterRound1, full.hpAfterRound1);
    EXPECT_EQ(brief.enemiesAfterRound1, full.enemiesAfterRound1);
    EXPECT_LT(brief.roundFrames, full.roundFrames);
    EXPECT_EQ(brief.exp, full.exp);
    EXPECT_EQ(brief.money, full.money);
}

// The files the attack lists play are there: "damage.msa" with every glyph
// sequence the pop-ups name (digit sets 0-15, money and experience digits,
// the two labels, markers 0-8), the twelve spark pictures, and the sounds of
// the sparks, the markers, the hop and the first members' shouts.
TEST_F(SampleBattleTest, ThePopUpsSparksAndShoutsHaveTheirFiles) {
    BtlLoadUiGraphics();
    EXPECT_EQ(MsaGetSlot(kBtlDamageMsa)->seqCount, 182 + 9);
    for (int32_t n = kSparkFirst; n <= kSparkLast; ++n) EXPECT_GT(MsaGetSlot(n)->seqCount, 0) << n;
    for (const char* wave : {"WAV\\094.wav", "WAV\\095.wav", "WAV\\096.wav", "WAV\\097.wav", "WAV\\111.wav",
                             "WAV\\083.wav", "WAV\\027.wav", "WAV\\115.wav", "WAV\\014.wav", "WAV\\028.wav",
                             "WAV\\kake_01.wav", "WAV\\kake_70.wav", "WAV\\kake_28.wav", "WAV\\kake_29.wav"}) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(SndLoadWave(7, wave), 1);
        SndFreeWave(7);
    }
}

}  // namespace
