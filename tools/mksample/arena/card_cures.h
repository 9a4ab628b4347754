// The arena's card of the cures and of technique 85 ("arena_cures.txt";
// its checks are the suite ArenaCures), its gate the last east of the second
// path.
//
// Bout 0: characters 1 (key '2', whom the monsters' blows seek out) and 4
// (key '3'; spells 22-30 in rows 1-9) against the mist (monster 8: sleep on
// its blows, confusion by its spell), the poison rat (25) and a fluffball
// (13: paralysis on its blows), scripted battle 71. Each guarded round (its
// keys waiting the frames whose draws and rolls give it) leaves a condition
// on character 1, which character 4's spell then cures (24, 27, 26, 25);
// then the blows knock character 1 out and spell 22 stands it up; its fire
// bird ends the bout. Bout 1: the same, the gauges full again, for spell
// 23 (character 4's MP holds no more than one of the revivals). Bout 2:
// monsters 135-137 (scripted battle 72), whose blows burn, freeze and
// curse, for spells 28-30.
// Bout 3: characters 8 and 9 against a slime (scripted battle 34), which
// character 9's fire bird fells. Technique 85 leaves a battle and so is
// barred in scripted ones: the party then walks east along the road into
// the cave, where a monster is met, and character 8 leads the party out of
// that battle.
#pragma once

namespace SampleArena {

// A guarded round that leaves `condition` on character 1, and character 4's
// spell that cures it.
constexpr int kShotAfterCureKeys = 150;
constexpr Effect Ails(const char* name, int condition, int wait, int slots = 1) {
    Effect e = GuardedRound(name, wait, slots, kShotAfterCureKeys);
    e.outcome = Outcome::Ailed;
    e.targetKey = kKey2;
    e.condition = condition;
    return e;
}
constexpr Effect Cures(const char* name, int spell, int condition, int wait) {
    Effect e{name, kKey3, Menu::Spell, spell - 21, spell, kKey2, kShotAfterCureKeys, Outcome::Cured};
    e.condition = condition;
    e.wait = wait;
    e.shotFromKeys = true;
    return e;
}

// A guarded round in which the monsters' blows fall on the party.
constexpr Effect Blows(const char* name, int wait, int slots = 1) {
    return GuardedRound(name, wait, slots, kShotAfterCureKeys);
}
constexpr Effect WithAct(Effect e, EnemyAct act) {
    e.acts[0] = act;
    return e;
}

constexpr Bout kCureBouts[] = {
    {71, {1, 4, 28, 28}}, {71, {1, 4, 28, 28}}, {72, {1, 4, 28, 28}}, {34, {8, 9, 28, 28}}, {kCaveBout, {8, 9, 28, 28}}};
constexpr Effect kCureEffects[] = {
    Ails("the rat's blows poison character 1 (every member guards)", 0, 10),
    // The mist's spell confuses character 1 in the same round.
    WithAct(Cures("spell 24 (character 4 on character 1's poison)", 24, 0, 12), {2, 34}),
    // The mist's blows put character 1 to sleep in the same round.
    Cures("spell 27 (character 4 on character 1's confusion)", 27, 4, 8),
    // The fluffball's blows paralyse character 1 in the same round.
    Cures("spell 26 (character 4 on character 1's sleep)", 26, 3, 18),
    Cures("spell 25 (character 4 on character 1's paralysis)", 25, 2, 0),
    Ails("the monsters' blows wear character 1 down and poison it again", 0, 41),
    Blows("the monsters' blows and the poison wear character 1 down", 5),
    Ails("the monsters' blows knock character 1 out", 12, 7),
    Cures("spell 22 (character 4 revives character 1)", 22, 12, 35),
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, false, 300,
     {}, 0, 1, 1},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Bout 1: the same monsters again, the gauges full: character 1 worn
    // down and knocked out, then stood up whole by spell 23.
    Blows("the monsters' blows wear character 1 down", 47, 2),
    Blows("the monsters' blows wear character 1 down", 46),
    Blows("the monsters' blows wear character 1 down", 40),
    Ails("the monsters' blows knock character 1 out", 12, 24),
    Cures("spell 23 (character 4 stands character 1 up whole)", 23, 12, 22),
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Bout 2: monsters 135-137, whose blows burn, freeze and curse.
    Ails("the blows burn and curse character 1", 7, 30, 2),
    // The blows freeze character 1 in the same round.
    Cures("spell 28 (character 4 on character 1's burn)", 28, 7, 24),
    Cures("spell 29 (character 4 on character 1's frozen)", 29, 8, 4),
    Cures("spell 30 (character 4 on character 1's curse)", 30, 9, 0),
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Bout 3 (its keys after the walk into the gate): the slime.
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 250, Outcome::EnemyHp, true, 600,
     {}, 0, 2},
    // Character 8's techniques 80-85: 85 in row 5 (its frame in the middle
    // counted from its keys, after the walk into the cave).
    {"technique 85 (character 8 leads the party out of the battle)", kKey2, Menu::Technique, 5, 5, 0, 95,
     Outcome::Left, false, 300, {}, 0, 2, 0, true},
};

}  // namespace SampleArena
