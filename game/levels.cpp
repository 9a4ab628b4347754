// Experience and level-ups, the new-game party and the test party.
#include "game/party.h"
#include "game/scenario.h"

#include <cstring>

#include "data/party_tables.h"
#include "data/spell_table.h"
#include "data/technique_table.h"
#include "engine/debug.h"
#include "engine/random.h"
#include "game/party_sprites.h"

namespace {

// Levels index ExpTable and LearnTable; a save file can hold anything, so the
// level is brought into 1-99 wherever it is used as an index.
int32_t ClampLevel(int32_t level) {
    if (level < 1) return 1;
    if (level > kMaxLevel) return kMaxLevel;
    return level;
}

bool HasGrowthRows(int c) { return c >= 0 && c < kGrowthCharacterCount; }

// The seven growing stats in table column order, with their adders.
constexpr int kStatCount = 7;
int32_t (*const kStatAdders[kStatCount])(int, int32_t) = {
    AddCharMaxHp, AddCharMaxMp, AddCharMaxSp, AddCharStrength,
    AddCharAgility, AddCharToughness, AddCharSkill,
};
int32_t (*const kStatGetters[kStatCount])(int) = {
    GetCharMaxHp, GetCharMaxMp, GetCharMaxSp, GetCharStrength,
    GetCharAgility, GetCharToughness, GetCharSkill,
};

// Highest levels of spells and techniques, from their tables.
int32_t SpellMaxLevel(int s) { return s >= 0 && s < kSpellCount ? SpellTable[s].maxLevel : 1; }
int32_t TechMaxLevel(int c, int t) {
    const int row = c * kTechPerChar + t;
    return row >= 0 && row < kTechniqueCount && t >= 0 && t < kTechPerChar ? TechniqueTable[row].maxLevel : 1;
}

// The test-party proficiency rise of one SpellValue with highest level H:
// +3000 below level 2, +1500 below level 3, +750 below level 4, capped only at
// the start of the highest level.
int32_t TestLevelSpellValue(int32_t v, int32_t h) {
    if (h < 2) return v;
    if (v < 10000) {
        v += 3000;
        if (h == 2 && v > 10000) v = 10000;
        return v;
    }
    if (h < 3) return v;
    if (v < 20000) {
        v += 1500;
        if (h == 3 && v > 20000) v = 20000;
        return v;
    }
    if (h < 4) return v;
    if (v < 30000) {
        v += 750;
        if (v > 30000) v = 30000;
    }
    return v;
}

// Weapon and armour level a character of this level has at least; -1 when
// the rule leaves them alone, 6 from 21 to 25 exactly.
int32_t MinEquipLevel(int32_t level) {
    if (level <= 8) return 1;
    if (level <= 11) return 2;
    if (level <= 14) return 3;
    if (level <= 17) return 4;
    if (level <= 20) return 5;
    if (level <= 25) return 6;
    return -1;
}

void FillGaugesAndCopies() {
    for (int c = 0; c < kGrowthCharacterCount; ++c) {
        AddCharHp(c, GetCharMaxHp(c) - GetCharHp(c));
        AddCharMp(c, GetCharMaxMp(c) - GetCharMp(c));
        AddCharSp(c, GetCharMaxSp(c) - GetCharSp(c));
        SetCharHpShown(c, GetCharHp(c));
        SetCharMpShown(c, GetCharMp(c));
        SetCharSpShown(c, GetCharSp(c));
        SetCharRecordValue(c, 37, GetCharAgility(c));
        SetCharRecordValue(c, 38, GetCharSkill(c));
    }
}

// Roster (all eight values of each slot), records and ItemStock to zero; the
// special stock stays.
void ClearPartyKeepSpecialStock() {
    int32_t special[kStockItemCount];
    for (int i = 0; i < kStockItemCount; ++i) special[i] = GetSpecialStock(i);
    PartyReset();
    for (int i = 0; i < kStockItemCount; ++i) SetSpecialStock(i, special[i]);
}

} // namespace

int32_t GetNextLevelExp(int c) {
    if (c < 0 || c >= kCharacterCount) return 0;
    return ExpTable[ClampLevel(GetCharLevel(c))];
}

int32_t AddExperience(int c, int32_t n, int32_t* out) {
    // Characters 10 and 12 have no growth rows worth the name (12 none at
    // all); only ids with rows gain experience.
    if (!HasGrowthRows(c)) return LEVELUP_NONE;
    const int32_t level = ClampLevel(GetCharLevel(c));
    const int32_t next = ExpTable[level];
    int64_t e = static_cast<int64_t>(GetCharExp(c)) + n;
    // One call gives at most one level: experience stops one short of the
    // level after the next.
    if (level < 98 && e >= ExpTable[level + 1]) e = ExpTable[level + 1] - 1;
    if (e > kExpCap) e = kExpCap;
    if (e < 0) e = 0;
    SetCharExp(c, static_cast<int32_t>(e));
    if (e < next) return LEVELUP_NONE;

    const int32_t newLevel = level + 1;  // at most 99: ExpTable[99] is never reached
    SetCharLevel(c, newLevel);
    for (int k = 0; k < kStatCount; ++k) {
        const int32_t g = GrowthTable[c][k];
        const int32_t target = (newLevel - 2) * g + GrowthBaseTable[c][k];
        // Read just before this stat's draws; the draws go stat by stat.
        const int32_t current = kStatGetters[k](c);
        int32_t gain = GameRand() % 3 + g - 1;
        // The span in 64 bits: a stat set outside the rules can lie further
        // below the target than 32 bits reach. The roll is below 32768.
        if (current < target) gain += static_cast<int32_t>(GameRand() % (int64_t{target} - current + 1));
        kStatAdders[k](c, gain);
    }

    for (const LearnEntry& entry : LearnTable) {
        if (entry.character != c || entry.level != newLevel) continue;
        if (entry.isSpell) {
            SetSpellKnown(c, entry.number, 1);
            if (out) *out = entry.number;
            return LEVELUP_SPELL;
        }
        SetTechKnown(c, entry.number, 1);
        if (out) *out = entry.number;
        return LEVELUP_TECHNIQUE;
    }
    return LEVELUP_PLAIN;
}

void LevelUpOnce(int n) {
    if (n < 0 || n >= kPartySlotCount) return;
    const int c = GetPartyMember(n);
    if (c < 0 || c >= kCharacterCount) return;

    int32_t learned = 0;
    AddExperience(c, GetNextLevelExp(c) - GetCharExp(c), &learned);

    for (int s = 0; s < kCharSpellCount; ++s)
        if (IsSpellKnown(c, s))
            SetCharSpellLevel(c, s, TestLevelSpellValue(GetCharSpellLevel(c, s), SpellMaxLevel(s)));
    for (int t = 0; t < kCharTechCount; ++t)
        if (IsTechKnown(c, t))
            SetCharTechLevel(c, t, TestLevelSpellValue(GetCharTechLevel(c, t), TechMaxLevel(c, t)));

    const int32_t level = GetCharLevel(c);
    const int32_t minimum = MinEquipLevel(level);
    if (minimum < 0) return;
    if (level >= 21) {
        SetWeaponLevel(c, minimum);
        SetArmourLevel(c, minimum);
        return;
    }
    if (GetWeaponLevel(c) < minimum) SetWeaponLevel(c, minimum);
    if (GetArmourLevel(c) < minimum) SetArmourLevel(c, minimum);
}

void NewGameParty() {
    ClearPartyKeepSpecialStock();
    SetPartyRoster(NewGameRoster[0], NewGameRoster[1], NewGameRoster[2], NewGameRoster[3]);
    SetFormation(NewGameFormation[0], NewGameFormation[1], NewGameFormation[2],
                 NewGameFormation[3], NewGameFormation[4], NewGameFormation[5]);

    for (const NewGameEntry& entry : NewGameTable) {
        const int c = entry.character;
        SetCharLevel(c, entry.level);
        SetCharExp(c, entry.expTableIndex < 0 ? 0 : ExpTable[entry.expTableIndex]);
        for (int e = 0; e < kCharElementCount; ++e) SetElementLevel(c, e, entry.elementLevel[e]);
        AddElementPoints(c, entry.elementPoints);
        SetWeaponLevel(c, entry.weaponLevel);
        SetArmourLevel(c, entry.armourLevel);
        for (const NewGameSpell& spell : entry.spells) {
            if (spell.spell < 0) break;
            SetSpellKnown(c, spell.spell, 1);
            SetCharSpellLevel(c, spell.spell, spell.spellValue);
        }
        for (int8_t t : entry.techniques) {
            if (t < 0) break;
            SetTechKnown(c, t, 1);
        }
        const int32_t* stats = StartStatTable[c];
        for (int k = 0; k < kStatCount; ++k) kStatAdders[k](c, stats[k]);
    }
    FillGaugesAndCopies();

    RaiseSpecialStock(1);
    AddMoney(NewGameMoney);
    for (const auto& item : NewGameItems) SetItemCount(item[0], item[1]);
    ClearSilhouetteFlags();
}

void InitTestParty() {
    NewGameParty();  // clears roster, records and stock first
    SetPartyRoster(TestPartyRoster[0], TestPartyRoster[1], TestPartyRoster[2], TestPartyRoster[3]);
    SetFormation(TestPartyFormation[0], TestPartyFormation[1], TestPartyFormation[2],
                 TestPartyFormation[3], TestPartyFormation[4], TestPartyFormation[5]);
    for (int n = 0; n < kPartySlotCount; ++n)
        for (int i = 0; i < TestPartyLevelUps[n]; ++i) LevelUpOnce(n);
    FillGaugesAndCopies();

    SetCharStatus(5, COND_POISON);  // no mark: the title shows no field

    AddMoney(TestPartyMoney - GetMoney());
    for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 999);
    for (int32_t i : TestPartyAbsentItems) SetItemCount(i, 0);

    RaiseSpecialStock(4);
    ClearSilhouetteFlags();
}
