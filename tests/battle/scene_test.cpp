// The sound, event, effect-load, tint, view and scene commands 171-199, 222,
// 223, 241-243 and 249-253: the object's own channel and the channels it
// names, the event requests, the view, the walk-off and the after-images.
#include <string>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/round_kit.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "tools/wave_writer.h"

namespace {

using battlefix::RoundTest;

class SceneTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        BtlResetRound();
        BtlResetGlobals();
        SEVol = 7;
        SndShutdown();
        ASSERT_EQ(SndInit(0), 1);
        std::vector<uint8_t> samples(22050, 128);
        ASSERT_TRUE(WaveWriteFile("WAV/tone.wav", WaveBuild(WavePcmFormat(1, 22050, 8), samples)));
        tone_ = BtlStringIndex("WAV\\tone.wav");
    }
    // Runs the commands as `by`'s list from row 0 (ending with a yield).
    static void Run(BtlObjectRef by, std::vector<std::vector<int32_t>> rows) {
        BtlClearBuffer(by);
        Rec(by).ScriptPc = 0;
        int32_t cursor = 0;
        for (auto r : rows) {
            r.resize(9);
            BtlAppendRow(by, &cursor, r[0], {r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
        }
        BtlAppendRow(by, &cursor, 2);
        BtlRunScript(by.Object);
    }
    // The state of channels 0-15: loaded, playing, volume, pan.
    static std::vector<int32_t> Channels() {
        std::vector<int32_t> s;
        for (int ch = 0; ch < kSndChannelCount; ++ch) {
            s.push_back(SndChannelBuffer(ch) != 0);
            s.push_back(SndIsPlaying(ch));
            s.push_back(SndGetVolume(ch));
            s.push_back(SndGetPan(ch));
        }
        return s;
    }
    int32_t tone_ = 0;
    static constexpr BtlObjectRef kObj = BtlEffectObject(9);
};

TEST_F(SceneTest, WithoutAFreeChannelTheOwnChannelCommandsDoNothing) {
    for (int ch = 7; ch < kSndChannelCount; ++ch) ASSERT_EQ(SndLoadWave(ch, "WAV\\tone.wav"), 1);
    ASSERT_EQ(SndPlayWave(7, 0), 1);
    Run(kObj, {{173, 0, 0, 0, 0, 0, 0, 0, tone_}});
    EXPECT_EQ(Rec(kObj).SoundCh, -1);
    const std::vector<int32_t> before = Channels();
    Run(kObj, {{175, 1}, {177}, {179}, {184, -900}, {185, -100}, {188, 500}, {189, 100}, {181}, {60, 33}});
    EXPECT_EQ(Channels(), before);
    EXPECT_EQ(Rec(kObj).Brightness, 33);  // 179 moved on at once

    // The commands naming a channel still act on it.
    Run(kObj, {{176, 7}, {182, 9, -500}, {183, 9, -100}, {186, 9, 300}, {187, 9, 200}, {180, 10}});
    EXPECT_EQ(SndIsPlaying(7), 0);
    EXPECT_EQ(SndGetVolume(9), -600);
    EXPECT_EQ(SndGetPan(9), 500);
    EXPECT_EQ(SndChannelBuffer(10), 0u);
    Run(kObj, {{174, 8, 1}, {178, 8}, {60, 44}});
    EXPECT_EQ(SndIsPlaying(8), 1);
    EXPECT_EQ(Rec(kObj).ScriptPc, 1);  // 178 waits while channel 8 plays
    EXPECT_NE(Rec(kObj).Brightness, 44);
}

TEST_F(SceneTest, TheOwnChannelIsTakenPlayedControlledAndFreedOnce) {
    Run(kObj, {{173, 0, 0, 0, 0, 0, 0, 0, tone_}, {175, 0}, {184, -700}, {189, -200}, {179}});
    ASSERT_EQ(Rec(kObj).SoundCh, 7);
    EXPECT_EQ(SndIsPlaying(7), 1);
    EXPECT_EQ(SndGetVolume(7), -700);
    EXPECT_EQ(SndGetPan(7), -200);
    EXPECT_EQ(Rec(kObj).ScriptPc, 4);  // 179 waits while it plays
    Run(kObj, {{177}, {179}, {181}, {181}, {60, 55}});
    EXPECT_EQ(SndChannelBuffer(7), 0u);
    EXPECT_EQ(Rec(kObj).SoundCh, -1);
    EXPECT_EQ(Rec(kObj).Brightness, 55);
    // A file that does not load leaves no own channel.
    Run(kObj, {{173, 0, 0, 0, 0, 0, 0, 0, BtlStringIndex("WAV\\none.wav")}});
    EXPECT_EQ(Rec(kObj).SoundCh, -1);
    EXPECT_EQ(SndChannelBuffer(7), 0u);
}

TEST_F(SceneTest, EventRequestsAndTheEventPicture) {
    BtlBattleGlobals& g = BtlGlobals();
    Run(BtlPartyObject(1), {{190}});
    Run(BtlEnemyObject(2), {{191}});
    EXPECT_EQ(g.EventFocusCount, 2);
    EXPECT_EQ(g.EventFocus[0], 1);
    EXPECT_EQ(g.EventFocus[1], 14);
    EXPECT_EQ(g.EventRequest, 1);
    // During an event 190 adds nothing and raises nothing; 192 always acts.
    g.EventState = 3;
    g.EventRequest = 0;
    Run(BtlPartyObject(2), {{190}});
    EXPECT_EQ(g.EventFocusCount, 2);
    EXPECT_EQ(g.EventRequest, 0);
    Run(BtlEffectObject(7), {{192}});
    EXPECT_EQ(g.EventFocus[0], 211);
    EXPECT_EQ(g.EventRequest, 2);
    // Ten focuses at most; the request is raised all the same.
    g.EventState = 0;
    g.EventRequest = 0;
    g.EventFocusCount = kBtlEventFocusCount;
    Run(BtlPartyObject(0), {{190}});
    EXPECT_EQ(g.EventFocusCount, kBtlEventFocusCount);
    EXPECT_EQ(g.EventRequest, 1);

    // 251 after the picture has run out stays 0.
    Run(kObj, {{251}});
    EXPECT_EQ(g.EventEffectFrame, 0);
    Run(kObj, {{250}, {251}, {251}});
    EXPECT_EQ(g.EventEffectFrame, 3);
}

TEST_F(SceneTest, TintInterfaceAndView) {
    BtlBattleGlobals& g = BtlGlobals();
    Run(kObj, {{223, 3, 2}, {223, 3, 1}, {241, 0}, {242, 100, 50}, {243, -5, 7}});
    EXPECT_EQ(g.TintRequests[3], 3);
    EXPECT_EQ(g.UiShown, 0);
    EXPECT_EQ(g.CameraX, 95);
    EXPECT_EQ(g.CameraY, 57);
    Run(kObj, {{242, -320, -240}});
    EXPECT_EQ(g.CameraX, -320);
    EXPECT_EQ(g.CameraY, -240);
    BtlFaultsReset();
    Run(kObj, {{223, 26, 1}, {223, -1, 1}, {60, 66}});
    EXPECT_EQ(BtlFaultCount(), 2);
    EXPECT_EQ(Rec(kObj).Brightness, 66);
}

TEST_F(SceneTest, TheWalkOffTakesEveryMemberWhoCanWalk) {
    SetPartyRoster(0, 8, 9, 2);
    Hp(0, 10);
    Hp(9, 10);
    SetCharStatus(2, COND_KNOCKED_OUT);
    for (int p = 0; p < 4; ++p) {
        BtlClearBuffer(BtlPartyObject(p));
        Rec(BtlPartyObject(p)).ScriptPc = 3;
    }
    Run(kObj, {{249}});
    EXPECT_EQ(BtlGlobals().ForcedEnd, 1);
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(3).Opcode, 25);  // walks at once
    EXPECT_EQ(Buffer(BtlPartyObject(1)).Row(3).Opcode, 0);   // character 8 stays
    EXPECT_EQ(Buffer(BtlPartyObject(2)).Row(3).Opcode, 2);   // character 9 yields first
    EXPECT_EQ(Buffer(BtlPartyObject(2)).Row(4).Opcode, 25);
    EXPECT_EQ(Buffer(BtlPartyObject(3)).Row(3).Opcode, 0);   // knocked out
}

TEST_F(SceneTest, AfterImagesFollowTheirSourceAsSilhouettes) {
    LoadAnim();
    SPR_SetSpriteAnime(kBtlEffectInstanceBase + 3, 40, 50, battlefix::kAnimSlot, 1);
    SPR_SetSpriteAnime(0, 10, 10, battlefix::kAnimSlot, 0);
    Run(kObj, {{252, 3, 4, 1}});
    const BtlBattleGlobals& g = BtlGlobals();
    EXPECT_EQ(g.AfterImageOn[1], 1);
    EXPECT_EQ(g.AfterImageSource[1], 207);
    EXPECT_EQ(g.AfterImageCopy[1], 208);
    ASSERT_TRUE(AnimeGetInstance(208)->used);
    EXPECT_EQ(AnimeGetDrawMode(208), 0x2000);
    int32_t x = 0, y = 0;
    AnimeGetPos(208, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    Run(kObj, {{253, 1}});
    EXPECT_FALSE(AnimeGetInstance(208)->used);
    EXPECT_EQ(g.AfterImageOn[1], 0);
    // A pair never started stops nothing (its copy 0 would be party slot 0's sprite).
    Run(kObj, {{253, 2}});
    EXPECT_TRUE(AnimeGetInstance(0)->used);
    BtlFaultsReset();
    Run(kObj, {{252, 3, 1024, 1}, {252, 3, 4, 4}, {253, 4}});
    EXPECT_EQ(BtlFaultCount(), 3);
}

}  // namespace
