// The arena's card of technique 85 ("arena_escape.txt"; its checks are the
// suite ArenaEscape), which leaves a battle and so is barred in scripted
// ones: its gate, north-east of the entry, puts characters 8 and 9 against a
// slime (scripted battle 34), which character 9's fire bird fells; the party
// then walks east along the road into the cave, where a monster is met, and
// character 8 leads the party out of the battle.
#pragma once

namespace SampleArena {

constexpr Bout kEscapeBouts[] = {{34, {8, 9, 28, 28}}, {kCaveBout, {8, 9, 28, 28}}};
constexpr Effect kEscapeEffects[] = {
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Character 8's techniques 80-85: 85 in row 5 (its frame in the middle
    // counted from its keys, after the walk into the cave).
    {"technique 85 (character 8 leads the party out of the battle)", kKey2, Menu::Technique, 5, 5, 0, 95,
     Outcome::Left, false, 300, {}, 0, 2, 0, true},
};

}  // namespace SampleArena
