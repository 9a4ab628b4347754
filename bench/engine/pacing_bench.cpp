// Frame pacing: the CPU the game spends while it idles at 30 frames a second
// with the real clock (SDL back end) on the title, in the field and in a
// battle, and how fast the same frames run headless on the virtual clock.
//
// The real-clock figure checks that the frame wait sleeps instead of
// spinning and that an idle frame costs little: goal 2 % of one core or less
// ("cpu_pct_of_core" beside "goal_pct_of_core"). Each run is a fresh child
// process on the sample data set (a clean game state, and getrusage counts
// all its threads); the measured window is kFrames frames of the scene,
// after the start-up. The field and the battle are reached by a timeline: a
// new game whose opening is skipped (the settings say the story has passed
// it) stands in the village; from there the party walks into the arena's
// first gate as the arena's timelines do, answers its question, and the
// battle waits at its command ring.
// Without a display the SDL run uses SDL's dummy video driver; run it under
// xvfb-run (or on a desktop) to include a real window's presentation.
// SQ2_BENCH_SHOT=<folder> writes a shot of the first and last measured frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/game_mode.h"
#include "app/state_dump.h"
#include "app/winmain.h"
#include "bench/support/scratch_folder.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/timeline_writer.h"

namespace {

constexpr int kFrames = 300;
constexpr double kGoalPctOfCore = 2.0;

// What is measured: the frame the window starts at (the start-up, font
// generation and loading let by before) and the game mode it must show from
// its first to its last frame.
struct PacingScene {
    const char* name;
    int startFrame;
    int32_t mode;
};
// The walk into the arena's first gate starts 10 frames into the field's
// window; its bout's command ring waits by SampleArena::BoutKeys(0) frames later.
constexpr int kFieldStart = 330, kGateWalk = kFieldStart + 10;
constexpr PacingScene kScenes[] = {
    {"title", 10, GAME_MODE_TITLE},
    {"field", kFieldStart, GAME_MODE_FIELD},
    {"battle", kGateWalk + SampleArena::BoutKeys(0), GAME_MODE_BATTLE},
};
constexpr int kTitle = 0, kField = 1, kBattle = 2;

// Keys of the timeline: Enter.
constexpr int kEnter = 13;

// The way into the field and the battle: a new game from the title's menu
// Enter on its narration and opening, which skip; in the village the walk
// into the arena's first gate.
std::string SceneTimeline(int scene, bool shots) {
    TimelineWriter t;
    if (shots) t.Shot(kScenes[scene].startFrame).Shot(kScenes[scene].startFrame + kFrames - 1);
    if (scene == kTitle) return t.Text();
    t.MouseMove(20, 632, 4);  // the pointer off the title's menu, wherever the window system had it
    t.Press(22, kEnter).Press(52, kEnter);
    for (int f = 240; f <= 300; f += 20) t.Press(f, kEnter);
    if (scene == kBattle) SampleArenaWalkToGate(t, 0, kGateWalk, true);
    return t.Text();
}

struct PacingResult {
    int ok;
    double cpuSeconds;   // user + system, every thread of the process
    double wallSeconds;  // monotonic clock
    int frames;
    int32_t modeAtStart, modeAtEnd;
};

double CpuNow() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

double WallNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

struct PacingWindowRecord {
    int scene = kTitle;
    int startFrame = -1;
    double cpu0 = 0, wall0 = 0;
    int32_t mode0 = -1;
    PacingResult result{};
};
PacingWindowRecord pacing;

// A hidden window whose timer opens the measured window once the scene runs
// and closes the game after kFrames more frames (frames are counted at each
// present by the layer).
intptr_t PacingProc(PlatWindow window, uint32_t message, uintptr_t, intptr_t) {
    if (message != WM_TIMER) return 0;
    const int frame = PlatReplayFrame();
    if (pacing.startFrame < 0 && frame >= kScenes[pacing.scene].startFrame) {
        pacing.startFrame = frame;
        pacing.mode0 = GameMode;
        pacing.cpu0 = CpuNow();
        pacing.wall0 = WallNow();
    } else if (pacing.startFrame >= 0 && frame - pacing.startFrame >= kFrames && !pacing.result.ok) {
        pacing.result = PacingResult{1, CpuNow() - pacing.cpu0, WallNow() - pacing.wall0, frame - pacing.startFrame,
                                     pacing.mode0, GameMode};
        PlatKillTimer(window, 1);
        PlatHeadless::RequestClose();  // the close the window system would send
    }
    return 0;
}

// The scratch data folder, shared by the runs and removed at the end; empty
// when the sample data set could not be written.
std::string MakeDataFolder() {
    static const benchfix::ScratchFolder scratch("sq2pacing");
    static const bool written = [] {
        std::string log;
        return !scratch.empty() && WriteSampleData(scratch.str(), &log) == 0;
    }();
    return written ? scratch.str() : std::string();
}

// Runs the scene in a child process on the chosen back end and returns what
// the child measured.
PacingResult RunScene(PlatBackend backend, bool windowed, int scene, std::string* why) {
    auto fail = [why](const char* reason) {
        *why = reason;
        return PacingResult{};
    };
    const std::string folder = MakeDataFolder();
    if (folder.empty()) return fail("cannot make the sample data set");
    int fds[2];
    if (pipe(fds) != 0) return fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) return fail("fork");
    if (pid == 0) {
        close(fds[0]);
        // Settings store and instance lock inside the scratch folder, not the user's.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SQ2_WINDOWED", windowed ? "1" : "0", 1);  // a 640x480 window
        if (chdir(folder.c_str()) != 0) _exit(2);
        std::freopen("/dev/null", "w", stderr);  // the start-up trace
#ifdef SQ2_BENCH_SDL
        if (backend == PlatBackend::Sdl) PlatRegisterSdlBackend();
#endif
        PlatSelectBackend(backend);
        pacing.scene = scene;
        const char* shots = std::getenv("SQ2_BENCH_SHOT");
        const std::string timeline = SceneTimeline(scene, shots && *shots);
        if (!PlatReplayLoadText(timeline.data(), timeline.size(), nullptr, 0)) _exit(4);
        PlatReplaySetFrameFolder(shots);
        PlatReplaySetShotHook([](int frame, const char* folder) { GameStateDumpWrite(frame, folder); });
        // The story is past the opening, so that Enter skips it.
        PlatSettingsWrite(kOptionKeyName, "Skip0", 99);
        PlatSettingsWrite(kOptionKeyName, "Skip1", 99);
        PlatWindow timer = PlatCreateHiddenWindow("PACING", "PACING", PacingProc);
        PlatSetTimer(timer, 1, 10);
        // A frame limit arms the layer's frame count; it is only a safety net.
        PlatReplaySetFrameLimit(kScenes[scene].startFrame + kFrames * 4);
        WinMain();
        ssize_t n = write(fds[1], &pacing.result, sizeof pacing.result);
        _exit(n == static_cast<ssize_t>(sizeof pacing.result) ? 0 : 3);
    }
    close(fds[1]);
    PacingResult r{};
    ssize_t n = read(fds[0], &r, sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != static_cast<ssize_t>(sizeof r) || !r.ok) return fail("the game did not run the scene for the measured frames");
    if (r.modeAtStart != kScenes[scene].mode || r.modeAtEnd != kScenes[scene].mode)
        return fail("the game was not in the scene's mode for the whole measured window");
    return r;
}

void Report(benchmark::State& state, const PacingResult& r) {
    state.SetIterationTime(r.wallSeconds);
    state.SetItemsProcessed(r.frames);
    state.counters["frames"] = r.frames;
    state.counters["cpu_pct_of_core"] = 100.0 * r.cpuSeconds / r.wallSeconds;
    state.counters["cpu_ms_per_frame"] = 1000.0 * r.cpuSeconds / r.frames;
    state.counters["wall_ms_per_frame"] = 1000.0 * r.wallSeconds / r.frames;
}

void RunAndReport(benchmark::State& state, PlatBackend backend, bool windowed, int scene) {
    for (auto _ : state) {
        std::string why;
        PacingResult r = RunScene(backend, windowed, scene, &why);
        if (!r.ok) {
            state.SkipWithError(why.c_str());
            break;
        }
        Report(state, r);
    }
}

// kFrames frames paced at 33 ms (title) or 34 ms by the real clock: about
// 10 s. windowed:0 is the full-screen start (the frame scaled to the
// desktop, in software on a machine without a GPU renderer); windowed:1
// shows it 1:1.
void BM_IdleRealClock(benchmark::State& state) {
#ifdef SQ2_BENCH_SDL
    RunAndReport(state, PlatBackend::Sdl, state.range(1) != 0, static_cast<int>(state.range(0)));
    state.counters["goal_pct_of_core"] = kGoalPctOfCore;
#else
    for (auto _ : state) state.SkipWithError("built without the SDL back end");
#endif
}
BENCHMARK(BM_IdleRealClock)
    ->ArgNames({"scene", "windowed"})
    ->Args({kTitle, 1})
    ->Args({kField, 1})
    ->Args({kBattle, 1})
    ->Args({kTitle, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame wait alone on the real clock: kFrames waits of 33 ms with nothing
// drawn. What it costs is what the wait itself burns.
void BM_FrameWaitRealClock(benchmark::State& state) {
#ifdef SQ2_BENCH_SDL
    PlatRegisterSdlBackend();
    PlatSelectBackend(PlatBackend::Sdl);
    for (auto _ : state) {
        const double cpu0 = CpuNow(), wall0 = WallNow();
        for (int i = 0; i < kFrames; ++i) PlatWaitSince(PlatGetTicks(), 33);
        Report(state, PacingResult{1, CpuNow() - cpu0, WallNow() - wall0, kFrames, 0, 0});
    }
    PlatSelectBackend(PlatBackend::Headless);
#else
    for (auto _ : state) state.SkipWithError("built without the SDL back end");
#endif
}
BENCHMARK(BM_FrameWaitRealClock)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same frames headless: the virtual clock never waits, so this is the
// compose cost, and how much faster than real time a replay runs.
void BM_IdleVirtualClock(benchmark::State& state) {
    RunAndReport(state, PlatBackend::Headless, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_IdleVirtualClock)
    ->ArgName("scene")
    ->Arg(kTitle)
    ->Arg(kField)
    ->Arg(kBattle)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
