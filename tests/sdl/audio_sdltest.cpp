// The SDL back end's sound channels and CD tracks over SDL2_mixer (the dummy
// audio driver is enough: it consumes samples in real time).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/platform.h"
#include "tools/wave_writer.h"

namespace {

int notifications = 0;

intptr_t MusicProc(PlatWindow, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == MM_MCINOTIFY && wParam == PLAT_MCI_NOTIFY_SUCCESSFUL) ++notifications;
    return 0;
}

class SdlAudio : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char tmpl[] = "/tmp/sq2sdl.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        PlatRegisterSdlBackend();
        PlatSelectBackend(PlatBackend::Sdl);
        PlatReset();
        notifications = 0;
    }
    void TearDown() override {
        PlatReplayReset();
        PlatReset();
        if (chdir("/") == 0) std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

// Runs the message loop until cond holds or timeoutMs passes.
template <typename Cond>
bool PumpUntil(Cond cond, uint32_t timeoutMs) {
    uint32_t start = PlatGetTicks();
    while (!cond()) {
        if (PlatGetTicks() - start > timeoutMs) return false;
        PlatMsg m;
        while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
        PlatSleep(5);
    }
    return true;
}

TEST_F(SdlAudio, PlaysAGeneratedWaveOnceAndLooping) {
    ASSERT_EQ(PlatSoundOpen(), 1);
    PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    std::vector<uint8_t> tone = WaveTone(f, 440, 150);
    PlatSound s = PlatSoundCreate(&f, tone.data(), static_cast<uint32_t>(tone.size()));
    ASSERT_NE(s, 0u);
    EXPECT_EQ(PlatSoundSetVolume(s, -1000), 1);
    EXPECT_EQ(PlatSoundSetPan(s, -3000), 1);
    uint32_t start = PlatGetTicks();
    ASSERT_EQ(PlatSoundPlay(s, 0), 1);
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    ASSERT_TRUE(PumpUntil([&] { return !PlatSoundIsPlaying(s); }, 3000));
    EXPECT_GE(PlatGetTicks() - start, 100u) << "the mixer played it through";

    ASSERT_EQ(PlatSoundPlay(s, 1), 1);
    PlatWaitSince(PlatGetTicks(), 400);
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    EXPECT_EQ(PlatSoundIsLooping(s), 1);
    EXPECT_EQ(PlatSoundStop(s), 1);
    EXPECT_EQ(PlatSoundIsPlaying(s), 0);
    PlatSoundRelease(s);
    PlatSoundClose();
}

TEST_F(SdlAudio, LoopsATrackFileByItsNotification) {
    PlatWaveFormat f = WavePcmFormat(2, 44100, 16);
    ASSERT_TRUE(WaveWriteFile(dir_ + "/Cd/Track01.WAV", WaveBuild(f, WaveTone(f, 220, 200))));
    EXPECT_EQ(PlatCdTrackCount(), 1);
    EXPECT_EQ(PlatCdTrackLengthMs(1), 200u);
    PlatWindow w = PlatCreateHiddenWindow("MUSIC", "MUSIC", MusicProc);
    ASSERT_NE(w, 0u);
    PlatCdSetVolume(0x8000);
    uint32_t start = PlatGetTicks();
    ASSERT_EQ(PlatCdPlay(1, 1, w), 1);
    ASSERT_TRUE(PumpUntil([] { return notifications == 1; }, 3000));
    EXPECT_GE(PlatGetTicks() - start, 150u);
    EXPECT_EQ(PlatCdIsPlaying(), 0);
    // Looping is the owner's replay on each notification.
    ASSERT_EQ(PlatCdPlay(1, 1, w), 1);
    ASSERT_TRUE(PumpUntil([] { return notifications == 2; }, 3000));
    ASSERT_EQ(PlatCdPlay(1, 1, w), 1);
    PlatCdStop();
    PlatWaitSince(PlatGetTicks(), 400);
    PlatMsg m;
    while (PlatPeekMessage(&m) && PlatGetMessage(&m) > 0) PlatDispatchMessage(&m);
    EXPECT_EQ(notifications, 2) << "a stopped track sends nothing";
}

// Without a device (ALSA on a machine without a sound card; a driver that
// does not exist where ALSA finds one) the player reads one line, however
// often the game asks for sound, and nothing of the sound library's own.
// A timeline replayed in the window plays on as headless: the sound opens
// silent and a sound played once ends when the virtual clock has passed it.
TEST_F(SdlAudio, WithoutADeviceSaysSoOnceAndAReplayPlaysOnSilent) {
    std::string said;
    for (const char* driver : {"alsa", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        PlatReset();
        testing::internal::CaptureStderr();
        const int opened = PlatSoundOpen();
        const int again = PlatSoundOpen();
        PlatCdPlay(1, 1, 0);
        said = testing::internal::GetCapturedStderr();
        if (opened) continue;  // this machine has a sound card
        EXPECT_EQ(again, 0);
        break;
    }
    EXPECT_EQ(said, "no audio device: playing without sound\n");

    const char text[] = "sq2-timeline 1\n";
    ASSERT_EQ(PlatReplayLoadText(text, sizeof text - 1, nullptr, 0), 1);
    ASSERT_EQ(PlatSoundOpen(), 1);
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    const std::vector<uint8_t> tone = WaveTone(f, 440, 150);
    const PlatSound s = PlatSoundCreate(&f, tone.data(), static_cast<uint32_t>(tone.size()));
    ASSERT_NE(s, 0u);
    ASSERT_EQ(PlatSoundPlay(s, 0), 1);
    const uint32_t start = PlatGetTicks();
    PlatWaitSince(start, 149);
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    PlatWaitSince(start, 150);
    EXPECT_EQ(PlatSoundIsPlaying(s), 0);
    PlatReplayReset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
