// The arena's card of every battle item ("arena_items.txt";
// its checks are the suite ArenaItems). Its scripted battles are 28-33.
#pragma once

namespace SampleArena {

constexpr Bout kItemBouts[] = {{28, {1, 0, 28, 28}}};
constexpr Effect kItemEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
