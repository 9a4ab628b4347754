// BtlMain, the step table and the frame work.
#include "battle/battle_mode.h"

#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/syssound.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/ui_parts.h"

namespace {

// The battle's pointer shape, selected each frame by variants with keys set.
constexpr int kBattlePointerShape = 17;
constexpr int kPauseKey = 'P';
constexpr int kSoundDecide = 1;
// The status index tested by BtlSyncSilhouettes; a member with it set has its silhouette hidden.
constexpr int32_t kKnockedOut = 12;
constexpr int32_t kWideNormalState = 7;  // the wide-view event's last state shows its focus

// ---- The step table ------------------------------------------------------------------------------

constexpr BtlStepFn kSteps[kBtlStepCount] = {
    BtlSetupFirst,           // 0
    nullptr,                 // 1
    BtlStepRound,            // 2
    nullptr,                 // 3
    BtlStepToField,          // 4
    BtlStepScriptedExit,     // 5
    nullptr,                 // 6
    BtlStepIntro,            // 7
    BtlStepEnemyFadeIn,      // 8
    BtlStepEnemyFlash,       // 9
    BtlStepBanner,           // 10
    BtlStepFadeOut,          // 11
    BtlStepCommandOpen,      // 12
    BtlStepCommandDarken,    // 13
    BtlStepCommandInput,     // 14
    BtlStepCommandDone,      // 15
    nullptr,                 // 16
    BtlStepDefeatWhiten,     // 17
    BtlStepGameOverIn,       // 18
    BtlStepGameOver,         // 19
    BtlStepGameOverOut,      // 20
    BtlStepZoomEvent,        // 21
    BtlStepWideEvent,        // 22
    BtlSetupEvent,           // 23
    BtlStepEventIntro,       // 24
    BtlStepEventEnemyFadeIn, // 25
    BtlStepEventEnemyFlash,  // 26
    BtlStepEventBanner,      // 27
    BtlStepForcedEnd,        // 28
    BtlStepLeaveFade,        // 29
    BtlStepEscapeFailed,     // 30
    BtlStepFormationDone,    // 31
    BtlStepVictoryWait,      // 32
    BtlStepResults,          // 33
    BtlStepCoverWait,        // 34
    nullptr,                 // 35
    nullptr,                 // 36
    nullptr,                 // 37
};

// ---- The frame work's variants ----------------------------------------------------------------------

enum class Scripts : uint8_t { None, AurasOnly, All };
// Normal calls BtlApplyStatusTint, Dim calls BtlApplyStatusTintDim, and None calls neither.
enum class StatusTint : uint8_t { None, Normal, Dim };

// One row per step that uses BtlFrameWork. The flags switch parts of one fixed order of work on or
// off.
struct FrameVariant {
    int32_t step;
    // None runs no scripts, AurasOnly runs only the aura objects 512-1023, and All runs the
    // battlers and effects first, then the auras.
    Scripts scripts;
    StatusTint statusTint;
    bool keys;         // KeyPoll and the battle's pointer shape
    bool pause;        // the pause key, read before everything
    bool autoToggle;   // the automatic-battle toggle
    bool executeTurn;  // the turn executor
    // Makes each active after-image copy follow its source; see BtlUpdateAfterImages.
    bool afterImages;
    bool updateTint;   // the background tint moves
    bool fadeOut;      // volumes fade; FadeLevel falls by 8 and lights the sprite layer; no gauges
    bool hideFocus;    // the wide-view event's focus instance hidden before the animation update
    void (*draw)();    // null: the step presents its frame itself
};

// A step without a row, such as 7 or 24, gets no frame work at all. Only step 2 reads the pause
// key. Steps 12-15 run only the aura scripts.
constexpr FrameVariant kVariants[] = {
    // step scripts            tint                keys   pause  auto   turn   after  tint   fade   focus  draw
    {2, Scripts::All, StatusTint::Normal, true, true, true, true, true, true, false, false, BtlDrawFrame},
    {28, Scripts::All, StatusTint::Normal, true, false, false, false, false, true, false, false, BtlDrawFrame},
    {30, Scripts::All, StatusTint::Normal, true, false, false, false, false, true, false, false, BtlDrawFrame},
    {31, Scripts::All, StatusTint::Normal, true, false, false, false, false, true, false, false, BtlDrawFrame},
    {34, Scripts::All, StatusTint::Normal, true, false, true, false, false, true, false, false, BtlDrawFrame},
    {12, Scripts::AurasOnly, StatusTint::Normal, true, false, false, false, false, false, false, false, BtlDrawMenuFrame},
    {13, Scripts::AurasOnly, StatusTint::Normal, true, false, false, false, false, false, false, false, BtlDrawMenuFrame},
    {14, Scripts::AurasOnly, StatusTint::Dim, true, false, false, false, false, false, false, false, BtlDrawMenuFrame},
    {15, Scripts::AurasOnly, StatusTint::Normal, true, false, false, false, false, false, false, false, BtlDrawMenuFrame},
    {32, Scripts::All, StatusTint::Normal, true, false, false, false, false, true, false, false, BtlDrawMenuFrameLit},
    {33, Scripts::None, StatusTint::Normal, true, false, false, false, false, false, false, false, BtlDrawResultsFrame},
    {11, Scripts::None, StatusTint::None, false, false, false, false, false, false, true, false, BtlDrawFadeFrame},
    {29, Scripts::All, StatusTint::None, false, false, false, false, false, false, true, false, BtlDrawFadeFrame},
    // The intro's enemies fading in and flashing, and the banner.
    {8, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawPlainFrame},
    {9, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawPlainFrame},
    {10, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawBannerFrame},
    {25, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawPlainFrame},
    {26, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawPlainFrame},
    {27, Scripts::None, StatusTint::Normal, false, false, false, false, false, false, false, false, BtlDrawBannerFrame},
    // The defeat: the battlers whiten at FadeLevel, which no status tint overrides.
    {17, Scripts::None, StatusTint::None, false, false, false, false, false, false, false, false, BtlDrawIntroFrame},
    // The events present their own frames.
    {21, Scripts::All, StatusTint::Normal, true, false, true, true, false, true, false, false, nullptr},
    {22, Scripts::All, StatusTint::Normal, false, false, false, true, false, true, false, true, nullptr},
};

// Linear search in which the first matching row wins. Returns null for steps without a row.
const FrameVariant* VariantOf(int32_t step) {
    for (const FrameVariant& v : kVariants) {
        if (v.step == step) return &v;
    }
    return nullptr;
}

// paused flips only when the key goes from up to down; keyWasDown holds the last frame's reading,
// so holding the key flips it once.
struct BtlPauseState {
    int32_t paused;
    int32_t keyWasDown;
};

// Not part of the battle record: a pause outlives the battle that set it.
BtlPauseState g_pause{};

void StepFade(BtlBattleRecord& r) {
    constexpr uint8_t kFadeStep = 8;
    // Down by 8 and never below 0: a level that is no multiple of 8 still ends.
    r.FadeLevel = r.FadeLevel > kFadeStep ? static_cast<uint8_t>(r.FadeLevel - kFadeStep) : 0;
    // Lights the whole sprite layer at the new level each fading frame.
    SetLayerBright(r.FadeLevel);
}

}  // namespace

int32_t BtlMain() {
    // The tick is taken before the step, so the step's own time counts towards kBattleFrameMs.
    const uint32_t t0 = PlatGetTicks();
    int32_t result = -1;
    // Empty entries (1, 3, 6, 16, 35-37) and steps out of range run nothing, but the frame still
    // waits.
    if (BtlStepFn step = BtlStepFunction(BtlRecord().BattleStep)) step(&result);
    PlatWaitSince(t0, kBattleFrameMs);
    return result;
}

BtlStepFn BtlStepFunction(int32_t step) { return step >= 0 && step < kBtlStepCount ? kSteps[step] : nullptr; }

void BtlFrameWork(int32_t step) {
    const FrameVariant* v = VariantOf(step);
    if (!v) return;
    BtlBattleRecord& r = BtlRecord();
    // When paused, only the frame is drawn: input, turns, scripts and animation all stand still
    // until the key is pressed again.
    if (v->pause && BtlPauseUpdate()) {
        if (v->draw) v->draw();
        return;
    }
    // Input is read before the auto toggle and the turn executor, which use it. Scripts run after
    // the turn executor, and the fade after the scripts.
    if (v->fadeOut) VolumeFade();
    SetSpriteClipRect(0, 0, kBtlFrameWidth, kBtlFrameHeight);
    if (v->keys) {
        KeyPoll();
        SelectCursorShape(kBattlePointerShape);
    }
    if (v->autoToggle) BtlAutoToggle();
    if (v->executeTurn) BtlExecuteTurn();
    if (v->scripts == Scripts::All) BtlRunScripts();
    if (v->scripts != Scripts::None) BtlRunAuraScripts();
    if (v->fadeOut) StepFade(r);
    BtlSyncSilhouettes();
    PlaceStatusIcons();
    BtlPlaceEnemyMarks();
    // Placement and tinting come before AnimeUpdate, so this frame's animation sees them.
    if (v->statusTint == StatusTint::Normal) BtlApplyStatusTint();
    if (v->statusTint == StatusTint::Dim) BtlApplyStatusTintDim();
    SyncMemberSilhouettesBattle();
    SyncExtraSilhouettesBattle();
    if (v->afterImages) BtlUpdateAfterImages();
    // The focus instance is hidden on every frame except in state 7.
    if (v->hideFocus && r.Globals.EventState != kWideNormalState) AnimeShow(r.Globals.EventFocus[0], 0);
    AnimeUpdate();
    UpdateStatusPanels();
    // The enemy gauges are not updated while a fade-out runs.
    if (!v->fadeOut) BtlUpdateEnemyGauges();
    if (v->updateTint) BtlUpdateTint();
    if (v->draw) v->draw();
}

int32_t BtlPauseUpdate() {
    // A key state with bit 0x8000 set counts as down.
    const int32_t down = (PlatGetKeyState(kPauseKey) & 0x8000) ? 1 : 0;
    // The pause toggles only on the press, not while the key stays down.
    if (down && !g_pause.keyWasDown) g_pause.paused = !g_pause.paused;
    g_pause.keyWasDown = down;
    return g_pause.paused;
}

int32_t BtlPaused() { return g_pause.paused; }

void BtlAutoToggle() {
    BtlBattleGlobals& g = BtlGlobals();
    // Without AutoAvailable, clicks and keys leave AutoOn unchanged.
    if (!g.AutoAvailable) return;
    const bool clicked = GetMouseButton(MOUSE_LEFT_CLICKED) || GetMouseButton(MOUSE_RIGHT_CLICKED);
    // Fresh presses only, so a held key toggles once.
    const bool key = KeyTrigger(KEY_DECIDE) || KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE);
    if (!clicked && !key) return;
    SysSePlay(kSoundDecide);
    g.AutoOn = !g.AutoOn;
}

void BtlSyncSilhouettes() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        // Set on every frame, so a member who recovers gets the silhouette back; a knocked-out
        // member's is hidden again at once.
        ShowMemberSilhouette(p, 1);
        if (GetCharStatus(GetPartyMember(p), kKnockedOut)) ShowMemberSilhouette(p, 0);
    }
}

void BtlUpdateAfterImages() {
    BtlBattleGlobals& g = BtlGlobals();
    for (int i = 0; i < kBtlAfterImages; ++i) {
        if (!g.AfterImageOn[i]) continue;
        const int32_t source = g.AfterImageSource[i], copy = g.AfterImageCopy[i];
        int32_t x = 0, y = 0, z = 0, seq = 0;
        // The source's position and sequence are read before the copy. They are written back
        // afterwards with z forced to 0, whatever AnimeCopy brought over.
        AnimeGetPosZSeq(source, &x, &y, &z, &seq);
        AnimeCopy(copy, source);
        AnimeSetPosZSeq(copy, x, y, 0, seq);
    }
}

// Clears both the pause and the key reading, so the next frame starts unpaused, with the next
// press of P counting as fresh.
void BtlModeReset() { g_pause = BtlPauseState{}; }
