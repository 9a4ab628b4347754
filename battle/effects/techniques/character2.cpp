// Character 2's techniques 20-29 (battle/effects/techniques/character2.h).
#include "battle/effects/techniques/character2.h"

#include <cstdio>

#include "battle/effects/techniques/melee_frame.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "game/party.h"

// Each level table holds one value per technique level and is read as Table[a.Level]. Here it is
// technique 20's damage percentage passed to BtlTechPhysDamage, so level 2 deals 275 percent.
const BtlTecLevelTable BtlTec20Percent = {200, 250, 275, 300};
const BtlTecLevelTable BtlTec21Percent = {300, 400, 500, 600};
// Read as [round - 1][level]. Round 3 at level 3 gives 375, and round 1 at level 0 gives 100.
const BtlTecLevelTable BtlTec22Percent[3] = {{100, 110, 120, 125}, {200, 220, 240, 250}, {300, 330, 360, 375}};
// Compared against a draw in 0-99. Level 0's 25 finishes on draws 0-24, and level 3's 100 finishes
// on every non-immune hit.
const BtlTecLevelTable BtlTec23Chance = {25, 50, 75, 100};
// Percent of lost HP added to the blow. Level 1's 100 adds the lost HP in full.
const BtlTecLevelTable BtlTec25Bonus = {50, 100, 150, 200};
// Passed straight to BtlTecConditionRolls as the confusion chance. Levels 1 and 2 share 90.
const BtlTecLevelTable BtlTec29Chance = {75, 90, 90, 100};

namespace {

constexpr const char* kGatherSound = "WAV\\105.wav";
constexpr const char* kHopSound = "WAV\\028.wav";
constexpr const char* kQuakeSound = "WAV\\083.wav";
constexpr const char* kBurstSound = "WAV\\520.wav";
constexpr const char* kPowerVoice = "WAV\\waza_36.wav";
constexpr const char* kLeapVoice = "WAV\\waza_37.wav";
constexpr const char* kFinishVoice = "WAV\\waza_39.wav";
constexpr const char* kGroundVoice = "WAV\\waza_40.wav";
constexpr const char* kGritVoice = "WAV\\waza_41.wav";
constexpr const char* kIronVoice = "WAV\\waza_421.wav";
constexpr const char* kIronSecondVoice = "WAV\\waza_422.wav";
constexpr const char* kShieldAllVoice = "WAV\\waza_44.wav";
constexpr const char* kRoarVoice = "WAV\\waza_45.wav";

constexpr int32_t kRun = 1, kRunBack = 3, kStance = 0;
constexpr int32_t kStyle = 7;
constexpr int32_t kCapPercent = 50;       // technique 20's hit chance cap
constexpr int32_t kFinishMissPercent = 50;  // technique 23's blow that does not finish
constexpr int32_t kLongApproach = 12;     // techniques 20 and 23 run up in 12 frames
// Used both for the run out to the ground spot and for the return from it.
constexpr int32_t kGroundFrames = 6;
// Written onto the member at the very start of technique 21's script, in both forms, for
// kRestRounds rounds.
constexpr int32_t kRestStatus = BtlStatus::CommandLock;
constexpr int32_t kRestRounds = 2;
// Technique 22's counter status. Round 1 writes it for kRounds rounds, and BtlTec22Round reads
// back its rounds left.
constexpr int32_t kRoundStatus = 20;
constexpr int32_t kRounds = 3;
// Given for one round by Protect. Party members whose GetPartyMember value equals kProtector are
// skipped.
constexpr int32_t kProtectStatus = BtlStatus::Protected;
constexpr int32_t kProtector = 2;
constexpr int32_t kIronTint = 23;
constexpr int32_t kConfusedHold = 14;
// Modulus for FinishRoll's draw, giving 0-99 to compare against BtlTec23Chance.
constexpr int32_t kChanceRange = 100;
constexpr int32_t kAuraRest = 0;          // the aura file's rest pose

// Technique 21's jump: spot offset, the bounce under the redirect, the
// vertical speed and its fall per frame, and the three loops.
constexpr BtlStep kJumpOffset{72, 36};
// Four one-frame steps written only on the flag 1 path. They add up to (32, 16), which is
// kJumpOffset less (40, 20), the same offset the other flag's run adds to the approach spot.
constexpr BtlStep kLeapBounce[] = {{16, 8}, {8, 4}, {4, 2}, {4, 2}};
// The rise is written once before the loops, and the fall once in each loop. Over the loops' 8 + 4
// + 3 = 15 frames, the speed drops by 4 per frame.
constexpr int32_t kLeapRise = 32, kLeapFall = -4;
// Written as each loop's step. Over the 15 loop frames it moves (-30, -15) in pixels before op 48
// places the member at the approach spot.
constexpr BtlStep kLeapDrift{-2, -1};
// The second animation sequence starts between the first and second loops, and the close-up
// between the second and third.
constexpr int32_t kLeapLoops[] = {8, 4, 3};

// The ground punch's shake: k pixels up for a frame and back.
constexpr int32_t kShake[] = {4, 3, 2, 1};

// One op 161 row. It serves technique 21's rest, technique 22's round counter and techniques
// 27-28's protection.
void Status(const BtlRowSink& s, int32_t slot, int32_t status, int32_t rounds) {
    s.Row(161, {slot, status, 0, rounds});
}

// The critical close-up request (op 190) when the roll is a critical.
void CloseUp(const BtlRowSink& s, int32_t roll) {
    if (roll == kBtlCritical) s.Row(190);
}

// The opening of the blows: technique sequence 0, the gathering sound, the
// wait.
void Gather(const BtlRowSink& s, const BtlTecActor& a) {
    BtlTecAnimeOnce(s, a, 0);
    BtlTecSound(s, kGatherSound);
    BtlTecWaitAnime(s);
}

// The same with the sound before the sequence.
void SoundThenPose(const BtlRowSink& s, const BtlTecActor& a) {
    BtlTecSound(s, kGatherSound);
    BtlTecAnimeOnce(s, a, 0);
    BtlTecWaitAnime(s);
}

// One blow of style 7 on the target code's enemy: the number with pierce 1
// on a critical (a critical on a frozen enemy shatters it).
BtlTecBlow Blow(const BtlTecActor& a, int32_t roll, int32_t (*damage)(const BtlTecActor&, int32_t)) {
    // Builds the blow shared by techniques 20, 21, 22 and 25; callers may override single fields
    // afterwards.
    BtlTecBlow b;
    b.Enemy = a.Code;
    b.Roll = roll;
    b.Style = kStyle;
    b.Spark = 3;
    b.Shatter = roll == kBtlCritical && BtlTecEnemyFrozen(a.Code);
    // The damage callback runs only for a hit or a non-shattering critical. A miss or a shatter
    // leaves b.Damage at its default, so a frozen enemy hit critically shows no number.
    if (!b.Shatter && roll != kBtlMiss) b.Damage = BtlTecShownDamage(a, damage(a, roll == kBtlCritical ? 1 : 0));
    return b;
}

// ---- Technique 20 -------------------------------------------------------------------------------

int32_t PowerDamage(const BtlTecActor& a, int32_t pierce) {
    // The percentage comes from the member's level, so level 0 deals 200 percent and level 3 deals
    // 300 percent.
    return BtlTechPhysDamage(a.Character, a.Code, pierce, BtlTec20Percent[a.Level]);
}

// The full form adds the animation load, the gathering pose, the timed voice and waits, and the
// close-up. Both forms write the result, approach, strike and leave rows in the same order.
void Power(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            Gather(s, a);
        }
        BtlTecResult(s, a);
        // kLongApproach replaces the approach's default frame count.
        BtlTecMeleeApproach(s, a, full, kLongApproach);
        if (full) {
            BtlTecAnimeOnce(s, a, 1);
            BtlTecWait(s, 10);
            BtlTecVoice(s, a, kPowerVoice);
            BtlTecWait(s, 7);
        }
        // The roll is drawn while the script is built, so the outcome is fixed in the rows that
        // follow. Its hit chance is capped at kCapPercent.
        const int32_t roll = BtlPhysHitCapped(a.Slot, a.Code, kCapPercent);
        if (full) {
            CloseUp(s, roll);
            BtlTecWait(s, 3);
        }
        BtlTecStrikeRows(s, a, Blow(a, roll, PowerDamage));
        if (full) BtlTecWaitAnime(s);
        BtlTecMeleeLeave(s, a, full);
    });
}

// ---- Technique 21 -------------------------------------------------------------------------------

int32_t LeapDamage(const BtlTecActor& a, int32_t pierce) {
    return BtlTechPhysDamage(a.Character, a.Code, pierce, BtlTec21Percent[a.Level]);
}

// A move loop without its closing place.
void Steps(const BtlRowSink& s, BtlPoint from, BtlPoint to, int32_t frames) {
    // Per-frame steps in 16.16 fixed point. From X 100 to 160 over 8 frames gives 60 * 65536 / 8 =
    // 491520, which is 7.5 pixels. The 64-bit product keeps distances over 32767 pixels from
    // overflowing, and frames must not be zero.
    const auto step = [frames](int32_t a, int32_t b) {
        return static_cast<int32_t>((static_cast<int64_t>(b) - a) * 65536 / frames);
    };
    s.Row(4, {frames});
    s.Row(38, {step(from.X, to.X), step(from.Y, to.Y)});
    s.Row(2);
    s.Row(5);
}

// One loop of the jump's arc: the drift step, the fall added to the vertical speed, then a frame.
void LeapLoop(const BtlRowSink& s, int32_t frames) {
    s.Row(4, {frames});
    s.Row(38, {BtlFixed(kLeapDrift.X), BtlFixed(kLeapDrift.Y)});
    s.Row(233, {0, 0, BtlFixed(kLeapFall)});
    s.Row(234);
    s.Row(2);
    s.Row(5);
}

void Leap(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint approach = BtlTecApproachSpot(a.Code);
    // Only the full form touches the record. Z is zeroed so the rise starts from the ground.
    if (full) {
        // The jump moves from the recorded position.
        BtlBattlerRecord& rec = *BtlObjectRecord(BtlPartyObject(slot).Object);
        rec.PosX = BtlFixed(home.X);
        rec.PosY = BtlFixed(home.Y);
        rec.PosZ = 0;
    }
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            // The rest status is written in both forms, before the result. In the full form it
            // follows the animation load and precedes the gathering.
            Status(s, a.Slot, kRestStatus, kRestRounds);
            Gather(s, a);
        } else {
            Status(s, a.Slot, kRestStatus, kRestRounds);
        }
        BtlTecResult(s, a);
        if (full) {
            BtlTecFigure(s, a, kRun);
            s.Row(83, {a.Code});
        }
        // Drawn while building, before any jump rows, so the close-up between the loops already
        // knows the outcome.
        const int32_t roll = BtlPhysHit(a.Slot, a.Code);
        if (full) {
            if (a.Flag == 1) {
                Steps(s, home, approach, kBtlTecApproachFrames);
                BtlTecSound(s, kHopSound);
                for (const BtlStep& b : kLeapBounce) {
                    s.Row(38, {BtlFixed(b.X), BtlFixed(b.Y)});
                    s.Row(2);
                }
                s.Row(68, {1});
            } else {
                // Approach plus (72 - 40, 36 - 20) = approach plus (32, 16), the point the flag 1
                // path reaches by its bounce.
                Steps(s, home, {approach.X + kJumpOffset.X - 40, approach.Y + kJumpOffset.Y - 20},
                      kBtlTecApproachFrames);
            }
            BtlTecVoice(s, a, kLeapVoice);
            BtlTecAnimeOnce(s, a, 1);
            s.Row(232, {0, 0, BtlFixed(kLeapRise)});
            LeapLoop(s, kLeapLoops[0]);
            BtlTecAnimeOnce(s, a, 2);
            LeapLoop(s, kLeapLoops[1]);
            CloseUp(s, roll);
            LeapLoop(s, kLeapLoops[2]);
            // The closing place that Steps and the loops leave out: the member is set at the
            // approach spot with Z 0, whatever the drift did.
            s.Row(48, {BtlFixed(approach.X), BtlFixed(approach.Y), 0});
        } else {
            // The short form writes this redirect instead of the whole run and jump.
            BtlTecBackRowRedirect(s, a, false);
        }
        BtlTecBlow b = Blow(a, roll, LeapDamage);
        // The leap's blow differs from the shared one only in these two fields.
        b.Reaction = 85;
        b.Dodge = 108;
        BtlTecStrikeRows(s, a, b);
        // Only written when the blow lands, either a hit or a critical.
        if (roll != kBtlMiss) s.Row(117, {11});
        if (full) BtlTecWaitAnime(s);
        BtlTecReleaseFirstEnemy(s);
        BtlTecReleaseProtector(s, a);
        BtlTecHoldBlock(s, a, a.Code, full);
        // Only the full form walks back, starting from the approach spot where op 48 put the
        // member.
        if (full) BtlTecReturn(s, a, approach, kBtlTecMeleeReturnFrames, BtlTecShows::Technique, true);
        // The aura reset and the closing rows come after the return in both forms.
        s.Row(25, {BtlPartyTechniqueMsa(a.Slot), kAuraRest});
        s.Row(9);
        s.Row(15);
    });
}

// ---- Technique 22 -------------------------------------------------------------------------------

void Rush(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // Read once before building. The same round picks the voice file, the animation sequence and
    // whether the opening rows are written.
    const int32_t round = BtlTec22Round(slot);
    char voice[32];
    // Round 2 gives "WAV\\waza_382.wav". Rounds are always 1-3, so the name fits the buffer.
    std::snprintf(voice, sizeof voice, "WAV\\waza_38%01d.wav", round);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) BtlTecLoadAnime(s, a);
        // Only round 1 writes the counter status for kRounds rounds, the gathering and the result.
        // Rounds 2 and 3 go straight to the approach.
        if (round == 1) {
            Status(s, a.Slot, kRoundStatus, kRounds);
            if (full) Gather(s, a);
            BtlTecResult(s, a);
        }
        // Round 3's voice plays before the approach, while rounds 1 and 2 voice after their
        // sequence starts.
        if (full && round == 3) BtlTecVoice(s, a, voice);
        BtlTecMeleeApproach(s, a, full);
        if (full) {
            BtlTecAnimeOnce(s, a, round);
            if (round != 3) BtlTecVoice(s, a, voice);
        }
        const int32_t roll = BtlPhysHit(a.Slot, a.Code);
        if (full) {
            BtlTecWait(s, 2);
            CloseUp(s, roll);
            BtlTecWait(s, 3);
        }
        BtlTecStrikeRows(s, a, Blow(a, roll, [](const BtlTecActor& t, int32_t pierce) {
            // The callback looks the round up again for the actor's slot. Round 2 at level 1 deals
            // 220 percent.
            return BtlTechPhysDamage(t.Character, t.Code, pierce, BtlTec22Percent[BtlTec22Round(t.Slot) - 1][t.Level]);
        }));
        if (full) BtlTecWaitAnime(s);
        BtlTecMeleeLeave(s, a, full);
    });
}

// ---- Technique 23 -------------------------------------------------------------------------------

// A hit (a critical counts as one) draws again: below the level's chance the
// blow finishes the enemy, unless its monster is immune (the draw still
// taken). A miss draws nothing.
int32_t FinishRoll(const BtlTecActor& a) {
    // A physical critical from BtlPhysHit is not passed on. Here kBtlCritical means only that the
    // blow finishes the enemy.
    if (BtlPhysHit(a.Slot, a.Code) == kBtlMiss) return kBtlMiss;
    const int draw = GameRand() % kChanceRange;
    const BtlEnemySlot* enemy = BtlEnemy(a.Code);
    // A missing enemy entry counts as not immune. An immune one gets a plain hit even when the
    // draw would have finished it.
    if (enemy && BtlMonsterValue(enemy->MonsterId, BtlMon::EffectImmunity) != 0) return kBtlHit;
    // At level 1 the chance is 50: draw 37 gives a finish, and draw 50 gives a hit.
    return draw < BtlTec23Chance[a.Level] ? kBtlCritical : kBtlHit;
}

void Finish(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            Gather(s, a);
        }
        BtlTecResult(s, a);
        BtlTecMeleeApproach(s, a, full, kLongApproach);
        if (full) {
            BtlTecAnimeOnce(s, a, 1);
            BtlTecVoice(s, a, kFinishVoice);
        }
        const int32_t roll = FinishRoll(a);
        if (full) {
            BtlTecWait(s, 13);
            CloseUp(s, roll);
            BtlTecWait(s, 3);
        }
        // A finishing blow writes these three rows instead of strike rows, so it shows no damage
        // number.
        if (roll == kBtlCritical) {
            s.Row(134);
            s.Row(84);
            s.Row(117, {4});
        } else {
            // Built by hand rather than through Blow, because the damage is a fixed
            // kFinishMissPercent with pierce 0 at every level and Spark is 2.
            BtlTecBlow b;
            b.Enemy = a.Code;
            b.Roll = roll;
            b.Style = kStyle;
            b.Spark = 2;
            // A miss leaves Damage at its default.
            if (roll == kBtlHit) {
                b.Damage = BtlTecShownDamage(a, BtlTechPhysDamage(a.Character, a.Code, 0, kFinishMissPercent));
            }
            BtlTecStrikeRows(s, a, b);
        }
        // The short form shows no effect animation to wait for: the member's
        // looping stance would never end the wait.
        if (full) BtlTecWaitAnime(s);
        BtlTecMeleeLeave(s, a, full);
    });
}

// ---- Technique 24 -------------------------------------------------------------------------------

void Ground(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // This spot is both the run's end and the return's start, so kGroundFrames sets both legs.
    const BtlPoint spot = BtlTecPartySpot(1, 40, 20);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecPose(s, kRun);
        BtlTecMove(s, BtlTecHome(a), spot, kGroundFrames);
        // The result covers the whole target list, and damage is left to the impact call below.
        BtlTecResultAll(s, a);
        Gather(s, a);
        BtlTecVoice(s, a, kGroundVoice);
        BtlTecAnimeOnce(s, a, 1);
        BtlTecWait(s, 11);
        BtlTecSound(s, kQuakeSound);
        for (int32_t k : kShake) {
            // Paired rows move the view up by k and back, one frame each.
            s.Row(243, {0, -k});
            s.Row(2);
            s.Row(243, {0, k});
            s.Row(2);
        }
        BtlTecWaitAnime(s);
        // The impact starts only after the punch animation ends, and its wait must finish before
        // the targets are released.
        BtlTecImpactCall(s, a);
        BtlTecWaitImpact(s);
        BtlTecReleaseList(s, a);
        BtlTecReturn(s, a, spot, kGroundFrames, BtlTecShows::Technique, false);
        BtlTecEnd(s, a);
    });
}

// ---- Technique 25 -------------------------------------------------------------------------------

int32_t GritDamage(const BtlTecActor& a, int32_t pierce) {
    // Widened to 64 bits before multiplying. For max 500, HP 200 and level 2, the bonus is 300 *
    // 150 / 100 = 450 on top of BtlAttackDamage. At full HP it adds nothing.
    const int64_t lost = static_cast<int64_t>(GetCharMaxHp(a.Character)) - GetCharHp(a.Character);
    const int64_t bonus = lost * BtlTec25Bonus[a.Level] / 100;
    return static_cast<int32_t>(BtlAttackDamage(a.Character, a.Code, pierce) + bonus);
}

void Grit(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecSound(s, kGatherSound);
            BtlTecVoice(s, a, kGritVoice);
            BtlTecWaitAnime(s);
        }
        BtlTecResult(s, a);
        BtlTecMeleeApproach(s, a, full);
        if (full) BtlTecAnimeOnce(s, a, 1);
        const int32_t roll = BtlPhysHit(a.Slot, a.Code);
        if (full) {
            CloseUp(s, roll);
            BtlTecWait(s, 3);
        }
        BtlTecBlow b = Blow(a, roll, GritDamage);
        // Overrides Blow's Spark of 3 for hits, so only criticals keep 3.
        b.Spark = roll == kBtlCritical ? 3 : 2;
        BtlTecStrikeRows(s, a, b);
        // As technique 23's: no wait in the short form.
        if (full) BtlTecWaitAnime(s);
        BtlTecMeleeLeave(s, a, full);
    });
}

// ---- Technique 26 -------------------------------------------------------------------------------

void IronBody(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // The short form has no tint and no voices: only the result, the burst sound, the impact
        // and one frame.
        if (!full) {
            BtlTecResult(s, a);
            BtlTecSound(s, kBurstSound);
            BtlTecImpactCall(s, a);
            s.Row(2);
        } else {
            BtlTecLoadAnime(s, a);
            // The returned flag must reach BtlTecPreloadedVoiceEnd so the preloaded voice is
            // closed the same way it was opened.
            const bool first = BtlTecPreloadVoice(s, a, kIronVoice);
            BtlTecAnimeOnce(s, a, 0);
            BtlTecSound(s, kGatherSound);
            BtlTecPreloadedVoiceEnd(s, a, first);
            BtlTecResult(s, a);
            // The tint is raised here and lowered by -1 after the second sequence's wait, around
            // the burst.
            BtlTecTint(s, kIronTint, 1);
            BtlTecAnimeOnce(s, a, 1);
            // The second voice on a channel free now; none free, no voice.
            const int g = SndFindFreeChannel();
            bool second = false;
            if (g != -1) {
                // The channel is chosen and loaded while building. Rows 174, 178 and 180 name g
                // only when the load returned 1.
                SndFreeWave(g);
                second = SndLoadWave(g, kIronSecondVoice) == 1;
                if (second) s.Row(174, {g, 0});
            }
            BtlTecSound(s, kBurstSound);
            BtlTecWaitAnime(s);
            BtlTecTint(s, kIronTint, -1);
            BtlTecImpactCall(s, a);
            if (second) {
                s.Row(178, {g});
                s.Row(180, {g});
            }
        }
        BtlTecReleaseFirstMember(s);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

// ---- Techniques 27 and 28 -----------------------------------------------------------------------

// Op 161 (m, 18, 0, 1) for each listed member but the protector itself (a
// knocked-out one included).
void Protect(const BtlRowSink& s, const BtlTecActor& a, bool list) {
    // The single form (technique 27) protects the target code's member. The list form walks
    // targets until -1 or TargetListEnd.
    if (!list) {
        Status(s, a.Code, kProtectStatus, 1);
        return;
    }
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) {
        const int32_t m = a.Target(i);
        if (GetPartyMember(m) != kProtector) Status(s, m, kProtectStatus, 1);
    }
}

void Shield(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full, bool all) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            // The second buffer is only used by technique 28's full form; technique 27 has no
            // voice.
            if (all) BtlTecVoice(s, a, kShieldAllVoice, BtlVoiceBuffer::Second);
        }
        BtlTecResult(s, a);
        // Protection is written right after the result and before the pose, in both forms.
        Protect(s, a, all);
        if (full) {
            SoundThenPose(s, a);
        } else {
            // The short form waits one frame in place of the pose.
            s.Row(2);
        }
        // Technique 28 ends with op 70, and technique 27 releases its first member.
        if (all) {
            s.Row(70);
        } else {
            BtlTecReleaseFirstMember(s);
        }
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

// ---- Technique 29 -------------------------------------------------------------------------------

void Roar(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) BtlTecLoadAnime(s, a);
        BtlTecResultAll(s, a);
        if (full) {
            SoundThenPose(s, a);
            BtlTecAnimeOnce(s, a, 1);
            BtlTecWait(s, 10);
            BtlTecVoice(s, a, kRoarVoice);
            BtlTecWait(s, 4);
        }
        // The level's chance, for example 90 at level 1, rolls confusion on the targets with
        // kConfusedHold passed as its hold.
        BtlTecConditionRolls(s, a, BtlTec29Chance[a.Level], COND_CONFUSION, kConfusedHold);
        if (full) {
            BtlTecWaitAnime(s);
        } else {
            // The short form has no animation to wait for and spends one frame instead.
            s.Row(2);
        }
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

}  // namespace

int32_t BtlTec22Round(int32_t r) {
    const BtlStatusEntry* e = BtlPartyStatus(r, kRoundStatus);
    // A missing entry gives round 1, as does RoundsLeft 3, the value round 1 writes.
    if (e && e->RoundsLeft == 2) return 2;
    if (e && e->RoundsLeft == 1) return 3;
    return 1;
}

// Each Full wrapper passes true and each Short wrapper false. Technique 24 has only a full builder
// here.
void BtlTechniqueActionFull_20(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Power(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_20(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Power(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_21(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Leap(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_21(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Leap(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_22(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Rush(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_22(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Rush(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_23(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Finish(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_23(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Finish(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_24(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Ground(slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_25(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Grit(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_25(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Grit(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_26(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    IronBody(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_26(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    IronBody(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_27(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Shield(slot, index, code, cursor, flag, true, false);
}
void BtlTechniqueActionShort_27(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Shield(slot, index, code, cursor, flag, false, false);
}
void BtlTechniqueActionFull_28(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Shield(slot, index, code, cursor, flag, true, true);
}
void BtlTechniqueActionShort_28(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Shield(slot, index, code, cursor, flag, false, true);
}
void BtlTechniqueActionFull_29(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Roar(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_29(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Roar(slot, index, code, cursor, flag, false);
}

// Needs no hit roll or approach: the impact alone does the work, and one frame separates its call
// from the wait for it.
void BtlTechniqueActionShortAll(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResultAll(s, a);
        BtlTecImpactCall(s, a);
        s.Row(2);
        BtlTecWaitImpact(s);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a);
    });
}
