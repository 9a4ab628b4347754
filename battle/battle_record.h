// The battle's one record, BtlBattleRecord: step and fades, the battle's
// pictures, the party's formation positions, the six enemy slots, the 1034
// battle objects with their command buffers, the turn queue and the battle
// globals; the numbering of battle objects, animation instances and
// sprite-animation slots that every battle module shares; the standing
// positions; the resets of a battle. The record lives for the whole program
// (static storage, zero at start) and a battle begins by resetting parts of
// it; it is never freed.
//
// Every battle module addresses the record directly (BtlRecord). Command
// buffers are read here and written only through battle/command_writer.h.
#pragma once

#include <cstdint>

#include "battle/battle.h"
#include "battle/battle_command.h"
#include "battle/rules/battle_rules.h"
#include "engine/bitmap.h"

// ---- Shared numbering ----------------------------------------------------------------------

// Animation instances.
constexpr int32_t kBtlPartyInstanceBase = 0;          // party slot p: p
constexpr int32_t kBtlPartySilhouetteBase = 4;        // its silhouette copy: 4 + p
constexpr int32_t kBtlEnemyInstanceBase = 12;         // enemy slot e: 12 + e
constexpr int32_t kBtlEnemySilhouetteBase = 108;      // its silhouette copy: 108 + e
constexpr int32_t kBtlEffectInstanceBase = 204;       // effect object k: 204 + k
constexpr int32_t kBtlCommandMarkInstanceBase = 1228;  // entered-command mark of party slot p: 1228 + p
constexpr int32_t kBtlEnemyMarkInstanceBase = 1280;   // condition mark n of enemy e: 1280 + 12e + n
constexpr int32_t kBtlEnemyMarkStride = 12;

// Sprite-animation slots.
constexpr int32_t BtlPartyFieldMsa(int32_t p) { return 6 * p; }
constexpr int32_t BtlPartyBattleMsa(int32_t p) { return 6 * p + 1; }
constexpr int32_t BtlPartyTechniqueMsa(int32_t p) { return 6 * p + 2; }
constexpr int32_t BtlPartyEffectMsa(int32_t p, int32_t n) { return 3 + 6 * p + n; }
constexpr int32_t BtlEnemyOwnMsa(int32_t e, int32_t n) { return 24 + 7 * e + n; }     // n 0-3
constexpr int32_t BtlEnemyEffectMsa(int32_t e, int32_t n) { return 28 + 7 * e + n; }  // n 0-2
constexpr int32_t kBtlEnemyMsaFirst = 24;
constexpr int32_t kBtlEnemyMsaLast = 65;
constexpr int32_t kBtlHitSparkMsaBase = 66;  // "bhit%02d.msa" 0-11: 66-77
constexpr int32_t kBtlDamageMsa = 78;        // "damage.msa"
constexpr int32_t kBtlCommandMarkMsa = 79;   // "btlmark.msa"
constexpr int32_t kBtlCommandMenuMsa = 81;

// Graphic-cell bases.
constexpr int32_t BtlEnemyGraphicBase(int32_t e) { return 2176 + 960 * e; }
constexpr int32_t kBtlUiGraphicBase = 7936;

// Formation positions (kBtlFormationPositions, battle.h) 0-2 are the front
// row, 3-5 the back row (p + 3 behind p); enemy slots likewise; an enemy
// column is slots {c, c + 3}.
constexpr int kBtlFrontRow = 3;
constexpr int kBtlEnemyLayouts = 2;

// Standing positions in screen pixels.
struct BtlPoint {
    int32_t X, Y;
};
struct BtlPositions {
    BtlPoint Party[kBtlFormationPositions];              // by formation position
    BtlPoint Enemy[kBtlEnemyLayouts][kBtlEnemySlots];    // by FormationIndex, enemy slot
};
inline constexpr BtlPositions BtlPositionTable = {
    {{376, 364}, {456, 324}, {536, 284}, {440, 396}, {520, 356}, {600, 316}},
    {{{208, 280}, {288, 240}, {368, 200}, {144, 248}, {224, 208}, {304, 168}},
     {{208, 280}, {288, 240}, {368, 200}, {80, 216}, {224, 208}, {240, 136}}},
};

// ---- The record ------------------------------------------------------------------------------

constexpr int kBtlConditionCount = 13;
constexpr int kBtlElementCount = 6;
constexpr int kBtlQueueLength = 16;
constexpr int kBtlEventFocusCount = 10;
constexpr int kBtlTintRequests = 26;
constexpr int kBtlAfterImages = 4;
constexpr uint8_t kBtlNeutral = 128;  // brightness and tint: unchanged

// Monster numbers 121-125, the parts of the final boss, use enemy layout 1.
constexpr int32_t kBtlFinalFormFirst = 121;
constexpr int32_t kBtlFinalFormLast = 125;

// One enemy, filled from its monster's row at battle start. An empty slot
// (MonsterId -1) keeps stale values: every reader tests MonsterId first.
struct BtlEnemySlot {
    int32_t MonsterId;  // -1 empty
    int32_t Hp;
    int32_t ShownHp;    // moved toward Hp by the enemy gauge
    int32_t MaxHp;
    int32_t Mp, MaxMp;
    int32_t SkillsLeft, SkillsMax;
    int32_t AttackNow, DefenceNow, AgilityNow, HitNow;
    int32_t Attack, Defence, Agility, Hit;
    int32_t Exp, Money;
    int32_t AiPattern;
    int32_t Elements[kBtlElementCount];
    int32_t Conditions[kBtlConditionCount];
    int32_t Drops[4];  // two (chance %, item id) pairs
};
static_assert(sizeof(BtlEnemySlot) == 42 * 4);

// Actor ids of the turn queue.
constexpr int32_t kBtlActorEnemyBase = 256;  // 256 + e
constexpr int32_t kBtlActorRoundEnd = 512;   // the marker that closes the round

struct BtlTurnQueue {
    int32_t Actors[kBtlQueueLength];  // 0-3 party slot, 256 + e enemy, 512 round end, -1 none
    int32_t QueuePos;
    int32_t QueueWait;
};

struct BtlBattleGlobals {
    BtlResultRecord Result;
    int32_t EventRequest;  // 1 zoom event, 2 wide-view event
    int32_t EventState;
    int32_t EventFocusCount;
    int32_t EventFocus[kBtlEventFocusCount];  // animation instances, -1 none
    int32_t EventCentreX, EventCentreY;
    int32_t ScriptedBattle;  // 0 for a random encounter
    int32_t EscapeKind;      // 0 none, 1 walk-off, 2 run-off
    uint8_t Tint[3];         // background tint, red, green, blue; 128 neutral
    int32_t TintRequests[kBtlTintRequests];
    int32_t UiShown;
    int32_t CameraX, CameraY;  // background's top-left corner; -320, -240 neutral
    int32_t FormationRequest;
    int32_t NewPositions[kBtlPartySlots];
    BtlResultWords ResultWords;
    BtlStatusEntry PartyStatus[kBtlPartySlots][kBtlStatusCount];
    BtlStatusEntry EnemyStatus[kBtlEnemySlots][kBtlStatusCount];
    int32_t TintPulse;
    int32_t NoPreShout;
    int32_t ForcedEnd;
    int32_t EventEffectFrame;
    int32_t AfterImageOn[kBtlAfterImages];
    int32_t AfterImageSource[kBtlAfterImages];
    int32_t AfterImageCopy[kBtlAfterImages];
    int32_t AutoAvailable;  // the automatic battle may be toggled
    int32_t AutoOn;
    int32_t DefeatedThisRound;
    int32_t FormationIndex;  // enemy layout 0 or 1
    int32_t AiBattle;        // read nowhere; cleared by the resets
    // The ray-burst emitters live with the ray bursts (battle/actions/ray_burst.h),
    // which the field draws too.
    ImageRecord GameOverImage;
};

struct BtlBattleRecord {
    int32_t BattleStep;
    uint8_t FadeLevel;  // 128 normal, 255 white, 0 black
    uint8_t Countdown;
    int32_t IntroFrame;
    int32_t BannerX1, BannerY1;
    int32_t BannerX2, BannerY2;
    int32_t BannerFrame;
    uint16_t BannerFadeColors[256];
    ImageRecord Background;  // drawn with its top-left corner at (CameraX, CameraY)
    ImageRecord BannerImage;
    ImageRecord GaugeImage;
    ImageRecord EventEffectImage;
    ImageRecord AutoCaptionImage;
    int32_t MemberPosition[kBtlPartySlots];  // formation position 0-5, -1 empty slot
    BtlEnemySlot EnemySlots[kBtlEnemySlots];
    BtlCommittedCommands CommittedCommands;
    BtlBattlerRecord BattleObjects[kBtlBattleObjects];
    BtlTurnQueue TurnQueue;
    BtlCommandBuffer CommandBuffers[kBtlBattleObjects];
    BtlBattleGlobals Globals;
};

// The record.
BtlBattleRecord& BtlRecord();
BtlBattleGlobals& BtlGlobals();
// Battler record and command buffer of battle object 0-1033; null out of range.
BtlBattlerRecord* BtlObjectRecord(int32_t object);
const BtlCommandBuffer* BtlObjectBuffer(int32_t object);
// The enemy slot 0-5; null out of range. A slot is occupied while MonsterId is not -1.
BtlEnemySlot* BtlEnemy(int32_t slot);
bool BtlEnemyPresent(int32_t slot);
// A party slot 0-3 holds a member (character id other than 28).
bool BtlMemberPresent(int32_t slot);
// Status entry `status` of party slot / enemy slot; null out of range.
BtlStatusEntry* BtlPartyStatus(int32_t slot, int32_t status);
BtlStatusEntry* BtlEnemyStatus(int32_t slot, int32_t status);

// ---- Resets ---------------------------------------------------------------------------------

// Tint 128, 128, 128 and all 26 tint requests off.
void BtlResetTint();
// The battle globals at battle start, in this order: EscapeKind 0; UiShown 1;
// CameraX -320, CameraY -240; BtlResetTint; EventRequest, EventState,
// EventFocusCount 0; EventFocus all -1; TintPulse, ForcedEnd,
// EventEffectFrame 0; AfterImageOn all 0; AutoOn, AutoAvailable,
// DefeatedThisRound, FormationIndex, AiBattle 0; each party slot's committed
// command kind 0 and, in its 29 status entries, RoundsLeft 0 and both aura
// objects -1 (StatusLevel kept). NoPreShout, ScriptedBattle, Result and
// MemberPosition are not touched.
void BtlResetGlobals();
// FormationIndex 1 when a slot holds a monster 121-125; then Hp, ShownHp and
// MaxHp 0 and the conditions cleared in every slot, each occupied slot filled
// from its monster's row (ShownHp 1), and RoundsLeft 0 in every enemy status
// entry. A MonsterId outside the monster table (other than -1) empties its
// slot with a diagnostic.
void BtlResetEnemySlots();
// A scripted battle's reset: BtlResetGlobals, then BtlResetEnemySlots.
// BattleStep is left alone.
void BtlResetState();

// Frees the record's pictures and zeroes it (tests and the module reset).
void BtlRecordReset();
