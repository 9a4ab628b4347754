// The save frame's work: PackAutomap (the 41 automap areas into the file's
// 690,968 packed bytes) and the whole SaveGame (the image built, the file
// written and synced in a scratch folder), on a new game's state: nothing
// explored yet, as at the road's first save.
//
// "FirstInRun": PackAutomap as at the first save of a run, each time in a
// child process that has not yet touched what the game never wrote, packing
// into memory of its own not touched yet either (as the save's scratch
// image); the child's CPU time is the iteration time. The others repeat in
// one process: PackAutomap on a new game, on a game whose current area was
// walked (one picture written) and on a game loaded from a new game's save,
// and SaveGame on a new game.
// Items processed are saves; bytes processed the file's bytes.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <vector>

#include "app/reset_all.h"
#include "bench/support/scratch_folder.h"
#include "data/save_layout.h"
#include "field/automap.h"
#include "menu/menu.h"
#include "menu/save_file.h"

namespace {

using SaveLayout::kAreaStride;
using SaveLayout::kFileSize;

constexpr int kWalkedArea = 8;  // 320 x 320 cells

enum class State { NewGame, Walked, Loaded };

// A new game with the header of a save at a prompt on map 12, brought into
// the state.
struct Scene {
    benchfix::ScratchFolder dir{"sq2save"};
    benchfix::WorkingFolder work{dir.path()};
    std::vector<uint8_t> image = std::vector<uint8_t>(kFileSize);
    bool ready = false;
    explicit Scene(State state) {
        if (!work.ok()) return;
        ResetAllModules();
        ResetNewGame();
        CampMenuMutable()->SaveKind = SAVED_AT_PROMPT;
        CampMenuMutable()->SaveId = 12;
        BuildSaveHeader();
        if (state == State::Walked) {
            // A band of floor with walls around it across the picture.
            uint8_t* p = AutoMapExploredMutable(kWalkedArea);
            for (int y = 100; y < 140; ++y)
                for (int x = 0; x < 320; ++x)
                    p[y * kAreaStride + x] = y == 100 || y == 139 ? AUTOMAP_WALL : AUTOMAP_FLOOR;
        }
        if (state == State::Loaded && (!SaveGame(0) || !LoadGame(0))) return;
        ready = true;
    }
};

bool Ready(benchmark::State& st, const Scene& scene) {
    if (!scene.ready) st.SkipWithError("the scene could not be set up");
    return scene.ready;
}

int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the save's work in a child process and returns the child's CPU time
// for it in nanoseconds, or -1 when the child could not run or failed.
template <typename Work>
int64_t InChild(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int64_t start = ThreadCpuNs();
        const bool ok = work();
        const int64_t spent = ok ? ThreadCpuNs() - start : -1;
        const bool sent = write(fds[1], &spent, sizeof spent) == static_cast<ssize_t>(sizeof spent);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    int64_t spent = -1;
    if (pid < 0 || read(fds[0], &spent, sizeof spent) != static_cast<ssize_t>(sizeof spent)) spent = -1;
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return spent;
}

void Count(benchmark::State& st) {
    st.SetItemsProcessed(st.iterations());
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(kFileSize));
}

void BM_FirstInRun_PackAutomap(benchmark::State& st) {
    Scene scene(State::NewGame);
    if (!Ready(st, scene)) return;
    for (auto _ : st) {
        const int64_t ns = InChild([] {
            // Not value-initialised: fresh pages, as the scratch image's.
            const std::unique_ptr<uint8_t[]> image(new uint8_t[kFileSize]);
            PackAutomap(image.get());
            benchmark::DoNotOptimize(image.get());
            return true;
        });
        if (ns < 0) {
            st.SkipWithError("the child could not pack");
            return;
        }
        st.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
    Count(st);
}

void Pack(benchmark::State& st, State state) {
    Scene scene(state);
    if (!Ready(st, scene)) return;
    for (auto _ : st) {
        PackAutomap(scene.image.data());
        benchmark::DoNotOptimize(scene.image.data());
        benchmark::ClobberMemory();
    }
    Count(st);
}

void BM_PackAutomap_NewGame(benchmark::State& st) { Pack(st, State::NewGame); }
void BM_PackAutomap_Walked(benchmark::State& st) { Pack(st, State::Walked); }
void BM_PackAutomap_Loaded(benchmark::State& st) { Pack(st, State::Loaded); }

void BM_SaveGame_NewGame(benchmark::State& st) {
    Scene scene(State::NewGame);
    if (!Ready(st, scene)) return;
    for (auto _ : st)
        if (!SaveGame(1)) st.SkipWithError("the save could not be written");
    Count(st);
}

BENCHMARK(BM_FirstInRun_PackAutomap)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PackAutomap_NewGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackAutomap_Walked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackAutomap_Loaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGame_NewGame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
