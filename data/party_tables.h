// Read-only tables of the party: equipment power by level, the experience
// thresholds, stat growth, the new-game start values, what each character
// learns by level and the new-game records. Lookups only; the rules that use
// them live in game/.
#pragma once

#include <cstdint>

// Weapon and armour power: [character 0-12][level 0-6].
inline constexpr int32_t WeaponPowerTable[13][7] = {
    {10, 20, 30, 40, 60, 80, 110},  // 0
    {10, 20, 30, 40, 60, 80, 110},  // 1
    {12, 24, 36, 48, 72, 96, 132},  // 2
    {9, 18, 27, 36, 54, 72, 99},    // 3
    {10, 20, 30, 40, 60, 80, 110},  // 4
    {11, 22, 33, 44, 66, 88, 121},  // 5
    {0, 0, 0, 0, 0, 0, 0},          // 6
    {0, 0, 0, 0, 0, 0, 0},          // 7
    {10, 20, 30, 40, 60, 80, 110},  // 8
    {12, 24, 36, 48, 72, 96, 132},  // 9
    {0, 0, 0, 0, 0, 0, 0},          // 10
    {8, 16, 24, 32, 48, 64, 88},    // 11
    {0, 0, 0, 0, 0, 0, 0},          // 12
};

inline constexpr int32_t ArmourPowerTable[13][7] = {
    {10, 20, 30, 40, 60, 80, 110},  // 0
    {10, 20, 30, 40, 60, 80, 110},  // 1
    {12, 24, 36, 48, 72, 96, 132},  // 2
    {9, 18, 27, 36, 54, 72, 99},    // 3
    {9, 18, 27, 36, 54, 72, 99},    // 4
    {11, 22, 33, 44, 66, 88, 121},  // 5
    {5, 10, 15, 20, 30, 40, 55},    // 6
    {5, 10, 15, 20, 30, 40, 55},    // 7
    {10, 20, 30, 40, 60, 80, 110},  // 8
    {13, 26, 39, 52, 78, 104, 143}, // 9
    {0, 0, 0, 0, 0, 0, 0},          // 10
    {5, 10, 15, 20, 30, 40, 55},    // 11
    {0, 0, 0, 0, 0, 0, 0},          // 12
};

// Entry k: total experience at which level k+1 is reached. Entry 99 lies
// above the experience cap, so 99 is the highest level.
inline constexpr int32_t ExpTable[100] = {
    0, 100, 400, 1000, 2000, 3500, 5600, 8400, 12000, 16500,
    22000, 28600, 36400, 45500, 56000, 66500, 80100, 95400, 112500, 131500,
    152500, 175600, 200900, 228500, 258500, 291000, 326100, 363900, 404500, 448000,
    494500, 544100, 596900, 653000, 712500, 775500, 842100, 908700, 982800, 1060800,
    1142800, 1228900, 1319200, 1413800, 1512800, 1616300, 1724400, 1837200, 1954800, 2077300,
    2204800, 2337400, 2475200, 2618300, 2766800, 2920800, 3080400, 3245700, 3416800, 3593800,
    3776800, 3965900, 4161200, 4362800, 4570800, 4785300, 5006400, 5234200, 5468800, 5710300,
    5958800, 6214400, 6477200, 6747300, 7024800, 7309800, 7602400, 7902700, 8210800, 8526800,
    8850800, 9182900, 9523200, 9871800, 10228800, 10594300, 10968400, 11351200, 11742800, 12143300,
    12552800, 12971400, 13399200, 13836300, 14282800, 14738800, 15204400, 15679700, 16164800, 999999999,
};

// Characters with rows in the growth, start and learning tables (0-11).
inline constexpr int kGrowthCharacterCount = 12;

// Seven stats per character, in this column order:
//   max HP, max MP, max SP, strength, agility, toughness, skill
// Gain per level.
inline constexpr int32_t GrowthTable[12][7] = {
    {5, 4, 6, 5, 6, 4, 7},  // 0
    {4, 7, 5, 3, 5, 3, 5},  // 1
    {7, 2, 7, 7, 3, 7, 5},  // 2
    {4, 7, 4, 3, 4, 3, 4},  // 3
    {5, 5, 6, 5, 4, 4, 8},  // 4
    {5, 4, 6, 6, 7, 5, 6},  // 5
    {6, 2, 4, 4, 3, 7, 3},  // 6
    {6, 2, 4, 4, 3, 7, 3},  // 7
    {4, 2, 6, 5, 7, 4, 7},  // 8
    {6, 6, 6, 6, 6, 6, 6},  // 9
    {2, 2, 2, 2, 2, 2, 2},  // 10
    {3, 2, 4, 3, 3, 3, 3},  // 11
};

// New-game values.
inline constexpr int32_t StartStatTable[12][7] = {
    {60, 42, 64, 60, 84, 36, 78},         // 0
    {120, 220, 140, 80, 140, 80, 140},    // 1
    {88, 18, 88, 88, 32, 78, 50},         // 2
    {30, 60, 30, 10, 30, 10, 20},         // 3
    {50, 50, 52, 50, 48, 38, 76},         // 4
    {85, 66, 104, 94, 133, 85, 114},      // 5
    {80, 10, 30, 40, 20, 60, 20},         // 6
    {80, 10, 30, 40, 20, 60, 20},         // 7
    {160, 70, 240, 190, 280, 150, 280},   // 8
    {240, 240, 240, 240, 240, 240, 240},  // 9
    {2, 2, 2, 2, 2, 2, 2},                // 10
    {90, 50, 110, 70, 80, 70, 80},        // 11
};

// Catch-up base: the target of a stat at level L is (L - 2) * growth + base.
inline constexpr int32_t GrowthBaseTable[12][7] = {
    {40, 30, 40, 40, 60, 20, 50},  // 0
    {40, 80, 40, 20, 40, 20, 40},  // 1
    {60, 10, 60, 60, 20, 50, 30},  // 2
    {30, 60, 30, 10, 30, 10, 20},  // 3
    {40, 40, 40, 40, 40, 30, 60},  // 4
    {40, 30, 50, 40, 70, 40, 60},  // 5
    {80, 10, 30, 40, 20, 60, 20},  // 6
    {80, 10, 30, 40, 20, 60, 20},  // 7
    {40, 10, 60, 40, 70, 30, 70},  // 8
    {60, 60, 60, 60, 60, 60, 60},  // 9
    {2, 2, 2, 2, 2, 2, 2},         // 10
    {30, 10, 30, 10, 20, 10, 20},  // 11
};

// What a character learns on reaching a level. The full table is 12
// characters x 99 rows {spell flag, spell, technique flag, technique}, nearly
// all zero; only the rows that learn something are listed. A row learns a
// spell or a technique, never both.
struct LearnEntry {
    int8_t character;  // 0-11
    int8_t level;      // level reached, 2-99 (row level - 1)
    int8_t isSpell;    // 1: spell of SpellTable; 0: technique 0-9 of the character
    int8_t number;
};

inline constexpr LearnEntry LearnTable[] = {
    // character 0
    {0, 6, 0, 3}, {0, 7, 1, 24}, {0, 8, 0, 2}, {0, 9, 1, 26}, {0, 10, 1, 7}, {0, 11, 1, 12},
    {0, 12, 0, 1}, {0, 13, 0, 6}, {0, 14, 1, 37}, {0, 15, 0, 4}, {0, 16, 1, 40}, {0, 17, 0, 8},
    {0, 18, 0, 7}, {0, 19, 1, 8}, {0, 20, 1, 22}, {0, 21, 1, 20}, {0, 22, 1, 30},
    // character 1
    {1, 23, 1, 16}, {1, 24, 0, 1}, {1, 25, 1, 15}, {1, 26, 0, 2}, {1, 27, 1, 17},
    // character 2
    {2, 6, 0, 2}, {2, 7, 0, 1}, {2, 8, 0, 3}, {2, 9, 0, 9}, {2, 10, 0, 4}, {2, 11, 0, 6},
    {2, 12, 0, 8},
    // character 3
    {3, 4, 0, 3}, {3, 5, 1, 4}, {3, 6, 1, 10}, {3, 7, 1, 25}, {3, 8, 1, 12}, {3, 9, 1, 27},
    {3, 10, 1, 19}, {3, 11, 1, 42}, {3, 12, 0, 4}, {3, 13, 1, 31}, {3, 14, 1, 32},
    {3, 15, 1, 33}, {3, 16, 0, 5}, {3, 17, 1, 35}, {3, 18, 1, 38}, {3, 19, 1, 22},
    {3, 20, 1, 20}, {3, 21, 1, 5}, {3, 22, 1, 11}, {3, 23, 1, 13}, {3, 30, 0, 2},
    // character 4
    {4, 4, 0, 1}, {4, 5, 0, 8}, {4, 6, 0, 7}, {4, 7, 1, 24}, {4, 8, 1, 25}, {4, 9, 1, 12},
    {4, 10, 0, 2}, {4, 11, 1, 26}, {4, 12, 0, 3}, {4, 13, 1, 19}, {4, 14, 1, 27},
    {4, 15, 0, 9}, {4, 16, 1, 31}, {4, 17, 1, 32}, {4, 18, 1, 36}, {4, 19, 1, 39},
    {4, 20, 1, 22}, {4, 21, 1, 20}, {4, 22, 1, 28}, {4, 23, 0, 4}, {4, 24, 1, 29},
    {4, 25, 1, 30}, {4, 26, 1, 13}, {4, 27, 0, 6}, {4, 28, 1, 23}, {4, 29, 1, 21},
    // character 5
    {5, 10, 1, 1}, {5, 11, 0, 2}, {5, 12, 1, 10}, {5, 13, 0, 3}, {5, 14, 0, 4}, {5, 15, 1, 2},
    {5, 16, 1, 11}, {5, 17, 0, 1},
    // characters 6 and 7
    {6, 3, 0, 0}, {6, 6, 0, 1},
    {7, 3, 0, 0}, {7, 6, 0, 1},
    // characters 8-11 learn nothing
};

// New-game records of the characters that have one. Every listed character
// also receives its StartStatTable row; characters 10 and 12 stay zero.
// Characters 0-5 know every technique they have a battle action for
// (character 3 all but technique 1, which has none), so that the sample
// arena can play each of them from the battle's technique list: with all
// of them known, a technique's row in the list is its number.
// Characters 4, 5, 8 and 9 start with the party spells no other record
// knows (4 the revivals and cures of its learning rows, 5 the dark summon
// and the void spells, 8 the battle support spells, 9 the strong heals), at
// level 1; each list's earlier rows stay where other arena cards click them.
struct NewGameSpell {
    int8_t spell;        // -1 ends the list
    int32_t spellValue;  // SpellValue it starts with
};

struct NewGameEntry {
    int8_t character;
    int32_t level;
    int8_t expTableIndex;        // experience = ExpTable[index]; -1 = 0
    int8_t elementLevel[6];
    int32_t elementPoints;
    int8_t weaponLevel, armourLevel;
    NewGameSpell spells[18];     // known spells, ended by spell -1
    int8_t techniques[11];       // known techniques, ended by -1 (values start at 0)
};

inline constexpr NewGameEntry NewGameTable[] = {
    {0, 5, 4, {10, 10, 11, 9, 10, 10}, 60, 0, 0,
     {{6, 0}, {18, 0}, {-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    {1, 20, 19, {10, 18, 10, 11, 10, 17}, 76, 4, 4,
     {{0, 25000}, {1, 20000}, {2, 10000}, {3, 25000}, {4, 20000}, {5, 10000}, {6, 25000},
      {7, 20000}, {8, 10000}, {9, 25000}, {10, 20000}, {11, 10000}, {14, 20000}, {33, 20000},
      {34, 20000}, {41, 0}, {42, 0}, {-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, 7, -1}},
    {2, 5, 4, {9, 9, 8, 11, 9, 8}, 54, 0, 0,
     {{-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    {3, 1, -1, {12, 14, 12, 13, 15, 10}, 76, 0, 0,
     {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {18, 0}, {-1, 0}},
     {0, 2, 3, 4, 5, 6, -1}},
    {4, 3, 2, {9, 9, 9, 8, 12, 10}, 57, 0, 0,
     {{18, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    {5, 9, 8, {11, 9, 9, 11, 10, 10}, 60, 2, 2,
     {{0, 10000}, {9, 0}, {15, 0}, {16, 0}, {17, 0}, {-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, -1}},
    // Characters 6 and 7 start with their two techniques (the duos), so that
    // the sample arena can play them with the pair in the party.
    {6, 1, -1, {8, 8, 8, 8, 8, 8}, 48, 0, 0,
     {{-1, 0}},
     {0, 1, -1}},
    {7, 1, -1, {8, 8, 8, 8, 8, 8}, 48, 0, 0,
     {{-1, 0}},
     {0, 1, -1}},
    {8, 30, 29, {10, 10, 10, 10, 10, 10}, 60, 6, 6,
     {{31, 0}, {32, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {-1, 0}},
     {0, 1, 2, 3, 4, 5, 6, -1}},
    {9, 30, 29, {14, 14, 14, 14, 16, 10}, 82, 6, 6,
     {{0, 20000}, {1, 15000}, {2, 10000}, {3, 15000}, {6, 15000}, {7, 10000}, {9, 15000},
      {12, 10000}, {13, 0}, {18, 20000}, {19, 10000}, {20, 0}, {21, 0}, {-1, 0}},
     {0, 1, 2, -1}},
    {11, 20, 19, {9, 9, 9, 9, 9, 9}, 54, 6, 6,
     {{-1, 0}},
     {0, 1, -1}},
};

// The new game's roster, formation, money and items (item, count).
inline constexpr int32_t NewGameRoster[4] = {0, 2, 28, 28};
inline constexpr int32_t NewGameFormation[6] = {-1, 0, 1, -1, -1, -1};
inline constexpr int32_t NewGameMoney = 1000;
inline constexpr int32_t NewGameItems[][2] = {{0, 5}, {59, 6}};

// The test party that the program loads at start: roster, formation, how
// many test level-ups each slot gets, and the items set back to 0 after
// every count was set to 999.
inline constexpr int32_t TestPartyRoster[4] = {3, 4, 5, 28};
inline constexpr int32_t TestPartyFormation[6] = {-1, 1, 2, -1, 0, -1};
inline constexpr int32_t TestPartyLevelUps[4] = {24, 4, 24, 0};
inline constexpr int32_t TestPartyMoney = 9999999;
inline constexpr int32_t TestPartyAbsentItems[] = {21, 22, 23, 24, 25, 26, 27, 28, 40, 49, 50, 51, 54, 56, 57};
