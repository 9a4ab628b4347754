// The spell tests' fixture, on the battle test kit: the party and the
// enemies at their standing spots with running animation instances (so that
// AnimeGetPos answers), the target list and spell levels of a caster, the
// AnmSkip setting and the pixel layout of a case, the effect files that the
// casting scripts load, one battle frame of a round and a round played to
// its end; the impact tables' caster, sides and common rows. Later spell
// issues extend the sweep table of spell_sweep_test.cpp with their spells.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "battle/battle_flow.h"
#include "battle/effects/spell_effects.h"
#include "battle/battle_interp.h"
#include "battle/battle_mode.h"
#include "battle/battle_turn.h"
#include "battle/effects/spell_effects.h"
#include "battle/rules/battle_rules.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "support/battle_play.h"

namespace spellfix {

using battlefix::Row;
using battlefix::Rows;

// The sprite of every member and enemy shows the kit's "anim.msa".
constexpr int32_t kSpriteMsa = battlefix::kAnimSlot;
// Character value of spell s's level (its SpellValue, level = value / 10000).
constexpr int kSpellValueBase = 83;
using battlefix::kFrameMs;
using battlefix::kRoundStep;

// ---- The impact tables' stage -----------------------------------------------------------------
// The caster of an impact table is party slot kMember or enemy slot kEnemy,
// its impact goes into effect object kEffect (object 0 is kept busy), and
// var 7 on holds kAmounts.

constexpr int32_t kFx = 65536;  // one pixel in the rows' fixed point
constexpr int32_t kMember = 1;  // character 3 at formation position 1 (456, 324)
constexpr int32_t kCharacter = 3;
constexpr int32_t kEnemy = 2;   // monster 0 at (368, 200); effect origin (16, 8, 8)
constexpr int32_t kEffect = 1;  // effect object 0 is busy
constexpr int32_t kAmounts[6] = {101, 117, 133, 149, 165, 181};

// Who casts: the member or the enemy.
enum class Side { Party, Enemy };

inline BtlObjectRef CasterObject(Side side) {
    return side == Side::Party ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
}

struct Pos {
    int32_t x, y, z;
};
// Where the caster's flights start.
inline Pos Origin(Side side) { return side == Side::Party ? Pos{456 - 32, 324 - 16, 16} : Pos{368 + 16, 200 + 8, 8}; }
// The animation slot of the caster's effect file n.
inline int32_t Msa(Side side, int32_t n) { return side == Side::Party ? 3 + 6 * kMember + n : 28 + 7 * kEnemy + n; }

// A sound row: op 171 plays the file, op 173 loads it for a loop.
inline Row Sound(int32_t op, const char* file) { return {op, {}, file}; }

// The flight of a single-target impact: 16 frames from the origin to target
// t's spot (and down from the enemy's height), then the landing on it.
// Members stand at the formation positions of their slots.
inline Rows Flight(Side side, int32_t t) {
    const Pos o = Origin(side);
    const BtlPoint spot = side == Side::Party ? BtlPositionTable.Enemy[0][t] : BtlPositionTable.Party[t];
    Rows r = {{4, {16}}, {41, {(spot.X - o.x) * 4096, (spot.Y - o.y) * 4096}}};
    if (side == Side::Enemy) r.push_back({46, {(16 - o.z) * 4096}});
    return r + Rows{{2}, {5}, {50, {spot.X * kFx, spot.Y * kFx}}, {46, {(1 - o.z) * kFx}}};
}

// The row a row strike sweeps: the front one for code 7, else the back one,
// of the opponents' side; its line runs from 80 px before this spot.
inline BtlPoint RowBase(Side side, int32_t code) {
    const int32_t k = code == 7 ? 0 : 3;
    return side == Side::Party ? BtlPositionTable.Enemy[0][k] : BtlPositionTable.Party[k];
}
// The place of pass k (0-8) on that line.
inline Row PlaceOnRow(Side side, int32_t code, int32_t k) {
    const BtlPoint b = RowBase(side, code);
    return {51, {(b.X + 40 * k - 80) * kFx, (b.Y + 48 - 20 * k) * kFx, 8 * kFx}};
}

class SpellTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    // A case afresh: every module reset, the kit's preparation, the stage.
    void Restage() {
        Restart();
        Stage();
    }

    // The battle's globals as a battle starts; characters 0, 3 and 2 in party
    // slots 0-2 at formation positions 0-2, monster 0 in every enemy slot,
    // each sprite running at its standing spot.
    void Stage() {
        BtlResetGlobals();  // as a battle starts: no status holds an aura object
        LoadAnim();
        SetPartyAt({0, 3, 2, -1}, {0, 1, 2, -1});
        SetEnemies({0, 0, 0, 0, 0, 0});
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Hp = 500;
        ShowSprites();
        BtlResetRound();
    }
    // Every member and enemy sprite at its standing spot.
    static void ShowSprites() {
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            if (!BtlMemberPresent(p)) continue;
            const BtlPoint at = BtlPositionTable.Party[BtlRecord().MemberPosition[p]];
            SPR_SetSpriteAnime(kBtlPartyInstanceBase + p, at.X, at.Y, kSpriteMsa, 0);
        }
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            int32_t x = 0, y = 0;
            BtlGetEnemySlotPos(e, &x, &y);
            SPR_SetSpriteAnime(kBtlEnemyInstanceBase + e, x, y, kSpriteMsa, 0);
        }
    }
    // Party slot `slot` casts `spell` at `code` through the dispatcher from
    // row `start` of its cleared buffer: the rows, and the cursor on the last.
    static testing::AssertionResult CastingBuilds(int32_t slot, int32_t start, int32_t spell, int32_t code,
                                                  const Rows& expected) {
        const BtlObjectRef obj = BtlPartyObject(slot);
        BtlClearBuffer(obj);
        int32_t cursor = start;
        BtlSpellAction(slot, spell, code, &cursor);
        const int32_t last = start + static_cast<int32_t>(expected.size()) - 1;
        if (cursor != last) return testing::AssertionFailure() << "cursor " << cursor << ", expected " << last;
        return battlefix::RowsAre(obj, start, expected);
    }
    // Moves a member's sprite (its standing spot stays).
    static void PlaceSprite(int32_t slot, BtlPoint at) { AnimeSetPos(kBtlPartyInstanceBase + slot, at.X, at.Y); }

    // The caster's target list: the entries, the rest -1.
    static void List(BtlObjectRef caster, std::initializer_list<int32_t> entries) {
        BtlBattlerRecord& r = Rec(caster);
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) r.ScriptVars[BtlVar::TargetList + i] = -1;
        int i = 0;
        for (int32_t e : entries) r.ScriptVars[BtlVar::TargetList + i++] = e;
    }
    // The caster's target list as `targets` (the rest -1), and kAmounts from
    // var 7 on.
    static void ListWithAmounts(BtlObjectRef caster, const std::vector<int32_t>& targets) {
        List(caster, {});
        BtlBattlerRecord& r = Rec(caster);
        for (size_t i = 0; i < targets.size(); ++i) r.ScriptVars[BtlVar::TargetList + i] = targets[i];
        for (int32_t i = 0; i < 6; ++i) r.ScriptVars[BtlVar::Amounts + i] = kAmounts[i];
    }
    static void SetSpellLevel(int32_t character, int32_t spell, int32_t level) {
        SetCharRecordValue(character, kSpellValueBase + spell, level * 10000);
    }
    // The case's form and pixel layout (565 or 555).
    static void Form(int32_t anmSkip, int layout = 565) {
        AnmSkip = anmSkip;
        SetPixelFormatLayout(layout);
    }

    // The impact command of a caster run by hand: BtlSpellImpact for party
    // slot `slot`, BtlEnemySpellImpact for enemy slot `slot` (with `level`).
    static void Impact(bool party, int32_t slot, int32_t spell, int32_t code, int32_t level) {
        if (party) {
            BtlSpellImpact(slot, spell, code);
        } else {
            BtlEnemySpellImpact(slot, spell, code, level);
        }
    }
    // The same for the impact tables' caster on `side`.
    static void Impact(Side side, int32_t spell, int32_t code, int32_t level) {
        Impact(side == Side::Party, side == Side::Party ? kMember : kEnemy, spell, code, level);
    }
    // The caster and effect object `effect` linked both ways, the object's
    // list to run from row 0.
    static void ExpectLinked(BtlObjectRef caster, int32_t effect) {
        EXPECT_EQ(Rec(caster).LinkObj, effect);
        EXPECT_EQ(Rec(BtlEffectObject(effect)).LinkObj, caster.Object);
        EXPECT_EQ(Rec(BtlEffectObject(effect)).ScriptPc, 0);
    }

    // "grpdata.pac" holding effect files "mag%03d%01d.msa" (a few frames of
    // an 8x8 cell in sequences 0-8) for the (file, variant) pairs.
    static void WriteEffectFiles(std::span<const std::pair<int, int>> files) {
        MsaWriterFile f;
        f.images = {"mag.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 4, 8)}};
        for (int q = 0; q < 9; ++q) f.sequences.push_back({MsaShow(0, 3), MsaShow(0, 3)});
        std::vector<PacWriterEntry> entries = {
            {"mag.bmp", BmpBuild(battlefix::Solid(8, 8, battlefix::kSpriteIndex)), false}};
        for (auto [file, variant] : files) {
            char name[32];
            std::snprintf(name, sizeof name, "mag%03d%01d.msa", file, variant);
            entries.push_back({name, MsaBuild(f), false});
        }
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }

    // One frame of the round step (battlefix::RoundFrame).
    static void Frame() { battlefix::RoundFrame(); }
    using FrameHook = battlefix::FrameHook;
    // Party slot `slot` casts `spell` at `code` alone in this round; the
    // round is played until it is over or `cap` frames have passed. Returns
    // the frames it took, -1 when it did not end (a hang).
    static int CastRound(int32_t slot, int32_t spell, int32_t code, int cap = 2000, const FrameHook& hook = {}) {
        BtlCmdSetSpell(slot, spell, code);
        return PlayRound({slot, kBtlActorRoundEnd}, cap, hook);
    }
    // The same for enemy slot e casting at `level`.
    static int EnemyCastRound(int32_t e, int32_t spell, int32_t level, int32_t code, int cap = 2000,
                              const FrameHook& hook = {}) {
        BtlBattlerRecord& r = Rec(BtlEnemyObject(e));
        r.ActKind = BtlAct::Spell;
        r.SpellId = spell;
        r.SpellLevel = level;
        r.SpellTarget = code;
        Enemy(e).Mp = 999;
        return PlayRound({kBtlActorEnemyBase + e, kBtlActorRoundEnd}, cap, hook);
    }
    static int PlayRound(std::initializer_list<int32_t> actors, int cap, const FrameHook& hook = {}) {
        return battlefix::PlayQueuedRound(actors, cap, hook);
    }
};

// The flash colour of (r, g, b) by the packing rule, in the layout in force.
inline int32_t FlashColour(const std::array<int32_t, 3>& k) {
    const bool is565 = GetPixelFormat().greenMax == 63;
    return is565 ? (k[0] << 11) | ((k[1] >> 2) << 5) | k[2] : (k[0] << 10) | ((k[1] >> 3) << 5) | k[2];
}
// The casting sound every full casting script plays.
inline Row CastingSoundRow() { return {171, {0, 0, 0, 0, 0, 0, 0}, "WAV\\104.wav"}; }

}  // namespace spellfix
