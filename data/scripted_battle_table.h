// The scripted battles 1-72 that event scenes start (22-72 the sample
// arena's): the six monsters of each
// (rows of BtlMonsterTable, -1 an empty enemy slot), the background picture
// (the name + ".bmp", in "mapdata.pac") and the event scene the battle ends
// in (-1: none; the battle then returns to the field). Read-only.
#pragma once

#include <cstdint>

constexpr int kScriptedBattleFirst = 1;
constexpr int kScriptedBattleLast = 72;
constexpr int kScriptedBattleSlots = 6;

struct ScriptedBattleRow {
    int32_t monsters[kScriptedBattleSlots];
    const char* background;
    int32_t exitScene;
};

// Row n - 1 is scripted battle n.
extern const ScriptedBattleRow ScriptedBattleTable[kScriptedBattleLast];
