// The arena's card of the cures and of technique 85 ("arena_cures.txt";
// its checks are the suite ArenaCures), behind the gate north-east of the
// entry.
//
// Bout 0: characters 9 (key '2', in front of the monsters' aim) and 4 (key
// '3'; spells 22-30 in rows 1-9)
// against the mist (monster 8: sleep on its blows, confusion by its spell),
// the poison rat (25) and a fluffball (13: paralysis on its blows). Each
// guarded round (its keys waiting the frames whose draws and rolls give it)
// leaves a condition on character 1, which character 4's spell then cures;
// character 1's fire bird ends the bout.
// Bout 1: characters 8 and 9 against a slime (scripted battle 34), which
// character 9's fire bird fells. Technique 85 leaves a battle and so is
// barred in scripted ones: the party then walks east along the road into
// the cave, where a monster is met, and character 8 leads the party out of
// that battle.
#pragma once

namespace SampleArena {

// A guarded round that leaves `condition` on character 9, and character 4's
// spell that cures it.
constexpr Effect Ails(const char* name, int condition, int wait) {
    Effect e{name, kKey2, Menu::Guard, 0, 0, kKey2, 150, Outcome::Ailed};
    e.condition = condition;
    e.wait = wait;
    return e;
}
constexpr Effect Cures(const char* name, int spell, int condition, int wait) {
    Effect e{name, kKey3, Menu::Spell, spell - 21, spell, kKey2, 150, Outcome::Cured};
    e.condition = condition;
    e.wait = wait;
    return e;
}

constexpr Effect WithAct(Effect e, EnemyAct act) {
    e.acts[0] = act;
    return e;
}

constexpr Bout kCureBouts[] = {{71, {1, 4, 28, 28}}, {34, {8, 9, 28, 28}}, {kCaveBout, {8, 9, 28, 28}}};
constexpr Effect kCureEffects[] = {
    Ails("the rat's blows poison character 1 (every member guards)", 0, 10),
    // The mist's spell confuses character 1 in the same round.
    WithAct(Cures("spell 24 (character 4 on character 1's poison)", 24, 0, 12), {2, 34}),
    // The mist's blows put character 1 to sleep in the same round.
    Cures("spell 27 (character 4 on character 1's confusion)", 27, 4, 8),
    // The fluffball's blows paralyse character 1 in the same round.
    Cures("spell 26 (character 4 on character 1's sleep)", 26, 3, 18),
    Cures("spell 25 (character 4 on character 1's paralysis)", 25, 2, 0),
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Bout 1 (its keys after the walk into the gate): the slime.
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 250, Outcome::EnemyHp, true, 600,
     {}, 0, 2},
    // Character 8's techniques 80-85: 85 in row 5 (its frame in the middle
    // counted from its keys, after the walk into the cave).
    {"technique 85 (character 8 leads the party out of the battle)", kKey2, Menu::Technique, 5, 5, 0, 95,
     Outcome::Left, false, 300, {}, 0, 2, 0, true},
};

}  // namespace SampleArena
