// The impacts of characters 1, 2 and 3: the drain spirit (10), the dark ball
// (11) and the ice storm (12) that take all the MP left, the frost that cures
// a burn (14), the ground punch (24), the holy star (30), the critical spell
// (32), the stars and the sealing light (33, 35), the quick star (34) and the
// flame that thaws (36) (battle/effects/techniques/character123.h).
#include <algorithm>

#include "battle/actions/generic_effect.h"
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/lasting_buffs.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_element.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

// The second value of row 167, which both drain forms write in place of the damage and gain rows
// when the target is lifeless.
constexpr int32_t kNoEffectMarker = 5;
// The second values of the amount rows: row 141 on an enemy, and row 146 (MP) or row 147 (HP) on
// the member.
constexpr int32_t kDrainStyle = 5, kBallStyle = 5, kStormStyle = 1, kMpStyle = 11, kHpStyle = 8, kPunchStyle = 7,
                  kCriticalStyle = 7;
// The second value of row 119, written after each hit on enemy e.
constexpr int32_t kDrainSpark = 8, kBallSpark = 8, kStormSpark = 6, kPunchSpark = 1;
// Passed to row 159 by Cure: kBurn for technique 14 and kFrozen for 36.
constexpr int32_t kBurn = 7, kFrozen = 8;
// The kind value of the holy star's row 127, in the place BtlImpactEach::Kind fills for the stars
// and the sealing light.
constexpr int32_t kHolyKind = 30;
// LoopSound writes the first two of these rows and StopLoopSound the last two.
constexpr int32_t kOpSoundLoad = 173, kOpSoundLoop = 175, kOpSoundStop = 177, kOpSoundFree = 181;

// The member's battle record (its amounts, its target list).
BtlBattlerRecord* Member(int32_t r) { return BtlObjectRecord(BtlPartyObject(r).Object); }
// Reads the member's stored amount for enemy slot t; a missing record, or a t below 0 or at
// kBtlEnemySlots or above, gives 0 instead of an array read.
int32_t Amount(int32_t r, int32_t t) {
    const BtlBattlerRecord* rec = Member(r);
    return rec && t >= 0 && t < kBtlEnemySlots ? rec->ScriptVars[BtlVar::Amounts + t] : 0;
}

// The monster in enemy slot e has no life (the holy star destroys it, the
// drain takes nothing from it).
bool Lifeless(int32_t e) {
    // An empty slot, either null or holding a negative MonsterId, is never lifeless, so the
    // drain's marker and the holy star's extra sound need a real monster.
    const BtlEnemySlot* s = BtlEnemy(e);
    return s && s->MonsterId >= 0 && BtlMonsterValue(s->MonsterId, BtlMon::CrushedByWeight) != 0;
}

// The listed enemies (up to the first -1).
template <class Each>
void ForEachListed(const BtlTecActor& a, Each&& each) {
    // Stops at the first -1 or after TargetListEnd entries, whichever comes first; if the first
    // entry is -1, each is never called.
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) each(a.Target(i));
}

// The enemy's amount of the member's MP: the element scaling alone.
int32_t ScaledMp(const BtlTecActor& a, int32_t mp, int32_t e) {
    int32_t amount = mp;
    // BtlTechElementRate rewrites amount in place, starting from the full MP; if the rate leaves
    // it unchanged, 40 MP deals 40.
    BtlTechElementRate(a.Character, a.Index, e, &amount);
    return amount;
}

// A sound on a channel of its own, looping (op 173, op 175 1) / stopped and
// freed (op 177, op 181).
void LoopSound(const BtlRowSink& s, const char* file) {
    // The file goes into the eighth value as a string index, and the other seven stay 0.
    s.Row(kOpSoundLoad, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(file)});
    s.Row(kOpSoundLoop, {1});
}
// Stops and then frees; Ball writes this after its travel, and Cure guards it with the same test
// as its LoopSound, so each load gets its stop.
void StopLoopSound(const BtlRowSink& s) {
    s.Row(kOpSoundStop);
    s.Row(kOpSoundFree);
}

// The short impact's object with `write`'s rows; nothing when none is free.
template <class Write>
void Short(int32_t r, Write&& write) {
    // When BtlImpactSpawnShort returns -1 no rows are written, and the impact passes with no
    // effect.
    const int32_t s = BtlImpactSpawnShort(r);
    if (s != -1) BtlImpactWriteScript(s, write);
}

// ---- Impact 10 ----------------------------------------------------------------------------------

constexpr int32_t kSpiritFrames = 16;

// The HP the member gains: the drained amount, at most what it lacks.
int32_t Gain(const BtlTecActor& a, int32_t drained) {
    // With max HP 100, HP 80 and 50 drained, the member lacks 20 and gains 20; a negative drain or
    // full HP gives 0.
    const int32_t lacks = GetCharMaxHp(a.Character) - GetCharHp(a.Character);
    return std::max(0, std::min(drained, lacks));
}

void Drain(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t e = code;
    const bool lifeless = Lifeless(e);
    // Zeroed in the record before Amount reads it below, so a lifeless target drains 0 and the
    // member gains 0.
    if (lifeless && Member(r)) Member(r)->ScriptVars[BtlVar::Amounts] = 0;
    // Slot 0 of the amounts is read here, not slot e.
    const int32_t drained = Amount(r, 0), gain = Gain(a, drained);
    // The short form writes the same result rows in place, with no travel.
    if (!full) {
        Short(r, [&](const BtlRowSink& k) {
            BtlTecSound(k, "WAV\\513.wav");
            if (lifeless) {
                k.Row(167, {e, kNoEffectMarker});
            } else {
                k.Row(141, {drained, kDrainStyle, 0, e});
                k.Row(99, {e});
                k.Row(119, {e, kDrainSpark});
                BtlTecSound(k, "WAV\\123.wav");
                k.Row(147, {gain, kHpStyle, 0, r});
            }
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // The spirit starts 44 left of and 22 above the member's sprite, at height 36.
    const BtlImpactPoint at{m.X - 44, m.Y - 22, 36};
    const int32_t s = BtlImpactSpawn(r, at, 1, ANIME_END_LOOP);
    // With no free object nothing is written, though the amount zeroed above stays zeroed.
    if (s == -1) return;
    // Both points are taken now, while the script is built.
    const BtlPoint goal = BtlEnemyStand(e), home = BtlMemberStand(r);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        k.Row(3, {15});
        // The outbound trip takes 16 frames and passes an extra BtlFixed(2) that the return trip
        // leaves out.
        BtlImpactTravel(k, {at.X, at.Y}, goal, kSpiritFrames, BtlFixed(2));
        BtlImpactLand(k, goal);
        BtlTecSound(k, "WAV\\513.wav");
        // Each sequence is followed by a row 35 before the next starts.
        for (int32_t seq : {2, 3, 4}) {
            k.Row(23, {seq});
            k.Row(35);
        }
        // The return ends only the script-writing lambda: a lifeless target closes with Stop
        // instead of NoSprite and never flies home.
        if (lifeless) {
            k.Row(167, {e, kNoEffectMarker});
            BtlImpactEnd(k, BtlImpactClose::Stop);
            return;
        }
        k.Row(141, {drained, kDrainStyle, 0, e});
        k.Row(99, {e});
        k.Row(119, {e, kDrainSpark});
        BtlTecSound(k, "WAV\\501.wav");
        k.Row(23, {5});
        BtlImpactTravel(k, goal, home, kSpiritFrames);
        BtlImpactLand(k, home);
        // A 16-frame hold, then the 4/46/2/5 row group that HolyStar also uses for its rise, here
        // over 16 frames at BtlFixed(-3).
        k.Row(3, {16});
        k.Row(4, {kSpiritFrames});
        k.Row(46, {BtlFixed(-3)});
        k.Row(2);
        k.Row(5);
        BtlImpactLand(k, BtlImpactPoint{home.X, home.Y, 1});
        BtlTecSound(k, "WAV\\123.wav");
        k.Row(24, {6});
        k.Row(35);
        // The HP row goes to the member r and carries the clamped gain, not the drained amount.
        k.Row(147, {gain, kHpStyle, 0, r});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// ---- Impacts 11 and 12 --------------------------------------------------------------------------

constexpr int32_t kBallFrames = 32;

// storm chooses the ice storm's rows over the dark ball's, and full chooses the flying form.
void Ball(int32_t r, int32_t index, int32_t code, bool storm, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t e = code;
    // Read while the impact is built: the member's row 146 shows the raw MP, and the enemy's row
    // 141 shows the scaled damage.
    const int32_t mp = GetCharMp(a.Character);
    const int32_t damage = ScaledMp(a, mp, e);
    // Shared by both forms: only the full form adds the sound and the ball's 9-frame hold, while
    // the storm holds 27 frames in both.
    const auto outcome = [&](const BtlRowSink& k) {
        if (storm) {
            if (full) BtlTecSound(k, "WAV\\113.wav");
            k.Row(119, {e, kStormSpark});
            k.Row(3, {27});
            k.Row(141, {damage, kStormStyle, 0, e});
            k.Row(99, {e});
        } else {
            if (full) {
                BtlTecSound(k, "WAV\\108.wav");
                k.Row(3, {9});
            }
            k.Row(141, {damage, kBallStyle, 0, e});
            k.Row(99, {e});
            k.Row(119, {e, kBallSpark});
        }
    };
    if (!full) {
        Short(r, [&](const BtlRowSink& k) {
            k.Row(146, {mp, kMpStyle, 0, r});
            outcome(k);
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // Spawned over the member's sprite at height 128.
    const BtlImpactPoint at{m.X, m.Y, 128};
    const int32_t s = BtlImpactSpawn(r, at, 3, ANIME_END_HOLD);
    if (s == -1) return;
    const BtlPoint goal = BtlEnemyStand(e);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        k.Row(146, {mp, kMpStyle, 0, r});
        BtlTecSound(k, "WAV\\072-b.wav");
        k.Row(35);
        k.Row(20, {4});
        // The loop plays while the ball travels and is stopped on landing, before the impact
        // sound.
        LoopSound(k, "WAV\\516.wav");
        k.Row(3, {38});
        BtlImpactTravel(k, {at.X, at.Y}, goal, kBallFrames, BtlFixed(-3));
        BtlImpactLand(k, goal);
        StopLoopSound(k);
        BtlTecSound(k, "WAV\\030b.wav");
        k.Row(23, {5});
        k.Row(35);
        // Set one lower, at height 1, before sequence 6 and the outcome.
        BtlImpactLand(k, BtlImpactPoint{goal.X, goal.Y + 1, 1});
        k.Row(24, {6});
        outcome(k);
        k.Row(35);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// ---- Impacts 14 and 36: the cures of one member ------------------------------------------------

void Cure(int32_t r, int32_t code, int32_t condition, const char* loopSound, const char* sound) {
    // The sprite is the cured member's, given by code, while r only owns the spawned object.
    const BtlImpactPoint p = BtlImpactMemberSprite(code);
    const int32_t s = BtlImpactSpawn(r, {p.X, p.Y + 1, 1}, 1, ANIME_END_FREE);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        // Technique 36 passes a loop and no sound, and 14 passes the reverse; the stop below uses
        // the same test, so a stop is only written after a load.
        if (loopSound) LoopSound(k, loopSound);
        if (sound) BtlTecSound(k, sound);
        k.Row(3, {54});
        if (loopSound) StopLoopSound(k);
        BtlTecSound(k, "WAV\\123.wav");
        k.Row(35);
        // Row 159 names the cured member and the condition.
        k.Row(159, {code, condition});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// ---- Impact 24 ----------------------------------------------------------------------------------

void Punch(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const auto hits = [&](const BtlRowSink& k) {
        ForEachListed(a, [&](int32_t e) {
            // Each listed enemy takes its own stored amount, read by its slot number, with Guard
            // off.
            BtlImpactEnemyHit(k, e, Amount(r, e), kPunchStyle, kPunchSpark, {.Guard = false});
        });
    };
    if (!full) {
        Short(r, [&](const BtlRowSink& k) {
            hits(k);
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // Spawned 128 left of and 264 above the member's sprite, at height -200.
    const int32_t s = BtlImpactSpawn(r, {m.X - 128, m.Y - 264, -200}, 2, ANIME_END_HOLD);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\113.wav");
        k.Row(35);
        hits(k);
        // Closes with Stop, where most impacts here use NoSprite.
        BtlImpactEnd(k, BtlImpactClose::Stop);
    });
}

// ---- Impact 30 ----------------------------------------------------------------------------------

constexpr int32_t kHolyHeight = 56, kHolyRise = 8, kHolyRiseFrames = 64;

void HolyStar(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    // Checked once, before any rows are written; one lifeless listed enemy is enough.
    bool anyLifeless = false;
    ForEachListed(a, [&](int32_t e) { anyLifeless = anyLifeless || Lifeless(e); });
    const auto effects = [&](const BtlRowSink& k, BtlImpactPoint from) {
        ForEachListed(a, [&](int32_t e) {
            // One row 127 per listed enemy, starting at from and carrying the actor's anime and
            // level.
            k.Row(127, {from.X, from.Y, from.Z, a.Anime(), a.Level, e, kHolyKind, 0});
        });
    };
    if (!full) {
        Short(r, [&](const BtlRowSink& k) {
            effects(k, {0, 0, 0});
            if (anyLifeless) BtlTecSound(k, "WAV\\122.wav");
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlImpactPoint at{m.X - 22, m.Y, kHolyHeight};
    const int32_t s = BtlImpactSpawn(r, at, 1, ANIME_END_LOOP);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\123.wav");
        // Rises for 64 frames at BtlFixed(8), then the effects start from the spawn point, not
        // from the risen spot.
        k.Row(4, {kHolyRiseFrames});
        k.Row(46, {BtlFixed(kHolyRise)});
        k.Row(2);
        k.Row(5);
        k.Row(64);
        effects(k, at);
        k.Row(3, {16});
        // The extra sound and the 80-frame hold are written only when some listed enemy is
        // lifeless.
        if (anyLifeless) {
            BtlTecSound(k, "WAV\\122.wav");
            k.Row(3, {80});
        }
        k.Row(3, {24});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// ---- Impact 32 ----------------------------------------------------------------------------------

constexpr int32_t kCriticalFrames = 16;
// The sequences of the trail sprites and of the burst on landing.
constexpr int32_t kTrailSeq = 3, kBurstSeq = 4;

void Critical(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t e = code;
    // As in Ball, the member's row shows the raw MP and the enemy's row the element-scaled amount.
    const int32_t mp = GetCharMp(a.Character);
    const int32_t amount = ScaledMp(a, mp, e);
    if (!full) {
        Short(r, [&](const BtlRowSink& k) {
            k.Row(146, {mp, kMpStyle, 0, r});
            BtlTecSound(k, "WAV\\085.wav");
            k.Row(141, {amount, kCriticalStyle, 0, e});
            k.Row(99, {e});
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlImpactPoint at{m.X - 15, m.Y, 60};
    const int32_t s = BtlImpactSpawn(r, at, 2, ANIME_END_LOOP);
    if (s == -1) return;
    const BtlPoint goal = BtlEnemyStand(e);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        k.Row(146, {mp, kMpStyle, 0, r});
        // Fifteen sixteenths of the way, a trail sprite each frame.
        k.Row(4, {kCriticalFrames - 1});
        k.Row(126, {0, 0, 0, a.Anime(), kTrailSeq, ANIME_END_FREE, 0, 0});
        // Each step spreads the whole distance over kCriticalFrames, and BtlImpactLand below then
        // puts the object on goal.
        k.Row(41, {BtlGenericStep(goal.X - at.X, kCriticalFrames), BtlGenericStep(goal.Y - at.Y, kCriticalFrames)});
        k.Row(46, {BtlFixed(-2)});
        k.Row(2);
        k.Row(5);
        BtlImpactLand(k, goal);
        // Then one lower, at height 1, before the burst.
        BtlImpactLand(k, BtlImpactPoint{goal.X, goal.Y + 1, 1});
        k.Row(24, {kBurstSeq});
        BtlTecSound(k, "WAV\\085.wav");
        k.Row(3, {9});
        k.Row(141, {amount, kCriticalStyle, 0, e});
        k.Row(99, {e});
        k.Row(35);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// Technique 33: kind 29, held 48 frames in the full form, with no sound.
constexpr BtlImpactEach kStars{29, 48, nullptr};
// Technique 35: kind 39, held 32 frames in the full form, with no sound.
constexpr BtlImpactEach kSealingLight{39, 32, nullptr};

}  // namespace

// Both forms use a short object; the full form moves it onto the member's sprite at height 0, so
// the effects start there.
void BtlImpactEffectEach(int32_t r, int32_t index, int32_t code, const BtlImpactEach& each, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactPoint from{0, 0, 0};
    if (full) {
        const BtlImpactPoint m = BtlImpactMemberSprite(r);
        from = {m.X, m.Y, 0};
        // The record stores positions as BtlFixed values, while the rows below take the plain
        // from.
        BtlBattlerRecord& rec = *BtlObjectRecord(BtlEffectObject(s).Object);
        rec.PosX = BtlFixed(from.X);
        rec.PosY = BtlFixed(from.Y);
        rec.PosZ = 0;
    }
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        if (each.Sound) BtlTecSound(k, each.Sound);
        ForEachListed(a, [&](int32_t e) {
            k.Row(127, {from.X, from.Y, from.Z, a.Anime(), a.Level, e, each.Kind, 0});
        });
        // Only the full form holds before closing; the short form ends right after the last row
        // 127.
        if (full) k.Row(3, {each.Hold});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_10(int32_t r, int32_t index, int32_t code) { Drain(r, index, code, true); }
void BtlTecImpactShort_10(int32_t r, int32_t index, int32_t code) { Drain(r, index, code, false); }
void BtlTecImpactFull_11(int32_t r, int32_t index, int32_t code) { Ball(r, index, code, false, true); }
void BtlTecImpactShort_11(int32_t r, int32_t index, int32_t code) { Ball(r, index, code, false, false); }
void BtlTecImpactFull_12(int32_t r, int32_t index, int32_t code) { Ball(r, index, code, true, true); }
void BtlTecImpactShort_12(int32_t r, int32_t index, int32_t code) { Ball(r, index, code, true, false); }
// The technique index is unused; technique 14 cures a burn with a single sound and no loop.
void BtlTecImpactFull_14(int32_t r, int32_t, int32_t code) { Cure(r, code, kBurn, nullptr, "WAV\\112.wav"); }
void BtlTecImpactFull_24(int32_t r, int32_t index, int32_t code) { Punch(r, index, code, true); }
void BtlTecImpactShort_24(int32_t r, int32_t index, int32_t code) { Punch(r, index, code, false); }
void BtlTecImpactFull_30(int32_t r, int32_t index, int32_t code) { HolyStar(r, index, code, true); }
void BtlTecImpactShort_30(int32_t r, int32_t index, int32_t code) { HolyStar(r, index, code, false); }
void BtlTecImpactFull_32(int32_t r, int32_t index, int32_t code) { Critical(r, index, code, true); }
void BtlTecImpactShort_32(int32_t r, int32_t index, int32_t code) { Critical(r, index, code, false); }
void BtlTecImpactFull_33(int32_t r, int32_t index, int32_t code) { BtlImpactEffectEach(r, index, code, kStars, true); }
void BtlTecImpactShort_33(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kStars, false);
}
// The target code is unused; BtlStartQuickStar takes only the member and the index.
void BtlTecImpactFull_34(int32_t r, int32_t index, int32_t) { BtlStartQuickStar(r, index, true); }
void BtlTecImpactShort_34(int32_t r, int32_t index, int32_t) { BtlStartQuickStar(r, index, false); }
void BtlTecImpactFull_35(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kSealingLight, true);
}
void BtlTecImpactShort_35(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kSealingLight, false);
}
// Technique 36 clears the frozen condition under a looping sound, with no single sound.
void BtlTecImpactFull_36(int32_t r, int32_t, int32_t code) { Cure(r, code, kFrozen, "WAV\\108b.wav", nullptr); }
