// The game itself with the SDL back end in a real (virtual) X display, a
// timeline replayed in its window: it starts on the sample data set, a new
// game is chosen in the title's menu, its opening is skipped with Escape,
// and a read-back of the window while the field shows is not blank. The
// party then walks into the arena's first gate, where in a scripted battle
// the members guard while the monsters act: the turns and the monsters'
// choices seed from the clock. The same timeline played headless gives the
// same state dumps and shots, and the player's settings file is neither
// read nor written by the replay. Run under xvfb-run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/game_mode.h"
#include "app/reset_all.h"
#include "app/state_dump.h"
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/text_files.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

// The narration before the opening ends near frame 230; Escape held over
// these frames then skips the opening, which plays in real time here, into
// event 201 in the village; the field has faded in by the shot.
constexpr int kSkipFrom = SampleRoad::kTitleScreenFrames + 210, kSkipFrames = 70;
constexpr int kShotFrame = kSkipFrom + kSkipFrames + 60;
// Into the arena's first gate, its question answered with the decide key:
// its bout's command menu waits by BoutKeys; 個別戰鬥, each member 防禦
// (keys '2' and '3', F5), ready. The
// round, in which the monsters act, is over by kEndFrame (its command menu
// waits again about 175 frames after the keys).
constexpr int kWalkFrom = kShotFrame + 4;
constexpr int kKeysFrom = kWalkFrom + SampleArena::BoutKeys(0);
constexpr int kEndFrame = kKeysFrom + 200;

// A shot and a state dump every 30 frames from kShotFrame, and one before the end.
std::vector<int> Shots() {
    std::vector<int> shots;
    for (int f = kShotFrame; f < kEndFrame - 1; f += 30) shots.push_back(f);
    shots.push_back(kEndFrame - 1);
    return shots;
}

// The player's settings file as the test leaves it before the plays: a
// value the replay must not read (the short battle animations) and eleven
// missing ones that a start writes with their defaults where it keeps its
// settings.
constexpr const char* kPlayerSettings = "[SoftWare\\KDW\\SQ2]\nAnmSkip=0\n";

struct ReadBackResult {
    int taken = 0;
    int mode = -1;
    int width = 0, height = 0;
    double lit = 0;   // share of pixels that are not black
    int colours = 0;  // distinct colours
};
ReadBackResult g_result;

// Called by the replay at every shot line: the state dump beside the shot,
// and at kShotFrame a read-back of the window.
void AtShot(int frame, const char* folder) {
    GameStateDumpWrite(frame, folder);
    if (frame != kShotFrame || PlatGetBackend() != PlatBackend::Sdl) return;
    g_result.taken = 1;
    g_result.mode = GameMode;
    std::vector<uint32_t> pixels(2048 * 2048);
    if (!PlatSdl::ReadBack(pixels.data(), static_cast<int>(pixels.size()), &g_result.width, &g_result.height)) return;
    const long count = static_cast<long>(g_result.width) * g_result.height;
    long lit = 0;
    std::set<uint32_t> colours;
    for (long i = 0; i < count; ++i) {
        const uint32_t c = pixels[i] & 0xFFFFFF;
        lit += c != 0;
        if (colours.size() < 4096) colours.insert(c);
    }
    g_result.lit = count ? static_cast<double>(lit) / count : 0;
    g_result.colours = static_cast<int>(colours.size());
}

std::string TimelineText() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(1);
    SampleRoadNewGame(t);
    t.Press(kSkipFrom, kEsc, kSkipFrames);
    SampleArenaWalkToGate(t, 0, kWalkFrom, true);
    int f = kKeysFrom;
    for (int vk : {kF1, kKey2, kF5, kKey3, kF5, kKeyA}) {
        t.Press(f, vk);
        f += 8;
    }
    for (int shot : Shots()) t.Shot(shot);
    t.End(kEndFrame);
    return t.Text();
}

// A play of the timeline in the data folder, as the game binary plays it
// (its seed, the seed lines, a state dump at each shot) on the back end
// given. The store the replay keeps its settings in (memory) first gets a
// progress point beyond a new game's story position: its opening may be
// skipped.
int Play(PlatBackend backend, const fs::path& data, const fs::path& frames) {
    ResetAllModules();
    PlatSelectBackend(backend);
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
    const int exitCode = WinMain();
    fs::current_path(oldDir);
    PlatReplaySetShotHook(nullptr);
    return exitCode;
}

class GameSdl : public testing::Test {
protected:
    // Both plays, once for the file's tests: in the window, then headless,
    // each on its own copy of one sample data set.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/sq2-game-sdl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::string log;
        ASSERT_EQ(WriteSampleData((root_ / "window").string(), &log), 0) << log;
        fs::copy(root_ / "window", root_ / "headless", fs::copy_options::recursive);
        // A window (not full screen) shown as a player's is, through the
        // window's framebuffer (no OpenGL, whose worker threads can trip
        // the leak checker at exit), and the lock and the settings inside
        // the test's folder, so that a game running elsewhere does not stop
        // this one.
        setenv("SQ2_WINDOWED", "1", 1);
        unsetenv("SDL_RENDER_DRIVER");
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        fs::create_directories(root_ / "config" / "KDW" / "SQ2");
        std::ofstream(SettingsFile()) << kPlayerSettings;

        PlatRegisterSdlBackend();
        windowExit_ = Play(PlatBackend::Sdl, root_ / "window", root_ / "window_frames");
        windowFullScreen_ = FullScreenMode;
        windowDevMode_ = DevMode;
        headlessExit_ = Play(PlatBackend::Headless, root_ / "headless", root_ / "headless_frames");
        ResetAllModules();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!failed_) fs::remove_all(root_, ec);
    }
    void TearDown() override { failed_ = failed_ || HasFailure(); }

    static fs::path SettingsFile() { return root_ / "config" / "KDW" / "SQ2" / "settings.ini"; }

    static inline fs::path root_;
    static inline int windowExit_ = -1, headlessExit_ = -1;
    static inline int windowFullScreen_ = -1, windowDevMode_ = -1;
    static inline bool failed_ = false;
};

TEST_F(GameSdl, StartsOnTheSampleDataAndShowsTheField) {
    EXPECT_EQ(windowExit_, 0);
    // The window option gives a window and no development raise.
    EXPECT_EQ(windowFullScreen_, 0);
    EXPECT_EQ(windowDevMode_, 0);
    ASSERT_EQ(g_result.taken, 1) << "the game ended before frame " << kShotFrame;
    EXPECT_EQ(g_result.mode, 3) << "the field";
    EXPECT_GE(g_result.width, 640);
    EXPECT_GE(g_result.height, 480);
    EXPECT_GT(g_result.lit, 0.9);
    EXPECT_GT(g_result.colours, 40);
    char shot[32];
    std::snprintf(shot, sizeof shot, "frame_%06d.png", kShotFrame);
    EXPECT_TRUE(fs::exists(root_ / "window_frames" / shot));
}

// Every state dump and every shot of the window's play is the headless
// play's; the play reached the battle, where the monsters acted.
TEST_F(GameSdl, TheTimelinePlaysInTheWindowAsHeadless) {
    EXPECT_EQ(windowExit_, 0);
    EXPECT_EQ(headlessExit_, 0);
    int dumps = 0, battle = 0, acted = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "headless_frames")) {
        const std::string name = entry.path().filename().string();
        const fs::path windowFile = root_ / "window_frames" / name;
        ASSERT_TRUE(fs::exists(windowFile)) << name;
        const std::string headless = ReadText(entry.path()), window = ReadText(windowFile);
        if (name.rfind("state_", 0) != 0) {
            EXPECT_TRUE(headless == window) << name;
            continue;
        }
        EXPECT_EQ(headless, window) << name;
        ++dumps;
        battle += DumpValue(headless, "mode") == "4";
        acted += DumpValue(headless, "enemy_acts").find_first_not_of("0: ") != std::string::npos;
    }
    EXPECT_EQ(dumps, static_cast<int>(Shots().size()));
    EXPECT_GT(battle, 0) << "the walk west met the arena's first gate";
    EXPECT_GT(acted, 0) << "the monsters acted in the round";
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "window_frames"), fs::directory_iterator{}), 2 * dumps);
}

// The replay kept its settings to itself: the player's file is as it was
// (its battle animations setting was not read either: the dumps equal the
// headless play's, which starts from the defaults).
TEST_F(GameSdl, TheReplayLeavesThePlayersSettingsAlone) {
    EXPECT_EQ(ReadText(SettingsFile()), kPlayerSettings);
}

}  // namespace
