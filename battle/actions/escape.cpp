/*
 * Writes the escape lists. Each member that takes part gets a whole list from row 0, built from
 * one fixed template with its field and battle animation files filled in, and each present enemy
 * gets a chase list built row by row. The starters loop over the slots and call the per-slot
 * writer for each one that qualifies. BtlEscapeWalkScriptAt instead writes the walk-off outside
 * the running script, starting from the member's current row.
 */
#include "battle/actions/escape.h"

#include <span>

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

// The length of each leg of the chase, out and back, so the run takes 32 frames after the wait.
constexpr int32_t kChaseFrames = 16;
constexpr int32_t kChaseWaitWalk = 32;  // the enemies run while the walking members halt
constexpr int32_t kChaseWaitRun = 16;   // while the running members pose
constexpr int32_t kChasePositions[kBtlEnemySlots] = {3, 4, 5, 0, 1, 2};
constexpr BtlPoint kChaseOffset{40, 20};

// Parameters of the rows below: the member's field and battle animation files.
enum : int32_t { kField, kBattle };

// kWalkSeq, kStance and kBackSeq are used with the battle file, and kRunSeq and kCrouchSeq with
// the field file.
constexpr int32_t kWalkSeq = 3, kRunSeq = 15, kCrouchSeq = 7, kStance = 0, kBackSeq = 1;

// A loop of `frames` frames that moves (dx, dy) whole pixels each frame through op 38.
#define SQ2_ESCAPE_STEPS(frames, dx, dy) \
    BtlRow(4, frames), BtlRow(38, BtlFixed(dx), BtlFixed(dy)), BtlRow(2), BtlRow(5)

// 64 frames of (2, 1): 128 pixels right and 64 down.
constexpr BtlRowTemplate kWalkOff[] = {
    BtlRow(25, BtlParam(kBattle), kWalkSeq),
    SQ2_ESCAPE_STEPS(64, 2, 1),
    BtlRow(18, kStance), BtlRow(9), BtlRow(15),
};
// 48 frames of (4, 2), that is 192 by 96, with op 254 set to 1 for the move and back to 0 after
// it.
constexpr BtlRowTemplate kRunOff[] = {
    BtlRow(25, BtlParam(kField), kRunSeq),
    BtlRow(254, 1),
    SQ2_ESCAPE_STEPS(48, 4, 2),
    BtlRow(254, 0), BtlRow(9), BtlRow(15),
};
// Out 32 × (2, 1) = (64, 32), a 16-frame pause, then back 16 × (-4, -2) = (-64, -32), so the
// member ends on its starting pixel.
constexpr BtlRowTemplate kWalkOffFailed[] = {
    BtlRow(25, BtlParam(kBattle), kWalkSeq),
    SQ2_ESCAPE_STEPS(32, 2, 1),
    BtlRow(18, kStance), BtlRow(3, 16), BtlRow(18, kBackSeq),
    SQ2_ESCAPE_STEPS(16, -4, -2),
    BtlRow(18, kStance), BtlRow(9), BtlRow(15),
};
// Out 16 × (4, 2) = (64, 32), a crouch and a stance of 8 frames each, then back 16 × (-4, -2),
// which cancels the run exactly.
constexpr BtlRowTemplate kRunOffFailed[] = {
    BtlRow(25, BtlParam(kField), kRunSeq),
    BtlRow(254, 1),
    SQ2_ESCAPE_STEPS(16, 4, 2),
    BtlRow(254, 0),
    BtlRow(25, BtlParam(kField), kCrouchSeq), BtlRow(3, 8),
    BtlRow(25, BtlParam(kBattle), kStance), BtlRow(3, 8),
    BtlRow(25, BtlParam(kBattle), kBackSeq),
    SQ2_ESCAPE_STEPS(16, -4, -2),
    BtlRow(18, kStance), BtlRow(9), BtlRow(15),
};

#undef SQ2_ESCAPE_STEPS

using Rows = std::span<const BtlRowTemplate>;

// Both of slot k's files; each template reads whichever one its op-25 rows need.
BtlRowParams Files(int32_t k) {
    BtlRowParams p;
    p.Value[kField] = BtlPartyFieldMsa(k);
    p.Value[kBattle] = BtlPartyBattleMsa(k);
    return p;
}

// A null cursor writes slot k's whole list from row 0.
void WholeList(int32_t k, Rows rows) {
    if (!BtlCheckPartySlot(k, "escape list")) return;
    BtlWriteScript(BtlPartyObject(k), nullptr, [&](const BtlRowSink& sink, BtlScript*) { sink.Rows(rows, Files(k)); });
}

// An empty slot or a knocked-out member gets no list at all.
bool TakesPart(int32_t k) { return BtlMemberPresent(k) && !GetCharStatus(GetPartyMember(k), COND_KNOCKED_OUT); }

void EveryMember(void (*list)(int32_t)) {
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (TakesPart(k)) list(k);
}

// The enemy's loop op is looked up once; the list ends on op 11 and then a parked op 0.
void Chase(int32_t e, int32_t wait) {
    if (!BtlCheckEnemySlot(e, "enemy chase")) return;
    const int32_t m = BtlEnemy(e)->MonsterId;
    const BtlPoint home = BtlEnemyStand(e), there = BtlEnemyChasePoint(e);
    const int32_t loop = BtlOps(BtlForm::Enemy).Loop;
    BtlWriteScript(BtlEnemyObject(e), nullptr, [&](const BtlRowSink& sink, BtlScript* script) {
        sink.Row(3, {wait});
        sink.Row(loop, {BtlMonsterValue(m, BtlMon::AdvanceSeq)});
        BtlStandardMove(sink, BtlForm::Enemy, home, there, kChaseFrames);
        sink.Row(loop, {BtlMonsterValue(m, BtlMon::ReturnSeq)});
        BtlStandardMove(sink, BtlForm::Enemy, there, home, kChaseFrames);
        sink.Row(loop, {BtlMonsterValue(m, BtlMon::StandSeq)});
        sink.Row(11);
        BtlScriptPark(script, 0);
    });
}

void EveryEnemy(void (*list)(int32_t)) {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) list(e);
}

}  // namespace

BtlPoint BtlEnemyChasePoint(int32_t e) {
    // An out-of-range e returns BtlEnemyStand(e) instead of indexing kChasePositions.
    if (e < 0 || e >= kBtlEnemySlots) return BtlEnemyStand(e);
    const BtlPoint p = BtlPositionTable.Party[kChasePositions[e]];
    return {p.X - kChaseOffset.X, p.Y - kChaseOffset.Y};
}

void BtlEscapeWalkScript(int32_t k) { WholeList(k, kWalkOff); }
void BtlEscapeRunScript(int32_t k) { WholeList(k, kRunOff); }
void BtlEscapeFailScript(int32_t k) { WholeList(k, kWalkOffFailed); }
void BtlEscapeFailRunScript(int32_t k) { WholeList(k, kRunOffFailed); }
void BtlEnemyChaseScript(int32_t e) { Chase(e, kChaseWaitWalk); }
void BtlEnemyChaseScript2(int32_t e) { Chase(e, kChaseWaitRun); }

void BtlStartEscapeWalk() { EveryMember(BtlEscapeWalkScript); }
void BtlStartEscapeRun() { EveryMember(BtlEscapeRunScript); }
void BtlStartEscapeFail() { EveryMember(BtlEscapeFailScript); }
void BtlStartEscapeFailRun() { EveryMember(BtlEscapeFailRunScript); }
void BtlEnemyEscapeFailed1() { EveryEnemy(BtlEnemyChaseScript); }
void BtlEnemyEscapeFailed2() { EveryEnemy(BtlEnemyChaseScript2); }

// A non-zero yieldFirst puts one op-2 row before the walk.
void BtlEscapeWalkScriptAt(int32_t slot, int32_t yieldFirst) {
    if (!BtlCheckPartySlot(slot, "walk-off")) return;
    // From the member's current row on: what was still to play there gives
    // way, but an action the member plays goes on behind it and releases its
    // marks (the battle ends once every action has finished).
    int32_t cursor = BtlObjectRecord(BtlPartyObject(slot).Object)->ScriptPc;
    // cursor is a local copy, so the record's ScriptPc is not changed through it.
    BtlWriteOutsideScript(BtlPartyObject(slot), &cursor, [&](const BtlRowSink& sink, BtlScript*) {
        if (yieldFirst) sink.Row(2);
        sink.Rows(kWalkOff, Files(slot));
    });
}
