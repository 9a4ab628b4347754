// What every command list of the battle's actions and effects has in common:
// the command forms of the three kinds of battle object, the standard move,
// the standing and meeting points, the end of a member's action, the reaction
// hole, the battle voices with their per-character name buffers, the origins
// of the members' effect objects, and the choice between a case's full and
// short form. Builders write through a BtlRowSink (battle/effects/
// effect_rows.h): at a cursor of a running list, or into a whole script that
// they place once.
#pragma once

#include <cstdint>
#include <type_traits>

#include "battle/battle_record.h"
#include "battle/effects/effect_rows.h"
#include "engine/settings.h"

// ---- Forms ---------------------------------------------------------------------------------------

// A list drives the sprite of its own object: a party member's (P), an
// enemy's (E) or an effect object's (F). Many commands exist in the three
// forms; these are their opcodes.
enum class BtlForm { Party, Enemy, Effect };
struct BtlFormOps {
    int32_t Loop;       // set a sequence, restarting at its end (18 / 19 / 20)
    int32_t Hold;       // set a sequence, holding its last frame (21 / 22 / 23)
    int32_t WaitAnime;  // yield until the sequence has finished (33 / 34 / 35)
    int32_t MoveBy;     // x += a1, y += a2 (38 / 40 / 41)
    int32_t Place;      // x = a1, y = a2 (47 / 49 / 50)
    int32_t Rise;       // z += a1 (44 / 45 / 46)
    int32_t DrawMode;   // (52 / 53 / 54)
    int32_t Brighten;   // the brightness byte onto the sprite (55 / 56 / 57)
};
constexpr BtlFormOps BtlOps(BtlForm f) {
    return f == BtlForm::Party   ? BtlFormOps{18, 21, 33, 38, 47, 44, 52, 55}
           : f == BtlForm::Enemy ? BtlFormOps{19, 22, 34, 40, 49, 45, 53, 56}
                                 : BtlFormOps{20, 23, 35, 41, 50, 46, 54, 57};
}

// One step of a hop or a walk: (x, y), in whole pixels or in 16.16 as the
// table says.
struct BtlStep {
    int32_t X, Y;
};

// A whole pixel in 16.16.
constexpr int32_t BtlFixed(int32_t pixels) { return static_cast<int32_t>(static_cast<uint32_t>(pixels) << 16); }

// ---- Points --------------------------------------------------------------------------------------

// Where party slot `slot` stands (its formation position's entry of
// BtlPositionTable); a slot without a position stands where its sprite is,
// with a diagnostic.
BtlPoint BtlMemberStand(int32_t slot);
// Where enemy slot e stands in the enemy layout in force.
BtlPoint BtlEnemyStand(int32_t e);
// Meeting points: a member striking enemy e stands at e + (40, 20); an enemy
// striking party slot k at k - (40, 20); a member dashing past enemy e to
// fetch someone turns at e + (80, 40).
BtlPoint BtlMemberStrikePoint(int32_t e);
BtlPoint BtlEnemyStrikePoint(int32_t k);
BtlPoint BtlDashTurnPoint(int32_t e);

// ---- Motion and endings --------------------------------------------------------------------------

// The standard move from a to b in `frames` frames: op 4 frames; move by
// ((b - a) << 16) / frames on each axis (truncating); op 2; op 5; then place
// at b, which removes what the truncation left. A count of 0 or less only
// places at b (diagnostic).
void BtlStandardMove(const BtlRowSink& sink, BtlForm form, BtlPoint a, BtlPoint b, int32_t frames);
// The end of a member's action list: op 18 0 (stance), op 9 (done), op 15.
void BtlMemberActionEnd(const BtlRowSink& sink);

// Reaction hole: op 2, then `rows` rows of op 1 that the others' reaction
// commands may fill, then op 81 -(rows + 1), which loops back to the yield
// while the object is engaged. ReactPos and ReactBase name the first of the
// rows from the moment the hole is written (or placed). Party members reserve
// 27 rows, enemies 11.
constexpr int32_t kBtlMemberHoleRows = 27;
constexpr int32_t kBtlEnemyHoleRows = 11;
void BtlReactionHole(const BtlRowSink& sink, int32_t rows);

// A battler's whole new list: the script placed from row 0, where the
// battler's list now starts (ScriptPc 0, its wait counter 0). Returns the
// row after the last one (the cursor of the placement).
int32_t BtlPlaceWholeList(BtlObjectRef obj, const BtlScript& script);

// A list collected whole and placed once: `write`(sink, script) appends the
// rows (the script, for a parking row behind them), then the script is
// placed at *cursor with BtlPlaceScript, or as a whole new list from row 0
// when cursor is null (BtlPlaceWholeList).
template <class Write>
void BtlWriteScript(BtlObjectRef obj, int32_t* cursor, Write&& write) {
    BtlScript script;
    BtlScriptBegin(&script);
    write(BtlRowSink::Into(&script), &script);
    if (cursor) {
        BtlPlaceScript(obj, script, cursor);
    } else {
        BtlPlaceWholeList(obj, script);
    }
}

// A list that the action or reaction of another object writes into battler
// `obj` (a fetched member's way home, a cover, a partner's part): from row
// *now, or as a whole new list (BtlPlaceWholeList) when `now` is null; but
// behind the action the battler plays, never over it (BtlOutsideRow). *now
// is left behind the list as BtlWriteScript leaves its cursor. Nothing is
// written when the rule finds no row.
template <class Write>
void BtlWriteOutsideScript(BtlObjectRef obj, int32_t* now, Write&& write) {
    const BtlOutsideWrite at = BtlOutsideRow(obj, now ? *now : 0);
    if (at.Row < 0) return;
    if (!now && !at.Behind) {
        BtlWriteScript(obj, nullptr, write);
        return;
    }
    int32_t cursor = at.Row;
    BtlWriteScript(obj, &cursor, write);
    if (now) *now = cursor;
}

// ---- Effect objects -----------------------------------------------------------------------------

// Takes one-shot effect object `effect` (a finder's answer) for a new list
// written from row 0: its ScriptPc and its wait counter 0. False, with a
// diagnostic naming `what`, when the finder found none (-1): the spark,
// sprite or glyph is then dropped.
bool BtlTakeOneShot(int32_t effect, const char* what);

// ---- Voices --------------------------------------------------------------------------------------

constexpr int kBtlVoiceCharacters = 12;  // characters 0-11; no voice for others
constexpr int kBtlVoiceColumns = 7;
namespace BtlVoice {
constexpr int32_t Hit = 0;           // shout of a normal hit
constexpr int32_t Critical = 1;      // of a critical hit
constexpr int32_t Evade = 2;
constexpr int32_t Hurt = 3;
constexpr int32_t TakeCritical = 4;  // on taking a critical hit
constexpr int32_t Guard = 5;         // guard and resist
constexpr int32_t KnockOut = 6;
}  // namespace BtlVoice
// Voice numbers by character and column; n names "WAV\kake_%02d.wav", 0 none.
extern const int32_t BtlVoiceTable[kBtlVoiceCharacters][kBtlVoiceColumns];
// The entry, or 0 for a character or column outside the table.
int32_t BtlVoiceNumber(int32_t character, int32_t column);

// The two voice-name buffers of each character (BtlVoiceNameBuf,
// BtlVoiceNameBuf2): a voice row names its character's buffer, read when the
// row plays, so a later voice of the same character written into the same
// buffer before the row plays is the one heard. A list that queues a second,
// different voice of one character uses the second buffer for it.
constexpr int kBtlVoiceNameSize = 260;
enum class BtlVoiceBuffer { First, Second };
// Which channel a voice row plays on: always the member's own voice channel
// (op 172 on channel slot + 3); the member's channel when it is not playing
// at the moment the row is written, else any free channel (op 171); or
// always any free channel (op 171).
enum class BtlVoiceRoute { Own, OwnIfFree, Any };
// Queues voice file `file` of party slot `slot`'s character `character`:
// copies the name into the character's buffer (a name of kBtlVoiceNameSize
// bytes or more is refused) and appends its row by `route`, naming the
// buffer's string-table entry. Nothing for a character outside 0-11 or a
// slot outside 0-3. Returns 1 when a row was appended.
int BtlQueueVoiceFile(const BtlRowSink& sink, int32_t slot, int32_t character, const char* file,
                      BtlVoiceBuffer buffer = BtlVoiceBuffer::First, BtlVoiceRoute route = BtlVoiceRoute::Own);
// Queues the character's voice of `column`: "WAV\kake_%02d.wav" with its
// voice number; nothing when the number is 0. Returns 1 when a row was
// appended.
int BtlQueueVoice(const BtlRowSink& sink, int32_t slot, int32_t character, int32_t column,
                  BtlVoiceBuffer buffer = BtlVoiceBuffer::First, BtlVoiceRoute route = BtlVoiceRoute::Own);
// The text a character's buffer holds now ("" for a character outside 0-11).
const char* BtlVoiceName(int32_t character, BtlVoiceBuffer buffer = BtlVoiceBuffer::First);

// ---- Origins -------------------------------------------------------------------------------------

// Offsets (pixels) from a member's sprite position at which the effect object
// of one of its attack spells / its recovery spells and items starts, z the
// height; by character id 0-11. A character outside the table reads row 0.
struct BtlOrigin {
    int32_t X, Y, Z;
};
constexpr int kBtlOriginCharacters = 12;
extern const BtlOrigin BtlAttackOriginTable[kBtlOriginCharacters];
extern const BtlOrigin BtlRecoveryOriginTable[kBtlOriginCharacters];
const BtlOrigin& BtlAttackOrigin(int32_t character);
const BtlOrigin& BtlRecoveryOrigin(int32_t character);

// ---- Full and short forms --------------------------------------------------------------------------

// The full forms play while the AnmSkip setting is nonzero, the short ones
// while it is 0. Both decide and apply the same outcome.
inline bool BtlFullForms() { return AnmSkip != 0; }

// A case's two builders; calling the triple calls the one the setting picks.
template <class... A>
struct BtlScriptTriple {
    void (*Full)(A...);
    void (*Short)(A...);
    void operator()(A... args) const { (BtlFullForms() ? Full : Short)(args...); }
};

// A reaction piece's two builders (slot and cursor).
using BtlPieceTriple = BtlScriptTriple<int32_t, int32_t*>;

// A held piece: the full builder with its extra arguments, or the short
// builder of its plain piece, which takes none.
template <class... A>
void BtlHeldPiece(void (*full)(int32_t, int32_t*, A...), void (*shortForm)(int32_t, int32_t*), int32_t slot,
                  int32_t* cursor, std::type_identity_t<A>... args) {
    if (BtlFullForms()) {
        full(slot, cursor, args...);
    } else {
        shortForm(slot, cursor);
    }
}

// The voice-name buffers emptied.
void BtlActionRowsReset();
