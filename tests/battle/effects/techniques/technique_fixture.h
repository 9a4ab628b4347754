// The fixture of the technique tests: a stage with a member who strikes
// predictably, the expected rows of the shared idioms, and the check of a
// whole actor script (its rows, the cursor left on its op 15).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/actions/party_attack.h"
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/technique_rows.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"

namespace techfix {

using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kMonster = 0;
// The enemies' hit value and the members' skill: a roll draw modulo 100 of
// 0 is a critical, 1-98 a hit, 99 a miss.
constexpr int32_t kHitValue = 40;
constexpr int kCritical = 0, kHit = 50, kMiss = 99;
// Attack 9 against defence 8: a blow does 3 (5 when it pierces, 2 on a
// frozen enemy), and no damage takes a draw (no spread below attack 10).
constexpr int32_t kAttack = 9, kDefence = 8;

// The move idiom of a member from a to b (pixels) in `frames` frames.
inline Rows Move(BtlPoint a, BtlPoint b, int32_t frames) { return battlefix::MoveRows(38, 47, a, b, frames); }

// The reaction hole: op 2, 27 rows of op 1, op 81 -28.
inline Rows Hole() {
    Rows r = {{2}};
    for (int i = 0; i < kBtlMemberHoleRows; ++i) r.push_back({1});
    r.push_back({81, {-28}});
    return r;
}
// The hold block before enemy e, with the figure's pose (slot's battle set)
// in full builders.
inline Rows HoldBlock(int32_t e, int32_t battleSet, bool pose) {
    Rows r = {{82, {e}}};
    if (pose) r.push_back({25, {battleSet, 0}});
    return r + Hole() + Rows{{82, {-1}}};
}
// The back-row redirect's hop and release (full form).
inline Rows Hop() {
    Rows r = {{171, {0}, "WAV\\028.wav"}};
    for (const BtlStep& s : BtlJumpArcTable) r = r + Rows{{38, {s.X * kFx, s.Y * kFx}}, {2}};
    return r + Rows{{68, {1}}};
}
inline Rows End() { return {{18, {0}}, {9}, {15}}; }

class TechniqueTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Stage();
    }
    // Character 0 in party slot 0 at formation position 0 (376, 364),
    // character 2 in slot 2 at position 4; monster 0 (defence 8, 500 HP) in
    // enemy slots 0, 1 and 3; every technique of character 0 at level 0;
    // the full forms.
    void Stage() {
        SetAnmSkip(1);
        SetMonster(kMonster, battlefix::MonsterRow()
                                 .Stats(10, kDefence, kHitValue)
                                 .Col(BtlMon::MaxHp, 500)
                                 .Col(BtlMon::StandSeq, 0)
                                 .Col(BtlMon::HurtSeq, 1)
                                 .Col(BtlMon::DefeatSeq, 1));
        SetEnemies({kMonster, kMonster, -1, kMonster, -1, -1});
        SetPartyAt({0, -1, 2, -1}, {0, -1, 4, -1});
        for (int32_t c : {0, 2}) {
            SetSkill(c, kHitValue);
            SetAttack(c, kAttack);
        }
        for (int32_t t = 0; t < 10; ++t) Level(0, t, 0);
    }
    static void Level(int32_t character, int32_t index, int32_t level) {
        SetCharTechLevel(character, index, level * 10000);
    }
    // Character c in party slot 0 at formation position `position` with
    // character 2 in slot 2 at position 4; c strikes with the stage's skill
    // and attack, every technique of c at level 0.
    static void Member(int32_t c, int32_t position = 0) {
        SetPartyAt({c, -1, 2, -1}, {position, -1, 4, -1});
        SetSkill(c, kHitValue);
        SetAttack(c, kAttack);
        for (int32_t t = 0; t < 10; ++t) Level(c, t, 0);
    }
    // Party slot `slot`'s target list (the rest -1).
    static void List(int32_t slot, std::initializer_list<int32_t> targets) {
        int32_t* v = Rec(BtlPartyObject(slot)).ScriptVars;
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[BtlVar::TargetList + i] = -1;
        int i = 0;
        for (int32_t t : targets) v[BtlVar::TargetList + i++] = t;
    }
    // Builds with `build` at cursor `from` of the cleared buffer of party
    // slot `slot`; the rows from `from`, the cursor left on the last (the op
    // 15).
    template <class Build>
    static testing::AssertionResult Builds(int32_t slot, Build build, const Rows& rows, int32_t from = 5) {
        const BtlObjectRef obj = BtlPartyObject(slot);
        BtlClearBuffer(obj);
        Rec(obj).ScriptPc = from;
        int32_t cursor = from;
        build(&cursor);
        return ScriptAt(obj, from, cursor, rows);
    }
    static testing::AssertionResult ScriptAt(BtlObjectRef obj, int32_t from, int32_t cursor, const Rows& rows) {
        const testing::AssertionResult same = battlefix::RowsAre(obj, from, rows);
        if (!same) return same;
        const int32_t last = from + static_cast<int32_t>(rows.size()) - 1;
        if (cursor != last) return testing::AssertionFailure() << "cursor " << cursor << ", expected " << last;
        return testing::AssertionSuccess();
    }
    // Runs battle object `obj` for up to `frames` frames, until its buffer is
    // free; the frames run.
    static int RunUntilFree(BtlObjectRef obj, int frames) {
        int n = 0;
        while (n < frames && !Free(obj)) {
            BtlRunScript(obj.Object);
            ++n;
        }
        return n;
    }
    // The rows of a buffer from `from` through its op 15 (at most 256).
    static std::vector<BtlCommand> Script(BtlObjectRef obj, int32_t from) {
        std::vector<BtlCommand> out;
        for (int32_t r = from; r < kBtlCommandRows; ++r) {
            out.push_back(Buffer(obj).Row(r));
            if (out.back().Opcode == 15) break;
        }
        return out;
    }
    // How many of the rows have opcode `op`.
    static int Count(const std::vector<BtlCommand>& rows, int32_t op) {
        int n = 0;
        for (const BtlCommand& r : rows) n += r.Opcode == op;
        return n;
    }
    // The first argument of every row with opcode `op` in row order: the
    // amounts of the strike rows (133) or of the hit rows (141).
    static std::vector<int32_t> Amounts(const std::vector<BtlCommand>& rows, int32_t op) {
        std::vector<int32_t> out;
        for (const BtlCommand& r : rows)
            if (r.Opcode == op) out.push_back(r.Args[0]);
        return out;
    }
    // Member 0's technique `index` on `code` through the dispatcher, built from
    // row 5 of its cleared buffer in the full form (AnmSkip 1) and in the
    // short one (0): the rows with ops `ops` are the same in both and there
    // are some, and the short script is the shorter. The caller sets the
    // target list.
    static void ExpectBothFormsAgree(int32_t index, int32_t code, std::initializer_list<int> ops) {
        std::vector<std::string> outcome[2];
        size_t length[2];
        for (int32_t skip : {1, 0}) {
            SetAnmSkip(skip);
            BtlClearBuffer(BtlPartyObject(0));
            int32_t cursor = 5;
            BtlTechniqueAction(0, index, code, &cursor, 0);
            const std::vector<BtlCommand> rows = Script(BtlPartyObject(0), 5);
            for (const BtlCommand& row : rows)
                for (int op : ops)
                    if (row.Opcode == op) outcome[skip].push_back(battlefix::DisassembleRow(0, row));
            length[skip] = rows.size();
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        EXPECT_LT(length[0], length[1]);
        EXPECT_FALSE(outcome[0].empty());
    }
    // Only the rows that carry the outcome: payment, impact, amounts,
    // markers, reactions, sparks, jumps over them, conditions, releases.
    static std::vector<std::string> Outcome(const std::vector<BtlCommand>& rows) {
        static const int kOps[] = {65,  66,  67,  68,  84,  85,  86,  100, 107, 108, 117, 130,
                                   133, 136, 156, 158, 165, 167, 216, 217, 244, 245};
        std::vector<std::string> out;
        for (const BtlCommand& c : rows)
            for (int op : kOps)
                if (c.Opcode == op) out.push_back(battlefix::DisassembleRow(0, c));
        return out;
    }
};

}  // namespace techfix
