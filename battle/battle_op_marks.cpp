// The mark, reaction and enemy-removal opcodes 65-116.
//
// Marks: an actor claims a battler by writing its mark into the battler's
// EngagedBy: its index within its kind when the battler is on the other
// side, that index + 256 when on the same side. The release opcodes clear a
// mark only where it is the running object's.
//
// Reactions write a short piece into the struck battler's own list through
// the reaction builders: at the battler's reaction window (ReactPos) when it
// waits in one and the opcode uses windows, else where the writer's rule for
// outside writes puts it (BtlOutsideRow): at its ScriptPc, or behind the end
// of the action it is playing, which is never cut short; then, without a
// window, they cut the old list behind the piece (op 0, the battler idles:
// "idle after"; or op 15, the buffer is freed: "end after") and mark the
// battler busy. The pieces that end a battler (defeat, knock-out) are neither
// cut behind nor marked busy: they end the battler's list themselves.
#include "battle/battle_builders.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "battle/effects/technique_effects.h"
#include "game/party.h"

namespace {

constexpr int32_t kNoMark = -1;
constexpr int32_t kOpIdle = 0;
constexpr int32_t kOpNop = 1;
constexpr int32_t kOpEnd = 15;
// A reaction window is 27 no-ops followed by its loop command.
constexpr int32_t kWindowLoop = 27;
// Where op 88 writes its gauge piece: behind the piece it follows.
constexpr int32_t kGaugeOffset = 5;
constexpr int32_t kGaugeWindowOffset = 25;
// Ops 95, 105 and 112 write their pieces one after another in one window.
constexpr int32_t kWindowStep = 5;
constexpr int kListEntries = 6;
constexpr int kPartyListEntries = 4;

int32_t& Var(BtlBattlerRecord* b, int32_t v) { return b->ScriptVars[v]; }
int32_t Entry(const BtlRunContext& c, int32_t i) { return c.rec->ScriptVars[BtlVar::TargetList + i]; }

void ReleaseIf(BtlBattlerRecord* b, int32_t mark) {
    if (b && Var(b, BtlVar::EngagedBy) == mark) Var(b, BtlVar::EngagedBy) = kNoMark;
}

// ---- Marks ---------------------------------------------------------------------------------

// Releases the battler of `slot` (a party or an enemy slot) when it carries
// `mark`; a slot out of range does nothing.
void ReleaseSlot(const BtlRunContext& c, bool party, int32_t slot, int32_t mark) {
    if (party ? !BtlOpPartySlot(c, slot) : !BtlOpEnemySlot(c, slot)) return;
    ReleaseIf(party ? BtlPartyBattler(slot) : BtlEnemyBattler(slot), mark);
}

// The first `count` target-list entries, -1 entries skipped.
void ReleaseListed(const BtlRunContext& c, bool party, int count, int32_t mark) {
    for (int i = 0; i < count; ++i) {
        const int32_t slot = Entry(c, i);
        if (slot != -1) ReleaseSlot(c, party, slot, mark);
    }
}

// Ops 68 and 78 name a target-list entry.
void ReleaseEntry(const BtlRunContext& c, bool party, int32_t mark) {
    if (!BtlOpInRange(c, c.Arg(1), 0, BtlVar::TargetListEnd, "target-list entry")) return;
    ReleaseSlot(c, party, Entry(c, c.Arg(1)), mark);
}

BtlFlow MarkOp(BtlRunContext& c) {
    const int32_t mine = c.index, mineSame = c.index + kBtlSameSideMark;
    constexpr bool kParty = true, kEnemy = false;
    switch (c.cmd->Opcode) {
        case 65: ReleaseSlot(c, kEnemy, Entry(c, 0), mine); break;
        case 66: ReleaseSlot(c, kParty, Entry(c, 0), mineSame); break;
        case 67: ReleaseSlot(c, kParty, c.Arg(1), mineSame); break;
        case 68: ReleaseEntry(c, kEnemy, mine); break;
        case 69: ReleaseListed(c, kEnemy, kListEntries, mine); break;
        case 70: ReleaseListed(c, kParty, kPartyListEntries, mineSame); break;
        case 71: ReleaseListed(c, kEnemy, kListEntries, mineSame); break;
        case 72: ReleaseSlot(c, kParty, Entry(c, 0), mine); break;
        case 73: ReleaseSlot(c, kEnemy, Entry(c, 0), mineSame); break;
        case 74: c.rec->ScriptVars[BtlVar::TargetList] = c.Arg(1); break;
        case 75:
        case 76:
            if (BtlOpPartySlot(c, c.Arg(1))) {
                if (c.cmd->Opcode == 75) {
                    BtlCoveredStepAside(c.Arg(1));
                } else {
                    BtlCoveredStepAsideFor(c.Arg(1), c.Arg(2));
                }
                BtlCoverRushToAlly(c.Arg(1), c.index);
            }
            break;
        case 77:
            if (BtlOpEnemySlot(c, c.Arg(1))) BtlCoverRushToEnemy(c.Arg(1));
            break;
        case 78: ReleaseEntry(c, kParty, mine); break;
        case 79: ReleaseListed(c, kParty, kListEntries, mine); break;
        case 80:
            if (Var(c.rec, BtlVar::EngagedBy) != kNoMark) return BtlFlow::Yield;
            break;
        case 81:
            if (Var(c.rec, BtlVar::EngagedBy) != kNoMark) {
                c.rec->ScriptPc = BtlWrapAdd(c.rec->ScriptPc, c.Arg(1));
                return BtlFlow::Continue;
            }
            break;
        case 82: Var(c.rec, BtlVar::StandPartner) = c.Arg(1); break;
        case 83: Var(c.rec, BtlVar::CoverTarget) = c.Arg(1); break;
        default: break;
    }
    return BtlNext(c);
}

// ---- Reactions ------------------------------------------------------------------------------

enum class Side { Enemy, Party };
enum class Who { T0, A1, A3 };  // target-list entry 0, argument a1, argument a3
enum class Piece {
    None,
    EnemyHurt,
    EnemyHurtWait,
    EnemyDefeated,
    EnemyEvade,
    EnemyScriptEnd,
    PartyHurt,
    PartyHeavyHurt,
    PartyHurtWait,
    PartyHurtWait2,
    PartyKnockOut,
    PartyHeavyKnockOut,
    PartyGuard,
    PartyGuardWait,
    PartyResist,
    PartyResistWait,
    PartyNoReaction,
    PartyEvade,
    PartyEvadeWait,
};
// Without a window, what follows the piece.
enum class After { Nothing, Idle, End };
// With a window (the target's ReactPos not -1), what the opcode does.
enum class Window {
    Unused,       // the window is not used: as without one
    ClearPos,     // the piece at ReactPos, then ReactPos = -1
    Release,      // the piece at ReactPos, then the loop at ReactPos + 27 becomes op 1
    ReleaseBase,  // the piece at ReactPos, the loop at ReactBase + 27 becomes op 1, ReactPos += 5
    PieceOnly,    // the piece at ReactPos
};

struct Reaction {
    int32_t op;
    Side side;
    Who who;
    Piece alive;  // the piece while the target has HP
    Piece down;   // the piece at HP 0 (None: no HP test)
    After after;
    Window window;
};

constexpr Reaction kReactions[] = {
    {84, Side::Enemy, Who::T0, Piece::EnemyHurt, Piece::EnemyDefeated, After::Idle, Window::ClearPos},
    {85, Side::Enemy, Who::T0, Piece::EnemyHurt, Piece::EnemyDefeated, After::End, Window::Unused},
    {86, Side::Enemy, Who::T0, Piece::EnemyHurtWait, Piece::None, After::Idle, Window::PieceOnly},
    {87, Side::Party, Who::T0, Piece::PartyHurt, Piece::PartyKnockOut, After::Idle, Window::Release},
    {90, Side::Party, Who::T0, Piece::PartyGuard, Piece::None, After::Idle, Window::Unused},
    {91, Side::Party, Who::A1, Piece::PartyGuard, Piece::None, After::Idle, Window::Unused},
    {92, Side::Party, Who::A1, Piece::PartyGuardWait, Piece::None, After::Idle, Window::Unused},
    {93, Side::Party, Who::T0, Piece::PartyResist, Piece::None, After::Idle, Window::Release},
    {94, Side::Party, Who::A1, Piece::PartyResist, Piece::None, After::Idle, Window::Unused},
    {95, Side::Party, Who::A1, Piece::PartyResistWait, Piece::None, After::Idle, Window::ReleaseBase},
    {96, Side::Party, Who::T0, Piece::PartyNoReaction, Piece::None, After::Idle, Window::Release},
    {97, Side::Party, Who::A1, Piece::PartyNoReaction, Piece::None, After::Idle, Window::Release},
    {98, Side::Enemy, Who::A1, Piece::EnemyHurt, Piece::EnemyDefeated, After::Idle, Window::Unused},
    {99, Side::Enemy, Who::A1, Piece::EnemyHurt, Piece::EnemyDefeated, After::End, Window::Unused},
    {100, Side::Enemy, Who::A1, Piece::EnemyHurtWait, Piece::None, After::Idle, Window::Unused},
    {101, Side::Party, Who::A1, Piece::PartyHurt, Piece::PartyKnockOut, After::Idle, Window::Unused},
    {102, Side::Party, Who::A1, Piece::PartyHurt, Piece::PartyKnockOut, After::End, Window::Unused},
    {103, Side::Party, Who::A1, Piece::PartyHeavyHurt, Piece::PartyHeavyKnockOut, After::End, Window::Unused},
    {104, Side::Party, Who::A1, Piece::PartyHurtWait, Piece::None, After::Idle, Window::Unused},
    {105, Side::Party, Who::A1, Piece::PartyHurtWait2, Piece::None, After::Idle, Window::ReleaseBase},
    {107, Side::Enemy, Who::T0, Piece::EnemyEvade, Piece::None, After::Idle, Window::ClearPos},
    {108, Side::Enemy, Who::T0, Piece::EnemyEvade, Piece::None, After::End, Window::Unused},
    {109, Side::Enemy, Who::T0, Piece::EnemyScriptEnd, Piece::None, After::Nothing, Window::Unused},
    {110, Side::Party, Who::T0, Piece::PartyEvade, Piece::None, After::Idle, Window::Release},
    {111, Side::Party, Who::A1, Piece::PartyEvade, Piece::None, After::Idle, Window::Unused},
    {112, Side::Party, Who::A1, Piece::PartyEvadeWait, Piece::None, After::Idle, Window::ReleaseBase},
    {113, Side::Enemy, Who::A1, Piece::EnemyEvade, Piece::None, After::Idle, Window::Unused},
    {114, Side::Enemy, Who::A1, Piece::EnemyEvade, Piece::None, After::End, Window::Unused},
    {115, Side::Enemy, Who::A1, Piece::EnemyScriptEnd, Piece::None, After::Nothing, Window::Unused},
};

const Reaction* FindReaction(int32_t op) {
    for (const Reaction& r : kReactions) {
        if (r.op == op) return &r;
    }
    return nullptr;
}

// Writes a piece at *w. `x` holds the arguments behind the one naming the
// target (a1.. for entry 0, a2.. for a1).
void WritePiece(Piece p, int32_t target, int32_t* w, const int32_t* x) {
    const BtlBuilders& b = BtlBuilderTable();
    switch (p) {
        case Piece::None: break;
        case Piece::EnemyHurt: b.EnemyHurt(target, w); break;
        case Piece::EnemyHurtWait: b.EnemyHurtWait(target, w, x[0]); break;
        case Piece::EnemyDefeated: b.EnemyDefeated(target, w); break;
        case Piece::EnemyEvade: b.EnemyEvade(target, w); break;
        case Piece::EnemyScriptEnd: b.EnemyScriptEnd(target, w); break;
        case Piece::PartyHurt: b.PartyHurt(target, w); break;
        case Piece::PartyHeavyHurt: b.PartyHeavyHurt(target, w); break;
        case Piece::PartyHurtWait: b.PartyHurtWait(target, w, x[0]); break;
        case Piece::PartyHurtWait2: b.PartyHurtWait2(target, w, x[0], x[1], x[2]); break;
        case Piece::PartyKnockOut: b.PartyKnockOut(target, w); break;
        case Piece::PartyHeavyKnockOut: b.PartyHeavyKnockOut(target, w); break;
        case Piece::PartyGuard: b.PartyGuard(target, w); break;
        case Piece::PartyGuardWait: b.PartyGuardWait(target, w, x[0], x[1]); break;
        case Piece::PartyResist: b.PartyResist(target, w); break;
        case Piece::PartyResistWait: b.PartyResistWait(target, w, x[0], x[1]); break;
        case Piece::PartyNoReaction: b.PartyNoReaction(target, w); break;
        case Piece::PartyEvade: b.PartyEvade(target, w); break;
        case Piece::PartyEvadeWait: b.PartyEvadeWait(target, w, x[0], x[1]); break;
    }
}

// The target's slot by the row's `who`; false (with a diagnostic) when it is
// no slot of its side.
bool TargetOf(const BtlRunContext& c, Side side, Who who, int32_t* slot) {
    *slot = who == Who::T0 ? Entry(c, 0) : who == Who::A1 ? c.Arg(1) : c.Arg(3);
    return side == Side::Party ? BtlOpPartySlot(c, *slot) : BtlOpEnemySlot(c, *slot);
}

bool HasHp(Side side, int32_t slot) {
    return side == Side::Party ? GetCharHp(GetPartyMember(slot)) != 0 : BtlEnemy(slot)->Hp != 0;
}

BtlObjectRef ObjectOf(Side side, int32_t slot) {
    return side == Side::Party ? BtlPartyObject(slot) : BtlEnemyObject(slot);
}

// Cuts the target's old list behind the piece and marks it busy.
void Close(BtlObjectRef obj, BtlBattlerRecord* b, int32_t w, After after) {
    if (after == After::Nothing) return;
    BtlParkRow(obj, w, after == After::Idle ? kOpIdle : kOpEnd);
    BtlMarkPieceBusy(obj.Object);
}

BtlFlow ReactionOp(BtlRunContext& c, const Reaction& r) {
    int32_t slot = 0;
    if (!TargetOf(c, r.side, r.who, &slot)) return BtlNext(c);
    const BtlObjectRef obj = ObjectOf(r.side, slot);
    BtlBattlerRecord* b = BtlObjectRecord(obj.Object);
    const int32_t extra[3] = {c.Arg(r.who == Who::T0 ? 1 : 2), c.Arg(r.who == Who::T0 ? 2 : 3),
                              c.Arg(r.who == Who::T0 ? 3 : 4)};
    const bool down = r.down != Piece::None && !HasHp(r.side, slot);
    const Piece piece = down ? r.down : r.alive;
    const int32_t reactPos = Var(b, BtlVar::ReactPos);
    if (r.window != Window::Unused && reactPos != -1) {
        int32_t w = reactPos;
        WritePiece(piece, slot, &w, extra);
        switch (r.window) {
            case Window::ClearPos: Var(b, BtlVar::ReactPos) = -1; break;
            case Window::Release:
                if (!down) BtlWriteRow(obj, BtlWrapAdd(reactPos, kWindowLoop), kOpNop);
                break;
            case Window::ReleaseBase:
                BtlWriteRow(obj, BtlWrapAdd(Var(b, BtlVar::ReactBase), kWindowLoop), kOpNop);
                Var(b, BtlVar::ReactPos) = BtlWrapAdd(reactPos, kWindowStep);
                break;
            default: break;
        }
        return BtlNext(c);
    }
    const BtlOutsideWrite at = BtlOutsideRow(obj, b->ScriptPc);
    if (at.Row < 0) return BtlNext(c);
    int32_t w = at.Row;
    WritePiece(piece, slot, &w, extra);
    if (!down) Close(obj, b, w, r.after);
    return BtlNext(c);
}

// 88, 89: the damage a member takes fed into a gauge, written behind the
// piece of the reaction before it (5 rows past the ScriptPc; behind a
// member's own action, where that piece's closing row stands).
BtlFlow GaugeOp(BtlRunContext& c) {
    int32_t slot = 0;
    if (!TargetOf(c, Side::Party, c.cmd->Opcode == 88 ? Who::T0 : Who::A3, &slot)) return BtlNext(c);
    const BtlObjectRef obj = BtlPartyObject(slot);
    BtlBattlerRecord* b = BtlObjectRecord(obj.Object);
    const bool alive = HasHp(Side::Party, slot);
    const int32_t reactPos = Var(b, BtlVar::ReactPos);
    if (reactPos != -1) {
        int32_t w = BtlWrapAdd(reactPos, kGaugeWindowOffset);
        if (alive) BtlBuilderTable().DamageToGauge(slot, &w, c.Arg(1), c.Arg(2));
        Var(b, BtlVar::ReactPos) = -1;
        return BtlNext(c);
    }
    if (!alive) return BtlNext(c);
    const BtlOutsideWrite at = BtlOutsideRow(obj, BtlWrapAdd(b->ScriptPc, kGaugeOffset));
    if (at.Row >= 0) {
        int32_t w = at.Row;
        BtlBuilderTable().DamageToGauge(slot, &w, c.Arg(1), c.Arg(2));
        Close(obj, b, w, After::Idle);
    }
    return BtlNext(c);
}

// 106: a knocked-out member's end piece, nothing written after it.
BtlFlow KnockedOutEndOp(BtlRunContext& c) {
    const int32_t slot = c.Arg(1);
    if (!BtlOpPartySlot(c, slot)) return BtlNext(c);
    if (!GetCharStatus(GetPartyMember(slot), COND_KNOCKED_OUT)) return BtlNext(c);
    BtlBattlerRecord* b = BtlPartyBattler(slot);
    const BtlOutsideWrite at = BtlOutsideRow(BtlPartyObject(slot), b->ScriptPc);
    if (at.Row < 0) return BtlNext(c);
    int32_t w = at.Row;
    BtlBuilderTable().PartyKnockedOutEnd(slot, &w);
    BtlMarkPieceBusy(BtlPartyObject(slot).Object);
    return BtlNext(c);
}

// 116: the enemy of the running index leaves the battle; its list ends here.
BtlFlow RemoveEnemyOp(BtlRunContext& c) {
    if (!BtlOpEnemySlot(c, c.index)) return BtlNext(c);
    BtlEnemy(c.index)->MonsterId = -1;
    c.rec->ScriptPc = 0;
    BtlFreeBuffer(BtlBattleObject(c.object));
    return BtlFlow::Yield;
}

}  // namespace

BtlFlow BtlOpMarksAndReactions(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    if (op == 88 || op == 89) return GaugeOp(c);
    if (op == 106) return KnockedOutEndOp(c);
    if (op == 116) return RemoveEnemyOp(c);
    if (const Reaction* r = FindReaction(op)) return ReactionOp(c, *r);
    return MarkOp(c);
}
