// The arena's card of the techniques of characters 0-5 the first card leaves out ("arena_techniques.txt";
// its checks are the suite ArenaTechniques). Its scripted battles are 34-39: one monster 0 (enemy slot 1),
// except 35 with three (slots 0, 2 and 4), so that the members stand through every round.
// A technique list holds the character's known techniques in their order; the new game's records give
// characters 2, 3 and 4 the ones played here. Character 3's technique 1 has no battle action (it passes
// and spends nothing): it is not played.
#pragma once

namespace SampleArena {

// Each bout ends with a technique that defeats the last monster; bout 3
// is the card's last and is not won.
constexpr Bout kTechniqueBouts[] = {{34, {3, 4, 28, 28}}, {35, {3, 4, 28, 28}}, {36, {2, 4, 28, 28}}, {37, {5, 1, 28, 28}}};
constexpr Effect kTechniqueEffects[] = {
    // Bout 0: character 3 (key '2'; techniques 0, 2-6 in rows 0-5) and
    // character 4 (key '3'; techniques 0-9 in rows 0-9) against one monster.
    {"technique 0 (character 3 on the enemy row)", kKey2, Menu::Technique, 0, 0, 0, 130, Outcome::MemberSp},
    {"technique 3 (character 3 on the enemy row)", kKey2, Menu::Technique, 2, 3, 0, 130, Outcome::MemberSp},
    {"technique 4 (character 3 on itself)", kKey2, Menu::Technique, 3, 4, 0, 130, Outcome::Statuses},
    {"technique 9 (character 4 on itself)", kKey3, Menu::Technique, 9, 9, 0, 130, Outcome::Statuses},
    {"technique 7 (character 4 on itself)", kKey3, Menu::Technique, 7, 7, 0, 130, Outcome::Statuses},
    {"technique 8 (character 4 on itself)", kKey3, Menu::Technique, 8, 8, 0, 130, Outcome::MemberSp},
    {"technique 6 (character 4 on character 3)", kKey3, Menu::Technique, 6, 6, kKey2, 130, Outcome::MemberSp},
    {"technique 5 (character 4 on itself)", kKey3, Menu::Technique, 5, 5, 0, 130, Outcome::MemberSp},
    {"technique 3 (character 4 on the front-most enemy)", kKey3, Menu::Technique, 3, 3, 0, 130, Outcome::EnemyHp, true},
    // Bout 1: the same two against three monsters (enemy slots 0, 2 and 4).
    {"technique 5 (character 3 on the front row)", kKey2, Menu::Technique, 4, 5, kKeyQ, 130, Outcome::MemberSp},
    {"technique 6 (character 3 on itself)", kKey2, Menu::Technique, 5, 6, kKey2, 130, Outcome::MemberSp},
    {"technique 2 (character 3 on enemy slot 2)", kKey2, Menu::Technique, 1, 2, kKeyE, 130, Outcome::EnemyHp},
    {"technique 1 (character 4 on enemy column 0)", kKey3, Menu::Technique, 1, 1, kKeyQ, 130, Outcome::EnemyHp},
    {"technique 4 (character 4 on the last column)", kKey3, Menu::Technique, 4, 4, 0, 130, Outcome::EnemyHp, true},
    // Bout 2: character 2 (key '2'; techniques 0, 5-9 in rows 0-5) and
    // character 4 against one monster.
    {"technique 6 (character 2 on itself)", kKey2, Menu::Technique, 6, 6, 0, 130, Outcome::Statuses},
    {"technique 7 (character 2 covering character 4)", kKey2, Menu::Technique, 7, 7, kKey3, 130, Outcome::MemberSp},
    {"technique 8 (character 2 before the party)", kKey2, Menu::Technique, 8, 8, 0, 130, Outcome::MemberSp},
    {"technique 9 (character 2 on the enemy row)", kKey2, Menu::Technique, 9, 9, 0, 130, Outcome::MemberSp},
    {"technique 2 (character 4 on every enemy)", kKey3, Menu::Technique, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 3: character 5 (key '2'; techniques 0, 5, 6 in rows 0-2) and
    // character 1 (key '3'; techniques 0, 3-7 in rows 0-5).
    {"technique 6 (character 5 on itself)", kKey2, Menu::Technique, 6, 6, kKey2, 130, Outcome::Statuses},
    {"technique 7 (character 1 on itself)", kKey3, Menu::Technique, 7, 7, 0, 130, Outcome::Statuses},
};

}  // namespace SampleArena
