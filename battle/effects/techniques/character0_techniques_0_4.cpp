// Character 0's techniques 0-4 (battle/effects/techniques/character0.h).
#include "battle/effects/techniques/character0.h"

#include "battle/effects/techniques/melee_frame.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

// Sounds and voices.
constexpr const char* kSwingSound = "WAV\\501.wav";
// Opens techniques 2, 3 and 4 in their full forms.
constexpr const char* kGatherSound = "WAV\\105.wav";
constexpr const char* kAimSound = "WAV\\065b.wav";
// Plays in both forms of technique 4, just before the sleep rolls.
constexpr const char* kMoonSound = "WAV\\161.wav";
constexpr const char* kWaveVoice = "WAV\\waza_01.wav";
// Goes into the second voice buffer, while kBladeVoice goes into the first.
constexpr const char* kBladeCallVoice = "WAV\\waza_021.wav";
constexpr const char* kBladeVoice = "WAV\\waza_022.wav";
constexpr const char* kFrenzyVoice = "WAV\\waza_03.wav";
constexpr const char* kAimVoice = "WAV\\waza_04.wav";
constexpr const char* kMoonVoice = "WAV\\waza_05.wav";

// Spots: technique 0 fires from its column's formation position less
// (40, 36); techniques 1 and 4 stand on formation position 1 less (40, 20).
constexpr BtlStep kFiringOffset{40, 36};
// Codes 10-12 map to formation positions 0-2 through FiringSpot.
constexpr int32_t kFirstColumnCode = 10;

// Uses the header's frame count, so techniques 0 and 1 step out at the same pace as
// BtlTec0MiddleSpotFrame.
constexpr int32_t kSideStepFrames = kBtlTec0SideStepFrames;
// Technique 1 raises kWaveTint and technique 4 raises kMoonTint; technique 0 changes no tint.
constexpr int32_t kWaveTint = 2, kMoonTint = 4;
constexpr int32_t kRun = 1, kStance = 0;
constexpr int32_t kFrenzyStyle = 2, kAimStyle = 7;
constexpr int32_t kFrenzyPercent = 55;
constexpr int32_t kFrenzyHold = 4;        // op 86: frames a swing before the last holds the hurt pose
constexpr int32_t kSleepHold = 16;        // op 100: frames a sleeper holds the hurt pose
// Draws modulo 100 give 0-99, so a chance of 100 always passes.
constexpr int32_t kChanceRange = 100;

BtlPoint MiddleSpot() { return BtlTec0MiddleSpot(); }
BtlPoint FiringSpot(const BtlTecActor& a) {
    // For code 12, this is formation position 2 less (40, 36).
    return BtlTecPartySpot(a.Code - kFirstColumnCode, kFiringOffset.X, kFiringOffset.Y);
}

// ---- Technique 0 -------------------------------------------------------------------------------

void Wave(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            const BtlPoint spot = FiringSpot(a);
            BtlTecLoadAnime(s, a);
            BtlTecPose(s, kRun);
            BtlTecMove(s, BtlTecHome(a), spot, kSideStepFrames);
            // Anime 0 plays with the swing sound and is waited out before the result row.
            BtlTecAnimeOnce(s, a, 0);
            BtlTecSound(s, kSwingSound);
            BtlTecWaitAnime(s);
            BtlTecResult(s, a);
            BtlTecVoice(s, a, kWaveVoice);
            BtlTecAnimeOnce(s, a, 1);
            BtlTecWait(s, 10);
            // The impact starts 10 frames into anime 1. Waiting on the anime and then on the
            // impact keeps the member at the firing spot until the wave ends.
            BtlTecImpactCall(s, a);
            BtlTecWaitAnime(s);
            BtlTecWaitImpact(s);
            BtlTecReleaseList(s, a);
            // The list and the column are released before the return, so the return rows run after
            // both are freed.
            BtlTecReleaseColumn(s, a);
            BtlTecReturn(s, a, spot, kSideStepFrames, BtlTecShows::Technique, false);
        } else {
            // The short form replaces the move and the animations with the short impact; the
            // releases and the end are the same as in the full form.
            BtlTecShortImpact(s, a);
            BtlTecReleaseList(s, a);
            BtlTecReleaseColumn(s, a);
        }
        BtlTecEnd(s, a);
    });
}

// ---- Technique 1 -------------------------------------------------------------------------------

void Blade(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            const BtlPoint spot = MiddleSpot();
            BtlTecLoadAnime(s, a);
            BtlTecPose(s, kRun);
            BtlTecMove(s, BtlTecHome(a), spot, kSideStepFrames);
            // The tint is raised after the move and lowered only after the list release, so it
            // spans the whole blade.
            BtlTecTint(s, kWaveTint, 1);
            // The call goes into the second buffer, so the blade's own voice
            // in the first does not change it before it plays.
            BtlTecVoice(s, a, kBladeCallVoice, BtlVoiceBuffer::Second);
            BtlTecAnimeLoop(s, a, 0);
            BtlTecSound(s, kSwingSound);
            // Anime 0 loops for 60 frames before the result.
            BtlTecWait(s, 60);
            BtlTecResult(s, a);
            BtlTecVoice(s, a, kBladeVoice, BtlVoiceBuffer::First);
            BtlTecAnimeOnce(s, a, 1);
            BtlTecWait(s, 4);
            // The impact starts 4 frames into anime 1. The stance is set once the anime ends,
            // while the member still waits on the impact.
            BtlTecImpactCall(s, a);
            BtlTecWaitAnime(s);
            BtlTecFigure(s, a, kStance);
            BtlTecWaitImpact(s);
            BtlTecReleaseList(s, a);
            BtlTecTint(s, kWaveTint, -1);
            BtlTecReturn(s, a, spot, kSideStepFrames, BtlTecShows::BattleSet, false);
        } else {
            BtlTecShortImpact(s, a);
            BtlTecReleaseList(s, a);
        }
        BtlTecEnd(s, a);
    });
}

// ---- Technique 2 -------------------------------------------------------------------------------

// The hit count: the first draw of the builder.
int32_t HitCount(const BtlTecActor& a) {
    // Takes a GameRand draw before any hit roll. At level 0, draws 0-2 give 2 hits; at level 3,
    // draw 7 gives 8.
    const int draw = GameRand() % kBtlHitCountDraws;
    return BtlHitCountTable[a.Level][draw];
}

// The swings on enemy e = the target code. Each rolls its hit; a miss is
// guarded (it lands on an enemy already at HP 0) and carries the damage of a
// hit. The last swing ends the enemy's reaction, and after an earlier
// critical on an enemy frozen now it is a critical that shatters it.
void FrenzySwings(const BtlRowSink& s, const BtlTecActor& a, int32_t hits, bool full) {
    const int32_t e = a.Code;
    // The frozen state is read once, while the script is built, not per swing.
    const bool frozen = BtlTecEnemyFrozen(e);
    bool critical = false;
    for (int32_t i = 0; i < hits; ++i) {
        const bool last = i == hits - 1;
        // Swing animations cycle through 1, 2, 3 and 4, then back to 1.
        if (full) BtlTecAnimeOnce(s, a, i % 4 + 1);
        BtlTecBlow b;
        b.Enemy = e;
        b.Roll = BtlPhysHit(a.Slot, e);
        // `critical` is updated only after each strike's rows, so only earlier swings count toward
        // forcing the last swing to a critical.
        if (last && frozen && critical) b.Roll = kBtlCritical;
        b.Style = kFrenzyStyle;
        b.Guarded = true;
        // Only the last swing uses reaction 85 and dodge 108; earlier swings use 86 and 107.
        b.Reaction = last ? 85 : 86;
        b.HoldFrames = kFrenzyHold;
        b.Dodge = last ? 108 : 107;
        // A shattering swing gets no damage value; all other swings compute one.
        b.Shatter = last && frozen && b.Roll == kBtlCritical;
        if (!b.Shatter) {
            // A critical passes 1 as the third damage argument; any other roll passes 0.
            const int32_t pierce = b.Roll == kBtlCritical ? 1 : 0;
            b.Damage = BtlTecShownDamage(a, BtlTechPhysDamage(a.Character, e, pierce, kFrenzyPercent));
        }
        BtlTecStrikeRows(s, a, b);
        critical = critical || b.Roll == kBtlCritical;
        // The full form waits on each swing's animation. The short form puts an op 2 between
        // swings but none after the last.
        if (full) {
            BtlTecWaitAnime(s);
        } else if (!last) {
            s.Row(2);
        }
    }
}

void Frenzy(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // The hit count is drawn before the script callback runs, so it comes before every roll made
    // inside it.
    const int32_t hits = HitCount(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecSound(s, kGatherSound);
            BtlTecWaitAnime(s);
        }
        // The result row is written in both forms, before the melee frame.
        BtlTecResult(s, a);
        if (full) BtlTecVoice(s, a, kFrenzyVoice);
        BtlTecMeleeFrame(s, a, full, [&](const BtlRowSink& strike) { FrenzySwings(strike, a, hits, full); });
    });
}

// ---- Technique 3 -------------------------------------------------------------------------------

// The aimed strike never misses: a roll other than a critical becomes a hit
// and one more draw below the level's chance makes it a critical (always at
// level 3, the draw still taken).
int32_t AimRoll(const BtlTecActor& a) {
    int32_t r = BtlPhysHit(a.Slot, a.Code);
    if (r == kBtlCritical) return r;
    r = kBtlHit;
    const int draw = GameRand() % kChanceRange;
    // Worked example at level 1: after a non-critical roll, draw 69 gives a critical and draw 70
    // keeps a hit. A first roll that is already a critical returns before the draw, so it uses one
    // draw fewer.
    if (draw < BtlTec03CriticalChance[a.Level] || a.Level == kBtlTecLevels - 1) r = kBtlCritical;
    return r;
}

void AimedStrike(const BtlRowSink& s, const BtlTecActor& a, bool full) {
    const int32_t e = a.Code;
    if (full) {
        BtlTecVoice(s, a, kAimVoice);
        BtlTecAnimeOnce(s, a, 1);
        BtlTecWait(s, 5);
        BtlTecSound(s, kAimSound);
        BtlTecWaitAnime(s);
        BtlTecAnimeOnce(s, a, 2);
    }
    BtlTecBlow b;
    b.Enemy = e;
    b.Roll = AimRoll(a);
    b.Style = kAimStyle;
    b.Reaction = 84;
    if (full) {
        // In the full form, op 190 marks a critical before the 3-frame pause.
        if (b.Roll == kBtlCritical) s.Row(190);
        BtlTecWait(s, 3);
    }
    b.Shatter = b.Roll == kBtlCritical && BtlTecEnemyFrozen(e);
    // Damage comes from the plain attack rule, with the critical passed in, rather than a
    // technique percent.
    if (!b.Shatter) b.Damage = BtlTecShownDamage(a, BtlAttackDamage(a.Character, e, b.Roll == kBtlCritical ? 1 : 0));
    BtlTecStrikeRows(s, a, b);
    if (full) BtlTecWaitAnime(s);
}

void Aim(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecSound(s, kGatherSound);
            BtlTecWaitAnime(s);
        }
        BtlTecResult(s, a);
        BtlTecMeleeFrame(s, a, full, [&](const BtlRowSink& strike) { AimedStrike(strike, a, full); });
    });
}

// ---- Technique 4 -------------------------------------------------------------------------------

void Moon(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTec0MiddleSpotFrame(sink, a, full, kMoonTint, [&](const BtlRowSink& s) {
            // All results are written before the animations, in both forms.
            BtlTecResultAll(s, a);
            if (full) {
                BtlTecSound(s, kGatherSound);
                BtlTecVoice(s, a, kMoonVoice);
                BtlTecAnimeOnce(s, a, 0);
                BtlTecWaitAnime(s);
                BtlTecAnimeOnce(s, a, 1);
                BtlTecWait(s, 10);
            }
            BtlTecSound(s, kMoonSound);
            if (full) BtlTecWaitAnime(s);
            // Each enemy is rolled against the level's chance, for example 90 percent at level 1.
            // Sleepers hold the hurt pose for kSleepHold frames.
            BtlTecConditionRolls(s, a, BtlTec04SleepChance[a.Level], COND_SLEEP, kSleepHold);
            if (full) {
                BtlTecFigure(s, a, kStance);
                BtlTecWait(s, 16);
            }
        });
    });
}

}  // namespace

// The stand for techniques 1, 4 and 6 is formation position 1 less (40, 20).
BtlPoint BtlTec0MiddleSpot() { return BtlTecPartySpot(1, 40, 20); }

void BtlTechniqueActionFull_00(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Wave(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_00(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Wave(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_01(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Blade(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_01(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Blade(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_02(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Frenzy(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_02(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Frenzy(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_03(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Aim(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_03(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Aim(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_04(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Moon(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_04(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Moon(slot, index, code, cursor, flag, false);
}
