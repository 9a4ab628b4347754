// The impacts of characters 8, 9 and 11 (battle/effects/techniques/
// impacts_8_9_11.h).
#include "battle/effects/techniques/impacts_8_9_11.h"

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/effects/shared_shorts.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/technique_rows.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "engine/anime.h"
#include "engine/random.h"

namespace {

// One pixel in 16.16 fixed point.
constexpr int32_t kFx = 65536;

// The listed enemy slots in list order, up to the first -1 (an entry that is
// no enemy slot ends the list, with a diagnostic).
struct Listed {
    int32_t Slots[kBtlEnemySlots];
    int32_t Count = 0;
};
// Reads at most BtlVar::TargetListEnd entries. An out-of-range entry drops itself and every entry
// after it.
Listed EnemiesOf(const BtlTecActor& a) {
    Listed l{};
    for (int32_t i = 0; i < BtlVar::TargetListEnd; ++i) {
        const int32_t e = a.Target(i);
        if (e == -1) break;
        if (e < 0 || e >= kBtlEnemySlots) {
            BtlReportFault(BtlFault::BadArgument, "technique impact: list entry %d is no enemy slot", e);
            break;
        }
        l.Slots[l.Count++] = e;
    }
    return l;
}

// The amount the actor's op 217 left for enemy e.
int32_t AmountFor(const BtlTecActor& a, int32_t e) {
    // The amounts are indexed by enemy slot, not by list position. A member with no record yields
    // 0 for every enemy.
    const BtlBattlerRecord* r = BtlObjectRecord(BtlPartyObject(a.Slot).Object);
    return r ? r->ScriptVars[BtlVar::Amounts + e] : 0;
}

bool StatusOn(int32_t slot, int32_t status) {
    const BtlStatusEntry* s = BtlPartyStatus(slot, status);
    return s && s->RoundsLeft != 0;
}
// An empty enemy slot reads 0 in every column, so it counts as not immune.
int32_t MonsterValueOf(int32_t e, int32_t column) {
    const BtlEnemySlot* slot = BtlEnemy(e);
    return slot ? BtlMonsterValue(slot->MonsterId, column) : 0;
}
bool IsEnemySlot(int32_t code, int32_t technique) {
    if (code >= 0 && code < kBtlEnemySlots) return true;
    BtlReportFault(BtlFault::BadArgument, "technique %d impact: target %d is no enemy slot", technique, code);
    return false;
}

// ---- 82 -----------------------------------------------------------------------------------------

constexpr int32_t kBladeStyle = 2, kBladeSpark = 7;

// Guard is false, so no op 245 is written and each listed enemy takes its hit. The reaction is op
// 99.
void BladeHits(const BtlRowSink& k, const BtlTecActor& a) {
    const Listed l = EnemiesOf(a);
    for (int32_t i = 0; i < l.Count; ++i)
        BtlImpactEnemyHit(k, l.Slots[i], AmountFor(a, l.Slots[i]), kBladeStyle, kBladeSpark,
                          {.Guard = false, .Reaction = 99});
}

// ---- 83 -----------------------------------------------------------------------------------------

constexpr int32_t kKnifeStyle = 7, kSeverePoison = 1, kKnifeTravel = 32;
// Indexed by a.Level: level 0 poisons at 25 % and level 3 at 100 %.
constexpr BtlTecLevelTable kPoisonChance = {25, 50, 75, 100};

struct Knife {
    int32_t Roll = kBtlMiss;
    bool Poison = false;
    int32_t Amount = 0;
};
// The strike roll, then the poison draw (always taken), then the damage.
Knife KnifeOf(const BtlTecActor& a, int32_t c) {
    Knife k;
    k.Roll = BtlPhysHit(a.Slot, c);
    // GameRand() % 100 gives 0-99. At level 1 (50), the draws 0-49 poison, 50 of every 100. The
    // draw is consumed even on a miss.
    const bool rolled = GameRand() % 100 < kPoisonChance[a.Level];
    k.Poison = rolled && k.Roll != kBtlMiss && MonsterValueOf(c, BtlMon::ConditionImmunity + kSeverePoison) == 0;
    // Damage is computed only on a hit, with 1 passed for a critical. A miss keeps Amount 0.
    if (k.Roll != kBtlMiss) k.Amount = BtlTechPhysDamage(a.Character, c, k.Roll == kBtlCritical ? 1 : 0, 100);
    return k;
}
void KnifeRows(const BtlRowSink& s, const BtlTecActor& a, int32_t c, const Knife& k, bool full) {
    // A miss writes only ops 114 and 167 (c, 3): no amount, no spark, no poison.
    if (k.Roll == kBtlMiss) {
        s.Row(114, {c});
        s.Row(167, {c, 3});
        return;
    }
    const int32_t critical = k.Roll == kBtlCritical ? 1 : 0;
    const BtlPoint at = BtlEnemyStand(c);
    s.Row(141, {k.Amount, kKnifeStyle, critical, c});
    s.Row(99, {c});
    s.Row(121, {at.X, at.Y, critical ? BtlTecCritSpark(a) : BtlTecHitSpark(a)});
    if (!k.Poison) return;
    // The full form plays the sound as the last argument of op 125's animation, and the short form
    // plays it alone. Both then apply the poison with op 156.
    if (full) {
        s.Row(125, {0, 0, 0, a.Anime(), 3, 1, 0, BtlStringIndex("WAV\\507.wav")});
    } else {
        BtlTecSound(s, "WAV\\507.wav");
    }
    s.Row(156, {c, kSeverePoison});
}

// ---- 91 -----------------------------------------------------------------------------------------

constexpr int32_t kHeldFrames = 50, kLightFrames = 52, kSwordStyle = 6, kSwordTint = 9;

// One amount per listed enemy in list order, doubled under status 8.
int32_t SwordAmount(const BtlTecActor& a) {
    // GameRand() % 40 + 350 lies in 350-389; under the status it is doubled to 700-778. Each call
    // draws again, so every enemy gets its own amount.
    const int32_t amount = GameRand() % 40 + 350;
    return StatusOn(a.Slot, BtlStatus::Transcend) ? amount * 200 / 100 : amount;
}

// ---- 92 -----------------------------------------------------------------------------------------

constexpr int32_t kGlowStatus = BtlStatus::Transcend, kGlowTint = 4, kPermanent = 999;
constexpr int32_t kFirstHue = 5, kLastHue = 16, kAfterimageKind = 38, kGlowWait = 96;

// Renews entry 8 when it is on; otherwise the buff starts from the rainbow's
// aura object, or, with none free, from the impact's own list.
enum class Rainbow { Renewed, Aura, InList };
// When the status is on, only its rounds are set to 999 here and no status row is written later.
// This is called after the impact object is taken.
Rainbow RainbowOf(int32_t r) {
    BtlStatusEntry* e = BtlPartyStatus(r, kGlowStatus);
    if (e && e->RoundsLeft != 0) {
        e->RoundsLeft = kPermanent;
        return Rainbow::Renewed;
    }
    if (BtlEffectSlotFree2() == -1) {
        // No object for the tick or a knock-out to release later.
        if (e) e->AuraObject1 = -1;
        BtlReportFault(BtlFault::NoFreeObject, "technique 92: no free aura object; the buff starts without its rainbow");
        return Rainbow::InList;
    }
    return Rainbow::Aura;
}
void StatusRow(const BtlRowSink& s, int32_t r) { s.Row(161, {r, kGlowStatus, 0, kPermanent}); }
// The aura object, taken once the impact's list is written: the wait (full
// form), the status, the twelve hues a frame each, and back to the first hue.
void WriteRainbow(int32_t r, bool full) {
    // The aura is taken anew here. If the take fails, nothing is written and AuraObject1 keeps its
    // value.
    const int32_t aura = BtlEffectSlotFree2();
    if (!BtlTakeOneShot(aura, "technique 92's rainbow")) return;
    if (BtlStatusEntry* e = BtlPartyStatus(r, kGlowStatus)) e->AuraObject1 = aura;
    BtlImpactWriteScript(aura, [&](const BtlRowSink& s) {
        if (full) BtlTecWait(s, kGlowWait);
        StatusRow(s, r);
        for (int32_t hue = kFirstHue; hue <= kLastHue; ++hue) {
            s.Row(127, {0, 0, 0, 0, hue, r, kAfterimageKind, 0});
            s.Row(3, {1});
        }
        // The argument is -2 * 12 = -24, the number of rows the twelve hue steps wrote (two each).
        s.Row(244, {-2 * (kLastHue - kFirstHue + 1)});
    });
}

// ---- 111 ----------------------------------------------------------------------------------------

constexpr int32_t kMissileHeight = 385, kFallFrames = 24, kFallStep = 16, kBlastTint = 23;

// An immune enemy gets only op 167 (c, 5). Otherwise op 135 and the reaction op 98 follow.
void MissileOutcome(const BtlRowSink& s, int32_t c) {
    if (MonsterValueOf(c, BtlMon::EffectImmunity) != 0) {
        s.Row(167, {c, 5});
        return;
    }
    s.Row(135, {c});
    s.Row(98, {c});
}

}  // namespace

void BtlTecImpactFull_82(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlPoint e1 = BtlEnemyStand(1), e4 = BtlEnemyStand(4);
    // Example: slots 1 and 4 at (400, 100) and (480, 180) give the goal (464, 152).
    const BtlPoint goal{(e1.X + e4.X) / 2 + 24, (e1.Y + e4.Y) / 2 + 12};
    const int32_t s = BtlImpactSpawn(r, {m.X, m.Y, 0}, 2, ANIME_END_LOOP);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\115.wav");
        // The travel's truncated step is not followed by a landing row, so the object stops where
        // the loop leaves it.
        BtlImpactTravel(k, {m.X, m.Y}, goal, 32);
        k.Row(3, {14});
        BtlTecSound(k, "WAV\\112.wav");
        BtlTecSound(k, "WAV\\116.wav");
        k.Row(24, {3});
        k.Row(3, {47});
        BtlImpactFadeOut(k);
        k.Row(35);
        BladeHits(k, a);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactShort_82(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BladeHits(k, a);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_83(int32_t r, int32_t index, int32_t code) {
    if (!IsEnemySlot(code, 83)) return BtlImpactUnlink(r);
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlImpactPoint from{m.X - 16, m.Y - 8, 16};
    // Example: from.X 500 and an enemy at x 340 give 160 / 32 = 5 frames. When the enemy is not
    // left of from.X, frames is below 1 and the travel is skipped.
    const int32_t frames = (from.X - BtlEnemyStand(code).X) / kKnifeTravel;
    // The rolls are drawn before the object is taken, so they happen even when the spawn fails.
    const Knife knife = KnifeOf(a, code);
    const int32_t s = BtlImpactSpawn(r, from, 2, ANIME_END_LOOP);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        // A fixed step of 32 and 16 pixels a frame keeps the knife's 2:1 slope, since the frame
        // count comes from X alone.
        if (frames >= 1) BtlImpactTravelBy(k, {-32 * kFx, -16 * kFx}, frames);
        k.Row(64);
        KnifeRows(k, a, code, knife, true);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactShort_83(int32_t r, int32_t index, int32_t code) {
    if (!IsEnemySlot(code, 83)) return BtlImpactUnlink(r);
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const Knife knife = KnifeOf(a, code);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        KnifeRows(k, a, code, knife, false);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_84(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const BtlImpactPoint mist{m.X - 32, m.Y - 16, 0};
    int32_t members[kBtlPartySlots];
    // n is the number of entries filled in members. One op 127 is written for each, carrying the
    // caster, its level and the member.
    const int32_t n = BtlPartyListOf(r, members);
    const int32_t s = BtlImpactSpawn(r, mist, 2, ANIME_END_FREE);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        k.Row(35);
        for (int32_t i = 0; i < n; ++i) k.Row(127, {mist.X, mist.Y, 0, r, a.Level, members[i], 46, 0});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactShort_84(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    int32_t members[kBtlPartySlots];
    const int32_t n = BtlPartyListOf(r, members);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        for (int32_t i = 0; i < n; ++i) k.Row(127, {0, 0, 0, r, a.Level, members[i], 46, 0});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_91(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // The list is read before the spawn, so a bad entry is reported even when no object is free.
    const Listed l = EnemiesOf(a);
    const int32_t s = BtlImpactSpawn(r, {m.X, m.Y, 0}, 2, ANIME_END_LOOP);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        const auto light = [&](int32_t e, int32_t mode, int32_t frames, int32_t sound) {
            const BtlPoint at = BtlEnemyStand(e);
            // The light is placed relative to the member's sprite, with the enemy's stand point
            // minus m.
            k.Row(125, {at.X - m.X, at.Y - m.Y, 32, a.Anime(), 3, mode, frames, sound});
        };
        k.Row(173, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex("WAV\\120.wav")});
        k.Row(175, {1});
        for (int32_t i = 0; i < l.Count; ++i) {
            // Op 100 holds each enemy for kHeldFrames while its looping light plays for
            // kLightFrames.
            k.Row(100, {l.Slots[i], kHeldFrames});
            light(l.Slots[i], ANIME_END_LOOP, kLightFrames, 0);
        }
        k.Row(3, {kLightFrames});
        k.Row(177);
        k.Row(181);
        BtlTecTint(k, kSwordTint, -1);
        // The amounts are drawn here, after the lights, in list order.
        for (int32_t i = 0; i < l.Count; ++i) {
            const int32_t e = l.Slots[i];
            k.Row(141, {SwordAmount(a), kSwordStyle, 0, e});
            k.Row(99, {e});
            // The second light frees itself at its end and carries the sound instead of a frame
            // count.
            light(e, ANIME_END_FREE, 0, BtlStringIndex("WAV\\120.wav"));
        }
        // Stop ends the object's own sprite, which was started looping.
        BtlImpactEnd(k, BtlImpactClose::Stop);
    });
}

void BtlTecImpactShort_91(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const Listed l = EnemiesOf(a);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        for (int32_t i = 0; i < l.Count; ++i) {
            k.Row(141, {SwordAmount(a), kSwordStyle, 0, l.Slots[i]});
            k.Row(99, {l.Slots[i]});
        }
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_92(int32_t r, int32_t, int32_t) {
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const int32_t s = BtlImpactSpawn(r, {m.X, m.Y + 1, 1}, 1, ANIME_END_LOOP);
    if (s == -1) return;
    // Checked only after the spawn, so a failed spawn leaves the status untouched.
    const Rainbow rainbow = RainbowOf(r);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecTint(k, kGlowTint, 1);
        BtlTecSound(k, "WAV\\122.wav");
        k.Row(60, {0});
        k.Row(57);
        // Brightness starts at 0 from op 60. Thirty-two frames of +4 reach 128, then op 153 and a
        // 32-frame wait follow. Thirty-two frames of -4 return it to 0 before op 60 sets 128.
        for (int32_t fade : {4, -4}) {
            k.Row(4, {32});
            k.Row(61, {fade});
            k.Row(57);
            k.Row(2);
            k.Row(5);
            if (fade > 0) {
                k.Row(153, {r});
                k.Row(3, {32});
            }
        }
        k.Row(60, {128});
        k.Row(57);
        k.Row(64);
        BtlTecTint(k, kGlowTint, -1);
        // Without an aura object the status starts where the glow ends.
        if (rainbow == Rainbow::InList) StatusRow(k, r);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
    // Written after the impact's script, so the aura object is taken after the impact's one.
    if (rainbow == Rainbow::Aura) WriteRainbow(r, true);
}

void BtlTecImpactShort_92(int32_t r, int32_t, int32_t) {
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    const Rainbow rainbow = RainbowOf(r);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\122.wav");
        k.Row(153, {r});
        if (rainbow == Rainbow::InList) StatusRow(k, r);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
    if (rainbow == Rainbow::Aura) WriteRainbow(r, false);
}

void BtlTecImpactFull_111(int32_t r, int32_t index, int32_t code) {
    if (!IsEnemySlot(code, 111)) return BtlImpactUnlink(r);
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlPoint at = BtlEnemyStand(code);
    // The missile starts at height 385. The fall of 24 frames at 16 pixels is 384 pixels, leaving
    // it at height 1 over the enemy's stand point.
    const int32_t s = BtlImpactSpawn(r, {at.X, at.Y + 1, kMissileHeight}, 3, ANIME_END_LOOP);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\081.wav");
        k.Row(4, {kFallFrames});
        k.Row(46, {-kFallStep * kFx});
        k.Row(2);
        k.Row(5);
        BtlTecTint(k, kBlastTint, 1);
        k.Row(126, {0, 1, 1, a.Anime(), 2, 1, 0, BtlStringIndex("WAV\\085.wav")});
        k.Row(54, {0x800});
        // Brightness 64 falls by 8 over 8 frames to 0, then op 60 restores 128.
        k.Row(60, {64});
        k.Row(57);
        k.Row(4, {8});
        k.Row(61, {-8});
        k.Row(57);
        k.Row(2);
        k.Row(5);
        BtlTecTint(k, kBlastTint, -1);
        k.Row(60, {128});
        k.Row(57);
        k.Row(64);
        MissileOutcome(k, code);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// The short form only plays the blast's sound before the outcome. Its index argument goes unused.
void BtlTecImpactShort_111(int32_t r, int32_t, int32_t code) {
    if (!IsEnemySlot(code, 111)) return BtlImpactUnlink(r);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\085.wav");
        MissileOutcome(k, code);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}
