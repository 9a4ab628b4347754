// The checked command writer: the one way anything writes into a command
// buffer (builders, reactions, the interpreter's own writes, the round resets
// and test fakes). Its contract:
//
// - Objects are named by kind (battle/battle_command.h): BtlPartyObject(slot
//   0-3), BtlEnemyObject(slot 0-5), BtlEffectObject(effect 0-1023),
//   BtlBattleObject(0-1033). An index outside its kind, a finder's -1 among
//   them, gives the refused reference: every call refuses it with a
//   diagnostic and writes nothing.
// - A command is written whole: the opcode and the arguments a1, a2, ... in
//   order; every argument not given is written 0. More than eight arguments
//   are refused.
// - A row outside 0-255 is refused with a diagnostic.
// - Rows written one by one at a cursor (BtlAppendRow) never pass the end of
//   the buffer: the append that would land on the buffer's end rows cuts the
//   list instead, with a diagnostic. Row 255 becomes op 15 (end of list) and,
//   in a battler's buffer (objects 0-9), row 254 becomes its side's end (op 9
//   party, op 12 enemy), so a cut list ends the action and never holds the
//   round. The cursor still advances, so every later append is cut too.
// - A whole script for a battler is collected in a BtlScript and placed with
//   BtlPlaceScript: from the cursor when it fits, else from row 0 with the
//   object's ScriptPc 0 (the rows before the cursor have played). A placed
//   script of up to 256 rows is never cut; a longer one is cut as above.
//   Behind the action a battler plays it never starts over at row 0: it
//   waits for the end of the action's list (see below).
//
// - Reactions, covers, fetches, rescue dashes, partners' parts and the
//   walk-off of a battle that ends at once (op 249) write pieces into the
//   list of a battler other than the object whose list runs them;
//   BtlOutsideRow says where (see below), and every such writer asks it.
//   The only lists written over a battler's action are whole new lists
//   written while no action plays: a round's escape, the round-end fetch
//   and the enemies' chase.
//
// Every call returns 1 when it wrote what it was asked, 0 when it refused or
// cut.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/battle_command.h"

// The arguments a1, a2, ... of one command (at most eight; the rest are 0).
using BtlArgs = std::initializer_list<int32_t>;

// Writes command `row` of the object's buffer whole.
int BtlWriteRow(BtlObjectRef obj, int32_t row, int32_t opcode, BtlArgs args = {});
// Writes the command at *cursor and advances the cursor, cutting the list at
// the buffer's end rows (see above).
int BtlAppendRow(BtlObjectRef obj, int32_t* cursor, int32_t opcode, BtlArgs args = {});
// Writes the command at the cursor without advancing it (a parking command
// that the next append overwrites); cut like an append.
int BtlParkRow(BtlObjectRef obj, int32_t cursor, int32_t opcode, BtlArgs args = {});
// Sets argument `arg` (1-8) of command `row`, the rest of the command kept
// (the commands that store a value back into themselves).
int BtlSetRowArg(BtlObjectRef obj, int32_t row, int32_t arg, int32_t value);
// Frees the buffer: the opcode of command 0 becomes 0.
int BtlFreeBuffer(BtlObjectRef obj);
// Empties the buffer: every command becomes all 0.
int BtlClearBuffer(BtlObjectRef obj);
// Stops the whole list: the opcode of every command becomes 0, the arguments
// stay as they were (the round resets).
int BtlClearOpcodes(BtlObjectRef obj);
// Empties every buffer of the record (its reset). Like the two clears above,
// it writes only the rows written since the buffer was last emptied: the
// others are 0 already.
void BtlEmptyAllBuffers();

// ---- Whole scripts -----------------------------------------------------------------------------

// A script collected before it is placed. Start it with BtlScriptBegin.
struct BtlScript {
    BtlCommand Rows[kBtlCommandRows];
    int32_t Count;     // rows collected (at most 256)
    int32_t Dropped;   // rows appended past 256, cut when placed
    int32_t Parked;    // 1 while Rows[Count] holds a parking command
    int32_t ReactPos;  // -1, or the script row the object's ReactPos names once placed
    int32_t ReactBase;
};

void BtlScriptBegin(BtlScript* s);
// Appends a command (whole, as BtlWriteRow writes it).
void BtlScriptAppend(BtlScript* s, int32_t opcode, BtlArgs args = {});
// Writes a command at the next row without counting it (a parking command).
void BtlScriptPark(BtlScript* s, int32_t opcode, BtlArgs args = {});
// The reaction window starts at the next row: once placed, the object's
// ReactPos and ReactBase name that row.
void BtlScriptMarkReactWindow(BtlScript* s);
// Places the script into the object's buffer from *cursor (null: from the
// object's ScriptPc), or from row 0 with ScriptPc 0 when it would pass row
// 255 from there (a parking command behind the last row counted); sets
// ReactPos and ReactBase when the script marked them; leaves *cursor behind
// the last placed row (on its parking command). Returns the start row, -1 when
// the object is refused.
//
// A script placed behind the action a battler plays (from the end of its
// list or further, where BtlOutsideRow puts outside writes) that does not
// fit there waits instead, with a diagnostic: the battler's action plays on,
// and when its list reaches its end (an op 0 or op 15) the script is placed
// from row 0 with ScriptPc 0 and plays at once. Later scripts placed behind
// the same action join the waiting one, behind it; one that would take it
// past 256 rows is refused with a diagnostic. Returns -1 and leaves *cursor
// alone while the script waits. A round's reset or any clear or free of the
// buffer drops what waits.
int32_t BtlPlaceScript(BtlObjectRef obj, const BtlScript& s, int32_t* cursor);

// ---- Writes into another battler's list -----------------------------------------------------------

// Whether battler object `object` (0-9) is playing its own action of the
// round: the turn executor has started it (its queue entry lies before the
// queue position) and its list has not finished it (ActKind still 1-4).
bool BtlPlaysOwnAction(int32_t object);

// Where a piece that another object writes into battler `obj`'s list
// starts. `now` is the row the writer means (a reaction: the battler's
// ScriptPc). A battler playing its own action is never cut short: the piece
// then goes behind the end of that action's list (its first op 0 or op 15 from
// its ScriptPc on), so that the action goes on, releases what it holds and
// finishes, and the piece plays after it. Reaction windows are the actions'
// own door for reactions and are not asked about here.
struct BtlOutsideWrite {
    int32_t Row;  // where the piece starts; -1: nowhere (a diagnostic was given)
    bool Behind;  // behind the battler's own action, not at `now`
};
BtlOutsideWrite BtlOutsideRow(BtlObjectRef obj, int32_t now);

// A piece written from outside marks its battler busy with this: Busy 1 at
// once and, when the piece went behind the action the battler plays, through
// that action's finish too (ops 8, 9, 11 and 12 ask BtlTakeBusyHold), so
// that nobody claims the battler before the piece's own end (its op 0).
void BtlMarkPieceBusy(int32_t object);
// Whether the finish of battler `object`'s action keeps it busy; answers
// true once per piece marked. An op 0 or op 15 of the list, or any clear or
// free of its buffer, forgets the hold.
bool BtlTakeBusyHold(int32_t object);
// Whether a script waits for the end of battler `object`'s list.
bool BtlScriptWaits(int32_t object);
// The end of the list (op 0 and op 15 call it): the script that waits is
// placed from row 0 with ScriptPc 0 (its wait counter 0); true when one was
// placed and the list goes on with it.
bool BtlPlaceWaitingScript(int32_t object);
