// Start-up: the time from starting the game binary to its first presented
// frame (the start-up clear) and to the first frame it composes (the
// title), in a window, full screen and headless, on the sample data set with
// its font files already made. Measured from outside: the game writes a shot
// of frames 1 and 2 (SQ2_FRAMES) and the bench watches for the files.
//
// Run it under xvfb-run (or on a desktop) for the window figures; without a
// display SDL's dummy video driver stands in. Goal: 0.5 s or less to the
// title frame ("title_frame_ms" beside "goal_title_ms").
//
// BM_FirstStart measures a first start, headless: no font files, so the
// three sizes are rendered from the system face and written before the
// title. It has no fixed goal; it should stay as short as the machine
// allows (the glyphs are rendered on every core).
// SQ2_BENCH_GAME=<path> measures another build of the game binary.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/mksample/sample.h"

namespace {

namespace fs = std::filesystem;

struct StartFolder {
    fs::path root;
    bool ready = false;
    ~StartFolder() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
};

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

#ifdef SQ2_GAME_BINARY
// Starts the game in the data folder with the environment given; returns its pid.
pid_t Start(const fs::path& data, const fs::path& log, const char* mode, const fs::path& timeline,
            const fs::path& frames) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(data.c_str()) != 0) _exit(127);
    if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(127);
    unsetenv("SQ2_SEED");
    unsetenv("SQ2_FRAME_LIMIT");
    unsetenv("SQ2_WINDOWED");
    unsetenv("SQ2_HEADLESS");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Settings store and instance lock inside the scratch folder, not the user's.
    setenv("XDG_CONFIG_HOME", data.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", data.c_str(), 1);
    if (std::string(mode) == "headless") setenv("SQ2_HEADLESS", "1", 1);
    if (std::string(mode) == "window") setenv("SQ2_WINDOWED", "1", 1);
    setenv("SQ2_TIMELINE", timeline.c_str(), 1);
    setenv("SQ2_FRAMES", frames.c_str(), 1);
    // SQ2_BENCH_GAME names another build of the game to compare with.
    const char* game = std::getenv("SQ2_BENCH_GAME");
    if (!game || !*game) game = SQ2_GAME_BINARY;
    execl(game, game, static_cast<char*>(nullptr));
    _exit(127);
}
#endif

const StartFolder& Folder() {
    static StartFolder folder;
    if (!folder.root.empty()) return folder;
    char pattern[] = "/tmp/sq2start.XXXXXX";
    if (!mkdtemp(pattern)) return folder;
    folder.root = pattern;
    std::string log;
    if (WriteSampleData((folder.root / "data").string(), &log) != 0) return folder;
    std::ofstream(folder.root / "first.txt") << "sq2-timeline 1\nframe 1 shot\nframe 2 shot\nframe 3 end\n";
#ifdef SQ2_GAME_BINARY
    // One headless run makes the font files, as a first start would.
    const pid_t pid = Start(folder.root / "data", folder.root / "fonts.log", "headless", folder.root / "first.txt",
                            folder.root / "fontframes");
    int status = 0;
    waitpid(pid, &status, 0);
    folder.ready = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
    return folder;
}

// Starts the game once per iteration and times the shots of frames 1 and 2;
// withoutFonts removes the font files before each start.
void TimeStarts(benchmark::State& state, const char* mode, bool withoutFonts) {
#ifdef SQ2_GAME_BINARY
    const StartFolder& folder = Folder();
    if (!folder.ready) {
        for (auto _ : state) state.SkipWithError("cannot make the sample data set and its fonts");
        return;
    }
    for (auto _ : state) {
        const fs::path frames = folder.root / (std::string("frames_") + mode);
        std::error_code ec;
        fs::remove_all(frames, ec);
        if (withoutFonts) fs::remove_all(folder.root / "data" / "dat", ec);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = Start(folder.root / "data", folder.root / (std::string(mode) + ".log"), mode,
                                folder.root / "first.txt", frames);
        double first = -1, title = -1;
        while (Seconds(t0) < 30 && title < 0) {
            if (first < 0 && fs::exists(frames / "frame_000001.png")) first = Seconds(t0);
            if (fs::exists(frames / "frame_000002.png")) title = Seconds(t0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (title < 0) kill(pid, SIGKILL);  // the copy this bench started
        int status = 0;
        waitpid(pid, &status, 0);
        if (first < 0 || title < 0) {
            state.SkipWithError("the game showed no frame within 30 s");
            break;
        }
        state.SetIterationTime(title);
        state.counters["first_frame_ms"] = first * 1000;
        state.counters["title_frame_ms"] = title * 1000;
    }
#else
    for (auto _ : state) state.SkipWithError("built without the game binary");
    (void)mode;
    (void)withoutFonts;
#endif
}

void BM_StartToFirstFrame(benchmark::State& state, const char* mode) {
    TimeStarts(state, mode, false);
    state.counters["goal_title_ms"] = 500;
}

void BM_FirstStart(benchmark::State& state) { TimeStarts(state, "headless", true); }

BENCHMARK_CAPTURE(BM_StartToFirstFrame, window, "window")
    ->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, full_screen, "full")
    ->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, headless, "headless")
    ->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Last: it leaves the font files as a first start makes them.
BENCHMARK(BM_FirstStart)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
