// The arena's card of the party's spells the first card leaves out ("arena_spells.txt";
// its checks are the suite ArenaSpells). Its scripted battles are 22-27.
#pragma once

namespace SampleArena {

constexpr Bout kSpellBouts[] = {{22, {1, 0, 28, 28}}};
constexpr Effect kSpellEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
};

}  // namespace SampleArena
