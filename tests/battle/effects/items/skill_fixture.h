// The fixture of the enemy-skill tests: a monster with known sequences in
// enemy slot 1, its sprite away from its standing point, four members, the
// enemy's target list and amounts, the form and the pixel layout of a case.
#pragma once

#include <initializer_list>

#include "battle/effects/item_effects.h"
#include "battle/effects/items/skill_dispatch.h"
#include "battle/rules/monster_table.h"
#include "data/monster_sprite_offsets.h"
#include "engine/pixel_format.h"
#include "support/battle_kit.h"

namespace skillfix {

using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kE = 1;  // the acting enemy: battle object 5, MSA slots 31-37
constexpr int32_t kMonster = 7;
constexpr int32_t kStand = 3, kAdvance = 4, kReturn = 5, kStrike = 263;
constexpr BtlPoint kSprite{250, 230};
// Party slots 0-3 hold characters 0-3 at formation positions 0, 1, 3, 4.
constexpr int32_t kPositions[4] = {0, 1, 3, 4};

inline Row Snd(const char* file) { return {171, {0}, file}; }
inline Rows Releases(int n) {
    Rows r;
    for (int i = 0; i < n; ++i) r.push_back({78, {i}});
    return r;
}

// The casting point of the fixture monster at the fixture sprite.
inline BtlPoint CastingPoint() {
    const BtlMonsterSpriteRow& o = BtlMonsterSprite(kMonster);
    return {kSprite.X + o.OriginX - 24, kSprite.Y + o.OriginY - o.OriginZ - 12};
}

class SkillTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    void Stage() {
        BtlResetGlobals();
        LoadAnim();
        SetMonster(kMonster, battlefix::MonsterRow()
                                 .Stats(20, 5, 40)
                                 .Col(BtlMon::MaxHp, 300)
                                 .Col(BtlMon::StandSeq, kStand)
                                 .Col(BtlMon::AdvanceSeq, kAdvance)
                                 .Col(BtlMon::ReturnSeq, kReturn)
                                 .Col(BtlMon::AttackAnime, kStrike));
        SetEnemies({kMonster, kMonster, kMonster});
        SetPartyAt({0, 1, 2, 3}, {kPositions[0], kPositions[1], kPositions[2], kPositions[3]});
        PlaceBattlersAtStands();
        PlaceSprite(kBtlEnemyInstanceBase + kE, kSprite.X, kSprite.Y);
        for (int32_t s = 0; s < kBtlPartySlots; ++s) Rec(BtlPartyObject(s)).LinkObj = -1;
        Rec(Enemy()).LinkObj = -1;
        List({0, 2, 3});
        for (int32_t t = 0; t < kBtlPartySlots; ++t) Rec(Enemy()).ScriptVars[BtlVar::Amounts + t] = 20 + t;
        Form(1);
    }
    static BtlObjectRef Enemy() { return BtlEnemyObject(kE); }
    // The enemy's target list: the entries, the rest -1.
    static void List(std::initializer_list<int32_t> entries) {
        int32_t* v = Rec(Enemy()).ScriptVars;
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[BtlVar::TargetList + i] = -1;
        int i = 0;
        for (int32_t t : entries) v[BtlVar::TargetList + i++] = t;
    }
    static void Form(int32_t anmSkip, int layout = 565) {
        AnmSkip = anmSkip;
        SetPixelFormatLayout(layout);
    }
    // BtlEnemySkillAction at row `from` of the cleared buffer; the rows
    // against `rows`, the cursor on the last (past it for the pass rows).
    static testing::AssertionResult Acts(int32_t type, int32_t code, const Rows& rows, int32_t from = 5,
                                         int32_t past = 0) {
        BtlClearBuffer(Enemy());
        int32_t cursor = from;
        BtlEnemySkillAction(kE, type, code, &cursor, 0);
        const testing::AssertionResult same = battlefix::RowsAre(Enemy(), from, std::span<const Row>(rows));
        if (!same) return same;
        const int32_t last = from + static_cast<int32_t>(rows.size()) - 1 + past;
        if (cursor != last) return testing::AssertionFailure() << "cursor " << cursor << ", expected " << last;
        return testing::AssertionSuccess();
    }
};

}  // namespace skillfix
