// The arena's card of the monsters' specials of types 21-34 ("arena_enemy_skills.txt";
// its checks are the suite ArenaEnemySkills). Its scripted battles are 52-57.
#pragma once

namespace SampleArena {

constexpr Bout kEnemySkillBouts[] = {{52, {1, 0, 28, 28}}};
constexpr Effect kEnemySkillEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
