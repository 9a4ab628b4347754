// The arena's card of the monsters' specials of types 21-34 ("arena_enemy_skills.txt";
// its checks are the suite ArenaEnemySkills). Its scripted battles are 52-57.
//
// Each bout puts two monsters of behaviour pattern 0 (their action columns
// 51-54 drawn 40/30/20/10 %) against two members; the rounds were chosen
// where the draws (seeded by the clock at the moment the commands are
// committed, so fixed by the slot and the keys of its row) give the special
// named. A row checks the special chosen and what it leaves: the enemy's
// status for the ones on itself (21, 28, 29), the party's HP for the rest.
// The specials of types 30-34 belong to bosses that no party of the
// sample's new-game records outlasts or defeats, so they meet the party in
// the card's last bout (scripted battle 55), which is never won: bosses 104,
// 105 and 107 (specials 32-34). Specials 30 (boss 100, only below half its
// HP) and 31 (boss 101) are the items card's: the bosses' echoes there
// (monsters 133 and 134, behaviour patterns 8 and 9) can be worn down.
#pragma once

namespace SampleArena {

// Bout 0: monsters 7 (special 21, action 94 in column 52) and 15 (special
// 23, action 96 in columns 52 and 54) against characters 8 and 9. Bout 1:
// monsters 21 (special 28, action 101) and 28 (special 22, action 95). Bout
// 2: monsters 34 (special 26, action 99) and the stone guard
// (kMonsterStoneGuard: specials 29, 25, 27, 24 by actions 102, 98, 100, 97)
// against characters 1 and 9, character 1's defence low enough for the
// strikes to show. Character 9's fire bird ends each of these bouts.
constexpr Bout kEnemySkillBouts[] = {
    {52, {8, 9, 28, 28}}, {53, {8, 9, 28, 28}}, {54, {1, 9, 28, 28}}, {55, {8, 9, 28, 28}}};
constexpr Effect kEnemySkillEffects[] = {
    {"spell 19 (character 9 on every member), special 21 (monster 7 gathers its might)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::Statuses, false, 300, {3, 21}},
    {"spell 19 (character 9 on every member)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::MemberMp},
    {"spell 19 (character 9 on every member)", kKey3, Menu::Spell, 10, 19, 0, 130, Outcome::MemberMp},
    {"special 23 (monster 15 on every member)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 23}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    {"item 0, herb (character 9 on itself)", kKey3, Menu::Item, 0, 0, kKey3, 130, Outcome::ItemCount},
    {"special 28 (monster 21 in fury)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::Statuses, false, 300, {3, 28}},
    {"item 0, herb (character 9 on itself), special 22 (monster 28 on one member)", kKey3, Menu::Item, 0, 0, kKey3, 130, Outcome::PartyHp, false, 300, {3, 22}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    {"special 29 (monster 127 hardens itself)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::Statuses, false, 300, {3, 29}},
    {"special 26 (monster 34's strikes on one member)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 26}},
    {"special 24 (monster 127 through a column)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 24}},
    {"special 27 (monster 127's strikes on one member)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 27}},
    {"special 25 (monster 127 through a column)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 25}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 360},
    // Bout 3 (the card's last): the bosses 104, 105 and 107 (behaviour
    // patterns 10-12) against characters 8 and 9; character 8 falls in the
    // second round, character 9 stands to the end.
    {"item 0, herb (character 9 on itself), special 33 (monster 105 on a column)", kKey3, Menu::Item, 0, 0, kKey3, 130, Outcome::PartyHp, false, 300, {3, 33}},
    {"special 34 (monster 107 on a column)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 34}},
    {"special 32 (monster 104 on a column)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 32}},
    {"special 33 (monster 105 on a column)", kKey2, Menu::Guard, 0, 0, 0, 240, Outcome::PartyHp, false, 300, {3, 33}},
};

}  // namespace SampleArena
