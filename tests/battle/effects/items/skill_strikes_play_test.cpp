// The enemies' strikes played by the interpreter in a round: the HP the
// written numbers take, a reaction aimed at the enemy while it waits beside
// the member, the marks released (a shattered back member's too), the idle
// row the next list starts from, the enemy's path through a column.
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/actions/enemy_reactions.h"
#include "battle/effects/items/skill_strikes.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using spellfix::SpellTest;

constexpr int32_t kE = 2;
constexpr int kHit = 50, kCrit = 0;  // raw hit-roll draws with skill and hit value 40

class StrikePlayTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        // Characters 0, 3, 2 in party slots 0-2 at positions 0, 1, 3: column
        // 0 holds slots 0 and 2.
        SetPartyAt({0, 3, 2, -1}, {0, 1, 3, -1});
        ShowSprites();
        for (int32_t c : {0, 2, 3}) {
            SetCharRecordValue(c, 1, 999);
            SetCharRecordValue(c, 3, 999);
            SetSkill(c, 40);
            SetDefence(c, 40);
        }
        Enemy(kE).Hit = 40;
        Enemy(kE).Attack = 80;
    }
    static BtlBattlerRecord& Foe() { return Rec(BtlEnemyObject(kE)); }
    static BtlPoint Pos() { return {Foe().PosX >> 16, Foe().PosY >> 16}; }
    // Enemy slot kE uses skill `type` at `code` alone this round; `each` is
    // called before every frame. Returns the frames, -1 for a hang.
    int StrikeRound(int32_t type, int32_t code, const FrameHook& each = {}) {
        BtlBattlerRecord& r = Foe();
        r.ActKind = BtlAct::Technique;
        r.TechId = type;
        r.TechTarget = code;
        Enemy(kE).SkillsLeft = 5;
        return PlayRound({kBtlActorEnemyBase + kE, kBtlActorRoundEnd}, 3000, [&] {
            if (each) each();
            if (done) return;
            if (r.ActKind != BtlAct::Finished) {
                if (r.ScriptPc > 0) list = Buffer(BtlEnemyObject(kE));  // as written, before op 15 frees it
                return;
            }
            done = true;
            pcAtEnd = r.ScriptPc;
            for (int32_t p = 0; p < 3; ++p) hp[p] = GetCharHp(GetPartyMember(p));
            for (int32_t p = 0; p < 3; ++p) marks[p] = Rec(BtlPartyObject(p)).ScriptVars[BtlVar::EngagedBy];
        });
    }
    // The sum of the numbers the enemy's list wrote for party slot t (op 140
    // on script variable 0 as it stood, op 144 naming t).
    // The list ends at its op 15, or at the op 0 after its op 11.
    int32_t Written(int32_t t) const {
        int32_t sum = 0, var0 = first;
        for (int32_t row = 0; row < kBtlCommandRows; ++row) {
            const BtlCommand& c = list.Row(row);
            if (c.Opcode == 15 || (c.Opcode == 0 && row > 0 && list.Row(row - 1).Opcode == 11)) break;
            if (c.Opcode == 74) var0 = c.Args[0];
            if (c.Opcode == 140 && var0 == t) sum += c.Args[0];
            if (c.Opcode == 144 && c.Args[3] == t) sum += c.Args[0];
        }
        return sum;
    }
    bool done = false;
    int32_t first = 0;  // the list's first entry: script variable 0 at the start
    int32_t pcAtEnd = -1;
    int32_t hp[3] = {}, marks[3] = {};
    BtlCommandBuffer list{};
};

// Type 22, full: the enemy waits beside the member while it is engaged; a
// reaction written into its window then plays (the hop out and back) before
// it walks home. The member loses what the list wrote, every mark is
// released, and the enemy stays on its idle row, from which the next list
// for it starts.
TEST_F(StrikePlayTest, DashStrikeWaitsForTheReactionThenWalksHome) {
    Form(1);
    List(BtlEnemyObject(kE), {0});
    const BtlPoint spot = BtlEnemyStrikePoint(0), home = BtlEnemyStand(kE);
    int engagedFrames = 0, state = 0;  // 0 on the way, 1 held, 2 reaction written
    std::vector<BtlPoint> after;
    bool movedWhileHeld = false;
    ASSERT_GT(StrikeRound(22, 0, [&] {
                  BtlBattlerRecord& r = Foe();
                  const int32_t base = r.ScriptVars[BtlVar::ReactBase];
                  if (state == 0 && r.ScriptVars[BtlVar::ReactPos] >= 0 && r.ScriptPc >= base - 1 &&
                      r.ScriptPc <= base + 11 && Pos().X == spot.X && Pos().Y == spot.Y) {
                      r.ScriptVars[BtlVar::EngagedBy] = 0;
                      state = 1;
                  } else if (state == 1) {
                      movedWhileHeld = movedWhileHeld || Pos().X != spot.X || Pos().Y != spot.Y;
                      if (++engagedFrames == 20) {
                          int32_t cursor = r.ScriptVars[BtlVar::ReactPos];
                          BtlEnemyEvadeReactionFull(kE, &cursor);
                          EXPECT_LE(cursor - base, 11) << "the piece fits the window";
                          r.ScriptVars[BtlVar::EngagedBy] = -1;
                          state = 2;
                      }
                  } else if (state == 2) {
                      after.push_back(Pos());
                  }
              }),
              0);
    ASSERT_EQ(state, 2);
    EXPECT_FALSE(movedWhileHeld) << "no walk home while engaged";
    // The hop leaves the spot and comes back to it before the walk home.
    size_t i = 0;
    while (i < after.size() && after[i].X == spot.X && after[i].Y == spot.Y) ++i;
    ASSERT_LT(i, after.size());
    while (i < after.size() && !(after[i].X == spot.X && after[i].Y == spot.Y)) ++i;
    ASSERT_LT(i, after.size()) << "back on the spot after the hop";
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().X, home.X);
    EXPECT_EQ(after.back().Y, home.Y);

    ASSERT_TRUE(done);
    EXPECT_EQ(hp[0], 999 - Written(0));
    for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(marks[p], -1) << p;
    EXPECT_EQ(list.Row(pcAtEnd).Opcode, 0) << "the idle row";
    EXPECT_EQ(list.Row(pcAtEnd - 1).Opcode, 11);
}

// Type 24, full, on column 0: the front member struck, the frozen back
// member shattered by a critical; the enemy charges through to P(3) + (16, 8)
// and walks home; every mark is released (variable 0 set back to the front
// member after the shatter).
TEST_F(StrikePlayTest, ColumnStrikeShattersTheBackMemberAndReleasesBoth) {
    Form(1);
    SetCharStatus(GetPartyMember(2), COND_FROZEN);
    BtlPoint front{}, back{};
    BtlGetFormationPos(0, &front.X, &front.Y);
    BtlGetFormationPos(3, &back.X, &back.Y);
    const BtlPoint home = BtlEnemyStand(kE);
    bool atFront = false, beyondBack = false;
    QueueDraws({kHit, 3, kCrit});
    ASSERT_GT(StrikeRound(24, 10, [&] {
                  atFront = atFront || (Pos().X == front.X && Pos().Y == front.Y);
                  beyondBack = beyondBack || (Pos().X == front.X + 80 && Pos().Y == front.Y + 40);
              }),
              0);
    ExpectQueueUsed();
    ASSERT_TRUE(done);
    EXPECT_TRUE(atFront);
    EXPECT_TRUE(beyondBack);
    EXPECT_EQ(Pos().X, home.X);
    EXPECT_EQ(Pos().Y, home.Y);
    EXPECT_GT(Written(0), 0);
    EXPECT_EQ(hp[0], 999 - Written(0));
    EXPECT_EQ(hp[2], 0) << "shattered";
    EXPECT_EQ(GetCharStatus(GetPartyMember(2), COND_FROZEN), 0);
    EXPECT_EQ(marks[0], -1);
    EXPECT_EQ(marks[2], -1);
    EXPECT_EQ(Foe().ScriptVars[BtlVar::TargetList], 0) << "variable 0 restored";
}

}  // namespace
