// Frame pacing: the CPU the game spends while it idles on the title at 30
// frames a second with the real clock (SDL back end), and how fast the same
// frames run headless on the virtual clock.
//
// The real-clock figure checks that the frame wait sleeps instead of
// spinning: aim for well under 10 % of one core. Each run is a fresh child
// process (a clean game state, and getrusage counts all its threads); the
// measured window is kFrames frames of the title, after the start-up.
// Without a display the SDL run uses SDL's dummy video driver; run it under
// xvfb-run (or on a desktop) to include a real window's presentation.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kFrames = 300;
// Title frames let by before the window opens: the start-up (font
// generation, loading) is not part of the idle cost.
constexpr int kWarmupFrames = 10;

struct PacingResult {
    int ok;
    double cpuSeconds;   // user + system, every thread of the process
    double wallSeconds;  // monotonic clock
    int frames;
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
    int startFrame = -1;
    double cpu0 = 0, wall0 = 0;
    PacingResult result{};
};
PacingWindowRecord pacing;

// A hidden window whose timer opens the measured window once the title runs
// and closes the game after kFrames more frames (frames are counted at each
// present by the layer).
intptr_t PacingProc(PlatWindow window, uint32_t message, uintptr_t, intptr_t) {
    if (message != WM_TIMER) return 0;
    const int frame = PlatReplayFrame();
    if (pacing.startFrame < 0 && frame >= kWarmupFrames) {
        pacing.startFrame = frame;
        pacing.cpu0 = CpuNow();
        pacing.wall0 = WallNow();
    } else if (pacing.startFrame >= 0 && frame - pacing.startFrame >= kFrames && !pacing.result.ok) {
        pacing.result = PacingResult{1, CpuNow() - pacing.cpu0, WallNow() - pacing.wall0, frame - pacing.startFrame};
        PlatKillTimer(window, 1);
        PlatHeadless::RequestClose();  // the close the window system would send
    }
    return 0;
}

// The scratch data folder, shared by the runs and removed at the end (the
// children leave by _exit, so only the parent removes it).
struct ScratchFolder {
    std::string path;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

std::string MakeDataFolder() {
    static ScratchFolder scratch;
    std::string& folder = scratch.path;
    if (!folder.empty()) return folder;
    char tmpl[] = "/tmp/sq2pacing.XXXXXX";
    if (!mkdtemp(tmpl)) return "";
    folder = tmpl;
    for (const char* name : kRequiredDataFiles)
        if (!PacWriteFile(folder + "/" + name, {{"readme.txt", {'o', 'k'}}})) return "";
    return folder;
}

// Runs the title in a child process on the chosen back end and returns what
// the child measured.
PacingResult RunTitle(PlatBackend backend, bool windowed, std::string* why) {
    auto fail = [why](const char* reason) {
        *why = reason;
        return PacingResult{};
    };
    const std::string folder = MakeDataFolder();
    if (folder.empty()) return fail("cannot make the data folder");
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
        PlatWindow timer = PlatCreateHiddenWindow("PACING", "PACING", PacingProc);
        PlatSetTimer(timer, 1, 10);
        // A frame limit arms the layer's frame count; it is only a safety net.
        PlatReplaySetFrameLimit(kWarmupFrames + kFrames * 4);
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
    if (n != static_cast<ssize_t>(sizeof r) || !r.ok)
        return fail("the game did not run the title for the measured frames");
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

// kFrames title frames paced at 33 ms by the real clock: about 10 s.
// windowed:0 is the full-screen start (the frame scaled to the desktop, in
// software on a machine without a GPU renderer); windowed:1 shows it 1:1.
void BM_IdleTitleRealClock(benchmark::State& state) {
#ifdef SQ2_BENCH_SDL
    for (auto _ : state) {
        std::string why;
        PacingResult r = RunTitle(PlatBackend::Sdl, state.range(0) != 0, &why);
        if (!r.ok) {
            state.SkipWithError(why.c_str());
            break;
        }
        Report(state, r);
    }
#else
    for (auto _ : state) state.SkipWithError("built without the SDL back end");
#endif
}
BENCHMARK(BM_IdleTitleRealClock)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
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
        Report(state, PacingResult{1, CpuNow() - cpu0, WallNow() - wall0, kFrames});
    }
    PlatSelectBackend(PlatBackend::Headless);
#else
    for (auto _ : state) state.SkipWithError("built without the SDL back end");
#endif
}
BENCHMARK(BM_FrameWaitRealClock)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same frames headless: the virtual clock never waits, so this is the
// compose cost, and how much faster than real time a replay runs.
void BM_IdleTitleVirtualClock(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        PacingResult r = RunTitle(PlatBackend::Headless, false, &why);
        if (!r.ok) {
            state.SkipWithError(why.c_str());
            break;
        }
        Report(state, r);
    }
}
BENCHMARK(BM_IdleTitleVirtualClock)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
