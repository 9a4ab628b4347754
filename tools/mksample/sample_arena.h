// The sample arena: south-west of where a new game starts on the village,
// a column of gates (touch zones), one for each of the arena's cards. A
// card is a run of bouts, each a scripted battle whose party make-up the
// bout sets first; its gate starts the card's next bout. Each card has a
// timeline of its own ("arena.txt", "arena_spells.txt", ...) that plays a
// new game into its gate and there uses one effect after another from the
// battle's menus (or lets the monsters act), each in a slot of frames of
// its own, with a frame in the middle of the effect and a state dump once
// it is over. One source serves mksample (the script, the files and the
// timelines) and the end-to-end test that plays them (tests/e2e/
// arena_test.cpp).
//
// To add an effect, add a row to a card's effects (tools/mksample/arena/
// card_*.h; for another party or other monsters, a bout to its bouts).
#pragma once

#include <cstdint>
#include <string>

#include "tools/mksample/sample_road.h"

namespace SampleArena {

// The gates: touch zones kGateZone + c of the village (8-pixel cells).
// Card 0's is a strip of grass west of the new game's entry point; the
// others lie in a column south of it, reached by walking south, then west.
// A gate's block (kGateBlock for card 0, kGateBlockBase + c for the others)
// points story variable kBoutVar into the card's bouts (at its first, unless
// it already is in them) and starts the arena's event scene ("SCR/
// evt002.scr"), which starts that bout and counts it; past the card's last
// bout its gate starts the first again.
constexpr int kGateZone = 1;
constexpr int kGateX0 = 20, kGateY0 = 52, kGateX1 = 40, kGateY1 = 54;
constexpr int kGateBlock = 4;
constexpr int kGateBlockBase = 20;
constexpr int kBoutScene = 2;
constexpr int kBoutVar = 11;
// The zones keep 16-pixel cells (a gate's 8-pixel bounds halved, the high
// ones reaching one cell further): card 0's gate covers the 16-pixel rows
// 26-28, card c > 0's the two rows from 27 + 2c, west of x 344.
// Cards kWestCards on have a second column of gates, east of the walks'
// column (16-pixel columns 24-31): the first in row 24, two rows north of
// the entry's, the others in the rows of the west column's cards 1-6; their
// walks turn east. Card kNorthWestCard's gate lies west in row 24, north of
// card 0's; card kNorthEastCard's north-east of the entry, reached by a walk
// east past the second column, then north (16-pixel column 32, rows 20-21).
constexpr int kWestCards = 8;
constexpr int kNorthWestCard = 15;
constexpr int kNorthEastCard = 16;
constexpr int kEastX0 = 48, kEastX1 = 60;
constexpr int kNorthRow = 24;
constexpr int kNorthEastX0 = 64, kNorthEastX1 = 66, kNorthEastY = 40;
constexpr bool GoesEast(int c) { return c >= kWestCards && c != kNorthWestCard && c != kNorthEastCard; }
constexpr int GateRow(int c) { return GoesEast(c) ? c - kWestCards : c; }
constexpr int GateY0(int c) {
    return c == 0                                                        ? kGateY0
           : c == kNorthEastCard                                         ? kNorthEastY
           : c == kNorthWestCard || (GoesEast(c) && GateRow(c) == 0) ? 2 * kNorthRow
                                                                        : 2 * (27 + 2 * GateRow(c));
}
constexpr int GateY1(int c) { return c == 0 ? kGateY1 : GateY0(c); }
constexpr int GateX0(int c) { return c == kNorthEastCard ? kNorthEastX0 : GoesEast(c) ? kEastX0 : kGateX0; }
constexpr int GateX1(int c) { return c == kNorthEastCard ? kNorthEastX1 : GoesEast(c) ? kEastX1 : kGateX1; }
constexpr int GateBlock(int c) { return c == 0 ? kGateBlock : kGateBlockBase + c; }

// A bout: the scripted battle (its row names the monsters; kCaveBout none:
// the party walks from the village into the cave until a monster is met)
// and the party's roster (character ids, 28 an empty slot). A bout after the first may first
// switch the battle animations (the settings screen's 戰鬥動畫: 0 off, 1 on)
// in the village before the walk into the gate; -1 leaves them as they are.
constexpr int kCaveBout = 0;
struct Bout {
    int battle;
    int roster[4];
    int animations = -1;
};

// The battle menus an effect is chosen from (the member ring's F2, F3, F4);
// Guard enters no effect: every member guards, and the round shows what the
// monsters chose.
enum class Menu { Spell, Technique, Item, Guard };
// What the state after the effect must show changed: the enemies' HP (sum
// fell), the using member's HP (changed), MP or SP (fell), the items, the
// party's HP (sum changed), a condition of a member or an enemy, a battle
// status of a member or an enemy, the enemies' MP (sum fell).
// Left: the party left the battle (back on the field where it was met).
// Ailed: the member of the target key carries the condition named after the
// round; Cured: it carried it before the round and no longer does.
enum class Outcome {
    EnemyHp, MemberHp, MemberMp, MemberSp, ItemCount, PartyHp, Conditions, Statuses, EnemyMp, Left, Ailed, Cured
};

// What a monster chose in the effect's round (the state dump's enemy_acts):
// kind 2 a spell, 3 a special (its type); kind 0 checks nothing.
struct EnemyAct {
    int kind = 0;
    int id = 0;
};

// One effect of a timeline: the member who uses it (its formation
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
    // slot walks into the card's gate again for the next bout, whose command
    // menu waits by BoutKeys(c).
    bool wins = false;
    // The frame of its slot at which Enter closes the result window.
    int resultAt = 300;
    // What the monsters must have chosen in the round (one each; kind 0
    // ends the list).
    EnemyAct acts[4] = {};
    // A duo technique's partner (its formation position's key; 0 none): in
    // the frame in the middle of the effect it holds a battle status (the
    // hold that keeps the round open while it plays its part).
    int partnerKey = 0;
    // The slots of kSlotFrames it takes (a long animation more than one):
    // the state after it is taken kAfterAt into its last.
    int slots = 1;
    // Frames its keys wait from the slot's start: the monsters' draws are
    // seeded by the clock when the commands are committed, so the wait
    // chooses the round whose draws give the specials named.
    int wait = 0;
    // shotAt counts from the frame its keys begin (after a bout's walk and
    // the wait) instead of from the slot's start.
    bool shotFromKeys = false;
    // The condition (game/party.h) an Ailed or Cured outcome names.
    int condition = -1;
};

constexpr int kKey1 = 49, kKey2 = 50, kKey3 = 51, kKeyQ = 81, kKeyW = 87, kKeyE = 69;

// A round in which every member guards and the monsters act, the party's
// HP its outcome: its keys wait `wait` frames (the round whose draws give
// what it shows), it takes `slots` slots and its frame in the middle comes
// `shotAfterKeys` after its keys began.
constexpr Effect GuardedRound(const char* name, int wait, int slots, int shotAfterKeys) {
    Effect e{name, kKey2, Menu::Guard, 0, 0, 0, shotAfterKeys, Outcome::PartyHp};
    e.wait = wait;
    e.slots = slots;
    e.shotFromKeys = true;
    return e;
}

}  // namespace SampleArena

#include "tools/mksample/arena/card_cures.h"
#include "tools/mksample/arena/card_enemy_skills.h"
#include "tools/mksample/arena/card_enemy_spells.h"
#include "tools/mksample/arena/card_final.h"
#include "tools/mksample/arena/card_final_parts.h"
#include "tools/mksample/arena/card_first.h"
#include "tools/mksample/arena/card_items.h"
#include "tools/mksample/arena/card_spells.h"
#include "tools/mksample/arena/card_techniques.h"
#include "tools/mksample/arena/card_techniques2.h"

namespace SampleArena {

// A card: its timeline, its bouts and its effects in the order played;
// optionally the items of chests that its timeline opens before the walk
// into its gate (one each).
struct Card {
    const char* timeline;
    const Bout* bouts;
    int boutCount;
    const Effect* effects;
    int effectCount;
    const int* chestItems = nullptr;
    int chestCount = 0;
};
template <size_t B, size_t E>
constexpr Card MakeCard(const char* timeline, const Bout (&bouts)[B], const Effect (&effects)[E]) {
    return {timeline, bouts, static_cast<int>(B), effects, static_cast<int>(E)};
}
template <size_t B, size_t E, size_t C>
constexpr Card MakeCard(const char* timeline, const Bout (&bouts)[B], const Effect (&effects)[E],
                        const int (&chestItems)[C]) {
    return {timeline, bouts, static_cast<int>(B), effects, static_cast<int>(E), chestItems, static_cast<int>(C)};
}
constexpr Card kCards[] = {
    MakeCard("arena.txt", kFirstBouts, kFirstEffects),
    MakeCard("arena_spells.txt", kSpellBouts, kSpellEffects),
    MakeCard("arena_items.txt", kItemBouts, kItemEffects, kItemChests),
    MakeCard("arena_techniques.txt", kTechniqueBouts, kTechniqueEffects),
    MakeCard("arena_techniques2.txt", kLateTechniqueBouts, kLateTechniqueEffects),
    MakeCard("arena_enemy_spells.txt", kEnemySpellBouts, kEnemySpellEffects),
    MakeCard("arena_enemy_skills.txt", kEnemySkillBouts, kEnemySkillEffects),
    MakeCard("arena_final.txt", kFinalBouts, kFinalEffects),
    MakeCard("arena_final_121.txt", kFinal121Bouts, kFinal121Effects),
    MakeCard("arena_final_122.txt", kFinal122Bouts, kFinal122Effects),
    MakeCard("arena_final_123.txt", kFinal123Bouts, kFinal123Effects),
    MakeCard("arena_final_124.txt", kFinal124Bouts, kFinal124Effects),
    MakeCard("arena_final_125.txt", kFinal125Bouts, kFinal125Effects),
    MakeCard("arena_final_pair.txt", kFinalPairBouts, kFinalPairEffects),
    MakeCard("arena_final_pair2.txt", kFinalPair2Bouts, kFinalPair2Effects),
    MakeCard("arena_final_parts4.txt", kFinalParts4Bouts, kFinalParts4Effects),
    MakeCard("arena_cures.txt", kCureBouts, kCureEffects),
};
static_assert(kCards[kNorthWestCard].bouts == kFinalParts4Bouts, "the north-west gate's card");
static_assert(kCards[kNorthEastCard].bouts == kCureBouts, "the north-east gate's card");
constexpr int kCardCount = static_cast<int>(sizeof kCards / sizeof kCards[0]);
// The bouts of every card in one run, as the event scene counts them: card
// c's first bout is FirstBout(c).
constexpr int FirstBout(int c) {
    int n = 0;
    for (int k = 0; k < c; ++k) n += kCards[k].boutCount;
    return n;
}
constexpr int kBoutCount = FirstBout(kCardCount);

// The cards' chests: one stack on the village (8-pixel cells) by the end of
// the last card's walk south, east of the walks' column and out of the
// road's sight, close enough that the decide key pressed there opens the
// next closed one. Chests kFirstChest on (the village's own chest is 0),
// their flags from kChestFlagBase on, card after card.
constexpr int kChestX8 = 52, kChestY8 = 84;
constexpr int kFirstChest = 1, kChestFlagBase = 64;
constexpr int FirstChest(int c) {
    int n = kFirstChest;
    for (int k = 0; k < c; ++k) n += kCards[k].chestCount;
    return n;
}
constexpr int kChestCount = FirstChest(kCardCount) - kFirstChest;
static_assert(kFirstChest + kChestCount <= 32, "a map holds 32 chests");
constexpr const Bout& BoutAt(int n) {
    int c = 0;
    while (n >= kCards[c].boutCount) n -= kCards[c++].boutCount;
    return kCards[c].bouts[n];
}

// Frames, counted as the road counts them (SampleRoad::kTitleFrames on).
// The walk into the card's gate (card 0: west; the others: south for
// WalkSouth(c) frames, then west); the battle's command menu is open by
// FirstSlot(c). Each effect has kSlotFrames (times its slots): its keys from
// the slot's start, the frame in its middle at its row's shotAt, the state
// after it at kAfterAt of its last slot (the menu waiting for the next
// round's commands: a round that ran longer is a hang).
constexpr int kWalk = SampleRoad::kTitleFrames + 40;
constexpr int kWalkWest = 16;
// The leader walks 8 pixels a frame; from the entry's row (y 416) to the
// middle of the gate's row.
constexpr int kSouthPixelsPerFrame = 8, kEntryY = 416;
constexpr int WalkSouth(int c) { return c == 0 ? 0 : (GateY0(c) * 8 + 8 - kEntryY) / kSouthPixelsPerFrame; }
constexpr int kSouthPause = 4;  // between the walk south and the walk west
// (A gate north of the entry's row: a walk north, WalkSouth(c) below 0.)
constexpr bool WalksNorth(int c) { return WalkSouth(c) < 0; }
// The north-east gate's walk goes east first, then north into its gate.
constexpr int kNorthEastWalk = 20;
constexpr int WalkFrames(int c) {
    return c == kNorthEastCard ? kNorthEastWalk : WalksNorth(c) ? -WalkSouth(c) : WalkSouth(c);
}
constexpr int WalkExtra(int c) { return c == 0 ? 0 : WalkFrames(c) + kSouthPause; }
// Before its first bout a card with chests walks on south to them (to the
// last row of the west column: ChestWalk(c) frames more), opens them (the decide key
// opens one, the treasure window opens and is closed by the decide key at
// kChestClose, and the leader walks again before kChestFrames), walks back
// north and pauses again before the walk west.
constexpr int kChestClose = 31, kChestFrames = 52;
constexpr int ChestWalk(int c) { return kCards[c].chestCount > 0 ? WalkSouth(kWestCards - 1) - WalkSouth(c) : 0; }
constexpr bool ChestsSouthOfTheEntry() {
    for (int c = 0; c < kCardCount; ++c)
        if (kCards[c].chestCount > 0 && WalksNorth(c)) return false;
    return true;
}
static_assert(ChestsSouthOfTheEntry(), "a card with chests walks south to them");
constexpr int ChestExtra(int c) {
    return kCards[c].chestCount > 0 ? 2 * ChestWalk(c) + kCards[c].chestCount * kChestFrames + kSouthPause : 0;
}
constexpr int FirstSlot(int c) { return SampleRoad::kTitleFrames + 120 + WalkExtra(c) + ChestExtra(c); }
constexpr int kSlotFrames = 480;
constexpr int kAfterAt = 440;
constexpr int kBoutKeys = 120;
constexpr int BoutKeys(int c) { return kBoutKeys + WalkExtra(c); }
constexpr int SlotStart(int c, int k) {
    int f = FirstSlot(c);
    for (int j = 0; j < k; ++j) f += kCards[c].effects[j].slots * kSlotFrames;
    return f;
}
// The frame of effect k's state after it.
constexpr int AfterAt(int c, int k) { return SlotStart(c, k + 1) - kSlotFrames + kAfterAt; }
// The bout effect k of card c is played in (the wins before it).
constexpr int BoutOf(int c, int k) {
    int bout = 0;
    for (int j = 0; j < k; ++j) bout += kCards[c].effects[j].wins ? 1 : 0;
    return bout;
}
// A bout that switches the battle animations first has the settings screen
// opened from the ring menu at the slot's start and the walk that many
// frames later.
constexpr int kSettingsFrames = 120;
constexpr int BoutSetup(int c, int k) { return kCards[c].bouts[BoutOf(c, k)].animations < 0 ? 0 : kSettingsFrames; }
constexpr int EndFrame(int c) { return SlotStart(c, kCards[c].effectCount) + 20; }
// Where the list's first row is clicked (each next row 24 lower), and where
// the pointer then rests, over nothing.
constexpr int kRowX = 360, kRowY = 150, kRowHeight = 24;
constexpr int kListRows = 10;
constexpr int kScrollFrames = 12;  // the list's panel scrolls one row
constexpr int kRestX = 632, kRestY = 470;
// The frame before the gate and in the battle before the first effect.
constexpr int kBeforeGate = kWalk - 2;
// A cave bout's walk: from the village's entry south onto the road, east
// along it (the guard's event on the way, its page read), into the cave,
// and up and down the cave's road until a monster is met; the command menu
// waits by kCaveKeys.
constexpr int kCaveKeys = 300;
constexpr bool InCave(int c, int k) { return kCards[c].bouts[BoutOf(c, k)].battle == kCaveBout; }
// In a bout after the first, the frame before its first effect's keys.
constexpr int BoutStart(int c, int k) {
    return SlotStart(c, k) + BoutSetup(c, k) + (InCave(c, k) ? kCaveKeys : BoutKeys(c)) - 2;
}
// The frame effect k's keys begin: after its bout's walk, when it is the
// bout's first after a win, and its wait.
constexpr int KeysAt(int c, int k) {
    const bool walks = k > 0 && kCards[c].effects[k - 1].wins;
    return (walks ? BoutStart(c, k) + 2 : SlotStart(c, k)) + kCards[c].effects[k].wait;
}
// The frame in the middle of effect k.
constexpr int ShotAt(int c, int k) {
    const Effect& e = kCards[c].effects[k];
    return (e.shotFromKeys ? KeysAt(c, k) : SlotStart(c, k)) + e.shotAt;
}
constexpr int InArena(int c) { return FirstSlot(c) - 2; }

}  // namespace SampleArena

// Card c's timeline text (kCards[c].timeline).
std::string SampleArenaTimeline(int card);
