// The arena's card of the specials of types 0-20 (the last boss's parts and pattern 2) ("arena_final.txt";
// its checks are the suite ArenaFinal). Its scripted battles are 58-63.
#pragma once

namespace SampleArena {

constexpr Bout kFinalBouts[] = {{58, {1, 0, 28, 28}}};
constexpr Effect kFinalEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
