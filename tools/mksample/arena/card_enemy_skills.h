// The arena's card of the monsters' specials of types 21-34 ("arena_enemy_skills.txt";
// its checks are the suite ArenaEnemySkills). Its scripted battles are 52-57.
#pragma once

namespace SampleArena {

constexpr Bout kEnemySkillBouts[] = {{52, {8, 9, 28, 28}}};
constexpr Effect kEnemySkillEffects[] = {
    {"special 21 (monster 7 gathers its might)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::Statuses, false, 300, {3, 21}},
    {"spell 19 (character 9 on every member)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::MemberMp},
    {"spell 19 (character 9 on every member)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::MemberMp},
    {"special 23 (monster 15 on every member)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 23}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
};

}  // namespace SampleArena
