#include "battle/command_writer.h"

#include <cstdint>

#include "battle/battle_diag.h"
#include "battle/battle_record.h"

namespace {

constexpr int32_t kOpPartyEnd = 9;   // party battler finishes (no yield)
constexpr int32_t kOpEnemyEnd = 12;  // enemy battler finishes (no yield)
constexpr int32_t kOpListEnd = 15;
constexpr int32_t kLastRow = kBtlCommandRows - 1;

const BtlCommand kZeroRow{};

bool MakeCommand(BtlCommand* out, int32_t opcode, BtlArgs args) {
    if (args.size() > kBtlCommandArgs) {
        BtlReportFault(BtlFault::WriteRefused, "command %d: %zu arguments", opcode, args.size());
        return false;
    }
    *out = BtlCommand{};
    out->Opcode = opcode;
    int k = 0;
    for (int32_t a : args) out->Args[k++] = a;
    return true;
}

bool Valid(BtlObjectRef obj, const char* what) {
    if (obj.Object >= 0 && obj.Object < kBtlBattleObjects) return true;
    BtlReportFault(BtlFault::WriteRefused, "%s: no battle object", what);
    return false;
}

// The first row the end rows take: a battler keeps 254 for its side's end.
int32_t EndRows(int32_t object) { return BtlIsBattler(object) ? kLastRow - 1 : kLastRow; }

}  // namespace

// The writer's one door into the buffers.
struct BtlCommandWriterAccess {
    static BtlCommand* Rows(int32_t object) { return BtlRecord().CommandBuffers[object].Rows_; }
};

const BtlCommand& BtlCommandBuffer::Row(int32_t row) const {
    return row >= 0 && row < kBtlCommandRows ? Rows_[row] : kZeroRow;
}

namespace {

// How far each buffer has been written since it was last emptied: rows at or
// past `ops` hold opcode 0, rows at or past `words` are all 0 (the record
// starts zeroed). The clears go only that far, so that a round's reset
// touches the rows the battle has written, not all 1034 x 256 rows (9.5 MB),
// and the buffers' memory is never touched before a list uses it.
struct BufferExtent {
    uint16_t ops;
    uint16_t words;
};
BufferExtent g_extent[kBtlBattleObjects];

void Store(int32_t object, int32_t row, const BtlCommand& c) {
    BtlCommandWriterAccess::Rows(object)[row] = c;
    BufferExtent& e = g_extent[object];
    const auto end = static_cast<uint16_t>(row + 1);
    if (c.Opcode != 0 && e.ops < end) e.ops = end;
    if (e.words < end) e.words = end;
}

// Every command of the object all 0.
void Empty(int32_t object) {
    BufferExtent& e = g_extent[object];
    BtlCommand* rows = BtlCommandWriterAccess::Rows(object);
    for (int32_t r = 0; r < e.words; ++r) rows[r] = kZeroRow;
    e = BufferExtent{};
}

void Cut(int32_t object, int32_t at) {
    BtlReportFault(BtlFault::ListCut, "battle object %d: list cut at row %d", object, at);
    if (BtlIsBattler(object)) {
        BtlCommand end{};
        end.Opcode = BtlIsPartyBattler(object) ? kOpPartyEnd : kOpEnemyEnd;
        Store(object, kLastRow - 1, end);
    }
    BtlCommand stop{};
    stop.Opcode = kOpListEnd;
    Store(object, kLastRow, stop);
}

enum class WriteResult { Written, Cut, Refused };

// The write of an append or a park at `row`: stored, or the list cut there.
WriteResult WriteOrCut(BtlObjectRef obj, int32_t row, int32_t opcode, BtlArgs args, const char* what) {
    if (!Valid(obj, what)) return WriteResult::Refused;
    if (row < 0) {
        BtlReportFault(BtlFault::WriteRefused, "%s: row %d", what, row);
        return WriteResult::Refused;
    }
    BtlCommand c;
    if (!MakeCommand(&c, opcode, args)) return WriteResult::Refused;
    if (row >= EndRows(obj.Object)) {
        Cut(obj.Object, row);
        return WriteResult::Cut;
    }
    Store(obj.Object, row, c);
    return WriteResult::Written;
}

// ---- Pieces behind a running action ----------------------------------------------------------------

// What battler 0-9 holds behind the action it plays: whether a piece written
// from outside keeps it busy through the action's finish, and the script
// that did not fit behind the action and waits for the end of its list.
struct Behind {
    bool holdBusy;
    bool waits;
    BtlScript script;
};
Behind g_behind[kBtlEffectObjectBase];

void ForgetBehind(int32_t object) {
    if (!BtlIsBattler(object)) return;
    g_behind[object].holdBusy = false;
    g_behind[object].waits = false;
}

// The first op 0 or op 15 of rows [from, end); -1 when there is none.
int32_t FirstListEnd(const BtlCommand* rows, int32_t from, int32_t end) {
    for (int32_t r = from < 0 ? end : from; r < end; ++r) {
        if (rows[r].Opcode == 0 || rows[r].Opcode == kOpListEnd) return r;
    }
    return -1;
}

// The end of the list a battler plays: its first op 0 or op 15 from its
// ScriptPc on; -1 when the list has none up to row 255.
int32_t ListEnd(int32_t object) {
    return FirstListEnd(BtlCommandWriterAccess::Rows(object), BtlRecord().BattleObjects[object].ScriptPc,
                        kBtlCommandRows);
}

// Whether a script placed from `start` goes behind the action the battler
// plays (the writer's rule for outside writes put it there).
bool BehindAction(int32_t object, int32_t start) {
    if (!BtlPlaysOwnAction(object)) return false;
    const int32_t end = ListEnd(object);
    return end >= 0 && start >= end;
}

// The rows of `s` (with its parking row) from row `at` of `into`.
void CopyRows(BtlScript* into, int32_t at, const BtlScript& s, int32_t count, int32_t parked) {
    for (int32_t r = 0; r < count + parked; ++r) into->Rows[at + r] = s.Rows[r];
    into->Count = at + count;
    into->Parked = parked;
    into->Dropped = 0;
    if (s.ReactPos >= 0) into->ReactPos = at + s.ReactPos;
    if (s.ReactBase >= 0) into->ReactBase = at + s.ReactBase;
}

// A script that does not fit behind the battler's action waits for the end
// of its list; a second one joins the first where that one ends (its first
// op 0 or op 15, its parking row included), as it would in the buffer. One
// that would take the waiting script past 256 rows is refused.
void Wait(int32_t object, const BtlScript& s, int32_t count, int32_t parked) {
    Behind& b = g_behind[object];
    int32_t at = 0;
    if (b.waits) {
        at = FirstListEnd(b.script.Rows, 0, b.script.Count + b.script.Parked);
        if (at < 0) at = b.script.Count;
    } else {
        BtlScriptBegin(&b.script);
    }
    if (s.Dropped > 0 || at + count + parked > kBtlCommandRows) {
        BtlReportFault(BtlFault::WriteRefused,
                       "battle object %d: script of %d rows does not fit behind the %d rows waiting for the end of "
                       "its action; dropped",
                       object, count + s.Dropped, at);
        return;
    }
    CopyRows(&b.script, at, s, count, parked);
    b.waits = true;
    BtlReportFault(BtlFault::ListMoved, "battle object %d: script of %d rows waits for the end of its action (row %d)",
                   object, count, ListEnd(object));
}

}  // namespace

int BtlWriteRow(BtlObjectRef obj, int32_t row, int32_t opcode, BtlArgs args) {
    if (!Valid(obj, "write")) return 0;
    if (row < 0 || row > kLastRow) {
        BtlReportFault(BtlFault::WriteRefused, "write: battle object %d, row %d", obj.Object, row);
        return 0;
    }
    BtlCommand c;
    if (!MakeCommand(&c, opcode, args)) return 0;
    Store(obj.Object, row, c);
    return 1;
}

int BtlAppendRow(BtlObjectRef obj, int32_t* cursor, int32_t opcode, BtlArgs args) {
    if (!cursor) return 0;
    const WriteResult r = WriteOrCut(obj, *cursor, opcode, args, "append");
    // A cut list still moves the cursor on, so the rest of the list is cut too.
    if (r != WriteResult::Refused && *cursor < INT32_MAX) ++*cursor;
    return r == WriteResult::Written;
}

int BtlParkRow(BtlObjectRef obj, int32_t cursor, int32_t opcode, BtlArgs args) {
    return WriteOrCut(obj, cursor, opcode, args, "park") == WriteResult::Written;
}

int BtlSetRowArg(BtlObjectRef obj, int32_t row, int32_t arg, int32_t value) {
    if (!Valid(obj, "argument")) return 0;
    if (row < 0 || row > kLastRow || arg < 1 || arg > kBtlCommandArgs) {
        BtlReportFault(BtlFault::WriteRefused, "argument: battle object %d, row %d, a%d", obj.Object, row, arg);
        return 0;
    }
    BtlCommandWriterAccess::Rows(obj.Object)[row].Args[arg - 1] = value;
    BufferExtent& e = g_extent[obj.Object];
    if (value != 0 && e.words < row + 1) e.words = static_cast<uint16_t>(row + 1);
    return 1;
}

int BtlFreeBuffer(BtlObjectRef obj) {
    if (!Valid(obj, "free")) return 0;
    BtlCommandWriterAccess::Rows(obj.Object)[0].Opcode = 0;
    ForgetBehind(obj.Object);
    return 1;
}

int BtlClearBuffer(BtlObjectRef obj) {
    if (!Valid(obj, "clear")) return 0;
    Empty(obj.Object);
    ForgetBehind(obj.Object);
    return 1;
}

int BtlClearOpcodes(BtlObjectRef obj) {
    if (!Valid(obj, "clear opcodes")) return 0;
    ForgetBehind(obj.Object);
    BufferExtent& e = g_extent[obj.Object];
    BtlCommand* rows = BtlCommandWriterAccess::Rows(obj.Object);
    for (int32_t r = 0; r < e.ops; ++r) rows[r].Opcode = 0;
    e.ops = 0;
    return 1;
}

void BtlEmptyAllBuffers() {
    for (int32_t object = 0; object < kBtlBattleObjects; ++object) Empty(object);
    for (int32_t object = 0; object < kBtlEffectObjectBase; ++object) ForgetBehind(object);
}

// ---- Whole scripts ----------------------------------------------------------------------------

void BtlScriptBegin(BtlScript* s) {
    if (!s) return;
    s->Count = 0;
    s->Dropped = 0;
    s->Parked = 0;
    s->ReactPos = -1;
    s->ReactBase = -1;
}

void BtlScriptAppend(BtlScript* s, int32_t opcode, BtlArgs args) {
    if (!s) return;
    if (s->Count >= kBtlCommandRows) {
        ++s->Dropped;
        return;
    }
    if (MakeCommand(&s->Rows[s->Count], opcode, args)) {
        ++s->Count;
        s->Parked = 0;
    }
}

void BtlScriptPark(BtlScript* s, int32_t opcode, BtlArgs args) {
    if (!s) return;
    if (s->Count >= kBtlCommandRows) {
        ++s->Dropped;
        return;
    }
    s->Parked = MakeCommand(&s->Rows[s->Count], opcode, args) ? 1 : 0;
}

void BtlScriptMarkReactWindow(BtlScript* s) {
    if (!s) return;
    s->ReactPos = s->Count;
    s->ReactBase = s->Count;
}

int32_t BtlPlaceScript(BtlObjectRef obj, const BtlScript& s, int32_t* cursor) {
    if (!Valid(obj, "place")) return -1;
    BtlBattlerRecord& rec = *BtlObjectRecord(obj.Object);
    const int32_t count = s.Count < 0 ? 0 : s.Count > kBtlCommandRows ? kBtlCommandRows : s.Count;
    // A parking command needs its row too: a list's closing op 15 must not be lost.
    const int32_t parked = s.Parked && count < kBtlCommandRows ? 1 : 0;
    int32_t start = cursor ? *cursor : rec.ScriptPc;
    const bool fits = start >= 0 && start <= kBtlCommandRows - count - parked && (s.Dropped == 0 || start == 0);
    // Behind a running action the script never starts over at row 0, which
    // would drop the rest of the action (its releases and its finish): it
    // waits for the end of the action's list. Once one waits, the later ones
    // join it, so that they play in the order they were written.
    if (BtlIsBattler(obj.Object) && BehindAction(obj.Object, start) && (!fits || g_behind[obj.Object].waits)) {
        Wait(obj.Object, s, count, parked);
        return -1;
    }
    if (!fits) {
        // The rows before the cursor have played: the script starts over at row 0.
        BtlReportFault(BtlFault::ListMoved, "battle object %d: script of %d rows placed from row 0, not %d",
                       obj.Object, count + s.Dropped, start);
        start = 0;
        rec.ScriptPc = 0;
    }
    for (int32_t r = 0; r < count; ++r) Store(obj.Object, start + r, s.Rows[r]);
    // A parking command behind the last row goes along.
    if (parked) Store(obj.Object, start + count, s.Rows[count]);
    if (s.Dropped > 0) Cut(obj.Object, kBtlCommandRows + s.Dropped);
    if (s.ReactPos >= 0) rec.ScriptVars[BtlVar::ReactPos] = start + s.ReactPos;
    if (s.ReactBase >= 0) rec.ScriptVars[BtlVar::ReactBase] = start + s.ReactBase;
    if (cursor) *cursor = start + count;
    return start;
}

// ---- Writes into another battler's list -----------------------------------------------------------

bool BtlPlaysOwnAction(int32_t object) {
    if (!BtlIsBattler(object)) return false;
    const int32_t kind = BtlRecord().BattleObjects[object].ActKind;
    if (kind < BtlAct::Attack || kind > BtlAct::Item) return false;
    const int32_t index = BtlObjectIndex(object);
    const int32_t actor = BtlIsPartyBattler(object) ? index : kBtlActorEnemyBase + index;
    const BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t i = 0; i < q.QueuePos && i < kBtlQueueLength; ++i) {
        if (q.Actors[i] == actor) return true;
    }
    return false;
}

BtlOutsideWrite BtlOutsideRow(BtlObjectRef obj, int32_t now) {
    if (!Valid(obj, "outside write")) return {-1, false};
    if (!BtlPlaysOwnAction(obj.Object)) return {now, false};
    const int32_t end = ListEnd(obj.Object);
    if (end >= 0) return {end, true};
    BtlReportFault(BtlFault::WriteRefused, "battle object %d: its action's list has no end; the piece is dropped",
                   obj.Object);
    return {-1, true};
}

void BtlMarkPieceBusy(int32_t object) {
    BtlBattlerRecord* b = BtlIsBattler(object) ? BtlObjectRecord(object) : nullptr;
    if (!b) return;
    b->ScriptVars[BtlVar::Busy] = 1;
    if (BtlPlaysOwnAction(object)) g_behind[object].holdBusy = true;
}

bool BtlTakeBusyHold(int32_t object) {
    if (!BtlIsBattler(object) || !g_behind[object].holdBusy) return false;
    g_behind[object].holdBusy = false;
    return true;
}

bool BtlScriptWaits(int32_t object) { return BtlIsBattler(object) && g_behind[object].waits; }

bool BtlPlaceWaitingScript(int32_t object) {
    if (!BtlScriptWaits(object)) return false;
    Behind& b = g_behind[object];
    b.waits = false;
    BtlBattlerRecord& rec = *BtlObjectRecord(object);
    rec.ScriptPc = 0;
    rec.ScriptVars[BtlVar::WaitCount] = 0;
    int32_t cursor = 0;
    BtlPlaceScript(BtlBattleObject(object), b.script, &cursor);
    return true;
}
