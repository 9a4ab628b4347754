// The arena's card of the techniques of characters 6-11, the duos with their partners ("arena_techniques2.txt";
// its checks are the suite ArenaLateTechniques). Its scripted battles are 40-45.
#pragma once

namespace SampleArena {

// Bout 0: characters 8 (key '2'; its list: techniques 80-85, 85 dimmed in a
// scripted battle) and 9 (key '3'; 90-92) against six of monster 4.
// Bout 1: characters 11 (key '2'; 110, 111) and 9 (key '3') against
// monsters 3 and 5 in column 1.
// Bout 2: characters 6 (key '2'; 60, 61) and 7 (key '3'; 70, 71), the duo
// pair, against monsters 3 and 0 in column 1.
constexpr Bout kLateTechniqueBouts[] = {{40, {8, 9, 28, 28}}, {41, {11, 9, 28, 28}}, {42, {6, 7, 28, 28}}};
// The outcome checked is the one the technique's rules guarantee: the SP
// spent where its blows roll to hit (80, 81, 83, 90) or its conditions are
// rolled (71), the enemies' HP where every blow strikes, the statuses set.
constexpr Effect kLateTechniqueEffects[] = {
    {"technique 83 (character 8 on enemy slot 0)", kKey2, Menu::Technique, 3, 3, kKeyQ, 130, Outcome::MemberSp},
    {"technique 84 (character 8 on the party)", kKey2, Menu::Technique, 4, 4, 0, 130, Outcome::Statuses},
    {"technique 92 (character 9 on itself)", kKey3, Menu::Technique, 2, 2, 0, 130, Outcome::Statuses},
    {"technique 80 (character 8 on enemy slot 1)", kKey2, Menu::Technique, 0, 0, kKeyW, 130, Outcome::MemberSp},
    {"technique 81 (character 8 on enemy slot 2)", kKey2, Menu::Technique, 1, 1, kKeyE, 130, Outcome::MemberSp},
    {"technique 90 (character 9 on enemy slot 3)", kKey3, Menu::Technique, 0, 0, kKey1, 130, Outcome::MemberSp},
    {"technique 82 (character 8 on every enemy)", kKey2, Menu::Technique, 2, 2, 0, 130, Outcome::EnemyHp},
    {"technique 91 (character 9 on every enemy)", kKey3, Menu::Technique, 1, 1, 0, 130, Outcome::EnemyHp, true},
    // Monster 3 is immune to the huge missile's blast: it falls on monster 5.
    {"technique 111 (character 11 on enemy slot 4)", kKey2, Menu::Technique, 1, 1, kKey2, 338, Outcome::EnemyHp},
    {"technique 110 (character 11 on every enemy)", kKey2, Menu::Technique, 0, 0, 0, 130, Outcome::EnemyHp},
    {"technique 91 (character 9 on every enemy)", kKey3, Menu::Technique, 1, 1, 0, 130, Outcome::EnemyHp, true},
    // The duos' partners hold their part in the frame in the middle.
    {"technique 60 (character 6 with character 7 on column 1)", kKey2, Menu::Technique, 0, 0, kKeyW, 310,
     Outcome::EnemyHp, false, 300, {}, kKey3},
    {"technique 61 (character 6 with character 7 on every enemy)", kKey2, Menu::Technique, 1, 1, 0, 130,
     Outcome::EnemyHp, false, 300, {}, kKey3},
    // Technique 61 leaves only the front row: technique 70 enters it at once.
    {"technique 70 (character 7 with character 6 on the front row)", kKey3, Menu::Technique, 0, 0, 0, 170,
     Outcome::EnemyHp, false, 300, {}, kKey2},
    {"technique 71 (character 7 on every enemy)", kKey3, Menu::Technique, 1, 1, 0, 130, Outcome::MemberSp},
};

}  // namespace SampleArena
