// The thunder dragon and the void column in a battle on the sample data set,
// as the cave starts it: once the battle waits for its first commands, the
// first member casts alone in a new round, which is played to its end.
//
// The dragon (spell 11): in the full forms, while its strikes run, one-shot
// strikes of the member's second effect animation ("mag0140.msa") stand on
// both enemy rows' lines, drawn over the background (a frame of them is
// written as a PNG file and read back); in both forms every enemy loses the
// amount the casting's result left, the battle windows show again and the
// battle asks for commands.
//
// The void column (spell 17): the impact takes the casting's tint over and
// hands the bright one back (in the full forms the background brightens past
// neutral); in both forms the column's enemies lose their amounts, every
// tint request is off and the tint neutral at the round's end, and every
// effect object and sound channel is free again.
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "e2e/sample_rounds.h"
#include "engine/anime.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "support/sample_suite.h"
#include "tools/png_writer.h"

namespace {

constexpr uint32_t kSeed = 5151, kClock = 90000;
using samplerounds::kCommandOpenStep;
using samplerounds::kRoundStep;
constexpr int32_t kW = 640, kH = 480;
constexpr int32_t kCaster = 0;
constexpr int32_t kEnemyHp = 900;
constexpr int32_t kDragon = 11, kVoidColumn = 17, kAllEnemies = 6, kFirstColumnCode = 10;

class SampleSpellThunderTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // The cave's battle waiting for its first commands, every enemy at
    // kEnemyHp; the frame of an empty round.
    static std::vector<uint16_t> WaitingBattle(int32_t anmSkip) {
        SetAnmSkip(anmSkip);
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        samplerounds::RunToCommands(kEnemyHp);
        BtlRecord().BattleStep = kRoundStep;
        BtlMain();
        return std::vector<uint16_t>(BtlWorkBuffer(), BtlWorkBuffer() + kW * kH);
    }
    // The first member alone casts `spell` at `code` in a new round.
    static void Cast(int32_t spell, int32_t code) {
        BtlCmdSetSpell(kCaster, spell, code);
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        q.Actors[0] = kCaster;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        BtlRecord().BattleStep = kRoundStep;
    }
    // Pixels of the box around `c` that differ from `base`.
    static int Changed(const std::vector<uint16_t>& base, BtlPoint c, int half) {
        int n = 0;
        for (int y = c.Y - half; y <= c.Y + half; ++y)
            for (int x = c.X - half; x <= c.X + half; ++x) {
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const size_t i = static_cast<size_t>(y * kW + x);
                n += BtlWorkBuffer()[i] != base[i];
            }
        return n;
    }
    // The round is over and everything is free again.
    static void ExpectSettled() {
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << "tint " << k;
        for (uint8_t t : BtlGlobals().Tint) EXPECT_EQ(t, 128);
        EXPECT_EQ(BtlGlobals().UiShown, 1);
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch)
            EXPECT_EQ(SndChannelBuffer(ch), PlatSound{}) << "channel " << ch;
    }
    // Every present enemy (of `only`, when given) lost exactly the amount of
    // its slot; the others kept their HP.
    static void ExpectStruck(const std::vector<int32_t>& only) {
        const BtlBattlerRecord& caster = *BtlObjectRecord(kCaster);
        int struck = 0;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            bool listed = only.empty();
            for (int32_t o : only) listed = listed || o == e;
            const int32_t amount = caster.ScriptVars[BtlVar::Amounts + e];
            EXPECT_EQ(BtlEnemy(e)->Hp, listed ? std::max(0, kEnemyHp - amount) : kEnemyHp) << "enemy " << e;
            struck += listed && amount > 0;
        }
        EXPECT_GT(struck, 0);
    }
};

// In the full forms the strikes stand on the two lines of both enemy rows
// (from 80 px before enemy slot 3 and 80 px past enemy slot 2) and are drawn.
TEST_F(SampleSpellThunderTest, TheThunderDragonStrikesBothEnemyRows) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        const std::vector<uint16_t> base = WaitingBattle(skip);
        ASSERT_FALSE(HasFailure());
        const BtlPoint back = BtlEnemyStand(3), front = BtlEnemyStand(2);
        const BtlPoint backStart{back.X - 80, back.Y + 41}, frontStart{front.X + 80, front.Y - 39};
        const int32_t strikeMsa = BtlPartyEffectMsa(kCaster, 1);
        Cast(kDragon, kAllEnemies);
        bool onBack = false, onFront = false, shown = false;
        int frames = 0;
        for (; frames < 1500 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                if (!a->used || a->msa != strikeMsa || a->seq != 0) continue;
                const bool b = a->x == backStart.X && a->y == backStart.Y;
                const bool f = a->x == frontStart.X && a->y == frontStart.Y;
                onBack = onBack || b;
                onFront = onFront || f;
                if (!b || shown) continue;
                shown = true;
                // The pair's first strikes, drawn at both lines' starts.
                EXPECT_GT(Changed(base, {backStart.X, backStart.Y - 1}, 8), 20);
                EXPECT_GT(Changed(base, {frontStart.X, frontStart.Y - 1}, 8), 20);
                ASSERT_TRUE(PngWriteFrame16("spell_thunder_dragon.png", BtlWorkBuffer(), kW, kH, kW,
                                            GetPixelFormat().greenMax == 63 ? 565 : 555));
                PngImage image;
                EXPECT_EQ(PngReadFile("spell_thunder_dragon.png", &image), PngReadError::None);
            }
        }
        EXPECT_LT(frames, 1500);
        EXPECT_EQ(onBack, skip == 1);
        EXPECT_EQ(onFront, skip == 1);
        ExpectStruck({});
        ExpectSettled();
    }
}

// The void column on the first enemy's column hands the tint over.
TEST_F(SampleSpellThunderTest, TheVoidColumnHandsItsTintBack) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "AnmSkip " << skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFailure());
        int32_t col = -1;
        for (int32_t e = 0; e < kBtlEnemySlots && col < 0; ++e)
            if (BtlEnemyPresent(e)) col = e % 3;
        ASSERT_GE(col, 0);
        Cast(kVoidColumn, kFirstColumnCode + col);
        bool bright = false;
        int frames = 0;
        for (; frames < 1500 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            bright = bright || BtlGlobals().Tint[0] > 128;
        }
        EXPECT_LT(frames, 1500);
        EXPECT_EQ(bright, skip == 1);
        ExpectStruck({col, col + 3});
        ExpectSettled();
    }
}

}  // namespace
