// The enemies' spell and skill amounts and the heal estimate.
#include "battle/rules/rules_amounts.h"

#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/battle_record.h"
#include "engine/random.h"
#include "game/magic.h"

namespace {

// Spell levels run 0-3. LevelOf maps any other level to 0, so Levels[] and kHealEstimate are never
// indexed past 3.
constexpr int kLevels = 4;

// One random term: rand() % Range + Base.
struct Term {
    // Range is the modulus of the draw, so a term may be drawn only when Range > 0. All-zero terms
    // mark rows or skill types that never draw. Example: {9, 26} yields 26-34.
    int32_t Range, Base;
};

// Only Halved and Drawn take a draw; MissingHp reads the target enemy's record instead.
enum class SpellAmount : uint8_t {
    Halved,     // the draw / 2, at least 1
    Drawn,      // as drawn
    MissingHp,  // the target enemy's MaxHp - Hp
};
// Groups the spells that share targeting, amount rule and level terms. RowOf returns the first row
// that lists the spell.
struct SpellRow {
    int32_t Spells[4];  // -1 after the last
    bool Each;          // every target, not only the first
    SpellAmount Amount;
    Term Levels[kLevels];
};
constexpr SpellRow kSpellRows[] = {
    {{0, 3, 6, 9}, false, SpellAmount::Halved, {{9, 26}, {17, 52}, {33, 84}, {41, 155}}},
    {{1, 4, 7, 10}, true, SpellAmount::Halved, {{17, 52}, {25, 73}, {33, 104}, {41, 155}}},
    {{12, 14, -1, -1}, false, SpellAmount::Halved, {{9, 36}, {17, 72}, {33, 104}, {41, 180}}},
    {{18, -1, -1, -1}, false, SpellAmount::Drawn, {{9, 26}, {17, 52}, {33, 84}, {41, 155}}},
    {{19, -1, -1, -1}, true, SpellAmount::Drawn, {{9, 26}, {17, 52}, {33, 84}, {41, 155}}},
    {{20, -1, -1, -1}, false, SpellAmount::MissingHp, {}},
    {{41, -1, -1, -1}, false, SpellAmount::Drawn, {{9, 6}, {9, 16}, {9, 26}, {9, 36}}},
};

// The heal spells' estimate by level: the middle of their drawn ranges.
constexpr int32_t kHealEstimate[kLevels] = {30, 60, 100, 175};
// These spell numbers match the Drawn rows for 18 and 19 and the MissingHp row for 20. Example:
// heal level 1 draws {17, 52}, which is 52-68, so its estimate is the middle, 60.
constexpr int32_t kHealOne = 18, kHealAll = 19, kFullHeal = 20;

// Skill types 0-34: the term of the types that draw an amount, {0, 0} for none.
constexpr int kSkillTypes = 35;
// Indexed by skill type. BtlEnemyActionAmounts tests Range > 0 before drawing, so an empty entry
// writes no amount. Example: type 3 draws rand() % 17 + 40, which is 40-56.
constexpr Term kSkillTerms[kSkillTypes] = {
    {21, 120},                                              // 0
    {9, 20},  {13, 26}, {17, 40}, {21, 86},                 // 1-4
    {9, 20},  {13, 26}, {17, 40}, {21, 86},                 // 5-8
    {9, 20},  {13, 26}, {17, 40}, {21, 86},                 // 9-12
    {9, 20},  {13, 26}, {17, 40}, {21, 86},                 // 13-16
    {9, 20},  {13, 26}, {17, 40}, {21, 86},                 // 17-20
    {},       {},       {21, 20}, {},       {}, {}, {}, {}, {},  // 21-29
    {41, 40},                                               // 30
    {},       {},       {},       {},                       // 31-34
};

// One GameRand call per use. Callers call it once per amount written, so the number of draws
// equals the number of entries filled.
int32_t Draw(const Term& t) { return GameRand() % t.Range + t.Base; }

// The entries of a target list before its -1.
int32_t Count(const int32_t* targets) {
    // Counting stops at the first -1 or at kBtlAmountTargets entries. A null list gives 0, so no
    // amount is written and no draw is taken.
    int32_t n = 0;
    while (targets && n < kBtlAmountTargets && targets[n] != -1) ++n;
    return n;
}

// Searches the rows in table order against all four slots of each. For a spell in no row, the
// caller writes nothing but still charges Mp.
const SpellRow* RowOf(int32_t spell) {
    for (const SpellRow& r : kSpellRows) {
        for (int32_t s : r.Spells) {
            if (s == spell) return &r;
        }
    }
    return nullptr;
}

// The caster's level; a level outside 0-3 counts as 0.
int32_t LevelOf(int32_t e) {
    // Reads the battler record without a check, so callers run Caster first.
    const int32_t level = BtlEnemyBattler(e)->SpellLevel;
    return level >= 0 && level < kLevels ? level : 0;
}

// What enemy slot `target` lacks of its full HP; 0 for an empty or unknown slot.
int32_t MissingHp(int32_t target) {
    const BtlEnemySlot* s = BtlEnemy(target);
    if (!s) {
        BtlReportFault(BtlFault::BadArgument, "enemy heal: enemy slot %d does not exist", target);
        return 0;
    }
    // When Hp exceeds MaxHp the lack is negative, and it is clamped to 0 below.
    const int32_t lack = BtlSatAdd(s->MaxHp, BtlSatNeg(s->Hp));
    return lack > 0 ? lack : 0;
}

// Every public entry point runs this check first. For a missing caster it reports with the rule
// name, and the entry returns before writing amounts or touching Mp or SkillsLeft.
bool Caster(int32_t e, const char* rule) {
    if (BtlEnemy(e)) return true;
    BtlReportFault(BtlFault::BadArgument, "%s: enemy slot %d does not exist", rule, e);
    return false;
}

}  // namespace

void BtlEnemySpellAmounts(int32_t e, int32_t spell, const int32_t* targets, int32_t* amounts, int32_t) {
    if (!Caster(e, "enemy spell amounts")) return;
    const int32_t n = Count(targets);
    if (const SpellRow* r = RowOf(spell)) {
        // The term is chosen once per call; each loop pass still takes its own draw.
        const Term& term = r->Levels[LevelOf(e)];
        // Rows with Each fill every counted target; the others fill amounts[0] alone, or nothing
        // for an empty list. Example: spell 1 with three targets takes three draws into
        // amounts[0-2], while spell 0 with that list takes one.
        for (int32_t i = 0; i < (r->Each ? n : (n > 0 ? 1 : 0)); ++i) {
            switch (r->Amount) {
                case SpellAmount::Halved: {
                    // Example: spell 0 at level 3 draws 155-195, so its amount is 77-97.
                    const int32_t v = Draw(term) / 2;
                    amounts[i] = v < 1 ? 1 : v;
                    break;
                }
                case SpellAmount::Drawn: amounts[i] = Draw(term); break;
                // No draw is taken; the target entry is read as an enemy slot.
                case SpellAmount::MissingHp: amounts[i] = MissingHp(targets[i]); break;
            }
        }
    }
    // BtlEnemy cannot be null here because Caster passed. Mp is charged even when no row matched
    // or the list was empty.
    BtlEnemySlot& s = *BtlEnemy(e);
    s.Mp = BtlSatAdd(s.Mp, BtlSatNeg(GetSpellMpCost(spell)));
}

void BtlEnemyActionAmounts(int32_t e, int32_t skill, const int32_t* targets, int32_t* amounts, int32_t) {
    if (!Caster(e, "enemy skill amounts")) return;
    // An out-of-range type or a zero term skips the loop, so no draw is taken.
    if (skill >= 0 && skill < kSkillTypes && kSkillTerms[skill].Range > 0) {
        const int32_t n = Count(targets);
        for (int32_t i = 0; i < n; ++i) amounts[i] = Draw(kSkillTerms[skill]);
    }
    BtlEnemySlot& s = *BtlEnemy(e);
    // The count drops on every call that passes Caster, whether or not any amounts were written.
    s.SkillsLeft = BtlSatAdd(s.SkillsLeft, -1);
}

void BtlEnemyHealEstimate(int32_t e, int32_t spell, const int32_t* targets, int32_t* amounts) {
    if (!Caster(e, "enemy heal estimate")) return;
    const int32_t n = Count(targets);
    if (spell == kHealOne || spell == kHealAll) {
        // Uses the same one-or-each rule as the spell amounts, but with fixed values by level and
        // no GameRand call, so an estimate does not advance the random sequence.
        for (int32_t i = 0; i < (spell == kHealAll ? n : (n > 0 ? 1 : 0)); ++i) amounts[i] = kHealEstimate[LevelOf(e)];
    } else if (spell == kFullHeal && n > 0) {
        amounts[0] = MissingHp(targets[0]);
    }
}
