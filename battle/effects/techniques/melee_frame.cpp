/*
 * Writes the rows on either side of a technique's strike step. Only `full` adds the run up and the
 * run home; the redirect, the releases, the hold block and the end are written in both forms.
 */
#include "battle/effects/techniques/melee_frame.h"

namespace {
constexpr int32_t kRunSequence = 1;
}

void BtlTecMeleeApproach(const BtlRowSink& sink, const BtlTecActor& a, bool full, int32_t frames) {
    if (full) {
        BtlTecFigure(sink, a, kRunSequence);
        sink.Row(83, {a.Code});
        BtlTecMove(sink, BtlTecHome(a), BtlTecApproachSpot(a.Code), frames);
    }
    BtlTecBackRowRedirect(sink, a, full);
}

void BtlTecMeleeLeave(const BtlRowSink& sink, const BtlTecActor& a, bool full, bool shortHoldPose) {
    BtlTecReleaseFirstEnemy(sink);
    BtlTecReleaseProtector(sink, a);
    // The hold block shows its pose in the full form, and in the short form only when the builder
    // asks for it.
    BtlTecHoldBlock(sink, a, a.Code, full || shortHoldPose);
    if (full) {
        BtlTecReturn(sink, a, BtlTecApproachSpot(a.Code), kBtlTecMeleeReturnFrames, BtlTecShows::BattleSet, true);
    }
    BtlTecEnd(sink, a);
}
