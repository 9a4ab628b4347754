// Generic effect kinds 17-34: the technique kinds, most of which decide an
// outcome when the op runs: chained strikes with hit rolls (17, 18), strikes
// and pieces on random enemies (22-25), gauge pop-ups (26-28), conditions by
// chance (29, 32), a defeat by a monster flag (30), a given condition (34).
// A selector kind decides once and writes the decided rows into either form,
// so both forms apply the same outcome; the short form keeps those rows and
// leaves out the sprite, the motion and the sounds around them.
//
// Opcodes of the rows besides those of the spell kinds: 1 nothing; 50/51
// place; 61 brightness byte +=; 99 hurt or defeated reaction of an enemy; 100
// hurt reaction held; 114 knock-back; 119/121 hit spark at an enemy / a
// point; 138/139 marker 7 / 8 and HP 0; 141 number and HP down; 156 set an
// enemy's condition; 158 clear an enemy's condition; 167 marker; 244 jump;
// 245 jump when the enemy's HP is 0.
#include <cstdint>
#include <span>

#include "battle/actions/generic_kinds.h"
#include "battle/battle_op_args.h"
#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "battle/trig_tables.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

using Rows = std::span<const BtlRowTemplate>;

// Chain state kept across builder calls. CritFlag is raised by any kind-17 critical and read by a
// deciding kind 18. LastRoll is stored by a deciding kind 18 (a4 != 0) and shown again by a
// replaying one (a4 = 0). So the kind-17 strikes must be built before the kind 18 that reads their
// flag, and a deciding kind 18 before its replay.
struct BtlChainValues {
    int32_t CritFlag;
    int32_t LastRoll;
};
// Both forms move this state the same way, since the decision runs in either; in this code only
// BtlChainClearCritFlag and BtlGenericEffectsReset lower the flag.
BtlChainValues g_chain{};

// Closing tails shared by the builders; every row list written directly here closes with row 15,
// either through one of these or through its own last row.
constexpr BtlRowTemplate kWaitEnd[] = {BtlRow(35), BtlRow(15)};
constexpr BtlRowTemplate kStopEnd[] = {BtlRow(64), BtlRow(15)};
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};
// The close for each path whose rows change brightness with row 61 (kinds 21, 29 caught, 30
// defeated, 32): rows 60 with kBtlNeutral and 57 come before the stop and end rows.
constexpr BtlRowTemplate kRestore[] = {BtlRow(60, kBtlNeutral), BtlRow(57), BtlRow(64), BtlRow(15)};

// The technique sprite-animation slot of party slot o (its first effect file).
int32_t MemberMsa(int32_t o) { return BtlPartyEffectMsa(o, 0); }

// Only reached for slots checked by BtlGenericEnemyArg or drawn below kBtlEnemySlots.
const BtlEnemySlot& Enemy(int32_t e) { return *BtlEnemy(e); }
// Any nonzero entry counts; kinds 18 and 23 read it when the rows are built, not at play time.
bool Frozen(int32_t e) { return Enemy(e).Conditions[COND_FROZEN] != 0; }
// A monster column of the monster in enemy slot e (0 for an empty slot).
int32_t MonsterColumn(int32_t e, int32_t column) { return BtlMonsterValue(Enemy(e).MonsterId, column); }

// ---- Chained strikes (kinds 17, 18, 19) -----------------------------------------------------

enum : int32_t { kEnemy, kAmount, kPierce, kHold, kSparkX, kSparkY, kSparkKind };

// A miss shows the knock-back and marker 3 while the enemy has HP and jumps
// past the damage; on an enemy whose HP is already 0 the damage rows run.
constexpr BtlRowTemplate kMissShown[] = {
    BtlRow(245, BtlParam(kEnemy), 4), BtlRow(114, BtlParam(kEnemy)), BtlRow(167, BtlParam(kEnemy), 3), BtlRow(244, 4),
};
// Row 141 takes the amount, a fixed 7, the pierce flag and the enemy. The values are filled even
// for a miss, because kMissShown lets these rows run on an enemy already at HP 0.
constexpr BtlRowTemplate kDamage[] = {BtlRow(141, BtlParam(kAmount), 7, BtlParam(kPierce), BtlParam(kEnemy))};
constexpr BtlRowTemplate kReaction[] = {BtlRow(99, BtlParam(kEnemy))};
// Used instead of row 99 by kind 17 with a4 = 0, carrying a5 as row 100's second value.
constexpr BtlRowTemplate kReactionHeld[] = {BtlRow(100, BtlParam(kEnemy), BtlParam(kHold))};
// Kind 18's outcome for a critical on a frozen enemy: marker 7 with HP 0, the frozen condition
// cleared, then the reaction; no damage amount is computed for it.
constexpr BtlRowTemplate kFrozenDefeat[] = {
    BtlRow(138, BtlParam(kEnemy)), BtlRow(158, BtlParam(kEnemy), COND_FROZEN), BtlRow(99, BtlParam(kEnemy)),
};
// No-op rows written in place of the outcome when kind 18 replays: two match the damage and
// reaction rows of an ordinary outcome, three match the three frozen-defeat rows.
constexpr BtlRowTemplate kPad[] = {BtlRow(1), BtlRow(1), BtlRow(1)};
constexpr BtlRowTemplate kSparkAtEnemy[] = {BtlRow(119, BtlParam(kEnemy), BtlParam(kSparkKind))};
constexpr BtlRowTemplate kSparkAtPoint[] = {BtlRow(121, BtlParam(kSparkX), BtlParam(kSparkY), BtlParam(kSparkKind))};
// One pass of the full form's blade flight, moving (-32, -16) px; Chain wraps it in a row 4/5 loop
// of the computed count.
constexpr BtlRowTemplate kFlightStep[] = {BtlRow(41, BtlFixed(-32), BtlFixed(-16)), BtlRow(2)};

// Spark kinds for rows 119/121: 3 after a critical, 2 after any other roll, a miss included.
constexpr int32_t kSparkHit = 2, kSparkCritical = 3;
// Power in percent for BtlTechPhysDamage: 20 for each kind-17 strike and for a critical kind 18,
// 50 for a non-critical kind 18.
constexpr int32_t kChainPower = 20, kClosingPower = 50;

// What a chained strike shows and applies.
struct Strike {
    // Both deciders overwrite the kBtlMiss default. Params are filled in two stages: the deciders
    // set kAmount, kPierce and kHold, then Chain adds kEnemy, kSparkKind and, in the full form,
    // the spark point.
    int32_t Roll = kBtlMiss;
    bool FrozenDefeat = false;  // kind 18: the frozen enemy is defeated outright
    bool Again = false;         // kind 18 with a4 = 0: the last roll shown, nothing applied
    bool Held = false;          // kind 17 with a4 = 0: the enemy holds its hurt pose
    BtlRowParams Params;
};

// Kind 17: one strike at 20 % power; a critical sets the chain's flag.
Strike DecideChain(int32_t o, int32_t a4, int32_t a5, int32_t e) {
    // A critical sets pierce to 1 for both the damage formula and row 141. The damage is computed
    // even on a miss, since the rows may still apply it to an enemy at HP 0. The flag is only
    // raised here, never lowered, so one critical anywhere in the chain is enough for the closing
    // strike. Example: a4 = 0, a5 = 6 gives row 100 with hold value 6 instead of row 99.
    Strike s;
    s.Roll = BtlPhysHit(o, e);
    const int32_t pierce = s.Roll == kBtlCritical ? 1 : 0;
    s.Params.Value[kAmount] = BtlTechPhysDamage(GetPartyMember(o), e, pierce, kChainPower);
    s.Params.Value[kPierce] = pierce;
    if (s.Roll == kBtlCritical) g_chain.CritFlag = 1;
    s.Held = a4 == 0;
    s.Params.Value[kHold] = a5;
    return s;
}

// Kind 18: the closing strike decides (a4 != 0) or shows the last roll again.
Strike DecideClosing(int32_t o, int32_t a4, int32_t e) {
    // A replay (a4 = 0) returns only the stored roll with Again set: no damage and no flag read.
    // When deciding, a frozen enemy after a chain critical (flag exactly 1) is forced to a
    // critical, and a critical on a frozen enemy becomes a frozen defeat. Example: frozen enemy,
    // flag 1, raw roll a plain hit → critical → kFrozenDefeat rows. The same enemy unfrozen with a
    // critical roll → piercing damage at 20 power.
    Strike s;
    // BtlPhysHit runs before the a4 test, so it is also called on the replay path, where its
    // result is dropped.
    const int32_t roll = BtlPhysHit(o, e);
    if (a4 == 0) {
        s.Roll = g_chain.LastRoll;
        s.Again = true;
        return s;
    }
    s.Roll = Frozen(e) && g_chain.CritFlag == 1 ? kBtlCritical : roll;
    // Stored before the frozen-defeat test, so a replay shows the forced critical rather than the
    // raw roll.
    g_chain.LastRoll = s.Roll;
    s.FrozenDefeat = s.Roll == kBtlCritical && Frozen(e);
    if (!s.FrozenDefeat) {
        const bool critical = s.Roll == kBtlCritical;
        s.Params.Value[kAmount] =
            BtlTechPhysDamage(GetPartyMember(o), e, critical ? 1 : 0, critical ? kChainPower : kClosingPower);
        s.Params.Value[kPierce] = critical ? 1 : 0;
    }
    return s;
}

// The outcome rows; the spark at the enemy (short) or at the slid point (full).
void WriteStrike(const BtlRowSink& list, const Strike& s, bool full) {
    // Row order: the miss rows when the roll is a miss, then pads, frozen defeat, or damage and
    // reaction, then the spark. A replayed miss therefore also gets kMissShown, followed by two
    // pads where the damage and reaction rows would stand.
    if (s.Roll == kBtlMiss) list.Rows(kMissShown, s.Params);
    if (s.Again) {
        list.Rows(Rows(kPad).first(s.Roll == kBtlCritical ? 3 : 2));
    } else if (s.FrozenDefeat) {
        list.Rows(kFrozenDefeat, s.Params);
    } else {
        list.Rows(kDamage, s.Params);
        list.Rows(s.Held ? kReactionHeld : kReaction, s.Params);
    }
    list.Rows(full ? kSparkAtPoint : kSparkAtEnemy, s.Params);
}

// The enemy's stand point moved by BtlGenericSlide(a1, a2, a3), with y moved further by
// BtlGenericDiff(16, a3), every sum wrapping through BtlWrapAdd. Kind 19 uses the same point, so
// given the same a1..a3 its spark lands where a full chained strike's does.
BtlPoint SparkPoint(int32_t e, int32_t a1, int32_t a2, int32_t a3) {
    const BtlPoint at = BtlEnemyStand(e);
    const BtlPoint slid = BtlGenericSlide(a1, a2, a3);
    return {BtlWrapAdd(at.X, slid.X), BtlWrapAdd(BtlWrapAdd(at.Y, slid.Y), BtlGenericDiff(16, a3))};
}

// Both argument checks and the slot take must pass before anything is decided, so a rejected call
// leaves g_chain untouched and writes no rows. a6 is the enemy and o the striking party slot.
// a1..a3 only shape the full form's start and spark point.
void Chain(int32_t kind, bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
           int32_t a6) {
    if (!BtlGenericPartyArg(kind, o, "striking party slot") || !BtlGenericEnemyArg(kind, a6, "enemy slot")) return;
    BtlGenericSpawn sp(kind);
    if (!sp.Take(BtlSlotRule::Any, o)) return;
    Strike s = kind == 17 ? DecideChain(o, a4, a5, a6) : DecideClosing(o, a4, a6);
    // Set after the decider, which builds its Params from scratch.
    s.Params.Value[kEnemy] = a6;
    s.Params.Value[kSparkKind] = s.Roll == kBtlCritical ? kSparkCritical : kSparkHit;
    if (full) {
        const BtlPoint3 member = BtlGenericSpritePoint(kBtlPartyInstanceBase + o);
        // The blade starts at the member's sprite point offset by (a1, a2 + a3, a3), using the
        // member's first effect slot and sequence 5, looping.
        sp.Start({BtlWrapAdd(member.X, a1), BtlWrapAdd(member.Y, BtlWrapAdd(a2, a3)), BtlWrapAdd(member.Z, a3)},
                 MemberMsa(o), 5, ANIME_END_LOOP);
        // The blade flies toward the enemy; a flight shorter than one step is left out.
        const int32_t frames = BtlGenericDiff(member.X, BtlEnemyStand(a6).X) / 32 - 1;
        // Example: a BtlGenericDiff result of 160 gives 160 / 32 - 1 = 4 passes of the flight
        // step. A result below 64 gives 0 or less, and the loop is not written.
        if (frames >= 1) {
            sp.List().Row(4, {frames});
            sp.List().Rows(kFlightStep);
            sp.List().Row(5);
        }
        // Only the full form needs this point; the short form sparks at the enemy itself.
        const BtlPoint spark = SparkPoint(a6, a1, a2, a3);
        s.Params.Value[kSparkX] = spark.X;
        s.Params.Value[kSparkY] = spark.Y;
    }
    WriteStrike(sp.List(), s, full);
    // The full form writes row 64 before the end row; the short form writes the end row alone.
    sp.List().Rows(full ? Rows(kStopEnd) : Rows(kEnd));
}

// ---- Strikes on random enemies (kinds 22-24) ----------------------------------------------------

// By level: strikes, pieces of debris after each, frames between pieces.
struct Volley {
    // One kVolleys entry per level, chosen by BtlGenericLevel(22, a6).
    int32_t Strikes, Pieces, Wait;
};
// Example: level 2 gives 21 strikes, each followed in the full form by 2 debris pieces 2 frames
// apart; level 0 gives 12 strikes with one piece and a 5-frame wait.
constexpr Volley kVolleys[4] = {{12, 1, 5}, {18, 1, 4}, {21, 2, 2}, {24, 4, 1}};

// Kind 22 hits nothing itself. An outer row 4/5 loop of v.Strikes passes spawns a kind-23 strike
// through row 127 each pass, handing on a4, a5 and a6, so a5 must name the user's party slot that
// kind 23 checks. The full form spawns from the running effect's sprite point and adds an inner
// row 6/7 loop of v.Pieces kind-24 pieces, each followed by a wait of v.Wait frames. The short
// form spawns at (0, 0, 0) and writes one row 2 per pass.
void Volleys(bool full, int32_t o, int32_t a4, int32_t a5, int32_t a6) {
    constexpr int32_t kStrikeKind = 23, kDebrisKind = 24, kDebrisSeq = 2;
    // o must name a running effect object; the full form reads that object's sprite point.
    if (!BtlGenericEffectArg(22, o, "running effect object")) return;
    BtlGenericSpawn s(22);
    if (!s.Take(BtlSlotRule::Any, o)) return;
    const Volley& v = kVolleys[BtlGenericLevel(22, a6)];
    const BtlRowSink& list = s.List();
    // The level goes on as it came: each strike reads it.
    list.Row(4, {v.Strikes});
    if (full) {
        const BtlPoint3 at = BtlGenericSpritePoint(kBtlEffectInstanceBase + o);
        s.Point(at);
        list.Row(127, {at.X, at.Y, at.Z, a4, a5, a6, kStrikeKind});
        list.Row(6, {v.Pieces});
        list.Row(127, {at.X, at.Y, at.Z, a4, kDebrisSeq, a6, kDebrisKind});
        list.Row(3, {v.Wait});
        list.Row(7);
    } else {
        list.Row(127, {0, 0, 0, a4, a5, a6, kStrikeKind});
        list.Row(2);
    }
    list.Row(5);
    list.Row(15);
}

// Kind 23's amount by level: base + GameRand() % spread.
struct Amount {
    // Example: level 0 gives 6 plus 0..8, so 6 to 14 before the element rate; level 3 gives 28 to
    // 52.
    int32_t Spread, Base;
};
constexpr Amount kStrikeAmounts[4] = {{9, 6}, {13, 14}, {17, 22}, {25, 28}};
// Technique number handed to BtlTechElementRate, which may change the amount in place.
constexpr int32_t kStrikeTechnique = 3;

// Kind 23 picks its own target: first a draw below kBtlEnemySlots for the slot, then the amount
// for its level. Both draws happen whether or not the slot holds a monster, and in the same order
// in both forms. Only a present monster gets the element rate, the hit rows and a thaw; an empty
// slot still gets the full form's flight. o only decides where the spawn slot is taken.
void RandomStrike(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
    enum : int32_t { kE, kAmt, kStepX, kStepY, kStepZ, kX, kY };
    static constexpr BtlRowTemplate kFlight[] = {
        BtlRow(4, 8), BtlRow(41, BtlParam(kStepX), BtlParam(kStepY)), BtlRow(46, BtlParam(kStepZ)), BtlRow(2),
        BtlRow(5),
        BtlRow(51, BtlParam(kX), BtlParam(kY), BtlFixed(1)),
        BtlSoundRow("WAV\\108.wav"),
    };
    static constexpr BtlRowTemplate kHit[] = {
        BtlRow(245, BtlParam(kE), 3), BtlRow(141, BtlParam(kAmt), 0, 0, BtlParam(kE)), BtlRow(99, BtlParam(kE)),
    };
    static constexpr BtlRowTemplate kSpark[] = {BtlRow(119, BtlParam(kE), 5)};
    static constexpr BtlRowTemplate kThaw[] = {BtlSoundRow("WAV\\111.wav"), BtlRow(158, BtlParam(kE), COND_FROZEN)};
    static constexpr BtlRowTemplate kBurst[] = {BtlRow(24, 5), BtlRow(35), BtlRow(15)};
    // a5 is the party slot whose member BtlTechElementRate reads.
    if (!BtlGenericPartyArg(23, a5, "user's party slot")) return;
    BtlGenericSpawn s(23);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t e = BtlGenericDraw(kBtlEnemySlots);
    const Amount& a = kStrikeAmounts[BtlGenericLevel(23, a6)];
    int32_t amount = BtlGenericDraw(a.Spread) + a.Base;
    const bool monster = BtlEnemyPresent(e);
    if (monster) BtlTechElementRate(GetPartyMember(a5), kStrikeTechnique, e, &amount);
    // Clamped after the element rate, so an amount brought to 0 or below still shows as 1.
    if (amount <= 0) amount = 1;
    // Decided now: a frozen monster hit here loses the condition after the hit rows, with sound
    // 111.
    const bool thaw = monster && Frozen(e);
    const BtlPoint at = BtlEnemyStand(e);
    BtlRowParams p;
    p.Value[kE] = e;
    p.Value[kAmt] = amount;
    if (full) {
        s.Start({a1, a2, a3}, a4, 2, ANIME_END_LOOP);
        // An eight-frame flight from (a1, a2, a3) to the enemy's stand point with z heading to 16.
        // The landing place is (x, y + 1) at height BtlFixed(1).
        p.Value[kStepX] = BtlGenericStep(BtlGenericDiff(at.X, a1), 8);
        p.Value[kStepY] = BtlGenericStep(BtlGenericDiff(at.Y, a2), 8);
        p.Value[kStepZ] = BtlGenericStep(BtlGenericDiff(16, a3), 8);
        p.Value[kX] = BtlFixed(at.X);
        p.Value[kY] = BtlFixed(at.Y + 1);
        s.List().Rows(kFlight, p);
    }
    if (monster) {
        s.List().Rows(kHit, p);
        // The short form puts spark kind 5 at the enemy. The full form writes no spark here and
        // ends with kBurst's row 24 of 5.
        if (!full) s.List().Rows(kSpark, p);
        if (thaw) s.List().Rows(kThaw, p);
    }
    s.List().Rows(full ? Rows(kBurst) : Rows(kEnd));
}

// ---- Kind 25: a piece that rises and falls on a random enemy slot -------------------------------

// One phase of four frames: the piece's sequence, then four steps, each
// leaving a one-shot copy at an offset.
struct Phase {
    // A phase sets sequence Seq, then runs four frames; each frame drops a free-ending copy of
    // sequence 8 at offset (Dx, Dy).
    int32_t Seq, Dx, Dy;
};
// Each table runs four phases of four frames, so one pass is 16 frames: the rise runs frames / 16
// passes, the fall two.
constexpr Phase kRisePhases[4] = {{2, 0, 32}, {3, 12, 32}, {2, 0, 32}, {4, -12, 32}};
constexpr Phase kFallPhases[4] = {{5, 32, 12}, {6, 32, 0}, {5, 32, 12}, {7, 24, 20}};
constexpr int32_t kCopySeq = 8;
// Amount used when the hit draw is 255: 256 instead of the usual 1..32. It is preceded by marker 6
// and an 8-frame wait.
constexpr int32_t kBigHit = 256;

// Loop2 `passes` of the four phases, each frame stepping by (sx, sy, sz).
void Phases(const BtlRowSink& list, const Phase (&phases)[4], int32_t passes, int32_t msa, int32_t sx, int32_t sy,
            int32_t sz) {
    // The row 6/7 pair repeats the four phases `passes` times with the same step every frame. A
    // path of N frames therefore needs N / 16 passes, with steps computed over N.
    enum : int32_t { kSeq, kDx, kDy, kMsa, kSx, kSy, kSz };
    static constexpr BtlRowTemplate kPhase[] = {
        BtlRow(20, BtlParam(kSeq)),
        BtlRow(4, 4), BtlRow(41, BtlParam(kSx), BtlParam(kSy)), BtlRow(46, BtlParam(kSz)),
        BtlRow(125, BtlParam(kDx), BtlParam(kDy), 0, BtlParam(kMsa), kCopySeq, ANIME_END_FREE, 0, 0), BtlRow(2),
        BtlRow(5),
    };
    BtlRowParams p;
    p.Value[kMsa] = msa;
    p.Value[kSx] = sx;
    p.Value[kSy] = sy;
    p.Value[kSz] = sz;
    list.Row(6, {passes});
    for (const Phase& ph : phases) {
        p.Value[kSeq] = ph.Seq;
        p.Value[kDx] = ph.Dx;
        p.Value[kDy] = ph.Dy;
        list.Rows(kPhase, p);
    }
    list.Row(7);
}

// Draws e below 9: 0-5 are enemy places, 6 and 7 a point at the top edge, 8 off the top. The full
// form then draws a drift below 256 and, for e = 6 or 7, a height below 128. The hit draw q comes
// last, and only for a present monster in 0-5. q = 255 gives 256; any other q gives q % 32 + 1, so
// q = 40 gives 9.
void Meteor(bool full, int32_t a1, int32_t a2, int32_t a4) {
    enum : int32_t { kE, kN };
    static constexpr BtlRowTemplate kWarn[] = {BtlRow(167, BtlParam(kE), 6), BtlRow(3, 8)};
    static constexpr BtlRowTemplate kHit[] = {BtlRow(141, BtlParam(kN), 7, 0, BtlParam(kE)), BtlRow(99, BtlParam(kE))};
    static constexpr BtlRowTemplate kRiseSound[] = {BtlSoundRow("WAV\\081.wav")};
    BtlGenericSpawn s(25);
    // Taken with owner 0; kind 25 reads no slot argument.
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const int32_t e = BtlGenericDraw(9);
    int32_t drift = 0, height = 0;
    if (full) {
        drift = BtlGenericDraw(256);
        if (e == 6 || e == 7) height = BtlGenericDraw(128);
    }
    // Only 0-5 can hold a monster here, so 6-8 are never hit.
    const bool monster = e <= 5 && BtlEnemyPresent(e);
    const int32_t q = monster ? BtlGenericDraw(256) : 0;
    const int32_t n = q == 255 ? kBigHit : q % 32 + 1;
    BtlRowParams p;
    p.Value[kE] = e;
    p.Value[kN] = n;
    const BtlRowSink& list = s.List();
    // The hit: the enemy's HP decides at play time whether it is shown.
    auto hit = [&] {
        // The jump counts the warning rows too: 5 with the two warning rows, 3 without. An enemy
        // at HP 0 thus skips everything through the reaction.
        list.Row(245, {e, n == kBigHit ? 5 : 3});
        if (n == kBigHit) list.Rows(kWarn, p);
        list.Rows(kHit, p);
    };
    // Short form: only the outcome and spark 11 at the enemy. An empty or off-field draw writes
    // nothing but the end row.
    if (!full) {
        if (monster) {
            hit();
            list.Row(119, {e, 11});
        }
        list.Rows(kEnd);
        return;
    }
    // Rise: to 256 px in 16 frames, or off the top (512 px in 64) for e = 8.
    const bool away = e == 8;
    // Example: e = 8 rises for 4 passes (64 frames) to 512 px, then gets the place and the stop;
    // any other e rises 16 frames to 256.
    const int32_t frames = away ? 64 : 16, top = away ? 512 : 256;
    s.Start({BtlWrapAdd(a1, 16), a2, 24}, a4, 2, ANIME_END_LOOP);
    list.Rows(kRiseSound);
    Phases(list, kRisePhases, frames / 16, a4, BtlGenericStep(drift - 128, frames), 0,
           BtlGenericStep(top - 24, frames));
    // The rise started at x = a1 + 16, so it ends at a1 + 16 + drift - 128 = a1 + drift - 112,
    // which the place row writes exactly. With drift 200 that is a1 + 88.
    const int32_t x = BtlWrapAdd(a1, drift - 112);
    list.Row(51, {BtlFixed(x), BtlFixed(a2), BtlFixed(top)});
    if (away) {
        list.Rows(kStopEnd);
        return;
    }
    // Descent onto enemy place e, or toward the top edge for e = 6, 7 (the
    // same x in both enemy layouts).
    BtlPoint3 to{e == 6 ? 208 : 288, 0, 256 + height};
    // The default is the top-edge point: x 208 for e = 6, 288 otherwise, y 0, z 256 plus the drawn
    // height. Places 0-5 replace it with the stand point at height 16.
    if (e <= 5) {
        const BtlPoint at = BtlEnemyStand(e);
        to = {at.X, at.Y, 16};
    }
    // 32 frames in two passes from the rise's end point (x, a2, 256); the z step relies on the
    // rise ending at 256, which holds for every e but 8.
    Phases(list, kFallPhases, 2, a4, BtlGenericStep(BtlGenericDiff(to.X, x), 32),
           BtlGenericStep(BtlGenericDiff(to.Y, a2), 32), BtlGenericStep(to.Z - 256, 32));
    list.Row(51, {BtlFixed(to.X), BtlFixed(to.Y), BtlFixed(to.Z)});
    // Hit and spark only for enemy places; a place without a monster still gets spark 11.
    if (e <= 5) {
        if (monster) hit();
        list.Row(121, {to.X, to.Y, 11});
    }
    list.Rows(kStopEnd);
}

// ---- Conditions by chance (kinds 29, 32) and by a monster flag (kind 30) ------------------------

constexpr int32_t kParalysisChance[4] = {75, 90, 90, 100};
// Chance in percent per level, compared with a draw below 100: level 0 succeeds on draws 0-74,
// level 3 on every draw.
constexpr int32_t kSealChance[4] = {75, 95, 90, 100};
constexpr int32_t kSecondKind = 33;

// Immune is kept apart from Failure because kind 32 shows a different marker for it; kind 29
// treats both as a miss.
enum class Try { Success, Immune, Failure };

// One chance draw, made in every case: success below the level's chance
// unless the monster is immune to the condition.
Try Attempt(int32_t kind, const int32_t (&chances)[4], int32_t level, int32_t e, int32_t condition) {
    // Immunity is the monster column at ConditionImmunity plus the condition number, nonzero
    // meaning immune. The level goes through BtlGenericLevel(kind, level) to pick one of the four
    // chances.
    const int32_t q = BtlGenericDraw(100);
    if (MonsterColumn(e, BtlMon::ConditionImmunity + condition) != 0) return Try::Immune;
    return q < chances[BtlGenericLevel(kind, level)] ? Try::Success : Try::Failure;
}

// Kind 29 decides paralysis once, with the level in a5, and writes the same caught or missed rows
// in either form. In the full form the arc's x and y steps are computed over its 40 frames, so it
// arrives at the enemy's stand point. When caught, it keeps the same steps for 8 more frames while
// brightness drops by 16 a frame, then restores. Immune and failed show only sound 111.
void Paralyse(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
    enum : int32_t { kE, kDx, kDy };
    // An arc of 40 frames, 190 px up and 136 px down, that ends over the enemy.
    static constexpr BtlRowTemplate kArc[] = {
        BtlRow(232, 0, 0, BtlFixed(19)),
        BtlRow(4, 19), BtlRow(235), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(233, 0, 0, BtlFixed(-1)),
        BtlRow(2), BtlRow(5),
        BtlRow(4, 5), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(2), BtlRow(5),
        BtlRow(4, 16), BtlRow(233, 0, 0, BtlFixed(-1)), BtlRow(235), BtlRow(41, BtlParam(kDx), BtlParam(kDy)),
        BtlRow(2), BtlRow(5),
    };
    static constexpr BtlRowTemplate kMissed[] = {BtlSoundRow("WAV\\111.wav")};
    static constexpr BtlRowTemplate kMissedFull[] = {BtlRow(24, 3), BtlRow(35), BtlRow(15)};
    static constexpr BtlRowTemplate kCaught[] = {
        BtlSoundRow("WAV\\139.wav"), BtlRow(156, BtlParam(kE), COND_PARALYSIS),
    };
    static constexpr BtlRowTemplate kCaughtFull[] = {
        BtlRow(232, 0, 0, BtlFixed(8)),
        BtlRow(4, 8), BtlRow(235), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(233, 0, 0, BtlFixed(-1)),
        BtlRow(61, -16), BtlRow(57), BtlRow(2), BtlRow(5),
    };
    if (!BtlGenericEnemyArg(29, a6, "enemy slot")) return;
    BtlGenericSpawn s(29);
    if (!s.Take(BtlSlotRule::Any, o)) return;
    if (full) s.Start({a1, a2, a3}, a4, 2, ANIME_END_LOOP);
    const bool caught = Attempt(29, kParalysisChance, a5, a6, COND_PARALYSIS) == Try::Success;
    const BtlPoint at = BtlEnemyStand(a6);
    BtlRowParams p;
    p.Value[kE] = a6;
    p.Value[kDx] = BtlGenericStep(BtlGenericDiff(at.X, a1), 40);
    p.Value[kDy] = BtlGenericStep(BtlGenericDiff(at.Y, a2), 40);
    const BtlRowSink& list = s.List();
    if (full) list.Rows(kArc, p);
    // In the full form these rows follow the arc, so the condition is set when the projectile
    // arrives.
    list.Rows(caught ? Rows(kCaught) : Rows(kMissed), p);
    if (!full) {
        list.Rows(kEnd);
    } else if (caught) {
        list.Rows(kCaughtFull, p);
        list.Rows(kRestore);
    } else {
        list.Rows(kMissedFull);
    }
}

// The monster column alone decides kind 30: nonzero means defeat, with no draw.
constexpr int32_t kCrushed = BtlMon::CrushedByWeight;
// Kind of the two fragments the landing weight spawns, one for side 0 and one for side 1.
constexpr int32_t kFragmentKind = 31;

// Short form: marker 8 with HP 0 and the reaction, or marker 5. Full form: the weight falls 16
// frames onto the enemy and spawns kind-31 fragments through row 127, handing on a4 and a5. On
// defeat it brightens by 4 a frame for 32 frames, defeats, waits 8 and dims back by the same 128.
// Otherwise it stops and shows marker 5.
void Crush(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
    enum : int32_t { kE, kX, kY, kMsa, kPass };
    static constexpr BtlRowTemplate kFall[] = {
        BtlSoundRow("WAV\\081.wav"),
        BtlRow(4, 16), BtlRow(41, BtlFixed(-32), 0), BtlRow(46, BtlFixed(-32)), BtlRow(2), BtlRow(5),
        BtlSoundRow("WAV\\110.wav"),
        BtlRow(127, BtlParam(kX), BtlParam(kY), 0, BtlParam(kMsa), BtlParam(kPass), 0, kFragmentKind, 0),
        BtlRow(127, BtlParam(kX), BtlParam(kY), 0, BtlParam(kMsa), BtlParam(kPass), 1, kFragmentKind, 0),
    };
    static constexpr BtlRowTemplate kDefeat[] = {BtlRow(139, BtlParam(kE)), BtlRow(99, BtlParam(kE))};
    static constexpr BtlRowTemplate kFlash[] = {
        BtlRow(20, 5), BtlRow(60, 0), BtlRow(57),
        BtlRow(4, 32), BtlRow(61, 4), BtlRow(57), BtlRow(2), BtlRow(5),
        BtlRow(3, 8),
    };
    static constexpr BtlRowTemplate kDim[] = {
        BtlRow(3, 8),
        BtlRow(4, 32), BtlRow(61, -4), BtlRow(57), BtlRow(2), BtlRow(5),
    };
    static constexpr BtlRowTemplate kStands[] = {BtlRow(167, BtlParam(kE), 5)};
    if (!BtlGenericEnemyArg(30, a6, "enemy slot")) return;
    BtlGenericSpawn s(30);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const bool defeat = MonsterColumn(a6, kCrushed) != 0;
    const BtlPoint at = BtlEnemyStand(a6);
    BtlRowParams p;
    p.Value[kE] = a6;
    p.Value[kX] = at.X;
    p.Value[kY] = at.Y;
    p.Value[kMsa] = a4;
    p.Value[kPass] = a5;
    const BtlRowSink& list = s.List();
    if (!full) {
        list.Rows(defeat ? Rows(kDefeat) : Rows(kStands), p);
        list.Rows(kEnd);
        return;
    }
    // The sprite starts where it is told, the weight falls from high above the
    // enemy: 16 frames of (-32, 0, -32) px bring it to (Ex, Ey + 16, 16).
    s.StartSprite({a1, a2, a3}, a4, 2, ANIME_END_LOOP);
    s.Point({at.X + 512, at.Y + 16, 528});
    list.Rows(kFall, p);
    if (defeat) {
        list.Rows(kFlash);
        list.Rows(kDefeat, p);
        list.Rows(kDim);
        list.Rows(kRestore);
    } else {
        // Row 64 comes before the marker here; the defeat path reaches row 64 through kRestore.
        list.Row(64);
        list.Rows(kStands, p);
        list.Rows(kEnd);
    }
}

// The projectile starts at (a1 - 44, a2, 44), wrapped; a3 is not used. It flies 18 frames, spawns
// kind 33 from the same start with the same a4..a6, then flies 12 more. Its steps are computed
// over 30 frames and kind 33's over 12, so both reach the enemy on the same frame. The outcome is
// decided once: sealed, immune (marker 5) or failed (marker 3).
void Seal(bool full, int32_t o, int32_t a1, int32_t a2, int32_t, int32_t a4, int32_t a5, int32_t a6) {
    enum : int32_t { kE, kDx, kDy, kX, kY };
    // A second projectile from the same start arrives in 12 frames, as this one does.
    static constexpr BtlRowTemplate kFirstLeg[] = {
        BtlRow(4, 18), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(2), BtlRow(5),
    };
    static constexpr BtlRowTemplate kSecondLeg[] = {
        BtlRow(4, 12), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(2), BtlRow(5),
        BtlRow(50, BtlParam(kX), BtlParam(kY)),
        BtlRow(20, 3),
    };
    static constexpr BtlRowTemplate kSealed[] = {
        BtlSoundRow("WAV\\065b.wav"), BtlRow(156, BtlParam(kE), COND_SPELLS_SEALED),
    };
    static constexpr BtlRowTemplate kGlow[] = {BtlRow(4, 15), BtlRow(61, 8), BtlRow(57), BtlRow(2), BtlRow(5)};
    static constexpr BtlRowTemplate kSealedFade[] = {
        BtlRow(20, 4), BtlRow(60, kBtlNeutral),
        BtlRow(4, 32), BtlRow(61, -4), BtlRow(57), BtlRow(2), BtlRow(5),
    };
    static constexpr BtlRowTemplate kImmune[] = {BtlRow(167, BtlParam(kE), 5)};
    static constexpr BtlRowTemplate kFailed[] = {BtlRow(167, BtlParam(kE), 3)};
    static constexpr BtlRowTemplate kFade[] = {BtlRow(4, 16), BtlRow(61, -8), BtlRow(57), BtlRow(2), BtlRow(5)};
    if (!BtlGenericEnemyArg(32, a6, "enemy slot")) return;
    BtlGenericSpawn s(32);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t x0 = BtlWrapAdd(a1, -44);
    if (full) s.Start({x0, a2, 44}, a4, 2, ANIME_END_LOOP);
    const Try t = Attempt(32, kSealChance, a5, a6, COND_SPELLS_SEALED);
    const BtlPoint at = BtlEnemyStand(a6);
    BtlRowParams p;
    p.Value[kE] = a6;
    // Written unchanged in both forms. The full form adds the glow before a success and then a
    // 32-frame fade by 4 with sequence 4; after any other outcome it fades 16 frames by 8.
    const Rows outcome = t == Try::Success ? Rows(kSealed) : t == Try::Immune ? Rows(kImmune) : Rows(kFailed);
    const BtlRowSink& list = s.List();
    if (!full) {
        list.Rows(outcome, p);
        list.Rows(kEnd);
        return;
    }
    p.Value[kDx] = BtlGenericStep(BtlGenericDiff(at.X, x0), 30);
    p.Value[kDy] = BtlGenericStep(BtlGenericDiff(at.Y, a2), 30);
    p.Value[kX] = BtlFixed(at.X);
    p.Value[kY] = BtlFixed(at.Y);
    list.Rows(kFirstLeg, p);
    // Kind 33 gets the same start point and a4, a5, a6; it reads a6 as the enemy and ignores a5.
    list.Row(127, {x0, a2, 44, a4, a5, a6, kSecondKind});
    list.Rows(kSecondLeg, p);
    if (t == Try::Success) list.Rows(kGlow);
    list.Rows(outcome, p);
    list.Rows(t == Try::Success ? Rows(kSealedFade) : Rows(kFade), p);
    list.Rows(kRestore);
}

}  // namespace

// ---- The chained strikes' values ----------------------------------------------------------------

int32_t BtlChainCritFlag() { return g_chain.CritFlag; }
// Accessors for the chain state. Clearing the flag leaves LastRoll as it is; the reset zeroes
// both.
int32_t BtlChainLastRoll() { return g_chain.LastRoll; }
void BtlChainClearCritFlag() { g_chain.CritFlag = 0; }
void BtlGenericEffectsReset() { g_chain = {}; }

// Example: a1 = -20, a2 + a3 = 0 gives d = 20 and steps = (20 - 2 + 3) / 4 = 5, so u = -10, w = 5
// and d ends at 0. Mirrored, a1 = 20 gives u = 10, w = -5. Inputs already within 2 return (a1, a2
// + a3) unchanged.
BtlPoint BtlGenericSlide(int32_t a1, int32_t a2, int32_t a3) {
    // Each step moves d = -u - 2w by 4 toward 0; the slide ends at the first
    // point with |d| <= 2, so the steps can be counted at once.
    int64_t u = a1, w = static_cast<int64_t>(a2) + a3;
    // Widened to 64 bits, so -u - 2w cannot overflow for any int32 inputs.
    const int64_t d = -u - 2 * w;
    if (d > 2) {
        // (d - 2 + 3) / 4 rounds (d - 2) / 4 up, so after the steps d lies in -1..2; d = 6 takes
        // one step to 2, d = 7 takes two to -1.
        const int64_t steps = (d - 2 + 3) / 4;
        u += 2 * steps;
        w += steps;
    } else if (d < -2) {
        // Mirror case: d ends in -2..1.
        const int64_t steps = (-2 - d + 3) / 4;
        u -= 2 * steps;
        w -= steps;
    }
    return {static_cast<int32_t>(u), static_cast<int32_t>(w)};
}

// ---- Builders -----------------------------------------------------------------------------------

void BtlGenericKind17Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    // Every builder here ignores its last two arguments. Each Full/Short pair differs only in the
    // form flag.
    Chain(17, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind17Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Chain(17, false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind18Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Chain(18, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind18Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Chain(18, false, o, a1, a2, a3, a4, a5, a6);
}

// A lone spark of kind a4 at the chained-strike spark point of enemy a6. It decides nothing and
// touches no chain state; o is unused and the slot is taken with owner 0.
void BtlGenericKind19(int32_t, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                      int32_t) {
    if (!BtlGenericEnemyArg(19, a6, "enemy slot")) return;
    BtlGenericSpawn s(19);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const BtlPoint spark = SparkPoint(a6, a1, a2, a3);
    s.List().Row(121, {spark.X, spark.Y, a4});
    s.List().Rows(kEnd);
}

// Emitter for party slot o at (a1, a2, a3), writing no sprite of its own. It runs 30 passes, each
// spawning two kind-21 pieces with the member's first effect slot, sequence 2 and sides 0 and 1,
// then waiting 2 frames: 60 pieces over 60 frames.
void BtlGenericKind20(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t, int32_t, int32_t, int32_t, int32_t) {
    enum : int32_t { kX, kY, kZ, kMsa };
    // Two circling pieces every two frames for 60 frames.
    static constexpr BtlRowTemplate kEmit[] = {
        BtlRow(4, 30),
        BtlRow(127, BtlParam(kX), BtlParam(kY), BtlParam(kZ), BtlParam(kMsa), 2, 0, 21, 0),
        BtlRow(127, BtlParam(kX), BtlParam(kY), BtlParam(kZ), BtlParam(kMsa), 2, 1, 21, 0),
        BtlRow(3, 2),
        BtlRow(5),
        BtlRow(15),
    };
    if (!BtlGenericPartyArg(20, o, "party slot")) return;
    BtlGenericSpawn s(20);
    if (!s.Take(BtlSlotRule::Any, o)) return;
    s.Point({a1, a2, a3});
    BtlRowParams p;
    p.Value[kX] = a1;
    p.Value[kY] = a2;
    p.Value[kZ] = a3;
    p.Value[kMsa] = MemberMsa(o);
    s.List().Rows(kEmit, p);
}

// A piece that circles (a1, a2) with flattening kBtlOrbitFlatten for 32 frames, its z step 4 px a
// frame, dimming by 32 a frame in the last 4. a5 is its sequence and a6 its side. A nonzero side
// passes 128 to Orbit instead of 0, so the two pieces of kind 20 differ by that much.
void BtlGenericKind21(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                      int32_t) {
    enum : int32_t { kX, kY };
    static constexpr BtlRowTemplate kCircle[] = {
        BtlRow(4, 28), BtlRow(225, -8), BtlRow(238, BtlParam(kX), BtlParam(kY), 0, kBtlOrbitFlatten),
        BtlRow(46, BtlFixed(4)), BtlRow(2), BtlRow(5),
        BtlRow(4, 4), BtlRow(225, -8), BtlRow(238, BtlParam(kX), BtlParam(kY), 0, kBtlOrbitFlatten),
        BtlRow(46, BtlFixed(4)), BtlRow(61, -32), BtlRow(57), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(21);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({a1, a2, a3}, a4, a5, ANIME_END_LOOP);
    s.Orbit(a6 != 0 ? 128 : 0, 64);
    BtlRowParams p;
    p.Value[kX] = a1;
    p.Value[kY] = a2;
    s.List().Rows(kCircle, p);
    s.List().Rows(kRestore);
}

void BtlGenericKind22Full(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Volleys(true, o, a4, a5, a6);
}
void BtlGenericKind22Short(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Volleys(false, o, a4, a5, a6);
}

void BtlGenericKind23Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    RandomStrike(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind23Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    RandomStrike(false, o, a1, a2, a3, a4, a5, a6);
}

// Picks any enemy slot, present or not, and an angle below 256. The debris is thrown in 8 frames
// to that stand point plus 64 times the table cosine in x and 64 times the flattened sine in y,
// all in fixed point. The steps here are plain divisions by 8 of fixed-point differences.
void BtlGenericKind24(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t, int32_t,
                      int32_t) {
    enum : int32_t { kStepX, kStepY, kStepZ, kX, kY };
    // Debris thrown onto a random point of a small ellipse round an enemy place.
    static constexpr BtlRowTemplate kThrow[] = {
        BtlRow(4, 8), BtlRow(41, BtlParam(kStepX), BtlParam(kStepY)), BtlRow(46, BtlParam(kStepZ)), BtlRow(2),
        BtlRow(5),
        BtlRow(51, BtlParam(kX), BtlParam(kY), 0),
        BtlRow(24, 5), BtlRow(35), BtlRow(15),
    };
    BtlGenericSpawn s(24);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({a1, a2, a3}, a4, 2, ANIME_END_LOOP);
    const BtlPoint at = BtlEnemyStand(BtlGenericDraw(kBtlEnemySlots));
    const int32_t angle = BtlGenericDraw(256);
    const int32_t tx = BtlFixed(at.X) + 64 * BtlCosTable[angle];
    const int32_t ty = BtlFixed(at.Y) + 64 * ((BtlSinTable[angle] * kBtlOrbitFlatten) >> 16);
    BtlRowParams p;
    // The height sinks toward 16/65536 px; the place then puts it at 0.
    p.Value[kStepX] = BtlGenericDiff(tx, BtlFixed(a1)) / 8;
    p.Value[kStepY] = BtlGenericDiff(ty, BtlFixed(a2)) / 8;
    p.Value[kStepZ] = BtlGenericDiff(16, BtlFixed(a3)) / 8;
    p.Value[kX] = tx;
    p.Value[kY] = ty;
    s.List().Rows(kThrow, p);
}

void BtlGenericKind25Full(int32_t, int32_t a1, int32_t a2, int32_t, int32_t a4, int32_t, int32_t, int32_t,
                          int32_t) {
    Meteor(true, a1, a2, a4);
}
void BtlGenericKind25Short(int32_t, int32_t a1, int32_t a2, int32_t, int32_t a4, int32_t, int32_t, int32_t,
                           int32_t) {
    Meteor(false, a1, a2, a4);
}

// Kinds 26-28 hand everything to BtlGenericGaugePopUp. They differ only in the kind number and the
// constant triple, and read only a3..a6.
void BtlGenericKind26(int32_t, int32_t, int32_t, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericGaugePopUp(26, {false, 149, 9}, a3, a4, a5, a6);
}
void BtlGenericKind27(int32_t, int32_t, int32_t, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericGaugePopUp(27, {false, 151, 10}, a3, a4, a5, a6);
}
void BtlGenericKind28(int32_t, int32_t, int32_t, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericGaugePopUp(28, {false, 153, -1}, a3, a4, a5, a6);
}

void BtlGenericKind29Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Paralyse(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind29Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Paralyse(false, o, a1, a2, a3, a4, a5, a6);
}

void BtlGenericKind30Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Crush(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind30Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Crush(false, o, a1, a2, a3, a4, a5, a6);
}

// A fragment started at (a1, a2 + 16, a3 + 16) with sequence 3. It bounces for 14 frames at (-2,
// 2) px a frame for side 0 or (2, 0) otherwise; kind 30 spawns one of each side.
void BtlGenericKind31(int32_t, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                      int32_t) {
    enum : int32_t { kDx, kDy };
    // A fragment that bounces off to the lower left (side 0) or to the right.
    static constexpr BtlRowTemplate kBounce[] = {
        BtlRow(232, 0, 0, BtlFixed(8)),
        BtlRow(4, 8), BtlRow(235), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(233, 0, 0, BtlFixed(-1)),
        BtlRow(2), BtlRow(5),
        BtlRow(4, 2), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(2), BtlRow(5),
        BtlRow(4, 4), BtlRow(235), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(233, 0, 0, BtlFixed(-1)),
        BtlRow(2), BtlRow(5),
        BtlRow(24, 4),
    };
    BtlGenericSpawn s(31);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    s.Start({a1, BtlWrapAdd(a2, 16), BtlWrapAdd(a3, 16)}, a4, 3, ANIME_END_LOOP);
    BtlRowParams p;
    p.Value[kDx] = BtlFixed(a6 == 0 ? -2 : 2);
    p.Value[kDy] = BtlFixed(a6 == 0 ? 2 : 0);
    s.List().Rows(kBounce, p);
    s.List().Rows(kWaitEnd);
}

void BtlGenericKind32Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Seal(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind32Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Seal(false, o, a1, a2, a3, a4, a5, a6);
}

// The second projectile of kind 32: it flies from its start to enemy a6 in 12 frames and applies
// nothing, since kind 32 writes the outcome.
void BtlGenericKind33(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                      int32_t) {
    enum : int32_t { kDx, kDy };
    static constexpr BtlRowTemplate kFly[] = {
        BtlRow(4, 12), BtlRow(41, BtlParam(kDx), BtlParam(kDy)), BtlRow(2), BtlRow(5),
    };
    if (!BtlGenericEnemyArg(33, a6, "enemy slot")) return;
    BtlGenericSpawn s(33);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({a1, a2, a3}, a4, 2, ANIME_END_LOOP);
    const BtlPoint at = BtlEnemyStand(a6);
    BtlRowParams p;
    p.Value[kDx] = BtlGenericStep(BtlGenericDiff(at.X, a1), 12);
    p.Value[kDy] = BtlGenericStep(BtlGenericDiff(at.Y, a2), 12);
    s.List().Rows(kFly, p);
    s.List().Rows(kStopEnd);
}

namespace {

// Sets condition a6 on enemy a5 with no draw and no immunity check. The full form starts a
// free-ending sprite at (a1, a2, a3) and puts a warning sound and a 14-frame wait before the give
// row. The short form writes only the give row and the end.
void GiveCondition(bool full, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
    enum : int32_t { kE, kCondition };
    static constexpr BtlRowTemplate kWarn[] = {BtlSoundRow("WAV\\507.wav"), BtlRow(3, 14)};
    static constexpr BtlRowTemplate kGive[] = {
        BtlSoundRow("WAV\\518.wav"), BtlRow(156, BtlParam(kE), BtlParam(kCondition)),
    };
    if (!BtlGenericEnemyArg(34, a5, "enemy slot")) return;
    BtlGenericSpawn s(34);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    BtlRowParams p;
    p.Value[kE] = a5;
    p.Value[kCondition] = a6;
    if (full) {
        s.Start({a1, a2, a3}, a4, 2, ANIME_END_FREE);
        s.List().Rows(kWarn);
    }
    s.List().Rows(kGive, p);
    s.List().Rows(full ? Rows(kWaitEnd) : Rows(kEnd));
}

}  // namespace

void BtlGenericKind34Full(int32_t, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    GiveCondition(true, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind34Short(int32_t, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    GiveCondition(false, a1, a2, a3, a4, a5, a6);
}
