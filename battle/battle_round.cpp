// The round cycle: command input (steps 12-15), the round (step 2) and what
// follows it: victory with the result screen (32, 33), defeat (on to 17), the
// next round with or without input, the round-end cover motion (34), the
// mid-battle events (on to 21, 22), the forced end (on to 28), and after the
// input an escape (on to 28 or 30) or a formation change (31).
#include "battle/battle.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_draw.h"
#include "battle/battle_events.h"
#include "battle/battle_flow.h"
#include "battle/battle_interp.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_setup.h"
#include "battle/battle_turn.h"
#include "battle/command_menu.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/hitregion.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

constexpr int32_t kStepRound = 2, kStepCommandOpen = 12, kStepCommandDarken = 13, kStepCommandInput = 14,
                  kStepCommandDone = 15, kStepDefeat = 17, kStepZoomEvent = 21, kStepWideEvent = 22,
                  kStepForcedEnd = 28, kStepEscapeFailed = 30, kStepFormationDone = 31, kStepVictory = 32,
                  kStepResults = 33, kStepCoverWait = 34, kStepFadeOut = 11;
constexpr int kBattleWindow = 0;
constexpr int kBattlePointerShape = 17;
// The command ring and the result window: their centre, drawing order and
// hot-spot page, pushed inside the whole screen.
constexpr int32_t kRingX = 544, kRingY = 192;
constexpr int32_t kMenuPriority = 131, kMenuPage = 1;
constexpr int32_t kScreenRight = 640, kScreenBottom = 480;
// The fade of the battlers while the ring opens and closes.
constexpr uint8_t kDimLevel = 64;
constexpr int32_t kDimStep = 32;
// Countdowns of the escapes: walk-off, run-off, and their failures.
constexpr uint8_t kWalkOffFrames = 32, kRunOffFrames = 16, kWalkFailFrames = 72, kRunFailFrames = 56;
constexpr uint8_t kForcedEndFrames = 32;
constexpr uint8_t kDefeatStart = 127;
constexpr int32_t kEscapeWalk = 1;

BtlBattleRecord& R() { return BtlRecord(); }

// Every occupied party and enemy instance at one brightness.
void LightBattlers(uint8_t level) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, level);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase + e, level);
}

// Command input comes back: the pointer, fresh battlers, the ring.
void ToCommandInput() {
    ShowCursorImage(1);
    SelectCursorShape(kBattlePointerShape);
    BtlResetRound();
    R().BattleStep = kStepCommandOpen;
    R().FadeLevel = kBtlNeutral;
}

// The automatic battle's next round: attacks, the enemies' choice, the side order.
void AutomaticRound() {
    BtlAutoAllAttack();
    BtlChooseEnemyActions();
    BtlMakeSideOrder();
}

// The automatic battle ends when the player switched it off.
void EndSwitchedOffAuto() {
    BtlBattleGlobals& g = BtlGlobals();
    if (g.AutoAvailable && !g.AutoOn) g.AutoAvailable = 0;
}

// Steps 30 and 31 end with a round in which only the enemies act.
void EnemiesOnlyRound() {
    BtlResetRound();
    BtlChooseEnemyActions();
    BtlQueueEnemiesOnly();
    R().BattleStep = kStepRound;
}

void Escape() {
    BtlBattleRecord& r = R();
    const bool walk = r.Globals.EscapeKind == kEscapeWalk;
    if (BtlTryEscape()) {
        if (walk) {
            BtlStartEscapeWalk();
        } else {
            BtlStartEscapeRun();
        }
        r.Countdown = walk ? kWalkOffFrames : kRunOffFrames;
        r.BattleStep = kStepForcedEnd;
    } else {
        if (walk) {
            BtlStartEscapeFail();
            BtlEnemyEscapeFailed1();
        } else {
            BtlStartEscapeFailRun();
            BtlEnemyEscapeFailed2();
        }
        r.Countdown = walk ? kWalkFailFrames : kRunFailFrames;
        r.BattleStep = kStepEscapeFailed;
    }
    r.Globals.EscapeKind = 0;
}

// The end of a round: victory, defeat or the next round.
void RoundOver() {
    BtlBattleRecord& r = R();
    if (BtlAllEnemiesGone()) {
        WinClose(kBattleWindow);
        BtlGiveRewards();
        r.FadeLevel = kBtlNeutral;
        r.BattleStep = kStepVictory;
    } else if (BtlPartyDefeated()) {
        PacLoadBmp("grpdata.pac", "gameover.bmp", &r.Globals.GameOverImage);
        WinClose(kBattleWindow);
        PartyPanelHide();
        r.FadeLevel = kDefeatStart;
        r.BattleStep = kStepDefeat;
    } else {
        EndSwitchedOffAuto();
        BtlTickStatuses();
        BtlResetRoundKeepCover();
        if (BtlStartRoundEndCover()) {
            r.BattleStep = kStepCoverWait;
        } else if (CountActiveMembers() == 0) {
            // Nobody can be commanded: the next round runs at once.
            BtlEnemyAi();
            BtlMakeTurnOrder();
        } else if (r.Globals.AutoOn) {
            AutomaticRound();
        } else {
            ToCommandInput();
        }
    }
    BtlFreeEffectAnimes();
}

}  // namespace

// ---- Queries ----------------------------------------------------------------------------------

int32_t BtlAllEnemiesGone() {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) return 0;
    return 1;
}

int32_t BtlPartyDefeated() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t c = GetPartyMember(p);
        if (GetCharHp(c) > 0 && CharCanFight(c)) return 0;
    }
    return 1;
}

void BtlChooseEnemyActions() { BtlEnemyAi(); }

void BtlClearEventRequests() {
    BtlBattleGlobals& g = BtlGlobals();
    g.EventRequest = 0;
    g.EventState = 0;
    g.EventFocusCount = 0;
    for (int32_t& f : g.EventFocus) f = -1;
}

void BtlRebuildMemberPositions() {
    BtlBattleRecord& r = R();
    for (int32_t& m : r.MemberPosition) m = -1;
    for (int32_t pos = 0; pos < kBtlFormationPositions; ++pos) {
        const int32_t slot = GetOrderSlot(pos);
        if (slot >= 0 && slot < kBtlPartySlots) r.MemberPosition[slot] = pos;
    }
}

int32_t BtlStartRoundEndCover() {
    const BtlBattleRecord& r = R();
    for (int32_t i = 0; i < kBtlPartySlots; ++i) {
        if (!BtlMemberPresent(i) || CharCanStand(GetPartyMember(i))) continue;
        if (r.BattleObjects[kBtlPartyObjectBase + i].ScriptVars[BtlVar::CoverTarget] == -1) continue;
        // The first member who cannot stand and lies beside a battler is
        // fetched by the first who can; without one the search ends here.
        for (int32_t j = 0; j < kBtlPartySlots; ++j) {
            if (!BtlMemberPresent(j) || !CharCanStand(GetPartyMember(j))) continue;
            BtlCoverMotion(j, i);
            return 1;
        }
        return 0;
    }
    return 0;
}

// ---- Command input ------------------------------------------------------------------------------

void BtlStepCommandOpen(int32_t*) {
    OpenBattleCommandRing(kRingX, kRingY, kMenuPriority, kMenuPage, 0, 0, kScreenRight, kScreenBottom,
                          BtlGlobals().ScriptedBattle != 0 ? 1 : 0);
    BtlFrameWork(kStepCommandOpen);
    R().BattleStep = kStepCommandDarken;
}

void BtlStepCommandDarken(int32_t*) {
    BtlBattleRecord& r = R();
    if (r.FadeLevel > kDimLevel) r.FadeLevel = r.FadeLevel - kDimStep < kDimLevel ? kDimLevel : r.FadeLevel - kDimStep;
    LightBattlers(r.FadeLevel);
    BtlFrameWork(kStepCommandDarken);
    if (BattleRingOpenStep()) r.BattleStep = kStepCommandInput;
}

void BtlStepCommandInput(int32_t*) {
    BtlFrameWork(kStepCommandInput);
    if (BattleMenuStep() == -1) R().BattleStep = kStepCommandDone;
}

void BtlStepCommandDone(int32_t*) {
    BtlBattleRecord& r = R();
    if (r.FadeLevel < kBtlNeutral)
        r.FadeLevel = r.FadeLevel + kDimStep > kBtlNeutral ? kBtlNeutral : r.FadeLevel + kDimStep;
    LightBattlers(r.FadeLevel);
    BtlFrameWork(kStepCommandDone);
    if (!BattleRingCloseStep()) return;
    ShowCursorImage(0);
    BtlClearEventRequests();
    if (r.Globals.EscapeKind != 0) {
        Escape();
    } else if (r.Globals.FormationRequest) {
        r.Globals.FormationRequest = 0;
        BtlStartFormationChange();
        r.BattleStep = kStepFormationDone;
    } else {
        // The command menu has built the turn queue.
        r.BattleStep = kStepRound;
    }
}

// ---- The round -------------------------------------------------------------------------------

void BtlStepRound(int32_t*) {
    BtlBattleRecord& r = R();
    BtlFrameWork(kStepRound);
    if (BtlRoundFinished()) {
        RoundOver();
        return;
    }
    // Requests are looked at only while the round runs; an event wins over
    // the forced end.
    BtlBattleGlobals& g = r.Globals;
    if (g.EventRequest == 1) {
        g.EventRequest = 0;
        r.BattleStep = kStepZoomEvent;
    } else if (g.EventRequest == 2) {
        g.EventRequest = 0;
        r.BattleStep = kStepWideEvent;
    } else if (g.ForcedEnd != 0) {
        r.Countdown = kForcedEndFrames;
        r.BattleStep = kStepForcedEnd;
    }
}

void BtlStepCoverWait(int32_t*) {
    BtlFrameWork(kStepCoverWait);
    if (!BtlPartyScriptsIdle()) return;
    EndSwitchedOffAuto();
    BtlResetRoundKeepCover();
    // Whether anyone can act is not looked at here.
    if (BtlStartRoundEndCover()) return;
    if (BtlGlobals().AutoOn) {
        AutomaticRound();
        R().BattleStep = kStepRound;
    } else {
        ToCommandInput();
    }
}

void BtlStepEscapeFailed(int32_t*) {
    BtlBattleRecord& r = R();
    BtlFrameWork(kStepEscapeFailed);
    if (r.Countdown != 0) --r.Countdown;
    if (r.Countdown == 0) EnemiesOnlyRound();
}

void BtlStepFormationDone(int32_t*) {
    BtlFrameWork(kStepFormationDone);
    if (!BtlPartyScriptsIdle()) return;
    for (int32_t pos = 0; pos < kBtlFormationPositions; ++pos) SetOrderSlot(pos, -1);
    const BtlBattleGlobals& g = BtlGlobals();
    for (int32_t slot = 0; slot < kBtlPartySlots; ++slot) {
        const int32_t pos = g.NewPositions[slot];
        if (pos >= 0 && pos < kBtlFormationPositions) SetOrderSlot(pos, slot);
    }
    BtlRebuildMemberPositions();
    EnemiesOnlyRound();
}

// ---- Victory ---------------------------------------------------------------------------------

void BtlStepVictoryWait(int32_t*) {
    BtlFrameWork(kStepVictory);
    if (!BtlEffectsIdle()) return;
    OpenBattleMenuFlow(kMenuPriority, kMenuPage, 0, 0, kScreenRight, kScreenBottom);
    R().BattleStep = kStepResults;
}

void BtlStepResults(int32_t*) {
    BtlBattleRecord& r = R();
    BtlFrameWork(kStepResults);
    if (BattleResultFlowStep() != -1) return;
    BtlReleaseAuras();
    if (r.Globals.ScriptedBattle) PartyPanelHide();
    r.FadeLevel = kBtlNeutral;
    r.BattleStep = kStepFadeOut;
}

void BtlFlowReset() {
    BtlTintReset();
    BtlSetupReset();
    BtlEventsReset();
}
