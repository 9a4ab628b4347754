/*
 * Holds the row templates and builders that several characters' technique scripts share: short
 * forms that play the impact in place, the absorb and barrier casts, and the enemy condition
 * rolls. Each action builder makes its actor with BtlTecActorOf and writes rows through
 * BtlTecWriteScript in the order its helpers are called.
 */
#include "battle/effects/techniques/shared_builders.h"

#include "battle/rules/monster_table.h"
#include "engine/random.h"

namespace {

using namespace BtlTecHole;

// Both the self and plain short forms open with these rows, in which op 130 plays the technique's
// impact. The two forms differ only in their end.
constexpr BtlRowTemplate kPayAndImpact[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
};
constexpr BtlRowTemplate kPlainEnd[] = {
    BtlRow(65),
    BtlRow(9),
    BtlRow(15),
};
// Unlike kPayAndImpact, sound WAV\108.wav plays between op 216 and op 130, and no op 2 or op 36
// follows.
constexpr BtlRowTemplate kAbsorb[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\108.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
};
constexpr BtlRowTemplate kLoadAndPose[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(30, BtlParam(Anime), 0),
};
constexpr BtlRowTemplate kAbsorbLead[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(3, 16),
    BtlRow(171, 0).WithA8(BtlText("WAV\\108.wav")),
};
// In the cast form, op 33 waits until the pose's sequence has ended before op 130 plays the
// impact. The short form has no pose, so op 130 follows op 216 at once and op 2 comes after it.
constexpr BtlRowTemplate kBarrierRest[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(70),
};
constexpr BtlRowTemplate kBarrierShortRest[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(70),
};
// Op 217 replaces op 216 here. It leaves each listed target the amount that an impact, such as
// technique 82's, then applies.
constexpr BtlRowTemplate kAllInPlace[] = {
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
};
constexpr BtlRowTemplate kFigureEnd[] = {
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
constexpr BtlRowTemplate kSelfEnd[] = {
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

}  // namespace

void BtlTecShortImpact(const BtlRowSink& sink, const BtlTecActor& a) { BtlTecRows(sink, a, kPayAndImpact); }

void BtlTechniqueActionShortSelf(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecShortImpact(sink, a);
        BtlTecSelfEnd(sink, a);
    });
}

// Ends with op 65, op 9 and op 15. Unlike the self form, there is no op 66 and no return to the
// battle-set figure.
void BtlTechniqueActionShortPlain(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecShortImpact(sink, a);
        BtlTecRows(sink, a, kPlainEnd);
    });
}

void BtlTechniqueActionShortAbsorb(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecRows(sink, a, kAbsorb);
        BtlTecSelfEnd(sink, a);
    });
}

// `voice` goes between the load-and-pose rows and the absorb lead. BtlTecWaitAnime then holds the
// script until the pose ends, and only after that is the impact called.
void BtlTecAbsorbCast(const char* voice, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecCastRows(sink, a, {kLoadAndPose, voice, kAbsorbLead});
        BtlTecWaitAnime(sink);
        BtlTecImpactCall(sink, a);
        BtlTecSelfEnd(sink, a);
    });
}

// `lead` is the caster's own rows between its voice and the shared rest. BtlTecBarrierShort writes
// the same lead without the load, the pose or the voice.
void BtlTecBarrierCast(std::span<const BtlRowTemplate> lead, const char* voice, int32_t slot, int32_t index,
                       int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecCastRows(sink, a, {kLoadAndPose, voice, lead});
        BtlTecRows(sink, a, kBarrierRest);
        BtlTecRows(sink, a, kFigureEnd);
    });
}

void BtlTecBarrierShort(std::span<const BtlRowTemplate> lead, int32_t slot, int32_t index, int32_t code,
                        int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecRows(sink, a, lead);
        BtlTecRows(sink, a, kBarrierShortRest);
        BtlTecRows(sink, a, kFigureEnd);
    });
}

void BtlTecSelfEnd(const BtlRowSink& sink, const BtlTecActor& a) { BtlTecRows(sink, a, kSelfEnd); }

void BtlTechniqueActionShortAllInPlace(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecRows(sink, a, kAllInPlace);
        BtlTecReleaseList(sink, a);
        BtlTecRows(sink, a, kFigureEnd);
    });
}

void BtlTecCastRows(const BtlRowSink& sink, const BtlTecActor& a, const BtlTecCast& cast, int32_t holeA,
                    int32_t holeB) {
    BtlTecRows(sink, a, cast.Before, holeA, holeB);
    if (cast.Voice) BtlTecVoice(sink, a, cast.Voice);
    BtlTecRows(sink, a, cast.After, holeA, holeB);
}

void BtlTecWriteCast(const BtlTecActor& a, int32_t* cursor, const BtlTecCast& cast, int32_t holeA, int32_t holeB) {
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) { BtlTecCastRows(sink, a, cast, holeA, holeB); });
}

// Stops at the first -1 or at the list end. A slot that is not an enemy is skipped before any draw
// is taken.
void BtlTecConditionRolls(const BtlRowSink& sink, const BtlTecActor& a, int32_t chance, int32_t condition,
                          int32_t hold) {
    constexpr int32_t kResisted = 3, kImmune = 5, kRange = 100;
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) {
        const int32_t t = a.Target(i);
        const BtlEnemySlot* enemy = BtlEnemy(t);
        if (!enemy) continue;  // not an enemy slot: no rule is asked
        // The draw is taken before the immunity test, so an immune enemy still uses up one draw.
        const int draw = GameRand() % kRange;
        if (BtlMonsterValue(enemy->MonsterId, BtlMon::ConditionImmunity + condition) != 0) {
            sink.Row(167, {t, kImmune});
        } else if (draw < chance) {
            sink.Row(100, {t, hold});
            sink.Row(156, {t, condition});
        } else {
            sink.Row(167, {t, kResisted});
        }
    }
}
