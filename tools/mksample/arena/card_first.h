// The arena's first card ("arena.txt"): characters 1, 0, 5, 2 and 4 with
// their first spells and techniques and the herb, against scripted battle
// 21's six monsters (rows 0-5, the weakest of the table).
#pragma once

namespace SampleArena {

// Bout 0: characters 1 and 0 of the new game's records against scripted
// battle 21's six monsters (rows 0-5, the weakest of the table); bout 1 the
// same monsters again, character 5 in place of character 0.
// Bout 2 characters 1 and 0 again, for the techniques not used before.
// Each bout fills the party's gauges first.
// Bout 3 characters 2 and 4.
constexpr Bout kFirstBouts[] = {{21, {1, 0, 28, 28}}, {21, {1, 5, 28, 28}}, {21, {1, 0, 28, 28}}, {21, {2, 4, 28, 28}}};

// Bout 0's party: character 1 (formation position 1, key '2'; its spells
// 0-11, 14, 33, 34, 41 in list order) and character 0 (position 2, key '3';
// its spells 6 and 18). The targets keep monster 4 (slot 4, the toughest)
// alive to the end, so that the battle lasts.
constexpr Effect kFirstEffects[] = {
    {"spell 0, fire ball (character 1 on enemy slot 1)", kKey2, Menu::Spell, 0, 0, kKeyW, 130, Outcome::EnemyHp},
    {"spell 3, flying snow (character 1 on enemy slot 0)", kKey2, Menu::Spell, 3, 3, kKeyQ, 130, Outcome::EnemyHp},
    {"spell 6, wind blade (character 1 on enemy slot 2)", kKey2, Menu::Spell, 6, 6, kKeyE, 130, Outcome::EnemyHp},
    {"spell 9, thunder ball (character 1 on enemy slot 5)", kKey2, Menu::Spell, 9, 9, kKey3, 130, Outcome::EnemyHp},
    {"item 0 (character 1 on itself)", kKey2, Menu::Item, 0, 0, kKey2, 130, Outcome::ItemCount},
    {"technique 0 (character 1 on enemy slot 3)", kKey2, Menu::Technique, 0, 0, kKey1, 130, Outcome::EnemyHp},
    {"technique 0 (character 0 on enemy slot 4)", kKey3, Menu::Technique, 0, 0, kKey2, 130, Outcome::EnemyHp},
    {"spell 6, wind blade (character 0 on enemy slot 4)", kKey3, Menu::Spell, 0, 6, kKey2, 130, Outcome::EnemyHp},
    {"spell 18, healing (character 0 on itself)", kKey3, Menu::Spell, 1, 18, kKey3, 130, Outcome::MemberMp},
    {"spell 1, fire pillar (character 1 on enemy slot 3's group)", kKey2, Menu::Spell, 1, 1, kKey1, 130, Outcome::EnemyHp},
    {"technique 3 (character 1, entered at once)", kKey2, Menu::Technique, 3, 3, 0, 130, Outcome::MemberSp},
    {"technique 5 (character 0 on character 1)", kKey3, Menu::Technique, 5, 5, kKey2, 130, Outcome::MemberSp},
    // One enemy left: the group spells enter at once.
    {"spell 4, ice pillar (character 1 on enemy slot 4's group)", kKey2, Menu::Spell, 4, 4, 0, 130, Outcome::EnemyHp},
    {"spell 7, wind slash (character 1 on enemy slot 4's group)", kKey2, Menu::Spell, 7, 7, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 1: character 5 (position 2, key '3'; its spells 0 and 9).
    {"technique 0 (character 5 on enemy slot 1)", kKey3, Menu::Technique, 0, 0, kKeyW, 130, Outcome::MemberSp},
    {"spell 9, thunder ball (character 5 on enemy slot 0)", kKey3, Menu::Spell, 1, 9, kKeyQ, 130, Outcome::MemberMp},
    {"technique 5 (character 5, target key E)", kKey3, Menu::Technique, 5, 5, kKeyE, 130, Outcome::MemberSp},
    // Character 1's spells past the list's tenth row (scrolled to) and its
    // spells on every enemy, the caster's MP showing each was cast.
    // Sleep and confusion at level 3 fall on every enemy: entered at once.
    {"spell 33, sleep (character 1 on every enemy)", kKey2, Menu::Spell, 13, 33, 0, 190, Outcome::MemberMp},
    {"spell 34, confusion (character 1 on every enemy)", kKey2, Menu::Spell, 14, 34, 0, 190, Outcome::MemberMp},
    {"spell 14 (character 1 on enemy slot 4)", kKey2, Menu::Spell, 12, 14, kKey2, 190, Outcome::MemberMp},
    {"spell 10, thunder pillar (character 1 on enemy slot 4's group)", kKey2, Menu::Spell, 10, 10, kKey2, 190, Outcome::MemberMp},
    {"spell 5 (character 1 on every enemy)", kKey2, Menu::Spell, 5, 5, 0, 130, Outcome::MemberMp},
    {"spell 8 (character 1 on every enemy)", kKey2, Menu::Spell, 8, 8, 0, 130, Outcome::MemberMp},
    {"spell 11 (character 1 on every enemy)", kKey2, Menu::Spell, 11, 11, 0, 190, Outcome::MemberMp, true},
    // Bout 2: character 1's techniques 4-6 (list rows 2-4) and character
    // 0's technique 9 (row 2); character 1's spells on every enemy again.
    {"technique 4 (character 1 on itself)", kKey2, Menu::Technique, 4, 4, kKey2, 130, Outcome::MemberSp},
    {"technique 5 (character 1 on character 0)", kKey2, Menu::Technique, 5, 5, kKey3, 130, Outcome::MemberSp},
    {"technique 6 (character 1, entered at once)", kKey2, Menu::Technique, 6, 6, 0, 130, Outcome::MemberSp},
    {"technique 9 (character 0 on enemy slot 4)", kKey3, Menu::Technique, 9, 9, kKey2, 130, Outcome::MemberSp},
    {"spell 11 (character 1 on every enemy)", kKey2, Menu::Spell, 11, 11, 0, 190, Outcome::MemberMp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::MemberMp},
    {"spell 5 (character 1 on every enemy)", kKey2, Menu::Spell, 5, 5, 0, 130, Outcome::MemberMp},
    {"spell 8 (character 1 on every enemy)", kKey2, Menu::Spell, 8, 8, 0, 130, Outcome::MemberMp},
    {"spell 11 (character 1 on every enemy)", kKey2, Menu::Spell, 11, 11, 0, 190, Outcome::MemberMp, true, 360},
    // Bout 3: character 2 (key '2'; techniques 0, 5, 7) and character 4
    // (key '3'; techniques 0, 5). The six monsters overcome these two in
    // the fourth round: only three rounds are played.
    {"technique 0 (character 2 on enemy slot 4)", kKey2, Menu::Technique, 0, 0, kKey2, 130, Outcome::MemberSp},
    {"technique 0 (character 4 on enemy slot 4)", kKey3, Menu::Technique, 0, 0, kKey2, 130, Outcome::MemberSp},
    {"technique 5 (character 2 on enemy slot 4)", kKey2, Menu::Technique, 5, 5, kKey2, 130, Outcome::MemberSp},
};
}  // namespace SampleArena
