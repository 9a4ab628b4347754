// The sample arena: south of the road where a new game starts on the
// village, beside two paths, a gate (touch zones) for each of the arena's
// cards, which asks before it starts anything. A card is a run of bouts,
// each a scripted battle whose party make-up the bout sets first; its gate
// starts the card's next bout. Each card has a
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

#include "tools/mksample/sample_layout.h"
#include "tools/mksample/sample_road.h"

namespace SampleArena {

// The gates: each card's gate is a band of the village south of the road,
// beside one of two paths that lead south from it (the touch zones keep
// 16-pixel cells: a band's 8-pixel bounds halved, the high ones reaching one
// cell further, so that a band one 8-pixel row high covers two 16-pixel
// rows): the first straight south from the new game's entry (16-pixel
// column 22), its bands from the road's third row south of it on (west) and
// from four rows south of the village's chest on (east); the second ten
// columns east of it (column 32), past the chest, its bands from four rows
// south of the chest on. None lies where the road walks or by its chest.
// Each gate asks before it starts a bout: stepping into its band (ask zone
// kAskZone + c, standing in) opens the talk window with kAskText, and once
// the text is out the script ends with the question left on screen, so that
// the party may walk on. The ask arms the one fight zone (kGateZone) over
// its band and the one leave zone (kLeaveZone) over the whole map; an ask
// at another gate sets both anew, so only the gate whose question shows is
// ever armed. The fight zone is a search zone (the decide key, or a left
// click near the band's middle) on the leader's own cell, its box the band
// drawn in by the search's reach (FightX0 ...), so that it holds exactly
// while the leader stands in the band. The leave zone comes after every ask
// zone: the first frame the leader stands off the band (and in no other
// band, which asks instead), its block (kLeaveBlock) turns both zones off
// and closes the question. Walking on or away thus leaves the player in the
// village, and the gate asks again when the party comes back.
// The fight zone's block (kGateBlock for card 0, kGateBlockBase + c for the
// others) points story variable kBoutVar into the card's bouts (at its
// first, unless it already is in them), turns both zones off, closes the
// question and starts the arena's event scene ("SCR/evt002.scr"), which
// starts that bout and counts it; past the card's last bout its gate starts
// the first again.
constexpr int kGateZone = 1;
constexpr int kAskZone = 32;
constexpr int kLeaveZone = 63;
constexpr int kGateBlock = 4;
constexpr int kGateBlockBase = 20;
constexpr int kLeaveBlock = 39;
constexpr int kBoutScene = 2;
constexpr int kBoutVar = 11;
constexpr int kAskBlockBase = 40;
constexpr const char* kAskText = "要挑戰就按決定鍵，\n輸了遊戲就結束！";
constexpr int kAskChars = 17;  // the Big5 characters kAskText prints, one a frame
// The paths' x (the leader's, in pixels) and the bands' 8-pixel columns
// beside them, west and east.
constexpr int kPathX[] = {352, 512};
struct BandColumns {
    int x0, x1;
};
constexpr BandColumns kBands[2][2] = {{{20, 40}, {46, 52}}, {{56, 60}, {66, 76}}};
struct Gate {
    int path;
    bool east;
    int row;  // the band's 16-pixel row (its 8-pixel row 2 row)
};
// By card: the party's spells, the battle items, the techniques of
// characters 0-5 and 6-11 and the monsters' spells west of the first path;
// the first card and the monsters' specials east of it; the last boss's
// parts alone west of the second; the parts in pairs, the four parts and the
// cures east of it.
constexpr Gate kGates[] = {
    {0, true, 33},  {0, false, 29}, {0, false, 31}, {0, false, 33}, {0, false, 35}, {0, false, 37},
    {0, true, 35},  {0, true, 37},  {1, false, 33}, {1, false, 35}, {1, false, 37}, {1, false, 39},
    {1, false, 41}, {1, true, 33},  {1, true, 35},  {1, true, 37},  {1, true, 39},
};
constexpr int GateBlock(int c) { return c == 0 ? kGateBlock : kGateBlockBase + c; }
constexpr int AskBlock(int c) { return kAskBlockBase + c; }
// A band's 8-pixel bounds, as the touch zone is set.
constexpr int GateX0(int c) { return kBands[kGates[c].path][kGates[c].east].x0; }
constexpr int GateX1(int c) { return kBands[kGates[c].path][kGates[c].east].x1; }
constexpr int GateY0(int c) { return 2 * kGates[c].row; }
constexpr int GateY1(int c) { return GateY0(c); }
// The 16-pixel columns a band covers: from x0 / 2 to x1 / 2 + 1.
constexpr int GateFirstColumn(int c) { return GateX0(c) / 2; }
constexpr int GateLastColumn(int c) { return GateX1(c) / 2 + 1; }
// The fight zone's box as the touch zone is set: the search reaches three
// 16-pixel cells before a box's low edges and two beyond its high ones, so
// the band drawn in by that much holds the leader's cell exactly in the band.
constexpr int kSearchReachLow = 3, kSearchReachHigh = 2;
constexpr int FightX0(int c) { return GateX0(c) + 2 * kSearchReachLow; }
constexpr int FightX1(int c) { return GateX1(c) - 2 * kSearchReachHigh; }
constexpr int FightY0(int c) { return GateY0(c) + 2 * kSearchReachLow; }
constexpr int FightY1(int c) { return GateY1(c) - 2 * kSearchReachHigh; }
// Every band a row clear of the road (its two rows from the entry's), and
// four rows clear of the chest where it comes within four columns of it.
constexpr bool BandsOffTheRoadsWay() {
    constexpr int kRoadRow = SampleLayout::kVillageEntryY / 16;
    constexpr int kChestX = SampleLayout::kVillageChestX8 / 2, kChestY = SampleLayout::kVillageChestY8 / 2;
    for (int c = 0; c < static_cast<int>(sizeof kGates / sizeof kGates[0]); ++c) {
        const int row = kGates[c].row;
        if (row < kRoadRow + 3) return false;
        if (GateFirstColumn(c) <= kChestX + 4 && GateLastColumn(c) >= kChestX - 4 && row < kChestY + 4) return false;
    }
    return true;
}
static_assert(BandsOffTheRoadsWay(), "no gate on the road's way or by its chest");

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
constexpr int kCardCount = static_cast<int>(sizeof kCards / sizeof kCards[0]);
// The bouts of every card in one run, as the event scene counts them: card
// c's first bout is FirstBout(c).
constexpr int FirstBout(int c) {
    int n = 0;
    for (int k = 0; k < c; ++k) n += kCards[k].boutCount;
    return n;
}
constexpr int kBoutCount = FirstBout(kCardCount);

// The cards' chests: one stack on the village (8-pixel cells) at the south
// end of the first path, out of the road's sight, where the decide key
// pressed from kChestRow of the path opens the next closed one (no band lies
// within their reach). Chests kFirstChest on (the village's own chest is 0),
// their flags from kChestFlagBase on, card after card.
constexpr int kChestX8 = 44, kChestY8 = 86;
constexpr int kChestRow = 41;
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
static_assert(sizeof kGates / sizeof kGates[0] == kCardCount, "a gate for each card");
static_assert(kGateZone < kAskZone && kAskZone + kCardCount <= kLeaveZone && kLeaveZone < 64,
              "the fight zone before the asks, the leave zone after them, of 64 touch zones");
static_assert(GateBlock(kCardCount - 1) < kLeaveBlock && kLeaveBlock < AskBlock(0), "a block of its own");
// A chest opens from its box's 16-pixel cells, less three, to two more
// (both ways): the decide key in a band must not open one.
constexpr bool BandsOutOfTheChestsReach() {
    const int x0 = (kChestX8 - 2) / 2 - 3, x1 = (kChestX8 + 1) / 2 + 2;
    const int y0 = kChestY8 / 2 - 3, y1 = (kChestY8 + 1) / 2 + 2;
    for (int c = 0; c < kCardCount; ++c)
        if (GateFirstColumn(c) <= x1 && GateLastColumn(c) >= x0 && GateY0(c) / 2 <= y1 && GateY0(c) / 2 + 1 >= y0)
            return false;
    return true;
}
static_assert(BandsOutOfTheChestsReach(), "the decide key in a band opens no chest");

// Frames, counted as the road counts them (SampleRoad::kTitleFrames on).
// The walk into the card's gate starts at kWalk, once the village takes
// keys: from the entry (kEntryY on the first path) the leader walks 8 pixels
// a frame (runs 24 with Ctrl held) along the legs of its gate's path
// (GateWalk: along the road to the second path, south, into the band),
// kLegPause frames between legs; the last leg's last frame steps into the
// band (WalkFrames(c) after the walk's start): the ask. Its question shows
// whole kAskShown frames later, and the decide key, kAskFight frames after
// the ask, answers it: the bout starts, and the battle's command menu waits
// within kBoutReady frames, by FirstSlot(c). Each effect has kSlotFrames
// (times its slots): its keys from the slot's start, the frame in its middle
// at its row's shotAt, the state after it at kAfterAt of its last slot (the
// menu waiting for the next round's commands: a round that ran longer is a
// hang).
constexpr int kWalk = SampleRoad::kTitleFrames + 20;
constexpr int kWalkPixels = 8, kRunPixels = 24, kEntryY = 416;
constexpr int kCtrl = 17;
constexpr int kLegPause = 2;
constexpr int kAskShown = kAskChars + 2, kAskFight = kAskShown + 3;
constexpr int kBoutReady = 51;
// A leg: a keypad key held for its frames, Ctrl with it for the first run
// of them.
struct Leg {
    int key;
    int frames;
    int run = 0;
};
// A leg over a distance in pixels (a multiple of 8): walked, or run as far
// as whole runs go and walked the rest.
constexpr Leg LegOver(int key, int pixels, bool run) {
    const int runs = run ? pixels / kRunPixels : 0;
    return {key, runs + (pixels - runs * kRunPixels) / kWalkPixels, runs};
}
struct Walk {
    Leg legs[3];
    int count;
};
// From the entry's row to the middle of the band's row (below 0: north).
constexpr int VerticalPixels(int c) { return 16 * kGates[c].row + 8 - kEntryY; }
// The frames from the path into the band: the first frame whose 16-pixel
// column the band covers.
constexpr int IntoBand(int c) {
    const int x = kPathX[kGates[c].path];
    return kGates[c].east ? (16 * GateFirstColumn(c) - x + kWalkPixels - 1) / kWalkPixels
                          : (x - 16 * GateLastColumn(c) - 15 + kWalkPixels - 1) / kWalkPixels;
}
// The first path is walked; the second, further, is run.
constexpr Walk GateWalk(int c) {
    const Gate& g = kGates[c];
    const bool far = g.path > 0;
    const Leg south = LegOver(SampleRoad::kPad2, VerticalPixels(c), far);
    const Leg into = {g.east ? SampleRoad::kPad6 : SampleRoad::kPad4, IntoBand(c)};
    if (!far) return {{south, into}, 2};
    return {{LegOver(SampleRoad::kPad6, kPathX[g.path] - kPathX[0], true), south, into}, 3};
}
constexpr int WalkFrames(int c) {
    const Walk w = GateWalk(c);
    int n = (w.count - 1) * kLegPause;
    for (int k = 0; k < w.count; ++k) n += w.legs[k].frames;
    return n;
}
static_assert(VerticalPixels(0) > 0, "every band lies south of the road");
// Before its first bout a card with chests (a gate of the first path) walks
// on south along the path to kChestRow (ChestWalk(c) frames more), pauses
// kChestPause, opens them (the decide key opens one, the treasure window
// opens and is closed by the decide key at kChestClose, and the leader walks
// again before kChestFrames), walks back north and pauses before the leg
// into its band.
constexpr int kChestClose = 31, kChestFrames = 52, kChestPause = 4;
constexpr int ChestWalk(int c) { return kCards[c].chestCount > 0 ? 2 * (kChestRow - kGates[c].row) : 0; }
constexpr bool ChestsOnTheFirstPath() {
    for (int c = 0; c < kCardCount; ++c)
        if (kCards[c].chestCount > 0 && (kGates[c].path != 0 || kGates[c].row > kChestRow)) return false;
    return true;
}
static_assert(ChestsOnTheFirstPath(), "a card with chests walks south along the first path to them");
constexpr int ChestExtra(int c) {
    return kCards[c].chestCount > 0 ? 2 * ChestWalk(c) + kCards[c].chestCount * kChestFrames + kChestPause : 0;
}
// The frames each card's walk into its gate was given when its rounds were
// tuned: the monsters' draws seed from the clock when a round's commands are
// committed, and every commit of a card counts from its first keys
// (FirstSlot) and from its later bouts' walks (BoutKeys), so each card keeps
// its own.
constexpr int kWalkBudget[] = {0, 11, 15, 19, 23, 27, 31, 35, 7, 11, 15, 19, 23, 27, 31, 7, 24};
static_assert(sizeof kWalkBudget / sizeof kWalkBudget[0] == kCardCount, "a budget for each card");
constexpr int FirstSlot(int c) { return SampleRoad::kTitleFrames + 120 + kWalkBudget[c] + ChestExtra(c); }
constexpr int kBoutKeys = 120;
constexpr int BoutKeys(int c) { return kBoutKeys + kWalkBudget[c]; }
// From a walk's start (after the chests) to its bout's command menu: the
// frame after the decide key the gate's block closes the question, the next
// it starts the event scene.
constexpr int GateFrames(int c) { return WalkFrames(c) + kAskFight + 2 + kBoutReady; }
constexpr bool WalksFitTheirBudgets() {
    constexpr int kMargin = 3;
    for (int c = 0; c < kCardCount; ++c)
        if (kWalk + ChestExtra(c) + GateFrames(c) + kMargin > FirstSlot(c) || GateFrames(c) + kMargin > BoutKeys(c))
            return false;
    return true;
}
static_assert(WalksFitTheirBudgets(), "a bout's command menu waits before its first keys");
constexpr int kSlotFrames = 480;
constexpr int kAfterAt = 440;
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
// The frame before the gate, the frame the gate's ask shows its whole text
// before the first bout, and in the battle before the first effect.
constexpr int kBeforeGate = kWalk - 2;
constexpr int AskAt(int c) { return kWalk + ChestExtra(c) + WalkFrames(c) + kAskShown; }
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

class TimelineWriter;

// Card c's timeline text (kCards[c].timeline).
std::string SampleArenaTimeline(int card);
// Adds to a timeline the walk from the village's entry, from frame f on, into
// card c's gate, its ask read and its bout started (before the card's first
// bout, by way of its chests).
void SampleArenaWalkToGate(TimelineWriter& t, int c, int f, bool first);
// Adds to a timeline the keys of card c's effect k from frame f on: the
// effect chosen from its member's menu, the other members guarding, ready.
void SampleArenaEffectKeys(TimelineWriter& t, int c, int k, int f);
// Adds a leg of a walk to a timeline: its key held from the frame on for
// the leg's frames, Ctrl with it for its run.
void SampleArenaPressLeg(TimelineWriter& t, int frame, const SampleArena::Leg& leg);
