// The game itself with the SDL back end in a real (virtual) X display: it
// starts on the sample data set, a new game is chosen in the title's menu,
// its opening is skipped with Escape (the settings allow it), and a
// read-back of the window while the field shows is not blank. Run under
// xvfb-run.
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
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

// The narration before the opening ends near frame 230; Escape held over
// these frames then skips the opening, which plays in real time here, into
// event 201 in the village; the field has faded in by the shot.
constexpr int kSkipFrom = SampleRoad::kTitleScreenFrames + 210, kSkipFrames = 70;
constexpr int kShotFrame = kSkipFrom + kSkipFrames + 60;
constexpr int kEndFrame = kShotFrame + 5;

struct ReadBackResult {
    int taken = 0;
    int mode = -1;
    int width = 0, height = 0;
    double lit = 0;   // share of pixels that are not black
    int colours = 0;  // distinct colours
};
ReadBackResult g_result;

// Called by the replay right after frame kShotFrame is presented.
void ReadWindow(int frame, const char*) {
    if (frame != kShotFrame) return;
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

TEST(GameSdl, StartsOnTheSampleDataAndShowsTheField) {
    char pattern[] = "/tmp/sq2-game-sdl-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    std::string log;
    ASSERT_EQ(WriteSampleData((root / "data").string(), &log), 0) << log;
    // A window (not full screen), the software renderer (read-backs under
    // Xvfb), and the lock and settings inside the test's folder, so that a
    // game running elsewhere does not stop this one.
    setenv("SQ2_WINDOWED", "1", 1);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // A progress point beyond a new game's story position: its opening may
    // be skipped.
    fs::create_directories(root / "config" / "KDW" / "SQ2");
    std::ofstream(root / "config" / "KDW" / "SQ2" / "settings.ini") << "[SoftWare\\KDW\\SQ2]\nSkip0=1\n";
    const fs::path oldDir = fs::current_path();
    fs::current_path(root / "data");

    PlatRegisterSdlBackend();
    PlatSelectBackend(PlatBackend::Sdl);
    TimelineWriter t;
    t.Seed(1);
    SampleRoadNewGame(t);
    t.Press(kSkipFrom, SampleRoad::kEsc, kSkipFrames);
    t.Shot(kShotFrame).End(kEndFrame);
    const std::string text = t.Text();
    char error[256];
    ASSERT_EQ(PlatReplayLoadText(text.data(), text.size(), error, sizeof error), 1) << error;
    PlatReplaySetFrameFolder((root / "frames").c_str());
    PlatReplaySetShotHook(ReadWindow);
    const int exitCode = WinMain();
    PlatReplaySetShotHook(nullptr);
    fs::current_path(oldDir);

    EXPECT_EQ(exitCode, 0);
    // The window option gives a window and no development raise.
    EXPECT_EQ(FullScreenMode, 0);
    EXPECT_EQ(DevMode, 0);
    ASSERT_EQ(g_result.taken, 1) << "the game ended before frame " << kShotFrame;
    EXPECT_EQ(g_result.mode, 3) << "the field";
    EXPECT_GE(g_result.width, 640);
    EXPECT_GE(g_result.height, 480);
    EXPECT_GT(g_result.lit, 0.9);
    EXPECT_GT(g_result.colours, 40);
    char shot[32];
    std::snprintf(shot, sizeof shot, "frame_%06d.png", kShotFrame);
    EXPECT_TRUE(fs::exists(root / "frames" / shot));
    std::error_code ec;
    if (!testing::Test::HasFailure()) fs::remove_all(root, ec);
}

}  // namespace
