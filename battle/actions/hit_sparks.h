// Hit sparks and sprite spawners: fire-and-forget effect objects that other
// lists start through the interpreter (ops 117-126). Each call takes a free
// one-shot effect object, starts its sprite at once and writes a tiny list
// into the object's own buffer from row 0 that waits for the sprite, lets its
// sound finish, frees the channel and ends; the caller does not wait.
//
// BtlHitSpark and the four spawners are declared with the interpreter's other
// builders in battle/actions/battle_actions.h. When every one-shot object is taken the
// spark or sprite is dropped (diagnostic).
#pragma once

#include <cstdint>

// Spark kinds 0-15: the picture ("bhit%02d.msa", sprite-animation slot 66 +
// file), its sound, and whether the sound waits 27 frames (kinds 6, 14, 15),
// and the kind of a second spark at the same point (-1 none; 14 and 15 add a
// kind 0 or 1 spark when their list begins).
constexpr int kBtlSparkKinds = 16;
struct BtlSparkKind {
    int32_t File;
    const char* Sound;
    bool Delayed;
    int32_t Second;
};
extern const BtlSparkKind BtlHitSparkTable[kBtlSparkKinds];

// Sparks are drawn 16 pixels below the point they are given, 32 high.
constexpr int32_t kBtlSparkDrop = 16;
constexpr int32_t kBtlSparkHeight = 32;
constexpr int32_t kBtlSoundDelay = 27;
