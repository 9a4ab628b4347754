// Characters 9 and 11's techniques 90-92, 110 and 111
// (battle/effects/techniques/character9_11.h).
#include "battle/effects/techniques/character9_11.h"

#include "battle/effects/techniques/late_technique_rows.h"
#include "battle/effects/techniques/melee_frame.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"

namespace {

using namespace BtlTecHole;

// ---- Technique 90 -------------------------------------------------------------------------------

constexpr int32_t kSlashStyle = 7, kSlashSpark = 3, kFirstStageHold = 8;
// The voice is played at the start of SlashStrike, so only the full form has it.
constexpr const char* kSlashVoice = "WAV\\waza_60.wav";

// The blow decided now: the roll, then (unless it misses or shatters a
// frozen enemy) its damage at 300 %, with no element rate.
BtlTecBlow SlashBlow(const BtlTecActor& a) {
    // Reaction 84 is used with spark kind 3; Guarded keeps its default here.
    BtlTecBlow b{.Enemy = a.Code, .Style = kSlashStyle, .Reaction = 84, .Spark = kSlashSpark};
    b.Roll = BtlPhysHit(a.Slot, a.Code);
    b.Shatter = b.Roll == kBtlCritical && BtlTecEnemyFrozen(a.Code);
    // A miss or a shatter leaves Damage at its default. For example, a normal hit takes
    // BtlTec90Percent of the physical damage with pierce 0.
    if (b.Roll != kBtlMiss && !b.Shatter) {
        const int32_t pierce = b.Roll == kBtlCritical ? 1 : 0;
        b.Damage = BtlTecShownDamage(a, BtlTechPhysDamage(a.Character, a.Code, pierce, BtlTec90Percent));
    }
    return b;
}

// The full form's strike: the voice and the swing, the first stage (the
// dodge, or the enemy held 8 frames under the spark), the close-up of a
// critical between the waits, the second stage with the number.
void SlashStrike(const BtlRowSink& s, const BtlTecActor& a, const BtlTecBlow& b) {
    BtlTecVoice(s, a, kSlashVoice);
    BtlTecAnimeOnce(s, a, 1);
    BtlTecWait(s, 6);
    // On a hit the first stage holds the enemy 8 frames with op 86 and spark kind 3 via op 117. On
    // a miss the strike rows are written here instead.
    if (b.Roll == kBtlMiss) {
        BtlTecStrikeRows(s, a, b);
    } else {
        s.Row(86, {kFirstStageHold});
        s.Row(117, {kSlashSpark});
    }
    BtlTecWait(s, 9);
    // Op 190 is written only for a critical, between the 9-frame and 3-frame waits.
    if (b.Roll == kBtlCritical) s.Row(190);
    BtlTecWait(s, 3);
    BtlTecStrikeRows(s, a, b);
    BtlTecWaitAnime(s);
}

// ---- Technique 91 -------------------------------------------------------------------------------

constexpr int32_t kLightTint = 6, kLightAfterTint = 9, kLightMoveFrames = 6;

// Three sounds are spaced out by op 3 rows of 10, 17, 20 and 15.
constexpr BtlRowTemplate kLightCharge[] = {
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\071.wav")),
    BtlRow(3, 17),
    BtlRow(171, 0).WithA8(BtlText("WAV\\017.wav")),
    BtlRow(3, 20),
    BtlRow(171, 0).WithA8(BtlText("WAV\\018.wav")),
    BtlRow(3, 15),
};
// The op 223 -1 lowers the tint that the full form raised with BtlTecTint before the result, then
// raises tint 9.
constexpr BtlRowTemplate kLightRelease[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(223, kLightTint, -1),
    BtlRow(223, kLightAfterTint, 1),
    BtlRow(171, 0).WithA8(BtlText("WAV\\504.wav")),
    BtlRow(3, 6),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
};
constexpr BtlRowTemplate kLightShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\504.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
};

// The middle of the party side: formation position 1 less (40, 20).
BtlPoint LightSpot() { return BtlTecPartySpot(1, 40, 20); }

// ---- Technique 110 ------------------------------------------------------------------------------

constexpr int32_t kMissileKind = 25, kMissileGap = 4;

// The loop of 32 missiles (generic kind 25) from the member's home with its
// technique animation: one every 4 frames in the full form, every frame in
// the short one.
void Barrage(const BtlRowSink& s, const BtlTecActor& a, bool full) {
    const BtlPoint home = BtlTecHome(a);
    // The loop runs BtlTec110Missiles passes, and each pass spawns one missile.
    s.Row(4, {BtlTec110Missiles});
    // The op 124 parameters are: the home X and Y, 0, the member's animation, 0, 0 and generic
    // kind 25.
    s.Row(124, {home.X, home.Y, 0, a.Anime(), 0, 0, kMissileKind});
    if (full) {
        BtlTecWait(s, kMissileGap);
    } else {
        // The short form closes each pass with op 2 instead of a 4-frame wait.
        s.Row(2);
    }
    s.Row(5);
}

// The listed enemies released, the action done.
void BarrageEnd(const BtlRowSink& s, const BtlTecActor& a) {
    BtlTecReleaseList(s, a);
    s.Row(9);
    s.Row(15);
}

// Op 217 with index and code is used here where other techniques write op 216.
constexpr BtlRowTemplate kBarrageOpening[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(21, 1),
    BtlRow(3, 12),
};

// ---- Technique 111 ------------------------------------------------------------------------------

constexpr int32_t kRiseFrames = 13, kHighFrames = 39;

// One loop of `frames` frames advancing the rising missile's picture.
void Rise(const BtlRowSink& s, int32_t frames) {
    // Op 4 opens a loop of `frames` passes, and op 5 closes it around op 251 and op 2.
    s.Row(4, {frames});
    s.Row(251);
    s.Row(2);
    s.Row(5);
}

constexpr BtlRowTemplate kMissileEnd[] = {
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(36),
    BtlRow(65),
    BtlRow(9),
    BtlRow(15),
};

}  // namespace

void BtlTechniqueActionFull_90(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecStartRows(s, a);
        BtlTecResult(s, a);
        // SlashBlow is called inside the strike callback, so the hit is rolled only when the melee
        // frame builds the strike.
        BtlTecMeleeFrame(s, a, true, [&](const BtlRowSink& strike) { SlashStrike(strike, a, SlashBlow(a)); });
    });
}

void BtlTechniqueActionShort_90(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResult(s, a);
        BtlTecMeleeFrame(s, a, false, [&](const BtlRowSink& strike) { BtlTecStrikeRows(strike, a, SlashBlow(a)); });
    });
}

void BtlTechniqueActionFull_91(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecPose(s, 1);
        // LightSpot is computed again for the return, which gives the same point, so the trip out
        // and the trip back both take 6 frames.
        BtlTecMove(s, BtlTecHome(a), LightSpot(), kLightMoveFrames);
        BtlTecTint(s, kLightTint, 1);
        BtlTecResult(s, a);
        BtlTecCastRows(s, a, {kLightCharge, "WAV\\waza_61.wav", kLightRelease});
        BtlTecReleaseList(s, a);
        BtlTecReturn(s, a, LightSpot(), kLightMoveFrames, BtlTecShows::Technique, false);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionShort_91(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLightShort);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_92(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        // The preload comes before the result. BtlTecPreloadedVoiceEnd then writes the matching
        // rows only if it succeeded.
        const bool loaded = BtlTecPreloadVoice(s, a, "WAV\\waza_62.wav");
        BtlTecResult(s, a);
        BtlTecAnimeOnce(s, a, 0);
        BtlTecPreloadedVoiceEnd(s, a, loaded);
        // The impact call does the work, and the builder waits for it before the member's own end
        // rows.
        BtlTecImpactCall(s, a);
        BtlTecWaitImpact(s);
        BtlTecSelfEnd(s, a);
    });
}

void BtlTechniqueActionFull_110(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecVoice(s, a, "WAV\\waza_63.wav");
        BtlTecRows(s, a, kBarrageOpening);
        Barrage(s, a, true);
        BtlTecFigure(s, a, 0);
        // After the barrage loop the figure shows sequence 0 for 60 frames before the release.
        BtlTecWait(s, 60);
        BarrageEnd(s, a);
    });
}

void BtlTechniqueActionShort_110(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // The short form writes BtlTecResultAll, whereas the full form's opening writes op 217
        // instead.
        BtlTecResultAll(s, a);
        Barrage(s, a, false);
        BarrageEnd(s, a);
    });
}

void BtlTechniqueActionFull_111(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecResult(s, a);
        // The first voice is preloaded, and its rows end around the start rows. The second voice
        // is played directly.
        const bool loaded = BtlTecPreloadVoice(s, a, "WAV\\waza_641.wav");
        BtlTecStartRows(s, a);
        BtlTecPreloadedVoiceEnd(s, a, loaded);
        BtlTecVoice(s, a, "WAV\\waza_642.wav");
        BtlTecAnimeOnce(s, a, 1);
        BtlTecWait(s, 9);
        BtlTecSound(s, "WAV\\073.wav");
        s.Row(250);
        s.Row(2);
        // The two loops advance the rising missile for 13 frames and then 39 frames, 52 in all,
        // with sound 106 between them.
        Rise(s, kRiseFrames);
        BtlTecSound(s, "WAV\\106.wav");
        Rise(s, kHighFrames);
        BtlTecRows(s, a, kMissileEnd);
    });
}
