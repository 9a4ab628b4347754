// The enemy-skill impacts (BtlEnemySkillImpact, reached by op 131) and
// their dispatch table: what reaches the party, and the outcome the enemy's
// op 207 left (or, for types 31-34, the damage worked out here), applied per
// listed member.
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/skill_dispatch.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/technique_effects.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"
#include "engine/anime.h"

namespace {

using F = BtlSkillHitForm;

// The opcodes of the rows this file writes; each row is an op followed by its arguments, appended
// where the writer's cursor points.
constexpr int32_t kOpLoop = 4, kOpLoopEnd = 5, kOpInner = 6, kOpInnerEnd = 7, kOpYield = 2, kOpWait = 3;
constexpr int32_t kOpSound = 171, kOpOwnSound = 173, kOpPlayOwn = 175, kOpStopOwn = 177, kOpFreeOwn = 181;
constexpr int32_t kOpSpawnAt = 125, kOpSpawnAfter = 126, kOpGeneric = 127, kOpWaitSprite = 35;
constexpr int32_t kOpDamage = 145, kOpHeavyHurt = 103, kOpGauge = 89, kOpSpark = 120;
constexpr int32_t kOpCondition = 157, kOpClear = 159, kOpStatus = 161, kOpStatusEnd = 162;
// kFrozen is the condition op 159 clears on a thaw, kLongRounds the duration given with op 161,
// and kOnce the flag passed both to spawn rows and to AnimeSetFlags.
constexpr int32_t kFrozen = 8, kLongRounds = 999, kOnce = 1;
// The enemy's target list is six script variables from TargetList on; ListOf reads exactly these.
constexpr int32_t kListEntries = 6;
constexpr int32_t kStrikePercent = 60;
// The MSA slot of the extra sprite that type 34 spawns on each frame of its stream.
constexpr int32_t kLastSparkMsa = kBtlHitSparkMsaBase + 11;
// The name carried by this file's diagnostics and by its enemy-slot checks.
constexpr const char* kWhat = "enemy skill impact";

// Impact object s and the cursor into its list.
struct Writer {
    // S is the impact object's number. Cursor points at the single row index that every sink made
    // from this writer shares, so a head and then the tail append one after the other.
    int32_t S;
    int32_t* Cursor;
    // Each call builds a fresh sink over the same object and cursor, so rows written through any
    // of them advance the one cursor.
    BtlRowSink Sink() const { return BtlRowSink::At(BtlEffectObject(S), Cursor); }
};

void Sound(const BtlRowSink& sink, const char* file) { BtlImpactSoundRow(sink, kOpSound, file); }

// The enemy's sound channel rows: load, play looping / stop, free.
void OwnSound(const BtlRowSink& sink, const char* file) {
    // Loads the file onto the enemy's own channel with op 173, then starts it with argument 1
    // through op 175. Each head that opens the channel closes it with OwnSoundEnd.
    BtlImpactSoundRow(sink, kOpOwnSound, file);
    sink.Row(kOpPlayOwn, {1});
}
void OwnSoundEnd(const BtlRowSink& sink) {
    // The channel is stopped before it is freed.
    sink.Row(kOpStopOwn);
    sink.Row(kOpFreeOwn);
}

// The type's offset within its group: type 14 in group 13-16 gives 1, and a single-type group
// always gives 0.
int32_t Strength(int32_t type, const BtlSkillImpactConsts& c) { return type - c.First; }

// The members of the enemy's list: entries 0-5 in order, -1 skipped; an
// entry naming no party slot is skipped too (diagnostic).
struct Members {
    // Slot holds only valid party slots, packed from index 0. Only Count of them are used, so
    // begin and end let a range-for walk just the members found.
    int32_t Slot[kListEntries] = {};
    int32_t Count = 0;
    const int32_t* begin() const { return Slot; }
    const int32_t* end() const { return Slot + Count; }
};
Members ListOf(int32_t e) {
    Members m;
    const BtlBattlerRecord& r = *BtlObjectRecord(BtlEnemyObject(e).Object);
    for (int32_t i = 0; i < kListEntries; ++i) {
        const int32_t t = r.ScriptVars[BtlVar::TargetList + i];
        // -1 marks an empty entry and is skipped quietly. For the list 2, -1, 0, -1, -1, -1 the
        // members are 2 then 0, and Count is 2.
        if (t == -1) continue;
        if (t < 0 || t >= kBtlPartySlots) {
            BtlReportFault(BtlFault::BadArgument, "%s: list entry %d names party slot %d, skipped", kWhat, i, t);
            continue;
        }
        m.Slot[m.Count++] = t;
    }
    return m;
}

// The amount the enemy left for party slot t, read from its script variables at Amounts + t. The
// tail uses it for every type below 31.
int32_t AmountFor(int32_t e, int32_t t) {
    return BtlObjectRecord(BtlEnemyObject(e).Object)->ScriptVars[BtlVar::Amounts + t];
}

// Written straight into the impact object's record in fixed point. FullHead calls it before the
// head's rows, so the object starts in place.
void SetPosition(int32_t s, int32_t x, int32_t y, int32_t z) {
    BtlBattlerRecord& r = *BtlObjectRecord(BtlEffectObject(s).Object);
    r.PosX = BtlFixed(x);
    r.PosY = BtlFixed(y);
    r.PosZ = BtlFixed(z);
}

// ---- Heads -------------------------------------------------------------------------------------------

// The corners of a position, in the order the spawns take them.
constexpr BtlPoint kCorners[4] = {{-24, -12}, {24, -12}, {-24, 12}, {24, 12}};
// Sprite `seq` of MSA slot `msa` at party standing position P (y one lower).
void SpawnAt(const BtlRowSink& sink, BtlPoint p, int32_t msa, int32_t seq, int32_t dz = 1) {
    sink.Row(kOpSpawnAt, {p.X, p.Y + 1, dz, msa, seq, kOnce, 0, 0});
}
// The same at the four corners of P.
void SpawnAtCorners(const BtlRowSink& sink, BtlPoint p, int32_t msa, int32_t seq, int32_t dz = 1) {
    // Offsets of ±24 in x and ±12 in y: for P (100, 50) the four spawns land at (76, 38), (124,
    // 38), (76, 62) and (124, 62).
    for (const BtlPoint& c : kCorners) SpawnAt(sink, {p.X + c.X, p.Y + c.Y}, msa, seq, dz);
}
// `each`(P) for the six party standing positions.
template <class Each>
void EachPosition(Each&& each) {
    // Walks BtlPositionTable.Party in table order. No occupancy is checked, so the heads spawn at
    // every standing position.
    for (const BtlPoint& p : BtlPositionTable.Party) each(p);
}
void SpawnAtAll(const BtlRowSink& sink, int32_t msa, int32_t seq, int32_t dz = 1) {
    EachPosition([&](BtlPoint p) { SpawnAt(sink, p, msa, seq, dz); });
}

// The poison burst of types 13 and 16: sequence 0 of 28 + 7e, then of 25 +
// 7e, at each position (or at each corner of each), and 18 frames.
void PoisonBurst(const BtlRowSink& sink, int32_t e, bool corners) {
    // Each point gets two sprites, effect slot 0 and own slot 1. With corners that is 6 positions
    // × 4 corners × 2 = 48 spawns, followed by an 18-frame wait.
    Sound(sink, "WAV\\116.wav");
    Sound(sink, "WAV\\507.wav");
    EachPosition([&](BtlPoint p) {
        for (int32_t k = 0; k < (corners ? 4 : 1); ++k) {
            const BtlPoint at = corners ? BtlPoint{p.X + kCorners[k].X, p.Y + kCorners[k].Y} : p;
            SpawnAt(sink, at, BtlEnemyEffectMsa(e, 0), 0);
            SpawnAt(sink, at, BtlEnemyOwnMsa(e, 1), 0);
        }
    });
    sink.Row(kOpWait, {18});
}

// Op 120 (t, kind) for every member of the list.
void SparkAll(const BtlRowSink& sink, int32_t e, int32_t kind) {
    // Each call runs ListOf again, so a bad entry is reported again every time.
    for (int32_t t : ListOf(e)) sink.Row(kOpSpark, {t, kind});
}

// Six generic effects of `kind`, numbered 0-5.
void SixGeneric(const BtlRowSink& sink, BtlImpactPoint at, int32_t msa, int32_t strength, int32_t kind) {
    // The six rows share one point, MSA, strength and kind, and differ only in the index i.
    for (int32_t i = 0; i < 6; ++i) sink.Row(kOpGeneric, {at.X, at.Y, at.Z, msa, strength, i, kind, 0});
}

// Types 0 and 5-8: the burst of six, the gathered one, the scatter of six,
// the enemy's channel held 28 frames.
struct BurstHead {
    BtlImpactPoint At;
    int32_t First;  // the three kinds First, First + 1, First + 2
};
// Type 0 passes strength 0 with kinds 54-56 at (38, 0, 40). Types 5-8 pass their strength with
// kinds 58-60 at (48, 24, 24). The scatter always uses the origin, and the own channel plays
// through the 28-frame wait.
void Head0or5(const BtlRowSink& sink, int32_t e, int32_t strength, BurstHead h) {
    const int32_t msa = BtlEnemyOwnMsa(e, 0);
    Sound(sink, "WAV\\108.wav");
    SixGeneric(sink, h.At, msa, strength, h.First);
    sink.Row(kOpWait, {16});
    Sound(sink, "WAV\\108.wav");
    sink.Row(kOpGeneric, {h.At.X, h.At.Y, h.At.Z, msa, strength, 0, h.First + 1, 0});
    sink.Row(kOpWait, {16});
    Sound(sink, "WAV\\085.wav");
    SixGeneric(sink, {0, 0, 0}, msa, strength, h.First + 2);
    OwnSound(sink, "WAV\\108b.wav");
    sink.Row(kOpWait, {28});
    OwnSoundEnd(sink);
    Sound(sink, "WAV\\108.wav");
}

// One kind-57 burst, then sounds and waits of 16 + 16 + 36 = 68 frames.
void Head1to4(const BtlRowSink& sink, int32_t e, int32_t strength) {
    Sound(sink, "WAV\\108.wav");
    SixGeneric(sink, {48, 24, 24}, BtlEnemyEffectMsa(e, 0), strength, 57);
    sink.Row(kOpWait, {16});
    Sound(sink, "WAV\\108.wav");
    sink.Row(kOpWait, {16});
    Sound(sink, "WAV\\108.wav");
    Sound(sink, "WAV\\072-b.wav");
    sink.Row(kOpWait, {36});
}

// The impact's own sprite is started while building, at enemy slot 2's
// position + (48, 24), height 24, freed at its end.
void Head9to12(const BtlRowSink& sink, int32_t s, int32_t e, int32_t strength) {
    const BtlPoint q = BtlEnemyStand(2);
    // The sprite instance is the effect instance base plus s, so each impact object drives its
    // own. It is started by this call at build time, not by a row.
    const int32_t inst = kBtlEffectInstanceBase + s;
    SPR_SetSpriteAnime2(inst, q.X + 48, q.Y + 24, 24, BtlEnemyEffectMsa(e, 0), 0);
    AnimeSetFlags(inst, kOnce);
    // Strength 0 gives 4 crackles and strength 3 gives 10. Each crackle is a sound and a 2-frame
    // wait, and the later wait pads the total to 27 frames: 10 crackles take 20 frames, then 7
    // more. For strengths 0-3 that wait stays positive.
    const int32_t crackles = 4 + 2 * strength;
    Sound(sink, "WAV\\110.wav");
    sink.Row(kOpWaitSprite);
    SixGeneric(sink, {0, 0, 0}, BtlEnemyEffectMsa(e, 0), strength, 61);
    Sound(sink, "WAV\\065.wav");
    sink.Row(kOpWait, {48});
    sink.Row(kOpWait, {8});
    SparkAll(sink, e, 6);
    sink.Row(kOpLoop, {crackles});
    Sound(sink, "WAV\\111.wav");
    sink.Row(kOpWait, {2});
    sink.Row(kOpLoopEnd);
    sink.Row(kOpWait, {27 - 2 * crackles});
    Sound(sink, "WAV\\072-b.wav");
}

void Head23(const BtlRowSink& sink, int32_t e) {
    Sound(sink, "WAV\\112.wav");
    // Ops 4 and 6 carry the repeat counts 64 and 4 around a single kind-63 generic row and a
    // yield. Its fourth argument is e itself.
    sink.Row(kOpLoop, {64});
    sink.Row(kOpInner, {4});
    sink.Row(kOpGeneric, {0, 0, 0, e, 0, 0, 63, 0});
    sink.Row(kOpInnerEnd);
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
    SparkAll(sink, e, 6);
    sink.Row(kOpWait, {27});
}

// The stream from the enemy: one sprite each frame 24 pixels below the
// point, moving (12, 6) a frame, sinking by oz over its first 8 frames.
void Head30(const BtlRowSink& sink, int32_t e, int32_t oz) {
    const BtlFormOps ops = BtlOps(BtlForm::Effect);
    const int32_t msa = BtlEnemyEffectMsa(e, 0);
    // Per frame, each block writes a spawn 24 below, a move of (12, 6) in fixed point, and, when
    // sink8 is set, a rise of -(oz × 8192). 8192 is an eighth of 65536, so the 8 sinking frames
    // lower the stream by oz whole units; for oz 16 that is -131072 per frame.
    auto stream = [&](int32_t frames, int32_t seq, bool sink8) {
        sink.Row(kOpLoop, {frames});
        sink.Row(kOpSpawnAfter, {0, 24, 0, msa, seq, kOnce, 0, 0});
        sink.Row(ops.MoveBy, {BtlFixed(12), BtlFixed(6)});
        if (sink8) sink.Row(ops.Rise, {-(oz * 8192)});
        sink.Row(kOpYield);
        sink.Row(kOpLoopEnd);
    };
    OwnSound(sink, "WAV\\108b.wav");
    // Sequences 4 and 5 run four frames each, which makes the 8 sinking frames. Sequence 6 then
    // runs 16 frames level.
    stream(4, 4, true);
    stream(4, 5, true);
    stream(16, 6, false);
    sink.Row(kOpWait, {24});
    OwnSoundEnd(sink);
    Sound(sink, "WAV\\108.wav");
}

void Head31to34(const BtlRowSink& sink, int32_t e, int32_t type, int32_t strength) {
    // The sequence is chosen by strength, and strengths 2 and 3 share sequence 6.
    static constexpr int32_t kSeq[4] = {4, 5, 6, 6};
    OwnSound(sink, "WAV\\108b.wav");
    sink.Row(kOpLoop, {16});
    // Moves (32, 16) per frame for 16 frames, 512 by 256 in all, leaving a sprite at each step.
    // Type 34 adds a second sprite 32 high with a sound string index.
    sink.Row(BtlOps(BtlForm::Effect).MoveBy, {BtlFixed(32), BtlFixed(16)});
    sink.Row(kOpSpawnAfter, {0, 0, 0, BtlEnemyEffectMsa(e, 0), kSeq[strength], kOnce, 0, 0});
    if (type == 34)
        sink.Row(kOpSpawnAfter, {0, 0, 32, kLastSparkMsa, 0, kOnce, 0, BtlStringIndex("WAV\\083.wav")});
    sink.Row(kOpYield);
    sink.Row(kOpLoopEnd);
    sink.Row(kOpWait, {24});
    OwnSoundEnd(sink);
}

// ---- The tail ---------------------------------------------------------------------------------------

void Thaw(const BtlRowSink& sink, int32_t t) {
    // Only a member that the enemy-side check finds frozen gets the sound and the clear.
    if (!BtlImpactTargetFrozen(BtlCasterSide::Enemy, t)) return;
    Sound(sink, "WAV\\111.wav");
    sink.Row(kOpClear, {t, kFrozen});
}

// The condition of the group on member t: whenever it can be inflicted, or
// on a roll below the strength's rate (the roll drawn for every member).
void Condition(const BtlRowSink& sink, const BtlSkillImpactConsts& c, int32_t type, int32_t t) {
    // Type Last takes LastCondition: in group 13-16, type 16 takes condition 1 and types 13-15
    // take 0. A negative condition skips everything.
    const int32_t condition = type == c.Last ? c.LastCondition : c.Condition;
    if (condition < 0) return;
    // With a rate, the chance grows with strength. Group 17-20 has rate 5, so type 17 passes 5 and
    // type 20 passes 20. A rate of 0 inflicts whenever BtlCanInflictCondition allows it.
    if (c.ConditionRate > 0) {
        BtlSpellConditionRow(sink, BtlCasterSide::Enemy, t, condition, c.ConditionRate * (Strength(type, c) + 1));
    } else if (BtlCanInflictCondition(t, condition)) {
        sink.Row(kOpCondition, {t, condition});
    }
}

void Tail(const BtlRowSink& sink, int32_t e, int32_t type, const BtlSkillImpactConsts& c, bool full) {
    const int32_t strength = Strength(type, c);
    // Types 31-34 work out damage per member here. Every other type uses the stored amount.
    const bool ownDamage = type >= 31;
    for (int32_t t : ListOf(e)) {
        // Only the full form draws the member sprite, and only where the table gives a sequence:
        // type 0 uses 6, and types 5-8 use 4, 5, 6 and 6.
        if (full && c.MemberSeq[strength] >= 0) {
            const BtlPoint p = BtlMemberStand(t);
            sink.Row(kOpSpawnAt, {p.X, p.Y, 1, BtlEnemyOwnMsa(e, 1), c.MemberSeq[strength], kOnce, 0, 0});
        }
        const int32_t amt = ownDamage ? BtlEnemySkillStrikeDamage(e, t) : AmountFor(e, t);
        // Form A routes through BtlSpellHitMember, which is told to ask about nullification. The
        // condition follows only when that call returns false.
        if (c.Form == F::A) {
            BtlSpellElementHit hit = BtlSpellHitOf(c.Element);
            hit.AsksNullified = true;
            hit.Spark = c.Spark;
            if (!BtlSpellHitMember(sink, hit, t, amt, true)) Condition(sink, c, type, t);
        } else {
            // Form B shows 0 for a member whose element is nullified, yet still passes the full
            // amount to the gauge row. BUnasked never asks, so it always shows the amount.
            const bool nullified = c.Form == F::B && BtlElementNullified(t, c.Element) != 0;
            sink.Row(kOpDamage, {nullified ? 0 : amt, c.Element, 0, t});
            sink.Row(kOpHeavyHurt, {t});
            sink.Row(kOpGauge, {amt, c.Element, t});
            if (c.Spark >= 0) sink.Row(kOpSpark, {t, c.Spark});
            Condition(sink, c, type, t);
            // Only group 9-12 sets a status here: entry 5 with its strength for 999 rounds, then
            // op 162 with entry 2.
            if (c.StatusSet >= 0) {
                sink.Row(kOpStatus, {t, c.StatusSet, strength, kLongRounds});
                sink.Row(kOpStatusEnd, {t, c.StatusEnd});
            }
        }
        // The thaw comes last for each member, after damage and condition. Groups 1-4, 30 and
        // 31-34 have it.
        if (c.Thaw) Thaw(sink, t);
    }
}

// The short rows before the tail.
void ShortRows(const BtlRowSink& sink, int32_t e, int32_t first) {
    // Keyed by the group's first type. Groups 0, 5, 30 and 31 write no short rows. Group 9 adds a
    // sound, then falls into group 23's sparks and 27-frame wait.
    switch (first) {
        case 1:
            Sound(sink, "WAV\\108.wav");
            Sound(sink, "WAV\\072-b.wav");
            break;
        case 9:
            Sound(sink, "WAV\\072-b.wav");
            [[fallthrough]];
        case 23:
            SparkAll(sink, e, 6);
            sink.Row(kOpWait, {27});
            break;
        case 13:
            Sound(sink, "WAV\\507.wav");
            Sound(sink, "WAV\\072-b.wav");
            break;
        case 17: Sound(sink, "WAV\\072-b.wav"); break;
        default: break;
    }
}

// Takes the impact object, links it with the enemy, writes `rows`(writer)
// then 17 and 15.
template <class Rows>
void Build(int32_t e, int32_t type, Rows&& rows) {
    if (!BtlCheckEnemySlot(e, kWhat)) return;
    // With no free effect object, the enemy's LinkObj becomes -1 and no rows are written.
    if (BtlEffectSlotFree() < 0) {
        BtlReportFault(BtlFault::NoFreeObject, "enemy slot %d: skill %d finds no free effect object, its impact is lost",
                       e, type);
        BtlObjectRecord(BtlEnemyObject(e).Object)->LinkObj = -1;
        return;
    }
    // If the start is not taken, nothing is written. Otherwise the list begins at row 0 of the new
    // impact object.
    const BtlSpellImpactStart start = BtlSpellImpactBeginShort(BtlEnemyCaster(e), type);
    if (!start.Taken()) return;
    int32_t cursor = 0;
    const Writer w{start.Effect, &cursor};
    rows(w);
    // Closes the list after whatever rows were written.
    BtlSpellImpactEnd(w.Sink(), false);
}

using HeadFn = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t*);
// Both tables are indexed by strength. In the 17-20 table, types 19 and 20 share a head.
constexpr HeadFn kHeads13[4] = {BtlEnemySkillImpactHead13, BtlEnemySkillImpactHead14, BtlEnemySkillImpactHead15,
                                BtlEnemySkillImpactHead16};
constexpr HeadFn kHeads17[4] = {BtlEnemySkillImpactHead17, BtlEnemySkillImpactHead18,
                                BtlEnemySkillImpactHead19to20, BtlEnemySkillImpactHead19to20};

// The full head of `type` (group c); places the impact object first.
void FullHead(const Writer& w, int32_t e, int32_t type, int32_t code, const BtlSkillImpactConsts& c) {
    const BtlRowSink sink = w.Sink();
    const int32_t strength = Strength(type, c);
    // Groups 9, 30 and 31 handle the object's place themselves and return. Every other group is
    // placed at the origin first.
    switch (c.First) {
        case 9: Head9to12(sink, w.S, e, strength); return;
        case 30: {
            const BtlImpactPoint at = BtlImpactEnemySprite(e);
            const BtlMonsterSpriteRow& o = BtlMonsterSprite(BtlEnemy(e)->MonsterId);
            // The object starts at the enemy sprite point plus the monster's origin offsets, and
            // OriginZ becomes the stream's sink.
            SetPosition(w.S, at.X + o.OriginX, at.Y + o.OriginY, at.Z + o.OriginZ);
            Head30(sink, e, o.OriginZ);
            return;
        }
        case 31: {
            const BtlImpactPoint at = BtlImpactEnemySprite(e);
            // The object starts at the enemy sprite point, one lower, at height 1.
            SetPosition(w.S, at.X, at.Y + 1, 1);
            Head31to34(sink, e, type, strength);
            return;
        }
        default: break;
    }
    SetPosition(w.S, 0, 0, 0);
    switch (c.First) {
        case 0: Head0or5(sink, e, 0, {{38, 0, 40}, 54}); break;
        case 1: Head1to4(sink, e, strength); break;
        case 5: Head0or5(sink, e, strength, {{48, 24, 24}, 58}); break;
        case 13: kHeads13[strength](w.S, e, type, code, w.Cursor); break;
        case 17:
            // These heads receive the writer's object and cursor, so their rows land in the same
            // list before the sound.
            kHeads17[strength](w.S, e, type, code, w.Cursor);
            Sound(sink, "WAV\\072-b.wav");
            break;
        case 23: Head23(sink, e); break;
        default: break;
    }
}

const BtlSkillImpactConsts* ConstsOf(int32_t type) {
    const BtlSkillImpactConsts* c = BtlFindSkillImpactConsts(type);
    // No constants group covers types 21, 22 or 24-29. Such a type is reported, and the builder
    // takes no object.
    if (!c) BtlReportFault(BtlFault::BadArgument, "%s: type %d has no impact", kWhat, type);
    return c;
}

}  // namespace

// ---- Tables ------------------------------------------------------------------------------------------

const BtlSkillImpactConsts BtlSkillImpactConstTable[kBtlSkillImpactConsts] = {
    {0, 0, 5, F::A, 8, 9, 9, 0, -1, -1, false, {6, -1, -1, -1}},
    {1, 4, 0, F::B, 5, 7, 7, 0, 3, 0, true, {-1, -1, -1, -1}},
    {5, 8, 5, F::BUnasked, 8, 9, 9, 0, -1, -1, false, {4, 5, 6, 6}},
    {9, 12, 1, F::B, -1, -1, -1, 0, 5, 2, false, {-1, -1, -1, -1}},
    {13, 16, 2, F::B, 7, 0, 1, 0, 4, 1, false, {-1, -1, -1, -1}},
    {17, 20, 3, F::B, 9, 4, 4, 5, -1, -1, false, {-1, -1, -1, -1}},
    {23, 23, 1, F::B, -1, -1, -1, 0, -1, -1, false, {-1, -1, -1, -1}},
    {30, 30, 0, F::A, 5, -1, -1, 0, -1, -1, true, {-1, -1, -1, -1}},
    {31, 34, 0, F::A, 5, -1, -1, 0, -1, -1, true, {-1, -1, -1, -1}},
};

// Returns the first group whose range holds type. The ranges do not overlap.
const BtlSkillImpactConsts* BtlFindSkillImpactConsts(int32_t type) {
    for (const BtlSkillImpactConsts& c : BtlSkillImpactConstTable)
        if (type >= c.First && type <= c.Last) return &c;
    return nullptr;
}

namespace {

// Pairs the full and short builders; BtlScriptTriple picks one when the case is called.
constexpr BtlEnemySkillImpactPair kBuilt{BtlEnemySkillImpactFull, BtlEnemySkillImpactShort};

}  // namespace

// Types 28 and 29 have empty builders and start an aura instead. Types 21, 22 and 24-27 have no
// case.
const BtlEnemySkillImpactCase BtlEnemySkillImpactCases[kBtlEnemySkillImpactCases] = {
    {0, 0, kBuilt},   {1, 4, kBuilt},   {5, 8, kBuilt},   {9, 12, kBuilt}, {13, 16, kBuilt},
    {17, 20, kBuilt}, {23, 23, kBuilt}, {28, 28, {}, BtlStartEnemyAuraA}, {29, 29, {}, BtlStartEnemyAuraB},
    {30, 34, kBuilt},
};

const BtlEnemySkillImpactCase* BtlFindEnemySkillImpactCase(int32_t type) {
    for (const BtlEnemySkillImpactCase& c : BtlEnemySkillImpactCases)
        if (type >= c.First && type <= c.Last) return &c;
    return nullptr;
}

// ---- The dispatcher ------------------------------------------------------------------------------

// A type without an impact takes nothing and changes no link.
void BtlEnemySkillImpact(int32_t index, int32_t kind, int32_t target) {
    if (!BtlCheckEnemySlot(index, kWhat)) return;
    const BtlEnemySkillImpactCase* c = BtlFindEnemySkillImpactCase(kind);
    if (!c) return;
    // An aura case never reaches the builders and takes no impact object.
    if (c->Aura) {
        c->Aura(index, kind, target);
    } else {
        c->Builders(index, kind, target);
    }
}

// ---- Builders ------------------------------------------------------------------------------------------

void BtlEnemySkillImpactFull(int32_t e, int32_t type, int32_t code) {
    // The constants are looked up before Build, so an uncovered type takes no object and changes
    // no link.
    const BtlSkillImpactConsts* c = ConstsOf(type);
    if (!c) return;
    Build(e, type, [&](const Writer& w) {
        FullHead(w, e, type, code, *c);
        Tail(w.Sink(), e, type, *c, true);
    });
}

// The short form ignores the target code; only the full heads of 13-20 receive it.
void BtlEnemySkillImpactShort(int32_t e, int32_t type, int32_t) {
    const BtlSkillImpactConsts* c = ConstsOf(type);
    if (!c) return;
    Build(e, type, [&](const Writer& w) {
        ShortRows(w.Sink(), e, c->First);
        Tail(w.Sink(), e, type, *c, false);
    });
}

void BtlEnemySkillImpactHead13(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    PoisonBurst(Writer{s, cursor}.Sink(), e, false);
}

// An effect sprite at each position, 36 frames, then the own slot 1 sprite at each position and an
// 18-frame wait.
void BtlEnemySkillImpactHead14(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    const BtlRowSink sink = Writer{s, cursor}.Sink();
    Sound(sink, "WAV\\112.wav");
    SpawnAtAll(sink, BtlEnemyEffectMsa(e, 0), 1);
    sink.Row(kOpWait, {36});
    Sound(sink, "WAV\\116.wav");
    Sound(sink, "WAV\\507.wav");
    SpawnAtAll(sink, BtlEnemyOwnMsa(e, 1), 0);
    sink.Row(kOpWait, {18});
}

// Both sprites are paired at each centre. After 36 frames the own sprite appears at every corner.
void BtlEnemySkillImpactHead15(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    const BtlRowSink sink = Writer{s, cursor}.Sink();
    Sound(sink, "WAV\\112.wav");
    Sound(sink, "WAV\\507.wav");
    EachPosition([&](BtlPoint p) {
        SpawnAt(sink, p, BtlEnemyEffectMsa(e, 0), 1);
        SpawnAt(sink, p, BtlEnemyOwnMsa(e, 1), 0);
    });
    sink.Row(kOpWait, {36});
    Sound(sink, "WAV\\116.wav");
    Sound(sink, "WAV\\507.wav");
    EachPosition([&](BtlPoint p) { SpawnAtCorners(sink, p, BtlEnemyOwnMsa(e, 1), 0); });
    sink.Row(kOpWait, {18});
}

void BtlEnemySkillImpactHead16(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    const BtlRowSink sink = Writer{s, cursor}.Sink();
    Sound(sink, "WAV\\112.wav");
    // Opens with an own slot 2 sprite at party position 4 alone, then a burst at the centres and a
    // burst at the corners.
    SpawnAt(sink, BtlPositionTable.Party[4], BtlEnemyOwnMsa(e, 2), 3);
    sink.Row(kOpWait, {16});
    PoisonBurst(sink, e, false);
    PoisonBurst(sink, e, true);
}

namespace {

// Heads 17 and 18: the flash at each position, the wait, the sparks at the
// corners (8 high).
void ConfusionHead(int32_t s, int32_t e, int32_t* cursor, int32_t wait) {
    // The corner sparks spawn with dz 8. Head 17 waits 18 frames before them and head 18 waits 15.
    const BtlRowSink sink = Writer{s, cursor}.Sink();
    Sound(sink, "WAV\\504.wav");
    SpawnAtAll(sink, BtlEnemyEffectMsa(e, 1), 0);
    sink.Row(kOpWait, {wait});
    EachPosition([&](BtlPoint p) { SpawnAtCorners(sink, p, BtlEnemyEffectMsa(e, 0), 4, 8); });
}

}  // namespace

void BtlEnemySkillImpactHead17(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    ConfusionHead(s, e, cursor, 18);
}
void BtlEnemySkillImpactHead18(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    ConfusionHead(s, e, cursor, 15);
}

// Between the flash and the sparks, an effect slot 2 sprite appears at every corner, with waits of
// 6 and 15 frames.
void BtlEnemySkillImpactHead19to20(int32_t s, int32_t e, int32_t, int32_t, int32_t* cursor) {
    const BtlRowSink sink = Writer{s, cursor}.Sink();
    Sound(sink, "WAV\\504.wav");
    SpawnAtAll(sink, BtlEnemyEffectMsa(e, 1), 0);
    sink.Row(kOpWait, {6});
    Sound(sink, "WAV\\504.wav");
    EachPosition([&](BtlPoint p) { SpawnAtCorners(sink, p, BtlEnemyEffectMsa(e, 2), 0); });
    sink.Row(kOpWait, {15});
    EachPosition([&](BtlPoint p) { SpawnAtCorners(sink, p, BtlEnemyEffectMsa(e, 0), 4, 8); });
}

// Element 0, strength 60, and a final rate argument of 1. The result is returned as the rate
// leaves it, with no lower bound applied here.
int32_t BtlEnemySkillStrikeDamage(int32_t e, int32_t t) {
    int32_t d = BtlEnemySpecialDamage(e, t, 0, kStrikePercent);
    BtlEnemyElementRateEx(e, 0, t, &d, 1);
    return d;
}
