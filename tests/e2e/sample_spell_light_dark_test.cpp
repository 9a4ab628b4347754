// The light and dark spells in the cave battle of the sample data set: the
// first member casts the cross of light (spell 12) and the demon mist (spell
// 14) on an enemy, and summons the angel (spell 13) and the demon (spell
// 15) on every enemy, with the full and the short forms. With the full forms
// the cross and the mist show their level's sequence one pixel below the
// enemy's spot; during the angel's descent the whole scene, a standing
// member's sprite with it, is drawn 24 px lower each frame for 10 frames and
// then comes back (a frame written as a PNG file). Either way the enemies
// lose the amounts the casting's result left, every effect object and sound
// channel is free again, the view is at (-320, -240), the tint neutral with
// no request left, and the battle asks for commands.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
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
using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;
constexpr int32_t kW = 640, kH = 480;
constexpr int32_t kCaster = 0;    // character 0
constexpr int32_t kStanding = 2;  // a member who stands still through the cast
constexpr int32_t kEnemyHp = 500;
constexpr int kCap = 1500;

using Picture = std::vector<uint16_t>;

class SampleLightDarkTest : public battlefix::SampleDataTest<battlefix::BattleTest> {
protected:
    // The cave's battle waiting for its first commands, every enemy at 500 HP.
    static void WaitingBattle(int32_t anmSkip) {
        AnmSkip = anmSkip;
        ASSERT_TRUE(StartSampleBattleAtCommands(kClock, kSeed));
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) BtlEnemy(e)->Hp = kEnemyHp;
        AddCharMp(GetPartyMember(kCaster), 999);
    }
    static int32_t FirstEnemy() {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) return e;
        return -1;
    }
    // The first member alone casts `spell` at `code` in a new round; `look`
    // is called after each frame of it. Returns the frames it took.
    template <class Look>
    static int Cast(int32_t spell, int32_t code, Look&& look) {
        BtlCmdSetSpell(kCaster, spell, code);
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        q.Actors[0] = kCaster;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        BtlRecord().BattleStep = kRoundStep;
        int frames = 0;
        for (; frames < kCap && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            look();
        }
        return frames;
    }
    // Nothing of the cast is left, the view and the tint as they were.
    static void ExpectOver(int frames) {
        EXPECT_LT(frames, kCap);
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch)
            EXPECT_EQ(SndChannelBuffer(ch), PlatSound{}) << "channel " << ch;
        EXPECT_EQ(BtlGlobals().CameraX, -320);
        EXPECT_EQ(BtlGlobals().CameraY, -240);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(BtlGlobals().Tint[k], 128) << k;
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
    }
    static Picture Frame() { return Picture(BtlWorkBuffer(), BtlWorkBuffer() + kW * kH); }
    static void WritePng(const char* name) {
        ASSERT_TRUE(PngWriteFrame16(name, BtlWorkBuffer(), kW, kH, kW, GetPixelFormat().greenMax == 63 ? 565 : 555));
        PngImage image;
        EXPECT_EQ(PngReadFile(name, &image), PngReadError::None);
    }
};

// The cross of light and the demon mist on the first enemy, in both forms.
TEST_F(SampleLightDarkTest, TheCrossAndTheMistStrikeOneEnemy) {
    for (int32_t spell : {12, 14})
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "spell " << spell << ", AnmSkip " << skip);
            WaitingBattle(skip);
            ASSERT_FALSE(HasFailure());
            const int32_t enemy = FirstEnemy();
            ASSERT_GE(enemy, 0);
            const BtlPoint spot = BtlEnemyStand(enemy);
            const int32_t level = GetCharSpellLevel(GetPartyMember(kCaster), spell) / 10000;
            const BtlBattlerRecord& caster = *BtlObjectRecord(kCaster);
            int32_t amount = -1, hpAtHit = 0;
            bool shown = false;
            const int frames = Cast(spell, enemy, [&] {
                if (BtlEnemy(enemy)->Hp != kEnemyHp && amount < 0) {
                    amount = caster.ScriptVars[BtlVar::Amounts];
                    hpAtHit = BtlEnemy(enemy)->Hp;
                }
                for (int32_t s = 0; s < kBtlOneShotEffects && !shown; ++s) {
                    const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                    shown = a->used && a->msa == BtlPartyEffectMsa(kCaster, 0) && a->seq == level + 2 &&
                            a->x == spot.X && a->y == spot.Y + 1;
                }
            });
            ExpectOver(frames);
            EXPECT_EQ(shown, skip == 1);
            ASSERT_GT(amount, 0);
            EXPECT_EQ(hpAtHit, kEnemyHp - amount);
        }
}

// The angel: the standing member's sprite drawn 24 px lower each frame of
// the descent's 10 frames, back in place once the view has returned.
TEST_F(SampleLightDarkTest, TheAngelDrawsTheSceneLowerAndBringsItBack) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(BtlMemberPresent(kStanding));
        int32_t mx = 0, my = 0;
        AnimeGetPos(kBtlPartyInstanceBase + kStanding, &mx, &my);
        // The member's pixels in the frame before the descent: those that the
        // background alone does not show, in a box over its standing point.
        Picture before, ref, beforeBg(static_cast<size_t>(kW * kH)), bg(static_cast<size_t>(kW * kH));
        std::vector<int> sprite;  // indices of the member's pixels in `before`
        int32_t lastY = BtlGlobals().CameraY;
        int step = 0, lower = 0, returned = -1;
        bool pictured = false;
        const int frames = Cast(13, 6, [&] {
            const int32_t y = BtlGlobals().CameraY;
            if (step == 0 && y - lastY == 24) {
                for (int py = std::max(0, my - 96); py <= std::min(kH - 1, my + 8); ++py)
                    for (int px = std::max(0, mx - 40); px <= std::min(kW - 1, mx + 40); ++px) {
                        const int i = py * kW + px;
                        if (before[static_cast<size_t>(i)] != beforeBg[static_cast<size_t>(i)]) sprite.push_back(i);
                    }
                EXPECT_GT(sprite.size(), 100u) << "the standing member's sprite";
                ref = before;
            }
            if (!sprite.empty() && step < 10 && y - lastY == 24) {
                ++step;
                // Each of its pixels still on the screen, 24 px lower per frame.
                int seen = 0, same = 0;
                for (int i : sprite) {
                    const int to = i + step * 24 * kW;
                    if (to >= kW * kH) continue;
                    ++seen;
                    if (BtlWorkBuffer()[to] == ref[static_cast<size_t>(i)]) ++same;
                }
                if (seen > 0 && same * 10 >= seen * 9) ++lower;
                if (step == 4 && !pictured) {
                    pictured = true;
                    WritePng("spell_impacts_angel_descent.png");
                }
            }
            if (step == 10 && returned < 0 && y == -240 && lastY != -240) {
                int same = 0;
                for (int i : sprite)
                    if (BtlWorkBuffer()[i] == ref[static_cast<size_t>(i)]) ++same;
                returned = same;
            }
            lastY = y;
            before = Frame();
            BtlDrawBackgroundTinted(beforeBg.data(), kW, kH, BtlGlobals().CameraX, BtlGlobals().CameraY);
        });
        ExpectOver(frames);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (BtlEnemyPresent(e)) {
                EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << e;
            }
        }
        if (skip == 0) {
            EXPECT_EQ(step, 0) << "the short form moves no view";
            continue;
        }
        EXPECT_EQ(step, 10);
        EXPECT_GE(lower, 6) << "frames in which the member showed 24 px lower per frame";
        EXPECT_GE(returned * 10, static_cast<int>(sprite.size()) * 9) << "the member back in place";
    }
}

// The demon drains every enemy, in both forms.
TEST_F(SampleLightDarkTest, TheDemonStrikesEveryEnemy) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        WaitingBattle(skip);
        ASSERT_FALSE(HasFailure());
        bool demon = false;
        const int frames = Cast(15, 6, [&] {
            const int32_t link = BtlObjectRecord(kCaster)->LinkObj;
            if (link < 0 || link >= kBtlOneShotEffects) return;
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + link);
            demon = demon || (a->used && a->msa == BtlPartyEffectMsa(kCaster, 0));
        });
        ExpectOver(frames);
        EXPECT_EQ(demon, skip == 1);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (BtlEnemyPresent(e)) {
                EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << e;
            }
        }
    }
}

}  // namespace
