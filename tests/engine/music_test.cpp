// The music window: the CD-audio back end over track files in the data
// folder, the sequencer back end without a device, and the MIDI stream back
// end over the null output device. Timers and notifications are dispatched
// through the message queue on the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/midi.h"
#include "engine/music.h"
#include "support/reset.h"
#include "tools/midi_writer.h"
#include "tools/wave_writer.h"

namespace {

class MusicTest : public GameTest {
protected:
    // Track n as a WAV file of the given length (1000 bytes a second).
    void WriteTrack(int n, uint32_t ms) {
        PlatWaveFormat fmt = WavePcmFormat(1, 1000, 8);
        std::vector<uint8_t> samples(ms, 128);
        char name[64];
        std::snprintf(name, sizeof name, "/CD/track%02d.wav", n);
        ASSERT_TRUE(WaveWriteFile(DataDir() + name, WaveBuild(fmt, samples)));
    }
    // Dispatches everything queued (due timers and notifications included).
    static int Pump() {
        int n = 0;
        PlatMsg m;
        while (PlatPeekMessage(&m)) {
            PlatGetMessage(&m);
            PlatDispatchMessage(&m);
            ++n;
        }
        return n;
    }
    static void RunFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            PlatHeadless::AdvanceTime(10);
            Pump();
        }
    }
    const MusicWindowState& State() { return MusicGetState(); }
};

TEST_F(MusicTest, ADiscOfMoreThanFiftyTracksCountsFifty) {
    for (int t = 1; t <= 60; ++t) WriteTrack(t, 100);
    WriteTrack(2, 61250);  // 1 min 1 s 250 ms
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    EXPECT_TRUE(State().ready);
    const CdTrackTable& table = MusicGetCdTrackTable();
    EXPECT_EQ(table.count, kCdMaxTracks);
    EXPECT_EQ(table.tracks[2].minutes, 1);
    EXPECT_EQ(table.tracks[2].seconds, 1);
    EXPECT_EQ(table.tracks[2].frames, 18);  // 250 ms of 75 frames a second
    EXPECT_EQ(MusicPlayTrack(50, 0), 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 50);
    EXPECT_EQ(MusicPlayTrack(51, 0), 0);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
}

TEST_F(MusicTest, WithoutTrackFilesTheWindowLivesAndEverythingIsIgnored) {
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    EXPECT_TRUE(PlatIsWindow(MusicWindow()));
    EXPECT_FALSE(State().ready);
    EXPECT_EQ(MusicPlay(0, 1), 0);
    MusicFade(0, 0);
    RunFor(50);
    EXPECT_EQ(MusicLevel(), kMusicLevelFull);
    MusicStop();
    MusicShutdown();
    EXPECT_EQ(MusicWindow(), 0u);
}

TEST_F(MusicTest, MusicNumberIsTheTrackAndALoopingTrackReplaysOnItsNotification) {
    WriteTrack(1, 300);
    WriteTrack(2, 300);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    ASSERT_EQ(MusicPlay(2, 1), 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 2);
    EXPECT_TRUE(MusicIsLooping());
    for (int round = 0; round < 3; ++round) {
        RunFor(310);
        EXPECT_EQ(PlatHeadless::CdTrack(), 2) << "round " << round;
    }
    // Without the loop flag the track plays once; the playing flag stays set.
    ASSERT_EQ(MusicPlay(1, 0), 1);
    RunFor(400);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    EXPECT_TRUE(State().playing);
}

TEST_F(MusicTest, PlayingAnotherTrackOrAnOutOfRangeOneStopsTheCurrent) {
    for (int t = 1; t <= 5; ++t) WriteTrack(t, 1000);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    ASSERT_EQ(MusicPlayTrack(5, 1), 1);
    ASSERT_EQ(MusicPlayTrack(3, 1), 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 3);
    EXPECT_EQ(State().track, 3);
    // Track 9 is past the disc: the play is ignored after the stop.
    EXPECT_EQ(MusicPlayTrack(9, 1), 0);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    EXPECT_FALSE(State().playing);
    EXPECT_EQ(State().deviceId, 0u);
    EXPECT_EQ(MusicPlayTrack(0, 1), 0);
}

// A track file that is empty, random bytes or a cut header, and a track
// missing between two present ones, play nothing: a looping play of them must
// not ask for the track again and again. Each damaged file is said once.
TEST_F(MusicTest, AnEmptyDamagedOrMissingTrackIsAbsentAndDoesNotSpin) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;  // empty with missing: no file at all
        bool missing;
    };
    std::vector<uint8_t> random(3000);
    uint32_t seed = 12345;
    for (uint8_t& b : random) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    const std::vector<uint8_t> cutHeader = {'R', 'I', 'F', 'F', 100, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't'};
    const Case cases[] = {
        {"empty file", {}, false},
        {"random bytes", random, false},
        {"cut header", cutHeader, false},
        {"no file between two tracks", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllModules();
        std::filesystem::remove_all(DataDir() + "/CD");
        WriteTrack(1, 300);
        WriteTrack(3, 300);
        if (!c.missing) {
            std::ofstream out(DataDir() + "/CD/track02.wav", std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        testing::internal::CaptureStderr();
        ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
        EXPECT_EQ(MusicGetCdTrackTable().count, 3);
        EXPECT_EQ(MusicPlay(2, 1), 0);
        EXPECT_EQ(PlatHeadless::CdTrack(), 0);
        // Bounded, so that a player that spins fails instead of hanging.
        int messages = 0;
        PlatMsg m;
        for (int i = 0; i < 1000 && PlatPeekMessage(&m); ++i, ++messages) {
            PlatGetMessage(&m);
            PlatDispatchMessage(&m);
        }
        EXPECT_LT(messages, 1000);
        EXPECT_EQ(MusicPlay(2, 1), 0);
        RunFor(50);
        // The game goes on: the next track plays.
        EXPECT_EQ(MusicPlay(3, 1), 1);
        EXPECT_EQ(PlatHeadless::CdTrack(), 3);
        const std::string said = testing::internal::GetCapturedStderr();
        const size_t first = said.find("track02.wav");
        if (c.missing) {
            EXPECT_EQ(first, std::string::npos) << said;
        } else {
            ASSERT_NE(first, std::string::npos) << said;
            EXPECT_EQ(said.find("track02.wav", first + 1), std::string::npos) << "said once: " << said;
            EXPECT_NE(said.find("refused"), std::string::npos) << said;
        }
    }
}

// A looping track whose file goes, or is damaged, while it plays (the data
// folder's disk pulled, a file replaced) stops at its end instead of being
// asked for again and again; the file back, it plays again.
TEST_F(MusicTest, ALoopingTrackWhoseFileWentWhileItPlayedStopsAtItsEnd) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "emptied");
        ResetAllModules();
        WriteTrack(2, 300);
        ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
        ASSERT_EQ(MusicPlay(2, 1), 1);
        const std::string file = DataDir() + "/CD/track02.wav";
        if (removed)
            std::filesystem::remove(file);
        else
            std::ofstream(file, std::ios::trunc).close();
        testing::internal::CaptureStderr();
        PlatHeadless::AdvanceTime(310);
        // Bounded, so that a player that spins fails instead of hanging.
        int messages = 0;
        PlatMsg m;
        for (; messages < 1000 && PlatPeekMessage(&m); ++messages) {
            PlatGetMessage(&m);
            PlatDispatchMessage(&m);
        }
        testing::internal::GetCapturedStderr();
        EXPECT_LT(messages, 1000);
        EXPECT_EQ(PlatHeadless::CdTrack(), 0);
        EXPECT_FALSE(State().playing);
        WriteTrack(2, 300);
        EXPECT_EQ(MusicPlay(2, 1), 1);
        EXPECT_EQ(PlatHeadless::CdTrack(), 2);
    }
}

TEST_F(MusicTest, StopWithNothingPlayingSendsNoDeviceCommand) {
    WriteTrack(1, 1000);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    ASSERT_EQ(MusicPlayTrack(1, 0), 1);
    MusicStop();
    PlatCdSetVolume(0x1234);  // a stop would restore the full volume
    MusicStop();
    EXPECT_EQ(PlatCdGetVolume(), 0x1234u);
}

TEST_F(MusicTest, FadeOfTimeZeroAppliesItsLevelAtTheNextTimerTick) {
    WriteTrack(1, 5000);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    PlatCdSetVolume(0xC000);
    ASSERT_EQ(MusicPlayTrack(1, 1), 1);
    EXPECT_EQ(State().fullVolume, 0xC000);
    MusicFade(0, 0);
    EXPECT_EQ(MusicLevel(), 0);
    EXPECT_EQ(PlatCdGetVolume(), 0xC000u);  // not before the tick
    RunFor(20);
    EXPECT_EQ(PlatCdGetVolume(), 0u);
    MusicFade(0, 1);
    EXPECT_EQ(MusicLevel(), kMusicLevelFull);
    EXPECT_EQ(PlatCdGetVolume(), 0u);
    RunFor(20);
    EXPECT_EQ(PlatCdGetVolume(), 0xC000u);
    // The timer ended with its single tick.
    PlatCdSetVolume(5);
    RunFor(100);
    EXPECT_EQ(PlatCdGetVolume(), 5u);
}

TEST_F(MusicTest, TimedFadeStepsOnTheVirtualClock) {
    WriteTrack(1, 60000);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    PlatCdSetVolume(1000);
    ASSERT_EQ(MusicPlayTrack(1, 1), 1);
    MusicFade(500, 0);  // 10 ticks of 10 ms, 100 level units each
    EXPECT_EQ(State().fadeStep, -100);
    RunFor(50);
    EXPECT_EQ(MusicLevel(), 500);
    EXPECT_EQ(PlatCdGetVolume(), 500u);
    RunFor(50);
    EXPECT_EQ(MusicLevel(), 0);
    EXPECT_EQ(State().fadeStep, 0);
    MusicFade(1000, 1);  // 20 ticks of 20 ms, 50 units each
    RunFor(200);
    EXPECT_EQ(MusicLevel(), 500);
    EXPECT_EQ(PlatCdGetVolume(), 500u);
    RunFor(300);
    EXPECT_EQ(MusicLevel(), kMusicLevelFull);
    EXPECT_EQ(PlatCdGetVolume(), 1000u);

    // A step that does not divide the range: 300 ms makes 300 / 50 = 6 ticks
    // of 1000 / 6 = 166 units (a 6 ms period, raised to the timer's 10 ms
    // minimum); the seventh tick stops at the end, not past it.
    struct Fade {
        int up;
        int32_t levels[7];
    };
    const Fade fades[] = {
        {0, {834, 668, 502, 336, 170, 4, 0}},
        {1, {166, 332, 498, 664, 830, 996, 1000}},
    };
    for (const Fade& f : fades) {
        SCOPED_TRACE(f.up ? "up" : "down");
        MusicFade(300, f.up);
        EXPECT_EQ(State().fadeStep, f.up ? 166 : -166);
        for (int32_t level : f.levels) {
            RunFor(10);
            EXPECT_EQ(MusicLevel(), level);
            EXPECT_EQ(PlatCdGetVolume(), uint32_t(level));
        }
        EXPECT_EQ(State().fadeStep, 0);
        RunFor(60);  // the timer has ended
        EXPECT_EQ(MusicLevel(), f.levels[6]);
    }
}

TEST_F(MusicTest, StopAndShutdownRestoreTheFullVolume) {
    WriteTrack(1, 60000);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    ASSERT_EQ(MusicPlayTrack(1, 1), 1);
    MusicFade(0, 0);
    RunFor(20);
    ASSERT_EQ(PlatCdGetVolume(), 0u);
    PlatWindow window = MusicWindow();
    MusicShutdown();
    EXPECT_EQ(PlatCdGetVolume(), 0xFFFFu);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    EXPECT_FALSE(PlatIsWindow(window));
    EXPECT_EQ(MusicWindow(), 0u);
    EXPECT_EQ(MusicPlay(1, 0), 0);
}

TEST_F(MusicTest, InitReplacesThePreviousWindowAndRefusesUnknownBackEnds) {
    EXPECT_EQ(MusicInit(0, 3), 0);
    EXPECT_EQ(MusicInit(0, -1), 0);
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    PlatWindow first = MusicWindow();
    ASSERT_EQ(MusicInit(0, kMusicBackendCd), 1);
    EXPECT_FALSE(PlatIsWindow(first));
    EXPECT_TRUE(PlatIsWindow(MusicWindow()));
    EXPECT_EQ(PlatFindWindow("MUSIC", "MUSIC"), MusicWindow());
}

TEST_F(MusicTest, SequencerBackEndIsNeverReady) {
    ASSERT_TRUE(MidiWriteFile(DataDir() + "/a.mid", MidiBuildFile(0, 96, {MidiTrackBuilder().End().Bytes()})));
    ASSERT_EQ(MusicInit(0, kMusicBackendSequencer), 1);
    EXPECT_FALSE(State().ready);
    MusicSetFileName(4, "a.mid");
    EXPECT_EQ(MusicPlay(4, 1), 0);
    MusicFade(0, 0);
    EXPECT_EQ(MusicLevel(), kMusicLevelFull);
    MusicShutdown();
}

TEST_F(MusicTest, FileTableGettersAndSetters) {
    MusicSetFileName(0, "a.mid");
    MusicSetFileName(kMusicFileCount, "x.mid");
    MusicSetFileName(-1, "x.mid");
    std::string longName(300, 'n');
    MusicSetFileName(1, longName.c_str());
    EXPECT_STREQ(MusicGetFileName(0), "a.mid");
    EXPECT_EQ(std::string(MusicGetFileName(1)).size(), size_t(kMusicFileNameSize - 1));
    EXPECT_STREQ(MusicGetFileName(kMusicFileCount), "");
    EXPECT_STREQ(MusicGetFileName(-1), "");
}

// --- Back end 2: MIDI stream ------------------------------------------------------

class MusicStreamTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        ASSERT_EQ(MusicInit(0, kMusicBackendStream), 1);
        ASSERT_TRUE(State().ready);
    }
    void WriteSong(const MidiTrackBuilder& track, uint16_t division = 96) {
        ASSERT_TRUE(MidiWriteFile(DataDir() + "/song.mid", MidiBuildFile(0, division, {track.Bytes()})));
        MusicSetFileName(7, "song.mid");
    }
    // The controller-7 messages of a channel sent to the device, oldest first.
    static std::vector<int> VolumesSent(int channel) {
        std::vector<int> out;
        for (int i = 0; i < MidiNullDeviceShortMsgCount(); ++i) {
            uint32_t m = MidiNullDeviceShortMsg(i);
            if ((m & 0xFFFF) == (0xB0u | uint32_t(channel) | 7u << 8)) out.push_back(int(m >> 16 & 0x7F));
        }
        return out;
    }
};

TEST_F(MusicStreamTest, PlayPrimesTwoBuffersAndTheEndStopsThroughTheLoop) {
    MidiTrackBuilder song;
    for (int i = 0; i < 12; ++i) song.NoteOn(10, 0, 60 + i, 100);
    song.End();
    WriteSong(song, 240);
    ASSERT_EQ(MusicPlay(7, 0), 1);
    EXPECT_TRUE(MidiStreamIsPlaying());
    EXPECT_EQ(MidiNullDeviceQueued(), 2);
    EXPECT_TRUE(MidiNullDeviceIsRunning());
    EXPECT_EQ(MidiNullDeviceDivision(), 240);
    int returned = 0;
    while (MidiNullDeviceReturnBuffer()) ASSERT_LT(++returned, 20);
    // All buffers back after the last events: the stop message was posted.
    EXPECT_EQ(MidiStreamState(), MIDI_STATE_HALTED);
    EXPECT_TRUE(State().playing);
    Pump();
    EXPECT_FALSE(State().playing);
    EXPECT_FALSE(MidiStreamIsPlaying());
    EXPECT_FALSE(MidiNullDeviceIsOpen());
    EXPECT_EQ(MidiStreamState(), MIDI_STATE_PLAY);
    EXPECT_FALSE(SmfGetInfo().open);
}

TEST_F(MusicStreamTest, LoopingFileKeepsRefilling) {
    WriteSong(MidiTrackBuilder().NoteOn(0, 0, 60, 100).NoteOn(10, 0, 61, 100).End());
    ASSERT_EQ(MusicPlay(7, 1), 1);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(MidiNullDeviceReturnBuffer()) << i;
    EXPECT_EQ(MidiNullDeviceQueued(), 2);
    EXPECT_EQ(MidiStreamState(), MIDI_STATE_PLAY);
    MusicStop();
    EXPECT_FALSE(MidiStreamIsPlaying());
    EXPECT_EQ(MidiNullDeviceQueued(), 0);
    EXPECT_FALSE(SmfGetInfo().open);
}

TEST_F(MusicStreamTest, BuffersReturnedFromTwoThreadsKeepTheStreamWhole) {
    MidiTrackBuilder song;
    for (int i = 0; i < 40; ++i) song.NoteOn(i % 3, i % 16, 40 + i, 90);
    WriteSong(song.End());
    ASSERT_EQ(MusicPlay(7, 1), 1);
    auto pump = [] {
        for (int i = 0; i < 300; ++i) MidiNullDeviceReturnBuffer();
    };
    std::thread other(pump);
    pump();
    other.join();
    EXPECT_EQ(MidiNullDeviceQueued(), 2);
    EXPECT_EQ(MidiStreamState(), MIDI_STATE_PLAY);
    EXPECT_EQ(SmfGetInfo().longEventBlocks, 0);
    MusicStop();
    EXPECT_FALSE(SmfGetInfo().open);
}

TEST_F(MusicStreamTest, LoopingFileWithoutEventsEnds) {
    WriteSong(MidiTrackBuilder().Meta(0, 0x01, {'x'}).End());
    ASSERT_EQ(MusicPlay(7, 1), 1);
    int returned = 0;
    while (MidiNullDeviceReturnBuffer()) ASSERT_LT(++returned, 10);
    Pump();
    EXPECT_FALSE(State().playing);
}

TEST_F(MusicStreamTest, ChannelVolumeEventsAndFadesScaleTheSentVolume) {
    WriteSong(MidiTrackBuilder().Control(0, 3, 7, 80).NoteOn(0, 3, 60, 100).NoteOn(1000, 3, 61, 100).End());
    ASSERT_EQ(MusicPlay(7, 1), 1);
    ASSERT_TRUE(MidiNullDeviceReturnBuffer());
    EXPECT_EQ(MidiStreamChannelVolume(3), 80);
    EXPECT_TRUE(VolumesSent(3).empty());  // posted, not yet dispatched
    Pump();
    EXPECT_EQ(VolumesSent(3), (std::vector<int>{80}));
    MusicFade(0, 0);
    EXPECT_EQ(VolumesSent(3).back(), 0);
    EXPECT_EQ(VolumesSent(9).back(), 0);
    MusicFade(100, 1);  // +50 a tick every 2 ms (timers tick at 10 ms at least)
    RunFor(50);
    EXPECT_EQ(MusicLevel(), 250);
    EXPECT_EQ(VolumesSent(3).back(), 80 * 250 / 1000);
    EXPECT_EQ(VolumesSent(0).back(), 100 * 250 / 1000);
}

TEST_F(MusicStreamTest, PauseAndMissingFile) {
    WriteSong(MidiTrackBuilder().NoteOn(0, 0, 60, 100).End());
    ASSERT_EQ(MusicPlay(7, 1), 1);
    PlatSendMessage(MusicWindow(), MUSIC_MSG_PAUSE, 1, 0);
    EXPECT_TRUE(State().paused);
    EXPECT_FALSE(MidiNullDeviceIsRunning());
    EXPECT_EQ(MidiNullDeviceReturnBuffer(), 0);  // a paused stream plays nothing
    PlatSendMessage(MusicWindow(), MUSIC_MSG_PAUSE, 0, 0);
    EXPECT_TRUE(MidiNullDeviceIsRunning());
    EXPECT_EQ(MusicPlayFile("missing.mid", 0), 0);
    EXPECT_FALSE(State().playing);
    EXPECT_EQ(MusicPlay(8, 0), 0);  // no file name for music 8
    MusicShutdown();
    EXPECT_FALSE(MidiNullDeviceIsOpen());
}

}  // namespace
