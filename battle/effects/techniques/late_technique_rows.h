// Row groups that the actor scripts of characters 6, 7, 8, 9 and 11 share, on
// top of the technique idioms (technique_rows.h): the opening flourish, the
// way home with the end, and the release of a knife thrower's column. The
// move, the voice and the reaction window are the idioms' own (BtlTecMove,
// BtlTecVoice, BtlTecHoldBlock).
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_rows.h"

// The technique start: op 30 (slot * 6 + 3, 0), the technique's sequence 0
// once; the sound "WAV\105.wav"; op 33 until the sequence has ended.
void BtlTecStartRows(const BtlRowSink& sink, const BtlTecActor& a);

// The return in `frames` frames: op 25 (slot * 6 + 1, 3), the move from
// `from` to the member's home, op 18 0, op 9, op 15.
void BtlTecReturnHome(const BtlRowSink& sink, const BtlTecActor& a, BtlPoint from, int32_t frames);

// The column of an enemy target t (c = t mod 3): op 65 for the target enemy,
// then op 67 with the party slot at formation positions c and c + 3 (a free
// position writes nothing).
void BtlTecReleaseEnemyColumn(const BtlRowSink& sink, const BtlTecActor& a);
// The column spot of an enemy target t: the standing point of formation
// position t mod 3 less (40, 20).
BtlPoint BtlTecColumnSpot(const BtlTecActor& a);
