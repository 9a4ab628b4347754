/*
 * Builds the row pieces that battle command lists share: standing and strike points taken from the
 * formation and the enemy layout, the standard move (a loop of 16.16 steps closed by an exact
 * place), a member's action ending, the reaction hole, whole-list placement and the taking of
 * one-shot effect objects. Voice rows copy a file name into one of two name buffers per character
 * and name that buffer's string-table entry, so the buffer's text when the row plays decides the
 * sound. BtlActionRowsReset zeroes every buffer. Most bad inputs report through BtlReportFault and
 * then return early or fall back.
 */
#include "battle/actions/action_rows.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "engine/anime.h"
#include "engine/sound.h"

namespace {

// Opcodes of the rows this file writes: kOpLoop takes its repeat count as a1 and kOpLoopEnd closes
// the loop, as BtlStandardMove uses them.
constexpr int32_t kOpYield = 2;
constexpr int32_t kOpLoop = 4;
constexpr int32_t kOpLoopEnd = 5;
constexpr int32_t kOpNop = 1;
// Takes a relative row offset as a1; BtlReactionHole passes a negative one.
constexpr int32_t kOpLoopWhileEngaged = 81;
constexpr int32_t kOpMemberDone = 9;
constexpr int32_t kOpListEnd = 15;
// kOpVoice carries the channel in a1 and the string entry in a8; kOpSound starts with kOnce and
// also puts the entry in a8.
constexpr int32_t kOpVoice = 172;   // on a1's channel
constexpr int32_t kOpSound = 171;   // on any free channel
constexpr int32_t kStance = 0;
constexpr int32_t kFirstVoiceChannel = 3;  // channels 3-6: the voices of party slots 0-3
constexpr int32_t kOnce = 0;

// Added to an enemy's point for a member's strike, subtracted from a member's point for an
// enemy's. An enemy standing at (100, 80) gives a member strike point of (140, 100).
constexpr BtlPoint kStrikeOffset{40, 20};
constexpr BtlPoint kDashTurnOffset{80, 40};

// Two buffers let a list queue two different voices of one character before either plays, without
// the second overwriting the first.
struct BtlVoiceNames {
    char Buf[kBtlVoiceCharacters][kBtlVoiceNameSize];   // BtlVoiceNameBuf
    char Buf2[kBtlVoiceCharacters][kBtlVoiceNameSize];  // BtlVoiceNameBuf2
};
BtlVoiceNames g_voices{};

// Does no range check on character; every caller checks 0-11 first.
char* VoiceBuffer(int32_t character, BtlVoiceBuffer buffer) {
    return buffer == BtlVoiceBuffer::First ? g_voices.Buf[character] : g_voices.Buf2[character];
}

BtlPoint Plus(BtlPoint p, BtlPoint d) { return {p.X + d.X, p.Y + d.Y}; }
BtlPoint Minus(BtlPoint p, BtlPoint d) { return {p.X - d.X, p.Y - d.Y}; }

}  // namespace

// ---- Points --------------------------------------------------------------------------------------

BtlPoint BtlMemberStand(int32_t slot) {
    BtlPoint p{0, 0};
    // A slot outside 0-3 reads as position -1, which sends it down the fault path.
    const int32_t position = slot >= 0 && slot < kBtlPartySlots ? BtlRecord().MemberPosition[slot] : -1;
    if (position >= 0 && position < kBtlFormationPositions) {
        BtlGetFormationPos(position, &p.X, &p.Y);
        return p;
    }
    BtlReportFault(BtlFault::BadArgument, "party slot %d stands at no formation position", slot);
    // Falls back to the sprite's position; an out-of-range slot keeps (0, 0).
    if (slot >= 0 && slot < kBtlPartySlots) AnimeGetPos(kBtlPartyInstanceBase + slot, &p.X, &p.Y);
    return p;
}

BtlPoint BtlEnemyStand(int32_t e) {
    BtlPoint p{0, 0};
    if (e < 0 || e >= kBtlEnemySlots) BtlReportFault(BtlFault::BadArgument, "enemy slot %d stands nowhere", e);
    BtlGetEnemySlotPos(e, &p.X, &p.Y);
    return p;
}

BtlPoint BtlMemberStrikePoint(int32_t e) { return Plus(BtlEnemyStand(e), kStrikeOffset); }
BtlPoint BtlEnemyStrikePoint(int32_t k) { return Minus(BtlMemberStand(k), kStrikeOffset); }
BtlPoint BtlDashTurnPoint(int32_t e) { return Plus(BtlEnemyStand(e), kDashTurnOffset); }

// ---- Motion and endings --------------------------------------------------------------------------

void BtlStandardMove(const BtlRowSink& sink, BtlForm form, BtlPoint a, BtlPoint b, int32_t frames) {
    // Indices into p.Value, which the BtlParam placeholders in the templates below read.
    enum : int32_t { kFrames, kDx, kDy, kX, kY };
    const BtlFormOps ops = BtlOps(form);
    const BtlRowTemplate move[] = {
        BtlRow(kOpLoop, BtlParam(kFrames)),
        BtlRow(ops.MoveBy, BtlParam(kDx), BtlParam(kDy)),
        BtlRow(kOpYield),
        BtlRow(kOpLoopEnd),
    };
    const BtlRowTemplate place[] = {BtlRow(ops.Place, BtlParam(kX), BtlParam(kY))};
    BtlRowParams p;
    p.Value[kX] = BtlFixed(b.X);
    p.Value[kY] = BtlFixed(b.Y);
    if (frames > 0) {
        // The step truncates toward zero on each axis; the place makes up the rest.
        p.Value[kFrames] = frames;
        // The int64 keeps the shift from overflowing for distances of 32768 px or more. With a.X
        // 100, b.X 0 and 3 frames: -6553600 / 3 truncates to -2184533, so three steps cover
        // -6553599, one unit short, and the place row lands exactly on 0.
        p.Value[kDx] = static_cast<int32_t>((static_cast<int64_t>(b.X) - a.X) * 65536 / frames);
        p.Value[kDy] = static_cast<int32_t>((static_cast<int64_t>(b.Y) - a.Y) * 65536 / frames);
        sink.Rows(move, p);
    } else {
        BtlReportFault(BtlFault::BadArgument, "a move of %d frames only places", frames);
    }
    // The place row is written in every case, so even a move of zero frames ends at b.
    sink.Rows(place, p);
}

void BtlMemberActionEnd(const BtlRowSink& sink) {
    // Sets the party form's loop op 18 to sequence 0, the stance, before the done and end rows.
    static constexpr BtlRowTemplate kEnd[] = {
        BtlRow(BtlOps(BtlForm::Party).Loop, kStance),
        BtlRow(kOpMemberDone),
        BtlRow(kOpListEnd),
    };
    sink.Rows(kEnd);
}

void BtlReactionHole(const BtlRowSink& sink, int32_t rows) {
    // A hole of 0 rows is allowed: yield, mark, then op 81 -1.
    if (rows < 0 || rows > kBtlCommandRows) {
        BtlReportFault(BtlFault::BadArgument, "a reaction hole of %d rows", rows);
        return;
    }
    sink.Row(kOpYield);
    // Marked after the yield, so the reaction window begins at the first nop row.
    sink.MarkReactWindow();
    for (int32_t r = 0; r < rows; ++r) sink.Row(kOpNop);
    // With 27 rows, the yield sits at row 0, the nops at rows 1-27 and this row at 28; the offset
    // -28 leads back to the yield.
    sink.Row(kOpLoopWhileEngaged, {-(rows + 1)});
}

int32_t BtlPlaceWholeList(BtlObjectRef obj, const BtlScript& script) {
    BtlBattlerRecord* r = BtlObjectRecord(obj.Object);
    if (!r) {
        BtlReportFault(BtlFault::WriteRefused, "whole list: no battle object");
        return 0;
    }
    // Cleared before placement so the new list starts at row 0 with no wait left over from the old
    // one.
    r->ScriptPc = 0;
    r->ScriptVars[BtlVar::WaitCount] = 0;
    int32_t cursor = 0;
    BtlPlaceScript(obj, script, &cursor);
    return cursor;
}

// ---- Effect objects -----------------------------------------------------------------------------

bool BtlTakeOneShot(int32_t effect, const char* what) {
    // A null record means there is no object to take, so the effect is dropped.
    BtlBattlerRecord* r = BtlObjectRecord(BtlEffectObject(effect).Object);
    if (!r) {
        BtlReportFault(BtlFault::NoFreeObject, "%s dropped: no free effect object", what);
        return false;
    }
    r->ScriptPc = 0;
    r->ScriptVars[BtlVar::WaitCount] = 0;
    return true;
}

// ---- Voices --------------------------------------------------------------------------------------

// Columns: hit, critical, evade, hurt, taking a critical, guard and resist, knock-out.
const int32_t BtlVoiceTable[kBtlVoiceCharacters][kBtlVoiceColumns] = {
    {1, 70, 0, 2, 3, 0, 4},          // 0
    {12, 71, 0, 13, 13, 0, 14},      // 1
    {28, 29, 30, 31, 32, 33, 34},    // 2
    {15, 16, 17, 18, 19, 0, 20},     // 3
    {21, 22, 23, 24, 25, 26, 27},    // 4
    {35, 36, 37, 38, 38, 0, 39},     // 5
    {49, 73, 0, 50, 51, 0, 52},      // 6
    {53, 74, 0, 54, 55, 0, 56},      // 7
    {5, 6, 7, 8, 9, 10, 11},         // 8
    {40, 72, 0, 41, 42, 0, 43},      // 9
    {0, 0, 0, 0, 0, 0, 0},           // 10 has no voices
    {44, 45, 46, 47, 47, 0, 48},     // 11
};

int32_t BtlVoiceNumber(int32_t character, int32_t column) {
    // Out-of-range lookups give 0, which callers treat the same as a table entry of "no voice".
    if (character < 0 || character >= kBtlVoiceCharacters || column < 0 || column >= kBtlVoiceColumns) return 0;
    return BtlVoiceTable[character][column];
}

int BtlQueueVoiceFile(const BtlRowSink& sink, int32_t slot, int32_t character, const char* file,
                      BtlVoiceBuffer buffer, BtlVoiceRoute route) {
    // A bad character or a null file returns quietly; only a bad slot is reported.
    if (character < 0 || character >= kBtlVoiceCharacters || !file) return 0;
    if (slot < 0 || slot >= kBtlPartySlots) {
        BtlReportFault(BtlFault::BadArgument, "a voice of party slot %d", slot);
        return 0;
    }
    // Measuring is bounded by the buffer size. A result equal to the size means no terminator
    // fits, so the name is refused.
    const size_t length = strnlen(file, kBtlVoiceNameSize);
    if (length >= kBtlVoiceNameSize) {
        BtlReportFault(BtlFault::StringRefused, "voice name of %zu bytes or more", length);
        return 0;
    }
    char* name = VoiceBuffer(character, buffer);
    // length + 1 also copies the terminator.
    std::memcpy(name, file, length + 1);
    const int32_t entry = BtlStringBufferIndex(name, kBtlVoiceNameSize);
    // Party slot 0 maps to channel 3 and slot 3 to channel 6.
    const int32_t channel = kFirstVoiceChannel + slot;
    // The channel is tested now, while the row is written, not when it plays.
    const bool own = route == BtlVoiceRoute::Own || (route == BtlVoiceRoute::OwnIfFree && !SndIsPlaying(channel));
    // Returns whatever sink.Row reports, which BtlQueueVoice passes on to its caller.
    if (own) return sink.Row(kOpVoice, {channel, kOnce, 0, 0, 0, 0, 0, entry});
    return sink.Row(kOpSound, {kOnce, 0, 0, 0, 0, 0, 0, entry});
}

int BtlQueueVoice(const BtlRowSink& sink, int32_t slot, int32_t character, int32_t column, BtlVoiceBuffer buffer,
                  BtlVoiceRoute route) {
    const int32_t voice = BtlVoiceNumber(character, column);
    if (voice == 0) return 0;
    char name[kBtlVoiceNameSize];
    // Voice 7 gives "WAV\kake_07.wav"; snprintf never writes past the buffer.
    std::snprintf(name, sizeof name, "WAV\\kake_%02d.wav", voice);
    return BtlQueueVoiceFile(sink, slot, character, name, buffer, route);
}

const char* BtlVoiceName(int32_t character, BtlVoiceBuffer buffer) {
    // Gives a static empty string rather than a buffer for characters outside 0-11.
    if (character < 0 || character >= kBtlVoiceCharacters) return "";
    return VoiceBuffer(character, buffer);
}

// ---- Origins -------------------------------------------------------------------------------------

const BtlOrigin BtlAttackOriginTable[kBtlOriginCharacters] = {
    {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16},
    {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16}, {-32, -16, 16},
};
const BtlOrigin BtlRecoveryOriginTable[kBtlOriginCharacters] = {
    {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64},
    {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64}, {0, 0, 64},
};

// Any character outside 0-11 reads entry 0.
const BtlOrigin& BtlAttackOrigin(int32_t character) {
    return BtlAttackOriginTable[character >= 0 && character < kBtlOriginCharacters ? character : 0];
}
const BtlOrigin& BtlRecoveryOrigin(int32_t character) {
    return BtlRecoveryOriginTable[character >= 0 && character < kBtlOriginCharacters ? character : 0];
}

// After this, BtlVoiceName gives "" for every character and buffer until a voice is queued.
void BtlActionRowsReset() { std::memset(static_cast<void*>(&g_voices), 0, sizeof g_voices); }
