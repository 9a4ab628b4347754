// The idioms every technique actor script is made of, one writer each: the
// effect-animation load, the poses and waits, the move, the voices, the sound
// row, the result row, the impact call, the strike rows, the back-row
// redirect, the hold block, the releases, the way home and the end. A
// technique's builder names them in its script's order with its own numbers;
// fixed runs of rows are row templates (battle/effects/effect_rows.h) whose
// holes BtlTecRows fills from the acting member.
//
// Every builder takes the same five arguments (party slot, technique index
// 0-9, target code, cursor, back-row flag), collects its script whole and
// places it once with BtlTecWriteScript: from the cursor, or from row 0 with
// the member's ScriptPc 0 when it would pass row 255 there (the rows before
// the cursor have played; a shout there is dropped). The cursor is left on
// the script's last row, its op 15.
//
// Outcomes are decided while the script is built: every random draw (hit
// counts, hit rolls, damage, status chances) is taken in the order of the
// rows that show it, and only where a row carries its result.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "battle/actions/action_rows.h"
#include "battle/battle_command.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "battle/effects/effect_rows.h"

constexpr int kBtlTecLevels = 4;
// A value per technique level 0-3.
using BtlTecLevelTable = std::array<int32_t, kBtlTecLevels>;

// The technique level 0-3 of `character`'s technique `index`: its SpellValue
// / 10000, read once at build time (a stray value is held to 0-3).
int32_t BtlTechniqueLevel(int32_t character, int32_t index);

// The acting member as its builders read it.
struct BtlTecActor {
    int32_t Slot;       // party slot 0-3: the buffer written, the sprite moved
    int32_t Character;  // its character id
    int32_t Index;      // technique index 0-9
    int32_t Code;       // target code
    int32_t Flag;       // 1: the back-row redirect applies
    int32_t Level;      // technique level 0-3

    // Sprite-animation slots: the battle figure (slot * 6 + 1) and the
    // effect animation k that op 196 loads (slot * 6 + 3 + k).
    int32_t BattleSet() const { return BtlPartyBattleMsa(Slot); }
    int32_t Anime(int32_t k = 0) const { return BtlPartyEffectMsa(Slot, k); }
    // The member's own voice channel, slot + 3.
    int32_t VoiceChannel() const;
    // Entry i (0-5) of its TargetList as it stands now; -1 past the list.
    int32_t Target(int32_t i) const;
};
// The actor of a builder's five arguments (the character from the slot, the
// level from its technique).
BtlTecActor BtlTecActorOf(int32_t slot, int32_t index, int32_t code, int32_t flag);

// ---- Row templates ----------------------------------------------------------------------------

// The holes of a technique's row templates; A and B are the builder's own.
namespace BtlTecHole {
constexpr int32_t Index = 0;      // technique index
constexpr int32_t Code = 1;       // target code
constexpr int32_t BattleSet = 2;  // slot * 6 + 1
constexpr int32_t Anime = 3;      // slot * 6 + 3
constexpr int32_t Channel = 4;    // slot + 3
constexpr int32_t Enemy = 5;      // the target code while it names an enemy slot 0-5, else -1
constexpr int32_t A = 6;
constexpr int32_t B = 7;
}  // namespace BtlTecHole

BtlRowParams BtlTecHoles(const BtlTecActor& a, int32_t holeA = 0, int32_t holeB = 0);
// The template rows in order with the actor's holes filled.
void BtlTecRows(const BtlRowSink& sink, const BtlTecActor& a, std::span<const BtlRowTemplate> rows,
                int32_t holeA = 0, int32_t holeB = 0);

// ---- The whole script --------------------------------------------------------------------------

// Places a collected actor script in the member's buffer at *cursor (from row
// 0 when it would pass row 255 there); the cursor ends on its last row.
void BtlTecPlaceScript(const BtlTecActor& a, const BtlScript& script, int32_t* cursor);

// Collects what `write`(sink) appends and places it (BtlTecPlaceScript).
template <class Write>
void BtlTecWriteScript(const BtlTecActor& a, int32_t* cursor, Write&& write) {
    BtlScript script;
    BtlScriptBegin(&script);
    write(BtlRowSink::Into(&script));
    BtlTecPlaceScript(a, script, cursor);
}

// ---- 1. Animation load -------------------------------------------------------------------------

// Op 196 (index, variant, k): the character's effect animation of the
// technique into slot * 6 + 3 + k.
void BtlTecLoadAnime(const BtlRowSink& sink, const BtlTecActor& a, int32_t variant = 0, int32_t k = 0);

// ---- 2. Poses and waits ------------------------------------------------------------------------

// Op 18 seq: sequence seq of the animation the sprite shows, looping.
void BtlTecPose(const BtlRowSink& sink, int32_t seq);
// Op 25 (slot * 6 + 1, seq): the battle figure's sequence, looping.
void BtlTecFigure(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq);
// Op 25 (slot * 6 + 3 + k, seq): the effect animation's sequence, looping.
void BtlTecAnimeLoop(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq, int32_t k = 0);
// Op 30 (slot * 6 + 3 + k, seq): the effect animation's sequence once,
// holding its last frame.
void BtlTecAnimeOnce(const BtlRowSink& sink, const BtlTecActor& a, int32_t seq, int32_t k = 0);
// Op 33: until the sprite's sequence has finished.
void BtlTecWaitAnime(const BtlRowSink& sink);
// Op 3 frames.
void BtlTecWait(const BtlRowSink& sink, int32_t frames);

// Op 223 (request, delta): tint request 0-25 raised (+1) or lowered (-1).
// A builder that raises one lowers it before its end.
void BtlTecTint(const BtlRowSink& sink, int32_t request, int32_t delta);

// ---- 3, 4. Moves and spots ---------------------------------------------------------------------

// The move idiom from `from` to `to` (pixels) in `frames` frames: op 4, op 38
// with the 16.16 step truncated toward zero, op 2, op 5, op 47 on `to`. A
// count below 1 writes no loop, only the op 47.
void BtlTecMove(const BtlRowSink& sink, BtlPoint from, BtlPoint to, int32_t frames);
// The member's home: its formation position's standing point.
BtlPoint BtlTecHome(const BtlTecActor& a);
// The melee approach spot: enemy slot e's standing point + (40, 20).
BtlPoint BtlTecApproachSpot(int32_t e);
// The standing point of formation position `position` less (dx, dy).
BtlPoint BtlTecPartySpot(int32_t position, int32_t dx, int32_t dy);

// ---- 5, 6. Voices ------------------------------------------------------------------------------

// The voice idiom: the file name into the character's voice buffer (`buffer`)
// and op 172 (slot + 3, 0) naming that buffer. Returns 1 when the row was
// written.
int BtlTecVoice(const BtlRowSink& sink, const BtlTecActor& a, const char* file,
                BtlVoiceBuffer buffer = BtlVoiceBuffer::First);
// The preloaded voice: loads the file into channel slot + 3 now (freed
// first); only when the load succeeds op 174 (slot + 3, 0) is written. Returns
// whether it loaded; hand that to BtlTecPreloadedVoiceEnd, which writes op
// 178 (slot + 3) and op 180 (slot + 3) for a loaded voice, nothing else.
bool BtlTecPreloadVoice(const BtlRowSink& sink, const BtlTecActor& a, const char* file);
void BtlTecPreloadedVoiceEnd(const BtlRowSink& sink, const BtlTecActor& a, bool loaded);

// ---- 7. Sound row ------------------------------------------------------------------------------

// Op 171 (0, file): a one-shot sound on a free channel.
void BtlTecSound(const BtlRowSink& sink, const char* file);

// ---- 8, 9. Result row and impact call ----------------------------------------------------------

// Op 216 (index, code): the technique's result on one target; it pays the
// cost when it plays. Op 217 (index, code): on the whole target list.
void BtlTecResult(const BtlRowSink& sink, const BtlTecActor& a);
void BtlTecResultAll(const BtlRowSink& sink, const BtlTecActor& a);
// Op 130 (index, code): the impact is built when the row plays. Op 36:
// until the impact has unlinked itself.
void BtlTecImpactCall(const BtlRowSink& sink, const BtlTecActor& a);
void BtlTecWaitImpact(const BtlRowSink& sink);

// ---- 10. Strike rows ---------------------------------------------------------------------------

// A spark placed over enemy e by an offset and a height (generic effect kind
// 19): op 124 (x, y, height, kind, 0, e, 19).
struct BtlTecSparkSpot {
    int32_t X = 0, Y = 0, Height = 0;
};
void BtlTecPlacedSpark(const BtlRowSink& sink, BtlTecSparkSpot at, int32_t kind, int32_t e);

// One blow on enemy Enemy as its rows show it. By Roll:
// - miss: Guarded: op 245 (e, 4), the dodge (Dodge, op 165 3), op 244 4, then
//   the hit's rows (a blow at an enemy already at HP 0 lands); otherwise the
//   dodge alone;
// - hit: op 133 (Damage, Style, 0), the reaction, op 117 hit spark;
// - critical: op 133 (Damage, Style, 1), or op 136 and op 158 (e, 8) when it
//   Shatters a frozen enemy; the reaction, op 117 critical spark.
// The reaction is op Reaction (84 or 85), or op 86 HoldFrames. A blow with
// SparkAt shows its spark as a placed spark (BtlTecPlacedSpark) instead.
struct BtlTecBlow {
    int32_t Enemy = 0;
    int32_t Roll = 0;         // kBtlMiss, kBtlHit, kBtlCritical
    int32_t Damage = 1;       // the number of a hit, a critical, a guarded miss
    int32_t Style = 0;        // digit style of op 133
    bool Shatter = false;
    int32_t Reaction = 84;    // 84, 85 or 86
    int32_t HoldFrames = 0;   // op 86's frames
    int32_t Dodge = 107;      // 107 (hits before the last) or 108 (the last)
    bool Guarded = false;
    int32_t Spark = -1;       // one spark kind for a hit and a critical; -1 the character's
    std::optional<BtlTecSparkSpot> SparkAt;  // a placed spark in place of op 117
};
void BtlTecStrikeRows(const BtlRowSink& sink, const BtlTecActor& a, const BtlTecBlow& blow);
// A blow's damage as it is shown: halved toward zero under the back-row
// redirect, then at least 1.
int32_t BtlTecShownDamage(const BtlTecActor& a, int32_t damage);
// Enemy slot e is frozen now (condition 8).
bool BtlTecEnemyFrozen(int32_t e);
// The character's spark kinds of a hit and of a critical.
int32_t BtlTecHitSpark(const BtlTecActor& a);
int32_t BtlTecCritSpark(const BtlTecActor& a);

// ---- 11. Back-row redirect ---------------------------------------------------------------------

// Under the redirect (the flag 1): the full form hops (op 171 (0,
// "WAV\028.wav"), eight jump-arc steps of op 38 each with op 2), then op 68 1
// releases the enemy behind; the short form writes the op 68 1 alone.
// Nothing without the flag.
void BtlTecBackRowRedirect(const BtlRowSink& sink, const BtlTecActor& a, bool full);

// ---- 12. Hold block ----------------------------------------------------------------------------

// Op 82 e, op 25 (slot * 6 + 1, 0) when `pose`, then the reaction hole (op 2,
// 27 rows of op 1 whose first is the member's ReactPos and ReactBase, op 81
// -28) and op 82 -1: the member waits in front of enemy e while it is held.
void BtlTecHoldBlock(const BtlRowSink& sink, const BtlTecActor& a, int32_t e, bool pose);

// ---- 13. Releases ------------------------------------------------------------------------------

// Op 68 i for each TargetList entry i up to the first -1.
void BtlTecReleaseList(const BtlRowSink& sink, const BtlTecActor& a);
// Op 65 (the first target as an enemy) / op 66 (as a party member).
void BtlTecReleaseFirstEnemy(const BtlRowSink& sink);
void BtlTecReleaseFirstMember(const BtlRowSink& sink);
// Op 67 with the party slot at each formation position; a free position
// writes nothing.
void BtlTecReleasePositions(const BtlRowSink& sink, std::initializer_list<int32_t> positions);
// The positions c and c + 3 of column target code 10-12 (c = code - 10);
// nothing for any other code.
void BtlTecReleaseColumn(const BtlRowSink& sink, const BtlTecActor& a);
// Op 67 with character 2's party slot while the member is under its
// protection (status 18) at build time.
void BtlTecReleaseProtector(const BtlRowSink& sink, const BtlTecActor& a);

// ---- 14. Way home and end ----------------------------------------------------------------------

// What the member's sprite shows when it turns home.
enum class BtlTecShows { BattleSet, Technique };
// Op 18 3 (op 25 (slot * 6 + 1, 3) while the technique's animation shows),
// op 83 -1 after a melee strike, then the move home in `frames` frames.
void BtlTecReturn(const BtlRowSink& sink, const BtlTecActor& a, BtlPoint from, int32_t frames, BtlTecShows shows,
                  bool melee);
// The end: op 18 0 (op 25 (slot * 6 + 1, 0) for a member that never moved),
// op 9, op 15.
enum class BtlTecStance { Pose, Figure };
void BtlTecEnd(const BtlRowSink& sink, const BtlTecActor& a, BtlTecStance stance = BtlTecStance::Pose);
