/*
 * Builds the rows of the members' technique scripts. BtlTecActorOf resolves the acting member into
 * a BtlTecActor holding its slot, character, index, target code, flag and level; level is read
 * from the character's stored technique value. From that actor, BtlTecHoles fills the template
 * holes, and the idiom writers emit single rows or short sequences into a BtlRowSink. These cover
 * poses and animations, voices and sounds, result and impact calls, strikes, releases, the way
 * home and the end. Builders call them in script order and then hand the script to
 * BtlTecPlaceScript. Target and the release helpers read the member record's target list, which
 * ends at the first −1.
 */
#include "battle/effects/techniques/technique_rows.h"

#include "battle/actions/effect_loads.h"
#include "battle/actions/party_attack.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "engine/sound.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpEnd = 15;
constexpr int32_t kFirstVoiceChannel = 3;  // channels 3-6 are the voices of party slots 0-3
// The stored technique value counts 10000 per level. For example, 25000 is level 2.
constexpr int32_t kSpellValuePerLevel = 10000;
constexpr int32_t kProtector = 2;          // the character that protects under status 18
constexpr int32_t kShieldedEntry = 1;      // target-list entry of the enemy behind
constexpr int32_t kMissMarker = 3;
constexpr int32_t kMissSkip = 4;           // op 245 / op 244: over the dodge / over the hit
constexpr int32_t kRunBack = 3, kStance = 0;
constexpr int32_t kFirstColumnCode = 10, kLastColumnCode = 12;
constexpr const char* kHopSound = "WAV\\028.wav";

}  // namespace

// Levels outside 0 to kBtlTecLevels − 1 are reported and clamped. Because division truncates
// toward zero, −5000 gives level 0 with no report; only −10000 or lower comes out negative and is
// raised to 0. A value above the range is lowered to the top level.
int32_t BtlTechniqueLevel(int32_t character, int32_t index) {
    const int32_t level = GetCharTechLevel(character, index) / kSpellValuePerLevel;
    if (level >= 0 && level < kBtlTecLevels) return level;
    BtlReportFault(BtlFault::BadArgument, "character %d, technique %d: level %d held to 0-3", character, index,
                   level);
    return level < 0 ? 0 : kBtlTecLevels - 1;
}

// The channel is kFirstVoiceChannel plus the slot, so slot 2 speaks on channel 5.
int32_t BtlTecActor::VoiceChannel() const { return kFirstVoiceChannel + Slot; }

// Returns −1 when the member has no record or when i lies outside the list. Callers such as
// BtlTecReleaseList also treat −1 as the list's end.
int32_t BtlTecActor::Target(int32_t i) const {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlPartyObject(Slot).Object);
    if (!r || i < 0 || i >= BtlVar::TargetListEnd) return -1;
    return r->ScriptVars[BtlVar::TargetList + i];
}

// When the slot has no battle object, the actor keeps character −1 and level 0. Builders still
// receive a usable actor in that case.
BtlTecActor BtlTecActorOf(int32_t slot, int32_t index, int32_t code, int32_t flag) {
    BtlTecActor a{slot, -1, index, code, flag, 0};
    if (BtlPartyObject(slot).Object < 0) return a;
    a.Character = GetPartyMember(slot);
    a.Level = BtlTechniqueLevel(a.Character, index);
    return a;
}

// ---- Row templates ----------------------------------------------------------------------------

BtlRowParams BtlTecHoles(const BtlTecActor& a, int32_t holeA, int32_t holeB) {
    BtlRowParams p;
    p.Value[BtlTecHole::Index] = a.Index;
    p.Value[BtlTecHole::Code] = a.Code;
    p.Value[BtlTecHole::BattleSet] = a.BattleSet();
    p.Value[BtlTecHole::Anime] = a.Anime();
    p.Value[BtlTecHole::Channel] = a.VoiceChannel();
    // The Enemy hole holds the code only when the code is an enemy slot. For example, code 6 (all
    // enemies) fills it with −1.
    p.Value[BtlTecHole::Enemy] = a.Code >= 0 && a.Code < kBtlEnemySlots ? a.Code : -1;
    p.Value[BtlTecHole::A] = holeA;
    p.Value[BtlTecHole::B] = holeB;
    return p;
}

void BtlTecRows(const BtlRowSink& sink, const BtlTecActor& a, std::span<const BtlRowTemplate> rows, int32_t holeA,
                int32_t holeB) {
    sink.Rows(rows, BtlTecHoles(a, holeA, holeB));
}

void BtlTecPlaceScript(const BtlTecActor& a, const BtlScript& script, int32_t* cursor) {
    // The cursor is stepped back only after a successful placement (start ≥ 0) of a non-empty
    // script. Otherwise it stays wherever BtlPlaceScript left it.
    const int32_t start = BtlPlaceScript(BtlPartyObject(a.Slot), script, cursor);
    // The cursor stays on the last row, the op 15 (or the op 15 of a cut).
    if (start >= 0 && cursor && script.Count > 0) --*cursor;
}

// ---- Single idioms -------------------------------------------------------------------------------

void BtlTecLoadAnime(const BtlRowSink& sink, const BtlTecActor& a, int32_t variant, int32_t k) {
    BtlEmitLoadTecAnime(sink, a.Index, variant, k);
}

void BtlTecPose(const BtlRowSink& sink, int32_t seq) { sink.Row(BtlOps(BtlForm::Party).Loop, {seq}); }
// Both this and BtlTecAnimeLoop write op 25. They differ only in the set passed: the battle set
// here, or anime k there. Op 30 in BtlTecAnimeOnce takes the same arguments.
void BtlTecFigure(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq) { sink.Row(25, {a.BattleSet(), seq}); }
void BtlTecAnimeLoop(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq, int32_t k) {
    sink.Row(25, {a.Anime(k), seq});
}
void BtlTecAnimeOnce(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq, int32_t k) {
    sink.Row(30, {a.Anime(k), seq});
}
void BtlTecWaitAnime(const BtlRowSink& sink) { sink.Row(BtlOps(BtlForm::Party).WaitAnime); }
void BtlTecWait(const BtlRowSink& sink, int32_t frames) { sink.Row(3, {frames}); }

void BtlTecTint(const BtlRowSink& sink, int32_t request, int32_t delta) { sink.Row(223, {request, delta}); }

void BtlTecMove(const BtlRowSink& sink, BtlPoint from, BtlPoint to, int32_t frames) {
    BtlStandardMove(sink, BtlForm::Party, from, to, frames);
}
BtlPoint BtlTecHome(const BtlTecActor& a) { return BtlMemberStand(a.Slot); }
BtlPoint BtlTecApproachSpot(int32_t e) { return BtlMemberStrikePoint(e); }
// The offsets are subtracted from the formation point. An unknown position is reported and starts
// from (0, 0), giving (−dx, −dy).
BtlPoint BtlTecPartySpot(int32_t position, int32_t dx, int32_t dy) {
    BtlPoint p{0, 0};
    if (position >= 0 && position < kBtlFormationPositions) {
        p = BtlPositionTable.Party[position];
    } else {
        BtlReportFault(BtlFault::BadArgument, "no formation position %d", position);
    }
    return {p.X - dx, p.Y - dy};
}

int BtlTecVoice(const BtlRowSink& sink, const BtlTecActor& a, const char* file, BtlVoiceBuffer buffer) {
    return BtlQueueVoiceFile(sink, a.Slot, a.Character, file, buffer, BtlVoiceRoute::Own);
}

bool BtlTecPreloadVoice(const BtlRowSink& sink, const BtlTecActor& a, const char* file) {
    const int32_t channel = a.VoiceChannel();
    // The channel is freed first, so the load replaces any earlier wave. When the load fails, no
    // row is written and false is returned. The caller then passes that result to
    // BtlTecPreloadedVoiceEnd, which skips the closing rows.
    SndFreeWave(channel);
    if (SndLoadWave(channel, file) != 1) return false;
    sink.Row(174, {channel, 0});
    return true;
}

void BtlTecPreloadedVoiceEnd(const BtlRowSink& sink, const BtlTecActor& a, bool loaded) {
    if (!loaded) return;
    sink.Row(178, {a.VoiceChannel()});
    sink.Row(180, {a.VoiceChannel()});
}

void BtlTecSound(const BtlRowSink& sink, const char* file) {
    // Op 171 takes the sound as a string index in its eighth argument; the other seven are zero.
    sink.Row(171, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(file)});
}

void BtlTecResult(const BtlRowSink& sink, const BtlTecActor& a) { sink.Row(216, {a.Index, a.Code}); }
// Op 217 is the whole-list form of op 216 and takes the same index and code.
void BtlTecResultAll(const BtlRowSink& sink, const BtlTecActor& a) { sink.Row(217, {a.Index, a.Code}); }
void BtlTecImpactCall(const BtlRowSink& sink, const BtlTecActor& a) { sink.Row(130, {a.Index, a.Code}); }
void BtlTecWaitImpact(const BtlRowSink& sink) { sink.Row(36); }

// ---- Strikes -------------------------------------------------------------------------------------

int32_t BtlTecShownDamage(const BtlTecActor& a, int32_t damage) {
    // When the flag is 1 the damage is halved, and the result never drops below 1. For example, 7
    // shows as 3, and both 1 and 0 show as 1.
    if (a.Flag == 1) damage /= 2;
    return damage < 1 ? 1 : damage;
}

bool BtlTecEnemyFrozen(int32_t e) {
    const BtlEnemySlot* s = BtlEnemy(e);
    return s && s->Conditions[COND_FROZEN] != 0;
}

namespace {
int32_t SparkRow(int32_t character) {
    // Any character outside the attack tables uses the tables' last row for its sparks.
    return character >= 0 && character < kBtlAttackCharacters ? character : kBtlAttackCharacters - 1;
}
}  // namespace

int32_t BtlTecHitSpark(const BtlTecActor& a) { return BtlHitSparkKindTable[SparkRow(a.Character)]; }
int32_t BtlTecCritSpark(const BtlTecActor& a) { return BtlCritSparkKindTable[SparkRow(a.Character)]; }

namespace {

// The number, the reaction and the spark of a blow that lands.
void Landed(const BtlRowSink& sink, const BtlTecActor& a, const BtlTecBlow& b, bool critical) {
    // A critical blow with Shatter set writes op 136 and op 158 (enemy, COND_FROZEN) in place of
    // the op 133 number row.
    if (critical && b.Shatter) {
        sink.Row(136);  // the enemy of TargetList entry 0
        sink.Row(158, {b.Enemy, COND_FROZEN});
    } else {
        sink.Row(133, {b.Damage, b.Style, critical ? 1 : 0});
    }
    // Only reaction 86 carries an argument, the hold frames. Every other reaction is written as a
    // bare op.
    if (b.Reaction == 86) {
        sink.Row(86, {b.HoldFrames});
    } else {
        sink.Row(b.Reaction);
    }
    // A Spark of −1 means the spark is picked from the character's critical or hit table,
    // depending on the roll.
    const int32_t spark = b.Spark != -1 ? b.Spark : critical ? BtlTecCritSpark(a) : BtlTecHitSpark(a);
    if (b.SparkAt) {
        BtlTecPlacedSpark(sink, *b.SparkAt, spark, b.Enemy);
    } else {
        sink.Row(117, {spark});
    }
}

}  // namespace

void BtlTecPlacedSpark(const BtlRowSink& sink, BtlTecSparkSpot at, int32_t kind, int32_t e) {
    constexpr int32_t kSparkKind = 19;
    // The last argument is always kind 19, whatever spark `kind` is passed.
    sink.Row(124, {at.X, at.Y, at.Height, kind, 0, e, kSparkKind});
}

void BtlTecStrikeRows(const BtlRowSink& sink, const BtlTecActor& a, const BtlTecBlow& b) {
    // A miss always writes the dodge op and op 165 (3). An unguarded miss stops there. A guarded
    // miss wraps the dodge between op 245 (enemy, 4) and op 244 (4) and then also writes the
    // landed rows as a non-critical hit, so the script holds both outcomes and the skips choose
    // between them.
    if (b.Roll == kBtlMiss) {
        if (b.Guarded) sink.Row(245, {b.Enemy, kMissSkip});
        sink.Row(b.Dodge);
        sink.Row(165, {kMissMarker});
        if (!b.Guarded) return;
        sink.Row(244, {kMissSkip});
    }
    Landed(sink, a, b, b.Roll == kBtlCritical);
}

// ---- Redirect, hold, releases ----------------------------------------------------------------------

void BtlTecBackRowRedirect(const BtlRowSink& sink, const BtlTecActor& a, bool full) {
    // Acts only when the flag is 1. The full form first plays the hop sound and walks the jump
    // arc, writing each step's MoveBy followed by op 2. Both forms end by releasing target-list
    // entry 1.
    if (a.Flag != 1) return;
    if (full) {
        BtlTecSound(sink, kHopSound);
        for (const BtlStep& s : BtlJumpArcTable) {
            sink.Row(BtlOps(BtlForm::Party).MoveBy, {BtlFixed(s.X), BtlFixed(s.Y)});
            sink.Row(2);
        }
    }
    sink.Row(68, {kShieldedEntry});
}

void BtlTecHoldBlock(const BtlRowSink& sink, const BtlTecActor& a, int32_t e, bool pose) {
    // Op 82 with the enemy opens the block and op 82 (−1) closes it. The stance figure, when asked
    // for, and the reaction hole rows sit between them.
    sink.Row(82, {e});
    if (pose) BtlTecFigure(sink, a, kStance);
    BtlReactionHole(sink, kBtlMemberHoleRows);
    sink.Row(82, {-1});
}

void BtlTecReleaseList(const BtlRowSink& sink, const BtlTecActor& a) {
    // Releases entries from 0 until the first −1. For example, a list of 2, 4, −1 writes op 68 (0)
    // and op 68 (1).
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) sink.Row(68, {i});
}
void BtlTecReleaseFirstEnemy(const BtlRowSink& sink) { sink.Row(65); }
void BtlTecReleaseFirstMember(const BtlRowSink& sink) { sink.Row(66); }

void BtlTecReleasePositions(const BtlRowSink& sink, std::initializer_list<int32_t> positions) {
    for (int32_t p : positions) {
        // Any position outside the formation, or whose order slot is not a party slot, is skipped
        // without a report.
        const int32_t slot = p >= 0 && p < kBtlFormationPositions ? GetOrderSlot(p) : -1;
        if (slot >= 0 && slot < kBtlPartySlots) sink.Row(67, {slot});
    }
}

void BtlTecReleaseColumn(const BtlRowSink& sink, const BtlTecActor& a) {
    // For column code 11, c is 1, so formation positions 1 and 1 + kBtlFrontRow are released.
    if (a.Code < kFirstColumnCode || a.Code > kLastColumnCode) return;
    const int32_t c = a.Code - kFirstColumnCode;
    BtlTecReleasePositions(sink, {c, c + kBtlFrontRow});
}

void BtlTecReleaseProtector(const BtlRowSink& sink, const BtlTecActor& a) {
    // The protector's own strikes hold nobody else.
    if (a.Character == kProtector) return;
    // The protector is released only when the actor has the Protected status and character 2 is in
    // the party.
    if (!BtlPartyStatusRead(a.Slot, BtlStatus::Protected).On || !IsInParty(kProtector)) return;
    sink.Row(67, {GetPartySlot(kProtector)});
}

// ---- Way home and end ------------------------------------------------------------------------------

void BtlTecReturn(const BtlRowSink& sink, const BtlTecActor& a, BtlPoint from, int32_t frames, BtlTecShows shows,
                  bool melee) {
    // Technique shows run back with the battle-set figure, and the others with the party loop
    // pose. Melee returns also write op 83 (−1) before the move home.
    if (shows == BtlTecShows::Technique) {
        BtlTecFigure(sink, a, kRunBack);
    } else {
        BtlTecPose(sink, kRunBack);
    }
    if (melee) sink.Row(83, {-1});
    BtlTecMove(sink, from, BtlTecHome(a), frames);
}

void BtlTecEnd(const BtlRowSink& sink, const BtlTecActor& a, BtlTecStance stance) {
    // The Pose stance ends through BtlMemberActionEnd. Otherwise the stance figure is written,
    // then op 9 and op 15.
    if (stance == BtlTecStance::Pose) {
        BtlMemberActionEnd(sink);
        return;
    }
    BtlTecFigure(sink, a, kStance);
    sink.Row(9);
    sink.Row(kOpEnd);
}
