#include "data/scripted_battle_table.h"

#include "data/monster_table.h"

// enemy slots 0-5, background, exit scene
const ScriptedBattleRow ScriptedBattleTable[kScriptedBattleLast] = {
    {{-1, 4, -1, -1, -1, -1}, "btf10a", 1},
    {{-1, 98, -1, -1, -1, -1}, "btf07a", 103},
    {{96, 96, 96, 99, 99, 99}, "014sen", 110},
    {{-1, -1, -1, -1, 100, -1}, "btf09a", 112},
    {{-1, 101, -1, -1, -1, -1}, "016sen", 114},
    {{99, 99, 99, 99, 99, 99}, "btf01f", 116},
    {{99, 99, 99, 103, 102, 103}, "btf04c", 19},
    {{-1, 104, -1, -1, -1, -1}, "btf04d", 119},
    {{-1, 105, -1, -1, -1, -1}, "btf11a", 123},
    {{106, 106, 106, 106, 106, 106}, "se01t", 26},
    {{-1, 107, -1, -1, -1, -1}, "senhai", 126},
    {{-1, 108, -1, -1, -1, -1}, "btf11b", 127},
    {{109, 109, 109, 110, 110, 110}, "btf16a", 128},
    {{-1, 120, -1, -1, -1, -1}, "btf16b", 228},
    {{121, 122, 123, 124, -1, 125}, "btf17c", 129},
    {{-1, 126, -1, -1, -1, -1}, "btf17c", 229},
    {{18, 18, 18, 19, 21, 20}, "010sen", 996},
    {{12, 12, 12, 23, 24, 23}, "012sen", -1},
    {{-1, 107, -1, -1, -1, -1}, "btf07c", -1},
    {{49, 51, 49, 48, 51, 48}, "btf01f", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    // 22-27: the sample arena's bouts of the party's spells
    {{0, 1, 2, 3, 6, 5}, "se03t", -1},
    {{-1, 5, -1, -1, 6, -1}, "se03t", -1},
    {{-1, 5, -1, -1, 6, -1}, "se03t", -1},
    {{-1, -1, -1, -1, 4, -1}, "se03t", -1},
    {{-1, -1, -1, -1, 4, -1}, "se03t", -1},
    {{-1, -1, -1, -1, 4, -1}, "se03t", -1},
    // 28-33: the sample arena's bouts of the battle items (28: three slimes and
    // monster 4, whose MP and specials the drains take; 29: a poison rat)
    {{0, 1, 2, -1, 4, -1}, "se03t", -1},
    {{-1, 25, -1, -1, -1, -1}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    // 34-39: the sample arena's bouts of the techniques of characters 0-5
    {{-1, 0, -1, -1, -1, -1}, "se03t", -1},
    {{0, -1, 0, -1, 0, -1}, "se03t", -1},
    {{-1, 0, -1, -1, -1, -1}, "se03t", -1},
    {{0, 0, 0, 0, 0, -1}, "se03t", -1},
    {{0, 0, 0, 0, 0, 0}, "se03t", -1},
    {{-1, 0, -1, -1, 0, -1}, "se03t", -1},
    // 40-45: the sample arena's bouts of the techniques of characters 6-11
    {{4, 4, 4, 4, 4, 4}, "se03t", -1},
    {{-1, 3, -1, -1, 5, -1}, "se03t", -1},
    {{-1, 3, -1, -1, 0, -1}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    // 46-51: the sample arena's bouts of the monsters' spells
    {{14, 129, 130, -1, -1, -1}, "se03t", -1},
    {{8, 10, -1, -1, -1, -1}, "se03t", -1},
    {{26, 24, -1, -1, -1, -1}, "se03t", -1},
    {{40, 37, -1, -1, -1, -1}, "se03t", -1},
    {{127, 128, 9, -1, -1, -1}, "se03t", -1},
    {{53, 82, -1, -1, -1, -1}, "se03t", -1},
    // 52-57: the sample arena's bouts of the monsters' specials of types 21-34
    {{-1, 7, -1, -1, 15, -1}, "se03t", -1},
    {{-1, 21, -1, -1, 28, -1}, "se03t", -1},
    {{-1, 34, -1, -1, kMonsterStoneGuard, -1}, "se03t", -1},
    {{-1, -1, -1, 104, 105, 107}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    {{0, 1, 2, 3, 4, 5}, "se03t", -1},
    // 58-65: the sample arena's bouts of the last boss's specials: parts 122
    // and 123; each part alone (59-63), each in its slot of battle 15; parts
    // 121 and 125 (64), parts 123 and 124 (65)
    {{-1, 122, 123, -1, -1, -1}, "se03t", -1},
    {{121, -1, -1, -1, -1, -1}, "se03t", -1},
    {{-1, 122, -1, -1, -1, -1}, "se03t", -1},
    {{-1, -1, 123, -1, -1, -1}, "se03t", -1},
    {{-1, -1, -1, 124, -1, -1}, "se03t", -1},
    {{-1, -1, -1, -1, -1, 125}, "se03t", -1},
    {{121, -1, -1, -1, -1, 125}, "se03t", -1},
    {{-1, -1, 123, 124, -1, -1}, "se03t", -1},
    // 66-70: the echoes of bosses 120, 100 and 101 (monsters 132-134); three
    // and four of the last boss's parts, each in its slot of battle 15
    {{-1, -1, -1, 132, 133, 134}, "se03t", -1},
    {{121, 122, 123, -1, -1, 125}, "se03t", -1},
    {{121, 122, 123, 124, -1, -1}, "se03t", -1},
    {{121, 122, 123, -1, -1, -1}, "se03t", -1},
    {{-1, -1, 123, 124, -1, 125}, "se03t", -1},
    // 71: the arena's bout of the cures: monsters whose blows and spells
    // leave conditions (the mist: sleep, confusion; the poison rat; a
    // fluffball: paralysis)
    {{13, -1, -1, 8, 25, -1}, "se03t", -1},
    // 72: the bout of the burn, frozen and curse the arena's monsters 135-137
    // leave
    {{137, 136, -1, 135, -1, -1}, "se03t", -1},
};
