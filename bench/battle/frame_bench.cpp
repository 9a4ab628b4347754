// One whole battle frame on the sample dungeon, composed headless: the round
// step (BtlMain on step 2) with the turn executor, every battler's and 24
// effect objects' command lists, the silhouettes and marks, the status tint
// of battlers under statuses, the background tint (settled), the animation
// update, the party panels, the enemy gauges and names, and the composition
// of the cave's 1280x960 background, the sprites, the windows, the panels,
// the gauges and the automatic-battle caption into the work buffer, copied to
// the back buffer and presented. The headless frame wait only moves the
// virtual clock, so nothing is spent waiting.
// Items processed are frames; "frame_time" is the mean time of one.
// Goal: the round step takes 0.15 ms or less (the median of the repetitions
// beside "goal_ms").
//
// BM_BattleFrameSpells: the round with spell scripts running: both members
// cast the fire ball on the slimes round after round (the casting and impact
// lists with their effect objects, the effect animations loaded for each
// cast, the tint of the fire), the frames between two rounds not counted.
// Same goal.
//
// BM_BattleFirstRoundCold: the first round of a battle in a fresh process, as
// at the first battle of a play: the round reset of the battlers, the effect
// and aura objects (BtlResetRound, BtlResetAuraObjects), the lists of the
// round written and its first frame, with nothing of the battle record
// touched before. The iteration time is that CPU time; goal: no frame over
// 16 ms ("goal_ms").
// The data folder is the sample data set, written once.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/reset_all.h"
#include "app/winmain.h"
#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/battle_setup.h"
#include "battle/battle_turn.h"
#include "battle/command_writer.h"
#include "battle/rules/battle_rules.h"
#include "bench/support/scratch_folder.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"
#include "tools/mksample/sample.h"
#include "tools/png_writer.h"

namespace {

constexpr int kEffects = 24;
constexpr int32_t kFx = 65536;
constexpr double kRoundGoalMs = 0.15;
constexpr double kFrameGoalMs = 16;
constexpr int32_t kRoundStep = 2;
constexpr int32_t kFireBall = 0;  // spell 0, whose effect animation the sample ships
constexpr int kSettleFrames = 32;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// What the scene is made for.
enum class Scene {
    Pacing,     // every battler and 24 effect objects pacing, the automatic battle on
    Spells,     // the members casting, the enemies waiting
    FirstRound, // set up up to the first round's reset, which the bench times
};

// The sample data set, written once per process.
struct SampleFolder {
    benchfix::ScratchFolder scratch{"sq2battlebench"};
    bool ok = false;
    SampleFolder() {
        std::string log;
        ok = !scratch.empty() && WriteSampleData(scratch.str(), &log) == 0;
    }
};
const SampleFolder& Sample() {
    static SampleFolder folder;
    return folder;
}

struct BattleScene {
    benchfix::WorkingFolder work{Sample().scratch.path()};
    bool ok = false;

    explicit BattleScene(Scene scene) {
        ResetAllModules();
        ok = Sample().ok && work.ok() && Start(scene);
    }
    ~BattleScene() { ResetAllModules(); }

    // A list that loops for ever, moving its object back and forth with the
    // move command of its kind (38 party, 40 enemy, 41 effect).
    static void Pacing(BtlObjectRef obj, int32_t move) {
        int32_t c = 0;
        BtlAppendRow(obj, &c, 4, {0});
        BtlAppendRow(obj, &c, move, {kFx, 0});
        BtlAppendRow(obj, &c, 61, {1});
        BtlAppendRow(obj, &c, 2);
        BtlAppendRow(obj, &c, move, {-kFx, 0});
        BtlAppendRow(obj, &c, 61, {-1});
        BtlAppendRow(obj, &c, 2);
        BtlAppendRow(obj, &c, 5);
    }

    bool Start(Scene scene) {
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        if (MainWindow == 0 || InitDisplay(MainWindow) != 1) return false;
        GrpInit(BackSurface);
        UiLoad();
        InitTestParty();
        SetPartyRoster(0, kEmptyPartySlot, 2, kEmptyPartySlot);
        SetFormation(0, -1, 2, -1, -1, -1);
        LoadPartyMsa();
        for (int p : {0, 2}) LoadMemberBattleMsa(GetPartyMember(p), p);
        LoadGaugeDigits();
        AllocStatusPanels();
        PartyPanelBuildAll(0);
        PartyPanelShow();
        // Six slimes, the cave's background, the battle's UI graphics.
        BtlBattleRecord& r = BtlRecord();
        for (BtlEnemySlot& e : r.EnemySlots) e.MonsterId = 0;
        BtlResetState();
        BtlLoadEnemyGraphics();
        if (!PacLoadBmp("mapdata.pac", "sbtl01.bmp", &r.Background)) return false;
        BtlLoadUiGraphics();
        BtlAllocWorkBuffer();
        BtlRebuildMemberPositions();
        BtlStartPartyStances();
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            BtlPlaceEnemySprite(e);
            AnimeSetDrawMode(kBtlEnemyInstanceBase + e, 0);
            SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase + e, kBtlNeutral);
            CreateExtraSilhouette(e);
        }
        for (int p : {0, 2}) CreateMemberSilhouette(p);
        BtlOpenNameWindow();
        if (scene == Scene::FirstRound) return true;
        BtlResetRound();
        BtlResetAuraObjects();
        if (scene == Scene::Spells) return StartSpells();
        Lists();
        r.BattleStep = kRoundStep;
        // The window open, the panels, gauges and the background tint settled.
        for (int i = 0; i < kSettleFrames; ++i) BtlMain();
        if (const char* shots = std::getenv("SQ2_BENCH_SHOT")) {
            PngWriteFrame16(std::string(shots) + "/battle_frame.png", BtlWorkFrame(), 640, 480, 640, 565);
        }
        return r.BattleStep == kRoundStep && WinIsOpen(0) == 1;
    }

    // The round's lists: every battler paces; 24 effect objects show hit
    // sparks and pace; statuses, a tint request and the automatic battle's caption.
    static void Lists() {
        for (int p : {0, 2}) Pacing(BtlPartyObject(p), 38);
        for (int e = 0; e < kBtlEnemySlots; ++e) Pacing(BtlEnemyObject(e), 40);
        for (int k = 0; k < kEffects; ++k) {
            const int32_t x = 120 + 20 * k, y = 120 + 8 * k;
            SPR_SetSpriteAnime(kBtlEffectInstanceBase + k, x, y, kBtlHitSparkMsaBase + k % 12, 0);
            AnimeSetFlags(kBtlEffectInstanceBase + k, ANIME_END_LOOP);
            BtlBattlerRecord& fx = *BtlObjectRecord(BtlEffectObject(k).Object);
            fx.PosX = x * kFx;
            fx.PosY = y * kFx;
            Pacing(BtlEffectObject(k), 41);
        }
        // Statuses on a member and two enemies, a tint request, the caption.
        *BtlPartyStatus(0, 0) = {1, 3, -1, -1};
        *BtlEnemyStatus(1, 6) = {1, 3, -1, -1};
        *BtlEnemyStatus(4, 8) = {1, 999, -1, -1};
        BtlGlobals().TintRequests[2] = 1;
        BtlGlobals().AutoAvailable = 1;
        BtlGlobals().AutoOn = 1;
    }

    // Both members (characters 0 and 2) able to cast, with the full effect forms.
    bool StartSpells() {
        AnmSkip = 1;
        constexpr int kMp = 4, kMaxMp = 6;
        for (int c : {GetPartyMember(0), GetPartyMember(2)}) {
            SetCharRecordValue(c, kMaxMp, 999);
            SetCharRecordValue(c, kMp, 999);
            SetSpellKnown(c, kFireBall, 1);
        }
        NextCast();
        for (int i = 0; i < kSettleFrames; ++i) BtlMain();
        return BtlRecord().BattleStep == kRoundStep;
    }

    // A round in which both members cast the fire ball, on enemies 0 and 1,
    // which never fall.
    static void NextCast() {
        BtlResetRound();
        for (int e = 0; e < kBtlEnemySlots; ++e) BtlEnemy(e)->Hp = BtlEnemy(e)->MaxHp = 99999;
        BtlCmdSetSpell(0, kFireBall, 0);
        BtlCmdSetSpell(2, kFireBall, 1);
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        q.Actors[0] = 0;
        q.Actors[1] = 2;
        q.Actors[2] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        BtlRecord().BattleStep = kRoundStep;
    }
};

void SetGoal(benchmark::State& state, double goal) { state.counters["goal_ms"] = goal; }

// Frames of the round step on the scene; a round of spells that has ended
// is started again between two frames, untimed.
void TimeRoundFrames(benchmark::State& state, Scene scene) {
    BattleScene s(scene);
    if (!s.ok) {
        state.SkipWithError("the battle scene could not be set up");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BtlMain());
        benchmark::ClobberMemory();
        if (scene == Scene::Spells && BtlRecord().BattleStep != kRoundStep) {
            state.PauseTiming();
            BattleScene::NextCast();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frame_time"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SetGoal(state, kRoundGoalMs);
}

void BM_BattleFrame(benchmark::State& state) { TimeRoundFrames(state, Scene::Pacing); }
void BM_BattleFrameSpells(benchmark::State& state) { TimeRoundFrames(state, Scene::Spells); }

// The child's part: the scene up to the first round, then the round's reset,
// its lists and its first frame timed. Returns the time in ms, or -1.
double FirstRoundInThisProcess() {
    BattleScene s(Scene::FirstRound);
    if (!s.ok) return -1;
    const double t0 = ThreadCpuMs();
    BtlResetRound();
    BtlResetAuraObjects();
    BattleScene::Lists();
    BtlRecord().BattleStep = kRoundStep;
    BtlMain();
    return ThreadCpuMs() - t0;
}

void BM_BattleFirstRoundCold(benchmark::State& state) {
    if (!Sample().ok) {
        state.SkipWithError("the sample data set could not be written");
        return;
    }
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            const double ms = FirstRoundInThisProcess();
            const ssize_t n = write(pipeEnds[1], &ms, sizeof ms);
            _exit(n == static_cast<ssize_t>(sizeof ms) ? 0 : 1);
        }
        close(pipeEnds[1]);
        double ms = -1;
        const bool read = pid > 0 && ::read(pipeEnds[0], &ms, sizeof ms) == static_cast<ssize_t>(sizeof ms);
        close(pipeEnds[0]);
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        if (!read || ms < 0) {
            state.SkipWithError("the first round could not be played");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
    SetGoal(state, kFrameGoalMs);
}

}  // namespace

// The cold first round runs first, while this process has touched nothing of a battle.
BENCHMARK(BM_BattleFirstRoundCold)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrameSpells)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
