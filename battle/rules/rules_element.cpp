// Element rules.
#include "battle/rules/rules_element.h"

#include <algorithm>

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "data/spell_table.h"
#include "data/technique_table.h"
#include "game/party.h"

namespace {

using K = BtlStepKind;

// Elements 0 through dark are the ones scaled; Scaled compares against this value.
constexpr int32_t kLastElement = kElementDark;
// Example: an attacker at 14 against a defender at 10 lands on index 24, which is 120 %.
constexpr int32_t kDiffCentre = 20;  // index of equal values
// Status 8 sets a member's value to this, and BtlSpellLevelRate clamps to it.
constexpr int32_t kHighestValue = 20;
// L starts here before status 6 and curse; 10 reads 100 % in BtlElementRateTable.
constexpr int32_t kEnemyElementBase = 10;
// Indexed by power 0-3 in BtlElementRatePower; any other power leaves the index unscaled.
constexpr int32_t kPowerPercent[] = {110, 125, 150, 200};
// Entry i of the difference table holds 5 x i, so indexes past 40 continue it. Example: index 48
// gives 240 %.
constexpr int32_t kRatePerPoint = 5;  // the difference table's step, continued past its end

// A member's element value, as attacker or defender.
constexpr BtlChainStep kMemberValue[] = {
    {K::StatusSet, BtlStatus::Transcend, {kHighestValue}},
    {K::Condition, COND_CURSE, {50}},
};
// The same without status 8 (the multi-element blow).
constexpr BtlChainStep kMemberValueCursed[] = {
    {K::Condition, COND_CURSE, {50}},
};
// An enemy's element value, and its element level from 10.
constexpr BtlChainStep kEnemyValue[] = {
    {K::Status, BtlStatus::ElementDown, BtlPct::Guard},
    {K::Condition, COND_CURSE, {50}},
};

// Elements 6-8 and negative values fail this test and leave every amount unchanged.
bool Scaled(int32_t element) { return element >= 0 && element <= kLastElement; }

// Differences below 0 read 0 % and above 40 read 200 %.
int32_t DiffRate(int32_t index) { return BtlElementDiffRateTable[std::clamp(index, 0, kBtlElementDiffRates - 1)]; }

// amount x rate %, at least 1.
void ApplyRate(int32_t* amount, int32_t rate) { *amount = std::max(BtlPercent(*amount, rate), 1); }

// Level ignores the element and the slot's Elements and uses L; only the estimates choose it.
enum class Defence { Value, Level };  // the enemy's element value, or L (the estimates)

int32_t EnemyValue(int32_t e, int32_t element, Defence defence) {
    if (defence == Defence::Level) return BtlEnemyElementLevel(e);
    return BtlRunChain(BtlEnemy(e)->Elements[element], BtlEnemySubject(e), kEnemyValue);
}

// Doubling comes after the rate's floor, so a floored 1 becomes 2 on a burnt enemy.
void BurnDoublesFire(int32_t e, int32_t element, int32_t* amount) {
    if (element == kElementFire && BtlSubjectHas(BtlEnemySubject(e), COND_BURN)) *amount = BtlPercent(*amount, 200);
}

void PartyOnEnemy(int32_t character, int32_t element, int32_t e, int32_t* amount, Defence defence) {
    // Every check comes before any chain runs, so a null amount or a bad slot reads no record.
    if (!amount || !BtlCheckEnemySlot(e, "party element rate") || !Scaled(element)) return;
    const int32_t a = BtlRunChain(BtlResistOf(character, element), BtlCharacterSubject(character), kMemberValue);
    // Example: a member value of 14 against an enemy value of 10 gives 120 %, turning 50 into 60.
    ApplyRate(amount, DiffRate(a - EnemyValue(e, element, defence) + kDiffCentre));
    BurnDoublesFire(e, element, amount);
}

// The normal attack, a skill without the barrier, a spell or a skill with it.
enum class EnemyBlow { Attack, Skill, Barrier };

void EnemyOnMember(int32_t e, int32_t element, int32_t k, int32_t* amount, EnemyBlow blow) {
    if (!amount || !BtlCheckEnemySlot(e, "enemy element rate") || !BtlCheckPartySlot(k, "enemy element rate")) return;
    if (!Scaled(element)) return;
    const BtlSubject member = BtlMemberSubject(k);
    const int32_t v = BtlRunChain(BtlResistOf(member.Character, element), member, kMemberValue);
    // L attacks the member's value here. Example: L 10 against a member at 15 gives index 15,
    // which is 75 %.
    ApplyRate(amount, DiffRate(BtlEnemyElementLevel(e) - v + kDiffCentre));
    if (element == kElementFire) {
        // Burn doubles first; the guard then scales the doubled amount.
        if (BtlSubjectHas(member, COND_BURN)) *amount = BtlPercent(*amount, 200);
        *amount = BtlScaleByStatus(*amount, BtlPartyStatusRead(k, BtlStatus::FireGuard), BtlPct::Guard);
    } else if (element == kElementIce) {
        *amount = BtlScaleByStatus(*amount, BtlPartyStatusRead(k, BtlStatus::IceGuard), BtlPct::Guard);
    }
    // The normal attack has no minimum: a full guard brings it to 0.
    if (blow == EnemyBlow::Attack) return;
    // The barrier applies after the element guards; only spells and barrier skills then take the
    // final minimum of 1.
    if (blow == EnemyBlow::Barrier)
        *amount = BtlScaleByStatus(*amount, BtlPartyStatusRead(k, BtlStatus::SpellBarrier), BtlPct::Barrier);
    *amount = std::max(*amount, 1);
}

}  // namespace

int32_t BtlResistOf(int32_t character, int32_t element) { return GetElementLevel(character, element); }

int32_t BtlElementOfSpell(int32_t spell) {
    if (spell >= 0 && spell < kSpellCount) return SpellTable[spell].element;
    BtlReportFault(BtlFault::BadArgument, "element of spell %d", spell);
    return kElementNone;
}

// The table is laid out by character, then technique: index character * kTechPerChar + technique.
int32_t BtlElementOfTech(int32_t character, int32_t technique) {
    if (character >= 0 && character < kTechCharCount && technique >= 0 && technique < kTechPerChar)
        return TechniqueTable[character * kTechPerChar + technique].element;
    BtlReportFault(BtlFault::BadArgument, "element of technique %d of character %d", technique, character);
    return kElementNone;
}

// Runs the same kEnemyValue steps as an enemy's element value, but starting from 10 instead of the
// slot's Elements.
int32_t BtlEnemyElementLevel(int32_t e) { return BtlRunChain(kEnemyElementBase, BtlEnemySubject(e), kEnemyValue); }

void BtlSpellElementRate(int32_t character, int32_t spell, int32_t e, int32_t* amount) {
    PartyOnEnemy(character, BtlElementOfSpell(spell), e, amount, Defence::Value);
}
void BtlTechElementRate(int32_t character, int32_t technique, int32_t e, int32_t* amount) {
    PartyOnEnemy(character, BtlElementOfTech(character, technique), e, amount, Defence::Value);
}
void BtlSpellElementRateEstimate(int32_t character, int32_t spell, int32_t e, int32_t* amount) {
    PartyOnEnemy(character, BtlElementOfSpell(spell), e, amount, Defence::Level);
}
void BtlTechElementRateEstimate(int32_t character, int32_t technique, int32_t e, int32_t* amount) {
    PartyOnEnemy(character, BtlElementOfTech(character, technique), e, amount, Defence::Level);
}

void BtlElementRatePower(int32_t character, int32_t element, int32_t e, int32_t* amount, int32_t power) {
    if (!amount || !BtlCheckEnemySlot(e, "element power rate") || !Scaled(element)) return;
    // Uses the curse-only chain, so status 8 does not lift a to 20 here.
    const int32_t a = BtlRunChain(BtlResistOf(character, element), BtlCharacterSubject(character), kMemberValueCursed);
    int32_t i = a - EnemyValue(e, element, Defence::Value) + kDiffCentre;
    // The percent scales the whole index, centre included. Example: equal values at power 3 give
    // 20 x 200 % = 40, which is 200 %.
    if (power >= 0 && power <= 3) i = BtlPercent(i, kPowerPercent[power]);
    // A negative index gives rate 0, which ApplyRate lifts to an amount of 1.
    i = std::max(i, 0);
    // Past the table the rate goes on rising, with no upper bound.
    ApplyRate(amount, i < kBtlElementDiffRates ? BtlElementDiffRateTable[i] : kRatePerPoint * i);
    BurnDoublesFire(e, element, amount);
}

void BtlSpellLevelRate(int32_t character, int32_t spell, int32_t* amount) {
    const int32_t element = BtlElementOfSpell(spell);
    if (!amount || !Scaled(element)) return;
    int32_t v = BtlRunChain(BtlResistOf(character, element), BtlCharacterSubject(character), kMemberValue);
    // No slot is checked; the clamp keeps the index inside 0-20. Example: a value of 15 gives 150
    // %.
    v = std::clamp(v, 0, kHighestValue);
    ApplyRate(amount, BtlElementRateTable[v]);
}

void BtlMonsterElementRate(int32_t e, int32_t k, int32_t* amount) {
    if (!amount || !BtlCheckEnemySlot(e, "monster element rate")) return;
    const int32_t monster = BtlEnemy(e)->MonsterId;
    // An empty slot has no attack element (its column would read as fire).
    if (!BtlMonsterValid(monster)) {
        BtlReportFault(BtlFault::BadArgument, "monster element rate: enemy slot %d holds no monster", e);
        return;
    }
    // The monster's own attack element is used, as a normal attack, so no minimum applies.
    EnemyOnMember(e, BtlMonsterValue(monster, BtlMon::AttackElement), k, amount, EnemyBlow::Attack);
}

void BtlEnemySpellElementRate(int32_t e, int32_t spell, int32_t k, int32_t* amount) {
    // A monster spell always takes the barrier step.
    EnemyOnMember(e, BtlElementOfSpell(spell), k, amount, EnemyBlow::Barrier);
}

void BtlEnemyElementRateEx(int32_t e, int32_t element, int32_t k, int32_t* amount, int32_t barrier) {
    // Any nonzero barrier makes the skill take the barrier; zero gives the plain skill rule with
    // its minimum of 1.
    EnemyOnMember(e, element, k, amount, barrier != 0 ? EnemyBlow::Barrier : EnemyBlow::Skill);
}

void BtlElementGuardRate(int32_t e, int32_t spell, int32_t* amount) {
    // The spell's element only decides whether scaling applies; the rate comes from L alone.
    // Example: L 5 gives 50 %.
    if (!amount || !BtlCheckEnemySlot(e, "element guard rate") || !Scaled(BtlElementOfSpell(spell))) return;
    ApplyRate(amount, BtlElementRateTable[std::clamp(BtlEnemyElementLevel(e), 0, kBtlElementRates - 1)]);
}
