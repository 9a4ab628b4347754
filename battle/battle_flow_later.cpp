// The battle flow in its least form, until the round flow, the set-up and the
// command menu come: the set-up steps prepare the frame and every other step
// of theirs goes to the fade-out (step 11), so a battle entered from the field
// fades out and returns to it.
#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "battle/effects/technique_effects.h"
#include "battle/ray_burst.h"
#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/msa.h"
#include "game/party_sprites.h"
#include "game/window.h"

namespace {

constexpr int32_t kStepFadeOut = 11;
constexpr int kBattleWindow = 0;

uint16_t g_tinted[256];

void ToFadeOut(int32_t*) { BtlRecord().BattleStep = kStepFadeOut; }

// The set-up of either kind: the frame, no ray burst left from the field, a
// neutral level for the fade-out.
void Setup(int32_t* result) {
    BtlAllocWorkBuffer();
    RayBurstClearAll();
    BtlRecord().FadeLevel = kBtlNeutral;
    ToFadeOut(result);
}

void FreeEnemyAnimations() {
    for (int32_t slot = kBtlEnemyMsaFirst; slot <= kBtlEnemyMsaLast; ++slot) MsaFree(slot, 1);
}

}  // namespace

void BtlSetupFirst(int32_t* result) { Setup(result); }
void BtlSetupEvent(int32_t* result) { Setup(result); }
void BtlStepIntro(int32_t* result) { ToFadeOut(result); }
void BtlStepEnemyFadeIn(int32_t* result) { ToFadeOut(result); }
void BtlStepEnemyFlash(int32_t* result) { ToFadeOut(result); }
void BtlStepBanner(int32_t* result) { ToFadeOut(result); }
void BtlStepEventIntro(int32_t* result) { ToFadeOut(result); }
void BtlStepEventEnemyFadeIn(int32_t* result) { ToFadeOut(result); }
void BtlStepEventEnemyFlash(int32_t* result) { ToFadeOut(result); }
void BtlStepEventBanner(int32_t* result) { ToFadeOut(result); }
void BtlStepRound(int32_t* result) { ToFadeOut(result); }
void BtlStepCommandOpen(int32_t* result) { ToFadeOut(result); }
void BtlStepCommandDarken(int32_t* result) { ToFadeOut(result); }
void BtlStepCommandInput(int32_t* result) { ToFadeOut(result); }
void BtlStepCommandDone(int32_t* result) { ToFadeOut(result); }
void BtlStepZoomEvent(int32_t* result) { ToFadeOut(result); }
void BtlStepWideEvent(int32_t* result) { ToFadeOut(result); }
void BtlStepEscapeFailed(int32_t* result) { ToFadeOut(result); }
void BtlStepFormationDone(int32_t* result) { ToFadeOut(result); }
void BtlStepVictoryWait(int32_t* result) { ToFadeOut(result); }
void BtlStepResults(int32_t* result) { ToFadeOut(result); }
void BtlStepCoverWait(int32_t* result) { ToFadeOut(result); }
void BtlStepDefeatWhiten(int32_t* result) { ToFadeOut(result); }
void BtlStepGameOverIn(int32_t* result) { ToFadeOut(result); }
void BtlStepGameOver(int32_t* result) { ToFadeOut(result); }
void BtlStepGameOverOut(int32_t* result) { ToFadeOut(result); }

void BtlApplyStatusTint() {}
void BtlApplyStatusTintDim() {}

void BtlUpdateTint() {
    const BtlBattleRecord& r = BtlRecord();
    if (!r.Background.colours) return;
    const uint8_t* t = r.Globals.Tint;
    MakeTintedColorTable(g_tinted, r.Background.colours, t[0], t[1], t[2]);
}

const uint16_t* BtlTintedBackgroundColours() { return g_tinted; }

void BtlUpdateEnemyGauges() {}
void BtlDrawGaugeWindow(uint16_t*, int32_t, int32_t) {}
void BtlDrawEventPicture(uint16_t*, int32_t, int32_t) {}
void BtlDrawBanner(uint16_t*, int32_t, int32_t) {}

// Every status of the slot but 18 ends; status 13 through its aura's end,
// the others with their aura objects released.
void BtlClearStatuses(int32_t slot) {
    constexpr int32_t kAuraStatus = 13;
    for (int32_t i = 0; i < kBtlStatusCount; ++i) {
        BtlStatusEntry* s = BtlPartyStatus(slot, i);
        if (!s || i == BtlStatus::Protected) continue;
        if (i == kAuraStatus) {
            if (s->RoundsLeft != 0) BtlStopAura(slot);
        } else {
            BtlReleaseAura(&s->AuraObject1);
            BtlReleaseAura(&s->AuraObject2);
        }
        s->RoundsLeft = 0;
    }
}

void BtlReleaseAuras() {
    for (auto& set : BtlGlobals().PartyStatus) {
        for (BtlStatusEntry& s : set) {
            BtlReleaseAura(&s.AuraObject1);
            BtlReleaseAura(&s.AuraObject2);
        }
    }
}

void BtlFreeForField() {
    BtlFreeWorkBuffer();
    WinClear(kBattleWindow);
    FreeImage(&BtlRecord().Background);
    FreeEnemyAnimations();
    FreePartyBattleGraphics();
}

void BtlFreeAll() {
    BtlFreeWorkBuffer();
    WinClear(kBattleWindow);
    FreeImage(&BtlRecord().Background);
    BtlFreeGraphics();
    FreeEnemyAnimations();
    GrpResetAll();
    FreePartyBattleGraphics();
    ShowCursorImage(0);
    FreeCursorImage();
}

int32_t BtlScriptedExitScene(int32_t) { return -1; }

void BtlFlowReset() {
    for (uint16_t& c : g_tinted) c = 0;
}
