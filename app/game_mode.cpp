/*
 * Runs the game as a state machine on GameMode. GameFrame hands each call to the current mode's
 * frame function and stores the mode that function returns, unless it is GAME_MODE_STAY. Mode 0
 * runs the one-time start-up and then moves to the title. Mode 5 shuts the game down and destroys
 * the window. GameModeStep reports the current mode's own step, and g_gameMode counts init and
 * exit runs until GameModeReset clears them.
 */
#include "app/game_mode.h"

#include "battle/battle.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/music.h"
#include "engine/palcycle.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "field/field.h"
#include "field/field_record.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/ui.h"
#include "title/title.h"

// Starts at mode 0, so the first GameFrame call runs the one-time start-up; GameModeReset puts it
// back there.
int32_t GameMode = GAME_MODE_INIT;

namespace {

GameModeRecord g_gameMode{};

}  // namespace

// There is no range check: a value outside 0-5 is stored as is, and GameFrame then does nothing on
// each call.
int32_t GameSetMode(int32_t mode) {
    int32_t previous = GameMode;
    GameMode = mode;
    return previous;
}

void GameInit() {
    ++g_gameMode.initRuns;
    PlatSetProcessPriority(PlatPriority::High);
    InputMode = INPUT_MODE_POINTER;
    FontInit();
    PalCycleClear();
    GrpInit(0);
    ClearHitRegions();
    UiLoad();
    SndInit(MainWindow);
    MusicInit(MainWindow, kMusicBackendCd);
    FontColorInit();
    OptLoad();
    KeyClear();
}

void GameExit() {
    ++g_gameMode.exitRuns;
    FontFreeAll();
    UiFree();
    GrpFreeAll();
    ReleaseDisplay();
    ReleaseInput();
    MusicShutdown();
    SndShutdown();
    PlatSetProcessPriority(PlatPriority::Normal);
}

void GameFrame() {
    int32_t next = GAME_MODE_STAY;
    switch (GameMode) {
        case GAME_MODE_INIT:
            GameInit();
            ResetTitleToMenu();
            ClearSpecialStock();
            // A full test party, replaced by a new or loaded game.
            InitTestParty();
            // The mode is set directly and the call returns, so the title's first frame runs on
            // the next GameFrame call.
            GameSetMode(GAME_MODE_TITLE);
            return;
        case GAME_MODE_TITLE:
            next = TitleModeFrame();
            break;
        case GAME_MODE_WORLDMAP:
            next = WorldMapFrame();
            break;
        case GAME_MODE_FIELD:
            next = FieldMain();
            break;
        case GAME_MODE_BATTLE:
            next = BtlMain();
            break;
        case GAME_MODE_EXIT:
            // The destruction posts the quit message; GameMode stays 5.
            GameExit();
            PlatDestroyWindow(MainWindow);
            return;
        default:
            return;
    }
    // For example, FieldMain returning 4 makes the next call run BtlMain, while -1 leaves the mode
    // unchanged.
    if (next != GAME_MODE_STAY) GameSetMode(next);
}

int32_t GameModeStep() {
    switch (GameMode) {
        case GAME_MODE_TITLE: return TitleState();
        case GAME_MODE_WORLDMAP: return WorldMapStep();
        case GAME_MODE_FIELD: {
            const FieldRecord* field = FieldRecordGet();
            return field ? field->step : 0;
        }
        case GAME_MODE_BATTLE: return BtlGetBattleStep();
        default: return 0;
    }
}

void GameModeLabel(int* mode, int* step) {
    *mode = GameMode;
    *step = GameModeStep();
}

const GameModeRecord& GameModeState() { return g_gameMode; }

void GameModeReset() {
    GameMode = GAME_MODE_INIT;
    g_gameMode = GameModeRecord{};
}
