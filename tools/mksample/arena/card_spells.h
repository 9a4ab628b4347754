// The arena's card of the party's spells the first card leaves out ("arena_spells.txt";
// its checks are the suite ArenaSpells). Its scripted battles are 22-27.
#pragma once

namespace SampleArena {

constexpr Bout kSpellBouts[] = {
    {22, {9, 8, 28, 28}},
    {23, {9, 4, 28, 28}},
    {24, {9, 4, 28, 28}},
    {25, {1, 9, 28, 28}},
    {26, {5, 9, 28, 28}},
    {27, {1, 9, 28, 28}, 0},
    kPartsOf3With124Bout,
};
// Character 9's spells past row 10 (20 and 21), character 5's 15-17 (rows
// 2-4), character 8's support spells and character 4's revivals and cures:
// the new game's records (data/party_tables.h).
// Here nobody carries a condition, so the cures show their cost; the cures
// card (card_cures.h) has 24-27 take away what monsters left.
constexpr Effect kSpellEffects[] = {
    // Bout 0
    {"spell 12 (character 9 on enemy slot 1)", kKey2, Menu::Spell, 7, 12, kKeyW, 130, Outcome::EnemyHp},
    {"spell 31 (character 8 on the front row)", kKey3, Menu::Spell, 0, 31, kKeyQ, 130, Outcome::Conditions},
    {"spell 32 (character 8 on the back row)", kKey3, Menu::Spell, 1, 32, kKey1, 130, Outcome::Conditions},
    {"spell 35 (character 8 on the party)", kKey3, Menu::Spell, 2, 35, 0, 130, Outcome::Statuses},
    {"spell 36 (character 8 on the party)", kKey3, Menu::Spell, 3, 36, 0, 130, Outcome::Statuses},
    {"spell 37 (character 8 on the party)", kKey3, Menu::Spell, 4, 37, 0, 130, Outcome::Statuses},
    {"spell 38 (character 8 on the front row)", kKey3, Menu::Spell, 5, 38, kKeyQ, 130, Outcome::Statuses},
    {"spell 39 (character 8 on the back row)", kKey3, Menu::Spell, 6, 39, kKey1, 130, Outcome::Statuses},
    {"spell 40 (character 8 on the front row)", kKey3, Menu::Spell, 7, 40, kKeyQ, 130, Outcome::Statuses},
    {"spell 13 (character 9 on every enemy)", kKey2, Menu::Spell, 8, 13, 0, 190, Outcome::EnemyHp},
    {"spell 2 (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 600, {}, 0, 2},
    // Bout 1
    {"spell 22 (character 4 on character 9)", kKey3, Menu::Spell, 1, 22, kKey2, 290, Outcome::MemberMp},
    {"spell 23 (character 4 on character 9)", kKey3, Menu::Spell, 2, 23, kKey2, 130, Outcome::MemberMp},
    {"spell 24 (character 4 on itself)", kKey3, Menu::Spell, 3, 24, kKey3, 130, Outcome::MemberMp},
    {"spell 25 (character 4 on character 9)", kKey3, Menu::Spell, 4, 25, kKey2, 130, Outcome::MemberMp},
    {"spell 2 (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 2
    {"spell 26 (character 4 on character 9)", kKey3, Menu::Spell, 5, 26, kKey2, 290, Outcome::MemberMp},
    {"spell 27 (character 4 on character 9)", kKey3, Menu::Spell, 6, 27, kKey2, 130, Outcome::MemberMp},
    {"spell 28 (character 4 on character 9)", kKey3, Menu::Spell, 7, 28, kKey2, 130, Outcome::MemberMp},
    {"spell 29 (character 4 on character 9)", kKey3, Menu::Spell, 8, 29, kKey2, 130, Outcome::MemberMp},
    {"spell 30 (character 4 on character 9)", kKey3, Menu::Spell, 9, 30, kKey2, 130, Outcome::MemberMp},
    {"spell 2 (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 3: the heals once monster 4 has struck, the drain of its MP.
    {"spell 41 (character 1 on enemy slot 4)", kKey2, Menu::Spell, 15, 41, 0, 340, Outcome::EnemyMp},
    {"spell 2 (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 20 (character 9 on character 1)", kKey3, Menu::Spell, 11, 20, kKey2, 190, Outcome::PartyHp},
    // The party is whole again after spell 20: spell 21 shows its cost here,
    // its healing with the animations off (bout 5).
    {"spell 21 (character 9 on the party)", kKey3, Menu::Spell, 12, 21, 0, 330, Outcome::MemberMp, false, 300, {}, 0, 2},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 190, Outcome::EnemyHp},
    {"spell 11 (character 1 on every enemy)", kKey2, Menu::Spell, 11, 11, 0, 190, Outcome::EnemyHp},
    {"spell 19 (character 9 on the party)", kKey3, Menu::Spell, 10, 19, 0, 190, Outcome::PartyHp},
    {"spell 2 (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 190, Outcome::EnemyHp, true, 600, {}, 0, 2},
    // Bout 4: character 5's dark summon and void spells.
    {"spell 16 (character 5 on enemy slot 4)", kKey2, Menu::Spell, 3, 16, 0, 290, Outcome::EnemyHp},
    {"spell 17 (character 5 on enemy slot 4)", kKey2, Menu::Spell, 4, 17, 0, 190, Outcome::EnemyHp},
    {"spell 15 (character 5 on every enemy)", kKey2, Menu::Spell, 2, 15, 0, 250, Outcome::EnemyHp, false, 300, {}, 0, 2},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 190, Outcome::EnemyHp},
    {"spell 2 (character 9 on every enemy)", kKey3, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 190, Outcome::EnemyHp, true, 600, {}, 0, 2},
    // Bout 5: the battle animations off.
    {"spell 12 (character 9 on enemy slot 4)", kKey3, Menu::Spell, 7, 12, 0, 335, Outcome::EnemyHp},
    {"spell 41 (character 1 on enemy slot 4)", kKey2, Menu::Spell, 15, 41, 0, 165, Outcome::EnemyMp},
    {"spell 21 (character 9 on the party)", kKey3, Menu::Spell, 12, 21, 0, 150, Outcome::PartyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 150, Outcome::EnemyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 150, Outcome::EnemyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 150, Outcome::EnemyHp},
    {"spell 13 (character 9 on every enemy)", kKey3, Menu::Spell, 8, 13, 0, 150, Outcome::EnemyHp, true, 360},
    // Bout 6, the last (the animations on again): parts 123, 124 and 125.
    GuardRound("parts 123, 124 and 125: special 18 (part 125)", {18}, 0, 2),
    GuardRound("parts 123, 124 and 125: special 14 (part 124, the parts' defence raised)", {14}, 0, 2),
};

}  // namespace SampleArena
