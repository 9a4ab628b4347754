// Character 0's techniques 5-9 (battle/effects/techniques/character0.h).
#include "battle/effects/techniques/character0.h"

#include "battle/actions/generic_effect.h"
#include "battle/effects/techniques/melee_frame.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"

namespace {

// Sounds and voices.
constexpr const char* kAimSound = "WAV\\065b.wav";
// Plays at the start of technique 6's full form.
constexpr const char* kSwingSound = "WAV\\501.wav";
// Plays in both forms of technique 6, just before the attack-down rows.
constexpr const char* kWaveSound = "WAV\\521.wav";
constexpr const char* kWallSound = "WAV\\112.wav";
constexpr const char* kStepSound = "WAV\\116.wav";
constexpr const char* kHopSound = "WAV\\028.wav";
constexpr const char* kFocusVoice = "WAV\\waza_06.wav";
constexpr const char* kWaveCallVoice = "WAV\\waza_071.wav";
constexpr const char* kWaveVoice = "WAV\\waza_072.wav";
constexpr const char* kWallVoice = "WAV\\waza_08.wav";
constexpr const char* kStepVoice = "WAV\\waza_09.wav";
constexpr const char* kStandVoice = "WAV\\waza_10.wav";

constexpr int32_t kRun = 1, kStance = 0;
constexpr int32_t kWaveTint = 4;
// Every listed enemy holds its hurt pose this long, then gets the status row.
constexpr int32_t kWaveHold = 16;   // op 100: frames a struck enemy holds its hurt pose
constexpr int32_t kAttackDown = BtlStatus::AttackDown;

// Technique 9: the take-off spot is the enemy's standing point + (72, 36);
// the run-up takes 8 frames; the leap 12 + 3 frames, each moving (-2, -1)
// pixels, from an upward speed of 32 pixels that falls by 4 each frame.
constexpr BtlStep kTakeOffOffset{72, 36};
constexpr int32_t kRunUpFrames = 8;
// Four one-frame steps that add up to (32, 16) pixels, halving twice and then repeating.
constexpr BtlStep kBounces[] = {{16, 8}, {8, 4}, {4, 2}, {4, 2}};
constexpr int32_t kLeapSpeed = 32, kLeapFall = -4;
constexpr BtlStep kLeapDrift{-2, -1};
constexpr int32_t kLeapFrames = 12, kLeapTailFrames = 3;
constexpr int32_t kStandStyle = 7, kStandSpark = 3;
// Status 17 lasts this many rounds.
constexpr int32_t kStandRounds = 1;

// ---- Technique 5 -------------------------------------------------------------------------------

void Focus(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // Only a full builder exists here; the short form is BtlTechniqueActionShortSelf. The heal
    // impact is waited out before the first member is released.
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecAnimeOnce(s, a, 0);
        BtlTecVoice(s, a, kFocusVoice);
        BtlTecSound(s, kAimSound);
        BtlTecResult(s, a);
        BtlTecImpactCall(s, a);
        BtlTecWaitImpact(s);
        BtlTecReleaseFirstMember(s);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

// ---- Technique 6 -------------------------------------------------------------------------------

// Every listed enemy holds its hurt pose and gets the attack down, no roll.
void AttackDown(const BtlRowSink& s, const BtlTecActor& a) {
    // Stops at the first -1 or at the end of the list. A list {3, 4, 5, -1} writes three pairs of
    // rows.
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) {
        const int32_t t = a.Target(i);
        s.Row(100, {t, kWaveHold});
        // The rounds come from the level table, for example 8 at level 2.
        s.Row(163, {t, kAttackDown, a.Level, BtlTec06Rounds[a.Level]});
    }
}

void Wave(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        // kWaveTint is 4 here, the same value technique 4 raises.
        BtlTec0MiddleSpotFrame(sink, a, full, kWaveTint, [&](const BtlRowSink& s) {
            BtlTecResultAll(s, a);
            if (full) {
                BtlTecSound(s, kSwingSound);
                // The call is loaded into the member's channel now; only a
                // loaded call gets its start, wait and free rows.
                const bool loaded = BtlTecPreloadVoice(s, a, kWaveCallVoice);
                BtlTecAnimeOnce(s, a, 0);
                // Passes the preload result along, so a call that never loaded writes no start,
                // wait or free rows.
                BtlTecPreloadedVoiceEnd(s, a, loaded);
                // The wave voice goes into the second buffer after the preloaded call.
                BtlTecVoice(s, a, kWaveVoice, BtlVoiceBuffer::Second);
                BtlTecAnimeOnce(s, a, 1);
                BtlTecWait(s, 10);
            }
            BtlTecSound(s, kWaveSound);
            // The attack down is written in both forms, after the wave sound.
            AttackDown(s, a);
            if (full) {
                BtlTecWaitAnime(s);
                BtlTecWait(s, 16);
                BtlTecFigure(s, a, kStance);
            }
        });
    });
}

// ---- Techniques 7 and 8 ------------------------------------------------------------------------

// The self-buffs: the impact starts the buff and the member goes on without
// waiting for it.
struct SelfBuff {
    const char* Voice;
    int32_t VoiceWait;  // frames between the voice and the sound, 0 none
    const char* Sound;
    bool ShortSoundFirst;  // the short form's sound before its result row
};
// The wall plays its sound right after the voice, and in its short form writes the result row
// first.
constexpr SelfBuff kWall{kWallVoice, 0, kWallSound, false};
// The step waits 10 frames between its voice and its sound, and in its short form plays the sound
// before the result row.
constexpr SelfBuff kStep{kStepVoice, 10, kStepSound, true};

void Buff(const SelfBuff& b, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecVoice(s, a, b.Voice);
            if (b.VoiceWait > 0) BtlTecWait(s, b.VoiceWait);
            BtlTecSound(s, b.Sound);
            BtlTecResult(s, a);
            BtlTecWaitAnime(s);
        } else if (b.ShortSoundFirst) {
            BtlTecSound(s, b.Sound);
            BtlTecResult(s, a);
        } else {
            BtlTecResult(s, a);
            BtlTecSound(s, b.Sound);
        }
        // The impact is called but not waited for, so the member is released and ends while the
        // buff starts.
        BtlTecImpactCall(s, a);
        BtlTecReleaseFirstMember(s);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

// ---- Technique 9 -------------------------------------------------------------------------------

// Written while the script is built, whatever the strike's outcome: status
// 17 for the round (its damage rule counts for the strike below).
void StandFast(const BtlTecActor& a) {
    BtlStatusEntry* s = BtlPartyStatus(a.Slot, BtlStatus::IronWill);
    // If there is no status entry for the slot, nothing is written, but the strike goes on.
    if (!s) return;
    s->StatusLevel = 0;
    s->RoundsLeft = kStandRounds;
}

BtlPoint TakeOffSpot(int32_t e) {
    const BtlPoint p = BtlEnemyStand(e);
    // An enemy standing at (100, 80) gives a take-off spot of (172, 116).
    return {p.X + kTakeOffOffset.X, p.Y + kTakeOffOffset.Y};
}

// The run-up loop of the move idiom without its closing op 47.
void RunUp(const BtlRowSink& s, BtlPoint from, BtlPoint to) {
    s.Row(4, {kRunUpFrames});
    // BtlGenericStep splits each axis distance over the 8 run-up frames.
    s.Row(38, {BtlGenericStep(to.X - from.X, kRunUpFrames), BtlGenericStep(to.Y - from.Y, kRunUpFrames)});
    s.Row(2);
    s.Row(5);
}

void LeapFrames(const BtlRowSink& s, int32_t frames) {
    s.Row(4, {frames});
    s.Row(38, {BtlFixed(kLeapDrift.X), BtlFixed(kLeapDrift.Y)});
    s.Row(233, {0, 0, BtlFixed(kLeapFall)});
    s.Row(234);
    s.Row(2);
    s.Row(5);
}

void Leap(const BtlRowSink& s, const BtlTecActor& a, int32_t roll) {
    const int32_t e = a.Code;
    const BtlPoint home = BtlTecHome(a), approach = BtlTecApproachSpot(e);
    // With flag 1, the member runs to the approach spot, bounces back by the four steps and writes
    // op 68 1. Otherwise it runs straight to the take-off spot.
    if (a.Flag == 1) {
        // Up to the enemy in front, then four bounces back to the take-off.
        RunUp(s, home, approach);
        BtlTecSound(s, kHopSound);
        for (const BtlStep& b : kBounces) {
            s.Row(38, {BtlFixed(b.X), BtlFixed(b.Y)});
            s.Row(2);
        }
        s.Row(68, {1});
    } else {
        RunUp(s, home, TakeOffSpot(e));
    }
    BtlTecAnimeOnce(s, a, 1);
    // Op 232 sets the upward speed before the 12 + 3 leap frames.
    s.Row(232, {0, 0, BtlFixed(kLeapSpeed)});
    LeapFrames(s, kLeapFrames);
    // Op 190 marks a critical between the 12 and the 3 leap frames.
    if (roll == kBtlCritical) s.Row(190);
    LeapFrames(s, kLeapTailFrames);
    // Op 48 puts the member exactly on the approach spot after the leap, before anime 2.
    s.Row(48, {BtlFixed(approach.X), BtlFixed(approach.Y), 0});
    BtlTecAnimeOnce(s, a, 2);
}

void StandStrike(const BtlRowSink& s, const BtlTecActor& a, int32_t roll) {
    BtlTecBlow b;
    b.Enemy = a.Code;
    b.Roll = roll;
    b.Style = kStandStyle;
    b.Reaction = 85;
    b.Dodge = 108;
    b.Spark = kStandSpark;
    b.Shatter = roll == kBtlCritical && BtlTecEnemyFrozen(a.Code);
    // A miss and a shatter both leave the damage unset.
    if (roll != kBtlMiss && !b.Shatter)
        b.Damage = BtlTecShownDamage(a, BtlAttackDamage(a.Character, a.Code, roll == kBtlCritical ? 1 : 0));
    BtlTecStrikeRows(s, a, b);
}

void Stand(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // Status 17 is written before the roll and the script, in both forms.
    StandFast(a);
    if (full) {
        // The leap integrates from here.
        if (BtlBattlerRecord* rec = BtlObjectRecord(BtlPartyObject(slot).Object)) {
            const BtlPoint home = BtlTecHome(a);
            rec->PosX = BtlFixed(home.X);
            rec->PosY = BtlFixed(home.Y);
            rec->PosZ = 0;
        }
    }
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecVoice(s, a, kStandVoice);
            BtlTecWait(s, 12);
            BtlTecSound(s, kAimSound);
            BtlTecWaitAnime(s);
        }
        BtlTecResult(s, a);
        if (full) {
            BtlTecFigure(s, a, kRun);
            // Op 83 is written with the target enemy in the full form only.
            s.Row(83, {a.Code});
        }
        // A single roll feeds both the leap's critical mark and the strike.
        const int32_t roll = BtlPhysHit(a.Slot, a.Code);
        if (full) {
            Leap(s, a, roll);
        } else if (a.Flag == 1) {
            // The short form writes the same op 68 1 that ends the full form's bounce path.
            s.Row(68, {1});
        }
        StandStrike(s, a, roll);
        // The short form shows no effect animation to wait for: the member's
        // looping stance would never end the wait.
        if (full) BtlTecWaitAnime(s);
        // Both forms leave through the melee-leave rows, and pass on the form flag.
        BtlTecMeleeLeave(s, a, full);
    });
}

}  // namespace

void BtlTechniqueActionFull_05(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Focus(slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_06(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Wave(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_06(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Wave(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_07(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Buff(kWall, slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_07(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Buff(kWall, slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_08(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Buff(kStep, slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_08(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Buff(kStep, slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_09(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Stand(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_09(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Stand(slot, index, code, cursor, flag, false);
}
