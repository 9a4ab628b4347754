// The arena's card of every battle item ("arena_items.txt"; its checks are
// the suite ArenaItems). Its scripted battles are 28-33.
//
// The new game holds only herbs (item 0) of the battle items; the card's
// timeline first opens a stack of chests at the south end of the first path
// (sample_arena.h), one of each other item that a battle can use (those with
// an action of their own: 1-17, 19, 20, 41-48, 52, 53, 55, 58). The battle's item list
// shows the held items in id order; the items are used in that order too
// (but for those kept for the second bout), so that the next one stands
// near the top of the list, where no scrolling is needed.
#pragma once

namespace SampleArena {

// The items of the card's chests, one each.
constexpr int kItemChests[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 19, 20, 41, 42, 43, 44, 45, 46, 47, 48, 52, 53, 55, 58};

// Bout 0: characters 1 and 0 against three slimes (slots 0-2, monsters
// 0-2) and monster 4 (slot 4: its MP and specials for the drains; immune
// to conditions and to the paralysis of item 52). Bout 1: the same party
// against a poison rat (monster 25, slot 1), whose blows poison.
constexpr Bout kItemBouts[] = {{28, {1, 0, 28, 28}}, {29, {1, 0, 28, 28}}, {66, {9, 8, 28, 28}}, kPartsOf4Bout};

// Character 1 (position 1, key '2') uses every item; character 0
// (position 2, key '3') guards, or is the item's target. In bout 0 the
// cures find nobody with a condition (only the items line shows them
// used); the monsters' blows leave HP for the heals to restore.
constexpr Effect kItemEffects[] = {
    {"item 1 (character 1 on character 0)", kKey2, Menu::Item, 1, 1, kKey3, 110, Outcome::PartyHp},
    {"item 2 (character 1 on character 0)", kKey2, Menu::Item, 1, 2, kKey3, 110, Outcome::PartyHp},
    {"item 3 (character 1 on every member)", kKey2, Menu::Item, 1, 3, 0, 110, Outcome::PartyHp},
    {"item 4 (character 1 on itself)", kKey2, Menu::Item, 1, 4, kKey2, 110, Outcome::ItemCount},
    {"item 5 (character 1 on itself)", kKey2, Menu::Item, 1, 5, kKey2, 110, Outcome::ItemCount},
    {"item 6 (character 1 on itself)", kKey2, Menu::Item, 1, 6, kKey2, 110, Outcome::MemberHp},
    {"item 8 (character 1 on character 0)", kKey2, Menu::Item, 2, 8, kKey3, 110, Outcome::ItemCount},
    {"item 9 (character 1 on character 0)", kKey2, Menu::Item, 2, 9, kKey3, 110, Outcome::ItemCount},
    {"item 10 (character 1 on character 0)", kKey2, Menu::Item, 2, 10, kKey3, 110, Outcome::ItemCount},
    {"item 11 (character 1 on character 0)", kKey2, Menu::Item, 2, 11, kKey3, 110, Outcome::ItemCount},
    {"item 12, the hammer (character 1 on character 0)", kKey2, Menu::Item, 2, 12, kKey3, 110, Outcome::ItemCount},
    {"item 13 (character 1 on character 0)", kKey2, Menu::Item, 2, 13, kKey3, 110, Outcome::ItemCount},
    {"item 14 (character 1 on character 0)", kKey2, Menu::Item, 2, 14, kKey3, 110, Outcome::ItemCount},
    {"item 15 (character 1 on character 0)", kKey2, Menu::Item, 2, 15, kKey3, 110, Outcome::ItemCount},
    // Monster 4 has knocked character 0 out by now: the revival stands it up.
    {"item 17 (character 1 on character 0)", kKey2, Menu::Item, 3, 17, kKey3, 110, Outcome::Conditions},
    {"item 19, poison (character 1 on enemy slot 0)", kKey2, Menu::Item, 3, 19, kKeyQ, 110, Outcome::Conditions},
    {"item 20, paralysis (character 1 on enemy slot 2)", kKey2, Menu::Item, 3, 20, kKeyE, 110, Outcome::Conditions},
    {"item 41 (character 1 on every member)", kKey2, Menu::Item, 3, 41, 0, 110, Outcome::PartyHp},
    {"item 42 (character 1 on every member)", kKey2, Menu::Item, 3, 42, 0, 110, Outcome::ItemCount},
    {"item 43 (character 1 on every member)", kKey2, Menu::Item, 3, 43, 0, 110, Outcome::ItemCount},
    {"item 45, HP drain (character 1 on enemy slot 4)", kKey2, Menu::Item, 4, 45, kKey2, 110, Outcome::EnemyHp},
    {"item 46, MP drain (character 1 on enemy slot 4)", kKey2, Menu::Item, 4, 46, kKey2, 110, Outcome::EnemyMp},
    {"item 47, specials drain (character 1 on enemy slot 4)", kKey2, Menu::Item, 4, 47, kKey2, 110, Outcome::ItemCount},
    {"item 52, paralysis (character 1 on every enemy)", kKey2, Menu::Item, 5, 52, 0, 110, Outcome::Conditions},
    {"item 53, 150 damage (character 1 on every enemy)", kKey2, Menu::Item, 5, 53, 0, 110, Outcome::EnemyHp},
    {"item 55, the flying strike (character 1 on every enemy)", kKey2, Menu::Item, 5, 55, 0, 200, Outcome::EnemyHp,
     true},
    // Bout 1: the poison rat alone. Both members guard while it strikes;
    // the cures take away the poison it leaves on them (the herb heals
    // character 0 in between); item 58 defeats the rat.
    {"the rat's blows, poison on character 0 (every member guards)", 0, Menu::Guard, 0, 0, 0, 110, Outcome::Conditions},
    {"item 7, the poison cure (character 1 on character 0)", kKey2, Menu::Item, 1, 7, kKey3, 110, Outcome::Conditions},
    {"item 0, the herb (character 1 on character 0)", kKey2, Menu::Item, 0, 0, kKey3, 110, Outcome::PartyHp},
    {"the rat's blows, poison on character 0 (every member guards)", 0, Menu::Guard, 0, 0, 0, 110, Outcome::Conditions},
    {"item 16 (character 1 on character 0)", kKey2, Menu::Item, 1, 16, kKey3, 110, Outcome::Conditions},
    {"the rat's blows, poison on character 1 (every member guards)", 0, Menu::Guard, 0, 0, 0, 110, Outcome::Conditions},
    {"item 44 (character 1 on every member)", kKey2, Menu::Item, 1, 44, 0, 110, Outcome::Conditions},
    // Nobody has fallen: the alarm only rings.
    {"item 48, the alarm (character 1 on every member)", kKey2, Menu::Item, 1, 48, 0, 110, Outcome::ItemCount},
    {"item 58, instant defeat (character 1 on every enemy)", kKey2, Menu::Item, 1, 58, 0, 150, Outcome::EnemyHp, true,
     380},
    // Bout 2: the echoes of bosses 120, 100 and 101 (monsters 132-134)
    // against characters 9 (key '2') and 8: the fire bird brings them below
    // half their HP, where the first two choose their specials.
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, false, 300,
     {}, 0, 2},
    GuardRound("the echoes: specials 0 (of boss 120), 30 (of boss 100) and 31 (of boss 101)", {0, 30, 31}, 5, 2),
    {"spell 2, fire bird (character 9 on every enemy)", kKey2, Menu::Spell, 2, 2, 0, 130, Outcome::EnemyHp, true, 380},
    // Bout 3, the last: parts 121, 122, 123 and 125 (the card of the four
    // parts has the other parts' weakest specials).
    GuardRound("parts 121, 122, 123 and 125: special 17 (part 125)", {17}, 1, 2),
};

// The battle's item list row of each item effect: the held items (the new
// game's herbs and the chests' items; bout 0's monsters leave nothing
// behind in this play) below its id, as the effects before it have left
// them.
constexpr bool ItemRowsHold() {
    int held[60] = {5};
    for (int item : kItemChests) ++held[item];
    for (const Effect& e : kItemEffects) {
        if (e.menu != Menu::Item) continue;
        int row = 0;
        for (int i = 0; i < e.id; ++i) row += held[i] > 0;
        if (row != e.row || held[e.id] == 0) return false;
        --held[e.id];
    }
    return true;
}
static_assert(ItemRowsHold(), "an item effect's row is not where the battle's list shows its item");

}  // namespace SampleArena
