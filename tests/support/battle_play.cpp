/*
 * Runs battle rounds frame by frame on the headless back end and reports what a round left behind.
 * RoundFrame plays one frame of the round step and then advances the headless clock by kFrameMs.
 * PlayQueuedRound loads a turn queue and repeats that frame until the round ends. RoundSettled and
 * GaugesInRange return gtest assertion results that list every leftover or bad gauge found.
 * TakeHoldings and HoldingsChange snapshot money and stock items and describe the difference
 * between two snapshots.
 */
#include "support/battle_play.h"

#include <sstream>

#include "battle/battle_flow.h"
#include "battle/battle_interp.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "engine/platform/platform.h"
#include "support/battle_rows.h"

namespace battlefix {

void RoundFrame() {
    BtlFrameWork(kRoundStep);
    // The clock moves after the frame, so waits measured on the headless ticks advance by one
    // frame per call.
    PlatHeadless::AdvanceTime(kFrameMs);
}

int PlayQueuedRound(std::span<const int32_t> actors, int cap, const FrameHook& hook) {
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    // Every queue entry is cleared to -1 first so no actor from an earlier queue remains; actors
    // past kBtlQueueLength are silently dropped.
    for (int32_t& a : q.Actors) a = -1;
    int i = 0;
    for (int32_t a : actors)
        if (i < kBtlQueueLength) q.Actors[i++] = a;
    q.QueuePos = 0;
    // Frames count from 1: the result is how many frames ran, including the one that ended the
    // round. It is -1 when cap frames pass without an end, and at once when cap is 0.
    for (int f = 1; f <= cap; ++f) {
        // The hook runs before each frame, so changes it makes are seen by that frame.
        if (hook) hook();
        RoundFrame();
        if (BtlRoundFinished() || BtlGlobals().ForcedEnd != 0) return f;
    }
    return -1;
}

testing::AssertionResult RoundSettled() {
    std::ostringstream left;
    const auto battler = [&](const char* kind, int32_t index, BtlObjectRef obj) {
        const BtlBattlerRecord& r = *BtlObjectRecord(obj.Object);
        // EngagedBy other than -1 means another battler still marks this one.
        if (r.ScriptVars[BtlVar::EngagedBy] != -1)
            left << kind << ' ' << index << " marked by " << r.ScriptVars[BtlVar::EngagedBy] << "; ";
        // A struck battler may still play its reaction (its list runs on
        // and frees it); busy with no list running, it would stay so.
        const BtlCommandBuffer& list = *BtlObjectBuffer(obj.Object);
        const bool running = !list.Free() && list.Row(r.ScriptPc).Opcode != 0;
        if (r.ScriptVars[BtlVar::Busy] != 0 && !running) left << kind << ' ' << index << " busy with no list running; ";
    };
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) battler("member", p, BtlPartyObject(p));
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) battler("enemy", e, BtlEnemyObject(e));
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
        const int32_t obj = BtlEffectObject(s).Object;
        if (BtlObjectBuffer(obj)->Free()) continue;
        const int32_t pc = BtlObjectRecord(obj)->ScriptPc;
        left << "effect object " << s << " on " << DisassembleRow(pc, BtlObjectBuffer(obj)->Row(pc)) << "; ";
    }
    for (int32_t k = 0; k < kBtlTintRequests; ++k)
        if (BtlGlobals().TintRequests[k] != 0) left << "tint request " << k << " = " << BtlGlobals().TintRequests[k] << "; ";
    // Each finding ends with "; ", so an empty report means nothing was left.
    if (left.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "left after the round: " << left.str();
}

testing::AssertionResult GaugesInRange() {
    std::ostringstream out;
    const auto gauge = [&](const char* who, int32_t index, const char* name, int32_t v, int32_t max) {
        // A gauge fails when negative or above its maximum, e.g. HP 120 of 100.
        if (v < 0 || v > max) out << who << ' ' << index << ' ' << name << ' ' << v << " of " << max << "; ";
    };
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t c = GetPartyMember(p);
        gauge("member", p, "HP", GetCharHp(c), GetCharMaxHp(c));
        gauge("member", p, "MP", GetCharMp(c), GetCharMaxMp(c));
        gauge("member", p, "SP", GetCharSp(c), GetCharMaxSp(c));
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        const BtlEnemySlot& s = *BtlEnemy(e);
        gauge("enemy", e, "HP", s.Hp, s.MaxHp);
        gauge("enemy", e, "MP", s.Mp, s.MaxMp);
    }
    if (out.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "out of range: " << out.str();
}

Holdings TakeHoldings() {
    Holdings h;
    h.money = GetMoney();
    for (int i = 0; i < kStockItemCount; ++i) h.items[i] = GetItemCount(i);
    return h;
}

// Returns an empty string when both snapshots agree; otherwise each differing value as old -> new.
std::string HoldingsChange(const Holdings& a, const Holdings& b) {
    std::ostringstream out;
    if (a.money != b.money) out << "money " << a.money << " -> " << b.money << "; ";
    for (int i = 0; i < kStockItemCount; ++i)
        if (a.items[i] != b.items[i]) out << "item " << i << ": " << a.items[i] << " -> " << b.items[i] << "; ";
    return out.str();
}

}  // namespace battlefix
