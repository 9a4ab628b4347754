// Character 5's techniques 50-56 (battle/effects/techniques/character5.h):
// the three sword strikes in the melee frame, whose whole outcome is in the
// actor script, and the four techniques cast where the member stands around
// their impacts.
#include "battle/effects/techniques/character5.h"

#include <cstdio>
#include <vector>

#include "battle/battle.h"
#include "battle/effects/techniques/melee_frame.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

using namespace BtlTecHole;

// Sounds and voices.
constexpr const char* kChargeSound = "WAV\\105.wav";
constexpr const char* kThawSound = "WAV\\111.wav";
constexpr const char* kSlashVoice = "WAV\\waza_46.wav";
constexpr const char* kCrossVoice = "WAV\\waza_47.wav";
constexpr const char* kElementVoice = "WAV\\waza_48%01d.wav";  // digit: the element + 1

constexpr int32_t kZoom = 190;           // op 190: the battle event that zooms in on the member
constexpr int32_t kSlashHold = 3;        // op 86: frames a blow before the last holds the hurt pose
constexpr int32_t kMissSkip = 4;         // op 245: over the dodge to the hit rows
constexpr int32_t kFinalMissSkip = 6;    // op 244: over the final blow's hit and thaw rows
constexpr int32_t kMissMarker = 3;
constexpr int32_t kChargeSeq = 0;        // the effect animation's charge
constexpr int32_t kChargeWait = 3;

// The sword strikes' opening: the full form's charge (the effect animation's
// charge sequence with its sound), the result, the full form's voice.
void Opening(const BtlRowSink& s, const BtlTecActor& a, const char* voice, bool full) {
    if (full) {
        BtlTecLoadAnime(s, a);
        BtlTecAnimeOnce(s, a, kChargeSeq);
        BtlTecWait(s, kChargeWait);
        BtlTecSound(s, kChargeSound);
        BtlTecWaitAnime(s);
    }
    BtlTecResult(s, a);
    if (full) BtlTecVoice(s, a, voice);
}

// ---- Technique 50 -------------------------------------------------------------------------------

// The blows in script order, the final blow last, each rolled and its
// amount computed as it comes; Landed adds up the rolls (the forced
// critical counts 2).
struct Slashes {
    std::vector<BtlTecBlow> Blows;
    bool Frozen = false;
    bool Alone = false;  // the final blow after the groups (the normal attack's damage)
    int32_t Landed = 0;
};

Slashes SlashesOf(const BtlTecActor& a) {
    const BtlTec50Schedule& plan = BtlTec50Blows[a.Level];
    const int32_t e = a.Code;
    Slashes out;
    out.Frozen = BtlTecEnemyFrozen(e);
    out.Alone = plan.FinalWait > 0;
    const int32_t count = plan.Groups * 3 + (out.Alone ? 1 : 0);
    bool critSeen = false;
    for (int32_t i = 0; i < count; ++i) {
        const bool final = i == count - 1;
        BtlTecBlow b{.Enemy = e, .Style = 0, .Guarded = true};
        b.Roll = BtlPhysHit(a.Slot, e);
        if (final && out.Frozen && critSeen) b.Roll = kBtlCritical;
        critSeen = critSeen || b.Roll == kBtlCritical;
        const int32_t pierce = b.Roll == kBtlCritical ? 1 : 0;
        int32_t amount = final && out.Alone ? BtlAttackDamage(a.Character, e, pierce)
                                            : BtlTechPhysDamage(a.Character, e, pierce, kBtlTec50Percent);
        BtlTechElementRate(a.Character, a.Index, e, &amount);
        b.Damage = BtlTecShownDamage(a, amount);
        b.Reaction = final ? 85 : 86;
        b.HoldFrames = final ? 0 : kSlashHold;
        b.Dodge = final ? 108 : 107;
        b.Spark = b.Roll == kBtlCritical ? kBtlTec50CritSpark : kBtlTec50Spark;
        b.Shatter = final && out.Frozen && b.Roll == kBtlCritical;
        out.Landed += b.Roll;
        out.Blows.push_back(b);
    }
    return out;
}

// The thaw of a frozen enemy: the sound and op 158 (e, 8).
void Thaw(const BtlRowSink& s, int32_t e) {
    BtlTecSound(s, kThawSound);
    s.Row(158, {e, COND_FROZEN});
}

// The final blow: a plain hit always ends the freeze once more (and with its
// sound on a frozen enemy); a critical ends it again unless the blow came
// alone; a miss is guarded over its hit and the thaw (or two op 1).
void FinalSlash(const BtlRowSink& s, const BtlTecActor& a, const Slashes& sl) {
    const BtlTecBlow& b = sl.Blows.back();
    const int32_t e = b.Enemy;
    if (b.Roll == kBtlMiss) {
        s.Row(245, {e, kMissSkip});
        s.Row(b.Dodge);
        s.Row(165, {kMissMarker});
        s.Row(244, {kFinalMissSkip});
        BtlTecBlow hit = b;
        hit.Roll = kBtlHit;
        BtlTecStrikeRows(s, a, hit);
        if (sl.Frozen) {
            Thaw(s, e);
        } else {
            s.Row(1);
            s.Row(1);
        }
        return;
    }
    BtlTecStrikeRows(s, a, b);
    if (b.Roll == kBtlHit) {
        s.Row(158, {e, COND_FROZEN});
        if (sl.Frozen) Thaw(s, e);
    } else if (!sl.Alone) {
        s.Row(158, {e, COND_FROZEN});
    }
}

// The blows on their schedule (the full form's waits, the short form's op 2
// after each blow but a final blow that comes alone), then the burn after
// any blow that landed.
void SlashRows(const BtlRowSink& s, const BtlTecActor& a, const Slashes& sl, bool full) {
    const BtlTec50Schedule& plan = BtlTec50Blows[a.Level];
    const size_t n = sl.Blows.size();
    size_t i = 0;
    const auto blow = [&](int32_t wait) {
        const bool final = i + 1 == n;
        if (full) BtlTecWait(s, wait);
        if (final) {
            FinalSlash(s, a, sl);
        } else {
            BtlTecStrikeRows(s, a, sl.Blows[i]);
        }
        if (!full && !(final && sl.Alone)) s.Row(2);
        ++i;
    };
    for (int32_t g = 0; g < plan.Groups; ++g) {
        for (int32_t wait : BtlTec50GroupWaits) blow(wait);
        if (full) BtlTecWait(s, kBtlTec50GroupEndWait);
    }
    if (sl.Alone) blow(plan.FinalWait);
    if (sl.Landed > 0) s.Row(156, {a.Code, COND_BURN});
}

void Slash(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const Slashes sl = SlashesOf(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        Opening(s, a, kSlashVoice, full);
        BtlTecMeleeFrame(s, a, full, [&](const BtlRowSink& k) {
            if (full) {
                BtlTecAnimeOnce(k, a, a.Level + 1);
                BtlTecWait(k, 3);
            }
            SlashRows(k, a, sl, full);
            if (full) {
                BtlTecWaitAnime(k);
            } else {
                k.Row(2);
            }
        });
    });
}

// ---- Technique 51 -------------------------------------------------------------------------------

constexpr int32_t kCostStyle = 7, kFelledSpark = 4;

// The cross cut fells any enemy whose monster can be felled outright; no
// hit is rolled. The member pays half its maximum HP only when it does.
void Cross(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const BtlEnemySlot* enemy = BtlEnemy(code);
    const bool felled = !enemy || BtlMonsterValue(enemy->MonsterId, BtlMon::EffectImmunity) == 0;
    const int32_t cost = GetCharMaxHp(a.Character) / 2;
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        Opening(s, a, kCrossVoice, full);
        BtlTecMeleeFrame(s, a, full, [&](const BtlRowSink& k) {
            if (full) {
                BtlTecAnimeOnce(k, a, 1);
                BtlTecWait(k, 11);
                if (felled) k.Row(kZoom);
                BtlTecWait(k, 3);
            }
            if (felled) {
                k.Row(145, {cost, kCostStyle, 0, a.Slot});
                k.Row(134);
                k.Row(84);
                k.Row(117, {kFelledSpark});
            } else {
                k.Row(107);
                k.Row(165, {kMissMarker});
            }
            if (full) BtlTecWaitAnime(k);
        });
    });
}

// ---- Technique 52 -------------------------------------------------------------------------------

constexpr int32_t kElementRunSeq = 2;

// The one slash in element `element`: its roll and, but for a critical on
// a frozen enemy, its amount (a miss computes one too).
BtlTecBlow ElementBlow(const BtlTecActor& a, int32_t element) {
    const int32_t e = a.Code;
    BtlTecBlow b{.Enemy = e, .Style = element, .Reaction = 85, .Dodge = 108};
    b.Roll = BtlPhysHit(a.Slot, e);
    b.Shatter = b.Roll == kBtlCritical && BtlTecEnemyFrozen(e);
    b.Spark = BtlTec52ElementSpark[element];
    if (!b.Shatter) {
        int32_t amount = BtlTechPhysDamage(a.Character, e, b.Roll == kBtlCritical ? 1 : 0, BtlTec52Power[a.Level]);
        BtlElementRatePower(a.Character, element, e, &amount, a.Level);
        b.Damage = BtlTecShownDamage(a, amount);
    }
    return b;
}

// The element's spark, then the character's own hit or critical spark; a
// plain fire hit thaws a frozen enemy.
void ElementStrike(const BtlRowSink& s, const BtlTecActor& a, const BtlTecBlow& b, int32_t element) {
    BtlTecStrikeRows(s, a, b);
    if (b.Roll == kBtlMiss) return;
    s.Row(117, {b.Roll == kBtlCritical ? BtlTecCritSpark(a) : BtlTecHitSpark(a)});
    if (b.Roll == kBtlHit && element == 0 && BtlTecEnemyFrozen(b.Enemy)) Thaw(s, b.Enemy);
}

void ElementSlash(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const int32_t element = BtlTec52Element(a.Character, code, a.Level);
    const BtlTecBlow b = ElementBlow(a, element);
    char voice[32];
    std::snprintf(voice, sizeof voice, kElementVoice, element + 1);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a, element);
            BtlTecAnimeOnce(s, a, kChargeSeq);
            BtlTecWait(s, kChargeWait);
        }
        BtlTecResult(s, a);
        if (full) {
            BtlTecSound(s, kChargeSound);
            BtlTecWaitAnime(s);
            BtlTecVoice(s, a, voice);
            // The run shows the effect animation's sequence 2.
            BtlTecAnimeLoop(s, a, kElementRunSeq);
            s.Row(83, {code});
            BtlTecMove(s, BtlTecHome(a), BtlTecApproachSpot(code), kBtlTecApproachFrames);
        }
        BtlTecBackRowRedirect(s, a, full);
        if (full) {
            BtlTecAnimeOnce(s, a, 1);
            BtlTecWait(s, 2);
            if (b.Roll == kBtlCritical) s.Row(kZoom);
            BtlTecWait(s, 3);
        }
        ElementStrike(s, a, b, element);
        if (full) BtlTecWaitAnime(s);
        BtlTecMeleeLeave(s, a, full);
    });
}

// ---- Techniques 53-56 ---------------------------------------------------------------------------

constexpr int32_t kFireballTint = 0, kSealTint = 5;
constexpr const char* kFireballVoice = "WAV\\waza_49.wav";
constexpr const char* kAbsorbVoice = "WAV\\waza_50.wav";
constexpr const char* kSealVoice = "WAV\\waza_51.wav";
constexpr const char* kWallVoice = "WAV\\waza_52.wav";

constexpr BtlRowTemplate kFireballOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, kFireballTint, 1),
};
// Holes A and B: the member's standing point, where kind 20 gathers the fire.
constexpr BtlRowTemplate kFireballCall[] = {
    BtlRow(25, BtlParam(Anime), 0),
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(124, BtlParam(A), BtlParam(B), 0, 0, 0, 0, 20, 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\108.wav")),
    BtlRow(3, 32),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(3, 60),
    BtlRow(25, BtlParam(BattleSet), 12),
    BtlRow(36),
};

constexpr BtlRowTemplate kSealOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, kSealTint, 1),
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(33),
};
constexpr BtlRowTemplate kSealCall[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 5),
    BtlRow(171, 0).WithA8(BtlText("WAV\\115.wav")),
    BtlRow(3, 8),
    BtlRow(171, 0).WithA8(BtlText("WAV\\115.wav")),
    BtlRow(3, 7),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
};

// The wall's sounds before the shared barrier rows; the short form has no
// wait for the wall either: the script ends while the impact plays.
constexpr BtlRowTemplate kWallLead[] = {
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\108.wav")),
};
constexpr BtlRowTemplate kWallShortLead[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\108.wav")),
};

// A cast on the whole target list around a tint request: the cast's rows
// (holes A and B the builder's), the release of every listed enemy, the
// request lowered, the end.
void ListCast(int32_t slot, int32_t index, int32_t code, int32_t* cursor, const BtlTecCast& cast, int32_t tint,
              BtlTecStance stance, int32_t holeA = 0, int32_t holeB = 0) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecCastRows(s, a, cast, holeA, holeB);
        BtlTecReleaseList(s, a);
        BtlTecTint(s, tint, -1);
        BtlTecEnd(s, a, stance);
    });
}

}  // namespace

int32_t BtlTec52Element(int32_t character, int32_t e, int32_t level) {
    if (level <= 0) return GameRand() % kBtlTec52Elements;
    constexpr int32_t kRankBase = 100, kRankPower = 3;
    int32_t value[kBtlTec52Elements];
    for (int32_t el = 0; el < kBtlTec52Elements; ++el) {
        if (level < kBtlTecLevels - 1) {
            value[el] = BtlResistOf(character, el);
            if (GetCharStatus(character, COND_CURSE)) value[el] /= 2;
        } else {
            value[el] = kRankBase;
            BtlElementRatePower(character, el, e, &value[el], kRankPower);
        }
    }
    int32_t best = value[0];
    for (int32_t v : value) best = v > best ? v : best;
    int32_t candidates[kBtlTec52Elements];
    int32_t n = 0;
    for (int32_t el = 0; el < kBtlTec52Elements; ++el)
        if (value[el] == best) candidates[n++] = el;
    return n == 1 ? candidates[0] : candidates[GameRand() % n];
}

void BtlTechniqueActionFull_50(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Slash(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_50(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Slash(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_51(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cross(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_51(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cross(slot, index, code, cursor, flag, false);
}
void BtlTechniqueActionFull_52(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    ElementSlash(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_52(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    ElementSlash(slot, index, code, cursor, flag, false);
}

void BtlTechniqueActionFull_53(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlPoint home = BtlMemberStand(slot);
    ListCast(slot, index, code, cursor, {kFireballOpening, kFireballVoice, kFireballCall}, kFireballTint,
             BtlTecStance::Pose, home.X, home.Y);
}
void BtlTechniqueActionFull_54(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    BtlTecAbsorbCast(kAbsorbVoice, slot, index, code, cursor, 0);
}
void BtlTechniqueActionFull_55(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    ListCast(slot, index, code, cursor, {kSealOpening, kSealVoice, kSealCall}, kSealTint, BtlTecStance::Figure);
}
void BtlTechniqueActionFull_56(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    BtlTecBarrierCast(kWallLead, kWallVoice, slot, index, code, cursor, 0);
}
void BtlTechniqueActionShort_56(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    BtlTecBarrierShort(kWallShortLead, slot, index, code, cursor, 0);
}
