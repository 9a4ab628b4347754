// Sound channels: volume caps, pan and volume clamps, play/stop rules, the
// free-channel search, hostile wave files and voice clip bounds.
#include "engine/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "support/reset.h"
#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace {

// Byte i is i * 7 wrapped to 8 bits, so the data is not constant; n counts bytes, not frames.
std::vector<uint8_t> Samples(size_t n) {
    std::vector<uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = uint8_t(i * 7);
    return s;
}

// Takes the bytes by value, so the caller's vector is untouched; a larger size pads with zeros.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // SEVol 7 leaves requested volumes uncapped, as the volume cases show, so tests start from
        // the full range.
        SEVol = 7;
        // Every channel call below needs the device opened here; after SndShutdown, calls fail
        // until SndInit runs again.
        ASSERT_EQ(SndInit(0), 1);
    }

    // Writes WAV/<name>.wav (a one-second 8-bit mono tone unless given bytes).
    static void WriteWave(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WaveWriteFile("WAV/" + name + ".wav", bytes));
    }
    static std::vector<uint8_t> GoodWave(size_t samples = 22050) {
        // 22050 one-byte mono samples at 22050 Hz make one second by default.
        return WaveBuild(WavePcmFormat(1, 22050, 8), Samples(samples));
    }
    // Loads a good wave into the channel.
    static int Load(int channel, size_t samples = 22050) {
        // Rewrites WAV/good.wav on each call, so samples sets the length of the sound loaded.
        WriteWave("good", GoodWave(samples));
        return SndLoadWave(channel, "WAV\\good.wav");
    }
};

// --- volume cap -------------------------------------------------------------

TEST_F(SoundTest, EveryVolumeIsCappedBySEVol) {
    // The cap falls by 250 for each step of SEVol below 7 (6 gives -250, 3 gives -1000, 1 gives
    // -1500), and SEVol 0 gives -10000. The result is the lower of request and cap, so SEVol 3
    // with -2000 stays -2000. Values outside 0-7 count as 7, so the cap is 0.
    struct Case {
        int32_t sevol, requested, expected;
    } cases[] = {
        {0, 0, -10000},   {0, -500, -10000}, {3, -500, -1000}, {3, -2000, -2000},
        {7, -500, -500},  {5, 0, -500},      {1, -1400, -1500},
        {8, -300, -300},  {-1, 0, 0},        {0x105, -100, -100},  // outside 0-7 counts as 7
    };
    // Channel 7 must hold a wave, since the setters report 0 on an empty channel.
    ASSERT_EQ(Load(7), 1);
    for (const Case& c : cases) {
        SEVol = c.sevol;
        // The three ways of setting a volume apply the same cap.
        EXPECT_EQ(SndSetVolume(7, c.requested), 1);
        EXPECT_EQ(SndGetVolume(7), c.expected) << "SEVol " << c.sevol << " volume " << c.requested;
        EXPECT_EQ(SndSetVolumeChecked(7, c.requested), 1);
        EXPECT_EQ(SndGetVolume(7), c.expected);
        EXPECT_EQ(SndPlayWaveVol(7, 0, c.requested), 1);
        EXPECT_EQ(SndGetVolume(7), c.expected);
        // Stops after each play so the next case starts from a stopped channel.
        SndStopWave(7);
    }
}

TEST_F(SoundTest, LoadAndPlayStartAtTheCap) {
    SEVol = 0;
    // Loading sets the channel to the cap at once: -10000 for SEVol 0.
    ASSERT_EQ(Load(7), 1);
    EXPECT_EQ(SndGetVolume(7), -10000);
    SEVol = 4;
    EXPECT_EQ(SndGetVolume(7), -10000) << "a changed setting reaches only the next volume set";
    EXPECT_EQ(SndPlayWave(7, 0), 1);
    // Playing sets the volume again from the current SEVol, 4, whose cap is -750.
    EXPECT_EQ(SndGetVolume(7), -750);
}

TEST_F(SoundTest, AddVolumeClampsAndStartsFromTheCappedVolume) {
    ASSERT_EQ(Load(7), 1);
    SndSetVolume(7, -9800);
    // -9800 - 300 is clamped at the floor of -10000.
    EXPECT_EQ(SndAddVolume(7, -300), 1);
    EXPECT_EQ(SndGetVolume(7), -10000);
    SndSetVolume(7, -100);
    // -100 + 500 is clamped at 0.
    SndAddVolume(7, 500);
    EXPECT_EQ(SndGetVolume(7), 0);

    SEVol = 3;
    SndSetVolume(7, 0);  // -1000
    SndAddVolume(7, -200);
    // With SEVol 3 the start is the capped -1000, and -1000 - 200 gives -1200.
    EXPECT_EQ(SndGetVolume(7), -1200);
    SndAddVolume(7, 900);
    // -1200 + 900 = -300 is above the cap, so it is cut back to -1000.
    EXPECT_EQ(SndGetVolume(7), -1000);
    // INT32_MIN must not wrap around; it clamps to the floor.
    EXPECT_EQ(SndAddVolume(7, INT32_MIN), 1);
    EXPECT_EQ(SndGetVolume(7), -10000);
}

TEST_F(SoundTest, PanClamps) {
    ASSERT_EQ(Load(7), 1);
    struct Case {
        int32_t start, step, expected;
    } cases[] = {{9000, 3000, 10000}, {-9000, -3000, -10000}, {100, -300, -200}, {0, INT32_MAX, 10000}};
    for (const Case& c : cases) {
        EXPECT_EQ(SndSetPan(7, c.start), 1);
        EXPECT_EQ(SndAddPan(7, c.step), 1);
        EXPECT_EQ(SndGetPan(7), c.expected) << c.start << " + " << c.step;
    }
    EXPECT_EQ(SndAddPan(8, 100), 0) << "empty channel";
}

// --- play and stop --------------------------------------------------------------

TEST_F(SoundTest, PlayOnAPlayingChannelRestartsAtFullAllowedVolumeAndCentrePan) {
    // At SEVol 6 the cap is -250, the volume a restart goes back to.
    SEVol = 6;
    ASSERT_EQ(Load(7), 1);
    PlatSound buffer = SndChannelBuffer(7);
    EXPECT_EQ(SndPlayWave(7, 1), 1);
    SndSetVolume(7, -3000);
    SndSetPan(7, 4000);
    // Moves the play cursor so the rewind on the next play can be seen.
    ASSERT_EQ(SndBufSetPosition(buffer, 1000), 1);
    EXPECT_EQ(SndIsPlaying(7), 1);

    EXPECT_EQ(SndPlayWave(7, 0), 1);
    EXPECT_EQ(PlatSoundGetPosition(buffer), 0u) << "rewound";
    EXPECT_EQ(SndGetVolume(7), -250);
    EXPECT_EQ(SndGetPan(7), 0);
    // Status 1 here and 5 in the next test differ by 4, the looping case.
    EXPECT_EQ(SndBufStatus(buffer), 1u) << "playing, no longer looping";

    // A stopped buffer plays from where it stands.
    SndStopWave(7);
    // A stop rewinds to 0, so the cursor is moved again to show that play does not rewind a
    // stopped buffer.
    ASSERT_EQ(SndBufSetPosition(buffer, 2000), 1);
    EXPECT_EQ(SndPlayWave(7, 0), 1);
    EXPECT_EQ(PlatSoundGetPosition(buffer), 2000u);
}

TEST_F(SoundTest, StopReportsWhetherItStoppedAndLeavesAStoppedPosition) {
    ASSERT_EQ(Load(7), 1);
    PlatSound buffer = SndChannelBuffer(7);
    EXPECT_EQ(SndPlayWave(7, 1), 1);
    EXPECT_EQ(SndBufStatus(buffer), 5u) << "playing and looping";
    SndBufSetPosition(buffer, 500);
    // Returns 1 because the channel was playing.
    EXPECT_EQ(SndStopWave(7), 1);
    EXPECT_EQ(SndIsPlaying(7), 0);
    EXPECT_EQ(PlatSoundGetPosition(buffer), 0u) << "a stop rewinds";

    SndBufSetPosition(buffer, 1000);
    // The channel is already stopped, so the stop returns 0 and leaves the cursor alone.
    EXPECT_EQ(SndStopWave(7), 0);
    EXPECT_EQ(PlatSoundGetPosition(buffer), 1000u) << "nothing to stop: the position stays";
    EXPECT_EQ(SndStopWave(8), 0) << "empty channel";
}

TEST_F(SoundTest, PlayOnceEndsAndEmptyChannelsDoNotPlay) {
    // 2205 samples at 22050 Hz last 100 ms, well inside the 500 ms advanced next.
    ASSERT_EQ(Load(7, 2205), 1);  // 0.1 s
    EXPECT_EQ(SndPlayWave(7, 0), 1);
    PlatHeadless::AdvanceTime(500);
    EXPECT_EQ(SndIsPlaying(7), 0);
    // Channel 8 and the voice channel hold nothing, so play reports 0 and nothing plays.
    EXPECT_EQ(SndPlayWave(8, 0), 0);
    EXPECT_EQ(SndPlayVoice(), 0);
    EXPECT_EQ(SndIsVoicePlaying(), 0);
}

TEST_F(SoundTest, FindFreeChannelSearchesSevenToFifteen) {
    // The search starts at 7: lower channels are never offered, even when empty.
    EXPECT_EQ(SndFindFreeChannel(), 7);
    for (int ch = 0; ch <= 14; ++ch) ASSERT_EQ(Load(ch), 1);
    // With 0 to 14 filled, only 15 is left free in the range.
    EXPECT_EQ(SndFindFreeChannel(), 15);
    ASSERT_EQ(Load(15), 1);
    // With 7 to 15 all filled, the search returns -1.
    EXPECT_EQ(SndFindFreeChannel(), -1);
    SndFreeWave(9);
    // Freeing 9 makes it the first free channel again.
    EXPECT_EQ(SndFindFreeChannel(), 9);
}

TEST_F(SoundTest, LoadingReplacesAndShutdownFreesEverything) {
    ASSERT_EQ(Load(3), 1);
    // Loading channel 3 twice replaces its buffer, so two buffers exist, not three.
    ASSERT_EQ(Load(3), 1);
    ASSERT_EQ(Load(4), 1);
    EXPECT_EQ(PlatHeadless::SoundCount(), 2);
    // Channel 4 is left playing, and shutdown still frees it.
    SndPlayWave(4, 1);
    SndFreeWave(3);
    EXPECT_EQ(SndChannelBuffer(3), 0u);
    EXPECT_EQ(PlatHeadless::SoundCount(), 1);
    SndShutdown();
    EXPECT_EQ(PlatHeadless::SoundCount(), 0);
    // After shutdown there is no device, so the search and the load fail.
    EXPECT_EQ(SndFindFreeChannel(), -1);
    EXPECT_EQ(Load(3), 0);
}

TEST_F(SoundTest, ChannelNumbersOutsideTheTableDoNothing) {
    // Numbers below 0 or above 15, INT32_MIN included, are refused by every call, and no buffer is
    // ever created.
    for (int ch : {-1, 16, 1000, INT32_MIN}) {
        EXPECT_EQ(Load(ch), 0);
        EXPECT_EQ(SndPlayWave(ch, 0), 0);
        EXPECT_EQ(SndStopWave(ch), 0);
        EXPECT_EQ(SndSetVolume(ch, -100), 0);
        EXPECT_EQ(SndAddVolume(ch, -100), 0);
        EXPECT_EQ(SndSetPan(ch, 100), 0);
        EXPECT_EQ(SndGetVolume(ch), 0);
        EXPECT_EQ(SndGetPan(ch), 0);
        EXPECT_EQ(SndIsPlaying(ch), 0);
        SndFreeWave(ch);
    }
    EXPECT_EQ(PlatHeadless::SoundCount(), 0);
}

TEST_F(SoundTest, WithoutADeviceEverythingFails) {
    ASSERT_EQ(Load(7), 1);
    SndShutdown();
    EXPECT_EQ(Load(7), 0);
    EXPECT_EQ(SndPlayWave(7, 0), 0);
    EXPECT_EQ(SndSetVolume(7, 0), 0);
    EXPECT_EQ(SndLoadVoice(1), 0);
    EXPECT_EQ(SndFindFreeChannel(), -1);
    // The stream level also needs the device.
    EXPECT_EQ(SndSetStreamLevel(10), 0);
}

TEST_F(SoundTest, StreamLevelIsClampedAndSurvivesShutdown) {
    // The first SndInit sets the level to 255.
    EXPECT_EQ(SndGetStreamLevel(), 255) << "set by the first init";
    EXPECT_EQ(SndSetStreamLevel(300), 1);
    // The level is clamped to 0..255: 300 gives 255 and -5 gives 0.
    EXPECT_EQ(SndGetStreamLevel(), 255);
    EXPECT_EQ(SndSetStreamLevel(-5), 1);
    EXPECT_EQ(SndGetStreamLevel(), 0);
    SndSetStreamLevel(40);
    SndShutdown();
    ASSERT_EQ(SndInit(0), 1);
    // Unlike the channels, the level survives SndShutdown and the next SndInit.
    EXPECT_EQ(SndGetStreamLevel(), 40);
    // No stream was started, so stopping one reports 0.
    EXPECT_EQ(SndStreamStop(), 0);
}

// --- wave files ---------------------------------------------------------------

// The headless clock ends a sound played once after its length, so the
// length in time shows the format and the number of samples that were taken.
TEST_F(SoundTest, WaveFormatAndLengthReachTheBuffer) {
    // 4410 frames of 16-bit stereo at 44100 Hz: 100 ms. An unknown chunk
    // between "fmt " and "data" is skipped.
    WriteWave("stereo", WaveBuild(WavePcmFormat(2, 44100, 16), Samples(4410 * 4), "LIST", 7));
    // The written file is WAV/stereo.wav, so the differing case still finds it.
    ASSERT_EQ(SndLoadWave(2, "wav\\STEREO.WAV"), 1) << "names match in any case";
    EXPECT_EQ(SndPlayWave(2, 0), 1);
    // At 99 ms the sound is still playing, and one more millisecond ends it. This shows that 17640
    // bytes were read as 4410 four-byte frames at 44100 Hz.
    PlatHeadless::AdvanceTime(99);
    EXPECT_EQ(SndIsPlaying(2), 1);
    PlatHeadless::AdvanceTime(1);
    EXPECT_EQ(SndIsPlaying(2), 0);
}

// Damages of a valid file: each must be refused and leave the channel empty.
TEST_F(SoundTest, MalformedWaveFilesAreRefused) {
    struct Damage {
        // Names the damage in the trace.
        const char* what;
        // Edits a valid 100-sample file in place.
        void (*apply)(std::vector<uint8_t>& f);
        // The error SndParseWave must report.
        SndWaveError error;
    };
    // Offsets in a file built by WaveBuild: RIFF 0, size 4, WAVE 8, "fmt " 12,
    // fmt size 16, format tag 20, "data" 36, data size 40, samples 44.
    auto put32 = [](std::vector<uint8_t>& f, size_t at, uint32_t v) {
        // Writes v little-endian, four bytes from offset at.
        for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
    };
    // The damage lambdas have no captures, so they can convert to plain function pointers; they
    // reach this static copy by name instead of capturing put32.
    static decltype(put32) p = put32;
    const Damage damages[] = {
        {"empty file", [](std::vector<uint8_t>& f) { f.clear(); }, SndWaveError::NotRiff},
        {"cut inside the header", [](std::vector<uint8_t>& f) { f.resize(10); }, SndWaveError::NotRiff},
        {"not RIFF", [](std::vector<uint8_t>& f) { std::memcpy(f.data(), "RIFX", 4); }, SndWaveError::NotRiff},
        {"not WAVE", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 8, "AVI ", 4); }, SndWaveError::NotRiff},
        {"RIFF size under 4", [](std::vector<uint8_t>& f) { p(f, 4, 2); }, SndWaveError::NotRiff},
        {"truncated file", [](std::vector<uint8_t>& f) { f.erase(f.end() - 10, f.end()); }, SndWaveError::RiffPastEnd},
        {"RIFF size huge", [](std::vector<uint8_t>& f) { p(f, 4, 0xFFFFFFF0u); }, SndWaveError::RiffPastEnd},
        {"no fmt chunk", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 12, "junk", 4); },
         SndWaveError::NoFormat},
        {"fmt of 14 bytes",
         [](std::vector<uint8_t>& f) {
             // Shrink the chunk and keep the chain intact with a filler chunk.
             p(f, 16, 14);
             std::memcpy(f.data() + 34, "\0\0", 2);
             f.insert(f.begin() + 34, {'p', 'a', 'd', ' ', 0, 0, 0, 0});
             // The RIFF size is reset to the grown file, so the short format chunk is the only
             // fault.
             p(f, 4, uint32_t(f.size() - 8));
         },
         SndWaveError::FormatTooShort},
        {"format tag 3 (float)", [](std::vector<uint8_t>& f) { f[20] = 3; }, SndWaveError::NotPcm},
        {"format tag 0x55", [](std::vector<uint8_t>& f) { f[20] = 0x55; }, SndWaveError::NotPcm},
        {"fmt size past the end", [](std::vector<uint8_t>& f) { p(f, 16, 0x7FFFFFFF); }, SndWaveError::DataPastEnd},
        {"no data chunk", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 36, "date", 4); },
         SndWaveError::NoData},
        {"data size past the end", [](std::vector<uint8_t>& f) { p(f, 40, 100000); }, SndWaveError::DataPastEnd},
        {"data size 0xFFFFFFFF", [](std::vector<uint8_t>& f) { p(f, 40, 0xFFFFFFFFu); },
         SndWaveError::DataPastEnd},
        {"data size 0", [](std::vector<uint8_t>& f) { p(f, 40, 0); }, SndWaveError::EmptyData},
        {"RIFF ends before data", [](std::vector<uint8_t>& f) { p(f, 4, 30); }, SndWaveError::NoData},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> file = GoodWave(100);
        d.apply(file);
        SndWaveView view{};
        // The parser is checked for the exact error before the same bytes go through a load.
        EXPECT_EQ(SndParseWave(file.data(), file.size(), &view), d.error);
        // The channel holds a good wave before each bad load, so the checks below show that the
        // failed load emptied it and freed the buffer.
        ASSERT_EQ(Load(5), 1);
        WriteWave("bad", file);
        EXPECT_EQ(SndLoadWave(5, "WAV\\bad.wav"), 0);
        EXPECT_EQ(SndChannelBuffer(5), 0u) << "a failed load leaves the channel empty";
        EXPECT_EQ(PlatHeadless::SoundCount(), 0);
    }
}

TEST_F(SoundTest, MissingFileAndRefusedPaths) {
    WriteWave("good", GoodWave(100));
    // A copy also sits at the top level, so paths such as WAV\\..\\good.wav name a real file and
    // are refused for their form alone.
    ASSERT_TRUE(WaveWriteFile("good.wav", GoodWave(100)));
    EXPECT_EQ(SndLoadWave(1, "good.wav"), 1);
    EXPECT_EQ(SndLoadWave(1, "WAV\\missing.wav"), 0);
    EXPECT_EQ(SndLoadWave(1, "WAV"), 0) << "a folder";
    // Null, empty, dot segments, leading, doubled or trailing separators, absolute and drive
    // paths, and names with a space or semicolon are all refused.
    const char* refused[] = {
        nullptr, "", "..\\good.wav", "WAV\\..\\good.wav", "WAV\\.\\good.wav", "\\WAV\\good.wav", "/tmp/good.wav",
        "WAV\\\\good.wav", "WAV\\good.wav\\", "WAV\\go od.wav", "WAV\\good.wav;", "C:\\WAV\\good.wav",
    };
    for (const char* path : refused) {
        EXPECT_EQ(SndLoadWave(1, path), 0) << (path ? path : "(null)");
        // A refused path also leaves channel 1 empty.
        EXPECT_EQ(SndChannelBuffer(1), 0u);
    }
    // The path is 4 + 200 + 4 = 208 characters long and is refused.
    std::string longPath = "WAV\\" + std::string(200, 'a') + ".wav";
    EXPECT_EQ(SndLoadWave(1, longPath.c_str()), 0);
}

// A missing sound is named once on standard error however often it is
// asked for; a damaged one is refused once the same way.
TEST_F(SoundTest, AMissingOrDamagedSoundIsNamedOnce) {
    // The file exists but holds only the four RIFF bytes, so it parses as NotRiff.
    WriteWave("bad", {'R', 'I', 'F', 'F'});
    testing::internal::CaptureStderr();
    // Three channels ask for each file, but standard error gets one line per name.
    for (int channel = 1; channel < 4; ++channel) {
        EXPECT_EQ(SndLoadWave(channel, "WAV\\106.wav"), 0);
        EXPECT_EQ(SndLoadWave(channel, "WAV\\bad.wav"), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "missing file WAV\\106.wav\n"
              "refused file WAV\\bad.wav: " + std::string(SndWaveErrorText(SndWaveError::NotRiff)) + "\n");
}

TEST(SoundWavePath, AcceptsOnlyPlainNames) {
    char out[64];
    EXPECT_EQ(SndWavePath("147", out, sizeof out), 1);
    EXPECT_STREQ(out, "WAV\\147.wav");
    EXPECT_EQ(SndWavePath("boss_3", out, sizeof out), 1);
    EXPECT_STREQ(out, "WAV\\boss_3.wav");
    // Separators, dots, spaces, a percent sign and the empty name are refused, and out is left as
    // an empty string.
    for (const char* name : {"", "..", "../x", "a\\b", "a/b", "a.b", "/etc", "a b", "x%s"}) {
        EXPECT_EQ(SndWavePath(name, out, sizeof out), 0) << name;
        EXPECT_STREQ(out, "");
    }
    EXPECT_EQ(SndWavePath(nullptr, out, sizeof out), 0);
    // One character over kSndMaxWaveName is refused.
    EXPECT_EQ(SndWavePath(std::string(kSndMaxWaveName + 1, 'a').c_str(), out, sizeof out), 0);
    // WAV\\12345678.wav needs 16 characters plus the terminator, more than the 12 bytes given.
    EXPECT_EQ(SndWavePath("12345678", out, 12), 0) << "does not fit";
}

// --- voice clips ------------------------------------------------------------------

class VoiceTest : public SoundTest {
protected:
    // Plays channel 15 once and checks that it lasts exactly ms milliseconds.
    static void ExpectVoiceLasts(uint32_t ms) {
        ASSERT_EQ(SndPlayVoice(), 1);
        // ms - 1 leaves the voice playing and one more millisecond ends it, so the length is
        // exactly ms; ms must be at least 1.
        PlatHeadless::AdvanceTime(ms - 1);
        EXPECT_EQ(SndIsVoicePlaying(), 1);
        PlatHeadless::AdvanceTime(1);
        EXPECT_EQ(SndIsVoicePlaying(), 0);
    }
};

TEST_F(VoiceTest, ClipPlaysAs22050Hz8BitMonoWhateverItsHeaderSays) {
    // 2205 sample bytes at 22050 bytes a second play for 100 ms.
    std::vector<uint8_t> clip = VoiceClipBuild(Samples(2205));  // 100 ms at 22050 bytes a second
    // Claim 44100 Hz 16-bit stereo in the header: ignored.
    const uint8_t stereo16[] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0};
    // Overwrites the header's format bytes from offset 20; the 100 ms length below shows they are
    // not used.
    std::memcpy(clip.data() + 20, stereo16, sizeof stereo16);
    // Entry 0007 is stored plain and 0123 packed; SndLoadVoice finds each by its number, written
    // with four digits.
    ASSERT_TRUE(PacWriteFile("voice0.pac", {{"0007.wav", clip, false}, {"0123.wav", clip, true}}));
    SEVol = 3;
    ASSERT_EQ(SndLoadVoice(7), 1);
    // The voice channel takes the same cap as the others: -1000 at SEVol 3.
    EXPECT_EQ(SndGetVolume(kSndVoiceChannel), -1000);
    ExpectVoiceLasts(100);
    ASSERT_EQ(SndLoadVoice(123), 1) << "a packed entry";
    // Loading a second clip frees the first, so one buffer remains.
    EXPECT_EQ(PlatHeadless::SoundCount(), 1) << "the previous clip was freed";
    ExpectVoiceLasts(100);
    SndFreeVoice();
    // SndFreeVoice empties the voice channel.
    EXPECT_EQ(SndChannelBuffer(kSndVoiceChannel), 0u);
}

TEST_F(VoiceTest, DeclaredLengthIsBoundedByTheEntry) {
    struct Case {
        const char* what;
        std::vector<uint8_t> entry;
        // A declared length shorter than the samples wins: 1102 bytes last 50 ms. Longer
        // declarations, 0xFFFFFFFF included, are cut to the 2205 bytes present. A declared 0, a
        // header with no samples and a header cut at 30 bytes make the load fail.
        uint32_t ms;  // 0: the load fails
    } cases[] = {
        {"as declared", VoiceClipBuild(Samples(2205)), 100},
        {"shorter than the samples", VoiceClipBuild(Samples(2205), 1102), 50},
        {"past the entry", VoiceClipBuild(Samples(2205), 1000000), 100},
        {"0xFFFFFFFF", VoiceClipBuild(Samples(2205), 0xFFFFFFFFu), 100},
        {"declared 0", VoiceClipBuild(Samples(2205), 0), 0},
        {"header only", VoiceClipBuild({}, 500), 0},
        {"cut inside the header", Cut(VoiceClipBuild(Samples(10)), 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PacWriteFile("voice0.pac", {{"0001.wav", c.entry, false}}));
        // The voice channel is filled first, so a failed voice load can be seen to empty it.
        ASSERT_EQ(Load(kSndVoiceChannel), 1);
        EXPECT_EQ(SndLoadVoice(1), c.ms ? 1 : 0);
        if (c.ms) {
            ExpectVoiceLasts(c.ms);
        } else {
            EXPECT_EQ(SndChannelBuffer(kSndVoiceChannel), 0u) << "channel 15 is freed first";
        }
    }
    // No entry 0002 exists in the archive.
    EXPECT_EQ(SndLoadVoice(2), 0) << "missing entry";
    EXPECT_EQ(SndLoadVoice(-1), 0);
    std::remove("voice0.pac");
    // With the archive removed, an entry that loaded before now fails.
    EXPECT_EQ(SndLoadVoice(1), 0) << "missing archive";
}

}  // namespace
