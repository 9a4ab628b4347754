// The arena's card of the techniques of characters 6-11, the duos with their partners ("arena_techniques2.txt";
// its checks are the suite ArenaLateTechniques). Its scripted battles are 40-45.
#pragma once

namespace SampleArena {

constexpr Bout kLateTechniqueBouts[] = {{40, {1, 0, 28, 28}}};
constexpr Effect kLateTechniqueEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
