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
