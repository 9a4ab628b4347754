// Frame times of whole plays: the game binary plays the sample road and each
// arena card headless with SQ2_FRAME_TIMES, and the CPU time of every frame
// (the game's own work and its present; shots and state dumps are not taken)
// is read back. Per timeline: the median ("median_ms"), the 99th percentile
// ("p99_ms") and the slowest frame ("max_ms", the iteration time) with its
// frame number, game mode and step ("max_frame", "max_mode", "max_step"),
// beside the goal ("goal_ms": no frame over 16 ms, half the 34 ms budget).
// Frames 1 and 2 hold the program's start (display, fonts, sounds, settings)
// and are left out: the start benchmark measures that.
//
// Pin it to one core (taskset -c N): the plays run on the core they inherit.
// The data set is written once, with its font files made by a first start.
// SQ2_BENCH_GAME=<path> measures another build of the game binary.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/scratch_folder.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalMs = 16;
constexpr int kStartFrames = 2;

struct Frame {
    int number;
    long long cpuUs;
    int mode, step;
};


#ifdef SQ2_GAME_BINARY
// Plays the timeline headless in the data folder, its frame times into the
// file; the exit status (-1 when it could not run).
int Play(const fs::path& data, const std::string& timeline, const fs::path& times, const fs::path& log) {
    const std::string game = benchfix::GameBinary();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (chdir(data.c_str()) != 0) _exit(127);
        if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(127);
        for (const char* name : {"SQ2_SEED", "SQ2_FRAME_LIMIT", "SQ2_WINDOWED", "SQ2_FRAMES", "SQ2_FRAME_CHECK"})
            unsetenv(name);
        setenv("SQ2_HEADLESS", "1", 1);
        setenv("SQ2_TIMELINE", timeline.c_str(), 1);
        setenv("SQ2_FRAME_TIMES", times.c_str(), 1);
        benchfix::KeepGameStateIn(data);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// The sample data set, with its font files made by a first start.
struct DataFolder {
    benchfix::ScratchFolder scratch{"sq2frametimes"};
    fs::path root = scratch.path();
    bool ready = false;
    DataFolder() {
        std::string log;
        if (scratch.empty() || WriteSampleData((root / "data").string(), &log) != 0) return;
#ifdef SQ2_GAME_BINARY
        // A first start makes the font files, so that no play spends its start on them.
        std::ofstream(root / "data" / "fonts.txt") << "sq2-timeline 1\nframe 3 end\n";
        ready = Play(root / "data", "fonts.txt", root / "fonts.times", root / "fonts.log") == 0;
#endif
    }
};

const DataFolder& Folder() {
    static DataFolder folder;
    return folder;
}

std::vector<Frame> ReadFrames(const fs::path& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        Frame f{};
        if (std::istringstream(line) >> f.number >> f.cpuUs >> f.mode >> f.step) frames.push_back(f);
    }
    return frames;
}

void BM_FrameTimes(benchmark::State& state, const std::string& timeline) {
#ifdef SQ2_GAME_BINARY
    const DataFolder& folder = Folder();
    if (!folder.ready) {
        for (auto _ : state) state.SkipWithError("cannot make the sample data set and its fonts");
        return;
    }
    for (auto _ : state) {
        // A fresh copy each time: a play saves into its data folder.
        const fs::path data = folder.root / "play";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::copy(folder.root / "data", data, fs::copy_options::recursive, ec);
        const fs::path times = folder.root / (timeline + ".times");
        if (ec || Play(data, timeline, times, folder.root / (timeline + ".log")) != 0) {
            state.SkipWithError(("the play of " + timeline + " failed; see its log in " + folder.root.string()).c_str());
            break;
        }
        std::vector<Frame> frames = ReadFrames(times);
        frames.erase(std::remove_if(frames.begin(), frames.end(), [](const Frame& f) { return f.number <= kStartFrames; }),
                     frames.end());
        if (frames.empty()) {
            state.SkipWithError("the play recorded no frame times");
            break;
        }
        const Frame slowest = *std::max_element(frames.begin(), frames.end(),
                                                [](const Frame& a, const Frame& b) { return a.cpuUs < b.cpuUs; });
        std::vector<long long> us;
        for (const Frame& f : frames) us.push_back(f.cpuUs);
        std::sort(us.begin(), us.end());
        const auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * us.size()))] / 1000.0; };
        state.SetIterationTime(slowest.cpuUs / 1e6);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = slowest.cpuUs / 1000.0;
        state.counters["max_frame"] = slowest.number;
        state.counters["max_mode"] = slowest.mode;
        state.counters["max_step"] = slowest.step;
        state.counters["goal_ms"] = kGoalMs;
        std::printf("%s: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms at frame %d (mode %d, step %d); "
                    "goal %.0f ms\n",
                    timeline.c_str(), at(0.5), at(0.99), slowest.cpuUs / 1000.0, slowest.number, slowest.mode,
                    slowest.step, kGoalMs);
    }
#else
    for (auto _ : state) state.SkipWithError("built without the game binary");
    (void)timeline;
#endif
}

// One benchmark per timeline of the sample data set: the road, then the arena's cards.
const bool kRegistered = [] {
    std::vector<std::string> timelines{"road.txt"};
    for (const SampleArena::Card& card : SampleArena::kCards) timelines.emplace_back(card.timeline);
    for (const std::string& t : timelines) {
        benchmark::RegisterBenchmark(("BM_FrameTimes/" + t.substr(0, t.size() - 4)).c_str(), BM_FrameTimes, t)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
