// Shared between the instance table (anime.cpp) and the interpreter
// (anime_interp.cpp); no other module includes it.
#pragma once

#include "engine/anime.h"

// The writable record of an instance, or null out of range.
AnimeInstance* AnimeMutable(int inst);
