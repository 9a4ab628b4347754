// The arena's card of the spells monsters cast ("arena_enemy_spells.txt";
// its checks are the suite ArenaEnemySpells). Its scripted battles are 46-51.
// Each row names what a monster chose in the round (the state's enemy_acts)
// while the party guards, and what the spell changed: the party's HP, a
// member's condition, a status of the party or of the monsters, or, where
// the round shows nothing else, the casters' MP.
#pragma once

namespace SampleArena {

// Characters 9 and 8, the sturdiest of the new game's records, in every
// bout; each bout fills their gauges first.
constexpr Bout kEnemySpellBouts[] = {{46, {9, 8, 28, 28}}, {47, {9, 8, 28, 28}}, {48, {9, 8, 28, 28}},
                                     {49, {9, 8, 28, 28}}, {50, {9, 8, 28, 28}}, {51, {9, 8, 28, 28}}};
constexpr Effect kEnemySpellEffects[] = {
    // Bout 0: monster 14 (actions 9, 13, 41, 70), 129 (86-89) and 130 (74-77)
    // against characters 9 and 8, who guard; character 9 ends it.
    {"spell 40, slowness (monster 130 on the party)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 40}},
    {"spell 9, thunder ball (monster 14 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 9}},
    {"spell 9 again (monster 14 on a member)", kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 9}},
    {"spell 6, wind blade (monster 14 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 6}},
    {"spell 37, swiftness (monster 129 on its allies)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 37}},
    {"spell 6 again (monster 14 on a member)", kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 6}},
    {"spell 9 again (monster 14 on a member)", kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 9}},
    {"spell 39, defence down (monster 14 on the party)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 39}},
    {"spell 40 again, at level 2 (monster 130 on the party)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 40}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 380},
    // Bout 1: monsters 8 (actions 0, 54, 62, 5) and 10 (0, 58, 21, 66); the
    // first row of a later bout shows its effect later (the bout's keys follow
    // the walk into the gate).
    {"spell 34, confusion (monster 8 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 280, Outcome::Conditions, false, 300, {2, 34}},
    {"spell 34 again (monster 8 on the row): its MP fell",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::EnemyMp, false, 300, {2, 34}},
    {"spell 32, technique seal (monster 8 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Conditions, false, 300, {2, 32}},
    {"spell 18, healing (character 9 on itself)", kKey2, Menu::Spell, 9, 18, kKey2, 130, Outcome::MemberMp},
    {"spell 38, attack down (monster 10 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 38}},
    {"spell 14, dark mist (monster 10 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 14}},
    {"spell 33, sleep (monster 10 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Conditions, false, 300, {2, 33}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 380},
    // Bout 2: monsters 26 (actions 2, 0, 42, 26) and 24 (0, 0, 51, 0); character
    // 9's fire ball hurts monster 26, which heals itself; character 8's
    // technique 0 ends the bout.
    {"spell 0, fire ball (monster 26 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 280, Outcome::PartyHp, false, 300, {2, 0}},
    {"spell 31, spell seal (monster 24 on a row), character 9's fire ball on monster 26",
     kKey2, Menu::Spell, 0, 0, kKeyQ, 130, Outcome::Conditions, false, 300, {2, 31}},
    {"spell 18, healing (monster 26 on itself)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::EnemyMp, false, 300, {2, 18}},
    {"technique 0 (character 8 on monster 24), monster 26 healing itself again",
     kKey3, Menu::Technique, 0, 0, kKeyW, 130, Outcome::MemberSp, false, 300, {2, 18}},
    {"technique 0 (character 8 on monster 26)", kKey3, Menu::Technique, 0, 0, kKeyQ, 130, Outcome::MemberSp, true, 380},
    // Bout 3: monsters 40 (actions 14, 30, 98, 83) and 37 (0, 90, 0, 0).
    {"spell 4, ice pillar (monster 40 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 280, Outcome::PartyHp, false, 300, {2, 4}},
    {"spell 4 again (monster 40 on a row)", kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 4}},
    {"spell 41, mana drain (monster 37 on character 9)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::MemberMp, false, 300, {2, 41}},
    {"spell 9, thunder ball (monster 40 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 9}},
    {"spell 36, defence up (monster 40 on its allies)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::Statuses, false, 300, {2, 36}},
    {"spell 9 again (monster 40 on a member)", kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 9}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 380},
    // Bout 4: monsters 127 (actions 46-49), 128 (45) and 9 (5, 13, 41, 0); the
    // fire balls hurt the healers, whose MP lasts for two heals each.
    {"spell 3, flying snow (monster 9 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 280, Outcome::PartyHp, false, 300, {2, 3}},
    {"spell 0, fire ball (character 9 on monster 127), monster 9 casting spell 3 again",
     kKey2, Menu::Spell, 0, 0, kKeyQ, 130, Outcome::EnemyHp, false, 300, {2, 3}},
    {"spell 19, healing all (monster 127 on its allies)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::EnemyMp, false, 300, {2, 19}},
    {"spell 0, fire ball (character 9 on monster 128), monster 9 casting spell 3 again",
     kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp, false, 300, {2, 3}},
    {"spell 20, strong healing (monster 128 on itself)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::EnemyMp, false, 300, {2, 20}},
    {"spell 6, wind blade (monster 9 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 6}},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 380},
    // Bout 5, the last: monsters 53 (actions 27, 31, 35, 39) and 82 (19, 20, 25,
    // 78), too strong to be fought off; character 9 heals the party between
    // their rounds.
    {"spell 35, attack up (monster 82 on its allies)",
     kKey2, Menu::Guard, 0, 0, 0, 280, Outcome::Statuses, false, 300, {2, 35}},
    {"spell 7, wind slash (monster 53 on a row), character 9 healing the party",
     kKey2, Menu::Spell, 10, 19, 0, 130, Outcome::PartyHp, false, 300, {2, 7}},
    {"spell 1, fire pillar (monster 82 on a row)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 1}},
    {"spell 10, thunder pillar (monster 53 on a row), character 9 healing the party",
     kKey2, Menu::Spell, 10, 19, 0, 130, Outcome::PartyHp, false, 300, {2, 10}},
    {"spell 12, cross light (monster 82 on a member)",
     kKey2, Menu::Guard, 0, 0, 0, 130, Outcome::PartyHp, false, 300, {2, 12}},
};

}  // namespace SampleArena
