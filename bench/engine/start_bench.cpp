// Start-up: the time from starting the game binary to the first frame it
// composes (the title, frame 2), in a window, full screen and headless, on
// the sample data set with its font files already made. Measured from
// outside: the game writes a shot of frame 2 (SQ2_FRAMES), and the bench
// sleeps until the file system tells it the shot was made (inotify), so
// that it takes no CPU from the game while it waits. The time the game
// spends encoding that shot is measured on the same frame afterwards and
// taken off: "title_frame_ms" is the start alone.
//
// Run it under xvfb-run (or on a desktop) for the window figures; without a
// display SDL's dummy video driver stands in. Goal: 0.3 s or less to the
// title frame ("title_frame_ms" beside "goal_title_ms").
//
// BM_FirstStart measures a first start, headless: no font files, so the
// three sizes are rendered from the system face and written before the
// title. It has no fixed goal; it should stay as short as the machine
// allows (the glyphs are rendered on every core).
// SQ2_BENCH_GAME=<path> measures another build of the game binary.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/scratch_folder.h"
#include "engine/platform/platform.h"
#include "tools/mksample/sample.h"

namespace {

namespace fs = std::filesystem;


double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

#ifdef SQ2_GAME_BINARY
// Starts the game in the data folder with the environment given; returns its pid.
pid_t Start(const fs::path& data, const fs::path& log, const char* mode, const fs::path& timeline,
            const fs::path& frames) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(127);
    unsetenv("SQ2_SEED");
    unsetenv("SQ2_FRAME_LIMIT");
    unsetenv("SQ2_WINDOWED");
    unsetenv("SQ2_HEADLESS");
    unsetenv("SQ2_FRAME_CHECK");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchfix::KeepGameStateIn(data);
    if (std::string(mode) == "headless") setenv("SQ2_HEADLESS", "1", 1);
    if (std::string(mode) == "window") setenv("SQ2_WINDOWED", "1", 1);
    setenv("SQ2_TIMELINE", timeline.c_str(), 1);
    setenv("SQ2_FRAMES", frames.c_str(), 1);
    const std::string binary = benchfix::GameBinary();
    if (chdir(data.c_str()) != 0) _exit(127);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}
#endif

// The sample data set, with its font files made by a first start.
struct StartFolder {
    benchfix::ScratchFolder scratch{"sq2start"};
    fs::path root = scratch.path();
    bool ready = false;
    StartFolder() {
        std::string log;
        if (scratch.empty() || WriteSampleData((root / "data").string(), &log) != 0) return;
        std::ofstream(root / "first.txt") << "sq2-timeline 1\nframe 2 shot\nframe 3 end\n";
#ifdef SQ2_GAME_BINARY
        // One headless run makes the font files, as a first start would.
        const pid_t pid = Start(root / "data", root / "fonts.log", "headless", root / "first.txt", root / "fontframes");
        int status = 0;
        waitpid(pid, &status, 0);
        ready = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
    }
};

const StartFolder& Folder() {
    static StartFolder folder;
    return folder;
}

// Sleeps until the file named name is made in the watched folder (an
// inotify descriptor), at most timeoutMs; true when it was.
bool WaitForFile(int watch, const char* name, int timeoutMs) {
    const auto t0 = std::chrono::steady_clock::now();
    alignas(inotify_event) char events[4096];
    for (;;) {
        const int left = timeoutMs - static_cast<int>(Seconds(t0) * 1000);
        pollfd p{watch, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0) return false;
        const ssize_t n = read(watch, events, sizeof events);
        if (n <= 0) return false;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len && std::strcmp(e->name, name) == 0) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

// The time the game took to encode its shot: the same frame encoded again here.
double ShotEncodeSeconds(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    if (PlatPngDecodeRgb(bytes.data(), bytes.size(), &w, &h, &rgb) != PlatPngDecodeResult::Ok) return 0;
    std::vector<uint16_t> frame(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>((rgb[3 * i] >> 3) << 11 | (rgb[3 * i + 1] >> 2) << 5 | rgb[3 * i + 2] >> 3);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlatPngEncode16(frame.data(), w, h, w, 565));
    return Seconds(t0);
}

// Starts the game once per iteration and times the shot of frame 2;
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
        fs::create_directories(frames, ec);
        if (withoutFonts) fs::remove_all(folder.root / "data" / "dat", ec);
        const int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, frames.c_str(), IN_CLOSE_WRITE) < 0) {
            if (watch >= 0) close(watch);
            state.SkipWithError("cannot watch the shot folder");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = Start(folder.root / "data", folder.root / (std::string(mode) + ".log"), mode,
                                folder.root / "first.txt", frames);
        const bool shown = WaitForFile(watch, "frame_000002.png", 30000);
        const double title = Seconds(t0);
        close(watch);
        if (!shown) kill(pid, SIGKILL);  // the copy this bench started
        int status = 0;
        waitpid(pid, &status, 0);
        if (!shown) {
            state.SkipWithError("the game showed no title frame within 30 s");
            break;
        }
        const double encode = ShotEncodeSeconds(frames / "frame_000002.png");
        state.SetIterationTime(title - encode);
        state.counters["title_frame_ms"] = (title - encode) * 1000;
        state.counters["shot_encode_ms"] = encode * 1000;
    }
#else
    for (auto _ : state) state.SkipWithError("built without the game binary");
    (void)mode;
    (void)withoutFonts;
#endif
}

void BM_StartToFirstFrame(benchmark::State& state, const char* mode) {
    TimeStarts(state, mode, false);
    state.counters["goal_title_ms"] = 300;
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
