// The spell dispatch: one table over spell -1..43, both sides, both settings
// of AnmSkip and both script kinds through recording fake builders (the
// form reached, the impact rows spells share, the pass rows and the silent
// impacts of the ids without a case); the game's own tables; staging and
// stray casters.
#include <array>
#include <utility>
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/fire_impacts.h"
#include "battle/effects/spells/ice_impacts.h"
#include "battle/effects/spells/phoenix_impact.h"
#include "battle/effects/spells/snow_wolf_impact.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/thunder_impacts.h"
#include "battle/effects/spells/void_impacts.h"
#include "battle/effects/spells/wind_impacts.h"
#include "battle/effects/spells/wind_spirit_impact.h"

namespace {

using spellfix::Rows;
using spellfix::SpellTest;

// Says which of the four tables a fake builder stands in for, so one log can hold member and
// monster calls side by side.
enum class Kind { Casting, Impact, EnemyCasting, EnemyImpact };
enum class Reached { Full, Short };

// What a fake builder was handed: its kind, form, the row it stands in and
// the arguments.
struct Call {
    // The fakes push their values in field order: kind, form, then the row's own id, the caster
    // slot and the spell id they were handed.
    Kind kind;
    Reached form;
    int32_t row, caster, spell;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of calls, so one check catches a
    // wrong row, a wrong form and a second, unexpected call.
    bool operator==(const Call&) const = default;
};
// Every fake appends here; SetUp and each check clear it first, so a check sees only the calls of
// the one dispatch it makes.
std::vector<Call> g_calls;

// Ignores the target and never moves the cursor, so a reached casting leaves the cursor on kStart
// and the buffer empty.
template <int Id, Reached F>
void FakeCasting(int32_t r, int32_t s, int32_t, int32_t*) {
    g_calls.push_back({Kind::Casting, F, Id, r, s});
}
// Same as the casting fake, for the three-argument impact builders, which take no cursor.
template <int Id, Reached F>
void FakeImpact(int32_t r, int32_t s, int32_t) {
    g_calls.push_back({Kind::Impact, F, Id, r, s});
}
// The two unnamed ints are ignored; only the enemy slot and spell are logged.
template <int Id, Reached F>
void FakeEnemyCasting(int32_t e, int32_t s, int32_t, int32_t, int32_t*) {
    g_calls.push_back({Kind::EnemyCasting, F, Id, e, s});
}
template <int Id, Reached F>
void FakeEnemyImpact(int32_t e, int32_t s, int32_t, int32_t) {
    g_calls.push_back({Kind::EnemyImpact, F, Id, e, s});
}

// A row for every id 0-41 in all four tables (the fakes know their row).
template <size_t... I>
constexpr auto CastingRows(std::index_sequence<I...>) {
    return std::array<BtlSpellCase<BtlSpellCastingTriple>, sizeof...(I)>{
        {{int32_t(I), {FakeCasting<I, Reached::Full>, FakeCasting<I, Reached::Short>}}...}};
}
template <size_t... I>
constexpr auto ImpactRows(std::index_sequence<I...>) {
    return std::array<BtlSpellCase<BtlSpellImpactTriple>, sizeof...(I)>{
        {{int32_t(I), {FakeImpact<I, Reached::Full>, FakeImpact<I, Reached::Short>}}...}};
}
template <size_t... I>
constexpr auto EnemyCastingRows(std::index_sequence<I...>) {
    return std::array<BtlSpellCase<BtlEnemySpellCastingTriple>, sizeof...(I)>{
        {{int32_t(I), {FakeEnemyCasting<I, Reached::Full>, FakeEnemyCasting<I, Reached::Short>}}...}};
}
template <size_t... I>
constexpr auto EnemyImpactRows(std::index_sequence<I...>) {
    return std::array<BtlSpellCase<BtlEnemySpellImpactTriple>, sizeof...(I)>{
        {{int32_t(I), {FakeEnemyImpact<I, Reached::Full>, FakeEnemyImpact<I, Reached::Short>}}...}};
}
// Ids 0-41, the range the dispatch test treats as battle spells; -1, 42 and 43 fall outside it.
constexpr auto kIds = std::make_index_sequence<42>();
constexpr auto kCasting = CastingRows(kIds);
constexpr auto kImpact = ImpactRows(kIds);
constexpr auto kEnemyCasting = EnemyCastingRows(kIds);
constexpr auto kEnemyImpact = EnemyImpactRows(kIds);
// One family holding all four fake tables, installed with BtlUseSpellFamilies before a test
// dispatches.
const BtlSpellFamily kFakes[] = {{kCasting, kImpact, kEnemyCasting, kEnemyImpact}};

// The spells a monster casts, and the impact row each spell reaches.
constexpr int32_t kEnemySpells[] = {0, 1, 3, 4, 6, 7, 9, 10, 12, 14, 18, 19, 20,
                                    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
// Ids that share an impact row map to the lowest id of their group, e.g. 33 gives 31 and 40 gives
// 38; any other id is its own row.
int32_t ImpactRowOf(int32_t spell) {
    switch (spell) {
        case 20: return 18;
        case 23: return 22;
        case 32: case 33: case 34: return 31;
        case 36: case 37: return 35;
        case 39: case 40: return 38;
        default: return spell;
    }
}
// A linear search of kEnemySpells, so -1, 42 and 43 and every unlisted id give false.
bool EnemyForms(int32_t spell) {
    for (int32_t s : kEnemySpells)
        if (s == spell) return true;
    return false;
}

constexpr int32_t kMember = 1, kEnemy = 2;
// Pass rows are expected to start at this row and the cursor to end past them.
constexpr int32_t kStart = 4;

class SpellDispatchTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        g_calls.clear();
    }
    // The pass rows the dispatcher writes for a member or an enemy with an
    // empty target list, as the stand-in lists end.
    static Rows PassRows(bool member) {
        // Six rows for a member: op 67 for each of the four places, then 9 and 15.
        if (member) return {{67, {0}}, {67, {1}}, {67, {2}}, {67, {3}}, {9}, {15}};
        // Eleven rows for an enemy: 71, the pair 74 p and 72 for p = 0..3, then 12 and 15.
        Rows r = {{71}};
        for (int32_t p = 0; p < 4; ++p) r = r + Rows{{74, {p}}, {72}};
        return r + Rows{{12}, {15}};
    }
};

TEST_F(SpellDispatchTest, EveryIdReachesItsFormOrThePassRowsOrNothing) {
    // Routes the dispatcher to the fakes, so each reached row shows up in g_calls.
    BtlUseSpellFamilies(kFakes);
    for (int32_t spell = -1; spell <= 43; ++spell) {
        const bool battle = spell >= 0 && spell <= 41;
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "spell " << spell << ", AnmSkip " << skip);
            Form(skip);
            // AnmSkip 1 picks the full builder and 0 the short one.
            const Reached form = skip ? Reached::Full : Reached::Short;
            const BtlObjectRef member = BtlPartyObject(kMember), enemy = BtlEnemyObject(kEnemy);

            // Casting: the row of the id, or the pass rows.
            for (bool isMember : {true, false}) {
                const BtlObjectRef obj = isMember ? member : enemy;
                // An empty list makes the pass rows the ones PassRows gives.
                List(obj, {});
                // A cleared buffer lets RowsAre see only rows this dispatch wrote.
                BtlClearBuffer(obj);
                g_calls.clear();
                int32_t cursor = kStart;
                if (isMember) {
                    BtlSpellAction(kMember, spell, 3, &cursor);
                } else {
                    BtlEnemySpellAction(kEnemy, spell, 2, 3, &cursor);
                }
                // A member reaches a row for any id 0-41, a monster only for ids in kEnemySpells.
                const bool reached = isMember ? battle : EnemyForms(spell);
                if (reached) {
                    const Kind k = isMember ? Kind::Casting : Kind::EnemyCasting;
                    EXPECT_EQ(g_calls, (std::vector<Call>{{k, form, spell, isMember ? kMember : kEnemy, spell}}));
                    EXPECT_EQ(cursor, kStart);
                } else {
                    EXPECT_TRUE(g_calls.empty());
                    const Rows pass = PassRows(isMember);
                    // The cursor moves by the number of pass rows: 4 + 6 = 10 for the member, 4 +
                    // 11 = 15 for the enemy.
                    EXPECT_EQ(cursor, kStart + static_cast<int32_t>(pass.size()));
                    EXPECT_TRUE(battlefix::RowsAre(obj, kStart, pass));
                }
            }

            // Impact: the row the spell shares, handed the id itself; or
            // nothing, and the caster's link cleared.
            for (bool isMember : {true, false}) {
                BtlBattlerRecord& caster = Rec(isMember ? member : enemy);
                // A marker value: a reached impact leaves it at 7, an id without a case sets it to
                // -1.
                caster.LinkObj = 7;
                g_calls.clear();
                if (isMember) {
                    BtlSpellImpact(kMember, spell, 3);
                } else {
                    BtlEnemySpellImpact(kEnemy, spell, 3, 2);
                }
                const bool reached = isMember ? battle : EnemyForms(spell);
                if (reached) {
                    const Kind k = isMember ? Kind::Impact : Kind::EnemyImpact;
                    EXPECT_EQ(g_calls,
                              (std::vector<Call>{{k, form, ImpactRowOf(spell), isMember ? kMember : kEnemy, spell}}));
                    EXPECT_EQ(caster.LinkObj, 7);
                } else {
                    EXPECT_TRUE(g_calls.empty());
                    EXPECT_EQ(caster.LinkObj, -1);
                }
            }
        }
    }
}

// A caster slot outside its kind: nothing written, nothing called.
TEST_F(SpellDispatchTest, AStrayCasterSlotWritesNothing) {
    BtlUseSpellFamilies(kFakes);
    // Each call below names a slot outside its kind; the cursor must stay at 3 and no fake may
    // run.
    int32_t cursor = 3;
    BtlSpellAction(4, 0, 2, &cursor);
    BtlSpellAction(-1, 0, 2, &cursor);
    BtlEnemySpellAction(6, 0, 0, 2, &cursor);
    BtlSpellImpact(-1, 0, 2);
    BtlEnemySpellImpact(9, 0, 2, 0);
    EXPECT_EQ(cursor, 3);
    EXPECT_TRUE(g_calls.empty());
    // Checked once after all five calls, so it shows the last call recorded BadArgument.
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// The game's tables: the casting and impact rows that have landed reach their builders
// (later issues add theirs here); every row names an id its table serves,
// once; every casting id has its row.
TEST_F(SpellDispatchTest, TheGameTablesHoldTheBuiltCases) {
    struct Case {
        int32_t spell;
        void (*full)(int32_t, int32_t, int32_t, int32_t*);
        void (*shortForm)(int32_t, int32_t, int32_t, int32_t*);
    } const cases[] = {
        {0, BtlSpellActionFull0, BtlSpellActionShort},     {1, BtlSpellActionFull1, BtlSpellActionShort1},
        {2, BtlSpellActionFull2, BtlSpellActionShort2},    {3, BtlSpellActionFull3, BtlSpellActionShort},
        {4, BtlSpellActionFull4, BtlSpellActionShort1},    {5, BtlSpellActionFull5, BtlSpellActionShort2},
        {6, BtlSpellActionFull6, BtlSpellActionShort},     {7, BtlSpellActionFull7, BtlSpellActionShort1},
        {8, BtlSpellActionFull8, BtlSpellActionShort2},    {9, BtlSpellActionFull9, BtlSpellActionShort},
        {10, BtlSpellActionFull10, BtlSpellActionShort1},  {11, BtlSpellActionFull11, BtlSpellActionShort2},
        {12, BtlSpellActionFull12, BtlSpellActionShort},   {13, BtlSpellActionFull13, BtlSpellActionShort2},
        {14, BtlSpellActionFull14, BtlSpellActionShort},   {15, BtlSpellActionFull15, BtlSpellActionShort2},
        {16, BtlSpellActionFull16, BtlSpellActionShort},   {17, BtlSpellActionFull17, BtlSpellActionShort17},
    };
    // The row found holds the two builders.
    const auto expectRow = [](int32_t spell, const auto* t, auto full, auto shortForm) {
        // An ASSERT inside the lambda returns only from the lambda, so a missing row fails that
        // spell and the loop goes on to the next one.
        ASSERT_NE(t, nullptr) << spell;
        EXPECT_EQ(t->Full, full) << spell;
        EXPECT_EQ(t->Short, shortForm) << spell;
    };
    for (const Case& c : cases) expectRow(c.spell, BtlFindSpellCasting(c.spell), c.full, c.shortForm);
    // Impact builders for ids 0-11, 16 and 17 are checked here.
    const struct {
        int32_t spell;
        void (*full)(int32_t, int32_t, int32_t);
        void (*shortForm)(int32_t, int32_t, int32_t);
    } impacts[] = {
        {0, BtlSpellImpactFull0, BtlSpellImpactShort0},
        {1, BtlSpellImpactFull1, BtlSpellImpactShort1},
        {2, BtlSpellImpactFull2, BtlSpellImpactShort2},
        {3, BtlSpellImpactFull3, BtlSpellImpactShort3},
        {4, BtlSpellImpactFull4, BtlSpellImpactShort4},
        {5, BtlSpellImpactFull5, BtlSpellImpactShort5},
        {6, BtlSpellImpactFull6, BtlSpellImpactShort6},
        {7, BtlSpellImpactFull7, BtlSpellImpactShort7},
        {8, BtlSpellImpactFull8, BtlSpellImpactShort8},
        {9, BtlSpellImpactFull9, BtlSpellImpactShort9},
        {10, BtlSpellImpactFull10, BtlSpellImpactShort10},
        {11, BtlSpellImpactFull11, BtlSpellImpactShort11},
        {16, BtlSpellImpactFull16, BtlSpellImpactShort16},
        {17, BtlSpellImpactFull17, BtlSpellImpactShort17},
    };
    for (const auto& c : impacts) expectRow(c.spell, BtlFindSpellImpact(c.spell), c.full, c.shortForm);
    const struct {
        int32_t spell;
        void (*full)(int32_t, int32_t, int32_t, int32_t);
        void (*shortForm)(int32_t, int32_t, int32_t, int32_t);
    } enemyImpacts[] = {
        {0, BtlEnemySpellImpactFull0, BtlEnemySpellImpactShort0},
        {1, BtlEnemySpellImpactFull1, BtlEnemySpellImpactShort1},
        {3, BtlEnemySpellImpactFull3, BtlEnemySpellImpactShort3},
        {4, BtlEnemySpellImpactFull4, BtlEnemySpellImpactShort4},
        {6, BtlEnemySpellImpactFull6, BtlEnemySpellImpactShort6},
        {7, BtlEnemySpellImpactFull7, BtlEnemySpellImpactShort7},
        {9, BtlEnemySpellImpactFull9, BtlEnemySpellImpactShort9},
        {10, BtlEnemySpellImpactFull10, BtlEnemySpellImpactShort10},
    };
    for (const auto& c : enemyImpacts)
        expectRow(c.spell, BtlFindEnemySpellImpact(c.spell), c.full, c.shortForm);
    // How many rows name each id, per table, summed over every game family.
    std::array<int, 42> casting{}, impact{}, enemyCasting{}, enemyImpact{};
    // Each entry is a function; calling it gives the family's four tables.
    for (BtlSpellFamilyRows rows : BtlGameSpellFamilies()) {
        const BtlSpellFamily f = rows();
        for (const auto& r : f.Casting) {
            // Keeps the index in 0..41 before the count is taken.
            ASSERT_TRUE(r.Spell >= 0 && r.Spell < 42) << r.Spell;
            ++casting[static_cast<size_t>(r.Spell)];
        }
        for (const auto& r : f.Impact) {
            // An impact row may only name an id that BtlSpellImpactCase maps to itself, so no row
            // is keyed by an id that reaches another id's row.
            ASSERT_EQ(BtlSpellImpactCase(r.Spell), r.Spell) << "impact rows name cases";
            ++impact[static_cast<size_t>(r.Spell)];
        }
        for (const auto& r : f.EnemyCasting) {
            // Only ids in kEnemySpells pass, which also keeps the index in 0..41.
            ASSERT_TRUE(EnemyForms(r.Spell)) << r.Spell;
            ++enemyCasting[static_cast<size_t>(r.Spell)];
        }
        for (const auto& r : f.EnemyImpact) {
            ASSERT_TRUE(EnemyForms(r.Spell) && BtlSpellImpactCase(r.Spell) == r.Spell) << r.Spell;
            ++enemyImpact[static_cast<size_t>(r.Spell)];
        }
    }
    for (int s = 0; s < 42; ++s) {
        // Across all families an id may have at most one row per table; a second row for the same
        // id would be a duplicate.
        EXPECT_LE(casting[s], 1) << s;
        EXPECT_LE(impact[s], 1) << s;
        EXPECT_LE(enemyCasting[s], 1) << s;
        EXPECT_LE(enemyImpact[s], 1) << s;
    }

    // Every battle spell has its member casting row, and every spell with a
    // monster form its monster casting row: the pass rows serve only ids
    // without a form.
    for (int s = 0; s < 42; ++s) {
        // Exactly one member casting row for each of 0-41, and a monster casting row only for ids
        // with a monster form.
        EXPECT_EQ(casting[s], 1) << s;
        EXPECT_EQ(enemyCasting[s], EnemyForms(s) ? 1 : 0) << s;
    }
}

}  // namespace
