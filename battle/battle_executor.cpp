// The turn executor: once per frame, before the interpreter, it tries the
// actor at the queue position and starts as many actors as it can.
//
// An actor claims the battlers it works on by writing its mark into their
// EngagedBy (its index on the other side, index + 256 on its own), fills its
// target list, and has the builder of its action write its list from its
// ScriptPc. Outcomes of a try:
// - start: marks set, list written, the actor Busy; the next actor is tried
//   in the same frame;
// - wait: a battler it needs (or the actor itself) is still taken; the same
//   actor is tried next frame, and with it the rest of the queue;
// - skip: the actor cannot act (ActKind 6, Busy 0); the next actor is tried
//   in the same frame;
// - cancel: its targets are gone (ActKind 6, Busy 0); the next actor is tried
//   next frame.
// The round-end marker waits until every battler and one-shot effect has
// settled and the tint is neutral, then runs the round-end condition ticks.
//
// Safe forms: an actor id, ActKind or target code that no row handles, and a
// party actor whose slot holds no member, end the action as a skip; a builder
// that writes nothing ends it as a skip with every mark naming the actor
// released (it would otherwise hold the round), each with a diagnostic.
#include <cstdint>

#include "battle/battle_builders.h"
#include "battle/battle_diag.h"
#include "battle/battle_flow.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

constexpr int32_t kNoMark = -1;
constexpr int32_t kGuardSequence = 7;
constexpr int32_t kProtector = 2;  // follows the members under status 18
constexpr int32_t kPairA = 6, kPairB = 7;  // the characters whose techniques need each other
constexpr int32_t kMaxClaims = 16;

enum class Try { Start, Wait, Skip, Cancel, Next };
enum class Action { Spell, Technique, Item, Skill };

BtlTurnQueue& Queue() { return BtlRecord().TurnQueue; }
BtlBattlerRecord& Member(int32_t slot) { return *BtlObjectRecord(kBtlPartyObjectBase + slot); }
BtlBattlerRecord& Foe(int32_t e) { return *BtlObjectRecord(kBtlEnemyObjectBase + e); }
int32_t& Engaged(BtlBattlerRecord& b) { return b.ScriptVars[BtlVar::EngagedBy]; }
int32_t& Busy(BtlBattlerRecord& b) { return b.ScriptVars[BtlVar::Busy]; }

bool Ready(BtlBattlerRecord& b) { return Engaged(b) == kNoMark && Busy(b) == 0; }
bool EnemyAlive(int32_t e) { return BtlEnemyPresent(e) && BtlEnemy(e)->Hp != 0; }
bool MemberAlive(int32_t slot) { return BtlMemberPresent(slot) && GetCharHp(GetPartyMember(slot)) != 0; }
// The party slot standing at formation position `pos`, -1 none.
int32_t MemberAt(int32_t pos) {
    const int32_t slot = GetOrderSlot(pos);
    return slot >= 0 && slot < kBtlPartySlots && BtlMemberPresent(slot) ? slot : -1;
}
bool In(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

Try Advance() {
    ++Queue().QueuePos;
    return Try::Next;
}
Try Skip(BtlBattlerRecord& a) {
    a.ActKind = BtlAct::Finished;
    Busy(a) = 0;
    ++Queue().QueuePos;
    return Try::Skip;
}
Try Cancel(BtlBattlerRecord& a) {
    Busy(a) = 0;
    a.ActKind = BtlAct::Finished;
    ++Queue().QueuePos;
    return Try::Cancel;
}
Try SkipUnhandled(BtlBattlerRecord& a, const char* what, int32_t actor, int32_t value) {
    BtlReportFault(BtlFault::BadArgument, "turn executor: actor %d, %s %d handled by no row; skipped", actor, what,
                   value);
    return Skip(a);
}

// ---- Claims -----------------------------------------------------------------------------------

struct Claim {
    BtlBattlerRecord* battler;
    int32_t mark;
    bool strict;  // must be unmarked, not merely free of other marks
};

// What a start does: the battlers it marks (each must be free first), the
// target list, the escort, and what the builder is handed.
struct Plan {
    Claim claims[kMaxClaims];
    int n = 0;
    int32_t list[BtlVar::TargetListEnd + 1] = {-1, -1, -1, -1, -1, -1, -1};
    bool keepList = false;
    int32_t escortOf = -1;  // party slot whose status 18 brings character 2 along
    int32_t escortMark = kNoMark;
    int32_t target = 0, flag = 0;
    bool shout = false;

    void Take(BtlBattlerRecord& b, int32_t mark, bool strict = false) {
        if (n < kMaxClaims) claims[n++] = {&b, mark, strict};
    }
    void List(int32_t a, int32_t b = -1) {
        list[0] = a;
        list[1] = b;
    }
    void Append(int32_t v) {
        for (int32_t& e : list) {
            if (e == -1) {
                e = v;
                return;
            }
        }
    }
    bool Free() const {
        for (int i = 0; i < n; ++i) {
            BtlBattlerRecord& b = *claims[i].battler;
            const int32_t e = Engaged(b);
            if (Busy(b) != 0) return false;
            if (claims[i].strict ? e != kNoMark : e != kNoMark && e != claims[i].mark) return false;
        }
        return true;
    }
};

// Character 2 follows a member under status 18 and takes the same mark.
void Escort(int32_t slot, int32_t mark) {
    const BtlStatusEntry* s = BtlPartyStatus(slot, BtlStatus::Protected);
    if (!s || s->RoundsLeft == 0 || !IsInParty(kProtector) || !CanAct(kProtector)) return;
    Engaged(Member(GetPartySlot(kProtector))) = mark;
}

// Clears every mark that names the actor (party slot or enemy slot).
void ClearMarksOf(bool party, int32_t index) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        int32_t& e = Engaged(Member(p));
        if (e == (party ? index + kBtlSameSideMark : index)) e = kNoMark;
    }
    for (int32_t k = 0; k < kBtlEnemySlots; ++k) {
        int32_t& e = Engaged(Foe(k));
        if (e == (party ? index : index + kBtlSameSideMark)) e = kNoMark;
    }
}

// Starts the actor: list, marks, escort, then its builder (after the shout
// where the plan has one) from its ScriptPc.
template <class Build>
Try Start(BtlObjectRef actor, const Plan& p, Build build) {
    BtlBattlerRecord& a = *BtlObjectRecord(actor.Object);
    const bool party = BtlIsPartyBattler(actor.Object);
    const int32_t index = BtlObjectIndex(actor.Object);
    if (!p.keepList) {
        for (int32_t i = 0; i <= BtlVar::TargetListEnd; ++i) a.ScriptVars[BtlVar::TargetList + i] = p.list[i];
    }
    for (int i = 0; i < p.n; ++i) Engaged(*p.claims[i].battler) = p.claims[i].mark;
    if (p.escortOf != -1) Escort(p.escortOf, p.escortMark);
    int32_t cursor = a.ScriptPc;
    const int32_t start = cursor;
    if (p.shout) BtlBuilderTable().PreAttackShout(index, &cursor);
    const int32_t before = cursor;
    build(&cursor);
    if (cursor == before) {
        BtlReportFault(BtlFault::BadArgument, "turn executor: the builder of battle object %d wrote nothing; skipped",
                       actor.Object);
        if (cursor != start) BtlParkRow(actor, start, 0);
        ClearMarksOf(party, index);
        return Skip(a);
    }
    Busy(a) = 1;
    ++Queue().QueuePos;
    return Try::Start;
}

// ---- Party actors --------------------------------------------------------------------------------

// Target kinds that aim at the party's own side.
bool PartySideKind(Action action, int32_t kind) {
    if (kind == 1 || In(kind, 5, 14) || kind == 20 || kind == 32) return true;
    switch (action) {
        case Action::Spell: return kind == 42;
        case Action::Technique: return kind == 42 || kind == 43 || kind == 44 || kind == 46;
        default: return kind == 15 || kind == 17 || kind == 19;  // items
    }
}

// The enemies of `slots` (count n): HP sum 0 cancels; else claims the alive
// ones with `mark` and lists them in order.
bool ClaimEnemies(Plan& p, const int32_t* slots, int n, int32_t mark) {
    int64_t hp = 0;
    for (int i = 0; i < n; ++i) {
        if (BtlEnemyPresent(slots[i])) hp += BtlEnemy(slots[i])->Hp;
    }
    if (hp == 0) return false;
    for (int i = 0; i < n; ++i) {
        if (!EnemyAlive(slots[i])) continue;
        p.Take(Foe(slots[i]), mark);
        p.Append(slots[i]);
    }
    return true;
}

// The alive members at the formation positions: claimed with `mark` and, when
// `list`, listed in formation order. False when their HP adds up to 0.
bool ClaimPositions(Plan& p, const int32_t* positions, int n, int32_t mark, bool list) {
    int64_t hp = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t slot = MemberAt(positions[i]);
        if (slot != -1) hp += GetCharHp(GetPartyMember(slot));
    }
    for (int i = 0; i < n; ++i) {
        const int32_t slot = MemberAt(positions[i]);
        if (slot == -1 || !MemberAlive(slot)) continue;
        p.Take(Member(slot), mark);
        if (list) p.Append(slot);
    }
    return hp != 0;
}

// An attack-like claim on enemy t: t, and the living front enemy t - 3 that
// shields a back-row t (then the target and flag 1).
void ClaimStruck(Plan& p, int32_t slot, int32_t t) {
    p.target = t;
    p.escortOf = slot;
    p.escortMark = slot + kBtlSameSideMark;
    p.Take(Foe(t), slot);
    if (t < kBtlFrontRow || !EnemyAlive(t - kBtlFrontRow)) {
        p.List(t);
        return;
    }
    p.Take(Foe(t - kBtlFrontRow), slot, true);
    p.List(t - kBtlFrontRow, t);
    p.target = t - kBtlFrontRow;
    p.flag = 1;
}

Try PartyAttack(int32_t slot, BtlBattlerRecord& a) {
    if (!CharCanMove(GetPartyMember(slot))) return Skip(a);
    const int32_t t = a.ActTarget;
    if (!In(t, 0, kBtlEnemySlots - 1)) return SkipUnhandled(a, "attack target", slot, t);
    if (!EnemyAlive(t)) return Cancel(a);
    BtlBattlerRecord& foe = Foe(t);
    if (Engaged(foe) != kNoMark && Engaged(foe) != slot) return Try::Wait;
    const BtlObjectRef actor = BtlPartyObject(slot);
    if (foe.ScriptVars[BtlVar::StandPartner] == slot) {
        // Standing beside the enemy already: the claim is made at once and
        // stays while the actor is still busy.
        Engaged(foe) = slot;
        if (Busy(a) != 0) return Try::Wait;
        foe.ScriptVars[BtlVar::StandPartner] = -1;
        Plan p;
        p.List(t);
        return Start(actor, p, [&](int32_t* c) { BtlBuilderTable().StandAttackScript(slot, t, c); });
    }
    if (BtlWaitForProtector(slot) || Busy(foe) != 0 || !Ready(a)) return Try::Wait;
    Plan p;
    ClaimStruck(p, slot, t);
    if (!p.Free()) return Try::Wait;
    p.shout = true;
    return Start(actor, p, [&](int32_t* c) { BtlBuilderTable().AttackScript(slot, p.target, c, p.flag); });
}

// The claims of a spell, technique or item by its target code. Start means
// the plan is made; Cancel and Skip end the action.
Try PartyClaims(int32_t slot, Action action, int32_t code, int32_t kind, Plan& p, bool* protectorWait) {
    const int32_t mine = slot, mineSame = slot + kBtlSameSideMark;
    p.target = code;
    if (In(code, 0, 5)) {
        if (PartySideKind(action, kind)) {
            if (code >= kBtlPartySlots) return Try::Skip;
            p.Take(Member(code), mineSame);
            p.List(code);
            return Try::Start;
        }
        if (!EnemyAlive(code)) return Try::Cancel;
        if (action != Action::Technique || kind == 35 || kind == 39) {
            p.Take(Foe(code), mine);
            p.List(code);
            return Try::Start;
        }
        if (kind == 34 || kind == 40) {
            const int32_t column[2] = {code % kBtlFrontRow, code % kBtlFrontRow + kBtlFrontRow};
            static constexpr int32_t kMiddle[2] = {1, 4};
            p.Take(Foe(code), mine);
            ClaimPositions(p, kind == 34 ? column : kMiddle, 2, mineSame, false);
            p.List(code);
            return Try::Start;
        }
        *protectorWait = true;
        ClaimStruck(p, slot, code);
        return Try::Start;
    }
    switch (code) {
        case 6:
        case 7:
        case 8: {
            if (code != 6 && action == Action::Item) return Try::Skip;
            static constexpr int32_t kRows[3][6] = {{0, 1, 2, 3, 4, 5}, {0, 1, 2}, {3, 4, 5}};
            return ClaimEnemies(p, kRows[code - 6], code == 6 ? 6 : 3, mine) ? Try::Start : Try::Cancel;
        }
        case 9:
            for (int32_t k = 0; k < kBtlPartySlots; ++k) {
                if (!BtlMemberPresent(k)) continue;
                if (k != slot) p.Take(Member(k), mineSame);
                p.list[k] = k;
            }
            return Try::Start;
        case 10:
        case 11:
        case 12: {
            if (action == Action::Item) return Try::Skip;
            const int32_t c = code - 10;
            const int32_t column[2] = {c, c + kBtlFrontRow};
            if (!ClaimEnemies(p, column, 2, mine)) return Try::Cancel;
            ClaimPositions(p, column, 2, mineSame, false);
            return Try::Start;
        }
        case 13: {
            if (action != Action::Technique) return Try::Skip;
            int64_t hp = 0;
            for (int32_t c = 0; c < kBtlFrontRow; ++c) {
                const int32_t back = c + kBtlFrontRow;
                if (BtlEnemyPresent(c)) {
                    hp += BtlEnemy(c)->Hp;
                } else if (BtlEnemyPresent(back)) {
                    hp += BtlEnemy(back)->Hp;
                }
            }
            if (hp == 0) return Try::Cancel;
            for (int32_t c = 0; c < kBtlFrontRow; ++c) {
                const int32_t chosen = EnemyAlive(c) ? c : EnemyAlive(c + kBtlFrontRow) ? c + kBtlFrontRow : -1;
                if (chosen == -1) continue;
                p.Take(Foe(chosen), mine);
                p.Append(chosen);
            }
            return Try::Start;
        }
        default: return Try::Skip;
    }
}

// The pair techniques of characters 6 and 7: the partner must be free and
// able to act; kind 40 on a row also takes the members of the middle column.
Try PartnerRules(int32_t slot, int32_t code, int32_t kind, Plan& p) {
    const BtlBattlerRecord& a = Member(slot);
    const int32_t member = GetPartyMember(slot);
    int32_t partner = -1;
    if (member == kPairA && In(code, 6, 12)) partner = kPairB;
    if (member == kPairB && a.TechId == 0 && In(code, 7, 12)) partner = kPairA;
    if (partner != -1) {
        if (!IsInParty(partner) || !CanAct(partner)) return Try::Skip;
        BtlBattlerRecord& b = Member(GetPartySlot(partner));
        const int32_t e = Engaged(b);
        if (Busy(b) != 0 || (e != kNoMark && e != slot + kBtlSameSideMark)) return Try::Wait;
    }
    if ((code == 7 || code == 8) && kind == 40) {
        static constexpr int32_t kMiddle[2] = {1, 4};
        ClaimPositions(p, kMiddle, 2, slot + kBtlSameSideMark, false);
    }
    return Try::Start;
}

Try PartyAction(int32_t slot, BtlBattlerRecord& a, Action action) {
    const int32_t member = GetPartyMember(slot);
    const int32_t code = action == Action::Spell ? a.SpellTarget : action == Action::Technique ? a.TechTarget : a.ItemTarget;
    const int32_t kind = action == Action::Spell       ? GetSpellTargetKind(member, a.SpellId)
                         : action == Action::Technique ? GetTechTargetKind(member, a.TechId)
                                                       : GetItemTargetKind(a.ItemId);
    Plan p;
    bool protectorWait = false;
    switch (PartyClaims(slot, action, code, kind, p, &protectorWait)) {
        case Try::Cancel: return Cancel(a);
        case Try::Skip: return SkipUnhandled(a, "target code", slot, code);
        default: break;
    }
    if (action == Action::Technique) {
        const Try t = PartnerRules(slot, code, kind, p);
        if (t == Try::Skip) return Skip(a);
        if (t == Try::Wait) return Try::Wait;
    }
    if ((protectorWait && BtlWaitForProtector(slot)) || !p.Free() || !Ready(a)) return Try::Wait;
    p.shout = !(action == Action::Item && code == 6);
    const BtlObjectRef actor = BtlPartyObject(slot);
    BtlBuilders& b = BtlBuilderTable();
    switch (action) {
        case Action::Spell: return Start(actor, p, [&](int32_t* c) { b.SpellAction(slot, a.SpellId, code, c); });
        case Action::Technique:
            return Start(actor, p, [&](int32_t* c) { b.TechniqueAction(slot, a.TechId, p.target, c, p.flag); });
        default: return Start(actor, p, [&](int32_t* c) { b.ItemAction(slot, a.ItemId, code, c); });
    }
}

Try PartyActor(int32_t slot) {
    BtlBattlerRecord& a = Member(slot);
    if (!BtlMemberPresent(slot)) return SkipUnhandled(a, "empty party slot", slot, slot);
    const int32_t member = GetPartyMember(slot);
    switch (a.ActKind) {
        case BtlAct::None:
            a.ActKind = BtlAct::Finished;
            return Advance();
        case BtlAct::Attack: return PartyAttack(slot, a);
        case BtlAct::Spell:
            if (!CanAct(member) || GetCharStatus(member, COND_SPELLS_SEALED)) return Skip(a);
            return PartyAction(slot, a, Action::Spell);
        case BtlAct::Technique:
            if (!CanAct(member) || GetCharStatus(member, COND_TECHS_SEALED) || TechBlocked(member, a.TechId))
                return Skip(a);
            return PartyAction(slot, a, Action::Technique);
        case BtlAct::Item:
            if (!CanAct(member)) return Skip(a);
            return PartyAction(slot, a, Action::Item);
        case BtlAct::Guard:
            if (!CanAct(member)) return Skip(a);
            a.Guarding = 1;
            a.ActKind = BtlAct::Finished;
            AnimeSetSeqFlags(kBtlPartyInstanceBase + slot, kGuardSequence, ANIME_END_LOOP);
            return Advance();
        case BtlAct::Finished:
            Busy(a) = 0;
            return Advance();
        case BtlAct::Playing: return Advance();
        default: return SkipUnhandled(a, "ActKind", slot, a.ActKind);
    }
}

// ---- Enemy actors ----------------------------------------------------------------------------------

// The blow of an enemy on party slot t (an attack or a special on one
// member): a back-row t behind a living member has that member take it.
void ClaimMember(Plan& p, int32_t e, int32_t t, bool* waitFront, bool* waitProtector) {
    p.Take(Member(t), e);
    const int32_t pos = BtlRecord().MemberPosition[t];
    const int32_t front = In(pos, kBtlFrontRow, kBtlFormationPositions - 1) ? MemberAt(pos - kBtlFrontRow) : -1;
    if (front != -1 && MemberAlive(front)) {
        *waitFront = BtlWaitForProtector(front) != 0;
        p.Take(Member(front), e, true);
        p.List(front, t);
        p.escortOf = front;
        p.target = front;
        p.flag = 1;
    } else {
        *waitProtector = BtlWaitForProtector(t) != 0;
        p.List(t);
        p.escortOf = t;
        p.target = t;
        p.flag = 0;
    }
    p.escortMark = e;
}

Try EnemyAttack(int32_t e, BtlBattlerRecord& a) {
    if (!BtlEnemyCanDodge(e)) return Skip(a);
    const int32_t t = a.ActTarget;
    if (!In(t, 0, kBtlPartySlots - 1)) return SkipUnhandled(a, "attack target", kBtlActorEnemyBase + e, t);
    if (!MemberAlive(t)) return Cancel(a);
    BtlBattlerRecord& struck = Member(t);
    if (Engaged(struck) != kNoMark && Engaged(struck) != e) return Try::Wait;
    const BtlObjectRef actor = BtlEnemyObject(e);
    if (struck.ScriptVars[BtlVar::StandPartner] == e) {
        Engaged(struck) = e;
        if (Busy(a) != 0) return Try::Wait;
        struck.ScriptVars[BtlVar::StandPartner] = -1;
        Plan p;
        p.List(t);
        p.escortOf = t;
        p.escortMark = e;
        return Start(actor, p, [&](int32_t* c) { BtlBuilderTable().EnemyAttack2(e, t, c); });
    }
    if (Busy(struck) != 0 || !Ready(a)) return Try::Wait;
    Plan p;
    bool waitFront = false, waitProtector = false;
    ClaimMember(p, e, t, &waitFront, &waitProtector);
    if (waitFront || waitProtector || !p.Free()) return Try::Wait;
    return Start(actor, p, [&](int32_t* c) { BtlBuilderTable().EnemyAttack(e, p.target, c, p.flag); });
}

Try EnemyClaims(int32_t e, Action action, int32_t code, int32_t kind, Plan& p, bool* wait) {
    const int32_t mine = e, mineSame = e + kBtlSameSideMark;
    p.target = code;
    static constexpr int32_t kAll[6] = {0, 1, 2, 3, 4, 5};
    if (In(code, 0, 5)) {
        if (action == Action::Spell && PartySideKind(Action::Spell, kind)) {
            if (!EnemyAlive(code)) return Try::Cancel;
            p.Take(Foe(code), mineSame);
            p.List(code);
            return Try::Start;
        }
        if (code >= kBtlPartySlots) return Try::Skip;
        if (!MemberAlive(code)) return Try::Cancel;
        if (action == Action::Spell) {
            p.Take(Member(code), mine);
            p.List(code);
            return Try::Start;
        }
        bool waitFront = false, waitProtector = false;
        ClaimMember(p, e, code, &waitFront, &waitProtector);
        *wait = waitFront || waitProtector;
        return Try::Start;
    }
    switch (code) {
        case 6: return ClaimPositions(p, kAll, 6, mine, true) ? Try::Start : Try::Cancel;
        case 7:
        case 8:
            if (action != Action::Spell) return Try::Skip;
            return ClaimPositions(p, code == 7 ? kAll : kAll + 3, 3, mine, true) ? Try::Start : Try::Cancel;
        case 9:
            if (action != Action::Spell) return Try::Skip;
            for (int32_t k = 0; k < kBtlEnemySlots; ++k) {
                if (!BtlEnemyPresent(k)) continue;
                if (k != e) p.Take(Foe(k), mineSame);
                p.Append(k);
            }
            return Try::Start;
        case 10:
        case 11:
        case 12: {
            if (action != Action::Skill) return Try::Skip;
            const int32_t column[2] = {code - 10, code - 10 + kBtlFrontRow};
            return ClaimPositions(p, column, 2, mine, true) ? Try::Start : Try::Cancel;
        }
        case 15:
            if (action != Action::Skill) return Try::Skip;
            p.keepList = true;
            return Try::Start;
        default: return Try::Skip;
    }
}

Try EnemyAction(int32_t e, BtlBattlerRecord& a, Action action) {
    const int32_t code = action == Action::Spell ? a.SpellTarget : a.TechTarget;
    const int32_t kind = action == Action::Spell ? GetSpellTargetKind(0, a.SpellId) : 0;
    Plan p;
    bool wait = false;
    switch (EnemyClaims(e, action, code, kind, p, &wait)) {
        case Try::Cancel: return Cancel(a);
        case Try::Skip: return SkipUnhandled(a, "target code", kBtlActorEnemyBase + e, code);
        default: break;
    }
    if (wait || !p.Free() || !Ready(a)) return Try::Wait;
    const BtlObjectRef actor = BtlEnemyObject(e);
    BtlBuilders& b = BtlBuilderTable();
    if (action == Action::Spell)
        return Start(actor, p, [&](int32_t* c) { b.EnemySpellAction(e, a.SpellId, a.SpellLevel, code, c); });
    return Start(actor, p, [&](int32_t* c) { b.EnemySkillAction(e, a.TechId, p.target, c, p.flag); });
}

Try EnemyActor(int32_t e) {
    BtlBattlerRecord& a = Foe(e);
    // An enemy removed earlier in the round has nothing left to do.
    if (!BtlEnemyPresent(e)) return Skip(a);
    const BtlEnemySlot& s = *BtlEnemy(e);
    switch (a.ActKind) {
        case BtlAct::None:
            a.ActKind = BtlAct::Finished;
            return Advance();
        case BtlAct::Attack: return EnemyAttack(e, a);
        case BtlAct::Spell:
            if (!BtlEnemyCanDodge(e) || s.Conditions[COND_SPELLS_SEALED] || s.Mp < GetSpellMpCost(a.SpellId))
                return Skip(a);
            return EnemyAction(e, a, Action::Spell);
        case BtlAct::Technique:
            if (!BtlEnemyCanDodge(e) || s.Conditions[COND_TECHS_SEALED] || s.SkillsLeft <= 0) return Skip(a);
            return EnemyAction(e, a, Action::Skill);
        case BtlAct::Finished:
        case BtlAct::Playing:
            Busy(a) = 0;
            return Advance();
        default: return SkipUnhandled(a, "ActKind", kBtlActorEnemyBase + e, a.ActKind);
    }
}

// ---- The round-end marker ------------------------------------------------------------------------

bool Settled(int32_t actKind) { return actKind == BtlAct::None || actKind == BtlAct::Finished; }

void RoundEnd() {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (BtlMemberPresent(p) && !Settled(r.BattleObjects[kBtlPartyObjectBase + p].ActKind)) return;
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (BtlEnemyPresent(e) && !Settled(r.BattleObjects[kBtlEnemyObjectBase + e].ActKind)) return;
    }
    if (!BtlEffectsIdle()) return;
    for (uint8_t t : r.Globals.Tint) {
        if (t != kBtlNeutral) return;
    }
    BtlTickAllConditions();
    ++Queue().QueuePos;
}

}  // namespace

int32_t BtlExecuteTurn() {
    BtlTurnQueue& q = Queue();
    if (q.QueueWait > 0) {
        --q.QueueWait;
        return 0;
    }
    // Every pass moves the queue on or returns, so the queue's length bounds it.
    for (int pass = 0; pass <= kBtlQueueLength; ++pass) {
        if (q.QueuePos < 0 || q.QueuePos >= kBtlQueueLength) return 1;
        const int32_t id = q.Actors[q.QueuePos];
        if (id == -1) return 1;
        Try t;
        if (id == kBtlActorRoundEnd) {
            RoundEnd();
            return 0;
        }
        if (In(id, 0, kBtlPartySlots - 1)) {
            t = PartyActor(id);
        } else if (In(id, kBtlActorEnemyBase, kBtlActorEnemyBase + kBtlEnemySlots - 1)) {
            t = EnemyActor(id - kBtlActorEnemyBase);
        } else {
            BtlReportFault(BtlFault::BadArgument, "turn executor: actor id %d at queue position %d; skipped", id,
                           q.QueuePos);
            ++q.QueuePos;
            continue;
        }
        if (t == Try::Wait || t == Try::Cancel) return 0;
    }
    return 0;
}
