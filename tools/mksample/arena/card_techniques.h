// The arena's card of the techniques of characters 0-5 the first card leaves out ("arena_techniques.txt";
// its checks are the suite ArenaTechniques). Its scripted battles are 34-39, each of few monsters 0 (the
// weakest), so that the members stand through every round.
// The new game's records give characters 0-5 all their techniques: a technique's list row is its number
// (character 3, who lacks technique 1, which has no battle action, excepted). Techniques that defeat a
// monster come last in their bout, one monster each, the last one winning the bout.
#pragma once

namespace SampleArena {

// A row whose keys wait `wait` frames (the round whose draws give what it
// shows), its frame in the middle counted from its keys.
constexpr Effect AfterWait(Effect e, int wait) {
    e.wait = wait;
    e.shotFromKeys = true;
    return e;
}

constexpr Bout kTechniqueBouts[] = {{34, {3, 4, 28, 28}}, {35, {3, 4, 28, 28}}, {36, {2, 4, 28, 28}}, {37, {5, 1, 28, 28}},
                                     {38, {0, 2, 28, 28}}, {39, {0, 1, 28, 28}}, kPartsOf3Bout};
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
    // Bout 2: character 2 (key '2') and character 4 against one monster.
    {"technique 6 (character 2 on itself)", kKey2, Menu::Technique, 6, 6, 0, 130, Outcome::Statuses},
    {"technique 7 (character 2 covering character 4)", kKey2, Menu::Technique, 7, 7, kKey3, 130, Outcome::MemberSp},
    {"technique 8 (character 2 before the party)", kKey2, Menu::Technique, 8, 8, 0, 130, Outcome::MemberSp},
    {"technique 9 (character 2 on the enemy row)", kKey2, Menu::Technique, 9, 9, 0, 130, Outcome::MemberSp},
    {"technique 2 (character 4 on every enemy)", kKey3, Menu::Technique, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 3: character 5 (key '2') and character 1 (key '3') against five
    // monsters (enemy slots 0-4); character 1's technique 1 spends all its MP.
    {"technique 6 (character 5 on itself)", kKey2, Menu::Technique, 6, 6, kKey2, 130, Outcome::Statuses},
    {"technique 7 (character 1 on itself)", kKey3, Menu::Technique, 7, 7, 0, 130, Outcome::Statuses},
    {"technique 4 (character 5 on itself)", kKey2, Menu::Technique, 4, 4, 0, 130, Outcome::Statuses},
    {"technique 1 (character 1 on enemy slot 0)", kKey3, Menu::Technique, 1, 1, kKeyQ, 130, Outcome::EnemyHp},
    {"technique 1 (character 5 on enemy slot 1)", kKey2, Menu::Technique, 1, 1, kKeyW, 130, Outcome::EnemyHp},
    {"technique 2 (character 5 on enemy slot 2)", kKey2, Menu::Technique, 2, 2, kKeyE, 130, Outcome::EnemyHp},
    // The fireball's keys wait for a round whose draws have both monsters
    // fall within it: one struck on its way home from its attack walks on
    // home and falls there while character 5's burst still plays.
    AfterWait({"technique 3 (character 5 on every enemy)", kKey2, Menu::Technique, 3, 3, 0, 130, Outcome::EnemyHp, true},
              3),
    // Bout 4: character 0 (key '2') and character 2 (key '3') against six monsters.
    {"technique 7 (character 0 on itself)", kKey2, Menu::Technique, 7, 7, 0, 130, Outcome::Statuses},
    {"technique 8 (character 0 on itself)", kKey2, Menu::Technique, 8, 8, 0, 130, Outcome::Statuses},
    {"technique 4 (character 0 on the front row)", kKey2, Menu::Technique, 4, 4, kKeyQ, 130, Outcome::MemberSp},
    {"technique 6 (character 0 on the back row)", kKey2, Menu::Technique, 6, 6, kKey1, 130, Outcome::MemberSp},
    {"technique 2 (character 0 on enemy slot 0)", kKey2, Menu::Technique, 2, 2, kKeyQ, 130, Outcome::EnemyHp},
    // Character 2's technique 1 holds it back in the next round.
    {"technique 1 (character 2 on enemy slot 2)", kKey3, Menu::Technique, 1, 1, kKeyE, 130, Outcome::EnemyHp},
    {"technique 3 (character 0 on enemy slot 1)", kKey2, Menu::Technique, 3, 3, kKeyW, 130, Outcome::EnemyHp},
    {"technique 2 (character 2 on enemy slot 3)", kKey3, Menu::Technique, 2, 2, kKey1, 130, Outcome::EnemyHp},
    {"technique 3 (character 2 on enemy slot 4)", kKey3, Menu::Technique, 3, 3, kKey2, 130, Outcome::EnemyHp},
    {"technique 4 (character 2 on every enemy)", kKey3, Menu::Technique, 4, 4, 0, 130, Outcome::EnemyHp, true},
    // Bout 5: character 0 (key '2') and character 1 (key '3'), its MP full
    // again, against two monsters (enemy slots 1 and 4).
    {"technique 2 (character 1 on enemy slot 1)", kKey3, Menu::Technique, 2, 2, kKeyW, 130, Outcome::EnemyHp},
    {"technique 1 (character 0 on every enemy)", kKey2, Menu::Technique, 1, 1, 0, 130, Outcome::EnemyHp, true},
    // Bout 6, the last: parts 121, 122 and 123.
    GuardRound("parts 121, 122 and 123: specials 2, 6 and 10", {2, 6, 10}, 3, 2),
};

}  // namespace SampleArena
