// The interpreter's run loop, the table of all opcodes, the control, state,
// end and link opcodes (0-17, 36, 37) and the idle tests of the steps.
#include "battle/battle_interp.h"

#include "battle/battle_diag.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

constexpr int32_t kKnockedOut = 12;  // condition
constexpr int32_t kStanceSequence = 0;
// The characters whose battlers protect members under statuses 18, 21 and 22.
constexpr int kProtector18 = 2, kProtector21 = 7, kProtector22 = 6;

int32_t& Var(BtlRunContext& c, int32_t v) { return c.rec->ScriptVars[v]; }

// The party / enemy battler whose slot equals the running object's index;
// null when the index is no such slot.
BtlBattlerRecord* PartyBattler(int32_t index) {
    return index >= 0 && index < kBtlPartySlots ? BtlObjectRecord(kBtlPartyObjectBase + index) : nullptr;
}
BtlBattlerRecord* EnemyBattler(int32_t index) {
    return index >= 0 && index < kBtlEnemySlots ? BtlObjectRecord(kBtlEnemyObjectBase + index) : nullptr;
}

void Release(BtlBattlerRecord* b, int32_t busy) {
    if (!b) return;
    b->ScriptVars[BtlVar::Busy] = busy;
    b->ScriptVars[BtlVar::ReactPos] = -1;
}

// ---- Control opcodes ---------------------------------------------------------------------------

// 0: idle here every frame until a builder writes over this command. A
// script waiting behind the battler's action plays from here instead.
BtlFlow OpIdle(BtlRunContext& c) {
    if (BtlPlaceWaitingScript(c.object)) return BtlFlow::Continue;
    BtlTakeBusyHold(c.object);
    Var(c, BtlVar::Busy) = 0;
    return BtlFlow::Yield;
}

BtlFlow OpNop(BtlRunContext& c) { return BtlNext(c); }

BtlFlow OpYield(BtlRunContext& c) {
    ++c.rec->ScriptPc;
    return BtlFlow::Yield;
}

// 3: the command after it runs a1 frames after the wait began. A count of 0
// or less goes on at once; a stale counter at or above a1 ends the wait.
BtlFlow OpWait(BtlRunContext& c) {
    const int32_t frames = c.Arg(1);
    if (frames <= 0) return BtlNext(c);
    int32_t& w = Var(c, BtlVar::WaitCount);
    if (w >= frames - 1) {
        w = 0;
        ++c.rec->ScriptPc;
    } else {
        ++w;
    }
    return BtlFlow::Yield;
}

// Loops: the body starts after the open command; a count of 0 or less runs
// the body once (not 2^32 times).
BtlFlow LoopOpen(BtlRunContext& c, int32_t& loopPc, int32_t& count) {
    if (c.Arg(1) <= 0)
        BtlReportFault(BtlFault::BadArgument, "battle object %d: loop of %d at row %d runs once", c.object, c.Arg(1),
                       c.rec->ScriptPc);
    ++c.rec->ScriptPc;
    loopPc = c.rec->ScriptPc;
    count = c.Arg(1) > 0 ? c.Arg(1) : 1;
    return BtlFlow::Continue;
}
// The close decrements, then goes back while rounds are left. A close
// without a running loop goes on.
BtlFlow LoopClose(BtlRunContext& c, int32_t loopPc, int32_t& count) {
    if (count > 1) {
        --count;
        c.rec->ScriptPc = loopPc;
    } else {
        count = 0;
        ++c.rec->ScriptPc;
    }
    return BtlFlow::Continue;
}
BtlFlow OpLoop1Open(BtlRunContext& c) { return LoopOpen(c, c.rec->Loop1Pc, c.rec->Loop1Count); }
BtlFlow OpLoop1Close(BtlRunContext& c) { return LoopClose(c, c.rec->Loop1Pc, c.rec->Loop1Count); }
BtlFlow OpLoop2Open(BtlRunContext& c) { return LoopOpen(c, c.rec->Loop2Pc, c.rec->Loop2Count); }
BtlFlow OpLoop2Close(BtlRunContext& c) { return LoopClose(c, c.rec->Loop2Pc, c.rec->Loop2Count); }

// 8-14: the state of the party (8-10, 13) or enemy (11, 12, 14) battler whose
// slot is the running object's index. A finish leaves the battler busy when
// a piece written behind its action asked for it: the piece plays next.
BtlFlow Finish(BtlRunContext& c, bool party, BtlFlow flow) {
    c.rec->ActKind = BtlAct::Finished;
    if (BtlBattlerRecord* battler = party ? PartyBattler(c.index) : EnemyBattler(c.index)) {
        const int32_t object = (party ? kBtlPartyObjectBase : kBtlEnemyObjectBase) + c.index;
        Release(battler, BtlTakeBusyHold(object) ? 1 : 0);
    }
    ++c.rec->ScriptPc;
    return flow;
}
BtlFlow OpPartyFinishYield(BtlRunContext& c) { return Finish(c, true, BtlFlow::Yield); }
BtlFlow OpPartyFinish(BtlRunContext& c) { return Finish(c, true, BtlFlow::Continue); }
BtlFlow OpPartyRelease(BtlRunContext& c) {
    Release(PartyBattler(c.index), 0);
    return BtlNext(c);
}
BtlFlow OpEnemyFinishYield(BtlRunContext& c) { return Finish(c, false, BtlFlow::Yield); }
BtlFlow OpEnemyFinish(BtlRunContext& c) { return Finish(c, false, BtlFlow::Continue); }
// 13 keeps the party battler busy, 14 clears the enemy's, as written.
BtlFlow OpPartyPlaying(BtlRunContext& c) {
    c.rec->ActKind = BtlAct::Playing;
    Release(PartyBattler(c.index), 1);
    return BtlNext(c);
}
BtlFlow OpEnemyPlaying(BtlRunContext& c) {
    c.rec->ActKind = BtlAct::Playing;
    Release(EnemyBattler(c.index), 0);
    return BtlNext(c);
}

// 15: end of list; the buffer is free from now on, unless a script waits
// behind the battler's action: that one plays from here.
BtlFlow OpEnd(BtlRunContext& c) {
    if (BtlPlaceWaitingScript(c.object)) return BtlFlow::Continue;
    c.rec->ScriptPc = 0;
    BtlFreeBuffer(BtlBattleObject(c.object));
    return BtlFlow::Yield;
}

// 16: frees effect object a1.
BtlFlow OpFreeEffect(BtlRunContext& c) {
    const BtlObjectRef effect = BtlEffectObject(c.Arg(1));
    if (effect.Object < 0) {
        BtlReportFault(BtlFault::BadArgument, "op 16: effect object %d", c.Arg(1));
    } else {
        BtlObjectRecord(effect.Object)->ScriptPc = 0;
        BtlFreeBuffer(effect);
    }
    return BtlNext(c);
}

BtlFlow OpUnlink(BtlRunContext& c) {
    c.rec->LinkObj = -1;
    return BtlNext(c);
}

// 36 / 37: stay while the linked effect object / battler still names its
// partner; a link out of range goes on at once.
BtlFlow WaitLink(BtlRunContext& c, BtlObjectRef linked) {
    if (linked.Object < 0) {
        BtlReportFault(BtlFault::BadArgument, "op %d: battle object %d links %d", c.cmd->Opcode, c.object,
                       c.rec->LinkObj);
        return BtlNext(c);
    }
    if (BtlObjectRecord(linked.Object)->LinkObj != -1) return BtlFlow::Yield;
    return BtlNext(c);
}
BtlFlow OpWaitLinkedEffect(BtlRunContext& c) { return WaitLink(c, BtlEffectObject(c.rec->LinkObj)); }
BtlFlow OpWaitLinkedBattler(BtlRunContext& c) {
    const int32_t link = c.rec->LinkObj;
    return WaitLink(c, BtlIsBattler(link) ? BtlBattleObject(link) : BtlObjectRef{-1});
}

// ---- The table ----------------------------------------------------------------------------------

struct OpTable {
    BtlOpHandler op[kBtlOpcodeCount];
};

bool In(int32_t op, int32_t first, int32_t last) { return op >= first && op <= last; }

OpTable BuildTable() {
    OpTable t{};
    static constexpr BtlOpHandler kControl[] = {
        OpIdle,         OpNop,          OpYield,         OpWait,          OpLoop1Open,    OpLoop1Close,
        OpLoop2Open,    OpLoop2Close,   OpPartyFinishYield, OpPartyFinish, OpPartyRelease, OpEnemyFinishYield,
        OpEnemyFinish,  OpPartyPlaying, OpEnemyPlaying,  OpEnd,           OpFreeEffect,   OpUnlink,
    };
    for (int32_t op = 0; op < kBtlOpcodeCount; ++op) {
        BtlOpHandler h = BtlMotionHandler(op);
        if (op < 18) h = kControl[op];
        else if (op == 36) h = OpWaitLinkedEffect;
        else if (op == 37) h = OpWaitLinkedBattler;
        else if (In(op, 65, 116)) h = BtlOpMarksAndReactions;
        else if (In(op, 117, 170)) h = BtlOpSpawnsAndAmounts;
        else if (In(op, 171, 199) || In(op, 222, 223) || In(op, 241, 243) || In(op, 249, 253))
            h = BtlOpSoundViewScene;
        else if (In(op, 200, 221) || In(op, 244, 246) || op == 248) h = BtlOpActionAmounts;
        t.op[op] = h ? h : OpNop;
    }
    return t;
}

const OpTable& Table() {
    static const OpTable table = BuildTable();
    return table;
}

bool CharacterBusy(int character) {
    if (!IsInParty(character)) return false;
    const BtlBattlerRecord* b = PartyBattler(GetPartySlot(character));
    return b && b->ScriptVars[BtlVar::Busy] != 0;
}

bool StatusOn(int32_t slot, int32_t status) {
    const BtlStatusEntry* s = BtlPartyStatus(slot, status);
    return s && s->RoundsLeft != 0;
}

bool StillActing(int32_t actKind) { return actKind != BtlAct::None && actKind != BtlAct::Finished; }

bool EffectsFree(int32_t first, int32_t last) {
    for (int32_t k = first; k <= last; ++k) {
        if (!BtlObjectBuffer(kBtlEffectObjectBase + k)->Free()) return false;
    }
    return true;
}

}  // namespace

void BtlRunScript(int32_t object) {
    BtlBattlerRecord* rec = BtlObjectRecord(object);
    if (!rec) return;
    const BtlCommandBuffer& buffer = *BtlObjectBuffer(object);
    const int32_t index = BtlObjectIndex(object);
    BtlRunContext c{object, index, rec, nullptr, index, index + kBtlEnemyInstanceBase, index + kBtlEffectInstanceBase};
    const OpTable& table = Table();
    for (int n = 0; n < kBtlSliceDispatchCap; ++n) {
        const int32_t pc = rec->ScriptPc;
        if (pc < 0 || pc >= kBtlCommandRows) {
            BtlReportFault(BtlFault::PcOutOfRange, "battle object %d: ScriptPc %d, list ended", object, pc);
            rec->ScriptPc = 0;
            BtlFreeBuffer(BtlBattleObject(object));
            return;
        }
        c.cmd = &buffer.Row(pc);
        const int32_t op = c.cmd->Opcode;
        if (op < 0 || op >= kBtlOpcodeCount) {
            BtlReportFault(BtlFault::BadOpcode, "battle object %d: opcode %d at row %d", object, op, pc);
            return;
        }
        if (table.op[op](c) == BtlFlow::Yield) return;
    }
    BtlReportFault(BtlFault::SliceCapped, "battle object %d: %d commands without a yield", object,
                   kBtlSliceDispatchCap);
}

void BtlRunScripts() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (BtlMemberPresent(p)) BtlRunScript(kBtlPartyObjectBase + p);
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (BtlEnemyPresent(e)) BtlRunScript(kBtlEnemyObjectBase + e);
    }
    for (int32_t k = 0; k < kBtlOneShotEffects; ++k) BtlRunScript(kBtlEffectObjectBase + k);
}

void BtlRunAuraScripts() {
    for (int32_t k = kBtlOneShotEffects; k < kBtlEffectObjects; ++k) BtlRunScript(kBtlEffectObjectBase + k);
}

int32_t BtlRoundFinished() {
    BtlBattleRecord& r = BtlRecord();
    const BtlTurnQueue& q = r.TurnQueue;
    // A queue position outside the queue reads as its end.
    if (q.QueuePos >= 0 && q.QueuePos < kBtlQueueLength && q.Actors[q.QueuePos] != -1) return 0;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        if (StillActing(r.BattleObjects[kBtlPartyObjectBase + p].ActKind)) return 0;
        // A protector is looked for only when it is in the party.
        if (StatusOn(p, BtlStatus::Protected) && CharacterBusy(kProtector18)) return 0;
        if (StatusOn(p, BtlStatus::ProtectedBy7) && CharacterBusy(kProtector21)) return 0;
        if (StatusOn(p, BtlStatus::ProtectedBy6) && CharacterBusy(kProtector22)) return 0;
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (BtlEnemyPresent(e) && StillActing(r.BattleObjects[kBtlEnemyObjectBase + e].ActKind)) return 0;
    }
    if (!EffectsFree(0, kBtlOneShotEffects - 1)) return 0;
    for (uint8_t t : r.Globals.Tint) {
        if (t != kBtlNeutral) return 0;
    }
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        BtlBattlerRecord& b = r.BattleObjects[kBtlPartyObjectBase + p];
        if (!b.Guarding) continue;
        b.Guarding = 0;
        if (BtlMemberPresent(p) && !GetCharStatus(GetPartyMember(p), kKnockedOut))
            AnimeSetSeqFlags(kBtlPartyInstanceBase + p, kStanceSequence, ANIME_END_LOOP);
    }
    return 1;
}

int32_t BtlEffectsIdle() { return EffectsFree(0, kBtlOneShotEffects - 1) ? 1 : 0; }

int32_t BtlPartyScriptsIdle() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlObjectBuffer(kBtlPartyObjectBase + p)->Free()) return 0;
    }
    return 1;
}
