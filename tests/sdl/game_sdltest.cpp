// The game itself with the SDL back end in a real (virtual) X display, a
// timeline replayed in its window as fast as it plays (the frame waits off):
// it starts on the sample data set, a new game is chosen in the title's
// menu, its opening is skipped with Escape, and a read-back of the window
// while the field shows is not blank. The party then walks into the gate of
// the arena's spells card, where three spells are cast one round after
// another: their sounds load into the battle's channels beside their effect
// objects, and the turns and the monsters' choices seed from the clock.
//
// The timeline plays in the window with the window option (a 640x480
// window), once with a sound device and once without, and headless without
// the option, as a player replays a timeline: both window plays give the
// headless play's state dumps and shots, and the player's settings file is
// neither read nor written. Run under xvfb-run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_mode.h"
#include "app/reset_all.h"
#include "app/state_dump.h"
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "support/text_files.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

// The narration before the opening ends near frame 230; Escape held over
// these frames then skips the opening into event 201 in the village; the
// field has faded in by the shot.
constexpr int kSkipFrom = SampleRoad::kTitleScreenFrames + 210, kSkipFrames = 70;
constexpr int kShotFrame = kSkipFrom + kSkipFrames + 60;
// Into the spells card's gate, its question answered with the decide key:
// its bout's command menu waits by BoutKeys. Its first effects, each a
// round of kSlotFrames whose keys begin at the slot's start: character 9's
// spell on a monster, then character 8's on the front and on the back row.
constexpr int kCard = 1, kEffects = 3;
static_assert(std::string_view(SampleArena::kCards[kCard].timeline) == "arena_spells.txt");
constexpr int kWalkFrom = kShotFrame + 4;
constexpr int kKeysFrom = kWalkFrom + SampleArena::BoutKeys(kCard);
constexpr int EffectKeys(int k) { return kKeysFrom + k * SampleArena::kSlotFrames; }
constexpr bool EffectsFitTheirSlots() {
    for (int k = 0; k < kEffects; ++k) {
        const SampleArena::Effect& e = SampleArena::kCards[kCard].effects[k];
        if (e.wait != 0 || e.slots != 1 || e.wins) return false;
    }
    return true;
}
static_assert(EffectsFitTheirSlots(), "each effect's keys at its slot's start, one slot each, the bout going on");
// The state after the last effect, its menu waiting again.
constexpr int kEndFrame = EffectKeys(kEffects - 1) + SampleArena::kAfterAt + 2;

// A shot and a state dump every 30 frames from kShotFrame, in the middle of
// each effect and one before the end.
std::vector<int> Shots() {
    std::set<int> shots;
    for (int f = kShotFrame; f < kEndFrame - 1; f += 30) shots.insert(f);
    for (int k = 0; k < kEffects; ++k) shots.insert(EffectKeys(k) + SampleArena::kCards[kCard].effects[k].shotAt);
    shots.insert(kEndFrame - 1);
    return {shots.begin(), shots.end()};
}

// The player's settings file as the test leaves it before the plays: a
// value the replay must not read (the short battle animations) and eleven
// missing ones that a start writes with their defaults where it keeps its
// settings.
constexpr const char* kPlayerSettings = "[SoftWare\\KDW\\SQ2]\nAnmSkip=0\n";

// What a play showed besides its files.
struct PlayResult {
    int exitCode = -1;
    int32_t fullScreen = -1, devMode = -1;
    // The read-back of the window at kShotFrame.
    int taken = 0;
    int mode = -1;
    int width = 0, height = 0;
    double lit = 0;   // share of pixels that are not black
    int colours = 0;  // distinct colours
    // By shot: the battle's sound channels (7-15) that hold a sound.
    std::map<int, int> battleSounds;
};
PlayResult* g_play = nullptr;

// Called by the replay at every shot line: the state dump beside the shot,
// the battle's channels in use, and at kShotFrame a read-back of the window.
void AtShot(int frame, const char* folder) {
    GameStateDumpWrite(frame, folder);
    int& loaded = g_play->battleSounds[frame];
    for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch) loaded += SndChannelBuffer(ch) != 0;
    if (frame != kShotFrame || PlatGetBackend() != PlatBackend::Sdl) return;
    g_play->taken = 1;
    g_play->mode = GameMode;
    std::vector<uint32_t> pixels(2048 * 2048);
    if (!PlatSdl::ReadBack(pixels.data(), static_cast<int>(pixels.size()), &g_play->width, &g_play->height)) return;
    const long count = static_cast<long>(g_play->width) * g_play->height;
    long lit = 0;
    std::set<uint32_t> colours;
    for (long i = 0; i < count; ++i) {
        const uint32_t c = pixels[i] & 0xFFFFFF;
        lit += c != 0;
        if (colours.size() < 4096) colours.insert(c);
    }
    g_play->lit = count ? static_cast<double>(lit) / count : 0;
    g_play->colours = static_cast<int>(colours.size());
}

std::string TimelineText() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(1);
    SampleRoadNewGame(t);
    t.Press(kSkipFrom, kEsc, kSkipFrames);
    SampleArenaWalkToGate(t, kCard, kWalkFrom, true);
    for (int k = 0; k < kEffects; ++k) SampleArenaEffectKeys(t, kCard, k, EffectKeys(k));
    for (int shot : Shots()) t.Shot(shot);
    t.End(kEndFrame);
    return t.Text();
}

// A play of the timeline in the data folder, as the game binary plays it
// (its seed, the seed lines, a state dump at each shot) on the back end
// given, a window replay without its frame waits. The store the replay
// keeps its settings in (memory) first gets a progress point beyond a new
// game's story position: its opening may be skipped.
PlayResult Play(PlatBackend backend, const fs::path& data, const fs::path& frames) {
    PlayResult result;
    g_play = &result;
    ResetAllModules();
    PlatSelectBackend(backend);
    PlatReplaySetPacing(0);
    const std::string text = TimelineText();
    char error[256];
    EXPECT_EQ(PlatReplayLoadText(text.data(), text.size(), error, sizeof error), 1) << error;
    EXPECT_EQ(PlatSettingsWrite(kOptionKeyName, "Skip0", 1), 1);
    uint32_t seed;
    if (PlatReplaySeed(&seed)) GameSrand(seed);
    PlatReplaySetSeedHook(GameSrand);
    PlatReplaySetFrameFolder(frames.c_str());
    PlatReplaySetShotHook(AtShot);
    const fs::path oldDir = fs::current_path();
    fs::current_path(data);
    result.exitCode = WinMain();
    fs::current_path(oldDir);
    result.fullScreen = FullScreenMode;
    result.devMode = DevMode;
    PlatReplaySetShotHook(nullptr);
    g_play = nullptr;
    return result;
}

// The window plays: with the sound device of the test's environment (SDL's
// dummy driver, which plays in real time, far slower than these frames
// come) and with none.
struct WindowPlay {
    const char* name;
    const char* audioDriver;
};
constexpr WindowPlay kWindowPlays[] = {{"window", "dummy"}, {"silent", "no-such-driver"}};

class GameSdl : public testing::Test {
protected:
    // Every play once for the file's tests, each on its own copy of one
    // sample data set: in the window with the window option, then headless
    // without it.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/sq2-game-sdl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::string log;
        ASSERT_EQ(WriteSampleData((root_ / "headless").string(), &log), 0) << log;
        for (const WindowPlay& p : kWindowPlays)
            fs::copy(root_ / "headless", root_ / p.name, fs::copy_options::recursive);
        // A window shown as a player's is, through the window's framebuffer
        // (no OpenGL, whose worker threads can trip the leak checker at
        // exit), and the lock and the settings inside the test's folder, so
        // that a game running elsewhere does not stop this one.
        unsetenv("SDL_RENDER_DRIVER");
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        fs::create_directories(root_ / "config" / "KDW" / "SQ2");
        std::ofstream(SettingsFile()) << kPlayerSettings;

        const char* driver = std::getenv("SDL_AUDIODRIVER");
        const std::string oldDriver = driver ? driver : "";
        PlatRegisterSdlBackend();
        setenv("SQ2_WINDOWED", "1", 1);
        for (const WindowPlay& p : kWindowPlays) {
            setenv("SDL_AUDIODRIVER", p.audioDriver, 1);
            windows_[p.name] = Play(PlatBackend::Sdl, root_ / p.name, root_ / (std::string(p.name) + "_frames"));
        }
        unsetenv("SQ2_WINDOWED");
        if (driver) {
            setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        headless_ = Play(PlatBackend::Headless, root_ / "headless", root_ / "headless_frames");
        ResetAllModules();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!failed_) fs::remove_all(root_, ec);
    }
    void TearDown() override { failed_ = failed_ || HasFailure(); }

    static fs::path SettingsFile() { return root_ / "config" / "KDW" / "SQ2" / "settings.ini"; }

    static inline fs::path root_;
    static inline std::map<std::string, PlayResult> windows_;
    static inline PlayResult headless_;
    static inline bool failed_ = false;
};

// The window option shows the game in a 640x480 window; the game plays the
// display of the timeline's start, which holds no SHIFT: full screen, no
// development raise.
TEST_F(GameSdl, StartsOnTheSampleDataAndShowsTheFieldInAWindow) {
    for (const WindowPlay& p : kWindowPlays) {
        SCOPED_TRACE(p.name);
        const PlayResult& w = windows_[p.name];
        EXPECT_EQ(w.exitCode, 0);
        EXPECT_EQ(w.fullScreen, 1);
        EXPECT_EQ(w.devMode, 0);
        ASSERT_EQ(w.taken, 1) << "the game ended before frame " << kShotFrame;
        EXPECT_EQ(w.mode, 3) << "the field";
        EXPECT_EQ(w.width, 640);
        EXPECT_EQ(w.height, 480);
        EXPECT_GT(w.lit, 0.9);
        EXPECT_GT(w.colours, 40);
        char shot[32];
        std::snprintf(shot, sizeof shot, "frame_%06d.png", kShotFrame);
        EXPECT_TRUE(fs::exists(root_ / (std::string(p.name) + "_frames") / shot));
    }
}

// Every state dump and every shot of each window play is the headless
// play's, and so are the battle's sounds at each shot: the play reached the
// battle, its spells loaded their sounds and the monsters acted.
TEST_F(GameSdl, TheTimelinePlaysInTheWindowAsHeadlessWithAndWithoutASoundDevice) {
    EXPECT_EQ(headless_.exitCode, 0);
    EXPECT_EQ(headless_.fullScreen, 1);
    int dumps = 0, battle = 0, acted = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "headless_frames")) {
        const std::string name = entry.path().filename().string();
        const std::string headless = ReadText(entry.path());
        const bool dump = name.rfind("state_", 0) == 0;
        if (dump) {
            ++dumps;
            battle += DumpValue(headless, "mode") == "4";
            acted += DumpValue(headless, "enemy_acts").find_first_not_of("0: ") != std::string::npos;
        }
        for (const WindowPlay& p : kWindowPlays) {
            const fs::path windowFile = root_ / (std::string(p.name) + "_frames") / name;
            ASSERT_TRUE(fs::exists(windowFile)) << p.name << ": " << name;
            const std::string window = ReadText(windowFile);
            if (dump) {
                EXPECT_EQ(headless, window) << p.name << ": " << name;
            } else {
                EXPECT_TRUE(headless == window) << p.name << ": " << name;
            }
        }
    }
    EXPECT_EQ(dumps, static_cast<int>(Shots().size()));
    for (const WindowPlay& p : kWindowPlays) {
        const fs::path windowFrames = root_ / (std::string(p.name) + "_frames");
        EXPECT_EQ(std::distance(fs::directory_iterator(windowFrames), fs::directory_iterator{}), 2 * dumps) << p.name;
        EXPECT_EQ(windows_[p.name].battleSounds, headless_.battleSounds) << p.name;
    }
    EXPECT_GT(battle, 0) << "the walk met the spells card's gate";
    EXPECT_GT(acted, 0) << "the monsters acted in the rounds";
    for (int k = 0; k < kEffects; ++k) {
        const int middle = EffectKeys(k) + SampleArena::kCards[kCard].effects[k].shotAt;
        EXPECT_GT(headless_.battleSounds[middle], 0) << "effect " << k << ": no sound in the battle's channels";
    }
}

// The replay kept its settings to itself: the player's file is as it was
// (its battle animations setting was not read either: the dumps equal the
// headless play's, which starts from the defaults).
TEST_F(GameSdl, TheReplayLeavesThePlayersSettingsAlone) {
    EXPECT_EQ(ReadText(SettingsFile()), kPlayerSettings);
}

}  // namespace
