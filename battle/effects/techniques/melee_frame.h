// The melee frame of the techniques that strike one enemy where it stands:
// the run up, the back-row redirect, the technique's own strike step, the
// release, the hold block, the run home and the end. A builder writes its
// opening rows (animation, result row, voice) first and then the frame with
// its strike step; every row around the step is the frame's.
//
// Full form: op 25 (slot * 6 + 1, 1), op 83 e, the move from home to enemy
// e's approach spot in 8 frames, the redirect's hop and op 68 1; the strike
// step; op 65, character 2's op 67 under its protection, the hold block
// with its pose, op 18 3, op 83 -1, the move home in 12 frames, op 18 0, op
// 9, op 15.
// Short form: the redirect's op 68 1; the strike step; op 65, character 2's
// op 67, the hold block without its pose (with it for the builders that say
// so), op 18 0, op 9, op 15.
// e is the target code (the front enemy under the redirect).
#pragma once

#include "battle/effects/techniques/technique_rows.h"

constexpr int32_t kBtlTecApproachFrames = 8;
constexpr int32_t kBtlTecMeleeReturnFrames = 12;

// `frames`: the run up's length in the full form.
void BtlTecMeleeApproach(const BtlRowSink& sink, const BtlTecActor& a, bool full,
                         int32_t frames = kBtlTecApproachFrames);
void BtlTecMeleeLeave(const BtlRowSink& sink, const BtlTecActor& a, bool full, bool shortHoldPose = false);

// The frame around `strike`(sink).
template <class Strike>
void BtlTecMeleeFrame(const BtlRowSink& sink, const BtlTecActor& a, bool full, Strike&& strike,
                      bool shortHoldPose = false) {
    BtlTecMeleeApproach(sink, a, full);
    strike(sink);
    BtlTecMeleeLeave(sink, a, full, shortHoldPose);
}
