// The sample arena: west of where a new game starts on the village, a
// touch zone (the arena's gate) starts the arena's next bout, a scripted
// battle whose party make-up the bout sets first. Its timeline, "arena.txt",
// plays a new game into the arena and there uses one effect after another
// from the battle's menus, each in a slot of frames of its own, with a frame
// in the middle of the effect and a state dump once it is over. One source
// serves mksample (the script, the files and the timeline) and the
// end-to-end test that plays it (tests/e2e/arena_test.cpp).
//
// To add an effect, add a row to kArenaEffects (and, for another party or
// other monsters, a bout to kArenaBouts).
#pragma once

#include <cstdint>
#include <string>

#include "tools/mksample/sample_road.h"

namespace SampleArena {

// The gate: touch zone 1 of the village (8-pixel cells), a strip of grass
// west of the new game's entry point, and the village script's block that
// starts the arena's event scene ("SCR/evt002.scr"), which starts the next
// bout (story variable kBoutVar counts the bouts started; past the last
// bout the last one is fought again).
constexpr int kGateZone = 1;
constexpr int kGateX0 = 20, kGateY0 = 46, kGateX1 = 40, kGateY1 = 58;
constexpr int kGateBlock = 4;
constexpr int kBoutScene = 2;
constexpr int kBoutVar = 11;

// A bout: the scripted battle (1-21; its row names the monsters) and the
// party's roster (character ids, 28 an empty slot).
struct Bout {
    int battle;
    int roster[4];
};
// Bout 0: characters 1 and 0 of the new game's records against scripted
// battle 21's six monsters (rows 0-5, the weakest of the table); bout 1 the
// same monsters again, character 5 in place of character 0.
// Bout 2 characters 1 and 0 again, for the techniques not used before.
// Each bout fills the party's gauges first.
// Bout 3 characters 2 and 4.
constexpr Bout kBouts[] = {{21, {1, 0, 28, 28}}, {21, {1, 5, 28, 28}}, {21, {1, 0, 28, 28}}, {21, {2, 4, 28, 28}}};
constexpr int kBoutCount = static_cast<int>(sizeof kBouts / sizeof kBouts[0]);

// The battle menus an effect is chosen from (the member ring's F2, F3, F4).
enum class Menu { Spell, Technique, Item };
// What the state after the effect must show changed.
enum class Outcome { EnemyHp, MemberHp, MemberMp, MemberSp, ItemCount };

// One effect of the timeline: the member who uses it (its formation
// position's key: '2' for position 1, '3' for 2), the list, its row and the
// entry the row holds
// (clicked: the list's rows take no keys until the pointer has chosen one;
// a row past the tenth, which the list shows without scrolling, is reached
// with the pointer resting on the tenth and keypad 2 scrolling the list a
// row at a time, then decided with Enter), the key that
// chooses its target (the battle screen's shortcuts: for enemies 1, 2, 3
// the back slots 3-5 and Q, W, E the front slots 0-2; for members 1, 2, 3,
// Q, W, E the formation positions 0-5; 0 when the list enters it at once),
// the frame of its slot that shows it in the middle of its animation, and
// what the state after it shows.
struct Effect {
    const char* name;
    int memberKey;
    Menu menu;
    int row;
    int id;  // the spell, technique or item the row holds
    int targetKey;
    int shotAt;
    Outcome outcome;
    // The effect wins the battle: Enter closes the result window at
    // resultAt and the party is back in the village by kAfterAt; the next
    // slot walks west into the gate again for the next bout, whose command
    // menu waits by kBoutKeys.
    bool wins = false;
    // The frame of its slot at which Enter closes the result window.
    int resultAt = 300;
};

// Bout 0's party: character 1 (formation position 1, key '2'; its spells
// 0-11, 14, 33, 34, 41 in list order) and character 0 (position 2, key '3';
// its spells 6 and 18). The targets keep monster 4 (slot 4, the toughest)
// alive to the end, so that the battle lasts.
constexpr int kKey1 = 49, kKey2 = 50, kKey3 = 51, kKeyQ = 81, kKeyW = 87, kKeyE = 69;
constexpr Effect kEffects[] = {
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
    {"technique 3 (character 1, entered at once)", kKey2, Menu::Technique, 1, 3, 0, 130, Outcome::MemberSp},
    {"technique 5 (character 0 on character 1)", kKey3, Menu::Technique, 1, 5, kKey2, 130, Outcome::MemberSp},
    // One enemy left: the group spells enter at once.
    {"spell 4, ice pillar (character 1 on enemy slot 4's group)", kKey2, Menu::Spell, 4, 4, 0, 130, Outcome::EnemyHp},
    {"spell 7, wind slash (character 1 on enemy slot 4's group)", kKey2, Menu::Spell, 7, 7, 0, 130, Outcome::EnemyHp},
    {"spell 2, fire bird (character 1 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true},
    // Bout 1: character 5 (position 2, key '3'; its spells 0 and 9).
    {"technique 0 (character 5 on enemy slot 1)", kKey3, Menu::Technique, 0, 0, kKeyW, 130, Outcome::MemberSp},
    {"spell 9, thunder ball (character 5 on enemy slot 0)", kKey3, Menu::Spell, 1, 9, kKeyQ, 130, Outcome::MemberMp},
    {"technique 5 (character 5, target key E)", kKey3, Menu::Technique, 1, 5, kKeyE, 130, Outcome::MemberSp},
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
    {"technique 4 (character 1 on itself)", kKey2, Menu::Technique, 2, 4, kKey2, 130, Outcome::MemberSp},
    {"technique 5 (character 1 on character 0)", kKey2, Menu::Technique, 3, 5, kKey3, 130, Outcome::MemberSp},
    {"technique 6 (character 1, entered at once)", kKey2, Menu::Technique, 4, 6, 0, 130, Outcome::MemberSp},
    {"technique 9 (character 0 on enemy slot 4)", kKey3, Menu::Technique, 2, 9, kKey2, 130, Outcome::MemberSp},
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
    {"technique 5 (character 2 on enemy slot 4)", kKey2, Menu::Technique, 1, 5, kKey2, 130, Outcome::MemberSp},
};
constexpr int kEffectCount = static_cast<int>(sizeof kEffects / sizeof kEffects[0]);

// Frames, counted as the road counts them (SampleRoad::kTitleFrames on).
// The walk west into the gate; the battle's command menu is open by
// kFirstSlot. Each effect has kSlotFrames: its keys from the slot's start,
// the frame in its middle at its row's shotAt, the state after it at kAfterAt (the
// menu waiting for the next round's commands: a round that ran longer is a
// hang).
constexpr int kWalk = SampleRoad::kTitleFrames + 40;
constexpr int kFirstSlot = SampleRoad::kTitleFrames + 120;
constexpr int kSlotFrames = 480;
constexpr int kAfterAt = 440;
constexpr int kBoutKeys = 120;
constexpr int SlotStart(int k) { return kFirstSlot + k * kSlotFrames; }
constexpr int kEndFrame = SlotStart(kEffectCount) + 20;
// Where the list's first row is clicked (each next row 24 lower), and where
// the pointer then rests, over nothing.
constexpr int kRowX = 360, kRowY = 150, kRowHeight = 24;
constexpr int kListRows = 10;
constexpr int kScrollFrames = 12;  // the list's panel scrolls one row
constexpr int kRestX = 632, kRestY = 470;
// The frame before the gate and in the battle before the first effect.
constexpr int kBeforeGate = kWalk - 2;
// In a bout after the first, the frame before its first effect's keys.
constexpr int BoutStart(int k) { return SlotStart(k) + kBoutKeys - 2; }
constexpr int kInArena = kFirstSlot - 2;

}  // namespace SampleArena

// The arena's timeline text ("arena.txt").
std::string SampleArenaTimeline();
