/*
 * Writes row groups that several actor scripts share: the technique start, the way home with its
 * end, and the release of an enemy column. Each one only adds rows to the sink it is given.
 */
#include "battle/effects/techniques/late_technique_rows.h"

namespace {

constexpr int32_t kColumns = 3;
constexpr int32_t kSpotDx = 40, kSpotDy = 20;
constexpr const char* kStartSound = "WAV\\105.wav";

// C++ `%` keeps the sign of the code, so code -1 gives -1 and is lifted to column 2; code 4 gives
// column 1.
int32_t ColumnOf(const BtlTecActor& a) {
    const int32_t c = a.Code % kColumns;
    return c < 0 ? c + kColumns : c;
}

}  // namespace

void BtlTecStartRows(const BtlRowSink& sink, const BtlTecActor& a) {
    BtlTecAnimeOnce(sink, a, 0);
    BtlTecSound(sink, kStartSound);
    BtlTecWaitAnime(sink);
}

void BtlTecReturnHome(const BtlRowSink& sink, const BtlTecActor& a, BtlPoint from, int32_t frames) {
    BtlTecReturn(sink, a, from, frames, BtlTecShows::Technique, false);
    BtlTecEnd(sink, a);
}

void BtlTecReleaseEnemyColumn(const BtlRowSink& sink, const BtlTecActor& a) {
    BtlTecReleaseFirstEnemy(sink);
    const int32_t c = ColumnOf(a);
    // With code 4, column 1 means positions 1 and 4 are released.
    BtlTecReleasePositions(sink, {c, c + kColumns});
}

BtlPoint BtlTecColumnSpot(const BtlTecActor& a) { return BtlTecPartySpot(ColumnOf(a), kSpotDx, kSpotDy); }
