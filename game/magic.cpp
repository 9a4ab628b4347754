// Table getters, target flags, the technique use condition and the power
// estimate of attack spells.
#include "game/magic.h"

#include "data/target_kind_table.h"
#include "game/magic_internal.h"
#include "game/party.h"

namespace magic {

// Out-of-range spell ids give null rather than a row, so every getter below tests the pointer
// before reading a field.
const SpellRow* Spell(int s) { return s >= 0 && s < kSpellCount ? &SpellTable[s] : nullptr; }

// Each character's techniques sit in consecutive rows, so technique t of c is row c * kTechPerChar
// + t. Both indices are checked separately, so a t past the end cannot reach the next character's
// rows.
const TechniqueRow* Technique(int c, int t) {
    if (c < 0 || c >= kTechCharCount || t < 0 || t >= kTechPerChar) return nullptr;
    return &TechniqueTable[c * kTechPerChar + t];
}

const ItemRow* Item(int i) { return i >= 0 && i < kItemCount ? &ItemTable[i] : nullptr; }

// The clamp keeps the result within 1-4, so EstimateSpellPower can use Level - 1 to index its
// four-entry power rows.
int32_t Level(int32_t spellValue) {
    int32_t level = SpellValueLevel(spellValue);
    return level < 1 ? 1 : level > 4 ? 4 : level;
}

// The proficiency is clamped to 0-99, so p * M / 100 in the power estimate never exceeds M.
int32_t Proficiency(int32_t spellValue) {
    int32_t p = SpellValueProficiency(spellValue);
    return p < 0 ? 0 : p > 99 ? 99 : p;
}

}  // namespace magic

using magic::Item;
using magic::Spell;
using magic::Technique;

// ---- Table getters -----------------------------------------------------------

int32_t GetSpellMpCost(int s) { return Spell(s) ? Spell(s)->mpCost : 0; }
// Like the other getters, this returns 0 for an id out of range.
int32_t GetSpellMaxLevel(int s) { return Spell(s) ? Spell(s)->maxLevel : 0; }
// The first argument is ignored; the kind depends only on the spell's row.
int32_t GetSpellTargetKind(int, int s) { return Spell(s) ? Spell(s)->targetKind : 0; }
int32_t GetTechSpCost(int c, int t) { return Technique(c, t) ? Technique(c, t)->spCost : 0; }
int32_t GetTechMaxLevel(int c, int t) { return Technique(c, t) ? Technique(c, t)->maxLevel : 0; }
int32_t GetTechTargetKind(int c, int t) { return Technique(c, t) ? Technique(c, t)->targetKind : 0; }
int32_t GetItemTargetKind(int i) { return Item(i) ? Item(i)->targetKind : 0; }

// ---- Target flags ----------------------------------------------------------------

namespace {

// True when any one of HP, MP or SP is below its maximum.
bool AnyGaugeBelowMax(int c) {
    return GetCharHp(c) < GetCharMaxHp(c) || GetCharMp(c) < GetCharMaxMp(c) || GetCharSp(c) < GetCharMaxSp(c);
}

// The stat code comes from the row's arg. An unknown code returns false, so every member is
// refused.
bool StatNotCapped(int c, int32_t stat) {
    switch (stat) {
    case kTargetStatMaxHp: return GetCharMaxHp(c) != kStatCap;
    case kTargetStatMaxMp: return GetCharMaxMp(c) != kStatCap;
    case kTargetStatMaxSp: return GetCharMaxSp(c) != kStatCap;
    case kTargetStatStrength: return GetCharStrength(c) != kStatCap;
    case kTargetStatToughness: return GetCharToughness(c) != kStatCap;
    case kTargetStatAgility: return GetCharAgility(c) != kStatCap;
    case kTargetStatSkill: return GetCharSkill(c) != kStatCap;
    case kTargetStatElementPoints: return GetElementPoints(c) != kElementPointsCap;
    default: return false;
    }
}

// Whether character c passes the row's test (the knocked-out refusal apart).
bool PassesTest(const TargetKindRow& row, int c, int32_t flag) {
    switch (row.test) {
    case kTargetAlways: return true;
    case kTargetHpBelowMax: return GetCharHp(c) < GetCharMaxHp(c);
    case kTargetHpOrCondition: return GetCharHp(c) < GetCharMaxHp(c) || HasAnyCondition(c);
    // The flag widens the test to severe poison. CanCastOn passes SpellValue / 10000: a value of
    // 15000 gives flag 1 and accepts severe poison, while 9000 gives 0 and does not.
    case kTargetPoison:
        return GetCharStatus(c, COND_POISON) || (flag != 0 && GetCharStatus(c, COND_SEVERE_POISON));
    case kTargetCondition: return GetCharStatus(c, row.arg) != 0;
    case kTargetKnockedOut: return GetCharStatus(c, COND_KNOCKED_OUT) != 0;
    case kTargetMpBelowMax: return GetCharMp(c) < GetCharMaxMp(c);
    case kTargetSpBelowMax: return GetCharSp(c) < GetCharMaxSp(c);
    case kTargetGaugeOrCondition: return AnyGaugeBelowMax(c) || HasAnyCondition(c);
    case kTargetAnyCondition: return HasAnyCondition(c) != 0;
    case kTargetStatNotCapped: return StatNotCapped(c, row.arg);
    // The limits (8, 16, 24) lie above every level the game reaches, so these
    // kinds in effect refuse only knocked-out members; kept as the table has it.
    case kTargetEquipBelow: return GetWeaponLevel(c) < row.arg || GetArmourLevel(c) < row.arg;
    case kTargetNever:
    default: return false;
    }
}

}  // namespace

// An unknown kind falls back to the never row, so every occupied slot gets 0. Exactly
// kPartySlotCount entries of valid are written.
int32_t CanUseOn(int, int32_t valid[4], int32_t kind, int32_t flag) {
    const TargetKindRow never = {kTargetNever, 0, 0};
    const TargetKindRow& row = kind >= 0 && kind < kTargetKindCount ? TargetKindTable[kind] : never;
    for (int n = 0; n < kPartySlotCount; ++n) {
        const int32_t c = GetPartyMember(n);
        if (c == kEmptyPartySlot) {
            // Callers offer only occupied slots, so an empty one keeps its 1,
            // except where the kind clears every slot first.
            valid[n] = row.test == kTargetNever || row.test == kTargetPoison ? 0 : 1;
            continue;
        }
        bool ok = PassesTest(row, c, flag);
        // The knocked-out refusal is applied after the test, so it overrides even kTargetAlways.
        if (row.refuseKnockedOut && GetCharStatus(c, COND_KNOCKED_OUT)) ok = false;
        valid[n] = ok ? 1 : 0;
    }
    // The result is always 0; callers learn everything from valid.
    return 0;
}

int32_t CanCastOn(int c, int s, int32_t valid[4]) {
    const int32_t kind = GetSpellTargetKind(0, s);
    // The flag is the SpellValue divided by 10000; for example, 25000 gives 2.
    CanUseOn(0, valid, kind, GetCharSpellLevel(c, s) / 10000);
    return kind;
}

int32_t CanUseTechOn(int c, int t, int32_t valid[4]) {
    const int32_t kind = GetTechTargetKind(c, t);
    CanUseOn(0, valid, kind, GetCharTechLevel(c, t) / 10000);
    return kind;
}

int32_t CanUseItemOn(int i, int32_t valid[4]) {
    const int32_t kind = GetItemTargetKind(i);
    // Items always pass flag 3, so the poison kind also accepts severe poison for them.
    CanUseOn(0, valid, kind, 3);
    return kind;
}

// ---- Use condition and power estimate ------------------------------------------

int32_t TechBlocked(int c, int t) {
    // A technique out of range has no row and is never blocked.
    const TechniqueRow* row = Technique(c, t);
    if (!row) return 0;
    switch (row->useCondition) {
    case kTechUseHpAtLeast2: return GetCharHp(c) < 2 ? 1 : 0;
    // Integer halving: with max HP 101 the half is 50, so HP 50 blocks and HP 51 passes.
    case kTechUseHpAboveHalf: return GetCharHp(c) <= GetCharMaxHp(c) / 2 ? 1 : 0;
    case kTechUseMpAboveZero: return GetCharMp(c) == 0 ? 1 : 0;
    default: return 0;
    }
}

namespace {

// (M, K) of p*M/100 + K by spell group and level 1-4.
struct PowerTerm {
    int32_t m, k;
};
constexpr PowerTerm kPowerBolt[4] = {{8, 30}, {16, 60}, {25, 100}, {25, 175}};     // 0, 3, 6, 9
constexpr PowerTerm kPowerPillar[4] = {{10, 60}, {15, 85}, {20, 120}, {25, 175}};  // 1, 4, 7, 10
constexpr PowerTerm kPowerSummon[4] = {{8, 85}, {10, 105}, {13, 130}, {25, 175}};  // 2, 5, 8, 11
constexpr PowerTerm kPowerHoly[4] = {{10, 40}, {15, 80}, {30, 120}, {30, 200}};    // 12, 14
constexpr PowerTerm kPowerHolySummon[4] = {{5, 100}, {10, 120}, {15, 150}, {30, 200}};  // 13, 15
constexpr PowerTerm kPowerVoid[4] = {{20, 50}, {20, 100}, {40, 150}, {40, 250}};   // 16, 17

// Spells 0-11 cycle through the three elemental rows by s % 3; spell 7 gives 1, the pillar row.
// Ids past 17 get null, which makes the estimate 0.
const PowerTerm* PowerRow(int s) {
    if (s >= 0 && s < 12) {
        static constexpr const PowerTerm* kElemental[3] = {kPowerBolt, kPowerPillar, kPowerSummon};
        return kElemental[s % 3];
    }
    switch (s) {
    case 12:
    case 14: return kPowerHoly;
    case 13:
    case 15: return kPowerHolySummon;
    case 16:
    case 17: return kPowerVoid;
    default: return nullptr;
    }
}

}  // namespace

int32_t EstimateSpellPower(int c, int s) {
    const PowerTerm* row = PowerRow(s);
    if (!row) return 0;
    const int32_t value = GetCharSpellLevel(c, s);
    // Because Level is clamped, the index stays within 0-3 even for a SpellValue from a damaged
    // save.
    const PowerTerm& term = row[magic::Level(value) - 1];
    // The multiplication comes before the division. For a bolt spell at level 2 with proficiency
    // 50, the term is {16, 60}, so the result is 50 * 16 / 100 + 60 = 68.
    return magic::Proficiency(value) * term.m / 100 + term.k;
}
