// What the generic effect kinds' tests check of one spawn: the object's list
// from row 0, the sprite it started and the point it stored; and one case of
// a kind built with its draws forced.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "battle/actions/generic_effect.h"
#include "battle/battle_fixture.h"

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

enum class Form { Full, Short };

// Builds kind `kind` in `form` (a direct kind has one builder) for the
// running object o.
inline void BuildGeneric(Form form, int32_t o, int32_t kind, std::array<int32_t, 6> a) {
    const BtlGenericTriple& t = BtlGenericKindTable[kind];
    (form == Form::Full ? t.Full : t.Short)(o, a[0], a[1], a[2], a[3], a[4], a[5], kind, 0);
}

// One kind built from a staged battle, and what it spawns.
struct GenericCase {
    const char* name;
    int32_t kind;
    Form form;
    int32_t runner;
    std::array<int32_t, 6> a;
    std::function<void()> before;  // the state the case starts from
    std::vector<DrawRoll> draws;   // forced, and all drawn
    int32_t slot;
    std::vector<int> sprite;  // x, y, z, msa, seq, end mode; empty: none started
    std::vector<int> point;   // x, y, z in pixels; empty: left alone
    Rows rows;
};

// Runs `before`, forces the draws, builds the case; checks that it drew
// exactly those numbers and spawned what it says.
inline void RunGenericCase(const GenericCase& c) {
    if (c.before) c.before();
    SeedForRolls(std::span<const DrawRoll>(c.draws));
    const int32_t draws = CountDraws([&] { BuildGeneric(c.form, c.runner, c.kind, c.a); });
    EXPECT_EQ(draws, static_cast<int>(c.draws.size()));
    ExpectSpawn(c.slot, c.sprite, c.point, c.rows);
}

// The generic kinds' tests: Stage() sets the battle every case starts from,
// once at SetUp and again, after a full reset, for each case Check builds.
class GenericKindsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    virtual void Stage() = 0;
    // Every module reset, then the staged battle.
    void Restage() {
        Restart();
        Stage();
    }
    void Check(const GenericCase& c) {
        SCOPED_TRACE(c.name);
        Restage();
        RunGenericCase(c);
    }
};

}  // namespace battlefix
