// The arena's card of the techniques of characters 0-5 the first card leaves out ("arena_techniques.txt";
// its checks are the suite ArenaTechniques). Its scripted battles are 34-39.
#pragma once

namespace SampleArena {

constexpr Bout kTechniqueBouts[] = {{34, {1, 0, 28, 28}}};
constexpr Effect kTechniqueEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
