// Shared between the instance table (anime.cpp) and the interpreter
// (anime_interp.cpp); no other module includes it.
#pragma once

#include "engine/anime.h"

// The writable record of an instance, or null out of range.
AnimeInstance* AnimeMutable(int inst);
// After any write of an instance's used or visible: keeps the table's
// record of the instances an update steps.
void AnimeSyncLive(int inst);
// The first instance at or after from that is used and visible, or
// kAnimeInstanceCount when none is.
int AnimeNextLive(int from);
// The wait record of the instance's one-shot or held play, kept beside the
// table as the record of live instances is (the instance number must be in
// range): the frames it has gone without reporting finished, and whether a
// held play has rested at its end. 0 after every start and change of
// sequence, slot or end mode; the frames go back to 0 at each frame that
// reports finished.
constexpr uint16_t kAnimeWaitFrames = 0x7FFF;
constexpr uint16_t kAnimeWaitAtEnd = 0x8000;
static_assert(kAnimeLongestWait < kAnimeWaitFrames);
uint16_t& AnimeWaitRecord(int inst);
