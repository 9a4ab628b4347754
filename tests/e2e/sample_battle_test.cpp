// A battle on the sample data set, as the cave starts it: the party's battle
// files, the monsters of the story's encounter table, the battle pictures,
// then the battle mode frame by frame with its command input. The members
// run, strike and shout, sparks and numbers appear, the enemy fades and shows
// its experience and money; the short forms (AnmSkip 0) give the first round
// the same outcome. In the cave's own chapter the enemies choose their
// actions, a poisoned member loses HP at the round's end and a victory pays
// its rewards with a level-up flash. The sample's monsters hold the
// sequences their cast styles name.
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/battle_record.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/spells/enemy_cast_styles.h"
#include "battle/rules/rules_formation.h"
#include "data/monster_sprite_offsets.h"
#include "field/map.h"
#include "game/scenario.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_layout.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int32_t kSlime = 0;
constexpr int32_t kSlimeHp = 100;  // more than one blow, so that both members strike
constexpr int32_t kSecondRatHp = 200;  // more than a round of the members' blows
constexpr int32_t kSparkFirst = kBtlHitSparkMsaBase, kSparkLast = kBtlHitSparkMsaBase + 11;
using battlefix::kRoundStep;
constexpr int kMenuStep = 14, kVictoryStep = 32, kResultStep = 33;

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

    // The story and map of an encounter, and a clock at which it draws
    // formation f.
    static void Story(int32_t chapter, int32_t step, int32_t map, int f) {
        SetScenarioVar(kScenarioChapter, chapter);
        SetScenarioVar(kScenarioChapterStep, step);
        SetCurrentMapId(map);
        ClockForRolls({{16, f}}, kClock);
    }
    // One frame of the battle mode. The command menu is left with 自動 (F5,
    // its fifth icon, pressed on every other frame of the menu): every member
    // attacks, spread over the enemies.
    static constexpr int kF5 = 16;
    int menuFrames_ = 0;
    void BattleFrame() {
        const bool menu = BtlRecord().BattleStep == kMenuStep;
        menuFrames_ += menu;
        PlatHeadless::SetKey(KeyTable[kF5], menu && menuFrames_ % 2 == 1);
        BtlMain();
    }

    // A random encounter of the green slimes' table (one slime in slot 1),
    // its enemy made tougher, played until the result window (at most
    // `limit` frames).
    Play Fight(int skip, int limit = 2000) {
        Restart();
        AnmSkip = skip;
        Story(2, 3, 68, 0);
        GameSrand(kSeed);
        StartSampleBattle();
        const int32_t e = 1;
        EXPECT_EQ(BtlEnemy(e)->MonsterId, kSlime);
        BtlEnemy(e)->Hp = kSlimeHp;
        Play p;
        int32_t home[4][2] = {};
        int rounds = 0;
        int32_t lastStep = 0;
        menuFrames_ = 0;
        for (int frame = 0; frame < limit && BtlRecord().BattleStep != kResultStep; ++frame) {
            BattleFrame();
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

// In the cave's chapter its table brings two mountain rats (formation 0):
// the members strike, the second rat (made tougher) chooses its action and
// acts, the poisoned member loses 3-5 HP with a number of the poison's digits
// at the first round's end, and the victory pays both rats' experience and
// money with the level-up flash of the member that rose.
// The enemy slots whose attack or skill list the turn executor started.
int g_enemyActions[kBtlEnemySlots];

TEST_F(SampleBattleTest, InTheCavesChapterTheEnemiesActThePoisonBitesAndTheVictoryPays) {
    constexpr int32_t kRat = 5;
    AnmSkip = 1;
    for (int& n : g_enemyActions) n = 0;
    BtlBuilderTable().EnemyAttack = [](int32_t e, int32_t slot, int32_t* cursor, int32_t inFront) {
        ++g_enemyActions[e];
        BtlEnemyAttack(e, slot, cursor, inFront);
    };
    BtlBuilderTable().EnemySkillAction = [](int32_t e, int32_t kind, int32_t target, int32_t* cursor, int32_t inFront) {
        ++g_enemyActions[e];
        BtlEnemySkillAction(e, kind, target, cursor, inFront);
    };
    Story(SampleLayout::kCaveChapter, SampleLayout::kCaveChapterStep, SampleLayout::kCaveMap, 0);
    StartSampleBattle();
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_EQ(BtlGetEnemyId(e), e == 0 || e == 2 ? kRat : -1) << e;
    // 自動 spreads the members' blows over both rats: the second one gets
    // more HP than a round of them takes, so that it stands to act.
    BtlEnemy(2)->Hp = kSecondRatHp;
    const int32_t leader = GetPartyMember(0);
    SetCharStatus(leader, COND_POISON);
    SetCharLevel(leader, 2);
    SetCharExp(leader, GetNextLevelExp(leader) - 1);
    const int32_t money = GetMoney();
    BtlRecord().BattleStep = 0;
    menuFrames_ = 0;
    int rounds = 0;
    int32_t lastStep = 0, chosen = -1, poisonLoss = -1;
    bool poisonNumber = false, flash = false;
    for (int frame = 0; frame < 3000 && BtlRecord().BattleStep != kResultStep; ++frame) {
        const int32_t hpBefore = GetCharHp(leader);
        BattleFrame();
        const int32_t step = BtlRecord().BattleStep;
        if (step == kRoundStep && lastStep != kRoundStep && ++rounds == 1)
            chosen = BtlObjectRecord(kBtlEnemyObjectBase + 2)->ActKind;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (!a->used || a->msa != kBtlDamageMsa) continue;
            // The poison's number (digit set 13) shows as its row takes the HP.
            if (rounds == 1 && a->seq >= 130 && a->seq < 140 && !poisonNumber) {
                poisonNumber = true;
                poisonLoss = hpBefore - GetCharHp(leader);
            }
            flash = flash || (step >= kVictoryStep && a->seq == 182);
        }
        lastStep = step;
    }
    PlatHeadless::SetKey(KeyTable[kF5], 0);
    ASSERT_EQ(BtlRecord().BattleStep, kResultStep);
    EXPECT_TRUE(chosen == BtlAct::Attack || chosen == BtlAct::Technique) << chosen;
    EXPECT_GE(g_enemyActions[2], 1);
    EXPECT_GE(poisonLoss, 3);
    EXPECT_LE(poisonLoss, 5);
    EXPECT_TRUE(poisonNumber);
    EXPECT_EQ(BtlResultExp(), 2 * BtlMonsterValue(kRat, BtlMon::Exp));
    EXPECT_EQ(BtlResultMoney(), 2 * BtlMonsterValue(kRat, BtlMon::Money));
    EXPECT_EQ(GetMoney(), money + BtlResultMoney());
    EXPECT_NE(BtlResultMemberA(0), 0);
    EXPECT_EQ(GetCharLevel(leader), 3);
    EXPECT_TRUE(flash);
}

// Whether sequence `seq` of slot `msa`, played once and held, reports its end
// within `frames` frames.
bool EndsWithin(int32_t msa, int32_t seq, int frames) {
    return battlefix::SequenceEndsWithin(kBtlEnemyInstanceBase + 1, msa, seq, frames);
}

// Every monster whose files the sample holds has the sequences its cast
// style's rows name (the attack pose of styles 1 and 2, sequence 7 of the
// third file for 3 and 4, ...), each one they play once ends, and the
// standing loop they return to is there; one of them at least casts in style
// 1-3, whose pose would otherwise be lost.
TEST_F(SampleBattleTest, TheSampleMonstersHoldTheSequencesOfTheirCastStyles) {
    constexpr int32_t e = 1;
    constexpr int kPoseFrameLimit = 240;
    int posing = 0;
    const int sampled = ForEachSampleMonster([&](int32_t m) {
        const int32_t style = BtlMonsterSprite(m).CastStyle;
        posing += style >= 1 && style <= 3;
        const BtlObjectRef obj = BtlEnemyObject(e);
        BtlClearBuffer(obj);
        int32_t cursor = 0;
        BtlEnemyCastPose(e, &cursor);
        BtlEnemyCastVoice(e, &cursor);
        BtlEnemyCastEnd(e, &cursor);
        for (int32_t row = 0; row < cursor; ++row) {
            const BtlCommand& c = BtlObjectBuffer(obj.Object)->Row(row);
            int32_t slot = -1, seq = -1;
            bool once = false;  // played once and held: a wait may hang on its end
            if (c.Opcode == 26 || c.Opcode == 27) {
                slot = c.Args[0];
                seq = c.Args[1];
                once = c.Opcode == 27 && (c.Args[2] & ANIME_END_MASK) == ANIME_END_HOLD;
            } else if (c.Opcode == 19 || c.Opcode == 22) {
                slot = BtlEnemyOwnMsa(e, 0);  // the file it stands in
                seq = c.Args[0];
                once = c.Opcode == 22;
            }
            if (slot < 0) continue;
            ASSERT_GE(slot, BtlEnemyOwnMsa(e, 0));
            ASSERT_LE(slot, BtlEnemyOwnMsa(e, 3));
            EXPECT_GT(MsaGetSlot(slot)->seqCount, seq) << "row " << row << ": sequence " << seq << " of slot " << slot;
            if (once) {
                EXPECT_TRUE(EndsWithin(slot, seq, kPoseFrameLimit))
                    << "row " << row << ": sequence " << seq << " of slot " << slot << " never ends";
            }
        }
        EXPECT_GT(MsaGetSlot(BtlEnemyOwnMsa(e, 0))->seqCount, BtlMonsterValue(m, BtlMon::StandSeq));
    });
    EXPECT_GE(sampled, 4);
    EXPECT_GE(posing, 1);
}

}  // namespace
