// Script commands for voices, music and sound channels, run inside scripts
// on the headless sound device (a buffer played once ends when its length
// has passed on the virtual clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"
#include "tools/wave_writer.h"

namespace {

using A = ScriptAsm;

class ScriptSoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ScriptContextInit(&ctx);
        SEVol = 7;
        MusicSw = 1;
        ASSERT_EQ(SndInit(0), 1);
        PlatHeadless::SetTime(10000);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        GameTest::TearDown();
    }
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "s.scr"); }
    // voice0.pac with clip 7: 2205 samples at 22050 Hz = 100 ms.
    static void WriteVoice() {
        std::vector<uint8_t> samples(2205, 0x80);
        ASSERT_TRUE(PacWriteFile("voice0.pac", {{"0007.wav", VoiceClipBuild(samples)}}));
    }
    // WAV/<name>.wav: 8-bit mono 22050 Hz of the given length in ms.
    static void WriteWave(const std::string& name, int ms) {
        std::vector<uint8_t> samples(size_t(22050 * ms / 1000), 0x80);
        ASSERT_TRUE(WaveWriteFile("WAV/" + name + ".wav", WaveBuild(WavePcmFormat(1, 22050, 8), samples)));
    }
    ScriptContext ctx;
};

TEST_F(ScriptSoundTest, VoiceWaitHoldsUntilTheClipEnds) {
    WriteVoice();
    ScriptAsm a;
    a.Block(0);
    a.Cmd(128, {A::Lit(7)});
    a.Cmd(129, {});
    a.Cmd(131, {});
    a.Set(0, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(SndIsVoicePlaying(), 1);
    EXPECT_EQ(ctx.vars[0], 0);
    PlatHeadless::AdvanceTime(60);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 0);
    PlatHeadless::AdvanceTime(60);  // past the clip's 100 ms
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
}

TEST_F(ScriptSoundTest, VoiceWaitWithoutPlayPassesAtOnce) {
    WriteVoice();
    ScriptAsm a;
    a.Block(0);
    a.Cmd(128, {A::Lit(7)});
    a.Cmd(131, {});
    a.Set(0, 1);
    a.Cmd(129, {});
    a.Cmd(185, {});  // stop: the wait after it passes too
    a.Cmd(131, {});
    a.Set(1, 1);
    a.Cmd(130, {});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ctx.vars[1], 1);
    EXPECT_EQ(SndChannelBuffer(kSndVoiceChannel), 0u);  // 130 freed it
}

TEST_F(ScriptSoundTest, WaveChannelCommands) {
    WriteWave("090", 200);
    ScriptAsm a;
    a.Block(0);
    a.Cmd(134, {A::Lit(8), A::Text("090")});
    a.Cmd(136, {A::Lit(8), A::Lit(0), A::Lit(-3000)});
    a.Yield();
    a.Cmd(137, {A::Lit(8), A::Lit(-2000)});
    a.Yield();
    a.Cmd(138, {A::Lit(8), A::Lit(-500)});
    a.Yield();
    a.Cmd(141, {A::Lit(8)});
    a.Set(0, 1);
    a.Cmd(135, {A::Lit(8), A::Lit(7)});  // any non-zero loop flag loops
    a.Yield();
    a.Cmd(139, {A::Lit(8)});
    a.Yield();
    a.Cmd(140, {A::Lit(8)});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    ASSERT_NE(SndChannelBuffer(8), 0u);
    EXPECT_EQ(SndIsPlaying(8), 1);
    EXPECT_EQ(SndGetVolume(8), -3000);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(SndGetVolume(8), -2000);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(SndGetVolume(8), -2500);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // 141 holds while channel 8 plays
    EXPECT_EQ(ctx.vars[0], 0);
    PlatHeadless::AdvanceTime(250);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // passed, then 135 looping and a yield
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(SndBufStatus(SndChannelBuffer(8)), 5u);  // playing and looping
    PlatHeadless::AdvanceTime(1000);
    EXPECT_EQ(SndIsPlaying(8), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(SndIsPlaying(8), 0);  // 139 stopped it
    EXPECT_NE(SndChannelBuffer(8), 0u);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(SndChannelBuffer(8), 0u);  // 140 freed it
}

TEST_F(ScriptSoundTest, WaveNamesFromScriptsStayInWav) {
    WriteWave("ok", 50);
    ASSERT_TRUE(WaveWriteFile("secret.wav", WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(100, 0x80))));
    for (const std::string& name : std::vector<std::string>{"..\\secret", "../secret", "\\secret", "a.b", "", std::string(33, 'a')}) {
        ScriptAsm a;
        a.Block(0);
        a.Cmd(134, {A::Lit(9), A::Text(name)});
        a.End();
        ASSERT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped) << name;
        EXPECT_EQ(SndChannelBuffer(9), 0u) << name;
    }
    // Channels outside 0-15 (and the variable form) are the sound module's to refuse.
    ScriptAsm a;
    a.Block(0);
    a.Set(3, 10);
    a.Cmd(134, {A::Lit(200), A::Text("ok")});
    a.Cmd(134, {A::Var(3), A::Text("ok")});
    a.Cmd(135, {A::Lit(200), A::Lit(0)});
    a.Cmd(141, {A::Lit(200)});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_NE(SndChannelBuffer(10), 0u);
}

TEST_F(ScriptSoundTest, MusicCommands) {
    struct Case {
        int musicSw, before, piece, after;
    } cases[] = {
        {1, -1, 4, 4},  // plays and becomes the current piece
        {1, 4, 4, 4},   // already playing: not restarted
        {0, -1, 4, -1}, // music off: nothing, the current piece unchanged
        {0, 2, 4, 2},
    };
    for (const Case& c : cases) {
        SysSoundReset();
        MusicSw = 1;
        if (c.before >= 0) BgmPlay(c.before, 1);
        MusicSw = c.musicSw;
        ScriptAsm a;
        a.Block(0);
        a.Cmd(132, {A::Lit(c.piece), A::Lit(1)});
        a.End();
        ASSERT_EQ(Start(a), 1);
        EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
        EXPECT_EQ(BgmCurrent(), c.after) << c.musicSw << " " << c.before;
    }
    ScriptAsm stop;
    stop.Block(0);
    stop.Cmd(133, {});
    stop.End();
    ASSERT_EQ(Start(stop), 1);
    ScriptRun(&ctx);
    EXPECT_EQ(BgmCurrent(), -1);
}

}  // namespace
