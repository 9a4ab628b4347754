// One whole battle frame on the sample dungeon, composed headless: the round
// step (BtlMain on step 2) with the turn executor, every battler's and 24
// effect objects' command lists, the silhouettes and marks, the status tint
// of battlers under statuses, the moving background tint, the animation
// update, the party panels, the enemy gauges and names, and the composition
// of the cave's 1280x960 background, the sprites, the windows, the panels,
// the gauges and the automatic-battle caption into the work buffer, copied to
// the back buffer and presented. The headless frame wait only moves the
// virtual clock, so nothing is spent waiting.
// Items processed are frames; "frame_time" is the mean time of one.
// The data folder is the sample data set, written once.
#include <benchmark/benchmark.h>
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
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/platform/platform.h"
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

struct BattleScene {
    std::string dir, old;
    bool ok = false;

    BattleScene() {
        ResetAllModules();
        char tmpl[] = "/tmp/sq2battlebench.XXXXXX";
        dir = mkdtemp(tmpl);
        old = std::filesystem::current_path().string();
        std::string log;
        ok = WriteSampleData(dir, &log) == 0;
        std::filesystem::current_path(dir);
        ok = ok && Start();
    }
    ~BattleScene() {
        ResetAllModules();
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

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

    bool Start() {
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
        BtlResetRound();
        BtlResetAuraObjects();
        // Every battler paces; 24 effect objects show hit sparks and pace.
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
        r.BattleStep = 2;
        for (int i = 0; i < 20; ++i) BtlMain();  // the window open, the panels and gauges settled
        if (const char* shots = std::getenv("SQ2_BENCH_SHOT")) {
            PngWriteFrame16(std::string(shots) + "/battle_frame.png", BtlWorkBuffer(), 640, 480, 640, 565);
        }
        return r.BattleStep == 2 && WinIsOpen(0) == 1;
    }
};

void BM_BattleFrame(benchmark::State& state) {
    BattleScene s;
    if (!s.ok) {
        state.SkipWithError("the battle scene could not be set up");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BtlMain());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frame_time"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
