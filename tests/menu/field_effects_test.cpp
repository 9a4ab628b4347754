// The field effects, call by call, with the animations' "finished" and
// "playing" states set by the test (an animation that is never advanced
// plays until the test stops it): the bursts over every target 16 calls
// apart on their own channels, the second sound only while the burst plays,
// the forms ending with neither animation nor sound present, the caster's MP
// after the effect, the last item's waits and redraws, the gems' prompt, the
// condition marks, the techniques and the tint's way back to neutral.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "game/magic.h"
#include "game/party.h"
#include "menu/field_effects.h"
#include "menu/item_targets.h"
#include "menu/menu_mark.h"
#include "menu/status_screen.h"
#include "menu/target_choice.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using namespace menufix;

// An effect animation: sequences 0 and 1 show one 16x16 cell for 200 frames.
std::vector<PacWriterEntry> EffectEntries(const std::string& name) {
    BmpPicture pic = BmpMakePicture(16, 16, IndexPalette());
    FillCell(pic, 0, 0, 16, 16, 30);
    MsaWriterFile file;
    file.images = {"fx.bmp"};
    file.groups.push_back({MsaCell(0, 0, 16, 16, 8, 8)});
    file.sequences.push_back({MsaShow(0, 200)});
    file.sequences.push_back({MsaShow(0, 200)});
    return {{"fx.bmp", BmpBuild(pic), false}, {name, MsaBuild(file), false}};
}

class FieldEffectsTest : public skillfix::SkillTest {
protected:
    void WriteData() override {
        std::vector<PacWriterEntry> e = skillfix::SkillEntries();
        for (const char* name : {"mag0200.msa", "mag0230.msa"})
            for (PacWriterEntry& f : EffectEntries(name)) e.push_back(std::move(f));
        ASSERT_TRUE(PacWriteFile("grpdata.pac", e));
    }
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        campfix::InstallDotFont();
        CampMenuBlock& b = *CampMenuMutable();
        b.MenuPriority = 128;
        b.EffectStep = b.EffectCount = b.EffectWait = 0;
        MenuImageAlloc(&MenuImagesMutable()->HelpText, 592, 40);
    }
    // The effect sounds, 0.1 s each (the forms also run without them).
    static void WriteSounds() {
        for (const char* n : {"123", "065b", "064", "waza_59"})
            ASSERT_TRUE(WaveWriteFile(std::string("WAV/") + n + ".wav",
                                      WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(2205, 128))));
    }
    // The members' sprites on their panels, as the target screen starts them.
    static void Sprites() {
        for (int p = 0; p < kPartySlots; ++p)
            if (B().PanelIds[p] != kEmptyPartySlot)
                SPR_SetSpriteAnime(MenuMemberInstance(p), kCampTargetWindows[p].x + 36,
                                   kCampTargetWindows[p].y + 96, 12, 1);
    }
    // The party on the target screen, the members' sprites on their panels.
    static CampMenuBlock& OnPanels(int a, int b, int c, int d) {
        Party(a, b, c, d);
        Sprites();
        return *CampMenuMutable();
    }
    static bool Playing(int p) { return Inst(FieldEffectInstance(p)).used != 0; }
    // Calls of a player or form until it returns nonzero (at most `limit`);
    // that result, the calls in `calls`.
    static int32_t Run(int32_t (*play)(), int* calls = nullptr, int limit = 300) {
        for (int i = 1; i <= limit; ++i)
            if (const int32_t r = play()) {
                if (calls) *calls = i;
                return r;
            }
        ADD_FAILURE() << "the effect never ended";
        return 0;
    }
    static void Use(int item) {
        TargetList targets = {B().MenuTarget, -1};
        UseResultList amounts{};
        UseItem(item, targets, amounts, 0);
    }
};

TEST_F(FieldEffectsTest, HealAllStartsTheBurstsSixteenCallsApartAndEndsSevenCallsAfterTheLastHasFinished) {
    WriteSounds();
    CampMenuBlock& b = OnPanels(0, 1, 2, 28);
    b.ChosenId = 19;
    b.ActingMember = 0;
    SetGauges(0, 999, 0);
    const int32_t targets[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) b.TargetList[i] = targets[i];
    std::vector<int> started;
    int call = 0;
    for (; call < 60; ++call) {
        ASSERT_EQ(PlaySpellEffect(), 0);
        const int n = static_cast<int>(started.size());
        if (n < 3 && Playing(n)) {
            started.push_back(call);
            EXPECT_TRUE(SndIsPlaying(7 + n)) << "target " << n << " on channel " << 7 + n;
            EXPECT_FALSE(SndIsPlaying(8 + n));
            const AnimeInstance& fx = Inst(FieldEffectInstance(n));
            EXPECT_EQ(fx.x, Inst(MenuMemberInstance(n)).x);
            EXPECT_EQ(fx.y, Inst(MenuMemberInstance(n)).y);
            EXPECT_EQ(fx.msa, kFieldEffectMsaSlot);
            EXPECT_EQ(fx.seq, 1);
            EXPECT_EQ(fx.priority, 130);
        }
    }
    EXPECT_EQ(started, (std::vector<int>{1, 17, 33}));
    // The first two may end at any time; the effect waits on the last.
    AnimeStop(FieldEffectInstance(0));
    AnimeStop(FieldEffectInstance(1));
    EXPECT_EQ(PlaySpellEffect(), 0);
    AnimeStop(FieldEffectInstance(2));
    EXPECT_EQ(PlaySpellEffect(), 0);  // finds it finished
    for (int k = 1; k < 7; ++k) EXPECT_EQ(PlaySpellEffect(), 0) << k;
    EXPECT_EQ(PlaySpellEffect(), 1);
    EXPECT_EQ(MsaGetSeqLength(kFieldEffectMsaSlot, 1), 0) << "the animation freed";
    for (int ch = 7; ch <= 10; ++ch) EXPECT_FALSE(SndIsPlaying(ch)) << ch;
}

TEST_F(FieldEffectsTest, TheCurePoisonBurstPlaysTheSecondSoundOnlyWhileItStillPlays) {
    WriteSounds();
    CampMenuBlock& b = OnPanels(0, 1, 28, 28);
    b.MenuTarget = 1;
    for (int endsAt : {10, 40}) {
        SCOPED_TRACE(endsAt);
        b.EffectStep = 0;
        bool second = false;
        int32_t r = 0;
        for (int call = 0; call < 80 && !r; ++call) {
            if (call == endsAt) AnimeStop(FieldEffectInstance(1));
            r = FxBurstTwoSounds("mag0230.msa", 1);
            if (call == 0) {
                EXPECT_TRUE(Playing(1));
                EXPECT_TRUE(SndIsPlaying(9));
            }
            second = second || SndIsPlaying(7);
            if (call == 24) {
                EXPECT_EQ(SndIsPlaying(7), endsAt > 24);
            }
        }
        EXPECT_NE(r, 0);
        EXPECT_EQ(second, endsAt > 24);
        PlatHeadless::AdvanceTime(300);
    }
}

// Nothing to play and nothing to hear: every form still ends.
TEST_F(FieldEffectsTest, TheFormsEndWithNeitherAnimationNorSound) {
    CampMenuBlock& b = OnPanels(0, 1, 28, 28);
    b.MenuTarget = 0;
    int calls = 0;
    EXPECT_NE(Run([] { return FxBurstOne("mag0190.msa", 1); }, &calls), 0);
    EXPECT_EQ(calls, 9);
    EXPECT_FALSE(Playing(0));
    b.EffectStep = 0;
    b.TargetList[0] = 0;
    b.TargetList[1] = 1;
    b.TargetList[2] = -1;
    EXPECT_NE(Run([] { return FxBurstAll("itm010.msa", 0); }), 0);
    b.EffectStep = 0;
    EXPECT_NE(Run([] { return FxBurstTwoSounds("mag0240.msa", 1); }), 0);
    b.EffectStep = 0;
    EXPECT_NE(Run([] { return FxTintPulse({true, false, false}); }), 0);
    b.EffectStep = 0;
    EXPECT_NE(Run(FxTechniqueSound), 0);
    // A list that starts with its end ends on the call after the loading.
    b.EffectStep = 0;
    b.TargetList[0] = -1;
    EXPECT_EQ(FxBurstAll("mag0200.msa", 1), 0);
    EXPECT_EQ(FxBurstAll("mag0200.msa", 1), 1);
    EXPECT_EQ(MsaGetSeqLength(kFieldEffectMsaSlot, 1), 0);
    // An item without an effect ends at once.
    b.EffectStep = 0;
    b.ChosenId = 40;
    SetItemCount(40, 1);
    EXPECT_EQ(PlayItemEffect(), 1);
}

// A caster whose MP still covers the spell chooses again, with the marks of
// the conditions the members have now; one point less closes the screen.
TEST_F(FieldEffectsTest, TheCastersMpDecidesBetweenChoosingAgainAndClosing) {
    CampMenuBlock& b = OnPanels(0, 1, 28, 28);
    b.ChosenId = 18;
    b.ActingMember = 0;
    const int32_t cost = GetSpellMpCost(18);
    ASSERT_GT(cost, 0);
    SetCharStatus(0, COND_POISON);
    SPR_SetSpriteAnime(MenuConditionInstance(1, 0), 0, 0, 83, 0);
    SetGauges(0, cost, 0);
    SetGauges(1, 0, 0);
    b.MenuTarget = 1;
    b.EffectStep = 0;
    EXPECT_EQ(Run(PlaySpellEffect), 1);
    EXPECT_EQ(HelpChars(), 6) << "要對誰使用？";
    const AnimeInstance& mark = Inst(MenuConditionInstance(0, 0));
    EXPECT_NE(mark.used, 0);
    EXPECT_EQ(mark.x, 184 + 72);
    EXPECT_EQ(mark.y, 168 + 88);
    EXPECT_EQ(mark.seq, COND_POISON);
    EXPECT_EQ(Inst(MenuConditionInstance(1, 0)).used, 0) << "the cured member's mark is gone";
    EXPECT_EQ(b.MenuTargetKind, CanCastOn(0, 18, b.TargetFlags));
    for (int p = 0; p < 2; ++p) EXPECT_EQ(Inst(MenuMemberInstance(p)).r, b.TargetFlags[p] ? 128 : 64) << p;

    SetGauges(0, cost - 1, 0);
    b.EffectStep = 0;
    b.DrawMode = 9;
    EXPECT_EQ(Run(PlaySpellEffect), 2);
    EXPECT_EQ(b.DrawMode, 4);
}

TEST_F(FieldEffectsTest, TheLastItemClosesAfterItsWaitWithThePanelsOfItsKindRedrawn) {
    CampMenuBlock& b = OnPanels(0, 1, 28, 28);
    b.MenuTarget = 0;
    // The last strength fruit: the stat panels show the new strength.
    b.ChosenId = 32;
    SetItemCount(32, 1);
    OpenStatTargetPanels();
    Use(32);
    ASSERT_EQ(GetItemCount(32), 0);
    b.EffectStep = 0;
    EXPECT_EQ(Run(PlayItemEffect), 2);
    EXPECT_EQ(b.ItemCloseWait, 30);
    std::vector<uint16_t> expected(216 * 112);
    const MenuImage& panel = *MenuWindowImage(3);
    std::copy(panel.pixels, panel.pixels + expected.size(), expected.begin());
    LoadStatusDigits();
    LoadMenuMark();
    MenuReframeImage(MenuWindowImage(3), kCampTargetWindows[0], MenuBackground::Backdrop);
    DrawStatPanel(MenuWindowImage(3)->pixels, 0);
    FreeStatusDigits();
    FreeMenuMark();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), panel.pixels));
    // The last potion: a shorter wait.
    b.ChosenId = 0;
    SetItemCount(0, 0);
    b.EffectStep = 0;
    EXPECT_EQ(Run(PlayItemEffect), 2);
    EXPECT_EQ(b.ItemCloseWait, 10);
}

TEST_F(FieldEffectsTest, AGemWithEveryGradeAboveItsBandLightsNoIconAndStillAsksWhich) {
    Party(0, 1, 28, 28);
    for (int c : {0, 1}) {
        SetWeaponLevel(c, 3);
        SetArmourLevel(c, 4);
    }
    CampMenuBlock& b = *CampMenuMutable();
    b.ChosenId = 37;
    b.MenuTarget = 1;  // member 0's armour
    SetItemCount(37, 2);
    StartGradeTargets(37);  // the icons, as the target screen shows them
    b.EffectStep = 0;
    EXPECT_EQ(Run(PlayItemEffect), 1);
    for (int f = 0; f < kTargetFlagCount; ++f) EXPECT_EQ(b.TargetFlags[f], 0) << f;
    for (int p = 0; p < 2; ++p)
        for (int part = 0; part < 2; ++part) EXPECT_EQ(Inst(MenuMemberInstance(p) + part).r, 64) << p << part;
    EXPECT_EQ(HelpChars(), 8) << "要對哪一個使用？";
}

TEST_F(FieldEffectsTest, OnlyTheFieldTechniquePlaysASound) {
    WriteSounds();
    CampMenuBlock& b = *CampMenuMutable();
    for (int t : {0, 3, 9}) {
        b.ChosenId = t;
        b.EffectStep = 0;
        b.DrawMode = 9;
        EXPECT_EQ(PlayTechniqueEffect(), 1) << t;
        EXPECT_EQ(b.DrawMode, 4);
    }
    b.ChosenId = 6;
    b.EffectStep = 0;
    EXPECT_EQ(PlayTechniqueEffect(), 0);
    EXPECT_TRUE(SndIsPlaying(7));
    EXPECT_EQ(PlayTechniqueEffect(), 0) << "while the sound plays";
    PlatHeadless::AdvanceTime(300);
    EXPECT_EQ(Run(PlayTechniqueEffect), 1);
}

// The tint rises to 192 by 2 a call and comes back to neutral; the gems
// tint the chosen icon.
TEST_F(FieldEffectsTest, TheTintPulseEndsAtNeutral) {
    CampMenuBlock& b = OnPanels(0, 1, 28, 28);
    struct Case {
        int item, target, instance;
    };
    for (const Case& c : {Case{33, 1, MenuMemberInstance(1)}, Case{38, 3, MenuMemberInstance(1) + 1}}) {
        SCOPED_TRACE(c.item);
        SPR_SetSpriteAnime(MenuMemberInstance(1) + 1, 0, 0, 86, 3);
        b.ChosenId = c.item;
        b.MenuTarget = c.target;
        b.EffectStep = 0;
        const FxTint green = {false, true, false};
        int peak = 0;
        int32_t r = 0;
        for (int call = 0; call < 200 && !r; ++call) {
            r = FxTintPulse(green);
            const AnimeInstance& in = Inst(c.instance);
            peak = std::max(peak, static_cast<int>(in.g));
            EXPECT_EQ(in.r + in.g, 256) << call;
            EXPECT_EQ(in.b, in.r);
        }
        EXPECT_NE(r, 0);
        EXPECT_EQ(peak, 192);
        const AnimeInstance& in = Inst(c.instance);
        EXPECT_EQ(in.r, 128);
        EXPECT_EQ(in.g, 128);
        EXPECT_EQ(in.b, 128);
    }
}

}  // namespace
