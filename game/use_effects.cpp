// The use rules of spells, techniques and items: roll the amounts, apply the
// party-side part, pay the cost and raise the proficiency.
//
// The order of random draws is part of every formula and is kept exactly:
// in each amount the proficiency part is drawn before the spread, and a rule
// that covers several targets rolls them in target order.
#include "engine/random.h"
#include "game/magic.h"
#include "game/magic_internal.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"

namespace {

// (A, B, K) of the amount formula p*(rand % A)/100 + rand % B + K.
struct AmountTerm {
    int32_t a, b, k;
};
using AmountRow = AmountTerm[4];  // levels 1-4

constexpr AmountRow kBoltAmount = {{16, 9, 26}, {31, 17, 52}, {51, 33, 84}, {51, 41, 155}};
constexpr AmountRow kPillarAmount = {{21, 17, 52}, {31, 25, 73}, {41, 33, 104}, {51, 41, 155}};
constexpr AmountRow kSummonAmount = {{16, 25, 73}, {21, 29, 91}, {26, 33, 114}, {51, 41, 155}};
constexpr AmountRow kHolyAmount = {{21, 9, 36}, {31, 17, 72}, {61, 33, 104}, {61, 41, 180}};
constexpr AmountRow kHolySummonAmount = {{11, 9, 96}, {21, 17, 112}, {31, 33, 134}, {61, 41, 180}};
constexpr AmountRow kVoidAmount = {{41, 9, 46}, {41, 17, 92}, {81, 33, 134}, {81, 41, 230}};
constexpr AmountRow kGaleAmount = {{11, 17, 72}, {21, 25, 88}, {31, 33, 114}, {61, 41, 180}};
// Spell 41: (6, 9, K) with K by level.
constexpr AmountRow kDrainAmount = {{6, 9, 6}, {6, 9, 16}, {6, 9, 26}, {6, 9, 36}};

// How a rule walks its targets.
enum Reach { kFirstOnly, kEachTarget };

int32_t Roll(const AmountTerm& term, int32_t p) {
    // Two statements: the proficiency part must draw before the spread.
    const int32_t part = p * (GameRand() % term.a) / 100;
    const int32_t spread = GameRand() % term.b;
    return part + spread + term.k;
}

using Adder = int32_t (*)(int, int32_t);

// Adds d through the adder and returns what it really changed; in deferred
// mode the change is taken back through the same adder.
int32_t Gain(Adder add, int c, int32_t d, bool deferred) {
    const int32_t gained = add(c, d);
    if (deferred) add(c, -gained);
    return gained;
}

// The character in party slot `entry`, or -1 when the entry is not a slot
// 0-3 or the slot is empty.
int TargetChar(int32_t entry) {
    if (entry < 0 || entry >= kPartySlotCount) return -1;
    const int32_t c = GetPartyMember(entry);
    return c >= 0 && c < kCharacterCount ? c : -1;
}

// Number of entries before the -1 (at most kUseListSize).
int TargetCount(const TargetList& targets, Reach reach) {
    int count = 0;
    while (count < kUseListSize && targets[count] != kUseListEnd) ++count;
    return reach == kFirstOnly && count > 1 ? 1 : count;
}

// Stores a rolled amount per target without touching the party: the battle
// applies amounts of enemy-side actions itself.
void StoreAmounts(const TargetList& targets, UseResultList& amounts, Reach reach, const AmountTerm& term,
                  int32_t p) {
    const int count = TargetCount(targets, reach);
    for (int k = 0; k < count; ++k) amounts[k] = Roll(term, p);
}

// Heals each reached target by a rolled amount and stores the HP really gained.
void HealRolled(const TargetList& targets, UseResultList& amounts, Reach reach, const AmountTerm& term, int32_t p,
                bool deferred) {
    const int count = TargetCount(targets, reach);
    for (int k = 0; k < count; ++k) {
        const int c = TargetChar(targets[k]);
        if (c < 0) continue;
        amounts[k] = Gain(AddCharHp, c, Roll(term, p), deferred);
    }
}

// Adds a fixed amount through the adder to each reached target.
void GainFixed(const TargetList& targets, UseResultList& amounts, Reach reach, Adder add, int32_t d,
               bool deferred) {
    const int count = TargetCount(targets, reach);
    for (int k = 0; k < count; ++k) {
        const int c = TargetChar(targets[k]);
        if (c < 0) continue;
        amounts[k] = Gain(add, c, d, deferred);
    }
}

// Clears the flags of conditions 0-9 without stopping their marks.
void ClearConditionFlags(int c) {
    for (int k = 0; k < kMarkedConditionCount; ++k) SetCharRecordValue(c, 10 + k, 0);
}

void ClearConditions(int c) {
    for (int k = 0; k < kMarkedConditionCount; ++k) ClearCharStatus(c, k);
}

// The proficiency gain of one use: 400 at level 1, 300 at level 2, 200 at
// level 3, each only while the level is below the highest one.
int32_t ProficiencyGain(int32_t level, int32_t maxLevel) {
    if (level == 1 && maxLevel != 1) return 400;
    if (level == 2 && maxLevel > 2) return 300;
    if (level == 3 && maxLevel > 3) return 200;
    return 0;
}

void ClearAmounts(UseResultList& amounts) {
    for (int32_t& a : amounts) a = 0;
}

}  // namespace

void UseSpell(int c, int s, const TargetList& targets, UseResultList& amounts, int32_t deferredFlag) {
    ClearAmounts(amounts);
    const SpellRow* row = magic::Spell(s);
    if (!row || c < 0 || c >= kCharacterCount) return;
    const bool deferred = deferredFlag != 0;
    const int32_t value = GetCharSpellLevel(c, s);
    const int32_t level = magic::Level(value);
    const int32_t p = magic::Proficiency(value);
    const int first = TargetChar(targets[0]);
    const int li = level - 1;

    switch (s) {
    case 0: case 3: case 6: case 9: StoreAmounts(targets, amounts, kFirstOnly, kBoltAmount[li], p); break;
    case 1: case 4: case 7: case 10: StoreAmounts(targets, amounts, kEachTarget, kPillarAmount[li], p); break;
    case 2: case 5: case 8: case 11: StoreAmounts(targets, amounts, kEachTarget, kSummonAmount[li], p); break;
    case 12: case 14: StoreAmounts(targets, amounts, kFirstOnly, kHolyAmount[li], p); break;
    case 13: case 15: StoreAmounts(targets, amounts, kEachTarget, kHolySummonAmount[li], p); break;
    case 16: StoreAmounts(targets, amounts, kFirstOnly, kVoidAmount[li], p); break;
    case 17: StoreAmounts(targets, amounts, kEachTarget, kVoidAmount[li], p); break;
    case 41: StoreAmounts(targets, amounts, kFirstOnly, kDrainAmount[li], p); break;
    // 42 and 43 keep the heal of 18 on their first target; their field
    // effects belong to the camp menu.
    case 18: case 42: case 43: HealRolled(targets, amounts, kFirstOnly, kBoltAmount[li], p, deferred); break;
    case 19: HealRolled(targets, amounts, kEachTarget, kBoltAmount[li], p, deferred); break;
    case 20: GainFixed(targets, amounts, kFirstOnly, AddCharHp, 1000, deferred); break;
    case 21:
        GainFixed(targets, amounts, kEachTarget, AddCharHp, 1000, deferred);
        if (!deferred)
            for (int k = 0; k < TargetCount(targets, kEachTarget); ++k)
                if (TargetChar(targets[k]) >= 0) ClearConditionFlags(TargetChar(targets[k]));
        break;
    case 22:
    case 23:
        GainFixed(targets, amounts, kFirstOnly, AddCharHp, s == 22 ? 1 : 1000, deferred);
        if (!deferred && first >= 0) ClearCharStatus(first, COND_KNOCKED_OUT);
        break;
    case 24:
        if (!deferred && first >= 0) {
            ClearCharStatus(first, COND_POISON);
            if (level == 2) ClearCharStatus(first, COND_SEVERE_POISON);
        }
        break;
    case 25: case 26: case 27:
        if (!deferred && first >= 0) ClearCharStatus(first, COND_PARALYSIS + (s - 25));
        break;
    case 28: case 29: case 30:
        if (!deferred && first >= 0) ClearCharStatus(first, COND_BURN + (s - 28));
        break;
    default: break;  // 31-40: battle support, no amount
    }

    AddCharMp(c, -row->mpCost);
    SetCharSpellLevel(c, s, value + ProficiencyGain(level, row->maxLevel));
}

void UseTechnique(int c, int t, const TargetList& targets, UseResultList& amounts, int32_t deferredFlag) {
    ClearAmounts(amounts);
    const TechniqueRow* row = magic::Technique(c, t);
    if (!row) return;
    const bool deferred = deferredFlag != 0;
    const int32_t value = GetCharTechLevel(c, t);
    const int32_t level = magic::Level(value);
    const int32_t p = magic::Proficiency(value);
    const int li = level - 1;

    switch (c * kTechPerChar + t) {
    case 0 * kTechPerChar + 5:  // "精神統一"
    case 4 * kTechPerChar + 5:  // "瞑想"
        HealRolled(targets, amounts, kFirstOnly, kHolyAmount[li], p, deferred);
        break;
    case 1 * kTechPerChar + 0:  // "移靈之術"
        StoreAmounts(targets, amounts, kFirstOnly, kBoltAmount[li], p);
        break;
    case 2 * kTechPerChar + 4:  // "大地怒吼"
        StoreAmounts(targets, amounts, kEachTarget, kHolyAmount[li], p);
        break;
    case 4 * kTechPerChar + 0:  // "流翁烈閃": the number of blows
        amounts[0] = level + 1;
        break;
    case 8 * kTechPerChar + 2:  // "氣旋斬"
        StoreAmounts(targets, amounts, kEachTarget, kGaleAmount[li], p);
        break;
    case 8 * kTechPerChar + 6:  // "忍者步法": keeps encounters away for a while
        SetScenarioVar(kScenarioRepelCounter, kScenarioRepelFrames);
        break;
    default: break;
    }

    AddCharSp(c, -row->spCost);
    SetCharTechLevel(c, t, value + ProficiencyGain(level, row->maxLevel));
}

namespace {

// Items 37-39: target entry e names party slot e/2, its weapon (e even) or
// armour (e odd). Camp menu offers each orb only for the levels below its
// range, so a level never passes 6; the cap keeps a stray call inside the
// power tables all the same.
void RaiseEquipment(int32_t entry) {
    if (entry < 0 || entry >= 2 * kPartySlotCount) return;
    const int c = TargetChar(entry / 2);
    if (c < 0) return;
    if (entry % 2 == 0) {
        if (GetWeaponLevel(c) < kMaxEquipLevel) SetWeaponLevel(c, GetWeaponLevel(c) + 1);
    } else {
        if (GetArmourLevel(c) < kMaxEquipLevel) SetArmourLevel(c, GetArmourLevel(c) + 1);
    }
}

// Items 29-36 change the record in both modes; the amount is the change made.
int32_t RaiseStat(int i, int c) {
    switch (i) {
    case 29: return AddCharMaxHp(c, GameRand() % 5 + 1);
    case 30: return AddCharMaxSp(c, GameRand() % 5 + 1);
    case 31: return AddCharMaxMp(c, GameRand() % 5 + 1);
    case 32: return AddCharStrength(c, GameRand() % 3 + 1);
    case 33: return AddCharToughness(c, GameRand() % 3 + 1);
    case 34: return AddCharAgility(c, GameRand() % 3 + 1);
    case 35: return AddCharSkill(c, GameRand() % 3 + 1);
    case 36: return AddElementPoints(c, 1);
    default: return 0;
    }
}

}  // namespace

void UseItem(int i, const TargetList& targets, UseResultList& amounts, int32_t deferredFlag) {
    ClearAmounts(amounts);
    if (!magic::Item(i)) return;
    const bool deferred = deferredFlag != 0;
    const int first = TargetChar(targets[0]);

    switch (i) {
    case 0: GainFixed(targets, amounts, kFirstOnly, AddCharHp, 30, deferred); break;
    case 1: GainFixed(targets, amounts, kFirstOnly, AddCharHp, 80, deferred); break;
    case 2: GainFixed(targets, amounts, kFirstOnly, AddCharHp, 150, deferred); break;
    case 3: case 48: GainFixed(targets, amounts, kEachTarget, AddCharHp, 60, deferred); break;
    case 4: GainFixed(targets, amounts, kFirstOnly, AddCharSp, 100, deferred); break;
    case 5: GainFixed(targets, amounts, kFirstOnly, AddCharMp, 100, deferred); break;
    case 6:
        if (first < 0) break;
        amounts[0] = Gain(AddCharHp, first, 1000, deferred);
        amounts[1] = Gain(AddCharMp, first, 1000, deferred);
        amounts[2] = Gain(AddCharSp, first, 1000, deferred);
        if (!deferred) ClearConditions(first);
        break;
    case 7:
        if (deferred || first < 0) break;
        if (GetCharStatus(first, COND_SEVERE_POISON)) {
            // Severe poison is eased to plain poison, which then shows its mark.
            ClearCharStatus(first, COND_SEVERE_POISON);
            SetCharStatus(first, COND_POISON);
            ShowConditionMark(targets[0], COND_POISON);
        } else {
            ClearCharStatus(first, COND_POISON);
        }
        break;
    case 8: case 9: case 10: case 11: case 12:
        if (!deferred && first >= 0) ClearCharStatus(first, COND_PARALYSIS + (i - 8));
        break;
    case 13:
    case 15: {
        // Whatever the mode, the flag itself is then cleared directly (its
        // mark is left alone).
        const int k = i == 13 ? COND_BURN : COND_CURSE;
        if (first < 0) break;
        if (!deferred) ClearCharStatus(first, k);
        SetCharRecordValue(first, 10 + k, 0);
        break;
    }
    case 14:
        if (!deferred && first >= 0) ClearCharStatus(first, COND_FROZEN);
        break;
    case 16:
        if (!deferred && first >= 0) ClearConditions(first);
        break;
    case 17:
        GainFixed(targets, amounts, kFirstOnly, AddCharHp, 1, deferred);
        if (!deferred && first >= 0) ClearCharStatus(first, COND_KNOCKED_OUT);
        break;
    case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 36:
        if (first >= 0) amounts[0] = RaiseStat(i, first);
        break;
    case 37: case 38: case 39: RaiseEquipment(targets[0]); break;
    case 41: GainFixed(targets, amounts, kEachTarget, AddCharHp, 1000, deferred); break;
    case 42: GainFixed(targets, amounts, kEachTarget, AddCharMp, 1000, deferred); break;
    case 43: GainFixed(targets, amounts, kEachTarget, AddCharSp, 1000, deferred); break;
    case 44:
        if (deferred) break;
        for (int k = 0; k < TargetCount(targets, kEachTarget); ++k)
            if (TargetChar(targets[k]) >= 0) ClearConditionFlags(TargetChar(targets[k]));
        break;
    default: break;  // consumed only
    }

    AddItemCount(i, -1);
}
