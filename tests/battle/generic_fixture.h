// What the generic effect kinds' tests check of one spawn: the object's list
// from row 0, the sprite it started and the point it stored.
#pragma once

#include <vector>

#include "battle_fixture.h"

namespace battlefix {

// A record field the spawner is expected to leave alone.
constexpr int32_t kGenericKeep = 0x55555555;

// Effect object `slot`: its rows from 0 (then a free row), ScriptPc 0; its
// sprite (x, y, z, sprite-animation slot, sequence, end mode), none started
// when empty; its record point in pixels, kGenericKeep when empty.
inline void ExpectSpawn(int32_t slot, const std::vector<int>& sprite, const std::vector<int>& point,
                        const Rows& rows) {
    constexpr int32_t F = 65536;
    const BtlObjectRef obj = BtlEffectObject(slot);
    EXPECT_TRUE(RowsAre(obj, 0, rows + Rows{{0}}));
    const BtlBattlerRecord& r = *BtlObjectRecord(obj.Object);
    EXPECT_EQ(r.ScriptPc, 0);
    const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + slot);
    if (sprite.empty()) {
        EXPECT_EQ(a->used, 0);
    } else {
        EXPECT_EQ(a->used, 1);
        EXPECT_EQ((std::vector<int>{a->x, a->y, a->z, a->msa, a->seq, a->flags & 0xFF}), sprite);
    }
    const std::vector<int32_t> want = point.empty()
                                          ? std::vector<int32_t>{kGenericKeep, kGenericKeep, kGenericKeep}
                                          : std::vector<int32_t>{point[0] * F, point[1] * F, point[2] * F};
    EXPECT_EQ((std::vector<int32_t>{r.PosX, r.PosY, r.PosZ}), want);
}

}  // namespace battlefix
