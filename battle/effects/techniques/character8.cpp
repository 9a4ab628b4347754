// Character 8's techniques 80-85 (battle/effects/techniques/character8.h).
#include "battle/effects/techniques/character8.h"

#include <iterator>
#include <span>

#include "battle/actions/generic_kinds.h"
#include "battle/effects/techniques/late_technique_rows.h"
#include "battle/effects/techniques/melee_frame.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"

// Only BtlSlashHit sets this to 1, on a critical roll, and only SlashDance resets it to 0, before
// it builds anything. FinalBlow reads it after all ten slashes are written. Because of that order,
// the final blow sees every slash of the current build and none from an earlier use.
int32_t BtlSlashCritFlag = 0;

namespace {

using namespace BtlTecHole;

// The same frame count is used for the run out in RunTo and for the return in ThrowFrame, so both
// legs take 6 frames.
constexpr int32_t kThrowFrames = 6;  // to the column spot and back
constexpr int32_t kRunSequence = 1;  // the battle figure's run
// The spark kinds that the slashes and the final blow pass to their strike rows: kind 2 for a
// plain hit and kind 3 for a critical.
constexpr int32_t kHitSpark = 2, kCritSpark = 3;

// Op 196, the run pose, the move from home to `spot` in 6 frames.
void RunTo(const BtlRowSink& s, const BtlTecActor& a, BtlPoint spot) {
    // The animation load comes first, then pose 1 and the move from home to `spot`. Technique 85
    // reuses this with a party spot instead of the column spot.
    BtlTecLoadAnime(s, a);
    BtlTecPose(s, kRunSequence);
    BtlTecMove(s, BtlTecHome(a), spot, kThrowFrames);
}

// The knife thrower's frame (80, 83): the run to the column spot, the
// technique start, op 216; the throw; the column release and the return in 6
// frames.
template <class Throw>
void ThrowFrame(const BtlRowSink& s, const BtlTecActor& a, Throw&& throwRows) {
    // The spot is computed once, so the run out and BtlTecReturnHome use the same point.
    const BtlPoint spot = BtlTecColumnSpot(a);
    RunTo(s, a, spot);
    BtlTecStartRows(s, a);
    BtlTecResult(s, a);
    // The caller's rows go after op 216 and the result, and before the column release. Technique
    // 80 puts its knives here and technique 83 its cast rows.
    throwRows();
    BtlTecReleaseEnemyColumn(s, a);
    BtlTecReturnHome(s, a, spot, kThrowFrames);
}

// ---- Technique 80: the knives -------------------------------------------------------------------

constexpr int32_t kKnifeKind = 17, kFinaleKind = 18, kKnifeHold = 2;
// The full form waits 3 frames between knives and 21 frames before the finale. The short form
// waits 1 frame at each of those places.
constexpr int32_t kKnifeWait = 3, kFinaleWait = 21, kShortWait = 1;

// X, Y and Height become the first three parameters of each op 124 knife row.
struct Knife {
    int32_t X, Y, Height;
};
// The volleys: the first always, the second from level 1, the third from
// level 2; the finale pair at level 3 only.
constexpr Knife kVolley1[] = {{-26, -12, 16}, {26, -27, 16}, {-31, -24, 16}, {26, -27, 16},
                              {-23, -28, 20}, {-37, -11, 8}, {-18, -25, 16}, {26, -27, 16}};
// Volley sizes are 8, 2 and 2. Level 0 throws 8 knives, level 1 throws 10, level 2 throws 12, and
// level 3 throws 12 plus the 2 finale knives.
constexpr Knife kVolley2[] = {{-24, -36, 24}, {-26, -12, 16}};
constexpr Knife kVolley3[] = {{-23, -28, 20}, {-18, -25, 16}};
constexpr std::span<const Knife> kVolleys[] = {kVolley1, kVolley2, kVolley3};
constexpr Knife kFinale[] = {{-12, -48, 40}, {12, -64, 40}};
constexpr int32_t kFinaleLevel = 3;

// Every knife of the level's volleys, a wait before each but the first (the
// short form waits before the first too); the last knife's reaction is the
// full one below level 3. Then the finale, whose first knife rolls for both.
void Knives(const BtlRowSink& s, const BtlTecActor& a, bool full) {
    const int32_t wait = full ? kKnifeWait : kShortWait;
    // Level 0 gives 1 volley, 1 gives 2, 2 gives 3, and 3 or higher stays at 3.
    const int32_t volleys = a.Level < kFinaleLevel ? a.Level + 1 : kFinaleLevel;
    bool first = true;
    for (int32_t v = 0; v < volleys; ++v) {
        for (size_t k = 0; k < kVolleys[v].size(); ++k) {
            // The full form skips the wait only before the very first knife. The short form also
            // waits before that one.
            if (!first || !full) BtlTecWait(s, wait);
            first = false;
            const Knife& n = kVolleys[v][k];
            // The fourth op 124 parameter is 1 only on the last knife when there is no finale. At
            // level 1 that is the second knife of kVolley2. At level 3 every volley knife gets 0,
            // and the flag moves to the first finale knife.
            const bool lastOfAll = v == volleys - 1 && k + 1 == kVolleys[v].size() && a.Level < kFinaleLevel;
            // The op 124 parameters are: offset X, offset Y, height, last flag, hold 2, the target
            // code, and generic kind 17.
            s.Row(124, {n.X, n.Y, n.Height, lastOfAll ? 1 : 0, kKnifeHold, a.Code, kKnifeKind});
        }
    }
    // Below level 3 the knives end here with no finale.
    if (a.Level < kFinaleLevel) return;
    BtlTecWait(s, full ? kFinaleWait : kShortWait);
    for (size_t k = 0; k < std::size(kFinale); ++k) {
        const Knife& n = kFinale[k];
        // The finale knives use kind 18, and only the first one carries the flag 1.
        s.Row(124, {n.X, n.Y, n.Height, k == 0 ? 1 : 0, kKnifeHold, a.Code, kFinaleKind});
    }
}

void KnifeVolley(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    // Cleared before any row, so that only this build's knives set it.
    BtlChainClearCritFlag();
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // The short form has no run and no voice. It writes the result, the knives with 1-frame
        // waits, op 2, the column release and the end, in that order.
        if (!full) {
            BtlTecResult(s, a);
            Knives(s, a, false);
            s.Row(2);
            BtlTecReleaseEnemyColumn(s, a);
            BtlTecEnd(s, a);
            return;
        }
        ThrowFrame(s, a, [&] {
            BtlTecVoice(s, a, "WAV\\waza_53.wav");
            // The animation sequence follows the level: level 0 plays sequence 1 and level 3 plays
            // sequence 4.
            BtlTecAnimeOnce(s, a, a.Level + 1);
            BtlTecWait(s, 5);
            Knives(s, a, true);
            // The 20-frame wait and the animation wait come before ThrowFrame writes the column
            // release and the return.
            BtlTecWait(s, 20);
            BtlTecWaitAnime(s);
        });
    });
}

// ---- Technique 81: the slashes ------------------------------------------------------------------

constexpr int32_t kSlashStyle = 7;

// At is the spark point and Hold the op 86 frames of the slash. FollowUp marks a second spark at
// FollowAt. Wait is the full form's pause after the slash.
struct Slash {
    BtlTecSparkSpot At;
    int32_t Hold;
    bool FollowUp;
    BtlTecSparkSpot FollowAt;
    int32_t Wait;
};
// Three entries (the 2nd, 6th and 10th) have follow-ups. The full form's waits add up to
// 3+3+3+6+4+5+4+3+11+18 = 60 frames before the final blow.
constexpr Slash kSlashes[] = {
    {{-41, -23, 12}, 2, false, {}, 3},
    {{-54, -41, 24}, 2, true, {-22, -57, 24}, 3},
    {{-24, -32, 12}, 2, false, {}, 3},
    {{-41, -23, 12}, 5, false, {}, 6},
    {{-24, -32, 12}, 3, false, {}, 4},
    {{-54, -41, 24}, 4, true, {-22, -57, 24}, 5},
    {{-24, -32, 12}, 3, false, {}, 4},
    {{-41, -23, 12}, 2, false, {}, 3},
    {{-24, -32, 12}, 10, false, {}, 11},
    {{-54, -45, 28}, 4, true, {-22, -61, 28}, 18},
};
constexpr BtlTecSparkSpot kFinalSpark = {-24, -32, 12};

// The damage of a blow with roll r at the level's power, as it is shown.
int32_t SlashDamage(const BtlTecActor& a, int32_t r) {
    // A critical passes 1 as the pierce argument. The power comes from BtlSlashPowerTable by
    // level, so the level must be 0 to 3; for example, level 2 strikes at 30 %. The element rate
    // is applied before the damage is shown.
    int32_t d = BtlTechPhysDamage(a.Character, a.Code, r == kBtlCritical ? 1 : 0, BtlSlashPowerTable[a.Level]);
    BtlTechElementRate(a.Character, a.Index, a.Code, &d);
    return BtlTecShownDamage(a, d);
}

// The final blow: a critical whenever the enemy is frozen after a critical
// slash, which shatters it; its spark is always kind 2.
void FinalBlow(const BtlRowSink& s, const BtlTecActor& a) {
    BtlTecBlow blow{.Enemy = a.Code, .Style = kSlashStyle, .Reaction = 85, .Dodge = 108, .Guarded = true,
                    .Spark = kHitSpark, .SparkAt = kFinalSpark};
    blow.Roll = BtlPhysHit(a.Slot, a.Code);
    // The roll is still drawn first, so the hit roll is consumed even when the blow is forced to a
    // critical.
    if (BtlTecEnemyFrozen(a.Code) && BtlSlashCritFlag == 1) blow.Roll = kBtlCritical;
    // A critical from the roll itself also shatters a frozen enemy, even with the flag at 0.
    blow.Shatter = blow.Roll == kBtlCritical && BtlTecEnemyFrozen(a.Code);
    // A shattering blow keeps the default Damage of BtlTecBlow.
    if (!blow.Shatter) blow.Damage = SlashDamage(a, blow.Roll);
    BtlTecStrikeRows(s, a, blow);
}

void SlashDance(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    // Reset before building, so criticals from a previous use of technique 81 cannot force this
    // build's final blow.
    BtlSlashCritFlag = 0;
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // Only the full form loads the animation and writes the start rows. Both forms write the
        // result next.
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecStartRows(s, a);
        }
        BtlTecResult(s, a);
        if (full) BtlTecVoice(s, a, "WAV\\waza_54.wav");
        BtlTecMeleeFrame(s, a, full, [&](const BtlRowSink& strike) {
            if (full) {
                BtlTecAnimeOnce(strike, a, 1);
                BtlTecWait(strike, 6);
            } else {
                BtlTecWait(strike, kShortWait);
            }
            for (const Slash& slash : kSlashes) {
                // Each slash is rolled while building. Its roll is passed on to choose the
                // follow-up spark.
                const int32_t r = BtlSlashHit(strike, a, slash.At, slash.Hold);
                if (slash.FollowUp) BtlSlashFollowUp(strike, a, slash.FollowAt, r);
                BtlTecWait(strike, full ? slash.Wait : kShortWait);
            }
            // This must come after the loop, because it depends on the crit flag that the ten
            // slashes may have set.
            FinalBlow(strike, a);
            if (full) BtlTecWaitAnime(strike);
        });
    });
}

// ---- Techniques 82-84: the impacts do the work --------------------------------------------------

constexpr int32_t kWaveTint = 2;  // the tint request the wave raises while it plays
// The same shape as kPoisonCast, but with op 3 22 instead of 10 and an extra op 25 on the battle
// set after op 33.
constexpr BtlRowTemplate kWaveCast[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 22),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(36),
};

constexpr BtlRowTemplate kPoisonCast[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 10),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(36),
};

// The mist's opening rows: op 196 and the technique animation with sequence 0, sound 105, op 216
// and op 33.
constexpr BtlRowTemplate kMistOpen[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
};
constexpr BtlRowTemplate kMistCast[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 8),
    BtlRow(171, 0).WithA8(BtlText("WAV\\507.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
};
// The short form has no op 196, no animation rows and no opening sound. It starts directly with op
// 216.
constexpr BtlRowTemplate kMistShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\507.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
};

// The mist's end: op 36, op 70 for the listed members, the battle figure's
// stance, op 9, op 15 (the member never moved).
void MistEnd(const BtlRowSink& s, const BtlTecActor& a) {
    // Both forms of technique 84 end here, so their closing rows are identical.
    BtlTecWaitImpact(s);
    s.Row(70);
    BtlTecEnd(s, a, BtlTecStance::Figure);
}

// ---- Technique 85: the farewell -----------------------------------------------------------------

constexpr int32_t kFarewellPosition = 1;  // its spot: formation position 1 less (40, 20)
// The walk is a loop of 64 passes (op 4 to op 5) around one MoveBy row of step (2, 1) in BtlFixed.
constexpr int32_t kWalkFrames = 64;
constexpr BtlStep kWalkStep = {2, 1};

}  // namespace

// ---- Slashes -------------------------------------------------------------------------------------

int32_t BtlSlashHit(const BtlRowSink& sink, const BtlTecActor& a, BtlTecSparkSpot at, int32_t hold) {
    // Slashes use reaction 86, while the final blow uses 85 and dodge 108. The HoldFrames value
    // comes from the table entry.
    BtlTecBlow blow{.Enemy = a.Code, .Style = kSlashStyle, .Reaction = 86, .HoldFrames = hold, .Guarded = true,
                    .SparkAt = at};
    blow.Roll = BtlPhysHit(a.Slot, a.Code);
    // The flag is only ever set here, never cleared, so one critical among the ten slashes is
    // enough.
    if (blow.Roll == kBtlCritical) BtlSlashCritFlag = 1;
    blow.Spark = blow.Roll == kBtlCritical ? kCritSpark : kHitSpark;
    // The damage is worked out on a miss too.
    blow.Damage = SlashDamage(a, blow.Roll);
    BtlTecStrikeRows(sink, a, blow);
    return blow.Roll;
}

void BtlSlashFollowUp(const BtlRowSink& sink, const BtlTecActor& a, BtlTecSparkSpot at, int32_t r) {
    constexpr int32_t kOverSpark = 2;
    // A miss writes op 245 and op 244 with kind 2 before the same kind 2 spark that a hit gets. A
    // critical gets kind 3 instead. Any other roll adds no rows.
    switch (r) {
        case kBtlMiss:
            sink.Row(245, {a.Code, kOverSpark});
            sink.Row(244, {kOverSpark});
            BtlTecPlacedSpark(sink, at, kHitSpark, a.Code);
            break;
        case kBtlHit: BtlTecPlacedSpark(sink, at, kHitSpark, a.Code); break;
        case kBtlCritical: BtlTecPlacedSpark(sink, at, kCritSpark, a.Code); break;
        default: break;
    }
}

// ---- Builders ------------------------------------------------------------------------------------

void BtlTechniqueActionFull_80(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    // These wrappers only choose the full or short path of the shared builders.
    KnifeVolley(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_80(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    KnifeVolley(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_81(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    SlashDance(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_81(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    SlashDance(slot, index, code, cursor, flag, false);
}

void BtlTechniqueActionFull_82(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        // Tint request 2 is raised before the start rows and lowered with -1 after the release, so
        // each use of technique 82 leaves the request count unchanged.
        BtlTecTint(s, kWaveTint, 1);
        BtlTecStartRows(s, a);
        // BtlTecResultAll is used here, as the wave hits the whole target list.
        BtlTecResultAll(s, a);
        BtlTecCastRows(s, a, {{}, "WAV\\waza_55.wav", kWaveCast});
        BtlTecReleaseList(s, a);
        BtlTecTint(s, kWaveTint, -1);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_83(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        ThrowFrame(s, a, [&] { BtlTecCastRows(s, a, {{}, "WAV\\waza_56.wav", kPoisonCast}); });
    });
}
void BtlTechniqueActionShort_83(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // The short form has no run and no throw. It writes only the impact, the column release
        // and the end.
        BtlTecShortImpact(s, a);
        BtlTecReleaseEnemyColumn(s, a);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_84(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecCastRows(s, a, {kMistOpen, "WAV\\waza_57.wav", kMistCast});
        MistEnd(s, a);
    });
}
void BtlTechniqueActionShort_84(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kMistShort);
        MistEnd(s, a);
    });
}

void BtlTechniqueActionOnly_85(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // The member runs to the middle of the party side instead of toward an enemy.
        RunTo(s, a, BtlTecPartySpot(kFarewellPosition, 40, 20));
        BtlTecResult(s, a);
        // Loaded now, on the member's own channel; without it nothing plays.
        const bool loaded = BtlTecPreloadVoice(s, a, "WAV\\waza_58.wav");
        BtlTecAnimeLoop(s, a, 0);
        // The boolean from the preload decides whether the play, wait and free rows are written.
        BtlTecPreloadedVoiceEnd(s, a, loaded);
        s.Row(249);
        s.Row(2);
        // The figure shows sequence 3 while the walk loop below moves the party.
        BtlTecFigure(s, a, 3);
        s.Row(4, {kWalkFrames});
        s.Row(BtlOps(BtlForm::Party).MoveBy, {BtlFixed(kWalkStep.X), BtlFixed(kWalkStep.Y)});
        s.Row(2);
        s.Row(5);
        BtlTecEnd(s, a);
    });
}
