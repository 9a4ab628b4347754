// The arena's card of the spells monsters cast ("arena_enemy_spells.txt";
// its checks are the suite ArenaEnemySpells). Its scripted battles are 46-51.
#pragma once

namespace SampleArena {

constexpr Bout kEnemySpellBouts[] = {{46, {1, 0, 28, 28}}};
constexpr Effect kEnemySpellEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
