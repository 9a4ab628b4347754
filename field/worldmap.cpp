// Game mode 2: the world map's state machine, the keyboard cursor and the
// place openings of each chapter.
#include "field/worldmap.h"

#include <cstring>

#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/platform/platform.h"
#include "engine/display.h"
#include "engine/syssound.h"
#include "field/field.h"
#include "field/map.h"
#include "field/units.h"
#include "field/worldmap_internal.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui_parts.h"
#include "menu/menu.h"

namespace {

constexpr const char kArchive[] = "grpdata.pac";
constexpr const char kScriptFile[] = "SCR\\worldmap.scr";
constexpr int kHotPage = 0;
constexpr int kHotSize = 40;
constexpr int kRingPriority = 131;
constexpr int kRingPage = 1;
constexpr int kPointerFrames = 5, kPointerSize = 24, kPointerDelay = 2;
constexpr int32_t kPreviewDrawMode = 256;  // half-transparent
constexpr int kFigurePriority = 129;
constexpr int kHoverNamePriority = 130;
constexpr int kPreviewSeqOffset = 8;

// The state machine's shared records. RunState dispatches on gWorld.state every frame, and the
// exported mutators return references to both records.
WorldMapWork gWorld;
WorldMapScene gScene;

// The memset clears the whole record, script context included, before ScriptContextInit runs. A
// cursorPlace of -1 means no keyboard cursor place, so keyboard moves start from the current row's
// place.
void StartWork() {
    std::memset(&gWorld, 0, sizeof gWorld);
    ScriptContextInit(&gWorld.context);
    gWorld.cursorPlace = -1;
}

// The constructor of this static object runs StartWork during static initialisation, so gWorld is
// ready before the first frame.
struct StartOnLoad {
    StartOnLoad() { StartWork(); }
} gStartOnLoad;

bool ValidRow(int32_t row) { return row >= 0 && row < kWorldMapRowCount; }

// An out-of-range row falls back to place 0 instead of reading outside the table.
int32_t PlaceOfRow(int32_t row) { return ValidRow(row) ? WorldMapPlaceOfRow[row] : 0; }

bool PointerMode() { return InputMode == INPUT_MODE_POINTER; }
// Mouse buttons count only in pointer input mode, so clicks are ignored while playing by keyboard.
bool LeftClick() { return PointerMode() && GetMouseButton(MOUSE_LEFT_CLICKED); }
bool RightClick() { return PointerMode() && GetMouseButton(MOUSE_RIGHT_CLICKED); }
bool Decide() { return KeyTrigger(KEY_DECIDE) != 0; }

// Copies the row's entrance (map, position, direction) into the current map position. An invalid
// row uses row 0.
void StoreRowEntrance(int32_t row) {
    const WorldMapLocationRow& loc = WorldMapLocationTable[ValidRow(row) ? row : 0];
    SetCurrentMapPos(loc.map, loc.x, loc.y, loc.z, loc.dir);
}

void ShowHereName() {
    AnimeSetSeq(kWorldMapHereNameInstance, kWorldMapNameSeqBase + PlaceOfRow(gWorld.currentRow));
}

// --- state 0 ---------------------------------------------------------------------

void SetUpPointer() {
    SetCursorClip(0, 0, 640, 480);
    LoadCursorImage(kArchive, "curnrm.bmp");
    CursorFrame frames[kPointerFrames];
    for (int i = 0; i < kPointerFrames; ++i) frames[i] = {kPointerSize * i, 0, kPointerSize, kPointerSize};
    DefineCursorShape(0, 0, 0, kPointerFrames, frames, kPointerDelay);
    SelectCursorShape(0);
    ShowCursorImage(1);
    ClearHitPage(kHotPage);
    // Each region id is place + 1 and covers a 40-pixel square centred on the place. Example: a
    // place at (200, 100) spans 180-220 by 80-120. WorldMapSelectStep subtracts the 1 again.
    for (int p = 0; p < kWorldMapPlaceCount; ++p) {
        const WorldMapLocationRow& loc = WorldMapLocationTable[p];
        SetHitRegion(kHotPage, p + 1, int16_t(loc.screenX - kHotSize / 2), int16_t(loc.screenY - kHotSize / 2),
                     kHotSize, kHotSize, 1);
    }
    SetHitPage(kHotPage);
}

void StartFigure() {
    const WorldMapMarker& m = WorldMapMarkerTable[gWorld.currentRow];
    gWorld.figureX = m.x;
    gWorld.figureY = m.y;
    gWorld.figureSeq = m.seq;
    // The figure and its preview start with the same sprite, position and priority. The preview is
    // then set to half-transparent and hidden until a hop is hovered.
    for (int inst : {kWorldMapFigureInstance, kWorldMapPreviewInstance}) {
        SPR_SetSpriteAnime(inst, m.x, m.y, kWorldMapFigureMsa, m.seq);
        AnimeSetPriority(inst, kFigurePriority);
    }
    AnimeSetDrawMode(kWorldMapPreviewInstance, kPreviewDrawMode);
    AnimeShow(kWorldMapPreviewInstance, 0);
}

void StartMarkers() {
    for (int p = 0; p < kWorldMapPlaceCount; ++p) {
        const int32_t flag = gWorld.placeFlags[p];
        // Closed places get no marker. Event places play the marker kind's sequence plus 2, so
        // kind 1 plays sequence 3.
        if (flag != WORLD_MAP_PLACE_OPEN && flag != WORLD_MAP_PLACE_EVENT) continue;
        const WorldMapLocationRow& loc = WorldMapLocationTable[p];
        const int seq = loc.markerKind + (flag == WORLD_MAP_PLACE_EVENT ? 2 : 0);
        SPR_SetSpriteAnime(kWorldMapMarkerInstance + p, loc.screenX, loc.screenY, kWorldMapMarkerMsa, seq);
    }
    SPR_SetSpriteAnime(kWorldMapHereNameInstance, kWorldMapHereNameX, kWorldMapHereNameY, kWorldMapMarkerMsa,
                       kWorldMapNameSeqBase + PlaceOfRow(gWorld.currentRow));
}

void WorldMapInit() {
    // A record read from elsewhere could name any row; the tables need 0-31.
    if (!ValidRow(gWorld.currentRow)) gWorld.currentRow = 0;
    FreeColorBuffer(&gScene.frame);
    AllocColorBuffer(&gScene.frame, 640, 480, 0);
    SetUpPointer();

    SetSpriteClipRect(0, 0, 640, 480);
    MapEncounterOff();
    LoadGaugeDigits();
    AllocStatusPanels();
    LoadPartyMsa();

    WorldMapBuildBackground();
    StartFigure();

    // Camp menu graphics are placed after the marker sprite's cells. If the marker load fails,
    // they start at the marker base instead.
    int32_t nextCell = kWorldMapMarkerGraphicBase;
    if (MsaLoad(kArchive, "fwmap_l.msa", kWorldMapMarkerMsa, kWorldMapMarkerGraphicBase)) {
        if (const MsaSlot* slot = MsaGetSlot(kWorldMapMarkerMsa)) nextCell += slot->totalCells;
        DrawWorldMapPlaceList();
    }
    StartMarkers();

    FreeCampMenuGraphics();
    LoadCampMenuGraphics(nextCell);
    UnitsReset();
    ScriptUnload(&gWorld.context);
    // A failed script load is only reported, and initialisation still proceeds to the fade-in.
    if (!ScriptLoad(kScriptFile, &gWorld.context)) DebugMessage(MainWindow, "%s not loaded", kScriptFile);
    BgmPlay(kWorldMapMusic, 1);

    gWorld.fadeLevel = 0;
    gWorld.cursorPlace = -1;
    SetLayerBright(0);
    // Brightness starts at 0, so the first fade-in frame raises it one step.
    gWorld.state = WORLD_MAP_FADE_IN;
}

// --- states 11, 12, 13 -------------------------------------------------------------

void WorldMapFadeInStep() {
    // Brightness rises one step per frame. Once it reaches the full level it is clamped there and
    // selection begins.
    gWorld.fadeLevel = uint8_t(gWorld.fadeLevel + kWorldMapFadeStep);
    SetLayerBright(gWorld.fadeLevel);
    WorldMapDrawFaded();
    if (gWorld.fadeLevel >= kWorldMapFadeFull) {
        gWorld.fadeLevel = kWorldMapFadeFull;
        gWorld.state = WORLD_MAP_SELECT;
    }
}

// One frame of a fade-out towards the field: states 12 and 13 differ only
// in the state that follows.
void FadeOutTo(int32_t next) {
    VolumeFade();
    // The level steps down but never below 0, so the equality test below ends the fade.
    gWorld.fadeLevel = gWorld.fadeLevel > kWorldMapFadeStep ? uint8_t(gWorld.fadeLevel - kWorldMapFadeStep) : 0;
    SetLayerBright(gWorld.fadeLevel);
    WorldMapDrawFaded();
    if (gWorld.fadeLevel == 0) {
        BgmStop();
        gWorld.state = next;
    }
}

void WorldMapFadeOutToField() { FadeOutTo(WORLD_MAP_ENTER_FIELD); }
void WorldMapFadeOutToEvent() { FadeOutTo(WORLD_MAP_ENTER_LOCATION); }

// --- state 1 ---------------------------------------------------------------------

void OpenRingAt(int x, int y) {
    // The ring menu is confined to the full 640x480 screen. The next state saves the backdrop
    // before the ring animates.
    OpenRingMenu(x, y, kRingPriority, kRingPage, RING_MENU_WORLD_MAP, 0, 0, 640, 480);
    gWorld.state = WORLD_MAP_MENU_OPEN;
}

void HoverNothing() {
    AnimeStop(kWorldMapHoverNameInstance);
    AnimeShow(kWorldMapPreviewInstance, 0);
}

void ShowHoverName(int p) {
    const WorldMapLocationRow& loc = WorldMapLocationTable[p];
    const int x = loc.screenX + loc.labelDx, y = loc.screenY + loc.labelDy;
    const int seq = kWorldMapNameSeqBase + p;
    const AnimeInstance* a = AnimeGetInstance(kWorldMapHoverNameInstance);
    // If the hover name already shows this place, it is only moved, so the name's animation does
    // not restart every frame while the pointer stays on it.
    if (a && a->used && a->msa == kWorldMapMarkerMsa && a->seq == seq) {
        AnimeSetPos(kWorldMapHoverNameInstance, x, y);
    } else {
        AnimeStop(kWorldMapHoverNameInstance);
        SPR_SetSpriteAnime(kWorldMapHoverNameInstance, x, y, kWorldMapMarkerMsa, seq);
    }
    AnimeSetPriority(kWorldMapHoverNameInstance, kHoverNamePriority);
}

// Hovering the current row's place enters it on decide or click: an event place fades out toward
// its event, any other place stores the entrance and fades toward the field. Hovering another
// place previews the hop when a journey to it exists.
void HoverPlace(int p) {
    ShowHoverName(p);
    const int32_t row = gWorld.currentRow;
    const bool decide = Decide(), click = LeftClick();
    if (p == PlaceOfRow(row)) {
        AnimeShow(kWorldMapPreviewInstance, 0);
        if (!(decide || click)) return;
        ShowCursorImage(0);
        ForgetFieldMusic();
        // The fade-out counts down from full brightness whichever way the place is entered.
        gWorld.fadeLevel = kWorldMapFadeFull;
        if (gWorld.placeFlags[p] == WORLD_MAP_PLACE_EVENT) {
            gWorld.state = WORLD_MAP_FADE_OUT_EVENT;
        } else {
            StoreRowEntrance(row);
            gWorld.state = WORLD_MAP_FADE_OUT_FIELD;
        }
        return;
    }
    // The decision reads the entry of the hovered place; the block that runs
    // is the one of the next row.
    const WorldMapHop& hop = WorldMapHopEntry(row, p);
    if (hop.block == kWorldMapNoJourney) {
        AnimeShow(kWorldMapPreviewInstance, 0);
        // With no journey to the hovered place, decide snaps the cursor back to the current place,
        // and a click does nothing.
        if (decide) {
            gWorld.cursorPlace = PlaceOfRow(row);
            WarpCursorToRegion(gWorld.cursorPlace + 1);
        }
        return;
    }
    // The figure plays the outgoing sequence where it stands. The preview plays the incoming
    // sequence plus 8 at the next row's marker.
    AnimeSetPosSeq(kWorldMapFigureInstance, gWorld.figureX, gWorld.figureY, hop.seqOut);
    const WorldMapMarker& at = WorldMapMarkerTable[ValidRow(hop.next) ? hop.next : 0];
    AnimeSetPosSeq(kWorldMapPreviewInstance, at.x, at.y, hop.seqIn + kPreviewSeqOffset);
    AnimeShow(kWorldMapPreviewInstance, 1);
    if (!(decide || click)) return;
    ShowCursorImage(0);
    AnimeShow(kWorldMapPreviewInstance, 0);
    // An invalid next row keeps the current row as the target. The block that runs is then looked
    // up for that target.
    gWorld.hopTarget = ValidRow(hop.next) ? hop.next : row;
    if (!ScriptStartBlock(&gWorld.context, WorldMapHopEntry(row, gWorld.hopTarget).block))
        DebugMessage(MainWindow, "worldmap block %d not started", WorldMapHopEntry(row, gWorld.hopTarget).block);
    gWorld.state = WORLD_MAP_TRAVEL;
}

void WorldMapSelectStep() {
    KeyPoll();
    // WorldMapMoveCursor sets warped when a key moves the cursor during this frame.
    gScene.warped = 0;
    WorldMapMoveCursor();
    const int region = GetClickedRegion(-1);
    // Region 0, meaning none, becomes -1 and fails the range check.
    const int p = region - 1;
    if (p < 0 || p >= kWorldMapPlaceCount) {
        // The pointer state still shows the frame before a keyboard warp: the
        // cursor place set by the warp stays until the pointer has moved.
        if (!gScene.warped) gWorld.cursorPlace = -1;
        HoverNothing();
    } else if (gWorld.placeFlags[p] == WORLD_MAP_PLACE_CLOSED) {
        // A closed place shows no name and takes no click.
        HoverNothing();
    } else {
        HoverPlace(p);
    }
    // A click that has just started a hop or a fade-out keeps its frame.
    if (gWorld.state == WORLD_MAP_SELECT) {
        if (RightClick()) {
            int16_t x = 0, y = 0;
            GetCursorPosition(&x, &y);
            OpenRingAt(x, y);
        } else if (KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE)) {
            WarpCursor(320, 240);
            OpenRingAt(320, 240);
        }
    }
    WorldMapDraw();
}

// --- state 2 ---------------------------------------------------------------------

// Runs the hop's block to its end inside this frame. A slice that moves
// neither pc, state nor the frame-wait count would repeat for ever (a wait on
// the clock or on a command), so the skip stops there or after the limit, and
// a block still running is stopped.
void SkipRestOfHop() {
    ScriptContext* ctx = &gWorld.context;
    // Each pass runs one slice and compares pc, state and wait count before and after. Any
    // difference counts as progress, up to kWorldMapSkipSliceLimit slices.
    for (int i = 0; i < kWorldMapSkipSliceLimit && !ScriptIsIdle(ctx); ++i) {
        const int32_t pc = ctx->pc;
        const uint8_t state = ctx->state;
        const uint32_t waited = ctx->waitCount;
        ScriptRun(ctx);
        if (ctx->pc == pc && ctx->state == state && ctx->waitCount == waited) break;
    }
    if (!ScriptIsIdle(ctx)) {
        DebugMessage(MainWindow, "worldmap hop stopped at pc %d", ctx->pc);
        ctx->sp = 0;  // no stack report: the stop is ours, not the script's
        ScriptEnd(ctx);
    }
}

void WorldMapTravelStep() {
    ScriptRun(&gWorld.context);
    // When the block ends by itself, the figure's final position and sequence are read back from
    // its animation.
    if (ScriptIsIdle(&gWorld.context)) {
        ShowCursorImage(1);
        AnimeGetPosSeq(kWorldMapFigureInstance, &gWorld.figureX, &gWorld.figureY, &gWorld.figureSeq);
    } else {
        KeyPoll();
        // Without a click or decide, the hop keeps playing and the rest of this function waits for
        // a later frame.
        if (!(LeftClick() || Decide())) {
            WorldMapDraw();
            return;
        }
        SkipRestOfHop();
        ShowCursorImage(1);
        const int32_t target = ValidRow(gWorld.hopTarget) ? gWorld.hopTarget : gWorld.currentRow;
        const WorldMapMarker& m = WorldMapMarkerTable[target];
        gWorld.figureX = m.x;
        gWorld.figureY = m.y;
        // After a skip the figure is placed directly at the target marker and plays the incoming
        // sequence of the hop from the current row.
        gWorld.figureSeq = WorldMapHopEntry(gWorld.currentRow, target).seqIn;
        AnimeSetPosSeq(kWorldMapFigureInstance, m.x, m.y, gWorld.figureSeq);
    }
    // The target becomes the current row both on a normal finish and after a skip.
    if (ValidRow(gWorld.hopTarget)) gWorld.currentRow = gWorld.hopTarget;
    ShowHereName();
    gWorld.state = WORLD_MAP_SELECT;
    WorldMapDraw();
}

// --- states 3, 4, 10 -----------------------------------------------------------------

int32_t WorldMapEnterField() {
    // Everything is released before FieldEnter. WorldMapFrame passes the 3 on to its caller, where
    // other states return -1.
    WorldMapFree();
    FieldEnter();
    return 3;
}

int32_t WorldMapEnterLocation() {
    WorldMapFree();
    // A negative event means this chapter and step have no story event. The location then falls
    // back to its field entrance, reached through the enter-field state on the next frame.
    const int32_t event =
        WorldMapStoryEventFor(GetScenarioVar(kScenarioChapter), GetScenarioVar(kScenarioChapterStep));
    if (event >= 0) {
        FieldStartEvent(event);
        return 3;
    }
    StoreRowEntrance(gWorld.currentRow);
    gWorld.state = WORLD_MAP_ENTER_FIELD;
    return -1;
}

// --- menu states 5-8 -----------------------------------------------------------------

void WorldMapMenuOpenStep() {
    // Composes the current frame and saves it as the backdrop, then pauses and hides every
    // animation, so the ring menu draws over a still image.
    WorldMapComposeFrame();
    if (gScene.frame) SaveBackdrop(gScene.frame, 640, 480);
    AnimeStop(kWorldMapHoverNameInstance);
    AnimeShow(kWorldMapPreviewInstance, 0);
    AnimePauseAll();
    AnimeShowAll(0);
    if (gScene.frame) PresentModeFrame(gScene.frame);
    gWorld.state = WORLD_MAP_RING_OPEN;
}

void WorldMapRingOpenStep() {
    if (RingMenuOpenStep()) gWorld.state = WORLD_MAP_MENU;
    WorldMapDrawMenuFrame();
}

void WorldMapMenuStep() {
    KeyPoll();
    switch (CampMenuStep()) {
    case CAMP_MENU_CLOSED:
        gWorld.state = WORLD_MAP_RING_CLOSE;
        break;
    case CAMP_MENU_QUIT:
        ShowCursorImage(0);
        // Quit and load both darken from the same starting counter and differ only in the state
        // that follows.
        gWorld.darkenCounter = kWorldMapDarkenStart;
        gWorld.state = WORLD_MAP_QUIT_FADE;
        break;
    case CAMP_MENU_LOADED:
        ShowCursorImage(0);
        gWorld.darkenCounter = kWorldMapDarkenStart;
        gWorld.state = WORLD_MAP_LOAD_FADE;
        break;
    default:  // running, or an escape (nothing to escape from here)
        break;
    }
    WorldMapDrawMenuFrame();
}

void WorldMapRingCloseStep() {
    const int32_t done = RingMenuCloseStep();
    WorldMapDrawMenuFrame();
    // The backdrop is freed, animations resume and the hit page returns only after the close
    // animation reports it is done.
    if (!done) return;
    FreeBackdrop();
    AnimeResumeAll();
    AnimeShowAll(1);
    SetHitPage(kHotPage);
    gWorld.state = WORLD_MAP_SELECT;
}

// --- states 9 and 14 -------------------------------------------------------------

// One darkening frame; true once the counter has reached its end.
bool DarkenStep() {
    // The counter is incremented before the test, so the darkening frames run from
    // kWorldMapDarkenStart + 1 up to kWorldMapDarkenEnd - 1.
    ++gWorld.darkenCounter;
    if (gWorld.darkenCounter < kWorldMapDarkenEnd) {
        DarkenBackdrop(gWorld.darkenCounter);
        ShowBackdrop(BackSurface);
        PresentFrame(MainWindow, BackSurface);
        return false;
    }
    return true;
}

void WorldMapQuitFadeStep() {
    if (DarkenStep()) gWorld.state = WORLD_MAP_QUIT;
}

int32_t WorldMapQuitStep() {
    WorldMapFree();
    return 5;
}

// Returns -1 while the screen darkens, then loads the chosen slot. Inn saves place the party at
// fixed positions, one for map 75 and one for every other map. Prompt saves use the saved map's
// entrance. World-map saves, or any other kind, restart the world map from its init state.
int32_t WorldMapLoadFadeStep() {
    if (!DarkenStep()) return -1;
    WorldMapFree();
    LoadChosenSlot();
    const int32_t kind = GetSavedLocationKind();
    if (kind == SAVED_AT_INN || kind == SAVED_AT_PROMPT) {
        ForgetFieldMusic();
        const int32_t map = GetSavedMapNo();
        if (kind == SAVED_AT_INN) {
            if (map == 75)
                SetCurrentMapPos(75, 1424, 1104, 0, 1);
            else
                SetCurrentMapPos(8, 752, 624, 0, 1);
        } else {
            SetCurrentMapPos(map, GetMapEntryX(map), GetMapEntryY(map), GetMapEntryZ(map), GetMapEntryDir(map));
        }
        FieldEnter();
        return 3;
    }
    if (kind != SAVED_ON_WORLD_MAP) DebugMessage(MainWindow, "saved location kind %d", kind);
    ResetWorldMapStep();
    return -1;
}

// A state not listed does nothing and returns -1.
int32_t RunState() {
    switch (gWorld.state) {
    case WORLD_MAP_INIT: WorldMapInit(); return -1;
    case WORLD_MAP_SELECT: WorldMapSelectStep(); return -1;
    case WORLD_MAP_TRAVEL: WorldMapTravelStep(); return -1;
    case WORLD_MAP_ENTER_FIELD: return WorldMapEnterField();
    case WORLD_MAP_ENTER_LOCATION: return WorldMapEnterLocation();
    case WORLD_MAP_MENU_OPEN: WorldMapMenuOpenStep(); return -1;
    case WORLD_MAP_RING_OPEN: WorldMapRingOpenStep(); return -1;
    case WORLD_MAP_MENU: WorldMapMenuStep(); return -1;
    case WORLD_MAP_RING_CLOSE: WorldMapRingCloseStep(); return -1;
    case WORLD_MAP_QUIT_FADE: WorldMapQuitFadeStep(); return -1;
    case WORLD_MAP_QUIT: return WorldMapQuitStep();
    case WORLD_MAP_FADE_IN: WorldMapFadeInStep(); return -1;
    case WORLD_MAP_FADE_OUT_FIELD: WorldMapFadeOutToField(); return -1;
    case WORLD_MAP_FADE_OUT_EVENT: WorldMapFadeOutToEvent(); return -1;
    case WORLD_MAP_LOAD_FADE: return WorldMapLoadFadeStep();
    default: return -1;
    }
}

}  // namespace

WorldMapWork& WorldMapMutable() { return gWorld; }
WorldMapScene& WorldMapSceneMutable() { return gScene; }

int32_t WorldMapFrame() {
    const uint32_t t0 = PlatGetTicks();
    const int32_t next = RunState();
    // Each frame is padded to kFieldFrameMs, measured from the moment it started.
    PlatWaitSince(t0, kFieldFrameMs);
    return next;
}

// The next frame runs the whole initialisation again.
void ResetWorldMapStep() { gWorld.state = WORLD_MAP_INIT; }

int32_t GetWorldMapLocation() { return gWorld.currentRow; }

void SetWorldMapLocation(int32_t row) {
    // Rows outside the table are ignored, so the current row stays valid.
    if (ValidRow(row)) gWorld.currentRow = row;
}

void WorldMapOpenLocations() {
    const int32_t chapter = GetScenarioVar(kScenarioChapter);
    const int32_t step = GetScenarioVar(kScenarioChapterStep);
    // An unlisted chapter opens every place and route and moves to row 20. A listed chapter with
    // an opening for this step first closes everything, then opens only its lists. A listed
    // chapter with no such opening leaves the flags unchanged.
    if (!WorldMapChapterListed(chapter)) {
        gWorld.currentRow = 20;
        for (int32_t& f : gWorld.placeFlags) f = WORLD_MAP_PLACE_OPEN;
        for (int32_t& f : gWorld.routeFlags) f = 1;
    } else if (const WorldMapOpening* o = WorldMapOpeningFor(chapter, step)) {
        for (int32_t& f : gWorld.placeFlags) f = WORLD_MAP_PLACE_CLOSED;
        for (int32_t& f : gWorld.routeFlags) f = 0;
        // The current row is kept when the opening lists it in keepRows; otherwise the opening's
        // row replaces it.
        if (!o->keepRows.Has(gWorld.currentRow)) gWorld.currentRow = o->row;
        for (int i = 0; i < o->open.n; ++i) gWorld.placeFlags[o->open.v[i]] = WORLD_MAP_PLACE_OPEN;
        gWorld.placeFlags[o->eventPlace] = WORLD_MAP_PLACE_EVENT;
        for (int i = 0; i < o->routes.n; ++i) gWorld.routeFlags[o->routes.v[i]] = 1;
    }
    if (!ValidRow(gWorld.currentRow)) gWorld.currentRow = 0;
    // The figure is placed at the current row's screen point with sequence 0.
    gWorld.figureX = WorldMapLocationTable[gWorld.currentRow].screenX;
    gWorld.figureY = WorldMapLocationTable[gWorld.currentRow].screenY;
    gWorld.figureSeq = 0;
}

void WorldMapMoveCursor() {
    int next = -1;
    // Keypad 5 or Home returns the cursor to the current row's place, with no closed-place check.
    if (KeyTrigger(KEY_PAD1 + 4) || KeyTrigger(KEY_HOME)) {
        next = PlaceOfRow(gWorld.currentRow);
    } else {
        // Keypad 1-9 as on the pad; a second key held turns 2, 4, 6, 8 diagonally.
        static constexpr int kPadDir[10] = {-1,
                                            WORLD_MAP_DIR_SW, WORLD_MAP_DIR_S, WORLD_MAP_DIR_SE,
                                            WORLD_MAP_DIR_W, -1, WORLD_MAP_DIR_E,
                                            WORLD_MAP_DIR_NW, WORLD_MAP_DIR_N, WORLD_MAP_DIR_NE};
        struct Turn {
            int key, held, dir;
        };
        static constexpr Turn kPadTurns[] = {
            {2, 4, WORLD_MAP_DIR_SW}, {2, 6, WORLD_MAP_DIR_SE}, {4, 2, WORLD_MAP_DIR_SW}, {4, 8, WORLD_MAP_DIR_NW},
            {6, 2, WORLD_MAP_DIR_SE}, {6, 8, WORLD_MAP_DIR_NE}, {8, 4, WORLD_MAP_DIR_NW}, {8, 6, WORLD_MAP_DIR_NE},
        };
        static constexpr Turn kArrowTurns[] = {
            {KEY_DOWN_ARROW, KEY_LEFT, WORLD_MAP_DIR_SW}, {KEY_DOWN_ARROW, KEY_RIGHT, WORLD_MAP_DIR_SE},
            {KEY_LEFT, KEY_DOWN_ARROW, WORLD_MAP_DIR_SW}, {KEY_LEFT, KEY_UP, WORLD_MAP_DIR_NW},
            {KEY_RIGHT, KEY_DOWN_ARROW, WORLD_MAP_DIR_SE}, {KEY_RIGHT, KEY_UP, WORLD_MAP_DIR_NE},
            {KEY_UP, KEY_LEFT, WORLD_MAP_DIR_NW}, {KEY_UP, KEY_RIGHT, WORLD_MAP_DIR_NE},
        };
        int dir = -1;
        // The first triggered pad key from 1 to 9 wins. A held key can turn it, and a later
        // matching turn overwrites an earlier one: pad 2 with both 4 and 6 held gives SE.
        for (int k = 1; k <= 9 && dir < 0; ++k) {
            if (k == 5 || !KeyTrigger(KEY_PAD1 + k - 1)) continue;
            dir = kPadDir[k];
            for (const Turn& t : kPadTurns)
                if (t.key == k && KeyHold(KEY_PAD1 + t.held - 1)) dir = t.dir;
        }
        if (dir < 0) {
            // Arrows are checked only when no pad key triggered. The first triggered arrow in the
            // order down, left, right, up is the one used.
            static constexpr int kArrows[4][2] = {{KEY_DOWN_ARROW, WORLD_MAP_DIR_S},
                                                  {KEY_LEFT, WORLD_MAP_DIR_W},
                                                  {KEY_RIGHT, WORLD_MAP_DIR_E},
                                                  {KEY_UP, WORLD_MAP_DIR_N}};
            for (const auto& arrow : kArrows) {
                if (!KeyTrigger(arrow[0])) continue;
                dir = arrow[1];
                for (const Turn& t : kArrowTurns)
                    if (t.key == arrow[0] && KeyHold(t.held)) dir = t.dir;
                break;
            }
        }
        if (dir < 0) return;
        // Moves from the cursor place, or from the current row's place when there is none.
        const int from = gWorld.cursorPlace < 0 ? PlaceOfRow(gWorld.currentRow) : gWorld.cursorPlace;
        next = WorldMapCursorNeighbour(from, dir);
        // No neighbour in that direction, or a closed one, leaves the cursor where it is.
        if (next < 0 || gWorld.placeFlags[next] == WORLD_MAP_PLACE_CLOSED) return;
    }
    gWorld.cursorPlace = next;
    WarpCursorToRegion(next + 1);
    // Tells WorldMapSelectStep to keep cursorPlace while the pointer state still shows the frame
    // before the warp.
    gScene.warped = 1;
}

// Releases what WorldMapInit acquired: buffers, panels, menu graphics, script, sprites and cursor.
// It runs before every exit to the field, an event, quit or a load.
void WorldMapFree() {
    FreeColorBuffer(&gScene.frame);
    FreeStatusPanels();
    FreeCampMenuGraphics();
    ScriptUnload(&gWorld.context);
    UnitsResetKeepSlots();
    FreeColorBuffer(&gScene.background);
    FreeColorBuffer(&gScene.panel);
    GrpResetAll();
    ShowCursorImage(0);
    FreeCursorImage();
    ClearCursorShape(0);
}

int32_t WorldMapGetPlaceFlag(int place) {
    // A place out of range reads as 0.
    return place >= 0 && place < kWorldMapPlaceCount ? gWorld.placeFlags[place] : 0;
}

void WorldMapSetPlaceFlag(int place, int32_t flag) {
    // Places out of range and flags outside 0-2 are ignored.
    if (place >= 0 && place < kWorldMapPlaceCount && flag >= 0 && flag <= 2) gWorld.placeFlags[place] = flag;
}

int32_t WorldMapGetRouteFlag(int route) {
    return route >= 0 && route < kWorldMapRouteCount ? gWorld.routeFlags[route] : 0;
}

const WorldMapWork* WorldMapGetWork() { return &gWorld; }
const uint16_t* WorldMapFrameBuffer() { return gScene.frame; }
const uint16_t* WorldMapBackground() { return gScene.background; }
int32_t WorldMapLocation() { return GetWorldMapLocation(); }
int32_t WorldMapStep() { return gWorld.state; }

// Frees the scene buffers, clears the scene and unloads the script only when code is loaded.
// StartWork then zeroes the work record as it was at start-up.
void WorldMapReset() {
    FreeColorBuffer(&gScene.frame);
    FreeColorBuffer(&gScene.background);
    FreeColorBuffer(&gScene.panel);
    gScene = WorldMapScene{};
    if (gWorld.context.code) ScriptUnload(&gWorld.context);
    StartWork();
}

void WorldMapServicesReset() { WorldMapReset(); }
