// System sounds, the per-frame volume fade and the music shortcuts.
#include "engine/syssound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/music.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "support/reset.h"
#include "tools/wave_writer.h"

namespace {

// Mono, 22050 Hz, 8-bit: 2205 samples at the unsigned midpoint 128 make 0.1 s of silence, short
// enough to end within one 100 ms advance of the virtual clock.
std::vector<uint8_t> ShortWave() { return WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(2205, 128)); }

// Each test starts with the effect volume at 7, music switched on and the sound system started; a
// failed start stops the test in set-up.
class SysSoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SEVol = 7;
        MusicSw = 1;
        ASSERT_EQ(SndInit(0), 1);
    }
    // Writes WAV/<n>.wav with the short wave; a failed write stops only this helper, which then
    // ends the test.
    static void WriteSystemSounds(std::initializer_list<int> names) {
        for (int n : names) ASSERT_TRUE(WaveWriteFile("WAV/" + std::to_string(n) + ".wav", ShortWave()));
    }
};

// Sounds 147, 148 and 149 land in channels 0, 1 and 2, and afterwards the first free channel found
// is 7.
TEST_F(SysSoundTest, LoadFillsChannelsZeroToTwoAndReturnsTheLastResult) {
    WriteSystemSounds({147, 148, 149});
    EXPECT_EQ(SysSeLoad(), 1);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NE(SndChannelBuffer(ch), 0u) << ch;
    EXPECT_EQ(SndFindFreeChannel(), 7);

    // Only the last load decides the result.
    ASSERT_EQ(std::remove("WAV/149.wav"), 0);
    EXPECT_EQ(SysSeLoad(), 0);
    EXPECT_NE(SndChannelBuffer(0), 0u);
    EXPECT_NE(SndChannelBuffer(1), 0u);
    EXPECT_EQ(SndChannelBuffer(2), 0u);
    // With 147 gone and 149 back, the load still reports success, although channel 0 stays empty.
    ASSERT_EQ(std::remove("WAV/147.wav"), 0);
    WriteSystemSounds({149});
    EXPECT_EQ(SysSeLoad(), 1);
    EXPECT_EQ(SndChannelBuffer(0), 0u);
}

TEST_F(SysSoundTest, PlayRunsOnceFromTheStartAndFreeEmptiesAllThree) {
    WriteSystemSounds({147, 148, 149});
    ASSERT_EQ(SysSeLoad(), 1);
    SndPlayWave(1, 1);
    SndSetPan(1, 3000);
    // Replaying a system sound resets the pan from 3000 to 0 and does not loop.
    SysSePlay(1);
    EXPECT_EQ(SndIsPlaying(1), 1);
    EXPECT_EQ(PlatSoundIsLooping(SndChannelBuffer(1)), 0);
    EXPECT_EQ(SndGetPan(1), 0);
    PlatHeadless::AdvanceTime(100);
    EXPECT_EQ(SndIsPlaying(1), 0) << "0.1 s sound played once";

    SysSePlay(0);
    SysSePlay(2);
    SysSeFree();
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(SndChannelBuffer(ch), 0u) << ch;
    EXPECT_EQ(PlatHeadless::SoundCount(), 0);
}

TEST_F(SysSoundTest, FadeReachesItsTargetOnTheLastStep) {
    WriteSystemSounds({147});
    ASSERT_EQ(SndLoadWave(7, "WAV\\147.wav"), 1);
    SndSetVolume(7, -500);
    VolumeFade();
    EXPECT_EQ(SndGetVolume(7), -500) << "no fade started: nothing is applied";

    // The channel fade runs from its tracked level of 0, not from the -500 set above, so three
    // steps give -333, -666 and -1000. The music fade goes 0 to 100 in four steps of 25.
    VolumeFadeChannel(7, -1000, 3);
    VolumeFadeMusic(100, 4);
    const int16_t channelSteps[] = {-333, -666, -1000, -1000};
    const int musicSteps[] = {25, 50, 75, 100};
    for (int frame = 0; frame < 4; ++frame) {
        VolumeFade();
        EXPECT_EQ(SndGetVolume(7), channelSteps[frame]) << "frame " << frame;
        // Fade levels are indexed by channel plus one, so channel 7 is slot 8.
        EXPECT_EQ(VolumeFadeLevel(1 + 7), channelSteps[frame]);
        EXPECT_EQ(SndGetStreamLevel(), musicSteps[frame]) << "frame " << frame;
    }
    // At its target a level is no longer applied.
    SndSetVolume(7, -200);
    VolumeFade();
    EXPECT_EQ(SndGetVolume(7), -200);

    // Zero steps jump at once; the cap still applies.
    SEVol = 1;
    // The level reaches 0 at once, yet the channel is set to -1500 under an effect volume of 1.
    VolumeFadeChannel(7, 0, 0);
    VolumeFade();
    EXPECT_EQ(SndGetVolume(7), -1500);
    EXPECT_EQ(VolumeFadeLevel(8), 0);
    // Channels 16 and -1 leave slot 17 untouched.
    VolumeFadeChannel(16, -100, 1);  // out of range: nothing
    VolumeFadeChannel(-1, -100, 1);
    EXPECT_EQ(VolumeFadeLevel(17), 0);
}

// Music: tracks 1-6 exist as files, so playing music number n shows as
// CD track n + 1 on the headless player.
class BgmTest : public SysSoundTest {
protected:
    void SetUp() override {
        SysSoundTest::SetUp();
        for (int t = 1; t <= 6; ++t) {
            char path[32];
            std::snprintf(path, sizeof path, "CD/track%02d.wav", t);
            // Each track holds 80000 samples at 8000 Hz, ten seconds, so it is still playing when
            // checked.
            ASSERT_TRUE(WaveWriteFile(path, WaveBuild(WavePcmFormat(1, 8000, 8), std::vector<uint8_t>(80000, 128))));
        }
        ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    }
};

TEST_F(BgmTest, PlayStartsTrackNPlusOneAndDoesNotRestartTheSamePiece) {
    EXPECT_EQ(BgmCurrent(), -1);
    BgmPlay(3, 1, 240, 1);
    EXPECT_EQ(BgmCurrent(), 3);
    EXPECT_EQ(PlatHeadless::CdTrack(), 4);

    // Had the second request restarted the piece, the player would play again.
    PlatCdStop();
    BgmPlay(3, 1, 240, 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);

    BgmPlay(4, 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 5);

    // A stop clears the current piece to -1, so the next request for it starts it again.
    BgmStop();
    EXPECT_EQ(BgmCurrent(), -1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    BgmPlay(4, 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 5) << "after a stop the same piece starts again";
}

TEST_F(BgmTest, MusicSwitchedOffNeitherPlaysNorRemembers) {
    MusicSw = 0;
    // While music is off the request is dropped and not kept as current, so switching on and
    // asking again starts it.
    BgmPlay(2, 1);
    EXPECT_EQ(BgmCurrent(), -1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    MusicSw = 1;
    BgmPlay(2, 1);
    EXPECT_EQ(BgmCurrent(), 2);
    EXPECT_EQ(PlatHeadless::CdTrack(), 3);
}

}  // namespace
