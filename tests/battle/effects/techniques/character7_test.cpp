// Character 7's techniques: the rock duo with character 6, whose rows go into
// character 6's own buffer and play alongside the member's, and the wink's
// condition rolls, full and short, row by row; the duo played by the
// interpreter, the round held by status 22 while character 6 is busy.
#include <vector>

#include "battle/battle_diag.h"
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character7.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kFx;
using techfix::Move;
using techfix::TechniqueTest;

using Builder = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);

constexpr int32_t kPartnerPc = 12;
constexpr BtlPoint kEnemy[6] = {{208, 280}, {288, 240}, {368, 200}, {144, 248}, {224, 208}, {304, 168}};
constexpr BtlPoint kStand[6] = {{376, 364}, {456, 324}, {536, 284}, {440, 396}, {520, 356}, {600, 316}};

Rows Sound(const char* file) { return {{171, {0}, file}}; }
BtlPoint Off(BtlPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }

// The leap out toward `exit` and the jump to `back`.
Rows Jump(BtlPoint home, BtlPoint exit, BtlPoint back) {
    return {{232, {0, 0, 30 * kFx}},
            {4, {9}},
            {38, {(exit.X - home.X) * kFx / 9, (exit.Y - home.Y) * kFx / 9}},
            {233, {0, 0, -6 * kFx}},
            {234},
            {2},
            {5},
            {47, {back.X * kFx, back.Y * kFx}}};
}
Rows Push(int32_t frames, int32_t dx, int32_t dy) { return {{4, {frames}}, {38, {dx * kFx, dy * kFx}}, {2}, {5}}; }

class Character7Test : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        SetEnemies({techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster,
                    techfix::kMonster});
        Duo({7, 6, 2, -1}, {0, 1, 4, -1});
    }
    static void Duo(const std::vector<int32_t>& characters, const std::vector<int32_t>& positions) {
        SetPartyAt(characters, positions);
        SetAttack(7, techfix::kAttack);
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            BtlClearBuffer(BtlPartyObject(k));
            Rec(BtlPartyObject(k)).ScriptVars[BtlVar::Busy] = 0;
        }
    }
    static void ListOf(int32_t slot, const std::vector<int32_t>& targets) {
        int32_t* v = Rec(BtlPartyObject(slot)).ScriptVars;
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i)
            v[BtlVar::TargetList + i] = i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)] : -1;
    }
    // Builds technique `index` in party slot `slot` at cursor 5, the partner
    // (if any) standing on row kPartnerPc.
    static void Build(Builder b, int32_t slot, int32_t index, int32_t code) {
        for (int32_t k = 0; k < kBtlPartySlots; ++k) Rec(BtlPartyObject(k)).ScriptPc = kPartnerPc;
        int32_t cursor = 5;
        b(slot, index, code, &cursor, 0);
        built_ = cursor;
    }
    // The blow on enemy e: 50 % power, the element rate of technique 70.
    static Rows Blow(int32_t e) {
        int32_t d = BtlTechPhysDamage(7, e, 0, 50);
        BtlTechElementRate(7, 0, e, &d);
        return {{245, {e, 4}}, {141, {d, 7, 0, e}}, {98, {e}}, {119, {e, 1}}};
    }
    static Rows Released(int n) {
        Rows r;
        for (int i = 0; i < n; ++i) r.push_back({68, {i}});
        return r;
    }
    // The member's full script in party slot s at formation position
    // `home`, partner in slot p, on the row from slot f; `blows` in order.
    static Rows Actor(int32_t s, int32_t home, int32_t p, int32_t f, const Rows& first, const Rows& middle, int n) {
        const int32_t anime = s * 6 + 3;
        const BtlPoint in = Off(kStand[0], 216, 148), spot = Off(kEnemy[f], -40, 20), out = Off(kStand[0], -80, 0);
        return Rows{{196, {2, 0, 0}}, {197, {2, 0, 1, 6}}, {161, {p, 22, 0, 1}}, {30, {anime, 0}}} +
               Sound("WAV\\105.wav") + Rows{{33}, {216, {0, f == 0 ? 7 : 8}}, {172, {s + 3, 0}, "WAV\\waza_67.wav"}} +
               Sound("WAV\\075.wav") + Rows{{25, {anime, 4}}} +
               Jump(kStand[home], Off(kStand[3], 256, 128), in) + Rows{{25, {anime, 3}}} + Move(in, spot, 16) +
               Rows{{25, {anime, 5}}} + Push(2, 16, -8) + first + Push(4, 16, -8) + Sound("WAV\\078.wav") + middle +
               Rows{{3, {4}}} + Push(6, -16, 8) + Released(n) + Sound("WAV\\081.wav") +
               Rows{{124, {0, 0, 24, anime, 6, 0, 45}}, {30, {anime, 2}}, {33}, {25, {s * 6 + 1, 3}}} +
               Move(spot, out, 8) + Move(out, kStand[home], 6) + techfix::End();
    }
    // The partner's script in slot p at formation position `home`, the
    // member in slot s, running to enemy slot f2.
    static Rows Partner(int32_t p, int32_t home, int32_t s, int32_t f2) {
        const int32_t b = s * 6 + 4;
        const BtlPoint in = Off(kStand[2], 296, 108), spot = Off(kEnemy[f2], 40, -20), out = Off(kStand[2], 0, -40);
        return Rows{{30, {b, 0}}, {33}, {30, {b, 4}}} + Jump(kStand[home], Off(kStand[5], 256, 128), in) +
               Rows{{25, {b, 3}}} + Move(in, spot, 16) + Rows{{25, {b, 5}}} + Push(2, -16, 8) + Push(4, -16, 8) +
               Rows{{3, {4}}} + Push(6, 16, -8) +
               Rows{{124, {0, 0, 24, b, 6, 0, 45}}, {30, {b, 2}}, {33}, {25, {p * 6 + 1, 3}}} + Move(spot, out, 8) +
               Move(out, kStand[home], 6) + Rows{{18, {0}}, {10}, {15}};
    }
    static inline int32_t built_ = 0;
};

// ---- Technique 70 -------------------------------------------------------------------------------

TEST_F(Character7Test, TheDuoStrikesTheRowLeftRightMiddleAndWritesThePartnersRows) {
    struct Case {
        const char* what;
        int32_t code;
        std::vector<int32_t> list;
        Rows first, middle;
        int32_t partnerSpot;
    } cases[] = {
        {"the front row", 7, {0, 1, 2}, Blow(0) + Blow(2), Blow(1), 2},
        {"the back row", 8, {3, 4, 5}, Blow(3) + Blow(5), Blow(4), 5},
        {"only the middle enemy listed: one blow after the closing frames", 7, {1}, {}, Blow(1), 2},
        {"the middle enemy missing", 8, {3, 5}, Blow(3) + Blow(5), {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Duo({7, 6, 2, -1}, {0, 1, 4, -1});
        ListOf(0, c.list);
        const int32_t f = c.code == 7 ? 0 : 3;
        const int n = static_cast<int>(c.list.size());
        Build(BtlTechniqueActionFull_70, 0, 0, c.code);
        EXPECT_TRUE(ScriptAt(BtlPartyObject(0), 5, built_, Actor(0, 0, 1, f, c.first, c.middle, n)));
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(1), kPartnerPc, Partner(1, 1, 0, c.partnerSpot)));
        EXPECT_EQ(Rec(BtlPartyObject(1)).ScriptPc, kPartnerPc) << "the partner's program counter stays";
        EXPECT_EQ(Rec(BtlPartyObject(1)).ScriptVars[BtlVar::Busy], 1);
        EXPECT_TRUE(Free(BtlPartyObject(2))) << "nobody else is written";

        // The short form: the same blows, no partner rows, no status, no loads.
        Duo({7, 6, 2, -1}, {0, 1, 4, -1});
        Build(BtlTechniqueActionShort_70, 0, 0, c.code);
        EXPECT_TRUE(ScriptAt(BtlPartyObject(0), 5, built_,
                             Rows{{216, {0, c.code}}} + c.first + c.middle + Released(n) + techfix::End()));
        EXPECT_TRUE(Free(BtlPartyObject(1)));
        EXPECT_EQ(Rec(BtlPartyObject(1)).ScriptVars[BtlVar::Busy], 0);
    }
}

// The partner's part goes behind the action the partner plays (kinds 1-4),
// at its ScriptPc otherwise; an action ending too late in the buffer makes
// it wait for the action's end.
TEST_F(Character7Test, ThePartnersPartGoesBehindTheActionThePartnerPlays) {
    const BtlObjectRef m = BtlPartyObject(1);
    const auto stage = [&](int32_t first, int32_t kind) {
        Duo({7, 6, 2, -1}, {0, 1, 4, -1});
        ListOf(0, {0, 1, 2});
        Write(m, {{60, {1}}, {9}, {15}}, first);
        Rec(m).ActKind = kind;
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        q.Actors[0] = 1;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 1;
    };
    for (int32_t kind = BtlAct::Attack; kind <= BtlAct::Playing; ++kind) {
        SCOPED_TRACE(testing::Message() << "ActKind " << kind);
        stage(kPartnerPc, kind);
        Build(BtlTechniqueActionFull_70, 0, 0, 7);
        if (kind <= BtlAct::Item) {
            EXPECT_EQ(Buffer(m).Row(kPartnerPc).Opcode, 60);
            EXPECT_EQ(Buffer(m).Row(kPartnerPc + 1).Opcode, 9);
            EXPECT_TRUE(battlefix::RowsAre(m, kPartnerPc + 2, Partner(1, 1, 0, 2)));
        } else {
            EXPECT_TRUE(battlefix::RowsAre(m, kPartnerPc, Partner(1, 1, 0, 2)));
        }
        EXPECT_EQ(Rec(m).ScriptPc, kPartnerPc);
        EXPECT_EQ(Rec(m).ScriptVars[BtlVar::Busy], 1);
    }
    stage(kPartnerPc, BtlAct::Attack);
    for (int32_t k = 0; k < kBtlPartySlots; ++k) Rec(BtlPartyObject(k)).ScriptPc = 250;
    BtlClearBuffer(m);
    Write(m, {{60, {1}}, {9}, {15}}, 250);
    int32_t cursor = 5;
    BtlTechniqueActionFull_70(0, 0, 7, &cursor, 0);
    EXPECT_EQ(Rec(m).ScriptPc, 250);
    EXPECT_TRUE(BtlScriptWaits(m.Object));
    BtlRunScript(m.Object);
    EXPECT_EQ(Rec(m).ActKind, BtlAct::Finished);
    EXPECT_EQ(Rec(m).ScriptVars[BtlVar::Busy], 1);
    EXPECT_TRUE(battlefix::RowsAre(m, 0, Partner(1, 1, 0, 2))) << "the part plays from row 0";
    Rec(m).ActKind = BtlAct::None;
}

// The member in slot 2: the partner plays the member's second effect slot
// (2 x 6 + 4) and ends on its own battle figure.
TEST_F(Character7Test, ThePartnerPlaysTheMembersSlotAndEndsOnItsOwnFigure) {
    Duo({6, -1, 7, -1}, {3, -1, 2, -1});
    List(2, {0, 1, 2});
    Build(BtlTechniqueActionFull_70, 2, 0, 7);
    EXPECT_TRUE(ScriptAt(BtlPartyObject(2), 5, built_, Actor(2, 2, 0, 0, Blow(0) + Blow(2), Blow(1), 3)));
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), kPartnerPc, Partner(0, 3, 2, 2)));
    const BtlCommand& first = Buffer(BtlPartyObject(0)).Row(kPartnerPc);
    EXPECT_EQ(first.Args[0], 16);
}

// Without character 6, or on a code that is no row: the pass rows, nothing
// in another buffer, a diagnostic; in both forms.
TEST_F(Character7Test, TheDuoWithoutItsPartnerOrRowPasses) {
    struct Case {
        const char* what;
        std::vector<int32_t> party;
        int32_t code;
    } cases[] = {
        {"character 6 not in the party", {7, 3, 2, -1}, 7},
        {"one enemy", {7, 6, 2, -1}, 1},
        {"all enemies", {7, 6, 2, -1}, 6},
    };
    const Rows pass = {{68, {0}}, {67, {0}}, {67, {1}}, {67, {2}}, {67, {3}}, {9}, {15}};
    for (const Case& c : cases) {
        for (Builder b : {BtlTechniqueActionFull_70, BtlTechniqueActionShort_70}) {
            SCOPED_TRACE(c.what);
            Duo(c.party, {0, 1, 4, -1});
            List(0, {1});
            BtlFaultsReset();
            int32_t cursor = 3;
            const int draws = CountDraws([&] { b(0, 0, c.code, &cursor, 0); });
            EXPECT_TRUE(battlefix::RowsEndAt(BtlPartyObject(0), 3, cursor, pass));
            EXPECT_EQ(draws, 0);
            EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
            for (int32_t k : {1, 2}) EXPECT_TRUE(Free(BtlPartyObject(k)));
            EXPECT_EQ(Rec(BtlPartyObject(1)).ScriptVars[BtlVar::Busy], 0);
        }
    }
}

// Played: both scripts end in the same frame; until then status 22 on the
// partner holds the round while character 6 is busy, and nothing else does.
TEST_F(Character7Test, TheDuosTwoScriptsEndTogetherWhileStatus22HoldsTheRound) {
    LoadAnim();
    BtlResetRound();
    BtlResetTint();
    PlaceBattlersAtStands();
    List(0, {0, 1, 2});
    for (int32_t k : {0, 1}) {
        Rec(BtlPartyObject(k)).ScriptPc = 0;
        Rec(BtlPartyObject(k)).ScriptVars[BtlVar::Busy] = 1;
    }
    // The member's own kind never holds the round here.
    Rec(BtlPartyObject(0)).ActKind = BtlAct::Finished;
    int32_t cursor = 0;
    BtlTechniqueActionFull_70(0, 0, 7, &cursor, 0);
    int actorEnd = -1, partnerEnd = -1, held = 0;
    for (int f = 1; f <= 300 && (actorEnd < 0 || partnerEnd < 0); ++f) {
        BtlRunScripts();
        if (actorEnd < 0 && Rec(BtlPartyObject(0)).ScriptVars[BtlVar::Busy] == 0) actorEnd = f;
        if (partnerEnd < 0 && Rec(BtlPartyObject(1)).ScriptVars[BtlVar::Busy] == 0) partnerEnd = f;
        if (f == 5) {
            // In mid-leap: no effect, no reaction yet.
            BtlStatusEntry& duo = *BtlPartyStatus(1, 22);
            ASSERT_GT(duo.RoundsLeft, 0);
            held = BtlRoundFinished() == 0;
            duo.RoundsLeft = 0;
            EXPECT_EQ(BtlRoundFinished(), 1) << "without status 22 the round would end";
            duo.RoundsLeft = 1;
        }
    }
    EXPECT_TRUE(held);
    ASSERT_GT(actorEnd, 0);
    EXPECT_EQ(actorEnd, partnerEnd);
    EXPECT_EQ(Rec(BtlPartyObject(1)).PosX, kStand[1].X * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(1)).PosY, kStand[1].Y * kFx);
    EXPECT_EQ(Rec(BtlPartyObject(0)).PosX, kStand[0].X * kFx);
    for (int e : {0, 1, 2}) EXPECT_LT(Enemy(e).Hp, 500) << e;
    int f = 0;
    while (BtlRoundFinished() == 0 && f++ < 200) BtlRunScripts();
    EXPECT_EQ(BtlRoundFinished(), 1) << "the round ends once the pieces have flown";
}

// ---- Technique 71 -------------------------------------------------------------------------------

// Four listed enemies: eight draws, the condition first; a success puts the
// drawn condition on the enemy, or shows marker 5 on an immune one; a
// failure writes nothing. The short form takes the draws in the same order.
TEST_F(Character7Test, TheWinkRollsTwoDrawsPerListedEnemy) {
    SetMonster(1, battlefix::MonsterRow().Stats(10, techfix::kDefence, techfix::kHitValue).Immune(5));
    Enemy(3).MonsterId = 1;
    List(0, {0, 1, 3, 4});
    // Enemy 0: confusion, 24 (succeeds); 1: paralysis, 25 (fails); 3: spell
    // seal, 0 (immune); 4: technique seal, 0.
    const std::vector<int> draws = {1, 24, 0, 25, 2, 0, 7, 0};
    const Rows rolls = {{124, {kEnemy[0].X, kEnemy[0].Y + 1, 1, 3, 0, 4, 34}},
                        {100, {0, 18}},
                        {167, {3, 5}},
                        {124, {kEnemy[4].X, kEnemy[4].Y + 1, 1, 3, 4, 6, 34}},
                        {100, {4, 18}}};
    const Rows released = {{68, {0}}, {68, {1}}, {68, {2}}, {68, {3}}, {25, {1, 0}}, {9}, {15}};
    const Rows full = Rows{{196, {3, 0, 0}}, {217, {1, 6}}} + Sound("WAV\\105.wav") +
                      Rows{{30, {3, 0}}, {33}, {30, {3, 1}}, {3, {32}}, {172, {3, 0}, "WAV\\waza_68.wav"}, {3, {10}}} +
                      Sound("WAV\\162.wav") + Rows{{33}} + rolls + Rows{{3, {18}}, {33}} + released;
    QueueDraws(draws);
    EXPECT_TRUE(Builds(0, [](int32_t* c) { BtlTechniqueActionFull_71(0, 1, 6, c, 0); }, full));
    ExpectQueueUsed();
    QueueDraws(draws);
    EXPECT_TRUE(Builds(0, [](int32_t* c) { BtlTechniqueActionShort_71(0, 1, 6, c, 0); },
                       Rows{{217, {1, 6}}} + rolls + released));
    ExpectQueueUsed();
}

// ---- Both settings ------------------------------------------------------------------------------

TEST_F(Character7Test, TheDispatcherPicksTheFormsByAnmSkip) {
    List(0, {0, 1, 2});
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        SetAnmSkip(skip);
        for (int32_t index : {0, 1}) {
            const int32_t code = index == 0 ? 7 : 6;
            std::vector<BtlCommand> rows[2];
            for (int k = 0; k < 2; ++k) {
                Duo({7, 6, 2, -1}, {0, 1, 4, -1});
                if (index == 1) QueueDraws({3, 99, 3, 99, 3, 99});  // 70 draws nothing
                int32_t cursor = 5;
                if (k == 0) {
                    BtlTechniqueAction(0, index, code, &cursor, 0);
                } else {
                    const BtlTecActionPair pair = index == 0 ? BtlTechniqueAction_70 : BtlTechniqueAction_71;
                    (skip ? pair.Full : pair.Short)(0, index, code, &cursor, 0);
                }
                if (index == 1) ExpectQueueUsed();
                rows[k] = Script(BtlPartyObject(0), 5);
            }
            ASSERT_EQ(rows[0].size(), rows[1].size());
            for (size_t i = 0; i < rows[0].size(); ++i) EXPECT_EQ(rows[0][i].Opcode, rows[1][i].Opcode) << i;
        }
    }
}

}  // namespace
