// The walking step (1) with its random encounters, exits and requests, the
// battle intro (12, 13), and the hand-overs to the ring and camp menu, the
// inn, the save prompt, the shops and the treasure window (3-8, 19-47).
#include "battle/battle.h"
#include "engine/anime.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/palcycle.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/sprite_render.h"
#include "engine/syssound.h"
#include "field/automap.h"
#include "field/field_mode.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/npc_motion.h"
#include "field/player.h"
#include "field/talk.h"
#include "field/unit_gfx.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

constexpr int kBattleMusic = 14;
constexpr int kIntroSequence = 16;
constexpr int32_t kIntroRise = 64;
constexpr int32_t kIntroFadeStep = 16;
constexpr uint8_t kBattleStartTint = 127;
constexpr int kEscapeMsaSlot = 82;
constexpr int kEscapeAnimeBase = 1436;
constexpr int kEscapeChannel = 7;
constexpr int kInnWindow = 4;
constexpr int32_t kEscapeFadeStep = 2;
// The pointer's and the Space/Escape ring menu's place.
constexpr int kScreenCentreX = 320, kScreenCentreY = 240;

FieldRecord& Rec() { return *FieldRecordMutable(); }

void SetClip() { SetSpriteClipRect(kFieldClipLeft, kFieldClipTop, kFieldClipRight, kFieldClipBottom); }

bool Occupied(int n) { return GetPartyMember(n) != kEmptyPartySlot; }

// Keypad 1-4 and 6-9, the four arrows, or the left button held. Keypad 5 is
// not moving; the arrows count although they do not walk.
bool Moving() {
    if (GetMouseButton(MOUSE_LEFT_HELD)) return true;
    static constexpr int kKeys[] = {23, 24, 25, 26, 28, 29, 30, 31, 34, 35, 36, 37};
    for (int k : kKeys) {
        if (KeyHold(k)) return true;
    }
    return false;
}

void BeginBattle() {
    FieldRecord& r = Rec();
    BgmStop();
    BgmPlay(kBattleMusic, 1);
    // Where the party returns to when the battle is over.
    SetMapStartPos(GetPartyMemberX(0), GetPartyMemberY(0), GetPartyMemberZ(0), UnitDirOf(0));
    for (int n = 0; n < kFieldPartySlots; ++n) {
        if (!Occupied(n)) continue;
        AnimeGetPos(n, &r.intro[n].x, &r.intro[n].y);
        AnimeSetFast(n, 0);
        SPR_SetSpriteAnimeBright(n, 128);
        r.introCounter = 0;
        LoadMemberBattleMsa(GetPartyMember(n), n);
    }
    BtlSetScriptedBattle(0);
    BtlLoadEnemyGraphics();
    BtlLoadMapBackground();
    FieldSetTint(kBattleStartTint);
    r.step = FIELD_ENCOUNTER_PAUSE;
}

// The roll of a moving dungeon frame; true when a battle began.
bool EncounterRoll() {
    FieldModeState& m = *FieldModeMutable();
    // Story variables wrap like the script's own arithmetic, so a counter a
    // script set far below zero keeps counting instead of overflowing.
    if (const int32_t repel = GetScenarioVar(kRepelVar); repel != 0)
        SetScenarioVar(kRepelVar, static_cast<int32_t>(static_cast<uint32_t>(repel) - 1u));
    // The generator is drawn on every moving dungeon frame.
    const int r = GameRand();
    bool began = false;
    if (r % kEncounterOdds == 0 && m.encounterSteps >= kEncounterSteps) {
        m.encounterSteps = 0;
        if (BtlReset() == 1) {
            m.encounterSteps = 0;  // cancelled by the repel
        } else {
            BeginBattle();
            began = true;
        }
    }
    if (m.encounterSteps < kEncounterSteps) ++m.encounterSteps;
    return began;
}

void OpenRing(int x, int y) {
    OpenRingMenu(x, y, kFieldMenuPriority, kFieldMenuPage, RING_MENU_FIELD, kFieldClipLeft, kFieldClipTop,
                 kFieldClipRight, kFieldClipBottom);
    Rec().step = FIELD_RING_FREEZE;
}

void TakeExit() {
    FieldRecord& r = Rec();
    const MapExit& e = r.walkResult;
    if (e.kind == MAP_EXIT_WORLD) {
        SetWorldMapLocation(e.location);
        FieldSetTint(128);
        ForgetFieldMusic();
        ShowCursorImage(0);
        PartyPanelHide();
        r.step = FIELD_EXIT_FADE;
    } else if (e.kind == MAP_EXIT_MAP) {
        FieldSetTint(128);
        ShowCursorImage(0);
        PartyPanelHide();
        if (e.block >= 8) ScriptStartBlock(&r.context, e.block + kExitBlockBase);
        r.step = FIELD_EXIT_FADE;
    }
}

void OpenFlow(void (*opener)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)) {
    opener(kFieldMenuPriority, kFieldMenuPage, kFieldClipLeft, kFieldClipTop, kFieldClipRight, kFieldClipBottom);
}

// Menu requests override an exit's step 9.
void TakeMenuRequest() {
    FieldRecord& r = Rec();
    switch (r.menuRequest) {
        case FIELD_MENU_INN:
            FieldScriptSlice();
            OpenFlow(OpenFieldMenuFlow);
            ShowCursorImage(1);
            r.step = FIELD_INN_FREEZE;
            break;
        case FIELD_MENU_SAVE:
            OpenFlow(OpenFieldSaveFlow);
            ShowCursorImage(1);
            r.step = FIELD_SAVE_FREEZE;
            break;
        case FIELD_MENU_SHOP:
            FieldScriptSlice();
            OpenFlow(OpenMenuFlow);
            ShowCursorImage(1);
            r.step = FIELD_SHOP_FREEZE;
            break;
        case FIELD_MENU_ITEM_SHOP:
            FieldScriptSlice();
            OpenFlow(OpenMenuFlow);
            ShowCursorImage(1);
            r.step = FIELD_ITEM_SHOP_FREEZE;
            break;
        case FIELD_MENU_TREASURE:
            r.treasureCountdown = kTreasureWaitFrames;
            ShowCursorImage(0);
            r.step = FIELD_TREASURE_WAIT;
            break;
        default:
            break;
    }
}

// Every way back to walking undoes the freeze step.
void BackToWalking() {
    FreeBackdrop();
    AnimeResumeAll();
    AnimeShowAll(1);
    Rec().step = FIELD_WALK;
}

void StartBlock(int32_t block) { ScriptStartBlock(&Rec().context, block); }

void StartDarkening(int32_t nextStep) {
    ShowCursorImage(0);
    Rec().menuCountdown = kMenuCountdownStart;
    Rec().step = nextStep;
}

// Steps 7 and 23: the backdrop darkens level by level, then the next step.
void DarkenBeforeLeaving(int32_t nextStep) {
    FieldRecord& r = Rec();
    ++r.menuCountdown;
    if (r.menuCountdown < kMenuCountdownEnd) {
        DarkenBackdrop(r.menuCountdown);
        ShowBackdrop(BackSurface);
        PresentFrame(MainWindow, BackSurface);
    } else {
        r.step = nextStep;
    }
}

void FreeFieldForLeaving() {
    FieldFreeAll();
    // The darkened menu backdrop has been shown for the last time; without
    // this it would be held until the next menu opens.
    FreeBackdrop();
    FreeStatusPanels();
    PartyPanelFreeAll();
    FreeCampMenuGraphics();
}

// A darkening step of a flow: one frame, then the flow's step.
void DarkenStep(int32_t (*darken)()) {
    const int32_t done = darken();
    AnimeUpdate();
    FieldMenuPresent();
    if (done) ++Rec().step;
}

}  // namespace

// ---- Walking --------------------------------------------------------------------------------

void FieldWalk(int32_t*) {
    FieldRecord& r = Rec();
    SetClip();
    KeyPoll();
    SelectCursorShape(kFieldPointerShape);
    r.walkResult.kind = MAP_EXIT_NOTHING;
    r.menuRequest = 0;
    PalCycleStep();
    const int32_t busy = FieldScriptSliceIfLoaded();
    bool battle = false;
    if (busy) {
        ShowCursorImage(0);
        // During the inn's blocks the panels stay; any other block hides them.
        const int32_t block = GetCurrentScriptBlock();
        if ((block < kInnNoMoneyBlock || block > kInnNightBlock) && PartyPanelShown()) PartyPanelHide();
        FollowersUpdate();
        // Movement programs a script waits on advance while it waits.
        NpcMotionAll(1);
    } else {
        ShowCursorImage(1);
        if (PartyPanelHidden()) PartyPanelShow();
        if (Moving() && FieldIsDungeon()) battle = EncounterRoll();
        // A talk window a script left on screen (a question answered by
        // walking on or with the decide key) keeps the ring shut: the camp
        // screens would take the window slots it is drawn from.
        if (r.menuRequest == 0 && !battle && !TalkWinShown()) {
            if (GetMouseButton(MOUSE_RIGHT_CLICKED) == 1) {
                int16_t x = 0, y = 0;
                GetCursorPosition(&x, &y);
                OpenRing(x, y);
            } else if (KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE)) {
                WarpCursor(kScreenCentreX, kScreenCentreY);
                OpenRing(kScreenCentreX, kScreenCentreY);
            }
        }
        NpcTalkTurnRestore();
        r.walkResult = PlayerStep(&r.context);
        const int32_t chest = TreasureRequestGet();
        if (chest >= 0) {
            FieldRequestTreasure(chest);
            TreasureRequestClear();
        }
        NpcMotionAll(0);
        AutoMapInput();
    }
    FieldUpdate(FIELD_UPD_WALK | (battle ? FIELD_UPD_BATTLE_MODE : 0));
    FieldWalkPresent();
    if (battle) return;
    TakeExit();
    TakeMenuRequest();
}

// ---- Random battle ----------------------------------------------------------------------------

void FieldEncounterPauseStep(int32_t*) {
    // Nothing is drawn: the last frame stays one frame longer.
    SelectCursorShape(kFieldPointerShape);
    Rec().step = FIELD_BATTLE_INTRO;
}

void FieldBattleIntroStep(int32_t* result) {
    FieldRecord& r = Rec();
    SetClip();
    PalCycleStep();
    r.brightness = static_cast<uint8_t>(r.brightness + kIntroFadeStep);
    r.red = static_cast<uint8_t>(r.red + kIntroFadeStep);
    r.green = static_cast<uint8_t>(r.green + kIntroFadeStep);
    r.blue = static_cast<uint8_t>(r.blue + kIntroFadeStep);
    SetLayerBrightRGB(r.red, r.green, r.blue);
    // The members fly up one after another, one frame apart.
    for (int n = 0; n < kFieldPartySlots; ++n) {
        if (!Occupied(n) || r.introCounter < n) continue;
        AnimeSetSeq(n, kIntroSequence);
        r.intro[n].y -= kIntroRise;
        AnimeSetPos(n, r.intro[n].x, r.intro[n].y);
        ShowMemberSilhouette(n, 0);
    }
    ++r.introCounter;
    MapScroll();
    PlaceStatusIcons();
    MapObjectsUpdate();
    AnimeUpdate();
    MapOverlayRebuild(0);
    UpdateStatusPanels();
    FieldPlainPresent();
    if (r.red == 255) {
        FieldFreeForBattle();
        *result = 4;
    }
}

// ---- Freeze and return --------------------------------------------------------------------------

void FieldMenuFreezeStep(int32_t*) {
    FieldRecord& r = Rec();
    SelectCursorShape(kFieldPointerShape);
    PalCycleStep();
    MapScroll();
    UnitsDraw();
    SyncMemberSilhouettes();
    MapObjectsUpdate();
    AnimeUpdate();
    MapOverlayRebuild(0);
    UpdateStatusPanels();
    if (uint16_t* f = FieldFrameToWrite()) {
        MapDraw(f, kFieldFrameW, kFieldFrameH, r.red, r.green, r.blue);
        SpriteRenderAll(f, kFieldFrameW, kFieldFrameH, 0, 0);
        AutoMapDraw(f, kFieldFrameW, kFieldFrameH);
        PartyPanelDrawAll(f, kFieldFrameW, kFieldFrameH);
        // This frame becomes the menu's backdrop.
        SaveBackdrop(f, kFieldFrameW, kFieldFrameH);
    }
    MapOverlayRebuild(1);
    AnimePauseAll();
    AnimeShowAll(0);
    FieldPresentFrame(1);
    ++r.step;
}

void FieldMenuLightenStep(int32_t*) {
    KeyPoll();
    AnimeUpdate();
    FieldMenuPresent();
    if (BackdropLightenStep()) BackToWalking();
}

// ---- Ring and camp menu ---------------------------------------------------------------------------

void FieldRingOpenStep(int32_t*) {
    const int32_t done = RingMenuOpenStep();
    AnimeUpdate();
    FieldMenuPresent();
    if (done) Rec().step = FIELD_CAMP_MENU;
}

void FieldCampMenuStep(int32_t*) {
    KeyPoll();
    const int32_t r = CampMenuStep();
    AnimeUpdate();
    FieldMenuPresent();
    switch (r) {
        case CAMP_MENU_CLOSED:
            Rec().step = FIELD_RING_CLOSE;
            break;
        case CAMP_MENU_QUIT:
            StartDarkening(FIELD_QUIT_DARKEN);
            break;
        case CAMP_MENU_LOADED:
            StartDarkening(FIELD_LOAD_DARKEN);
            break;
        case CAMP_MENU_ESCAPE:
            ShowCursorImage(0);
            Rec().step = FIELD_ESCAPE_START;
            break;
        default:
            break;
    }
}

void FieldRingCloseStep(int32_t*) {
    AnimeUpdate();
    FieldMenuPresent();
    if (RingMenuCloseStep()) BackToWalking();
}

void FieldQuitDarkenStep(int32_t*) { DarkenBeforeLeaving(FIELD_QUIT); }

void FieldQuitStep(int32_t* result) {
    FreeFieldForLeaving();
    *result = 5;
}

void FieldLoadDarkenStep(int32_t*) { DarkenBeforeLeaving(FIELD_LOAD); }

void FieldLoadStep(int32_t* result) {
    FreeFieldForLeaving();
    LoadChosenSlot();
    const int32_t kind = GetSavedLocationKind();
    if (kind == SAVED_AT_INN) {
        ForgetFieldMusic();
        // An inn save resumes at a fixed place: map 75's own, else map 8's.
        if (GetSavedMapNo() == 75) {
            SetCurrentMapPos(75, 1424, 1104, 0, 1);
        } else {
            SetCurrentMapPos(8, 752, 624, 0, 1);
        }
        FieldEnter();
    } else if (kind == SAVED_AT_PROMPT) {
        ForgetFieldMusic();
        const int32_t map = GetSavedMapNo();
        SetCurrentMapPos(map, GetMapEntryX(map), GetMapEntryY(map), GetMapEntryZ(map), GetMapEntryDir(map));
        FieldEnter();
    } else {
        // The world map (kind 0); the save code writes no other kind, and
        // any other value goes there too rather than leave the field stuck.
        ResetWorldMapStep();
        *result = 2;
    }
}

void FieldEscapeStartStep(int32_t*) {
    AnimeUpdate();
    FieldMenuPresent();
    if (!RingMenuFadeStep()) return;
    FreeBackdrop();
    AnimeResumeAll();
    AnimeShowAll(1);
    PartyPanelHide();
    MsaLoad("grpdata.pac", "mag0370.msa", kEscapeMsaSlot, kFieldMenuGraphicBase);
    SndLoadWave(kEscapeChannel, "WAV\\064.wav");
    SndPlayWave(kEscapeChannel, 0);
    for (int n = 0; n < kFieldPartySlots; ++n) {
        if (!Occupied(n)) continue;
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(n, &x, &y, &z);
        SPR_SetSpriteAnime2(kEscapeAnimeBase + n, x, y + 1, z + 1, kEscapeMsaSlot, 1);
        AnimeSetFlags(kEscapeAnimeBase + n, 1);
    }
    Rec().step = FIELD_ESCAPE_FADE;
}

void FieldEscapeFadeStep(int32_t*) {
    FieldRecord& r = Rec();
    SetClip();
    VolumeFade();
    PalCycleStep();
    if (r.brightness != 0) {
        auto fall = [](uint8_t v) { return static_cast<uint8_t>(v > kEscapeFadeStep ? v - kEscapeFadeStep : 0); };
        r.brightness = fall(r.brightness);
        r.red = fall(r.red);
        r.green = fall(r.green);
        r.blue = fall(r.blue);
    }
    FieldUpdate(FIELD_UPD_WALK);
    FieldPlainPresent();
    if (r.brightness == 0 && !SndIsPlaying(kEscapeChannel)) {
        MsaFree(kEscapeMsaSlot, 1);
        SndFreeWave(kEscapeChannel);
        r.step = FIELD_TO_WORLD_MAP;
    }
}

// ---- Inn -------------------------------------------------------------------------------------------

void FieldInnDarkenStep(int32_t*) { DarkenStep(BackdropDarkenStep); }

void FieldInnStep(int32_t*) {
    KeyPoll();
    const int32_t r = InnFlowStep();
    AnimeUpdate();
    FieldMenuPresent();
    switch (r) {
        case INN_FLOW_LEFT:
            Rec().step = FIELD_INN_LIGHTEN;
            break;
        case INN_FLOW_LOADED:
            StartDarkening(FIELD_LOAD_DARKEN);
            break;
        case INN_FLOW_NO_MONEY:
            ShowCursorImage(0);
            StartBlock(kInnNoMoneyBlock);
            Rec().step = FIELD_INN_NO_MONEY;
            break;
        case INN_FLOW_STAY:
            ShowCursorImage(1);
            StartBlock(kInnStayBlock);
            Rec().step = FIELD_INN_STAY;
            break;
        default:
            break;
    }
}

namespace {

// Steps 25 and 26: the map script's inn block runs over the menu backdrop.
int32_t InnBlockFrame() {
    SetClip();
    KeyPoll();
    SelectCursorShape(kFieldPointerShape);
    PalCycleStep();
    const int32_t running = FieldScriptSliceIfLoaded();
    AnimeUpdate();
    FieldMenuPresent();
    return running;
}

void BackToInnChoices() {
    WinClose(kInnWindow);
    OpenFlow(OpenFieldMenuFlowAt12);
    ShowCursorImage(1);
    Rec().step = FIELD_INN;
}

}  // namespace

void FieldInnNoMoneyStep(int32_t*) {
    if (InnBlockFrame() == 0) BackToInnChoices();
}

void FieldInnStayStep(int32_t*) {
    if (InnBlockFrame() != 0) return;
    if (GetYesNoAnswer() == 0) {
        ShowCursorImage(0);
        Rec().menuCountdown = kMenuCountdownStart;
        WinClose(kInnWindow);
        OpenFlow(OpenFieldMenuFlowAt15);
        Rec().step = FIELD_INN_PAY_FLOW;
    } else {
        BackToInnChoices();
    }
}

void FieldInnPayFlowStep(int32_t*) {
    KeyPoll();
    AnimeUpdate();
    FieldMenuPresent();
    if (InnFlowStep() == INN_FLOW_LEFT) {
        PartyPanelShow();
        Rec().step = FIELD_INN_PAY;
    }
}

void FieldInnPayStep(int32_t*) {
    KeyPoll();
    AnimeUpdate();
    const int32_t done = BackdropLightenStep();
    FieldMenuPresent();
    if (!done) return;
    BackToWalking();
    AddMoney(-GetInnPrice());
    BgmStop();
    // The night: block 66 runs in the walking step with the panels shown.
    StartBlock(kInnNightBlock);
}

// ---- Save prompt, shops, treasure ------------------------------------------------------------------

void FieldSaveDarkenStep(int32_t*) { DarkenStep(SavePromptDarkenStep); }

void FieldSaveStep(int32_t*) {
    KeyPoll();
    if (SavePromptFlowStep() == -1) Rec().step = FIELD_SAVE_LIGHTEN;
    AnimeUpdate();
    FieldMenuPresent();
}

void FieldShopDarkenStep(int32_t*) { DarkenStep(ShopDarkenStep); }

void FieldShopStep(int32_t*) {
    KeyPoll();
    const int32_t r = ShopFlowStep();
    if (r == -1) {
        Rec().step = FIELD_SHOP_LIGHTEN;
    } else if (r == -2) {
        StartBlock(kShopResultBlock);
        Rec().step = FIELD_SHOP_LIGHTEN;
    }
    AnimeUpdate();
    FieldMenuPresent();
}

void FieldItemShopDarkenStep(int32_t*) { DarkenStep(ItemShopDarkenStep); }

void FieldItemShopStep(int32_t*) {
    KeyPoll();
    const int32_t r = ItemShopFlowStep();
    if (r == -1) {
        Rec().step = FIELD_ITEM_SHOP_LIGHTEN;
    } else if (r >= -4 && r <= -2) {
        // -2, -3, -4: the map script's blocks 153, 154, 155.
        StartBlock(kShopResultBlock + (-r - 2));
        Rec().step = FIELD_ITEM_SHOP_LIGHTEN;
    }
    AnimeUpdate();
    FieldMenuPresent();
}

void FieldTreasureWaitStep(int32_t*) {
    FieldRecord& r = Rec();
    KeyPoll();
    if (r.treasureCountdown > 0) --r.treasureCountdown;
    if (r.treasureCountdown == 0) {
        OpenFlow(OpenMenuFlow);
        r.step = FIELD_TREASURE_FREEZE;
    }
    // The chest's opening shows; the player does not move.
    FieldUpdate(FIELD_UPD_WALK);
    FieldWalkPresent();
}

void FieldTreasureStep(int32_t*) {
    KeyPoll();
    if (TreasureFlowStep() == -1) Rec().step = FIELD_TREASURE_LIGHTEN;
    AnimeUpdate();
    FieldMenuPresent();
}
